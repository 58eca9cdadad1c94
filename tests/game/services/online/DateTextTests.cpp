/*
 * Checks the conversion between calendar days and their ten-character text, year-month-day with
 * leading zeros, in both directions. Formatting and parsing are tested with fixed values, while
 * today's text is read from a clock that the tests set by hand. The parser is held to the exact
 * pattern and must leave its output alone when it refuses. The clock and the locale are
 * process-wide, so tests that change them have to put them back for those that follow.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <locale>

#include "engine/platform/Clock.h"
#include "game/services/online/DateText.h"

using eng::Clock;
using eng::DateTime;
using Korvane::DateText;

namespace {

// Some tests freeze the shared clock; going back to the system clock after each test keeps a fixed
// time from leaking into the next.
class DateTextTest : public ::testing::Test {
protected:
    void TearDown() override { Clock::UseSystem(); }
};

TEST_F(DateTextTest, FormatsTheDateAndDropsTheTime) {
    EXPECT_EQ(DateText::Format(DateTime::Make(2025, 3, 7)), "2025-03-07");
    // One millisecond before midnight still belongs to the 31st: the time is cut off, not rounded.
    EXPECT_EQ(DateText::Format(DateTime::Make(2025, 12, 31, 23, 59, 59, 999)), "2025-12-31");
    EXPECT_EQ(DateText::Format(DateTime::Make(987, 6, 5)), "0987-06-05");
    EXPECT_EQ(DateText::Format(DateTime::MaxValue()), "9999-12-31");
}

TEST_F(DateTextTest, TodayFollowsTheLocalClockAcrossMidnight) {
    Clock::SetFixed(DateTime::Make(2025, 3, 7, 10), 0);
    EXPECT_EQ(DateText::NowOnlyDate(), "2025-03-07");

    Clock::SetFixed(DateTime::Make(2025, 3, 7, 23, 59, 59, 999), 0);
    EXPECT_EQ(DateText::NowOnlyDate(), "2025-03-07");
    // One millisecond takes 23:59:59.999 to 00:00:00.000 of the next day, the smallest step that
    // changes the text.
    Clock::Advance(0.001);
    EXPECT_EQ(DateText::NowOnlyDate(), "2025-03-08");

    // The local date counts, not the universal one.
    Clock::SetFixed(DateTime::Make(2025, 3, 8, 0, 30), 120);
    // With the offset in minutes, 00:30 at +120 is 22:30 on the 7th in universal time, so using
    // that would give the wrong day. Below, 23:00 at -300 is already 04:00 on 1 January.
    EXPECT_EQ(DateText::NowOnlyDate(), "2025-03-08");
    Clock::SetFixed(DateTime::Make(2024, 12, 31, 23, 0), -300);
    EXPECT_EQ(DateText::NowOnlyDate(), "2024-12-31");
}

TEST_F(DateTextTest, MinDateIsYearOneAndReadsBack) {
    EXPECT_EQ(DateText::MinOnlyDate(), "0001-01-01");
    // Starts from a different date, so the comparison cannot pass on a value the parser never
    // wrote.
    DateTime parsed = DateTime::Make(2000, 1, 1);
    ASSERT_TRUE(DateText::TryParse(DateText::MinOnlyDate(), parsed));
    EXPECT_EQ(parsed, DateTime::MinValue());
}

TEST_F(DateTextTest, ParsesExactlyThePattern) {
    DateTime out;
    ASSERT_TRUE(DateText::TryParse("2024-02-29", out));
    EXPECT_EQ(out, DateTime::Make(2024, 2, 29));

    // The rows cover wrong lengths and separators, surrounding blanks, signs, non-digits, and
    // months or days out of range. 2025-02-29 is refused because 2025 is no leap year, while the
    // 2024 date above is accepted.
    const char* bad[] = {
        "",           "2025-3-07",   "2025/03/07", "2025-03-7",  "20250307",   " 2025-03-07", "2025-03-07 ",
        "2025-03-07T00:00:00",       "+025-03-07", "2025-0a-07", "2025-13-01", "2025-00-10",  "2025-02-29",
        "2024-02-30", "2025-04-31",  "0000-01-01", "2025-03-00", "-2025-03-07",
        "\xEF\xBC\x92\xEF\xBC\x90\xEF\xBC\x92\xEF\xBC\x95-03-07",  // full-width digits
    };
    // A recognisable date shows that a refused text does not leave a partly parsed value in the
    // output.
    const DateTime untouched = DateTime::Make(1999, 9, 9);
    for (const char* text : bad) {
        DateTime value = untouched;
        EXPECT_FALSE(DateText::TryParse(text, value)) << text;
        EXPECT_EQ(value, untouched) << text;
    }
}

TEST_F(DateTextTest, ParsedDaysOrderAcrossMonthAndYearEnds) {
    const std::pair<const char*, const char*> nextDays[] = {
        {"2024-02-28", "2024-02-29"}, {"2024-02-29", "2024-03-01"}, {"2025-02-28", "2025-03-01"},
        {"2024-12-31", "2025-01-01"}, {"2025-01-31", "2025-02-01"}, {"2025-04-30", "2025-05-01"},
    };
    for (const auto& [first, second] : nextDays) {
        DateTime earlier, later;
        ASSERT_TRUE(DateText::TryParse(first, earlier));
        ASSERT_TRUE(DateText::TryParse(second, later));
        EXPECT_LT(earlier, later) << first << " < " << second;
        // Comparing day numbers is stricter than the order alone: 2024-02-28 leads to the 29th,
        // but 2025-02-28 leads straight to 1 March.
        EXPECT_EQ(later.DayNumber() - earlier.DayNumber(), 1) << first << " -> " << second;
    }
}

TEST_F(DateTextTest, TheProcessLocaleDoesNotChangeTheText) {
    const DateTime day = DateTime::Make(2025, 3, 7, 10);
    int tried = 0;
    for (const char* name : {"ar_SA.UTF-8", "fa_IR.UTF-8", "th_TH.UTF-8", "de_DE.UTF-8", "C.UTF-8"}) {
        // A null result means the locale is not installed. It must be skipped here, because
        // std::locale(name) below would throw for an unknown name.
        if (std::setlocale(LC_ALL, name) == nullptr) continue;
        ++tried;
        // setlocale covers the C functions; the C++ global locale is set too, since new streams
        // take theirs from it.
        std::locale::global(std::locale(name));
        EXPECT_EQ(DateText::Format(day), "2025-03-07") << name;
        DateTime parsed;
        EXPECT_TRUE(DateText::TryParse("2025-03-07", parsed)) << name;
        EXPECT_EQ(parsed, day.Date()) << name;
    }
    // Both locales are put back before the possible skip. The checks in the loop are EXPECTs,
    // which do not return early, so a failed one still reaches this.
    std::setlocale(LC_ALL, "C");
    std::locale::global(std::locale::classic());
    // Reported as skipped, because a pass without a single locale tried would be misleading.
    if (tried == 0) GTEST_SKIP() << "no locale other than C is installed";
}

}  // namespace
