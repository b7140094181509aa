/*
 * Drives the profile screen's controller through the events it listens to and checks what it does
 * to its state controllers, its animator and the screen stack. The fixture registers three
 * journaling state controllers with the stage, and its helpers send opened, closed and back events
 * over static channels. Effects are read back from one journal shared by the three controllers,
 * from the road observer's list of states and from the animator's last trigger. The experience
 * queue and the road are swapped into their singletons before the screen controller is built.
 */
#include "social/profile/PlayerProfileScreenController.h"

#include "boot/services/EvtSystemBackPressed.h"
#include "core/StaticCh.h"
#include "progression/api/IPlayerExperienceQueueManager.h"
#include "social/profile/IPlayerProfileRoadObserver.h"
#include "social/profile/PlayerProfileStateController.h"
#include "social/profile/tests/ProfileTestKit.h"
#include "ui/framework/api/EvtScreenClosed.h"
#include "ui/framework/api/EvtScreenOpened.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Social::Profile
{
namespace
{

namespace F = UI::Framework;
using Core::Constants::UIScreenConst;
using Testing::Hash;
using Testing::LastTrigger;

// Writes each call it hears into the shared journal as "<id>.<call>".
class JournalingState final : public PlayerProfileStateController
{
public:
    // The journal is held by reference and shared between controllers, so the order of calls
    // across different controllers can be checked, not just the order within one.
    JournalingState(std::string id, std::vector<std::string>& journal)
        : PlayerProfileStateController(std::move(id)), m_journal(journal)
    {
    }
    // The four hooks only record and don't forward to the base class. Entering the hero profile,
    // for instance, adds "HeroProfile.enter".
    void OnEnterState() override { Write("enter"); }
    void OnExitState() override { Write("exit"); }
    void OnPlayerProfileOpen() override { Write("open"); }
    void OnPlayerProfileClose() override { Write("close"); }

private:
    void Write(const char* call) { m_journal.push_back(Id() + "." + call); }
    std::vector<std::string>& m_journal;
};

// A controller under a state controller's id that is not one.
class Stranger final : public F::BaseController
{
public:
    // Shares only BaseController with the real state controllers, so a lookup by id finds it but a
    // cast to PlayerProfileStateController fails.
    explicit Stranger(std::string id) : BaseController(std::move(id)) {}
};

// Experience queue whose one meaningful answer is IsRunningExperience; starting or completing
// experiences has no effect here.
class Experiences final : public Progression::IPlayerExperienceQueueManager
{
public:
    // False by default, so back presses are not held up unless a test sets it.
    bool Running = false;
    void FindAndRunFirstExperience() override {}
    void StartExperience(std::string, std::function<void()>) override {}
    [[nodiscard]] bool IsRunningExperience() const override { return Running; }
    [[nodiscard]] ActiveQueue GetActivePlayerExperienceQueue() const override { return {}; }
    void DbgCompleteCurrentStep() override {}
};

class StateRoad final : public IPlayerProfileRoadObserver
{
public:
    std::vector<std::string> States;
    // Copies the text, since a string_view need not stay valid after the call.
    void OnProfileState(std::string_view state) override { States.emplace_back(state); }
};

class PlayerProfileScreen : public testing::Test
{
protected:
    // gtest calls SetUp after the fixture's members are constructed, so Screen already exists when
    // these controllers are registered. They can therefore be found only by a lookup made later
    // than its constructor.
    void SetUp() override
    {
        for (const char* id :
             {PlayerProfileScreenController::kHeroProfileControllerId,
              PlayerProfileScreenController::kAvatarControllerId, PlayerProfileScreenController::kAliasControllerId})
            Stage.Ui.Controllers.emplace(id, std::make_shared<JournalingState>(id, Journal));
    }

    // Show comes before the event because the event carries just the screen id; the context must
    // already be with the stage when the controller reacts.
    void Open(F::UIScreenData::ContextMap context = {})
    {
        Stage.Ui.Show(UIScreenConst::PlayerProfileId, std::move(context));
        Core::StaticCh<F::EvtScreenOpened>::Send(F::EvtScreenOpened{std::string(UIScreenConst::PlayerProfileId)});
    }
    // Sends the event alone and leaves the stage's shown screen as it was. Passing another id
    // checks that foreign closings are ignored.
    void Close(std::string_view screen = UIScreenConst::PlayerProfileId)
    {
        Core::StaticCh<F::EvtScreenClosed>::Send(F::EvtScreenClosed{std::string(screen)});
    }
    static void Back() { Core::StaticCh<Boot::Services::EvtSystemBackPressed>::Send({}); }

    // Declaration order matters from here down: members are built in this order and destroyed in
    // reverse.
    Testing::ProfileStage Stage;
    Experiences Queue;
    // Declared after Queue, so it is destroyed while Queue still exists. Swapping the two would
    // leave the singleton pointing at a dead object for a moment.
    Core::Singleton<Progression::IPlayerExperienceQueueManager>::Restore QueueSwap =
        Core::Singleton<Progression::IPlayerExperienceQueueManager>::Temp(Queue);
    StateRoad Road;
    Core::Singleton<IPlayerProfileRoadObserver>::Restore RoadSwap =
        Core::Singleton<IPlayerProfileRoadObserver>::Temp(Road);
    // Destroyed before Stage, which holds the journaling controllers, so those must not write from
    // a destructor.
    std::vector<std::string> Journal;
    // Last, so that both singleton swaps are in place when it is constructed and still in place
    // when it is destroyed.
    PlayerProfileScreenController Screen;
};

// One opening and the state it should lead to. Without a Key the context stays empty; with a Key
// but no Text the entry holds an integer instead of a string.
struct OpeningCase
{
    const char* Name;
    std::optional<std::string> Key;
    std::optional<std::string> Text;
    PlayerProfileScreenState Expected;
};

class PlayerProfileOpening : public PlayerProfileScreen, public testing::WithParamInterface<OpeningCase>
{
};

TEST_P(PlayerProfileOpening, ChoosesTheStateFromTheScreensContextualData)
{
    F::UIScreenData::ContextMap context;
    // The integer entry tests a value of the wrong type under the right key, which must fall back
    // rather than fail.
    if (GetParam().Key.has_value())
        context.emplace(*GetParam().Key, GetParam().Text.has_value()
                                             ? F::UIScreenHelper::GetStringScreenUIContextualData(*GetParam().Text)
                                             : F::UIScreenHelper::GetIntScreenUIContextualData(1));
    Open(std::move(context));

    EXPECT_EQ(Screen.CurrentState(), GetParam().Expected);
    // The animator trigger is the hash of the state's own name, so renaming a state in ToString
    // also changes the trigger that the animation has to answer to.
    EXPECT_EQ(LastTrigger(Screen.TransitionAnimator()), Hash(ToString(GetParam().Expected)));
}

// Only the string "avatarcustomization" under the key "playerprofile" leads to the avatar editor.
// The same string under "map", an integer, or no data at all ends in HeroProfile. The lambda
// supplies the test names, which gtest requires to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerProfileOpening,
    testing::Values(OpeningCase{"Editor", "playerprofile", "avatarcustomization",
                                PlayerProfileScreenState::PlayerProfileAvatar},
                    OpeningCase{"HeroProfileString", "playerprofile", "playerprofilescreenstate",
                                PlayerProfileScreenState::HeroProfile},
                    OpeningCase{"NoData", std::nullopt, std::nullopt, PlayerProfileScreenState::HeroProfile},
                    OpeningCase{"OtherKey", "map", "avatarcustomization", PlayerProfileScreenState::HeroProfile},
                    OpeningCase{"NotAString", "playerprofile", std::nullopt, PlayerProfileScreenState::HeroProfile}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PlayerProfileScreen, TellsEveryStateControllerOfTheOpeningThenEntersOneState)
{
    Open(F::UIScreenHelper::AvatarCustomizationContextualData());

    // All three controllers hear the opening before any is entered. The avatar state then enters
    // two of them, the avatar and the alias controller, in that order.
    EXPECT_EQ(Journal,
              (std::vector<std::string>{"HeroProfile.open", "PlayerProfileAvatar.open", "PlayerProfileAlias.open",
                                        "PlayerProfileAvatar.enter", "PlayerProfileAlias.enter"}));
    // HeroProfile is checked too: the screen is handed to each controller on opening, not just to
    // those being entered.
    for (const char* id : {"HeroProfile", "PlayerProfileAvatar", "PlayerProfileAlias"})
        EXPECT_EQ(dynamic_cast<PlayerProfileStateController&>(*Stage.Ui.Controllers.at(id)).PlayerProfileScreen(),
                  &Screen)
            << id;
    // The road hears one line per state change, although two controllers were entered.
    EXPECT_EQ(Road.States, (std::vector<std::string>{"PlayerProfileAvatar"}));
}

TEST_F(PlayerProfileScreen, IgnoresTheOpeningOfAnotherScreen)
{
    Stage.Ui.Show(UIScreenConst::MapId);
    Core::StaticCh<F::EvtScreenOpened>::Send(F::EvtScreenOpened{std::string(UIScreenConst::MapId)});

    EXPECT_TRUE(Journal.empty());
    EXPECT_FALSE(Screen.CurrentState().has_value());
}

TEST_F(PlayerProfileScreen, SettingTheCurrentStateAgainDoesNothing)
{
    // Opening without context already puts the screen in HeroProfile, the state that is set again
    // below.
    Open();
    Journal.clear();
    Screen.TransitionAnimator().SetTrigger(0); // marks the animator so that a second trigger would show

    Screen.SetScreenState(PlayerProfileScreenState::HeroProfile);

    EXPECT_TRUE(Journal.empty());
    EXPECT_EQ(LastTrigger(Screen.TransitionAnimator()), 0);
    // The single entry comes from Open; the repeated call adds none.
    EXPECT_EQ(Road.States.size(), 1U);
}

TEST_F(PlayerProfileScreen, SwitchingLeavesTheOldStateBeforeEnteringTheNew)
{
    Open();
    Journal.clear();

    Screen.SetScreenState(PlayerProfileScreenState::PlayerProfileAvatar);
    Screen.SetScreenState(PlayerProfileScreenState::HeroProfile);

    // Hero to avatar gives one exit and two enters, and the way back gives two exits and one
    // enter. Each switch finishes its exits before its first enter.
    EXPECT_EQ(Journal,
              (std::vector<std::string>{"HeroProfile.exit", "PlayerProfileAvatar.enter", "PlayerProfileAlias.enter",
                                        "PlayerProfileAvatar.exit", "PlayerProfileAlias.exit", "HeroProfile.enter"}));
    // Three entries for two switches, because Journal was cleared after Open but the road was not.
    EXPECT_EQ(Road.States, (std::vector<std::string>{"HeroProfile", "PlayerProfileAvatar", "HeroProfile"}));
}

TEST_F(PlayerProfileScreen, LeavesOutControllersThatAreUnknownOrOfAnotherClass)
{
    // Both changes must come before the first GetController call, since results of a lookup are
    // kept. The alias id is now unknown and the avatar id leads to a controller of another class,
    // so the avatar state is left with an empty list, not with null entries.
    Stage.Ui.Controllers.erase("PlayerProfileAlias");
    Stage.Ui.Controllers["PlayerProfileAvatar"] = std::make_shared<Stranger>("PlayerProfileAvatar");

    EXPECT_TRUE(Screen.GetController(PlayerProfileScreenState::PlayerProfileAvatar).empty());
    EXPECT_EQ(Screen.GetController(PlayerProfileScreenState::HeroProfile).size(), 1U);
    EXPECT_TRUE(Screen.GetController(std::nullopt).empty());
}

TEST_F(PlayerProfileScreen, LooksEachStateControllerUpOnce)
{
    (void)Screen.GetController(PlayerProfileScreenState::PlayerProfileAvatar);
    // The counter after the first call: two lookups, one for each controller of the avatar state.
    // The second call must leave it at two.
    const int first = Stage.Ui.Lookups;
    (void)Screen.GetController(PlayerProfileScreenState::PlayerProfileAvatar);

    EXPECT_EQ(first, 2);
    EXPECT_EQ(Stage.Ui.Lookups, first);
}

TEST_F(PlayerProfileScreen, BackInTheEditorReturnsToTheHeroProfileWithoutClosing)
{
    // Back is a step within the screen when the editor is showing, so neither the hide trigger nor
    // a pop may follow.
    Open(F::UIScreenHelper::AvatarCustomizationContextualData());

    Back();

    EXPECT_EQ(Screen.CurrentState(), PlayerProfileScreenState::HeroProfile);
    EXPECT_NE(LastTrigger(Screen.TransitionAnimator()), Hash("Hide"));
    EXPECT_TRUE(Stage.Ui.Pops.empty());
}

TEST_F(PlayerProfileScreen, BackInTheHeroProfileHidesAndPopsOnlyWhenHidden)
{
    Open();

    Back();
    EXPECT_EQ(LastTrigger(Screen.TransitionAnimator()), Hash("Hide"));
    EXPECT_TRUE(Stage.Ui.Pops.empty());

    // The pop waits for the animator's "hidden" notification, sent by hand here. Popping on the
    // back press itself would cut the hide animation short.
    ASSERT_TRUE(Testing::Notify(Screen.TransitionAnimator(), "hidden"));
    EXPECT_EQ(Stage.Ui.Pops, (std::vector<bool>{false}));
}

TEST_F(PlayerProfileScreen, BackDoesNothingDuringAnExperienceOrOnAnotherScreen)
{
    // Starts in the editor because a back press that got through would show as a change to
    // HeroProfile.
    Open(F::UIScreenHelper::AvatarCustomizationContextualData());
    Queue.Running = true;
    Back();
    EXPECT_EQ(Screen.CurrentState(), PlayerProfileScreenState::PlayerProfileAvatar);

    // The queue is released first, so that the other screen on top is the only thing left to stop
    // the press.
    Queue.Running = false;
    // No opened or closed event is sent, so the controller keeps its avatar state and has to
    // notice the other screen itself.
    Stage.Ui.Show(UIScreenConst::MapId);
    Back();
    EXPECT_EQ(Screen.CurrentState(), PlayerProfileScreenState::PlayerProfileAvatar);
}

TEST_F(PlayerProfileScreen, ClosingTellsEveryStateControllerAndClearsTheState)
{
    Open();
    Journal.clear();

    Close(UIScreenConst::MapId);
    EXPECT_TRUE(Journal.empty());

    Close();
    // Closing is not a state switch: HeroProfile was entered, yet it hears "close" without an
    // "exit". Cleanup that must happen on closing therefore can't rely on OnExitState.
    EXPECT_EQ(Journal,
              (std::vector<std::string>{"HeroProfile.close", "PlayerProfileAvatar.close", "PlayerProfileAlias.close"}));
    EXPECT_FALSE(Screen.CurrentState().has_value());
}

} // namespace
} // namespace Ruvadi::Social::Profile
