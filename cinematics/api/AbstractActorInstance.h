#pragma once
// The runtime of one cutscene actor in one playback, and the attribute list its actions write to. Each frame of a
// segment the playback calls OnTickStart, ticks the actor's actions against it, then OnTickDone; Dispose ends the
// playback's use of it (and every subscription an action left with it). Main thread only.
//
//     actor.OnTickStart();
//     action.Tick(actor, frame);
//     actor.OnTickDone();

#include "cinematics/api/IAttributeList.h"
#include "core/ChList.h"

#include <utility>

namespace Ruvadi::Engine
{
class GameObject;
}

namespace Ruvadi::Cinematics
{

class AbstractActorInstance : public IAttributeList
{
public:
    AbstractActorInstance() = default;
    AbstractActorInstance(const AbstractActorInstance&) = delete;
    AbstractActorInstance& operator=(const AbstractActorInstance&) = delete;
    ~AbstractActorInstance() override { m_kept.Dispose(); }

    // The scene object the actor moves (its camera or model), or null in a simulation.
    [[nodiscard]] virtual Engine::GameObject* RootObject() const { return nullptr; }
    virtual void OnTickStart() {}
    virtual void OnTickDone() {}
    // Overrides end with the base's: the subscriptions kept here end with the instance's use.
    virtual void Dispose() { m_kept.Dispose(); }

    // A subscription that writes to this instance: ends when the instance is disposed, never later.
    void KeepUntilDisposed(Core::ChList subscription) { m_kept.Move(std::move(subscription)); }

private:
    Core::ChList m_kept;
};

} // namespace Ruvadi::Cinematics
