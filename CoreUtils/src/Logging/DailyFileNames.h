#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

#include "Clock.h"

// The names of the daily sink's files, and the reading of their dates back from a directory.
namespace Detail {

// "<dir>/<stem>-<year>-<month>-<day><extension>" for the date of localTime: the year in four
// digits at least (after a "-" when negative), month and day without leading zeros; empty for an
// empty base name.
std::string DailyFileName(const std::string& baseFileName, const std::tm& localTime);

// The daily file name of the local date of `now` less `days` times 24 hours.
std::string DailyFileNameDaysBefore(const std::string& baseFileName, Qel::Platform::SystemTime now,
                                    std::int64_t days);

// The day, counted back from `now`, whose daily file is `path` (a name in baseFileName's
// directory): day i has the local date of now less i times 24 hours, so summer time can give
// two days one date. The smallest such day below dayCount; empty when `path` is not a daily file
// name of baseFileName or no day below dayCount has its date.
std::optional<std::int64_t> DayOfDailyFile(const std::string& baseFileName, const std::string& path,
                                           Qel::Platform::SystemTime now, std::int64_t dayCount);

}  // namespace Detail
