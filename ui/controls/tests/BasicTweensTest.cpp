// The small sequences: fades that jump to their start value at Setup, wait and fade; the gradient and the fader
// that report their finish at once; moves, scales, waits and alpha fades rebuilt at each play; the alpha on/off
// tween whose unsupported operations fail as not implemented; wrong-typed values.

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIGradient.h"
#include "ui/controls/tests/TweenSequenceTestKit.h"
#include "ui/controls/tweens/AlphaFadeSequence.h"
#include "ui/controls/tweens/AlphaTween.h"
#include "ui/controls/tweens/CanvasGroupFadeTween.h"
#include "ui/controls/tweens/FaderTween.h"
#include "ui/controls/tweens/ImageFadeTween.h"
#include "ui/controls/tweens/ImageGradientTween.h"
#include "ui/controls/tweens/MoveToTween.h"
#include "ui/controls/tweens/ScaleToTween.h"
#include "ui/controls/tweens/WaitForTimeTweenSequence.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace Ruvadi::UI::Controls::Tweens
{
namespace
{

// Runs the tween sequences frame by frame in a small scene and compares alpha, position, scale and
// finish counts with what their times call for. The tests share one scene, one object and one
// image; a test adds its sequence to an object, gives it fields or contextual data, calls Setup
// where the sequence is built there, then Play with a callback, and steps the clock. The scene's
// counter callback raises Finished, which runs on through a test, so a second play is checked
// against the count left by the first.
class BasicTweens : public testing::Test
{
protected:
    [[nodiscard]] float Alpha() const { return m_image.Color().a; }

    // Must stay declared before m_object and m_image: members are initialised in declaration
    // order, and both references are taken out of the scene.
    Testing::SequenceScene m_scene;
    Engine::GameObject& m_object = m_scene.Object("object");
    Engine::Image& m_image = m_object.AddComponent<Engine::Image>();
};

TEST_F(BasicTweens, AnImageFadeJumpsAtSetupWaitsAndFades)
{
    auto& fade = m_object.AddComponent<ImageFadeTween>();
    fade.fadeImage = &m_image;
    // At 0.125 s a frame the wait takes two frames and the fade four, so the play ends on the
    // sixth.
    ASSERT_TRUE(fade.SetContextualData({{"fade_duration", 0.5f}, {"wait_before_fade", 0.25f}}));
    ASSERT_TRUE(fade.Setup());
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    m_scene.Settle();
    // These 0.5 s would pass the wait and reach the middle of the fade if Setup had started the
    // clock.
    m_scene.Frames(4, 0.125);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f); // built, not played

    ASSERT_TRUE(fade.Play(m_scene.Counter()));
    m_scene.Settle();
    m_scene.Frames(2, 0.125);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f); // the wait
    m_scene.Frames(2, 0.125);
    // At 0.5 s the fade is 0.25 s into its 0.5 s. Alpha is held only between its ends, so the
    // shape of the curve does not matter here.
    EXPECT_GT(Alpha(), 0.0f);
    EXPECT_LT(Alpha(), 1.0f);
    EXPECT_EQ(m_scene.Finished, 0);
    m_scene.Frames(2, 0.125);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_EQ(m_scene.Finished, 1);
}

// Float settings are taken as the seconds they were written as: fades of 0.2, 0.4 and 0.6 s end on the 8th, 16th
// and 24th frame of 0.025 s, not a frame later.
TEST_F(BasicTweens, FadesEndOnTheFrameTheirDurationReaches)
{
    // Widened to double, each of these floats lies slightly above its decimal: 0.2f is about
    // 0.200000003. Compared raw with eight steps of 0.025 s it would need a ninth frame.
    for (const float duration : {0.2f, 0.4f, 0.6f})
    {
        SCOPED_TRACE(duration);
        auto& fade = m_scene.Object("fade").AddComponent<ImageFadeTween>();
        fade.fadeImage = &m_image;
        fade.fadeDuration = duration;
        // The passes share one image, which the pass before left at full alpha; Setup brings it
        // back to the start value.
        ASSERT_TRUE(fade.Setup());
        int frames = 0;
        bool finished = false;
        ASSERT_TRUE(fade.Play([&] { finished = true; }));
        m_scene.Settle();
        // The limit turns a finish that never comes into a wrong count instead of an endless loop.
        while (!finished && frames < 100)
        {
            m_scene.Frame(0.025);
            ++frames;
        }
        // Rounded, because the float quotient can land just below the whole number and a plain
        // cast would then lose a frame.
        EXPECT_EQ(frames, static_cast<int>(std::lround(duration / 0.025f)));
    }
}

TEST_F(BasicTweens, AFadeOutStartsFromItsOwnValueAndResetDiscardsIt)
{
    auto& group = m_object.AddComponent<Engine::CanvasGroup>();
    auto& fade = m_object.AddComponent<CanvasGroupFadeTween>();
    fade.canvasGroup = &group;
    // 0.3 is neither end of the fade, so the 1 read after Setup can only come from the jump.
    group.SetAlpha(0.3f);
    ASSERT_TRUE(fade.SetContextualData({{"fade_in", false}, {"fade_duration", 0.25f}}));
    ASSERT_TRUE(fade.Setup());
    EXPECT_FLOAT_EQ(group.Alpha(), 1.0f);
    ASSERT_TRUE(fade.Stop()); // does nothing
    ASSERT_TRUE(fade.Play(m_scene.Counter()));
    m_scene.Settle();
    m_scene.Frames(2, 0.125);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.0f);
    EXPECT_EQ(m_scene.Finished, 1);

    // Without a new Setup, a play after Reset plays nothing.
    ASSERT_TRUE(fade.Reset());
    EXPECT_FALSE(fade.Timeline().IsActive());
    ASSERT_TRUE(fade.Play(m_scene.Counter()));
    m_scene.Frames(4, 0.1);
    // The 1 is still that of the first play. Play returned success with nothing to run, so its
    // success does not promise a callback.
    EXPECT_EQ(m_scene.Finished, 1);
}

// A fade built in Setup plays nothing without one: the element's time-out ends the wait.
TEST_F(BasicTweens, AFadePlayedWithoutSetupPlaysNothing)
{
    auto& fade = m_object.AddComponent<ImageFadeTween>();
    fade.fadeImage = &m_image;
    // Half alpha would show a jump to either end, and the 1.25 s below are far longer than the
    // default fade of 0.2 s.
    m_image.SetColor(Engine::Color{1, 1, 1, 0.5f});
    ASSERT_TRUE(fade.Play(m_scene.Counter()));
    m_scene.Settle();
    m_scene.Frames(10, 0.125);
    EXPECT_FLOAT_EQ(Alpha(), 0.5f);
    EXPECT_EQ(m_scene.Finished, 0);
}

TEST_F(BasicTweens, FadeValuesOfAnotherTypeFailAndChangeNothing)
{
    auto& fade = m_object.AddComponent<ImageFadeTween>();
    // fade_in has its right type, yet fadeIn stays true below: one wrong value rejects the whole
    // set. An integer is not converted to a float.
    const auto wrong = fade.SetContextualData({{"fade_in", false}, {"fade_duration", std::int32_t{2}}});
    ASSERT_FALSE(wrong);
    EXPECT_NE(wrong.Error().Message.find("fade_duration"), std::string::npos);
    EXPECT_TRUE(fade.fadeIn);
    EXPECT_FLOAT_EQ(fade.fadeDuration, 0.2f);
}

TEST_F(BasicTweens, TheGradientSetsItsColoursAndFinishesWithinPlay)
{
    auto& gradient = m_object.AddComponent<Engine::UIGradient>();
    auto& tween = m_object.AddComponent<ImageGradientTween>();
    tween._uiGradient = &gradient;
    const Engine::Color red{1, 0, 0, 1};
    const Engine::Color blue{0, 0, 1, 1};
    ASSERT_TRUE(tween.SetContextualData({{"gradient_color1", red}, {"gradient_color4", blue}}));
    // A Vector3 is not taken for a colour, although it has three components.
    EXPECT_FALSE(tween.SetContextualData({{"gradient_color2", Engine::Vector3{1, 1, 1}}}));
    ASSERT_TRUE(tween.Play(m_scene.Counter()));
    // No frame has run since Play, so the callback was called inside it.
    EXPECT_EQ(m_scene.Finished, 1);
    EXPECT_EQ(gradient.Color1(), red);
    EXPECT_EQ(gradient.Color2(), Engine::Color::White());
    EXPECT_EQ(gradient.Color4(), blue);
}

TEST_F(BasicTweens, TheFaderFinishesWithoutWaitingForTheFade)
{
    auto& fader = m_object.AddComponent<FaderTween>();
    fader._faderImage = &m_image;
    fader._fadeDuration = 1.0f;
    fader._clearColor = Engine::Color{1, 1, 1, 1}; // replaced at Setup
    ASSERT_TRUE(fader.SetContextualData({{"OPEN", true}}));
    m_image.SetColor(Engine::Color{0, 0, 0, 1});
    ASSERT_TRUE(fader.Setup());
    ASSERT_TRUE(fader.Play(m_scene.Counter()));
    m_scene.Settle();
    // A tenth of the 1 s fade: the finish is already counted while alpha is still high. The ten
    // frames after it bring the total to 1.1 s, past the end.
    m_scene.Frame(0.1);
    EXPECT_EQ(m_scene.Finished, 1);
    EXPECT_GT(Alpha(), 0.5f); // the fade has hardly begun
    m_scene.Frames(10, 0.1);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    EXPECT_EQ(fader._clearColor, (Engine::Color{0, 0, 0, 0}));
    // Still 1: the end of the fade itself does not report a second time.
    EXPECT_EQ(m_scene.Finished, 1);

    // Closing jumps to the curtain; a play long after Setup reports the finish at once.
    ASSERT_TRUE(fader.SetContextualData({{"OPEN", false}}));
    ASSERT_TRUE(fader.Setup());
    m_scene.Settle();
    m_scene.Frames(2, 0.1);
    // Reached before Play and after only 0.2 s of a fader set to 1 s, so closing does not fade.
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    ASSERT_TRUE(fader.Play(m_scene.Counter()));
    EXPECT_EQ(m_scene.Finished, 2);
    EXPECT_FALSE(fader.SetContextualData({{"OPEN", std::int32_t{1}}}));
}

TEST_F(BasicTweens, MovesGoWhereTheTargetIsAtEachPlay)
{
    auto& mover = m_scene.Object("mover");
    auto& target = m_scene.Object("target");
    auto& move = m_object.AddComponent<MoveToTween>();
    move.objectToMove = &mover.GetTransform();
    move.target = &target.GetTransform();
    target.GetTransform().LocalPosition = {100, 0, 0};
    ASSERT_TRUE(move.Play(m_scene.Counter()));
    m_scene.Settle();
    // The duration is left at its default: after 0.5 s the mover is half way to 100, after 1 s it
    // is there.
    m_scene.Frames(2, 0.25);
    EXPECT_NEAR(mover.GetTransform().Position().x, 50.0f, 1e-3f);
    m_scene.Frames(2, 0.25);
    EXPECT_FLOAT_EQ(mover.GetTransform().Position().x, 100.0f);
    EXPECT_EQ(m_scene.Finished, 1);

    // The new end replaces the x of 100 for the next play. No Setup is needed between, as the move
    // is built in Play.
    ASSERT_TRUE(move.SetContextualData({{"EndPos", Engine::Vector3{0, 40, 0}}}));
    ASSERT_TRUE(move.Play(m_scene.Counter()));
    m_scene.Settle();
    m_scene.Frames(4, 0.25);
    EXPECT_EQ(mover.GetTransform().Position(), (Engine::Vector3{0, 40, 0}));
    EXPECT_EQ(m_scene.Finished, 2);
    EXPECT_FALSE(move.SetContextualData({{"EndPos", Engine::Vector2{1, 1}}}));
}

TEST_F(BasicTweens, EndPosWithoutATargetMakesOne)
{
    auto& mover = m_scene.Object("mover");
    auto& move = m_object.AddComponent<MoveToTween>();
    move.objectToMove = &mover.GetTransform();
    ASSERT_TRUE(move.SetContextualData({{"EndPos", Engine::Vector3{5, 6, 7}}}));
    // Stops the test on null, since the next line dereferences the target. It exists as soon as
    // the data is set, before any play.
    ASSERT_NE(move.target, nullptr);
    EXPECT_EQ(move.target->Position(), (Engine::Vector3{5, 6, 7}));
}

TEST_F(BasicTweens, ScalesWaitsAndAlphaFadesFinishAfterTheirTimes)
{
    auto& rect = m_scene.Object("rect").AddComponent<Engine::RectTransform>();
    auto& scale = m_object.AddComponent<ScaleToTween>();
    scale.objectToScale = &rect;
    scale.scaleSize = {2, 2, 2};
    auto& wait = m_object.AddComponent<WaitForTimeTweenSequence>();
    wait._time = 0.5f;
    auto& alpha = m_object.AddComponent<AlphaFadeSequence>();
    alpha._image = &m_image;
    alpha._toValue = 0.5f;
    int scaled = 0;
    int waited = 0;
    int faded = 0;
    // Each sequence has its own counter on the shared clock: the alpha fade is done by 0.25 s, the
    // wait at 0.5 s, and the scale, on its default time, between 0.5 s and 1 s.
    ASSERT_TRUE(scale.Play([&] { ++scaled; }));
    ASSERT_TRUE(wait.Play([&] { ++waited; }));
    ASSERT_TRUE(alpha.Play([&] { ++faded; }));
    m_scene.Settle();
    m_scene.Frame(0.25);
    EXPECT_EQ(faded, 1);
    EXPECT_FLOAT_EQ(Alpha(), 0.5f);
    EXPECT_EQ(waited, 0);
    m_scene.Frame(0.25);
    EXPECT_EQ(waited, 1);
    EXPECT_EQ(scaled, 0);
    m_scene.Frames(2, 0.25);
    EXPECT_EQ(scaled, 1);
    // The scale set through the RectTransform arrives on the transform of the object that owns it.
    EXPECT_EQ(rect.Owner().GetTransform().LocalScale, (Engine::Vector3{2, 2, 2}));
}

// Kill with completion jumps to the end without the callbacks inside the timeline: the finish is the control's
// to report.
TEST_F(BasicTweens, AStoppedWaitEndsWithoutItsFinish)
{
    auto& wait = m_object.AddComponent<WaitForTimeTweenSequence>();
    wait._time = 5.0f;
    ASSERT_TRUE(wait.Play(m_scene.Counter()));
    m_scene.Settle();
    m_scene.Frame(0.25);
    ASSERT_TRUE(wait.Stop());
    EXPECT_FALSE(wait.Timeline().IsActive());
    // 7.5 s more, well past the 5 s wait, so a timeline that had survived Stop would have reported
    // by now.
    m_scene.Frames(30, 0.25);
    EXPECT_EQ(m_scene.Finished, 0);
}

TEST_F(BasicTweens, TheAlphaTweenPlaysForwardAndBackAndRefusesWhatItDoesNotOffer)
{
    auto& alpha = m_object.AddComponent<AlphaTween>();
    alpha._image = &m_image;
    alpha._tweenOn = true;
    m_image.SetColor(Engine::Color{1, 1, 1, 0});
    ASSERT_TRUE(alpha.Setup());
    ASSERT_TRUE(alpha.Play(m_scene.Counter()));
    m_scene.Settle();
    m_scene.Frames(3, 0.1);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_EQ(m_scene.Finished, 1);

    const auto data = alpha.SetContextualData({{"fade_in", true}});
    const auto stop = alpha.Stop();
    EXPECT_TRUE(ITweenSequence::IsNotImplemented(data));
    EXPECT_TRUE(ITweenSequence::IsNotImplemented(stop));
    // The refused calls leave the image as the play left it.
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);

    // Here Reset plays back to alpha 0 over the next frames, where the canvas group fade discards
    // its timeline; the play after it therefore needs no new Setup.
    ASSERT_TRUE(alpha.Reset());
    m_scene.Frames(3, 0.1);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    ASSERT_TRUE(alpha.Play(m_scene.Counter()));
    m_scene.Frames(4, 0.1);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
}

TEST_F(BasicTweens, ADestroyedSequenceKillsItsTimelineWithoutCallingBack)
{
    auto& holder = m_scene.Object("holder");
    auto& wait = holder.AddComponent<WaitForTimeTweenSequence>();
    wait._time = 0.5f;
    ASSERT_TRUE(wait.Play(m_scene.Counter()));
    // Taken before the holder is destroyed: wait refers to a component that goes with it, while
    // the handle can still be asked.
    const Engine::SequenceHandle timeline = wait.Timeline();
    m_scene.Runtime().Destroy(holder);
    // 1 s is twice the wait, enough for a surviving timeline to call back.
    m_scene.Frames(4, 0.25);
    EXPECT_FALSE(timeline.IsActive());
    EXPECT_EQ(m_scene.Finished, 0);
}

} // namespace
} // namespace Ruvadi::UI::Controls::Tweens
