#pragma once
// The root of the login flow and itself the first state on the flow's machine. When its component starts it
// creates the age gate, listens to the login system's outcomes and either logs in with the cached credentials (no
// screen shown) or, a moment later, walks the player through the pre-login steps in their order: age gate, terms,
// account choice, login choice. It remembers between runs only the device preferences of those steps. A failed
// login starts the steps again after delayBeforeInitialState; an authorised one empties the stack and leaves the
// screens to the hand-over. Main thread only.

#include "boot/IAuthManager.h"
#include "boot/login/LoginFlowTypes.h"
#include "boot/login/State.h"
#include "engine/RoutineHost.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace Corvane::Platform::Auth
{
class IAgeGate;
}

namespace Ruvadi::Boot::Login
{

class AccountChoiceState;
class AgeGateFailedState;
class LoginAgeGateState;
class LoginChoiceState;
class SharedLoginState;
class TermsOfServiceState;

class LoginState final : public Engine::RoutineHost, public Corvane::StateMachine::State
{
public:
    static constexpr std::string_view BIRTHDATE_FORMAT = "yyyyMMdd";
    // The time limit of the age gate's country query.
    static constexpr int kAgeGateTimeoutMs = 90000;

    // The step states of the scene (borrowed; the same scene holds them).
    struct Steps
    {
        LoginAgeGateState* AgeGate = nullptr;
        TermsOfServiceState* TermsOfService = nullptr;
        AccountChoiceState* AccountChoice = nullptr;
        LoginChoiceState* LoginChoice = nullptr;
        AgeGateFailedState* AgeGateFailed = nullptr;
        SharedLoginState* SharedLogin = nullptr;
    };
    // Makes the age gate at the flow's start (the scene gives one over the plug-in's device manager).
    using AgeGateFactory = std::function<std::unique_ptr<Corvane::Platform::Auth::IAgeGate>()>;

    LoginState();
    ~LoginState() override;

    void Wire(Steps steps) { m_steps = steps; }
    [[nodiscard]] const Steps& GetSteps() const { return m_steps; }
    void SetAgeGateFactory(AgeGateFactory factory) { m_ageGateFactory = std::move(factory); }

    float delayBeforeInitialState = 1.0f;
    bool AgeGatePassed = false;
    Login::LoginPath LoginPath = Login::LoginPath::NewPlayer;

    // The root's own state callbacks do nothing.
    void Enter() override {}
    void Exit() override {}
    void Activate() override {}
    void Deactivate() override {}
    [[nodiscard]] std::string_view Name() const override { return "LoginState"; }

    void MoveToNextState();
    void SetActiveSubstate(Corvane::StateMachine::State* state);
    void ShowInitialState();
    void WaitAndShowInitialState();
    void DoLoginRetry();
    // Stores the birth date and decides the gate; refuses a date that does not exist (nothing stored).
    void AgeGateSubmitted(std::chrono::year_month_day birthdate);
    [[nodiscard]] bool CheckAgeGateFailed();
    void SetAgeGatePassed();
    void SetAgeGateFailedState();
    void OnExternalAuthResponse(Boot::IAuthManager::AuthEvent status);

    [[nodiscard]] bool IsAgeGateRequired() const;
    [[nodiscard]] bool IsBirthdateValid() const;
    // The stored birth date; none (logged) when absent, empty or not a "yyyyMMdd" date.
    [[nodiscard]] std::optional<std::chrono::year_month_day> Birthdate() const;
    [[nodiscard]] Corvane::Platform::Auth::IAgeGate* AgeGate() const { return m_ageGate.get(); }
    [[nodiscard]] PreLoginStateOrder CurrentPreLoginState() const { return m_currentPreLoginState; }
    [[nodiscard]] bool IsWaitingToShowInitialState() const;

    // The birth-date preference's text, and its reading (none for an absent, empty or malformed text).
    [[nodiscard]] static std::string FormatBirthdate(std::chrono::year_month_day date);
    [[nodiscard]] static std::optional<std::chrono::year_month_day> ParseBirthdate(std::string_view text);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    [[nodiscard]] Boot::IAuthManager* Auth() const;
    void InitializeAgeGate();
    // The cached shared login needs its consumer before DoLoginCached, which the flow has not made on that path.
    void PrepareCachedSharedLogin(Boot::IAuthManager& auth);
    // Whether this run signs in with the cached credentials: not when the app asks for no login, nor with a cached
    // developer login outside the editor run, which registers no developer provider.
    [[nodiscard]] bool TriesCachedLogin(const Boot::IAuthManager& auth) const;

    Steps m_steps;
    AgeGateFactory m_ageGateFactory;
    std::unique_ptr<Corvane::Platform::Auth::IAgeGate> m_ageGate;
    bool m_ageGateInitialized = false;
    PreLoginStateOrder m_currentPreLoginState = PreLoginStateOrder::Unset;
    std::optional<Boot::IAuthManager::ListenerId> m_listener;
    std::optional<Engine::RoutineId> m_waitRoutine;
    // The auth listener's way back: emptied when the component goes, so a late outcome finds nothing.
    std::shared_ptr<LoginState*> m_self;
};

} // namespace Ruvadi::Boot::Login
