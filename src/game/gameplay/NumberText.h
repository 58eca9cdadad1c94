#pragma once
// Number texts of the in-run bars and labels.
#include <string>

namespace Korvane {

// The shortest text that reads back as the same float: 100, 112.5, 874.8, 0.15.
std::string FloatText(float value);
// Rounded to a whole number (halves away from zero), at least `digits` digits:
// 5.2 with 2 digits gives "05", 874.8 with 3 gives "875".
std::string WholeText(float value, int digits);

}  // namespace Korvane
