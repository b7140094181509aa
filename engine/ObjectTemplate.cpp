/*
 * Builds a fresh object tree with the stored builder and hangs it under a parent. The parent's
 * scene is active only while the builder runs; the previous one is put back before the tree is
 * parented. The overload that takes a pose goes through the first one, then sets the root's world
 * pose.
 */
#include "engine/ObjectTemplate.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Transform.h"

namespace Ruvadi::Engine
{

GameObject& ObjectTemplate::Instantiate(Runtime& runtime, Transform* parent, InstantiateSpace space) const
{
    // Built in the parent's scene, whichever scene is active, so that the tree goes with its parent.
    Scene& active = runtime.ActiveScene();
    Scene* home = parent != nullptr ? parent->Owner().GetScene() : nullptr;
    if (home != nullptr)
        runtime.SetActiveScene(*home);
    GameObject& made = m_builder(runtime);
    runtime.SetActiveScene(active);
    ++m_instances;
    auto& transform = made.GetTransform();
    // Read before the parent changes, since the world pose then depends on the new parent. A root
    // built at x 3 under an unrotated, unscaled parent at x 10 ends at world x 13 with its local
    // pose kept, and at 3 with its world pose kept.
    const Vector3 position = transform.Position();
    const Quaternion rotation = transform.Rotation();
    transform.SetParent(parent);
    if (space == InstantiateSpace::KeepWorldPose)
        transform.SetPositionAndRotation(position, rotation);
    return made;
}

GameObject& ObjectTemplate::Instantiate(Runtime& runtime, Vector3 position, Quaternion rotation,
                                        Transform* parent) const
{
    GameObject& made = Instantiate(runtime, parent, InstantiateSpace::KeepLocalPose);
    made.GetTransform().SetPositionAndRotation(position, rotation);
    return made;
}

} // namespace Ruvadi::Engine
