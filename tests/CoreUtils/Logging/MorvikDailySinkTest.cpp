#include "Qel/MorvikDailySink.h"

#include <spdlog/pattern_formatter.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <memory>
#include <vector>

#include "LoggingTestSupport.h"
#include "Qel/SpeedLogger.h"
#include "StatusAssertions.h"

namespace Detail {
namespace {

using Qel::Testing::MakeTime;
using Qel::Testing::MessageAt;
using Qel::Testing::StatusIs;
using Sink = MorvikDailySink<std::mutex>;
namespace fs = boost::filesystem;

constexpr const char* kStartDaily = "Qel::StartDailySpeedLogger";

class MorvikDailySinkTest : public Qel::Testing::LogDirectoryTest {
protected:
    std::unique_ptr<Sink> MakeSink(int hour, int minute, int maxFiles) {
        auto sink = std::make_unique<Sink>(PathOf("speed.log"), hour, minute, maxFiles);
        sink->set_formatter(std::make_unique<spdlog::pattern_formatter>("%v"));
        return sink;
    }

    // Moves the clock and logs a message of that time, as the logger would.
    void LogAt(Sink& sink, Qel::Platform::SystemTime time, const char* text) {
        clock.Set(time);
        sink.log(MessageAt(time, text));
    }

    std::string DailyFile(int month, int day) const {
        return PathOf("speed-2024-" + std::to_string(month) + "-" + std::to_string(day) + ".log");
    }

    // The days of March 2024 that have a daily file.
    std::vector<int> DaysWithFiles() const {
        std::vector<int> days;
        for (int day = 1; day <= 31; ++day) {
            if (fs::exists(DailyFile(3, day))) {
                days.push_back(day);
            }
        }
        return days;
    }

    struct NameKept {
        const char* name;
        bool kept;
    };

    // Writes a file of each name, starts a sink keeping `maxFiles` days on 10 March 2024 and
    // checks which of the files are left.
    template <std::size_t N>
    void ExpectStartLeaves(const NameKept (&cases)[N], int maxFiles) {
        for (const NameKept& c : cases) {
            WriteFile(PathOf(c.name), "old");
        }
        clock.Set(MakeTime(2024, 3, 10, 10));
        auto sink = MakeSink(0, 0, maxFiles);
        for (const NameKept& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(fs::exists(PathOf(c.name)), c.kept);
        }
    }

    void RemoveDailyFiles() {
        for (int day = 1; day <= 31; ++day) {
            fs::remove(DailyFile(3, day));
        }
    }

    void MakeDailyFiles(int month, int firstDay, int lastDay) {
        for (int day = firstDay; day <= lastDay; ++day) {
            WriteFile(DailyFile(month, day), "old");
        }
    }
};

TEST_F(MorvikDailySinkTest, FileNamesCarryTheDateWithoutLeadingZeros) {
    std::tm date{};
    date.tm_year = 124;
    date.tm_mon = 2;
    date.tm_mday = 7;
    EXPECT_EQ(Sink::CalcFileName("logs/speed.log", date), "logs/speed-2024-3-7.log");
    EXPECT_EQ(Sink::CalcFileName("speed.log", date), "speed-2024-3-7.log");
    date.tm_mon = 10;
    date.tm_mday = 12;
    EXPECT_EQ(Sink::CalcFileName("speed", date), "speed-2024-11-12");
    EXPECT_EQ(Sink::CalcFileName("", date), "");
}

TEST_F(MorvikDailySinkTest, InvalidRotationTimesAreRefused) {
    clock.Set(MakeTime(2024, 3, 7));
    const struct {
        int hour;
        int minute;
    } cases[] = {{24, 0}, {0, 60}, {-1, 0}, {0, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute));
        EXPECT_TRUE(StatusIs(Qel::StartDailySpeedLogger(PathOf("speed.log").c_str(), false, c.hour,
                                                        c.minute, 0, false),
                             -1, "MorvikDailySink : Invalid rotation time in constructor.",
                             kStartDaily));
    }
    EXPECT_FALSE(fs::exists(DailyFile(3, 7)));
}

TEST_F(MorvikDailySinkTest, StartedLoggerReportsTheDailyFile) {
    clock.Set(MakeTime(2024, 3, 7, 10));
    EXPECT_EQ(Qel::GetSpeedLogFileName(), "");
    ASSERT_TRUE(
        StatusIs(Qel::StartDailySpeedLogger(PathOf("speed.log").c_str(), false, 0, 0, 0, false), 0,
                 nullptr, kStartDaily));
    EXPECT_EQ(Qel::GetSpeedLogFileName(), DailyFile(3, 7));
    Qel::GetSpeedLoggerPtr()->info("into the daily file");
    EXPECT_NE(ReadFile(DailyFile(3, 7)).find("]: into the daily file\n"), std::string::npos);
}

TEST_F(MorvikDailySinkTest, PlainLoggerHasNoDailyFile) {
    ASSERT_TRUE(Qel::StartSpeedLogger(PathOf("plain.log").c_str(), true, false).IsOk());
    EXPECT_EQ(Qel::GetSpeedLogFileName(), "");
}

// With rotation 23:30, the rest of the starting day stays in its file; the first message of the
// next day opens the next file.
TEST_F(MorvikDailySinkTest, RotatesWithTheFirstMessageOfTheNextDay) {
    clock.Set(MakeTime(2024, 3, 7, 10));
    auto sink = MakeSink(23, 30, 0);
    LogAt(*sink, MakeTime(2024, 3, 7, 23, 45), "late on the 7th");
    LogAt(*sink, MakeTime(2024, 3, 8, 0, 0, 1), "early on the 8th");
    LogAt(*sink, MakeTime(2024, 3, 8, 23, 29), "before the point");
    LogAt(*sink, MakeTime(2024, 3, 8, 23, 31), "after the point, same day");
    LogAt(*sink, MakeTime(2024, 3, 9, 0, 5), "on the 9th");
    sink->flush();
    EXPECT_EQ(ReadFile(DailyFile(3, 7)), "late on the 7th\n");
    EXPECT_EQ(ReadFile(DailyFile(3, 8)),
              "early on the 8th\nbefore the point\nafter the point, same day\n");
    EXPECT_EQ(ReadFile(DailyFile(3, 9)), "on the 9th\n");
    EXPECT_EQ(sink->GetFileName(), DailyFile(3, 9));
}

// Rotation at midnight puts the point on the next day, so that day still writes to the
// starting day's file.
TEST_F(MorvikDailySinkTest, MidnightRotationSkipsTheFollowingDay) {
    clock.Set(MakeTime(2024, 3, 7, 10, 15, 37));
    auto sink = MakeSink(0, 0, 0);
    LogAt(*sink, MakeTime(2024, 3, 8, 9), "on the 8th");
    LogAt(*sink, MakeTime(2024, 3, 9, 9), "on the 9th");
    sink->flush();
    EXPECT_EQ(ReadFile(DailyFile(3, 7)), "on the 8th\n");
    EXPECT_EQ(ReadFile(DailyFile(3, 9)), "on the 9th\n");
    EXPECT_FALSE(fs::exists(DailyFile(3, 8)));
}

TEST_F(MorvikDailySinkTest, StartKeepsTheNewestFilesAndDeletesOlderOnes) {
    MakeDailyFiles(3, 1, 10);
    WriteFile(PathOf("unrelated.log"), "kept");
    clock.Set(MakeTime(2024, 3, 10, 10));
    auto sink = MakeSink(0, 0, 3);
    for (int day = 1; day <= 10; ++day) {
        SCOPED_TRACE(day);
        EXPECT_EQ(fs::exists(DailyFile(3, day)), day >= 8);
    }
    EXPECT_TRUE(fs::exists(PathOf("unrelated.log")));

    // The queue holds 8, 9, 10 March: each new file deletes the oldest.
    LogAt(*sink, MakeTime(2024, 3, 12, 1), "creates the 12th");
    EXPECT_FALSE(fs::exists(DailyFile(3, 8)));
    EXPECT_TRUE(fs::exists(DailyFile(3, 9)));
}

// Files inside the kept window survive every rotation, whether or not today's file existed at
// start: each name counts once.
TEST_F(MorvikDailySinkTest, RotationsKeepTheNewestMaxFilesFiles) {
    const struct {
        int maxFiles;
        std::vector<int> daysBeforeStart;
        std::vector<int> afterStart;
        std::vector<int> afterThe12th;
        std::vector<int> afterThe14th;
    } cases[] = {
        {1, {}, {10}, {12}, {14}},
        {2, {}, {10}, {10, 12}, {12, 14}},
        {3, {8, 9}, {8, 9, 10}, {9, 10, 12}, {10, 12, 14}},
        {3, {7, 8, 9}, {8, 9, 10}, {9, 10, 12}, {10, 12, 14}},
        // A kept day without a file still holds its place: the window is one of days.
        {3, {8}, {8, 10}, {10, 12}, {10, 12, 14}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("maxFiles " + std::to_string(c.maxFiles) + ", " +
                     std::to_string(c.daysBeforeStart.size()) + " files before");
        RemoveDailyFiles();
        for (const int day : c.daysBeforeStart) {
            WriteFile(DailyFile(3, day), "old");
        }
        clock.Set(MakeTime(2024, 3, 10, 10));
        auto sink = MakeSink(0, 0, c.maxFiles);
        LogAt(*sink, MakeTime(2024, 3, 10, 11), "on the 10th");
        EXPECT_EQ(DaysWithFiles(), c.afterStart);
        LogAt(*sink, MakeTime(2024, 3, 12, 1), "on the 12th");
        EXPECT_EQ(DaysWithFiles(), c.afterThe12th);
        LogAt(*sink, MakeTime(2024, 3, 14, 1), "on the 14th");
        EXPECT_EQ(DaysWithFiles(), c.afterThe14th);
    }
}

// The start deletes the 365 days before the kept ones and nothing else: neither older nor later
// days, nor names that only look like daily ones.
TEST_F(MorvikDailySinkTest, StartDeletesOnlyTheYearBeforeTheKeptDays) {
    const NameKept cases[] = {
        {"speed-2024-3-10.log", true},   // today
        {"speed-2024-3-8.log", true},    // the oldest kept day
        {"speed-2024-3-7.log", false},   // the first day beyond
        {"speed-2023-3-9.log", false},   // the 365th day beyond
        {"speed-2023-3-8.log", true},    // older still
        {"speed-2024-3-11.log", true},   // after today
        {"speed-2024-03-07.log", true},  // not a daily name: a leading zero
        {"speed-2024-3-7.txt", true},   {"other-2024-3-7.log", true},
        {"speed-2024-3-7.log.1", true}, {"speed-2024-3-7-1.log", true},
        {"speed--3-7.log", true},
    };
    ExpectStartLeaves(cases, 3);
}

// A large maxFiles reaches back past the year 1000: the start deletes the daily names of the year
// 999 (four-digit years) and leaves a name the sink never writes.
TEST_F(MorvikDailySinkTest, StartDeletesFourDigitNamesOfEarlyYears) {
    const NameKept cases[] = {
        {"speed-1000-1-1.log", true},     // the oldest kept day
        {"speed-0999-12-31.log", false},  // the first day beyond
        {"speed-0999-1-1.log", false},    // the 365th day beyond
        {"speed-0998-12-31.log", true},   // older still
        {"speed-999-12-31.log", true},    // not a daily name
    };
    // In time_t seconds: the clock's own ticks do not reach back so far.
    std::tm oldestKept = Qel::Testing::CalendarTime(1000, 1, 1, 0);
    const auto today = std::chrono::system_clock::to_time_t(MakeTime(2024, 3, 10, 0));
    const auto keptDays = (today - timegm(&oldestKept)) / (24 * 60 * 60) + 1;
    ExpectStartLeaves(cases, static_cast<int>(keptDays));
}

// Sets the local time zone for one test; the tests otherwise run in UTC.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) { Use(zone); }
    ~ScopedTimeZone() { Use("UTC"); }

private:
    static void Use(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }
};

// Days are counted back from now in steps of 24 hours. Late on a winter evening in Berlin, such a
// step back into summer time lands after midnight, one date later: the 21st day back is 21
// October, and the 22nd, the first beyond the kept ones, is 20 October.
TEST_F(MorvikDailySinkTest, DaysAreCountedIn24HourStepsAcrossSummerTime) {
    const ScopedTimeZone berlin("Europe/Berlin");
    const struct {
        const char* name;
        bool kept;
    } cases[] = {
        {"speed-2024-10-21.log", true},   // day 21, the oldest kept one
        {"speed-2024-10-20.log", false},  // day 22
        {"speed-2023-10-22.log", false},  // day 386, the last one deleted
        {"speed-2023-10-21.log", true},   // day 387
    };
    for (const auto& c : cases) {
        WriteFile(PathOf(c.name), "old");
    }
    clock.Set(MakeTime(2024, 11, 10, 22, 30));  // 23:30 in Berlin
    auto sink = MakeSink(0, 0, 22);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fs::exists(PathOf(c.name)), c.kept);
    }
}

// The start's cost follows the files present, not maxFiles: even the largest count starts at once,
// keeps every dated file and lets rotations delete none of them.
TEST_F(MorvikDailySinkTest, HugeMaxFilesStartsQuicklyAndKeepsEveryFile) {
    const char* const names[] = {"speed-2024-3-7.log", "speed-2023-3-9.log", "speed-1900-1-1.log",
                                 "speed-0001-1-1.log"};
    for (const int maxFiles : {10'000'000, std::numeric_limits<int>::max()}) {
        SCOPED_TRACE(maxFiles);
        for (const char* name : names) {
            WriteFile(PathOf(name), "old");
        }
        clock.Set(MakeTime(2024, 3, 10, 10));
        const auto started = std::chrono::steady_clock::now();
        auto sink = MakeSink(0, 0, maxFiles);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
        LogAt(*sink, MakeTime(2024, 3, 12, 1), "on the 12th");
        for (const char* name : names) {
            EXPECT_TRUE(fs::exists(PathOf(name))) << name;
        }
        EXPECT_TRUE(fs::exists(DailyFile(3, 10)));
        EXPECT_TRUE(fs::exists(DailyFile(3, 12)));
    }
}

TEST_F(MorvikDailySinkTest, ZeroMaxFilesDeletesNothing) {
    MakeDailyFiles(3, 1, 10);
    clock.Set(MakeTime(2024, 3, 10, 10));
    auto sink = MakeSink(0, 0, 0);
    LogAt(*sink, MakeTime(2024, 3, 12, 1), "a new day");
    for (int day = 1; day <= 10; ++day) {
        EXPECT_TRUE(fs::exists(DailyFile(3, day)));
    }
    EXPECT_TRUE(fs::exists(DailyFile(3, 12)));
}

// A file that cannot be opened at rotation loses that message; the next one tries again.
TEST_F(MorvikDailySinkTest, FailedRotationIsRetriedByTheNextMessage) {
    clock.Set(MakeTime(2024, 3, 7, 10));
    auto sink = MakeSink(23, 30, 0);
    fs::create_directory(DailyFile(3, 8));  // a directory where the file should go
    clock.Set(MakeTime(2024, 3, 8, 1));
    EXPECT_THROW(sink->log(MessageAt(MakeTime(2024, 3, 8, 1), "lost")), spdlog::spdlog_ex);
    fs::remove(DailyFile(3, 8));
    LogAt(*sink, MakeTime(2024, 3, 8, 2), "retried");
    sink->flush();
    EXPECT_EQ(ReadFile(DailyFile(3, 8)), "retried\n");
}

// After a failed rotation even a message whose time calls for no rotation retries the opening
// first, and is lost when that fails too; it is never written to a file that is not open.
TEST_F(MorvikDailySinkTest, MessagesAfterAFailedRotationRetryTheOpening) {
    const struct {
        const char* what;
        Qel::Platform::SystemTime clockTime;
        Qel::Platform::SystemTime stamp;
        bool written;  // to the file of the 7th, which can be opened again
    } cases[] = {
        {"stamped before midnight, logged after", MakeTime(2024, 3, 8, 1),
         MakeTime(2024, 3, 7, 23, 59), false},
        {"clock set back to the 7th", MakeTime(2024, 3, 7, 22), MakeTime(2024, 3, 7, 22), true},
    };
    fs::create_directory(DailyFile(3, 8));  // a directory where the file should go
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clock.Set(MakeTime(2024, 3, 7, 10));
        auto sink = MakeSink(23, 30, 0);
        clock.Set(MakeTime(2024, 3, 8, 0, 30));
        EXPECT_THROW(sink->log(MessageAt(MakeTime(2024, 3, 8, 0, 30), "lost")), spdlog::spdlog_ex);

        clock.Set(c.clockTime);
        if (c.written) {
            EXPECT_NO_THROW(sink->log(MessageAt(c.stamp, c.what)));
        } else {
            EXPECT_THROW(sink->log(MessageAt(c.stamp, c.what)), spdlog::spdlog_ex);
        }
        EXPECT_NO_THROW(sink->flush());
        EXPECT_EQ(ReadFile(DailyFile(3, 7)).find(c.what) != std::string::npos, c.written);
    }
}

}  // namespace
}  // namespace Detail
