// The tooltips: the manager's calls become the show and close events; the controller's three slots show, move,
// re-text and re-arrow their bubble by the arrow bits, keep the shown slots in order, and log what they cannot do.

#include "core/StaticCh.h"
#include "core/tests/LogCapture.h"
#include "engine/Vector3.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/framework/elements/TweenElement.h"
#include "ui/screens/TooltipManager.h"
#include "ui/screens/TooltipVariantSubController.h"
#include "ui/screens/TooltipsController.h"
#include "ui/screens/api/TooltipEvents.h"
#include "ui/screens/tests/ScreensTestKit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace Ruvadi::UI::Screens
{
namespace
{

using Arrow = TooltipArrowPosition;
using SequenceState = Framework::TweenElementData::SequenceState;

// Calls the TooltipManager and looks at what the TooltipsController's slots then show. The two are
// joined only by the show and close events: the manager sends, and the controller acts before the
// call returns, so the tests check at once without running a frame. The controller passes each
// request to the slot with its id and keeps a list of the slots now shown. Stage is declared first
// and so outlives the controller and its elements.
class TooltipsTest : public testing::Test
{
protected:
    // Member initialisers run before this body, so the controller and its elements already exist
    // when its id is registered.
    TooltipsTest() { Stage.Registry.RegisterController(TooltipsController::CONTROLLER_ID); }

    // For ids 0 to 2 only. Slot answers null for an unknown id, so tests of such ids call Slot
    // directly.
    [[nodiscard]] TooltipVariantSubController& SlotOf(std::int32_t id) const
    {
        auto* slot = Controller->Slot(id);
        EXPECT_NE(slot, nullptr) << id;
        return *slot;
    }
    // The arrows a slot shows, by name.
    [[nodiscard]] std::vector<std::string> ArrowsShown(std::int32_t id) const
    {
        // The names come in the order of kTooltipArrows, which the expected lists must follow:
        // left, middle, right.
        std::vector<std::string> shown;
        for (const auto& arrow : kTooltipArrows)
            if (SlotOf(id).Arrow(arrow.Position).Visible())
                shown.emplace_back(arrow.Name);
        return shown;
    }
    [[nodiscard]] std::vector<bool> BubblesShown() const
    {
        // The position in the list is the slot's id, whatever order the slots were shown in.
        return {SlotOf(0).TooltipRect().Visible(), SlotOf(1).TooltipRect().Visible(),
                SlotOf(2).TooltipRect().Visible()};
    }

    Testing::ScreenStage Stage;
    TooltipManager Manager;
    std::unique_ptr<TooltipsController> Controller = std::make_unique<TooltipsController>();
};

TEST_F(TooltipsTest, TheManagerHasThreeSlotsAndSendsItsCallsAsEvents)
{
    EXPECT_EQ(Manager.GetMaxTooltipVariants(), 3);
    std::vector<EvtShowTooltip> shows;
    std::vector<EvtCloseTooltip> closes;
    auto subscriptions =
        Core::StaticCh<EvtShowTooltip>::Subscribe([&](const EvtShowTooltip& show) { shows.push_back(show); });
    // Move adds the second subscription to the same list, so the single Dispose at the end
    // releases both.
    subscriptions.Move(
        Core::StaticCh<EvtCloseTooltip>::Subscribe([&](const EvtCloseTooltip& close) { closes.push_back(close); }));

    Manager.DisplayTooltip("Deals damage over time", Engine::Vector3{1, 2, 3}, 2, Arrow::right);
    Manager.CloseTooltip({2, 0});

    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(shows[0].TextContents, "Deals damage over time");
    EXPECT_EQ(shows[0].Position, (Engine::Vector3{1, 2, 3}));
    EXPECT_EQ(shows[0].Id, 2);
    EXPECT_EQ(shows[0].ArrowPosition, Arrow::right);
    ASSERT_EQ(closes.size(), 1u);
    // One close can name several slots, and their order is kept.
    EXPECT_EQ(closes[0].Ids, (std::vector<std::int32_t>{2, 0}));
    subscriptions.Dispose();
}

TEST_F(TooltipsTest, EachSlotMakesItsElementsHidden)
{
    for (const std::int32_t id : {0, 1, 2})
    {
        // Element names start with the slot's number, as in "0.tooltip_rect", which keeps the
        // three sets apart in one registry.
        const std::string slot = std::to_string(id);
        for (const char* name :
             {".tooltip_rect", ".tooltip_text", ".tooltip_tween", ".left_arrow", ".middle_arrow", ".right_arrow"})
            EXPECT_EQ(Stage.Registry.Listed(TooltipsController::CONTROLLER_ID, slot + name).size(), 1u) << slot << name;
        EXPECT_FALSE(SlotOf(id).TooltipRect().Visible()) << id;
        EXPECT_EQ(SlotOf(id).TooltipText().Data()._text, "") << id;
        // There is no contextual data until the first showing gives the tween a position.
        EXPECT_EQ(SlotOf(id).TooltipTween().GetData()._contextualData, nullptr) << id;
        EXPECT_TRUE(ArrowsShown(id).empty()) << id;
    }
    // Three slots make 3 the first id past the end.
    EXPECT_EQ(Controller->Slot(3), nullptr);
    EXPECT_TRUE(Controller->DisplayedTooltips().empty());
}

// An arrow value as a number, with the arrows it must show. The bits are 1 for left, 2 for middle
// and 4 for right, so 5 = 1 + 4 shows left and right.
struct ArrowCase
{
    std::int32_t Value;
    std::vector<std::string> Shown;
};

TEST_F(TooltipsTest, TheArrowBitsShowExactlyTheirArrows)
{
    const std::vector<ArrowCase> cases = {
        {0, {}},        {1, {"left"}},          {2, {"middle"}},          {3, {"left", "middle"}},
        {4, {"right"}}, {5, {"left", "right"}}, {6, {"middle", "right"}}, {7, {"left", "middle", "right"}},
    };
    for (const auto& arrowCase : cases)
    {
        // The slot is not closed between cases, so each value must also hide the arrows of the one
        // before: going from 3 to 4 hides left and middle and shows right.
        Manager.DisplayTooltip("tip", Engine::Vector3{}, 1, static_cast<Arrow>(arrowCase.Value));
        EXPECT_EQ(ArrowsShown(1), arrowCase.Shown) << arrowCase.Value;
    }
    // The arrows of one slot leave the others alone.
    EXPECT_TRUE(ArrowsShown(0).empty());
    EXPECT_TRUE(ArrowsShown(2).empty());
}

TEST_F(TooltipsTest, ShowingMovesTextsAndShowsTheBubble)
{
    Manager.DisplayTooltip("Shields the team", Engine::Vector3{10, -4, 0}, 0, Arrow::middle);

    EXPECT_EQ(BubblesShown(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(SlotOf(0).TooltipText().Data()._text, "Shields the team");
    const auto tween = SlotOf(0).TooltipTween().GetData();
    EXPECT_EQ(tween._sequenceState, SequenceState::START);
    ASSERT_NE(tween._contextualData, nullptr);
    // Stops the test if the key is absent, because at() on the next line would throw.
    ASSERT_EQ(tween._contextualData->count("EndPos"), 1u);
    // The position reaches the tween as contextual data under "EndPos"; std::get also checks that
    // it is held as a Vector3.
    EXPECT_EQ(std::get<Engine::Vector3>(tween._contextualData->at("EndPos")), (Engine::Vector3{10, -4, 0}));
    EXPECT_EQ(Controller->DisplayedTooltips(), (std::vector<std::int32_t>{0}));

    // A shown slot is moved, re-texted and re-arrowed in place.
    Manager.DisplayTooltip("Heals the team", Engine::Vector3{2, 2, 0}, 0, Arrow::left);
    EXPECT_EQ(SlotOf(0).TooltipText().Data()._text, "Heals the team");
    EXPECT_EQ(std::get<Engine::Vector3>(SlotOf(0).TooltipTween().GetData()._contextualData->at("EndPos")),
              (Engine::Vector3{2, 2, 0}));
    EXPECT_EQ(ArrowsShown(0), (std::vector<std::string>{"left"}));
    // Showing the slot again must not list it twice.
    EXPECT_EQ(Controller->DisplayedTooltips(), (std::vector<std::int32_t>{0}));
}

TEST_F(TooltipsTest, ASlotOutOfRangeIsLoggedAndShowsNothing)
{
    // The nearest ids outside the range on either side.
    for (const std::int32_t id : {3, -1})
    {
        // A new capture for each id, so the count of one covers that id's message alone.
        Core::Testing::LogCapture log;
        Manager.DisplayTooltip("tip", Engine::Vector3{}, id, Arrow::left);
        EXPECT_EQ(log.Containing("Tried to display tooltip with id " + std::to_string(id) +
                                 " but it does not exist. Tooltip ids need to be between 0 and 2")
                      .size(),
                  1u)
            << id;
    }
    EXPECT_EQ(BubblesShown(), (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(Controller->DisplayedTooltips().empty());
}

TEST_F(TooltipsTest, TheShownSlotsKeepTheOrderTheyWereFirstShownIn)
{
    Manager.DisplayTooltip("a", Engine::Vector3{}, 2, Arrow::none);
    Manager.DisplayTooltip("b", Engine::Vector3{}, 0, Arrow::none);
    Manager.DisplayTooltip("c", Engine::Vector3{}, 2, Arrow::none);
    // The third call finds slot 2 already listed and leaves it in its place, so the order is {2,
    // 0} and not {0, 2}.
    EXPECT_EQ(Controller->DisplayedTooltips(), (std::vector<std::int32_t>{2, 0}));
    EXPECT_EQ(BubblesShown(), (std::vector<bool>{true, false, true}));
}

TEST_F(TooltipsTest, ASlotShownTwiceIsHiddenByOneClose)
{
    Manager.DisplayTooltip("tip", Engine::Vector3{}, 1, Arrow::right);
    Manager.DisplayTooltip("tip", Engine::Vector3{}, 1, Arrow::right);
    // Showings are not counted: a slot is either shown or not, so one close undoes both calls.
    Manager.CloseTooltip({1});

    EXPECT_FALSE(SlotOf(1).TooltipRect().Visible());
    EXPECT_TRUE(Controller->DisplayedTooltips().empty());
}

TEST_F(TooltipsTest, ClosingSkipsASlotNotShownAndClosesTheRest)
{
    Manager.DisplayTooltip("shown", Engine::Vector3{}, 2, Arrow::left);
    Core::Testing::LogCapture log;
    // Slot 0 is not shown and comes first, so slot 2 closes only if the skip goes on to the next
    // id.
    Manager.CloseTooltip({0, 2});

    EXPECT_EQ(BubblesShown(), (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(Controller->DisplayedTooltips().empty());
    // The skipped slot is a warning, below the group's level: nothing reaches the console as an error.
    EXPECT_TRUE(log.Containing("Tried to display tooltip").empty());
    // Closing it again is a skip too and changes nothing.
    Manager.CloseTooltip({2, 7});
    EXPECT_EQ(BubblesShown(), (std::vector<bool>{false, false, false}));
}

TEST_F(TooltipsTest, HidingKeepsTextAndArrowsForTheNextShowing)
{
    // The value 5 sets the bits of left and right, a pair that is easy to tell from a reset to no
    // arrows.
    Manager.DisplayTooltip("kept", Engine::Vector3{5, 5, 5}, 1, static_cast<Arrow>(5));
    Manager.CloseTooltip({1});

    EXPECT_FALSE(SlotOf(1).TooltipRect().Visible());
    // Closing hides only the bubble's rect; the text and the arrows' own visibility stay as they
    // were set.
    EXPECT_EQ(SlotOf(1).TooltipText().Data()._text, "kept");
    EXPECT_EQ(ArrowsShown(1), (std::vector<std::string>{"left", "right"}));
}

TEST_F(TooltipsTest, ADisposedControllerHearsNoMoreRequests)
{
    // Dispose ends the controller's listening but leaves its slots in place, so they can still be
    // inspected below.
    Controller->Dispose();
    Manager.DisplayTooltip("late", Engine::Vector3{}, 0, Arrow::left);
    EXPECT_FALSE(SlotOf(0).TooltipRect().Visible());
    EXPECT_TRUE(Controller->DisplayedTooltips().empty());
}

} // namespace
} // namespace Ruvadi::UI::Screens
