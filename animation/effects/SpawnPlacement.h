#pragma once
// Where the projectile and beam actions put what they spawn. On a model with attach points the spawned object's
// attachable is attached at the action's point (the dispatcher's default for _Use_Default), placed by the action's
// local offset and turned to the override point's rotation when the model has it, then detached again, so it keeps
// that world pose; the flight starts from the attach point. On a model without attach points the object goes under
// the model's root at the local offset. Main thread only.

#include "avatar/mesh/AttachPoint.h"
#include "engine/Vector3.h"

#include <string_view>

namespace Ruvadi::Avatar::Mesh
{
class IAttachable;
class IAttachPointProvider;
} // namespace Ruvadi::Avatar::Mesh
namespace Ruvadi::Core
{
class LogGroup;
}
namespace Ruvadi::Engine
{
class Transform;
}

namespace Ruvadi::Animation::Effects
{

struct SpawnPlacement
{
    Avatar::Mesh::AttachPoint Point = Avatar::Mesh::AttachPoint::_Use_Default;
    Avatar::Mesh::AttachPoint RotationOverride = Avatar::Mesh::AttachPoint::None;
    Engine::Vector3 LocalPosition;
    Engine::Vector3 LocalRotation; // Euler degrees

    // Places attachable through the provider and gives the transform the flight starts from (src when the attach
    // point has no parent). A point that stays _Use_Default is warned about on log under the action's name.
    Engine::Transform& AtAttachPoint(Avatar::Mesh::IAttachPointProvider& provider,
                                     Avatar::Mesh::IAttachable& attachable, Engine::Transform& src,
                                     Avatar::Mesh::AttachPoint defaultAttach, std::string_view actionName,
                                     const Core::LogGroup& log) const;
    // Puts object under src at the local offset.
    void UnderRoot(Engine::Transform& object, Engine::Transform& src) const;
};

} // namespace Ruvadi::Animation::Effects
