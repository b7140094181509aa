// The carousel's hero card: its five elements, a hero with power for the incident skill shown with its power, name,
// portrait and press, and the cards that hide (an empty key, no power) and stay hidden.

#include "ui/screens/TopCharacterSubcontroller.h"

#include "core/Singleton.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/framework/tests/RequirementTestKit.h"
#include "ui/screens/tests/ScreensTestKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::UI::Screens
{
namespace
{

using Protos::Common::CharacterSkillType;
using Protos::Common::SkillSetType;

class TopCharacterSubcontrollerTest : public testing::Test
{
protected:
    TopCharacterSubcontrollerTest()
    {
        Roster->Names["Vexa"] = "Vexa Thorn";
        Roster->Names["Torrin"] = "Torrin";
        Roster->SkillPowers[{"Vexa", SkillSetType::INCIDENT, CharacterSkillType::CST_AGILITY}] = 42;
        Roster->SkillPowers[{"Torrin", SkillSetType::INCIDENT, CharacterSkillType::CST_AGILITY}] = 7;
        // Power in another skill, or outside the incident set, does not count for the card.
        Roster->SkillPowers[{"Mirel", SkillSetType::INCIDENT, CharacterSkillType::CST_BIOCHEM}] = 30;
        Roster->SkillPowers[{"Mirel", SkillSetType::SKILL_SET_TYPE_UNSET, CharacterSkillType::CST_AGILITY}] = 30;
    }

    [[nodiscard]] std::unique_ptr<TopCharacterSubcontroller> Card(const std::string& key)
    {
        return std::make_unique<TopCharacterSubcontroller>(
            "hero_card", "Incident_Overview_Controller", CharacterSkillType::CST_AGILITY, key,
            [this](const std::string& hero) { Pressed.push_back(hero); });
    }

    Testing::ScreenStage Stage;
    std::shared_ptr<Framework::Testing::GenericRoster> Roster = std::make_shared<Framework::Testing::GenericRoster>();
    Core::Singleton<State::IRosterManager>::Restore RosterSwap = Core::Singleton<State::IRosterManager>::Temp(Roster);
    std::vector<std::string> Pressed;
};

TEST_F(TopCharacterSubcontrollerTest, AHeroWithPowerShowsItsPowerNameAndPortraitAndPressesItsKey)
{
    const auto card = Card("Vexa");
    EXPECT_EQ(card->RectParent().Id(), "hero_card.list_rect_parent");
    EXPECT_EQ(card->Portrait().Id(), "hero_card.list_selected_portrait");
    EXPECT_EQ(card->SkillPowerText().Id(), "hero_card.list_selected_skillpower_text");
    EXPECT_EQ(card->NameText().Id(), "hero_card.list_selected_name_text");
    EXPECT_EQ(card->Button().Id(), "hero_card.list_selected_btn");

    EXPECT_TRUE(card->RectParent().Visible());
    EXPECT_EQ(card->CharKey(), "Vexa");
    EXPECT_EQ(card->SkillLevel(), "42");
    EXPECT_EQ(card->SkillPowerText().Data()._text, "42");
    EXPECT_EQ(card->NameText().Data()._text, "Vexa Thorn");
    EXPECT_EQ(card->Portrait().Data()._imagePath, "UI_Portrait_Vexa");
    ASSERT_TRUE(Testing::Click(card->Button()));
    EXPECT_EQ(Pressed, std::vector<std::string>{"Vexa"});
}

TEST_F(TopCharacterSubcontrollerTest, AnotherHeroReplacesTheShownOneAndItsPress)
{
    const auto card = Card("Vexa");
    card->SetCharacterInformation("Torrin");
    EXPECT_EQ(card->CharKey(), "Torrin");
    EXPECT_EQ(card->SkillPowerText().Data()._text, "7");
    EXPECT_EQ(card->NameText().Data()._text, "Torrin");
    EXPECT_EQ(card->Portrait().Data()._imagePath, "UI_Portrait_Torrin");
    ASSERT_TRUE(Testing::Click(card->Button()));
    EXPECT_EQ(Pressed, std::vector<std::string>{"Torrin"});
}

TEST_F(TopCharacterSubcontrollerTest, AnEmptyKeyHidesTheCardAndAFreshCardHasNoPress)
{
    const auto card = Card("");
    EXPECT_FALSE(card->RectParent().Visible());
    EXPECT_EQ(card->CharKey(), "");
    EXPECT_FALSE(Testing::Click(card->Button())) << "no hero, no action";

    const auto shown = Card("Vexa");
    shown->SetCharacterInformation("");
    EXPECT_FALSE(shown->RectParent().Visible());
    EXPECT_EQ(shown->CharKey(), "Vexa") << "hiding forgets nothing";
}

TEST_F(TopCharacterSubcontrollerTest, AHeroWithoutPowerForTheIncidentSkillHidesTheCardAndStaysHiddenWhenApplied)
{
    for (const std::string key : {"Mirel", "Nobody"})
    {
        SCOPED_TRACE(key);
        const auto card = Card(key);
        EXPECT_FALSE(card->RectParent().Visible());
        EXPECT_EQ(card->CharKey(), key) << "the key stays stored";
        EXPECT_EQ(card->SkillPowerText().Data()._text, "");
        EXPECT_EQ(card->Portrait().Data()._imagePath, "");
        EXPECT_FALSE(Testing::Click(card->Button()));

        card->SetCharacterInformation(key);
        EXPECT_FALSE(card->RectParent().Visible()) << "the same hero again changes nothing";
    }
}

TEST_F(TopCharacterSubcontrollerTest, TheSameHeroAgainChangesNothing)
{
    const auto card = Card("Vexa");
    Roster->SkillPowers[{"Vexa", SkillSetType::INCIDENT, CharacterSkillType::CST_AGILITY}] = 99;
    card->SetCharacterInformation("Vexa");
    EXPECT_EQ(card->SkillPowerText().Data()._text, "42");
    EXPECT_EQ(card->SkillLevel(), "42");
}

} // namespace
} // namespace Ruvadi::UI::Screens
