// The cost view over its elements: one, two and three cost items, an empty and a missing cost box, the affordability
// colours, and the quantity stepper against what the player owns and against the purchases left.

#include "economy/store/StoreSimpleCostSubController.h"

#include "core/tests/LogCapture.h"
#include "state/tests/ManagerTestKit.h"
#include "ui/framework/api/ColorConfig.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/screens/tests/ScreensTestKit.h"

#include <gmock/gmock.h>

#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Economy::Store
{
namespace
{

using Protos::Inventory::RuvadiInventoryItemProto;
using testing::IsEmpty;
using testing::SizeIs;
namespace F = UI::Framework;

// The errors are what several tests read: the group is made at Error before the view first asks for it.
[[maybe_unused]] const Core::LogGroup& s_log = Core::LogGroup::Create("ui.store", Core::LogLevel::Error);

// The list order is kept, so the first pair becomes the item at index 0 of the view. An empty list
// still gives a box, one with no items, which the view treats differently from std::nullopt.
Protos::Gmt::CostBoxProto Costs(const std::vector<std::pair<std::string, int>>& items)
{
    Protos::Gmt::CostBoxProto box;
    for (const auto& [item, count] : items)
    {
        auto& cost = box.Items.emplace_back();
        cost.RefViItem = item;
        cost.Count = count;
    }
    return box;
}

// Members are built in the order declared, so the managers and the screens exist before View and
// outlive it. View gets the address of Colors, which must therefore stay alive as long as it does.
// View is also built before SetUp runs, that is, before the player owns anything.
class CostViewTest : public testing::Test
{
protected:
    // Each test gets a new fixture, so it starts from these quantities whatever an earlier test
    // did. The expected texts and stepper limits below are worked out from 5, 7 and 1.
    void SetUp() override { Hold({{"Credits", 5}, {"Gems", 7}, {"Keys", 1}}); }
    void Hold(const std::vector<std::pair<std::string, int>>& held)
    {
        std::vector<Corvane::Platform::Internal::Protos::InventoryItemProto> entries;
        for (const auto& [id, quantity] : held)
        {
            RuvadiInventoryItemProto item;
            item.MutablePlayerVaultItem().RefViId = id;
            item.MutablePlayerVaultItem().Quantity = quantity;
            entries.push_back(State::Testing::Entry(item));
        }
        // ASSERT_TRUE needs a function returning void. If it fails while SetUp runs, the test body
        // is skipped, so no test goes on with a half-filled inventory.
        ASSERT_TRUE(Managers.Apply(std::move(entries)));
    }
    static std::string TextOf(const F::TextElement& text) { return text.GetData()._text; }

    State::Testing::ManagerStage Managers;
    UI::Screens::Testing::ScreenStage Screens;
    F::ColorConfig Colors;
    StoreSimpleCostSubController View{"combat", "Start_Combat_Screen_Controller", &Colors};
};

TEST_F(CostViewTest, ItsElementsAreNamedByItsIdUnderTheParent)
{
    // Indexes count from 0 but the ids count from 1: index 0 ends in _1 and index 1 in _2.
    EXPECT_EQ(View.CostParent(0).Id(), "combat.store_slot_cost_parent_1");
    EXPECT_EQ(View.OwnedCostText(1).Id(), "combat.store_slot_owned_cost_text_2");
    EXPECT_EQ(View.IncreaseButton().Id(), "combat.store_quantity_increase_btn");
    EXPECT_EQ(TextOf(View.QuantityLabel()), "Store.LOCS_ID_STORE_QUANTITY_Label_Text");
    EXPECT_FALSE(View.QuantityRect().Visible());
    EXPECT_TRUE(View.CostParent(0).Visible()) << "shown until a cost is set";
}

TEST_F(CostViewTest, OneItemShowsTheFirstSlotOnly)
{
    View.SetCost(Costs({{"Credits", 3}}));
    EXPECT_TRUE(View.CostParent(0).Visible());
    EXPECT_TRUE(View.CostIcon(0).Visible());
    EXPECT_EQ(TextOf(View.CostText(0)), "3");
    // The owned text reads as owned, then cost: 5 Credits held against a cost of 3.
    EXPECT_EQ(TextOf(View.OwnedCostText(0)), "5 / 3");
    EXPECT_EQ(View.CostText(0).GetData()._color, Colors.StoreCostColorAffordable);
    EXPECT_FALSE(View.CostParent(1).Visible());
    EXPECT_FALSE(View.CostIcon(1).Visible());
    EXPECT_FALSE(View.CostText(1).Visible());
}

TEST_F(CostViewTest, AnUnaffordableItemTakesTheUnaffordableColour)
{
    // The colour is changed after View was built and before SetCost, so the check passes only if
    // the view reads it through the pointer when the cost is set. Red also keeps the expected
    // value apart from whatever the config starts with.
    Colors.StoreCostColorUnaffordable = Engine::Color{1.0F, 0.0F, 0.0F, 1.0F};
    View.SetCost(Costs({{"Credits", 3}, {"Keys", 2}}));
    EXPECT_EQ(View.CostText(1).GetData()._color, Colors.StoreCostColorUnaffordable);
    EXPECT_EQ(TextOf(View.OwnedCostText(1)), "1 / 2");
    ASSERT_THAT(View.Costs(), SizeIs(2));
    EXPECT_TRUE(View.Costs()[0].CanAfford);
    EXPECT_FALSE(View.Costs()[1].CanAfford);
}

TEST_F(CostViewTest, ThreeItemsShowTwoAndLogTheThird)
{
    // The capture has to exist before SetCost, since the message is written during that call.
    Core::Testing::LogCapture log;
    View.SetCost(Costs({{"Credits", 1}, {"Gems", 1}, {"Keys", 1}}));
    EXPECT_THAT(View.Costs(), SizeIs(2));
    EXPECT_TRUE(View.CostParent(1).Visible());
    EXPECT_THAT(log.Containing("Error: Only up to two costs are supported in the UI"), SizeIs(1));
}

TEST_F(CostViewTest, AnEmptyBoxShowsNothingQuietlyAndAMissingOneLogs)
{
    Core::Testing::LogCapture log;
    View.SetCost(Costs({}));
    EXPECT_FALSE(View.CostParent(0).Visible());
    EXPECT_FALSE(View.CostParent(1).Visible());
    // This has to be checked before the missing box is set, because the same capture then receives
    // that error.
    EXPECT_THAT(log.Containing("ui.store"), IsEmpty());
    View.SetCost(std::nullopt);
    EXPECT_FALSE(View.CostParent(0).Visible());
    EXPECT_THAT(log.Containing("Error: trying to display a store slot without a valid cost"), SizeIs(1));
}

TEST_F(CostViewTest, TheStepperStaysWithinWhatIsOwned)
{
    struct Case
    {
        const char* Item;
        bool IncreaseAtOne;
    };
    // The order of the cases matters: the clicks after the loop go on from the last one, Gems,
    // with 7 owned at 3 each and the quantity at 1. Credits cannot be raised even once, as 2 x 3
    // is 6 and only 5 are owned.
    for (const auto& c : {Case{"Credits", false}, Case{"Gems", true}}) // 5 owned against 3; 7 owned against 3
    {
        View.SetCost(Costs({{c.Item, 3}}));
        View.ShowQuantityRect(true);
        EXPECT_EQ(TextOf(View.QuantityAmount()), "1") << c.Item;
        EXPECT_FALSE(View.DecreaseButton().Data()._isEnabled) << "the decrease is off at 1";
        EXPECT_EQ(View.DecreaseButton().Data()._color, Colors.ButtonInactivePrimary);
        EXPECT_EQ(View.IncreaseButton().Data()._isEnabled, c.IncreaseAtOne) << c.Item;
    }
    UI::Screens::Testing::Click(View.IncreaseButton());
    EXPECT_EQ(View.GetCurrentQuantity(), 2);
    // The cost text shows the total for the chosen quantity, 2 x 3, and not the price of one.
    EXPECT_EQ(TextOf(View.CostText(0)), "6");
    EXPECT_EQ(TextOf(View.OwnedCostText(0)), "7 / 6");
    EXPECT_FALSE(View.IncreaseButton().Data()._isEnabled) << "3 x 3 is more than 7";
    EXPECT_EQ(View.IncreaseButton().Data()._color, Colors.ButtonInactivePrimary);
    EXPECT_TRUE(View.DecreaseButton().Data()._isEnabled);
    UI::Screens::Testing::Click(View.IncreaseButton()); // disabled: nothing changes
    EXPECT_EQ(View.GetCurrentQuantity(), 2);
    UI::Screens::Testing::Click(View.DecreaseButton());
    EXPECT_EQ(View.GetCurrentQuantity(), 1);
    // The quantity is back at 1 here, so this click must change nothing: the stepper never goes
    // down to 0.
    UI::Screens::Testing::Click(View.DecreaseButton());
    EXPECT_EQ(View.GetCurrentQuantity(), 1);
}

TEST_F(CostViewTest, TheSameBoxAgainStartsOverAtOne)
{
    // With 7 owned at 1 each, both clicks are allowed and take the quantity from 1 to 3. Setting
    // an equal box must still reset it, so a shortcut in SetCost that skips unchanged costs would
    // fail here.
    const auto box = Costs({{"Gems", 1}});
    View.SetCost(box);
    View.ShowQuantityRect(true);
    UI::Screens::Testing::Click(View.IncreaseButton());
    UI::Screens::Testing::Click(View.IncreaseButton());
    EXPECT_EQ(View.GetCurrentQuantity(), 3);
    View.SetCost(box);
    EXPECT_EQ(View.GetCurrentQuantity(), 1);
    EXPECT_EQ(TextOf(View.QuantityAmount()), "1");
}

TEST_F(CostViewTest, TheStepperCountsThePurchasesMadeAndTheQuantityChosenAgainstTheLimit)
{
    View.SetCost(Costs({{"Gems", 1}})); // 7 owned: only the limit stops the stepper
    // At quantity 1 the sum is 1 + 1 = 2, below 3, so one more step is open. At quantity 2 it is 1
    // + 2 = 3 and the stepper stops.
    View.SetPurchaseCountAndLimit(1, 3);
    View.ShowQuantityRect(true);
    EXPECT_TRUE(View.IncreaseButton().Data()._isEnabled);
    UI::Screens::Testing::Click(View.IncreaseButton());
    EXPECT_EQ(View.GetCurrentQuantity(), 2);
    EXPECT_FALSE(View.IncreaseButton().Data()._isEnabled) << "1 bought and 2 chosen reach the limit of 3";
    UI::Screens::Testing::Click(View.IncreaseButton());
    EXPECT_EQ(View.GetCurrentQuantity(), 2);

    View.SetPurchaseCountAndLimit(3, 3);
    // The quantity is still 2 from the clicks above; setting the cost puts it back to 1, so the
    // next check is about the limit at the lowest quantity.
    View.SetCost(Costs({{"Gems", 1}}));
    EXPECT_FALSE(View.IncreaseButton().Data()._isEnabled) << "nothing left to buy beyond the one";
    // A limit of 0 means unlimited, not that nothing may be bought. No SetCost follows, so the
    // call itself has to refresh the button.
    View.SetPurchaseCountAndLimit(0, 0);
    EXPECT_TRUE(View.IncreaseButton().Data()._isEnabled) << "no limit";
}

TEST_F(CostViewTest, HideAllLeavesTheOwnedAndNameTexts)
{
    View.SetCost(Costs({{"Credits", 3}}));
    View.HideAll();
    EXPECT_FALSE(View.CostParent(0).Visible());
    EXPECT_FALSE(View.CostText(0).Visible());
    // This checks the text's content, not its visibility: HideAll must leave what the last SetCost
    // wrote.
    EXPECT_EQ(TextOf(View.OwnedCostText(0)), "5 / 3");
}

TEST_F(CostViewTest, WithoutColoursTheTextsKeepTheirs)
{
    // The cost goes in through the constructor, and the view is built in the test body, when the 5
    // Credits are already held, so its texts are right without a SetCost call. The cost of 9 is
    // more than is owned, yet with no colour config the text keeps its default colour.
    StoreSimpleCostSubController plain("plain", "Start_Combat_Screen_Controller", nullptr, Costs({{"Credits", 9}}));
    EXPECT_EQ(plain.CostText(0).GetData()._color, Engine::Color{});
    EXPECT_EQ(TextOf(plain.OwnedCostText(0)), "5 / 9");
}

} // namespace
} // namespace Ruvadi::Economy::Store
