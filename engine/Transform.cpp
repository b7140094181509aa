/*
 * Keeps the links between parents and children and works out world values from the local ones.
 * Nothing is cached: each world query walks the parent chain, so a changed local value shows at
 * the next call. A child's m_parent and its parent's m_children must agree, which SetParent
 * maintains by changing both before it tells the runtime.
 */
#include "engine/Transform.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"

#include <algorithm>
#include <array>
#include <vector>

namespace Ruvadi::Engine
{

bool Transform::SetParent(Transform* parent)
{
    // Refusing itself and its descendants keeps the hierarchy free of cycles, which the loops up
    // the parent chain need in order to end.
    if (parent == this || (parent != nullptr && parent->IsChildOf(*this)))
        return false;
    if (m_parent != nullptr)
    {
        auto& siblings = m_parent->m_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    Transform* const oldParent = m_parent;
    m_parent = parent;
    if (parent != nullptr)
        parent->m_children.push_back(this);
    // The scene is changed before the enabled state is refreshed and the callbacks run, so they
    // meet the object in its new scene.
    if (parent != nullptr && parent->m_owner.m_scene != m_owner.m_scene)
        MoveSubtreeToScene(parent->m_owner.m_scene);
    if (oldParent != parent)
    {
        // Under an inactive parent the subtree is inactive in the hierarchy (its components disabled), under an
        // active one it is active again: as if the parent's flag had changed.
        m_owner.RefreshEnabledState();
        Runtime& runtime = m_owner.GetRuntime();
        runtime.NotifyParentChanged(m_owner);
        if (oldParent != nullptr)
            runtime.NotifyChildrenChanged(oldParent->m_owner);
        if (parent != nullptr)
            runtime.NotifyChildrenChanged(parent->m_owner);
    }
    return true;
}

void Transform::MoveSubtreeToScene(Scene* scene)
{
    m_owner.m_scene = scene;
    for (Transform* child : m_children)
        child->MoveSubtreeToScene(scene);
}

// Found by a linear search on each call, since no index is stored.
int Transform::GetSiblingIndex() const
{
    if (m_parent == nullptr)
        return 0;
    const auto& siblings = m_parent->m_children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index)
{
    if (m_parent == nullptr)
        return;
    auto& siblings = m_parent->m_children;
    const int current = GetSiblingIndex();
    // This transform is itself among the siblings, so the upper bound is at least 0.
    const int target = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (current == target)
        return;
    // The target is the place in the final order: moving A to 2 in A B C D leaves B C D, then
    // gives B C A D.
    siblings.erase(siblings.begin() + current);
    siblings.insert(siblings.begin() + target, this);
    m_owner.GetRuntime().NotifyChildrenChanged(m_parent->m_owner);
}

void Transform::SetAsLastSibling()
{
    if (m_parent != nullptr)
        SetSiblingIndex(static_cast<int>(m_parent->m_children.size()) - 1);
}

// Walks one name per turn; the first child with a matching name is taken, without trying later
// ones of the same name. An empty path gives this transform itself, and "a/" gives the same as
// "a".
Transform* Transform::Find(std::string_view path) const
{
    const Transform* at = this;
    while (at != nullptr && !path.empty())
    {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const auto& children = at->m_children;
        const auto found = std::find_if(children.begin(), children.end(),
                                        [name](const Transform* child) { return child->m_owner.Name() == name; });
        at = found != children.end() ? *found : nullptr;
    }
    return const_cast<Transform*>(at);
}

// The test starts at the parent, so a transform is not a child of itself.
bool Transform::IsChildOf(const Transform& other) const
{
    for (const Transform* t = m_parent; t != nullptr; t = t->m_parent)
        if (t == &other)
            return true;
    return false;
}

Vector3 Transform::Position() const
{
    if (m_parent == nullptr) // most objects of a scene are roots: no chain to walk
        return LocalPosition;
    // Each parent's matrix applied from the nearest one outwards, without recursion (a deep chain must not exhaust
    // the stack); the same operations as composing the parent's world matrix.
    // Chains of a usual depth are gathered on the stack; only deeper ones allocate.
    if (m_parent == nullptr)
        return LocalPosition;
    constexpr std::size_t kShallow = 16;
    std::array<const Transform*, kShallow> shallow{};
    std::vector<const Transform*> deep;
    std::size_t depth = 0;
    for (const Transform* t = this; t != nullptr; t = t->m_parent, ++depth)
    {
        if (depth < kShallow)
            shallow[depth] = t;
        else
        {
            // Reached at the 17th transform: the 16 gathered so far are copied over once, so deep
            // then holds the whole chain in order.
            if (deep.empty())
                deep.assign(shallow.begin(), shallow.end());
            deep.push_back(t);
        }
    }
    const Transform* const* chain = deep.empty() ? shallow.data() : deep.data();
    // The last entry is the root, whose local position is its world position.
    Vector3 position = chain[depth - 1]->LocalPosition;
    for (std::size_t i = depth - 1; i > 0; --i)
    {
        const Transform* parent = chain[i];
        // Before this step position is the world position of chain[i], afterwards that of chain[i
        // - 1]. With a root, a parent and this transform, i = 2 places the parent and i = 1 this
        // one.
        position = Matrix4x4::TRS(position, parent->Rotation(), parent->LossyScale())
                       .MultiplyPoint(chain[i - 1]->LocalPosition);
    }
    return position;
}

Quaternion Transform::Rotation() const
{
    Quaternion rotation = LocalRotation;
    // Each ancestor multiplies from the left, so the child's own rotation is applied first.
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
    // Solves world = parent * local for the local rotation.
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
        // With an unrotated parent at x = 10 and scale 2, world x = 14 gives offset 4 and local x
        // = 2. An axis with scale 0 cannot be undone, so its local value becomes 0 instead of a
        // division by zero.
        LocalPosition = Vector3(scale.x != 0 ? offset.x / scale.x : 0.0f, scale.y != 0 ? offset.y / scale.y : 0.0f,
                                scale.z != 0 ? offset.z / scale.z : 0.0f);
    }
    SetRotation(rotation);
}

} // namespace Ruvadi::Engine
