#pragma once
// The place of a GameObject in the hierarchy: its parent, its children and its position, rotation and scale
// relative to the parent. Re-parenting and sibling moves call the engine's hierarchy callbacks. Main thread only.

#include "engine/Matrix4x4.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"

#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{

class GameObject;
class Scene;

class Transform
{
public:
    explicit Transform(GameObject& owner) : m_owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    [[nodiscard]] GameObject& Owner() const { return m_owner; }
    [[nodiscard]] Transform* Parent() const { return m_parent; }
    [[nodiscard]] const std::vector<Transform*>& Children() const { return m_children; }
    // Re-parents this transform (null makes it a root); a parent inside its own subtree is refused. Under a parent
    // of another scene the subtree moves into the parent's scene, as an object belongs to its root's scene; made a
    // root, it stays in the scene it is in.
    bool SetParent(Transform* parent);
    [[nodiscard]] bool IsChildOf(const Transform& other) const;
    // The place among the parent's children (0 for a root).
    [[nodiscard]] int GetSiblingIndex() const;
    // Moves among the siblings; the index is clamped to the children there are.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A descendant by path ("a/b": a direct child named a, then its direct child named b), or null.
    [[nodiscard]] Transform* Find(std::string_view path) const;

    Vector3 LocalPosition;
    Quaternion LocalRotation;
    Vector3 LocalScale{1.0f, 1.0f, 1.0f};

    // World-space values through the parent chain.
    [[nodiscard]] Vector3 Position() const;
    [[nodiscard]] Quaternion Rotation() const;
    // The product of the scales up the chain (exact without rotated non-uniform scales).
    [[nodiscard]] Vector3 LossyScale() const;
    [[nodiscard]] Matrix4x4 LocalToWorldMatrix() const;
    // Its inverse: from world space into this transform's space.
    [[nodiscard]] Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }
    // Sets the world position and rotation in one call (the local values are derived from the parent's).
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);
    void SetRotation(Quaternion rotation);

private:
    void MoveSubtreeToScene(Scene* scene);

    GameObject& m_owner;
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
};

} // namespace Ruvadi::Engine
