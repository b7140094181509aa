/*
 * Drives a scroll view through scripted pointer and wheel input and through direct setters, then
 * reads where its content ended up. SetUp builds the view once per test, Play queues a script and
 * runs frames so that the script reaches the view, and Y reads the content's anchored height
 * offset. With 1400 of content in a 400 view, that offset runs from 0 at the top to 1000 at the
 * bottom, and most expected numbers follow from this range. Scripts are timed in runtime frame
 * numbers, so the frame SetUp runs counts towards them.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputState.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/tests/UiTestScene.h"

#include <cmath>
#include <limits>

namespace Ruvadi::Engine
{
namespace
{

// A 400 x 400 vertical view at the screen centre (canvas scale 1) over content of a chosen height, anchored at the
// view's top.
class ScrollRectTest : public UiTestScene
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the helpers below create their objects through
        // Runtime.
        UiTestScene::SetUp();
        Canvas& canvas = MakeCanvas();
        canvas.Owner().AddComponent<GraphicRaycaster>();
        RectTransform& view = MakeRect("view", canvas.GetRectTransform());
        (void)view.SetSizeDelta({400, 400});
        // The image gives the raycaster something to hit, so presses and wheel turns over the view
        // reach the ScrollRect on the same object.
        view.Owner().AddComponent<Image>();
        view.Owner().AddComponent<RectMask2D>();
        List = &view.Owner().AddComponent<ScrollRect>();
        List->SetHorizontal(false);
        Content = &MakeRect("content", &view);
        (void)Content->SetAnchors({0, 1}, {1, 1});
        (void)Content->SetPivot({0.5f, 1});
        (void)Content->SetAnchoredPosition({0, 0});
        (void)Content->SetSizeDelta({0, 1400});
        List->SetContent(Content);
        Frame(); // the first frame has no frame time
    }
    // Runs exactly the given number of frames; script events timed after the last of them have not
    // happened yet when this returns.
    void Play(InputScript script, int frames)
    {
        Runtime->Extension<InputState>().Play(std::move(script));
        for (int i = 0; i < frames; ++i)
            Frame();
    }
    [[nodiscard]] float Y() const { return Content->AnchoredPosition().y; }

    ScrollRect* List = nullptr;
    RectTransform* Content = nullptr;
};

TEST_F(ScrollRectTest, TheContentFollowsADragAndGlidesAfterIt)
{
    List->SetMovementType(ScrollRect::MovementType::Clamped);
    // Up 300 pixels over 6 frames from the view's centre; the drag begins with the first move of 50, and the content
    // follows the pointer from there.
    Play(InputScript().Drag(3, 0, {540, 1170}, {540, 1470}, 6), 8);
    const float released = Y();
    // Six moves cover 300 pixels, 50 each. The first only starts the drag, so the content travels
    // 300 - 50 = 250.
    EXPECT_NEAR(released, 250, 1e-3);
    EXPECT_GT(List->Velocity().y, 0);
    Frame();
    Frame();
    EXPECT_GT(Y(), released); // inertia carries it on
    // Two hundred frames are enough for the glide to die out; the velocity must then be exactly
    // zero, not merely small.
    for (int i = 0; i < 200; ++i)
        Frame();
    EXPECT_EQ(List->Velocity().y, 0);
    EXPECT_LE(Y(), 1000.001f); // clamped: 1400 of content in a 400 view
}

TEST_F(ScrollRectTest, APressStopsAMovingView)
{
    ASSERT_TRUE(List->SetVelocity({0, 2000}));
    Frame();
    EXPECT_GT(Y(), 0);
    // Play runs one frame, which delivers the press. The release is two frames later and is not
    // reached, so the pointer is still down for both checks below.
    Play(InputScript().Down(Runtime->FrameCount() + 1, 0, {540, 1170}).Up(Runtime->FrameCount() + 3, 0), 1);
    EXPECT_EQ(List->Velocity().y, 0);
    const float stopped = Y();
    Frame();
    EXPECT_FLOAT_EQ(Y(), stopped);
}

TEST_F(ScrollRectTest, AClampedViewStopsAtItsEdgeAndAnElasticOneReturns)
{
    List->SetMovementType(ScrollRect::MovementType::Clamped);
    Play(InputScript().Drag(3, 0, {540, 1170}, {540, 970}, 4), 7); // pulls the top edge down
    EXPECT_FLOAT_EQ(Y(), 0);

    List->SetMovementType(ScrollRect::MovementType::Elastic);
    // Without inertia, the way back to the edge after the release is not mixed with a glide left
    // over from the drag.
    List->SetInertia(false);
    const std::int64_t next = Runtime->FrameCount() + 1;
    Play(InputScript()
             .Down(next, 0, {540, 1170})
             .Move(next + 1, 0, {540, 1120})
             .Move(next + 2, 0, {540, 1070})
             .Move(next + 3, 0, {540, 970}),
         4);
    const float stretched = Y();
    EXPECT_LT(stretched, 0);
    // The move to 1120 starts the drag and the last one ends at 970, so the pointer pulls 1120 -
    // 970 = 150 beyond the edge.
    EXPECT_GT(stretched, -150); // it resists: less than the pointer moved since the drag began
    Play(InputScript().Up(Runtime->FrameCount() + 1, 0), 1);
    for (int i = 0; i < 60; ++i)
        Frame();
    EXPECT_NEAR(Y(), 0, 0.5);
}

TEST_F(ScrollRectTest, TheWheelScrollsBySensitivity)
{
    List->SetMovementType(ScrollRect::MovementType::Clamped);
    ASSERT_TRUE(List->SetScrollSensitivity(2));
    // The mouse is placed over the view a frame before the wheel turns. A turn of -50 at
    // sensitivity 2 moves the content by 100.
    Play(InputScript().MouseMove(3, {540, 1170}).Wheel(4, {0, -50}), 3);
    EXPECT_FLOAT_EQ(Y(), 100);
    // A turn of 500 asks for 1000 back from 100, which would give -900; clamping leaves 0.
    Play(InputScript().MouseMove(Runtime->FrameCount() + 1, {540, 1170}).Wheel(Runtime->FrameCount() + 1, {0, 500}), 1);
    EXPECT_FLOAT_EQ(Y(), 0);
}

TEST_F(ScrollRectTest, NormalisedPositionsReadAndSetAndSmallContentReadsZero)
{
    Frame();
    EXPECT_FLOAT_EQ(List->VerticalNormalizedPosition(), 1); // at the top
    ASSERT_TRUE(List->SetVerticalNormalizedPosition(0));
    // The offset is (1 - position) * 1000, so 0 gives the bottom at 1000 and 0.5 gives 500.
    EXPECT_FLOAT_EQ(Y(), 1000);
    ASSERT_TRUE(List->SetVerticalNormalizedPosition(0.5f));
    EXPECT_FLOAT_EQ(Y(), 500);
    // Values that are not finite are refused with false, and the offset stays at 500.
    EXPECT_FALSE(List->SetVerticalNormalizedPosition(std::numeric_limits<float>::quiet_NaN()));
    EXPECT_FALSE(List->SetVelocity({0, std::numeric_limits<float>::infinity()}));
    EXPECT_FLOAT_EQ(Y(), 500);

    (void)Content->SetSizeDelta({0, 300});
    (void)Content->SetAnchoredPosition({0, 0});
    // Content of 300 in a view of 400 has nothing to scroll. Setting a position is still accepted
    // but moves nothing.
    EXPECT_EQ(List->VerticalNormalizedPosition(), 0);
    ASSERT_TRUE(List->SetVerticalNormalizedPosition(0.7f));
    EXPECT_FLOAT_EQ(Y(), 0);
    // The content is as wide as the view, so the horizontal range is zero and a plain division by
    // it would give NaN.
    EXPECT_FALSE(std::isnan(List->HorizontalNormalizedPosition()));
}

TEST_F(ScrollRectTest, AScrollbarStaysInStepBothWays)
{
    RectTransform& barRect = MakeRect("bar", Content->ParentRect());
    (void)barRect.SetSizeDelta({20, 400});
    auto& bar = barRect.Owner().AddComponent<Scrollbar>();
    bar.SetDirection(Scrollbar::Direction::BottomToTop);
    RectTransform& handle = MakeRect("handle", &barRect);
    bar.SetHandleRect(&handle);
    List->SetVerticalScrollbar(&bar);
    Frame();
    // The bar's size is the visible share of the content, 400 / 1400 or about 0.286. At value 1
    // the handle therefore touches the top end.
    EXPECT_NEAR(bar.Size(), 400.0f / 1400.0f, 1e-5);
    EXPECT_FLOAT_EQ(bar.Value(), 1);
    EXPECT_FLOAT_EQ(handle.AnchorMax().y, 1);
    // Setting the bar moves the content at once; no frame runs before the check.
    ASSERT_TRUE(bar.SetValue(0));
    EXPECT_FLOAT_EQ(Y(), 1000);
    EXPECT_NEAR(handle.AnchorMin().y, 0, 1e-6);
}

TEST_F(ScrollRectTest, ScrollbarValuesClampStepAndNotifyOnlyWhenAsked)
{
    RectTransform& barRect = MakeRect("bar");
    auto& bar = barRect.Owner().AddComponent<Scrollbar>();
    int changes = 0;
    bar.OnValueChanged().AddListener([&changes](float) { ++changes; });
    ASSERT_TRUE(bar.SetValue(2));
    EXPECT_FLOAT_EQ(bar.Value(), 1);
    ASSERT_TRUE(bar.SetValueWithoutNotify(0.3f));
    EXPECT_EQ(changes, 1);
    bar.SetNumberOfSteps(3);
    // Three steps allow 0, 0.5 and 1, and 0.3 is nearest to 0.5. The unrounded 0.3 is kept, as it
    // reads back once the steps are gone.
    EXPECT_FLOAT_EQ(bar.Value(), 0.5f);
    bar.SetNumberOfSteps(1); // one step: continuous
    EXPECT_FLOAT_EQ(bar.Value(), 0.3f);
    ASSERT_TRUE(bar.SetSize(0));
    EXPECT_FALSE(bar.SetValue(std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ(changes, 1);
}

} // namespace
} // namespace Ruvadi::Engine
