/*
 * Plays the user's part by polling and by callbacks. BeforeFrame watches system statuses and
 * starts logins, while the auth listener only records how a login ended, as flags in the shared
 * State that the next BeforeFrame acts on. SignIn picks between the cached login, the age gate and
 * the login asked for; SignInAsAsked dispatches the last. Start comes first and needs the auth
 * manager in place, since without its listener no outcome is recorded.
 */
#include "app/ScriptedPlayer.h"

#include "app/AppLog.h"
#include "boot/EvtMirrinLocationAndroidPrompt.h"
#include "boot/IAuthManager.h"
#include "core/ISystemManager.h"
#include "core/LogGroup.h"
#include "core/PlayerPrefsHelper.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/Runtime.h"
#include "login/api/AuthProviderIds.h"
#include "login/api/IAuthService.h"
#include "login/providers/AgeGate.h"

#include <utility>

namespace Ruvadi::App
{
namespace
{
using Corvane::Platform::Mirrin::AuthEvent;
using Ids = Corvane::Platform::Auth::AuthProviderIds;

// An unknown name and a missing system manager both read as Boot, which callers waiting for Up
// treat as not there yet.
Core::SystemStatus StatusOf(std::string_view name)
{
    // Get: a run whose boot failed has no system manager.
    if (const auto* systems = Core::Singleton<Core::ISystemManager>::Get())
        for (const auto& info : systems->AllSystemStatusesInfo())
            if (info.SystemName == name)
                return info.Status;
    return Core::SystemStatus::Boot;
}
} // namespace

// Kept behind a shared pointer so that the auth listener can hold it weakly and do nothing once
// the player is gone.
struct ScriptedPlayer::State
{
    enum class Login
    {
        None,
        Cached,
        Asked,
    };
    // The login whose outcome is awaited. While it is None the listener ignores auth events, so
    // those of logins started elsewhere are not counted.
    Login Pending = Login::None;
    // A cached login that did not authorise gives way to the login asked for, at the next frame.
    bool FallBack = false;
    // Set by an authorised login when a link was asked for, and used up by the next BeforeFrame.
    bool LinkDue = false;
    bool Linked = false;
    bool GaveUp = false;
    bool LoggedOut = false;
    int Authorized = 0;
    // The status seen at the previous frame, kept to detect the moment the boot sequence comes up.
    Core::SystemStatus BootSequence = Core::SystemStatus::Boot;
    std::optional<Core::IAuthManager::ListenerId> Listener;
    // The age gate of the first login of the data folder while its query runs; asked once a run.
    std::shared_ptr<Corvane::Platform::Auth::AgeGate> AgeGate;
    bool AgeGateAsked = false;
};

ScriptedPlayer::ScriptedPlayer(AppOptions options, StartAgeGate startAgeGate, KidSafeRoad::Account kidSafe)
    : m_options(std::move(options)), m_startAgeGate(std::move(startAgeGate)), m_kidSafe(std::move(kidSafe)),
      m_state(std::make_shared<State>())
{
}

ScriptedPlayer::~ScriptedPlayer()
{
    m_subscriptions.Dispose();
    // Get: the login system may be gone already at the end of the run.
    if (auto* auth = Core::Singleton<Core::IAuthManager>::Get(); auth != nullptr && m_state->Listener)
        auth->RemoveExternalAuthListener(*m_state->Listener);
}

void ScriptedPlayer::Start()
{
    if (m_options.Scenario != "no-prompt")
    {
        m_subscriptions = Core::StaticCh<Boot::EvtMirrinLocationAndroidPrompt>::Subscribe(
            [](const Boot::EvtMirrinLocationAndroidPrompt&)
            {
                auto& prefs = Core::Singleton<Engine::Runtime>::Require().Prefs();
                // The answer is remembered in the preferences, so a repeated prompt is neither
                // accepted nor logged again.
                if (Core::PlayerPrefsHelper::GetBool(prefs, Core::PlayerPrefsHelper::LOCATION_PERMISSION_ASKED_ONCE_KEY,
                                                     false))
                    return;
                Core::PlayerPrefsHelper::SetBool(prefs, Core::PlayerPrefsHelper::LOCATION_PERMISSION_ASKED_ONCE_KEY,
                                                 true);
                AppLog().Info("location prompt accepted");
            });
    }
    auto* auth = Core::Singleton<Core::IAuthManager>::Get();
    if (auth == nullptr || m_options.Login == "none")
        return;
    // The listener holds the player weakly: a login may end after the run.
    m_state->Listener = auth->AddExternalAuthListener(
        [weak = std::weak_ptr<State>(m_state), link = !m_options.Link.empty()](AuthEvent authEvent)
        {
            const auto state = weak.lock();
            if (!state || state->Pending == State::Login::None)
                return;
            // Cleared before the outcome is handled, so a second event for the same login finds
            // None and is ignored.
            const auto ended = std::exchange(state->Pending, State::Login::None);
            if (authEvent == AuthEvent::Authorized)
            {
                ++state->Authorized;
                state->LinkDue = link && !state->Linked;
                return;
            }
            // A failed cached login has one more try, the login asked for; if that fails as well,
            // the player gives up.
            if (ended == State::Login::Cached)
                state->FallBack = true;
            else
                state->GaveUp = true;
        });
}

void ScriptedPlayer::BeforeFrame()
{
    auto* auth = Core::Singleton<Core::IAuthManager>::Get();
    if (auth == nullptr || m_options.Login == "none")
        return;
    auto& state = *m_state;
    const auto bootSequence = StatusOf("boot_sequence_manager");
    // True only on the change to Up: Boot, Up, Up signs in once, and a restart that shows Boot and
    // then Up signs in again.
    const bool bootSequenceCameUp = bootSequence == Core::SystemStatus::Up && state.BootSequence != bootSequence;
    state.BootSequence = bootSequence;
    if (bootSequenceCameUp)
        SignIn();
    // The login screens come after the age gate's answer (or its fallback to the device's country).
    if (state.AgeGate && !state.AgeGate->IsQueryInFlight())
    {
        AppLog().Info("{0}", KidSafeRoad::AgeGateLine(*state.AgeGate));
        // Dropped before signing in, so the finished gate triggers a single login.
        state.AgeGate.reset();
        SignInAsAsked();
    }
    if (std::exchange(state.FallBack, false))
        SignInAsAsked();
    // The flag is cleared even when the login is not a guest's; in that case nothing is linked.
    if (std::exchange(state.LinkDue, false) && auth->IsLoggedInUsingGuestLogin())
    {
        // Set before the outcome is known, so a failed link is not tried again after a later
        // login.
        state.Linked = true;
        // A copy for the callbacks, which then need nothing of the player when they run.
        const std::string provider = m_options.Link;
        auto onSuccess = [provider](Core::IAuthManager::GuestLinkStatus link, AuthEvent authEvent)
        {
            const auto* service = Core::Singleton<Core::IAuthManager>::Require().GetAuthService();
            AppLog().Info("link {0} -> {1}, {2}, cached provider {3}", provider,
                          Corvane::Platform::Auth::ToString(link), Corvane::Platform::Mirrin::ToString(authEvent),
                          service != nullptr ? service->CachedAuthProviderId() : std::string());
        };
        auto onFailure = [provider](Core::IAuthManager::GuestLinkStatus link, AuthEvent authEvent,
                                    const Corvane::Platform::Promises::ExceptionPtr& error)
        {
            if (error)
                AppLog().Info("link {0} -> failed", provider);
            else
                AppLog().Info("link {0} -> {1}, {2}", provider, Corvane::Platform::Auth::ToString(link),
                              Corvane::Platform::Mirrin::ToString(authEvent));
        };
        // Any provider other than "google" goes to Facebook.
        if (provider == "google")
            auth->UpgradeGuestToGoogle(onSuccess, onFailure);
        else
            auth->UpgradeGuestToFacebook(onSuccess, onFailure);
    }
    // Waits for the auth system to be up, and logs out once a run. The sign-in after it comes from
    // the boot sequence check above.
    if (m_options.Scenario == "logout" && !state.LoggedOut && StatusOf("auth_manager") == Core::SystemStatus::Up)
    {
        state.LoggedOut = true;
        auth->Logout();
    }
}

void ScriptedPlayer::SignIn()
{
    auto& auth = Core::Singleton<Core::IAuthManager>::Require();
    if (!auth.HasCachedCreds())
    {
        // The flag is set even when no starter was given. A null gate leads straight to the login;
        // otherwise BeforeFrame goes on once the query has ended.
        if (!std::exchange(m_state->AgeGateAsked, true) && m_startAgeGate)
            m_state->AgeGate = m_startAgeGate();
        if (!m_state->AgeGate)
            SignInAsAsked();
        return;
    }
    const auto* service = auth.GetAuthService();
    const std::string cached = service != nullptr ? service->CachedAuthProviderId() : std::string();
    // The developer login exists only in editor runs: a cached one gives way to the login asked for.
    const auto* runtime = Core::Singleton<Engine::Runtime>::Get();
    if (cached == Ids::Developer && (runtime == nullptr || !runtime->App().IsEditor))
    {
        AppLog().Info("the cached login {0} does not exist in this run; signing in with {1}", cached, m_options.Login);
        SignInAsAsked();
        return;
    }
    // Set before the call: an outcome arriving while Pending is None would be dropped by the
    // listener.
    m_state->Pending = State::Login::Cached;
    auth.DoLoginCached();
}

// Any name not listed falls through to the developer token. "none" does not get this far, as
// BeforeFrame returns before signing in.
void ScriptedPlayer::SignInAsAsked()
{
    auto& auth = Core::Singleton<Core::IAuthManager>::Require();
    m_state->Pending = State::Login::Asked;
    if (m_options.Login == "guest")
        auth.DoLoginGuest();
    else if (m_options.Login == "facebook")
        auth.DoLoginFacebook();
    else if (m_options.Login == "google")
        auth.DoLoginGoogle();
    else if (m_options.Login == "kidsafe")
        auth.DoLoginSuperAwesome(m_kidSafe.User, m_kidSafe.Password);
    else
        auth.DoLoginDevToken();
}

int ScriptedPlayer::Authorized() const
{
    return m_state->Authorized;
}

bool ScriptedPlayer::GaveUp() const
{
    return m_state->GaveUp;
}

bool ScriptedPlayer::LoggedOut() const
{
    return m_state->LoggedOut;
}

} // namespace Ruvadi::App
