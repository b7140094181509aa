/*
 * Drives the kid-safe form from Enter to Exit and turns its clicks into a login, a web page or a
 * pop. A submit goes through the root to the waiting state, while back and a failed login both pop
 * the machine. The URLs and the client id are settings that must be filled in first: a click whose
 * URL is empty does nothing.
 */
#include "boot/login/SuperAwesomeLoginState.h"

#include "boot/login/LoginChoiceState.h"
#include "boot/login/LoginState.h"
#include "boot/login/LoginStateMachine.h"
#include "boot/login/SuperAwesomeAuthState.h"
#include "boot/login/SuperAwesomeLoginGui.h"
#include "engine/Runtime.h"
#include "engine/UrlOpener.h"
#include "login/providers/SuperAwesomeUtil.h"

namespace Ruvadi::Boot::Login
{

void SuperAwesomeLoginState::Enter()
{
    if (m_wiring.Form == nullptr)
        return;
    m_wiring.Form->Init(m_wiring.Choice != nullptr ? m_wiring.Choice->CurrentLoginPath : LoginPath::Unknown);
    ListenToBack(&m_wiring.Form->Dismissed, [this] { ClickBack(); });
}

void SuperAwesomeLoginState::Exit()
{
    if (m_wiring.Form == nullptr)
        return;
    // Comes before Dismiss, which invokes the very event this state listens to; with the listener
    // still attached, ClickBack would pop the machine a second time.
    StopListeningToBack();
    m_wiring.Form->Dismiss();
}

void SuperAwesomeLoginState::SubmitLogin(const std::string& username, const std::string& password)
{
    if (m_wiring.AuthState == nullptr || m_wiring.Root == nullptr)
        return;
    // The waiting state is made active first, so the login does not start while the form is still
    // the active step.
    m_wiring.Root->SetActiveSubstate(m_wiring.AuthState);
    m_wiring.AuthState->SubmitCredentials(username, password);
}

void SuperAwesomeLoginState::ClickRegister()
{
    if (registrationUrl.empty())
        return;
    Corvane::Platform::Auth::RegistrationUrlOptions options(superAwesomeClientId);
    options.RequiredPermissions = {"location"};
    if (m_wiring.Root != nullptr && m_wiring.Root->IsBirthdateValid())
        options.DateOfBirth = m_wiring.Root->Birthdate();
    GetRuntime().Extension<Engine::UrlOpener>().OpenURL(
        Corvane::Platform::Auth::SuperAwesomeUtil::GetRegistrationUrl(registrationUrl, options));
}

void SuperAwesomeLoginState::ClickForgotPassword()
{
    if (forgotPasswordUrl.empty())
        return;
    GetRuntime().Extension<Engine::UrlOpener>().OpenURL(Corvane::Platform::Auth::SuperAwesomeUtil::GetForgotPasswordUrl(
        forgotPasswordUrl, Corvane::Platform::Auth::ForgotPasswordUrlOptions(superAwesomeClientId)));
}

void SuperAwesomeLoginState::ClickBack()
{
    Machine().PopState();
}

void SuperAwesomeLoginState::AuthFailed()
{
    Machine().PopState();
}

} // namespace Ruvadi::Boot::Login
