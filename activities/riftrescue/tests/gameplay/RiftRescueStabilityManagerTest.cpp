/*
 * Checks how misses turn into stability and stars, and who is told about a change. Stability is
 * the clamped start less misses / limit, and exactly 0 once the limit is reached; stars depend
 * only on the miss count. Registered listeners hear each change before the update callback does,
 * and a new listener is told the current value straight away. The manager takes its limits from a
 * set of gameplay values built for each test.
 */
#include "activities/riftrescue/RiftRescueStabilityManager.h"

#include "activities/riftrescue/IRiftRescueStabilityListener.h"
#include "activities/riftrescue/RiftRescueGameplayValues.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Ruvadi::Activities::RiftRescue
{
namespace
{

// The star limits default to 0, so tests about stability alone can leave them out.
RiftRescueGameplayValues Values(float start, int missesUntilLoss, int threeStar = 0, int twoStar = 0)
{
    RiftRescueGameplayValues values(nullptr);
    values.StartingStability = start;
    values.MissesUntilLoss = missesUntilLoss;
    values.ThreeStarMaxMisses = threeStar;
    values.TwoStarMaxMisses = twoStar;
    return values;
}

// Its first entry is the value told on registration, before any change.
struct Recorder final : IRiftRescueStabilityListener
{
    void SetStability(float stability) override { Seen.push_back(stability); }
    std::vector<float> Seen;
};

struct StabilityCase
{
    const char* Name;
    float Start;
    int MissesUntilLoss;
    std::vector<float> AfterEachMiss; // exact single-precision values
};

class StabilityAfterMisses : public testing::TestWithParam<StabilityCase>
{
};

TEST_P(StabilityAfterMisses, FallsByOneShareOfTheLimitPerMissAndToZeroAtIt)
{
    const auto& c = GetParam();
    RiftRescueStabilityManager stability(Values(c.Start, c.MissesUntilLoss));
    // Runs one miss per expected value, so the length of the list decides how far past the start a
    // case goes.
    for (std::size_t i = 0; i < c.AfterEachMiss.size(); ++i)
    {
        stability.DecreaseStability();
        EXPECT_FLOAT_EQ(stability.Stability(), c.AfterEachMiss[i]) << "miss " << (i + 1);
    }
}

// Half over five goes 0.3, 0.1, -0.1, -0.3 and then jumps up to 0 at the fifth miss, because
// reaching the limit sets 0 whatever the sum says. A start of 1.7 counts as 1, so one miss of two
// leaves 0.5; a start of -0.2 counts as 0. With a limit of 0 or -3 the first miss is already at or
// past it.
INSTANTIATE_TEST_SUITE_P(
    Cases, StabilityAfterMisses,
    testing::Values(
        StabilityCase{
            "WholeOverFive", 1.0f, 5, {1.0f - 1.0f / 5, 1.0f - 2.0f / 5, 1.0f - 3.0f / 5, 1.0f - 4.0f / 5, 0}},
        // Not clamped: a half stability goes below 0 before the limit.
        StabilityCase{"HalfOverFive", 0.5f, 5, {0.5f - 0.2f, 0.5f - 0.4f, 0.5f - 3.0f / 5, 0.5f - 4.0f / 5, 0}},
        StabilityCase{"AboveOneStartsWhole", 1.7f, 2, {0.5f, 0}},
        StabilityCase{"BelowZeroStartsLost", -0.2f, 4, {-0.25f, -0.5f, -0.75f, 0}},
        StabilityCase{"LimitZeroLosesAtTheFirstMiss", 1.0f, 0, {0}},
        StabilityCase{"LimitOneLosesAtTheFirstMiss", 1.0f, 1, {0}},
        StabilityCase{"NegativeLimitLosesAtTheFirstMiss", 1.0f, -3, {0}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(RiftRescueStabilityManager, ClampsTheStartAndKeepsItAsTheMaximum)
{
    EXPECT_FLOAT_EQ(RiftRescueStabilityManager(Values(1.7f, 5)).Stability(), 1.0f);
    EXPECT_FLOAT_EQ(RiftRescueStabilityManager(Values(-0.2f, 5)).Stability(), 0.0f);
    EXPECT_FLOAT_EQ(RiftRescueStabilityManager(Values(0.5f, 5)).Stability(), 0.5f);
}

struct StarsCase
{
    const char* Name;
    int ThreeStar;
    int TwoStar;
    std::vector<int> StarsAfterMisses; // index = misses so far
};

class StarsByMisses : public testing::TestWithParam<StarsCase>
{
};

TEST_P(StarsByMisses, GivesThreeTwoOrOneByTheMissesSoFar)
{
    const auto& c = GetParam();
    // A limit of 100 keeps the loss well out of reach while the stars are counted.
    RiftRescueStabilityManager stability(Values(1.0f, 100, c.ThreeStar, c.TwoStar));
    for (std::size_t misses = 0; misses < c.StarsAfterMisses.size(); ++misses)
    {
        // Read before the miss is added, so index 0 stands for a game without misses.
        EXPECT_EQ(stability.GetCurrentStars(), c.StarsAfterMisses[misses]) << misses << " misses";
        stability.DecreaseStability();
    }
}

// Both limits are inclusive. With 1 and 3, misses 0 and 1 give three stars, 2 and 3 give two, and
// 4 gives one. With 0 and 0 the first miss exceeds both at once, so two stars cannot occur.
INSTANTIATE_TEST_SUITE_P(Cases, StarsByMisses,
                         testing::Values(StarsCase{"DefaultLimitsNeverGiveTwo", 0, 0, {3, 1, 1}},
                                         StarsCase{"ThreeStarOneTwoStarThree", 1, 3, {3, 3, 2, 2, 1, 1}}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(RiftRescueStabilityManager, TellsListenersInOrderThenTheCallbackAndANewListenerAtOnce)
{
    RiftRescueStabilityManager stability(Values(1.0f, 4));
    std::vector<std::string> order;
    // Writes into a log shared with the callback, which makes the order between the listeners and
    // the callback visible.
    struct Named final : IRiftRescueStabilityListener
    {
        Named(std::vector<std::string>& log, std::string name) : Log(log), Name(std::move(name)) {}
        void SetStability(float value) override { Log.push_back(Name + "=" + std::to_string(value).substr(0, 4)); }
        std::vector<std::string>& Log;
        std::string Name;
    };
    Named first(order, "a");
    Named second(order, "b");
    stability.Register(first);
    stability.Register(second);
    // Unlike Register, adding a callback reports nothing at once: the expected log has no cb=1.00.
    stability.OnStabilityUpdated().Add([&order](float value)
                                       { order.push_back("cb=" + std::to_string(value).substr(0, 4)); });
    stability.DecreaseStability();
    EXPECT_EQ(order, (std::vector<std::string>{"a=1.00", "b=1.00", "a=0.75", "b=0.75", "cb=0.75"}));

    EXPECT_TRUE(stability.Unregister(first));
    // A second removal is no error, it just reports that there was nothing to remove.
    EXPECT_FALSE(stability.Unregister(first));
    order.clear();
    stability.DecreaseStability();
    EXPECT_EQ(order, (std::vector<std::string>{"b=0.50", "cb=0.50"}));
}

TEST(RiftRescueStabilityManager, IncreaseTakesBackOneMissAndTellsListenersEvenAtTheMaximum)
{
    RiftRescueStabilityManager stability(Values(1.0f, 4));
    Recorder listener;
    stability.Register(listener);
    stability.IncreaseStability(); // at the maximum: nothing taken back, still told
    stability.DecreaseStability();
    stability.DecreaseStability();
    stability.IncreaseStability();
    // In order: 1 on registering, 1 for the increase at the maximum, 0.75 and 0.5 for the two
    // misses, 0.75 for the one taken back.
    EXPECT_EQ(listener.Seen, (std::vector<float>{1.0f, 1.0f, 0.75f, 0.5f, 0.75f}));
    // 0 + 1 + 1 - 1 = 1. Had the increase at the maximum lowered the count to -1, this would be 0.
    EXPECT_EQ(stability.Misses(), 1);
}

TEST(RiftRescueStabilityManager, IncreaseWithoutALimitDividesByNothing)
{
    RiftRescueStabilityManager stability(Values(1.0f, 0));
    stability.DecreaseStability();
    ASSERT_FLOAT_EQ(stability.Stability(), 0.0f);
    stability.IncreaseStability(); // the one miss taken back: whole again, never a division by 0
    EXPECT_FLOAT_EQ(stability.Stability(), 1.0f);
    EXPECT_EQ(stability.Misses(), 0);
}

} // namespace
} // namespace Ruvadi::Activities::RiftRescue
