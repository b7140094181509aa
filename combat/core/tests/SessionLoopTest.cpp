// The two states through the presentation's loop: while results are pending the actor answers from its temp
// state (death, ability status); once the last one is advanced no temp state is left.

#include "combat/core/Actor.h"
#include "combat/core/Session.h"
#include "combat/core/TaskPerformer.h"
#include "combat/core/tests/CombatFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

using namespace Ruvadi::Combat::Core;
using namespace Ruvadi::Combat::Core::Testing;
using Task = Gmt::CCOTaskType;

// Builds a session from the fixture with its first team A actor rewritten. The edits must come
// before the session is made, as it is built from the edited record.
std::unique_ptr<Session> PlayerFirst(int actionPoints, bool abilityReady)
{
    FightFixture f = LoadFixture("first-fight");
    auto& actor = f.Record.TeamA[0].Rows[0].Actor[0];
    actor.ActionPoints = actionPoints;
    auto& c = actor.CharacterData[0];
    VersionOf(c).MutableNpc().Ability01 = InlineAbility(Task::CCO_TASK_ABILITY_01);
    StartFull(c, abilityReady ? 10 : 0);
    // The fixture is local and ends with this function, so the session gets the record itself and
    // not a BorrowedFightData, which reads it in place.
    return std::make_unique<Session>(f.Record, f.Constants, SessionRunner::OnLog{}, false);
}

TEST(TwoStates, DeathIsReadFromTheTempStateWhileTheKillIsPending)
{
    auto s = PlayerFirst(1, false);
    Actor* enemy = s->Runner().GetActor(1);
    ASSERT_NE(enemy, nullptr);
    // Health 5 is below the hit of 11, so a single attack kills: 5 - 11 = -6 in the temp state.
    enemy->UpdateHealthValueForPartialMission(5);
    s->PerformActionRequest(Task::CCO_TASK_ATTACK, 1);
    ASSERT_GT(s->ResultCount(), 0);
    EXPECT_TRUE(enemy->IsDead());
    EXPECT_EQ(enemy->Health(), 5) << "the main state has not been shown the hit";
    EXPECT_EQ(enemy->TempOrCurrent().Health(), 5 - 11) << "the hit of 11, not cut at 0";
}

TEST(TwoStates, AbilityStatusIsReadFromTheTempStateAndNoTempStateOutlivesTheLastAdvance)
{
    // Two points, so that one is left after the ability and the turn does not pass on.
    auto s = PlayerFirst(2, true);
    Actor* player = s->Current();
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(TaskPerformer::GetActionStatus(*s, *player, Task::CCO_TASK_ABILITY_01, false, 0));
    s->PerformActionRequest(Task::CCO_TASK_ABILITY_01, 1);
    ASSERT_GT(s->ResultCount(), 0);
    // The fourth argument picks the state asked: false reads the pending one, true the main one.
    EXPECT_FALSE(TaskPerformer::GetActionStatus(*s, *player, Task::CCO_TASK_ABILITY_01, false, 0))
        << "the pending cost emptied the temp meter";
    EXPECT_TRUE(TaskPerformer::GetActionStatus(*s, *player, Task::CCO_TASK_ABILITY_01, true, 0))
        << "the main meter is still full";
    while (s->ResultCount() > 0)
        s->Advance();
    ASSERT_EQ(s->Current(), player) << "one point is left: the player's turn goes on";
    int withTemp = 0;
    // Counts over every actor in the table, not just the two in the exchange.
    s->Runner().Entities().ForEach([&](Actor& a) { withTemp += a.HasTempState() ? 1 : 0; });
    EXPECT_EQ(withTemp, 0);
    // With no temp state left, this answer shows that the cost has reached the main state.
    EXPECT_FALSE(TaskPerformer::GetActionStatus(*s, *player, Task::CCO_TASK_ABILITY_01, false, 0));
}

} // namespace
