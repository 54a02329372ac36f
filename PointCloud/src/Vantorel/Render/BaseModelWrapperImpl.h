#pragma once

#include <atomic>
#include <cstdint>

#include "Qel/Array.h"
#include "Qel/IfcDataAccess.h"
#include "Qel/InternalUtils/AuxAttributes.h"
#include "Qel/Matrix.h"
#include "Qel/PropertyContainer.h"
#include "Qel/Tessik/BaseModelWrapper.h"
#include "Render/MatrixValues.h"

namespace Qel::Tessik {

class BaseRenderData;

// What the last render left: the corner of the crop in the viewport, the cropped images (which
// hold their pixels alone and give the crop's size) and the matrices and viewport size of that
// render.
struct TargetBuffers {
    TargetBuffers() {
        SetIdentity(modelView);
        SetIdentity(projection);
    }

    std::int32_t x = 0;
    std::int32_t y = 0;
    Matrix depth;
    Matrix colour;
    std::int32_t viewportWidth = 0;
    std::int32_t viewportHeight = 0;
    double modelView[4][4];
    double projection[4][4];
};

class BaseModelWrapper::Impl {
public:
    explicit Impl(BaseModelWrapper* wrapper);
    ~Impl();

    Status SetModelOptions(const PropertyContainer& options);
    Status SetIntensityLUT(const Array& table);
    Status GetTargetBuffers(int& x, int& y, int& viewportWidth, int& viewportHeight,
                            Matrix& depthImage, Matrix& colourImage, double (&modelViewOut)[4][4],
                            double (&projectionOut)[4][4]) const;
    // Takes the render data's matrices, viewport and (cropped or whole) buffers.
    void RecordRender(const BaseRenderData& renderData, bool crop);
    // Clears, draws and records unless the model is hidden; a failed drawing is returned.
    template <typename Draw>
    Status RenderIfShown(BaseRenderData& renderData, Draw draw, bool crop, const char* function);

    BaseModelWrapper* owner;
    const IfcDataAccess* dataAccess = nullptr;
    std::atomic<bool> shown{true};
    double transform[4][4];
    double renderOffset[3] = {0.0, 0.0, 0.0};
    double minXYZ[3] = {0.0, 0.0, 0.0};
    double maxXYZ[3] = {0.0, 0.0, 0.0};
    TargetBuffers targetBuffers;
    bool skipRoi = false;
    Array intensityLUT;
    PropertyContainer modelOptions;
    InternalUtils::AuxAttributes auxAttributes;

private:
    void TakeOverShaderOptions(const PropertyContainer& options);
    bool TableEqualsStored(const std::uint8_t* given, std::uint64_t givenStride) const;
};

}  // namespace Qel::Tessik
