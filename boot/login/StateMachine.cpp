/*
 * Keeps a stack of borrowed state pointers and calls the states' hooks around each change. The
 * stack is updated before the incoming state's hook runs, so Enter and Activate already see their
 * own state as the current one.
 */
#include "boot/login/StateMachine.h"

#include <algorithm>

namespace Corvane::StateMachine
{

State* StateMachine::CurrentState() const
{
    return m_activeStates.empty() ? nullptr : m_activeStates.back();
}

void StateMachine::SetState(State* state)
{
    if (state == nullptr)
        return;
    if (auto* current = CurrentState())
        current->Exit();
    m_activeStates.push_back(state);
    state->Enter();
}

void StateMachine::PushState(State* state)
{
    if (state == nullptr)
        return;
    if (auto* current = CurrentState())
        current->Deactivate();
    m_activeStates.push_back(state);
    state->Enter();
}

void StateMachine::PopState()
{
    if (m_activeStates.empty())
        return;
    State* top = m_activeStates.back();
    // Removed before Exit, so CurrentState gives the state below while the old top cleans up.
    m_activeStates.pop_back();
    top->Exit();
    if (auto* current = CurrentState())
        current->Activate();
}

void StateMachine::ClearState()
{
    m_activeStates.clear();
}

void StateMachine::Reset()
{
    m_activeStates.clear();
}

void StateMachine::Forget(const State* state)
{
    std::erase(m_activeStates, state);
}

} // namespace Corvane::StateMachine
