// The shear: amounts within 0.1 of 1 leave the text as it is; others move each visible character's top vertices
// by amount % of its height above the baseline and its bottom vertices by amount % of its depth below it, on every
// build of the text, and disabling the effect stands the text up again.

#include "ui/controls/ShearTextEffect.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/controls/tests/TweenSequenceTestKit.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace Ruvadi::UI::Controls
{
namespace
{

// The box font at size 100: each code point 50 wide, 80 above its baseline and 20 below. The text's rect is
// 400 x 100 around the origin, so its first line's baseline is at 50 - 80 = -30 and "a" spans x -200 to -150.
constexpr float kAscent = 80.0f;
constexpr float kDescent = 20.0f;

class Shear : public testing::Test
{
protected:
    Shear()
    {
        m_canvas.AddComponent<Engine::Canvas>();
        auto& rect = m_label.AddComponent<Engine::RectTransform>();
        (void)rect.SetSizeDelta({400.0f, 100.0f});
        (void)m_text.SetFontSize(100.0f);
        m_text.SetText("a b");
    }
    ShearTextEffect& AddShear(float amount)
    {
        m_label.SetActive(false);
        auto& shear = m_label.AddComponent<ShearTextEffect>();
        shear.ShearAmount = amount;
        m_label.SetActive(true);
        m_scene.Frame(0.0);
        return shear;
    }
    // A shear of 1.2 on an object of its own, given the label's text by hand.
    ShearTextEffect& AddShearElsewhere(Engine::GameObject& other)
    {
        other.SetActive(false);
        auto& shear = other.AddComponent<ShearTextEffect>();
        shear.ShearAmount = 1.2f;
        shear._text = &m_text;
        other.SetActive(true);
        m_scene.Frame(0.0);
        return shear;
    }
    [[nodiscard]] float X(std::size_t vertex) const { return m_text.Mesh().Vertices().at(vertex).Position.x; }

    Tweens::Testing::SequenceScene m_scene;
    Engine::GameObject& m_canvas = m_scene.Object("canvas");
    Engine::GameObject& m_label = m_scene.Object("label", &m_canvas);
    Engine::Text& m_text = m_label.AddComponent<Engine::Text>();
};

TEST_F(Shear, AmountsNearOneLeaveTheTextUpright)
{
    auto& shear = AddShear(1.0f);
    for (const float amount : {1.05f, 0.95f, 1.09f, 1.0f})
    {
        SCOPED_TRACE(amount);
        shear.SetEnabled(false);
        shear.ShearAmount = amount;
        shear.SetEnabled(true);
        m_text.SetText(m_text.GetText() + "a"); // a build, which a listener would slant
        m_scene.Frame(0.0);
        EXPECT_FALSE(shear.IsListening());
        EXPECT_FLOAT_EQ(X(0), -200.0f); // upper left of "a"
        EXPECT_FLOAT_EQ(X(4), -200.0f); // lower left
        EXPECT_FLOAT_EQ(X(1), -150.0f); // upper right
    }
}

struct SlantCase
{
    float Amount;
};

class Slants : public Shear, public testing::WithParamInterface<SlantCase>
{
};

TEST_P(Slants, EveryVisibleCharacterLeansByItsHeights)
{
    const float amount = GetParam().Amount;
    auto& shear = AddShear(amount);
    EXPECT_TRUE(shear.IsListening());
    const float s = amount * 0.01f;
    const float top = s * kAscent;
    const float bottom = -s * kDescent;
    // "a": upper left, upper right, lower right, lower right, lower left, upper left.
    const std::vector<float> a = {-200 + top, -150 + top, -150 + bottom, -150 + bottom, -200 + bottom, -200 + top};
    for (std::size_t v = 0; v < a.size(); ++v)
        EXPECT_NEAR(X(v), a[v], 1e-4f) << "vertex " << v;
    // The space is a point on the baseline and stays there; "b" leans like "a".
    for (std::size_t v = 6; v < 12; ++v)
        EXPECT_FLOAT_EQ(X(v), -150.0f) << "vertex " << v;
    EXPECT_NEAR(X(12), -100 + top, 1e-4f);
    EXPECT_NEAR(X(16), -100 + bottom, 1e-4f);
    // The lean is the amount's share of the character's height, top against bottom.
    EXPECT_NEAR(X(0) - X(4), s * (kAscent + kDescent), 1e-4f);
    // Heights stay as they were.
    EXPECT_FLOAT_EQ(m_text.Mesh().Vertices()[0].Position.y, 50.0f);
    EXPECT_FLOAT_EQ(m_text.Mesh().Vertices()[4].Position.y, -50.0f);
}

INSTANTIATE_TEST_SUITE_P(Amounts, Slants, testing::Values(SlantCase{1.2f}, SlantCase{12.0f}, SlantCase{-20.0f}));

TEST_F(Shear, ANewTextIsSlantedTooAndDisablingStandsItUp)
{
    auto& shear = AddShear(1.2f);
    m_text.SetText("xy");
    m_scene.Frame(0.0);
    EXPECT_NEAR(X(0), -200 + 0.012f * kAscent, 1e-4f);
    EXPECT_NEAR(X(6), -150 + 0.012f * kAscent, 1e-4f);

    shear.SetEnabled(false);
    m_scene.Frame(0.0);
    EXPECT_FALSE(shear.IsListening());
    EXPECT_FLOAT_EQ(X(0), -200.0f);
    EXPECT_FLOAT_EQ(X(6), -150.0f);

    shear.SetEnabled(true);
    m_scene.Frame(0.0);
    EXPECT_NEAR(X(0), -200 + 0.012f * kAscent, 1e-4f);
}

TEST_F(Shear, LetsGoOfTheTextOnDisableEvenAfterItsAmountChanged)
{
    auto& shear = AddShear(1.2f);
    shear.ShearAmount = 1.0f; // by the amount alone it would seem never to have listened
    shear.SetEnabled(false);
    EXPECT_FALSE(shear.IsListening());
    m_scene.Frame(0.0);
    EXPECT_FLOAT_EQ(X(0), -200.0f);
}

TEST_F(Shear, AnEffectDestroyedBeforeItsTextIsNoLongerCalled)
{
    auto& other = m_scene.Object("other", &m_canvas);
    AddShearElsewhere(other);
    ASSERT_NEAR(X(0), -200 + 0.012f * kAscent, 1e-4f);
    m_scene.Runtime().Destroy(other);
    m_scene.Frame(0.0);
    m_text.SetText("abc"); // builds again; a listener left behind would run on a freed effect
    m_scene.Frame(0.0);
    EXPECT_FLOAT_EQ(X(0), -200.0f);
}

TEST_F(Shear, ATextGivenByHandIsTheOneSlanted)
{
    const auto& shear = AddShearElsewhere(m_scene.Object("other", &m_canvas));
    EXPECT_TRUE(shear.IsListening());
    EXPECT_NEAR(X(0), -200 + 0.012f * kAscent, 1e-4f);
}

TEST_F(Shear, WithoutATextItWaitsQuietly)
{
    auto& bare = m_scene.Object("bare", &m_canvas);
    auto& shear = bare.AddComponent<ShearTextEffect>();
    shear.ShearAmount = 5.0f;
    bare.SetActive(false);
    bare.SetActive(true);
    EXPECT_FALSE(shear.IsListening());
}

} // namespace
} // namespace Ruvadi::UI::Controls
