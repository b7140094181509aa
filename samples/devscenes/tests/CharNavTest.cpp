/*
 * Plays scripted clicks and keys into the character navigation script and checks what comes out:
 * tween targets and durations, the entity's pose, the trail markers and the animation's
 * destination values. The fixture builds the world once per test, activates the script last and
 * runs one frame, so a test body starts with the script already running. Input is queued for frame
 * numbers that have not run yet, and nothing happens until Frame advances the runtime by a quarter
 * of a second. Moves are judged by sampling the script's move tween after each frame, so durations
 * can be checked without waiting for a move to end.
 */
#include "animation/api/AnimatedNavigation.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/Primitive.h"
#include "engine/tests/TestRuntime.h"
#include "engine/ui/InputState.h"
#include "samples/devscenes/CameraCtrl.h"
#include "samples/devscenes/TestCharNav.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::App
{
namespace
{

using Engine::Vector2;
using Engine::Vector3;

// Four frames make one second. A quarter is exact in binary, so summed frame times hit whole
// seconds without rounding error.
constexpr double kFrame = 0.25;

// A camera looking straight down on a large ground plane; the entity at the origin with its navigation animation
// and the character below it.
class CharNavScene : public Engine::TestRuntime
{
protected:
    void SetUp() override
    {
        TestRuntime::SetUp();
        auto& cameraObject = Runtime->CreateObject(Engine::Camera::kMainCameraName);
        Cam = &cameraObject.AddComponent<Engine::Camera>();
        cameraObject.GetTransform().LocalPosition = Vector3(0, 20, 0);
        cameraObject.GetTransform().LocalRotation = Engine::Quaternion::Euler({90, 0, 0});
        auto& ground = Engine::Primitive::Create(*Runtime, Engine::PrimitiveType::Plane, "Ground");
        ground.GetComponent<Engine::PlaneCollider>()->Size = Vector2(100, 100);

        Entity = &Runtime->CreateObject("Entity");
        Navigation = &Entity->AddComponent<Animation::AnimatedNavigation>();
        Character = &Runtime->CreateObject("Character");
        Character->GetTransform().SetParent(&Entity->GetTransform());
        Container = &Runtime->CreateObject("Markers");

        auto& holder = Runtime->CreateObject("Nav");
        // The object stays inactive while the script is added and its fields are assigned, so the
        // script first becomes active with all of them set.
        holder.SetActive(false);
        Nav = &holder.AddComponent<TestCharNav>();
        Nav->_entity = Entity;
        Nav->_character = Character;
        Nav->_MarkerContainer = Container;
        Nav->_markerMaterial = std::make_shared<Engine::Material>("Marker");
        // A speed of 2 for distances from 0 to 100. Being constant, it gives the averaged style a
        // first speed that does not depend on the step's length.
        Nav->_defaultSpeedCurve = Engine::AnimationCurve::Constant(0, 100, 2);
        holder.SetActive(true);
        Frame(kFrame);
    }

    void Play(Engine::InputScript script) { Runtime->Extension<Engine::InputState>().Play(std::move(script)); }
    // The number of the frame that the next Frame call runs. Scripts use absolute frame numbers,
    // so input meant for that call has to be scheduled with this value.
    [[nodiscard]] std::int64_t Next() const { return Runtime->FrameCount() + 1; }
    // Clicks the ground at a world point with a mouse button.
    void Click(Vector3 world, int button)
    {
        // Projecting through the scene's own camera lets tests name ground points in world units,
        // whatever the screen size is.
        const Vector3 screen = Cam->WorldToScreenPoint(world);
        Engine::InputScript script;
        // The press falls on the next frame and the release on the one after. Click runs only the
        // first, so the release is played by the caller's next Frame.
        script.MouseMove(Next(), {screen.x, screen.y}).MouseDown(Next(), button).MouseUp(Next() + 1, button);
        Play(std::move(script));
        Frame(kFrame);
    }

    // One move of the target loop. Both points lie on the ground plane: x is world x and y is
    // world z. The duration is in seconds.
    struct Step
    {
        Vector2 From;
        Vector2 Target;
        double Duration = 0;
    };
    // Runs frames and records every move the target loop starts, with where the entity stood then.
    std::vector<Step> RunSteps(int frames)
    {
        std::vector<Step> steps;
        // Starting from the current handle keeps a move that was already running before the call
        // out of the result.
        Engine::TweenHandle last = Nav->Move().tween;
        for (int i = 0; i < frames; ++i)
        {
            Frame(kFrame);
            const auto& tween = Nav->Move().tween;
            // A handle that differs from the last one marks a new move, so a tween lasting several
            // frames is recorded once. From is read after the frame, so the step lengths the tests
            // expect hold only while a new tween has not yet moved the entity.
            if (tween.IsActive() && !(tween == last))
                steps.push_back({Nav->PlanePosition(), Nav->Move().target, tween.Duration()});
            last = tween;
        }
        return steps;
    }

    // The runtime owns these objects and components; the fixture only borrows them. A pointer must
    // not be used once its object has been destroyed.
    Engine::Camera* Cam = nullptr;
    Engine::GameObject* Entity = nullptr;
    Engine::GameObject* Character = nullptr;
    Engine::GameObject* Container = nullptr;
    Animation::AnimatedNavigation* Navigation = nullptr;
    TestCharNav* Nav = nullptr;
};

float Distance(Vector2 a, Vector2 b)
{
    return (a - b).Magnitude();
}

TEST_F(CharNavScene, MakesTheTargetMarkerAndInitialisesTheNavigationAnimation)
{
    ASSERT_NE(Nav->TargetMarker(), nullptr);
    EXPECT_EQ(Nav->TargetMarker()->Name(), "TargetMarker");
    EXPECT_FLOAT_EQ(Nav->TargetMarker()->GetTransform().LocalScale.x, 0.2f);
    // SetUp never assigns TargetObject, so this match shows that the script handed its own
    // character to the animation.
    EXPECT_EQ(Navigation->TargetObject, Character);
    EXPECT_TRUE(Navigation->IsInitialised());
}

TEST_F(CharNavScene, FixedVelocityApproachesAClickOneUnitATickUntilWithinAHundredth)
{
    Nav->OnSpeedStyleChanged(1);
    Click({3, 0, 0}, 0);
    EXPECT_TRUE(Nav->LocationActive());
    EXPECT_NEAR(Nav->CurrentFinalTargetPos().x, 3.0f, 1e-3f);
    EXPECT_NEAR(Nav->TargetMarker()->GetTransform().LocalPosition.x, 3.0f, 1e-3f);
    // Sixty frames are 15 seconds, well beyond the three seconds that three units take at velocity
    // 1.
    const auto steps = RunSteps(60);
    ASSERT_GE(steps.size(), 3u);
    for (const auto& step : steps)
    {
        const float remaining = Distance(step.From, {3, 0});
        const float length = Distance(step.From, step.Target);
        // The last step is cut to what remains, so the entity lands on the target instead of
        // passing it: with 3 units left a step is 1 long, with 0.4 left it is 0.4.
        EXPECT_NEAR(length, std::min(1.0f, remaining), 1e-4f);
        EXPECT_NEAR(step.Duration, length, 1e-4) << "velocity 1: as many seconds as units";
    }
    EXPECT_NEAR(steps.front().Target.x, 1.0f, 1e-4f);
    EXPECT_NEAR(steps.front().Duration, 1.0, 1e-6);
    EXPECT_LE(Distance(Nav->PlanePosition(), {3, 0}), TestCharNav::kArrivalDistance);
    EXPECT_EQ(Nav->AvatarSpeed(), Vector3());
}

TEST_F(CharNavScene, TheAveragedStyleTakesTheSameStepsWithLengthsFromTheAveragedSpeed)
{
    Nav->OnSpeedStyleChanged(0);
    Click({3, 0, 0}, 0);
    const auto steps = RunSteps(24);
    ASSERT_GE(steps.size(), 2u);
    EXPECT_NEAR(Distance(steps[0].From, steps[0].Target), 1.0f, 1e-4f);
    EXPECT_NEAR(Distance(steps[1].From, steps[1].Target), 1.0f, 1e-4f);
    // The first step has one sample: the curve's 2 at its length, halved by the smoothness, so one second.
    EXPECT_NEAR(steps[0].Duration, 1.0, 1e-5);
    // The second averages one unit over the second between the ticks, halved: two seconds for its unit.
    EXPECT_NEAR(steps[1].Duration, 2.0, 1e-4);
}

TEST_F(CharNavScene, TheCurveStyleMovesTheWholeDistanceInOneTweenTimedByTheCurve)
{
    Nav->OnSpeedStyleChanged(2);
    // The line runs from 1 at distance 0 to 11 at distance 10.
    Nav->_defaultSpeedCurve = Engine::AnimationCurve::Linear(0, 1, 10, 11); // 1 + distance
    Click({3, 0, 4}, 0);
    const auto steps = RunSteps(8);
    ASSERT_FALSE(steps.empty());
    EXPECT_NEAR(steps[0].Target.x, 3.0f, 1e-3f);
    EXPECT_NEAR(steps[0].Target.y, 4.0f, 1e-3f);
    // The click at (3, 4) is 5 units away, where the curve gives 1 + 5 = 6, so the tween takes 5 /
    // 6 of a second.
    EXPECT_NEAR(steps[0].Duration, 5.0 / 6.0, 1e-4);
}

TEST_F(CharNavScene, ACurveThatGivesNoSpeedWalksAtTheSetVelocity)
{
    Nav->OnSpeedStyleChanged(2);
    // A speed of zero cannot time a move, since the distance is divided by it. The velocity set
    // below has to take over, and the refusal is logged.
    Nav->_defaultSpeedCurve = Engine::AnimationCurve::Constant(0, 100, 0);
    Nav->OnVelocityChanged("2");
    Click({3, 0, 0}, 0);
    const auto steps = RunSteps(8);
    ASSERT_FALSE(steps.empty());
    EXPECT_NEAR(steps[0].Duration, 1.5, 1e-4) << "three units at 2 a second";
    EXPECT_GE(LinesContaining("refused; walking at 2"), 1);
}

TEST_F(CharNavScene, DestroyingTheScriptMidMoveStopsItsTweens)
{
    Nav->OnSpeedStyleChanged(1);
    Click({3, 0, 0}, 0);
    // Proves that a move did start; without it, an entity that never moved would pass the checks
    // below.
    ASSERT_FALSE(RunSteps(5).empty());
    Runtime->Destroy(Nav->Owner());
    // The reference position is read one frame after the destruction was requested. Nav is not
    // touched from here on, only Entity.
    Frame(kFrame);
    const Vector3 stopped = Entity->GetTransform().Position();
    Frame(kFrame);
    Frame(kFrame);
    EXPECT_EQ(Entity->GetTransform().Position(), stopped);
}

TEST_F(CharNavScene, AClickCloserThanAHundredthLeavesTheEntityStanding)
{
    Nav->OnSpeedStyleChanged(1);
    // Half of the hundredth that counts as arrival: the click is accepted as a target, yet it
    // starts no tween and leaves no trail marker.
    Click({0.005f, 0, 0}, 0);
    EXPECT_TRUE(Nav->LocationActive());
    EXPECT_TRUE(RunSteps(12).empty());
    EXPECT_TRUE(Nav->TempMarkers().empty());
    EXPECT_EQ(Entity->GetTransform().Position(), Vector3());
}

TEST_F(CharNavScene, TheSixthTrailMarkerDropsTheFirstAndTheListFadesOldestFirst)
{
    // Each marker stands at the x of its number, so the front marker's x tells which one was
    // dropped.
    for (int i = 1; i <= 6; ++i)
        Nav->OnLocation({static_cast<float>(i), 0});
    const auto& markers = Nav->TempMarkers();
    ASSERT_EQ(markers.size(), 5u);
    EXPECT_NEAR(markers.front()->GetTransform().Position().x, 2.0f, 1e-5f);
    for (std::size_t i = 0; i < markers.size(); ++i)
    {
        const Engine::Color color = markers[i]->GetComponent<Engine::MeshRenderer>()->GetMaterial()->GetColor();
        // Index 0 is the oldest marker, so the alphas are matched from oldest to newest.
        EXPECT_FLOAT_EQ(color.a, TestCharNav::kTrailAlphas[i]);
        EXPECT_FLOAT_EQ(color.b, 1.0f);
        EXPECT_EQ(&markers[i]->GetTransform().Parent()->Owner(), Container);
        EXPECT_FLOAT_EQ(markers[i]->GetTransform().LocalScale.y, 0.1f);
    }
    // The first one stays in the scene with the colour it last had, and its material is its own copy.
    EXPECT_EQ(Container->GetTransform().Children().size(), 6u);
    const auto* first = Container->GetTransform().Children().front()->Owner().GetComponent<Engine::MeshRenderer>();
    EXPECT_FLOAT_EQ(first->GetMaterial()->GetColor().a, 0.9f);
    // With a shared material, fading one marker would recolour all of them.
    EXPECT_NE(first->GetMaterial(), Nav->_markerMaterial.get());
}

TEST_F(CharNavScene, HoldingAAndSTogetherTurnsNothingAndAAloneTurnsLeft)
{
    Engine::InputScript both;
    both.KeyDown(Next(), "A").KeyDown(Next(), "S").KeyUp(Next() + 2, "A").KeyUp(Next() + 2, "S");
    Play(std::move(both));
    // Four frames cover the two frames in which both keys are held and the release after them.
    for (int i = 0; i < 4; ++i)
        Frame(kFrame);
    EXPECT_FALSE(Nav->Rotation().tween.IsActive());
    EXPECT_NEAR(Nav->EntityYaw(), 0.0f, 1e-4f);

    Engine::InputScript left;
    left.KeyDown(Next(), "A").KeyUp(Next() + 1, "A");
    Play(std::move(left));
    Frame(kFrame);
    ASSERT_TRUE(Nav->Rotation().tween.IsActive());
    for (int i = 0; i < 4; ++i)
        Frame(kFrame);
    // One press of A turns by 22.5 degrees to the left. Yaw is reported from 0 to 360, so that
    // reads as 337.5.
    EXPECT_NEAR(Nav->EntityYaw(), 360.0f - 22.5f, 1e-2f);
    EXPECT_NEAR(Nav->AvatarRotation(), 360.0f - 22.5f, 1e-2f);
    EXPECT_NEAR(Navigation->DestinationRotation(), 360.0f - 22.5f, 1e-2f);
}

TEST_F(CharNavScene, AHeadingOfMinus90AndAYawOf270CountAsEqual)
{
    // The same direction as the click to the west, written the other way round: 270 - 360 = -90.
    // Compared as plain numbers the two differ by a full turn, and the entity would start to
    // rotate.
    Entity->GetTransform().LocalRotation = Engine::Quaternion::Euler({0, 270, 0});
    Click({-5, 0, 0}, 1);
    EXPECT_TRUE(Nav->HeadingActive());
    EXPECT_NEAR(Nav->CurrentFinalTargetRot() * TestCharNav::kRadiansToDegrees, -90.0f, 1e-3f);
    for (int i = 0; i < 12; ++i)
    {
        Frame(kFrame);
        // Checked after every frame, because a short turn could start and end before a single
        // check at the end.
        EXPECT_FALSE(Nav->Rotation().tween.IsActive());
    }
}

TEST_F(CharNavScene, ARightClickEastTurnsTheEntityAtTheRotationSpeed)
{
    Click({5, 0, 0}, 1);
    Engine::TweenHandle turn;
    // The turn need not begin on the frame of the click, so up to eight frames, or two seconds,
    // are allowed for it to appear.
    for (int i = 0; i < 8 && !turn.IsActive(); ++i)
    {
        Frame(kFrame);
        turn = Nav->Rotation().tween;
    }
    ASSERT_TRUE(turn.IsActive());
    EXPECT_NEAR(turn.Duration(), 1.0, 1e-4) << "90 degrees at 90 degrees a second";
    // Six frames are 1.5 seconds, which outlasts the turn of one second.
    for (int i = 0; i < 6; ++i)
        Frame(kFrame);
    EXPECT_NEAR(Nav->EntityYaw(), 90.0f, 1e-2f);
}

TEST_F(CharNavScene, ArrowKeysOnTheSpotAnimateWithoutMovingAndOffItWalk)
{
    Engine::InputScript up;
    up.KeyDown(Next(), "UpArrow").KeyUp(Next() + 2, "UpArrow");
    Play(std::move(up));
    Frame(kFrame);
    EXPECT_NEAR(Navigation->DestinationLocomotionSpeed().y, 0.1f, 1e-5f);
    EXPECT_FALSE(Nav->LocationActive());
    // The key goes up two frames after it went down, so the second of these frames plays the
    // release.
    Frame(kFrame);
    Frame(kFrame);
    EXPECT_EQ(Navigation->DestinationLocomotionSpeed(), Vector2());
    EXPECT_EQ(Entity->GetTransform().Position(), Vector3());

    Nav->KbOnSpotToggle(false);
    Engine::InputScript walk;
    // No release is scheduled, so the key stays down to the end of the test.
    walk.KeyDown(Next(), "RightArrow");
    Play(std::move(walk));
    Frame(kFrame);
    EXPECT_NEAR(Nav->Move().target.x, 1.0f, 1e-5f);
    // Held, the key keeps the entity walking: every frame's move does not kill the one before it moved.
    for (int i = 0; i < 6; ++i)
        Frame(kFrame);
    // The first target was at x = 1, so a position beyond it shows that the held key kept setting
    // new targets.
    EXPECT_GT(Entity->GetTransform().Position().x, 1.0f);
    EXPECT_NEAR(Entity->GetTransform().Position().z, 0.0f, 1e-5f);
    EXPECT_GT(Navigation->DestinationLocomotionSpeed().x, 0.0f);
}

struct StyleCase
{
    // Becomes part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores and needs each name to be unique.
    const char* Name;
    int Index;
    bool Calculate;
    bool Curve;
};

class CharNavStyle : public CharNavScene, public testing::WithParamInterface<StyleCase>
{
};

TEST_P(CharNavStyle, SetsTheSpeedStyleByIndex)
{
    // The starting flags are those of the curve style, so index 0 has to change both and index 1
    // has to clear the second. The indices 2, 3 and -1 must all end on the curve style.
    Nav->_calculateSpeed = false;
    Nav->_curveSpeed = true;
    Nav->OnSpeedStyleChanged(GetParam().Index);
    EXPECT_EQ(Nav->_calculateSpeed, GetParam().Calculate);
    EXPECT_EQ(Nav->_curveSpeed, GetParam().Curve);
}

INSTANTIATE_TEST_SUITE_P(Cases, CharNavStyle,
                         testing::Values(StyleCase{"Averaged", 0, true, false}, StyleCase{"Fixed", 1, false, false},
                                         StyleCase{"Curve", 2, false, true}, StyleCase{"Three", 3, false, true},
                                         StyleCase{"Negative", -1, false, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

struct DivisorCase
{
    const char* Name;
    const char* Text;
    float Expected;
};

class CharNavDivisor : public CharNavScene, public testing::WithParamInterface<DivisorCase>
{
};

TEST_P(CharNavDivisor, TakesOnlyPositiveNumbersForVelocityAndUpdateRate)
{
    // Both values start at 3, a number that no case passes as text, so reading 3 afterwards means
    // that the text was refused and the earlier value kept.
    Nav->OnVelocityChanged("3");
    Nav->OnUpdateRateChanged("3");
    Nav->OnVelocityChanged(GetParam().Text);
    Nav->OnUpdateRateChanged(GetParam().Text);
    EXPECT_FLOAT_EQ(Nav->MovementVelocity(), GetParam().Expected);
    EXPECT_FLOAT_EQ(Nav->UpdateRate(), GetParam().Expected);
}

// Blanks around a number and a leading plus are accepted, but the whole text must be a number:
// "2x" is not read as 2. The value 1e60 is beyond the range of a float, so it is refused like zero
// and the negative number.
INSTANTIATE_TEST_SUITE_P(Cases, CharNavDivisor,
                         testing::Values(DivisorCase{"Decimal", "2.5", 2.5f}, DivisorCase{"Blanks", " 4 ", 4.0f},
                                         DivisorCase{"Plus", "+0.5", 0.5f}, DivisorCase{"Zero", "0", 3.0f},
                                         DivisorCase{"Negative", "-2", 3.0f}, DivisorCase{"Empty", "", 3.0f},
                                         DivisorCase{"Letters", "fast", 3.0f}, DivisorCase{"Trailing", "2x", 3.0f},
                                         DivisorCase{"Infinite", "1e60", 3.0f}, DivisorCase{"NaN", "nan", 3.0f}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(CharNavScene, ARefusedUpdateRateKeepsTheTargetLoopTicking)
{
    Nav->OnSpeedStyleChanged(1);
    // The refused zero must leave a usable rate behind, or the loop would start no step in the
    // three seconds below.
    Nav->OnUpdateRateChanged("0");
    Click({2, 0, 0}, 0);
    EXPECT_FALSE(RunSteps(12).empty());
}

TEST_F(CharNavScene, TheFollowCameraStandsAboveAndBehindItsTargetLookingAtItsHead)
{
    auto& follower = Runtime->CreateObject("Follow");
    auto& ctrl = follower.AddComponent<CameraCtrl>();
    ctrl.SetTarget(Entity);
    Entity->GetTransform().LocalPosition = Vector3(1, 0, 2);
    Frame(kFrame);
    const Vector3 position = follower.GetTransform().Position();
    // The target is at (1, 0, 2) and the camera at (1, 3, -3), so it stands 3 above and 5 behind.
    EXPECT_NEAR(position.x, 1.0f, 1e-5f);
    EXPECT_NEAR(position.y, 3.0f, 1e-5f);
    EXPECT_NEAR(position.z, -3.0f, 1e-5f);
    const Vector3 forward = follower.GetTransform().Rotation() * Vector3::Forward();
    // From (1, 3, -3) to a head 2 units above the target, at (1, 2, 2), the direction is (0, -1,
    // 5).
    const Vector3 expected = Vector3(0, -1, 5).Normalized();
    EXPECT_NEAR(forward.x, expected.x, 1e-4f);
    EXPECT_NEAR(forward.y, expected.y, 1e-4f);
    EXPECT_NEAR(forward.z, expected.z, 1e-4f);
}

} // namespace
} // namespace Ruvadi::App
