/*
 * Writes and reads calendar dates digit by digit, without the C library's locale-dependent
 * formatting. Format pads each field to a fixed width, and TryParse accepts only that shape.
 */
#include "game/services/online/DateText.h"

#include "engine/platform/Clock.h"

namespace Korvane {
namespace {

void PutDigits(std::string& out, int value, int width) {
    if (value < 0) value = 0;  // only a broken DateTime gets here
    // Fills from the right, so 7 in width 2 becomes "07". The string must already have that width.
    for (int i = width - 1; i >= 0; --i) {
        out[size_t(i)] = char('0' + value % 10);
        value /= 10;
    }
}

bool ReadDigits(std::string_view text, size_t pos, size_t count, int& out) {
    int value = 0;
    // Does no bounds check; TryParse has made sure of the 10 characters first.
    for (size_t i = pos; i < pos + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    out = value;
    return true;
}

}  // namespace

std::string DateText::Format(const eng::DateTime& date) {
    std::string year(4, '0'), month(2, '0'), day(2, '0');
    PutDigits(year, date.year, 4);
    PutDigits(month, date.month, 2);
    PutDigits(day, date.day, 2);
    return year + "-" + month + "-" + day;
}

bool DateText::TryParse(std::string_view text, eng::DateTime& out) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    int year = 0, month = 0, day = 0;
    if (!ReadDigits(text, 0, 4, year) || !ReadDigits(text, 5, 2, month) || !ReadDigits(text, 8, 2, day))
        return false;
    // Digits alone do not make a date: "2025-02-31" gets this far and is turned down by IsValid,
    // before out is touched.
    const eng::DateTime date = eng::DateTime::Make(year, month, day);
    if (!date.IsValid()) return false;
    out = date;
    return true;
}

std::string DateText::NowOnlyDate() { return Format(eng::Clock::Now()); }

std::string DateText::MinOnlyDate() { return Format(eng::DateTime::MinValue()); }

}  // namespace Korvane
