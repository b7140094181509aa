/*
 * Exercises AnimatedNavigation in two stages. The static weight functions are called with plain
 * numbers in parameterised tables, needing neither clips nor a runtime. The rest goes through a
 * small scene: a root holding the navigation, a model below it with the animator, and a head below
 * the model. A scene test normally assigns the model as target, calls Init, feeds a velocity or
 * heading through the On...Changed calls, advances the manual clock frame by frame, and then reads
 * weights, rotation and look-at values back. Smoothing and fades need frames to settle, so the
 * number of frames run is part of what a test asserts.
 */
#include "animation/playback/AnimatedNavigation.h"
#include "animation/playback/LookAt.h"
#include "animation/playback/SimpleAnimationComponent.h"
#include "core/tests/LogCapture.h"
#include "engine/AnimationClip.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/tween/Animator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Animation::Playback
{
namespace
{

using Engine::Vector2;
using Engine::Vector3;
using Samples = std::vector<AnimatedNavigation::BlendValues>;

// The length of one second matters to the tests that count frames: at 0.05 s a frame, a clip runs
// out after about twenty of them.
std::shared_ptr<Engine::AnimationClip> Clip(const std::string& name)
{
    auto clip = std::make_shared<Engine::AnimationClip>(name, 1.0f);
    clip->WrapMode = Engine::ClipWrapMode::Loop;
    return clip;
}

// Expected holds one weight per threshold, in the same order, so the two lists must have equal
// length.
struct WeightCase
{
    const char* Name;
    std::vector<Vector2> Thresholds;
    Vector2 Velocity;
    std::vector<float> Expected;
};

class MovementBlend : public testing::TestWithParam<WeightCase>
{
};

TEST_P(MovementBlend, WeighsEachSampleByItsNearestBand)
{
    Samples samples;
    // The weights depend on thresholds and velocity alone, so the samples can go without clips.
    for (const Vector2 threshold : GetParam().Thresholds)
        samples.push_back({threshold, nullptr});
    const auto weights = AnimatedNavigation::MovementWeights(samples, GetParam().Velocity, 2.0f);
    ASSERT_EQ(weights.size(), GetParam().Expected.size());
    for (std::size_t i = 0; i < weights.size(); ++i)
        EXPECT_NEAR(weights[i], GetParam().Expected[i], 1e-5f) << "sample " << i;
}

// Thresholds are in the scale of a velocity after its division by ten, so {0, 0.3f} is what a
// forward speed of 3 reaches in the scene tests below.
const std::vector<Vector2> kStandWalkRun{{0, 0}, {0, 0.3f}, {0, 0.6f}};

// Halfway to walking, 0.15 lies midway between 0 and 0.3, so both neighbours get 0.5 and running
// gets 0. Past the last sample, at 0.9, running stays at 1 instead of growing. The sample authored
// twice gets 1 for both copies: these weights may add up to 2, which is why a total is taken
// separately. The lambda turns Name into the test's name, so names must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, MovementBlend,
    testing::Values(WeightCase{"ASingleSampleWeighsOne", {{0, 0.3f}}, {0.4f, -0.2f}, {1}},
                    WeightCase{"OnTheWalkingSample", kStandWalkRun, {0, 0.3f}, {0, 1, 0}},
                    WeightCase{"HalfwayToWalking", kStandWalkRun, {0, 0.15f}, {0.5f, 0.5f, 0}},
                    WeightCase{"BeyondRunning", kStandWalkRun, {0, 0.9f}, {0, 0, 1}},
                    WeightCase{"SidewaysByDirection", {{0, 0}, {0, 0.3f}, {0.3f, 0}}, {0.3f, 0}, {0, 0, 1}},
                    WeightCase{"ASampleAuthoredTwice", {{0, 0}, {0, 0.3f}, {0, 0.3f}}, {0, 0.3f}, {0, 1, 1}}),
    [](const auto& info) { return std::string(info.param.Name); });

// TotalOf edits the list it is given. Three zeros add up to 0, so the first entry becomes 1 and
// the total is reported as 1, which keeps the total usable as a divisor. With 0.5 and 0.25 the sum
// is 0.75 and the list stays as it was.
TEST(MovementBlend, ASetThatCoversNothingGivesTheFirstSampleTheWholeWeight)
{
    std::vector<float> none{0, 0, 0};
    const auto total = AnimatedNavigation::TotalOf(none);
    EXPECT_TRUE(total.FirstTakesAll);
    EXPECT_FLOAT_EQ(total.Total, 1.0f);
    EXPECT_EQ(none, (std::vector<float>{1, 0, 0}));
    std::vector<float> covered{0.5f, 0.25f};
    EXPECT_FLOAT_EQ(AnimatedNavigation::TotalOf(covered).Total, 0.75f);
    EXPECT_EQ(covered, (std::vector<float>{0.5f, 0.25f}));
}

struct TurnCase
{
    const char* Name;
    float RotationBlend;
    std::vector<float> Expected;
};

class TurnBlend : public testing::TestWithParam<TurnCase>
{
};

TEST_P(TurnBlend, GivesTheNoTurnSampleEverythingBelowTheThreshold)
{
    // The order fixes the meaning of Expected: no turn, left (negative degrees), right (positive
    // degrees).
    const std::vector<AnimatedNavigation::BlendValues1D> samples{{0, nullptr}, {-90, nullptr}, {90, nullptr}};
    const auto weights = AnimatedNavigation::RotationWeights(samples, GetParam().RotationBlend, 0.02f);
    ASSERT_EQ(weights.size(), 3u);
    for (std::size_t i = 0; i < weights.size(); ++i)
        EXPECT_NEAR(weights[i], GetParam().Expected[i], 1e-5f) << "sample " << i;
}

// The size of -0.019 is below the threshold of 0.02, so the no-turn sample keeps everything. At 45
// the right sample gets 45 / 90 = 0.5 and the no-turn sample the remaining 0.5.
INSTANTIATE_TEST_SUITE_P(Table, TurnBlend,
                         testing::Values(TurnCase{"BelowTheThreshold", -0.019f, {1, 0, 0}},
                                         TurnCase{"HalfATurnRight", 45, {0.5f, 0, 0.5f}},
                                         TurnCase{"AWholeTurnLeft", -90, {0, 1, 0}}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A root carrying the navigation over a model with an animator; standing, walking and running samples and the
// no-turn, left and right turn samples.
class Navigation : public testing::Test
{
protected:
    // TargetObject stays unset here and Init is not called, so a test can choose to run without a
    // target or change the scene first.
    Navigation()
    {
        Root = &m_runtime.CreateObject("Root");
        Model = &m_runtime.CreateObject("Model");
        Model->GetTransform().SetParent(&Root->GetTransform());
        Model->AddComponent<Engine::Animator>();
        auto& head = m_runtime.CreateObject("Head");
        head.GetTransform().SetParent(&Model->GetTransform());
        head.GetTransform().LocalPosition = {0, 1.7f, 0};
        Nav = &Root->AddComponent<AnimatedNavigation>();
        Nav->_movementBlendValues = {{{0, 0}, Clip("Idle")}, {{0, 0.3f}, Clip("Walk")}, {{0, 0.6f}, Clip("Run")}};
        Nav->_rotationBlendValues = {{0, Clip("NoTurn")}, {-90, Clip("TurnLeft")}, {90, Clip("TurnRight")}};
        Nav->ViewMaxAngle = 45.0f;
        Nav->_movementSmoothness = 0.1f;
        Nav->_rotationSmoothness = 0.2f;
    }
    // The clock has to move before the tick, since the tick takes its frame length from it.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            m_clock->Advance(0.05);
            m_runtime.Tick();
        }
    }
    [[nodiscard]] const AnimatedNavigation::NavigationData& Data() const { return Nav->CurrentData(); }

    Core::Testing::LogCapture m_log;
    // Declared before the runtime because members are initialised in this order and the runtime is
    // constructed from the clock.
    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime m_runtime{m_clock, Engine::AppInfo{}, Engine::DeviceInfo{}};
    Engine::GameObject* Root = nullptr;
    Engine::GameObject* Model = nullptr;
    AnimatedNavigation* Nav = nullptr;
};

// A heading of 90 is well beyond the view angle of 45 and would turn a model that had been set up;
// here the rotation must stay 0 and no component may appear on the model.
TEST_F(Navigation, WithoutATargetNothingIsSetUpOrRun)
{
    Nav->Init();
    Nav->OnRotationChanged(90);
    Frames(5);
    EXPECT_FALSE(Nav->Initialized());
    EXPECT_EQ(Model->GetComponent<SimpleAnimationComponent>(), nullptr);
    EXPECT_FLOAT_EQ(Data().currentRotation, 0.0f);
}

// Init adds the animation and look-at components to the target, not to the object carrying the
// navigation. Root motion is off on the animator, so the clips do not move the model themselves.
TEST_F(Navigation, SetUpPlaysEverySampleLoopedWithTheInverseKinematicsPass)
{
    Nav->TargetObject = Model;
    Nav->Init();
    ASSERT_TRUE(Nav->Initialized());
    ASSERT_NE(Model->GetComponent<SimpleAnimationComponent>(), nullptr);
    EXPECT_EQ(Nav->GetLookAt(), Model->GetComponent<LookAt>());
    ASSERT_EQ(Data().avatarLocomotionClipData.size(), 3u);
    ASSERT_EQ(Data().avatarRotationClipData.size(), 3u);
    for (const auto& instance : Data().avatarLocomotionClipData)
        EXPECT_TRUE(instance->ClipPlayable().ApplyPlayableIK());
    EXPECT_FALSE(Model->GetComponent<Engine::Animator>()->ApplyRootMotion);
}

// Calls the end handler of all six instances by hand, then lets one clip reach its end in real
// frames. A handler that served the last played clip alone would pass for that one and fail for
// the others.
TEST_F(Navigation, EveryMovementAndTurnClipRestartsFromItsEndNotOnlyTheLastOnePlayed)
{
    Nav->TargetObject = Model;
    Nav->Init();
    std::vector<ClipDataPtr> instances = Data().avatarLocomotionClipData;
    instances.insert(instances.end(), Data().avatarRotationClipData.begin(), Data().avatarRotationClipData.end());
    ASSERT_EQ(instances.size(), 6u);
    for (const auto& instance : instances)
    {
        ASSERT_TRUE(static_cast<bool>(instance->Events.OnAnimationEnd)) << instance->Clip()->Name();
        // Time and the inverse kinematics flag are set to values a fresh playable would not have,
        // so the checks after the handler show that a new playable was made and set up again, not
        // that the old one was left alone.
        instance->ClipPlayable().SetTime(0.7);
        instance->ClipPlayable().SetApplyPlayableIK(false);
        const auto before = instance->ClipPlayable();
        instance->Events.OnAnimationEnd();
        EXPECT_FALSE(instance->ClipPlayable() == before) << instance->Clip()->Name();
        EXPECT_EQ(instance->ClipPlayable().GetTime(), 0.0) << instance->Clip()->Name();
        EXPECT_TRUE(instance->ClipPlayable().ApplyPlayableIK()) << instance->Clip()->Name();
    }
    // The walk clip, played before the run and the turn clips, loops on its own while walking.
    const ClipDataPtr walk = Data().avatarLocomotionClipData[1];
    int ends = 0;
    // The init-capture copies the existing handler before the assignment replaces it. Calling
    // loop() keeps the restart working; without it the clip would be counted but not started
    // again.
    walk->Events.OnAnimationEnd = [&ends, loop = walk->Events.OnAnimationEnd]
    {
        ++ends;
        loop();
    };
    Nav->OnMovementChanged({0, 0, 3});
    // 24 frames are at most 1.2 s, enough for the one-second clip to end once and too short for a
    // second end. The time below 0.5 shows that it began again.
    Frames(24);
    EXPECT_EQ(ends, 1);
    EXPECT_LT(walk->ClipPlayable().GetTime(), 0.5);
}

// The no-turn clip serves as the standing pose, so its weight goes from 1 to 0 as walking takes
// over.
TEST_F(Navigation, StandingGivesTheNoTurnClipEverythingAndWalkingTheWalkClip)
{
    Nav->TargetObject = Model;
    Nav->Init();
    // The set-up's silencing fades (of no length) end on the second tween step.
    Frames(3);
    EXPECT_NEAR(Data().avatarRotationClipData[0]->Weight(), 1.0f, 1e-5f);
    EXPECT_NEAR(Data().avatarLocomotionClipData[1]->Weight(), 0.0f, 1e-5f);

    Nav->OnMovementChanged({0, 0, 3}); // 0.3 forward once divided by ten
    // Three seconds leave the smoothed speed time to settle on 0.3, the walking threshold, where
    // walking weighs 1 and running 0. The z of the velocity becomes the y of the blend value.
    Frames(60);
    EXPECT_NEAR(Data().currentLocomotionspeed.y, 0.3f, 1e-4f);
    EXPECT_NEAR(Data().avatarLocomotionClipData[1]->Weight(), 1.0f, 1e-3f);
    EXPECT_NEAR(Data().avatarLocomotionClipData[2]->Weight(), 0.0f, 1e-3f);
    EXPECT_NEAR(Data().avatarRotationClipData[0]->Weight(), 0.0f, 1e-3f);
    // The standing sample's own instance never weighs anything: the turn set plays it.
    EXPECT_FLOAT_EQ(Data().avatarLocomotionClipData[0]->Weight(), 0.0f);
    for (const auto& instance : Data().avatarLocomotionClipData)
        EXPECT_TRUE(std::isfinite(instance->Weight()));
}

// Ten frames bring the walk clip past 0.2 s. One frame after the movement begins, no movement clip
// may be further than that frame's 0.05 s, so they set off together.
TEST_F(Navigation, StartingToMoveRestartsEveryMovementClip)
{
    Nav->TargetObject = Model;
    Nav->Init();
    Frames(10);
    const auto walkNode = Data().avatarLocomotionClipData[1]->ClipPlayable();
    EXPECT_GT(walkNode.GetTime(), 0.2);
    Nav->OnMovementChanged({0, 0, 3});
    Frames(1);
    for (const auto& instance : Data().avatarLocomotionClipData)
    {
        EXPECT_LE(instance->ClipPlayable().GetTime(), 0.05 + 1e-6);
        EXPECT_TRUE(instance->ClipPlayable().ApplyPlayableIK());
    }
}

struct HeadingCase
{
    const char* Name;
    Vector3 Velocity;
    float Destination;
    float Expected; // the model's yaw after the frames; the destination itself when it turns there
    float Within;   // degrees
};

// Navigation already derives from testing::Test, so the parameter comes in through
// WithParamInterface, which adds no second Test base.
class NavigationHeading : public Navigation, public testing::WithParamInterface<HeadingCase>
{
};

TEST_P(NavigationHeading, TurnsOnTheSpotOnlyBeyondTheViewAngle)
{
    Nav->TargetObject = Model;
    Nav->Init();
    Nav->OnMovementChanged(GetParam().Velocity);
    Nav->OnRotationChanged(GetParam().Destination);
    Frames(100);
    EXPECT_NEAR(Data().currentRotation, GetParam().Expected, GetParam().Within);
    EXPECT_FALSE(Data().isRotating);
    // After the frame's updates the model faces the heading, upright.
    const Vector3 forward = Model->GetTransform().Rotation() * Vector3(0, 0, 1);
    EXPECT_NEAR(std::atan2(forward.x, forward.z) * 57.29578f, Data().currentRotation, 1e-2f);
    EXPECT_NEAR(forward.y, 0.0f, 1e-5f);
}

// The view angle is 45. Standing, 30 is within it and the model stays at 0, while 50 is beyond it
// and the model turns. Moving, even 30 is followed, and more closely: within 0.1 degrees instead
// of 5.
INSTANTIATE_TEST_SUITE_P(Table, NavigationHeading,
                         testing::Values(HeadingCase{"StillWithinTheViewAngle", {0, 0, 0}, 30, 0, 1e-4f},
                                         HeadingCase{"StillBeyondTheViewAngle", {0, 0, 0}, 50, 50, 5},
                                         HeadingCase{"MovingWithinTheViewAngle", {0, 0, 3}, 30, 30, 0.1f}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(Navigation, TheHeadLooksTenUnitsAheadInTheRequestedHeadingAtItsOwnHeight)
{
    Root->GetTransform().LocalPosition = {1, 0, 2};
    Nav->TargetObject = Model;
    Nav->Init();
    Nav->OnRotationChanged(90);
    Frames(1);
    const LookAt& look = *Nav->GetLookAt();
    // Heading 90 points along x, so ten units ahead of the root at (1, 0, 2) is x = 1 + 10 = 11
    // and z = 2. This position is on the ground plane: its y holds the world z.
    EXPECT_NEAR(look.TargetPosition().x, 11.0f, 1e-4f);
    EXPECT_NEAR(look.TargetPosition().y, 2.0f, 1e-4f);
    EXPECT_FLOAT_EQ(look.Weight(), 0.8f);
    EXPECT_FLOAT_EQ(look.HeadWeight(), 0.9f);
    EXPECT_NEAR(look.BodyWeight(), 0.1f, 1e-6f);
    // The animator is read one frame later. Its position is a full one, with y = 1.7 taken from
    // the head's height and the ground plane's second value moved to z.
    Frames(1);
    const auto& animator = *Model->GetComponent<Engine::Animator>();
    EXPECT_FLOAT_EQ(animator.LookAtWeight(), 0.8f);
    EXPECT_NEAR(animator.LookAtBodyWeight(), 0.1f, 1e-6f);
    EXPECT_FLOAT_EQ(animator.LookAtHeadWeight(), 0.9f);
    EXPECT_NEAR(animator.LookAtPosition().x, 11.0f, 1e-4f);
    EXPECT_NEAR(animator.LookAtPosition().y, 1.7f, 1e-4f);
    EXPECT_NEAR(animator.LookAtPosition().z, 2.0f, 1e-4f);
}

} // namespace
} // namespace Ruvadi::Animation::Playback
