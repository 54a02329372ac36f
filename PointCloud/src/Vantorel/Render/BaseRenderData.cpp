/*
 * Keeps the state a drawing needs: matrices, render offset, viewport, target buffers and global
 * options. Setters store their values first and call their change hook, where there is one,
 * afterwards, so a hook that reads back through the getters sees the new state. Matrices and the
 * offset are compared with the stored ones, and a nearly equal value is dropped.
 * ClearTargetBuffers fills the buffers handed over by the last successful SetViewPort, and its
 * depth marker is what later separates drawn pixels from empty ones.
 */
#include "Qel/Tessik/BaseRenderData.h"

#include <algorithm>
#include <cstring>

#include "Render/MatrixValues.h"
#include "Render/TargetBufferSize.h"

namespace Qel::Tessik {
namespace {

constexpr const char* kSetViewPort = "Qel::Tessik::BaseRenderData::SetViewPort";
constexpr const char* kBackgroundColorKey = "BackgroundColor";
// The marker repeats one byte, so a byte fill writes it into every depth word.
constexpr int kEmptyPixelByte = 0x40;
// The multiplication repeats the byte in all four positions, 0x40 giving 0x40404040, so changing
// either constant alone stops the build.
static_assert(BaseRenderData::kEmptyPixelMarker == 0x01010101u * kEmptyPixelByte);
// Element [3][3] above this marks an orthographic projection.
constexpr double kOrthographicThreshold = 1e-10;

}  // namespace

struct BaseRenderData::Impl {
    Impl() { ResetMatrices(); }

    double modelView[4][4];
    double projection[4][4];
    // Derived from the projection in SetProjectionMatrix, which compares old and new value to
    // report a switch of projection kind.
    bool orthographic = false;
    double renderOffset[3] = {0.0, 0.0, 0.0};
    std::int32_t width = 0;
    std::int32_t height = 0;
    // Both buffers are borrowed: deleting the Impl leaves the pixels alone, so they must outlive
    // their use here. Either may be null.
    float* depth = nullptr;
    std::uint32_t* colour = nullptr;
    PropertyContainer globalOptions;
    // Derived from backgroundColor by ReadBackgroundColor; it selects the byte fill in
    // ClearColour.
    bool backgroundIsGrey = false;
    std::uint8_t backgroundColor[3] = {0, 0, 0};

    void ResetMatrices() {
        SetIdentity(modelView);
        SetIdentity(projection);
    }
    void ClearColour(std::size_t words) const;
    void ReadBackgroundColor();
};

void BaseRenderData::Impl::ClearColour(std::size_t words) const {
    if (backgroundIsGrey) {
        // Every byte of a grey pixel is the same, the unused fourth one included.
        std::memset(colour, backgroundColor[0], words * sizeof(std::uint32_t));
        return;
    }
    // Red, green and blue go from the lowest byte upwards and the fourth byte stays zero: {10, 20,
    // 30} becomes 0x001E140A.
    const std::uint32_t pixel = backgroundColor[0] | (std::uint32_t{backgroundColor[1]} << 8) |
                                (std::uint32_t{backgroundColor[2]} << 16);
    std::fill_n(colour, words, pixel);
}

// Without an entry the colour and its grey flag both stay as they were, so a background once set
// survives later options that lack it.
void BaseRenderData::Impl::ReadBackgroundColor() {
    if (!globalOptions.HasEntry(kBackgroundColorKey)) {
        return;
    }
    // Read into a local first, so that a failed conversion cannot leave a half-written colour
    // behind.
    std::uint8_t bytes[3] = {0, 0, 0};
    const TypeInfo rgb = TypeInfo::Make<std::uint8_t>(3, 1);
    if (globalOptions.Get(kBackgroundColorKey, rgb, bytes).IsOk()) {
        std::memcpy(backgroundColor, bytes, sizeof(bytes));
    }
    backgroundIsGrey =
        backgroundColor[0] == backgroundColor[1] && backgroundColor[1] == backgroundColor[2];
}

BaseRenderData::BaseRenderData() : impl(new Impl) {}

BaseRenderData::~BaseRenderData() {
    delete impl;
}

// Only forgets the buffers, neither freeing nor filling them. The viewport size is kept, and
// ClearTargetBuffers does nothing until SetViewPort supplies buffers again.
void BaseRenderData::Clear() {
    impl->ResetMatrices();
    impl->depth = nullptr;
    impl->colour = nullptr;
}

void BaseRenderData::ClearTargetBuffers() {
    std::size_t words = 0;
    if (!ViewportWordCount(impl->width, impl->height, words)) {
        return;
    }
    if (impl->colour != nullptr) {
        impl->ClearColour(words);
    }
    if (impl->depth != nullptr) {
        std::memset(impl->depth, kEmptyPixelByte, words * sizeof(float));
    }
}

Status BaseRenderData::SetViewPort(int width, int height, float* depth, std::uint32_t* colour) {
    std::size_t words = 0;
    if (width < 1 || height < 1 || !ViewportWordCount(width, height, words)) {
        return QEL_FAILURE("Invalid viewport size", kSetViewPort);
    }
    // Runs while the old viewport is still stored; when it fails, the previous size and buffers
    // remain in force.
    const Status prepared = PrepareTargetBuffers(width, height, depth, colour);
    if (!prepared.IsOk()) {
        return prepared;
    }
    impl->width = width;
    impl->height = height;
    impl->depth = depth;
    impl->colour = colour;
    OnViewportChanged();
    return QEL_SUCCESS(kSetViewPort);
}

void BaseRenderData::GetViewPort(int& width, int& height) const {
    width = impl->width;
    height = impl->height;
}

void BaseRenderData::GetViewPort(int& width, int& height, float*& depth,
                                 std::uint32_t*& colour) const {
    GetViewPort(width, height);
    depth = impl->depth;
    colour = impl->colour;
}

bool BaseRenderData::SetModelViewMatrix(const double (&matrix)[4][4]) {
    if (!TakeIfChanged(matrix, impl->modelView)) {
        return false;
    }
    OnModelViewChanged();
    return true;
}

const double (&BaseRenderData::GetModelViewMatrix() const)[4][4] {
    return impl->modelView;
}

bool BaseRenderData::SetProjectionMatrix(const double (&matrix)[4][4]) {
    if (!TakeIfChanged(matrix, impl->projection)) {
        return false;
    }
    // Taken before the overwrite, because the second hook is due only when the kind of projection
    // flips. Both hooks run after matrix and flag are stored.
    const bool wasOrthographic = impl->orthographic;
    impl->orthographic = matrix[3][3] > kOrthographicThreshold;
    OnProjectionChanged();
    if (impl->orthographic != wasOrthographic) {
        OnOrthographicChanged();
    }
    return true;
}

const double (&BaseRenderData::GetProjectionMatrix() const)[4][4] {
    return impl->projection;
}

bool BaseRenderData::IsOrthographic() const {
    return impl->orthographic;
}

bool BaseRenderData::SetGlobaleRenderOffset(const double (&offset)[3]) {
    return TakeIfChanged(offset, impl->renderOffset);
}

const double (&BaseRenderData::GetGlobaleRenderOffset() const)[3] {
    return impl->renderOffset;
}

bool BaseRenderData::SetGlobalOptions(const PropertyContainer& options) {
    // An entry that refuses its new value keeps the old one; the merge goes on regardless.
    impl->globalOptions.CopyAllFrom(options);
    // Reads the merged options rather than the given ones, and before the hook, which can then
    // rely on the new background.
    impl->ReadBackgroundColor();
    OnGlobalOptionsChanged();
    return true;
}

const PropertyContainer& BaseRenderData::GetGlobalOptions() const {
    return impl->globalOptions;
}

}  // namespace Qel::Tessik
