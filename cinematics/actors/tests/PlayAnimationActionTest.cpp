/*
 * Ticks PlayAnimationAction frame by frame and checks the attributes it writes. Most tests write
 * into a Recorder; the last two write into a mesh actor's instance, where OnTickStart and
 * OnTickDone enclose the action ticks of each frame. A test sets the fields of the action
 * component, calls InstantiateAction for a fresh run and ticks that, counting from the first frame
 * it is given. A second is 30 frames, so the 2-second clip lasts 60, the number behind most
 * expectations.
 */
#include "cinematics/PlayAnimationAction.h"

#include "cinematics/actors/tests/ActorTestKit.h"
#include "engine/AnimationClip.h"

#include <gtest/gtest.h>

#include <any>
#include <map>
#include <memory>
#include <optional>

namespace Ruvadi::Cinematics::Actors
{
namespace
{

// Keeps the last value written per attribute.
class Recorder final : public IAttributeList
{
public:
    // Reading with [] adds a missing attribute as 0, so a test that must tell unwritten from zero
    // checks empty() instead.
    std::map<Attribute, float> Floats;
    std::map<Attribute, std::any> Objects;
    std::optional<Engine::Vector3> Position;

    void Set(Attribute attribute, float value) override { Floats[attribute] = value; }
    void Set(Attribute attribute, Engine::Vector3 value) override
    {
        // Other Vector3 attributes are dropped, so Position has a value only if that very
        // attribute was written.
        if (attribute == Attribute::Position)
            Position = value;
    }
    void Set(Attribute /*attribute*/, Engine::Vector4 /*value*/) override {}
    void Set(Attribute /*attribute*/, Engine::Quaternion /*value*/) override {}
    void Set(Attribute attribute, const std::any& value) override { Objects[attribute] = value; }
    // The getters answer zero or empty and not what was recorded, so an action cannot read its own
    // writes back from here.
    [[nodiscard]] float GetFloat(Attribute /*attribute*/) const override { return 0.0f; }
    [[nodiscard]] Engine::Vector3 GetVector3(Attribute /*attribute*/) const override { return {}; }
    [[nodiscard]] Engine::Vector4 GetVector4(Attribute /*attribute*/) const override { return {}; }
    [[nodiscard]] Engine::Quaternion GetQuaternion(Attribute /*attribute*/) const override { return {}; }
    [[nodiscard]] std::any GetObject(Attribute /*attribute*/) const override { return {}; }
    // Null has two causes: the attribute was never written, or the value written to it holds no
    // clip.
    [[nodiscard]] AnimationClipRef Clip(Attribute attribute) const
    {
        const auto found = Objects.find(attribute);
        return found != Objects.end() ? ClipFromAttribute(found->second) : nullptr;
    }
};

class PlayAnimationActionTest : public ActorTest
{
protected:
    AnimationClipRef TwoSeconds = std::make_shared<Engine::AnimationClip>("Wave", 2.0f);
    // One component serves a whole test, so fields set for one case stay set for the next unless
    // they are written again.
    PlayAnimationAction& Action = Root.AddComponent<PlayAnimationAction>();
    Recorder Dest;

    // Ticks frames first..last (inclusive) and answers the state of the last.
    ActionState Run(AbstractActionInstance& instance, int first, int last)
    {
        // Waiting is also the answer when last is below first and nothing is ticked.
        ActionState state = ActionState::Waiting;
        for (int frame = first; frame <= last; ++frame)
            state = Tick(instance, Dest, frame);
        return state;
    }
    // The frame at which the action answers Done, ticking from 0.
    int DoneAt(AbstractActionInstance& instance)
    {
        // The bound ends the search for an action that never finishes; it then answers -1, which
        // matches no expected frame.
        for (int frame = 0; frame < 1000; ++frame)
            if (Tick(instance, Dest, frame) == ActionState::Done)
                return frame;
        return -1;
    }
};

TEST_F(PlayAnimationActionTest, LastsTheClipFromItsOffsetTwiceThatInPingPong)
{
    struct Case
    {
        AnimationWrapMode Wrap;
        int Duration;
        int Offset;
        int DoneFrame;
    };
    // The clip has 60 frames. From offset 10, Once has 50 left and PingPong plays those there and
    // back, 100. Loop without a duration ends after one pass, at 60. A duration above 0 replaces
    // the clip's length, hence 25.
    const Case cases[] = {
        {AnimationWrapMode::Once, 0, 10, 50},
        {AnimationWrapMode::PingPong, 0, 10, 100},
        {AnimationWrapMode::Loop, 0, 0, 60},
        {AnimationWrapMode::Once, 25, 0, 25},
    };
    for (const Case& c : cases)
    {
        Action._clip = TwoSeconds;
        Action._wrapMode = c.Wrap;
        Action._duration = c.Duration;
        Action._frameOffset = c.Offset;
        auto instance = Action.InstantiateAction();
        EXPECT_EQ(DoneAt(*instance), c.DoneFrame) << static_cast<int>(c.Wrap) << " " << c.Duration;
    }
}

TEST_F(PlayAnimationActionTest, WritesTheClipTimeByWrapMode)
{
    struct Case
    {
        AnimationWrapMode Wrap;
        int Frame; // frames after the first step; no offset
        float Seconds;
    };
    // At frame 70 PingPong has gone 60 forward and 10 back, which is clip frame 50; at 130 a full
    // round of 120 is over and it is at 10. Loop writes 75 frames as 2.5 s, past the clip's 2 s,
    // without wrapping.
    const Case cases[] = {
        {AnimationWrapMode::PingPong, 70, 50.0f / 30.0f}, {AnimationWrapMode::PingPong, 130, 10.0f / 30.0f},
        {AnimationWrapMode::Loop, 75, 75.0f / 30.0f},     {AnimationWrapMode::Once, 59, 59.0f / 30.0f},
        {AnimationWrapMode::ClampForever, 0, 0.0f},
    };
    for (const Case& c : cases)
    {
        Action._clip = TwoSeconds;
        Action._wrapMode = c.Wrap;
        // Longer than any frame in the table, so the action is still running when its time is
        // read.
        Action._duration = 200;
        auto instance = Action.InstantiateAction();
        ASSERT_EQ(Run(*instance, 0, c.Frame), ActionState::Running);
        EXPECT_NEAR(Dest.Floats[Attribute::AnimationTime], c.Seconds, 1e-5f) << c.Frame;
    }
    // Once and ClampForever hold the clip's end.
    for (const AnimationWrapMode wrap : {AnimationWrapMode::Once, AnimationWrapMode::ClampForever})
    {
        Action._wrapMode = wrap;
        auto instance = Action.InstantiateAction();
        // The clip and the duration of 200 are left from the loop above. Frame 80 would be 2.67 s,
        // and the written time stops at 2.
        Run(*instance, 0, 80);
        EXPECT_FLOAT_EQ(Dest.Floats[Attribute::AnimationTime], 2.0f);
    }
}

TEST_F(PlayAnimationActionTest, FadesInByTheWeightAndOutAsThePreviousClip)
{
    Action._clip = TwoSeconds;
    Action._duration = 60;
    Action._fadeInFrames = 10;
    Action._fadeOutFrames = 15;
    Action._startPosition = Engine::Vector3{1.0f, 0.0f, 2.0f};
    auto instance = Action.InstantiateAction();
    // The first tick comes at frame 100 to show that the action counts from there and not from 0:
    // the fade-in ends at 110 and the action at 160.
    ASSERT_EQ(Tick(*instance, Dest, 100), ActionState::Running);
    EXPECT_EQ(Dest.Position, Action._startPosition);
    EXPECT_FLOAT_EQ(Dest.Floats[Attribute::AnimationWeight], 0.0f);
    EXPECT_EQ(Dest.Clip(Attribute::Animation), TwoSeconds);
    EXPECT_FLOAT_EQ(Dest.Floats[Attribute::RootMotion], 1.0f);
    Run(*instance, 101, 105);
    // 5 of the 10 fade-in frames have passed, so the weight is 5 / 10.
    EXPECT_FLOAT_EQ(Dest.Floats[Attribute::AnimationWeight], 0.5f);
    Run(*instance, 106, 110);
    EXPECT_FLOAT_EQ(Dest.Floats[Attribute::AnimationWeight], 1.0f);
    // The fade-out takes the last 15 of 60 frames, so 144 is the last frame before it.
    EXPECT_EQ(Run(*instance, 111, 144), ActionState::Running);
    // From frame 45 after the first step the clip is handed over as the previous clip.
    EXPECT_EQ(Tick(*instance, Dest, 145), ActionState::Ending);
    EXPECT_EQ(Dest.Clip(Attribute::PreviousAnimation), TwoSeconds);
    // Emptying this slot as the clip moves to the previous one leaves it free for an action that
    // fades in over the same frames.
    EXPECT_EQ(Dest.Clip(Attribute::Animation), nullptr);
    EXPECT_NEAR(Dest.Floats[Attribute::PreviousAnimationTime], 45.0f / 30.0f, 1e-5f);
    EXPECT_EQ(Run(*instance, 146, 159), ActionState::Ending);
    EXPECT_EQ(Tick(*instance, Dest, 160), ActionState::Done);
}

TEST_F(PlayAnimationActionTest, WithoutAClipItIsDoneAtOnceAndWritesNothing)
{
    auto instance = Action.InstantiateAction();
    EXPECT_EQ(Tick(*instance, Dest, 0), ActionState::Done);
    EXPECT_TRUE(Dest.Floats.empty());
    EXPECT_TRUE(Dest.Objects.empty());
    EXPECT_FALSE(Dest.Position.has_value());
}

TEST_F(PlayAnimationActionTest, WithTheTargetsDurationItEndsWhenItsTargetIsDoneAndOnlyThen)
{
    // The target: a long play of its own on another action object.
    auto& walk = Runtime.CreateObject("Walk").AddComponent<PlayAnimationAction>();
    walk._clip = std::make_shared<Engine::AnimationClip>("Walk", 100.0f);
    // Ends the walk at frame 20, far short of its 100-second clip, so the two possible ends, 20
    // and 60, cannot be mixed up.
    walk._duration = 20;
    Action._clip = TwoSeconds;
    // The target stays set in both passes; the flag alone decides whether its end counts.
    Action._target._action = &walk;
    for (const bool useTarget : {true, false})
    {
        Action._useTargetActionDuration = useTarget;
        auto walking = walk.InstantiateAction();
        // The walk's instance has to be known to the playback before Fixup, which is where the
        // action gets to look up its target.
        ASSERT_TRUE(Playback.AddActionInstance(walk, *walking));
        auto instance = Action.InstantiateAction();
        instance->Fixup(Playback);
        // A recorder of its own keeps the walk's writes out of Dest.
        Recorder walkDest;
        int done = -1;
        for (int frame = 0; frame < 100 && done < 0; ++frame)
        {
            (void)Tick(*walking, walkDest, frame);
            // The walk is ticked first, so its end at frame 20 is seen by the action within that
            // same frame.
            if (Tick(*instance, Dest, frame) == ActionState::Done)
                done = frame;
        }
        EXPECT_EQ(done, useTarget ? 20 : 60) << (useTarget ? "the walk's end" : "the clip's own length");
    }
}

TEST_F(PlayAnimationActionTest, TwoPlaysInARowCrossFadeOnAMeshActor)
{
    // The first fades out over the frames in which the second fades in.
    AnimationClipRef idle = std::make_shared<Engine::AnimationClip>("Idle", 4.0f);
    MeshModel model = MakeModel("Hero");
    auto& actor = MeshActorFor(model);
    auto mesh = actor.DoInstantiate(Playback);
    Action._clip = TwoSeconds;
    Action._duration = 30;
    // The first play fades out over frames 20 to 30 and the second is first ticked at 20 with a
    // fade-in of 10, so the two fades cover the same frames.
    Action._fadeOutFrames = 10;
    auto& second = Root.AddComponent<PlayAnimationAction>();
    second._clip = idle;
    second._fadeInFrames = 10;
    second._duration = 30;
    auto first = Action.InstantiateAction();
    auto next = second.InstantiateAction();
    AnimationHelper& helper = *static_cast<AbstractMeshActor::Instance&>(*mesh).Helper();
    // One mesh frame, answering the first action's state. The first is ticked before the second:
    // it empties the Animation slot when its fade begins, and the second then writes its own clip
    // there.
    const auto frame = [&](int f, bool withSecond)
    {
        mesh->OnTickStart();
        const ActionState state = Tick(*first, *mesh, f);
        if (withSecond)
            Tick(*next, *mesh, f);
        mesh->OnTickDone();
        return state;
    };
    for (int f = 0; f < 20; ++f)
        ASSERT_EQ(frame(f, false), ActionState::Running);
    EXPECT_EQ(helper.Clip(), TwoSeconds);
    for (int f = 20; f <= 25; ++f)
        ASSERT_EQ(frame(f, true), ActionState::Ending);
    EXPECT_EQ(helper.Clip(), idle);
    EXPECT_EQ(helper.PreviousClip(), TwoSeconds);
    // The outgoing clip keeps running while it fades: at frame 25 its time is 25 / 30 s and not
    // the 20 / 30 s at which the fade began.
    EXPECT_NEAR(helper.PreviousTime(), 25.0f / 30.0f, 1e-5f);
    EXPECT_FLOAT_EQ(helper.Weight(), 0.5f);
    ASSERT_TRUE(helper.Mixer().IsValid());
    EXPECT_FLOAT_EQ(helper.Mixer().GetInputWeight(0), 0.5f);
    for (int f = 26; f < 30; ++f)
        frame(f, true);
    // The first is done as the second's weight reaches 1: the fade source goes.
    EXPECT_EQ(frame(30, true), ActionState::Done);
    EXPECT_EQ(helper.PreviousClip(), nullptr);
    // The mixer is there for blending two clips only, and with the previous one gone a single clip
    // is left.
    EXPECT_FALSE(helper.Mixer().IsValid());
    EXPECT_EQ(helper.Clip(), idle);
    mesh->Dispose();
}

TEST_F(PlayAnimationActionTest, RootMotionMovesTheModelThroughItsPosition)
{
    auto walk = std::make_shared<Engine::AnimationClip>("Walk", 2.0f);
    walk->SetRootMotion(Engine::Vector3{0.0f, 0.0f, 3.0f}, 0.0f);
    MeshModel model = MakeModel("Hero");
    auto mesh = MeshActorFor(model).DoInstantiate(Playback);
    Action._clip = walk;
    // One more than the last ticked frame, so the action is still running at frame 30 and that
    // frame's motion counts too.
    Action._duration = 31;
    auto instance = Action.InstantiateAction();
    for (int frame = 0; frame <= 30; ++frame)
    {
        mesh->OnTickStart();
        Tick(*instance, *mesh, frame);
        mesh->OnTickDone();
    }
    // The first frame only starts the clip; the next 30 walk one second at 3 m/s.
    EXPECT_NEAR(mesh->GetVector3(Attribute::Position).z, 3.0f, 1e-3f);
    // The model's transform has to follow the attribute, not just the stored value.
    EXPECT_NEAR(mesh->GetRootGameObject()->GetTransform().LocalPosition.z, 3.0f, 1e-3f);
    // Without root motion the model stays.
    Action._applyRootMotion = false;
    auto still = Action.InstantiateAction();
    // Taken before the new run, which puts the model back at the start position with its first
    // step.
    const Engine::Vector3 before = mesh->GetVector3(Attribute::Position);
    for (int frame = 0; frame <= 10; ++frame)
    {
        mesh->OnTickStart();
        Tick(*still, *mesh, frame);
        mesh->OnTickDone();
    }
    EXPECT_EQ(mesh->GetVector3(Attribute::Position), Action._startPosition);
    // Shows that the model really was elsewhere, so the equality above comes from the new run and
    // not from a model that never moved.
    EXPECT_NE(before, Action._startPosition);
}

} // namespace
} // namespace Ruvadi::Cinematics::Actors
