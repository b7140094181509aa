/*
 * Drives the loadout slot picker end to end: a configure event opens it, button actions are called
 * as clicks, and the results are read back from its widgets and from recorders. The fixture keeps
 * one picker per test and swaps in recorders for tooltips and for the road lines that a confirm
 * leaves. Hero tests use the real character helper over the shared test player, while tests of
 * columns, selection memory and faction badges use a scripted helper with six items. Clicks and
 * events are handled synchronously, so expectations follow directly after them.
 */
#include "combat/presentation/FactionBonusSubController.h"
#include "combat/presentation/tests/LoadoutTestKit.h"
#include "combat/presentation/ui/CharacterSlotHelper.h"
#include "combat/presentation/ui/CombatLoadoutSelectionScreenController.h"
#include "combat/presentation/ui/EvtConfigureCombatLoadoutSlotScreen.h"
#include "combat/presentation/ui/EvtUpdateLoadoutSlot.h"
#include "combat/presentation/ui/LoadoutItemSubController.h"
#include "ui/controls/EvtOnDragAnywhere.h"
#include "ui/framework/api/EvtOnRequestElementPos.h"
#include "ui/framework/api/EvtRequestElementPos.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/screens/api/ITooltipManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Ruvadi::Combat::Presentation::Testing
{
namespace
{

using Protos::Gmt::Combat::CombatTraits;
using Ruvadi::Core::StaticCh;
using Picker = CombatLoadoutSelectionScreenController;

// Turns each call into one string, so a test can compare content, id and arrow in a single list.
// The arrow is written as the integer value of its enumerator.
class RecordingTooltips final : public UI::Screens::ITooltipManager
{
public:
    std::vector<std::string> Calls;
    // Three matches the tooltip ids 0 to 2 that the column test expects and the "close 3" that a
    // drag produces.
    [[nodiscard]] std::int32_t GetMaxTooltipVariants() const override { return 3; }
    void DisplayTooltip(std::string content, Engine::Vector3, std::int32_t id,
                        UI::Screens::TooltipArrowPosition arrow) override
    {
        Calls.push_back("show " + content + " " + std::to_string(id) + " arrow " +
                        std::to_string(static_cast<int>(arrow)));
    }
    // Keeps just the number of ids, so their values and order are not checked.
    void CloseTooltip(std::vector<std::int32_t> ids) override
    {
        Calls.push_back("close " + std::to_string(ids.size()));
    }
};

// Six items "Item_0" .. "Item_5", each with a tooltip text; confirming answers at once as scripted.
class ListedHelper final : public LoadoutSlotHelper
{
public:
    bool Succeeds = true;
    std::vector<std::string> Confirmed;

    // Null gives the picker no current content, so with this helper a selection comes from a press
    // or is left from an earlier opening.
    [[nodiscard]] std::unique_ptr<LoadoutSlotData> GetCurrentSlotData(std::int32_t, const std::string&) const override
    {
        return nullptr;
    }
    [[nodiscard]] ItemList GetAllItemSubControllers(const std::string& parent, SelectCallback onSelect,
                                                    const Ruvadi::Core::FilterControl* rules) override
    {
        std::vector<LoadoutSlotData> entries(6);
        for (int i = 0; i < 6; ++i)
        {
            entries[i].Id = "Item_" + std::to_string(i);
            entries[i].OwnerId = "Vex";
            entries[i].Description = "about " + entries[i].Id;
            entries[i].Slot = -1;
            // The capture copies the entry as it stands here, so Id, OwnerId, Description and Slot
            // must be filled in before this line; the copy is what the picker receives as its
            // selection.
            entries[i].OnPress = [onSelect, data = entries[i]]
            {
                onSelect(data);
            };
        }
        return CreateItemSubControllers(FilterLoadoutSlotData(std::move(entries), rules), parent);
    }
    [[nodiscard]] bool SetComparisonData(std::int32_t) override { return false; }
    [[nodiscard]] bool SetComparisonData(const std::string&) override { return false; }
    void ConfirmSetLoadoutOption(const std::string& charId, const std::optional<std::string>& itemId, std::int32_t slot,
                                 Callback onSuccess, FailureCallback onFailure) override
    {
        // Recorded before the answer, because the callback may close the picker while this call is
        // still running.
        Confirmed.push_back(charId + " " + itemId.value_or("<none>") + " " + std::to_string(slot));
        if (Succeeds)
            onSuccess();
        else
            onFailure("ERR");
    }
    [[nodiscard]] std::string GetHeaderText() const override { return "Choose"; }
    [[nodiscard]] std::optional<std::string> FEATURE_BADGE_ID() const override { return std::nullopt; }
};

class SlotPickerTest : public LoadoutWorld
{
protected:
    // Opens the picker through its channel, as a screen would. The null second field means no
    // filter rules. Hero slots belong to "PlayerAvatar"; tests with the scripted helper pass
    // "Vex", the owner its items carry.
    void Open(std::shared_ptr<LoadoutSlotHelper> helper, int slot, const std::string& owner = "PlayerAvatar")
    {
        StaticCh<EvtConfigureCombatLoadoutSlotScreen>::Send({std::move(helper), nullptr, slot, owner});
    }
    void Press(const std::string& id) { Panel.Items().at(id)->PressButton().Data()._actionClick(); }
    // Calls the action directly, so a test can confirm even while the disabled rect is showing.
    void PressConfirm() { Panel.ConfirmButton().Data()._actionClick(); }
    [[nodiscard]] bool ConfirmEnabled() const { return !Panel.ConfirmDisabledRect().Visible(); }

    // Members are built in this order and destroyed in reverse: the recorders are swapped in
    // before Panel exists and outlive it.
    RecordingTooltips Tooltips;
    Ruvadi::Core::Singleton<UI::Screens::ITooltipManager>::Restore TooltipsSwap =
        Ruvadi::Core::Singleton<UI::Screens::ITooltipManager>::Temp(Tooltips);
    RecordingRoad Road;
    RoadScope RoadSwap{Road};
    std::shared_ptr<ListedHelper> Listed = std::make_shared<ListedHelper>();
    Picker Panel;
};

TEST_F(SlotPickerTest, OpeningListsTheHeroesShowsTheSlotAndHighlightsItsHero)
{
    SaveLoadout({{1, "Bolt"}});
    Open(std::make_shared<CharacterSlotHelper>(), 1);
    EXPECT_TRUE(Panel.IsOpen());
    EXPECT_EQ(Panel.HeaderText().Data()._text, "Choose an Ally");
    // Bolt already sits in slot 1 but is listed all the same, since no filter rules were given.
    EXPECT_EQ(Panel.Items().size(), 3u);
    ASSERT_TRUE(Panel.PreviewData().has_value());
    EXPECT_EQ(Panel.PreviewData()->Id, "Bolt");
    EXPECT_EQ(Panel.Preview().Id(), "Bolt");
    EXPECT_TRUE(Panel.Items().at("Bolt")->HighlightBorderRect().Visible());
    EXPECT_FALSE(Panel.Items().at("Ace")->HighlightBorderRect().Visible());
    // The highlight comes from the slot's saved hero, not from a press, so there is nothing new to
    // confirm yet.
    EXPECT_FALSE(ConfirmEnabled());
}

TEST_F(SlotPickerTest, PressingTheSelectedItemAgainDeselectsItAndDisablesConfirm)
{
    Open(std::make_shared<CharacterSlotHelper>(), 0);
    Press("Cyd");
    EXPECT_TRUE(ConfirmEnabled());
    EXPECT_TRUE(Panel.Items().at("Cyd")->HighlightBorderRect().Visible());
    Press("Ace");
    EXPECT_FALSE(Panel.Items().at("Cyd")->HighlightBorderRect().Visible()) << "the earlier pick loses its border";
    Press("Ace");
    EXPECT_FALSE(Panel.SelectedData().has_value());
    EXPECT_FALSE(ConfirmEnabled());
    EXPECT_FALSE(Panel.Items().at("Ace")->HighlightBorderRect().Visible());
    EXPECT_TRUE(Panel.Preview().UnassignedSlotRect().Visible()) << "the preview keeps the slot's (empty) content";
    // Three presses clear two badges: Cyd's and Ace's on selection, while the press that deselects
    // Ace clears none.
    EXPECT_EQ(Badges.Cleared, (std::vector<std::string>{"CHARACTER/Cyd", "CHARACTER/Ace"}));
}

// The tooltip id is the item's index modulo 3: Item_3 gives 0, Item_5 gives 2 and Item_1 gives 1.
// Arrow values 1, 2 and 4 go with columns 0, 1 and 2.
TEST_F(SlotPickerTest, ATooltipTakesItsSlotAndArrowFromTheItemsColumn)
{
    struct Case
    {
        const char* Item;
        const char* Shown;
    };
    for (const auto& c : std::vector<Case>{{"Item_3", "show about Item_3 0 arrow 1"},
                                           {"Item_5", "show about Item_5 2 arrow 4"},
                                           {"Item_1", "show about Item_1 1 arrow 2"}})
    {
        Open(Listed, 0, "Vex");
        if (Panel.SelectedData())
            Press(Panel.SelectedData()->Id); // deselect what the last round picked
        Press(c.Item);
        // Cleared after the presses, so the comparison covers just what the position answer adds.
        Tooltips.Calls.clear();
        // "anything" names no item: the text and column come from the selected item, not from the
        // element in the answer.
        StaticCh<UI::Framework::EvtOnRequestElementPos>::Send({"anything", Engine::Vector3{}});
        EXPECT_EQ(Tooltips.Calls, (std::vector<std::string>{c.Shown}));
    }
    StaticCh<UI::Controls::EvtOnDragAnywhere>::Send({});
    EXPECT_EQ(Tooltips.Calls.back(), "close 3");
}

TEST_F(SlotPickerTest, WithNothingSelectedAPositionAnswerShowsNoTooltip)
{
    Open(Listed, 0, "Vex");
    StaticCh<UI::Framework::EvtOnRequestElementPos>::Send({"anything", Engine::Vector3{}});
    // The drag must record nothing either: with no tooltip shown there is no close call, unlike
    // the "close 3" above.
    StaticCh<UI::Controls::EvtOnDragAnywhere>::Send({});
    EXPECT_TRUE(Tooltips.Calls.empty());
}

TEST_F(SlotPickerTest, SearchMatchesItemIdsIgnoringCase)
{
    Open(std::make_shared<CharacterSlotHelper>(), 0);
    // Non-matching items are hidden but stay in Items(), which is why the empty search can show
    // them again.
    Panel.OnSearch("bo");
    EXPECT_TRUE(Panel.Items().at("Bolt")->ParentRect().Visible());
    EXPECT_FALSE(Panel.Items().at("Ace")->ParentRect().Visible());
    EXPECT_FALSE(Panel.Items().at("Cyd")->ParentRect().Visible());
    Panel.OnSearch("");
    for (const auto& [id, item] : Panel.Items())
        EXPECT_TRUE(item->ParentRect().Visible()) << id;
}

TEST_F(SlotPickerTest, AConfirmedHeroReachesTheOverviewBeforeThePanelCloses)
{
    std::vector<std::string> heard;
    // The handler reads IsOpen() at the moment the event arrives, which pins the order: announce
    // first, close second. The subscription must stay in scope until the confirm.
    const auto subscription = StaticCh<EvtUpdateLoadoutSlot>::Subscribe(
        [&](const EvtUpdateLoadoutSlot& e) { heard.push_back(e.Id + (Panel.IsOpen() ? " while open" : " closed")); });
    Open(std::make_shared<CharacterSlotHelper>(), 0);
    Press("Bolt");
    Answer({"Success", Protos::StatusCode::SUCCESS}, false);
    PressConfirm();
    EXPECT_EQ(heard, (std::vector<std::string>{"Bolt while open"}));
    EXPECT_FALSE(Panel.IsOpen());
    EXPECT_EQ(Road.Lines, (std::vector<std::string>{"loadout slot 0 -> Bolt: SUCCESS"}));
}

class SlotPickerFailures : public SlotPickerTest, public testing::WithParamInterface<LoadoutAnswer>
{
};

TEST_P(SlotPickerFailures, AFailedConfirmClosesThePanelAndDropsItsWidgets)
{
    Open(std::make_shared<CharacterSlotHelper>(), 1);
    Press("Ace");
    // A weak pointer does not keep the item alive, so its expiry proves that the picker and its
    // lists have let go of it.
    const std::weak_ptr<LoadoutItemSubController> item = Panel.Items().at("Ace");
    Answer(GetParam(), false);
    PressConfirm();
    EXPECT_FALSE(Panel.IsOpen());
    EXPECT_TRUE(Panel.Items().empty());
    EXPECT_TRUE(Panel.ItemList().empty());
    EXPECT_TRUE(item.expired()) << "nothing keeps the closed panel's items";
    // The road tells a refusal (its status) from a call that failed (its message).
    ASSERT_EQ(Road.Lines.size(), 1u);
    // A status means the call was answered with a refusal. Without one just the prefix is
    // compared, as the message after it is not fixed here.
    if (GetParam().Status)
        EXPECT_EQ(Road.Lines[0], "loadout slot 1 -> Ace: ERR");
    else
        EXPECT_TRUE(Road.Lines[0].starts_with("loadout slot 1 -> Ace: failed: ")) << Road.Lines[0];
    EXPECT_TRUE(ConfirmEnabled()) << "back enables confirm for the next opening";
}

INSTANTIATE_TEST_SUITE_P(Answers, SlotPickerFailures,
                         testing::Values(LoadoutAnswer{"Refused", Protos::StatusCode::ERR},
                                         LoadoutAnswer{"TransportFailure", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Back closes without confirming and keeps Item_2 selected, so the second press toggles it off.
// Had the selection been dropped, the confirm would record "Vex Item_2 0".
TEST_F(SlotPickerTest, ReopeningRemembersTheSelectionSoTheSameItemFirstDeselects)
{
    Open(Listed, 0, "Vex");
    Press("Item_2");
    Panel.BackButton().Data()._actionClick();
    Open(Listed, 0, "Vex");
    Press("Item_2");
    EXPECT_FALSE(Panel.SelectedData().has_value());
    PressConfirm();
    EXPECT_EQ(Listed->Confirmed, (std::vector<std::string>{"Vex <none> 0"})) << "nothing selected clears the slot";
}

TEST_F(SlotPickerTest, TheSelectedItemsFactionBonusesShowInTheTwoBadges)
{
    LoadoutSlotData data;
    data.Id = "Strike";
    data.FactionBonuses = std::vector<CombatTraits>{CombatTraits::CCO_CT_GROLLAX};
    Open(Listed, 0, "Vex");
    // Hands the selection over directly, as "Strike" is not among the listed items. One bonus
    // fills the first badge and leaves the second hidden.
    Panel.OnItemSelected(data);
    EXPECT_TRUE(Panel.SelectedFaction(0).ParentRect().Visible());
    EXPECT_FALSE(Panel.SelectedFaction(1).ParentRect().Visible());
}

} // namespace
} // namespace Ruvadi::Combat::Presentation::Testing
