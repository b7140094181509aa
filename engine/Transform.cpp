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
    Vector3 position = LocalPosition;
    for (const Transform* t = m_parent; t != nullptr; t = t->m_parent)
    {
        position.X += t->LocalPosition.X;
        position.Y += t->LocalPosition.Y;
        position.Z += t->LocalPosition.Z;
    }
    return position;
}

} // namespace Ruvadi::Engine
