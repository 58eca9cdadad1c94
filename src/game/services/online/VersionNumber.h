#pragma once
// Version numbers as the game publishes them: dotted whole numbers ("1", "1.9", "1.10",
// "1.0.3"), compared part by part as numbers, so "1.10" is above "1.9" and a missing part
// counts as 0 ("1.0" equals "1.0.0"). Spaces around the text are allowed; anything else
// (signs, letters, empty parts) is not a version.
#include <optional>
#include <string_view>

namespace Korvane {

class VersionNumber {
public:
    static bool IsVersion(std::string_view text);
    // Below 0, 0 or above 0 as a is below, equal to or above b; none when either is not
    // a version.
    static std::optional<int> Compare(std::string_view a, std::string_view b);
};

}  // namespace Korvane
