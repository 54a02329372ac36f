#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "Qel/Array.h"
#include "Qel/IfcDataAccess.h"
#include "Qel/InternalUtils/AuxAttributes.h"
#include "Qel/Matrix.h"
#include "Qel/PropertyContainer.h"
#include "Qel/Status.h"
#include "Qel/Tessik/TessikExport.h"

namespace Qel::Tessik {

class BaseModelWrapper;
class BaseRenderData;

// Models by id, shared between renderers, the preload buffer and whoever else holds them.
using BaseModelWrapperMap = std::map<unsigned int, std::shared_ptr<BaseModelWrapper>>;

// One renderable model: the derived class reads and draws the points, the base keeps bounds,
// transform, visibility, options, intensity table, auxiliary attributes and the cropped images
// of the last render. It owns all of these (the table shares the caller's storage); the data
// access given to Load is not owned. Only Show and IsShown may be called from another thread.
class TESSIK_API BaseModelWrapper {
public:
    BaseModelWrapper();
    virtual ~BaseModelWrapper();
    BaseModelWrapper(const BaseModelWrapper&) = delete;
    BaseModelWrapper& operator=(const BaseModelWrapper&) = delete;

    // Takes bounds and render offset from "ModelCenter", "ModelExtents" and "RenderOffset" of
    // the metadata; stores nothing when one is missing. Load options are for derived classes.
    virtual Status Load(const IfcDataAccess* dataAccess, const PropertyContainer& loadOptions,
                        const double (&transform)[4][4], PropertyContainer& metadata);
    virtual Status Reload();
    virtual bool IsLoading() const;

    // Operations of derived classes that the base never calls.
    virtual std::uint64_t GetNumPoints() const = 0;
    virtual std::uint64_t GetMemoryUsage() const = 0;
    virtual void CancelLoading() = 0;

    // Changed options notify and reload; the reload's failure is returned, the options stay.
    Status SetModelOptions(const PropertyContainer& options);
    const PropertyContainer& GetModelOptions() const;
    // A table of 4096 three-byte colours; its storage is shared, not copied.
    Status SetIntensityLUT(const Array& table);
    const Array& GetIntensityLUT() const;
    // Merges the attributes in; fails with "No AuxAttributes changes" when nothing changed.
    Status SetAuxAttributes(const InternalUtils::AuxAttributes& attributes);
    const InternalUtils::AuxAttributes& GetAuxAttributes() const;
    // False, and no notification, when the transform equals the stored one within 1e-12.
    bool SetTransform(const double (&transform)[4][4]);
    const double (&GetTransform() const)[4][4];
    const double (&GetMinXYZ() const)[3];
    const double (&GetMaxXYZ() const)[3];
    const double (&GetRenderOffset() const)[3];
    void Show(bool value);
    bool IsShown() const;

    // A hidden model draws nothing and keeps its last record.
    Status Render(BaseRenderData& renderData);
    Status RenderAll(BaseRenderData& renderData, BaseModelWrapperMap& models);
    // Draws and records whether the model is shown or not, without clearing the buffers.
    Status RenderAllToPointList(BaseRenderData& renderData, int number, Array& firstArray,
                                Array& secondArray, BaseModelWrapperMap& models);
    // The images share the record's pixels; fails when the last render left no image.
    Status GetTargetBuffers(int& x, int& y, int& viewportWidth, int& viewportHeight, Matrix& depth,
                            Matrix& colour, double (&modelView)[4][4],
                            double (&projection)[4][4]) const;

protected:
    virtual void OnModelOptionsChanged() {}
    virtual void OnVisibilityChanged() {}
    virtual void OnModelTransformChanged() {}

    // Draw into the render data's buffers and leave the empty-pixel marker in every depth word
    // not drawn. A failure stops the render before anything is recorded.
    virtual Status DoRender(BaseRenderData& renderData) = 0;
    virtual Status DoRenderAll(BaseRenderData& renderData, BaseModelWrapperMap& models) = 0;
    virtual Status DoRenderAllToPointList(BaseRenderData& renderData, int number, Array& firstArray,
                                          Array& secondArray, BaseModelWrapperMap& models) = 0;

private:
    class Impl;
    Impl* impl;
};

}  // namespace Qel::Tessik
