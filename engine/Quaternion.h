#pragma once
// A rotation as a unit quaternion (x, y, z, w), the engine's value type for orientations. Euler angles are degrees,
// applied in the engine's order: z, then x, then y.

#include "engine/Vector3.h"

namespace Ruvadi::Engine
{

struct Quaternion
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float xValue, float yValue, float zValue, float wValue)
        : x(xValue), y(yValue), z(zValue), w(wValue)
    {
    }

    static constexpr Quaternion Identity() { return {}; }

    // The rotation of these Euler angles (degrees).
    [[nodiscard]] static Quaternion Euler(Vector3 degrees);
    // The rotation whose forward (z) axis points along forward and whose up axis is as close to up as possible;
    // the identity for a zero forward.
    [[nodiscard]] static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());

    // Euler angles in degrees, each in [0, 360), as the engine reports them.
    [[nodiscard]] Vector3 EulerAngles() const;
    [[nodiscard]] Quaternion Normalized() const;
    [[nodiscard]] constexpr Quaternion Inverse() const { return {-x, -y, -z, w}; }

    friend constexpr Quaternion operator*(Quaternion a, Quaternion b)
    {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    // Rotates the vector.
    friend Vector3 operator*(Quaternion q, Vector3 v);
    friend constexpr bool operator==(Quaternion a, Quaternion b) = default;
};

} // namespace Ruvadi::Engine
