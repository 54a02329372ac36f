/*
 * Changes single values in the attribute set and answers false, without storing anything, when an
 * index is out of range. Colour and name setters look the model up without activating it, while
 * the class flag setters share a helper that makes the model active. Setting a setup's visibility
 * also rewrites the flags of the point values in its range, so both levels agree afterwards.
 */
#include "AuxAttributesImpl.h"

namespace Qel::InternalUtils {

namespace {

// The model at index, or null; never changes the active model.
PccModel* ModelAt(AuxAttributes::Impl& impl, std::uint64_t model) {
    return model < impl.pccModels.size() ? &impl.pccModels[model] : nullptr;
}

// Sets one class flag of a valid model, which becomes active even when the class is refused.
bool SetClassFlag(AuxAttributes::Impl& impl, std::uint64_t model, std::uint64_t cls,
                  std::vector<bool> PccModel::*flags, bool value) {
    PccModel* found = impl.ActivateModel(model);
    // The null test must precede the size test, which dereferences found.
    if (found == nullptr || cls >= (found->*flags).size()) {
        return false;
    }
    (found->*flags)[cls] = value;
    return true;
}

}  // namespace

bool AuxAttributes::SetPccColor(std::uint64_t model, std::uint64_t cls, std::uint32_t color) {
    PccModel* found = ModelAt(*impl, model);
    if (found == nullptr || cls >= found->colors.size()) {
        return false;
    }
    found->colors[cls] = color;
    return true;
}

// The class must exist in both the colour and the name list.
bool AuxAttributes::SetPccName(std::uint64_t model, std::uint64_t cls, String name) {
    PccModel* found = ModelAt(*impl, model);
    if (found == nullptr || cls >= found->colors.size() || cls >= found->names.size()) {
        return false;
    }
    found->names[cls] = name;
    return true;
}

bool AuxAttributes::SetPccVisible(std::uint64_t model, std::uint64_t cls, bool value) {
    return SetClassFlag(*impl, model, cls, &PccModel::visible, value);
}

bool AuxAttributes::SetPccOverride(std::uint64_t model, std::uint64_t cls, bool value) {
    return SetClassFlag(*impl, model, cls, &PccModel::override, value);
}

bool AuxAttributes::SetPccUse4Reg(std::uint64_t model, std::uint64_t cls, bool value) {
    return SetClassFlag(*impl, model, cls, &PccModel::use4C2c, value);
}

// The pair alone never makes an update count as a change, though MergeFrom does copy it.
void AuxAttributes::SetCustomPair(std::uint32_t first, std::uint32_t second) {
    impl->customPair = {first, second};
}

// Only the flag of this one value changes; the flag of the setup around it stays as it is.
bool AuxAttributes::SetValueVisible(std::uint64_t value, bool visible) {
    if (value >= impl->valueVisible.size()) {
        return false;
    }
    impl->valueVisible[value] = visible;
    return true;
}

bool AuxAttributes::SetSetupVisible(std::uint64_t setup, bool visible) {
    // Checked against both the addressable setups and the flag list, since setup indexes the
    // ranges as well as the flags.
    if (setup >= impl->NumAddressableSetups() || setup >= impl->setupVisible.size()) {
        return false;
    }
    impl->setupVisible[setup] = visible;
    const SetupRange& range = impl->SetupRanges()[setup];
    // The end is exclusive and clamped so that the loop stays within the per-point values: a range
    // from 10 with end 20 sets values 10 to 19.
    const std::uint64_t end = impl->ClampedEnd(range);
    for (std::uint64_t value = range.first; value < end; ++value) {
        impl->valueVisible[value] = visible;
    }
    return true;
}

}  // namespace Qel::InternalUtils
