// The sandbox's test tween sequence: down 255, a pause, a scale to 2 and the finish action; stopping completes it
// with its finish action, resetting puts both objects back.

#include "ui/screens/sandbox/TestTweenSequence.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "ui/controls/tests/TweenSequenceTestKit.h"

#include <gtest/gtest.h>

namespace Ruvadi::UI::Screens::Sandbox
{
namespace
{

// The sequence sits on an object of its own and only points at the two transforms it moves. A test
// advances time through Scene.Frames and then reads the transforms and Scene.Finished directly.
class TestTweenSequenceTest : public testing::Test
{
protected:
    TestTweenSequenceTest()
    {
        First.LocalPosition = Engine::Vector3{10, 100, 0};
        Second.LocalScale = Engine::Vector3{1, 1, 1};
        Sequence.objectToTween1 = &First;
        Sequence.objectToTween2 = &Second;
        Sequence.timeBetweenTweens = 0.5F;
        // With these times a full run takes 1.0 s down, 0.5 s of pause and 1.0 s of scaling: 2.5
        // s, or ten frames of 0.25 s. The frame counts in the tests rest on that sum.
        Sequence.tweenDuration = 1.0F;
    }

    // Scene must stay the first member: the references below are initialised from it in order of
    // declaration, before the constructor body uses them.
    Controls::Tweens::Testing::SequenceScene Scene;
    Engine::Transform& First = Scene.Object("first").GetTransform();
    Engine::Transform& Second = Scene.Object("second").GetTransform();
    TestTweenSequence& Sequence = Scene.Object("sequence").AddComponent<TestTweenSequence>();
};

TEST_F(TestTweenSequenceTest, MovesDownWaitsScalesAndFinishes)
{
    ASSERT_TRUE(Sequence.Setup());
    ASSERT_TRUE(Sequence.Play(Scene.Counter()));
    Scene.Settle();
    Scene.Frames(2, 0.25);
    // Half-way in time, on its way down (the library's default ease, not a straight line).
    EXPECT_LT(First.LocalPosition.y, 100.0F);
    // The end of the move is 100 - 255 = -155, reached after four frames.
    EXPECT_GT(First.LocalPosition.y, -155.0F);
    Scene.Frames(2, 0.25);
    EXPECT_FLOAT_EQ(First.LocalPosition.y, -155.0F);
    EXPECT_FLOAT_EQ(First.LocalPosition.x, 10.0F);
    // The pause: the scale has not begun.
    Scene.Frames(2, 0.25);
    // Six frames make 1.5 s, the very moment the scale is due to begin, hence a tolerance here and
    // not an exact match.
    EXPECT_NEAR(Second.LocalScale.x, 1.0F, 1e-4F);
    EXPECT_EQ(Scene.Finished, 0);
    Scene.Frames(4, 0.25);
    EXPECT_EQ(Second.LocalScale, (Engine::Vector3{2, 2, 2}));
    EXPECT_EQ(Scene.Finished, 1);
}

TEST_F(TestTweenSequenceTest, SetUpItWaitsPausedForPlay)
{
    ASSERT_TRUE(Sequence.Setup());
    Scene.Settle();
    // Twelve frames are 3 s, longer than the whole 2.5 s run, so a sequence that had started by
    // itself would show it here.
    Scene.Frames(12, 0.25);
    EXPECT_EQ(First.LocalPosition, (Engine::Vector3{10, 100, 0}));
    EXPECT_EQ(Second.LocalScale, (Engine::Vector3{1, 1, 1}));
    EXPECT_EQ(Scene.Finished, 0);
}

TEST_F(TestTweenSequenceTest, StoppingBeforeTheEndStillRunsTheFinishAction)
{
    ASSERT_TRUE(Sequence.Setup());
    ASSERT_TRUE(Sequence.Play(Scene.Counter()));
    Scene.Settle();
    // One frame is 0.25 s, well before the scale begins, so Stop has to bring both tweens to their
    // end values.
    Scene.Frames(1, 0.25);
    ASSERT_TRUE(Sequence.Stop());

    EXPECT_EQ(Scene.Finished, 1);
    EXPECT_FLOAT_EQ(First.LocalPosition.y, -155.0F);
    EXPECT_EQ(Second.LocalScale, (Engine::Vector3{2, 2, 2}));
    Scene.Frames(8, 0.25);
    EXPECT_EQ(Scene.Finished, 1) << "a completed sequence finishes once";
}

TEST_F(TestTweenSequenceTest, ResetPutsBothObjectsBackAndAReplayRunsAgain)
{
    ASSERT_TRUE(Sequence.Setup());
    ASSERT_TRUE(Sequence.Play(Scene.Counter()));
    // Stopping without a single frame in between gives the first finish; the replay below adds the
    // second, which makes the 2 at the end.
    ASSERT_TRUE(Sequence.Stop());
    ASSERT_TRUE(Sequence.Reset());
    EXPECT_EQ(First.LocalPosition, (Engine::Vector3{10, 100, 0}));
    EXPECT_EQ(Second.LocalScale, (Engine::Vector3{1, 1, 1}));

    ASSERT_TRUE(Sequence.Play(Scene.Counter()));
    Scene.Settle();
    Scene.Frames(10, 0.25);
    EXPECT_FLOAT_EQ(First.LocalPosition.y, -155.0F);
    EXPECT_EQ(Second.LocalScale, (Engine::Vector3{2, 2, 2}));
    EXPECT_EQ(Scene.Finished, 2);
}

TEST_F(TestTweenSequenceTest, WithoutItsObjectsItRefusesToPlay)
{
    auto& bare = Scene.Object("bare").AddComponent<TestTweenSequence>();
    EXPECT_FALSE(bare.Setup());
    EXPECT_FALSE(bare.Play(Scene.Counter()));
    // Only Setup and Play report the absent objects. Stop, Reset and SetContextualData still
    // return true, and no finish is counted.
    EXPECT_TRUE(bare.Stop());
    EXPECT_TRUE(bare.Reset());
    EXPECT_TRUE(bare.SetContextualData({{"EndPos", Engine::Vector3{1, 1, 1}}}));
    Scene.Frames(4, 0.25);
    EXPECT_EQ(Scene.Finished, 0);
}

} // namespace
} // namespace Ruvadi::UI::Screens::Sandbox
