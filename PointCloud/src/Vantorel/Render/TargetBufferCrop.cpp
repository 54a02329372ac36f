/*
 * Finds the part of a rendered viewport that was drawn on and copies it out of the depth and
 * colour buffers. ComputeRoi yields the rectangle, and CopyRegion checks it against the viewport
 * again before reading any pixel. Both buffers are row by row without padding, so pixel (x, y)
 * lies at index y * width + x.
 */
#include "Render/TargetBufferCrop.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "Qel/Tessik/BaseRenderData.h"
#include "Render/TargetBufferSize.h"

namespace Qel::Tessik {
namespace {

// Compares the bits, not the float value, since the marker is defined as an integer word; memcpy
// reads them without breaking the aliasing rules.
bool IsDrawn(const float* depth, std::size_t index) {
    std::uint32_t word = 0;
    std::memcpy(&word, depth + index, sizeof(word));
    return word != BaseRenderData::kEmptyPixelMarker;
}

// Subtracts instead of adding x and width, which could overflow. In a viewport 100 wide, a region
// 40 wide fits at x = 60 but not at 61.
bool RegionInsideViewport(int width, int height, const RegionOfInterest& region) {
    return region.x >= 0 && region.y >= 0 && !region.IsEmpty() && region.width <= width &&
           region.height <= height && region.x <= width - region.width &&
           region.y <= height - region.height;
}

// A packed image of the region's size, checked to have the layout the row copy relies on.
template <typename Element>
bool MakeImage(const RegionOfInterest& region, Matrix& image) {
    const auto rows = static_cast<std::uint64_t>(region.height);
    const auto columns = static_cast<std::uint64_t>(region.width);
    return image.SetCapacity<Element>(rows, columns, 0, false).IsOk() &&
           image.GetNumRows() == rows && image.GetNumCols() == columns &&
           image.GetNumRowBytes() >= columns * sizeof(Element);
}

template <typename Element>
void CopyRows(int width, const Element* buffer, const RegionOfInterest& region, Matrix& image) {
    // Only the pixels of a row are copied, and GetRow locates each target row, so an image whose
    // rows take more bytes still works.
    const std::size_t rowBytes = static_cast<std::size_t>(region.width) * sizeof(Element);
    for (std::int32_t row = 0; row < region.height; ++row) {
        // Widened before the multiplication so that large viewports do not overflow int. With
        // width 100 and a region at (10, 20), row 3 starts at 23 * 100 + 10 = 2310.
        const std::size_t first = static_cast<std::size_t>(region.y + row) * width + region.x;
        std::memcpy(image.GetRow(static_cast<std::uint64_t>(row)), buffer + first, rowBytes);
    }
}

}  // namespace

RegionOfInterest ComputeRoi(int width, int height, const float* depth) {
    std::size_t words = 0;
    if (width < 1 || height < 1 || depth == nullptr || !ViewportWordCount(width, height, words)) {
        return {};
    }
    // The limits start inverted, so the first drawn pixel sets all four, and maxY still at -1
    // afterwards means none was found.
    int minX = width;
    int maxX = -1;
    int minY = height;
    int maxY = -1;
    for (int row = 0; row < height; ++row) {
        const std::size_t rowStart = static_cast<std::size_t>(row) * width;
        for (int column = 0; column < width; ++column) {
            if (IsDrawn(depth, rowStart + column)) {
                minX = std::min(minX, column);
                maxX = std::max(maxX, column);
                minY = std::min(minY, row);
                maxY = row;
            }
        }
    }
    if (maxY < 0) {
        return {};
    }
    // Both ends are inclusive, hence the + 1: drawn pixels at (3, 2) and (5, 7) give x 3, y 2,
    // width 3 and height 6.
    return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

bool CopyRegion(int width, int height, const float* depth, const std::uint32_t* colour,
                const RegionOfInterest& region, Matrix& depthImage, Matrix& colourImage) {
    std::size_t words = 0;
    if (depth == nullptr || colour == nullptr || !ViewportWordCount(width, height, words) ||
        !RegionInsideViewport(width, height, region)) {
        return false;
    }
    // Both images are built aside and assigned only once both are complete, so the caller never
    // gets a new depth image beside an old colour image.
    Matrix newDepth;
    Matrix newColour;
    if (!MakeImage<float>(region, newDepth) || !MakeImage<std::uint32_t>(region, newColour)) {
        return false;
    }
    CopyRows(width, depth, region, newDepth);
    CopyRows(width, colour, region, newColour);
    depthImage = newDepth;
    colourImage = newColour;
    return true;
}

}  // namespace Qel::Tessik
