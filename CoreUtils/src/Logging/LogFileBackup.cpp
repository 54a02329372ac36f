#include <spdlog/fmt/fmt.h>

#include <boost/filesystem.hpp>
#include <cstdint>

#include "Clock.h"
#include "Qel/SpeedLogger.h"

namespace Qel {
namespace {

namespace fs = boost::filesystem;

constexpr const char* kCheckAndBackupLogFile = "Qel::CheckAndBackupLogFile";
constexpr std::uintmax_t kMaxLogFileSize = 256U * 1024U * 1024U;

// "<dir>/<stem>_YYYY.MM.DD<extension>" for today's local date.
fs::path BackupNameFor(const fs::path& logFile) {
    const std::tm today = Platform::ToLocalTime(Platform::CurrentTime());
    return logFile.parent_path() / fmt::format("{}_{:04}.{:02}.{:02}{}", logFile.stem().string(),
                                               today.tm_year + 1900, today.tm_mon + 1,
                                               today.tm_mday, logFile.extension().string());
}

}  // namespace

Status CheckAndBackupLogFile(const char* logFile) {
    if (logFile == nullptr) {
        return QEL_SUCCESS(kCheckAndBackupLogFile);
    }
    const fs::path file(logFile);
    boost::system::error_code error;
    const fs::file_status status = fs::status(file, error);
    if (!fs::exists(status)) {
        // A missing file needs no backup; any other failure to look is reported, not thrown.
        if (error && error != boost::system::errc::no_such_file_or_directory) {
            return QEL_FAILURE(("Failed to check log file: " + error.message()).c_str(),
                               kCheckAndBackupLogFile);
        }
        return QEL_SUCCESS(kCheckAndBackupLogFile);
    }
    const std::uintmax_t size = fs::file_size(file, error);
    if (error || size <= kMaxLogFileSize) {
        return QEL_SUCCESS(kCheckAndBackupLogFile);
    }
    const fs::path backup = BackupNameFor(file);
    if (fs::exists(backup, error)) {
        return QEL_FAILURE("Backup already exists for file", kCheckAndBackupLogFile);
    }
    fs::rename(file, backup, error);
    if (error) {
        return QEL_FAILURE("Failed to rename log file", kCheckAndBackupLogFile);
    }
    return QEL_SUCCESS(kCheckAndBackupLogFile);
}

}  // namespace Qel
