/*
 * Drives BaseRenderData through RecordingRenderData, a test double that logs buffer preparation
 * and notifications in calls, and that can supply its own buffers or fail to prepare them.
 * SetViewPort refuses a bad size, then lets the derived class prepare the buffers, and only after
 * that stores the viewport and notifies. ClearTargetBuffers fills the stored buffers using the
 * background taken from the global options, so tests of the background set options and a viewport
 * first and then look at the pixels.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "RenderTestDoubles.h"
#include "StatusAssertions.h"

namespace Qel::Testing {
namespace {

using Calls = std::vector<std::string>;

constexpr const char* kSetViewPort = "Qel::Tessik::BaseRenderData::SetViewPort";

// Gives each test a fresh identity matrix, in which it changes just the elements that matter to
// it.
struct Identity {
    Identity() { MakeIdentity(values); }
    double values[4][4];
};

PropertyContainer BackgroundOptions(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    PropertyContainer options;
    const std::uint8_t bytes[3] = {red, green, blue};
    options.Set("BackgroundColor", TypeInfo::Make<std::uint8_t>(3, 1), bytes);
    return options;
}

// The viewport as GetViewPort reports it.
struct StoredViewport {
    int width;
    int height;
    float* depth;
    std::uint32_t* colour;

    // Buffers are compared by address, not by content.
    bool operator==(const StoredViewport& other) const {
        return width == other.width && height == other.height && depth == other.depth &&
               colour == other.colour;
    }
};

StoredViewport ViewportOf(const Tessik::BaseRenderData& data) {
    // Non-null and non-zero starting values, so that a report of zeroes or nulls is the stored one.
    static float unusedDepth = 0;
    // Static, so that the addresses stay valid in the returned value if GetViewPort leaves them
    // there.
    static std::uint32_t unusedColour = 0;
    StoredViewport stored{-1, -1, &unusedDepth, &unusedColour};
    data.GetViewPort(stored.width, stored.height, stored.depth, stored.colour);
    return stored;
}

std::array<std::uint8_t, 4> PixelBytes(std::uint32_t pixel) {
    std::array<std::uint8_t, 4> bytes{};
    // Copies the bytes in memory order, so the expected values do not depend on the byte order of
    // the machine.
    std::memcpy(bytes.data(), &pixel, sizeof(pixel));
    return bytes;
}

TEST(BaseRenderDataTest, StartsWithIdentityMatricesAndNoViewport) {
    RecordingRenderData data;
    Identity identity;
    int width = -1;
    int height = -1;
    data.GetViewPort(width, height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
    EXPECT_EQ(std::memcmp(data.GetModelViewMatrix(), identity.values, sizeof(identity.values)), 0);
    EXPECT_EQ(std::memcmp(data.GetProjectionMatrix(), identity.values, sizeof(identity.values)), 0);
    // The flag starts as false even though the projection is the identity, which counts as
    // orthographic once it is set.
    EXPECT_FALSE(data.IsOrthographic());
}

// A change within the relative precision of 1e-12 is no change and notifies nobody.
TEST(BaseRenderDataTest, ModelViewChangesOnlyBeyondPrecision) {
    struct Case {
        double delta;
        bool changed;
    };
    for (const Case& row : {Case{0.0, false}, Case{1e-12, false}, Case{1e-11, true}}) {
        SCOPED_TRACE(row.delta);
        RecordingRenderData data;
        Identity matrix;
        matrix.values[0][1] += row.delta;
        EXPECT_EQ(data.SetModelViewMatrix(matrix.values), row.changed);
        EXPECT_EQ(data.calls, row.changed ? Calls{"ModelView"} : Calls{});
        // A change too small to count is not stored either: the element stays at exactly 0.
        EXPECT_EQ(data.GetModelViewMatrix()[0][1], row.changed ? row.delta : 0.0);
    }
}

TEST(BaseRenderDataTest, ProjectionNotifiesOrthographicOnlyWhenTheFlagFlips) {
    RecordingRenderData data;
    Identity orthographic;
    // The plain identity equals the starting matrix and would be refused as no change, so one
    // scale element is altered.
    orthographic.values[0][0] = 2.0;
    ASSERT_TRUE(data.SetProjectionMatrix(orthographic.values));
    EXPECT_TRUE(data.IsOrthographic());
    EXPECT_EQ(data.calls, (Calls{"Projection", "Orthographic"}));

    data.calls.clear();
    // The matrix changes but element [3][3] is still 1, so the flag keeps its value and only the
    // projection is notified.
    orthographic.values[0][0] = 3.0;
    ASSERT_TRUE(data.SetProjectionMatrix(orthographic.values));
    EXPECT_EQ(data.calls, Calls{"Projection"});

    data.calls.clear();
    Identity perspective;
    // A zero in element [3][3] makes the projection count as perspective.
    perspective.values[3][3] = 0.0;
    perspective.values[3][2] = -1.0;
    ASSERT_TRUE(data.SetProjectionMatrix(perspective.values));
    EXPECT_FALSE(data.IsOrthographic());
    EXPECT_EQ(data.calls, (Calls{"Projection", "Orthographic"}));
}

TEST(BaseRenderDataTest, OrthographicNeedsElement33StrictlyAboveThreshold) {
    struct Case {
        double element33;
        bool orthographic;
    };
    // The threshold of 1e-10 itself is not enough, while 2e-10 is. The row with -1 shows that the
    // sign counts, not just the magnitude.
    for (const Case& row : {Case{1e-10, false}, Case{2e-10, true}, Case{-1.0, false}}) {
        SCOPED_TRACE(row.element33);
        RecordingRenderData data;
        Identity projection;
        projection.values[3][3] = row.element33;
        // The -1 is there in the orthographic row as well, so this element does not decide the
        // flag.
        projection.values[3][2] = -1.0;
        ASSERT_TRUE(data.SetProjectionMatrix(projection.values));
        EXPECT_EQ(data.IsOrthographic(), row.orthographic);
    }
}

TEST(BaseRenderDataTest, OffsetChangesWithoutNotification) {
    RecordingRenderData data;
    const double zero[3] = {0.0, 0.0, 0.0};
    const double offset[3] = {0.0, 1e-3, 0.0};
    // The offset starts at zero, so setting zero is no change.
    EXPECT_FALSE(data.SetGlobaleRenderOffset(zero));
    EXPECT_TRUE(data.SetGlobaleRenderOffset(offset));
    EXPECT_EQ(data.GetGlobaleRenderOffset()[1], 1e-3);
    EXPECT_FALSE(data.SetGlobaleRenderOffset(offset));
    EXPECT_TRUE(data.calls.empty());
}

TEST(BaseRenderDataTest, ViewportBelowOneIsRefusedBeforePreparing) {
    struct Case {
        int width;
        int height;
    };
    for (const Case& row : {Case{0, 4}, Case{4, 0}, Case{-3, 4}}) {
        SCOPED_TRACE(row.width);
        RecordingRenderData data;
        float depth[16];
        std::uint32_t colour[16];
        EXPECT_TRUE(StatusIs(data.SetViewPort(row.width, row.height, depth, colour), -1,
                             "Invalid viewport size", kSetViewPort));
        // An empty list shows that the size is checked before the derived class is asked for
        // buffers.
        EXPECT_TRUE(data.calls.empty());
        int width = -1;
        int height = -1;
        data.GetViewPort(width, height);
        EXPECT_EQ(width, 0);
    }
}

TEST(BaseRenderDataTest, ViewportKeepsTheBuffersThatPreparingLeaves) {
    RecordingRenderData data;
    float ownDepth[6];
    std::uint32_t ownColour[6];
    // The double's own buffers take the place of the null pointers passed below; preparation gets
    // the pointers by reference and may replace them. Each holds 3 * 2 = 6 elements.
    data.ownDepth = ownDepth;
    data.ownColour = ownColour;
    EXPECT_TRUE(StatusIs(data.SetViewPort(3, 2, nullptr, nullptr), 0, nullptr, kSetViewPort));
    EXPECT_EQ(data.calls, (Calls{"Prepare 3x2", "Viewport"}));
    EXPECT_EQ(ViewportOf(data), (StoredViewport{3, 2, ownDepth, ownColour}));
}

TEST(BaseRenderDataTest, FailedPreparationStoresNothing) {
    RecordingRenderData data;
    data.prepareResult = TestFailure("no buffers");
    float depth[4];
    std::uint32_t colour[4];
    EXPECT_TRUE(StatusIs(data.SetViewPort(2, 2, depth, colour), -1, "no buffers", kTestFunction));
    // There is no "Viewport" entry, since a failed preparation ends the call before anything is
    // stored or notified.
    EXPECT_EQ(data.calls, Calls{"Prepare 2x2"});
    EXPECT_EQ(ViewportOf(data), (StoredViewport{0, 0, nullptr, nullptr}));
}

// The fourth byte is 0 for a coloured background and the grey value for a grey one.
TEST(BaseRenderDataTest, ClearFillsBackgroundAndEmptyMarker) {
    struct Case {
        std::array<std::uint8_t, 3> background;
        std::array<std::uint8_t, 4> pixel;
    };
    // The three equal bytes of the second row make it grey, so its fourth byte is 7 as well.
    const Case cases[] = {{{10, 20, 30}, {10, 20, 30, 0}}, {{7, 7, 7}, {7, 7, 7, 7}}};
    for (const Case& row : cases) {
        SCOPED_TRACE(int{row.background[0]});
        Viewport view(3, 2);
        EXPECT_TRUE(view.renderData.SetGlobalOptions(
            BackgroundOptions(row.background[0], row.background[1], row.background[2])));
        view.renderData.ClearTargetBuffers();
        for (int index = 0; index < 6; ++index) {
            EXPECT_EQ(PixelBytes(view.colour[index]), row.pixel);
            // Index 4 is the pixel at x = 1, y = 1. The marker is compared as the raw word in the
            // depth buffer, not as a float.
            EXPECT_EQ(view.DepthWord(index % 3, index / 3),
                      Tessik::BaseRenderData::kEmptyPixelMarker);
        }
    }
}

TEST(BaseRenderDataTest, ClearLeavesMemoryBeyondTheViewportAlone) {
    RecordingRenderData data;
    // A 2x2 viewport uses four elements; the fifth one is there to catch a write past the end.
    std::vector<float> depth(5, 1.0f);
    std::vector<std::uint32_t> colour(5, 0xFFFFFFFFu);
    ASSERT_TRUE(data.SetViewPort(2, 2, depth.data(), colour.data()).IsOk());
    data.ClearTargetBuffers();
    EXPECT_EQ(depth[4], 1.0f);
    EXPECT_EQ(colour[4], 0xFFFFFFFFu);
    // The last pixel inside the viewport is cleared. The default black is a grey of value 0, so
    // the fourth byte is 0 too.
    EXPECT_EQ(colour[3], 0u);
}

TEST(BaseRenderDataTest, GlobalOptionsMergeAndKeepBackgroundWhenAbsent) {
    RecordingRenderData data;
    PropertyContainer first = BackgroundOptions(1, 2, 3);
    const std::int32_t level = 4;
    first.Set("Level", TypeInfo::Make<std::int32_t>(1, 1), &level);
    ASSERT_TRUE(data.SetGlobalOptions(first));

    PropertyContainer second;
    const double scale = 0.5;
    second.Set("Scale", TypeInfo::Make<double>(1, 1), &scale);
    data.calls.clear();
    EXPECT_TRUE(data.SetGlobalOptions(second));
    EXPECT_EQ(data.calls, Calls{"GlobalOptions"});
    // Level comes only from the first call and Scale only from the second, so finding both shows a
    // merge and not a replacement.
    EXPECT_TRUE(data.GetGlobalOptions().HasEntry("Level"));
    EXPECT_TRUE(data.GetGlobalOptions().HasEntry("Scale"));

    std::uint32_t pixel = 0;
    float depth = 0.0f;
    ASSERT_TRUE(data.SetViewPort(1, 1, &depth, &pixel).IsOk());
    data.ClearTargetBuffers();
    // The second options had no background, so the colour of the first call still applies.
    EXPECT_EQ(PixelBytes(pixel), (std::array<std::uint8_t, 4>{1, 2, 3, 0}));
}

// Values that do not fit in bytes leave the background as it was, black on a new object.
TEST(BaseRenderDataTest, UnreadableBackgroundKeepsThePreviousColour) {
    RecordingRenderData data;
    PropertyContainer unreadable;
    const double wide[3] = {300.0, 20.0, 30.0};
    unreadable.Set("BackgroundColor", TypeInfo::Make<double>(3, 1), wide);
    // The call still reports a change although the colour in it cannot be used.
    EXPECT_TRUE(data.SetGlobalOptions(unreadable));

    // Starts with all bits set, so the zeroes below must have been written by the clearing.
    std::uint32_t pixel = 0xFFFFFFFFu;
    float depth = 0.0f;
    ASSERT_TRUE(data.SetViewPort(1, 1, &depth, &pixel).IsOk());
    data.ClearTargetBuffers();
    EXPECT_EQ(PixelBytes(pixel), (std::array<std::uint8_t, 4>{0, 0, 0, 0}));
}

TEST(BaseRenderDataTest, ClearResetsMatricesAndForgetsBuffers) {
    Viewport view(2, 2);
    Identity changed;
    changed.values[1][2] = 4.0;
    ASSERT_TRUE(view.renderData.SetModelViewMatrix(changed.values));
    ASSERT_TRUE(view.renderData.SetProjectionMatrix(changed.values));
    std::fill(view.colour.begin(), view.colour.end(), 0xABCDEFu);
    view.renderData.calls.clear();

    view.renderData.Clear();
    // Clear has dropped the buffer pointers, so this call has nothing to fill and the pixels keep
    // their value.
    view.renderData.ClearTargetBuffers();
    EXPECT_EQ(view.colour[0], 0xABCDEFu);
    EXPECT_TRUE(view.renderData.calls.empty());
    EXPECT_EQ(view.renderData.GetModelViewMatrix()[1][2], 0.0);
    EXPECT_EQ(view.renderData.GetProjectionMatrix()[1][2], 0.0);
    // The flag was set by the earlier projection and Clear leaves it true, unlike on a new object,
    // where the same identity goes with false.
    EXPECT_TRUE(view.renderData.IsOrthographic());
    // The size outlives Clear; only the buffers are forgotten.
    EXPECT_EQ(ViewportOf(view.renderData), (StoredViewport{2, 2, nullptr, nullptr}));
}

// Only the buffer preparation is required of a derived class: the base notifications are no-ops
// and every setting is stored without them.
class PlainRenderData : public Tessik::BaseRenderData {
protected:
    // Leaves both pointers untouched, so the buffers passed to SetViewPort are the ones that get
    // stored.
    Status PrepareTargetBuffers(int, int, float*&, std::uint32_t*&) override { return Status(); }
};

TEST(BaseRenderDataTest, SettingsNeedNoNotificationOverrides) {
    PlainRenderData data;
    float depthBuffer[4];
    std::uint32_t colourBuffer[4];
    EXPECT_TRUE(
        StatusIs(data.SetViewPort(2, 2, depthBuffer, colourBuffer), 0, nullptr, kSetViewPort));
    Identity matrix;
    matrix.values[0][3] = 2.5;
    EXPECT_TRUE(data.SetModelViewMatrix(matrix.values));
    EXPECT_TRUE(data.SetProjectionMatrix(matrix.values));
    EXPECT_TRUE(data.SetGlobalOptions(BackgroundOptions(1, 2, 3)));

    EXPECT_EQ(ViewportOf(data), (StoredViewport{2, 2, depthBuffer, colourBuffer}));
    EXPECT_EQ(data.GetModelViewMatrix()[0][3], 2.5);
    EXPECT_EQ(data.GetProjectionMatrix()[0][3], 2.5);
    EXPECT_TRUE(data.IsOrthographic());
    data.ClearTargetBuffers();
    // Index 3 is the last pixel of the 2x2 viewport. The background is not grey, so the fourth
    // byte is 0.
    EXPECT_EQ(PixelBytes(colourBuffer[3]), (std::array<std::uint8_t, 4>{1, 2, 3, 0}));
}

}  // namespace
}  // namespace Qel::Testing
