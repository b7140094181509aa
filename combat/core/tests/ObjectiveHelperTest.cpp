// The objective checks: kill all enemies, kill all bosses, use an ability, and and/or combinations, on a board
// where a boss of team B has died while a minion lives.

#include "combat/core/ObjectiveHelper.h"

#include "combat/core/Actor.h"
#include "combat/core/Character.h"
#include "combat/core/FightDriver.h"
#include "combat/core/Session.h"
#include "combat/core/tests/CombatFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace Ruvadi::Combat::Core;
using Team = Gmt::CombatTeam;
using O = Gmt::CombatObjective;

// The setter picks the objective's case, so an O that goes through none of these three builders
// has no case at all. The table below checks such an O{} and expects it not to be met.
O KillAll(Gmt::KillType type)
{
    O o;
    O::Types::ObjectiveKillAll k;
    k.KillType = type;
    o.SetKillAll(k);
    return o;
}

O UseAbility(Gmt::AbilityType type)
{
    O o;
    O::Types::ObjectiveUseAbility u;
    u.AbilityType = type;
    o.SetUseAbility(u);
    return o;
}

// With isAnd the whole list has to be met, without it one met entry is enough. Entries may be
// AndOr objectives themselves, and an empty list counts as met in both forms.
O AndOr(bool isAnd, std::vector<O> list)
{
    O o;
    O::Types::ObjectiveAndOr a;
    a.IsAnd = isAnd;
    a.Objectives = std::move(list);
    o.SetAndOr(a);
    return o;
}

// The first fight with a boss beside team B's first enemy, both waves laid out, the boss dead and removed.
struct BossDown
{
    // A gtest ASSERT returns from its function and cannot be used in a constructor, so a failed
    // load is reported with EXPECT and leaves session null. Each test that builds a BossDown
    // asserts session before it touches the board.
    BossDown()
    {
        auto f = FightDriver::LoadFixture("first-fight", RUVADI_COMBAT_FIXTURE_DIR);
        EXPECT_TRUE(f.HasValue()) << (f ? "" : f.Error().Message);
        if (!f)
            return;
        // A reference into the loaded record: the boss has to be in the row before the session is
        // made from that record.
        auto& row = f->Record.TeamB[0].Rows[0];
        // A copy, so the first enemy stays an ordinary minion when the copy gets its boss details,
        // and the push_back below cannot disturb it.
        auto boss = row.Actor[0];
        boss.SetRefBossActorDetails("boss");
        row.Actor.push_back(boss);
        session = std::make_unique<Session>(f->Record, f->Constants, SessionRunner::OnLog{}, true);
        session->GetWaveHandler(Team::CCO_T_TEAMA).StartNextWave();
        WaveHandler& enemies = session->GetWaveHandler(Team::CCO_T_ENEMIES_OR_TEAMB);
        enemies.StartNextWave();
        EXPECT_EQ(enemies.ActorsInPlay().size(), 2u);
        // Taken before the kill. It proves that the session recognised the added actor as a boss,
        // without which "all bosses dead" would hold on this board with nothing killed.
        bossesAliveAtStart = !enemies.AreAllBossesDead();
        // The boss is the row's second actor, created last.
        enemies.ActorsInPlay().back()->UpdateHealthValueForPartialMission(0);
        session->RemoveDeadCharacters(false, true);
    }
    [[nodiscard]] bool Met(const O& o, Team team = Team::CCO_T_TEAMA) const
    {
        return ObjectiveHelper::IsCompleted(o, session->Runner(), team);
    }
    std::unique_ptr<Session> session;
    bool bossesAliveAtStart = false;
};

TEST(ObjectiveHelper, KillAllAndOrAndUseAbilityOnABoardWithTheBossDeadAndAMinionAlive)
{
    BossDown board;
    ASSERT_TRUE(board.session);
    EXPECT_TRUE(board.bossesAliveAtStart);
    // One of the two enemies has to be gone and one left, otherwise the rows for bosses and for
    // enemies would not differ.
    ASSERT_EQ(board.session->GetWaveHandler(Team::CCO_T_ENEMIES_OR_TEAMB).ActorsInPlay().size(), 1u);
    const O bosses = KillAll(Gmt::KillType::CCO_AllBosses);
    const O enemies = KillAll(Gmt::KillType::CCO_AllEnemies);
    const O ability = UseAbility(Gmt::AbilityType::CCO_ABILITY_01);
    // The expected values follow from bosses being met and enemies and ability not. The nested
    // row, for example, is (unmet or met) and met, which gives true.
    const struct
    {
        const char* name;
        O objective;
        bool met;
    } rows[] = {
        {"all bosses of team B dead while a minion lives", bosses, true},
        {"all enemies while a minion lives", enemies, false},
        {"an ability not used yet", ability, false},
        {"or of met and unmet", AndOr(false, {bosses, enemies}), true},
        {"and of met and unmet", AndOr(true, {bosses, enemies}), false},
        {"and of met ones", AndOr(true, {bosses, bosses}), true},
        {"or of unmet ones", AndOr(false, {enemies, ability}), false},
        {"empty and", AndOr(true, {}), true},
        {"empty or", AndOr(false, {}), true},
        {"nested", AndOr(true, {AndOr(false, {enemies, bosses}), bosses}), true},
        {"no case", O{}, false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(board.Met(row.objective), row.met) << row.name;
}

// For team B the actors that count are team A's. A boss objective is met there although nobody was
// killed, because a side without bosses has none alive.
TEST(ObjectiveHelper, EachTeamLooksAtTheOtherSide)
{
    BossDown board;
    ASSERT_TRUE(board.session);
    // Team A's side has no boss and the player lives.
    EXPECT_TRUE(board.Met(KillAll(Gmt::KillType::CCO_AllBosses), Team::CCO_T_ENEMIES_OR_TEAMB));
    EXPECT_FALSE(board.Met(KillAll(Gmt::KillType::CCO_AllEnemies), Team::CCO_T_ENEMIES_OR_TEAMB));
}

TEST(ObjectiveHelper, UseAbilityAsksThePlayersActorWhateverTheTeam)
{
    BossDown board;
    ASSERT_TRUE(board.session);
    // The flag is set by hand, with no ability played. Only ability 01 is marked, so the check on
    // ability 02 shows that one used ability does not stand for another.
    board.session->PlayerActors().front()->CharacterAt(0).HasUsedAB01 = true;
    for (const Team team : {Team::CCO_T_TEAMA, Team::CCO_T_ENEMIES_OR_TEAMB})
    {
        EXPECT_TRUE(board.Met(UseAbility(Gmt::AbilityType::CCO_ABILITY_01), team));
        EXPECT_FALSE(board.Met(UseAbility(Gmt::AbilityType::CCO_ABILITY_02), team));
    }
}

TEST(ObjectiveHelper, WithoutPlayerActorOrSessionNoBoardObjectiveIsMet)
{
    auto f = FightDriver::LoadFixture("first-fight", RUVADI_COMBAT_FIXTURE_DIR);
    ASSERT_TRUE(f.HasValue());
    // No wave is started here, so the session has no player's actor whose abilities could be
    // asked.
    Session session(f->Record, f->Constants, {}, true);
    EXPECT_FALSE(ObjectiveHelper::IsCompleted(UseAbility(Gmt::AbilityType::CCO_ABILITY_01), session.Runner(),
                                              Team::CCO_T_TEAMA));

    Testing::Fight alone;
    for (const O& o : {KillAll(Gmt::KillType::CCO_AllEnemies), KillAll(Gmt::KillType::CCO_AllBosses),
                       UseAbility(Gmt::AbilityType::CCO_ABILITY_01)})
        EXPECT_FALSE(ObjectiveHelper::IsCompleted(o, *alone.Runner, Team::CCO_T_TEAMA));
    // An empty list asks nothing of the board, so it is met even on a runner where the three
    // objectives above are not.
    EXPECT_TRUE(ObjectiveHelper::IsCompleted(AndOr(true, {}), *alone.Runner, Team::CCO_T_TEAMA));
}

} // namespace
