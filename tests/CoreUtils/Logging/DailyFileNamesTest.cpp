#include "Logging/DailyFileNames.h"

#include <gtest/gtest.h>

#include <limits>

#include "LoggingTestSupport.h"

namespace Detail {
namespace {

using Qel::Testing::CalendarTime;
using Qel::Testing::MakeTime;

constexpr const char* kBase = "logs/speed.log";
// Far enough back for every day the clean-up can reach.
constexpr std::int64_t kEveryDay = std::int64_t{std::numeric_limits<int>::max()} + 365;

// Every name the writer gives a past date is read back as that date's day, counted from now.
TEST(DailyFileNamesTest, WrittenNamesReadBackToTheirDay) {
    const Qel::Platform::SystemTime now = MakeTime(2024, 3, 10, 12);
    const struct {
        int year;
        int month;
        int day;
        const char* name;
    } cases[] = {
        {2024, 3, 10, "logs/speed-2024-3-10.log"},   {2024, 3, 7, "logs/speed-2024-3-7.log"},
        {2023, 11, 12, "logs/speed-2023-11-12.log"}, {1000, 1, 1, "logs/speed-1000-1-1.log"},
        {999, 12, 31, "logs/speed-0999-12-31.log"},  {1, 1, 1, "logs/speed-0001-1-1.log"},
        {0, 2, 29, "logs/speed-0000-2-29.log"},      {-1, 12, 31, "logs/speed--0001-12-31.log"},
        {-12345, 6, 5, "logs/speed--12345-6-5.log"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::tm date = CalendarTime(c.year, c.month, c.day);
        ASSERT_EQ(DailyFileName(kBase, date), c.name);
        const std::int64_t day =
            (std::chrono::system_clock::to_time_t(now) - timegm(&date)) / (24 * 60 * 60);
        EXPECT_EQ(DailyFileNameDaysBefore(kBase, now, day), c.name);
        EXPECT_EQ(DayOfDailyFile(kBase, c.name, now, kEveryDay), day);
    }
    // The sink's clock never reaches such a year, but the writer takes any date.
    EXPECT_EQ(DailyFileName(kBase, CalendarTime(12345, 1, 1)), "logs/speed-12345-1-1.log");
}

// A name the writer never gives is no daily file, however near it comes to one.
TEST(DailyFileNamesTest, OtherNamesAreNotReadAsDates) {
    const Qel::Platform::SystemTime now = MakeTime(2024, 3, 10, 12);
    const char* const names[] = {
        "logs/speed-999-12-31.log",    // a year of three digits
        "logs/speed-00999-12-31.log",  // padded beyond four
        "logs/speed-02024-3-7.log",   "logs/speed-2024-03-7.log", "logs/speed-2024-3-07.log",
        "logs/speed--001-12-31.log",  "logs/speed--0000-1-1.log", "logs/speed-+2024-3-7.log",
        "logs/speed- 2024-3-7.log",   "logs/speed-2024-13-1.log", "logs/speed-2024-0-1.log",
        "logs/speed-2024-3-32.log",   "logs/speed-2023-2-29.log", "logs/speed-2024-3-7.txt",
        "logs/speed-2024-3-7-1.log",  "logs/speed--3-7.log",      "logs/other-2024-3-7.log",
        "other/speed-2024-3-7.log",   "logs/speed-2025-3-7.log",  // after now
    };
    for (const char* name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(DayOfDailyFile(kBase, name, now, kEveryDay), std::nullopt);
    }
}

}  // namespace
}  // namespace Detail
