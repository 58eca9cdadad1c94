#pragma once
// The date text behind every day comparison of the game (the daily energy top-up, the
// dated event's window): a calendar date as "yyyy-MM-dd", always Gregorian and always
// ASCII digits, whatever the process locale, so the readers parse exactly what is
// written.
#include <string>
#include <string_view>

#include "engine/platform/DateTime.h"

namespace Korvane {

class DateText {
public:
    // "2025-03-07"; the time of day is dropped.
    static std::string Format(const eng::DateTime& date);
    // Exactly "yyyy-MM-dd" with a real date (years 0001 to 9999): out is that day at
    // midnight. Anything else (other lengths, signs, spaces, month 13, 31 February)
    // returns false and leaves out as it was.
    static bool TryParse(std::string_view text, eng::DateTime& out);
    // Today on the local clock.
    static std::string NowOnlyDate();
    // The earliest date there is: "0001-01-01".
    static std::string MinOnlyDate();
};

}  // namespace Korvane
