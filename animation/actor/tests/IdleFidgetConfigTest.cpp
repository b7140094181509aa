/*
 * Checks weighted random picking and the idle/fidget choices built on it, using seeded random
 * sources so that a run can be repeated. The picker is tested first on its own: many draws are
 * turned into shares and compared with a table of expected shares. The config tests then fill in
 * weightings and a fidget chance on a fresh config and look at which states it lists, which it
 * selects and what it does when an animation ends. Where a result is certain they demand it
 * exactly; where it is a matter of chance they allow a tolerance.
 */
#include "animation/api/BAA_IdleFidgetConfig.h"
#include "engine/RandomSource.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace Ruvadi::Animation::Actor
{
namespace
{

using AnimState = BAA_IdleFidgetConfig::AnimState;
using Weightings = std::vector<WeightedEnum<AnimState>>;

// Share of each outcome over many draws on a fixed seed.
std::map<AnimState, double> Shares(const Weightings& weightings, int draws = 20000)
{
    Engine::RandomSource random;
    random.Seed(7);
    std::map<AnimState, double> shares;
    // Only outcomes that were drawn get a key, so one that never wins is absent rather than
    // present with share 0. With the default count, 10000 wins add up to about 0.5.
    for (int i = 0; i < draws; ++i)
        shares[RandomlySelectEnum(weightings, random)] += 1.0 / draws;
    return shares;
}

TEST(WeightedPick, DrawsOverTheTotalWeightSoEachEntryWinsItsShareAndWeightZeroNeverWins)
{
    struct Case
    {
        const char* What;
        Weightings Weights;
        std::map<AnimState, double> Expected;
    };
    const std::vector<Case> cases = {
        {"1 and 1 is one in two",
         {{AnimState::Idle1, 1}, {AnimState::Idle2, 1}},
         {{AnimState::Idle1, 0.5}, {AnimState::Idle2, 0.5}}},
        {"0 and 5: the first never wins", {{AnimState::Idle1, 0}, {AnimState::Idle2, 5}}, {{AnimState::Idle2, 1.0}}},
        {"1, 2 and 1",
         {{AnimState::Idle1, 1}, {AnimState::Idle2, 2}, {AnimState::Idle3, 1}},
         {{AnimState::Idle1, 0.25}, {AnimState::Idle2, 0.5}, {AnimState::Idle3, 0.25}}},
        {"a negative weight counts as none",
         {{AnimState::Idle1, -4}, {AnimState::Idle3, 1}},
         {{AnimState::Idle3, 1.0}}},
        {"empty gives None", {}, {{AnimState::None, 1.0}}},
        {"all zero gives None", {{AnimState::Idle1, 0}, {AnimState::Idle2, 0}}, {{AnimState::None, 1.0}}},
    };
    for (const Case& c : cases)
    {
        const auto shares = Shares(c.Weights);
        // Catches outcomes nobody expected: a single win by a weight-zero entry adds a key, which
        // the loop below would not notice.
        EXPECT_EQ(shares.size(), c.Expected.size()) << c.What;
        for (const auto& [state, share] : c.Expected)
        {
            const auto found = shares.find(state);
            // Must stop the test here, since the next line dereferences the iterator.
            ASSERT_NE(found, shares.end()) << c.What;
            // For a share of 0.5 over 20000 draws the standard deviation is about 0.0035, so 0.015
            // leaves roughly four of them.
            EXPECT_NEAR(found->second, share, 0.015) << c.What;
        }
    }
}

TEST(WeightedPick, TheSameSeedGivesTheSameSequence)
{
    const Weightings weights = {{AnimState::Idle1, 1}, {AnimState::Idle2, 3}};
    Engine::RandomSource a;
    Engine::RandomSource b;
    a.Seed(42);
    b.Seed(42);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(RandomlySelectEnum(weights, a), RandomlySelectEnum(weights, b));
}

TEST(IdleFidgetConfig, ListsItsStatesInOrderAndSelectsFromTheirWeightings)
{
    BAA_IdleFidgetConfig config("HeroIdleFidget");
    EXPECT_FLOAT_EQ(config.TransitionSecsBetweenAnims(), 0.5f);
    EXPECT_FLOAT_EQ(config._chanceOfFidgetAfterIdle, 0.1f);
    // Idle2 stands before Idle1 to show that listing keeps the authored order. Idle1's weight of 0
    // keeps it listed but makes Idle2 the certain pick, whatever the seed.
    config._idleWeightings = {{AnimState::Idle2, 1}, {AnimState::Idle1, 0}};
    config._fidgetWeightings = {{AnimState::Fidget3, 2}};
    EXPECT_EQ(config.GetAllIdleStates(), (std::vector<AnimState>{AnimState::Idle2, AnimState::Idle1}));
    EXPECT_EQ(config.GetAllFidgetStates(), (std::vector<AnimState>{AnimState::Fidget3}));
    Engine::RandomSource random;
    random.Seed(3);
    EXPECT_EQ(config.SelectIdleEnum(random)->State(), AnimState::Idle2);
    EXPECT_EQ(config.SelectFidgetEnum(random)->State(), AnimState::Fidget3);
}

TEST(IdleFidgetConfig, ChanceOfFidgetZeroAndOne)
{
    BAA_IdleFidgetConfig config("HeroIdleFidget");
    Engine::RandomSource random;
    random.Seed(11);
    // Needed for the chance to matter: with no fidget weightings, even a chance of 1 leads back to
    // idle.
    config._fidgetWeightings = {{AnimState::Fidget1, 1}};
    int fidgets = 0;
    config._chanceOfFidgetAfterIdle = 0.0f;
    for (int i = 0; i < 1000; ++i)
        fidgets += config.ChooseAnimEndBehavior(random) == OnAnimationEndBehavior::SwitchToFidget ? 1 : 0;
    EXPECT_EQ(fidgets, 0) << "only a draw of exactly 0 would give a fidget";
    config._chanceOfFidgetAfterIdle = 1.0f;
    for (int i = 0; i < 1000; ++i)
        EXPECT_EQ(config.ChooseAnimEndBehavior(random), OnAnimationEndBehavior::SwitchToFidget);
    config._chanceOfFidgetAfterIdle = 0.5f;
    fidgets = 0;
    for (int i = 0; i < 4000; ++i)
        fidgets += config.ChooseAnimEndBehavior(random) == OnAnimationEndBehavior::SwitchToFidget ? 1 : 0;
    // Accepts 1880 to 2120 fidgets out of 4000.
    EXPECT_NEAR(fidgets / 4000.0, 0.5, 0.03);
}

TEST(IdleFidgetConfig, WithoutFidgetsEveryIdleReturnsToIdle)
{
    BAA_IdleFidgetConfig config("IdleOnly");
    config._idleWeightings = {{AnimState::Roster_Idle, 1}};
    // The highest chance, so only the empty fidget list can account for the return to idle.
    config._chanceOfFidgetAfterIdle = 1.0f;
    Engine::RandomSource random;
    random.Seed(5);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(config.ChooseAnimEndBehavior(random), OnAnimationEndBehavior::SwitchToIdle);
}

} // namespace
} // namespace Ruvadi::Animation::Actor
