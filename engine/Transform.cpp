#include "engine/Transform.h"

#include <algorithm>

namespace Ruvadi::Engine
{

bool Transform::SetParent(Transform* parent)
{
    if (parent == this || (parent != nullptr && parent->IsChildOf(*this)))
        return false;
    if (m_parent != nullptr)
    {
        auto& siblings = m_parent->m_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    m_parent = parent;
    if (parent != nullptr)
        parent->m_children.push_back(this);
    return true;
}

bool Transform::IsChildOf(const Transform& other) const
{
    for (const Transform* t = m_parent; t != nullptr; t = t->m_parent)
        if (t == &other)
            return true;
    return false;
}

Vector3 Transform::Position() const
{
    if (m_parent == nullptr)
        return LocalPosition;
    return m_parent->LocalToWorldMatrix().MultiplyPoint(LocalPosition);
}

Quaternion Transform::Rotation() const
{
    Quaternion rotation = LocalRotation;
    for (const Transform* t = m_parent; t != nullptr; t = t->m_parent)
        rotation = t->LocalRotation * rotation;
    return rotation;
}

Vector3 Transform::LossyScale() const
{
    Vector3 scale = LocalScale;
    for (const Transform* t = m_parent; t != nullptr; t = t->m_parent)
        scale = Vector3(scale.x * t->LocalScale.x, scale.y * t->LocalScale.y, scale.z * t->LocalScale.z);
    return scale;
}

Matrix4x4 Transform::LocalToWorldMatrix() const
{
    return Matrix4x4::TRS(Position(), Rotation(), LossyScale());
}

void Transform::SetRotation(Quaternion rotation)
{
    LocalRotation = m_parent != nullptr ? m_parent->Rotation().Inverse() * rotation : rotation;
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation)
{
    if (m_parent == nullptr)
        LocalPosition = position;
    else
    {
        // Undo the parent's translation, rotation and scale.
        const Vector3 offset = m_parent->Rotation().Inverse() * (position - m_parent->Position());
        const Vector3 scale = m_parent->LossyScale();
        LocalPosition = Vector3(scale.x != 0 ? offset.x / scale.x : 0.0f, scale.y != 0 ? offset.y / scale.y : 0.0f,
                                scale.z != 0 ? offset.z / scale.z : 0.0f);
    }
    SetRotation(rotation);
}

} // namespace Ruvadi::Engine
