#include "Qel/Tessik/BaseRenderer.h"

#include <algorithm>

namespace Qel::Tessik {
namespace {

constexpr const char* kSetIntensityLUT = "Qel::Tessik::BaseRenderer::SetIntensityLUT";
constexpr const char* kSetAuxAttributes = "Qel::Tessik::BaseRenderer::SetAuxAttributes";
constexpr const char* kSetModelOptions = "Qel::Tessik::BaseRenderer::SetModelOptions";

BaseModelWrapper* FindModel(const BaseModelWrapperMap& models, unsigned int id) {
    const auto found = models.find(id);
    return found != models.end() ? found->second.get() : nullptr;
}

// The held model's result, or else the first failure among all models in id order.
template <typename Setting>
Status ForwardSetting(const BaseModelWrapperMap& models, unsigned int id, Setting setting,
                      const char* function) {
    if (BaseModelWrapper* model = FindModel(models, id)) {
        return setting(*model);
    }
    for (const auto& entry : models) {
        const Status result = setting(*entry.second);
        if (!result.IsOk()) {
            return result;
        }
    }
    return QEL_SUCCESS(function);
}

bool NestedInAModel(const BaseModelWrapperMap& models, const PropertyContainer& options) {
    return std::any_of(models.begin(), models.end(), [&](const auto& entry) {
        return entry.second != nullptr &&
               entry.second->GetModelOptions().ContainsPropertyContainer(&options);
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
    if (BaseModelWrapper* model = FindModel(impl->models, id)) {
        model->Reload();
        return;
    }
    for (const auto& entry : impl->models) {
        entry.second->Reload();
    }
}

bool BaseRenderer::IsLoading(unsigned int id) const {
    if (const BaseModelWrapper* model = FindModel(impl->models, id)) {
        return model->IsLoading();
    }
    for (const auto& entry : impl->models) {
        if (entry.second->IsLoading()) {
            return true;
        }
    }
    return false;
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
    return NestedInAModel(impl->models, options) ? forward(PropertyContainer(options))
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
