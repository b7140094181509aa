/*
 * Checks the finger gestures built on top of the raw input: taps, swipes, pinches, twists and
 * selecting objects by finger. The fixture subscribes to the GestureSystem before a test starts
 * and turns its callbacks into strings such as "tap 0", so tests can compare the order across
 * several fingers. Scripted touches drive the event tests, while the geometry helpers are called
 * directly with fingers filled in by hand.
 */
#include "engine/ui/FingerSelectable.h"
#include "engine/ui/FingerTapSource.h"
#include "engine/ui/GestureSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputState.h"
#include "engine/ui/tests/UiTestScene.h"

#include <string>
#include <vector>

namespace Ruvadi::Engine
{
namespace
{

class GestureTest : public UiTestScene
{
protected:
    void SetUp() override
    {
        UiTestScene::SetUp();
        Gestures = &Runtime->Extension<GestureSystem>();
        Gestures->OnFingerDown().AddListener([this](const Finger& f) { Add("down", f); });
        Gestures->OnFingerUp().AddListener([this](const Finger& f) { Add("up", f); });
        Gestures->OnFingerTap().AddListener([this](const Finger& f) { Add("tap", f); });
        Gestures->OnFingerSwipe().AddListener([this](const Finger& f) { Add("swipe", f); });
        Gestures->OnFingerExpired().AddListener([this](const Finger& f) { Add("expired", f); });
        // Updates are counted and not listed, because they come in each frame for each finger and
        // would bury the other events.
        Gestures->OnFingerUpdate().AddListener([this](const Finger&) { ++Updates; });
        // One frame has already passed when a test begins, so scripts take their start from Next()
        // and not from a fixed number.
        Frame();
    }
    void Add(const char* what, const Finger& f) { Events.push_back(std::string(what) + " " + std::to_string(f.Index)); }
    void Play(InputScript script, int frames)
    {
        Runtime->Extension<InputState>().Play(std::move(script));
        for (int i = 0; i < frames; ++i)
            Frame();
    }
    // The earliest frame that a script can still reach, since the current count belongs to a frame
    // that has already run.
    [[nodiscard]] std::int64_t Next() const { return Runtime->FrameCount() + 1; }

    GestureSystem* Gestures = nullptr;
    std::vector<std::string> Events;
    int Updates = 0;
};

TEST_F(GestureTest, ReportsDownUpdateUpTapSwipeAndExpiredInOrder)
{
    const std::int64_t at = Next();
    // Finger 0 taps; finger 1 swipes 200 pixels in three frames (0.1 s); finger 2 holds too long to tap.
    Play(InputScript().Tap(at, {100, 100}).Drag(at, 1, {500, 500}, {700, 500}, 2).Hold(at, 2, {900, 900}, 12), 14);
    // A tap or swipe is reported between the finger's "up" and its "expired". Finger 2 was held
    // too long and did not move, so it gets neither.
    EXPECT_EQ(Events, (std::vector<std::string>{"down 0", "down 1", "down 2", "up 0", "tap 0", "expired 0", "up 1",
                                                "swipe 1", "expired 1", "up 2", "expired 2"}));
    // The tap lasts two frames, its down and its up. The drag has a down, two moves and an up,
    // which makes four, and the hold of 12 gives 13, so 19 updates in all.
    EXPECT_EQ(Updates, 2 + 4 + 13); // each finger every frame it is on the screen, its last frame included
}

TEST_F(GestureTest, MarksFingersThatStartOverTheInterface)
{
    Canvas& canvas = MakeCanvas();
    canvas.Owner().AddComponent<GraphicRaycaster>();
    RectTransform& box = MakeRect("box", canvas.GetRectTransform());
    (void)box.SetSizeDelta({200, 200});
    box.Owner().AddComponent<Image>();
    auto& source = Runtime->CreateObject("taps").AddComponent<FingerTapSource>();
    int taps = 0;
    source.OnFingerTap().AddListener([&taps](const Finger&) { ++taps; });
    // Holds copies, so each entry keeps the finger's state as it was at the moment it went down.
    std::vector<Finger> seen;
    Gestures->OnFingerDown().AddListener([&seen](const Finger& f) { seen.push_back(f); });
    Play(InputScript().Tap(Next(), {540, 1170}).Tap(Next(), {50, 50}, 1), 3);
    // Stops the test before the two elements are indexed.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[0].StartedOverGui);
    EXPECT_FALSE(seen[1].StartedOverGui);
    EXPECT_EQ(taps, 1); // the tap over the interface is left out
}

TEST_F(GestureTest, PinchTwistAndAngleHelpers)
{
    Finger a;
    a.LastScreenPosition = {-100, 0};
    a.ScreenPosition = {-200, 0};
    Finger b;
    b.LastScreenPosition = {100, 0};
    b.ScreenPosition = {200, 0};
    const std::vector<Finger> pinch{a, b};
    // Each finger goes from 100 to 200 pixels away from their common centre, so the scale is 200 /
    // 100 = 2. They move in opposite directions, so the mean movement is zero.
    EXPECT_FLOAT_EQ(GestureSystem::GetPinchScale(pinch), 2.0f);
    EXPECT_FLOAT_EQ(GestureSystem::GetTwistDegrees(pinch), 0.0f);
    EXPECT_EQ(GestureSystem::GetScreenDelta(pinch), Vector2(0, 0));

    a.ScreenPosition = {0, -100};
    b.ScreenPosition = {0, 100};
    // Finger a turns from 180 to 270 degrees about the centre and b from 0 to 90, so both give
    // +90. The list is built anew because the earlier one holds copies with the old positions.
    EXPECT_NEAR(GestureSystem::GetTwistDegrees(std::vector<Finger>{a, b}), 90.0f, 1e-3);

    // Across the back: from 170 to -170 degrees about the origin is a turn of +20, not -340.
    Finger turning;
    turning.LastScreenPosition = {-98.4808f, 17.3648f};
    turning.ScreenPosition = {-98.4808f, -17.3648f};
    EXPECT_NEAR(GestureSystem::SignedAngleDelta(turning, {0, 0}), 20.0f, 1e-2);
    // Swapping the two positions plays the same turn backwards, so the sign must flip and the size
    // stay the same.
    std::swap(turning.LastScreenPosition, turning.ScreenPosition);
    EXPECT_NEAR(GestureSystem::SignedAngleDelta(turning, {0, 0}), -20.0f, 1e-2);
}

TEST_F(GestureTest, AScriptedPinchGrowsTheScale)
{
    float scale = 1;
    Gestures->OnGesture().AddListener(
        [&scale](const std::vector<Finger>& fingers)
        {
            // Each frame's scale is the new finger distance over the last one, so the product
            // collapses to the end distance over the start distance, 300 / 100 = 3, however the
            // steps are divided. The frame of the release is left out.
            if (fingers.size() == 2 && !fingers[0].Up)
                scale *= GestureSystem::GetPinchScale(fingers);
        });
    Play(InputScript().Pinch(Next(), {540, 1170}, 100, 300, 4), 7);
    EXPECT_NEAR(scale, 3.0f, 1e-3);
}

TEST_F(GestureTest, ASelectableKeepsTheFingerThatSelectedItUntilItGoesUp)
{
    Canvas& canvas = MakeCanvas();
    RectTransform& model = MakeRect("model", canvas.GetRectTransform());
    (void)model.SetSizeDelta({200, 200}); // around the screen centre (540, 1170)
    auto& selectable = model.Owner().AddComponent<FingerSelectable>();
    std::vector<std::string> seen;
    selectable.OnSelected().AddListener([&seen](const Finger& f)
                                        { seen.push_back("selected " + std::to_string(f.Index)); });
    selectable.OnDeselected().AddListener([&seen] { seen.emplace_back("deselected"); });
    // Lets the new component start before the touches are scheduled.
    Frame();
    const std::int64_t at = Next();
    // Finger 0 goes down outside, finger 1 inside and drags out of the rect; finger 0 then moves over the rect.
    Play(InputScript()
             .Down(at, 0, {100, 100})
             .Down(at + 1, 1, {540, 1170})
             .Move(at + 2, 1, {900, 1170})
             .Move(at + 3, 0, {540, 1170}),
         4);
    // Has to be an assertion, because the lines below dereference the pointer.
    ASSERT_NE(selectable.SelectingFinger(), nullptr);
    EXPECT_EQ(selectable.SelectingFinger()->Index, 1) << "the finger it kept, though it left the rect";
    EXPECT_EQ(selectable.SelectingFinger()->ScreenPosition, (Vector2{900, 1170}));
    // Fingers held by an earlier script stay down when a new one is played, so each release can be
    // given as a short script of its own.
    Play(InputScript().Up(Next(), 0), 1);
    EXPECT_TRUE(selectable.IsSelected()) << "another finger going up changes nothing";
    Play(InputScript().Up(Next(), 1), 1);
    EXPECT_FALSE(selectable.IsSelected());
    EXPECT_EQ(selectable.SelectingFinger(), nullptr);
    EXPECT_EQ(seen, (std::vector<std::string>{"selected 1", "deselected"}));

    selectable.SetSelectWithAnyFinger(true);
    // The point (10, 10) is far outside the rect, which covers x 440 to 640 and y 1070 to 1270, so
    // only the new setting can explain the selection.
    Play(InputScript().Down(Next(), 3, {10, 10}), 1);
    EXPECT_EQ(selectable.SelectingFinger()->Index, 3);
    selectable.SetEnabled(false);
    EXPECT_FALSE(selectable.IsSelected()) << "disabling deselects";
}

} // namespace
} // namespace Ruvadi::Engine
