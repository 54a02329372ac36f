/*
 * Stores copies of the caller's vector, matrices and scalars under the frustum type tag; unlike
 * the box and cylinder constructors, this one assigns neither a point test nor a box query.
 */
#include "Geometry/GeometryMath.h"
#include "Qel/Tessik/FenceGeometries.h"

namespace Qel::Tessik {

using namespace GeometryMath;

CameraFrustum::CameraFrustum(const double (&firstVectorIn)[2], const double (&firstMatrixIn)[3][3],
                             const double (&secondMatrixIn)[3][3], double firstScalarIn,
                             double secondScalarIn)
    : GeometryBase(GeometryTypeEnum::CameraFrustum),
      firstScalar(firstScalarIn),
      secondScalar(secondScalarIn) {
    CopyArray(firstVector, firstVectorIn);
    CopyArray(firstMatrix, firstMatrixIn);
    CopyArray(secondMatrix, secondMatrixIn);
}

CameraFrustum::~CameraFrustum() = default;

}  // namespace Qel::Tessik
