// The attack's numbers the other tables leave out, each with its draws: split 0, shield pierce rolls per hit, the
// piercing share of a shield; the debug overrides and the statuses that avoid or cancel a hit; and the ricochet
// bounces, counted per fight.

#include "combat/core/Actions/ActionAttackHelper.h"
#include "combat/core/Actions/ActionContent.h"
#include "combat/core/Actor.h"
#include "combat/core/CoreEvents.h"
#include "combat/core/Result.h"
#include "combat/core/Session.h"
#include "combat/core/tests/CombatFixture.h"
#include "state/rules/CombatStatCalculator.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{

using namespace Ruvadi::Combat::Core;
using namespace Ruvadi::Combat::Core::Testing;
using Team = Gmt::CombatTeam;
using O = Gmt::CCOOutcome;

// The player's tap on the first enemy of a row of `enemies`, an attack of the given split. A base max HP
// of 990 gives a hit of 100 against these enemies, 390 one of 40.
struct Strike
{
    Strike(float baseMaxHp, int enemies, int shield, float piercePct = 0.0f, bool pierceRecord = true)
    {
        FightFixture f = LoadFixture("first-fight");
        f.Constants.BaseMaxHP = baseMaxHp;
        f.Constants.PiercePercentage = piercePct;
        f.Constants.RicochetTargetCount = 2;
        f.Constants.RicochetDamagePercent = 0.5f;
        auto& row = f.Record.TeamB[0].Rows[0].Actor;
        SetStat(row[0].CharacterData[0], Stat::CCO_CS_MAX_HP, 1000);
        while (static_cast<int>(row.size()) < enemies)
            row.push_back(row.front());
        if (pierceRecord)
        {
            Gmt::PiercingEffectData pierce;
            pierce.StatusEffectName = "pierce";
            pierce.PiercingStatusEffect = Gmt::CombatCoreStatusEffectPiercing{};
            f.Record.PiercingStatusDatabase.push_back(pierce);
        }
        session = LayOut(f);
        player = session->PlayerActors().front();
        enemy = FirstEnemy(*session);
        if (shield > 0)
            enemy->UpdateShieldValueForPartialMission(shield);
    }
    // The player's tap on the enemy, or with enemyAttacks the enemy's tap on the player.
    Actions::ActionAttackHelper::Results Run(int split, const Gmt::Action& action, bool enemyAttacks = false)
    {
        Actor* attacker = enemyAttacks ? enemy : player;
        Actor* target = enemyAttacks ? player : enemy;
        Ruvadi::Combat::Core::Actions::ActionContent content = TapContent(attacker, session->Runner(), action);
        Gmt::ActionAttack attack;
        attack.SplitDamageNumber = split;
        EventResult event(content.taskType);
        const auto before = session->Runner().Rng().DrawCount();
        Actions::ActionAttackHelper::DoAction(attack, content, 0, event, target->TempState());
        draws = static_cast<int>(session->Runner().Rng().DrawCount() - before);
        return event.Result.ToVector();
    }
    std::unique_ptr<Session> session;
    Actor* player = nullptr;
    Actor* enemy = nullptr;
    int draws = 0;
};

Gmt::Action WithAttribute(void (Gmt::StatusAttribute::*set)(std::string), const char* name)
{
    Gmt::Action action;
    Gmt::StatusAttribute a;
    (a.*set)(name);
    action.StatusAttribute.push_back(a);
    return action;
}

TEST(AttackNumbers, Table)
{
    const Gmt::Action plain;
    const Gmt::Action piercing = WithAttribute(&Gmt::StatusAttribute::SetRefSepiercePiercing, "pierce");
    const struct
    {
        const char* name;
        float baseMaxHp;
        int shield, split;
        float piercePct;
        bool pierceRecord;
        const Gmt::Action* action;
        std::vector<int> damage;
        int shieldDamage;
        std::vector<O> outcomes;
        int draws;
    } rows[] = {
        {"split 0 is one hit", 990, 0, 0, 0, true, &plain, {100}, 0, {O::CCO_O_HIT}, 3},
        {"three hits on a shield draw a pierce roll each",
         990,
         500,
         3,
         0,
         true,
         &plain,
         {0, 0, 0},
         100,
         {O::CCO_O_HIT},
         6},
        {"shield 10 against 40", 390, 10, 1, 0, true, &plain, {30}, 10, {O::CCO_O_HIT}, 4},
        {"piercing 0.25 against a shield of 100",
         390,
         100,
         1,
         0.25f,
         true,
         &piercing,
         {8},
         30,
         {O::CCO_O_PIERCING, O::CCO_O_HIT},
         4},
        {"a piercing reference without its record", 390, 100, 1, 0.25f, false, &piercing, {0}, 40, {O::CCO_O_HIT}, 4},
    };
    for (const auto& row : rows)
    {
        Strike s(row.baseMaxHp, 1, row.shield, row.piercePct, row.pierceRecord);
        const auto results = s.Run(row.split, *row.action);
        EXPECT_EQ(s.draws, row.draws) << row.name;
        ASSERT_EQ(results.size(), row.damage.size()) << row.name;
        for (std::size_t i = 0; i < results.size(); ++i)
        {
            EXPECT_EQ(results[i]->Damage(), row.damage[i]) << row.name << " hit " << i;
            EXPECT_EQ(results[i]->ShieldDamage(), row.shieldDamage) << row.name << " hit " << i;
            EXPECT_EQ(results[i]->Outcome, row.outcomes) << row.name << " hit " << i;
        }
    }
}

TEST(AttackNumbers, OverridesAndTheStatusesThatAvoidOrCancelAHit)
{
    const Gmt::Action plain;
    enum class Expect
    {
        Fixed,              // the row's damage
        TargetHealthLeft,   // the whole health the target had: the one-shot kill
        AsWithoutTheChange, // what the same hit does on a board without the row's change
    };
    const struct
    {
        const char* name;
        void (*change)(Strike&);
        bool enemyAttacks;
        int shield, split;
        Expect expect;
        int damage;
        std::vector<O> outcomes;
        int draws;
    } rows[] = {
        {"damage switched off",
         [](Strike& s) { s.session->ToggleDamage(true); },
         false,
         0,
         1,
         Expect::Fixed,
         0,
         {O::CCO_O_HIT},
         3},
        // The health and shield the target has become the amount before the shield takes its share.
        {"one-shot kill of a shielded enemy",
         [](Strike& s) { s.session->TogglePlayerOneShotKill(true); },
         false,
         50,
         1,
         Expect::TargetHealthLeft,
         0,
         {O::CCO_O_HIT, O::CCO_O_KILLED},
         4},
        {"one-shot kill leaves an enemy's attack alone",
         [](Strike& s) { s.session->TogglePlayerOneShotKill(true); },
         true,
         0,
         1,
         Expect::AsWithoutTheChange,
         0,
         {},
         3},
        {"no damage for the player: an enemy's hit on it",
         [](Strike& s) { s.session->TogglePlayerNoDamage(true); },
         true,
         0,
         1,
         Expect::Fixed,
         0,
         {O::CCO_O_HIT},
         3},
        {"no damage for the player leaves the player's own hit alone",
         [](Strike& s) { s.session->TogglePlayerNoDamage(true); },
         false,
         0,
         1,
         Expect::Fixed,
         100,
         {O::CCO_O_HIT},
         3},
        // The critical and block rolls are still drawn, and their outcomes would still show.
        {"a protected target takes nothing",
         [](Strike& s)
         {
             Gmt::CombatCoreStatusEffectProtected p;
             p.TurnCount = 1;
             s.enemy->StatusEffects.SetEffectProtected(p);
         },
         false,
         0,
         1,
         Expect::Fixed,
         0,
         {O::CCO_O_HIT},
         3},
        {"a protection without a turn left protects nothing",
         [](Strike& s) { s.enemy->StatusEffects.SetEffectProtected(Gmt::CombatCoreStatusEffectProtected{}); },
         false,
         0,
         1,
         Expect::Fixed,
         100,
         {O::CCO_O_HIT},
         3},
        // Only the dodge roll is drawn; each hit is blocked on its own.
        {"a blocking status blocks every hit",
         [](Strike& s)
         {
             Gmt::CombatCoreStatusEffectBlocking b;
             b.TurnCount = 2;
             s.enemy->StatusEffects.SetEffectBlocking(b);
         },
         false,
         500,
         3,
         Expect::Fixed,
         0,
         {O::CCO_O_BLOCKED},
         1},
        {"a dodging status dodges after the one roll",
         [](Strike& s)
         {
             Gmt::CombatCoreStatusEffectDodging d;
             d.TurnCount = 1;
             s.enemy->StatusEffects.SetEffectDodging(d);
         },
         false,
         0,
         2,
         Expect::Fixed,
         0,
         {O::CCO_O_DODGED},
         1},
        // The block amount is 0 here: blocked, but nothing taken off.
        {"always block",
         [](Strike& s) { s.session->ToggleAlwaysBlock(true); },
         false,
         0,
         1,
         Expect::Fixed,
         100,
         {O::CCO_O_BLOCKED, O::CCO_O_HIT},
         3},
        {"always dodge",
         [](Strike& s) { s.session->ToggleAlwaysDodge(true); },
         false,
         0,
         1,
         Expect::Fixed,
         0,
         {O::CCO_O_DODGED},
         1},
    };
    for (const auto& row : rows)
    {
        Strike s(990, 1, row.shield);
        int expected = row.damage;
        std::vector<O> outcomes = row.outcomes;
        if (row.expect == Expect::TargetHealthLeft)
            expected = s.enemy->Health();
        if (row.expect == Expect::AsWithoutTheChange)
        {
            Strike unchanged(990, 1, row.shield);
            const auto reference = unchanged.Run(row.split, plain, row.enemyAttacks);
            ASSERT_EQ(reference.size(), 1u) << row.name;
            expected = reference.front()->Damage();
            outcomes = reference.front()->Outcome.ToVector();
            ASSERT_GT(expected, 0) << row.name;
        }
        row.change(s);
        const auto results = s.Run(row.split, plain, row.enemyAttacks);
        EXPECT_EQ(s.draws, row.draws) << row.name;
        ASSERT_EQ(static_cast<int>(results.size()), row.split) << row.name;
        for (const auto& r : results)
        {
            EXPECT_EQ(r->Damage(), expected) << row.name;
            EXPECT_EQ(r->Outcome.ToVector(), outcomes) << row.name;
        }
        if (row.expect == Expect::TargetHealthLeft)
            EXPECT_EQ(results.front()->ShieldDamage(), row.shield) << row.name;
    }
}

// The combat constants' own example: a quadratic hit-point curve split 60/40 into health and shield, and the hit
// between equal attack and defense that the same curve gives at level 3.
TEST(AttackNumbers, TheConstantsCurveAtLevelThree)
{
    Gmt::CombatConstantsProto k;
    k.BaseMaxHP = 100;
    k.MaxHPPerLevel = 10;
    k.BaseMaxHPExponent = 2;
    k.PercentOfHPIsHealth = 0.6f;
    k.PercentOfHPIsShields = 0.4f;
    k.BaseStatPctTeamB = 1;
    k.DamageMultiplier = 1;
    k.TargetRounds = 5;
    k.TargetActionsPerRound = 2;
    using Ruvadi::State::Rules::CombatStatCalculator;
    EXPECT_EQ(CombatStatCalculator::GetTotalHealth(k, 3, nullptr, 1.0f), 114) << "190 hit points x 0.6";
    EXPECT_EQ(CombatStatCalculator::GetTotalShields(k, 3, nullptr, 1.0f), 76) << "190 hit points x 0.4";
    EXPECT_EQ(Actions::ActionAttackHelper::BaseDamage(k, 3, 40, 40), 19) << "190 / (5 x 2)";
}

TEST(AttackNumbers, RicochetBouncesAreCountedPerFight)
{
    const Gmt::Action ricochet = WithAttribute(&Gmt::StatusAttribute::SetRefSericochetRicochet, "bounce");
    Strike a(990, 3, 0);
    Strike b(990, 3, 0);
    const auto bounces = [](const Actions::ActionAttackHelper::Results& results)
    {
        int n = 0;
        for (const auto& r : results)
            n += r->IsOutcome(O::CCO_O_RICOCHET) ? 1 : 0;
        return n;
    };
    b.session->RicochetTargetsLeft = 7;
    EXPECT_EQ(bounces(a.Run(1, ricochet)), 2);
    EXPECT_EQ(a.session->RicochetTargetsLeft, 0);
    EXPECT_EQ(b.session->RicochetTargetsLeft, 7) << "another fight's chain leaves this fight's count alone";
    EXPECT_EQ(bounces(b.Run(1, ricochet)), 2);
    EXPECT_EQ(b.session->RicochetTargetsLeft, 0);
    // Interleaved: a fight's count set aside mid-way is still its own when the other fight's chain has run.
    a.session->RicochetTargetsLeft = 1;
    EXPECT_EQ(bounces(b.Run(1, ricochet)), 2);
    EXPECT_EQ(a.session->RicochetTargetsLeft, 1);
}

} // namespace
