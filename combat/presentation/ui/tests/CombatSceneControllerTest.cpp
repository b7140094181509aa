// The combat screen's controller driven by its channels as a fight drives it: the visual state switches held back
// during an interruption (only the last replayed, and a replay that meets the interruption again kept for the next
// resolution), the banners in game time, the interface's show and hide, the back key, the pause panel of a fight
// without one, the red trail, the energies on the ability buttons, the friendly proc icons, the action-point meter,
// empty fills for a maximum of 0, the per-actor bars and the unload.

#include "combat/presentation/ui/CombatSceneController.h"

#include "boot/services/EvtSystemBackPressed.h"
#include "cinematics/api/CinematicEvents.h"
#include "combat/presentation/api/CombatEvents.h"
#include "combat/presentation/api/tests/QuietCombatVisualsManager.h"
#include "combat/presentation/board/ActorVisuals.h"
#include "combat/presentation/runner/tests/RunnerTestKit.h"
#include "combat/presentation/ui/ActionBarSubController.h"
#include "combat/presentation/ui/CharacterAbilitySubController.h"
#include "combat/presentation/ui/CharacterHealthSubController.h"
#include "combat/presentation/ui/CombatSceneElementIds.h"
#include "combat/presentation/ui/CombatVisualsUIElement.h"
#include "combat/presentation/ui/ICombatHudObserver.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/tween/Animator.h"
#include "progression/api/IPlayerExperienceQueueManager.h"
#include "progression/api/TutorialEvents.h"
#include "state/api/IClockManager.h"
#include "state/rules/EvtOnAllInterruptionsResolved.h"
#include "ui/framework/elements/AnimatorElement.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/ListElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/framework/tests/ControllerTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Combat::Presentation
{
namespace
{

namespace F = UI::Framework;
using Protos::Gmt::Combat::CombatTeam;
using Protos::Gmt::Combat::CombatType;
using Ruvadi::Core::StaticCh;

// Frame length fed to the runner's clock, 30 to a second. Waits in these tests are measured in
// whole frames of this length, so a span checked close to its end can be off by one frame, about
// 0.033 s. The margins in the banner and trail tests are wider than that.
constexpr float kFrame = 1.0f / 30.0f;

// Visuals manager whose two answers a test can change while the controller is alive. RunnerOf is a
// plain pointer that owns nothing: it stays null until Fight() sets it, and null is how these
// tests stand for "no fight". Data is never null, so a test edits the record in place, as the
// pause cases do with Tag.
class FightVisuals final : public Testing::QuietCombatVisualsManager
{
public:
    [[nodiscard]] ICombatRunner* Runner() const override { return RunnerOf; }
    [[nodiscard]] std::shared_ptr<Protos::Gmt::Combat::CombatCoreDataProto> ActiveCombatData() const override
    {
        // Hands out the same shared record on each call, so a Tag written after the controller was
        // built is still the one it reads at its next event.
        return Data;
    }
    ICombatRunner* RunnerOf = nullptr;
    std::shared_ptr<Protos::Gmt::Combat::CombatCoreDataProto> Data =
        std::make_shared<Protos::Gmt::Combat::CombatCoreDataProto>();
};

class Experiences final : public Progression::IPlayerExperienceQueueManager
{
public:
    void FindAndRunFirstExperience() override {}
    void StartExperience(std::string, std::function<void()>) override {}
    [[nodiscard]] bool IsRunningExperience() const override { return Running; }
    [[nodiscard]] ActiveQueue GetActivePlayerExperienceQueue() const override { return {}; }
    void DbgCompleteCurrentStep() override {}
    bool Running = false;
};

// The combo popup's tween asks the time of day when it starts.
class FixedClock final : public State::IClockManager
{
public:
    [[nodiscard]] State::ClockDateTime GetNow() const override { return {}; }
    [[nodiscard]] State::ClockDateTime GetNowUtc() const override { return {}; }
    [[nodiscard]] std::uint64_t GetNowUtcInSeconds() const override { return 1'700'000'000; }
    // Kept at exactly 1000 times the seconds above, so code that mixes the two units sees one
    // moment. Neither value moves while frames run; a wait in these tests therefore has to come
    // from the runtime's frames and not from this clock.
    [[nodiscard]] std::uint64_t GetNowUtcInMilliseconds() const override { return 1'700'000'000'000; }
    [[nodiscard]] std::int64_t GetDiff(std::uint64_t lhs, std::uint64_t rhs) const override
    {
        // The subtraction is unsigned and wraps when rhs is later, and the cast turns the wrapped
        // value back into a negative difference: 5 - 8 wraps to 2^64 - 3, which becomes -3.
        return static_cast<std::int64_t>(lhs - rhs);
    }
    [[nodiscard]] std::string GetTimeLeftStr(std::int64_t seconds) const override { return std::to_string(seconds); }
    [[nodiscard]] std::int64_t DateTimeToMs(State::ClockDateTime) const override { return 0; }
    [[nodiscard]] State::ClockDateTime MsToDateTime(std::int64_t) const override { return {}; }
};

// Writes turn and wave banners into one list of short texts, so a single comparison checks the
// kind, the values and the order of what was announced. A wave reads "wave 2/3", current before
// total.
class Banners final : public ICombatHudObserver
{
public:
    void OnTurnBanner(bool isFriendlyTurn) override { Lines.push_back(isFriendlyTurn ? "turn Player" : "turn Enemy"); }
    void OnWaveBanner(std::int32_t current, std::int32_t total) override
    {
        Lines.push_back("wave " + std::to_string(current) + "/" + std::to_string(total));
    }
    std::vector<std::string> Lines;
};

// Puts the controller on top of the runner's fixture, with its collaborators swapped for recording
// or fixed ones. Tests send on the static channels and read the result from the element records,
// so no scene objects are needed for the screen itself. The protected members are the handles a
// test steers; the private ones just keep the swaps in place.
class CombatSceneControllerTest : public Testing::RunnerFixture
{
protected:
    // The order matters: the runner's fixture comes up first, then the singletons are replaced,
    // and the controller is built and registered last, when the services it may ask for are
    // already the test's own.
    void SetUp() override
    {
        RunnerFixture::SetUp();
        // The same recording manager fills both this slot and the element registry's, so the
        // controllers and the elements they register end up in one object that a test can inspect.
        m_uiSlot = Ruvadi::Core::Singleton<F::IUIManager>::Temp(m_ui);
        m_registrySlot = Ruvadi::Core::Singleton<F::IElementRegistry>::Temp(m_ui);
        m_visualsSlot = Ruvadi::Core::Singleton<ICombatVisualsManager>::Temp(m_visuals);
        m_experiencesSlot = Ruvadi::Core::Singleton<Progression::IPlayerExperienceQueueManager>::Temp(m_experiences);
        m_clockSlot = Ruvadi::Core::Singleton<State::IClockManager>::Temp(std::make_shared<FixedClock>());
        Hud = std::make_shared<CombatSceneController>();
        m_ui->RegisterController(Hud);
    }
    // Takes things down in the reverse direction of SetUp: the fixture's hold on the controller,
    // then the manager's contents, and the runner's world last, so nothing of the screen is left
    // when that world goes.
    void TearDown() override
    {
        Hud.reset();
        m_ui->Clear();
        RunnerFixture::TearDown();
    }

    // A runner with the player's side in it, known to the visuals manager.
    CombatFriendlyPlayer& Fight()
    {
        // The runner must exist before a friendly player can be made in it, and the visuals
        // manager learns of it last. From then on the controller counts as being in a fight. The
        // pointer passed on is borrowed; m_runner keeps the ownership.
        StartRunner();
        CombatFriendlyPlayer& friendly = MakeFriendly();
        m_visuals->RunnerOf = m_runner.get();
        return friendly;
    }
    // Frames of game time; the routines' waits count scaled time.
    void Seconds(float seconds)
    {
        // The 1e-4 of slack absorbs the rounding of the repeated additions. For 0.6 s the sum
        // after 18 frames is about 0.6, which is not below 0.5999, so the loop stops there;
        // without the slack a sum a hair under 0.6 would run a 19th frame.
        for (float t = 0; t < seconds - 1e-4f; t += kFrame)
            Frame(kFrame);
    }
    // This and the next helpers read the element's data record, which is what the controller
    // writes, and not a drawn object. A change is therefore visible right after the Send that
    // caused it, without a frame in between.
    static bool Active(const F::RectElement& rect) { return rect.GetData()._isActive; }
    static float FillOf(const F::ImageElement& image) { return image.GetData()._fillValue; }
    static std::string TextOf(const F::TextElement& text) { return text.GetData()._text; }
    // True just when the last parameter written to the animator is the bool "Show" with the value
    // true. A different parameter, an animator nothing was written to, or a Show without a bool
    // value all read as false, so false alone does not prove that a hide was requested.
    static bool ShowParameter(const F::AnimatorElement& animator)
    {
        const auto data = animator.GetData();
        return data._animatorParamHash == Engine::Animator::StringToHash("Show") &&
               data._paramBoolValue.value_or(false);
    }

    std::shared_ptr<CombatSceneController> Hud;
    // The collaborators are declared before the slots below. Members are destroyed in reverse
    // order, so the slots go first, while the objects they referred to still exist.
    std::shared_ptr<F::Testing::RecordingUIManager> m_ui = std::make_shared<F::Testing::RecordingUIManager>();
    std::shared_ptr<FightVisuals> m_visuals = std::make_shared<FightVisuals>();
    std::shared_ptr<Experiences> m_experiences = std::make_shared<Experiences>();

private:
    // Results of the Temp calls, held as members because the replacement has to last through the
    // whole test body and TearDown, not just through SetUp.
    Ruvadi::Core::Singleton<F::IUIManager>::Restore m_uiSlot;
    Ruvadi::Core::Singleton<F::IElementRegistry>::Restore m_registrySlot;
    Ruvadi::Core::Singleton<ICombatVisualsManager>::Restore m_visualsSlot;
    Ruvadi::Core::Singleton<Progression::IPlayerExperienceQueueManager>::Restore m_experiencesSlot;
    Ruvadi::Core::Singleton<State::IClockManager>::Restore m_clockSlot;
};

// The avatar leading and Hero_Vex on the first buttons, with that energy; neither with a named ability.
FriendlyPlayerCharactersSet LeaderAndVex(CombatFriendlyPlayer& friendly, float vexEnergy)
{
    // The two lists run in parallel: index 0 is the leader and index 1 is Hero_Vex, so vexEnergy
    // belongs to index 1. The buttons leave the leader out, which shifts them by one: hero 1 is
    // shown on button 0. The set keeps a bare pointer to friendly and must not be used after that
    // player is gone.
    FriendlyPlayerCharactersSet set;
    set.FriendlyPlayer = &friendly;
    set.Characters = {"PlayerAvatar", "Hero_Vex"};
    set.CharEnergies = {0.0f, vexEnergy};
    set.ChosenAbility01 = {"", ""};
    set.ChosenAbility02 = {"", ""};
    return set;
}

// Builds what an animator would pass at the end of a clip, so a test can call the handler by hand
// and need not play the animation.
F::AnimatorUIControlNotification Notification(const char* id)
{
    return {id, {}, {}};
}

void SendActionPoints(std::int32_t current, std::int32_t maximum)
{
    FriendlyPlayerActionPointUpdate update;
    update.CurActionPoints = current;
    update.MaxActionPoints = maximum;
    StaticCh<FriendlyPlayerActionPointUpdate>::Send(update);
}

// Most cases concern team A, hence the default. The team matters for the idle state, which shows
// the interface on team A's turn and not on the opponent's.
void SendState(CombatVisualStateId id, CombatTeam team = CombatTeam::CCO_T_TEAMA)
{
    StaticCh<OnStateSwitch>::Send({.NewState = id, .CurrentTurnTeam = team});
}

// Announces the end of the interruptions without touching m_adapter->Interrupted. The two are kept
// apart on purpose: a test can send this while the adapter still reports an interruption, which is
// the awkward order the replay has to survive.
void Resolve()
{
    StaticCh<State::Rules::EvtOnAllInterruptionsResolved>::Send({});
}

// ---- The visual state machine ----------------------------------------------------------------------------------

TEST_F(CombatSceneControllerTest, RegistersTheScreensElementsUnderItsId)
{
    // A sample of ids from different areas of the screen, looked up by their short names. The
    // checks after the loop fix the starting state that later tests rely on: banners, combo and
    // switch buttons hidden, so seeing one of them active proves that an event showed it.
    const auto& elements = Hud->Elements();
    for (const std::string_view id :
         {CombatSceneIds::kFriendlyHealthFill, CombatSceneIds::kTurnParentRect, CombatSceneIds::kMeterAp,
          CombatSceneIds::kEnemyController, CombatSceneIds::kBtnPausePress, CombatSceneIds::kProcList})
        EXPECT_TRUE(elements.contains(std::string(id))) << id;
    EXPECT_FALSE(Active(Hud->TurnParentRect()));
    EXPECT_FALSE(Active(Hud->ComboParentRect()));
    EXPECT_FALSE(Active(Hud->WaveInfoRect()));
    EXPECT_FALSE(Hud->SwitchLeftButton().Visible());
}

TEST_F(CombatSceneControllerTest, SwitchesDuringAnInterruptionWaitAndOnlyTheLastIsReplayed)
{
    // Set before the first switch, because the decision to hold a switch back is taken when it
    // arrives. The two sends differ, so the stored one shows which was kept: Idle overwrites
    // Opponent, and a queue of both would fail the check on NewState.
    m_adapter->Interrupted = true;
    SendState(CombatVisualStateId::OpponentState);
    SendState(CombatVisualStateId::IdleState);
    EXPECT_FALSE(ShowParameter(Hud->CombatUiAnimator())) << "nothing changes while interrupted";
    ASSERT_TRUE(Hud->PendingStateSwitch().has_value());
    EXPECT_EQ(Hud->PendingStateSwitch()->NewState, CombatVisualStateId::IdleState);

    // The flag drops first and the announcement follows, the orderly case in which the replay goes
    // through and leaves nothing stored.
    m_adapter->Interrupted = false;
    Resolve();
    EXPECT_TRUE(ShowParameter(Hud->CombatUiAnimator())) << "the idle state, the last one, shows the interface";
    EXPECT_FALSE(Hud->PendingStateSwitch().has_value());
}

TEST_F(CombatSceneControllerTest, AReplayThatMeetsTheInterruptionAgainIsKeptForTheNextResolution)
{
    // With the flag still up, the replay goes back through the same check and is stored again. A
    // controller that cleared its stored switch after the replay, and not before it, would wipe
    // out the one just put back, and the second Resolve() would have nothing to show.
    m_adapter->Interrupted = true;
    SendState(CombatVisualStateId::IdleState);
    Resolve(); // the adapter's own listener has not ended its interruption yet
    ASSERT_TRUE(Hud->PendingStateSwitch().has_value()) << "the switch stored again survives its replay";
    EXPECT_FALSE(ShowParameter(Hud->CombatUiAnimator()));

    m_adapter->Interrupted = false;
    Resolve();
    EXPECT_TRUE(ShowParameter(Hud->CombatUiAnimator()));
    EXPECT_FALSE(Hud->PendingStateSwitch().has_value());
}

TEST_F(CombatSceneControllerTest, IdleVisualsOnlyOnTheTurnOfTeamA)
{
    // The opponent's idle goes first. In the other order Show would already be true from team A's
    // turn, and the first check could not tell an ignored switch from an applied one.
    SendState(CombatVisualStateId::IdleState, CombatTeam::CCO_T_ENEMIES_OR_TEAMB);
    EXPECT_FALSE(ShowParameter(Hud->CombatUiAnimator()));
    SendState(CombatVisualStateId::IdleState, CombatTeam::CCO_T_TEAMA);
    EXPECT_TRUE(ShowParameter(Hud->CombatUiAnimator()));
    EXPECT_TRUE(Active(Hud->FriendlyHealthRect()));
    EXPECT_TRUE(Hud->SwitchLeftButton().Visible()) << "both switches are allowed until an update says otherwise";
}

TEST_F(CombatSceneControllerTest, HidingTheInterfaceHidesTheComboButNotTheBanners)
{
    // Three things are put on screen at once, so the hide can be seen to pick among them. No frame
    // runs between here and the last check, so the banners cannot have timed out; whatever
    // disappears was hidden by the state switch.
    StaticCh<TurnSwitchEvt>::Send({.IsFriendlyTurn = false});
    StaticCh<NewWaveEvt>::Send({.WaveCount = 2, .CurrWaveCount = 1});
    StaticCh<FriendlyBasicAttackEvt>::Send({.ComboCount = 2, .DamagePercent = 12.5f});
    ASSERT_TRUE(Active(Hud->ComboParentRect()));

    SendState(CombatVisualStateId::OpponentState);
    EXPECT_FALSE(Active(Hud->ComboParentRect()));
    EXPECT_TRUE(Active(Hud->TurnParentRect()));
    EXPECT_TRUE(Active(Hud->WaveInfoRect()));
    // The combo's texts keep their last values while its parent is hidden: 2 is written plainly,
    // and 12.5 gets one decimal and a percent sign.
    EXPECT_EQ(TextOf(Hud->ComboCountText()), "2");
    EXPECT_EQ(TextOf(Hud->ComboDamagePercent()), "12.5%");
}

TEST_F(CombatSceneControllerTest, TheHideNotificationTakesTheSwitchesAwayAndTheShowBringsBackTheAllowedOnes)
{
    // Gives the two sides different permissions, so the show has to consult the stored update:
    // simply making both buttons visible again would bring back the left one and fail.
    StaticCh<FriendlyPlayerAbilityUpdate>::Send(
        []
        {
            FriendlyPlayerAbilityUpdate update;
            update.CanSwitchLeft = false;
            update.CanSwitchRight = true;
            return update;
        }());
    // Calls the stored handler directly, as the animator would when its hide clip ends. The
    // buttons and their parent go at this notification, which is also the point where the later
    // show starts from.
    Hud->CombatUiAnimator().GetData().notificationDictionary->at("hide_combat_ui_complete")(
        Notification("hide_combat_ui_complete"));
    EXPECT_FALSE(Hud->SwitchRightButton().Visible());
    EXPECT_FALSE(Active(Hud->RectSwapParent()));
    Hud->CombatUiAnimator().GetData().notificationDictionary->at("show_combat_ui_complete")(
        Notification("show_combat_ui_complete"));
    EXPECT_FALSE(Hud->SwitchLeftButton().Visible());
    EXPECT_TRUE(Hud->SwitchRightButton().Visible());
    EXPECT_TRUE(Active(Hud->RectSwapParent()));
}

// ---- Banners in game time --------------------------------------------------------------------------------------

TEST_F(CombatSceneControllerTest, ARestartedTurnBannerShowsAFullSpanFromTheSecondStart)
{
    // A local observed through a bare pointer, so it must be taken off before the test returns.
    // The checks in between are EXPECT and not ASSERT: an early return would leave the road
    // pointing at a dead object.
    Banners road;
    CombatHudRoad::SetObserver(&road);
    StaticCh<TurnSwitchEvt>::Send({.IsFriendlyTurn = true});
    // Timeline in game seconds: the first banner starts at 0 and the second at 0.6. At 1.5 the
    // first would be over, yet the panel still shows; at 2.0 the second is over too and the panel
    // is hidden. A first routine left running would hide the panel before 1.5.
    Seconds(0.6f);
    StaticCh<TurnSwitchEvt>::Send({.IsFriendlyTurn = false});
    EXPECT_EQ(TextOf(Hud->TurnText()), "ENEMY TURN");
    Seconds(0.9f); // past the first banner's end
    EXPECT_TRUE(Active(Hud->TurnParentRect())) << "the first routine never hides the second banner";
    Seconds(0.5f);
    EXPECT_FALSE(Active(Hud->TurnParentRect()));
    CombatHudRoad::SetObserver(nullptr);
    EXPECT_EQ(road.Lines, (std::vector<std::string>{"turn Player", "turn Enemy"}));
}

TEST_F(CombatSceneControllerTest, TheFirstOfTwoWaveBannersHidesTheSecondAtItsEnd)
{
    // Wave banners behave differently from turn banners: a second one does not cancel the first
    // one's routine. The second starts at 1.0 s, and by 1.6 s the panel is already gone although
    // the newer banner has had just 0.6 s. A change that makes both kinds alike will show up here.
    StaticCh<NewWaveEvt>::Send({.WaveCount = 3, .CurrWaveCount = 1});
    Seconds(1.0f);
    StaticCh<NewWaveEvt>::Send({.WaveCount = 3, .CurrWaveCount = 2});
    EXPECT_EQ(TextOf(Hud->WaveInfoText()), "WAVE 2/3");
    EXPECT_EQ(TextOf(Hud->PauseMenuWaveCount()), "2/3");
    Seconds(0.6f);
    EXPECT_FALSE(Active(Hud->WaveInfoRect())) << "the first routine's end hides the banner the second showed";
}

TEST_F(CombatSceneControllerTest, SlowMotionLengthensTheBanner)
{
    // At half speed 2.0 s of frames are 1.0 s of game time, and the banner is still up; another
    // 0.6 s brings it to 1.3 s and the banner has gone. In unscaled time it would have ended
    // before the first check.
    ASSERT_TRUE(m_runtime->SetTimeScale(0.5f));
    StaticCh<TurnSwitchEvt>::Send({.IsFriendlyTurn = true});
    Seconds(2.0f); // 1 s of game time
    EXPECT_TRUE(Active(Hud->TurnParentRect()));
    Seconds(0.6f);
    EXPECT_FALSE(Active(Hud->TurnParentRect()));
}

// ---- Pause, back key, cinematics -------------------------------------------------------------------------------

struct BackKeyCase
{
    const char* Name;
    const char* Screen;
    bool ExperienceRunning;
    bool Toggles;
};

// Adds the parameter to the fixture, so each row runs with a freshly built controller and starts
// with the pause panel closed.
class BackKey : public CombatSceneControllerTest, public testing::WithParamInterface<BackKeyCase>
{
};

TEST_P(BackKey, TogglesThePausePanelOnlyOnTheCombatScreenWithoutAnExperience)
{
    // Both conditions are in place before the key is sent, because the answer is taken at that
    // moment. The panel's flag and its animator are compared separately, so one changing without
    // the other is caught.
    m_ui->Current = F::Testing::Screen(GetParam().Screen);
    m_experiences->Running = GetParam().ExperienceRunning;
    StaticCh<Boot::Services::EvtSystemBackPressed>::Send({});
    EXPECT_EQ(Hud->PausePanelVisible(), GetParam().Toggles);
    EXPECT_EQ(ShowParameter(Hud->PauseAnimator()), GetParam().Toggles);
}

// One row meets both conditions, and the other two break one condition each, so a failure points
// at the check concerned. The names become part of the test names, where GoogleTest accepts
// letters, digits and underscores and wants them unique.
INSTANTIATE_TEST_SUITE_P(Cases, BackKey,
                         testing::Values(BackKeyCase{"OnTheCombatScreen", "combatvisuals", false, true},
                                         BackKeyCase{"AnotherScreenCurrent", "map", false, false},
                                         BackKeyCase{"AnExperienceRuns", "combatvisuals", true, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(CombatSceneControllerTest, ThePausePanelsButtonsOpenCloseAndQuit)
{
    // The counter is declared before the subscription that writes to it by reference, so it is
    // destroyed after it. Buttons are pressed by calling their stored click action. Quitting has
    // two effects to check: the event goes out exactly once, and the panel closes by itself.
    int quits = 0;
    auto sub = StaticCh<QuitCombat>::Subscribe([&quits](const QuitCombat&) { ++quits; });
    Hud->PauseButton().GetData()._actionClick();
    EXPECT_TRUE(Hud->PausePanelVisible());
    Hud->PauseQuitButton().GetData()._actionClick();
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(Hud->PausePanelVisible());
}

// Shown is expected twice, after the loadout is confirmed and again after a cinematic, since both
// paths decide afresh whether the pause button's parent may appear.
struct PauseParentCase
{
    const char* Name;
    CombatType Type;
    bool Shown;
};

class PauseParent : public CombatSceneControllerTest, public testing::WithParamInterface<PauseParentCase>
{
};

TEST_P(PauseParent, StaysHiddenInAFightWithoutPauseAfterTheLoadoutAndCinematics)
{
    // The fight has to exist first, since cinematics change nothing outside one, and the type must
    // be in the data before the loadout is confirmed. The Nue row catches a cinematic's end that
    // simply shows the parent again without looking at the fight's type.
    Fight();
    m_visuals->Data->Tag = GetParam().Type;
    StaticCh<EvtConfirmCombatLoadout>::Send({});
    EXPECT_EQ(Active(Hud->PauseMenuParent()), GetParam().Shown);
    StaticCh<Cinematics::EvtOnCinematicStart>::Send({});
    EXPECT_FALSE(Active(Hud->PauseMenuParent()));
    StaticCh<Cinematics::EvtOnCinematicEnd>::Send({});
    EXPECT_EQ(Active(Hud->PauseMenuParent()), GetParam().Shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, PauseParent,
                         testing::Values(PauseParentCase{"Nue", CombatType::CCO_NUE, false},
                                         PauseParentCase{"Ordinary", CombatType::CCO_CAMPAIGN, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(CombatSceneControllerTest, CinematicsOutsideAFightChangeNothing)
{
    // Fight() is not called, so the visuals manager answers with a null runner. The start event
    // that hides the pause parent during a fight must leave it visible here.
    StaticCh<Cinematics::EvtOnCinematicStart>::Send({});
    EXPECT_TRUE(Active(Hud->PauseMenuParent()));
}

// ---- Bars, trail and meter ---------------------------------------------------------------------------------------

TEST_F(CombatSceneControllerTest, EqualOldAndNewValuesEndTheTrailAtItsFirstStep)
{
    // A value unlike the expected one, so the 0.5 below has to be written by the update. No frame
    // is run before the checks, which is what proves that the trail finished within its first
    // step: 40/80 and 10/20 both give 0.5.
    Hud->FriendlyHealthRedFill().SetFillAmount(0.9f);
    StaticCh<FriendlyPlayerHealthUpdate>::Send(
        []
        {
            FriendlyPlayerHealthUpdate update;
            update.Health = update.OldHealth = 40;
            update.MaxHealth = 80;
            update.Shield = update.OldShield = 10;
            update.MaxShield = 20;
            return update;
        }());
    EXPECT_FLOAT_EQ(FillOf(Hud->FriendlyHealthRedFill()), 0.5f) << "set to the target at once";
    EXPECT_FLOAT_EQ(FillOf(Hud->FriendlyShieldRedFill()), 0.5f);
    EXPECT_EQ(TextOf(Hud->HealthValueText()), "40/80");
    EXPECT_EQ(TextOf(Hud->ShieldValueText()), "10/20");
}

TEST_F(CombatSceneControllerTest, TheTrailRunsFromTheOldValueToTheNewInAQuarterSecond)
{
    // Health falls from 100 to 50 of 100, so the bar goes to 0.5 at once while the trail begins at
    // 1.0. After 0.1 s it has to be strictly between the two; the exact value is left open, so the
    // easing may change. After 0.4 s in total, past the quarter second, it rests on 0.5.
    StaticCh<FriendlyPlayerHealthUpdate>::Send(
        []
        {
            FriendlyPlayerHealthUpdate update;
            update.Health = 50;
            update.OldHealth = 100;
            update.MaxHealth = 100;
            update.MaxShield = 10;
            return update;
        }());
    EXPECT_FLOAT_EQ(FillOf(Hud->FriendlyHealthFill()), 0.5f) << "the bar itself jumps";
    EXPECT_FLOAT_EQ(FillOf(Hud->FriendlyHealthRedFill()), 1.0f) << "the trail starts at the old value";
    Seconds(0.1f);
    const float midway = FillOf(Hud->FriendlyHealthRedFill());
    EXPECT_LT(midway, 1.0f);
    EXPECT_GT(midway, 0.5f);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(FillOf(Hud->FriendlyHealthRedFill()), 0.5f);
}

TEST_F(CombatSceneControllerTest, AMaximumOfZeroShowsEmptyFills)
{
    // A default update has maximums of 0, where a plain division 0/0 would give NaN. The frames
    // afterwards carry the red trail past its quarter second, so a NaN arising in a later step is
    // caught too and not just one in the first write.
    StaticCh<FriendlyPlayerHealthUpdate>::Send(FriendlyPlayerHealthUpdate{});
    SendActionPoints(0, 0);
    Seconds(0.3f);
    for (const F::ImageElement* fill : {&Hud->FriendlyHealthFill(), &Hud->FriendlyShieldFill(),
                                        &Hud->FriendlyHealthRedFill(), &Hud->FriendlyShieldRedFill(), &Hud->ApFill()})
    {
        // Checked apart from the value so that a failure names its cause: NaN compares unequal to
        // anything, and the next line alone would just report a mismatch.
        EXPECT_FALSE(std::isnan(FillOf(*fill)));
        EXPECT_FLOAT_EQ(FillOf(*fill), 0.0f);
    }
    EXPECT_TRUE(Hud->ActionBars().empty()) << "a maximum of 0 builds no bars";
    EXPECT_EQ(TextOf(Hud->ApValueText()), "0");
}

TEST_F(CombatSceneControllerTest, ThreeOfFiveActionPointsDeactivateTheFourthAndHideTheFifth)
{
    // With 3 of 5 points, bars 0 to 2 are left alone, bar 3, the first one past the current
    // points, plays its deactivation, and bar 4 is made inactive at once. The fill is 3/5 = 0.6.
    // The count is an ASSERT because the lines below index up to bars[4].
    SendActionPoints(3, 5);
    const auto& bars = Hud->ActionBars();
    ASSERT_EQ(bars.size(), 5u);
    const int deactivate = Engine::Animator::StringToHash(ActionBarSubController::ParamSetInactive);
    const int immediate = Engine::Animator::StringToHash(ActionBarSubController::ParamSetInactiveImmediate);
    // An empty hash means no parameter was written, so these bars keep the state they were built
    // in.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(bars[static_cast<std::size_t>(i)]->Animator().GetData()._animatorParamHash.has_value()) << i;
    // Compares an optional with an int: the two are equal just when a hash was written and it is
    // this one, so a bar that was never told anything fails as well.
    EXPECT_EQ(bars[3]->Animator().GetData()._animatorParamHash, deactivate);
    EXPECT_EQ(bars[4]->Animator().GetData()._animatorParamHash, immediate);
    EXPECT_EQ(bars[4]->Id(), "meter_ap.bar_4");
    EXPECT_FLOAT_EQ(FillOf(Hud->ApFill()), 0.6f);
    EXPECT_EQ(TextOf(Hud->ApValueText()), "3");
}

// ---- Ability buttons and procs -----------------------------------------------------------------------------------

TEST_F(CombatSceneControllerTest, TheFirstEnergyUpdatesNoButtonAndAFullOneEmptiesTheFill)
{
    // The set comes before the energies because it puts heroes on buttons. The later list is
    // indexed by hero: 0.7 is the leader's and lands on no button, 1.0 is Hero_Vex's and lands on
    // button 0. An index off by one would put 0.7 on button 0 or 1.0 on button 1, and both are
    // checked.
    CombatFriendlyPlayer& friendly = Fight();
    StaticCh<FriendlyPlayerCharactersSet>::Send(LeaderAndVex(friendly, 0.2f));
    EXPECT_EQ(Hud->Ability01Button(0).CharacterName(), "Hero_Vex");
    EXPECT_EQ(Hud->Ability01Button(1).CharacterName(), "") << "no third hero: the second slot is disabled";

    FriendlyPlayerCharAbilityUpdate energies;
    energies.CharacterEnergies = {0.7f, 1.0f};
    StaticCh<FriendlyPlayerCharAbilityUpdate>::Send(energies);
    EXPECT_FLOAT_EQ(Hud->Ability01Button(0).CharacterEnergy(), 1.0f);
    EXPECT_FLOAT_EQ(FillOf(Hud->Ability01Button(0).AbilityBarFill()), 0.0f) << "ready: an empty fill";
    EXPECT_FLOAT_EQ(Hud->Ability01Button(1).CharacterEnergy(), 0.0f) << "element 0 names no button";
}

TEST_F(CombatSceneControllerTest, AnEnemysProcRemovalLeavesTheFriendlyIconsAlone)
{
    // The set is sent with just the player in it, which is how the controller learns whose procs
    // to show. Id() + 1 stands for another actor, and it uses the same proc name so that matching
    // by name alone would be noticed.
    CombatFriendlyPlayer& friendly = Fight();
    FriendlyPlayerCharactersSet set;
    set.FriendlyPlayer = &friendly;
    StaticCh<FriendlyPlayerCharactersSet>::Send(set);
    const auto burning = Protos::Gmt::Combat::CCOProcCategory::CCO_PC_NEGATIVE;
    StaticCh<ProcAddEvt>::Send(ProcAddEvt(friendly.Id(), "Burning", 2, burning));
    // A proc added for two turns makes one icon, not two. The turns are counted inside it, and a
    // removal takes one of them away, so the list is empty after the second removal.
    ASSERT_EQ(Hud->ProcIcons().Active.size(), 1u);
    StaticCh<ProcRemoveEvt>::Send({.ActorID = friendly.Id() + 1, .ProcToRemove = "Burning"});
    StaticCh<ProcAddEvt>::Send(ProcAddEvt(friendly.Id() + 1, "Frozen", 1, burning));
    EXPECT_EQ(Hud->ProcIcons().Active.size(), 1u);
    StaticCh<ProcRemoveEvt>::Send({.ActorID = friendly.Id(), .ProcToRemove = "Burning"});
    StaticCh<ProcRemoveEvt>::Send({.ActorID = friendly.Id(), .ProcToRemove = "Burning"});
    EXPECT_TRUE(Hud->ProcIcons().Active.empty()) << "two turns, two removals";
}

TEST_F(CombatSceneControllerTest, TheSwitchButtonsSendTheSideAndNoSwipeWithoutACombo)
{
    // Copies the events in order of arrival, so the left press must come first. The size is an
    // ASSERT because the entries are then read by index. No basic attack was sent, so there is no
    // combo, and the left request must go out without a swipe.
    std::vector<PositionSwitchEvt> sent;
    auto sub = StaticCh<PositionSwitchEvt>::Subscribe([&sent](const PositionSwitchEvt& e) { sent.push_back(e); });
    Hud->SwitchLeftButton().GetData()._actionClick();
    Hud->SwitchRightButton().GetData()._actionClick();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].SwitchRequest, PositionSwitch::Left);
    EXPECT_EQ(sent[1].SwitchRequest, PositionSwitch::Right);
    EXPECT_FALSE(sent[0].PerformSwipe);
}

TEST_F(CombatSceneControllerTest, ASwitchUpdateShowsTheIncomingHerosPortraitAndFills)
{
    FriendlyPlayerAbilityUpdate update;
    update.CanSwitchLeft = true;
    // The details are optional and have to be created before their fields are written through the
    // arrow. The percentages are fractions from 0 to 1 and reach the fills unchanged, and the
    // portrait's path is the hero's name behind "UI_Portrait_".
    update.LeftCharacter = SwitchCharacterDetails();
    update.LeftCharacter->Name = "Grunt";
    update.LeftCharacter->HealthPercentage = 0.25f;
    update.LeftCharacter->ShieldPercentage = 0.5f;
    update.CanSwitchRight = false;
    StaticCh<FriendlyPlayerAbilityUpdate>::Send(update);
    EXPECT_TRUE(Hud->SwitchLeftButton().Visible());
    EXPECT_FALSE(Hud->SwitchRightButton().Visible());
    EXPECT_TRUE(Active(Hud->LeftArrow()));
    EXPECT_EQ(Hud->SwitchPortraitLeft().GetData()._imagePath, "UI_Portrait_Grunt");
    EXPECT_FLOAT_EQ(FillOf(Hud->LeftHealthFill()), 0.25f);
    EXPECT_FLOAT_EQ(FillOf(Hud->LeftShieldFill()), 0.5f);
}

// ---- The per-actor bars and the unload ---------------------------------------------------------------------------

TEST_F(CombatSceneControllerTest, ASecondSpawnOfAnActorKeepsItsBars)
{
    // Built by hand with no fight running: spawn events alone are enough for the bars. The second
    // event repeats both actor and id, and comparing the pointers proves that the first bars were
    // kept and not replaced by equal ones.
    ActorVisuals& actor = m_runtime->CreateObject("enemy").AddComponent<ActorVisuals>();
    StaticCh<SpawnNewEnemyEvent>::Send({.ActorVisuals = &actor, .ActorId = 7});
    CharacterHealthSubController* first = Hud->EnemyController(7);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Id(), "enemy_controller.7");
    StaticCh<SpawnNewEnemyEvent>::Send({.ActorVisuals = &actor, .ActorId = 7});
    EXPECT_EQ(Hud->EnemyController(7), first);
    EXPECT_EQ(Hud->EnemyControllerCount(), 1u);

    // Called on the actor itself, not on a channel, to prove that the spawn connected the two: 25
    // of 100 arrives as 0.25.
    actor.OnHealthUpdated(25, 100, 75, {});
    EXPECT_FLOAT_EQ(FillOf(first->HealthBar()), 0.25f) << "the actor's callback reaches the bars once hooked";
    EXPECT_EQ(Hud->CombatController().Data()._actorId, 7) << "the floating copy is asked for";
}

TEST_F(CombatSceneControllerTest, TheUnloadReleasesTheBarsTheProcsAndTheAnchor)
{
    CombatFriendlyPlayer& friendly = Fight();
    FriendlyPlayerCharactersSet set;
    set.FriendlyPlayer = &friendly;
    StaticCh<FriendlyPlayerCharactersSet>::Send(set);
    ActorVisuals& enemy = m_runtime->CreateObject("enemy").AddComponent<ActorVisuals>();
    ActorVisuals& player = m_runtime->CreateObject("player").AddComponent<ActorVisuals>();
    // Fills the things that an unload must let go: an enemy's bars, the player's bars, a proc icon
    // and the last actor named for the floating copy. The player's bars are asserted before the
    // unload, as a null afterwards would otherwise prove nothing.
    StaticCh<SpawnNewEnemyEvent>::Send({.ActorVisuals = &enemy, .ActorId = 3});
    StaticCh<SpawnPlayerEvent>::Send({.ActorVisuals = &player, .ActorId = friendly.Id()});
    StaticCh<ProcAddEvt>::Send(
        ProcAddEvt(friendly.Id(), "Burning", 2, Protos::Gmt::Combat::CCOProcCategory::CCO_PC_NEGATIVE));
    ASSERT_NE(Hud->PlayerController(), nullptr);

    StaticCh<UnLoadCombatVisualsScene>::Send({});
    EXPECT_EQ(Hud->EnemyControllerCount(), 0u);
    EXPECT_EQ(Hud->PlayerController(), nullptr);
    EXPECT_TRUE(Hud->ProcIcons().Active.empty());
    // -1 marks a record that names no actor, as in an element that has seen no spawn.
    EXPECT_EQ(Hud->CombatController().Data()._actorId, -1);
    // The actors' callbacks outlive the bars: they reach nothing now.
    enemy.OnHealthUpdated(10, 100, 0, {});
    player.OnShieldUpdated(10, 100, 0, {});
    EXPECT_EQ(Hud->FriendlyPlayer(), nullptr) << "the friendly actor goes with its fight, never read afterwards";
}

TEST_F(CombatSceneControllerTest, ASecondFightsButtonsStillFollowTheTutorial)
{
    CombatFriendlyPlayer& friendly = Fight();
    // The same set is sent in both rounds, so the second fight meets the same button with the same
    // hero, and the unload in between is what differs from simply sending twice.
    const FriendlyPlayerCharactersSet set = LeaderAndVex(friendly, 0.0f);
    // Builds a tutorial step aimed at the first ability button by its full id, the screen's id, a
    // dot and the element's own. The interaction type is what matters: it must lock the button's
    // ordinary press.
    const auto pressAndHold = []
    {
        Progression::EvtTutorialReady step;
        Protos::Gmt::SpecificUIInteraction interaction;
        interaction.Id = "CombatVisuals_Controller.ab01_button_0";
        interaction.InteractionType = Protos::Gmt::SpecificUIInteraction_InteractionType::PRESS_AND_HOLD;
        step.Proto.SetSpecificUiInteraction(std::move(interaction));
        step.Id = "TUT_Combat";
        return step;
    };
    for (int fight = 1; fight <= 2; ++fight)
    {
        StaticCh<FriendlyPlayerCharactersSet>::Send(set);
        // Clears the lock a former round may have left, and the ASSERT after it confirms this.
        // Without it the second round could pass on the first round's lock even if the button no
        // longer listened to the tutorial.
        StaticCh<Progression::EvtTutorialResolved>::Send({});
        ASSERT_FALSE(Hud->Ability01Button(0).InteractionDisabled()) << "fight " << fight;
        StaticCh<Progression::EvtTutorialReady>::Send(pressAndHold());
        EXPECT_TRUE(Hud->Ability01Button(0).InteractionDisabled())
            << "a press-and-hold step locks the button, fight " << fight;
        // Sent at the end of both rounds. A button that stopped following the tutorial channels
        // here would pass in fight 1 and fail in fight 2, which is why the message carries the
        // number.
        StaticCh<UnLoadCombatVisualsScene>::Send({});
    }
}

} // namespace
} // namespace Ruvadi::Combat::Presentation
