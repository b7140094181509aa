/*
 * Checks how canvases are placed, scaled, nested and sorted, how screen points map into their
 * rects, and how canvas groups combine. Most tests build a small scene, change its settings and
 * run Frame, because the canvas update in it applies the scaler and places root canvases; sorting
 * and group questions are answered without a frame. Setters that can refuse a value return false,
 * so the setup asserts on them to stop before a wrong scene is measured. Screen points and overlay
 * corners are in pixels, rects in canvas units.
 */
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/tests/UiTestScene.h"

#include <cmath>
#include <limits>
#include <string>

namespace Ruvadi::Engine
{
namespace
{

class CanvasTest : public UiTestScene
{
};

TEST_F(CanvasTest, AnOverlayCanvasMapsItsRectsToScreenPixels)
{
    Canvas& canvas = MakeCanvas();
    auto& scaler = canvas.Owner().AddComponent<CanvasScaler>();
    scaler.SetScaleMode(ScaleMode::ScaleWithScreenSize);
    ASSERT_TRUE(scaler.SetReferenceResolution({540, 1170}));
    RectTransform& row = MakeRect("row", canvas.GetRectTransform());
    // Anchored along the parent's top edge with the pivot at its own top centre: the width is 540
    // - 60 = 480 units, and the top edge lies 740 below the canvas's top, at 585 - 740 = -155.
    ASSERT_TRUE(row.SetAnchors({0, 1}, {1, 1}));
    ASSERT_TRUE(row.SetPivot({0.5f, 1}));
    ASSERT_TRUE(row.SetSizeDelta({-60, 80}));
    ASSERT_TRUE(row.SetAnchoredPosition({0, -740}));
    Frame();

    // Both ratios agree here, 1080 / 540 and 2340 / 1170, so the scale is 2 however width and
    // height are weighed.
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 2.0f);
    EXPECT_EQ(canvas.GetRectTransform()->GetRect(), Rect(-270, -585, 540, 1170));
    // Corner 0 is the lower left and 2 the upper right. With the canvas centre at pixel (540,
    // 1170), the top edge is 1170 - 155 x 2 = 860 and the bottom 80 units lower, at 700; the sides
    // are 540 - 240 x 2 = 60 and 540 + 240 x 2 = 1020.
    const auto corners = row.GetWorldCorners();
    EXPECT_EQ(corners[0], Vector3(60, 700, 0));
    EXPECT_EQ(corners[2], Vector3(1020, 860, 0));

    // Local points count from the pivot: pixel 780 is 80 pixels below the top edge at 860, which
    // is 40 units at scale 2.
    const auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(row, {540, 780}, nullptr);
    ASSERT_TRUE(local.has_value());
    EXPECT_FLOAT_EQ(local->x, 0);
    EXPECT_FLOAT_EQ(local->y, -40);
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(row, {540, 780}, nullptr));
    // Pixel 900 is 40 above the row's top edge.
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(row, {540, 900}, nullptr));
}

TEST_F(CanvasTest, TheCanvasFollowsAScreenChangeInTheNextCanvasUpdate)
{
    Canvas& canvas = MakeCanvas();
    Frame();
    ASSERT_TRUE(Runtime->SetScreen({2340, 1080, 420.0f}));
    Frame();
    // Without a scaler one unit is one pixel. The rect counts from the canvas's centre, which is
    // why the object itself sits at half the screen size.
    EXPECT_EQ(canvas.GetRectTransform()->GetRect(), Rect(-1170, -540, 2340, 1080));
    EXPECT_EQ(canvas.Owner().GetTransform().LocalPosition, Vector3(1170, 540, 0));
}

// A stage placed away from the map, as a cinematic places its own, carries an overlay canvas: the canvas still
// covers the screen, and a rect stretched over it lies on the screen's pixels, not shifted by the stage's pose.
TEST_F(CanvasTest, AnOverlayCanvasUnderAPlacedObjectStillCoversTheScreen)
{
    GameObject& stage = Runtime->CreateObject("stage");
    stage.GetTransform().SetPositionAndRotation({3, 100, -4}, Quaternion::Identity());
    Canvas& canvas = MakeCanvas();
    ASSERT_TRUE(canvas.Owner().GetTransform().SetParent(&stage.GetTransform()));
    RectTransform& button = MakeRect("button", canvas.GetRectTransform());
    // Anchors in opposite corners and a size delta of zero make the button exactly as large as the
    // canvas, so its corners tell where the canvas lies.
    ASSERT_TRUE(button.SetAnchors({0, 0}, {1, 1}));
    ASSERT_TRUE(button.SetSizeDelta({0, 0}));
    Frame();

    const auto corners = button.GetWorldCorners();
    EXPECT_EQ(corners[0], Vector3(0, 0, 0));
    EXPECT_EQ(corners[2], Vector3(1080, 2340, 0));
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(button, {540, 1170}, nullptr));

    // Moved again while it plays: the next canvas update puts the canvas back on the screen.
    stage.GetTransform().SetPositionAndRotation({0, -50, 0}, Quaternion::Identity());
    Frame();
    EXPECT_EQ(button.GetWorldCorners()[0], Vector3(0, 0, 0));
}

// One row of the scale table: the scaler's settings, the screen in pixels and the scale expected
// from them. The reference resolution is the same for all rows and is set in the test body.
struct ScalerCase
{
    const char* Name;
    ScaleMode Mode;
    ScreenMatchMode Match;
    float MatchWeight;
    Vector2 Screen;
    float ExpectedScale;
};

class ScalerModes : public UiTestScene, public testing::WithParamInterface<ScalerCase>
{
};

TEST_P(ScalerModes, ComputesTheScaleFactor)
{
    const ScalerCase& c = GetParam();
    Canvas& canvas = MakeCanvas();
    auto& scaler = canvas.Owner().AddComponent<CanvasScaler>();
    scaler.SetScaleMode(c.Mode);
    ASSERT_TRUE(scaler.SetReferenceResolution({540, 1170}));
    scaler.SetScreenMatchMode(c.Match);
    ASSERT_TRUE(scaler.SetMatchWidthOrHeight(c.MatchWeight));
    // The unit and the density of 288 below are set in each case, but only PhysicalPoints expects
    // a scale drawn from them.
    scaler.SetPhysicalUnit(PhysicalUnit::Points);
    ASSERT_TRUE(Runtime->SetScreen({static_cast<int>(c.Screen.x), static_cast<int>(c.Screen.y), 288.0f}));
    Frame();
    // The tolerance leaves room for rounding, as in the blend of logarithms.
    EXPECT_NEAR(canvas.ScaleFactor(), c.ExpectedScale, 1e-4);
}

// On the 2340 x 1080 screen the width ratio is 2340 / 540 = 4.33 and the height ratio 1080 / 1170
// = 0.92. Weight 0 takes the first, weight 1 the second, and 0.5 gives the root of their product,
// which is 2. Expand takes the smaller ratio, so the whole reference area fits; Shrink takes the
// larger.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScalerModes,
    testing::Values(
        ScalerCase{"PortraitWidth",
                   ScaleMode::ScaleWithScreenSize,
                   ScreenMatchMode::MatchWidthOrHeight,
                   0,
                   {1080, 2340},
                   2.0f},
        ScalerCase{"LandscapeWidth",
                   ScaleMode::ScaleWithScreenSize,
                   ScreenMatchMode::MatchWidthOrHeight,
                   0,
                   {2340, 1080},
                   2340.0f / 540},
        ScalerCase{"LandscapeHeight",
                   ScaleMode::ScaleWithScreenSize,
                   ScreenMatchMode::MatchWidthOrHeight,
                   1,
                   {2340, 1080},
                   1080.0f / 1170},
        // The blend of logarithms: the geometric mean of the two ratios.
        ScalerCase{"LandscapeHalfway",
                   ScaleMode::ScaleWithScreenSize,
                   ScreenMatchMode::MatchWidthOrHeight,
                   0.5f,
                   {2340, 1080},
                   std::sqrt((2340.0f / 540) * (1080.0f / 1170))},
        ScalerCase{"LandscapeExpand",
                   ScaleMode::ScaleWithScreenSize,
                   ScreenMatchMode::Expand,
                   0,
                   {2340, 1080},
                   1080.0f / 1170},
        ScalerCase{
            "LandscapeShrink", ScaleMode::ScaleWithScreenSize, ScreenMatchMode::Shrink, 0, {2340, 1080}, 2340.0f / 540},
        ScalerCase{
            "ConstantPixels", ScaleMode::ConstantPixelSize, ScreenMatchMode::MatchWidthOrHeight, 0, {2340, 1080}, 1.0f},
        // 288 dots per inch over 72 points per inch.
        ScalerCase{"PhysicalPoints",
                   ScaleMode::ConstantPhysicalSize,
                   ScreenMatchMode::MatchWidthOrHeight,
                   0,
                   {1080, 2340},
                   4.0f}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(CanvasTest, AZeroReferenceResolutionScalesOneWithOneError)
{
    Canvas& canvas = MakeCanvas();
    auto& scaler = canvas.Owner().AddComponent<CanvasScaler>();
    scaler.SetScaleMode(ScaleMode::ScaleWithScreenSize);
    // The setter accepts zeros, as they are finite; the refusal comes when the scale is worked
    // out.
    ASSERT_TRUE(scaler.SetReferenceResolution({0, 0}));
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1.0f);
    // Two frames have run, yet the error is logged once, so a bad setting does not fill the log
    // frame after frame.
    EXPECT_EQ(LinesContaining("ReferenceResolution refused"), 1);
    EXPECT_FALSE(scaler.SetScaleFactor(std::numeric_limits<float>::quiet_NaN()));
    // The canvas itself refuses a zero scale at once.
    EXPECT_FALSE(canvas.SetScaleFactor(0.0f));
}

TEST_F(CanvasTest, ACameraCanvasFillsTheViewAtItsPlaneDistance)
{
    GameObject& cameraObject = Runtime->CreateObject("Main Camera");
    cameraObject.AddComponent<Camera>();
    auto camera = cameraObject.GetComponentShared<Camera>();
    // Half of 90 degrees has a tangent of 1, so the view reaches as far up and down from its
    // centre as the plane is away.
    camera->FieldOfView = 90.0f;
    cameraObject.GetTransform().LocalPosition = Vector3(0, 0, -10);

    Canvas& canvas = MakeCanvas();
    canvas.SetRenderMode(RenderMode::ScreenSpaceCamera);
    // The camera stands at z = -10, so a distance of 10 puts the canvas on the plane z = 0.
    ASSERT_TRUE(canvas.SetPlaneDistance(10));
    canvas.SetWorldCamera(camera);
    Frame();

    // At 10 metres a 90 degree view is 20 metres high: the canvas's 2340 units span it.
    RectTransform& canvasRect = *canvas.GetRectTransform();
    const auto corners = canvasRect.GetWorldCorners();
    // The lower left and upper left corners give the height: 10 below and 10 above the camera's
    // axis.
    EXPECT_NEAR(corners[0].y, -10.0f, 1e-3);
    EXPECT_NEAR(corners[1].y, 10.0f, 1e-3);
    EXPECT_NEAR(corners[0].z, 0.0f, 1e-4);
    EXPECT_EQ(canvas.EventCamera(), camera.get());

    RectTransform& child = MakeRect("child", &canvasRect);
    ASSERT_TRUE(child.SetSizeDelta({200, 200}));
    const auto centre = RectTransformUtility::ScreenPointToLocalPointInRectangle(child, {540, 1170}, camera.get());
    ASSERT_TRUE(centre.has_value());
    EXPECT_NEAR(centre->x, 0, 1e-2);
    EXPECT_NEAR(centre->y, 0, 1e-2);
    // 100 pixels right of and above the screen's centre. Since 2340 units span 2340 pixels, that
    // is 100 units each way, the upper right corner of the 200 x 200 child.
    const auto corner = RectTransformUtility::ScreenPointToLocalPointInRectangle(child, {640, 1270}, camera.get());
    ASSERT_TRUE(corner.has_value());
    EXPECT_NEAR(corner->x, 100, 1e-2);
    EXPECT_NEAR(corner->y, 100, 1e-2);
    // The way back: the same corner, projected from the world, must land on the pixel used above.
    const Vector2 back = RectTransformUtility::WorldToScreenPoint(camera.get(), child.GetWorldCorners()[2]);
    EXPECT_NEAR(back.x, 640, 1e-2);
    EXPECT_NEAR(back.y, 1270, 1e-2);
}

TEST_F(CanvasTest, NestedCanvasesTakeTheRootsSortingUnlessTheyOverride)
{
    Canvas& root = MakeCanvas("root");
    root.SetSortingOrder(5);
    RectTransform& inner = MakeRect("inner", root.GetRectTransform());
    Canvas& nested = inner.Owner().AddComponent<Canvas>();
    // The nested canvas keeps its own 50 while the root's 5 applies, so turning the override on
    // later needs no second call.
    nested.SetSortingOrder(50);
    EXPECT_FALSE(nested.IsRootCanvas());
    EXPECT_EQ(&nested.RootCanvas(), &root);
    EXPECT_EQ(nested.EffectiveSortingOrder(), 5);
    nested.SetOverrideSorting(true);
    EXPECT_EQ(nested.EffectiveSortingOrder(), 50);
    RectTransform& leaf = MakeRect("leaf", &inner);
    EXPECT_EQ(Canvas::Of(leaf.Owner()), &nested);
    // A disabled canvas is passed over when an object looks for its canvas, and the search goes on
    // to the root.
    nested.SetEnabled(false);
    EXPECT_EQ(Canvas::Of(leaf.Owner()), &root);
}

// A tree built on its own (a toast's document: a plain root, a canvas below it) and then put under a scaled screen
// canvas: its canvas was placed as a root while alone and takes its own stretched rect back once nested, at the
// screen canvas's width rather than the screen's pixels.
TEST_F(CanvasTest, ACanvasPlacedAloneTakesBackItsOwnRectWhenNested)
{
    ASSERT_TRUE(Runtime->SetScreen({1440, 2560, 420.0f}));
    Canvas& screen = MakeCanvas("screen");
    auto& scaler = screen.Owner().AddComponent<CanvasScaler>();
    scaler.SetScaleMode(ScaleMode::ScaleWithScreenSize);
    ASSERT_TRUE(scaler.SetReferenceResolution({1080, 2340}));
    // Expand takes the smaller of 1440 / 1080 = 1.333 and 2560 / 2340 = 1.094, so the screen
    // canvas is 1316.25 x 2340 units and its width differs from the 1440 pixels. That difference
    // is what tells a nested rect from one still placed as a root.
    scaler.SetScreenMatchMode(ScreenMatchMode::Expand);
    Frame();
    const Rect screenRect = screen.GetRectTransform()->GetRect();

    RectTransform& box = MakeRect("box");
    ASSERT_TRUE(box.SetAnchors({0, 0}, {1, 1}));
    ASSERT_TRUE(box.SetSizeDelta({0, 0}));
    RectTransform& inner = MakeRect("inner", &box);
    ASSERT_TRUE(inner.SetAnchors({0, 0}, {1, 1}));
    ASSERT_TRUE(inner.SetSizeDelta({-96, -20}));
    Canvas& nested = inner.Owner().AddComponent<Canvas>();
    EXPECT_TRUE(nested.IsRootCanvas());
    // With no canvas above it the new one is a root at once and has the screen's width, not the
    // stretched size set before; no frame has run since it was added.
    EXPECT_EQ(inner.GetRect().width, 1440);

    box.Owner().GetTransform().SetParent(&screen.Owner().GetTransform());
    Frame();
    EXPECT_FALSE(nested.IsRootCanvas());
    // The anchors and size delta set before the canvas was added must come back, not those of its
    // time as a root.
    EXPECT_EQ(inner.AnchorMin(), Vector2(0, 0));
    EXPECT_EQ(inner.AnchorMax(), Vector2(1, 1));
    EXPECT_EQ(inner.SizeDelta(), Vector2(-96, -20));
    EXPECT_EQ(inner.Owner().GetTransform().LocalScale, Vector3(1, 1, 1));
    // 1316.25 - 96 = 1220.25 units; a width left over from the time as a root would be 1440.
    EXPECT_FLOAT_EQ(inner.GetRect().width, screenRect.width - 96);
    EXPECT_FLOAT_EQ(inner.GetRect().height, screenRect.height - 20);
    const auto corners = inner.GetWorldCorners();
    // The margin of 96 is in units and so is scaled: 1440 - 96 x 1.094 is about 1335 pixels.
    EXPECT_NEAR(corners[2].x - corners[0].x, 1440 - 96 * screen.ScaleFactor(), 0.5);

    // Alone again: placed over the screen as a root once more.
    box.Owner().GetTransform().SetParent(nullptr);
    Frame();
    EXPECT_TRUE(nested.IsRootCanvas());
    EXPECT_EQ(inner.GetRect().width, 1440);
}

TEST_F(CanvasTest, CanvasGroupAlphasMultiplyAndFlagsCombine)
{
    Canvas& canvas = MakeCanvas();
    auto& outer = canvas.Owner().AddComponent<CanvasGroup>();
    ASSERT_TRUE(outer.SetAlpha(0.5f));
    RectTransform& panel = MakeRect("panel", canvas.GetRectTransform());
    auto& inner = panel.Owner().AddComponent<CanvasGroup>();
    ASSERT_TRUE(inner.SetAlpha(0.5f));
    RectTransform& leaf = MakeRect("leaf", &panel);

    // 0.5 from the inner group times 0.5 from the outer.
    EXPECT_FLOAT_EQ(CanvasGroup::GroupAlpha(leaf.Owner()), 0.25f);
    outer.SetInteractable(false);
    EXPECT_FALSE(CanvasGroup::AllowsInteraction(leaf.Owner()));
    // Ignoring the parents cuts off both the outer alpha and the outer group's refusal of
    // interaction, leaving the inner 0.5.
    inner.SetIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(CanvasGroup::GroupAlpha(leaf.Owner()), 0.5f);
    EXPECT_TRUE(CanvasGroup::AllowsInteraction(leaf.Owner()));
    inner.SetBlocksRaycasts(false);
    EXPECT_FALSE(CanvasGroup::BlocksHits(leaf.Owner()));
    inner.SetEnabled(false); // a disabled group does not count
    // The same 0.5 as before, but now the outer group's: disabling the inner one drops its alpha,
    // its raycast setting and its cut from the parents together.
    EXPECT_FLOAT_EQ(CanvasGroup::GroupAlpha(leaf.Owner()), 0.5f);
    EXPECT_TRUE(CanvasGroup::BlocksHits(leaf.Owner()));

    EXPECT_FALSE(outer.SetAlpha(std::numeric_limits<float>::infinity()));
    // Infinity is refused, while a finite alpha above 1 is accepted and brought down to 1.
    EXPECT_TRUE(outer.SetAlpha(3.0f));
    EXPECT_FLOAT_EQ(outer.Alpha(), 1.0f);
}

} // namespace
} // namespace Ruvadi::Engine
