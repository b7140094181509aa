/*
 * Converts between Euler degrees, axis vectors and unit quaternions, and rotates vectors by them.
 * Euler multiplies three single-axis turns and EulerAngles undoes that same order, so the two must
 * change together. LookRotation builds an orthonormal basis and reads a quaternion out of its
 * matrix.
 */
#include "engine/Quaternion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Ruvadi::Engine
{

namespace
{
constexpr float kRadToDeg = 57.29578f;
constexpr float kDegToRad = 0.017453292f;

float MakePositive(float degrees)
{
    // Angles come out of atan2/asin in (-180, 180]; the engine reports them in [0, 360).
    if (degrees < 0.0f)
        degrees += 360.0f;
    // Adding 360 to a tiny negative such as -0.000001 rounds to exactly 360 in float, which this
    // folds to 0; -90 simply becomes 270.
    if (degrees >= 360.0f)
        degrees -= 360.0f;
    return degrees;
}
} // namespace

Quaternion Quaternion::Euler(Vector3 degrees)
{
    // A quaternion stores the sine and cosine of half the angle: 90 degrees about y gives (0,
    // 0.7071, 0, 0.7071).
    const float hx = degrees.x * kDegToRad * 0.5f;
    const float hy = degrees.y * kDegToRad * 0.5f;
    const float hz = degrees.z * kDegToRad * 0.5f;
    const Quaternion qx(std::sin(hx), 0.0f, 0.0f, std::cos(hx));
    const Quaternion qy(0.0f, std::sin(hy), 0.0f, std::cos(hy));
    const Quaternion qz(0.0f, 0.0f, std::sin(hz), std::cos(hz));
    // z first, then x, then y.
    return qy * qx * qz;
}

Vector3 Quaternion::EulerAngles() const
{
    // The formulas below hold only for unit length.
    const Quaternion q = Normalized();
    // Rounding can push the value just past 1, where asin would return NaN.
    const float sinX = std::clamp(2.0f * (q.w * q.x - q.y * q.z), -1.0f, 1.0f);
    float ex = std::asin(sinX);
    float ey = 0.0f;
    float ez = 0.0f;
    // The threshold corresponds to about 89.2 degrees of x; nearer the pole both atan2 arguments
    // shrink towards zero and y and z become noise.
    if (std::fabs(sinX) < 0.9999f)
    {
        ey = std::atan2(2.0f * (q.w * q.y + q.x * q.z), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
        ez = std::atan2(2.0f * (q.w * q.z + q.x * q.y), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
    }
    else
    {
        // Gimbal lock: x is ±90 degrees and only y - z (or y + z) is defined; put it all into y.
        ex = std::copysign(std::numbers::pi_v<float> / 2.0f, sinX);
        ey = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
    }
    return {MakePositive(ex * kRadToDeg), MakePositive(ey * kRadToDeg), MakePositive(ez * kRadToDeg)};
}

Quaternion Quaternion::Normalized() const
{
    const float length = std::sqrt(x * x + y * y + z * z + w * w);
    // Too short to carry a direction, and dividing by it would blow up.
    if (length < 1e-5f)
        return Identity();
    return {x / length, y / length, z / length, w / length};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up)
{
    const Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0.0f)
        return Identity();
    Vector3 r = Vector3::Cross(up, f).Normalized();
    if (r.SqrMagnitude() == 0.0f)
    {
        // Forward parallel to up: any right axis perpendicular to forward will do.
        r = Vector3::Cross(Vector3(0.0f, 0.0f, 1.0f), f).Normalized();
        if (r.SqrMagnitude() == 0.0f)
            r = Vector3(1.0f, 0.0f, 0.0f);
    }
    const Vector3 u = Vector3::Cross(f, r);
    // Rotation matrix with columns r, u, f to quaternion.
    const float m00 = r.x, m01 = u.x, m02 = f.x;
    const float m10 = r.y, m11 = u.y, m12 = f.y;
    const float m20 = r.z, m21 = u.z, m22 = f.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch solves for a component whose square is at least a quarter, so the divisor s
    // never drops below about 2. A half turn about y has trace -1 and m11 = 1, takes the third
    // branch with s = 4, and yields y = 1.
    if (trace > 0.0f)
    {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    }
    else if (m00 > m11 && m00 > m22)
    {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    }
    else if (m11 > m22)
    {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    }
    else
    {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

Vector3 operator*(Quaternion q, Vector3 v)
{
    // Expands q * v * conjugate(q) for a unit q without building the products. For 90 degrees
    // about y and v = (0, 0, 1), t is (1.414, 0, 0) and the result (1, 0, 0).
    const Vector3 u(q.x, q.y, q.z);
    const Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * q.w + Vector3::Cross(u, t);
}

} // namespace Ruvadi::Engine
