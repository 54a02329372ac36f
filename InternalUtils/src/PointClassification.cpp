#include <utility>

#include "AuxAttributesImpl.h"

namespace Qel::InternalUtils {

namespace {

constexpr std::uint32_t kColorBits = 0x00FFFFFF;
constexpr std::uint32_t kOverrideTag = 0xFF000000;
constexpr std::uint32_t kClassTag = 0xFE000000;

constexpr std::uint16_t kDefaultMask = 0x00FF;
constexpr std::uint32_t kDefaultNumClasses = 256;
constexpr std::uint32_t kDefaultColor = 0x777777;

}  // namespace

const PccModel* AuxAttributes::Impl::ActiveModel() const {
    return activePccModel < pccModels.size() ? &pccModels[activePccModel] : nullptr;
}

PccModel* AuxAttributes::Impl::ActivateModel(std::uint64_t model) {
    if (model >= pccModels.size()) {
        return nullptr;
    }
    activePccModel = model;
    return &pccModels[model];
}

std::uint32_t AuxAttributes::Impl::GetPointColor(std::uint16_t value, bool use4C2c) const {
    const PccModel* model = ActiveModel();
    if (model == nullptr) {
        return 0;
    }
    const std::uint64_t index = model->ClassIndexOf(value);
    if (index >= model->colors.size()) {
        return 0;
    }
    if (!FlagAt(use4C2c ? model->use4C2c : model->visible, index)) {
        return 0;
    }
    const std::uint32_t tag = FlagAt(model->override, index) ? kOverrideTag : kClassTag;
    return (model->colors[index] & kColorBits) | tag;
}

String AuxAttributes::Impl::GetPointClassName(std::uint16_t value) const {
    const PccModel* model = ActiveModel();
    if (model == nullptr) {
        return String();
    }
    const std::uint64_t index = model->ClassIndexOf(value);
    if (index >= model->colors.size() || index >= model->names.size() ||
        !FlagAt(model->visible, index)) {
        return String();
    }
    return model->names[index];
}

bool AuxAttributes::Impl::IsPccClassValue(std::uint64_t model, std::uint64_t cls,
                                          std::uint16_t value) const {
    return model < pccModels.size() && pccModels[model].ClassIndexOf(value) == cls;
}

void AuxAttributes::Impl::ResetToDefaultModel() {
    PccModel model;
    model.mask = kDefaultMask;
    for (std::uint32_t cls = 0; cls < kDefaultNumClasses; ++cls) {
        model.AppendClass(String(), kDefaultColor, true);
    }
    pccModels.clear();
    pccModels.push_back(std::move(model));
}

}  // namespace Qel::InternalUtils
