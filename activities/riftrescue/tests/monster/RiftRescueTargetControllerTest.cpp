// The target's mover: the wait drawn from its range, the glide to a point within half of each range around the
// controller at the set speed, the curve applied twice, a disabled controller freezing its wait, the run's values
// read at each enabling, and the glides that end at once (no length, no speed, no curve, no target).

#include "activities/riftrescue/RiftRescueTargetController.h"

#include "activities/riftrescue/tests/monster/MonsterTestKit.h"
#include "engine/GameObject.h"
#include "engine/RandomSource.h"
#include "engine/Transform.h"
#include "engine/tests/TestRuntime.h"

#include <gmock/gmock.h>

#include <cmath>

namespace Ruvadi::Activities::RiftRescue
{
namespace
{

constexpr double kFrame = 0.25;

class TargetMover : public Engine::TestRuntime
{
protected:
    void SetUp() override
    {
        TestRuntime::SetUp();
        Runtime->Extension<Engine::RandomSource>().Seed(7);
        Manager.Values.emplace(nullptr);
        Manager.Values->MovementCurve.emplace(); // a curve: LinearCurves gives back its input
        Anchor = &Runtime->CreateObject("Anchor");
        Anchor->GetTransform().LocalPosition = {10.0F, 0.0F, 20.0F};
        Monster = &Runtime->CreateObject("Monster");
        Monster->GetTransform().LocalPosition = {10.0F, 0.0F, 20.0F};
        Mover = &Anchor->AddComponent<RiftRescueTargetController>();
        Mover->SetTarget(Monster);
    }
    // Frames until a glide begins, at most limit.
    int FramesUntilMoving(int limit = 100)
    {
        for (int i = 1; i <= limit; ++i)
        {
            Frame(kFrame);
            if (Mover->IsMoving())
                return i;
        }
        return -1;
    }
    [[nodiscard]] Engine::Vector3 MonsterAt() const { return Monster->GetTransform().Position(); }

    Testing::ValuesManager Manager;
    Core::Singleton<IRiftRescueManager>::Restore ManagerSwap = Core::Singleton<IRiftRescueManager>::Temp(Manager);
    Testing::LinearCurves Curves;
    Core::Singleton<State::Rules::IValueCurveManager>::Restore CurvesSwap =
        Core::Singleton<State::Rules::IValueCurveManager>::Temp(Curves);
    Engine::GameObject* Anchor = nullptr;
    Engine::GameObject* Monster = nullptr;
    RiftRescueTargetController* Mover = nullptr;
};

TEST_F(TargetMover, WaitsThreeToFiveSecondsThenGlidesWithinHalfOfEachRangeAtOneUnitASecond)
{
    Frame(kFrame);
    EXPECT_GE(Mover->NextChangeTime(), 3.0F);
    EXPECT_LE(Mover->NextChangeTime(), 5.0F);
    const float wait = Mover->NextChangeTime();

    const int frames = FramesUntilMoving();
    ASSERT_GT(frames, 0);
    // The wait is counted in frame steps from the first frame (whose own step may be empty).
    EXPECT_NEAR((frames + 1) * kFrame, wait, 2 * kFrame);

    const Engine::Vector3 start = MonsterAt();
    Engine::Vector3 end = start;
    int glideFrames = 0;
    while (Mover->IsMoving() && glideFrames < 100)
    {
        Frame(kFrame);
        ++glideFrames;
        end = MonsterAt();
    }
    ASSERT_FALSE(Mover->IsMoving());
    EXPECT_LE(std::abs(end.x - 10.0F), 1.75F);
    EXPECT_LE(std::abs(end.y - 0.0F), 1.125F);
    EXPECT_LE(std::abs(end.z - 20.0F), 1.5F);
    const float distance = Engine::Vector3::Distance(start, end);
    // Speed 1: the glide lasts its length in seconds (give or take the last frame).
    EXPECT_NEAR(glideFrames * kFrame, distance, kFrame + 1e-3);
}

TEST_F(TargetMover, ALinearCurveAppliedTwiceMovesTheTargetLinearly)
{
    ASSERT_GT(FramesUntilMoving(), 0);
    const Engine::Vector3 start = MonsterAt();
    Frame(kFrame);
    const Engine::Vector3 first = MonsterAt();
    Frame(kFrame);
    const Engine::Vector3 second = MonsterAt();
    // Equal steps, and each frame evaluates the curve twice (t, then the curve of t).
    EXPECT_NEAR(Engine::Vector3::Distance(start, first), Engine::Vector3::Distance(first, second), 1e-4);
    EXPECT_NEAR(Engine::Vector3::Distance(first, second), kFrame, 1e-4);
    ASSERT_GE(Curves.Inputs.size(), 4U);
    EXPECT_FLOAT_EQ(Curves.Inputs[0], Curves.Inputs[1]);
}

TEST_F(TargetMover, ADisabledControllerFreezesItsWaitAndReadsTheValuesAgainWhenEnabled)
{
    Frame(kFrame);
    Frame(kFrame);
    const float counted = Mover->CurrentTime();
    ASSERT_GT(counted, 0.0F);

    Mover->SetEnabled(false);
    Manager.Values->SpeedToNewLocation = 4.0F;
    for (int i = 0; i < 40; ++i)
        Frame(kFrame);
    EXPECT_FLOAT_EQ(Mover->CurrentTime(), counted);
    EXPECT_FALSE(Mover->IsMoving());

    Mover->SetEnabled(true);
    EXPECT_FLOAT_EQ(Mover->_speedToNewLoc, 4.0F);
    Frame(kFrame);
    EXPECT_GT(Mover->CurrentTime(), counted);
}

struct InstantCase
{
    const char* Name;
    float Range; // all three axes
    float Speed;
    bool Curve;
    bool Target;
};

class InstantGlides : public TargetMover, public testing::WithParamInterface<InstantCase>
{
};

TEST_P(InstantGlides, EndAtOnceWithoutDividingByZeroOrRunningForever)
{
    const auto& c = GetParam();
    Manager.Values->XMovementRange = c.Range;
    Manager.Values->YMovementRange = c.Range;
    Manager.Values->ZMovementRange = c.Range;
    Manager.Values->SpeedToNewLocation = c.Speed;
    if (!c.Curve)
        Manager.Values->MovementCurve.reset();
    Mover->SetEnabled(false);
    Mover->SetEnabled(true); // the values of this case
    if (!c.Target)
        Mover->SetTarget(nullptr);
    const Engine::Vector3 before = MonsterAt();

    for (int i = 0; i < 30; ++i) // 7.5 s: past the longest wait
    {
        Frame(kFrame);
        EXPECT_FALSE(Mover->IsMoving() && i > 25) << "a glide that never ends";
    }
    const Engine::Vector3 after = MonsterAt();
    EXPECT_TRUE(std::isfinite(after.x) && std::isfinite(after.y) && std::isfinite(after.z));
    if (!c.Target || !c.Curve)
        EXPECT_EQ(Engine::Vector3::Distance(before, after), 0.0F);
    if (c.Range == 0.0F && c.Target)
        EXPECT_EQ(Engine::Vector3::Distance(after, Anchor->GetTransform().Position()), 0.0F);
}

INSTANTIATE_TEST_SUITE_P(Cases, InstantGlides,
                         testing::Values(InstantCase{"LengthZero", 0.0F, 1.0F, true, true},
                                         InstantCase{"SpeedZero", 3.0F, 0.0F, true, true},
                                         InstantCase{"NegativeSpeed", 3.0F, -2.0F, true, true},
                                         InstantCase{"NoCurveStaysPut", 3.0F, 1.0F, false, true},
                                         InstantCase{"NoTarget", 3.0F, 1.0F, true, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::Activities::RiftRescue
