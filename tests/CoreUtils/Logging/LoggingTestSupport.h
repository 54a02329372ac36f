#pragma once

#include <gtest/gtest.h>
#include <spdlog/details/log_msg.h>

#include <boost/filesystem.hpp>
#include <chrono>
#include <ctime>
#include <string>

#include "Clock.h"
#include "FileContents.h"

// These tests run with TZ=UTC, so local calendar time is UTC and dates are exact.
namespace Qel::Testing {

namespace fs = boost::filesystem;

// A calendar time as std::tm holds it, for any year an int holds.
inline std::tm CalendarTime(int year, int month, int day, int hour = 12, int minute = 0,
                            int second = 0) {
    std::tm date{};
    date.tm_year = year - 1900;
    date.tm_mon = month - 1;
    date.tm_mday = day;
    date.tm_hour = hour;
    date.tm_min = minute;
    date.tm_sec = second;
    return date;
}

inline Platform::SystemTime MakeTime(int year, int month, int day, int hour = 12, int minute = 0,
                                     int second = 0, int millisecond = 0) {
    std::tm date = CalendarTime(year, month, day, hour, minute, second);
    return std::chrono::system_clock::from_time_t(timegm(&date)) +
           std::chrono::milliseconds(millisecond);
}

// A clock that stands still where the test puts it.
class FixedClock {
public:
    FixedClock() { Platform::SetClockForTesting(&Read); }
    ~FixedClock() { Platform::SetClockForTesting(nullptr); }
    static void Set(Platform::SystemTime time) { Now() = time; }

private:
    static Platform::SystemTime& Now() {
        static Platform::SystemTime now;
        return now;
    }
    static Platform::SystemTime Read() { return Now(); }
};

// A fresh directory for the test's log files, removed afterwards.
class LogDirectoryTest : public ::testing::Test {
protected:
    LogDirectoryTest()
        : directory(fs::temp_directory_path() / fs::unique_path("tessik-log-%%%%-%%%%-%%%%")) {
        fs::create_directories(directory);
    }
    ~LogDirectoryTest() override { fs::remove_all(directory); }

    std::string PathOf(const std::string& name) const { return (directory / name).string(); }

    static std::string ReadFile(const std::string& path) { return ReadFileBytes(path); }
    static void WriteFile(const std::string& path, const std::string& text) {
        WriteFileBytes(path, text);
    }

    fs::path directory;
    FixedClock clock;
};

inline spdlog::details::log_msg MessageAt(Platform::SystemTime time, const char* text,
                                          spdlog::level::level_enum level = spdlog::level::info) {
    spdlog::details::log_msg message("logger", level, text);
    message.time = time;
    return message;
}

}  // namespace Qel::Testing
