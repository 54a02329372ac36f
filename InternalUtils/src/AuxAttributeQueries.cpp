/*
 * Answers questions about the attribute set by reading the shared Impl, with bounds checks that
 * turn a bad index into a neutral value such as 0, false or an empty string. Although the methods
 * are const, the PCC class queries go through ActivateModel, so asking about a class can also
 * change which model is active. Point colours, class names and setup ranges are worked out by
 * Impl, and the methods here only pass the request on.
 */
#include <algorithm>

#include "AuxAttributesImpl.h"

namespace Qel::InternalUtils {

namespace {

// The flag of a class of a valid model, which becomes active; false otherwise.
bool ClassFlag(AuxAttributes::Impl& impl, std::uint64_t model, std::uint64_t cls,
               std::vector<bool> PccModel::*flags) {
    // Activation happens before the class is checked, so a valid model with a class beyond its
    // flags still becomes active. The null test must come first because found is dereferenced
    // after it.
    const PccModel* found = impl.ActivateModel(model);
    return found != nullptr && FlagAt(found->*flags, cls);
}

}  // namespace

bool AuxAttributes::HasRgbeColor() const {
    return impl->hasRgbeColor;
}
bool AuxAttributes::HasNormal() const {
    return impl->hasNormal;
}
float AuxAttributes::GetHdrGain() const {
    return impl->hdrGain;
}

HdrChromaticMatrix AuxAttributes::GetHdrChromaticCorrection() const {
    return impl->hdrChromaticCorrection;
}

void AuxAttributes::GetCustomPair(std::uint32_t& first, std::uint32_t& second) const {
    first = impl->customPair.first;
    second = impl->customPair.second;
}

bool AuxAttributes::HasPccModels() const {
    return !impl->pccModels.empty();
}
std::uint64_t AuxAttributes::GetNumPccModels() const {
    return impl->pccModels.size();
}
// The stored index is returned unchecked and may lie beyond the last model; GetActivePccLabel then
// relies on ActiveModel giving null.
std::uint64_t AuxAttributes::GetActivePccModel() const {
    return impl->activePccModel;
}

String AuxAttributes::GetActivePccLabel() const {
    const PccModel* model = impl->ActiveModel();
    return model != nullptr ? model->label : String();
}

std::vector<String> AuxAttributes::GetPccLabels() const {
    std::vector<String> labels;
    labels.reserve(impl->pccModels.size());
    for (const PccModel& model : impl->pccModels) {
        labels.push_back(model.label);
    }
    return labels;
}

// One named class in one model is enough; without models the answer is false.
bool AuxAttributes::HasPccNames() const {
    return std::any_of(impl->pccModels.begin(), impl->pccModels.end(), [](const PccModel& m) {
        return std::any_of(m.names.begin(), m.names.end(),
                           [](const String& name) { return !name.IsEmpty(); });
    });
}

// Counts the name list and makes the model active; an unknown model gives 0 and leaves the active
// one alone.
std::uint64_t AuxAttributes::GetNumPccClasses(std::uint64_t model) const {
    const PccModel* found = impl->ActivateModel(model);
    return found != nullptr ? found->names.size() : 0;
}

// Both indices are tested before ActivateModel, so a refused query leaves the active model as it
// was and the returned pointer can be dereferenced. The flag queries differ: they activate the
// model even for a bad class.
std::uint32_t AuxAttributes::GetPccColor(std::uint64_t model, std::uint64_t cls) const {
    if (model >= impl->pccModels.size() || cls >= impl->pccModels[model].colors.size()) {
        return 0;
    }
    return impl->ActivateModel(model)->colors[cls];
}

// Follows the same order as GetPccColor, but the bound is the length of the name list.
String AuxAttributes::GetPccName(std::uint64_t model, std::uint64_t cls) const {
    if (model >= impl->pccModels.size() || cls >= impl->pccModels[model].names.size()) {
        return String();
    }
    return impl->ActivateModel(model)->names[cls];
}

bool AuxAttributes::GetPccVisible(std::uint64_t model, std::uint64_t cls) const {
    return ClassFlag(*impl, model, cls, &PccModel::visible);
}

bool AuxAttributes::GetPccOverride(std::uint64_t model, std::uint64_t cls) const {
    return ClassFlag(*impl, model, cls, &PccModel::override);
}

bool AuxAttributes::GetPccUse4Reg(std::uint64_t model, std::uint64_t cls) const {
    return ClassFlag(*impl, model, cls, &PccModel::use4C2c);
}

std::uint32_t AuxAttributes::GetPointColor(std::uint16_t value) const {
    return impl->GetPointColor(value, false);
}

std::uint32_t AuxAttributes::GetPointColor4C2c(std::uint16_t value) const {
    return impl->GetPointColor(value, true);
}

String AuxAttributes::GetPointClassName(std::uint16_t value) const {
    return impl->GetPointClassName(value);
}

bool AuxAttributes::IsPccClassValue(std::uint64_t model, std::uint64_t cls,
                                    std::uint16_t value) const {
    return impl->IsPccClassValue(model, cls, value);
}

bool AuxAttributes::HasSetups() const {
    return !impl->setupNames.empty();
}

// A value beyond the table counts as visible: with the initial 65536 entries, 65535 is looked up
// while 65536 gives true. The size test must stay first to guard the lookup.
bool AuxAttributes::GetValueVisible(std::uint64_t value) const {
    return value >= impl->valueVisible.size() || impl->valueVisible[value];
}

const std::vector<SetupRange>& AuxAttributes::GetSetupRanges() const {
    return impl->SetupRanges();
}

bool AuxAttributes::GetSetupVisible(std::uint64_t setup) const {
    return impl->SetupVisible(setup);
}

}  // namespace Qel::InternalUtils
