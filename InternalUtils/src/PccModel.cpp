#include "PccModel.h"

namespace Qel::InternalUtils {

namespace {

constexpr std::uint32_t kValueBits = 16;

}  // namespace

std::uint64_t PccModel::ClassIndexOf(std::uint16_t value) const {
    // A shift past the value's bits would be undefined on the machine word; it leaves nothing.
    if (shift >= kValueBits) {
        return 0;
    }
    return std::uint64_t{static_cast<std::uint16_t>(value & mask)} >> shift;
}

void PccModel::AppendClass(const String& name, std::uint32_t color, bool shown) {
    names.push_back(name);
    colors.push_back(color);
    visible.push_back(shown);
    override.push_back(false);
    use4C2c.push_back(shown);
}

bool PccModel::HasSameClassLayout(const PccModel& other) const {
    return names.size() == other.names.size() && colors.size() == other.colors.size() &&
           visible.size() == other.visible.size() && override.size() == other.override.size() &&
           use4C2c.size() == other.use4C2c.size();
}

}  // namespace Qel::InternalUtils
