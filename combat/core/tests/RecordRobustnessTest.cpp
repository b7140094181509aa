// Damaged fight records that the fight fuzzer found: each is refused by the record check, or plays to its end with
// the engine's invariants holding.

#include "combat/core/FightDriver.h"
#include "combat/core/RecordCheck.h"

#include <gtest/gtest.h>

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

} // namespace
