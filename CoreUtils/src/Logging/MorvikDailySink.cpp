#include "Qel/MorvikDailySink.h"

#include <spdlog/common.h>

#include <algorithm>
#include <boost/filesystem.hpp>
#include <vector>

#include "Clock.h"
#include "Logging/DailyFileNames.h"

namespace Detail {
namespace {

namespace fs = boost::filesystem;

// The days before the kept ones whose files the start deletes.
constexpr std::int64_t kExpiredDays = 365;

bool FileExists(const std::string& name) {
    boost::system::error_code error;
    return fs::exists(fs::path(name), error) && !error;
}

void RemoveQuietly(const std::string& name) {
    boost::system::error_code error;
    fs::remove(fs::path(name), error);
}

bool IsLaterDate(const std::tm& date, const std::tm& reference) {
    return date.tm_year > reference.tm_year || date.tm_mon > reference.tm_mon ||
           date.tm_mday > reference.tm_mday;
}

}  // namespace

template <typename Mutex>
MorvikDailySink<Mutex>::MorvikDailySink(const std::string& baseFileName_, int rotationHour_,
                                        int rotationMinute_, int maxFiles_)
    : baseFileName(baseFileName_),
      rotationHour(rotationHour_),
      rotationMinute(rotationMinute_),
      maxFiles(maxFiles_) {
    // Taken as unsigned, so negative values are refused too.
    if (static_cast<unsigned>(rotationHour) >= 24U ||
        static_cast<unsigned>(rotationMinute) >= 60U) {
        spdlog::throw_spdlog_ex("MorvikDailySink : Invalid rotation time in constructor.");
    }
    if (maxFiles > 0) {
        CleanUpOldFiles();
    }
    OpenCurrentFile();
}

template <typename Mutex>
MorvikDailySink<Mutex>::~MorvikDailySink() {
    currentFile.close();
}

template <typename Mutex>
std::string MorvikDailySink<Mutex>::CalcFileName(const std::string& baseFileName_,
                                                 const std::tm& localTime) {
    return DailyFileName(baseFileName_, localTime);
}

template <typename Mutex>
std::string MorvikDailySink<Mutex>::GetFileName() {
    std::lock_guard<Mutex> lock(this->mutex_);
    return currentFile.filename();
}

template <typename Mutex>
void MorvikDailySink<Mutex>::sink_it_(const spdlog::details::log_msg& message) {
    // After a failed opening there is no file to write to, whatever the message's time: try
    // again, and lose the message if that fails too.
    if (!hasOpenFile || ShouldRotate(message)) {
        OpenCurrentFile();
    }
    spdlog::memory_buf_t formatted;
    this->formatter_->format(message, formatted);
    currentFile.write(formatted);  // throws "Failed writing to file ..." on a short write
}

template <typename Mutex>
void MorvikDailySink<Mutex>::flush_() {
    if (hasOpenFile) {  // flushing no file would flush every stream of the process
        currentFile.flush();
    }
}

template <typename Mutex>
void MorvikDailySink<Mutex>::CalcNextRotationTime() {
    const TimePoint now = Now();
    std::tm rotation = ToTm(now);
    rotation.tm_hour = rotationHour;
    rotation.tm_min = rotationMinute;  // the seconds of now stay
    TimePoint next = Qel::Platform::FromLocalTime(rotation);
    if (now >= next) {
        next += std::chrono::hours(24);
    }
    nextRotationTime = next;
}

// The first message of a day after the rotation point's date rotates; a message later on the
// rotation point's own date does not.
template <typename Mutex>
bool MorvikDailySink<Mutex>::ShouldRotate(const spdlog::details::log_msg& message) const {
    return message.time > nextRotationTime &&
           IsLaterDate(ToTm(message.time), ToTm(nextRotationTime));
}

template <typename Mutex>
void MorvikDailySink<Mutex>::OpenCurrentFile() {
    currentFile.close();
    hasOpenFile = false;
    const std::string name = CalcFileName(baseFileName, NowTm());
    const bool existed = maxFiles > 0 && FileExists(name);
    currentFile.open(name, false);
    hasOpenFile = true;
    CalcNextRotationTime();
    // A name counts once: queuing it again would let a later rotation delete a kept file.
    if (maxFiles > 0 && !existed && !IsQueued(name)) {
        DeleteOldestFile();
        fileQueue.push_back(name);
    }
}

template <typename Mutex>
bool MorvikDailySink<Mutex>::IsQueued(const std::string& name) const {
    return DayOfDailyFile(baseFileName, name, startTime, keptDays).has_value() ||
           std::find(fileQueue.begin(), fileQueue.end(), name) != fileQueue.end();
}

template <typename Mutex>
std::uint64_t MorvikDailySink<Mutex>::QueueSize() const {
    return static_cast<std::uint64_t>(keptDays) + fileQueue.size();
}

template <typename Mutex>
void MorvikDailySink<Mutex>::DeleteOldestFile() {
    const std::uint64_t size = QueueSize();
    if (size == 0 || size < static_cast<std::uint64_t>(maxFiles)) {
        return;
    }
    const std::string oldest = keptDays > 0
                                   ? DailyFileNameDaysBefore(baseFileName, startTime, keptDays - 1)
                                   : fileQueue.front();
    if (FileExists(oldest)) {
        RemoveQuietly(oldest);
    }
    if (keptDays > 0) {
        --keptDays;
    } else {
        fileQueue.pop_front();
    }
}

// Queues the kept days and deletes the daily files of the 365 days before them. The work follows
// the directory's entries, not maxFiles. Retention is best effort: a directory that cannot be
// listed, or a clean-up cut short (even by exhausted memory), leaves the files as they are rather
// than fail the start.
template <typename Mutex>
void MorvikDailySink<Mutex>::CleanUpOldFiles() {
    startTime = Now();
    keptDays = maxFiles;
    try {
        for (const std::string& name : ListExpiredFiles()) {
            RemoveQuietly(name);
        }
    } catch (const std::exception&) {
        // Whatever is left undone stays as it is.
    }
}

// The daily files of the 365 days before the kept ones, listed before any is deleted. A bare
// file name's directory is the working directory.
template <typename Mutex>
std::vector<std::string> MorvikDailySink<Mutex>::ListExpiredFiles() const {
    const std::int64_t dayCount = std::int64_t{maxFiles} + kExpiredDays;
    const fs::path directory(GetLogDirectory());
    std::vector<std::string> expired;
    boost::system::error_code error;
    fs::directory_iterator entry(directory.empty() ? fs::path(".") : directory, error);
    for (; !error && entry != fs::directory_iterator(); entry.increment(error)) {
        std::string name = (directory / entry->path().filename()).string();
        // A date that two days share (summer time) is kept when either of them is.
        const auto day = DayOfDailyFile(baseFileName, name, startTime, dayCount);
        if (day && *day >= maxFiles) {
            expired.push_back(std::move(name));
        }
    }
    return expired;
}

template <typename Mutex>
std::string MorvikDailySink<Mutex>::GetLogDirectory() const {
    return fs::path(baseFileName).parent_path().string();
}

template <typename Mutex>
typename MorvikDailySink<Mutex>::TimePoint MorvikDailySink<Mutex>::Now() {
    return Qel::Platform::CurrentTime();
}

template <typename Mutex>
std::tm MorvikDailySink<Mutex>::NowTm() {
    return ToTm(Now());
}

template <typename Mutex>
std::tm MorvikDailySink<Mutex>::ToTm(TimePoint time) {
    return Qel::Platform::ToLocalTime(time);
}

template struct MorvikDailySink<std::mutex>;

}  // namespace Detail
