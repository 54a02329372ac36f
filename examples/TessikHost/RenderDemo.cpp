/*
 * Draws a three-pixel stroke into caller-supplied depth and colour buffers, then asks the model
 * for the cropped result and prints its position and size. RunRenderDemo hands the buffers to the
 * render data, the model fetches them through GetViewPort to draw, and GetTargetBuffers comes
 * after Render because it reads out what was drawn. Each of these steps runs only while the status
 * is still OK.
 */
#include <cstdint>
#include <cstdio>
#include <vector>

#include "Demos.h"
#include "Qel/Tessik/BaseModelWrapper.h"
#include "Qel/Tessik/BaseRenderData.h"

namespace TessikHost {
namespace {

using Qel::Tessik::BaseModelWrapperMap;
using Qel::Tessik::BaseRenderData;

constexpr int kViewportWidth = 8;
constexpr int kViewportHeight = 6;

// Keeps the caller's buffers as the targets.
class DemoRenderData : public BaseRenderData {
protected:
    Qel::Status PrepareTargetBuffers(int, int, float*&, std::uint32_t*&) override {
        return Qel::Status();
    }
};

// Draws a small diagonal stroke of three pixels.
class StrokeModel : public Qel::Tessik::BaseModelWrapper {
public:
    std::uint64_t GetNumPoints() const override { return 3; }
    std::uint64_t GetMemoryUsage() const override { return 0; }
    void CancelLoading() override {}

protected:
    Qel::Status DoRender(BaseRenderData& renderData) override {
        int width = 0;
        int height = 0;
        float* depth = nullptr;
        std::uint32_t* colour = nullptr;
        renderData.GetViewPort(width, height, depth, colour);
        // The stroke covers columns 3 to 5 and rows 2 to 4, so a width of 6 and a height of 5 are
        // the least that hold it. A smaller viewport or a missing buffer draws nothing and still
        // counts as success.
        if (depth == nullptr || colour == nullptr || width < 6 || height < 5) {
            return Qel::Status();
        }
        for (int step = 0; step < 3; ++step) {
            // Row-major index: with a width of 8 the steps give 19, 28 and 37, within the 48
            // pixels of the demo's viewport.
            const int index = (2 + step) * width + 3 + step;
            depth[index] = 0.5f;
            colour[index] = 0x00FF8000u;
        }
        return Qel::Status();
    }
    Qel::Status DoRenderAll(BaseRenderData& renderData, BaseModelWrapperMap&) override {
        return DoRender(renderData);
    }
    Qel::Status DoRenderAllToPointList(BaseRenderData& renderData, int, Qel::Array&, Qel::Array&,
                                       BaseModelWrapperMap&) override {
        return DoRender(renderData);
    }
};

}  // namespace

bool RunRenderDemo(const Options& /*options*/) {
    std::printf("Render and crop:\n");
    // Declared before renderData, which is given their raw pointers, so the buffers are destroyed
    // after it.
    std::vector<float> depth(kViewportWidth * kViewportHeight);
    std::vector<std::uint32_t> colour(kViewportWidth * kViewportHeight);
    DemoRenderData renderData;
    Qel::Status status =
        renderData.SetViewPort(kViewportWidth, kViewportHeight, depth.data(), colour.data());
    StrokeModel model;
    if (status.IsOk()) {
        status = model.Render(renderData);
    }
    int x = 0;
    int y = 0;
    int viewportWidth = 0;
    int viewportHeight = 0;
    Qel::Matrix depthImage;
    Qel::Matrix colourImage;
    double modelView[4][4];
    double projection[4][4];
    if (status.IsOk()) {
        status = model.GetTargetBuffers(x, y, viewportWidth, viewportHeight, depthImage,
                                        colourImage, modelView, projection);
    }
    if (!status.IsOk()) {
        PrintStatus(status);
        std::printf("\n");
        return false;
    }
    std::printf("  viewport %dx%d, crop at (%d, %d), size %llux%llu\n\n", viewportWidth,
                viewportHeight, x, y, static_cast<unsigned long long>(depthImage.GetNumCols()),
                static_cast<unsigned long long>(depthImage.GetNumRows()));
    return true;
}

}  // namespace TessikHost
