// The road base: a road's step joins the run's steps as the road is attached and is pending until the road finishes;
// Finish with a reason fails the step as RoadSteps records a failure, and only the first Finish counts; a road not
// asked for has no step; the shared waits read the landing, the other steps and the fight that holds the screens.

#include "combat/presentation/api/IEncounterManager.h"
#include "combat/presentation/api/tests/QuietCombatVisualsManager.h"
#include "core/Singleton.h"
#include "core/tests/LogCapture.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "protocol/world/Encounter.msg.h"
#include "roads/base/Road.h"
#include "roads/base/RoadSteps.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::App
{
namespace
{

// Adds no behaviour to Road: the using-declarations only make the base's helpers callable from the
// tests, so a road here finishes just when a test tells it to.
class ProbeRoad final : public Road
{
public:
    // Handed to the base as the step's name, so it is the name the step carries in PendingNames,
    // Failures and Results; the tests compare those with the literal "probe".
    static constexpr std::string_view kStep = "probe";

    explicit ProbeRoad(Asked asked) : Road(kStep, asked) {}

    using Road::FightHoldsTheScreens;
    using Road::Finish;
    using Road::FinishWithLine;
    using Road::LandedAndSettled;
    using Road::OtherStepsPending;
    using Road::RecordFailure;
    using Road::StepPending;
};

class RoadBase : public testing::Test
{
protected:
    // The runtime owns the road through its object, so the reference is good only until that
    // object is destroyed. The object's name is what ADestroyedRoadHoldsTheRunNoLonger finds it
    // by.
    ProbeRoad& Attach(Road::Asked asked = Road::Asked::Yes)
    {
        return Runtime.CreateObject("[probe]", &Runtime.PersistentScene()).AddComponent<ProbeRoad>(asked);
    }
    // The runtime's own RoadSteps, the same one an attached road puts its step in, so the tests
    // see through it what the road did.
    [[nodiscard]] RoadSteps& Steps() { return Runtime.Extension<RoadSteps>(); }

    // Frames pass only when a test calls Tick. The runtime is built anew with the fixture, so no
    // step or failure carries over from one test to the next.
    Engine::Runtime Runtime{std::make_shared<Engine::ManualClock>(), Engine::AppInfo{}, Engine::DeviceInfo{}};
};

TEST_F(RoadBase, TheStepIsPendingFromTheAttachmentUntilTheRoadFinishes)
{
    auto& road = Attach();
    // Asked before the first Tick, which shows that the attachment itself adds the step and not
    // the road's first frame.
    EXPECT_EQ(Steps().PendingNames(), std::vector<std::string>{"probe"});
    Runtime.Tick();
    EXPECT_TRUE(Steps().AnyPending()) << "nothing but Finish ends the step";
    EXPECT_FALSE(road.Finished());
    road.Finish();
    EXPECT_TRUE(road.Finished());
    EXPECT_FALSE(Steps().AnyPending());
}

// A series of Finish calls on one road and what RoadSteps must hold afterwards.
struct FinishCase
{
    const char* Name;
    std::vector<std::string> Reasons; // one Finish each, in order
    RoadSteps::Outcome State;
    std::string Reason;   // of the step's result
    std::size_t Failures; // recorded in RoadSteps
};

// Takes its parameter through WithParamInterface because RoadBase is already a testing::Test;
// TestWithParam would bring in a second one.
class RoadFinish : public RoadBase, public testing::WithParamInterface<FinishCase>
{
};

// In FailedThenAgain the road finishes with "first" and then "second": one failure is recorded,
// and both it and the step's result keep "first". In DoneThenFailed the late reason changes
// nothing, so the step stays Done with no failure.
TEST_P(RoadFinish, RecordsTheFirstFinishAsTheStepsResult)
{
    auto& road = Attach();
    for (const auto& reason : GetParam().Reasons)
        road.Finish(reason);
    // Has to stop the test on a mismatch, as the lines below index the first failure.
    ASSERT_EQ(Steps().Failures().size(), GetParam().Failures);
    if (GetParam().Failures == 1)
    {
        EXPECT_EQ(Steps().Failures()[0].Name, "probe");
        EXPECT_EQ(Steps().Failures()[0].Reason, GetParam().Reason);
    }
    const auto results = Steps().Results();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].Name, "probe");
    EXPECT_EQ(results[0].State, GetParam().State);
    EXPECT_EQ(results[0].Reason, GetParam().Reason);
    EXPECT_FALSE(Steps().AnyPending());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoadFinish,
    testing::Values(
        FinishCase{"WithoutAReason", {""}, RoadSteps::Outcome::Done, "", 0},
        FinishCase{"WithAReason", {"the vault did not open"}, RoadSteps::Outcome::Failed, "the vault did not open", 1},
        FinishCase{"FailedThenAgain", {"first", "second"}, RoadSteps::Outcome::Failed, "first", 1},
        FinishCase{"DoneThenFailed", {"", "too late"}, RoadSteps::Outcome::Done, "", 0}),
    [](const auto& info) { return std::string(info.param.Name); });

// FinishWithLine uses its text twice, as the printed line and as the failure's reason. The second
// call must leave both alone, so the log and the failures are checked separately.
TEST_F(RoadBase, AFailureWithALinePrintsItOnceAndFailsTheStepWithIt)
{
    auto& road = Attach();
    Core::Testing::LogCapture capture;
    road.FinishWithLine("probe: nothing to probe");
    road.FinishWithLine("probe: again");
    EXPECT_EQ(capture.Containing("probe: nothing to probe").size(), 1u);
    EXPECT_TRUE(capture.Containing("probe: again").empty()) << "a finished road prints no second line";
    ASSERT_EQ(Steps().Failures().size(), 1u);
    EXPECT_EQ(Steps().Failures()[0].Reason, "probe: nothing to probe");
}

// RecordFailure does not finish the road, so the step stays pending after both calls. The closing
// Finish gives no reason, yet the result is Failed: the failures recorded under the step's name
// decide it, and their reasons are joined with "; " in the order they came.
TEST_F(RoadBase, FailuresRecordedWhileTheRoadPlaysOnAllCountAndTheStepStaysPending)
{
    auto& road = Attach();
    road.RecordFailure("one flow failed");
    road.RecordFailure("another flow failed");
    EXPECT_TRUE(Steps().AnyPending());
    road.Finish();
    ASSERT_EQ(Steps().Failures().size(), 2u);
    const auto results = Steps().Results();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].State, RoadSteps::Outcome::Failed);
    EXPECT_EQ(results[0].Reason, "one flow failed; another flow failed");
}

// Finish still marks such a road finished, but its reason goes nowhere: neither a failure nor a
// result appears.
TEST_F(RoadBase, ARoadNotAskedForHasNoStepAndFailsNothing)
{
    auto& road = Attach(Road::Asked::No);
    EXPECT_FALSE(road.HasStep());
    EXPECT_FALSE(Steps().AnyPending());
    road.Finish("not asked");
    EXPECT_TRUE(road.Finished());
    EXPECT_TRUE(Steps().Failures().empty());
    EXPECT_TRUE(Steps().Results().empty());
}

// The step turns pending with MarkLanded itself, with no Tick in between, so a run that checks its
// steps right after landing already waits for this road.
TEST_F(RoadBase, ARoadOfEveryLandingHoldsTheRunOnlyOnceLanded)
{
    auto& road = Attach(Road::Asked::OnceLanded);
    Runtime.Tick();
    EXPECT_FALSE(Steps().AnyPending()) << "a run that never lands does not wait for it";
    Steps().MarkLanded();
    EXPECT_TRUE(Steps().AnyPending());
    road.Finish();
    EXPECT_FALSE(Steps().AnyPending());
}

// The road is never finished here; its destruction alone must release the run, or the run would
// wait for a step that nothing can end. The check follows a Tick, so the removal may take until
// the next frame.
TEST_F(RoadBase, ADestroyedRoadHoldsTheRunNoLonger)
{
    Attach();
    ASSERT_TRUE(Steps().AnyPending());
    Runtime.Destroy(*Runtime.Find("[probe]"));
    Runtime.Tick();
    EXPECT_FALSE(Steps().AnyPending());
}

// LandedAndSettled(n) turns true once n + 1 frames have passed since the landing's frame. With the
// landing in frame L, 0 is true from L + 1 and 1 from L + 2.
TEST_F(RoadBase, LandedAndSettledCountsTheFramesAfterTheLandingsFrame)
{
    auto& road = Attach();
    Runtime.Tick();
    EXPECT_FALSE(road.LandedAndSettled(0)) << "not landed";
    Steps().MarkLanded();
    EXPECT_FALSE(road.LandedAndSettled(0)) << "the landing's own frame";
    Runtime.Tick();
    EXPECT_TRUE(road.LandedAndSettled(0));
    EXPECT_FALSE(road.LandedAndSettled(1));
    Runtime.Tick();
    EXPECT_TRUE(road.LandedAndSettled(1));
}

// A step is a function asked again at each query, so flipping the captured flag changes the
// answers at once. StepPending looks up whichever name it is given, the road's own included, while
// OtherStepsPending leaves that one out.
TEST_F(RoadBase, ReadsWhetherOtherStepsArePending)
{
    auto& road = Attach();
    bool otherPending = true;
    Steps().Add("other", [&otherPending] { return otherPending; });
    EXPECT_TRUE(road.OtherStepsPending());
    EXPECT_TRUE(road.StepPending("other"));
    otherPending = false;
    EXPECT_FALSE(road.OtherStepsPending()) << "its own step does not count";
    EXPECT_FALSE(road.StepPending("other"));
    EXPECT_TRUE(road.StepPending(ProbeRoad::kStep));
}

TEST(RoadStepsResults, AFailureWithoutAStepComesAfterTheStepsInTheirOrder)
{
    Engine::Runtime runtime(std::make_shared<Engine::ManualClock>(), Engine::AppInfo{}, Engine::DeviceInfo{});
    RoadSteps steps(runtime);
    bool firstPending = true;
    steps.Add("first", [&firstPending] { return firstPending; });
    steps.Add("second", [] { return false; });
    // No step was added under this name, so the failure gets a result entry of its own instead of
    // changing one of the two above.
    steps.Fail("screenshot", "the picture was not written");
    auto results = steps.Results();
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0].Name, "first");
    EXPECT_EQ(results[0].State, RoadSteps::Outcome::Pending);
    EXPECT_EQ(results[1].Name, "second");
    EXPECT_EQ(results[1].State, RoadSteps::Outcome::Done);
    EXPECT_EQ(results[2].Name, "screenshot");
    EXPECT_EQ(results[2].State, RoadSteps::Outcome::Failed);
    EXPECT_EQ(results[2].Reason, "the picture was not written");
    firstPending = false;
    // Results are worked out anew at each call: the same step was Pending a moment ago.
    EXPECT_EQ(steps.Results()[0].State, RoadSteps::Outcome::Done);
}

// The two steps answer in opposite ways to the same flag. At the freeze "done" is not pending and
// "waiting" is; once the flag drops, their functions would say the reverse, so the expected states
// can only come from what Freeze kept.
TEST(RoadStepsResults, AFrozenStepKeepsItsStateAndAFailureAfterTheFreezeStillCounts)
{
    Engine::Runtime runtime(std::make_shared<Engine::ManualClock>(), Engine::AppInfo{}, Engine::DeviceInfo{});
    RoadSteps steps(runtime);
    bool systemsUp = true; // what a step asks; the shutdown after the run's frames takes it down
    steps.Add("done", [&systemsUp] { return !systemsUp; });
    steps.Add("waiting", [&systemsUp] { return systemsUp; });
    steps.Freeze();
    systemsUp = false;
    steps.Fail("upload", "the server refused the last batch");
    EXPECT_FALSE(steps.IsPending("done"));
    EXPECT_TRUE(steps.IsPending("waiting"));
    const auto results = steps.Results();
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0].State, RoadSteps::Outcome::Done);
    EXPECT_EQ(results[1].State, RoadSteps::Outcome::Pending);
    EXPECT_EQ(results[2].Name, "upload");
    EXPECT_EQ(results[2].State, RoadSteps::Outcome::Failed);
}

// The fight as the screen roads see it: prepared or played by the combat visuals, and its encounter until the result.
class IdleRunner final : public Combat::Presentation::ICombatRunner
{
public:
    void SetGameMode(std::shared_ptr<Combat::Presentation::IVisualsGameMode>) override {}
    void Start(bool) override {}
    [[nodiscard]] std::vector<Protos::Rpc::ConsumableToSpend> PrepConsumablesForConsumption() override { return {}; }
    [[nodiscard]] std::int32_t PlayerHealthDamage() const override { return 0; }
    [[nodiscard]] std::int32_t PlayerShieldDamage() const override { return 0; }
    [[nodiscard]] const ConsumableList& ConsumablesAvailable() const override { return m_none; }
    void SetSlowMo(bool) override {}
    void SetCharacterAnimationSpeed(float) override {}
    void Dispose() override {}

private:
    // A member because ConsumablesAvailable returns a reference, which needs a list that outlives
    // the call.
    ConsumableList m_none;
};

// The two flags are independent, so a case can have a runner without a prepared combat, or the
// reverse.
class FightVisuals final : public Combat::Presentation::Testing::QuietCombatVisualsManager
{
public:
    bool Prepared = false;
    mutable IdleRunner TheRunner; // handed out by the const Runner()
    bool Running = false;
    [[nodiscard]] bool HasActiveCombat() const override { return Prepared; }
    [[nodiscard]] Combat::Presentation::ICombatRunner* Runner() const override
    {
        return Running ? &TheRunner : nullptr;
    }
};

class ActiveEncounters final : public Combat::Presentation::IEncounterManager
{
public:
    // Set directly by the tests, since HandleEncounter here does nothing and never calls its
    // callbacks. Empty means ActiveEncounter returns null.
    std::optional<Protos::Gmt::EncounterProto> Active;
    void HandleEncounter(const std::string&, const State::EncounterSourceWrapper&, EncounterComplete, bool,
                         std::function<void()>) override
    {
    }
    void ClearActiveEncounter() override { Active.reset(); }
    [[nodiscard]] const Protos::Gmt::EncounterProto* ActiveEncounter() const override
    {
        // Points into the optional, so the pointer holds only until Active is reset or filled
        // again.
        return Active ? &*Active : nullptr;
    }
};

using EncounterKind = Protos::Gmt::EncounterProto::TypeOneofCase;

struct FightCase
{
    const char* Name;
    bool Prepared;
    bool Running;
    EncounterKind Encounter; // None: no encounter active
    bool Holds;
};

class RoadFightHolds : public testing::TestWithParam<FightCase>
{
protected:
    FightVisuals Visuals;
    // Declared after the object it installs, and so destroyed before it: the swap ends while the
    // object still exists. The encounters' pair below keeps the same order.
    Core::Singleton<Combat::Presentation::ICombatVisualsManager>::Restore VisualsSwap =
        Core::Singleton<Combat::Presentation::ICombatVisualsManager>::Temp(Visuals);
    ActiveEncounters Encounters;
    Core::Singleton<Combat::Presentation::IEncounterManager>::Restore EncountersSwap =
        Core::Singleton<Combat::Presentation::IEncounterManager>::Temp(Encounters);
};

// Needs no road and no runtime: FightHoldsTheScreens is called on the class and reads the two
// managers installed by the fixture.
TEST_P(RoadFightHolds, TheScreensWhileAFightIsPreparedPlayedOrWaitsForItsResult)
{
    Visuals.Prepared = GetParam().Prepared;
    Visuals.Running = GetParam().Running;
    // EncounterKind::None matches no branch and leaves Active empty.
    if (GetParam().Encounter == EncounterKind::RefEncoCombat)
        Encounters.Active.emplace().SetRefEncoCombat("Enc_Street");
    else if (GetParam().Encounter == EncounterKind::RefCcodInstantCombat)
        Encounters.Active.emplace().SetRefCcodInstantCombat("CCOD_Street");
    else if (GetParam().Encounter == EncounterKind::RefRrRiftRescue)
        Encounters.Active.emplace().SetRefRrRiftRescue("RR_Fixture");
    EXPECT_EQ(ProbeRoad::FightHoldsTheScreens(), GetParam().Holds);
}

// Each sign of a fight is enough by itself: RunnerWithoutARecord has only the runner, and the two
// waiting cases only the encounter. The encounter's kind matters too, as RefRrRiftRescue with both
// flags false does not hold the screens.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoadFightHolds,
    testing::Values(FightCase{"NoFight", false, false, EncounterKind::None, false},
                    FightCase{"Prepared", true, false, EncounterKind::RefEncoCombat, true},
                    FightCase{"Playing", true, true, EncounterKind::RefEncoCombat, true},
                    FightCase{"RunnerWithoutARecord", false, true, EncounterKind::None, true},
                    FightCase{"CombatEncounterWaitsForItsResult", false, false, EncounterKind::RefEncoCombat, true},
                    FightCase{"InstantCombatWaitsForItsResult", false, false, EncounterKind::RefCcodInstantCombat,
                              true},
                    FightCase{"AnEncounterWithoutAFight", false, false, EncounterKind::RefRrRiftRescue, false}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::App
