#pragma once
// The runtime of one authored cutscene action: waits for its start frame, then ticks against its actor's instance
// until it reports Done, when the cutscene disposes it and drops it from its segment. Main thread only.
//
//     const ActionState state = action->Tick(actorInstance, frame);

#include "cinematics/api/ActionState.h"

namespace Ruvadi::Cinematics
{

class AbstractActorInstance;

class AbstractActionInstance
{
public:
    AbstractActionInstance() = default;
    virtual ~AbstractActionInstance() = default;
    AbstractActionInstance(const AbstractActionInstance&) = delete;
    AbstractActionInstance& operator=(const AbstractActionInstance&) = delete;

    // Waiting before the start frame and while disabled; DoTick's state from then on.
    ActionState Tick(AbstractActorInstance& dest, int frame)
    {
        if (!Enabled || frame < m_startFrame)
            return ActionState::Waiting;
        return DoTick(dest, frame);
    }
    [[nodiscard]] int StartFrame() const { return m_startFrame; }
    // The absolute frame the playback worked out from the authored start and the actions before it.
    void SetStartFrame(int frame) { m_startFrame = frame; }
    virtual void Dispose() {}

    bool Enabled = true;

protected:
    virtual ActionState DoTick(AbstractActorInstance& dest, int frame) = 0;

private:
    int m_startFrame = 0;
};

} // namespace Ruvadi::Cinematics
