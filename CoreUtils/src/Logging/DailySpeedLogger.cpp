#include <memory>

#include "Logging/SpeedLoggerStart.h"
#include "Qel/MorvikDailySink.h"
#include "Qel/SpeedLogger.h"

namespace Qel {

using DailySink = Detail::MorvikDailySink<std::mutex>;

Status StartDailySpeedLogger(const char* logFile, bool toStdout, int rotationHour,
                             int rotationMinute, int maxFiles, bool colored) {
    std::function<spdlog::sink_ptr()> makeFileSink;
    if (logFile != nullptr) {
        makeFileSink = [=] {
            return std::make_shared<DailySink>(logFile, rotationHour, rotationMinute, maxFiles);
        };
    }
    return StartSpeedLoggerWith("Qel::StartDailySpeedLogger", makeFileSink, toStdout, colored);
}

std::string GetSpeedLogFileName() {
    for (const auto& sink : GetSpeedLoggerPtr()->sinks()) {
        if (const auto daily = std::dynamic_pointer_cast<DailySink>(sink)) {
            return daily->GetFileName();
        }
    }
    return {};
}

}  // namespace Qel
