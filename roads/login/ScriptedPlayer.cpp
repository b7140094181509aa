#include "roads/login/ScriptedPlayer.h"

#include "app/common/AppLog.h"
#include "boot/IAuthManager.h"
#include "boot/login/LoginChoiceGuiController.h"
#include "boot/login/LoginScenes.h"
#include "boot/login/LoginState.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "economy/vault/VaultOverflowPopupController.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf.h"
#include "login/api/IAuthService.h"
#include "login/providers/AgeGate.h"
#include "roads/base/PopupScreensWatch.h"
#include "roads/base/RoadSteps.h"
#include "roads/base/ShownButtons.h"
#include "roads/combat/RosterRoad.h"
#include "roads/login/SharedLoginRoad.h"
#include "ui/framework/api/EvtPopupsComplete.h"
#include "ui/framework/api/EvtRewardsCollected.h"
#include "ui/framework/api/IPopupManager.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/screens/RosterScreenController.h"
#include "ui/screens/SettingsScreenController.h"

#include <algorithm>
#include <ctime>
#include <optional>
#include <utility>

namespace Ruvadi::App
{
namespace
{
using Corvane::Platform::Mirrin::AuthEvent;
using Scenes = Boot::Login::LoginScenes;

// How many years back the player's birth date lies (--scenario under-age: a child's, below every country's minimum).
constexpr int kAgeYears = 20;
constexpr int kUnderAgeYears = 10;

Engine::Dropdown* DropdownOf(const Engine::Runtime& runtime, const char* name)
{
    auto* object = runtime.Find(name);
    return object != nullptr ? object->GetComponent<Engine::Dropdown>() : nullptr;
}

void Type(Engine::InputField& field, std::string_view text)
{
    field.ActivateInputField();
    for (const char32_t c : Engine::DecodeUtf8(text))
        field.Type(c);
}
// One popup the player closes: the frame it showed, and whether its close button has been pressed since.
struct PopupReader
{
    std::optional<std::int64_t> ShownAt;
    bool Pressed = false;

    void Frame(const Engine::Runtime& runtime, bool showing, const char* closeButton)
    {
        if (!showing)
        {
            *this = {};
            return;
        }
        if (Pressed)
            return;
        if (!ShownAt)
            ShownAt = runtime.FrameCount();
        if (runtime.FrameCount() - *ShownAt >= ScriptedPlayer::kCloseAfterFrames)
            Pressed = PressShown(runtime, closeButton);
    }
};

// The vault overflow popup of the popup sequence: its close button's element pressed as its control reports a tap,
// kCloseAfterFrames after it shows.
void CloseVaultOverflow(const Engine::Runtime& runtime, bool showing, std::optional<std::int64_t>& shownAt)
{
    if (!showing)
    {
        shownAt.reset();
        return;
    }
    if (!shownAt)
        shownAt = runtime.FrameCount();
    if (runtime.FrameCount() - *shownAt < ScriptedPlayer::kCloseAfterFrames)
        return;
    auto* ui = Core::Singleton<UI::Framework::IUIManager>::Get(); // Get: it showed a moment ago
    auto* popup = ui != nullptr ? dynamic_cast<Economy::Vault::VaultOverflowPopupController*>(
                                      ui->GetController(Economy::Vault::VaultOverflowPopupController::kId))
                                : nullptr;
    if (popup != nullptr)
        popup->CloseButton().OnInteraction(popup->CloseButton().FullId(), UI::Framework::InteractionType::Click);
    shownAt.reset();
}

} // namespace

struct ScriptedPlayer::State
{
    enum class Step
    {
        Screens, // pressing through the screens
        Waiting, // a login chosen, its outcome pending
        Done,    // signed in, or given up
    };
    Step Now = Step::Screens;
    bool LinkDue = false;
    bool Linked = false;
    bool LinkAnswered = false;
    bool GaveUp = false;
    bool LoggedOut = false;
    bool ReachedChoice = false;
    std::optional<std::int64_t> AgeGateShownAt; // the frame the age gate's line was printed
    bool AgeGateFailedLine = false;             // --scenario under-age: the turned-away screen was printed
    bool RosterSearched = false;                // --roster-search: the text has been typed
    bool RosterTabPressed = false;              // --roster-tab: the tab button has been pressed
    int Authorized = 0;
    std::optional<Boot::IAuthManager::ListenerId> Listener;
    PopupReader CharacterEvent;
    PopupReader Rewards;
    std::optional<std::int64_t> VaultOverflowShownAt; // the vault overflow popup, closed through its close button
    PopupReader MapPrompt;
    // The waiting messages' popups: once the first shows, the run goes on until the popup sequence completes (or the
    // rewards read on their own are collected).
    bool ReadingMessages = false;
    bool MessagesRead = false;     // the popup sequence completed
    bool RewardsCollected = false; // a reward sequence ended
    Core::ChList PopupsComplete;
    // --toggle-email: when the settings screen showed, whether its button was tapped and its answer printed.
    std::optional<std::int64_t> SettingsShownAt;
    bool EmailTapped = false;
    bool EmailPrinted = false;
    bool EmailStepAdded = false;
};

ScriptedPlayer::ScriptedPlayer(AppOptions options, KidSafeRoad::Account kidSafe)
    : m_options(std::move(options)), m_kidSafe(std::move(kidSafe)), m_state(std::make_shared<State>())
{
}

ScriptedPlayer::~ScriptedPlayer()
{
    // Get: the login system may be gone already at the end of the run.
    if (auto* auth = Core::Singleton<Boot::IAuthManager>::Get(); auth != nullptr && m_state->Listener)
        auth->RemoveExternalAuthListener(*m_state->Listener);
}

void ScriptedPlayer::Start()
{
    auto* auth = Core::Singleton<Boot::IAuthManager>::Get(); // a boot without the login system has no player
    if (auth == nullptr)
        return;
    // The listener holds the player weakly: a login may end after the run. Every login outcome counts, the
    // cached one of the flow included; a failure counts only for a login the player chose.
    m_state->Listener = auth->AddExternalAuthListener(
        [weak = std::weak_ptr<State>(m_state), link = !m_options.Link.empty()](AuthEvent authEvent)
        {
            const auto state = weak.lock();
            if (!state)
                return;
            if (authEvent == AuthEvent::Authorized)
            {
                ++state->Authorized;
                state->LinkDue = link && !state->Linked;
                state->Now = State::Step::Done;
                return;
            }
            if (state->Now == State::Step::Waiting)
            {
                state->GaveUp = true;
                state->Now = State::Step::Done;
            }
        });
}

void ScriptedPlayer::BeforeFrame()
{
    auto* runtime = Core::Singleton<Engine::Runtime>::Get(); // none once the run's services went
    if (runtime == nullptr)
        return;
    if (m_options.Scenario != "no-prompt" && PressShown(*runtime, Scenes::kLocationPromptButton))
        AppLog().Info("location prompt accepted");
    auto* auth = Core::Singleton<Boot::IAuthManager>::Get(); // as in Start
    if (auth == nullptr)
        return;
    PlayScreens();
    LinkIfDue();
    ClosePopups();
    ToggleEmailIfDue();
    SearchRoster();
    PressRosterTab();
    // The logout scenario logs out after the first landing; the restarted systems land again.
    if (m_options.Scenario == "logout" && !m_state->LoggedOut && runtime->Extension<RoadSteps>().Landings() > 0)
    {
        m_state->LoggedOut = true;
        // After the logout the systems restart and the login scene shows its steps again.
        m_state->Now = State::Step::Screens;
        auth->Logout();
    }
}

void ScriptedPlayer::ClosePopups()
{
    const auto& runtime = Core::Singleton<Engine::Runtime>::Require();
    const auto shown = PopupScreensShown::Now();
    // The map's own prompts are read and closed on every run (the warning through its button, the StrideLink offer
    // through "later"); a popup shown for a picture (--popup-sample) stays up.
    m_state->MapPrompt.Frame(runtime, shown.MapPrompt, shown.MapPromptButton);
    // A popup shown for a picture (--popup-sample) stays up; the popups of the waiting messages that the map shows
    // beside it are read and closed.
    const bool closeCharacterEvents = m_options.PopupSample != kCharacterEventSample;
    const bool closeRewards = m_options.PopupSample != kRewardsSample;
    if (closeCharacterEvents)
        m_state->CharacterEvent.Frame(runtime, !shown.CharacterEventKind.empty(),
                                      PopupScreensShown::kCharacterEventClose);
    if (closeRewards)
        m_state->Rewards.Frame(runtime, shown.Rewards.has_value(), PopupScreensShown::kRewardOverviewClose);
    CloseVaultOverflow(runtime, shown.VaultOverflow, m_state->VaultOverflowShownAt);
    const bool reading = (closeCharacterEvents && !shown.CharacterEventKind.empty()) ||
                         (closeRewards && shown.Rewards.has_value()) || shown.VaultOverflow;
    if (reading && !m_state->ReadingMessages)
    {
        m_state->ReadingMessages = true;
        m_state->PopupsComplete = Core::StaticCh<UI::Framework::EvtPopupsComplete>::Subscribe(
            [state = m_state.get()](const UI::Framework::EvtPopupsComplete&) { state->MessagesRead = true; });
        // A reward overview read on its own (a claim's rewards) ends with its collection, not with the popup
        // sequence: read once the popups are idle then. The collection may start the popup sequence (the map's
        // listener does), whose completion ends the reading instead.
        m_state->PopupsComplete.Move(Core::StaticCh<UI::Framework::EvtRewardsCollected>::Subscribe(
            [state = m_state.get()](const UI::Framework::EvtRewardsCollected&) { state->RewardsCollected = true; }));
        std::weak_ptr<State> weak = m_state;
        Core::Singleton<Engine::Runtime>::Require().Extension<RoadSteps>().Add(
            std::string(kReadMessagesStep),
            [weak]
            {
                const auto state = weak.lock();
                if (state == nullptr || state->MessagesRead)
                    return false;
                const auto* popups = Core::Singleton<UI::Framework::IPopupManager>::Get(); // Get: gone after the run
                return !state->RewardsCollected ||
                       (popups != nullptr && popups->GetPopupState() != UI::Framework::PopupState::IDLE);
            });
    }
}

void ScriptedPlayer::ToggleEmailIfDue()
{
    if (!m_options.ToggleEmail)
        return;
    auto& runtime = Core::Singleton<Engine::Runtime>::Require();
    auto& state = *m_state;
    if (!std::exchange(state.EmailStepAdded, true))
        runtime.Extension<RoadSteps>().Add(std::string(kToggleEmailStep),
                                           [weak = std::weak_ptr<State>(m_state)]
                                           {
                                               const auto alive = weak.lock();
                                               return alive != nullptr && !alive->EmailPrinted;
                                           });
    if (state.EmailPrinted)
        return;
    using UI::Screens::SettingsScreenController;
    const auto* settings = dynamic_cast<const SettingsScreenController*>(
        Core::Singleton<UI::Framework::IUIManager>::Require().GetController(SettingsScreenController::_controllerId));
    if (settings == nullptr)
        return;
    if (!state.EmailTapped)
    {
        if (Shown(runtime, kEmailButton) == nullptr)
        {
            state.SettingsShownAt.reset();
            return;
        }
        // As a player would, once the screen has settled.
        if (!state.SettingsShownAt)
            state.SettingsShownAt = runtime.FrameCount();
        if (runtime.FrameCount() - *state.SettingsShownAt < kCloseAfterFrames)
            return;
        state.EmailTapped = PressShown(runtime, kEmailButton);
        if (state.EmailTapped)
            AppLog().Info("settings: e-mail subscription tapped");
        return;
    }
    if (settings->EmailReplyPending())
        return;
    state.EmailPrinted = true;
    AppLog().Info("settings: email {0}", settings->EmailSubscriptionShown() ? "on" : "off");
}

// --roster-search: once the roster shows its search bar, the player selects it and types the text, one
// character at a time, as the kid-safe form is typed.
void ScriptedPlayer::SearchRoster()
{
    if (!m_options.RosterSearch || m_state->RosterSearched)
        return;
    const auto& runtime = Core::Singleton<Engine::Runtime>::Require();
    Engine::InputField* field = RosterRoad::SearchField(runtime);
    if (field == nullptr)
        return;
    Type(*field, *m_options.RosterSearch);
    m_state->RosterSearched = true;
}

// --roster-tab gear: once the roster shows, and has the search text when one is typed, the gear tab is pressed.
void ScriptedPlayer::PressRosterTab()
{
    if (m_options.RosterTab.empty() || m_state->RosterTabPressed)
        return;
    const auto* roster = RosterRoad::ShownRoster();
    if (roster == nullptr || (m_options.RosterSearch && roster->SearchText() != m_options.RosterSearch))
        return;
    const auto& runtime = Core::Singleton<Engine::Runtime>::Require();
    m_state->RosterTabPressed = PressShown(runtime, kRosterGearTabButton);
}

void ScriptedPlayer::PlayScreens()
{
    auto& runtime = Core::Singleton<Engine::Runtime>::Require();
    auto& state = *m_state;
    // A new login scene (the restart after a logout) shows its steps again.
    if (state.Now == State::Step::Done && !state.GaveUp && Shown(runtime, Scenes::kAccountChoiceScreen) != nullptr)
        state.Now = State::Step::Screens;
    if (state.Now != State::Step::Screens)
        return;
    if (Shown(runtime, Scenes::kAgeGateScreen) != nullptr)
    {
        const Corvane::Platform::Auth::AgeGate* gate = nullptr;
        if (const auto* root = runtime.Find(Scenes::kLoginState))
            if (const auto* login = root->GetComponent<Boot::Login::LoginState>())
                gate = dynamic_cast<const Corvane::Platform::Auth::AgeGate*>(login->AgeGate());
        // The screen may show before the country's query has ended (the shared login's first start goes there at
        // once): the player reads the country and submits only after it has.
        if (!KidSafeRoad::AgeGateReady(gate))
            return;
        if (gate != nullptr && !state.AgeGateShownAt)
        {
            AppLog().Info("{0}", KidSafeRoad::AgeGateLine(*gate));
            state.AgeGateShownAt = runtime.FrameCount();
        }
        auto* day = DropdownOf(runtime, Scenes::kDayDropdown);
        auto* month = DropdownOf(runtime, Scenes::kMonthDropdown);
        auto* year = DropdownOf(runtime, Scenes::kYearDropdown);
        if (day == nullptr || month == nullptr || year == nullptr)
            return;
        const auto seconds = static_cast<std::time_t>(runtime.Clock().UnixMillis() / 1000);
        std::tm local{};
        localtime_r(&seconds, &local);
        // The same day of the year, 20 years back (the 28th for a 29 February).
        day->SetValue(std::min(local.tm_mday, 28) - 1);
        month->SetValue(local.tm_mon);
        year->SetValue(m_options.Scenario == "under-age" ? kUnderAgeYears : kAgeYears);
        // The player looks at the date picked before submitting it.
        if (state.AgeGateShownAt && runtime.FrameCount() < *state.AgeGateShownAt + kReadAgeGateFrames)
            return;
        if (PressShown(runtime, Scenes::kAgeGateSubmitButton))
            AppLog().Info("age gate: birth date submitted");
        return;
    }
    // The player the age gate turned away stays on its screen: nothing on it leads on.
    if (Shown(runtime, Scenes::kAgeGateFailedScreen) != nullptr)
    {
        if (!std::exchange(state.AgeGateFailedLine, true))
            AppLog().Info("age gate: turned away");
        return;
    }
    if (PressShown(runtime, Scenes::kAcceptTermsButton))
    {
        AppLog().Info("terms accepted");
        return;
    }
    if (PressShown(runtime, Scenes::kNewPlayerButton))
    {
        AppLog().Info("new player chosen");
        return;
    }
    if (auto* choice = Shown(runtime, Scenes::kLoginChoiceScreen))
    {
        state.ReachedChoice = true;
        const auto& login = m_options.Login;
        if (login == "none")
            return;
        if (m_options.SharedLogin)
        {
            if (SharedLoginRoad::Choose(runtime))
            {
                AppLog().Info("login choice: shared login");
                state.Now = State::Step::Waiting;
            }
            return;
        }
        bool chosen = false;
        if (login == "guest")
            chosen = PressShown(runtime, Scenes::kGuestButton);
        else if (login == "google")
            chosen = PressShown(runtime, Scenes::kGoogleButton);
        else if (login == "developer")
        {
            // The developer token is the editor's own sign-in at a developer's desk, with no button of the login
            // screen: the fakes are no local server, where the Google button would stand for it.
            Core::Singleton<Boot::IAuthManager>::Require().DoLoginDevToken();
            chosen = true;
        }
        else if (auto* gui = choice->GetComponent<Boot::Login::LoginChoiceGuiController>())
        {
            // The screen never shows these buttons; their choices are the controller's own.
            if (login == "facebook")
                gui->ClickFacebook();
            else
                gui->ClickSuperAwesome();
            chosen = true;
        }
        if (chosen)
        {
            AppLog().Info("login choice: {0}", login);
            state.Now = login == "kidsafe" ? State::Step::Screens : State::Step::Waiting;
        }
        return;
    }
    if (Shown(runtime, Scenes::kSuperAwesomeLoginScreen) != nullptr)
    {
        auto* user = runtime.Find(Scenes::kUsernameInput);
        auto* password = runtime.Find(Scenes::kPasswordInput);
        auto* userField = user != nullptr ? user->GetComponent<Engine::InputField>() : nullptr;
        auto* passwordField = password != nullptr ? password->GetComponent<Engine::InputField>() : nullptr;
        if (userField == nullptr || passwordField == nullptr)
            return;
        Type(*userField, m_kidSafe.User);
        Type(*passwordField, m_kidSafe.Password);
        state.Now = State::Step::Waiting;
        if (!PressShown(runtime, Scenes::kSuperAwesomeSubmitButton))
        {
            // No account to type: nothing to submit, so no login follows.
            AppLog().Info("kid-safe form: nothing to submit");
            state.GaveUp = true;
            state.Now = State::Step::Done;
        }
    }
}

void ScriptedPlayer::LinkIfDue()
{
    auto& auth = Core::Singleton<Boot::IAuthManager>::Require();
    // A player links from the map's settings, once landed: the login's routines live in the scene that is current
    // when they start, so a link begun on the login scene would be cancelled by the map's load.
    if (m_state->LinkDue && Core::Singleton<Engine::Runtime>::Require().Extension<RoadSteps>().Landings() == 0)
        return;
    if (!std::exchange(m_state->LinkDue, false) || !auth.IsLoggedInUsingGuestLogin())
        return;
    m_state->Linked = true;
    const std::weak_ptr<State> weak = m_state;
    Core::Singleton<Engine::Runtime>::Require().Extension<RoadSteps>().Add(std::string(kLinkStep),
                                                                           [weak]
                                                                           {
                                                                               const auto state = weak.lock();
                                                                               return state != nullptr &&
                                                                                      !state->LinkAnswered;
                                                                           });
    const auto answered = [weak]
    {
        if (const auto state = weak.lock())
            state->LinkAnswered = true;
    };
    const std::string provider = m_options.Link;
    auto onSuccess = [provider, answered](Boot::IAuthManager::GuestLinkStatus link, AuthEvent authEvent)
    {
        answered();
        const auto* service = Core::Singleton<Boot::IAuthManager>::Require().GetAuthService();
        AppLog().Info("link {0} -> {1}, {2}, cached provider {3}", provider, Corvane::Platform::Auth::ToString(link),
                      Corvane::Platform::Mirrin::ToString(authEvent),
                      service != nullptr ? service->CachedAuthProviderId() : std::string());
    };
    auto onFailure = [provider, answered](Boot::IAuthManager::GuestLinkStatus link, AuthEvent authEvent,
                                          const Corvane::Platform::Promises::ExceptionPtr& error)
    {
        answered();
        if (error)
            AppLog().Info("link {0} -> failed", provider);
        else
            AppLog().Info("link {0} -> {1}, {2}", provider, Corvane::Platform::Auth::ToString(link),
                          Corvane::Platform::Mirrin::ToString(authEvent));
    };
    if (provider == "google")
        auth.UpgradeGuestToGoogle(onSuccess, onFailure);
    else
        auth.UpgradeGuestToFacebook(onSuccess, onFailure);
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

bool ScriptedPlayer::ReachedProviderChoice() const
{
    return m_state->ReachedChoice || m_state->AgeGateFailedLine;
}

bool ScriptedPlayer::TurnedAway() const
{
    return m_state->AgeGateFailedLine;
}

} // namespace Ruvadi::App
