#include "AuxAttributesImpl.h"

namespace Qel::InternalUtils {

double AuxAttributes::Impl::GetPointTime(std::uint32_t index, const std::uint32_t& value) const {
    if (index >= timeStart.size() || index >= timeScale.size()) {
        return 0.0;
    }
    return static_cast<double>(value) * timeScale[index] + timeStart[index];
}

bool AuxAttributes::HasTimeStamps() const {
    return !impl->timeStart.empty();
}
std::uint64_t AuxAttributes::GetNumTimeStamps() const {
    return impl->timeStart.size();
}

std::pair<double, double> AuxAttributes::GetTimeStamp(std::uint64_t index) const {
    if (index >= impl->timeStart.size() || index >= impl->timeStop.size()) {
        return {0.0, 0.0};
    }
    return {impl->timeStart[index], impl->timeStop[index]};
}

std::pair<double, double> AuxAttributes::GetTimeRange() const {
    // Both ends start at 0.0, not at the first entry.
    std::pair<double, double> range{0.0, 0.0};
    for (const double start : impl->timeStart) {
        if (start < range.first) {
            range.first = start;
        }
    }
    for (const double stop : impl->timeStop) {
        if (stop > range.second) {
            range.second = stop;
        }
    }
    return range;
}

double AuxAttributes::GetPointTime(std::uint32_t index, const std::uint32_t& value) const {
    return impl->GetPointTime(index, value);
}

}  // namespace Qel::InternalUtils
