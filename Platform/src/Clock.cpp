#include "Clock.h"

#include <atomic>

namespace Qel::Platform {
namespace {

std::atomic<SystemTime (*)()> testClock{nullptr};

}  // namespace

SystemTime CurrentTime() {
    const auto clock = testClock.load(std::memory_order_relaxed);
    return clock != nullptr ? clock() : std::chrono::system_clock::now();
}

std::tm ToLocalTime(SystemTime time) {
    return ToLocalTime(std::chrono::system_clock::to_time_t(time));
}

std::tm ToLocalTime(std::time_t seconds) {
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

SystemTime FromLocalTime(std::tm localTime) {
    localTime.tm_isdst = -1;  // let the time zone decide, as the date may cross a DST change
    return std::chrono::system_clock::from_time_t(std::mktime(&localTime));
}

void SetClockForTesting(SystemTime (*clock)()) {
    testClock.store(clock);
}

}  // namespace Qel::Platform
