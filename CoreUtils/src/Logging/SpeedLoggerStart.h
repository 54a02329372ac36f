#pragma once

#include <spdlog/common.h>

#include <functional>

#include "Qel/Status.h"

namespace Qel {

// The start procedure shared by the start functions: builds the file sink (when makeFileSink is
// given) and the console sink, installs and registers the new logger. Results name `function`.
Status StartSpeedLoggerWith(const char* function,
                            const std::function<spdlog::sink_ptr()>& makeFileSink, bool toStdout,
                            bool colored);

}  // namespace Qel
