/*
 * Gates the landing on three conditions that may be met in any order: two one-shot channel events
 * set a flag each, and Update polls the system manager. Whichever comes last leads to the same
 * check, which runs the landing once and settles LandingSignal. Start marks that signal pending,
 * so a scene that goes away without landing has to settle it too. Authorization events take a
 * separate path and touch only the animator and the loading screen.
 */
#include "boot/login/LoginScreenStatus.h"

#include "boot/ISceneManager.h"
#include "boot/LandingSignal.h"
#include "boot/SceneManager.h"
#include "boot/login/IAppsFlyerManager.h"
#include "core/ChListenerResult.h"
#include "core/ISystemManager.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/tween/Animator.h"
#include "progression/api/IPlayerExperienceQueueManager.h"
#include "state/api/EvtGmtReceived.h"
#include "state/api/EvtInventoryReceived.h"

namespace Ruvadi::Boot::Login
{
namespace
{
const Core::LogGroup& Log()
{
    static const Core::LogGroup& log = Core::LogGroup::Create("login.screenStatus", Core::LogLevel::Error);
    return log;
}
} // namespace

// The cell m_self holds this, and the auth listener keeps just a weak reference to it; once the
// cell is nulled or freed, a late event does nothing.
LoginScreenStatus::LoginScreenStatus() : m_self(std::make_shared<LoginScreenStatus*>(this)) {}

LoginScreenStatus::~LoginScreenStatus()
{
    *m_self = nullptr;
    // The channel callbacks capture this directly, so their subscriptions must end with the
    // object, even when OnDestroy did not run.
    _ch.Dispose();
}

void LoginScreenStatus::Start()
{
    // Comes before anything that can settle the signal; marked later, a finished landing could
    // turn pending again.
    LandingSignal::MarkPending();
    _ch.Move(Core::StaticCh<State::EvtGmtReceived>::Subscribe(
        [this](const State::EvtGmtReceived&)
        {
            _hasReceivedGmt = true;
            CallLandingScreenIfReady();
            return Core::ChListenerResult::RemoveListener;
        }));
    _ch.Move(Core::StaticCh<State::EvtInventoryReceived>::Subscribe(
        [this](const State::EvtInventoryReceived&)
        {
            _hasReceivedInventory = true;
            CallLandingScreenIfReady();
            return Core::ChListenerResult::RemoveListener;
        }));
    if (auto* auth = Core::Singleton<Boot::IAuthManager>::Get()) // Get: none in a run without logins
        m_listener = auth->AddExternalAuthListener(
            [self = std::weak_ptr<LoginScreenStatus*>(m_self)](Boot::IAuthManager::AuthEvent status)
            {
                if (const auto alive = self.lock(); alive && *alive != nullptr)
                    (*alive)->OnAuthEvent(status);
            });
}

void LoginScreenStatus::Update()
{
    if (_initiatedLandingScreen)
        return;
    const auto* systems = Core::Singleton<Core::ISystemManager>::Get(); // Get: none, not ready
    // Refreshed on each Update until the landing. The event callbacks read the latest value, so
    // none of them can land before the first Update.
    _systemMgrReady = systems != nullptr && !systems->IsBusy();
    if (_systemMgrReady)
        CallLandingScreenIfReady();
}

void LoginScreenStatus::CallLandingScreenIfReady()
{
    if (!_hasReceivedGmt || !_hasReceivedInventory || !_systemMgrReady || _initiatedLandingScreen)
        return;
    StartAttribution();
    if (auto* experiences = Core::Singleton<Progression::IPlayerExperienceQueueManager>::Get()) // Get: none, said below
        experiences->FindAndRunFirstExperience();
    else
        Log().Error("no player experience queue manager; the landing opens nothing");
    // Set even without a queue manager: the attempt is not repeated every frame, and the signal is
    // still settled.
    _initiatedLandingScreen = true;
    LandingSignal::Settle();
}

void LoginScreenStatus::StartAttribution()
{
    if (auto* attribution = Core::Singleton<IAppsFlyerManager>::Get()) // Get: no attribution in this run
        attribution->Initialize();
}

void LoginScreenStatus::RequestTrackingAuth()
{
    StartAttribution();
}

void LoginScreenStatus::TrackingAuthCallback(int status)
{
    Log().Info("Tracking auth request returned {0}", status);
    StartAttribution();
}

void LoginScreenStatus::OnAuthEvent(Boot::IAuthManager::AuthEvent status)
{
    if (status != Boot::IAuthManager::AuthEvent::Authorized)
        return;
    // The animator is borrowed and may be absent or already destroyed; the loading screen is
    // activated either way.
    if (_loginUIAnimator != nullptr && !_loginUIAnimator->IsDestroyed())
        (void)_loginUIAnimator->SetBool("IsLoading", true);
    if (auto* scenes = Core::Singleton<ISceneManager>::Get()) // Get: none, no loading screen
        scenes->ActivateLoadedScene(SceneManager::LOADING_SCREEN_NAME);
}

void LoginScreenStatus::OnDestroy()
{
    *m_self = nullptr;
    // Gone without landing (a logout on the login screen): what waited for the landing waits no longer.
    LandingSignal::Settle();
    if (auto* auth = Core::Singleton<Boot::IAuthManager>::Get(); auth != nullptr && m_listener) // Get: gone at end
        auth->RemoveExternalAuthListener(*m_listener);
    m_listener.reset();
    _ch.Dispose();
}

} // namespace Ruvadi::Boot::Login
