#include "boot/login/SuperAwesomeAuthState.h"

#include "boot/IAuthManager.h"
#include "boot/login/LoginStateMachine.h"
#include "boot/login/PendingAuthGuiController.h"
#include "core/Singleton.h"
#include "telemetry/api/IRuvadiPreloginTelemetry.h"

namespace Ruvadi::Boot::Login
{

void SuperAwesomeAuthState::Enter()
{
    ListenToBack(m_pending != nullptr ? &m_pending->Dismissed : nullptr, [this] { ClickBack(); });
    ShowScreen();
}

void SuperAwesomeAuthState::Exit()
{
    if (auto* auth = Core::Singleton<Boot::IAuthManager>::Get()) // Get: none in a run without logins
        auth->CancelPendingLogin();
    StopListeningToBack();
    HideScreen();
}

void SuperAwesomeAuthState::SubmitCredentials(const std::string& username, const std::string& password)
{
    if (auto* telemetry = Core::Singleton<Telemetry::IRuvadiPreloginTelemetry>::Get()) // Get: none, nothing recorded
        telemetry->RecordLoginCreateAccountOrTrySignIn();
    if (auto* auth = Core::Singleton<Boot::IAuthManager>::Get()) // Get: none in a run without logins
        auth->DoLoginSuperAwesome(username, password);
}

void SuperAwesomeAuthState::ClickBack()
{
    if (auto* auth = Core::Singleton<Boot::IAuthManager>::Get()) // Get: none in a run without logins
        auth->CancelPendingLogin();
    Machine().PopState();
}

} // namespace Ruvadi::Boot::Login
