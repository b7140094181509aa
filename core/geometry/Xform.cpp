#include "core/geometry/Xform.h"

namespace Ruvadi::MathHelpers
{

Xform Xform::FromMatrix(const Engine::Matrix4x4& m)
{
    return {m.Translation(), m.Rotation(), m.LossyScale().x};
}

Engine::Matrix4x4 Xform::ToMatrix() const
{
    return Engine::Matrix4x4::TRS(Position, Rotation, {Scale, Scale, Scale});
}

} // namespace Ruvadi::MathHelpers
