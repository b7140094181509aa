#pragma once
// A joint's local pose (position, rotation, scale under its parent), and what a bake records of an avatar's root
// while it takes the avatar over: its parent and pose. Plain values.

#include "engine/Quaternion.h"
#include "engine/Vector3.h"

namespace Ruvadi::Engine
{
class Transform;
}

namespace Ruvadi::Avatar
{

struct TransformPose
{
    Engine::Vector3 LocalPosition;
    Engine::Quaternion LocalRotation = Engine::Quaternion::Identity();
    Engine::Vector3 LocalScale{1.0f, 1.0f, 1.0f};
};

struct TransformRestoreData
{
    Engine::Transform* Parent = nullptr;
    TransformPose Pose;
};

} // namespace Ruvadi::Avatar
