#pragma once
// The place of a GameObject in the hierarchy: its parent, its children and its position relative to the parent
// (translation only: the headless engine needs no rotation or scale yet). Main thread only.

#include <vector>

namespace Ruvadi::Engine
{

class GameObject;

struct Vector3
{
    float X = 0;
    float Y = 0;
    float Z = 0;
    bool operator==(const Vector3&) const = default;
};

class Transform
{
public:
    explicit Transform(GameObject& owner) : m_owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    [[nodiscard]] GameObject& Owner() const { return m_owner; }
    [[nodiscard]] Transform* Parent() const { return m_parent; }
    [[nodiscard]] const std::vector<Transform*>& Children() const { return m_children; }
    // Re-parents this transform (null makes it a root); a parent inside its own subtree is refused.
    bool SetParent(Transform* parent);
    [[nodiscard]] bool IsChildOf(const Transform& other) const;

    Vector3 LocalPosition;
    [[nodiscard]] Vector3 Position() const;

private:
    GameObject& m_owner;
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
};

} // namespace Ruvadi::Engine
