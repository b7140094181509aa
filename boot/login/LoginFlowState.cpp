#include "boot/login/LoginFlowState.h"

#include "boot/login/LoginStateMachine.h"
#include "engine/GameObject.h"

namespace Ruvadi::Boot::Login
{

void LoginFlowState::ShowScreen()
{
    if (m_screen != nullptr && !m_screen->IsDestroyed())
        m_screen->SetActive(true);
}

void LoginFlowState::HideScreen()
{
    if (m_screen != nullptr && !m_screen->IsDestroyed())
        m_screen->SetActive(false);
}

Corvane::StateMachine::LoginStateMachine& LoginFlowState::Machine() const
{
    return Corvane::StateMachine::LoginStateMachine::Instance(GetRuntime());
}

void LoginFlowState::OnDestroy()
{
    Machine().Forget(this);
}

} // namespace Ruvadi::Boot::Login
