// The fills: the image fill jumps to "fill_from" and grows to "fill_to" clamped to 1, a stop jumps to the end and
// reports the finish; the fill by scale grows from (0, 0, 0) to (1, 1, 1) without keys; wrong-typed values fail
// the read and change nothing.

#include "engine/ui/Image.h"
#include "ui/controls/tests/TweenSequenceTestKit.h"
#include "ui/controls/tweens/ImageFillTween.h"
#include "ui/controls/tweens/ImageFillTweenScaled.h"

#include <gtest/gtest.h>

namespace Ruvadi::UI::Controls::Tweens
{
namespace
{

class FillTweens : public testing::Test
{
protected:
    // Both tweens point at the same image, but they change different things: one its fill amount,
    // the other the object's scale. Each test plays just one of them.
    FillTweens()
    {
        m_fill.fillImage = &m_image;
        m_scaled.fillImage = &m_image;
    }

    // The scene must stay the first member: the object and the component references below are
    // initialised from it, in declaration order.
    Testing::SequenceScene m_scene;
    Engine::GameObject& m_object = m_scene.Object("bar");
    Engine::Image& m_image = m_object.AddComponent<Engine::Image>();
    ImageFillTween& m_fill = m_object.AddComponent<ImageFillTween>();
    ImageFillTweenScaled& m_scaled = m_object.AddComponent<ImageFillTweenScaled>();
};

TEST_F(FillTweens, JumpsToTheStartAndGrowsToTheClampedEnd)
{
    ASSERT_TRUE(m_fill.SetContextualData({{"fill_from", 0.2f}, {"fill_to", 1.5f}}));
    ASSERT_TRUE(m_fill.Play(m_scene.Counter()));
    // The jump happens inside Play, before any frame has run.
    EXPECT_FLOAT_EQ(m_image.FillAmount(), 0.2f);
    m_scene.Settle();
    EXPECT_FLOAT_EQ(m_image.FillAmount(), 0.2f);

    // Linear over 1 s: the value after each quarter second.
    for (const float expected : {0.4f, 0.6f, 0.8f})
    {
        m_scene.Frame(0.25);
        EXPECT_NEAR(m_image.FillAmount(), expected, 1e-4f);
        EXPECT_EQ(m_scene.Finished, 0);
    }
    m_scene.Frame(0.25);
    EXPECT_FLOAT_EQ(m_image.FillAmount(), 1.0f);
    EXPECT_EQ(m_scene.Finished, 1);
    // Another second of frames shows that a finished fill doesn't report again.
    m_scene.Frames(4, 0.25);
    EXPECT_EQ(m_scene.Finished, 1);
}

TEST_F(FillTweens, AStopJumpsToTheEndAndReportsTheFinishOnce)
{
    ASSERT_TRUE(m_fill.SetContextualData({{"fill_from", 0.2f}, {"fill_to", 1.5f}}));
    ASSERT_TRUE(m_fill.Play(m_scene.Counter()));
    m_scene.Frame(0.25);
    // Makes sure the fill is still under way, so that the full amount after Stop comes from the
    // jump.
    ASSERT_LT(m_image.FillAmount(), 1.0f);

    ASSERT_TRUE(m_fill.Stop());
    EXPECT_FLOAT_EQ(m_image.FillAmount(), 1.0f);
    EXPECT_EQ(m_scene.Finished, 1);
    m_scene.Frames(4, 0.25);
    EXPECT_EQ(m_scene.Finished, 1);
}

TEST_F(FillTweens, ResetRewindsAndDiscardsTheFill)
{
    ASSERT_TRUE(m_fill.SetContextualData({{"fill_from", 0.2f}, {"fill_to", 0.8f}}));
    ASSERT_TRUE(m_fill.Play(m_scene.Counter()));
    m_scene.Frame(0.5);
    ASSERT_TRUE(m_fill.Reset());
    EXPECT_FLOAT_EQ(m_image.FillAmount(), 0.2f);
    EXPECT_FALSE(m_fill.Timeline().IsActive());
    m_scene.Frames(6, 0.25);
    EXPECT_EQ(m_scene.Finished, 0);
}

TEST_F(FillTweens, AbsentKeysFillFromZeroToZero)
{
    // Starting at 0.7 makes the jump to 0 visible. A fill from 0 to 0 still runs its time and
    // reports its finish.
    m_image.SetFillAmount(0.7f);
    ASSERT_TRUE(m_fill.SetContextualData({}));
    ASSERT_TRUE(m_fill.Play(m_scene.Counter()));
    EXPECT_FLOAT_EQ(m_image.FillAmount(), 0.0f);
    m_scene.Frames(5, 0.25);
    EXPECT_FLOAT_EQ(m_image.FillAmount(), 0.0f);
    EXPECT_EQ(m_scene.Finished, 1);
}

TEST_F(FillTweens, ATimeScaleSpeedsUpTheRunningFill)
{
    m_fill.SetTimeScale(2.0f); // nothing runs yet: no effect, no error
    ASSERT_TRUE(m_fill.SetContextualData({{"fill_from", 0.0f}, {"fill_to", 1.0f}}));
    ASSERT_TRUE(m_fill.Play(m_scene.Counter()));
    m_scene.Settle();
    // Set again now that a timeline runs. At double speed a quarter second covers half the fill,
    // and two quarters complete it.
    m_fill.SetTimeScale(2.0f);
    m_scene.Frame(0.25);
    EXPECT_NEAR(m_image.FillAmount(), 0.5f, 1e-4f);
    m_scene.Frame(0.25);
    EXPECT_FLOAT_EQ(m_image.FillAmount(), 1.0f);
    EXPECT_EQ(m_scene.Finished, 1);
}

TEST_F(FillTweens, TheScaledFillGrowsFromNothingWithoutKeys)
{
    m_object.GetTransform().LocalScale = {0.5f, 0.5f, 0.5f};
    ASSERT_TRUE(m_scaled.SetContextualData({}));
    ASSERT_TRUE(m_scaled.Play(m_scene.Counter()));
    EXPECT_EQ(m_object.GetTransform().LocalScale, (Engine::Vector3{0.0f, 0.0f, 0.0f}));
    m_scene.Settle();

    m_scene.Frame(0.5);
    // The halfway scale is only bounded, not fixed at 0.5, so the test doesn't depend on the
    // curve. Equal x and y show that the axes grow together.
    const Engine::Vector3 half = m_object.GetTransform().LocalScale;
    EXPECT_GT(half.x, 0.0f);
    EXPECT_LT(half.x, 1.0f);
    EXPECT_FLOAT_EQ(half.y, half.x);
    EXPECT_EQ(m_scene.Finished, 0);

    m_scene.Frame(0.5);
    EXPECT_EQ(m_object.GetTransform().LocalScale, (Engine::Vector3{1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(m_scene.Finished, 1);
}

TEST_F(FillTweens, TheScaledFillStopsAtItsEnd)
{
    // The zero on y shows that the start is taken per axis, and the end of 2 that scales, unlike
    // fill amounts, aren't clamped to 1.
    ASSERT_TRUE(
        m_scaled.SetContextualData({{"fill_from", Engine::Vector3{1, 0, 1}}, {"fill_to", Engine::Vector3{2, 2, 2}}}));
    ASSERT_TRUE(m_scaled.Play(m_scene.Counter()));
    EXPECT_EQ(m_object.GetTransform().LocalScale, (Engine::Vector3{1.0f, 0.0f, 1.0f}));
    m_scene.Frame(0.25);
    ASSERT_TRUE(m_scaled.Stop());
    EXPECT_EQ(m_object.GetTransform().LocalScale, (Engine::Vector3{2.0f, 2.0f, 2.0f}));
    EXPECT_EQ(m_scene.Finished, 1);
}

TEST_F(FillTweens, WrongTypedValuesFailAndChangeNothing)
{
    ASSERT_TRUE(m_fill.SetContextualData({{"fill_from", 0.3f}, {"fill_to", 0.6f}}));
    // The 0.1 is a valid float, but the integer beside it isn't converted and fails the whole
    // read. Neither value may be kept, so the play below still runs from 0.3 to 0.6.
    const auto wrong = m_fill.SetContextualData({{"fill_from", 0.1f}, {"fill_to", std::int32_t{1}}});
    ASSERT_FALSE(wrong);
    EXPECT_NE(wrong.Error().Message.find("fill_to"), std::string::npos);
    ASSERT_TRUE(m_fill.Play(m_scene.Counter()));
    EXPECT_FLOAT_EQ(m_image.FillAmount(), 0.3f);
    m_scene.Settle();
    m_scene.Frames(4, 0.25);
    EXPECT_FLOAT_EQ(m_image.FillAmount(), 0.6f);

    // The scaled fill wants 3-vectors: a float under its key is of another type.
    EXPECT_FALSE(m_scaled.SetContextualData({{"fill_from", 0.2f}}));
}

} // namespace
} // namespace Ruvadi::UI::Controls::Tweens
