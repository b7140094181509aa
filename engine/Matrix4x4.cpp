/*
 * Builds, takes apart, multiplies and inverts transforms; the raw m[] indices below follow element
 * = column * 4 + row. TRS writes the form that LossyScale and Rotation read back column by column,
 * and MultiplyPoint and MultiplyVector apply it with and without the translation. NormalMatrix is
 * built on Inverse, so a transform that flattens space gives the zero matrix from both.
 */
#include "engine/Matrix4x4.h"

#include <cmath>

namespace Ruvadi::Engine
{

// Scales first, then turns, then moves. With position (5, 0, 0), no rotation and scale (2, 2, 2),
// the point (1, 0, 0) goes to (7, 0, 0).
Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale)
{
    // Normalized first, so that each column's length comes from the scale alone; LossyScale relies
    // on that.
    const Quaternion q = rotation.Normalized();
    const Vector3 columns[3] = {q * Vector3(1, 0, 0) * scale.x, q * Vector3(0, 1, 0) * scale.y,
                                q * Vector3(0, 0, 1) * scale.z};
    Matrix4x4 result;
    for (int c = 0; c < 3; ++c)
    {
        result.At(0, c) = columns[c].x;
        result.At(1, c) = columns[c].y;
        result.At(2, c) = columns[c].z;
        result.At(3, c) = 0.0f;
    }
    result.m[12] = position.x;
    result.m[13] = position.y;
    result.m[14] = position.z;
    result.m[15] = 1.0f;
    return result;
}

// Lengths carry no sign: a scale of -2 given to TRS comes back as 2.
Vector3 Matrix4x4::LossyScale() const
{
    return {Vector3(m[0], m[1], m[2]).Magnitude(), Vector3(m[4], m[5], m[6]).Magnitude(),
            Vector3(m[8], m[9], m[10]).Magnitude()};
}

// Rebuilt from the z and y columns only. The x column is not read, so a mirroring along x does not
// show in the result.
Quaternion Matrix4x4::Rotation() const
{
    const Vector3 forward = Vector3(m[8], m[9], m[10]).Normalized();
    const Vector3 up = Vector3(m[4], m[5], m[6]).Normalized();
    return Quaternion::LookRotation(forward, up);
}

// Treats the point as having w = 1 and ignores the bottom row, so there is no perspective divide.
Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const
{
    return {At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + m[12],
            At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + m[13],
            At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + m[14]};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const
{
    return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z, At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z,
            At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z};
}

// The product applies b first and a second: (a * b) moves a point as a does to the point b has
// already moved.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b)
{
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
        {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += a.At(row, k) * b.At(k, column);
            result.At(row, column) = sum;
        }
    return result;
}

Matrix4x4 Matrix4x4::Inverse() const
{
    // Cofactors in double precision, so that bind poses of well-scaled skeletons come back to the bit pattern
    // their float inputs allow.
    std::array<double, 16> a{};
    for (std::size_t i = 0; i < 16; ++i)
        a[i] = m[i];
    std::array<double, 16> inv{};
    // inv holds the adjugate in the same element order as m, so dividing it by the determinant is
    // all that is left to do.
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] -
              a[8] * a[2] * a[5];
    // The first column of the matrix times the first row of the adjugate. In double a uniform
    // scale of 1e-20 still has a determinant near 1e-60, which a float would round to 0.
    const double det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Matrix4x4 result;
    if (det == 0.0 || !std::isfinite(det))
    {
        // A new matrix starts as the identity, so the zeros have to be written.
        result.m.fill(0.0f);
        return result;
    }
    for (std::size_t i = 0; i < 16; ++i)
        result.m[i] = static_cast<float>(inv[i] / det);
    return result;
}

Matrix4x4 Matrix4x4::NormalMatrix() const
{
    // Without translation and bottom row the 4x4 inverse is the inverse of the 3x3 part.
    Matrix4x4 linear = *this;
    linear.m[12] = linear.m[13] = linear.m[14] = 0.0f;
    linear.m[3] = linear.m[7] = linear.m[11] = 0.0f;
    linear.m[15] = 1.0f;
    const Matrix4x4 inverse = linear.Inverse();
    Matrix4x4 result;
    // The transpose keeps normals at right angles to their surface. Scale (2, 1, 1) turns the
    // surface direction (1, -1, 0) into (2, -1, 0) and the normal (1, 1, 0) into (0.5, 1, 0):
    // their dot product stays 0.
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            result.At(row, column) = inverse.At(column, row);
    return result;
}

} // namespace Ruvadi::Engine
