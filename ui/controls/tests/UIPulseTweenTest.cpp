// The pulse: each cycle fades and grows the image from its start values; the shine plays once on the first cycle
// and not again until a reset; a stop or a reset puts the image back at its original scale.

#include "ui/controls/tweens/UIPulseTween.h"

#include "engine/ui/Image.h"
#include "engine/ui/UIEffect.h"
#include "engine/ui/UIShine.h"
#include "ui/controls/tests/TweenSequenceTestKit.h"

#include <gtest/gtest.h>

namespace Ruvadi::UI::Controls::Tweens
{
namespace
{

// Steps a UIPulseTween by hand and reads the result from the image's scale and alpha, the shine's
// play count and the enabled flags. The fixture wires the tween to its image and shine before a
// test starts. A test then calls SetupTween, PlayTween and Settle in that order, so that the
// frames after them count from the start of the first cycle. With speed and rate both at 0.5, a
// cycle lasts one second, or four frames of 0.25.
class Pulse : public testing::Test
{
protected:
    Pulse()
    {
        m_pulse._pulseImage = &m_image;
        m_pulse._uiShine = &m_shine;
        m_pulse._maxScale = {2.0f, 2.0f, 2.0f};
        // Differs from the starting scale of 1 and the peak of 2, so a reading of 1.5 after a stop
        // or reset shows the restore.
        m_pulse._originalScale = {1.5f, 1.5f, 1.5f};
        m_pulse._fadeMin = 0.0f;
        m_pulse._fadeMax = 1.0f;
        m_pulse._pulseSpeed = 0.5f;
        m_pulse._pulseRate = 0.5f;
        m_shine.SetEnabled(false);
    }
    [[nodiscard]] float Alpha() const { return m_image.Color().a; }
    [[nodiscard]] float ScaleX() const { return m_image.Owner().GetTransform().LocalScale.x; }

    // Comes first because the references below are initialised from it in declaration order.
    Testing::SequenceScene m_scene;
    Engine::GameObject& m_object = m_scene.Object("pulse");
    Engine::Image& m_image = m_scene.Object("image", &m_object).AddComponent<Engine::Image>();
    Engine::GameObject& m_shineObject = m_scene.Object("shine", &m_object);
    Engine::UIShine& m_shine = m_shineObject.AddComponent<Engine::UIShine>();
    Engine::UIEffect& m_effect = m_shineObject.AddComponent<Engine::UIEffect>();
    UIPulseTween& m_pulse = m_object.AddComponent<UIPulseTween>();
};

TEST_F(Pulse, PulsesEveryCycleAndShinesOnce)
{
    m_image.Owner().SetActive(false);
    m_pulse.SetupTween();
    EXPECT_TRUE(m_image.Owner().ActiveSelf());
    EXPECT_FLOAT_EQ(ScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);

    m_pulse.PlayTween();
    m_scene.Settle();
    for (int cycle = 0; cycle < 3; ++cycle)
    {
        SCOPED_TRACE(cycle);
        // Halfway: the linear pulse ease over the tweens' own default ease (OutQuad: 0.75 of the way).
        m_scene.Frame(0.25);
        // 0.25 s of a 0.5 s pulse is 0.5; OutQuad gives 1 - 0.5 * 0.5 = 0.75, so the scale is 1 +
        // 0.75 * (2 - 1) = 1.75.
        EXPECT_NEAR(ScaleX(), 1.75f, 1e-4f);
        EXPECT_NEAR(Alpha(), 0.75f, 1e-4f);
        m_scene.Frame(0.25);
        EXPECT_FLOAT_EQ(ScaleX(), 2.0f);
        EXPECT_FLOAT_EQ(Alpha(), 1.0f);
        m_scene.Frames(2, 0.25); // the rest between cycles
    }
    EXPECT_EQ(m_shine.PlayCount(), 1);
    EXPECT_TRUE(m_pulse.IsShineActive());
    EXPECT_TRUE(m_shine.Enabled());
    EXPECT_FALSE(m_effect.Enabled());
    EXPECT_TRUE(m_pulse.Timeline().IsPlaying());
}

TEST_F(Pulse, AResetLetsTheShinePlayAgain)
{
    m_pulse.SetupTween();
    m_pulse.PlayTween();
    m_scene.Settle();
    // Five frames are 1.25 s, which reaches into the second cycle, so a count of 1 also shows that
    // the shine did not repeat.
    m_scene.Frames(5, 0.25);
    ASSERT_EQ(m_shine.PlayCount(), 1);

    m_pulse.ResetTween();
    EXPECT_FALSE(m_pulse.IsShineActive());
    EXPECT_FALSE(m_shine.Enabled());
    EXPECT_FALSE(m_shine.IsPlaying());
    EXPECT_TRUE(m_effect.Enabled());
    EXPECT_FLOAT_EQ(ScaleX(), 1.5f);

    m_pulse.PlayTween();
    m_scene.Settle();
    m_scene.Frames(5, 0.25);
    EXPECT_EQ(m_shine.PlayCount(), 2);
}

TEST_F(Pulse, AStopEndsTheLoopAtTheOriginalScale)
{
    m_pulse.SetupTween();
    m_pulse.PlayTween();
    m_scene.Settle();
    m_scene.Frame(0.25);
    m_pulse.StopTween();
    EXPECT_FLOAT_EQ(ScaleX(), 1.5f);
    // A whole cycle's worth of time, in which a loop still running would have moved the scale.
    m_scene.Frames(4, 0.25);
    EXPECT_FLOAT_EQ(ScaleX(), 1.5f);
    EXPECT_FALSE(m_pulse.Timeline().IsPlaying());
}

TEST_F(Pulse, WithoutAShineOrWithShineOffNoShinePlays)
{
    // The shine stays assigned, so the flag alone keeps it from playing.
    m_pulse._doShine = false;
    m_pulse.SetupTween();
    m_pulse.PlayTween();
    m_scene.Settle();
    m_scene.Frames(5, 0.25);
    EXPECT_EQ(m_shine.PlayCount(), 0);
    EXPECT_FALSE(m_pulse.IsShineActive());
}

} // namespace
} // namespace Ruvadi::UI::Controls::Tweens
