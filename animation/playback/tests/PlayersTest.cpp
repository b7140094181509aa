/*
 * Runs the players built around clips on a manual clock: scaled root motion, one-shots, delayed
 * and start-up clips, the factory that adds such components, and the tentacle helpers. A test
 * creates an object, adds the component or asks the factory for it, advances frames, and then
 * checks transforms, clip data or whether the component still exists. Several components do their
 * work in their first frame, so a frame is run before they are inspected. Clips with a constant
 * root motion keep the expected positions simple: they are the elapsed share of the clip times a
 * ratio.
 */
#include "animation/playback/ActivateObjectsOnWake.h"
#include "animation/playback/AnimatedNavigation.h"
#include "animation/playback/AnimationComponentsFactory.h"
#include "animation/playback/OneshotAnimationComponent.h"
#include "animation/playback/PlayDelayedAnimation.h"
#include "animation/playback/PlaySimpleAnimationOnStart.h"
#include "animation/playback/ScaledRootMotAnimComponent.h"
#include "animation/playback/TentacleAnimationStates.h"
#include "animation/playback/TentaclePropAttacher.h"
#include "animation/playback/tests/PlaybackTestKit.h"
#include "engine/ParentConstraint.h"
#include "engine/Transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace Ruvadi::Animation::Playback
{
namespace
{

using Layer = SimpleAnimationComponentLayer;
using Engine::Quaternion;
using Engine::Vector3;

class PlayersTest : public Testing::PlaybackTest
{
protected:
    // A clip whose root walks forward (z) and turns about y at a constant rate.
    static ClipPtr Walk(float length, Vector3 metres, float degrees)
    {
        auto clip = std::make_shared<Engine::AnimationClip>("Walk", length);
        // Root motion is given per second, so the totals are divided by the length: 2 m and 90
        // degrees over 2 s become 1 m/s and 45 degrees/s. The length must not be zero.
        clip->SetRootMotion(metres * (1.0f / length), degrees / length);
        return clip;
    }
    static float Yaw(const Engine::Transform& t) { return t.Rotation().EulerAngles().y; }
    // The target pose is upright, with a scale of 1.
    static ScaledRootMotAnimComponent::Xform Target(Vector3 position, float yawDegrees)
    {
        return {position, Quaternion::Euler(Vector3(0.0f, yawDegrees, 0.0f)), 1.0f};
    }
};

// The clip's own motion differs from the target in direction, distance and turn, so matching the
// target at a quarter and at the end needs displacement and rotation to be adjusted separately.
TEST_F(PlayersTest, AScaledMoveStretchesAndTurnsTheClipOntoTheTargetPose)
{
    auto& mover = Model<ScaledRootMotAnimComponent>();
    EXPECT_EQ(mover.PlayableGraph().UpdateMode(), Engine::GraphUpdateMode::Manual);
    Engine::Transform& body = mover.Owner().GetTransform();
    // 2 m forward and a quarter turn in 1 s, asked for 3 m to the side and an eighth of a turn.
    const auto move =
        mover.PlayAnimationWithScalingRootMotion(Walk(1.0f, {0, 0, 2}, 90.0f), 0.0f, Target({3, 0, 0}, 45.0f), nullptr);
    ASSERT_NE(move, nullptr);
    EXPECT_NEAR(mover.DeltaAnimYRot(), 90.0f, 1e-3f);
    EXPECT_NEAR(mover.DesiredDeltaYRot(), 45.0f, 1e-3f);
    // Sampling for the set-up left the body where it stood.
    EXPECT_NEAR(body.Position().z, 0.0f, 1e-6f);
    int ended = 0;
    // The handler can be attached after the play call because the end is reached in a later frame.
    move->Events.OnAnimationEnd = [&ended]
    {
        ++ended;
    };
    Frame(0.25);
    // A quarter of the clip: a quarter of the way along the requested displacement, half the clip's turn.
    EXPECT_NEAR(body.Position().x, 0.75f, 1e-3f);
    EXPECT_NEAR(body.Position().z, 0.0f, 1e-3f);
    // After a quarter of the clip its own turn is 90 * 0.25 = 22.5, scaled by 45 / 90 to 11.25.
    EXPECT_NEAR(Yaw(body), 11.25f, 1e-2f);
    // Four more frames bring the total to 1.25 s, one frame past the end, so the count of one also
    // shows that the end is not reported again.
    Run(1.0, 0.25);
    EXPECT_NEAR(body.Position().x, 3.0f, 1e-5f);
    EXPECT_NEAR(body.Position().z, 0.0f, 1e-5f);
    EXPECT_NEAR(Yaw(body), 45.0f, 1e-3f);
    EXPECT_EQ(ended, 1);
}

// A clip total of zero gives no ratio to scale by, so that part is left as the clip has it until
// the end, where the target pose is applied in full. Both cases therefore finish at z = 4 and yaw
// 45, whatever happened midway.
TEST_F(PlayersTest, AClipWithoutTurnOrDisplacementLeavesThatPartAloneAndTheEndStillPlaces)
{
    struct Case
    {
        const char* Name;
        Vector3 Metres;
        float Degrees;
        Vector3 MidwayPosition;
        float MidwayYaw;
    };
    const Case cases[] = {
        // No turn: the scaling leaves the rotation as it was.
        {"NoTurn", {0, 0, 2}, 0.0f, {0, 0, 2}, 0.0f},
        // No displacement: no positional scaling, only the turn is scaled (45 of 90 per clip).
        {"NoDisplacement", {0, 0, 0}, 90.0f, {0, 0, 0}, 22.5f},
    };
    for (const Case& c : cases)
    {
        auto& mover = Model<ScaledRootMotAnimComponent>(c.Name);
        Engine::Transform& body = mover.Owner().GetTransform();
        mover.PlayAnimationWithScalingRootMotion(Walk(1.0f, c.Metres, c.Degrees), 0.0f, Target({0, 0, 4}, 45.0f),
                                                 nullptr);
        // Half the clip: without a turn, 1 m of the clip's 2 m scaled by 4 / 2 gives z = 2 and the
        // yaw stays 0. Without displacement z stays 0 and the yaw is 45 * 45 / 90 = 22.5.
        Frame(0.5);
        EXPECT_NEAR(body.Position().z, c.MidwayPosition.z, 1e-3f) << c.Name;
        EXPECT_NEAR(Yaw(body), c.MidwayYaw, 1e-2f) << c.Name;
        Run(1.0, 0.25);
        EXPECT_NEAR(body.Position().z, 4.0f, 1e-5f) << c.Name;
        EXPECT_NEAR(Yaw(body), 45.0f, 1e-3f) << c.Name;
        // The mover goes with its object, so it takes no part in the next case's frames.
        Runtime->Destroy(mover.Owner());
    }
}

// The clip has no motion of its own, so the entity can move only by being placed on the target at
// the end. That makes the difference between a cancelled and a completed move visible as x = 0
// against x = 5.
TEST_F(PlayersTest, ACancelledMoveIsNotPlacedOnTheTargetAndAnOverrideIsMovedInstead)
{
    auto& mover = Model<ScaledRootMotAnimComponent>();
    auto& entity = Runtime->CreateObject("Entity");
    mover.SetRootMotionOverride(&entity.GetTransform());
    mover.PlayAnimationWithScalingRootMotion(Walk(1.0f, {0, 0, 0}, 0.0f), 0.0f, Target({5, 0, 0}, 90.0f), nullptr);
    mover.CancelRootMotion();
    // 1.5 s runs past the end of the one-second clip, the moment at which a move that was not
    // cancelled would be placed.
    Run(1.5, 0.25);
    EXPECT_NEAR(entity.GetTransform().Position().x, 0.0f, 1e-6f);
    // The cancellation covers the earlier move alone, and the override set before it still
    // applies: the entity is placed and the mover's own body stays at 0.
    mover.PlayAnimationWithScalingRootMotion(Walk(1.0f, {0, 0, 0}, 0.0f), 0.0f, Target({5, 0, 0}, 90.0f), nullptr);
    Run(1.5, 0.25);
    EXPECT_NEAR(entity.GetTransform().Position().x, 5.0f, 1e-6f);
    EXPECT_NEAR(mover.Owner().GetTransform().Position().x, 0.0f, 1e-6f);
}

// The factory's Add calls can be repeated: a second call returns the component already there
// instead of adding another.
TEST_F(PlayersTest, TheFactoryGivesEarlierFoldersTheComponentsAndAWalkThatEndsOnce)
{
    const AnimationComponentsFactory parts;
    auto& model = Runtime->CreateObject("Hero");
    model.AddComponent<Engine::Animator>();
    auto& animation = parts.AddSimpleAnimation(model);
    EXPECT_EQ(&animation, model.GetComponent<SimpleAnimationComponent>());
    EXPECT_EQ(&parts.AddSimpleAnimation(model), &animation);
    auto& walker = Runtime->CreateObject("Walker");
    walker.AddComponent<Engine::Animator>();
    auto& entity = Runtime->CreateObject("Entity");
    int ended = 0;
    // The walker plays the clip while the entity is the one moved. The walker has no player yet,
    // so the call adds it.
    parts.PlayWithScalingRootMotion(walker, Walk(1.0f, {0, 0, 2}, 0.0f), 0.0f, Target({0, 0, 6}, 0.0f),
                                    &entity.GetTransform(), [&ended] { ++ended; });
    auto* player = walker.GetComponent<ScaledRootMotAnimComponent>();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(&parts.AddScaledRootMotion(walker), player);
    // Half of the clip's 2 m is 1 m, scaled by 6 / 2 to 3 m.
    Run(0.5, 0.25);
    EXPECT_NEAR(entity.GetTransform().Position().z, 3.0f, 1e-4f);
    // Runs well past the end, so a handler called more than once would show in the count.
    Run(2.0, 0.25);
    EXPECT_NEAR(entity.GetTransform().Position().z, 6.0f, 1e-5f);
    EXPECT_EQ(ended, 1);
}

// The factory returns the interface type from the outer Animation namespace; the cast checks that
// the object behind it is this library's AnimatedNavigation. Target and Init remain the caller's
// job.
TEST_F(PlayersTest, TheFactorysNavigationTurnsItsTargetTowardsTheHeading)
{
    const AnimationComponentsFactory parts;
    auto& root = Runtime->CreateObject("MapAvatarEntity");
    auto& model = Runtime->CreateObject("Hero");
    model.GetTransform().SetParent(&root.GetTransform());
    model.AddComponent<Engine::Animator>();
    Animation::AnimatedNavigation& navigation = parts.AddAnimatedNavigation(root);
    EXPECT_EQ(&parts.AddAnimatedNavigation(root), &navigation);
    ASSERT_NE(dynamic_cast<AnimatedNavigation*>(&navigation), nullptr);
    navigation.TargetObject = &model;
    navigation.Init();
    // Standing, a heading beyond the view angle is turned to on the spot.
    navigation.OnRotationChanged(90.0f);
    Run(5.0, 0.05);
    EXPECT_NEAR(Yaw(model.GetTransform()), 90.0f, 5.0f);
}

// The parent is moved and scaled so that a pose mixed up with it would be noticed: the sampled z
// is 1, from 1 m/s for 1 s, and not 2 as the parent's scale would make it.
TEST_F(PlayersTest, SamplingAPoseLeavesTheTransformAndItsParentAsTheyWere)
{
    auto& parent = Runtime->CreateObject("Board");
    parent.GetTransform().LocalPosition = Vector3(10, 0, 0);
    parent.GetTransform().LocalScale = Vector3(2, 2, 2);
    auto& mover = Model<ScaledRootMotAnimComponent>();
    Engine::Transform& body = mover.Owner().GetTransform();
    body.SetParent(&parent.GetTransform());
    body.LocalPosition = Vector3(1, 0, 0);
    mover.RootMotionClip = Walk(2.0f, {0, 0, 2}, 90.0f);
    const auto pose = mover.SampleAnimationAtTime(1.0f);
    EXPECT_NEAR(pose.Position.z, 1.0f, 1e-5f);
    EXPECT_NEAR(pose.Rotation.EulerAngles().y, 45.0f, 1e-3f);
    EXPECT_EQ(body.Parent(), &parent.GetTransform());
    // The body's world x is still 10 + 2 * 1 = 12, from the parent's position and scale and its
    // own local x of 1.
    EXPECT_NEAR(body.Position().x, 12.0f, 1e-5f);
    EXPECT_NEAR(body.LocalScale.x, 1.0f, 1e-6f);
}

TEST_F(PlayersTest, AOneShotRemovesItselfInTheFrameThatReachesTheEndAndLeavesTheLastPose)
{
    auto& object = Runtime->CreateObject("Prop");
    auto clip = std::make_shared<Engine::AnimationClip>("Flourish", 2.0f);
    // Height rises from 0 to 4 over the two seconds, so the last pose is y = 4.
    clip->SetCurve("", Engine::TransformProperty::LocalPositionY, Engine::AnimationCurve::Linear(0, 0, 2, 4));
    auto& oneshot = object.AddComponent<OneshotAnimationComponent>();
    oneshot.PlayAnimation(clip);
    const std::string name(oneshot.PlayableGraph().Name());
    // rfind from position 0 tests for a prefix. The 36 characters after it are checked for their
    // number and not their content.
    EXPECT_EQ(name.rfind("Oneshot_Prop_Flourish_", 0), 0u);
    EXPECT_EQ(name.size(), std::string("Oneshot_Prop_Flourish_").size() + 36);
    EXPECT_EQ(oneshot.PlayableGraph().UpdateMode(), Engine::GraphUpdateMode::Manual);
    // A copy of the graph handle, kept because the component and the reference to it are gone by
    // the time validity is checked.
    const Engine::AnimationGraph graph = oneshot.PlayableGraph();
    Run(1.5, 0.5);
    EXPECT_NE(object.GetComponent<OneshotAnimationComponent>(), nullptr);
    // Three frames have reached 1.5 s with the component still present. This one reaches exactly 2
    // s, and the removal must show without a further frame.
    Frame(0.5);
    EXPECT_EQ(object.GetComponent<OneshotAnimationComponent>(), nullptr);
    EXPECT_FALSE(graph.IsValid());
    EXPECT_NEAR(object.GetTransform().LocalPosition.y, 4.0f, 1e-5f);
}

// Runs the same steps with and without a delay; where the two differ, the expectation is computed
// from the delay itself.
TEST_F(PlayersTest, ADelayedClipStartsAfterItsDelayAndAtOnceWithoutOne)
{
    const ClipPtr clip = Clip("Idle", 1.0f, true);
    for (const float delay : {0.0f, 0.35f})
    {
        auto& object = Runtime->CreateObject("Delayed");
        auto& animator = object.AddComponent<Engine::Animator>();
        auto& delayed = object.AddComponent<PlayDelayedAnimation>(clip, delay);
        Frame(0.1);
        EXPECT_EQ(animator.CullingMode, Engine::AnimatorCullingMode::AlwaysAnimate);
        ASSERT_NE(delayed.AnimComponent(), nullptr);
        EXPECT_EQ(delayed.HasStarted(), delay <= 0.0f) << delay;
        // The first frame does not count towards the delay: 0.3 s after it, 0.35 s has not yet
        // passed, although 0.4 s has been run in total. The next 0.2 s gets past it.
        Run(0.3);
        EXPECT_EQ(delayed.HasStarted(), delay <= 0.0f) << delay;
        Run(0.2);
        EXPECT_TRUE(delayed.HasStarted()) << delay;
        const auto* played = delayed.AnimComponent()->GetClipData(clip, Layer::Default);
        ASSERT_NE(played, nullptr) << delay;
        // One entry means the clip was started once and not again in later frames.
        EXPECT_EQ(played->size(), 1u) << delay;
    }
    // Without an animator the clip still plays, in its first frame's step rather than at its start.
    auto& bare = Runtime->CreateObject("Bare").AddComponent<PlayDelayedAnimation>(clip, 0.0f);
    Frame(0.1);
    EXPECT_TRUE(bare.HasStarted());
    ASSERT_NE(bare.AnimComponent(), nullptr);
    EXPECT_NE(bare.AnimComponent()->GetClipData(clip, Layer::Default), nullptr);
}

// A single entry and a list are both played on the layer passed in, and an empty component removes
// itself in its first frame, leaving the animation component next to it in place.
TEST_F(PlayersTest, StartUpClipsPlayOneAloneOrSeveralTogetherAndNoEntriesRemoveTheComponent)
{
    const ClipPtr idle = Clip("Idle", 1.0f, true);
    const ClipPtr blink = Clip("Blink", 1.0f, true);
    PlayAnimationData light;
    light.endWeight = 0.3f;
    auto& one = Model("One");
    one.Owner().AddComponent<PlaySimpleAnimationOnStart>(
        std::vector<PlaySimpleAnimationOnStart::AnimationComponentFields>{{idle, {}}}, 0.2f, Layer::Oneshot);
    auto& two = Model("Two");
    two.Owner().AddComponent<PlaySimpleAnimationOnStart>(
        std::vector<PlaySimpleAnimationOnStart::AnimationComponentFields>{{idle, {}}, {blink, light}}, 0.0f,
        Layer::Default);
    auto& none = Model("None");
    none.Owner().AddComponent<PlaySimpleAnimationOnStart>();
    Frame(0.1);
    ASSERT_NE(one.GetClipData(idle, Layer::Oneshot), nullptr);
    EXPECT_EQ(one.GetClipData(idle, Layer::Default), nullptr);
    ASSERT_NE(two.GetClipData(blink, Layer::Default), nullptr);
    // The clips keep their own end weights of 0.3 and 1, adding up to 1.3: starting the second
    // neither fades out the first nor rescales it.
    EXPECT_FLOAT_EQ(two.GetClipData(blink, Layer::Default)->front()->Weight(), 0.3f);
    EXPECT_FLOAT_EQ(two.GetClipData(idle, Layer::Default)->front()->Weight(), 1.0f);
    EXPECT_EQ(none.Owner().GetComponent<PlaySimpleAnimationOnStart>(), nullptr);
}

TEST_F(PlayersTest, WakingShowsItsObjectAndATentacleStartsItsBaseIdle)
{
    auto& hidden = Runtime->CreateObject("Glow");
    hidden.SetActive(false);
    Runtime->CreateObject("Holder").AddComponent<ActivateObjectsOnWake>(&hidden);
    // Checked without running a frame, so the object must be shown as soon as the component is
    // added.
    EXPECT_TRUE(hidden.ActiveSelf());

    const ClipPtr idle = Clip("TentacleIdle", 2.0f, true);
    auto& tentacle = Runtime->CreateObject("Tentacle");
    tentacle.AddComponent<Engine::Animator>();
    tentacle.AddComponent<TentacleAnimationStates>(idle);
    Frame(0.1);
    // The test adds no SimpleAnimationComponent itself; finding one after the first frame shows
    // that the states component provides it.
    auto* animation = tentacle.GetComponent<SimpleAnimationComponent>();
    ASSERT_NE(animation, nullptr);
    ASSERT_NE(animation->GetClipData(idle, Layer::Default), nullptr);
}

// The props sit under the holder, outside the model that carries the attacher, so the search has
// to reach beyond the model's own children.
TEST_F(PlayersTest, TentacleJointsAreBoundToThePropTheirFirstTwoNamePartsName)
{
    auto& holder = Runtime->CreateObject("Holder");
    // The return type is spelled out because a lambda would otherwise deduce a plain GameObject
    // and return by value instead of by reference.
    auto make = [this](const std::string& name, Engine::GameObject& parent) -> Engine::GameObject&
    {
        auto& object = Runtime->CreateObject(name);
        object.GetTransform().SetParent(&parent.GetTransform());
        return object;
    };
    Engine::GameObject& left = make("Tentacle_L_Prop", holder);
    Engine::GameObject& single = make("Tip_Prop", holder);
    Engine::GameObject& model = make("Model", make("Props", holder));
    Engine::GameObject& root = make("Root", model);
    // Tentacle_L_03 shortens to Tentacle_L and finds Tentacle_L_Prop, Tip finds Tip_Prop, and
    // Tentacle_R_01 has no prop to match.
    Engine::GameObject& three = make("Tentacle_L_03", root);
    Engine::GameObject& bare = make("Tip", root);
    Engine::GameObject& lost = make("Tentacle_R_01", root);
    model.AddComponent<TentaclePropAttacher>();
    Frame(0.1);
    struct Case
    {
        Engine::GameObject* Joint;
        Engine::GameObject* Prop;
    };
    for (const Case c : {Case{&three, &left}, Case{&bare, &single}, Case{&lost, nullptr}})
    {
        const auto* constraint = c.Joint->GetComponent<Engine::ParentConstraint>();
        ASSERT_NE(constraint, nullptr) << c.Joint->Name();
        EXPECT_TRUE(constraint->ConstraintActive) << c.Joint->Name();
        EXPECT_TRUE(constraint->Locked) << c.Joint->Name();
        // A joint without a prop still gets an active, locked constraint, but with no source, so
        // the source checks below must be skipped for it.
        if (c.Prop == nullptr)
        {
            EXPECT_EQ(constraint->SourceCount(), 0) << c.Joint->Name();
            continue;
        }
        ASSERT_EQ(constraint->SourceCount(), 1) << c.Joint->Name();
        EXPECT_EQ(constraint->GetSourceTransform(0), &c.Prop->GetTransform()) << c.Joint->Name();
        EXPECT_FLOAT_EQ(constraint->GetSourceWeight(0), 1.0f) << c.Joint->Name();
    }
    // Whatever follows the second underscore is cut off. With a single underscore the whole name
    // is the key, even when the part before it is empty.
    EXPECT_EQ(TentaclePropAttacher::PropKey("A_B_C_D"), "A_B");
    EXPECT_EQ(TentaclePropAttacher::PropKey("A_B"), "A_B");
    EXPECT_EQ(TentaclePropAttacher::PropKey("_x"), "_x");
}

} // namespace
} // namespace Ruvadi::Animation::Playback
