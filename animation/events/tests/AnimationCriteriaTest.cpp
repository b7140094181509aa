/*
 * Checks how criteria states are matched, stored and copied, and adds tests for the choice of a
 * clip by rig and for the seeded random source. Two tables give the matching rules: one sets a
 * criterion's requirements against the states stored in a model's status, the other sets one
 * criterion against another. The tests after them follow the objects themselves: a status keeps
 * the first state of a kind and copies later ones into it, and it takes copies from a criterion
 * because that is shared between models.
 */
#include "animation/api/BAA_AnimCriteriaState.h"
#include "animation/events/AnimationCriteriaStatus.h"
#include "animation/events/tests/CriteriaTestKit.h"

#include <gtest/gtest.h>

namespace Ruvadi::Animation::Events
{
namespace
{

using Testing::CritA;
using Testing::CriteriaTest;
using Testing::MoveState;
using Testing::StanceState;

class AnimationCriteriaStatusTest : public CriteriaTest
{
protected:
    // Makes a new object and component on each call, so a test calls it once and keeps the
    // reference.
    AnimationCriteriaStatus& Status() { return Runtime().CreateObject("Hero").AddComponent<AnimationCriteriaStatus>(); }
};

struct StatusCase
{
    const char* Name;
    int RequiredMove;
    bool RequiredEnabled;
    std::optional<int> StoredMove; // none: no state of the kind stored
    bool Met;
};

class StatusMatching : public AnimationCriteriaStatusTest, public testing::WithParamInterface<StatusCase>
{
};

TEST_P(StatusMatching, NeedsAStoredStateOfTheKindThatSatisfiesEveryEnabledRequirement)
{
    const StatusCase& row = GetParam();
    auto& status = Status();
    // With no stored move the status stays empty, which is a different case from holding another
    // value.
    if (row.StoredMove)
        status.SetState(std::make_unique<MoveState>(*row.StoredMove)); // built in code: not enabled
    CritA criteria("crit");
    criteria.With<MoveState>(row.RequiredMove, row.RequiredEnabled);
    // Only the requirement's enabled flag counts. In "Same" the stored state is itself not enabled
    // and the criterion is still met.
    EXPECT_EQ(status.IsCriteriaMet(criteria.GetAllCriteriaStates()), row.Met);
}

// "Missing" and "DisabledRequirementNeverBlocks" both have nothing stored and differ only in the
// requirement's flag: enabled gives false, disabled gives true.
INSTANTIATE_TEST_SUITE_P(Cases, StatusMatching,
                         testing::Values(StatusCase{"Same", 3, true, 3, true}, StatusCase{"Other", 3, true, 4, false},
                                         StatusCase{"Missing", 3, true, std::nullopt, false},
                                         StatusCase{"DisabledRequirementNeverBlocks", 3, false, std::nullopt, true},
                                         StatusCase{"DisabledRequirementWithOtherValue", 3, false, 4, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

struct QueryCase
{
    const char* Name;
    bool OwnEnabled;
    std::optional<int> QueryMove; // none: the query has no state of the kind
    bool QueryEnabled;
    bool Met;
};

// Differs from the status form in one point: a kind that the query lacks does not block, whereas a
// kind that the status lacks does.
class QueryMatching : public CriteriaTest, public testing::WithParamInterface<QueryCase>
{
};

TEST_P(QueryMatching, DropsARequirementThatEitherSideHasDisabled)
{
    const QueryCase& row = GetParam();
    CritA criteria("crit");
    // The stance requirement is 1 on both sides in every row, so the result depends on the move
    // alone.
    criteria.With<MoveState>(3, row.OwnEnabled).With<StanceState>(1);
    CritA query("query");
    query.With<StanceState>(1);
    if (row.QueryMove)
        query.With<MoveState>(*row.QueryMove, row.QueryEnabled);
    EXPECT_EQ(criteria.IsCriteriaMet(query), row.Met);
}

// Move 3 against move 4 fails in "Other"; the same pair passes as soon as either side's flag is
// off.
INSTANTIATE_TEST_SUITE_P(Cases, QueryMatching,
                         testing::Values(QueryCase{"Same", true, 3, true, true},
                                         QueryCase{"Other", true, 4, true, false},
                                         QueryCase{"OwnDisabled", false, 4, true, true},
                                         QueryCase{"QueryDisabled", true, 4, false, true},
                                         QueryCase{"QueryWithoutTheKind", true, std::nullopt, true, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(AnimationCriteriaStatusTest, StoresTheGivenStateThenCopiesLaterStatesOfItsKindIntoIt)
{
    auto& status = Status();
    auto first = std::make_unique<MoveState>(1);
    // Taken before the move, because first is empty afterwards. The status then owns the object
    // and keeps this pointer good.
    const MoveState* stored = first.get();
    status.SetState(std::move(first));
    ASSERT_EQ(status.GetCriteriaState<MoveState>(), stored);

    status.SetState(std::make_unique<MoveState>(2));
    EXPECT_EQ(status.GetCriteriaState<MoveState>(), stored) << "the same object stays";
    // Read through the pointer to the first object, so the value 2 can only have been copied into
    // it.
    EXPECT_EQ(stored->Value, 2);
    EXPECT_EQ(status.GetCriteriaState<StanceState>(), nullptr);
}

TEST_F(AnimationCriteriaStatusTest, StateChangeCopiesACriterionsStatesAndNeverChangesTheSharedCriterion)
{
    auto& status = Status();
    CritA criteria("idle");
    criteria.With<MoveState>(5).With<StanceState>(7);
    status.StateChange(criteria);

    auto* move = status.GetCriteriaState<MoveState>();
    ASSERT_NE(move, nullptr);
    EXPECT_NE(move, criteria.GetAllCriteriaStates()[0]) << "a copy: the criterion is shared by every model";
    EXPECT_EQ(move->Value, 5);

    // SetState writes into the stored object. Had StateChange stored the criterion's own state,
    // this 9 would appear in the criterion as well.
    status.SetState(std::make_unique<MoveState>(9));
    // Index 0 is the MoveState because With added it first; the cast relies on that order.
    EXPECT_EQ(static_cast<const MoveState&>(criteria.State(0)).Value, 5);
    EXPECT_EQ(status.GetCriteriaState<MoveState>()->Value, 9);
}

TEST_F(AnimationCriteriaStatusTest, ClearsOneKindOrAllAndWritesItsStatesInTheTextForm)
{
    auto& status = Status();
    status.SetState(std::make_unique<MoveState>(1));
    status.SetState(std::make_unique<StanceState>(2));
    // States are written in the order they were stored, and each one, the last included, ends with
    // a space, a comma and a line break.
    EXPECT_EQ(status.ToString(), "Animation State : Number1=1 ,\nNumber2=2 ,\n");

    status.ClearState<MoveState>();
    EXPECT_EQ(status.GetCriteriaState<MoveState>(), nullptr);
    EXPECT_EQ(status.ToString(), "Animation State : Number2=2 ,\n");
    status.ClearAllStates();
    EXPECT_EQ(status.ToString(), "Animation State : ");
}

TEST_F(AnimationCriteriaStatusTest, TheActorsStateMatchesTheSameAnimationStateOnly)
{
    using AnimState = BAA_AnimCriteriaState::AnimState;
    auto& status = Status();
    status.SetState(std::make_unique<BAA_AnimCriteriaState>(AnimState::Idle1));
    BAA_AnimCriteriaState idle1(AnimState::Idle1);
    BAA_AnimCriteriaState idle2(AnimState::Idle2);
    // States built in code start out disabled, and a disabled requirement always passes. Without
    // this line the check that Idle2 is not met would fail.
    idle1.StateEnabled = idle2.StateEnabled = true;
    EXPECT_TRUE(status.IsCriteriaMet({&idle1}));
    EXPECT_FALSE(status.IsCriteriaMet({&idle2}));
    EXPECT_FALSE(idle1.IsStateValid(nullptr));
    EXPECT_FALSE(idle1.IsStateValid(status.GetCriteriaState<MoveState>()));

    // This overload takes the state by reference and leaves it with the caller; the stored Idle1
    // becomes Idle2.
    status.SetState(idle2);
    EXPECT_EQ(status.GetCriteriaState<BAA_AnimCriteriaState>()->State(), AnimState::Idle2);
}

TEST(AnimationSetTest, GivesTheFirstEntryTheRigMayPlayAndLogsWhenThereIsNone)
{
    Core::Testing::LogCapture log;
    AnimationSet set;
    set.Name = "Jump";
    // Tall is allowed by both entries and Medium by the second only, so the answer for Tall shows
    // that the earlier entry wins.
    set.Entries.push_back({"clip_tall", AnimationRigType::Tall, {AnimationRigType::Tall}});
    set.Entries.push_back({"clip_any", AnimationRigType::Medium, {AnimationRigType::Medium, AnimationRigType::Tall}});

    ASSERT_NE(set.GetMatchingAnimation(AnimationRigType::Tall), nullptr);
    EXPECT_EQ(set.GetMatchingAnimation(AnimationRigType::Tall)->AnimationClip, "clip_tall");
    EXPECT_EQ(set.GetMatchingAnimation(AnimationRigType::Medium)->AnimationClip, "clip_any");
    EXPECT_TRUE(log.Lines.empty());

    EXPECT_FALSE(set.HasMatchingAnimation(AnimationRigType::Tiny));
    EXPECT_TRUE(log.Lines.empty()) << "the test does not log";
    EXPECT_EQ(set.GetMatchingAnimation(AnimationRigType::Tiny), nullptr);
    // One line after both calls: HasMatchingAnimation stayed silent and GetMatchingAnimation
    // logged.
    ASSERT_EQ(log.Lines.size(), 1u);
    EXPECT_NE(log.Lines[0].Text.find("Animation Set Jump has no valid entry for Tiny"), std::string::npos);
}

TEST(RandomSourceTest, DrawsWholeNumbersInsideTheRangeAndTheLowEndOfAnEmptyOne)
{
    Engine::RandomSource random(3);
    // One slot for each of 2, 3, 4 and 5; the upper bound 6 is never drawn.
    std::vector<int> seen(4, 0);
    for (int i = 0; i < 400; ++i)
    {
        const std::int32_t value = random.Range(2, 6);
        ASSERT_GE(value, 2);
        ASSERT_LT(value, 6);
        ++seen[static_cast<std::size_t>(value - 2)];
    }
    // 400 draws over four values average 100 each, so 50 leaves wide room, and the fixed seed
    // makes the counts the same on every run.
    for (int count : seen)
        EXPECT_GT(count, 50) << "every value comes up";
    EXPECT_EQ(random.Range(5, 5), 5);
    // A range whose end lies below its start counts as empty too and gives the start.
    EXPECT_EQ(random.Range(5, 1), 5);

    Engine::RandomSource a(11);
    Engine::RandomSource b(11);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000)) << "the same seed, the same draws";
}

} // namespace
} // namespace Ruvadi::Animation::Events
