/*
 * Drives the login flow as the root state of LoginStateMachine. Start first tries a cached login,
 * then the shared login, and otherwise waits briefly and shows the steps: age gate, terms, account
 * choice, login choice. Each step advances through MoveToNextState, while m_currentPreLoginState
 * remembers the position. Answers of the login system return through OnExternalAuthResponse, which
 * either clears the machine or starts the wait again. The age gate's birthdate and result are kept
 * in the player preferences, the date as eight digits.
 */
#include "boot/login/LoginState.h"

#include "boot/ISceneManager.h"
#include "boot/login/AccountChoiceState.h"
#include "boot/login/AgeGateFailedState.h"
#include "boot/login/ILoginSceneSettings.h"
#include "boot/login/LoginAgeGateState.h"
#include "boot/login/LoginChoiceState.h"
#include "boot/login/LoginStateMachine.h"
#include "boot/login/SharedLoginState.h"
#include "boot/login/TermsOfServiceState.h"
#include "core/LocalSettings.h"
#include "core/LogGroup.h"
#include "core/PlayerPrefsHelper.h"
#include "core/Singleton.h"
#include "engine/Runtime.h"
#include "login/api/IAuthService.h"
#include "login/auth/IAgeGate.h"
#include "telemetry/api/IRuvadiPreloginTelemetry.h"

#include <cstdio>
#include <utility>

namespace Ruvadi::Boot::Login
{
namespace
{
using Core::PlayerPrefsHelper;
using namespace std::chrono;

// The flow's step lines are the road's: Info.
const Core::LogGroup& Log()
{
    static const Core::LogGroup& log = Core::LogGroup::Create("corvane.login.flow", Core::LogLevel::Info);
    return log;
}

constexpr std::string_view kSharedLoginProviderId = "cvx-shared-login-token";
constexpr std::string_view kDeveloperProviderId = "developer";
} // namespace

// The auth listener reaches this object through m_self, which the destructor and OnDestroy null,
// so an event arriving later is dropped.
LoginState::LoginState() : m_self(std::make_shared<LoginState*>(this)) {}

LoginState::~LoginState()
{
    *m_self = nullptr;
}

Boot::IAuthManager* LoginState::Auth() const
{
    return Core::Singleton<Boot::IAuthManager>::Get(); // Get: callers handle a run without logins
}

void LoginState::Start()
{
    auto& machine = Corvane::StateMachine::LoginStateMachine::Instance(GetRuntime());
    // The machine belongs to the runtime, not to this object, so it is emptied before this state
    // goes in as the first one.
    machine.ClearState();
    SetActiveSubstate(this);
    auto* auth = Auth();
    if (auth == nullptr)
    {
        Log().Error("no login system; the login flow does not start");
        return;
    }
    if (m_ageGateFactory)
        m_ageGate = m_ageGateFactory();
    // Registered before DoLoginCached below, because the outcome of that login comes back through
    // this listener, possibly before the call returns.
    m_listener = auth->AddExternalAuthListener(
        [self = std::weak_ptr<LoginState*>(m_self)](Boot::IAuthManager::AuthEvent status)
        {
            if (const auto alive = self.lock(); alive && *alive != nullptr)
                (*alive)->OnExternalAuthResponse(status);
        });
    if (auth->HasCachedCreds())
    {
        if (TriesCachedLogin(*auth))
        {
            // The country's consent age is asked only when the steps are to be shown (ShowInitialState): a cached
            // login that succeeds needs no web call of the age gate.
            PrepareCachedSharedLogin(*auth);
            auth->DoLoginCached();
            return;
        }
        // The boot shows the loading screen for a cached login; one that is not tried gives way to the steps.
        if (auto* scenes = Core::Singleton<ISceneManager>::Get()) // Get: none, no loading screen
            scenes->HideLoadingScreen();
    }
    InitializeAgeGate();
    const bool sharedLogin =
        PlayerPrefsHelper::GetBool(GetRuntime().Prefs(), Core::LocalSettings::kSharedLoginEnabledKey, false);
    // Both the stored setting, off by default, and the step itself are needed; lacking either, the
    // flow falls back to the ordinary steps.
    if (!sharedLogin || m_steps.SharedLogin == nullptr)
    {
        WaitAndShowInitialState();
        return;
    }
    m_steps.SharedLogin->CurrentLoginPath = LoginPath;
    m_steps.SharedLogin->Initialize(LoginPath);
    SetActiveSubstate(m_steps.SharedLogin);
}

void LoginState::PrepareCachedSharedLogin(Boot::IAuthManager& auth)
{
    // Only a cached login of the shared provider needs this; for any other provider the shared
    // login step stays uninitialized here.
    const auto* service = auth.GetAuthService();
    if (service == nullptr || service->CachedAuthProviderId() != kSharedLoginProviderId)
        return;
    if (!PlayerPrefsHelper::GetBool(GetRuntime().Prefs(), Core::LocalSettings::kSharedLoginEnabledKey, false))
        return; // the login system answers Unauthorized, and the steps follow
    if (m_steps.SharedLogin != nullptr)
        m_steps.SharedLogin->Initialize(LoginPath);
}

bool LoginState::TriesCachedLogin(const Boot::IAuthManager& auth) const
{
    const auto* settings = Core::Singleton<ILoginSceneSettings>::Get(); // Get: none, the cached login is tried
    if (settings != nullptr && !settings->TriesCachedLogin())
    {
        Log().Info("the cached login is not tried: this run signs in to nothing");
        return false;
    }
    const auto* service = auth.GetAuthService();
    // An absent auth service does not refuse the attempt; only a cached provider known to be the
    // developer one does, and only outside the editor.
    if (service != nullptr && service->CachedAuthProviderId() == kDeveloperProviderId && !GetRuntime().App().IsEditor)
    {
        Log().Info("the cached developer login is not tried outside the editor run");
        return false;
    }
    return true;
}

void LoginState::OnDestroy()
{
    *m_self = nullptr;
    if (auto* auth = Auth(); auth != nullptr && m_listener)
        auth->RemoveExternalAuthListener(*m_listener);
    m_listener.reset();
    // The machine must not keep a pointer to this state once it is destroyed.
    Corvane::StateMachine::LoginStateMachine::Instance(GetRuntime()).Forget(this);
    RoutineHost::OnDestroy();
}

void LoginState::SetActiveSubstate(Corvane::StateMachine::State* state)
{
    // A step that was not provided is ignored, and the machine keeps its current state.
    if (state == nullptr)
        return;
    Log().Info("setting new login flow state: {0}", state->Name());
    Corvane::StateMachine::LoginStateMachine::Instance(GetRuntime()).PushState(state);
}

void LoginState::WaitAndShowInitialState()
{
    // One wait at a time: a second failure while waiting must not show the steps twice.
    if (m_waitRoutine)
        StopRoutine(*m_waitRoutine);
    // The routine body runs twice: the first call flips the flag and asks for the delay, the
    // second shows the steps and finishes. The flag is shared so that it survives between the
    // calls, even if the body is copied.
    auto waited = std::make_shared<bool>(false);
    const auto id = StartRoutine(
        [this, waited]
        {
            if (!std::exchange(*waited, true))
                return Engine::RoutineWait::ForSeconds(delayBeforeInitialState);
            m_waitRoutine.reset();
            ShowInitialState();
            return Engine::RoutineWait::Finish();
        });
    // Kept only while the routine really runs, so a refused or already finished one is never taken
    // for a pending wait.
    if (id != kRefused && IsRunning(id))
        m_waitRoutine = id;
}

bool LoginState::IsWaitingToShowInitialState() const
{
    return m_waitRoutine.has_value() && IsRunning(*m_waitRoutine);
}

void LoginState::DoLoginRetry()
{
    WaitAndShowInitialState();
}

void LoginState::InitializeAgeGate()
{
    // Asks once: a gate that holds an answer sends nothing.
    if (m_ageGate && !std::exchange(m_ageGateInitialized, true))
        m_ageGate->InitializeAgeGate();
}

void LoginState::ShowInitialState()
{
    // Has an effect here mainly after a cached login that did not succeed, since Start returns on
    // that path before asking the gate.
    InitializeAgeGate();
    // Every showing starts over at the age gate, however far the player had come before.
    m_currentPreLoginState = PreLoginStateOrder::Unset;
    // A player who has completed a login before counts as having passed; the age gate step is
    // still the one pushed next.
    if (auto* auth = Auth(); auth != nullptr && auth->FirstTimeAuthCompleted())
        SetAgeGatePassed();
    MoveToNextState();
}

void LoginState::MoveToNextState()
{
    if (m_currentPreLoginState == PreLoginStateOrder::LoginChoiceState)
    {
        Log().Warning("Tried to increment login state but there are no more states");
        return;
    }
    const auto before = m_currentPreLoginState;
    // Relies on the enum values being consecutive in the order of the steps. The switch looks at
    // the old value: from Unset the position becomes AgeGate and the age gate step is pushed.
    m_currentPreLoginState = static_cast<PreLoginStateOrder>(static_cast<std::int32_t>(before) + 1);
    switch (before)
    {
    case PreLoginStateOrder::Unset:
        SetActiveSubstate(m_steps.AgeGate);
        break;
    case PreLoginStateOrder::AgeGate:
        SetActiveSubstate(m_steps.TermsOfService);
        break;
    case PreLoginStateOrder::TermsOfService:
        SetActiveSubstate(m_steps.AccountChoice);
        break;
    case PreLoginStateOrder::AccountChoice:
        SetActiveSubstate(m_steps.LoginChoice);
        break;
    case PreLoginStateOrder::LoginChoiceState:
        break;
    }
}

bool LoginState::IsAgeGateRequired() const
{
    // A missing gate and a minimum age of 0 both mean that no age is asked for.
    return m_ageGate != nullptr && m_ageGate->MinimumAge() > 0;
}

void LoginState::AgeGateSubmitted(year_month_day birthdate)
{
    if (!birthdate.ok())
    {
        Log().Warning("the age gate's date does not exist; nothing stored");
        return;
    }
    auto& prefs = GetRuntime().Prefs();
    // The date is stored before it is judged, so it is kept for a failed check as well.
    prefs.SetString(PlayerPrefsHelper::AGE_GATE_BIRTHDATE_KEY, FormatBirthdate(birthdate));
    (void)prefs.Save();
    // Without a gate, any existing date passes. The telemetry record below takes the opposite
    // value: true means failed.
    AgeGatePassed = m_ageGate == nullptr || m_ageGate->AgeGatePassed(birthdate);
    if (auto* telemetry = Core::Singleton<Telemetry::IRuvadiPreloginTelemetry>::Get()) // Get: none, nothing recorded
        telemetry->AddAgeGateResultRecord(!AgeGatePassed);
    if (AgeGatePassed)
    {
        SetAgeGatePassed();
        MoveToNextState();
        return;
    }
    PlayerPrefsHelper::SetBool(prefs, PlayerPrefsHelper::AGE_GATE_FAIL_KEY, true);
    SetAgeGateFailedState();
}

bool LoginState::CheckAgeGateFailed()
{
    // A stored failure counts only while an age is required. Otherwise the gate is passed in
    // memory, without writing the passed key.
    if (IsAgeGateRequired())
        return PlayerPrefsHelper::GetBool(GetRuntime().Prefs(), PlayerPrefsHelper::AGE_GATE_FAIL_KEY, false);
    AgeGatePassed = true;
    return false;
}

void LoginState::SetAgeGatePassed()
{
    AgeGatePassed = true;
    PlayerPrefsHelper::SetBool(GetRuntime().Prefs(), PlayerPrefsHelper::AGE_GATE_PASSED_KEY, true);
}

void LoginState::SetAgeGateFailedState()
{
    SetActiveSubstate(m_steps.AgeGateFailed);
}

void LoginState::OnExternalAuthResponse(Boot::IAuthManager::AuthEvent status)
{
    if (status == Boot::IAuthManager::AuthEvent::Authorized)
    {
        // The screens stay as they are while the scene hands over to the loading screen.
        if (m_waitRoutine)
            StopRoutine(*m_waitRoutine);
        // Stopping the wait keeps the steps from appearing after a login that succeeded during the
        // delay.
        m_waitRoutine.reset();
        Corvane::StateMachine::LoginStateMachine::Instance(GetRuntime()).ClearState();
        return;
    }
    // Every other event leads back to the steps, and one that arrives during a wait restarts the
    // delay from the beginning.
    WaitAndShowInitialState();
}

std::string LoginState::FormatBirthdate(year_month_day date)
{
    char text[16];
    // Zero padding gives the fixed width ParseBirthdate expects: 7 March 2009 becomes "20090307".
    std::snprintf(text, sizeof text, "%04d%02u%02u", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()));
    return text;
}

std::optional<year_month_day> LoginState::ParseBirthdate(std::string_view text)
{
    if (text.size() != 8)
        return std::nullopt;
    int digits[8];
    for (std::size_t i = 0; i < 8; ++i)
    {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        digits[i] = text[i] - '0';
    }
    // For "20090307" this gives 2 * 1000 + 0 + 0 + 9 = 2009, month 0 * 10 + 3 = 3 and day 0 * 10 +
    // 7 = 7.
    const int y = digits[0] * 1000 + digits[1] * 100 + digits[2] * 10 + digits[3];
    const unsigned m = static_cast<unsigned>(digits[4] * 10 + digits[5]);
    const unsigned d = static_cast<unsigned>(digits[6] * 10 + digits[7]);
    const year_month_day date{year{y}, month{m}, day{d}};
    // Eight digits may still name no real day: "20230230" is refused here, as February has no
    // 30th.
    if (!date.ok())
        return std::nullopt;
    return date;
}

std::optional<year_month_day> LoginState::Birthdate() const
{
    const std::string text = GetRuntime().Prefs().GetString(Core::PlayerPrefsHelper::AGE_GATE_BIRTHDATE_KEY);
    if (!text.empty())
    {
        // A malformed value falls through and logs both warnings; an empty one logs only the
        // second.
        if (auto date = ParseBirthdate(text))
            return date;
        Log().Warning("Malformed birthdate format.");
    }
    Log().Warning("No birthdate exists.");
    return std::nullopt;
}

bool LoginState::IsBirthdateValid() const
{
    // Applies the same parsing as Birthdate but logs nothing; an empty preference fails the length
    // check and counts as invalid.
    return ParseBirthdate(GetRuntime().Prefs().GetString(Core::PlayerPrefsHelper::AGE_GATE_BIRTHDATE_KEY)).has_value();
}

} // namespace Ruvadi::Boot::Login
