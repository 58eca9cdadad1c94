/*
 * Converts between calendar fields, day numbers and milliseconds, and reads and writes ISO 8601
 * text. Day arithmetic goes through DaysFromCivil and CivilFromDays, whose years start on 1 March
 * so that a leap day falls at the end of the year. Spans are added to the count from TotalMillis
 * and turned back into fields by FromTotalMillis. The conversions to day numbers and milliseconds
 * do not check their fields; IsValid does, and ParseIso8601 calls it before it returns a value.
 */
#include "engine/platform/DateTime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace eng {
namespace {

// Days from 0000-03-01 style civil arithmetic (after Howard Hinnant's algorithms),
// shifted so that 0001-01-01 is day 0.
constexpr int64_t kDayOfYearOneFromCivil = 306;  // DaysFromCivil(1, 1, 1)
constexpr int64_t kUnixEpochDayNumber = 719'162;  // 1970-01-01
constexpr int64_t kMaxTotalMillis = 3'652'059LL * DateTime::kMillisPerDay - 1;  // 9999-12-31T23:59:59.999

// Splits the date into a 400-year era of 146097 days, the year in that era and the day in a year
// that starts in March. 1970-01-01 counts as year 1969, so era 4, yoe 369, doy 306 and doe 135080,
// which gives 4 * 146097 + 135080 = 719468; less 306, that is kUnixEpochDayNumber.
int64_t DaysFromCivil(int64_t y, int m, int d) {
    y -= m <= 2;
    // Taking off 399 first makes the division round down for negative years: -1 gives era -1, not
    // 0.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // With months counted from March as 0, (153 * month + 2) / 5 is the number of days before the
    // month: 0, 31, 61, 92 and so on.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes out the leap days before dividing by 365: doe 135080 gives (135080 - 92 + 3 - 0) / 365
    // = 369.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    m = int(mp < 10 ? mp + 3 : mp - 9);
    y = int(yoe + era * 400 + (m <= 2));
}

// Leaves `out` untouched unless all `count` characters are digits; signs and spaces fail.
bool ReadDigits(std::string_view text, size_t pos, size_t count, int& out) {
    if (pos + count > text.size()) return false;
    int value = 0;
    for (size_t i = pos; i < pos + count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    out = value;
    return true;
}

}  // namespace

bool DateTime::IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DateTime::DaysInMonth(int y, int m) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12) return 0;
    return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

bool DateTime::IsValid() const {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 &&
           second >= 0 && second <= 59 && millisecond >= 0 && millisecond <= 999;
}

int64_t DateTime::DayNumber() const { return DaysFromCivil(year, month, day) - kDayOfYearOneFromCivil; }

DateTime DateTime::FromDayNumber(int64_t dayNumber) {
    DateTime out;
    CivilFromDays(dayNumber + kDayOfYearOneFromCivil, out.year, out.month, out.day);
    return out;
}

// Adding 1 gives Monday the result 1, as Sunday is 0: day 719162, 1970-01-01, gives 719163 % 7 =
// 4, a Thursday.
int DateTime::DayOfWeek() const {
    // Day 0 (0001-01-01) is a Monday.
    const int64_t r = (DayNumber() + 1) % 7;
    // The remainder takes the sign of the dividend, so days before day 0 may need 7 added.
    return int(r < 0 ? r + 7 : r);
}

int64_t DateTime::TotalMillis() const {
    return DayNumber() * kMillisPerDay + ((int64_t(hour) * 60 + minute) * 60 + second) * 1000 + millisecond;
}

DateTime DateTime::FromTotalMillis(int64_t millis) {
    millis = std::clamp<int64_t>(millis, 0, kMaxTotalMillis);
    DateTime out = FromDayNumber(millis / kMillisPerDay);
    int64_t rest = millis % kMillisPerDay;
    out.millisecond = int(rest % 1000);
    rest /= 1000;
    out.second = int(rest % 60);
    rest /= 60;
    out.minute = int(rest % 60);
    out.hour = int(rest / 60);
    return out;
}

int64_t DateTime::ToUnixMillis() const { return TotalMillis() - kUnixEpochDayNumber * kMillisPerDay; }

DateTime DateTime::FromUnixMillis(int64_t unixMillis) {
    constexpr int64_t kEpoch = kUnixEpochDayNumber * kMillisPerDay;
    // Compared before kEpoch is added, so that an input near the int64_t limits cannot overflow.
    if (unixMillis > kMaxTotalMillis - kEpoch) return MaxValue();
    if (unixMillis < -kEpoch) return MinValue();
    return FromTotalMillis(unixMillis + kEpoch);
}

DateTime DateTime::AddMillis(int64_t millis) const {
    const int64_t now = TotalMillis();
    if (millis > 0 && millis > kMaxTotalMillis - now) return MaxValue();
    if (millis < 0 && -millis > now) return MinValue();
    return FromTotalMillis(now + millis);
}

DateTime DateTime::AddSeconds(double seconds) const {
    // NaN would fail both range tests below and then reach the integer cast, so it leaves the
    // value unchanged here.
    if (std::isnan(seconds)) return *this;
    const double millis = std::round(seconds * 1000.0);
    if (millis >= double(kMaxTotalMillis)) return MaxValue();
    if (millis <= -double(kMaxTotalMillis)) return MinValue();
    return AddMillis(int64_t(millis));
}

std::string DateTime::ToIso8601() const {
    char buffer[40];
    if (millisecond != 0)
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", year, month, day, hour, minute,
                      second, millisecond);
    else
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute,
                      second);
    return buffer;
}

std::optional<DateTime> DateTime::ParseIso8601(std::string_view text, std::optional<int>* utcOffsetMinutes) {
    DateTime out;
    if (text.size() < 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    if (!ReadDigits(text, 0, 4, out.year) || !ReadDigits(text, 5, 2, out.month) || !ReadDigits(text, 8, 2, out.day))
        return std::nullopt;
    size_t pos = 10;
    std::optional<int> offset;
    if (pos < text.size()) {
        if (text[pos] != 'T') return std::nullopt;
        if (pos + 6 > text.size() || text[pos + 3] != ':' || !ReadDigits(text, pos + 1, 2, out.hour) ||
            !ReadDigits(text, pos + 4, 2, out.minute))
            return std::nullopt;
        pos += 6;
        if (pos < text.size() && text[pos] == ':') {
            if (!ReadDigits(text, pos + 1, 2, out.second)) return std::nullopt;
            pos += 3;
            if (pos < text.size() && text[pos] == '.') {
                ++pos;
                const size_t start = pos;
                // Each digit weighs a tenth of the one before: ".25" adds 200 and then 50, and
                // from the fourth digit on the scale is 0.
                int scale = 100;
                while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
                    out.millisecond += (text[pos] - '0') * scale;  // digits past the third are dropped
                    scale /= 10;
                    ++pos;
                }
                if (pos == start || pos - start > 9) return std::nullopt;
            }
        }
        if (pos < text.size()) {
            if (text[pos] == 'Z') {
                offset = 0;
                ++pos;
            } else if (text[pos] == '+' || text[pos] == '-') {
                int oh = 0, om = 0;
                // The size test comes first, so an offset must be exactly the last six characters;
                // "-05:30" gives -330, and anything beyond 18:00 is refused.
                if (pos + 6 != text.size() || text[pos + 3] != ':' || !ReadDigits(text, pos + 1, 2, oh) ||
                    !ReadDigits(text, pos + 4, 2, om) || om > 59 || oh * 60 + om > 18 * 60)
                    return std::nullopt;
                offset = (text[pos] == '-' ? -1 : 1) * (oh * 60 + om);
                pos += 6;
            }
        }
        if (pos != text.size()) return std::nullopt;
    }
    // Date and time ranges are checked only here: 2025-02-30 or hour 24 gets this far as digits
    // and is refused before *utcOffsetMinutes is written.
    if (!out.IsValid()) return std::nullopt;
    if (utcOffsetMinutes != nullptr) *utcOffsetMinutes = offset;
    return out;
}

}  // namespace eng
