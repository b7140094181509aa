#pragma once
// The base of the AR sequence's state objects: one scene object per SequenceState, carrying one subclass. The
// SequenceRunner keeps exactly the current state's object active; a state does its work when its object is activated
// (OnActivated) and deactivated (OnDeactivated), and while active through the engine's per-frame calls. Main thread.

#include "economy/packopening/SequenceState.h"
#include "engine/Component.h"
#include "engine/ObjectRef.h"

namespace Ruvadi::Economy::PackOpening
{

class SequenceRunner;

class MainState : public Engine::Component
{
public:
    explicit MainState(SequenceState state) : m_State(state) {}

    [[nodiscard]] SequenceState State() const { return m_State; }
    // The runner this state serves (the runner sets itself on the states it is given).
    void SetRunner(SequenceRunner* runner);
    // Null without a runner or once the runner's object is gone.
    [[nodiscard]] SequenceRunner* Runner() const;

protected:
    virtual void OnActivated() {}
    virtual void OnDeactivated() {}

    void OnEnable() final { OnActivated(); }
    void OnDisable() final { OnDeactivated(); }

private:
    SequenceState m_State;
    Engine::ObjectRef m_runnerObject;
    SequenceRunner* m_sequenceRunner = nullptr; // valid only while m_runnerObject reads as live
};

// The state that only marks the end.
class SequenceCompleteState final : public MainState
{
public:
    SequenceCompleteState() : MainState(SequenceState::SequenceComplete) {}
};

} // namespace Ruvadi::Economy::PackOpening
