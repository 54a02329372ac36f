#include "Qel/Tessik/BaseRenderer.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace Qel::Tessik {
namespace {

constexpr const char* kSetIntensityLUT = "Qel::Tessik::BaseRenderer::SetIntensityLUT";
constexpr const char* kSetAuxAttributes = "Qel::Tessik::BaseRenderer::SetAuxAttributes";
constexpr const char* kSetModelOptions = "Qel::Tessik::BaseRenderer::SetModelOptions";

// An id that is a key of the map addresses that model, and no model when the host left the key's
// slot empty (the map's operator[] does); the reply to a setting sent there.
constexpr const char* kNoModelUnderId = "No model under this id";

// The slot of an id that is a key of the map, or null.
const std::shared_ptr<BaseModelWrapper>* FindSlot(const BaseModelWrapperMap& models,
                                                  unsigned int id) {
    const auto found = models.find(id);
    return found != models.end() ? &found->second : nullptr;
}

// The model under a key of the map; null for any other id and for an empty slot.
BaseModelWrapper* FindModel(const BaseModelWrapperMap& models, unsigned int id) {
    const auto* slot = FindSlot(models, id);
    return slot != nullptr ? slot->get() : nullptr;
}

// Calls `visit` on every model in id order, passing over empty slots, until it returns true;
// whether one did.
template <typename Visit>
bool AnyModel(const BaseModelWrapperMap& models, Visit visit) {
    return std::any_of(models.begin(), models.end(), [&](const auto& entry) {
        return entry.second != nullptr && visit(*entry.second);
    });
}

// The same over the models an id addresses: the model under a key (none for an empty slot), or
// every model for any other id.
template <typename Visit>
bool AnyAddressedModel(const BaseModelWrapperMap& models, unsigned int id, Visit visit) {
    if (const auto* slot = FindSlot(models, id)) {
        return *slot != nullptr && visit(**slot);
    }
    return AnyModel(models, visit);
}

// The held model's result, or else the first failure among all models in id order.
template <typename Setting>
Status ForwardSetting(const BaseModelWrapperMap& models, unsigned int id, Setting setting,
                      const char* function) {
    if (const auto* slot = FindSlot(models, id)) {
        return *slot != nullptr ? setting(**slot) : QEL_FAILURE(kNoModelUnderId, function);
    }
    Status result = QEL_SUCCESS(function);
    AnyModel(models, [&](BaseModelWrapper& model) {
        Status modelResult = setting(model);
        if (modelResult.IsOk()) {
            return false;
        }
        result = std::move(modelResult);
        return true;
    });
    return result;
}

// Only the models the options go to can take them over.
bool NestedInAnAddressedModel(const BaseModelWrapperMap& models, unsigned int id,
                              const PropertyContainer& options) {
    return AnyAddressedModel(models, id, [&](const BaseModelWrapper& model) {
        return model.GetModelOptions().ContainsPropertyContainer(&options);
    });
}

}  // namespace

struct BaseRenderer::Impl {
    BaseModelWrapperMap models;
};

BaseRenderer::BaseRenderer() : impl(new Impl) {}

BaseRenderer::~BaseRenderer() {
    delete impl;
}

void BaseRenderer::ReloadModels(unsigned int id) {
    AnyAddressedModel(impl->models, id, [](BaseModelWrapper& model) {
        model.Reload();
        return false;
    });
}

bool BaseRenderer::IsLoading(unsigned int id) const {
    return AnyAddressedModel(impl->models, id,
                             [](const BaseModelWrapper& model) { return model.IsLoading(); });
}

std::uint64_t BaseRenderer::GetNumModels() const {
    return impl->models.size();
}

Status BaseRenderer::SetIntensityLUT(unsigned int id, const Array& table) {
    PurgeCache();
    return ForwardSetting(
        impl->models, id, [&](BaseModelWrapper& model) { return model.SetIntensityLUT(table); },
        kSetIntensityLUT);
}

Status BaseRenderer::SetAuxAttributes(unsigned int id,
                                      const InternalUtils::AuxAttributes& attributes) {
    PurgeCache();
    return ForwardSetting(
        impl->models, id,
        [&](BaseModelWrapper& model) { return model.SetAuxAttributes(attributes); },
        kSetAuxAttributes);
}

Status BaseRenderer::SetModelOptions(unsigned int id, const PropertyContainer& options) {
    PurgeCache();
    const auto forward = [&](const PropertyContainer& given) {
        return ForwardSetting(
            impl->models, id, [&](BaseModelWrapper& model) { return model.SetModelOptions(given); },
            kSetModelOptions);
    };
    // Options nested in a model's own ones die when that model takes them over, before the
    // models after it have seen them: those get a copy.
    return NestedInAnAddressedModel(impl->models, id, options) ? forward(PropertyContainer(options))
                                                               : forward(options);
}

void BaseRenderer::SetModelTransform(unsigned int id, const double (&transform)[4][4]) {
    PurgeCache();
    if (BaseModelWrapper* model = FindModel(impl->models, id)) {
        model->SetTransform(transform);
    }
}

void BaseRenderer::ShowModel(unsigned int id, bool show) {
    PurgeCache();
    if (BaseModelWrapper* model = FindModel(impl->models, id)) {
        model->Show(show);
    }
}

BaseRenderData* BaseRenderer::GetBaseRenderData() {
    return GetRenderData();
}

BaseModelWrapperMap& BaseRenderer::GetBaseModelWrapperMap() {
    return impl->models;
}

const BaseModelWrapperMap& BaseRenderer::GetBaseModelWrapperMap() const {
    return impl->models;
}

}  // namespace Qel::Tessik
