#include "engine/Matrix4x4.h"

namespace Ruvadi::Engine
{

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale)
{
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

Vector3 Matrix4x4::LossyScale() const
{
    return {Vector3(m[0], m[1], m[2]).Magnitude(), Vector3(m[4], m[5], m[6]).Magnitude(),
            Vector3(m[8], m[9], m[10]).Magnitude()};
}

Quaternion Matrix4x4::Rotation() const
{
    const Vector3 forward = Vector3(m[8], m[9], m[10]).Normalized();
    const Vector3 up = Vector3(m[4], m[5], m[6]).Normalized();
    return Quaternion::LookRotation(forward, up);
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const
{
    return {At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + m[12],
            At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + m[13],
            At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + m[14]};
}

} // namespace Ruvadi::Engine
