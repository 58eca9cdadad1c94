#pragma once
// Seeded random numbers, the same sequence on every machine for the same seed
// (xoshiro256** seeded through splitmix64; integer arithmetic only).
//
// `Random` is the game's one shared generator; `RandomGenerator` is the same thing as
// a value, for code that wants a stream of its own.
#include <cstdint>

namespace eng {

class RandomGenerator {
public:
    explicit RandomGenerator(uint64_t seed = 0) { InitState(seed); }

    void InitState(uint64_t seed);
    // Uniform in [min, max], both ends included (also when min > max).
    float Range(float min, float max);
    // Uniform in [min, maxExclusive); min when maxExclusive <= min.
    int Range(int min, int maxExclusive);
    // Uniform in [0, 1], both ends included.
    float Value();
    // The next raw 64 bits.
    uint64_t NextBits();

private:
    uint64_t _state[4] = {};
};

class Random {
public:
    static void InitState(uint64_t seed);
    static float Range(float min, float max);
    static int Range(int min, int maxExclusive);
    static float Value();
    static RandomGenerator& Shared();
};

}  // namespace eng
