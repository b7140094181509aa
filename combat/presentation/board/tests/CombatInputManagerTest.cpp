/*
 * Checks how presses sent as events become queued commands and which command a caller gets back.
 * The fixture builds a stage and an input manager and runs one frame so that the manager listens.
 * A test then selects heroes, sends events, and reads the buffer or takes the next command. The
 * side of heroes reports its selection to the manager through a weak reference, and a press before
 * such a selection is dropped. Other tests cover the block during a board move, the swap of
 * heroes, the touch trail and finger gestures, which end in the same buffer.
 */
#include "combat/presentation/ui/CombatInputManager.h"

#include "animation/effects/TouchAndDragVFX.h"
#include "combat/presentation/api/tests/QuietCombatVisualsManager.h"
#include "combat/presentation/board/CombatCharacter.h"
#include "combat/presentation/board/EnemyActor.h"
#include "combat/presentation/board/tests/BoardTestKit.h"
#include "combat/presentation/runner/CombatFriendlyPlayer.h"
#include "combat/presentation/runner/CombatVisualEvents.h"
#include "combat/presentation/ui/CombatGestureInput.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/tests/TestRuntime.h"
#include "engine/ui/Finger.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Combat::Presentation
{
namespace
{

using Ruvadi::Core::StaticCh;
using Testing::FakeEntity;
using Testing::TestStage;
namespace G = Protos::Gmt::Combat;

// The group is created on the first call and the same reference is returned afterwards, so a side
// may keep it for the whole test.
const Ruvadi::Core::LogGroup& TestLog()
{
    static const Ruvadi::Core::LogGroup& s_log =
        Ruvadi::Core::LogGroup::Create("combat.input_test", Ruvadi::Core::LogLevel::Error);
    return s_log;
}

// A runner that only answers whether it plays a board position change.
class PositionChangeRunner final : public ICombatRunner
{
public:
    // The test turns this on and off; it starts false, so presses are accepted until a test says
    // that the board is moving.
    bool Moving = false;

    void SetGameMode(std::shared_ptr<IVisualsGameMode>) override {}
    void Start(bool) override {}
    [[nodiscard]] std::vector<Protos::Rpc::ConsumableToSpend> PrepConsumablesForConsumption() override { return {}; }
    [[nodiscard]] std::int32_t PlayerHealthDamage() const override { return 0; }
    [[nodiscard]] std::int32_t PlayerShieldDamage() const override { return 0; }
    [[nodiscard]] const ConsumableList& ConsumablesAvailable() const override { return m_none; }
    void SetSlowMo(bool) override {}
    void SetCharacterAnimationSpeed(float) override {}
    void Dispose() override {}
    [[nodiscard]] bool IsPositionChangeOccuring() const override { return Moving; }

private:
    // ConsumablesAvailable returns a reference, so the empty list has to live as long as the
    // runner.
    ConsumableList m_none;
};

// Gives the input manager a way to reach the runner above: the test lends this object to the
// visuals manager singleton, and the board move is asked through Runner().
class VisualsWithRunner final : public Testing::QuietCombatVisualsManager
{
public:
    mutable PositionChangeRunner TheRunner; // the manager's Runner() is const but hands out a runner to drive
    [[nodiscard]] ICombatRunner* Runner() const override { return &TheRunner; }
};

// Every test starts with a listening manager but no selected hero. Tests that expect commands from
// presses call SelectHeroes first.
class CombatInputManagerTest : public Engine::TestRuntime
{
protected:
    void SetUp() override
    {
        // The base creates the runtime that the stage and the input manager's object are built on,
        // so it has to come first.
        TestRuntime::SetUp();
        stage = std::make_unique<TestStage>(*Runtime);
        input = &Runtime->CreateObject("InputManager").AddComponent<CombatInputManager>();
        Frame(); // the manager starts and listens
    }
    void TearDown() override
    {
        // Torn down in reverse order of building: the side was built on the stage, and the stage
        // on the runtime. The team entity goes later with the fixture, after the side that refers
        // to it.
        friendly.reset();
        stage.reset();
        TestRuntime::TearDown();
    }

    // The player's side with these heroes, the input manager told of each selection.
    CombatFriendlyPlayer& SelectHeroes(std::vector<std::string> heroes)
    {
        // The entity is built first because the side takes it by reference. The fixture keeps it
        // so that it lives as long as the side.
        team = std::make_unique<FakeEntity>(0, "PlayerTeam", Core::Position{}, std::move(heroes),
                                            G::CombatTeam::CCO_T_TEAMA);
        // The four empty spans are the heroes' energy lists, which these tests do not need. The
        // weak reference lets the side outlive the input manager, which one test below relies on.
        friendly = std::make_unique<CombatFriendlyPlayer>(
            *team, 4, std::span<const int>{}, std::span<const int>{}, std::span<const int>{}, std::span<const int>{},
            TestLog(), *stage, CombatSideContent{.InputManager = Engine::MakeWeakRef(input)});
        stage->Friendly = friendly.get();
        return *friendly;
    }

    // Copies the names in the order the commands were queued and takes nothing, so a test can look
    // at the buffer repeatedly without changing it.
    [[nodiscard]] std::vector<std::string> Buffered() const
    {
        std::vector<std::string> names;
        for (const auto& command : input->BufferedInputs())
            names.push_back(command.CommandName);
        return names;
    }

    std::unique_ptr<TestStage> stage;
    std::unique_ptr<FakeEntity> team;
    std::unique_ptr<CombatFriendlyPlayer> friendly;
    // Owned by its object in the runtime, not by the fixture. A test that destroys that object
    // must stop using this pointer.
    CombatInputManager* input = nullptr;
};

TEST_F(CombatInputManagerTest, OnlyTheNewestOfTwoTapsIsTaken)
{
    SelectHeroes({"PlayerAvatar"});
    StaticCh<TapTriggeredEvt>::Send({});
    Frame(0.1);
    StaticCh<TapTriggeredEvt>::Send({});
    // Read with no frame after the second tap, so it equals that tap's time stamp, while the first
    // tap is 0.1 s older.
    const float secondTap = static_cast<float>(Runtime->GameTime());

    ASSERT_TRUE(input->HasValidCommand());
    const auto command = input->GetNextCommand();
    ASSERT_TRUE(command.has_value());
    EXPECT_EQ(command->CommandName, "Tap");
    EXPECT_EQ(command->ActionPointCost, 1);
    EXPECT_FLOAT_EQ(command->TimeStamp, secondTap);
    // The older tap was never handed out and is gone all the same: taking the newest command also
    // drops those before it.
    EXPECT_FALSE(input->HasValidCommand());
    EXPECT_FALSE(input->GetNextCommand().has_value());
}

TEST_F(CombatInputManagerTest, ASwitchAfterATapIsWhatIsTaken)
{
    SelectHeroes({"PlayerAvatar"});
    StaticCh<TapTriggeredEvt>::Send({});
    // With PerformSwipe false this queues a plain switch, which costs no action points. The
    // earlier tap would have cost 1, so the cost below also tells the two apart.
    StaticCh<PositionSwitchEvt>::Send({.SwitchRequest = PositionSwitch::Right, .PerformSwipe = false});

    const auto command = input->GetNextCommand();
    ASSERT_TRUE(command.has_value());
    EXPECT_EQ(command->CommandName, "SwitchRight");
    EXPECT_EQ(command->CommandType, G::CCOTaskType::CCO_TASK_SWITCH_TARGET_RIGHT);
    EXPECT_EQ(command->ActionPointCost, 0);
}

TEST_F(CombatInputManagerTest, AStaleComboFallsOutOnlyWhileInputIsEnabled)
{
    SelectHeroes({"PlayerAvatar"});
    StaticCh<TapTriggeredEvt>::Send({});
    StaticCh<EvtTriggerCharacterAbility>::Send({.CharacterIndex = 0, .Type = G::CCOTaskType::CCO_TASK_ABILITY_01});
    // Input is off before time passes, so the tap grows older than its window and still stays in
    // the buffer.
    input->DisableInput();
    Frame(1.2);
    EXPECT_EQ(Buffered(), (std::vector<std::string>{"Tap", "Character"}));

    // False keeps what is buffered, which the next check needs. True, used at the end of this
    // test, empties the buffer.
    input->EnableInput(false);
    Frame(1.0 / 30);
    // The tap is 1.2 s old, past the 1.0 s window; the ability cannot combo and stays however old it is.
    EXPECT_EQ(Buffered(), (std::vector<std::string>{"Character"}));
    // The ability is now about 6.2 s old, from 1.2 s, one thirtieth and 5.0 s, and is still there.
    Frame(5.0);
    EXPECT_EQ(Buffered(), (std::vector<std::string>{"Character"}));
    // Index 0 is the hero named in the event. Taking the command also empties the buffer for the
    // last part of the test.
    EXPECT_EQ(input->GetNextCommand()->Index, 0);

    input->EnableInput(false);
    StaticCh<TapTriggeredEvt>::Send({});
    input->EnableInput(true); // a new turn starts with an empty buffer
    EXPECT_FALSE(input->HasValidCommand());
}

// One row of the table: a press and the single command it must give.
struct InputCase
{
    const char* Name;
    // Stored as a function so that the event is sent from the test body, after the manager listens
    // and the heroes are selected, and not while the table is built.
    std::function<void()> Press;
    const char* Command;
    // The hero the command is for, counted from 0. A press that names no hero, such as a tap,
    // expects no index at all rather than 0.
    std::optional<std::int32_t> Index;
    const char* Sub; // the swipe's target switch; null: none
};

// Joins the fixture to the table, so each row runs with its own manager and an empty buffer.
class CombatInputTable : public CombatInputManagerTest, public testing::WithParamInterface<InputCase>
{
};

TEST_P(CombatInputTable, TurnsThePressIntoOneCommand)
{
    // Two heroes are needed because several rows press for index 1, the second one.
    SelectHeroes({"PlayerAvatar", "Hero_Vex"});
    GetParam().Press();

    // Must be fatal, since front() on an empty buffer is undefined. It also catches a press that
    // queues two commands.
    ASSERT_EQ(input->BufferedInputs().size(), 1u);
    const Command& command = input->BufferedInputs().front();
    EXPECT_EQ(command.CommandName, GetParam().Command);
    EXPECT_EQ(command.Index, GetParam().Index);
    // A row without a sub command has no name to compare, so it checks for null instead of reading
    // through the pointer.
    if (GetParam().Sub == nullptr)
        EXPECT_EQ(command.SubCommand, nullptr);
    else
    {
        ASSERT_NE(command.SubCommand, nullptr);
        EXPECT_EQ(command.SubCommand->CommandName, GetParam().Sub);
    }
}

// Ability type 01 gives Character, while type 02 and the unrelated attack type both give Oathkin,
// the same command as a click on the Ob button. A plain switch is a command of its own; a swipe
// becomes Swipe and carries the switch for its direction as sub command. The last lambda turns
// Name into the test's name, so a new row needs a unique name made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Presses, CombatInputTable,
    testing::Values(
        InputCase{"Tap", [] { StaticCh<TapTriggeredEvt>::Send({}); }, "Tap", std::nullopt, nullptr},
        InputCase{"RangedButton", [] { StaticCh<EvtSecondaryAttack>::Send({}); }, "SecondaryTap", std::nullopt,
                  nullptr},
        InputCase{"OwnAbility",
                  [] {
                      StaticCh<EvtTriggerCharacterAbility>::Send(
                          {.CharacterIndex = 1, .Type = G::CCOTaskType::CCO_TASK_ABILITY_01});
                  },
                  "Character", 1, nullptr},
        InputCase{"SpecialAbility",
                  [] {
                      StaticCh<EvtTriggerCharacterAbility>::Send(
                          {.CharacterIndex = 1, .Type = G::CCOTaskType::CCO_TASK_ABILITY_02});
                  },
                  "Oathkin", 1, nullptr},
        InputCase{"AnyOtherAbilityTypeIsTheSpecial",
                  [] {
                      StaticCh<EvtTriggerCharacterAbility>::Send(
                          {.CharacterIndex = 0, .Type = G::CCOTaskType::CCO_TASK_ATTACK});
                  },
                  "Oathkin", 0, nullptr},
        InputCase{"ObClick", [] { StaticCh<ObClickEvt>::Send({.CharacterIndex = 1}); }, "Oathkin", 1, nullptr},
        InputCase{
            "SwitchLeft",
            [] { StaticCh<PositionSwitchEvt>::Send({.SwitchRequest = PositionSwitch::Left, .PerformSwipe = false}); },
            "SwitchLeft", std::nullopt, nullptr},
        InputCase{"SwipeLeft",
                  []
                  { StaticCh<PositionSwitchEvt>::Send({.SwitchRequest = PositionSwitch::Left, .PerformSwipe = true}); },
                  "Swipe", std::nullopt, "SwitchLeft"},
        InputCase{
            "SwipeRight",
            [] { StaticCh<PositionSwitchEvt>::Send({.SwitchRequest = PositionSwitch::Right, .PerformSwipe = true}); },
            "Swipe", std::nullopt, "SwitchRight"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(CombatInputManagerTest, IgnoresPressesWhileABoardMoveIsPlayedButStillQueuesASwap)
{
    VisualsWithRunner visuals;
    // Declared after visuals, so the loan ends before the lent object is destroyed. The handle
    // must stay alive for the whole test.
    auto lent = Ruvadi::Core::Singleton<ICombatVisualsManager>::Lend(visuals);
    SelectHeroes({"PlayerAvatar", "Hero_Vex"});
    visuals.TheRunner.Moving = true;

    // These three presses are dropped, not held back: once the move is over, the buffer contains
    // none of them.
    StaticCh<TapTriggeredEvt>::Send({});
    StaticCh<PositionSwitchEvt>::Send({.SwitchRequest = PositionSwitch::Right, .PerformSwipe = true});
    StaticCh<EvtTriggerCharacterAbility>::Send({.CharacterIndex = 0, .Type = G::CCOTaskType::CCO_TASK_ABILITY_01});
    EXPECT_FALSE(input->HasValidCommand());

    // Called directly instead of through an event. Index 1 is the hero who is not selected, so
    // there is someone to swap in.
    input->SwapCharacter(1);
    EXPECT_EQ(Buffered(), (std::vector<std::string>{"SwapCharacter"}));

    // The same kind of tap that was ignored above is queued again as soon as the runner reports no
    // move, behind the swap that was already waiting.
    visuals.TheRunner.Moving = false;
    StaticCh<TapTriggeredEvt>::Send({});
    EXPECT_EQ(Buffered(), (std::vector<std::string>{"SwapCharacter", "Tap"}));
}

TEST_F(CombatInputManagerTest, ASelectionAfterTheInputManagerWentWithItsSceneStillSelects)
{
    CombatFriendlyPlayer& side = SelectHeroes({"PlayerAvatar", "Mirel"});
    // A screen that replaces the fight's scenes takes the input manager's object with them; the side plays on.
    Runtime->Destroy(input->Owner());
    // Runs a frame after the request to destroy, so that the selection below comes when the
    // manager is gone.
    Frame();
    // The object behind this pointer no longer exists, and clearing it keeps a later use from
    // reading freed memory.
    input = nullptr;
    // The side would report this selection to the manager. Its weak reference has nothing behind
    // it now, and the selection must go through regardless.
    side.SetActiveCharacter(1);
    EXPECT_EQ(side.SelectedCharacter(), side.CombatCharacters()[1].get());
}

TEST_F(CombatInputManagerTest, AnUnknownSwitchRequestQueuesNothing)
{
    SelectHeroes({"PlayerAvatar"});
    // The cast makes a request that the test treats as unknown. With PerformSwipe true, a Swipe
    // without a sub command could slip into the buffer, so the check is that nothing at all is
    // queued.
    StaticCh<PositionSwitchEvt>::Send({.SwitchRequest = static_cast<PositionSwitch>(7), .PerformSwipe = true});
    EXPECT_FALSE(input->HasValidCommand());
}

TEST_F(CombatInputManagerTest, ASingleHeroGivesNoSwap)
{
    SelectHeroes({"PlayerAvatar"});
    // Index 0 is the only hero and is already selected, so there is nobody to swap in.
    input->SwapCharacter(0);
    EXPECT_FALSE(input->HasValidCommand());
}

TEST_F(CombatInputManagerTest, IgnoresPressesBeforeASelectionAndSelectionsOfEnemies)
{
    // SelectHeroes was not called, so the manager listens but has no character to act for.
    StaticCh<TapTriggeredEvt>::Send({});
    EXPECT_FALSE(input->HasValidCommand());

    CombatOpponentPlayer* noSide = nullptr;
    FakeEntity grunt(7, "Grunt", {}, {"Grunt"});
    EnemyActor enemy(grunt, TestLog(), 2, 3, noSide, nullptr, nullptr);
    // Reported by hand, as no friendly side exists here to do it. Selecting an enemy must not open
    // the input, so the next tap is dropped like the first.
    input->OnNewCharacterSelect(*enemy.CombatCharacters().front());
    StaticCh<TapTriggeredEvt>::Send({});
    EXPECT_FALSE(input->HasValidCommand());
}

TEST_F(CombatInputManagerTest, StartsWithTheTouchTrailOffAndSwitchesIt)
{
    // Uses an object of its own, because the manager made by the fixture has no trail assigned.
    auto& object = Runtime->CreateObject("CombatInput");
    auto& trail = object.AddComponent<Animation::Effects::TouchAndDragVFX>();
    auto& manager = object.AddComponent<CombatInputManager>();
    // Assigned before the frame in which this manager starts, since the trail is expected to be
    // off after that frame.
    manager.TouchAndDrag = &trail;
    Frame();
    EXPECT_FALSE(trail.Enabled());

    manager.EnableVisuals();
    EXPECT_TRUE(trail.Enabled());
    manager.SetVisualStatus(false, true);
    EXPECT_FALSE(trail.Enabled());
}

TEST_F(CombatInputManagerTest, GesturesOnTheBoardBecomeTheTapAndTheSwipeAttack)
{
    SelectHeroes({"PlayerAvatar"});
    auto& gestures = Runtime->CreateObject("Gestures").AddComponent<CombatGestureInput>();
    // Builds a finger that started at (500, 1000) and ended at the given offset from there.
    // Offsets of 300 and 40, for example, end at (800, 1040).
    const auto finger = [](float dx, float dy, bool overGui)
    {
        Engine::Finger f;
        f.StartScreenPosition = {500, 1000};
        f.ScreenPosition = {500 + dx, 1000 + dy};
        f.StartedOverGui = overGui;
        return f;
    };

    gestures.OnFingerTap(finger(0, 0, false));
    EXPECT_EQ(Buffered(), (std::vector<std::string>{"Tap"}));
    // Moves 300 across and 40 down, so the sideways part decides and the swipe counts as a switch
    // to the right.
    gestures.OnFingerSwipe(finger(300, 40, false));
    // Fatal because the next line reads the sub command of the last entry, which a buffered Tap
    // need not have.
    ASSERT_EQ(Buffered(), (std::vector<std::string>{"Tap", "Swipe"}));
    EXPECT_EQ(input->BufferedInputs().back().SubCommand->CommandName, "SwitchRight");
    gestures.OnFingerSwipe(finger(-300, 0, false));
    EXPECT_EQ(input->BufferedInputs().back().SubCommand->CommandName, "SwitchLeft");

    // A button's finger, and a swipe up the screen, are not board gestures.
    const auto before = input->BufferedInputs().size();
    gestures.OnFingerTap(finger(0, 0, true));
    gestures.OnFingerSwipe(finger(20, -400, false));
    // No frame runs in this test body, so nothing can age out of the buffer and hide a wrongly
    // added command.
    EXPECT_EQ(input->BufferedInputs().size(), before);
}

} // namespace
} // namespace Ruvadi::Combat::Presentation
