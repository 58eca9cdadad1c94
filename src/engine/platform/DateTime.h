#pragma once
// Calendar date and time of day, proleptic Gregorian, years 1 to 9999, millisecond
// resolution, no time zone of its own (the clock says whether it is local or
// universal). Day number 0 is 0001-01-01, a Monday.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

struct DateTime {
    int year = 1;
    int month = 1;   // 1..12
    int day = 1;     // 1..days in the month
    int hour = 0;    // 0..23
    int minute = 0;  // 0..59
    int second = 0;  // 0..59
    int millisecond = 0;

    static constexpr int64_t kMillisPerDay = 86'400'000;

    static DateTime Make(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                         int millisecond = 0) {
        return DateTime{year, month, day, hour, minute, second, millisecond};
    }
    static DateTime MinValue() { return Make(1, 1, 1); }
    static DateTime MaxValue() { return Make(9999, 12, 31, 23, 59, 59, 999); }

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);  // 0 for a month outside 1..12

    bool IsValid() const;

    // Whole days since 0001-01-01.
    int64_t DayNumber() const;
    static DateTime FromDayNumber(int64_t dayNumber);
    // 0 = Sunday .. 6 = Saturday.
    int DayOfWeek() const;
    // The same day at midnight.
    DateTime Date() const { return Make(year, month, day); }

    // Milliseconds since 0001-01-01T00:00:00.000, and back (clamped to Min/MaxValue).
    int64_t TotalMillis() const;
    static DateTime FromTotalMillis(int64_t millis);

    // Milliseconds since 1970-01-01T00:00:00.000, reading this value as universal time.
    int64_t ToUnixMillis() const;
    static DateTime FromUnixMillis(int64_t unixMillis);

    // Later or earlier by a span; the result is clamped to Min/MaxValue.
    DateTime AddMillis(int64_t millis) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddDays(int64_t days) const { return AddMillis(days * kMillisPerDay); }

    // "2025-03-07T10:00:00", with ".250" when the milliseconds are not 0.
    std::string ToIso8601() const;

    // "2025-03-07", "2025-03-07T10:00", "2025-03-07T10:00:00", "...T10:00:00.250",
    // each optionally followed by "Z" or "+hh:mm"/"-hh:mm" (only after a time). The
    // value is the date and time as written; an offset, when one is given, goes to
    // *utcOffsetMinutes ("Z" gives 0). Anything else, or an impossible date, is nullopt.
    static std::optional<DateTime> ParseIso8601(std::string_view text,
                                                std::optional<int>* utcOffsetMinutes = nullptr);

    constexpr auto operator<=>(const DateTime&) const = default;
};

}  // namespace eng
