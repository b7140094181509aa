// The full-screen roster row: height, tint, portrait scale and side, the name's size, and the bands behind it
// (their count, their ranges and their turn when the portrait is on the right).

#include "ui/screens/FullScreenItemContainerView.h"

#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/RandomSource.h"
#include "engine/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/framework/tests/ControlTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace Ruvadi::UI::Screens
{
namespace
{

// The channels all differ, so a tint with two of them swapped or one dropped fails the comparison.
constexpr Engine::Color kTint{0.2F, 0.4F, 0.6F, 1.0F};

// Builds the row by hand and sets the view's members directly, so no prefab is loaded. Each test
// starts from a row of 600 by 100, a portrait anchored to the left at (80, 5) and a name of size
// 20; the expected figures below derive from these.
class FullScreenItemContainerViewTest : public testing::Test
{
protected:
    FullScreenItemContainerViewTest()
    {
        // A fixed seed makes the bands come out alike on each run, so a range check cannot pass
        // once and fail the next time.
        Scene.Runtime().Extension<Engine::RandomSource>().Seed(7);
        auto& rowRect = Row.AddComponent<Engine::RectTransform>();
        (void)rowRect.SetSizeDelta({600.0F, 100.0F});
        RowRect = &rowRect;
        Portrait = &Scene.Object("portrait", &Row).AddComponent<Engine::RectTransform>();
        (void)Portrait->SetAnchors({0.0F, 0.5F}, {0.0F, 0.5F});
        (void)Portrait->SetAnchoredPosition({80.0F, 5.0F});
        auto& name = Scene.Object("name", &Row);
        name.AddComponent<Engine::RectTransform>();
        Name = &name.AddComponent<Engine::Text>();
        (void)Name->SetFontSize(20.0F);
        Bands = &Scene.Object("bands", &Row).GetTransform();
        Container = &Row.AddComponent<FullScreenItemContainerView>();
        Container->_background = &Row.AddComponent<Engine::Image>();
        Container->_portraitTransform = Portrait;
        Container->_nameText = Name;
        Container->_bandContainer = Bands;
        // The factory returns a bare object, so the scale, position and rotation read from a band
        // in the tests are what Setup gave it.
        Container->m_bandTemplate = std::make_shared<Engine::ObjectTemplate>(
            "band", [](Engine::Runtime& runtime) -> Engine::GameObject& { return runtime.CreateObject("band"); });
    }

    // Has to stay ahead of Row, whose initialiser calls Scene.Object; members are initialised in
    // the order they are declared.
    Framework::Testing::ControlScene Scene;
    Engine::GameObject& Row = Scene.Object("row");
    Engine::RectTransform* RowRect = nullptr;
    Engine::RectTransform* Portrait = nullptr;
    Engine::Text* Name = nullptr;
    Engine::Transform* Bands = nullptr;
    FullScreenItemContainerView* Container = nullptr;
};

TEST_F(FullScreenItemContainerViewTest, APortraitOnTheLeftKeepsItsPlaceAndTheRowTakesItsSizeAndTint)
{
    // The factor 1.5 reaches both the portrait and the name: the scale becomes 1.5 on each axis
    // and the font goes from 20 to 30.
    Container->Setup(240.0F, 1.5F, true, kTint);
    EXPECT_EQ(RowRect->GetRect().height, 240.0F);
    EXPECT_EQ(Container->_background->Color(), kTint);
    EXPECT_EQ(Name->FontSize(), 30.0F);
    EXPECT_EQ(Portrait->Owner().GetTransform().LocalScale, (Engine::Vector3{1.5F, 1.5F, 1.5F}));
    EXPECT_EQ(Portrait->AnchoredPosition(), (Engine::Vector2{80.0F, 5.0F}));
    EXPECT_EQ(Portrait->AnchorMin(), (Engine::Vector2{0.0F, 0.5F}));

    ASSERT_EQ(Bands->Children().size(), 3U);
    for (const auto* band : Bands->Children())
    {
        const Engine::Vector3 scale = band->LocalScale;
        EXPECT_GE(scale.x, 0.2F);
        EXPECT_LE(scale.x, 2.0F);
        // The height lies between 0.2 and half the width, whichever of the two is smaller. A width
        // of 2.0 allows 0.2 to 1.0, but a width of 0.3 allows 0.15 to 0.2, so fixed bounds would
        // fail for narrow bands.
        EXPECT_GE(scale.y, std::fmin(0.2F, scale.x / 2.0F));
        EXPECT_LE(scale.y, std::fmax(0.2F, scale.x / 2.0F));
        // Half the row's width of 600, and on the next line half of 240, the height Setup has just
        // given the row rather than the 100 it began with.
        EXPECT_LE(std::abs(band->LocalPosition.x), 300.0F);
        EXPECT_LE(std::abs(band->LocalPosition.y), 120.0F);
        EXPECT_EQ(band->LocalRotation, Engine::Quaternion::Euler({0.0F, 0.0F, 0.0F}));
    }
}

TEST_F(FullScreenItemContainerViewTest, APortraitOnTheRightIsMirroredAndEveryBandTurnsHalfway)
{
    Container->Setup(200.0F, 1.0F, false, kTint);
    // Mirroring moves both anchors from x = 0 to x = 1 and negates the x offset, 80 to -80; y
    // keeps its 0.5 and 5.
    EXPECT_EQ(Portrait->AnchorMin(), (Engine::Vector2{1.0F, 0.5F}));
    EXPECT_EQ(Portrait->AnchorMax(), (Engine::Vector2{1.0F, 0.5F}));
    EXPECT_EQ(Portrait->AnchoredPosition(), (Engine::Vector2{-80.0F, 5.0F}));
    EXPECT_EQ(Name->Alignment(), Engine::TextAnchor::LowerLeft);
    ASSERT_EQ(Bands->Children().size(), 3U);
    for (const auto* band : Bands->Children())
        EXPECT_EQ(band->LocalRotation, Engine::Quaternion::Euler({0.0F, 180.0F, 0.0F}));
}

TEST_F(FullScreenItemContainerViewTest, EachSetupScalesTheNameAgain)
{
    Container->Setup(100.0F, 2.0F, true, kTint);
    // Setup multiplies the size the text has now, not a remembered first size: 20 becomes 40, then
    // 80. Calling it again with equal arguments is therefore not neutral for the name.
    Container->Setup(100.0F, 2.0F, true, kTint);
    EXPECT_EQ(Name->FontSize(), 80.0F);
}

TEST_F(FullScreenItemContainerViewTest, WithoutAPortraitNothingChanges)
{
    // A null portrait makes Setup leave the row alone altogether: the height stays 100 instead of
    // 240, the font stays 20 and no band is created.
    Container->_portraitTransform = nullptr;
    Container->Setup(240.0F, 1.5F, false, kTint);
    EXPECT_EQ(RowRect->GetRect().height, 100.0F);
    EXPECT_EQ(Name->FontSize(), 20.0F);
    EXPECT_TRUE(Bands->Children().empty());
}

} // namespace
} // namespace Ruvadi::UI::Screens
