/*
 * Builds loadout items straight from their constructors, either blank or filled from a
 * LoadoutSlotData, and checks which elements are visible and what text they carry. Calls such as
 * SetDisplay, SetExpandedStatus and SetUnassigned then change a live item, and the same accessors
 * show the result. Presses are made by calling the button's click action directly, so no input
 * system is involved. The fixture's frame loop and element registry have to exist before an item
 * is built.
 */
#include "combat/presentation/ui/LoadoutItemSubController.h"

#include "combat/presentation/FactionBonusSubController.h"
#include "core/tests/FakeFrameLoop.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/framework/tests/ElementTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Ruvadi::Combat::Presentation
{
namespace
{

using Protos::Gmt::Combat::CombatTraits;

// Gives the same hero with a chosen level and daily counter. Slot and FactionBonuses stay at their
// defaults, so a test that needs bonuses sets them on the returned value.
LoadoutSlotData Hero(int level, int left, int max)
{
    LoadoutSlotData data;
    data.OwnerId = "PlayerAvatar";
    data.Id = "Vex";
    data.Name = "Vex the Bold";
    data.Description = "Strikes twice";
    data.IconPath = "UI_Portrait_Vex";
    data.Value = level;
    data.ValueHeaderText = "Lvl";
    data.CurrDailyLimit = left;
    data.MaxDailyLimit = max;
    // Only -1 means no limit. A max of 0 would still show the counter, since 0 != -1.
    data.ShowDailyLimit = max != -1;
    return data;
}

// The elements update through the frame loop.
class LoadoutItemSubControllerTest : public testing::Test
{
protected:
    Ruvadi::Core::Testing::FakeFrameLoop Loop;
    UI::Framework::Testing::ListingRegistry Registry;
    // Declared after Registry because Temp takes it during construction. Members are destroyed in
    // reverse order, so the swap ends while the registry still exists.
    Ruvadi::Core::Singleton<UI::Framework::IElementRegistry>::Restore RegistrySwap =
        Ruvadi::Core::Singleton<UI::Framework::IElementRegistry>::Temp(Registry);
};

TEST_F(LoadoutItemSubControllerTest, ABlankItemIsUnassignedWithoutPromptOrHighlight)
{
    // Without slot data the item takes its id from the path, here "set_slot". An item built from
    // data answers with the data's Id instead, as the next test shows with "Vex".
    LoadoutItemSubController item("set_slot", "Combat_Loadout_Controller", true);
    EXPECT_EQ(item.Id(), "set_slot");
    EXPECT_TRUE(item.UnassignedSlotRect().Visible());
    EXPECT_EQ(item.UnassignedSlotText().Data()._text, "");
    EXPECT_FALSE(item.HighlightBorderRect().Visible());
    EXPECT_FALSE(item.Icon().Visible());
    EXPECT_FALSE(item.FactionDisplay(0).ParentRect().Visible());
    // The element id is the controller name, the item's path and the button's own name, joined by
    // dots.
    EXPECT_EQ(item.GetButtonElementId(), "Combat_Loadout_Controller.set_slot.btn_loadout_press");
    item.PressButton().Data()._actionClick(); // no action: the press does nothing
}

TEST_F(LoadoutItemSubControllerTest, AnEntryShowsItsValueOnlyAboveZeroAndItsDailyCounter)
{
    struct Case
    {
        int Level;
        int Left;
        int Max;
        bool ValueShown;
        const char* Counter;
        bool CounterShown;
    };
    // The third row has no limit: the text is still written as "-1/-1", and only its parent rect
    // is hidden.
    const std::vector<Case> rows = {
        {12, 2, 3, true, "2/3", true},
        {0, 2, 3, false, "2/3", true}, // a value of 0 is hidden
        {4, -1, -1, true, "-1/-1", false},
    };
    for (const auto& c : rows)
    {
        LoadoutItemSubController item("loadout_selection.selection_0", "Combat_Loadout_Controller",
                                      Hero(c.Level, c.Left, c.Max), 0, false);
        EXPECT_EQ(item.Id(), "Vex");
        EXPECT_EQ(item.TierHeaderText().Visible(), c.ValueShown) << c.Level;
        EXPECT_EQ(item.TierText().Visible(), c.ValueShown) << c.Level;
        // The text is set even when it is hidden, so level 0 still yields "0" behind an invisible
        // element.
        EXPECT_EQ(item.TierText().Data()._text, std::to_string(c.Level));
        EXPECT_EQ(item.DailyLimitText().Data()._text, c.Counter);
        EXPECT_EQ(item.DailyLimitParent().Visible(), c.CounterShown);
        EXPECT_FALSE(item.UnassignedSlotRect().Visible());
        EXPECT_TRUE(item.Icon().Visible());
        EXPECT_TRUE(item.NameText().Visible()) << "compact look";
        EXPECT_FALSE(item.DescText().Visible());
    }
}

TEST_F(LoadoutItemSubControllerTest, TheExpandedLookShowsTheFullNameAndDescription)
{
    // The last argument picks the starting look: true for expanded, false for compact as in the
    // test above.
    LoadoutItemSubController item("set_slot", "Combat_Loadout_Controller", Hero(5, 1, 3), 0, true);
    EXPECT_FALSE(item.NameText().Visible());
    EXPECT_TRUE(item.NameExpandedText().Visible());
    EXPECT_TRUE(item.DescText().Visible());
    EXPECT_EQ(item.DescText().Data()._text, "Strikes twice");
    // Switching the look needs no new data; the item turns the name and description elements over
    // by itself.
    item.SetExpandedStatus(false);
    EXPECT_TRUE(item.NameText().Visible());
    EXPECT_FALSE(item.DescText().Visible());
    EXPECT_FALSE(item.UseExpanded());
}

TEST_F(LoadoutItemSubControllerTest, FactionBadgesShowTheFirstTwoBonuses)
{
    auto data = Hero(5, 1, 3);
    // One bonus fills badge 0 and leaves badge 1 hidden.
    data.FactionBonuses = std::vector<CombatTraits>{CombatTraits::CCO_CT_GROLLAX};
    LoadoutItemSubController item("loadout_selection.selection_2", "Combat_Loadout_Controller", data, 2, false);
    EXPECT_TRUE(item.FactionDisplay(0).ParentRect().Visible());
    EXPECT_FALSE(item.FactionDisplay(1).ParentRect().Visible());
    // Badge ids count from 1 while FactionDisplay counts from 0, so index 1 ends in ".2". The
    // "selection_2" before it belongs to the item's path.
    EXPECT_EQ(item.FactionDisplay(1).Id(), "loadout_selection.selection_2.2");
    // Three bonuses are more than the two badges read here. SetDisplay has to accept the longer
    // list and now show badge 1 as well.
    data.FactionBonuses->assign(3, CombatTraits::CCO_CT_GROLLAX);
    item.SetDisplay(data);
    EXPECT_TRUE(item.FactionDisplay(1).ParentRect().Visible());
}

TEST_F(LoadoutItemSubControllerTest, AnUnassignedSlotNamesWhatItTakes)
{
    struct Case
    {
        UISlotType Kind;
        const char* Prompt;
    };
    for (const auto& c : std::vector<Case>{{UISlotType::None, ""},
                                           {UISlotType::Ability, "Add A New Ability"},
                                           {UISlotType::Equipment, "Add A New Equipable"},
                                           {UISlotType::Character, "Add an Ally"}})
    {
        // Each case starts from a filled item, so the checks below prove that SetUnassigned hides
        // the hero's name and icon and not merely that they were never shown.
        LoadoutItemSubController item("slot", "Controller", Hero(5, 2, 3), 0, false);
        int pressed = 0;
        ASSERT_TRUE(item.SetUnassigned([&] { ++pressed; }, c.Kind)) << c.Prompt;
        EXPECT_EQ(item.UnassignedSlotText().Data()._text, c.Prompt);
        EXPECT_TRUE(item.UnassignedSlotRect().Visible());
        EXPECT_FALSE(item.NameText().Visible());
        EXPECT_FALSE(item.Icon().Visible());
        // The expanded name becomes a single space, not an empty string.
        EXPECT_EQ(item.NameExpandedText().Data()._text, " ");
        EXPECT_EQ(item.TierText().Data()._text, "5") << "the value keeps what it showed";
        // The press has to reach the action given to SetUnassigned; the counter is local to the
        // case, so exactly one call is expected.
        item.PressButton().Data()._actionClick();
        EXPECT_EQ(pressed, 1);
    }
}

TEST_F(LoadoutItemSubControllerTest, ASlotKindOutsideTheFourIsRefusedAndChangesNothing)
{
    LoadoutItemSubController item("slot", "Controller", Hero(5, 2, 3), 0, false);
    // The value 3 matches none of the four kinds in the test above. The item is filled beforehand
    // so that a half-done change would show up as a visible prompt, a hidden name or a lost
    // description.
    const auto refused = item.SetUnassigned(nullptr, static_cast<UISlotType>(3));
    // An assertion that stops the test, because Error() is read on the next line and belongs to a
    // failed result.
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.Error().Code, Ruvadi::Core::ErrorCode::InvalidInput);
    EXPECT_FALSE(item.UnassignedSlotRect().Visible());
    EXPECT_TRUE(item.NameText().Visible());
    EXPECT_EQ(item.DescText().Data()._text, "Strikes twice");
}

TEST_F(LoadoutItemSubControllerTest, HighlightVisibilityAndBadgeDriveTheirRects)
{
    LoadoutItemSubController item("slot", "Controller", false);
    item.SetHighlight(true);
    item.SetBadgeStatus(true);
    // Hiding the item turns off ParentRect alone. The highlight and the badge go on reporting
    // visible, as each rect answers for its own flag.
    item.SetVisible(false);
    EXPECT_TRUE(item.HighlightBorderRect().Visible());
    EXPECT_TRUE(item.Badge().Visible());
    EXPECT_FALSE(item.ParentRect().Visible());
}

} // namespace
} // namespace Ruvadi::Combat::Presentation
