#include "core/geometry/Xform.h"

namespace Ruvadi::Core::Geometry
{

Xform Xform::FromMatrix(const Engine::Matrix4x4& m)
{
    return {m.Translation(), m.Rotation(), m.LossyScale().x};
}

Xform Xform::FromWorldTransform(const Engine::Transform& t)
{
    return {t.Position(), t.Rotation(), t.LossyScale().x};
}

void Xform::ToWorldTransform(Engine::Transform& t) const
{
    t.SetPositionAndRotation(Position, Rotation);
    float s = Scale;
    if (const Engine::Transform* parent = t.Parent())
    {
        const float parentScale = parent->LossyScale().x;
        // A parent of zero scale cannot be undone; the scale is then set as given.
        if (parentScale != 0.0f)
            s /= parentScale;
    }
    t.LocalScale = {s, s, s};
}

Engine::Matrix4x4 Xform::ToMatrix() const
{
    return Engine::Matrix4x4::TRS(Position, Rotation, {Scale, Scale, Scale});
}

} // namespace Ruvadi::Core::Geometry
