// The drag hand-over of a scroll view inside other scroll views: who gets the drag from its begin to its end, the
// delta a handed event keeps, and the velocity of a drag the view kept.

#include "ui/controls/DragHandOver.h"

#include "engine/GameObject.h"
#include "engine/Vector2.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/controls/ScrollRectEx.h"
#include "ui/framework/tests/ControlTestKit.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace Ruvadi::UI::Controls
{
namespace
{

// A component on an enclosing object that notes each drag event it is handed, with the event's delta.
class DragProbe final : public Engine::Component,
                        public Engine::IInitializePotentialDragHandler,
                        public Engine::IBeginDragHandler,
                        public Engine::IDragHandler,
                        public Engine::IEndDragHandler
{
public:
    // Delta is a copy taken while the handler runs, so a later change to the same event object
    // can't alter what this call is recorded to have seen.
    struct Call
    {
        std::string Kind;
        Engine::Vector2 Delta;
    };
    std::vector<Call> Calls;

    void OnInitializePotentialDrag(Engine::PointerEventData& data) override
    {
        Calls.push_back({"potential", data.Delta});
    }
    void OnBeginDrag(Engine::PointerEventData& data) override { Calls.push_back({"begin", data.Delta}); }
    void OnDrag(Engine::PointerEventData& data) override { Calls.push_back({"drag", data.Delta}); }
    void OnEndDrag(Engine::PointerEventData& data) override { Calls.push_back({"end", data.Delta}); }

    // Drops the deltas and keeps the order of arrival, so a test can compare a whole drag with a
    // plain list such as begin, drag, end.
    [[nodiscard]] std::vector<std::string> Kinds() const
    {
        std::vector<std::string> kinds;
        for (const auto& call : Calls)
            kinds.push_back(call.Kind);
        return kinds;
    }
};

// A canvas holding an outer probe, a probe on the view's parent, and the view with its content.
class HandOverScene : public testing::Test
{
protected:
    // Each object is made under the one before it, so from the view upwards the chain is parent,
    // outer, canvas. Probes sit on parent and outer: the first shows that the direct parent is
    // reached, the second that the hand-over climbs past it. The content is 1400 wide and high in
    // a view of 400, which leaves 1000 to scroll on both axes.
    HandOverScene()
    {
        auto& canvas = m_scene.Object("canvas");
        canvas.AddComponent<Engine::Canvas>();
        auto& outer = m_scene.Object("outer", &canvas);
        outer.AddComponent<Engine::RectTransform>();
        Outer = &outer.AddComponent<DragProbe>();
        auto& parent = m_scene.Object("parent", &outer);
        parent.AddComponent<Engine::RectTransform>();
        Parent = &parent.AddComponent<DragProbe>();
        auto& view = m_scene.Object("view", &parent);
        (void)view.AddComponent<Engine::RectTransform>().SetSizeDelta({400, 400});
        View = &view.AddComponent<ScrollRectEx>();
        auto& content = m_scene.Object("content", &view);
        auto& contentRect = content.AddComponent<Engine::RectTransform>();
        (void)contentRect.SetSizeDelta({1400, 1400});
        View->SetContent(&contentRect);
    }

    // The pointer position is the same for all events, so the delta alone tells one test event
    // from another.
    static Engine::PointerEventData Event(Engine::Vector2 delta)
    {
        Engine::PointerEventData data;
        data.Position = {540, 960};
        data.Delta = delta;
        return data;
    }
    // One whole drag: begin with the first delta, one step with the second, the end with the third.
    void DragWith(Engine::Vector2 begin, Engine::Vector2 step, Engine::Vector2 end)
    {
        // Each phase gets an event of its own, so a delta zeroed while one phase is handed over
        // can't leak into the next.
        auto first = Event(begin);
        View->OnBeginDrag(first);
        // Both results are sampled between begin and step, because the end clears the routing flag
        // and the view's dragging state.
        BeganDragging = View->IsDragging();
        RoutedAtBegin = View->HandOver().routeToParent;
        auto second = Event(step);
        View->OnDrag(second);
        auto third = Event(end);
        View->OnEndDrag(third);
    }

    Framework::Testing::ControlScene m_scene;
    DragProbe* Outer = nullptr;
    DragProbe* Parent = nullptr;
    ScrollRectEx* View = nullptr;
    bool BeganDragging = false;
    bool RoutedAtBegin = false;
};

// The defaults let a row name just what it sets. A row for a drag that stays leaves Routed false,
// and its HandedBegin is then not compared.
struct HandOverCase
{
    const char* Name;
    bool Horizontal = false;
    bool Vertical = false;
    bool DisableX = false;
    bool DisableY = false;
    Engine::Vector2 Begin;
    bool Routed = false;
    Engine::Vector2 HandedBegin; // the delta the enclosing views see at the begin (when routed)
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in failures instead
// of the raw bytes of the struct.
void PrintTo(const HandOverCase& c, std::ostream* os)
{
    *os << c.Name;
}

// The parameter interface is mixed in here rather than in HandOverScene, so the same scene also
// serves the plain TEST_F tests below.
class HandOverTable : public HandOverScene, public testing::WithParamInterface<HandOverCase>
{
};

TEST_P(HandOverTable, TheBeginDecidesWhoHasTheDragUntilItsEnd)
{
    const auto& c = GetParam();
    // Both axes are set from the row, false included, so the view's own defaults have no say in
    // these cases.
    View->SetHorizontal(c.Horizontal);
    View->SetVertical(c.Vertical);
    View->HandOver().disableRouteToParentX = c.DisableX;
    View->HandOver().disableRouteToParentY = c.DisableY;

    // The step and the end move along the other axis: the choice made at the begin holds all the same.
    DragWith(c.Begin, {c.Begin.y, c.Begin.x}, {c.Begin.y, c.Begin.x});

    EXPECT_EQ(RoutedAtBegin, c.Routed);
    EXPECT_FALSE(View->HandOver().routeToParent) << "cleared at the end of every drag";
    if (c.Routed)
    {
        EXPECT_FALSE(BeganDragging);
        // No "potential" entry is expected, since DragWith starts at OnBeginDrag and never sends
        // that event.
        const std::vector<std::string> whole{"begin", "drag", "end"};
        EXPECT_EQ(Parent->Kinds(), whole);
        EXPECT_EQ(Outer->Kinds(), whole) << "every ancestor up to the root";
        // Stops the test here if nothing was recorded, as the next lines index the first call.
        ASSERT_FALSE(Parent->Calls.empty());
        EXPECT_EQ(Parent->Calls[0].Delta.x, c.HandedBegin.x);
        EXPECT_EQ(Parent->Calls[0].Delta.y, c.HandedBegin.y);
    }
    else
    {
        // A kept drag must be dragged by the view itself and reach neither probe in any phase,
        // even though step and end swap the axes.
        EXPECT_TRUE(BeganDragging);
        EXPECT_TRUE(Parent->Calls.empty());
        EXPECT_TRUE(Outer->Calls.empty());
    }
}

// The larger absolute delta gives the direction: {3, -20} is vertical (20 over 3), so a list that
// scrolls only horizontally hands it on, and one that scrolls vertically keeps it. {10, -10} and
// {10, 10} have no larger side and stay, which pins the comparison as strict. The last argument
// turns the row names into test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Drags, HandOverTable,
    testing::Values(
        HandOverCase{.Name = "MostlyVerticalOnAHorizontalListGoesToTheParents",
                     .Horizontal = true,
                     .Begin = {3, -20},
                     .Routed = true,
                     .HandedBegin = {3, -20}},
        HandOverCase{.Name = "MostlyVerticalWithTheXZeroingFlagLosesItsX",
                     .Horizontal = true,
                     .DisableX = true,
                     .Begin = {3, -20},
                     .Routed = true,
                     .HandedBegin = {0, -20}},
        HandOverCase{.Name = "TheYZeroingFlagLosesItsY",
                     .Vertical = true,
                     .DisableY = true,
                     .Begin = {20, 3},
                     .Routed = true,
                     .HandedBegin = {20, 0}},
        HandOverCase{.Name = "MostlyHorizontalOnAHorizontalListStays", .Horizontal = true, .Begin = {-20, 3}},
        HandOverCase{.Name = "MostlyVerticalOnAVerticalListStays", .Vertical = true, .Begin = {3, -20}},
        HandOverCase{.Name = "AnyDragOnATwoWayListStays", .Horizontal = true, .Vertical = true, .Begin = {3, -20}},
        HandOverCase{.Name = "EqualDeltasOnAViewThatScrollsNeitherWayStay", .Begin = {10, -10}},
        HandOverCase{.Name = "EqualDeltasOnAHorizontalListStay", .Horizontal = true, .Begin = {10, 10}},
        HandOverCase{.Name = "AnyClearDirectionOnAViewThatScrollsNeitherWayGoes",
                     .Begin = {1, 9},
                     .Routed = true,
                     .HandedBegin = {1, 9}}),
    [](const testing::TestParamInfo<HandOverCase>& info) { return std::string(info.param.Name); });

TEST_F(HandOverScene, ADragTheViewKeptEndsWithItsVelocityAmplified)
{
    // With vertical scrolling off, the mostly horizontal begin of {-20, 3} stays with the view,
    // which the assertion after the begin confirms.
    View->SetVertical(false);
    auto begin = Event({-20, 3});
    View->OnBeginDrag(begin);
    ASSERT_TRUE(View->IsDragging());
    // The velocity is set by hand between begin and end, with no drag step, so the value the end
    // multiplies is known exactly.
    ASSERT_TRUE(View->SetVelocity({-300, 0}));
    auto end = Event({-20, 0});
    View->OnEndDrag(end);

    EXPECT_FALSE(View->IsDragging());
    // The end multiplies by four: -300 becomes -1200, and the zero on y stays zero.
    EXPECT_EQ(View->Velocity().x, -1200.0f);
    EXPECT_EQ(View->Velocity().y, 0.0f);
}

// {2, 30} is mostly vertical on a view that scrolls horizontally, so the drag is routed away. Its
// end must then skip the amplification, or -300 would read -1200 here as well.
TEST_F(HandOverScene, AHandedDragLeavesTheViewsVelocityAlone)
{
    View->SetVertical(false);
    ASSERT_TRUE(View->SetVelocity({-300, 0}));
    DragWith({2, 30}, {2, 30}, {2, 30});

    EXPECT_EQ(View->Velocity().x, -300.0f);
}

// No begin has run, so there is no routing choice yet: this event goes to the ancestors and to the
// view alike. The zeroing flag applies to it too, turning {4, 6} into {4, 0} for the probes, while
// the view's velocity drops from 500 to 0.
TEST_F(HandOverScene, APotentialDragGoesToTheParentsAndStopsTheView)
{
    View->HandOver().disableRouteToParentY = true;
    ASSERT_TRUE(View->SetVelocity({0, 500}));
    auto data = Event({4, 6});
    View->OnInitializePotentialDrag(data);

    ASSERT_EQ(Parent->Kinds(), std::vector<std::string>{"potential"});
    EXPECT_EQ(Parent->Calls[0].Delta.x, 4.0f);
    EXPECT_EQ(Parent->Calls[0].Delta.y, 0.0f);
    EXPECT_EQ(Outer->Kinds(), std::vector<std::string>{"potential"});
    EXPECT_EQ(View->Velocity().y, 0.0f) << "the view's own potential-drag handling ran";
}

// Runs on a bare DragHandOver without a scene. The flags add up: x is set first and y joins it, so
// the checks in between show that one flag leaves the other axis at its full 4.
TEST(DragHandOverFilter, ZeroesOnlyTheFlaggedAxes)
{
    DragHandOver handOver;
    EXPECT_EQ(handOver.FilterScrollDelta({3, 4}).x, 3.0f);
    EXPECT_EQ(handOver.FilterScrollDelta({3, 4}).y, 4.0f);
    handOver.disableRouteToParentX = true;
    EXPECT_EQ(handOver.FilterScrollDelta({3, 4}).x, 0.0f);
    EXPECT_EQ(handOver.FilterScrollDelta({3, 4}).y, 4.0f);
    handOver.disableRouteToParentY = true;
    EXPECT_EQ(handOver.FilterScrollDelta({3, 4}).y, 0.0f);
}

} // namespace
} // namespace Ruvadi::UI::Controls
