/*
 * Checks DateTime, a calendar time in the local zone, against its fixed text form, against epoch
 * seconds and against the wall clock. Results depend on the process-wide TZ setting, so the
 * fixture pins it to UTC and single tests switch zones through UseZone. Elapsed time has to be
 * measured between instants, not between clock faces, which the daylight saving case proves.
 */
#include "engine/io/local_time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/wall_clock.h"

namespace engine {
namespace {

using namespace std::string_literals;

// Pins the process time zone for one test and puts the old one back.
class LocalTimeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The value is copied because the setenv call that follows may invalidate the pointer. An
        // empty saved_ means TZ was not set at all, and TearDown then removes it instead of
        // setting it to an empty string.
        if (const char* tz = std::getenv("TZ")) saved_ = tz;
        UseZone("UTC");
    }
    void TearDown() override {
        if (saved_) {
            ::setenv("TZ", saved_->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
        // A test may have replaced the clock source or advanced it, and that would carry over into
        // the next test.
        WallClock::Reset();
    }
    static void UseZone(const char* zone) {
        ::setenv("TZ", zone, 1);
        ::tzset();
    }

  private:
    std::optional<std::string> saved_;
};

TEST_F(LocalTimeTest, TextFormRoundTrips) {
    const std::pair<DateTime, std::string> cases[] = {
        {{2026, 12, 23, 4, 18, 11}, "12/23/2026 04:18:11"},
        {{2024, 2, 29, 23, 59, 59}, "02/29/2024 23:59:59"},
        {DateTime::MinValue(), "01/01/0001 00:00:00"},
        {DateTime::MaxValue(), "12/31/9999 23:59:59"},
    };
    for (const auto& [time, text] : cases) {
        EXPECT_EQ(FormatDateTime(time), text);
        EXPECT_EQ(ParseDateTime(text), time) << text;
    }
}

TEST_F(LocalTimeTest, ParsingIsStrict) {
    // Fields have a fixed width and nothing may surround them, not even a trailing NUL. Dates must
    // exist: 1900 is no leap year because it divides by 100 but not by 400, while 2000, checked
    // after the loop, is one.
    const std::string cases[] = {
        "",
        "12/23/2026 04:18:11 ",
        " 12/23/2026 04:18:11",
        "12/23/2026 04:18:11\0"s,
        "12/23/2026 04:18",
        "12/23/2026",
        "1/2/2026 4:18:11",
        "12-23-2026 04:18:11",
        "12/23/2026T04:18:11",
        "23.12.2026 04:18:11",
        "+2/23/2026 04:18:11",
        "12/23/2026 04:18:1x",
        "12/23/-026 04:18:11",
        "13/01/2026 00:00:00",
        "00/10/2026 00:00:00",
        "12/00/2026 00:00:00",
        "04/31/2026 00:00:00",
        "02/29/2023 00:00:00",
        "02/29/1900 00:00:00",
        "12/23/0000 00:00:00",
        "12/23/2026 24:00:00",
        "12/23/2026 23:60:00",
        "12/23/2026 23:59:60",
    };
    for (const std::string& text : cases) {
        EXPECT_EQ(ParseDateTime(text), std::nullopt) << text;
    }
    EXPECT_TRUE(ParseDateTime("02/29/2000 00:00:00"));
}

TEST_F(LocalTimeTest, ConvertsInstantsInTheLocalZone) {
    const DateTime time{2026, 12, 23, 4, 18, 11};
    EXPECT_EQ(time.ToEpochSeconds(), 1797999491);
    EXPECT_EQ(DateTime::FromEpochSeconds(1797999491), time);
    EXPECT_EQ(DateTime::FromEpochSeconds(0), (DateTime{1970, 1, 1, 0, 0, 0}));
    EXPECT_EQ(DateTime::MinValue().ToEpochSeconds(), -62135596800);
    // Instants outside years 1 to 9999 are clamped to the nearest end instead of overflowing.
    EXPECT_EQ(DateTime::FromEpochSeconds(std::numeric_limits<std::int64_t>::max()),
              DateTime::MaxValue());
    EXPECT_EQ(DateTime::FromEpochSeconds(std::numeric_limits<std::int64_t>::min()),
              DateTime::MinValue());

    // In POSIX zone strings a positive offset lies west of Greenwich, so EST5 is five hours behind
    // UTC and 04:18:11 becomes 23:18:11 on the day before.
    UseZone("EST5");
    EXPECT_EQ(DateTime::FromEpochSeconds(1797999491), (DateTime{2026, 12, 22, 23, 18, 11}));
    EXPECT_EQ((DateTime{2026, 12, 22, 23, 18, 11}).ToEpochSeconds(), 1797999491);
}

TEST_F(LocalTimeTest, NowComesFromTheWallClockInWholeSeconds) {
    // The fraction .75 would round up to second 12; the expected 11 shows that it is cut off.
    WallClock::SetSource([] { return 1797999491.75; });
    EXPECT_EQ(DateTime::Now(), (DateTime{2026, 12, 23, 4, 18, 11}));
    WallClock::Advance(600.0);
    EXPECT_EQ(DateTime::Now(), (DateTime{2026, 12, 23, 4, 28, 11}));
}

TEST_F(LocalTimeTest, SecondsBetweenCountsRealElapsedTime) {
    const DateTime stored{2026, 12, 31, 23, 50, 0};
    const DateTime later = stored.AddSeconds(1500);
    EXPECT_EQ(later, (DateTime{2027, 1, 1, 0, 15, 0}));
    EXPECT_EQ(SecondsBetween(stored, later), 1500.0);
    // The result is signed, second argument minus first, so swapped arguments give a negative
    // time.
    EXPECT_EQ(SecondsBetween(later, stored), -1500.0);
    EXPECT_LT(stored, later);

    // Central Europe moves its clocks from 02:00 to 03:00 on 29 March 2026:
    // three hours on the clock face are two real hours.
    UseZone("CET-1CEST,M3.5.0,M10.5.0/3");
    // 01:00 is still UTC+1, so it is midnight UTC; 04:00 is already UTC+2, so it is 02:00 UTC. The
    // difference is 7200 seconds, not 10800.
    const DateTime before{2026, 3, 29, 1, 0, 0};
    const DateTime after{2026, 3, 29, 4, 0, 0};
    EXPECT_EQ(SecondsBetween(before, after), 7200.0);
    EXPECT_EQ(before.AddSeconds(7200), after);
}

}  // namespace
}  // namespace engine
