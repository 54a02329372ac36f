#include "ClassKeyUpdates.h"

#include "AuxAttributeKeys.h"

namespace Qel::InternalUtils {

void ApplyClassColor(AuxAttributes& attributes, std::uint64_t model, std::uint64_t cls,
                     const PropertyContainer& in) {
    std::uint32_t color = 0;
    if (Keys::ReadKey(in, Keys::Indexed(Keys::kClassColor, cls), color)) {
        attributes.SetPccColor(model, cls, color);
    }
}

void ApplyClassVisible(AuxAttributes& attributes, std::uint64_t model, std::uint64_t cls,
                       const PropertyContainer& in) {
    bool visible = false;
    if (Keys::ReadKey(in, Keys::Indexed(Keys::kClassVisible, cls), visible)) {
        attributes.SetPccVisible(model, cls, visible);
    }
    bool override = false;
    if (Keys::ReadKey(in, Keys::Indexed(Keys::kClassOverride, cls), override)) {
        attributes.SetPccOverride(model, cls, override);
    }
}

void ApplyClass4C2c(AuxAttributes& attributes, std::uint64_t model, std::uint64_t cls,
                    const PropertyContainer& in) {
    std::int32_t flag = 0;
    if (Keys::ReadKey(in, Keys::Indexed(Keys::kClass4C2c, cls), flag)) {
        attributes.SetPccUse4Reg(model, cls, flag != 0);
    }
}

bool ApplyToEveryClass(AuxAttributes& attributes, const PropertyContainer& in,
                       ClassKeyApplier apply) {
    const std::uint64_t model = attributes.GetActivePccModel();
    const std::uint64_t numClasses = attributes.GetNumPccClasses(model);
    if (numClasses < 1) {
        return false;
    }
    for (std::uint64_t cls = 0; cls < numClasses; ++cls) {
        apply(attributes, model, cls, in);
    }
    return true;
}

}  // namespace Qel::InternalUtils
