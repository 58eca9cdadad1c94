#pragma once
// The quality of a level-up card: the level it offers, from the first to the fifth.
#include <cstdint>

namespace Korvane::UI {

enum class QualityLevel : std::int32_t { Level1 = 0, Level2 = 1, Level3 = 2, Level4 = 3, Level5 = 4 };

}  // namespace Korvane::UI
