#pragma once

#include <chrono>
#include <ctime>

// The wall clock and local calendar time, behind one seam so that tests can set the date.
namespace Qel::Platform {

using SystemTime = std::chrono::system_clock::time_point;

SystemTime CurrentTime();
std::tm ToLocalTime(SystemTime time);
// The same for a count of seconds since 1970, which reaches far beyond SystemTime's ~292 years.
std::tm ToLocalTime(std::time_t seconds);
// The time point of a local calendar time; fields out of range are normalised (mktime).
SystemTime FromLocalTime(std::tm localTime);

// Replaces the clock behind CurrentTime() until called again; null restores the system clock.
void SetClockForTesting(SystemTime (*clock)());

}  // namespace Qel::Platform
