#pragma once
// An authored reference from a cutscene action to an actor of the same cutscene, with an offset, and its running
// form in one playback. The offset is read in one of three spaces: the world's; the ground plane facing the actor
// from a given origin (z towards the actor, x to its right, y up); or the actor's own rotation. A target that names
// no actor stands for its offset as a world position. Main thread only.
//
//     Target target;
//     target._actor = &door;
//     target._offsetCoordinateSpace = Target::OffsetCoordinateSpace::DirToTargetOnTargetXZPlane;
//     target._offset = {0, 0, -2};                                   // two units short of the door, seen from here
//     Target::Instance resolved = target.Instantiate(context);
//     const Engine::Vector3 goal = resolved.GetCalculatedPosition(here);

#include "core/LogGroup.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"

#include <string_view>

namespace Ruvadi::Engine
{
class Transform;
}

namespace Ruvadi::Cinematics
{

class AbstractActor;
class AbstractActorInstance;
class IPlaybackContext;

class Target
{
public:
    enum class OffsetCoordinateSpace
    {
        World = 0,
        DirToTargetOnTargetXZPlane = 1,
        TargetRotationSpace = 2,
    };

    // "CineTarget", from Error.
    [[nodiscard]] static Core::LogGroup& Log();

    class Instance
    {
    public:
        Instance() = default;
        Instance(const Target& data, AbstractActorInstance* actor) : _data(&data), _actor(actor) {}

        // The running actor, or null.
        [[nodiscard]] AbstractActorInstance* Actor() const { return _actor; }
        // The actor's Position plus the offset; the offset alone without an actor.
        [[nodiscard]] Engine::Vector3 Position() const;
        // The offset read in the target's space, as seen from origin (see the header's comment); without an actor
        // in the two actor spaces a warning and Position.
        [[nodiscard]] Engine::Vector3 GetCalculatedPosition(Engine::Vector3 origin) const;
        // The actor's Rotation; the identity without an actor.
        [[nodiscard]] Engine::Quaternion Rotation() const;
        // The transform of the actor's root object, or null.
        [[nodiscard]] Engine::Transform* Transform() const;

    private:
        const Target* _data = nullptr;
        AbstractActorInstance* _actor = nullptr;
    };

    [[nodiscard]] AbstractActor* Actor() const { return _actor; }
    // The running instance of the actor in this playback; no actor when none is named.
    [[nodiscard]] Instance Instantiate(IPlaybackContext& context) const;

    AbstractActor* _actor = nullptr;
    OffsetCoordinateSpace _offsetCoordinateSpace = OffsetCoordinateSpace::World;
    Engine::Vector3 _offset;
};

[[nodiscard]] std::string_view ToString(Target::OffsetCoordinateSpace space);

} // namespace Ruvadi::Cinematics
