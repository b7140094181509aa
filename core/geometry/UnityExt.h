#pragma once
// Small helpers on engine value types that feature code shares.

#include "engine/Transform.h"
#include "engine/Vector3.h"

namespace Ruvadi::Core::Geometry
{

class UnityExt
{
public:
    // The direction on the ground plane: (x, 0, z) made unit length. Unchanged when x and z are both 0 (a purely
    // vertical vector), the zero vector when the ground part is too short to give a direction.
    [[nodiscard]] static Engine::Vector3 Flatten(Engine::Vector3 v);
    // Destroys every direct child's object (with its subtree): deferred to the end of the frame while a frame runs,
    // at once otherwise. The children are collected first, so destruction cannot disturb the walk.
    static void DestroyAllChildren(Engine::Transform* transform);
};

} // namespace Ruvadi::Core::Geometry
