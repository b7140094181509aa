#pragma once
// What actors and actions see of the playback that runs them: whether it runs without the live game (a
// simulation: actions skip their live-game effects), the current segment (-1 before the start), the root every
// object of the playback hangs under, the maps from authored actors and actions to their running instances, and
// the segment control that actions use. Main thread only.
//
//     auto* target = context.GetActorInstance(*m_targetActor);   // null when that actor is not in the playback
//     context.EndSegment(0);                                      // ends the whole playback after this tick

#include "core/Result.h"

namespace Ruvadi::Engine
{
class Transform;
}

namespace Ruvadi::Cinematics
{

class AbstractAction;
class AbstractActionInstance;
class AbstractActor;
class AbstractActorInstance;

class IPlaybackContext
{
public:
    virtual ~IPlaybackContext() = default;

    [[nodiscard]] virtual bool IsSimulation() const = 0;
    [[nodiscard]] virtual int SegmentId() const = 0;
    // Null in a simulation without scene objects.
    [[nodiscard]] virtual Engine::Transform* Root() const = 0;
    // A second instance for the same actor is refused; the playback then ends (its completion is reported).
    virtual Core::Result<void> AddActorInstance(const AbstractActor& actor, AbstractActorInstance& instance) = 0;
    // Null for an actor that has no instance in this playback (logged; the playback ends).
    [[nodiscard]] virtual AbstractActorInstance* GetActorInstance(const AbstractActor& actor) = 0;
    // A second instance for the same action is refused; the playback then ends (its completion is reported).
    virtual Core::Result<void> AddActionInstance(const AbstractAction& action, AbstractActionInstance& instance) = 0;
    // Null for an action that has no instance in this playback (logged; the playback ends).
    [[nodiscard]] virtual AbstractActionInstance* GetActionInstance(const AbstractAction& action) = 0;
    // The k-th actor instance in authored order; null at or past the count.
    [[nodiscard]] virtual AbstractActorInstance* EnumActors(int k) = 0;
    // The successor to take when the current segment ends; does not end it.
    virtual void SetNextSegment(int nextSegmentId) = 0;
    // SetNextSegment, and the current segment ends at the end of the tick in progress (or of the next tick when
    // called outside one), even while actors still run. EndSegment(0) ends the playback.
    virtual void EndSegment(int nextSegmentId) = 0;
};

} // namespace Ruvadi::Cinematics
