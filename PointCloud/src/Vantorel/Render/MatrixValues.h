#pragma once

#include <Eigen/Core>

#include <cstring>

namespace Qel::Tessik {

// Helpers for the plain double[4][4] matrices and double[3] vectors of the render classes.

// Relative precision below which a new matrix, offset or transform counts as unchanged.
constexpr double kApproxPrecision = 1e-12;

// Eigen's relative test: a zero value equals only a zero value.
template <int Rows, int Cols>
bool IsApproxEqual(const double (&left)[Rows][Cols], const double (&right)[Rows][Cols]) {
    using RowMajor = Eigen::Matrix<double, Rows, Cols, Eigen::RowMajor>;
    return Eigen::Map<const RowMajor>(&left[0][0])
        .isApprox(Eigen::Map<const RowMajor>(&right[0][0]), kApproxPrecision);
}

template <int Size>
bool IsApproxEqual(const double (&left)[Size], const double (&right)[Size]) {
    using Vector = Eigen::Matrix<double, Size, 1>;
    return Eigen::Map<const Vector>(left).isApprox(Eigen::Map<const Vector>(right),
                                                   kApproxPrecision);
}

// Copies a whole double array (a 4x4 matrix or a 3-vector) by value.
template <typename DoubleArray>
void CopyValues(const DoubleArray& source, DoubleArray& target) {
    std::memcpy(&target, &source, sizeof(DoubleArray));
}

// Copies source over target unless the two are approximately equal; answers whether it did.
template <typename DoubleArray>
bool TakeIfChanged(const DoubleArray& source, DoubleArray& target) {
    if (IsApproxEqual(source, target)) {
        return false;
    }
    CopyValues(source, target);
    return true;
}

inline void SetIdentity(double (&matrix)[4][4]) {
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            matrix[row][col] = row == col ? 1.0 : 0.0;
        }
    }
}

}  // namespace Qel::Tessik
