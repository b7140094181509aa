/*
 * Checks how AnimationHelper turns a previous clip, a current clip, their times and a weight into
 * an animation graph on an Animator, and how AnimatedActorTick wraps one tick of that work. A test
 * writes values through the setters, then calls Apply, which rebuilds the graph after a clip
 * change, evaluates it after a time change, and otherwise leaves it alone; the Rebuilds and
 * Evaluations counters tell these cases apart. With the tick protocol, Start comes before the
 * writes and Done after them, and Done both settles the fade and hands out root motion. Rig types
 * sit beside this path: they matter when jobs are collected at a rebuild and when a position delta
 * is read.
 */
#include "cinematics/AnimationHelper.h"

#include "animation/api/CharacterParams.h"
#include "animation/api/RigData.h"
#include "engine/AnimationClip.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/tween/Animator.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <tuple>
#include <vector>

namespace Ruvadi::Cinematics::Actors
{
namespace
{

using Animation::AnimationRigType;

// The members depend on each other in declaration order: the runtime makes the object, the object
// carries the animator, and the helper takes its address. Destruction runs the other way, so the
// helper goes while its animator still exists. Moving Helper above Anim would hand it the address
// of a reference that is not bound yet.
class AnimationHelperTest : public ::testing::Test
{
protected:
    Engine::Runtime Runtime{std::make_shared<Engine::ManualClock>(), Engine::AppInfo{}, Engine::DeviceInfo{}};
    Engine::GameObject& Model = Runtime.CreateObject("Hero");
    Engine::Animator& Anim = Model.AddComponent<Engine::Animator>();
    AnimationClipRef A = std::make_shared<Engine::AnimationClip>("A", 2.0f);
    AnimationClipRef B = std::make_shared<Engine::AnimationClip>("B", 2.0f);
    AnimationHelper Helper{&Anim};

    // A clip that walks forward at 3 m/s.
    static AnimationClipRef Walk()
    {
        auto clip = std::make_shared<Engine::AnimationClip>("Walk", 2.0f);
        clip->WrapMode = Engine::ClipWrapMode::Loop;
        // All movement is along z, so the tests need to read only that component: half a second
        // gives 1.5, a full second 3.
        clip->SetRootMotion(Engine::Vector3{0.0f, 0.0f, 3.0f}, 0.0f);
        return clip;
    }
};

TEST_F(AnimationHelperTest, BothClipsFeedTheMixerWithTheComplementaryWeights)
{
    Helper.SetPreviousClip(A);
    Helper.SetPreviousTime(0.5f);
    Helper.SetClip(B);
    Helper.SetTime(0.2f);
    Helper.SetWeight(0.3f);
    Helper.Apply();
    ASSERT_TRUE(Helper.Mixer().IsValid());
    EXPECT_EQ(Helper.Mixer().GetInput(0), Helper.PreviousNode());
    EXPECT_EQ(Helper.Mixer().GetInput(1), Helper.CurrentNode());
    // Input 0 is the previous clip and gets what the current clip leaves over: 1 - 0.3 = 0.7. The
    // two always have to add up to one, or the mixed pose would lose strength.
    EXPECT_FLOAT_EQ(Helper.Mixer().GetInputWeight(0), 0.7f);
    EXPECT_FLOAT_EQ(Helper.Mixer().GetInputWeight(1), 0.3f);
    EXPECT_NEAR(Helper.PreviousNode().GetTime(), 0.5, 1e-6);
    EXPECT_NEAR(Helper.CurrentNode().GetTime(), 0.2, 1e-6);
    EXPECT_EQ(Helper.Graph().GetOutput(0).Name(), "Animation");
    EXPECT_EQ(Helper.Graph().GetOutput(0).Source(), Helper.Mixer());
    // In manual mode the clip times come from the helper's own evaluations, not from the frame
    // loop.
    EXPECT_EQ(Helper.Graph().UpdateMode(), Engine::GraphUpdateMode::Manual);
    // Later times cross from where the last evaluation left the clips.
    Helper.SetTime(0.9f);
    Helper.Apply();
    EXPECT_NEAR(Helper.CurrentNode().GetTime(), 0.9, 1e-5);
    // The node keeps both ends of its last step, here 0.2 to 0.9. A rebuild in between would lose
    // the start of that interval.
    EXPECT_NEAR(Helper.CurrentNode().GetPreviousTime(), 0.2, 1e-5);
}

TEST_F(AnimationHelperTest, APreviousClipAloneDrivesTheOutputWhateverTheWeight)
{
    Helper.SetPreviousClip(A);
    // If this weight were used, the previous clip would be left with 0.1. Without a current clip
    // there is nothing to mix, so its node is wired straight to the output and no mixer exists.
    Helper.SetWeight(0.9f);
    Helper.Apply();
    EXPECT_FALSE(Helper.Mixer().IsValid());
    EXPECT_FALSE(Helper.CurrentNode().IsValid());
    EXPECT_EQ(Helper.Graph().GetOutput(0).Source(), Helper.PreviousNode());
}

TEST_F(AnimationHelperTest, EqualWritesNeitherRebuildNorEvaluate)
{
    Helper.SetClip(A);
    Helper.SetTime(0.4f);
    Helper.Apply();
    ASSERT_EQ(Helper.Rebuilds(), 1);
    ASSERT_EQ(Helper.Evaluations(), 1);
    // Comparing the handle later shows that the very same node survived, which the counters alone
    // would not show.
    const Engine::AnimationNode node = Helper.CurrentNode();
    Helper.SetClip(A);
    Helper.SetTime(0.4f);
    // No weight was written before this, and with a single clip the write must still cost neither
    // a rebuild nor an evaluation.
    Helper.SetWeight(1.0f);
    Helper.Apply();
    EXPECT_EQ(Helper.Rebuilds(), 1);
    EXPECT_EQ(Helper.Evaluations(), 1);
    EXPECT_EQ(Helper.CurrentNode(), node);
    // A rig type changes neither.
    ASSERT_TRUE(Helper.SetCurrentRigSource(std::any(AnimationRigType::Tall)));
    Helper.Apply();
    EXPECT_EQ(Helper.Rebuilds(), 1);
    EXPECT_EQ(Helper.Evaluations(), 1);
    // A new time evaluates once, on the same graph.
    Helper.SetTime(0.5f);
    Helper.Apply();
    EXPECT_EQ(Helper.Rebuilds(), 1);
    EXPECT_EQ(Helper.Evaluations(), 2);
}

TEST_F(AnimationHelperTest, NoAnimatorOrNoClipBuildsNothing)
{
    AnimationHelper loose;
    loose.SetClip(A);
    loose.Apply();
    EXPECT_FALSE(loose.Graph().IsValid());
    EXPECT_EQ(loose.GetDeltaPosition(), Engine::Vector3::Zero());
    // This helper does have an animator but no clip. Apply still uses up the pending time write,
    // so the dirty flag is down afterwards although nothing was evaluated.
    Helper.SetTime(1.0f);
    Helper.Apply();
    EXPECT_FALSE(Helper.Graph().IsValid());
    EXPECT_FALSE(Helper.AnimDirty());
    EXPECT_EQ(Helper.Evaluations(), 0);
}

TEST_F(AnimationHelperTest, AfterDisposeGraphUnchangedClipsEvaluateNothing)
{
    Helper.SetClip(A);
    Helper.Apply();
    // Only the graph goes; the clip stays set. The next Apply therefore sees no clip change and
    // builds nothing, and the count stays at the 1 from the first Apply. It takes a different clip
    // to bring a graph back.
    Helper.DisposeGraph();
    EXPECT_FALSE(Helper.Graph().IsValid());
    EXPECT_EQ(Helper.Clip(), A);
    Helper.Apply();
    EXPECT_FALSE(Helper.Graph().IsValid());
    EXPECT_EQ(Helper.Evaluations(), 1);
    Helper.SetClip(B);
    Helper.Apply();
    EXPECT_TRUE(Helper.Graph().IsValid());
}

TEST_F(AnimationHelperTest, ARigPropertyThatIsNoRigTypeIsRefusedAndTheOldValueStays)
{
    // A valid value goes in first, so that each refusal below has something to preserve.
    ASSERT_TRUE(Helper.SetPreviousRigTarget(std::any(AnimationRigType::Monster)));
    // The first three hold nothing, an int and a string: std::any converts nothing, so the stored
    // type must be the enum itself. The last has the right type, but 42 names no rig, so the value
    // has to be checked as well as the type.
    const std::vector<std::any> bad{std::any(), std::any(3), std::any(std::string("Tall")),
                                    std::any(static_cast<AnimationRigType>(42))};
    for (const std::any& value : bad)
    {
        EXPECT_FALSE(Helper.SetPreviousRigTarget(value));
        // The cast throws if another type is stored, so a wrongly accepted int or string would
        // also fail here.
        EXPECT_EQ(std::any_cast<AnimationRigType>(Helper.PreviousRigTarget()), AnimationRigType::Monster);
    }
}

TEST_F(AnimationHelperTest, JobsAreCollectedForTheRigsAtARebuildOnlyInAGame)
{
    std::vector<std::tuple<AnimationHelper::Placement, AnimationRigType, bool>> calls;
    // Notes each request and returns no jobs, so the graph is wired as it would be without a
    // collector. It captures the list by reference, which lets the test clear and reuse it for the
    // second rebuild.
    const auto record =
        [&calls](AnimationHelper::Placement placement, Engine::AnimationGraph graph, AnimationRigType rig, bool defined)
    {
        EXPECT_TRUE(graph.IsValid());
        calls.emplace_back(placement, rig, defined);
        return std::vector<std::shared_ptr<AnimationHelper::Job>>{};
    };
    Helper.CollectPreOutputAnimationJobs = record;
    Helper.CollectPostClipAnimationJobs = record;
    Helper.CurRigTypeDefined = true;
    ASSERT_TRUE(Helper.SetCurrentRigSource(std::any(AnimationRigType::Small)));
    Helper.SetPreviousClip(A);
    Helper.SetClip(B);
    Helper.Apply();
    using P = AnimationHelper::Placement;
    // The comparison covers order too: the request before the output comes first, then one for
    // each clip. Small with true belongs to the current clip, since only its source rig and its
    // defined flag were set; the other two rigs are the helper's defaults.
    const std::vector<std::tuple<P, AnimationRigType, bool>> expected{
        {P::PreOutput, AnimationRigType::Medium, false},
        {P::PostClip, AnimationRigType::Small, true},
        {P::PostClip, AnimationRigType::Child, false},
    };
    EXPECT_EQ(calls, expected);

    calls.clear();
    // The switch is static and so shared by all helpers. It is put back before the checks, or
    // later tests in the same process would collect no jobs.
    AnimationHelper::s_collectJobs = false;
    // A changed clip forces a rebuild, the moment at which jobs would be collected; without it an
    // empty list would prove nothing.
    Helper.SetClip(A);
    Helper.Apply();
    AnimationHelper::s_collectJobs = true;
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(Helper.Graph().IsValid());
    EXPECT_EQ(Helper.Evaluations(), 2);
}

TEST_F(AnimationHelperTest, TickProtocolDropsAFinishedFadeAndKeepsTheOldClipAsFadeSource)
{
    AnimatedActorTick tick;
    Engine::Vector3 position;
    Engine::Quaternion rotation;
    // Set before Start, so that A at 0.6 is what the tick remembers as its starting point.
    Helper.SetClip(A);
    Helper.SetTime(0.6f);
    tick.Start(Helper);
    // A new clip fading in without a named predecessor fades from the clip the tick started with, at its time.
    Helper.SetClip(B);
    Helper.SetTime(0.0f);
    Helper.SetWeight(0.0f);
    EXPECT_FALSE(tick.Done(Helper, position, rotation));
    EXPECT_EQ(Helper.PreviousClip(), A);
    EXPECT_FLOAT_EQ(Helper.PreviousTime(), 0.6f);
    ASSERT_TRUE(Helper.Mixer().IsValid());
    // The weight reaching 1 drops the previous clip and rebuilds with the current one alone in the same tick.
    tick.Start(Helper);
    Helper.SetWeight(1.0f);
    // Whether the model moved does not matter here, only the rebuild that Done performs.
    std::ignore = tick.Done(Helper, position, rotation);
    EXPECT_EQ(Helper.PreviousClip(), nullptr);
    EXPECT_FALSE(Helper.Mixer().IsValid());
    EXPECT_EQ(Helper.Graph().GetOutput(0).Source(), Helper.CurrentNode());
}

TEST_F(AnimationHelperTest, RootMotionMovesOnlyWhileTheSameClipPlaysForward)
{
    Engine::GameObject& stage = Runtime.CreateObject("Stage");
    Model.GetTransform().SetParent(&stage.GetTransform());
    const AnimationClipRef walk = Walk();
    Helper.SetRootMotionActive(true);
    AnimatedActorTick tick;
    Engine::Vector3 position;
    Engine::Quaternion rotation;
    struct Step
    {
        AnimationClipRef Clip;
        float Time;
        bool Moves;
    };
    const std::vector<Step> steps{
        {walk, 0.0f, false}, // the clip changed this tick
        {walk, 0.5f, true},  // forward: 1.5 m
        {walk, 0.2f, false}, // backwards
        {walk, 0.4f, true},  // forward again: 0.6 m
        {A, 0.5f, false},    // another clip
    };
    float travelled = 0.0f;
    for (const Step& step : steps)
    {
        // Done adds to the position passed in, so a step that must not move has to leave the
        // running total exactly as it was.
        const float before = position.z;
        tick.Start(Helper);
        Helper.SetClip(step.Clip);
        Helper.SetTime(step.Time);
        EXPECT_EQ(tick.Done(Helper, position, rotation), step.Moves) << step.Time;
        if (!step.Moves)
            EXPECT_EQ(position.z, before);
        travelled = position.z;
    }
    // Only the two forward steps count: 0.5 s and 0.2 s at 3 m/s give 1.5 + 0.6. The step back
    // from 0.5 to 0.2 is dropped, not subtracted as -0.9.
    EXPECT_NEAR(travelled, 2.1f, 1e-4f);
    // The engine did not move the model by itself (the helper's owner applies the deltas).
    EXPECT_EQ(Model.GetTransform().LocalPosition, Engine::Vector3::Zero());
    Helper.SetRootMotionActive(false);
    EXPECT_EQ(Helper.GetDeltaPosition(), Engine::Vector3::Zero());
    EXPECT_EQ(Helper.GetDeltaRotation(), Engine::Quaternion::Identity());
}

TEST_F(AnimationHelperTest, RootMotionIsScaledBetweenTheCurrentClipsRigsInTheParentsSpace)
{
    auto rigs = std::make_shared<Animation::RigData>();
    rigs->_rigDefinitions[static_cast<int>(AnimationRigType::Tall)].HumanScale = 2.0f;
    rigs->_rigDefinitions[static_cast<int>(AnimationRigType::Small)].HumanScale = 1.0f;
    Runtime.Extension<Animation::CharacterParams>().RigTypeParams = rigs;
    Engine::GameObject& stage = Runtime.CreateObject("Stage");
    stage.GetTransform().LocalScale = Engine::Vector3{2.0f, 2.0f, 2.0f};
    Model.GetTransform().SetParent(&stage.GetTransform());
    Helper.SetRootMotionActive(true);
    Helper.SetClip(Walk());
    // Evaluating at time 0 first fixes the start of the interval; the second Apply then covers one
    // full second, which is 3 m.
    Helper.Apply();
    Helper.SetTime(1.0f);
    Helper.Apply();
    // 3 m in the world is 1.5 in the stage's space; then the rigs' ratio.
    EXPECT_NEAR(Helper.GetDeltaPosition().z, 1.5f, 1e-4f);
    ASSERT_TRUE(Helper.SetCurrentRigSource(std::any(AnimationRigType::Tall)));
    ASSERT_TRUE(Helper.SetCurrentRigTarget(std::any(AnimationRigType::Small)));
    // The factor is source over target, here 2 / 1, which turns 1.5 into 3. No Apply comes in
    // between, so the rigs are looked up when the delta is read.
    EXPECT_NEAR(Helper.GetDeltaPosition().z,
                1.5f * rigs->GetRigFloat(AnimationRigType::Tall, Animation::RigDefKey::HumanScale) /
                    rigs->GetRigFloat(AnimationRigType::Small, Animation::RigDefKey::HumanScale),
                1e-4f);
}

} // namespace
} // namespace Ruvadi::Cinematics::Actors
