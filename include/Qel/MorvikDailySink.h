#pragma once

#include <spdlog/details/file_helper.h>
#include <spdlog/sinks/base_sink.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace Detail {

// A spdlog sink that writes one file per local calendar day, named by CalcFileName, opens the
// next day's file with the first message after the rotation point, and keeps only the files of
// the newest maxFiles days (deleting older ones at start and whenever it creates a file).
// Construction throws spdlog::spdlog_ex for an invalid rotation time or a file that cannot be
// opened.
template <typename Mutex>
struct MorvikDailySink : public spdlog::sinks::base_sink<Mutex> {
    using TimePoint = std::chrono::system_clock::time_point;

    MorvikDailySink(const std::string& baseFileName, int rotationHour, int rotationMinute,
                    int maxFiles);
    ~MorvikDailySink() override;

    // "<dir>/<stem>-<year>-<month>-<day><extension>", the year in four digits at least, month and
    // day without leading zeros (speed-0999-3-7.log); empty for an empty base name.
    static std::string CalcFileName(const std::string& baseFileName, const std::tm& localTime);

    std::string GetFileName();

protected:
    void sink_it_(const spdlog::details::log_msg& message) override;
    void flush_() override;

private:
    void CalcNextRotationTime();
    bool ShouldRotate(const spdlog::details::log_msg& message) const;
    void OpenCurrentFile();
    bool IsQueued(const std::string& name) const;
    std::uint64_t QueueSize() const;
    void DeleteOldestFile();
    void CleanUpOldFiles();
    std::vector<std::string> ListExpiredFiles() const;
    std::string GetLogDirectory() const;
    static TimePoint Now();
    static std::tm NowTm();
    static std::tm ToTm(TimePoint time);

    std::string baseFileName;
    int rotationHour;
    int rotationMinute;
    int maxFiles;  // <= 0 keeps every file
    // The names of files created since the start, oldest first, each name once. The queue's
    // front is before them: the kept days of the start (see keptDays).
    std::deque<std::string> fileQueue;
    spdlog::details::file_helper currentFile;
    TimePoint nextRotationTime{};
    bool hasOpenFile = false;  // false after an opening failed, until one succeeds
    // The start queues the names of its kept days, whether or not their files exist: day i has
    // the local date of startTime less i times 24 hours, and days keptDays - 1 (the oldest) down
    // to 0 stand in the queue before fileQueue. They are counted rather than held, so that a
    // large maxFiles costs nothing.
    TimePoint startTime{};
    std::int64_t keptDays = 0;
};

extern template struct MorvikDailySink<std::mutex>;

}  // namespace Detail
