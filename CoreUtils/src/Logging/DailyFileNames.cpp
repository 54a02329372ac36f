#include "Logging/DailyFileNames.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <boost/filesystem.hpp>
#include <charconv>
#include <limits>
#include <string_view>

namespace Detail {
namespace {

namespace fs = boost::filesystem;

constexpr std::int64_t kSecondsPerDay = 24 * 60 * 60;
// A change of the zone's offset (summer time, or a move across the date line) shifts a day's
// number from the calendar difference by at most this many days.
constexpr std::int64_t kOffsetDays = 2;

// The years a std::tm holds: tm_year counts from 1900.
constexpr std::int64_t kMinYear = std::int64_t{std::numeric_limits<int>::min()} + 1900;
constexpr std::int64_t kMaxYear = std::int64_t{std::numeric_limits<int>::max()} + 1900;

struct Date {
    std::int64_t year;
    int month;  // 1 to 12
    int day;    // 1 to 31
};

// Days since 1 January 1970 in the proleptic Gregorian calendar (Howard Hinnant's
// days_from_civil), exact for every year a std::tm holds.
std::int64_t DaysSinceEpoch(const Date& date) {
    const std::int64_t year = date.year - (date.month <= 2 ? 1 : 0);
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;
    const std::int64_t dayOfYear =
        (153 * (date.month > 2 ? date.month - 3 : date.month + 9) + 2) / 5 + date.day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

Date DateOf(const std::tm& localTime) {
    return {std::int64_t{localTime.tm_year} + 1900, localTime.tm_mon + 1, localTime.tm_mday};
}

// "<year>-<month>-<day>": the year in four digits at least, after its sign when negative (year
// -1 is "-0001"); month and day without leading zeros.
std::string FormatDate(const Date& date) {
    const std::int64_t digits = date.year < 0 ? -date.year : date.year;
    return fmt::format("{}{:04}-{}-{}", date.year < 0 ? "-" : "", digits, date.month, date.day);
}

template <typename Integer>
std::optional<Integer> ParseInt(std::string_view text) {
    Integer value = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

// "<year>-<month>-<day>", the year possibly negative. Texts that FormatDate would not write (a
// year of three digits, a leading zero on a month) are accepted here; the caller compares the name
// it rebuilds, which no such text matches.
std::optional<Date> ParseDate(std::string_view text) {
    const std::size_t daySeparator = text.rfind('-');
    if (daySeparator == std::string_view::npos || daySeparator == 0) {
        return std::nullopt;
    }
    const std::size_t monthSeparator = text.rfind('-', daySeparator - 1);
    if (monthSeparator == std::string_view::npos) {
        return std::nullopt;
    }
    const auto year = ParseInt<std::int64_t>(text.substr(0, monthSeparator));
    const auto month =
        ParseInt<int>(text.substr(monthSeparator + 1, daySeparator - monthSeparator - 1));
    const auto day = ParseInt<int>(text.substr(daySeparator + 1));
    if (!year || !month || !day || *year < kMinYear || *year > kMaxYear || *month < 1 ||
        *month > 12 || *day < 1 || *day > 31) {
        return std::nullopt;
    }
    return Date{*year, *month, *day};
}

// The date in "<stem>-<date><extension>".
std::optional<Date> DateInFileName(const fs::path& base, const std::string& fileName) {
    const std::string prefix = base.stem().string() + "-";
    const std::string suffix = base.extension().string();
    const std::string_view name(fileName);
    if (name.size() < prefix.size() + suffix.size() || name.substr(0, prefix.size()) != prefix ||
        name.substr(name.size() - suffix.size()) != suffix) {
        return std::nullopt;
    }
    return ParseDate(name.substr(prefix.size(), name.size() - prefix.size() - suffix.size()));
}

// Counted in seconds, as day numbers may reach beyond what a SystemTime holds.
std::tm LocalTimeDaysBefore(Qel::Platform::SystemTime now, std::int64_t days) {
    return Qel::Platform::ToLocalTime(std::chrono::system_clock::to_time_t(now) -
                                      days * kSecondsPerDay);
}

}  // namespace

std::string DailyFileName(const std::string& baseFileName, const std::tm& localTime) {
    if (baseFileName.empty()) {
        return {};
    }
    const fs::path base(baseFileName);
    const std::string name =
        base.stem().string() + "-" + FormatDate(DateOf(localTime)) + base.extension().string();
    return (base.parent_path() / name).string();
}

std::string DailyFileNameDaysBefore(const std::string& baseFileName, Qel::Platform::SystemTime now,
                                    std::int64_t days) {
    return DailyFileName(baseFileName, LocalTimeDaysBefore(now, days));
}

std::optional<std::int64_t> DayOfDailyFile(const std::string& baseFileName, const std::string& path,
                                           Qel::Platform::SystemTime now, std::int64_t dayCount) {
    const auto date = DateInFileName(fs::path(baseFileName), fs::path(path).filename().string());
    if (!date) {
        return std::nullopt;
    }
    const std::int64_t calendarDays =
        DaysSinceEpoch(DateOf(Qel::Platform::ToLocalTime(now))) - DaysSinceEpoch(*date);
    const std::int64_t last = std::min(calendarDays + kOffsetDays, dayCount - 1);
    for (std::int64_t day = std::max<std::int64_t>(0, calendarDays - kOffsetDays); day <= last;
         ++day) {
        if (DailyFileNameDaysBefore(baseFileName, now, day) == path) {
            return day;
        }
    }
    return std::nullopt;
}

}  // namespace Detail
