/*
 * Maps one provider value to a state name and to a login call, and ties that login's lifetime to
 * the state's stay on the stack. Enter connects the screen's back event before it starts anything,
 * and Exit undoes both. The outcome of the login is not handled here; the only way on that this
 * state takes itself is ClickBack, through the login choice.
 */
#include "boot/login/ProviderAuthState.h"

#include "boot/IAuthManager.h"
#include "boot/login/LoginChoiceState.h"
#include "boot/login/PendingAuthGuiController.h"
#include "core/Singleton.h"
#include "telemetry/api/IRuvadiPreloginTelemetry.h"

namespace Ruvadi::Boot::Login
{

// The views point at string literals, so they stay valid after the state is destroyed.
std::string_view ProviderAuthState::Name() const
{
    switch (m_provider)
    {
    case AuthTokenProvider::Google:
        return "GoogleAuthState";
    case AuthTokenProvider::Facebook:
        return "FacebookAuthState";
    case AuthTokenProvider::Apple:
        return "AppleAuthState";
    case AuthTokenProvider::Guest:
        return "GuestAuthState";
    default:
        return "ProviderAuthState";
    }
}

void ProviderAuthState::Enter()
{
    // A guest login is not recorded as an attempt to create an account or sign in.
    if (m_provider != AuthTokenProvider::Guest)
        if (auto* telemetry = Core::Singleton<Telemetry::IRuvadiPreloginTelemetry>::Get()) // Get: none, none recorded
            telemetry->RecordLoginCreateAccountOrTrySignIn();
    // Connected before the login starts, so back already works when the screen appears; without a
    // wired screen a null event is passed.
    ListenToBack(m_pending != nullptr ? &m_pending->Dismissed : nullptr, [this] { ClickBack(); });
    // The Facebook login shows its waiting screen first; the others start the login first.
    if (m_provider == AuthTokenProvider::Facebook)
    {
        ShowScreen();
        StartLogin();
        return;
    }
    StartLogin();
    ShowScreen();
}

void ProviderAuthState::StartLogin()
{
    auto* auth = Core::Singleton<Boot::IAuthManager>::Get(); // Get: none in a run without logins
    // Without a login system no login starts, yet Enter still shows the screen and the player can
    // go back.
    if (auth == nullptr)
        return;
    switch (m_provider)
    {
    case AuthTokenProvider::Google:
        auth->DoLoginGoogle();
        break;
    case AuthTokenProvider::Facebook:
        auth->DoLoginFacebook();
        break;
    case AuthTokenProvider::Apple:
        auth->DoLoginApple();
        break;
    case AuthTokenProvider::Guest:
        auth->DoLoginGuest();
        break;
    default:
        break;
    }
}

void ProviderAuthState::Exit()
{
    // Called on every exit, whether the player went back, the login finished or StartLogin started
    // nothing.
    if (auto* auth = Core::Singleton<Boot::IAuthManager>::Get()) // Get: none in a run without logins
        auth->CancelPendingLogin();
    StopListeningToBack();
    HideScreen();
}

void ProviderAuthState::ClickBack()
{
    if (m_loginChoice != nullptr)
        m_loginChoice->ReturnFromSubstate();
}

} // namespace Ruvadi::Boot::Login
