#pragma once
// A stack of active states whose top is the current state. Unlike the core's id-keyed state machine it holds the
// states themselves (borrowed: each state outlives its time on the stack or leaves it first), so a flow pushes the
// state objects it is wired to. Main thread only.
//
//     machine.PushState(&ageGate);   // Deactivate on the old top, then Enter on the new one
//     machine.PopState();            // Exit on the top, then Activate on the one below

#include "boot/login/State.h"

#include <cstddef>
#include <vector>

namespace Corvane::StateMachine
{

class StateMachine
{
public:
    StateMachine() = default;
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;
    virtual ~StateMachine() = default;

    // The top of the stack, or null when it is empty.
    [[nodiscard]] State* CurrentState() const;
    // Exit on the current state (which stays on the stack), push, Enter. Null is ignored.
    void SetState(State* state);
    // Deactivate on the current state, push, Enter. Null is ignored.
    void PushState(State* state);
    // Pops the top and exits it, then activates the new top; nothing on an empty stack.
    void PopState();
    // Empty the stack without calling any state.
    void ClearState();
    void Reset();
    // Removes every entry of a state that goes away, without calling it (a destroyed state is never called again).
    void Forget(const State* state);

    [[nodiscard]] std::size_t Depth() const { return m_activeStates.size(); }
    [[nodiscard]] const std::vector<State*>& Stack() const { return m_activeStates; }

private:
    std::vector<State*> m_activeStates;
};

} // namespace Corvane::StateMachine
