// Damaged fight records that the fight fuzzer found: each is refused by the record check, or plays to its end with
// the engine's invariants holding.

#include "combat/core/Actor.h"
#include "combat/core/FightDriver.h"
#include "combat/core/RecordCheck.h"
#include "combat/core/Session.h"
#include "combat/core/tests/CombatFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <string>

namespace
{

using namespace Ruvadi::Combat::Core;

FightFixture Load(const std::string& name)
{
    auto f = FightDriver::LoadFixture(name, RUVADI_COMBAT_FIXTURE_DIR);
    EXPECT_TRUE(f.HasValue()) << (f ? "" : f.Error().Message);
    return f ? std::move(*f) : FightFixture{};
}

// The enemy's tap attack in the first fight.
Gmt::ActionAttack& EnemyTapAttack(Gmt::CombatCoreDataProto& record)
{
    auto& gmt = record.TeamB.at(0).Rows.at(0).Actor.at(0).CharacterData.at(0).CharacterGmt.Mutable();
    auto& npc = gmt.Version.at(0).MutableCharVersion().MutableNpc();
    return npc.TapAttack.Mutable().MutableActionTask().Actions.at(0).MutableAttack();
}

struct SplitCase
{
    const char* Name;
    int Hits;
    bool Accepted;
};

class SplitAttack : public ::testing::TestWithParam<SplitCase>
{
};

// A split count in the millions made every enemy attack build millions of results: the fight never ended.
TEST_P(SplitAttack, CountsBeyondTheBoundAreRefused)
{
    FightFixture f = Load("first-fight");
    EnemyTapAttack(f.Record).SplitDamageNumber = GetParam().Hits;
    const auto check = RecordCheck::Check(f.Record, f.Constants);
    ASSERT_EQ(check.HasValue(), GetParam().Accepted) << (check ? "" : check.Error().Message);
    if (!check)
    {
        EXPECT_NE(check.Error().Message.find("split into " + std::to_string(GetParam().Hits) + " hits"),
                  std::string::npos)
            << check.Error().Message;
        return;
    }
    const FightOutcome out = FightDriver::Run(f, std::nullopt, FightMode::Test, false);
    EXPECT_NE(out.Winner, Gmt::CombatTeam::CCO_T_UNDEFINED);
}

INSTANTIATE_TEST_SUITE_P(Records, SplitAttack,
                         ::testing::Values(SplitCase{"negative", -5, true}, SplitCase{"bound", 100, true},
                                           SplitCase{"aboveBound", 101, false}, SplitCase{"millions", 16900063, false},
                                           SplitCase{"largest", 2147483647, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A passive's task is checked like the other tasks: a passive attack split into 32767 hits made every shown result
// re-simulate tens of thousands of pending ones, and the driven fight did not end.
TEST(SplitAttack, APassiveAttackBeyondTheBoundIsRefused)
{
    FightFixture f = Load("typical-fight");
    Gmt::ActionAttack* attack = nullptr;
    for (auto& row : f.Record.TeamA[0].Rows)
        for (auto& actor : row.Actor)
            for (auto& c : actor.CharacterData)
                for (auto& v : c.CharacterGmt.Mutable().Version)
                    if (v.TypeCase() == Gmt::VersioningWrapper::TypeOneofCase::CharVersion &&
                        v.CharVersion().OneofVersionCase() ==
                            Gmt::CombatCoreCharacterVersion::OneofVersionOneofCase::Avatar)
                        for (auto& p : v.MutableCharVersion().MutableAvatar().PassiveAbilities)
                            if (attack == nullptr &&
                                p.TypeCase() == Gmt::PassiveAbilityWrapper::TypeOneofCase::PassiveAbl &&
                                p.PassiveAbl().Abilities.HasValue() &&
                                p.PassiveAbl().Abilities->OneofTaskCase() ==
                                    Gmt::ActionTaskWrapper::OneofTaskOneofCase::ActionTask)
                                for (auto& a : p.MutablePassiveAbl().Abilities.Mutable().MutableActionTask().Actions)
                                    if (attack == nullptr && a.TypeCase() == Gmt::Action::TypeOneofCase::Attack)
                                        attack = &a.MutableAttack();
    ASSERT_NE(attack, nullptr) << "typical-fight's avatar has a passive attack";
    ASSERT_TRUE(RecordCheck::Check(f.Record, f.Constants).HasValue());
    attack->SplitDamageNumber = 32767;
    const auto check = RecordCheck::Check(f.Record, f.Constants);
    ASSERT_FALSE(check.HasValue());
    EXPECT_NE(check.Error().Message.find("passive"), std::string::npos) << check.Error().Message;
    EXPECT_NE(check.Error().Message.find("split into 32767 hits"), std::string::npos) << check.Error().Message;
}

// Every ricochet bounce is one call deeper: a bounce count in the millions overflowed the stack. The chain stops
// after 100 bounces.
TEST(Ricochet, AHugeBounceCountEndsOnAWorkerStack)
{
    FightFixture f = Load("typical-fight");
    ASSERT_FALSE(f.Record.RicochetStatusDatabase.empty());
    auto& table = f.Record.RicochetStatusDatabase[0].RicochetStatusEffect.Mutable().OverrideRicochetPerLevel.Mutable();
    ASSERT_FALSE(table.PercentAndTargetsPerLevel.empty());
    for (auto& entry : table.PercentAndTargetsPerLevel)
        entry.MaxtargetCount = 1000000;
    ASSERT_TRUE(RecordCheck::Check(f.Record, f.Constants).HasValue());
    for (const FightMode mode : {FightMode::Test, FightMode::Driver})
    {
        FightOutcome out;
        ASSERT_TRUE(Testing::RunOnWorkerStack([&] { out = FightDriver::Run(f, std::nullopt, mode, false); }));
        EXPECT_NE(out.Winner, Gmt::CombatTeam::CCO_T_UNDEFINED);
    }
}

// Actors whose action points are never above 0 pass their turns over one after another, each a few loop levels
// deeper: the stack overflowed. The turns passed over count as moves, so the fight ends at the move cap.
TEST(NoActionPoints, FightEndsAtTheMoveCap)
{
    for (const FightMode mode : {FightMode::Test, FightMode::Driver})
        for (const int points : {0, -50567321})
        {
            FightFixture f = Load("first-fight");
            for (auto* side : {&f.Record.TeamA, &f.Record.TeamB})
                for (auto& wave : *side)
                    for (auto& row : wave.Rows)
                        for (auto& actor : row.Actor)
                            actor.ActionPoints = points;
            ASSERT_TRUE(RecordCheck::Check(f.Record, f.Constants).HasValue());
            SessionSettings settings;
            settings.MaxMoves = 50;
            const FightOutcome out = FightDriver::Run(f, std::nullopt, mode, true, settings);
            EXPECT_EQ(out.Winner, Gmt::CombatTeam::CCO_T_ENEMIES_OR_TEAMB) << points;
            EXPECT_LE(out.Moves, settings.MaxMoves + 1) << points;
            EXPECT_NE(
                std::find(out.Trace.begin(), out.Trace.end(), "log I: fight ended undecided: move cap of 50 reached"),
                out.Trace.end())
                << points;
        }
}

struct HistoryCase
{
    const char* Name;
    int HealthDamage;
    int ShieldDamage;
    bool Accepted;
    int EnemyHealth; // after the history, when the enemy spawns (held at its maximum of 30); -1: it spawns dead
};

class HistoryDamage : public ::testing::TestWithParam<HistoryCase>
{
};

// A history damage of INT_MIN was subtracted from the actor's health at its wave's start: a signed overflow. The
// check reads the history and refuses negative damage; what it accepts saturates.
TEST_P(HistoryDamage, NegativeDamageIsRefusedAndAnyOtherNeverWrapsTheHealth)
{
    const HistoryCase& row = GetParam();
    FightFixture f = Load("first-fight");
    auto& history = f.Record.TeamB.at(0).Rows.at(0).Actor.at(0).ActorHistoryData.Mutable();
    history.HealthDamage = row.HealthDamage;
    history.ShieldDamage = row.ShieldDamage;
    const auto check = RecordCheck::Check(f.Record, f.Constants);
    ASSERT_EQ(check.HasValue(), row.Accepted) << (check ? "" : check.Error().Message);
    if (!check)
    {
        EXPECT_NE(check.Error().Message.find("negative history damage"), std::string::npos) << check.Error().Message;
    }
    // Played unchecked too, as a caller that skipped the check would: the wave's start must stay defined.
    Session session(f.Record, f.Constants, {}, false);
    const Actor* enemy = session.Runner().GetActor(1);
    if (row.EnemyHealth < 0)
    {
        EXPECT_TRUE(enemy == nullptr || enemy->IsDead()) << row.Name;
    }
    else
    {
        ASSERT_NE(enemy, nullptr) << row.Name;
        EXPECT_EQ(enemy->Health(), row.EnemyHealth) << row.Name;
    }
}

INSTANTIATE_TEST_SUITE_P(Records, HistoryDamage,
                         ::testing::Values(HistoryCase{"None", 0, 0, true, 30},
                                           HistoryCase{"SomeHealth", 10, 0, true, 20},
                                           HistoryCase{"AllHealth", 30, 0, true, -1},
                                           HistoryCase{"IntMaxHealth", INT_MAX, 0, true, -1},
                                           HistoryCase{"IntMaxShield", 0, INT_MAX, true, 30},
                                           HistoryCase{"NegativeHealth", -1, 0, false, 30},
                                           HistoryCase{"IntMinHealth", INT_MIN, 0, false, 30},
                                           HistoryCase{"IntMinShield", 0, INT_MIN, false, 30}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
