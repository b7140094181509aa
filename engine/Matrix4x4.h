#pragma once
// A 4x4 float matrix in column-major element order (element 12, 13, 14 is the translation), the engine's value
// type for transforms.

#include "engine/Quaternion.h"
#include "engine/Vector3.h"

#include <array>

namespace Ruvadi::Engine
{

struct Matrix4x4
{
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    [[nodiscard]] float At(int row, int column) const { return m[static_cast<std::size_t>(column * 4 + row)]; }
    float& At(int row, int column) { return m[static_cast<std::size_t>(column * 4 + row)]; }

    // Translation, rotation and scale.
    [[nodiscard]] static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);

    [[nodiscard]] Vector3 Translation() const { return {m[12], m[13], m[14]}; }
    // The length of each of the first three columns.
    [[nodiscard]] Vector3 LossyScale() const;
    // The rotation of the upper 3x3 part once each column's scale is divided out.
    [[nodiscard]] Quaternion Rotation() const;
    [[nodiscard]] Vector3 MultiplyPoint(Vector3 p) const;
    // The upper 3x3 part only: a direction, without the translation.
    [[nodiscard]] Vector3 MultiplyVector(Vector3 v) const;
    // The inverse; a matrix that has none (determinant 0 or not finite) gives the zero matrix.
    [[nodiscard]] Matrix4x4 Inverse() const;
    // The upper 3x3 part's inverse transposed, which turns normals as the matrix turns surfaces.
    [[nodiscard]] Matrix4x4 NormalMatrix() const;

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);

    friend bool operator==(const Matrix4x4& a, const Matrix4x4& b) = default;
};

} // namespace Ruvadi::Engine
