#include <algorithm>

#include "AuxAttributesImpl.h"

namespace Qel::InternalUtils {

namespace {

// The id of setup i, or i itself when the ids fall short of the names, as the writer does.
std::uint32_t SetupIdAt(const std::vector<std::uint32_t>& ids, std::uint64_t index) {
    return index < ids.size() ? ids[index] : static_cast<std::uint32_t>(index);
}

}  // namespace

std::uint64_t AuxAttributes::Impl::NumAddressableSetups() const {
    return std::min(setupNames.size(), setupIds.size());
}

const std::vector<SetupRange>& AuxAttributes::Impl::SetupRanges() {
    const std::size_t numSetups = setupNames.size();
    if (setupRanges.size() >= numSetups) {
        return setupRanges;
    }
    setupRanges.resize(numSetups);
    for (std::size_t i = 0; i < numSetups; ++i) {
        SetupRange& range = setupRanges[i];
        range.name = setupNames[i];
        range.first = SetupIdAt(setupIds, i);
        if (i + 1 < numSetups) {
            range.end = SetupIdAt(setupIds, i + 1);
            range.single = range.end - range.first == 1;
        } else {
            // The last setup is as wide as the one before it suggests: one value or the rest.
            range.single = i == 0 || setupRanges[i - 1].single;
            range.end = range.single ? range.first + 1 : kNumPointValues;
        }
    }
    return setupRanges;
}

std::uint64_t AuxAttributes::Impl::ClampedEnd(const SetupRange& range) const {
    // Ids beyond the per-point values would put a range past their flags.
    return std::min<std::uint64_t>(range.end, valueVisible.size());
}

bool AuxAttributes::Impl::SetupVisible(std::uint64_t setup) {
    if (setup >= NumAddressableSetups()) {
        return false;
    }
    const bool flag = FlagAt(setupVisible, setup);
    const SetupRange& range = SetupRanges()[setup];
    const std::uint64_t end = ClampedEnd(range);
    for (std::uint64_t value = range.first; value < end; ++value) {
        if (valueVisible[value] != flag) {
            return !flag;
        }
    }
    return flag;
}

}  // namespace Qel::InternalUtils
