// The attack, idle, defense and opponent states on the runner's machine.

#include "combat/presentation/board/CombatCharacter.h"
#include "combat/presentation/runner/CombatVisualEvents.h"
#include "combat/presentation/runner/tests/EventProcessingTestKit.h"
#include "combat/presentation/states/AttackState.h"
#include "core/StaticCh.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Combat::Presentation::Testing
{
namespace
{

using Ruvadi::Core::StaticCh;
using Outcome = G::CCOOutcome;
using Task = G::CCOTaskType;
using Team = G::CombatTeam;
using Id = CombatVisualStateId;
using Direction = MovementDirection;
using Anim = CombatAnimationStateId;
using Camera = CombatCameraState;

class AttackStates : public EventProcessingFixture
{
protected:
    void SetUp() override
    {
        EventProcessingFixture::SetUp();
        SpawnSides();
    }

    // Returns the instance registered with the runner's machine, so a test that calls Init or a
    // table method directly works on the same object that a dispatched attack enters.
    [[nodiscard]] AttackState& Attack() const { return *m_runner->GetState<AttackState>(Id::AttackState); }

    // A basic attack of the friendly hero on the enemy, played through the processing.
    void FriendlyAttack(Task task = Task::CCO_TASK_ATTACK, int combo = 1)
    {
        auto result = std::make_shared<Core::Result>(0, kEnemyId, task, 1, combo, 0, Core::CharacterIndexList{0});
        result->SetDamage(5);
        // The hit is needed to reach the attack state: an attack whose outcomes show nothing is
        // finished without entering it.
        result->Outcome.push_back(Outcome::CCO_O_HIT);
        Dispatch(MakeEvent(task, {result}));
    }
};

// ---- The tables of an attack ----------------------------------------------------------------------------------

struct CameraCase
{
    AttackMovement Movement;
    Direction LeftRight;
    Direction ForwardBack;
    Camera Expected;
};

class AttackCameras : public testing::TestWithParam<CameraCase>
{
};

TEST_P(AttackCameras, FollowTheMovementTable)
{
    const auto& c = GetParam();
    EXPECT_EQ(AttackState::AttackCamera(c.Movement, c.LeftRight, c.ForwardBack), c.Expected);
}

// Forward wins over a sideways move, so Left with Forward gives the approach camera and Left alone
// the target swap. An attacker that stays in place ignores a sideways move and changes camera only
// for Backward. Moving to attack range while going Backward selects no camera.
INSTANTIATE_TEST_SUITE_P(
    Cases, AttackCameras,
    testing::Values(
        CameraCase{AttackMovement::MoveToAttackRange, Direction::Left, Direction::None, Camera::ComboTargetSwapCamera},
        CameraCase{AttackMovement::MoveToAttackRange, Direction::Right, Direction::None, Camera::ComboTargetSwapCamera},
        CameraCase{AttackMovement::MoveToAttackRange, Direction::None, Direction::Forward,
                   Camera::ApproachAttackCamera},
        CameraCase{AttackMovement::MoveToAttackRange, Direction::Left, Direction::Forward,
                   Camera::ApproachAttackCamera},
        CameraCase{AttackMovement::MoveToAttackRange, Direction::None, Direction::None, Camera::FollowupAttackCamera},
        CameraCase{AttackMovement::StayInPlace, Direction::None, Direction::None, Camera::RangedAttackCamera},
        CameraCase{AttackMovement::StayInPlace, Direction::Left, Direction::None, Camera::RangedAttackCamera},
        CameraCase{AttackMovement::StayInPlace, Direction::None, Direction::Backward, Camera::RetreatCamera},
        CameraCase{AttackMovement::MoveToAttackRange, Direction::None, Direction::Backward, Camera::None}));

struct AnimationCase
{
    // Empty stands for a character that has no earlier animation state; it starts like one at
    // rest.
    std::optional<Anim> Previous;
    Direction ForwardBack;
    Anim Expected;
};

// Unlike the camera table, this one is read through an AttackState object, so the cases need the
// whole runner fixture.
class AttackAnimationStates : public AttackStates, public testing::WithParamInterface<AnimationCase>
{
};

TEST_P(AttackAnimationStates, FollowThePreviousStateAndTheMove)
{
    const auto& c = GetParam();
    EXPECT_EQ(Attack().UpdateAnimationState(c.Previous, c.ForwardBack), c.Expected);
}

// The direction decides only after AttackFromIdle, where Backward turns it into
// AttackAndReturnToIdle. After a followup or a returning attack the next one is a followup; after
// rest, a hit reaction or nothing it starts from idle, even when the move is Backward.
INSTANTIATE_TEST_SUITE_P(
    Cases, AttackAnimationStates,
    testing::Values(AnimationCase{Anim::FollowupAttack, Direction::None, Anim::FollowupAttack},
                    AnimationCase{Anim::AttackFromIdle, Direction::Forward, Anim::AttackFromIdle},
                    AnimationCase{Anim::AttackFromIdle, Direction::Backward, Anim::AttackAndReturnToIdle},
                    AnimationCase{Anim::AttackAndReturnToIdle, Direction::None, Anim::FollowupAttack},
                    AnimationCase{Anim::RestingIdle, Direction::Backward, Anim::AttackFromIdle},
                    AnimationCase{Anim::ReturnToIdleFromAttack, Direction::None, Anim::AttackFromIdle},
                    AnimationCase{Anim::HitReact, Direction::None, Anim::AttackFromIdle},
                    AnimationCase{std::nullopt, Direction::Forward, Anim::AttackFromIdle}));

struct ComboCase
{
    int Combo;
    float Percent;
};

class ComboDamage : public AttackStates, public testing::WithParamInterface<ComboCase>
{
};

// The heroes' versions list the multipliers [100, 110].
TEST_P(ComboDamage, IsTheVersionsMultiplierForTheHitOrAHundred)
{
    std::vector<FriendlyBasicAttackEvt> sent;
    auto subscription =
        StaticCh<FriendlyBasicAttackEvt>::Subscribe([&sent](const FriendlyBasicAttackEvt& e) { sent.push_back(e); });
    FriendlyAttack(Task::CCO_TASK_ATTACK, GetParam().Combo);
    // No frame runs between the attack and this check, so the message has to go out during the
    // dispatch itself, and once only.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].ComboCount, GetParam().Combo);
    EXPECT_FLOAT_EQ(sent[0].DamagePercent, GetParam().Percent);
}

// Hit 3 takes the second entry, 110. Hit 4 is past the end of the list and falls back to 100
// instead of repeating the last entry.
INSTANTIATE_TEST_SUITE_P(Cases, ComboDamage,
                         testing::Values(ComboCase{1, 100.0f}, ComboCase{2, 100.0f}, ComboCase{3, 110.0f},
                                         ComboCase{4, 100.0f}));

TEST_F(AttackStates, AnEnemyAttackerIsFramedByItsRow)
{
    // The first coordinate is the column and the second the row, so {0, 1} stands in the back row.
    FakeEntity back{7, "Back", {0, 1}, {"Archer"}};
    Dispatch(std::make_shared<Core::EventSpawn>(&back, 2));
    Attack().Init(m_runner->GetCombatCharacter(7, 0), Friendly().SelectedCharacter(), nullptr);
    EXPECT_EQ(Attack().SetupCameraForAttack(Team::CCO_T_ENEMIES_OR_TEAMB, Camera::ApproachAttackCamera, true),
              Camera::EnemyTurnBackRowCamera);
    Attack().Init(m_runner->GetCombatCharacter(kEnemyId, 0), Friendly().SelectedCharacter(), nullptr);
    EXPECT_EQ(Attack().SetupCameraForAttack(Team::CCO_T_ENEMIES_OR_TEAMB, Camera::ApproachAttackCamera, true),
              Camera::EnemyTurnFrontMeleeCamera)
        << "a front-row enemy not yet at its attacking position";
    // The attacker is still the enemy set by the Init above; the team argument alone makes the
    // requested camera come back unchanged.
    EXPECT_EQ(Attack().SetupCameraForAttack(Team::CCO_T_TEAMA, Camera::ApproachAttackCamera, true),
              Camera::ApproachAttackCamera);
}

TEST_F(AttackStates, AFriendlyAttackerChangesLaneToAnEnemyInAnotherLane)
{
    FakeEntity right{8, "Right", {1, 0}, {"Brute"}};
    Dispatch(std::make_shared<Core::EventSpawn>(&right, 2));
    Attack().Init(Friendly().SelectedCharacter(), m_runner->GetCombatCharacter(8, 0), nullptr);
    // Asking for the direction also moves the side: its column reads 1 afterwards, and the same
    // question after another Init gives None. A caller that needs the direction twice has to keep
    // the first answer.
    const Direction direction = Attack().GetLeftRightMovement(Team::CCO_T_TEAMA);
    EXPECT_TRUE(direction == Direction::Left || direction == Direction::Right);
    EXPECT_EQ(Friendly().Position().col, 1) << "the friendly side stands in the defender's lane";
    Attack().Init(Friendly().SelectedCharacter(), m_runner->GetCombatCharacter(8, 0), nullptr);
    EXPECT_EQ(Attack().GetLeftRightMovement(Team::CCO_T_TEAMA), Direction::None) << "now in the same lane";
    EXPECT_EQ(Attack().GetLeftRightMovement(Team::CCO_T_ENEMIES_OR_TEAMB), Direction::None);
}

TEST_F(AttackStates, InitTagsTheAttackerAndDefenderAndTellsThePrimaryFromTheSecondary)
{
    FriendlyAttack(Task::CCO_TASK_SWIPE_ATTACK);
    // A swipe counts as a primary attack just as a tap does; only the secondary task below makes
    // IsPrimaryAttack false.
    EXPECT_TRUE(Attack().IsPrimaryAttack());
    EXPECT_EQ(Attack().Attacker(), Friendly().SelectedCharacter());
    EXPECT_EQ(Attack().Defender(), m_runner->GetCombatCharacter(kEnemyId, 0));
    Processor().FinishEventFromState();
    FriendlyAttack(Task::CCO_TASK_SECONDARY_ATTACK);
    EXPECT_FALSE(Attack().IsPrimaryAttack());
}

// ---- The end of an attack ---------------------------------------------------------------------------------------

struct EndCase
{
    // Becomes the suffix of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* Name;
    int ActionPoints;
    bool DisableCombo;
    Task Attack;
    float SecondsAtTarget; // how long the attacker stays before it rests
    std::string Trigger;
};

class AttackEnd : public AttackStates, public testing::WithParamInterface<EndCase>
{
};

TEST_P(AttackEnd, WaitsForACombosWindowOnlyWithActionPointsAndCombosOn)
{
    const auto& c = GetParam();
    Friendly().SetActionPoints(c.ActionPoints);
    m_runner->SetDisableCombo(c.DisableCombo);
    FriendlyAttack(c.Attack);
    Frame(); // the attack has no clip to wait for: it is done at once
    EXPECT_EQ(m_finishes, 1) << "the event is finished when the clip is done";
    float waited = 0.0f;
    // The 3 second limit makes a state that never ends fail the check below instead of hanging the
    // test.
    while (Current() == Id::AttackState && waited < 3.0f)
    {
        Frame(0.1f);
        waited += 0.1f;
    }
    EXPECT_EQ(Current(), Id::IdleState);
    // Time is counted in steps of 0.1 s, so the tolerance allows one frame either way: 0.9 to 1.1
    // s pass for the combo window, and at most one extra frame where no wait is expected.
    EXPECT_NEAR(waited, c.SecondsAtTarget, 0.15f);
    const auto names = m_triggers->Names();
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.back(), c.Trigger);
}

// The window needs both action points and combos on; taking away either one drops the wait from 1
// s to none. The secondary case differs from NoActionPoints only in its task, so the changed
// trigger follows from the kind of attack.
INSTANTIATE_TEST_SUITE_P(
    Cases, AttackEnd,
    testing::Values(EndCase{"ComboWindow", 2, false, Task::CCO_TASK_ATTACK, 1.0f, "attack end 1"},
                    EndCase{"CombosOff", 2, true, Task::CCO_TASK_ATTACK, 0.0f, "attack end 1"},
                    EndCase{"NoActionPoints", 0, false, Task::CCO_TASK_ATTACK, 0.0f, "attack end 1"},
                    EndCase{"Secondary", 0, false, Task::CCO_TASK_SECONDARY_ATTACK, 0.0f, "attack end 10"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(AttackStates, AFurtherAttackInTheComboWindowReentersTheAttackState)
{
    FriendlyAttack();
    Frame();
    // Shows that the combo window is open. Without it the second attack would start from another
    // state and the test would not cover re-entry.
    ASSERT_EQ(Current(), Id::AttackState);
    FriendlyAttack(Task::CCO_TASK_ATTACK, 2);
    EXPECT_EQ(Current(), Id::AttackState);
    EXPECT_FALSE(Attack().IsAttackFinished());
    EXPECT_EQ(m_runner->ActiveStateMachine()->StackDepth(), 1u) << "the stack holds the state once";
}

// ---- Idle, defense and opponent ------------------------------------------------------------------------------

TEST_F(AttackStates, IdleAnnouncesItselfOnlyWithoutAHeldEndOfRoundEvent)
{
    std::vector<Id> switches;
    auto subscription =
        StaticCh<OnStateSwitch>::Subscribe([&switches](const OnStateSwitch& e) { switches.push_back(e.NewState); });
    m_runner->ActiveStateMachine()->SetState(Id::IdleState);
    EXPECT_EQ(switches, (std::vector<Id>{Id::IdleState}));
    // Forgets the announcement of the first idle, so that anything found at the end comes from the
    // idle entered while the wave is held.
    switches.clear();
    Dispatch(std::make_shared<Core::EventNewWave>(1, 2, Team::CCO_T_ENEMIES_OR_TEAMB, nullptr, G::CombatObjective{},
                                                  std::vector<std::shared_ptr<Core::IConsumableInstance>>{}, nullptr));
    m_runner->ActiveStateMachine()->SetState(Id::IdleState);
    EXPECT_TRUE(switches.empty());
}

TEST_F(AttackStates, IdleTakesInputOnThePlayersTurn)
{
    m_runner->ActiveStateMachine()->SetState(Id::IdleState);
    Frame();
    EXPECT_TRUE(m_runner->ListenToInput());
    // Changes the simulation entity and not the side's shown points, and no event is dispatched,
    // so the idle state has to read the entity again on the next frame.
    m_team.ActionPointsValue = 0; // the simulation's count says whose turn it still is
    Frame();
    EXPECT_FALSE(m_runner->ListenToInput());
}

TEST_F(AttackStates, TheDefenseStateHandsOverToTheOpponentStateWhichEndsTheCombo)
{
    // Starts from the second hero, so that the return to the first one below is a visible change.
    Friendly().SetActiveCharacter(1);
    m_runner->ActiveStateMachine()->SetState(Id::DefenseState);
    // No frame has run: the defense state hands over while it is being entered, inside the
    // SetState call.
    EXPECT_EQ(Current(), Id::OpponentState);
    EXPECT_EQ(Friendly().SelectedCharacter(), Friendly().CombatCharacters()[0].get());
    EXPECT_EQ(m_runner->ComboCount(), 0);
}

} // namespace
} // namespace Ruvadi::Combat::Presentation::Testing
