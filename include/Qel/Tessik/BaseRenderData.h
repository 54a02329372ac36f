#pragma once

#include <cstdint>

#include "Qel/PropertyContainer.h"
#include "Qel/Status.h"
#include "Qel/Tessik/TessikExport.h"

namespace Qel::Tessik {

// The state one render pass shares between a renderer and its models: matrices, viewport,
// target buffers and global options. It owns its options but never the target buffers, which
// belong to whoever passed them to SetViewPort or to the derived class that supplied them from
// PrepareTargetBuffers; they must hold width x height words each while they are in use.
class TESSIK_API BaseRenderData {
public:
    // The depth word of a pixel that nothing has drawn: every byte 0x40.
    static constexpr std::uint32_t kEmptyPixelMarker = 0x40404040u;

    BaseRenderData();
    virtual ~BaseRenderData();
    BaseRenderData(const BaseRenderData&) = delete;
    BaseRenderData& operator=(const BaseRenderData&) = delete;

    // Resets both matrices to the identity and forgets both buffers; the rest stays.
    virtual void Clear();

    // The background colour into every colour pixel, the empty-pixel marker into every depth
    // word.
    void ClearTargetBuffers();

    // Fails without calling PrepareTargetBuffers when a side is below 1.
    Status SetViewPort(int width, int height, float* depth, std::uint32_t* colour);
    void GetViewPort(int& width, int& height) const;
    void GetViewPort(int& width, int& height, float*& depth, std::uint32_t*& colour) const;

    // The matrix and offset setters return false, and notify nobody, when the new value equals
    // the stored one within a relative precision of 1e-12.
    bool SetModelViewMatrix(const double (&matrix)[4][4]);
    const double (&GetModelViewMatrix() const)[4][4];
    bool SetProjectionMatrix(const double (&matrix)[4][4]);
    const double (&GetProjectionMatrix() const)[4][4];
    bool IsOrthographic() const;
    bool SetGlobaleRenderOffset(const double (&offset)[3]);
    const double (&GetGlobaleRenderOffset() const)[3];

    // Each top-level entry replaces the stored one of that name; the others stay.
    bool SetGlobalOptions(const PropertyContainer& options);
    const PropertyContainer& GetGlobalOptions() const;

protected:
    virtual void OnViewportChanged() {}
    virtual void OnModelViewChanged() {}
    virtual void OnProjectionChanged() {}
    virtual void OnOrthographicChanged() {}
    virtual void OnGlobalOptionsChanged() {}

    // May keep the given buffers, replace them by buffers of its own, or fail; a failure leaves
    // the stored viewport as it was.
    virtual Status PrepareTargetBuffers(int width, int height, float*& depth,
                                        std::uint32_t*& colour) = 0;

private:
    struct Impl;
    Impl* impl;
};

}  // namespace Qel::Tessik
