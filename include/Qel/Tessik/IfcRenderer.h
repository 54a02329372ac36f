#pragma once

#include <cstdint>
#include <memory>

#include "Qel/Array.h"
#include "Qel/InternalUtils/AuxAttributes.h"
#include "Qel/PropertyContainer.h"
#include "Qel/Status.h"
#include "Qel/Tessik/TessikExport.h"

namespace Qel::Tessik {

class BaseModelWrapper;
class BaseRenderData;

// A renderer as hosts see it: models under unsigned ids, per-model settings, drawing. Model
// settings take an id; one the renderer does not hold addresses every model.
class TESSIK_API IfcRenderer {
public:
    virtual ~IfcRenderer() = default;

    virtual Status Initialize() = 0;
    virtual void Shutdown() = 0;
    virtual void ReloadModels(unsigned int id) = 0;
    virtual Status AddModel(unsigned int id, const std::shared_ptr<BaseModelWrapper>& model) = 0;
    virtual void RemoveModel(unsigned int id) = 0;
    virtual bool IsLoading(unsigned int id) const = 0;
    virtual std::uint64_t GetNumModels() const = 0;
    virtual Status SetIntensityLUT(unsigned int id, const Array& table) = 0;
    virtual Status SetAuxAttributes(unsigned int id,
                                    const InternalUtils::AuxAttributes& attributes) = 0;
    virtual Status SetModelOptions(unsigned int id, const PropertyContainer& options) = 0;
    virtual void SetModelTransform(unsigned int id, const double (&transform)[4][4]) = 0;
    virtual void ShowModel(unsigned int id, bool show) = 0;
    virtual Status RenderModels() = 0;
    virtual Status RenderModelsToPointList(int number, Array& firstArray, Array& secondArray) = 0;
    virtual bool SetCameraMatrices(const double (&modelView)[4][4],
                                   const double (&projection)[4][4]) = 0;
    virtual Status SetViewPort(int width, int height) = 0;
    virtual bool SetGlobalOptions(const PropertyContainer& options) = 0;
    virtual BaseRenderData* GetRenderData() = 0;
    virtual BaseRenderData* GetBaseRenderData() = 0;
};

}  // namespace Qel::Tessik
