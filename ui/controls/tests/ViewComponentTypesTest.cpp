// Documents place the three view components by name with their fields, and each wakes as it would on a template:
// with its values and its node's children in place.

#include "ui/controls/ViewComponentTypes.h"

#include "engine/Camera.h"
#include "engine/RandomSource.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutDocument.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/Text.h"
#include "ui/controls/EnableRandomChildOnEnable.h"
#include "ui/controls/ObjectFloat.h"
#include "ui/controls/ShearTextEffect.h"
#include "ui/controls/tests/TweenSequenceTestKit.h"
#include "ui/framework/controls/UIMainCameraSpaceCanvas.h"
#include "ui/framework/text/LocText.h"

#include <gtest/gtest.h>

#include <string>

namespace Ruvadi::UI::Controls
{
namespace
{

// The order of the nodes matters to the test below: Arrow comes before Hints, so its random draw
// is taken first. Equal minDuration and maxDuration fix the stroke at 2 s whatever that draw
// gives.
constexpr const char* kPanel = R"({"name": "Panel", "components": [{"type": "Canvas"}],
  "children": [
    {"name": "Title", "components": [
      {"type": "RectTransform", "sizeDelta": [400, 100]},
      {"type": "Text", "text": "a", "fontSize": 100},
      {"type": "ShearTextEffect", "ShearAmount": 12}]},
    {"name": "Arrow", "components": [
      {"type": "ObjectFloat", "floatAmount": 40, "minDuration": 2, "maxDuration": 2}]},
    {"name": "Hints", "components": [{"type": "EnableRandomChildOnEnable"}],
     "children": [{"name": "One"}, {"name": "Two"}, {"name": "Three"}]}]})";

// Builds the panel on a runtime whose random source is seeded, then replays the same draws on a
// second source to work out which child should be active. The later checks run one frame and
// compare the float's position and the sheared glyph with values worked out by hand.
TEST(ViewComponentTypes, DocumentsPlaceThemWithTheirFields)
{
    ASSERT_TRUE(AddViewComponentTypes());
    EXPECT_TRUE(AddViewComponentTypes()) << "a second call changes nothing";
    const auto read = Engine::LayoutDocument::Parse(kPanel, "Panel.layout.json");
    ASSERT_NE(read.Document, nullptr) << read.Error;

    Tweens::Testing::SequenceScene scene;
    // Seeding has to come before Build, because the components take their draws as they wake in
    // it.
    scene.Runtime().Extension<Engine::RandomSource>().Seed(5);
    // The same seed gives the same draws, provided that this copy is advanced once for each draw
    // the components made.
    Engine::RandomSource expected(5);
    Engine::GameObject& panel = read.Document->Build(scene.Runtime());

    auto* shear = Engine::LayoutPaths::Find<ShearTextEffect>(panel, "Title");
    ASSERT_NE(shear, nullptr);
    EXPECT_FLOAT_EQ(shear->ShearAmount, 12.0f);
    EXPECT_TRUE(shear->IsListening()) << "it woke with its amount";

    auto* floating = Engine::LayoutPaths::Find<ObjectFloat>(panel, "Arrow");
    ASSERT_NE(floating, nullptr);
    EXPECT_FLOAT_EQ(floating->floatAmount, 40.0f);
    // With both limits at 2 the duration is 2 whatever was drawn, which makes the position check
    // further down exact.
    EXPECT_FLOAT_EQ(floating->FloatDuration(), 2.0f);
    EXPECT_TRUE(floating->Sequence().IsPlaying());

    Engine::GameObject* hints = Engine::LayoutPaths::FindObject(panel, "Hints");
    ASSERT_NE(hints, nullptr);
    ASSERT_NE(hints->GetComponent<EnableRandomChildOnEnable>(), nullptr);
    (void)expected.Value(); // the float, earlier in the document, drew its duration first
    // The cast drops the fraction: a draw of 0.5 gives 1.5 and so index 1, the child named Two.
    const auto picked = static_cast<std::size_t>(expected.Value() * 3.0);
    // Checks the picked child and the other two, so a component that left several active would
    // fail as well.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(hints->GetTransform().Children()[i]->Owner().ActiveSelf(), i == picked) << i;

    scene.Settle();
    // 1 s of the 2 s stroke is a progress of 0.5, which a quadratic ease turns into 0.25, and 0.25
    // of the float amount 40 is the 10 expected below.
    scene.Frame(1.0); // half a stroke, easing in: a quarter of the way
    EXPECT_NEAR(floating->Owner().GetTransform().LocalPosition.y, 10.0f, 1e-3f);
    const auto* text = Engine::LayoutPaths::Find<Engine::Text>(panel, "Title");
    ASSERT_NE(text, nullptr);
    // Guards the read of vertex 0. The 400 wide rect has its left edge at -200 and the lean adds
    // 9.6, so that corner is expected at x = -190.4.
    ASSERT_GE(text->Mesh().CurrentVertCount(), 6);
    // The top of "a" (80 above its baseline) leans by 12 % of that.
    EXPECT_NEAR(text->Mesh().GetVert(0).Position.x, -200.0f + 0.12f * 80.0f, 1e-3f);
}

// The document names no camera, so the one found on the canvas can only have come from the
// runtime, where it is created before the hud is built.
TEST(ViewComponentTypes, ACameraSpaceCanvasFollowsTheMainCamera)
{
    // Each test registers the types itself, so it can run alone or after the others; a repeated
    // call still returns true.
    ASSERT_TRUE(AddViewComponentTypes());
    const auto read = Engine::LayoutDocument::Parse(
        R"({"name": "Hud", "components": [{"type": "Canvas", "renderMode": "ScreenSpaceCamera"},
            {"type": "UIMainCameraSpaceCanvas"}]})",
        "Hud.layout.json");
    ASSERT_NE(read.Document, nullptr) << read.Error;
    Tweens::Testing::SequenceScene scene;
    Engine::GameObject& camera = scene.Runtime().CreateObject("Main Camera");
    camera.AddComponent<Engine::Camera>();
    Engine::GameObject& hud = read.Document->Build(scene.Runtime());
    scene.Frame(0.1);
    ASSERT_NE(hud.GetComponent<Framework::UIMainCameraSpaceCanvas>(), nullptr);
    EXPECT_EQ(hud.GetComponent<Engine::Canvas>()->WorldCamera(), camera.GetComponent<Engine::Camera>());
}

// The test sets up no text for the key, so the key itself is expected in place of the "template"
// written in the document.
TEST(ViewComponentTypes, ALocTextShowsItsKeyOnItsText)
{
    ASSERT_TRUE(AddViewComponentTypes());
    const auto read = Engine::LayoutDocument::Parse(
        R"({"name": "Label", "components": [{"type": "Text", "text": "template"}, {"type": "LocText", "key": "UI.Title"}]})",
        "Label.layout.json");
    ASSERT_NE(read.Document, nullptr) << read.Error;
    Tweens::Testing::SequenceScene scene;
    Engine::GameObject& label = read.Document->Build(scene.Runtime());
    ASSERT_NE(label.GetComponent<Framework::Text::LocText>(), nullptr);
    EXPECT_EQ(label.GetComponent<Engine::Text>()->GetText(), "UI.Title");
}

// Field names are matched by case: floatamount is not floatAmount. The mistake is reported by
// Parse, with no document returned, so nothing can be built from it.
TEST(ViewComponentTypes, TheirFieldsAreChecked)
{
    ASSERT_TRUE(AddViewComponentTypes());
    const auto read = Engine::LayoutDocument::Parse(
        R"({"name": "P", "components": [{"type": "ObjectFloat", "floatamount": 4}]})", "P.layout.json");
    EXPECT_EQ(read.Document, nullptr);
    EXPECT_NE(read.Error.find("ObjectFloat: field 'floatamount' is unknown"), std::string::npos) << read.Error;
}

} // namespace
} // namespace Ruvadi::UI::Controls
