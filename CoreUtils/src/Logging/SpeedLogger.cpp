#include "Qel/SpeedLogger.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/null_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <vector>

#include "Logging/SpeedLoggerStart.h"

namespace Qel {
namespace {

constexpr const char* kLoggerName = "logger";
constexpr const char* kPattern = "[%Y-%b-%d %T.%e]: %v";
constexpr const char* kColoredPattern = "%^[%Y-%b-%d %T.%e]: %v%$";
// The nearest the terminal has to the console's intense white.
constexpr const char* kIntenseWhite = "\033[1m\033[97m";

spdlog::sink_ptr MakeConsoleSink() {
    auto console = std::make_shared<spdlog::sinks::stdout_color_sink_mt>();
    console->set_color(spdlog::level::info, kIntenseWhite);
    return console;
}

}  // namespace

std::shared_ptr<spdlog::logger>& GetSpeedLogger() {
    static std::shared_ptr<spdlog::logger> logger = std::make_shared<spdlog::logger>(
        kLoggerName, std::make_shared<spdlog::sinks::null_sink_st>());
    return logger;
}

spdlog::logger* GetSpeedLoggerPtr() {
    return GetSpeedLogger().get();
}

Status StartSpeedLoggerWith(const char* function,
                            const std::function<spdlog::sink_ptr()>& makeFileSink, bool toStdout,
                            bool colored) {
    if (spdlog::get(kLoggerName) != nullptr) {
        return QEL_FAILURE("Logger has already been created.", function);
    }
    try {
        std::vector<spdlog::sink_ptr> sinks;
        if (makeFileSink) {
            sinks.push_back(makeFileSink());
        }
        if (toStdout) {
            sinks.push_back(MakeConsoleSink());
        }
        if (sinks.empty()) {
            return QEL_FAILURE("No log-destination (file or stdout) specified.", function);
        }
        auto logger = std::make_shared<spdlog::logger>(kLoggerName, sinks.begin(), sinks.end());
        logger->set_pattern(colored ? kColoredPattern : kPattern, spdlog::pattern_time_type::local);
        logger->flush_on(spdlog::level::trace);
        GetSpeedLogger() = logger;
        spdlog::register_logger(logger);
    } catch (const spdlog::spdlog_ex& error) {
        return QEL_FAILURE(error.what(), function);
    }
    return QEL_SUCCESS(function);
}

Status StartSpeedLogger(const char* logFile, bool toStdout, bool colored) {
    std::function<spdlog::sink_ptr()> makeFileSink;
    if (logFile != nullptr) {
        makeFileSink = [logFile] {
            CheckAndBackupLogFile(logFile);  // a failed backup only means appending to the file
            return std::make_shared<spdlog::sinks::basic_file_sink_mt>(logFile, false);
        };
    }
    return StartSpeedLoggerWith("Qel::StartSpeedLogger", makeFileSink, toStdout, colored);
}

}  // namespace Qel
