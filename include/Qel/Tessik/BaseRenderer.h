#pragma once

#include <cstdint>

#include "Qel/Tessik/BaseModelWrapper.h"
#include "Qel/Tessik/IfcRenderer.h"
#include "Qel/Tessik/TessikExport.h"

namespace Qel::Tessik {

// The model management of a renderer: it shares its models, by id, with whoever else holds
// them, and forwards settings to one model or, for an id it does not hold, to every model in
// ascending id order, stopping at the first failure. Derived renderers fill the map and draw.
class TESSIK_API BaseRenderer : public IfcRenderer {
public:
    BaseRenderer();
    ~BaseRenderer() override;
    BaseRenderer(const BaseRenderer&) = delete;
    BaseRenderer& operator=(const BaseRenderer&) = delete;

    void ReloadModels(unsigned int id) override;
    bool IsLoading(unsigned int id) const override;
    std::uint64_t GetNumModels() const override;
    Status SetIntensityLUT(unsigned int id, const Array& table) override;
    Status SetAuxAttributes(unsigned int id,
                            const InternalUtils::AuxAttributes& attributes) override;
    Status SetModelOptions(unsigned int id, const PropertyContainer& options) override;
    void SetModelTransform(unsigned int id, const double (&transform)[4][4]) override;
    void ShowModel(unsigned int id, bool show) override;
    BaseRenderData* GetBaseRenderData() override;

protected:
    // Called before a setting reaches the models, to drop what was cached for the old one.
    virtual void PurgeCache() {}

    BaseModelWrapperMap& GetBaseModelWrapperMap();
    const BaseModelWrapperMap& GetBaseModelWrapperMap() const;

private:
    struct Impl;
    Impl* impl;
};

}  // namespace Qel::Tessik
