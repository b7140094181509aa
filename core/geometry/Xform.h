#pragma once
// A position, rotation and uniform scale: the transform value that cutscenes, combat visuals and attach points keep
// and apply.

#include "engine/Matrix4x4.h"
#include "engine/Quaternion.h"
#include "engine/Transform.h"
#include "engine/Vector3.h"

namespace Ruvadi::Core::Geometry
{

struct Xform
{
    Engine::Vector3 Position;
    Engine::Quaternion Rotation;
    float Scale = 1.0f;

    // World position, world rotation and the x component of the world (lossy) scale.
    [[nodiscard]] static Xform FromWorldTransform(const Engine::Transform& t);
    // Sets the world position and rotation; the local scale becomes Scale over the parent's world x scale.
    void ToWorldTransform(Engine::Transform& t) const;
    // The translation column, the rotation and the x component of the lossy scale of the matrix.
    [[nodiscard]] static Xform FromMatrix(const Engine::Matrix4x4& m);
    // The translation-rotation-scale matrix with (Scale, Scale, Scale).
    [[nodiscard]] Engine::Matrix4x4 ToMatrix() const;
};

} // namespace Ruvadi::Core::Geometry
