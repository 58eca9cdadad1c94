#pragma once
// Fisher-Yates shuffle from the end, drawing with the game's random generator.
#include <utility>
#include <vector>

#include "engine/platform/Random.h"

namespace Korvane {

struct ListExtensions {
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        int n = int(list.size());
        while (n > 1) {
            int k = eng::Random::Range(0, n);
            n -= 1;
            std::swap(list[size_t(k)], list[size_t(n)]);
        }
    }
};

}  // namespace Korvane
