/*
 * Gives the login steps their common handling of a borrowed screen object, one back listener and
 * the machine's stack.
 */
#include "boot/login/LoginFlowState.h"

#include "boot/login/LoginStateMachine.h"
#include "engine/GameObject.h"

namespace Ruvadi::Boot::Login
{

void LoginFlowState::ShowScreen()
{
    // The screen belongs to the scene and can be destroyed before this state is, so the pointer
    // alone is not enough.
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

void LoginFlowState::ListenToBack(Engine::UiEvent<>* dismissed, std::function<void()> onBack)
{
    // A second call while a listener is held is ignored; otherwise the first listener's id would
    // be overwritten and it could no longer be removed.
    if (dismissed == nullptr || m_back != nullptr)
        return;
    m_back = dismissed;
    m_backListener = dismissed->AddListener(std::move(onBack));
}

void LoginFlowState::StopListeningToBack()
{
    if (m_back != nullptr)
        m_back->RemoveListener(m_backListener);
    m_back = nullptr;
}

} // namespace Ruvadi::Boot::Login
