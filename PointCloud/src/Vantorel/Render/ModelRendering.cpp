/*
 * Runs a model's drawing and keeps a record of its result for later queries. Render and RenderAll
 * pass through RenderIfShown, which clears the buffers, draws, and on success lets RecordRender
 * copy matrices, viewport size and pixels into the wrapper's TargetBuffers. GetTargetBuffers
 * answers from that record alone, so it does not need the render data any more. A hidden model or
 * a failed drawing leaves the previous record in place.
 */
#include "Qel/Tessik/BaseModelWrapper.h"
#include "Qel/Tessik/BaseRenderData.h"
#include "Render/BaseModelWrapperImpl.h"
#include "Render/TargetBufferCrop.h"

namespace Qel::Tessik {
namespace {

constexpr const char* kRender = "Qel::Tessik::BaseModelWrapper::Render";
constexpr const char* kRenderAll = "Qel::Tessik::BaseModelWrapper::RenderAll";
constexpr const char* kRenderAllToPointList = "Qel::Tessik::BaseModelWrapper::RenderAllToPointList";
constexpr const char* kGetTargetBuffers = "Qel::Tessik::BaseModelWrapper::Impl::GetTargetBuffers";

}  // namespace

void BaseModelWrapper::Impl::RecordRender(const BaseRenderData& renderData, bool crop) {
    TargetBuffers& record = targetBuffers;
    CopyValues(renderData.GetModelViewMatrix(), record.modelView);
    CopyValues(renderData.GetProjectionMatrix(), record.projection);
    float* depth = nullptr;
    std::uint32_t* colour = nullptr;
    renderData.GetViewPort(record.viewportWidth, record.viewportHeight, depth, colour);
    if (depth == nullptr || colour == nullptr) {
        return;
    }
    // Starts as the whole viewport, which is what gets recorded without cropping. The crop relies
    // on the depth buffer having been filled with the empty-pixel marker before the drawing.
    RegionOfInterest region{0, 0, record.viewportWidth, record.viewportHeight};
    if (crop) {
        region = ComputeRoi(record.viewportWidth, record.viewportHeight, depth);
    }
    record.x = region.x;
    record.y = region.y;
    if (region.IsEmpty()) {
        // Nothing was drawn, so both images are emptied; GetTargetBuffers then reports a failure
        // instead of handing out an older picture.
        record.depth = Matrix();
        record.colour = Matrix();
        return;
    }
    // When no image can be made the previous ones stay, beside the new rectangle.
    CopyRegion(record.viewportWidth, record.viewportHeight, depth, colour, region, record.depth,
               record.colour);
}

Status BaseModelWrapper::Impl::GetTargetBuffers(int& x, int& y, int& viewportWidth,
                                                int& viewportHeight, Matrix& depthImage,
                                                Matrix& colourImage, double (&modelViewOut)[4][4],
                                                double (&projectionOut)[4][4]) const {
    const TargetBuffers& record = targetBuffers;
    // Testing the depth image is enough, since RecordRender empties or replaces both images
    // together. On failure no output argument has been written.
    if (record.depth.GetNumCols() == 0 || record.depth.GetNumRows() == 0) {
        return QEL_FAILURE("Renderer: No target-buffers available.", kGetTargetBuffers);
    }
    x = record.x;
    y = record.y;
    depthImage = record.depth;
    colourImage = record.colour;
    viewportWidth = record.viewportWidth;
    viewportHeight = record.viewportHeight;
    CopyValues(record.modelView, modelViewOut);
    CopyValues(record.projection, projectionOut);
    return QEL_SUCCESS(kGetTargetBuffers);
}

// Defined in this source file next to its callers, so a call from another source file would find
// no definition to instantiate.
template <typename Draw>
Status BaseModelWrapper::Impl::RenderIfShown(BaseRenderData& renderData, Draw draw, bool crop,
                                             const char* function) {
    // A hidden model counts as success and leaves the target buffers uncleared. The flag is atomic
    // and read once, so hiding the model during the drawing does not stop the recording.
    if (!shown.load()) {
        return QEL_SUCCESS(function);
    }
    // Must come before the drawing: pixels left from an earlier frame would otherwise count as
    // drawn and widen the crop.
    renderData.ClearTargetBuffers();
    const Status drawn = draw();
    if (!drawn.IsOk()) {
        return drawn;
    }
    RecordRender(renderData, crop);
    return QEL_SUCCESS(function);
}

Status BaseModelWrapper::Render(BaseRenderData& renderData) {
    // With skipRoi set the whole viewport is recorded, which saves the search through the depth
    // buffer.
    return impl->RenderIfShown(
        renderData, [&] { return DoRender(renderData); }, !impl->skipRoi, kRender);
}

Status BaseModelWrapper::RenderAll(BaseRenderData& renderData, BaseModelWrapperMap& models) {
    return impl->RenderIfShown(
        renderData, [&] { return DoRenderAll(renderData, models); }, false, kRenderAll);
}

Status BaseModelWrapper::RenderAllToPointList(BaseRenderData& renderData, int number,
                                              Array& firstArray, Array& secondArray,
                                              BaseModelWrapperMap& models) {
    // Goes straight to the drawing, without the shown test or a clear at this level. The whole
    // viewport is recorded, so the result does not depend on empty-pixel markers.
    const Status drawn =
        DoRenderAllToPointList(renderData, number, firstArray, secondArray, models);
    if (!drawn.IsOk()) {
        return drawn;
    }
    impl->RecordRender(renderData, false);
    return QEL_SUCCESS(kRenderAllToPointList);
}

Status BaseModelWrapper::GetTargetBuffers(int& x, int& y, int& viewportWidth, int& viewportHeight,
                                          Matrix& depth, Matrix& colour, double (&modelView)[4][4],
                                          double (&projection)[4][4]) const {
    return impl->GetTargetBuffers(x, y, viewportWidth, viewportHeight, depth, colour, modelView,
                                  projection);
}

}  // namespace Qel::Tessik
