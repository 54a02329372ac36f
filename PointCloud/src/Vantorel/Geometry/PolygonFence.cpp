#include <algorithm>
#include <cstdint>
#include <new>

#include "Geometry/FenceTest.h"
#include "Qel/Tessik/FenceGeometries.h"
#include "Qel/detail/CheckedArithmetic.h"

namespace Qel::Tessik {
namespace {

using Vertex = double[2];

// A new array holding the first `count` vertices. A count whose byte size would overflow is
// refused before any allocation is tried, with a std::bad_alloc like any other failure.
Vertex* CopyVertices(const Vertex* source, std::uint64_t count) {
    if (count == 0) {
        return nullptr;
    }
    std::uint64_t bytes = 0;
    if (!MultiplyChecked(count, sizeof(Vertex), bytes)) {
        throw std::bad_array_new_length();
    }
    Vertex* copy = new Vertex[count];
    std::copy(&source[0][0], &source[0][0] + 2 * count, &copy[0][0]);
    return copy;
}

}  // namespace

using namespace GeometryMath;

PolygonFence::PolygonFence(const double (*verticesIn)[2], std::uint64_t numVerticesIn,
                           const double (&projectionMatrixIn)[4][4], double minDepthIn,
                           double maxDepthIn)
    : GeometryBase(GeometryTypeEnum::PolygonFence),
      vertices(CopyVertices(verticesIn, numVerticesIn)),
      numVertices(numVerticesIn),
      minDepth(minDepthIn),
      maxDepth(maxDepthIn) {
    CopyArray(projectionMatrix, projectionMatrixIn);
    isPointInsideGeometry = &PolygonFence::IsPointInsideGeometry;
}

PolygonFence::PolygonFence(const PolygonFence& other)
    : GeometryBase(other),
      vertices(CopyVertices(other.vertices, other.numVertices)),
      numVertices(other.numVertices),
      minDepth(other.minDepth),
      maxDepth(other.maxDepth) {
    CopyArray(projectionMatrix, other.projectionMatrix);
}

PolygonFence& PolygonFence::operator=(const PolygonFence& other) {
    if (this != &other) {
        // Copy first, so that a failed allocation leaves this fence as it was.
        Vertex* copied = CopyVertices(other.vertices, other.numVertices);
        delete[] vertices;
        GeometryBase::operator=(other);
        vertices = copied;
        numVertices = other.numVertices;
        CopyArray(projectionMatrix, other.projectionMatrix);
        minDepth = other.minDepth;
        maxDepth = other.maxDepth;
    }
    return *this;
}

PolygonFence::~PolygonFence() {
    delete[] vertices;
}

bool PolygonFence::IsPointInsideGeometry(GeometryBase* geometry, const double (&point)[3],
                                         double tolerance) {
    return FenceTest::IsInsideFence<PolygonFence>(
        geometry, point, tolerance,
        [](const PolygonFence& fence, const double(&position)[2], double fenceTolerance) {
            return FenceTest::IsInsidePolygon(fence.vertices, fence.numVertices, position[0],
                                              position[1], fenceTolerance);
        });
}

}  // namespace Qel::Tessik
