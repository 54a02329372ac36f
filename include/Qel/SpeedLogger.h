#pragma once

#include <spdlog/logger.h>

#include <memory>
#include <string>

#include "Qel/Status.h"

// The process-wide log of the core utilities: one spdlog logger named "logger". Until a start
// function runs, its only sink discards everything. A start replaces it by a logger with real
// sinks, registered with spdlog; a second start fails. Starts must not race with logging.
namespace Qel {

std::shared_ptr<spdlog::logger>& GetSpeedLogger();
// The current logger; never null.
spdlog::logger* GetSpeedLoggerPtr();

// Logs to a plain file (appending; first moved aside by CheckAndBackupLogFile when it has grown
// too large) and/or the console. Either may be left out, not both.
Status StartSpeedLogger(const char* logFile, bool toStdout, bool colored);

// Renames a log file larger than 256 MiB to "<stem>_YYYY.MM.DD<extension>" (today's date) in
// its directory.
Status CheckAndBackupLogFile(const char* logFile);

// Logs to one file per day, "<stem>-YYYY-M-D<extension>", switching after the daily rotation
// point and keeping the newest maxFiles files (all when maxFiles <= 0); and/or the console.
Status StartDailySpeedLogger(const char* logFile, bool toStdout, int rotationHour,
                             int rotationMinute, int maxFiles, bool colored);

// The file the daily sink writes now; empty when the speed logger has no daily sink.
std::string GetSpeedLogFileName();

}  // namespace Qel
