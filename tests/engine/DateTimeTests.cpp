/*
 * Pins down calendar arithmetic and the clock built on it. The date tests compare DateTime's
 * conversions (day numbers, Unix milliseconds, ISO text) with known values and run them in both
 * directions. The clock tests then use those conversions to compare local and universal time.
 * Clock is shared by the whole process, so its tests go through a fixture that returns it to
 * system time.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "engine/platform/Clock.h"
#include "engine/platform/DateTime.h"

using eng::Clock;
using eng::DateTime;

namespace {

DateTime D(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return DateTime::Make(y, mo, d, h, mi, s, ms);
}

TEST(DateTimeTest, DayNumbersAndWeekdaysOfKnownDays) {
    struct Case {
        DateTime date;
        int64_t dayNumber;
        int dayOfWeek;  // 0 = Sunday
    };
    // Day 0 is 1 January of year 1, a Monday. The two columns agree through (dayNumber + 1) % 7:
    // for 1970-01-01, 719163 % 7 is 4, a Thursday. The 1900 and 2000 rows sit around February's
    // end, where the century rule matters.
    const Case cases[] = {
        {D(1, 1, 1), 0, 1},
        {D(1600, 2, 29), 584'081, 2},
        {D(1900, 3, 1), 693'654, 4},
        {D(1970, 1, 1), 719'162, 4},
        {D(2000, 2, 29), 730'178, 2},
        {D(2024, 12, 31), 739'250, 2},
        {D(2025, 1, 1), 739'251, 3},
        {D(2025, 3, 7), 739'316, 5},
        {D(9999, 12, 31), 3'652'058, 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.date.DayNumber(), c.dayNumber) << c.date.ToIso8601();
        EXPECT_EQ(c.date.DayOfWeek(), c.dayOfWeek) << c.date.ToIso8601();
        EXPECT_EQ(DateTime::FromDayNumber(c.dayNumber), c.date);
    }
}

// Walks every day from year 1 to 9999 with a plain calendar counter and checks that the
// day numbers follow one by one: leap years, month ends and centuries all at once.
TEST(DateTimeTest, EveryDayFollowsTheLastOne) {
    // The fields are stepped by hand, so the expected date never comes from the day-number
    // arithmetic being tested. The assertions stop at the first bad day instead of reporting every
    // later one.
    DateTime day = DateTime::MinValue();
    for (int64_t n = 0; n <= 3'652'058; ++n) {
        ASSERT_TRUE(day.IsValid()) << n;
        ASSERT_EQ(day.DayNumber(), n) << day.ToIso8601();
        ASSERT_EQ(DateTime::FromDayNumber(n), day) << n;
        if (++day.day > DateTime::DaysInMonth(day.year, day.month)) {
            day.day = 1;
            if (++day.month > 12) {
                day.month = 1;
                ++day.year;
            }
        }
    }
    // The last pass steps beyond 9999-12-31, so the counter ends on a date outside the range that
    // only its raw fields can express.
    EXPECT_EQ(day, D(10000, 1, 1));
}

// Make has to keep impossible fields as given, or IsValid would have nothing to reject. 1900 is no
// leap year because it divides by 100 but not by 400; 2000 divides by both.
TEST(DateTimeTest, ValidityRules) {
    EXPECT_TRUE(D(2024, 2, 29).IsValid());
    EXPECT_TRUE(D(2000, 2, 29).IsValid());
    EXPECT_FALSE(D(1900, 2, 29).IsValid());
    EXPECT_FALSE(D(2025, 2, 29).IsValid());
    EXPECT_FALSE(D(2025, 4, 31).IsValid());
    EXPECT_FALSE(D(2025, 13, 1).IsValid());
    EXPECT_FALSE(D(0, 1, 1).IsValid());
    EXPECT_FALSE(D(2025, 1, 1, 24).IsValid());
    EXPECT_FALSE(D(2025, 1, 1, 0, 0, 60).IsValid());
}

TEST(DateTimeTest, UnixMillisBothWays) {
    EXPECT_EQ(D(1970, 1, 1).ToUnixMillis(), 0);
    // From 1970-01-01 to this date is 739316 - 719162 = 20154 days, or 1'741'305'600'000 ms; ten
    // hours add 36'000'000.
    EXPECT_EQ(D(2025, 3, 7, 10).ToUnixMillis(), 1'741'341'600'000);
    // Times before 1970 are negative, and converting back must round down to the previous day, not
    // towards zero.
    EXPECT_EQ(D(1969, 12, 31, 23, 59, 59, 999).ToUnixMillis(), -1);
    EXPECT_EQ(DateTime::FromUnixMillis(-1), D(1969, 12, 31, 23, 59, 59, 999));
    EXPECT_EQ(DateTime::FromUnixMillis(1'741'341'600'123), D(2025, 3, 7, 10, 0, 0, 123));
    EXPECT_EQ(DateTime::FromUnixMillis(DateTime::MinValue().ToUnixMillis()), DateTime::MinValue());
    // The extremes of int64_t lie far outside years 1 to 9999 and clamp to the nearest end.
    EXPECT_EQ(DateTime::FromUnixMillis(INT64_MIN), DateTime::MinValue());
    EXPECT_EQ(DateTime::FromUnixMillis(INT64_MAX), DateTime::MaxValue());
}

TEST(DateTimeTest, AddSecondsCrossesDayMonthAndYearEndsAndClamps) {
    EXPECT_EQ(D(2025, 3, 7, 23, 59, 59, 999).AddSeconds(0.001), D(2025, 3, 8));
    EXPECT_EQ(D(2024, 2, 28, 12).AddSeconds(86'400), D(2024, 2, 29, 12));
    EXPECT_EQ(D(2024, 12, 31, 23, 30).AddSeconds(1800), D(2025, 1, 1));
    EXPECT_EQ(D(2025, 1, 1).AddSeconds(-0.5), D(2024, 12, 31, 23, 59, 59, 500));
    EXPECT_EQ(D(2025, 3, 1).AddDays(-1), D(2025, 2, 28));
    EXPECT_EQ(D(9999, 12, 31, 23).AddSeconds(7200), DateTime::MaxValue());
    EXPECT_EQ(D(1, 1, 1, 1).AddSeconds(-7200), DateTime::MinValue());
    // This many seconds would not fit in an integer count of milliseconds, so the clamp has to
    // hold for huge doubles too.
    EXPECT_EQ(D(2025, 1, 1).AddSeconds(1e300), DateTime::MaxValue());
}

TEST(DateTimeTest, OrderIsChronological) {
    EXPECT_LT(D(2024, 12, 31, 23, 59, 59, 999), D(2025, 1, 1));
    EXPECT_LT(D(2025, 1, 31), D(2025, 2, 1));
    EXPECT_LT(D(2025, 3, 7, 9, 59), D(2025, 3, 7, 10));
    EXPECT_EQ(D(2025, 3, 7, 10).Date(), D(2025, 3, 7));
}

TEST(DateTimeTest, ParsesIsoTextWithOptionalOffset) {
    struct Case {
        const char* text;
        DateTime expected;
        std::optional<int> offset;
    };
    // The offset is reported beside the time and not applied to it: 10:00+02:00 stays 10:00 with
    // 120 minutes, and -05:30 gives -(5 * 60 + 30) = -330. A fraction is read by place value, so
    // .25 is 250 ms, and digits after the third are dropped.
    const Case cases[] = {
        {"2025-03-07", D(2025, 3, 7), std::nullopt},
        {"2025-03-07T10:00", D(2025, 3, 7, 10), std::nullopt},
        {"2025-03-07T10:00:00", D(2025, 3, 7, 10), std::nullopt},
        {"2025-03-07T23:59:59.25", D(2025, 3, 7, 23, 59, 59, 250), std::nullopt},
        {"2025-03-07T23:59:59.123456", D(2025, 3, 7, 23, 59, 59, 123), std::nullopt},
        {"2025-03-07T10:00:00Z", D(2025, 3, 7, 10), 0},
        {"2025-03-07T10:00:00+02:00", D(2025, 3, 7, 10), 120},
        {"2025-03-07T10:00-05:30", D(2025, 3, 7, 10), -330},
        {"0001-01-01T00:00:00", DateTime::MinValue(), std::nullopt},
    };
    for (const Case& c : cases) {
        // Starting from a value no row expects shows that the parser also clears the offset when
        // the text has none.
        std::optional<int> offset = 999;
        const std::optional<DateTime> parsed = DateTime::ParseIso8601(c.text, &offset);
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(*parsed, c.expected) << c.text;
        EXPECT_EQ(offset, c.offset) << c.text;
    }
}

TEST(DateTimeTest, RejectsMalformedOrImpossibleIsoText) {
    // The syntax cases include unpadded fields, a space for the T, a dot without digits, an offset
    // on a bare date and trailing text. The others are well formed but name a day, time or offset
    // that is not accepted.
    const char* bad[] = {
        "",
        "2025-3-07",
        "2025-03-07 10:00:00",
        "2025-03-07T10",
        "2025-03-07T1:00",
        "2025-03-07T10:00:00.",
        "2025-03-07T10:00:00+2",
        "2025-03-07T10:00:00+19:00",
        "2025-03-07T10:00:00+02:60",
        "2025-03-07Z",
        "2025-03-07T10:00:00Zjunk",
        "2025-13-01T00:00:00",
        "2025-02-29T00:00:00",
        "2025-04-31",
        "0000-01-01",
        "2025-03-07T24:00:00",
        "2025-03-07T10:60:00",
        "tomorrow",
    };
    for (const char* text : bad) EXPECT_FALSE(DateTime::ParseIso8601(text).has_value()) << text;
}

TEST(DateTimeTest, IsoTextRoundTrips) {
    for (const DateTime& d : {D(2025, 3, 7, 10), D(2024, 2, 29, 23, 59, 59, 7), DateTime::MinValue(), DateTime::MaxValue()})
        EXPECT_EQ(DateTime::ParseIso8601(d.ToIso8601()), d) << d.ToIso8601();
    EXPECT_EQ(D(2025, 3, 7, 10).ToIso8601(), "2025-03-07T10:00:00");
    // The fraction appears only when the milliseconds are not zero, and is padded to three digits.
    EXPECT_EQ(D(2025, 3, 7, 10, 0, 0, 5).ToIso8601(), "2025-03-07T10:00:00.005");
}

class ClockTest : public ::testing::Test {
protected:
    void TearDown() override { Clock::UseSystem(); }
};

TEST_F(ClockTest, FixedClockMovesOnlyWithTheFrames) {
    Clock::SetFixed(D(2025, 3, 7, 10), 120);
    EXPECT_TRUE(Clock::IsFixed());
    EXPECT_EQ(Clock::Now(), D(2025, 3, 7, 10));
    EXPECT_EQ(Clock::UtcNow(), D(2025, 3, 7, 8));
    EXPECT_EQ(Clock::UtcOffsetMinutes(), 120);

    // A frame is 16.67 ms, so the clock must carry the part below a millisecond. Cutting each
    // frame to 16 ms would reach only 960 ms here, and 576 seconds instead of 600 in the longer
    // run below.
    for (int frame = 0; frame < 60; ++frame) Clock::Advance(1.0 / 60.0);
    EXPECT_EQ(Clock::Now(), D(2025, 3, 7, 10, 0, 1));

    // Ten minutes of frames do not drift off the millisecond.
    for (int frame = 0; frame < 36'000; ++frame) Clock::Advance(1.0 / 60.0);
    EXPECT_EQ(Clock::Now(), D(2025, 3, 7, 10, 10, 1));

    // Negative and zero steps leave the clock where it is; it never runs backwards.
    Clock::Advance(-5.0);
    Clock::Advance(0.0);
    EXPECT_EQ(Clock::Now(), D(2025, 3, 7, 10, 10, 1));
}

TEST_F(ClockTest, SettingTheClockAgainStartsOver) {
    Clock::SetFixed(D(2025, 3, 7, 10), 0);
    Clock::Advance(30.0);
    // Local time is the offset added to universal time, so at -300 minutes universal time is five
    // hours ahead and already in the next year. The 30 seconds advanced before must not carry
    // over.
    Clock::SetFixed(D(2024, 12, 31, 23, 59, 59), -300);
    EXPECT_EQ(Clock::Now(), D(2024, 12, 31, 23, 59, 59));
    EXPECT_EQ(Clock::UtcNow(), D(2025, 1, 1, 4, 59, 59));
}

TEST_F(ClockTest, SystemClockUsesTheProcessTimeZone) {
    const char* oldTz = std::getenv("TZ");
    const std::string saved = oldTz != nullptr ? oldTz : "";
    setenv("TZ", "KRV-3", 1);  // three hours east of universal time, no daylight saving
    // The C library rereads TZ here; it is called again after the old value is restored.
    tzset();

    Clock::SetFixed(D(2025, 3, 7, 10), 0);
    Clock::UseSystem();
    EXPECT_FALSE(Clock::IsFixed());
    Clock::Advance(3600.0);  // no effect on the system clock
    EXPECT_EQ(Clock::UtcOffsetMinutes(), 180);
    const DateTime utc = Clock::UtcNow();
    const DateTime local = Clock::Now();
    const int64_t difference = local.ToUnixMillis() - utc.ToUnixMillis();
    // Three hours are 10'800'000 ms. The two times are read one after the other, so the check
    // leaves a minute of slack.
    EXPECT_NEAR(double(difference), 3 * 3600 * 1000.0, 60'000.0);
    const int64_t systemMillis = int64_t(std::time(nullptr)) * 1000;
    EXPECT_NEAR(double(utc.ToUnixMillis()), double(systemMillis), 60'000.0);

    if (oldTz != nullptr)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

}  // namespace
