#pragma once
// The base of the animation-event actions that send what they spawn from the model to its target (a projectile, a
// beam): the fields that say where it starts, and the steps of an event they share: the target context the event
// must carry, the attachable the model holds that the flight may start from, the placement at the start, and an
// instance of a template object. Like every action it is the template's own component and keeps no per-model state.
// Main thread only.
//
//     auto* targetContext = TargetContextOf(*src, ctx, Log());
//     const Start start = StartOf(*src);
//     Engine::Transform& from = Place(start, *attachable, object.GetTransform(), defaultAttach, Log());

#include "animation/events/IAnimEventAction.h"
#include "avatar/mesh/AttachPoint.h"
#include "boot/content/AssetReference.h"
#include "engine/Vector3.h"

#include <memory>

namespace Ruvadi::Avatar::Mesh
{
class IAttachable;
class IAttachPointProvider;
} // namespace Ruvadi::Avatar::Mesh
namespace Ruvadi::Animation::Events
{
class IAnimEventContextList;
class ProjectileTargetContext;
} // namespace Ruvadi::Animation::Events
namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::Animation::Effects
{

class TargetedSpawnAction : public Events::IAnimEventAction
{
public:
    Avatar::Mesh::AttachPoint _attachPointToSpawnAt;
    Avatar::Mesh::AttachPoint _attachPointRotationOverride = Avatar::Mesh::AttachPoint::None;
    Engine::Vector3 _localPosition;
    Engine::Vector3 _localRotation; // Euler degrees
    // The attachable, held by the model at that point, that the flight starts from instead of the model.
    Boot::Content::AssetReference _attachableToSpawnOn;
    Avatar::Mesh::AttachPoint _attachableToSpawnOnAttachPoint = Avatar::Mesh::AttachPoint::None;

protected:
    // Where an event's flight starts: the model, or the attachable it holds; with its attach points (null when it
    // has none).
    struct Start
    {
        Engine::Transform* Source = nullptr;
        Avatar::Mesh::IAttachPointProvider* Provider = nullptr;
    };

    explicit TargetedSpawnAction(Avatar::Mesh::AttachPoint spawnAt) : _attachPointToSpawnAt(spawnAt) {}

    // The event's target context; null, with a warning on log naming src, when the event carries none.
    [[nodiscard]] static Events::ProjectileTargetContext*
    TargetContextOf(const Engine::Transform& src, Events::IAnimEventContextList* ctx, const Core::LogGroup& log);
    // The attachable src holds at _attachableToSpawnOn when it holds one, else src.
    [[nodiscard]] Start StartOf(Engine::Transform& src) const;
    // Places what the event spawned: its attachable at _attachPointToSpawnAt when the start has attach points,
    // else object under the start, at the local offset. Gives the transform the flight starts from.
    Engine::Transform& Place(const Start& start, Avatar::Mesh::IAttachable& attachable, Engine::Transform& object,
                             Avatar::Mesh::AttachPoint defaultAttach, const Core::LogGroup& log) const;
    // An instance of a template object: its mesh assembler's instance (null when that makes none), or a clone.
    [[nodiscard]] Engine::GameObject* InstanceOf(Engine::GameObject& templateObject) const;
    // The event as the callbacks that run after it keep it (null without one).
    [[nodiscard]] static std::shared_ptr<const Engine::FiredAnimationEvent>
    KeptEvent(const Engine::FiredAnimationEvent* e);
    // Copies these fields onto a clone.
    void CopyTargetedFieldsTo(TargetedSpawnAction& copy) const;
};

} // namespace Ruvadi::Animation::Effects
