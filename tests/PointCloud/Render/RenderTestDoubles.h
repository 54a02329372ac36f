#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "Qel/Tessik/BaseModelWrapper.h"
#include "Qel/Tessik/BaseRenderData.h"

namespace Qel::Testing {

constexpr const char* kTestFunction = "Qel::Testing::TestFunction";

inline Status TestFailure(const char* message) {
    return QEL_FAILURE(message, kTestFunction);
}

inline void MakeIdentity(double (&matrix)[4][4]) {
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            matrix[row][col] = row == col ? 1.0 : 0.0;
        }
    }
}

// A render data that logs its notifications by name and can fail or replace the target buffers.
class RecordingRenderData : public Tessik::BaseRenderData {
public:
    std::vector<std::string> calls;
    Status prepareResult;
    // When set, PrepareTargetBuffers hands out these buffers in place of the caller's.
    float* ownDepth = nullptr;
    std::uint32_t* ownColour = nullptr;

protected:
    void OnViewportChanged() override { calls.emplace_back("Viewport"); }
    void OnModelViewChanged() override { calls.emplace_back("ModelView"); }
    void OnProjectionChanged() override { calls.emplace_back("Projection"); }
    void OnOrthographicChanged() override { calls.emplace_back("Orthographic"); }
    void OnGlobalOptionsChanged() override { calls.emplace_back("GlobalOptions"); }

    Status PrepareTargetBuffers(int width, int height, float*& depth,
                                std::uint32_t*& colour) override {
        calls.push_back("Prepare " + std::to_string(width) + "x" + std::to_string(height));
        if (ownDepth != nullptr) {
            depth = ownDepth;
            colour = ownColour;
        }
        return prepareResult;
    }
};

// A viewport with buffers of its own, for the render tests.
struct Viewport {
    Viewport(int viewWidth, int viewHeight)
        : width(viewWidth),
          height(viewHeight),
          depth(static_cast<std::size_t>(viewWidth) * viewHeight),
          colour(static_cast<std::size_t>(viewWidth) * viewHeight) {
        renderData.SetViewPort(width, height, depth.data(), colour.data());
    }

    std::uint32_t DepthWord(int column, int row) const {
        std::uint32_t word = 0;
        std::memcpy(&word, &depth[static_cast<std::size_t>(row) * width + column], sizeof(word));
        return word;
    }

    int width;
    int height;
    std::vector<float> depth;
    std::vector<std::uint32_t> colour;
    RecordingRenderData renderData;
};

// A pixel that the pattern model draws: depth and colour of one (column, row).
struct PatternPixel {
    int column;
    int row;
    float depth;
    std::uint32_t colour;
};

// A model that draws a fixed list of pixels and logs its notifications and drawing calls.
// While its options change it notes whether "UpdateShaderParams" is present.
class PatternModel : public Tessik::BaseModelWrapper {
public:
    std::vector<PatternPixel> pixels;
    std::vector<std::string> calls;
    Status reloadResult;
    Status drawResult;
    bool loading = false;
    bool shaderParamsSeen = false;
    // What the last drawing call was given, to show that the base passes it through.
    const Tessik::BaseRenderData* drawnInto = nullptr;
    const Tessik::BaseModelWrapperMap* drawnModels = nullptr;
    int drawnNumber = 0;
    const Array* drawnFirstArray = nullptr;
    const Array* drawnSecondArray = nullptr;

    Status Reload() override {
        calls.emplace_back("Reload");
        shaderParamsSeen = shaderParamsSeen || GetModelOptions().HasEntry("UpdateShaderParams");
        return reloadResult;
    }
    bool IsLoading() const override { return loading; }
    std::uint64_t GetNumPoints() const override { return pixels.size(); }
    std::uint64_t GetMemoryUsage() const override { return 0; }
    void CancelLoading() override {}

protected:
    void OnModelOptionsChanged() override {
        calls.emplace_back("OptionsChanged");
        shaderParamsSeen = shaderParamsSeen || GetModelOptions().HasEntry("UpdateShaderParams");
    }
    void OnVisibilityChanged() override { calls.emplace_back("VisibilityChanged"); }
    void OnModelTransformChanged() override { calls.emplace_back("TransformChanged"); }

    Status DoRender(Tessik::BaseRenderData& renderData) override {
        calls.emplace_back("DoRender");
        return Draw(renderData);
    }
    Status DoRenderAll(Tessik::BaseRenderData& renderData,
                       Tessik::BaseModelWrapperMap& models) override {
        calls.emplace_back("DoRenderAll");
        drawnModels = &models;
        return Draw(renderData);
    }
    Status DoRenderAllToPointList(Tessik::BaseRenderData& renderData, int number, Array& firstArray,
                                  Array& secondArray,
                                  Tessik::BaseModelWrapperMap& models) override {
        calls.emplace_back("DoRenderAllToPointList");
        drawnNumber = number;
        drawnFirstArray = &firstArray;
        drawnSecondArray = &secondArray;
        drawnModels = &models;
        return Draw(renderData);
    }

private:
    Status Draw(Tessik::BaseRenderData& renderData) {
        drawnInto = &renderData;
        if (!drawResult.IsOk()) {
            return drawResult;
        }
        int width = 0;
        int height = 0;
        float* depth = nullptr;
        std::uint32_t* colour = nullptr;
        renderData.GetViewPort(width, height, depth, colour);
        if (depth == nullptr || colour == nullptr) {
            return drawResult;
        }
        for (const PatternPixel& pixel : pixels) {
            const std::size_t index = static_cast<std::size_t>(pixel.row) * width + pixel.column;
            depth[index] = pixel.depth;
            colour[index] = pixel.colour;
        }
        return drawResult;
    }
};

// The data access a model is loaded from; the base only keeps the pointer.
class StubDataAccess : public IfcDataAccess {};

}  // namespace Qel::Testing
