/*
 * Plays scripted touches against small interface scenes and checks which handlers the EventSystem
 * calls, and in what order. The fixture supplies a canvas with a raycaster; tests add boxes at
 * screen points and attach recorders or buttons to them. The recorders write to one shared list
 * with the object's name in front, so the list shows the order across objects as well as within
 * one. The last part needs no scene: it feeds script texts to the InputScript parser and checks
 * the result or the line it blames.
 */
#include "engine/ui/EventSystem.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputState.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/tests/UiTestScene.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
namespace
{

using Events = std::vector<std::string>;

// Records every pointer event it gets, as "<object> <event>".
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler
{
public:
    explicit Recorder(Events& events) : m_events(events) {}
    void OnPointerDown(PointerEventData&) override { Add("down"); }
    void OnPointerUp(PointerEventData&) override { Add("up"); }
    void OnPointerClick(PointerEventData&) override { Add("click"); }
    void OnPointerEnter(PointerEventData&) override { Add("enter"); }
    void OnPointerExit(PointerEventData&) override { Add("exit"); }

protected:
    // Protected, together with the list, so that a derived recorder can replace one handler and
    // keep the others.
    void Add(const char* what) { m_events.push_back(Owner().Name() + " " + what); }
    Events& m_events;
};

// Separate from Recorder so that a test can put the drag handlers on a parent and the press
// handlers on its child, as in a scrolling list with rows.
class DragRecorder final : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler
{
public:
    explicit DragRecorder(Events& events) : m_events(events) {}
    void OnBeginDrag(PointerEventData&) override { m_events.push_back(Owner().Name() + " begin"); }
    void OnDrag(PointerEventData&) override { m_events.push_back(Owner().Name() + " drag"); }
    void OnEndDrag(PointerEventData&) override { m_events.push_back(Owner().Name() + " end"); }

private:
    Events& m_events;
};

class EventSystemTest : public UiTestScene
{
protected:
    void SetUp() override
    {
        UiTestScene::SetUp();
        Canvas& canvas = MakeCanvas("Canvas");
        canvas.Owner().AddComponent<GraphicRaycaster>();
        Root = canvas.GetRectTransform();
    }
    // An image centred on a screen point, in screen pixels (the canvas scales 1).
    Image& MakeBox(const std::string& name, Vector2 centre, Vector2 size, RectTransform* parent = nullptr)
    {
        RectTransform& rect = MakeRect(name, parent != nullptr ? parent : Root);
        (void)rect.SetSizeDelta(size);
        // The anchored position counts from the parent's centre, so the parent's own place is
        // taken off first. Under a parent at (540, 1170), a wanted centre of (300, 1170) becomes
        // (-240, 0).
        const Vector3 parentWorld = (parent != nullptr ? parent : Root)->Owner().GetTransform().Position();
        (void)rect.SetAnchoredPosition({centre.x - parentWorld.x, centre.y - parentWorld.y});
        return rect.Owner().AddComponent<Image>();
    }
    // Script frames are absolute, not relative to this call, so a second script in the same test
    // has to start at FrameCount() + 1 or later.
    void Play(InputScript script, int frames)
    {
        Runtime->Extension<InputState>().Play(std::move(script));
        for (int i = 0; i < frames; ++i)
            Frame();
    }
    // The events without enter and exit.
    [[nodiscard]] Events Presses() const
    {
        // The space in front of each searched word ties the match to the event part: an object
        // named "exit" would still keep its "exit down".
        Events out;
        for (const auto& e : Recorded)
            if (e.find(" enter") == std::string::npos && e.find(" exit") == std::string::npos)
                out.push_back(e);
        return out;
    }

    RectTransform* Root = nullptr;
    Events Recorded;
};

TEST_F(EventSystemTest, ATapGivesDownUpAndClick)
{
    MakeBox("box", {540, 1170}, {200, 200}).Owner().AddComponent<Recorder>(Recorded);
    // The touch enters the box only when it lands, so "enter" comes directly before "down", and
    // "exit" follows once the finger has gone.
    Play(InputScript().Tap(2, {540, 1170}), 4);
    EXPECT_EQ(Recorded, (Events{"box enter", "box down", "box up", "box click", "box exit"}));
}

// The row is hit and pressed, but it has no drag handlers, so the drag goes to its parent, the
// list. Once that drag begins the row has lost its press, which is why no click follows the
// release.
TEST_F(EventSystemTest, ADragPastTheThresholdBeginsADragAndGivesNoClick)
{
    Image& list = MakeBox("list", {540, 1170}, {400, 400});
    list.Owner().AddComponent<DragRecorder>(Recorded);
    MakeBox("row", {540, 1170}, {400, 100}, list.GetRectTransform()).Owner().AddComponent<Recorder>(Recorded);
    // The finger travels 60 pixels in three moves, and the list records three drags. The "begin"
    // comes just before the first of them.
    Play(InputScript().Drag(2, 0, {540, 1170}, {540, 1230}, 3), 7);
    // The row gets its pointer-up as soon as the list's drag begins.
    EXPECT_EQ(Presses(),
              (Events{"row down", "list begin", "row up", "list drag", "list drag", "list drag", "list end"}));
}

TEST_F(EventSystemTest, AMoveWithinTheThresholdStillClicks)
{
    Image& list = MakeBox("list", {540, 1170}, {400, 400});
    list.Owner().AddComponent<DragRecorder>(Recorded);
    MakeBox("row", {540, 1170}, {400, 100}, list.GetRectTransform()).Owner().AddComponent<Recorder>(Recorded);
    // The move is 5 pixels across and 2 along, about 5.4 in all. That stays under the drag
    // threshold, so the list hears nothing and the row keeps its press.
    Play(InputScript().Drag(2, 0, {540, 1170}, {545, 1172}, 2), 6);
    EXPECT_EQ(Presses(), (Events{"row down", "row up", "row click"}));
}

TEST_F(EventSystemTest, AReleaseOutsideGivesNoClick)
{
    MakeBox("box", {540, 1170}, {100, 100}).Owner().AddComponent<Recorder>(Recorded);
    EventSystem& events = Runtime->Extension<EventSystem>();
    events.SetDragThreshold(1000); // no drag handler anyway; the release lands outside
    // The box covers x 490 to 590 and y 1120 to 1220, so (900, 300) is well outside. The
    // pointer-up still goes to the object that was pressed; the click also needs the release to be
    // over it.
    Play(InputScript().Down(2, 0, {540, 1170}).Move(3, 0, {900, 300}).Up(4, 0), 5);
    EXPECT_EQ(Presses(), (Events{"box down", "box up"}));
}

TEST_F(EventSystemTest, TwoTouchesPressTwoButtons)
{
    int left = 0;
    int right = 0;
    Image& a = MakeBox("left", {300, 1170}, {100, 100});
    a.Owner().AddComponent<Button>().OnClick().AddListener([&left] { ++left; });
    Image& b = MakeBox("right", {800, 1170}, {100, 100});
    b.Owner().AddComponent<Button>().OnClick().AddListener([&right] { ++right; });
    // Both fingers go down in the same frame and come up in the opposite order, so each pointer
    // has to keep its own pressed object. A single shared one would lose or misplace a click.
    Play(InputScript().Down(2, 0, {300, 1170}).Down(2, 1, {800, 1170}).Up(3, 1).Up(4, 0), 5);
    EXPECT_EQ(left, 1);
    EXPECT_EQ(right, 1);
}

TEST_F(EventSystemTest, TheTopGraphicBlocksAndAGroupThatLetsHitsThroughDoesNot)
{
    MakeBox("under", {540, 1170}, {200, 200}).Owner().AddComponent<Recorder>(Recorded);
    // Same place and size as "under" but made later under the same parent, so it is drawn on top
    // and takes the hit.
    Image& over = MakeBox("over", {540, 1170}, {200, 200});
    over.Owner().AddComponent<Recorder>(Recorded);
    Play(InputScript().Tap(2, {540, 1170}), 4);
    EXPECT_EQ(Presses(), (Events{"over down", "over up", "over click"}));
    Recorded.clear();
    // With the group letting hits through, "over" stays visible and active, yet the same tap now
    // reaches the box below it.
    over.Owner().AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
    Play(InputScript().Tap(Runtime->FrameCount() + 1, {540, 1170}), 3);
    EXPECT_EQ(Presses(), (Events{"under down", "under up", "under click"}));
}

TEST_F(EventSystemTest, AClippedAwayPartIsNotHit)
{
    RectTransform& clip = MakeRect("clip", Root);
    (void)clip.SetSizeDelta({100, 100});
    clip.Owner().AddComponent<RectMask2D>();
    MakeBox("wide", {540, 1170}, {600, 100}, &clip).Owner().AddComponent<Recorder>(Recorded);
    // The mask leaves x 490 to 590 open, while the image itself reaches from 240 to 840. The tap
    // at 780 is on the image but clipped away; the one at 560 is inside both, so exactly one click
    // is expected.
    Play(InputScript().Tap(2, {780, 1170}).Tap(5, {560, 1170}), 8);
    EXPECT_EQ(Presses(), (Events{"wide down", "wide up", "wide click"}));
}

TEST_F(EventSystemTest, TheCanvasWithTheHigherSortingOrderIsHitFirst)
{
    Canvas& top = MakeCanvas("Top");
    top.SetSortingOrder(10);
    top.Owner().AddComponent<GraphicRaycaster>();
    MakeBox("low", {540, 1170}, {200, 200}).Owner().AddComponent<Recorder>(Recorded);
    MakeBox("high", {540, 1170}, {200, 200}, top.GetRectTransform()).Owner().AddComponent<Recorder>(Recorded);
    Play(InputScript().Tap(2, {540, 1170}), 4);
    EXPECT_EQ(Presses(), (Events{"high down", "high up", "high click"}));
    // The lower box is covered, not dropped: a raycast for everything at the point still returns
    // both graphics.
    EXPECT_EQ(Runtime->Extension<EventSystem>().RaycastAll({540, 1170}).size(), 2u);
}

TEST_F(EventSystemTest, AButtonThatIsNotInteractableOrUnderAClosedGroupDoesNotClick)
{
    int clicks = 0;
    Image& image = MakeBox("button", {540, 1170}, {200, 200});
    auto& button = image.Owner().AddComponent<Button>();
    button.OnClick().AddListener([&clicks] { ++clicks; });
    button.SetInteractable(false);
    Play(InputScript().Tap(2, {540, 1170}), 4);
    EXPECT_EQ(clicks, 0);
    // The state is checked besides the click count because a button that is not interactable must
    // also show itself as disabled.
    EXPECT_EQ(button.CurrentSelectionState(), Selectable::SelectionState::Disabled);
    button.SetInteractable(true);
    // The group sits on the canvas object, an ancestor of the button, so this shows that a closed
    // group higher up blocks a button that is itself interactable.
    Root->Owner().AddComponent<CanvasGroup>().SetInteractable(false);
    Play(InputScript().Tap(Runtime->FrameCount() + 1, {540, 1170}), 3);
    EXPECT_EQ(clicks, 0);
    Root->Owner().GetComponent<CanvasGroup>()->SetInteractable(true);
    // The click that comes through after reopening the group proves that the two earlier taps were
    // aimed well and failed for the intended reasons.
    Play(InputScript().Tap(Runtime->FrameCount() + 1, {540, 1170}), 3);
    EXPECT_EQ(clicks, 1);
}

// The listener destroys the object whose click is still being handled, so the event system must
// get through the rest of that tap with its target going away. The second tap, in frame 5, finds
// no button, and the count stays at 1.
TEST_F(EventSystemTest, AClickListenerMayDestroyItsButton)
{
    int clicks = 0;
    Image& image = MakeBox("button", {540, 1170}, {200, 200});
    GameObject& object = image.Owner();
    object.AddComponent<Button>().OnClick().AddListener(
        [this, &object, &clicks]
        {
            ++clicks;
            Runtime->Destroy(object);
        });
    Play(InputScript().Tap(2, {540, 1170}).Tap(5, {540, 1170}), 8);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Runtime->Find("button"), nullptr);
}

// Throws before anything is recorded, and only for the pointer-down; the up and click handlers it
// inherits still record.
class Thrower final : public Recorder
{
public:
    using Recorder::Recorder;
    void OnPointerDown(PointerEventData&) override { throw std::runtime_error("handler broke"); }
};

TEST_F(EventSystemTest, AThrowingHandlerIsLoggedAndTheOthersStillRun)
{
    Image& image = MakeBox("box", {540, 1170}, {200, 200});
    // Added ahead of the plain recorder, so the exception comes up while another handler on the
    // same object is still waiting for the event.
    image.Owner().AddComponent<Thrower>(Recorded);
    image.Owner().AddComponent<Recorder>(Recorded);
    Play(InputScript().Tap(2, {540, 1170}), 4);
    EXPECT_EQ(LinesContaining("handler broke"), 1);
    // One "down" comes from the plain recorder alone. The doubled "up" and "click" show that the
    // component that threw goes on receiving later events.
    EXPECT_EQ(Presses(), (Events{"box down", "box up", "box up", "box click", "box click"}));
}

TEST_F(EventSystemTest, KnowsWhetherAPointerIsOverTheInterface)
{
    MakeBox("box", {540, 1170}, {200, 200});
    // Only three frames run and the releases are due in frame 4, so both fingers are still down
    // when the questions are asked: finger 0 on the box, finger 1 near a corner with nothing under
    // it.
    Play(InputScript().Down(2, 0, {540, 1170}).Down(2, 1, {50, 50}).Up(4, 0).Up(4, 1), 3);
    const EventSystem& events = Runtime->Extension<EventSystem>();
    EXPECT_TRUE(events.IsPointerOverGameObject(0));
    EXPECT_FALSE(events.IsPointerOverGameObject(1));
}

// One script text and the outcome expected of it. ErrorLine counts from 1 and includes comment
// lines: in "# fine\n10 jump 1 2\n" the bad line is 2. Name becomes part of the test's name, so it
// must be unique and made of letters, digits or underscores.
struct ScriptCase
{
    const char* Name;
    const char* Text;
    int ErrorLine; // 0: parses
};

class InputScripts : public testing::TestWithParam<ScriptCase>
{
};

TEST_P(InputScripts, ParseOrNameTheBadLine)
{
    const auto parsed = InputScript::Parse(GetParam().Text);
    if (GetParam().ErrorLine == 0)
    {
        // The assertion has to stop the test here, because the next line dereferences the
        // optional.
        ASSERT_TRUE(parsed.Script.has_value()) << parsed.Reason;
        EXPECT_FALSE(parsed.Script->Steps().empty());
    }
    else
    {
        EXPECT_FALSE(parsed.Script.has_value());
        EXPECT_EQ(parsed.Line, GetParam().ErrorLine);
        EXPECT_FALSE(parsed.Reason.empty());
    }
}

// The first case joins many kinds of step in one text, with a comment on its own line and another
// behind a step. The failing cases each break one thing, so the blamed line cannot come from a
// second mistake. Among the rules they pin down: frame numbers start above 0, "nan" is refused as
// a coordinate, words left over at the end of a step are an error, and finger numbers and frame
// counts have upper limits.
INSTANTIATE_TEST_SUITE_P(
    Cases, InputScripts,
    testing::Values(
        ScriptCase{"EveryStep",
                   "# a comment\n10 tap 540 780\n30 down 0 540 1000\n31 move 0 540 1050  # up\n43 up 0\n"
                   "50 drag 1 1 2 3 4 5\n60 hold 2 5 5 3\n70 pinch 540 1170 100 300 5\n"
                   "80 twist 540 1170 200 90 6\n90 mouse 5 5\n91 mousedown 0\n92 mouseup 0\n"
                   "93 wheel 0 -120\n94 keydown Return\n95 keyup Return\n96 type hello world\n97 cancel 3\n",
                   0},
        ScriptCase{"CarriageReturns", "10 tap 1 2\r\n", 0}, ScriptCase{"NoFrame", "tap 1 2\n", 1},
        ScriptCase{"FrameZero", "0 tap 1 2\n", 1}, ScriptCase{"UnknownStep", "# fine\n10 jump 1 2\n", 2},
        ScriptCase{"MissingNumber", "10 down 0 540\n", 1}, ScriptCase{"NotANumber", "10 down 0 five 6\n", 1},
        ScriptCase{"NotFinite", "10 tap nan 2\n", 1}, ScriptCase{"FingerOutOfRange", "10 down 99 1 2\n", 1},
        ScriptCase{"TrailingWords", "10 up 0 extra\n", 1},
        ScriptCase{"TooManyFrames", "10 drag 0 1 2 3 4 999999999\n", 1},
        ScriptCase{"BadButton", "10 mousedown 7\n", 1}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::Engine
