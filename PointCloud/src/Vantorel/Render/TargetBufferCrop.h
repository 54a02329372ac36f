#pragma once

#include <cstdint>

#include "Qel/Matrix.h"

namespace Qel::Tessik {

// A rectangle of a viewport, in pixels.
struct RegionOfInterest {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;

    bool IsEmpty() const { return width < 1 || height < 1; }
};

// The smallest rectangle holding every drawn pixel (a depth word other than the empty-pixel
// marker) of a width x height depth buffer; empty when nothing is drawn or a side is below 1.
RegionOfInterest ComputeRoi(int width, int height, const float* depth);

// Copies the region of both width x height buffers into new packed images. False, with both
// images untouched, when the region leaves the viewport or an image cannot be allocated.
bool CopyRegion(int width, int height, const float* depth, const std::uint32_t* colour,
                const RegionOfInterest& region, Matrix& depthImage, Matrix& colourImage);

}  // namespace Qel::Tessik
