/*
 * Walks the real login scene frame by frame on a manual clock and checks the screens shown, the
 * state stack, the calls to the login system and the stored flags. A test stores its flags and
 * fake services first, then calls Build, then advances frames or presses buttons, since the flow
 * reads what was stored once it starts. Frames moves the clock in steps of 0.1 seconds, so delays
 * are counted in frames. WalkTo plays the player up to the provider's button, and ShownScreen and
 * Stack report where the flow stands. Outcomes of a login are delivered by hand through the fake
 * login system.
 */
#include "boot/BuiltInScenes.h"
#include "boot/ISceneManager.h"
#include "boot/login/LoginSceneSettings.h"
#include "boot/login/LoginScenes.h"
#include "boot/login/LoginState.h"
#include "boot/login/LoginStateMachine.h"
#include "boot/login/SharedLoginInitializer.h"
#include "boot/login/tests/LoginFakes.h"
#include "core/LocalSettings.h"
#include "core/PlayerPrefsHelper.h"
#include "core/tests/LogCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "login/tests/FactsAuthService.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Boot::Login
{
namespace
{
using Core::PlayerPrefsHelper;
using Event = Boot::IAuthManager::AuthEvent;
using Scenes = LoginScenes;
using Strings = std::vector<std::string>;

// ShownScreen looks at these names alone, so a screen left out here would count as no screen at
// all. Each must exist in the loaded scene, because the lookup uses the found object without a
// null check.
constexpr const char* kScreens[] = {
    Scenes::kAgeGateScreen,          Scenes::kAgeGateFailedScreen, Scenes::kTermsScreen,
    Scenes::kAccountChoiceScreen,    Scenes::kLoginChoiceScreen,   Scenes::kPendingAuthScreen,
    Scenes::kSuperAwesomeLoginScreen};

// The real "Login" scene on a runtime, with a fake age gate, walked by pressing what its screens show.
class LoginFlow : public Testing::RuntimeFixture
{
protected:
    // Runs with a default AppInfo; the base fixture fills in the content folder.
    LoginFlow() = default;
    // The runtime is built in the base constructor, so a derived fixture that needs other app
    // values has to pass them here; by the time a test body runs it is too late.
    explicit LoginFlow(Engine::AppInfo app) : RuntimeFixture(std::move(app)) {}

    // By default the gate asks for 13 years and passes every date. Call it once the flags,
    // services and locator entries of the test are in place, and before using m_login, Stack or
    // ShownScreen.
    void Build(int minimumAge = 13, bool gatePasses = true)
    {
        // Both sets of scenes are registered before the load, which asks for "Login" by name.
        BuiltInScenes::Register(Runtime());
        LoginScenes::Register(Runtime());
        (void)Runtime().LoadScene("Login");
        // A borrowed pointer: the component belongs to the scene's object, so it must not be
        // deleted here or used after the runtime is gone.
        m_login = Runtime().Find(Scenes::kLoginState)->GetComponent<LoginState>();
        // The lambda copies both values, because the factory is kept and may run after Build has
        // returned. Each call makes a fresh gate with the same verdict.
        m_login->SetAgeGateFactory([minimumAge, gatePasses]
                                   { return std::make_unique<Testing::FakeAgeGate>(minimumAge, gatePasses); });
        // Comes last, so that the flow under this root finds the fake gate's factory already set.
        Runtime().Find("LoginRoot")->SetActive(true);
    }

    void SetFlag(std::string_view key, bool value) { PlayerPrefsHelper::SetBool(Runtime().Prefs(), key, value); }
    // An absent key reads as false, the same as a stored false; a test that must tell them apart
    // also asks HasKey.
    [[nodiscard]] bool Flag(std::string_view key) { return PlayerPrefsHelper::GetBool(Runtime().Prefs(), key, false); }

    // Names run from the bottom of the stack to the top, so back() is the current state. They are
    // copied, which lets a test keep one result and compare it with a later one.
    [[nodiscard]] Strings Stack() const
    {
        Strings names;
        for (const auto* state : Corvane::StateMachine::LoginStateMachine::Instance(*m_runtime).Stack())
            names.emplace_back(state->Name());
        return names;
    }
    // Empty when none of the screens is active, as during a cached login. A screen counts when it
    // and its parents are active.
    [[nodiscard]] std::optional<std::string> ShownScreen() const
    {
        std::optional<std::string> shown;
        for (const char* name : kScreens)
            if (m_runtime->Find(name)->ActiveInHierarchy())
            {
                // This check does not stop the search: with two screens active the test fails, and
                // the later one in kScreens is returned.
                EXPECT_FALSE(shown) << "two screens show at once: " << *shown << " and " << name;
                shown = name;
            }
        return shown;
    }
    // Does what a player could do: an absent, hidden or disabled button is not pressed and gives
    // false. Callers assert the result, so a press that never happened is not mistaken for one
    // without effect.
    bool Press(const char* name)
    {
        auto* object = Runtime().Find(name);
        auto* button = object != nullptr ? object->GetComponent<Engine::Button>() : nullptr;
        // The first condition also covers a missing object, so the dereference after it is reached
        // with an object at hand.
        if (button == nullptr || !object->ActiveInHierarchy() || !button->IsInteractable())
            return false;
        button->Press();
        return true;
    }
    // Takes positions in the lists, not calendar values: day 30 and month 3 stand for 31 April.
    // The year is a list position too.
    void PickBirthDate(int dayIndex, int monthIndex, int yearIndex)
    {
        Runtime().Find(Scenes::kDayDropdown)->GetComponent<Engine::Dropdown>()->SetValue(dayIndex);
        Runtime().Find(Scenes::kMonthDropdown)->GetComponent<Engine::Dropdown>()->SetValue(monthIndex);
        Runtime().Find(Scenes::kYearDropdown)->GetComponent<Engine::Dropdown>()->SetValue(yearIndex);
    }

    // Presses through whatever shows, frame by frame, until the provider's button is pressed; the screens seen.
    Strings WalkTo(const char* providerButton, const char* accountButton = Scenes::kNewPlayerButton)
    {
        Strings seen;
        // At most 40 frames, or 4 seconds on the manual clock. A flow that gets stuck ends the
        // loop, and the caller's comparison fails with the screens seen so far.
        for (int frame = 0; frame < 40; ++frame)
        {
            Frames(1);
            const auto shown = ShownScreen();
            if (!shown)
                continue;
            // A screen that stays for several frames is listed once; one that returns after
            // another screen is listed again.
            if (seen.empty() || seen.back() != *shown)
                seen.push_back(*shown);
            if (*shown == Scenes::kAgeGateScreen)
            {
                // 1 January exists in every year, so the date itself cannot be refused; whether
                // the player is old enough is the fake gate's verdict.
                PickBirthDate(0, 0, 20);
                EXPECT_TRUE(Press(Scenes::kAgeGateSubmitButton));
            }
            else if (*shown == Scenes::kTermsScreen)
                EXPECT_TRUE(Press(Scenes::kAcceptTermsButton));
            else if (*shown == Scenes::kAccountChoiceScreen)
                EXPECT_TRUE(Press(accountButton));
            else if (*shown == Scenes::kLoginChoiceScreen)
            {
                // The frame after the press lets the next screen come up. It is added without the
                // check for repeats, so a provider button that led nowhere would show as the login
                // choice listed twice.
                EXPECT_TRUE(Press(providerButton));
                Frames(1);
                if (const auto next = ShownScreen())
                    seen.push_back(*next);
                return seen;
            }
            else
                return seen;
        }
        // Reached when the frames run out; the other returns leave from the login choice or from a
        // screen that the walk has no button for.
        return seen;
    }

    // Null until Build has run.
    LoginState* m_login = nullptr;
};

// One walk from the start to a pending login, then the outcome delivered to it. The three flags
// are the state before the start.
struct FlowCase
{
    // Becomes the end of the test's name, so it must be unique in its suite and made of letters,
    // digits and underscores.
    const char* Name;
    bool AgeGatePassedBefore;
    bool TermsAcceptedBefore;
    // Goes to the fake login system's FirstTime, not to the stored flags.
    bool FirstAuthDone;
    const char* ProviderButton;
    Event Outcome;
    Strings Seen;        // the screens shown, in order
    Strings StackBefore; // the stack while the login is pending
    const char* Login;   // the login system's call
};

// WithParamInterface adds just the parameter. TestWithParam would bring in a second testing::Test
// beside the one RuntimeFixture already derives from.
class LoginFlowPaths : public LoginFlow, public testing::WithParamInterface<FlowCase>
{
};

// Checks the way to the pending login first, then the two kinds of ending: an authorised login
// rests, any other outcome starts the steps again.
TEST_P(LoginFlowPaths, ShowsTheStepsNotYetPassedThenLogsInWithTheProvider)
{
    const auto& c = GetParam();
    SetFlag(PlayerPrefsHelper::AGE_GATE_PASSED_KEY, c.AgeGatePassedBefore);
    SetFlag(PlayerPrefsHelper::TERMS_OF_SERVICE_ACCEPTED_KEY, c.TermsAcceptedBefore);
    // With a first authentication done and no stored age gate flag, the gate's screen is skipped,
    // yet the flag must still read true further down.
    m_auth.FirstTime = c.FirstAuthDone;
    Build();

    EXPECT_EQ(WalkTo(c.ProviderButton), c.Seen);
    EXPECT_EQ(Stack(), c.StackBefore);
    ASSERT_FALSE(m_auth.Calls.empty());
    // Compares the last call, so calls made earlier on the way do not matter.
    EXPECT_EQ(m_auth.Calls.back(), c.Login);
    // Whatever was shown, both steps are remembered now.
    EXPECT_TRUE(Flag(PlayerPrefsHelper::AGE_GATE_PASSED_KEY));
    EXPECT_TRUE(Flag(PlayerPrefsHelper::TERMS_OF_SERVICE_ACCEPTED_KEY));

    m_auth.Deliver(c.Outcome);
    if (c.Outcome == Event::Authorized)
    {
        // The stack empties without exiting anything: the waiting screen stays for the hand-over.
        EXPECT_TRUE(Stack().empty());
        EXPECT_EQ(ShownScreen(), Scenes::kPendingAuthScreen);
        // Two seconds, twice the delay after which a failed login starts again, so a restart would
        // have shown by now.
        Frames(20);
        EXPECT_TRUE(Stack().empty()) << "no restart after an authorised login";
        return;
    }
    // A failed login starts the steps again one second later, on top of the stack, and stops at the account choice.
    Frames(9);
    // The checks stand at 0.9 and 1.1 seconds, on either side of the one-second delay, so neither
    // depends on how ten steps of 0.1 add up.
    EXPECT_EQ(Stack(), c.StackBefore);
    Frames(2);
    // The old entries stay and LoginState is not pushed again. For a guest login that makes six
    // names plus three. The age gate and the terms are on the stack without showing, since both
    // flags were stored on the first walk.
    Strings again = c.StackBefore;
    again.insert(again.end(), {"LoginAgeGateState", "TermsOfServiceState", "AccountChoiceState"});
    EXPECT_EQ(Stack(), again);
    EXPECT_EQ(ShownScreen(), Scenes::kAccountChoiceScreen);
}

// A step passed straight through still leaves its state on the stack, so this list holds for a
// guest login whether or not the age gate and the terms were shown.
const Strings kFullStack = {"LoginState",         "LoginAgeGateState", "TermsOfServiceState",
                            "AccountChoiceState", "LoginChoiceState",  "GuestAuthState"};

// Unauthorized and Undefined are both taken as failures. In GuestUndefinedRestarts the terms were
// accepted before but the gate was not passed, so the screens go from the age gate directly to the
// account choice.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoginFlowPaths,
    testing::Values(FlowCase{"FirstRunGuestAuthorized",
                             false,
                             false,
                             false,
                             Scenes::kGuestButton,
                             Event::Authorized,
                             {Scenes::kAgeGateScreen, Scenes::kTermsScreen, Scenes::kAccountChoiceScreen,
                              Scenes::kLoginChoiceScreen, Scenes::kPendingAuthScreen},
                             kFullStack,
                             "DoLoginGuest"},
                    FlowCase{"RememberedStepsPassStraightThrough",
                             true,
                             true,
                             false,
                             Scenes::kGuestButton,
                             Event::Authorized,
                             {Scenes::kAccountChoiceScreen, Scenes::kLoginChoiceScreen, Scenes::kPendingAuthScreen},
                             kFullStack,
                             "DoLoginGuest"},
                    FlowCase{"AFirstAuthenticationSkipsTheAgeGate",
                             false,
                             false,
                             true,
                             Scenes::kGuestButton,
                             Event::Authorized,
                             {Scenes::kTermsScreen, Scenes::kAccountChoiceScreen, Scenes::kLoginChoiceScreen,
                              Scenes::kPendingAuthScreen},
                             kFullStack,
                             "DoLoginGuest"},
                    FlowCase{"GoogleUnauthorizedRestarts",
                             true,
                             true,
                             false,
                             Scenes::kGoogleButton,
                             Event::Unauthorized,
                             {Scenes::kAccountChoiceScreen, Scenes::kLoginChoiceScreen, Scenes::kPendingAuthScreen},
                             {"LoginState", "LoginAgeGateState", "TermsOfServiceState", "AccountChoiceState",
                              "LoginChoiceState", "GoogleAuthState"},
                             "DoLoginGoogle"},
                    FlowCase{"GuestUndefinedRestarts",
                             false,
                             true,
                             false,
                             Scenes::kGuestButton,
                             Event::Undefined,
                             {Scenes::kAgeGateScreen, Scenes::kAccountChoiceScreen, Scenes::kLoginChoiceScreen,
                              Scenes::kPendingAuthScreen},
                             kFullStack,
                             "DoLoginGuest"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Each step shown offers itself as the start-up load's first point of interaction; a step passed straight through
// does not, and neither do the login choice nor the waiting screen.
struct StartupPointCase
{
    const char* Name;
    bool AgeGatePassedBefore;
    bool TermsAcceptedBefore;
    // The ids offered, in order. The age gate's id is "AgeGateState", while its name on the stack
    // is "LoginAgeGateState".
    Strings Points;
};

class LoginStartupPoints : public LoginFlow, public testing::WithParamInterface<StartupPointCase>
{
};

TEST_P(LoginStartupPoints, EachShownStepOffersItselfAsTheFirstPointOfInteraction)
{
    const auto& c = GetParam();
    SetFlag(PlayerPrefsHelper::AGE_GATE_PASSED_KEY, c.AgeGatePassedBefore);
    SetFlag(PlayerPrefsHelper::TERMS_OF_SERVICE_ACCEPTED_KEY, c.TermsAcceptedBefore);
    Build();
    EXPECT_EQ(WalkTo(Scenes::kGuestButton).back(), Scenes::kPendingAuthScreen);
    // The whole list is compared, so an extra id from the login choice or the waiting screen would
    // fail the test as surely as a missing one.
    EXPECT_EQ(m_startup.StartupPoints, c.Points);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoginStartupPoints,
    testing::Values(
        StartupPointCase{"FirstRun", false, false, {"AgeGateState", "TermsOfServiceState", "AccountChoiceState"}},
        StartupPointCase{"AgeGateRemembered", true, false, {"TermsOfServiceState", "AccountChoiceState"}},
        StartupPointCase{"BothRemembered", true, true, {"AccountChoiceState"}}),
    [](const auto& info) { return std::string(info.param.Name); });

// With cached credentials the flow stays in LoginState and no step is pushed until the login
// fails.
TEST_F(LoginFlow, ACachedLoginShowsNoScreenAndAFailedOneShowsTheStepsASecondLater)
{
    m_auth.CachedCreds = true;
    SetFlag(PlayerPrefsHelper::AGE_GATE_PASSED_KEY, true);
    Build();
    Frames(15);
    EXPECT_EQ(m_auth.Calls, Strings{"DoLoginCached"});
    EXPECT_EQ(ShownScreen(), std::nullopt);
    EXPECT_EQ(Stack(), Strings{"LoginState"});

    // The failure counts from here: nothing at 0.9 seconds, the steps at 1.1. The terms come first
    // because the age gate was stored as passed and the terms were not.
    m_auth.Deliver(Event::Unauthorized);
    Frames(9);
    EXPECT_EQ(ShownScreen(), std::nullopt);
    Frames(2);
    EXPECT_EQ(ShownScreen(), Scenes::kTermsScreen);
}

// Each back button must act within the press itself, as no frame is run between a press and its
// checks.
TEST_F(LoginFlow, BackFromTheWaitingScreenCancelsTheLoginAndBackFromTheChoiceShowsTheAccountChoice)
{
    SetFlag(PlayerPrefsHelper::AGE_GATE_PASSED_KEY, true);
    SetFlag(PlayerPrefsHelper::TERMS_OF_SERVICE_ACCEPTED_KEY, true);
    Build();
    ASSERT_EQ(WalkTo(Scenes::kGuestButton).back(), Scenes::kPendingAuthScreen);

    ASSERT_TRUE(Press(Scenes::kPendingAuthBackButton));
    EXPECT_EQ(m_auth.Calls.back(), "CancelPendingLogin");
    EXPECT_EQ(ShownScreen(), Scenes::kLoginChoiceScreen);
    EXPECT_EQ(Stack().back(), "LoginChoiceState");

    ASSERT_TRUE(Press(Scenes::kLoginChoiceBackButton));
    EXPECT_EQ(ShownScreen(), Scenes::kAccountChoiceScreen);
    EXPECT_EQ(Stack().back(), "AccountChoiceState");
    // A late outcome of the cancelled login restarts nothing twice: one restart, at the account choice.
    m_auth.Deliver(Event::Undefined);
    Frames(11);
    EXPECT_EQ(ShownScreen(), Scenes::kAccountChoiceScreen);
}

// Declining goes back to the age gate, which passes straight through on its stored flag and pushes
// the terms again. That is why both names appear twice on the stack.
TEST_F(LoginFlow, DecliningTheTermsStoresFalseAndShowsThemAgain)
{
    SetFlag(PlayerPrefsHelper::AGE_GATE_PASSED_KEY, true);
    Build();
    Frames(12);
    ASSERT_EQ(ShownScreen(), Scenes::kTermsScreen);
    ASSERT_TRUE(Press(Scenes::kDeclineTermsButton));
    // Flag alone would also give false if nothing had been stored, so the key's presence is
    // checked separately.
    EXPECT_TRUE(Runtime().Prefs().HasKey(PlayerPrefsHelper::TERMS_OF_SERVICE_ACCEPTED_KEY));
    EXPECT_FALSE(Flag(PlayerPrefsHelper::TERMS_OF_SERVICE_ACCEPTED_KEY));
    EXPECT_EQ(ShownScreen(), Scenes::kTermsScreen);
    EXPECT_EQ(Stack(), (Strings{"LoginState", "LoginAgeGateState", "TermsOfServiceState", "LoginAgeGateState",
                                "TermsOfServiceState"}));
}

// The fake gate would pass any date, so staying on the screen shows that the date was refused
// before the gate's verdict counted.
TEST_F(LoginFlow, AnImpossibleDateIsRefusedAndNothingIsStored)
{
    Build();
    Frames(12);
    ASSERT_EQ(ShownScreen(), Scenes::kAgeGateScreen);
    PickBirthDate(30, 3, 20); // 31 April
    ASSERT_TRUE(Press(Scenes::kAgeGateSubmitButton));
    EXPECT_EQ(ShownScreen(), Scenes::kAgeGateScreen);
    EXPECT_FALSE(Runtime().Prefs().HasKey(PlayerPrefsHelper::AGE_GATE_BIRTHDATE_KEY));
    EXPECT_FALSE(Flag(PlayerPrefsHelper::AGE_GATE_PASSED_KEY));
    EXPECT_TRUE(m_telemetry.Records == Strings{"AgeGateStarted"}) << "no result record for a refused date";
}

// The verdict comes from the gate built with false; the date only has to exist. The failure must
// reach the stored flag, since that is what a later run reads.
TEST_F(LoginFlow, AFailedAgeGateIsPermanentWhileTheGateIsRequired)
{
    Build(13, false);
    Frames(12);
    PickBirthDate(0, 0, 5);
    ASSERT_TRUE(Press(Scenes::kAgeGateSubmitButton));
    EXPECT_EQ(ShownScreen(), Scenes::kAgeGateFailedScreen);
    EXPECT_TRUE(Flag(PlayerPrefsHelper::AGE_GATE_FAIL_KEY));
    EXPECT_EQ(m_telemetry.Records, (Strings{"AgeGateStarted", "AgeGateResult minor"}));
    EXPECT_EQ(Stack().back(), "AgeGateFailedState");
}

// A minimum age of 0 means that no age is required. The stored failure then has no effect, and
// AgeGatePassed is already true while the screen still waits for its one showing.
TEST_F(LoginFlow, WhereNoAgeIsRequiredTheFailedFlagIsIgnored)
{
    SetFlag(PlayerPrefsHelper::AGE_GATE_FAIL_KEY, true);
    Build(0, true);
    Frames(12);
    // Still shown once, until passed.
    EXPECT_EQ(ShownScreen(), Scenes::kAgeGateScreen);
    EXPECT_TRUE(m_login->AgeGatePassed);
}

// The gate here would pass the player, so the failed screen can come from the stored flag alone.
// Storing it before Build stands for an earlier run.
TEST_F(LoginFlow, AFailedFlagOnARequiredGateShowsTheFailedScreenOnTheNextRun)
{
    SetFlag(PlayerPrefsHelper::AGE_GATE_FAIL_KEY, true);
    Build(13, true);
    Frames(12);
    EXPECT_EQ(ShownScreen(), Scenes::kAgeGateFailedScreen);
}

// Stored tells an absent key (nullopt) from a key holding an empty string; both must read as no
// birthdate.
struct BirthdateCase
{
    const char* Name;
    std::optional<std::string> Stored;
    bool Valid;
    // In the order the test asks for them, not the order of logging, and each at most once.
    Strings Warnings;
};

class LoginBirthdate : public LoginFlow, public testing::WithParamInterface<BirthdateCase>
{
};

TEST_P(LoginBirthdate, ReadsOnlyAValidStoredDate)
{
    const auto& c = GetParam();
    if (c.Stored)
        Runtime().Prefs().SetString(PlayerPrefsHelper::AGE_GATE_BIRTHDATE_KEY, *c.Stored);
    Build();
    // Starts after Build, so lines logged while the scene loads are left out. It covers both reads
    // that follow, and a warning may come from either.
    Core::Testing::LogCapture capture;
    EXPECT_EQ(m_login->IsBirthdateValid(), c.Valid);
    EXPECT_EQ(m_login->Birthdate().has_value(), c.Valid);
    Strings warnings;
    for (const char* line : {"Malformed birthdate format.", "No birthdate exists."})
        if (!capture.Containing(line).empty())
            warnings.emplace_back(line);
    EXPECT_EQ(warnings, c.Warnings);
}

// A stored date is eight digits, year, month, day. "20060431" has that shape but names 31 April,
// so it is malformed like the one with dashes, and both then also count as no birthdate.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoginBirthdate,
    testing::Values(
        BirthdateCase{"Valid", "20060214", true, {}},
        BirthdateCase{"Absent", std::nullopt, false, {"No birthdate exists."}},
        BirthdateCase{"Empty", "", false, {"No birthdate exists."}},
        BirthdateCase{"NotADate", "2006-02-14", false, {"Malformed birthdate format.", "No birthdate exists."}},
        BirthdateCase{
            "ThirtyFirstOfApril", "20060431", false, {"Malformed birthdate format.", "No birthdate exists."}}),
    [](const auto& info) { return std::string(info.param.Name); });

// Beyond the login choice the way depends on the provider's button, so the flow has no next state
// to move to by itself.
TEST_F(LoginFlow, ASecondMoveAfterTheLoginChoiceWarnsAndChangesNothing)
{
    SetFlag(PlayerPrefsHelper::AGE_GATE_PASSED_KEY, true);
    SetFlag(PlayerPrefsHelper::TERMS_OF_SERVICE_ACCEPTED_KEY, true);
    Build();
    Frames(12);
    ASSERT_TRUE(Press(Scenes::kNewPlayerButton));
    // A copy of the names, still unchanged when compared after the extra move.
    const auto before = Stack();
    ASSERT_EQ(before.back(), "LoginChoiceState");
    Core::Testing::LogCapture capture;
    m_login->MoveToNextState();
    EXPECT_EQ(capture.Containing("Tried to increment login state but there are no more states").size(), 1u);
    EXPECT_EQ(Stack(), before);
}

// The capture starts before Build so that the line for the first state is caught too.
TEST_F(LoginFlow, TheRoadLineNamesEachStatePushed)
{
    SetFlag(PlayerPrefsHelper::AGE_GATE_PASSED_KEY, true);
    SetFlag(PlayerPrefsHelper::TERMS_OF_SERVICE_ACCEPTED_KEY, true);
    Core::Testing::LogCapture capture;
    Build();
    (void)WalkTo(Scenes::kGuestButton, Scenes::kExistingPlayerButton);
    // Nothing is popped on this walk, so one line for each push gives as many lines as the stack
    // has entries.
    EXPECT_EQ(capture.Containing("setting new login flow state: ").size(), Stack().size());
    EXPECT_EQ(capture.Containing("setting new login flow state: GuestAuthState").size(), 1u);
    // Remembered steps leave no age gate record, and the button for an existing player records a
    // returning one.
    EXPECT_EQ(m_telemetry.Records, (Strings{"LoginStartup", "LoginReturningPlayer"}));
}

// A consumer that the shared-login template makes.
class NoConsumer final : public ISharedLoginConsumerManager
{
public:
    // The test looks at the order of the recorded calls, not at a result, so an empty future will
    // do.
    Corvane::Platform::Promises::Future<SharedLoginResult> StartManualSharedLoginFlow() override { return {}; }
    Corvane::Platform::Promises::Future<SharedLoginResult> StartCachedSharedLoginFlow() override { return {}; }
};

// Makes the cached login look like one that came from the shared login, the kind that needs a
// consumer before it can start.
struct CachedProviderService : Corvane::Platform::Auth::Testing::FactsAuthService
{
    std::string CachedAuthProviderId() const override { return "cvx-shared-login-token"; }
};

struct SharedCachedCase
{
    const char* Name;
    bool SharedLoginOn;
    Strings Calls;
};

class LoginCachedSharedLogin : public LoginFlow, public testing::WithParamInterface<SharedCachedCase>
{
};

// The consumer must be handed over before DoLoginCached, and not at all when the shared login is
// switched off. The templates go in after Build, when the component exists, and before the first
// frame, when the login starts.
TEST_P(LoginCachedSharedLogin, GivesTheCachedSharedLoginItsConsumerFirst)
{
    const auto& c = GetParam();
    CachedProviderService service;
    // The login system is given the address, so the service has to live until the last frame has
    // run.
    m_auth.Service = &service;
    m_auth.CachedCreds = true;
    SetFlag(Core::LocalSettings::kSharedLoginEnabledKey, c.SharedLoginOn);
    Build();
    Runtime()
        .Find(Scenes::kLoginState)
        ->GetComponent<SharedLoginInitializer>()
        ->SetTemplates({{},
                        [](auto&, auto, auto, auto)
                        {
                            // The first template is left empty and this second one ignores its
                            // arguments; the call's order in the list is what counts.
                            return std::make_shared<NoConsumer>();
                        }});
    Frames(1);
    EXPECT_EQ(m_auth.Calls, c.Calls);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoginCachedSharedLogin,
    testing::Values(SharedCachedCase{"On", true, {"SetSharedLoginConsumerManager", "DoLoginCached"}},
                    SharedCachedCase{"Off", false, {"DoLoginCached"}}),
    [](const auto& info) { return std::string(info.param.Name); });

struct SharedResultCase
{
    const char* Name;
    std::optional<SharedLoginResult> Result; // none: the login failed
    bool StepsFollow;
};

class LoginSharedLoginResult : public LoginFlow, public testing::WithParamInterface<SharedResultCase>
{
};

// The login is left pending by the first frame and completed by hand, after which one frame must
// be enough to move on; there is no one-second wait as after a failed provider login.
TEST_P(LoginSharedLoginResult, ContinuesWithTheNextStepUnlessTheSharedLoginSucceeded)
{
    const auto& c = GetParam();
    SetFlag(Core::LocalSettings::kSharedLoginEnabledKey, true);
    SetFlag(PlayerPrefsHelper::TERMS_OF_SERVICE_ACCEPTED_KEY, true);
    m_login = nullptr;
    Build(13, true);
    // Passed before: the shared login is tried at once.
    m_login->AgeGatePassed = true;
    Frames(1);
    ASSERT_EQ(m_auth.Calls, Strings{"DoLoginSharedLoginToken"});
    EXPECT_EQ(ShownScreen(), Scenes::kPendingAuthScreen);
    if (c.Result)
        m_auth.SharedLogin.CompleteSucceeded(*c.Result);
    else
        m_auth.SharedLogin.CompleteFailed(Corvane::Platform::Promises::MakeException<std::runtime_error>("no token"));
    Frames(1);
    // The terms are stored as accepted but the age gate's flag is not; AgeGatePassed was set on
    // the component alone. So the step that follows is the age gate's screen.
    EXPECT_EQ(ShownScreen() == Scenes::kAgeGateScreen, c.StepsFollow);
    // After a success the waiting screen is gone as well, unlike after an authorised provider
    // login, where it stays.
    EXPECT_EQ(ShownScreen() == std::nullopt, !c.StepsFollow);
}

// The two successes end the steps. Every other result listed, and a failed future, leads on to the
// next step.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoginSharedLoginResult,
    testing::Values(SharedResultCase{"NewPlayer", SharedLoginResult::NewPlayerSuccess, false},
                    SharedResultCase{"ReturningPlayer", SharedLoginResult::ReturningPlayerSuccess, false},
                    SharedResultCase{"NoValidToken", SharedLoginResult::NoValidToken, true},
                    SharedResultCase{"Cancelled", SharedLoginResult::Cancelled, true},
                    SharedResultCase{"AuthorizationError", SharedLoginResult::AuthorizationError, true},
                    SharedResultCase{"FeatureDisabled", SharedLoginResult::FeatureDisabled, true},
                    SharedResultCase{"Failed", std::nullopt, true}),
    [](const auto& info) { return std::string(info.param.Name); });

// The shared login is switched on but must not be tried before the age gate is passed, so the
// first frame shows the gate and makes no call.
TEST_F(LoginFlow, WithTheAgeGateNotPassedTheSharedLoginGoesStraightToTheAgeGate)
{
    SetFlag(Core::LocalSettings::kSharedLoginEnabledKey, true);
    Build();
    Frames(1);
    EXPECT_TRUE(m_auth.Calls.empty());
    EXPECT_EQ(ShownScreen(), Scenes::kAgeGateScreen);
}

// The scene manager as the flow sees it: only whether the loading screen was hidden.
class LoadingScreenRecorder final : public ISceneManager
{
public:
    void Load(SceneLoadData) override {}
    [[nodiscard]] bool IsSceneActive(std::string_view) const override { return false; }
    // Counts rather than sets a flag, so hiding the screen twice would be noticed.
    void HideLoadingScreen() override { ++Hidden; }
    void ActivateLoadedScene(std::string_view) override {}
    void LoadSceneAdditively(std::string_view) override {}
    void UnloadBootScene() override {}
    [[nodiscard]] bool IsBusy() const override { return false; }
    int Hidden = 0;
};

// The id can be set for each case; it must be filled in before the flow reads it.
struct CachedIdService : Corvane::Platform::Auth::Testing::FactsAuthService
{
    std::string Id;
    std::string CachedAuthProviderId() const override { return Id; }
};

struct CachedTriedCase
{
    const char* Name;
    const char* CachedId;
    bool EditorRun;
    bool TriesCachedLogin; // the app's setting: off for a run that asks for no login
    bool Tried;
};

// The other values stay at their defaults, and the empty content path is replaced by the base
// fixture.
Engine::AppInfo AppOf(bool editorRun)
{
    Engine::AppInfo app;
    app.IsEditor = editorRun;
    return app;
}

class LoginCachedTried : public LoginFlow, public testing::WithParamInterface<CachedTriedCase>
{
protected:
    // GetParam can be used here because the test framework sets the parameter before it constructs
    // the fixture.
    LoginCachedTried() : LoginFlow(AppOf(GetParam().EditorRun)) {}
};

TEST_P(LoginCachedTried, SignsInWithTheCacheOnlyWhenTheRunCanAndWants)
{
    const auto& c = GetParam();
    CachedIdService service;
    service.Id = c.CachedId;
    m_auth.Service = &service;
    m_auth.CachedCreds = true;
    LoadingScreenRecorder scenes;
    // Declared after the recorder, so it is destroyed first and the locator's entry does not
    // outlive the object it refers to. Both entries go in before Build so that the flow finds
    // them.
    const auto scenesSlot = Core::Singleton<ISceneManager>::Temp(scenes);
    LoginSceneSettings::Values values;
    values.TriesCachedLogin = c.TriesCachedLogin;
    const auto settingsSlot =
        Core::Singleton<ILoginSceneSettings>::Temp(std::make_shared<LoginSceneSettings>(std::move(values)));
    Build();
    Frames(15);
    if (c.Tried)
    {
        EXPECT_EQ(m_auth.Calls, Strings{"DoLoginCached"});
        // While the cached login is being tried the loading screen is left alone, as no step has
        // anything to show.
        EXPECT_EQ(scenes.Hidden, 0);
        EXPECT_EQ(ShownScreen(), std::nullopt);
    }
    else
    {
        // A cached login not tried gives way: the loading screen goes and the steps show as on a first start.
        EXPECT_TRUE(m_auth.Calls.empty());
        EXPECT_EQ(scenes.Hidden, 1);
        EXPECT_EQ(ShownScreen(), Scenes::kAgeGateScreen);
    }
}

// A guest id depends on the setting alone. The "developer" id needs an editor run as well: with
// the setting on it is tried in the editor and not outside it, and with the setting off it is not
// tried even there.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoginCachedTried,
    testing::Values(CachedTriedCase{"GuestAnyRun", "guest_login_token", false, true, true},
                    CachedTriedCase{"GuestOnARunForNoLogin", "guest_login_token", false, false, false},
                    CachedTriedCase{"DeveloperInTheEditorRun", "developer", true, true, true},
                    CachedTriedCase{"DeveloperOutsideTheEditorRun", "developer", false, true, false},
                    CachedTriedCase{"DeveloperInTheEditorRunForNoLogin", "developer", true, false, false}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::Boot::Login
