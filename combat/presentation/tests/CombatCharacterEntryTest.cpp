// The loadout screens' hero entry and character slot button: the empty form the slot buttons use, the slot's press
// (refused when the slot cannot change or has no action), the full form, a hero and an ability shown and cleared,
// and a hero's figures at full strength.

#include "combat/presentation/tests/LoadoutTestKit.h"
#include "combat/presentation/ui/CombatCharacterEntrySubController.h"
#include "combat/presentation/ui/CombatVisualCharacterSlotController.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Combat::Presentation
{
namespace
{

constexpr const char* kController = "Combat_View_Loadout_Controller";

// Every test here shares one press log through the fixture; GoogleTest builds a fresh fixture for
// each test, so nothing carries over between them.
class CombatCharacterEntry : public Testing::LoadoutWorld
{
protected:
    std::vector<std::pair<int, std::string>> Presses;
    // The returned closure captures this and appends to Presses, so an entry or slot holding it
    // must not be pressed after the fixture is gone. Each call makes a new closure, and they all
    // feed the same list.
    CombatCharacterEntrySubController::PressedAction Record()
    {
        return [this](int index, const std::string& hero)
        {
            Presses.emplace_back(index, hero);
        };
    }
};

TEST_F(CombatCharacterEntry, TheEmptyFormIsHiddenWithZeroes)
{
    CombatCharacterEntrySubController entry("entry", 1, kController, Record());
    EXPECT_FALSE(entry.Root().Visible());
    EXPECT_FALSE(entry.Name().Visible());
    EXPECT_FALSE(entry.HealthFill().GetData()._isActive);
    EXPECT_EQ(entry.Level().GetData()._text, "0");
    EXPECT_EQ(entry.Cost().GetData()._text, "0");
    EXPECT_FALSE(entry.SkillIcon().GetData()._isActive);
    EXPECT_FALSE(entry.FactionIcon().GetData()._isActive);
}

TEST_F(CombatCharacterEntry, TheSlotReportsItsIndexAndHeroUnlessItCannotChange)
{
    struct Case
    {
        bool Unchangable;
        bool WithAction;
        bool Reports;
    };
    // Being changeable and having an action are both needed: the first case meets both and
    // reports, the second is locked, the third has nothing to call.
    for (const Case c : {Case{false, true, true}, Case{true, true, false}, Case{false, false, false}})
    {
        // The log belongs to the fixture, not to the pass, so without this the press of the first
        // case would still be counted in the next two.
        Presses.clear();
        // With no action, nullptr converts to an empty PressedAction. The id joins the prefix and
        // the index, "char_slot_" and 1 giving "char_slot_1".
        CombatVisualCharacterSlotController slot("char_slot_", 1, c.Unchangable, kController, "Vexa",
                                                 c.WithAction ? Record() : nullptr);
        EXPECT_EQ(slot.Id(), "char_slot_1");
        // The click is invoked without a check in each case, so a locked slot or one without an
        // action must still carry something callable and refuse inside it.
        slot.SlotButton().GetData()._actionClick();
        EXPECT_EQ(Presses.size(), c.Reports ? 1U : 0U);
        if (c.Reports)
            EXPECT_EQ(Presses[0], (std::pair<int, std::string>{1, "Vexa"}));
    }
}

TEST_F(CombatCharacterEntry, TheFullFormShowsTheHeroesCostAndLevelAndItsPresses)
{
    // Declared before the entry because the info action holds a reference to it.
    std::vector<std::string> infos;
    CombatCharacterEntrySubController entry("entry", 0, kController, "Ace", "Strike", Record(),
                                            [&](const std::string& hero) { infos.push_back(hero); });
    EXPECT_EQ(entry.Name().GetData()._text, "Ace");
    EXPECT_EQ(entry.Level().GetData()._text, "5");
    // Given both a hero and an ability, the portrait follows the ability, while name and level
    // remain those of Ace.
    EXPECT_EQ(entry.Portrait().GetData()._imagePath, "UI_Icon_Strike");
    EXPECT_TRUE(entry.Name().Visible());
    entry.Pressed();
    entry.InfoPressed();
    EXPECT_EQ(Presses, (std::vector<std::pair<int, std::string>>{{0, "Ace"}}));
    EXPECT_EQ(infos, std::vector<std::string>{"Ace"});
    entry.DisableInfo();
    EXPECT_FALSE(entry.InfoButton().Visible());
    entry.Dispose();
    // Pressing after disposal must stay harmless; the count remains at the 1 left by the press
    // above.
    entry.Pressed();
    EXPECT_EQ(Presses.size(), 1U) << "disposal drops the press action";
}

TEST_F(CombatCharacterEntry, AHeroAndAnAbilityAreShownAndCleared)
{
    CombatCharacterEntrySubController entry("entry", 0, kController, Record());
    entry.SetNewCharacter("Cyd");
    EXPECT_TRUE(entry.Root().Visible());
    EXPECT_EQ(entry.Portrait().GetData()._imagePath, "UI_Icon_Cyd");
    // The ability replaces the hero's own icon, so the portrait goes from UI_Icon_Cyd to
    // UI_Icon_Strike.
    entry.SetNewAbility("Cyd", "Strike");
    EXPECT_EQ(entry.GetCharAbilityId(), "Strike");
    EXPECT_EQ(entry.Portrait().GetData()._imagePath, "UI_Icon_Strike");
    entry.ClearCharacter();
    EXPECT_TRUE(entry.GetCharAbilityId().empty());
    EXPECT_FALSE(entry.Root().Visible());
}

TEST_F(CombatCharacterEntry, TheFiguresAreThoseOfAHeroAtFullStrength)
{
    CombatCharacterEntrySubController entry("entry", 0, kController, Record());
    entry.SetNewCharacter("Ace");
    entry.UpdateFriendlyRosterInfo();
    // The expected total is asked of the roster instead of being written as a number, so the test
    // follows the combat constants. The text holds it twice, as what is left and the maximum, and
    // the fill is therefore 1.
    const int health = Roster->GetCharacterTotalHealth("Ace", Roster->GetPlayerCharacter("Ace"), 0, std::nullopt);
    EXPECT_EQ(entry.Health().GetData()._text, std::to_string(health) + "/" + std::to_string(health));
    EXPECT_FLOAT_EQ(entry.HealthFill().GetData()._fillValue, 1.0F);
}

} // namespace
} // namespace Ruvadi::Combat::Presentation
