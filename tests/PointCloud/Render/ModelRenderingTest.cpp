/*
 * Checks the record a model keeps of its last render: depth and colour images, matrices and
 * viewport size, read back through GetTargetBuffers. A test gives a pattern model a list of
 * pixels, renders into a small viewport and copies the record into a local struct. Depth cells
 * that hold a marker bit pattern count as undrawn, and the crop encloses the remaining ones.
 * Because the record stays with the model between renders, hidden, failing and bufferless renders
 * are judged by what an earlier render left in it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "RenderTestDoubles.h"
#include "StatusAssertions.h"

namespace Qel::Testing {
namespace {

using Calls = std::vector<std::string>;
using Tessik::BaseRenderData;

constexpr const char* kRender = "Qel::Tessik::BaseModelWrapper::Render";
constexpr const char* kGetTargetBuffers = "Qel::Tessik::BaseModelWrapper::Impl::GetTargetBuffers";
constexpr const char* kNoTargetBuffers = "Renderer: No target-buffers available.";

// A float whose bits are the empty-pixel marker.
float MarkerDepth() {
    float depth = 0.0f;
    const std::uint32_t marker = BaseRenderData::kEmptyPixelMarker;
    // The marker is a bit pattern and not a number, so its bytes are copied. A cast would convert
    // the integer's value and give different bits.
    std::memcpy(&depth, &marker, sizeof(depth));
    return depth;
}

// Comparing bits is exact for any pattern, whereas a float comparison fails for a NaN, which is
// not even equal to itself.
std::uint32_t DepthBits(float depth) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &depth, sizeof(bits));
    return bits;
}

// The last render's record, as the host reads it.
struct Record {
    Status status;
    // The value -1 is no valid position or size, so an output that a failed read left alone can be
    // recognised.
    int x = -1;
    int y = -1;
    int viewportWidth = -1;
    int viewportHeight = -1;
    Matrix depth;
    Matrix colour;
    double modelView[4][4] = {};
    double projection[4][4] = {};

    // The outputs are the struct's own fields. A test must look at status before the images,
    // because after a failed read they hold no pixels to index.
    explicit Record(const Tessik::BaseModelWrapper& model) {
        status = model.GetTargetBuffers(x, y, viewportWidth, viewportHeight, depth, colour,
                                        modelView, projection);
    }

    // Column and row count from the corner of the recorded image and not from the viewport. With a
    // crop at (2, 3), viewport pixel (4, 5) is read as (2, 2).
    float DepthAt(int column, int row) const { return depth.GetRow<float>(row)[column]; }
    std::uint32_t ColourAt(int column, int row) const {
        return colour.GetRow<std::uint32_t>(row)[column];
    }
};

PatternPixel Pixel(int column, int row) {
    // Depth and colour both encode the position, so a misplaced pixel shows up as a wrong value.
    // Pixel(5, 7) has depth 0.25 + 75 = 75.25 and colour 0xFF000507. Depths are distinct as long
    // as columns stay below 10, and the quarter is exact in a float.
    return {column, row, 0.25f + static_cast<float>(column + 10 * row),
            0xFF000000u | static_cast<std::uint32_t>(column << 8 | row)};
}

void SetSkipRoi(PatternModel& model) {
    PropertyContainer options;
    const bool skip = true;
    options.Set("SkipRoi", TypeInfo::Make<bool>(1, 1), &skip);
    // A fatal assertion in a helper leaves only the helper, so the calling test would go on and
    // then fail on the size of its images.
    ASSERT_TRUE(model.SetModelOptions(options).IsOk());
}

// Each row: the drawn pixels and the crop that must hold them all, and nothing more.
TEST(ModelRenderingTest, CropIsTheSmallestRectangleOfDrawnPixels) {
    struct Case {
        const char* name;
        std::vector<PatternPixel> pixels;
        int x, y, width, height;
    };
    std::vector<PatternPixel> block;
    for (int row = 3; row <= 5; ++row) {
        for (int column = 2; column <= 4; ++column) {
            block.push_back(Pixel(column, row));
        }
    }
    // Both ends of the crop are inclusive. The opposite corners span columns 1 to 8 and rows 1 to
    // 6, which gives 8 - 1 + 1 = 8 by 6, and neither pixel alone fixes the corner (1, 1). The last
    // two cases touch the viewport's edges, where an off-by-one would lose a row or column.
    const Case cases[] = {
        {"single pixel", {Pixel(5, 7)}, 5, 7, 1, 1},
        {"block", block, 2, 3, 3, 3},
        {"opposite corners", {Pixel(8, 1), Pixel(1, 6)}, 1, 1, 8, 6},
        {"whole viewport corners", {Pixel(0, 0), Pixel(9, 9)}, 0, 0, 10, 10},
        {"last pixel", {Pixel(9, 9)}, 9, 9, 1, 1},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        Viewport view(10, 10);
        PatternModel model;
        model.pixels = row.pixels;
        ASSERT_TRUE(StatusIs(model.Render(view.renderData), 0, nullptr, kRender));
        const Record record(model);
        ASSERT_TRUE(record.status.IsOk());
        EXPECT_EQ(record.x, row.x);
        EXPECT_EQ(record.y, row.y);
        EXPECT_EQ(record.depth.GetNumCols(), static_cast<std::uint64_t>(row.width));
        EXPECT_EQ(record.depth.GetNumRows(), static_cast<std::uint64_t>(row.height));
        EXPECT_EQ(record.colour.GetNumCols(), static_cast<std::uint64_t>(row.width));
        // Colour rows are packed at four bytes per pixel, without padding: a crop 3 wide has rows
        // of 12 bytes.
        EXPECT_EQ(record.colour.GetNumRowBytes(), static_cast<std::uint64_t>(row.width) * 4);
        for (const PatternPixel& pixel : row.pixels) {
            EXPECT_EQ(record.DepthAt(pixel.column - row.x, pixel.row - row.y), pixel.depth);
            EXPECT_EQ(record.ColourAt(pixel.column - row.x, pixel.row - row.y), pixel.colour);
        }
    }
}

TEST(ModelRenderingTest, UndrawnPixelsInsideTheCropKeepMarkerAndBackground) {
    Viewport view(10, 10);
    PropertyContainer options;
    const std::uint8_t background[3] = {10, 20, 30};
    options.Set("BackgroundColor", TypeInfo::Make<std::uint8_t>(3, 1), background);
    view.renderData.SetGlobalOptions(options);
    PatternModel model;
    model.pixels = {Pixel(8, 1), Pixel(1, 6)};
    ASSERT_TRUE(model.Render(view.renderData).IsOk());
    const Record record(model);
    ASSERT_TRUE(record.status.IsOk());
    // The crop starts at (1, 1), so its cell (0, 0) is a viewport pixel that neither drawn pixel
    // covers.
    EXPECT_EQ(DepthBits(record.DepthAt(0, 0)), BaseRenderData::kEmptyPixelMarker);
    // The first background byte lands in the lowest bits and the top byte stays 0, so 10, 20, 30
    // becomes 0x001E140A.
    EXPECT_EQ(record.ColourAt(0, 0), 10u | 20u << 8 | 30u << 16);
}

TEST(ModelRenderingTest, NothingDrawnLeavesNoTargetBuffers) {
    Viewport view(4, 4);
    PatternModel model;
    model.pixels = {Pixel(1, 1)};
    ASSERT_TRUE(model.Render(view.renderData).IsOk());
    // This pixel is written, but with the marker as its depth, so it counts as undrawn whatever
    // its colour. The first render had left a valid record, so the failed read below shows that an
    // empty render drops it.
    model.pixels = {{2, 2, MarkerDepth(), 0x123456u}};
    EXPECT_TRUE(StatusIs(model.Render(view.renderData), 0, nullptr, kRender));
    EXPECT_TRUE(StatusIs(Record(model).status, -1, kNoTargetBuffers, kGetTargetBuffers));
}

// A failed read writes none of the outputs.
TEST(ModelRenderingTest, NoRenderYetMeansNoTargetBuffers) {
    const PatternModel model;
    const Record record(model);
    EXPECT_TRUE(StatusIs(record.status, -1, kNoTargetBuffers, kGetTargetBuffers));
    EXPECT_EQ(record.x, -1);
    EXPECT_EQ(record.y, -1);
    EXPECT_EQ(record.viewportWidth, -1);
    EXPECT_EQ(record.viewportHeight, -1);
    EXPECT_EQ(record.modelView[0][0], 0.0);
}

TEST(ModelRenderingTest, RecordKeepsMatricesAndViewportOfTheRender) {
    // Width and height differ so that swapped values would be noticed. The size reported is that
    // of the whole viewport, although a single pixel is drawn.
    Viewport view(6, 3);
    double modelView[4][4];
    double projection[4][4];
    MakeIdentity(modelView);
    MakeIdentity(projection);
    modelView[0][3] = 2.5;
    projection[1][1] = 0.5;
    view.renderData.SetModelViewMatrix(modelView);
    view.renderData.SetProjectionMatrix(projection);
    PatternModel model;
    model.pixels = {Pixel(4, 2)};
    ASSERT_TRUE(model.Render(view.renderData).IsOk());
    const Record record(model);
    ASSERT_TRUE(record.status.IsOk());
    EXPECT_EQ(record.viewportWidth, 6);
    EXPECT_EQ(record.viewportHeight, 3);
    EXPECT_EQ(record.modelView[0][3], 2.5);
    EXPECT_EQ(record.projection[1][1], 0.5);
}

// Without a crop the whole viewport is copied at the origin, whatever was drawn.
TEST(ModelRenderingTest, WholeBuffersWithSkipRoiAndForRenderAll) {
    enum class Mode { SkipRoi, RenderAll, PointList };
    for (const Mode mode : {Mode::SkipRoi, Mode::RenderAll, Mode::PointList}) {
        SCOPED_TRACE(static_cast<int>(mode));
        Viewport view(5, 4);
        PatternModel model;
        model.pixels = {Pixel(2, 2)};
        Tessik::BaseModelWrapperMap models;
        Array first;
        Array second;
        if (mode == Mode::SkipRoi) {
            SetSkipRoi(model);
            ASSERT_TRUE(model.Render(view.renderData).IsOk());
        } else if (mode == Mode::RenderAll) {
            ASSERT_TRUE(model.RenderAll(view.renderData, models).IsOk());
        } else {
            // The point-list render does not clear the buffers itself. Without this call the
            // undrawn cell checked at the end of the loop would not be sure to hold the marker.
            view.renderData.ClearTargetBuffers();
            ASSERT_TRUE(
                model.RenderAllToPointList(view.renderData, 3, first, second, models).IsOk());
        }
        const Record record(model);
        ASSERT_TRUE(record.status.IsOk());
        EXPECT_EQ(record.x, 0);
        EXPECT_EQ(record.y, 0);
        EXPECT_EQ(record.depth.GetNumCols(), 5u);
        EXPECT_EQ(record.depth.GetNumRows(), 4u);
        EXPECT_EQ(record.DepthAt(2, 2), Pixel(2, 2).depth);
        // Cell (4, 3) is the last of the 5 by 4 viewport, far from the drawn pixel, so it is
        // present only in an uncropped image.
        EXPECT_EQ(DepthBits(record.DepthAt(4, 3)), BaseRenderData::kEmptyPixelMarker);
    }
}

// The crop follows the options of the last real change: a new set of options without "SkipRoi"
// crops again, options equal to the stored ones keep the flag, and "KeepFilter" still reads it.
TEST(ModelRenderingTest, SkipRoiFollowsTheLastChangeOfOptions) {
    struct Step {
        const char* name;
        bool skipRoi;
        bool keepFilter;
        int expectedWidth;
    };
    // The steps run in order on one model, and each starts from the options the previous one left.
    // Width 5 means the whole viewport and width 1 the crop around the single drawn pixel. The
    // second step repeats stored options and must still succeed, and the last shows that
    // "KeepFilter" does not hold on to an earlier "SkipRoi".
    const Step steps[] = {
        {"skip", true, false, 5},
        {"same options again", true, false, 5},
        {"without skip", false, false, 1},
        {"skip with keep filter", true, true, 5},
        {"keep filter without skip", false, true, 1},
    };
    Viewport view(5, 4);
    PatternModel model;
    model.pixels = {Pixel(2, 2)};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        PropertyContainer options;
        options.Set("SkipRoi", TypeInfo::Make<bool>(1, 1), &step.skipRoi);
        options.Set("KeepFilter", TypeInfo::Make<bool>(1, 1), &step.keepFilter);
        ASSERT_TRUE(model.SetModelOptions(options).IsOk());
        ASSERT_TRUE(model.Render(view.renderData).IsOk());
        const Record record(model);
        ASSERT_TRUE(record.status.IsOk());
        EXPECT_EQ(record.depth.GetNumCols(), static_cast<std::uint64_t>(step.expectedWidth));
    }
}

// The base hands its arguments to the drawing operations untouched.
TEST(ModelRenderingTest, DrawingOperationsReceiveTheCallersArguments) {
    Viewport view(3, 3);
    PatternModel model;
    Tessik::BaseModelWrapperMap models;
    models[4] = std::make_shared<PatternModel>();
    Array first;
    Array second;

    ASSERT_TRUE(model.RenderAll(view.renderData, models).IsOk());
    EXPECT_EQ(model.drawnInto, &view.renderData);
    EXPECT_EQ(model.drawnModels, &models);

    // The first call left this pointer equal to the expected address, so it is reset. Otherwise
    // the last check would pass even if the second call never set it.
    model.drawnModels = nullptr;
    ASSERT_TRUE(model.RenderAllToPointList(view.renderData, 17, first, second, models).IsOk());
    EXPECT_EQ(model.drawnInto, &view.renderData);
    EXPECT_EQ(model.drawnNumber, 17);
    EXPECT_EQ(model.drawnFirstArray, &first);
    EXPECT_EQ(model.drawnSecondArray, &second);
    EXPECT_EQ(model.drawnModels, &models);
}

TEST(ModelRenderingTest, HiddenModelDrawsNothingAndKeepsThePreviousRecord) {
    Viewport view(4, 4);
    PatternModel model;
    model.pixels = {Pixel(1, 2)};
    ASSERT_TRUE(model.Render(view.renderData).IsOk());
    model.Show(false);
    // Changing the visibility is itself logged, so the log is emptied here to make any later entry
    // a drawing call.
    model.calls.clear();
    // This value stands in a cell that clearing the buffers would overwrite, so finding it
    // unchanged shows that the hidden renders did not clear either.
    view.depth[0] = 9.0f;
    Tessik::BaseModelWrapperMap models;
    EXPECT_TRUE(StatusIs(model.Render(view.renderData), 0, nullptr, kRender));
    EXPECT_TRUE(model.RenderAll(view.renderData, models).IsOk());
    EXPECT_TRUE(model.calls.empty());
    EXPECT_EQ(view.depth[0], 9.0f);
    const Record record(model);
    ASSERT_TRUE(record.status.IsOk());
    EXPECT_EQ(record.x, 1);
    EXPECT_EQ(record.y, 2);
}

// The point-list render neither tests visibility nor clears, so what was there is recorded.
TEST(ModelRenderingTest, PointListRenderIgnoresVisibilityAndDoesNotClear) {
    Viewport view(3, 3);
    view.renderData.ClearTargetBuffers();
    // Index 8 in a viewport 3 wide is row 2, column 2, since 2 * 3 + 2 = 8. It must come after the
    // clear, and the drawn pixel at (0, 0) leaves it alone.
    view.depth[8] = 4.0f;
    PatternModel model;
    model.Show(false);
    model.pixels = {Pixel(0, 0)};
    Tessik::BaseModelWrapperMap models;
    Array first;
    Array second;
    ASSERT_TRUE(model.RenderAllToPointList(view.renderData, 1, first, second, models).IsOk());
    // The hidden model is still drawn. The first entry comes from hiding it, the second from the
    // render.
    EXPECT_EQ(model.calls, (Calls{"VisibilityChanged", "DoRenderAllToPointList"}));
    const Record record(model);
    ASSERT_TRUE(record.status.IsOk());
    EXPECT_EQ(record.DepthAt(2, 2), 4.0f);
    EXPECT_EQ(record.DepthAt(0, 0), Pixel(0, 0).depth);
}

TEST(ModelRenderingTest, FailedDrawingIsReturnedAndNothingRecorded) {
    Viewport view(4, 4);
    PatternModel model;
    model.pixels = {Pixel(1, 1)};
    ASSERT_TRUE(model.Render(view.renderData).IsOk());
    model.drawResult = TestFailure("draw failed");
    model.pixels = {Pixel(3, 3)};
    double scaled[4][4];
    MakeIdentity(scaled);
    // The failing render differs from the first in both pixel and matrix, so a record updated even
    // in part would show x = 3 or a scale of 2.0.
    scaled[0][0] = 2.0;
    view.renderData.SetModelViewMatrix(scaled);
    EXPECT_TRUE(StatusIs(model.Render(view.renderData), -1, "draw failed", kTestFunction));
    const Record record(model);
    ASSERT_TRUE(record.status.IsOk());
    EXPECT_EQ(record.x, 1);
    EXPECT_EQ(record.modelView[0][0], 1.0);
}

// Without buffers only the matrices and the viewport size of the render are taken.
TEST(ModelRenderingTest, RenderWithoutBuffersRecordsOnlyMatricesAndSize) {
    Viewport view(4, 4);
    PatternModel model;
    model.pixels = {Pixel(1, 1)};
    ASSERT_TRUE(model.Render(view.renderData).IsOk());

    view.renderData.Clear();
    // Twelve floats fill the 6 by 2 viewport. The colour buffer is left null, which is enough for
    // the render to count as having no buffers.
    std::vector<float> depth(12);
    ASSERT_TRUE(view.renderData.SetViewPort(6, 2, depth.data(), nullptr).IsOk());
    model.pixels.clear();
    EXPECT_TRUE(model.Render(view.renderData).IsOk());
    const Record record(model);
    ASSERT_TRUE(record.status.IsOk());
    EXPECT_EQ(record.viewportWidth, 6);
    EXPECT_EQ(record.viewportHeight, 2);
    // The images and their position still come from the first render, while the size above is from
    // the second. After such a render the record therefore mixes two renders.
    EXPECT_EQ(record.x, 1);
    EXPECT_EQ(record.depth.GetNumCols(), 1u);
}

// A later render replaces the record's images instead of writing into those handed out.
TEST(ModelRenderingTest, HandedOutImagesOutliveTheNextRender) {
    Viewport view(4, 4);
    PatternModel model;
    model.pixels = {Pixel(1, 1)};
    ASSERT_TRUE(model.Render(view.renderData).IsOk());
    const Record before(model);
    // The pixel keeps its place, so both crops have the same size and the old storage would fit
    // the new image. Writing into it would turn the depth in the earlier record into 7.0.
    model.pixels = {{1, 1, 7.0f, 7u}};
    ASSERT_TRUE(model.Render(view.renderData).IsOk());
    const Record after(model);
    EXPECT_EQ(before.DepthAt(0, 0), Pixel(1, 1).depth);
    EXPECT_EQ(after.DepthAt(0, 0), 7.0f);
}

}  // namespace
}  // namespace Qel::Testing
