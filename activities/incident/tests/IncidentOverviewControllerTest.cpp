// The incident overview: the card row and grid by incident skill power (fewer than 30 and 35 heroes, no hero, equal
// powers in reverse roster order), the grid pick that moves the strongest hero back, go with the marked consumables
// (cleared after go and at the next showing), the consumable marks capped at the held quantity, a missing reward box
// that leaves the list empty while the buttons keep their actions, and a missing template.

#include "activities/incident/ui/IncidentOverviewController.h"

#include "activities/api/IncidentTransitionData.h"
#include "activities/events/IncidentEvents.h"
#include "activities/incident/ui/IncidentCharacterSubController.h"
#include "activities/incident/ui/IncidentConsumableSubController.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "map/api/EncounterTransitionEvents.h"
#include "state/rules/GmtStore.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/framework/tests/RequirementTestKit.h"
#include "ui/screens/tests/ScreensTestKit.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Activities::Incident
{
namespace
{

using Protos::Common::CharacterSkillType;
using Protos::Common::SkillSetType;
using testing::ElementsAre;

// Drives the incident overview's controller through events, picks and button clicks, against a
// test roster and a template store holding one incident with its reward. A test fills the roster
// with Heroes(), then calls Select(), which sends the selection event the controller answers by
// showing itself. The results are read straight from the controller or from the events it sends on
// go and cancel. Heroes have to be added before Select(), because the showing orders the roster as
// it stands then. The consumable's own controller is tested without this fixture at the end.
class IncidentOverviewTest : public testing::Test
{
protected:
    IncidentOverviewTest()
    {
        std::vector<Protos::Gmt::RuvadiGMTProto> templates;
        // A reference from emplace_back may dangle once the vector grows, so each template is
        // filled in completely before the next one is added.
        auto& envelope = templates.emplace_back();
        // Templates are stored under a prefixed id but referred to without the prefix: the
        // incident "Street" is INC_Street, its reward table "Street" is RT_Street, and that
        // table's box "Street_1" is RB_Street_1.
        envelope.TemplateId = "INC_Street";
        auto& data = envelope.MutableIncident();
        data.DisplayName = "Street Brawl";
        data.SkillType = CharacterSkillType::CST_MIGHT;
        data.GoalSkillPower = 40;
        data.RefRtRewardTable = "Street";
        auto& table = templates.emplace_back();
        table.TemplateId = "RT_Street";
        table.MutableRewardTable().Rewards.emplace_back().Reward.Mutable().RefRbRewardBoxId = "Street_1";
        auto& box = templates.emplace_back();
        box.TemplateId = "RB_Street_1";
        auto& item = box.MutableRewardBox().Items.emplace_back();
        item.MutableItem().MutablePlayerVaultItem().RefViId = "Credits";
        m_store.SetTemplates(std::move(templates));
    }

    // Heroes of the given powers in roster order.
    void Heroes(const std::vector<std::pair<std::string, int>>& heroes)
    {
        for (const auto& [id, power] : heroes)
        {
            // The order of this list is the roster order, which decides between heroes of equal
            // power.
            m_roster->WithSkill.push_back(id);
            m_roster->Records[id].RefCiCharacterInfo = id;
            // The power is filed under the skill type the incident template asks for, CST_MIGHT.
            // Changing one without the other would leave the overview without these powers.
            m_roster->SkillPowers[{id, SkillSetType::INCIDENT, CharacterSkillType::CST_MIGHT}] = power;
        }
    }

    void Select(const char* incident = "Street") const
    {
        Protos::IncidentSpawnProto spawn;
        spawn.Id = "inc-40";
        spawn.RefIncIncidentDataProto = incident;
        // The controller has handled the event by the time this returns, so tests can check the
        // overview on the next line.
        Core::StaticCh<Events::EvtIncidentSelected>::Send({spawn, false});
    }

    // The order of these members matters. The stage and the swapped singletons are made before the
    // controller and, as C++ destroys members in reverse, outlive it.
    UI::Screens::Testing::ScreenStage m_stage;
    std::shared_ptr<UI::Framework::Testing::GenericRoster> m_roster =
        std::make_shared<UI::Framework::Testing::GenericRoster>();
    Core::Singleton<State::IRosterManager>::Restore m_rosterSlot =
        Core::Singleton<State::IRosterManager>::Temp(m_roster);
    State::Rules::GmtStore m_store;
    // The slot keeps referring to m_store, so a test can replace the templates after the
    // controller is built and the next Select() sees them.
    Core::Singleton<State::IGmtManager>::Restore m_storeSlot = Core::Singleton<State::IGmtManager>::Temp(m_store);
    IncidentOverviewController m_overview;
};

TEST_F(IncidentOverviewTest, ShowsTheIncidentWithTheStrongestHeroInTheLeadingSlot)
{
    Heroes({{"Torrin", 12}, {"Gavrin", 30}, {"Halden", 20}});
    Select();
    EXPECT_TRUE(m_overview.IsShown());
    EXPECT_EQ(m_overview.TitleText().Data()._text, "Street Brawl");
    EXPECT_EQ(m_overview.SkillTypeText().Data()._text, "MIGHT");
    EXPECT_EQ(m_overview.SkillPowerText().Data()._text, "40");
    // Strongest first: 30, 20, 12. The card row below holds the same heroes the other way round.
    EXPECT_THAT(m_overview.OrderedCharacters(), ElementsAre("Gavrin", "Halden", "Torrin"));
    EXPECT_THAT(m_overview.CardHeroes(), ElementsAre("Torrin", "Halden", "Gavrin")) << "the leading slot is the last";
    EXPECT_EQ(m_overview.CharacterCardCount(), 3U);
    EXPECT_FALSE(m_overview.GoButton().Data()._isActive) << "go shows once a card is pressed";
}

TEST_F(IncidentOverviewTest, EqualPowersAreListedInReverseRosterOrder)
{
    Heroes({{"A", 10}, {"B", 10}, {"C", 20}});
    Select();
    // The result equals a stable ascending sort read backwards: A, B, C becomes C, B, A, so of the
    // two heroes with power 10 the later one in the roster comes first.
    EXPECT_THAT(m_overview.OrderedCharacters(), ElementsAre("C", "B", "A"));
}

// A number of heroes in the roster and the number of card slots expected for it. Name becomes part
// of the test's name, so it has to be unique and made of letters, digits or underscores.
struct SlotCase
{
    const char* Name;
    int Heroes;
    std::size_t Slots;
};

class IncidentOverviewSlots : public IncidentOverviewTest, public testing::WithParamInterface<SlotCase>
{
};

TEST_P(IncidentOverviewSlots, HasOneCardSlotPerHeroUpToThirty)
{
    std::vector<std::pair<std::string, int>> heroes;
    // Powers rise with the index, so the strongest hero is the last in the roster. With 35 heroes
    // that is Hero34, which must still get a slot though the row stops at 30.
    for (int i = 0; i < GetParam().Heroes; ++i)
        heroes.emplace_back("Hero" + std::to_string(i), i + 1);
    Heroes(heroes);
    Select();
    EXPECT_EQ(m_overview.CardHeroes().size(), GetParam().Slots);
    // This count is not capped: 35 heroes give 35 here but 30 card slots.
    EXPECT_EQ(m_overview.CharacterCardCount(), static_cast<std::size_t>(GetParam().Heroes));
    // Guarded because back() and front() on an empty vector are undefined, which is the case with
    // no hero.
    if (GetParam().Slots > 0)
        EXPECT_EQ(m_overview.CardHeroes().back(), m_overview.OrderedCharacters().front());
}

INSTANTIATE_TEST_SUITE_P(Cases, IncidentOverviewSlots,
                         testing::Values(SlotCase{"NoHero", 0, 0}, SlotCase{"Few", 4, 4}, SlotCase{"Many", 35, 30}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(IncidentOverviewTest, AGridPickMovesTheStrongestHeroBackThenOnlyReplacesTheLeadingSlot)
{
    Heroes({{"Torrin", 12}, {"Gavrin", 30}, {"Halden", 20}});
    Select();
    // The row starts as Torrin, Halden, Gavrin. Torrin takes the leading slot at the end, and
    // Gavrin, the strongest, moves back to the middle.
    m_overview.OnCharacterSelect("grid", "Torrin");
    EXPECT_THAT(m_overview.CardHeroes(), ElementsAre("Halden", "Gavrin", "Torrin"));
    // The second pick writes over the leading slot alone, so Torrin leaves the row and Halden
    // stands in it twice.
    m_overview.OnCharacterSelect("grid", "Halden");
    EXPECT_THAT(m_overview.CardHeroes(), ElementsAre("Halden", "Gavrin", "Halden"));
}

TEST_F(IncidentOverviewTest, GoStartsTheTransitionWithThePressedHeroAndTheMarkedConsumables)
{
    Heroes({{"Torrin", 12}});
    // Shared pointers keep the transition data alive after the event that carried it has gone.
    std::vector<std::shared_ptr<const Map::IEncounterTransitionData>> started;
    auto listening = Core::StaticCh<Map::EvtEncounterStartMapTransition>::Subscribe(
        [&](const Map::EvtEncounterStartMapTransition& evt) { started.push_back(evt.TransitionData); });
    Select();
    // A pressed card is what names the hero to send and makes the go button active.
    m_overview.OnTopCharacterPressed("Torrin");
    EXPECT_TRUE(m_overview.GoButton().Data()._isActive);
    m_overview.UseConsumable("Hero_Charge");
    m_overview.UseConsumable("Tonic");
    // The same consumable again, with another in between: uses are added up by id, giving 2 and 1
    // rather than three entries. No quantity is held here; the cap belongs to the consumable's own
    // controller.
    m_overview.UseConsumable("Hero_Charge");
    ASSERT_TRUE(UI::Screens::Testing::Click(m_overview.GoButton()));
    ASSERT_EQ(started.size(), 1U);
    // The event carries the general interface, so the cast also checks that the data is an
    // incident's.
    const auto* data = dynamic_cast<const Activities::IncidentTransitionData*>(started[0].get());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->Character, "Torrin");
    EXPECT_EQ(data->Consumables, (Activities::ConsumableUses{{"Hero_Charge", 2}, {"Tonic", 1}}));
    EXPECT_TRUE(m_overview.UsedConsumables().empty()) << "cleared after go";
    EXPECT_FALSE(m_overview.IsShown());

    // Marked while the overview is hidden, so the clearing seen below comes from the showing and
    // not from go.
    m_overview.UseConsumable("Tonic");
    Select();
    EXPECT_TRUE(m_overview.UsedConsumables().empty()) << "cleared at the next showing";
}

TEST_F(IncidentOverviewTest, CancelSendsTheDeselection)
{
    Heroes({{"Torrin", 12}});
    int deselected = 0;
    auto listening = Core::StaticCh<Events::EvtIncidentDeselected>::Subscribe([&](const Events::EvtIncidentDeselected&)
                                                                              { ++deselected; });
    Select();
    ASSERT_TRUE(UI::Screens::Testing::Click(m_overview.CancelButton()));
    EXPECT_EQ(deselected, 1);
    EXPECT_FALSE(m_overview.IsShown());
}

TEST_F(IncidentOverviewTest, AMissingRewardBoxLeavesTheListEmptyAndTheButtonsWorking)
{
    std::vector<Protos::Gmt::RuvadiGMTProto> templates;
    auto& envelope = templates.emplace_back();
    envelope.TemplateId = "INC_Street";
    // The chain breaks at its last step: the incident finds RT_Broken, but the box "Gone" that
    // table names has no template.
    envelope.MutableIncident().RefRtRewardTable = "Broken";
    auto& table = templates.emplace_back();
    table.TemplateId = "RT_Broken";
    table.MutableRewardTable().Rewards.emplace_back().Reward.Mutable().RefRbRewardBoxId = "Gone";
    m_store.SetTemplates(std::move(templates));
    Heroes({{"Torrin", 12}});
    Select();
    EXPECT_EQ(m_overview.RewardCount(), 0U);
    EXPECT_TRUE(UI::Screens::Testing::Click(m_overview.CancelButton())) << "cancel still works";
}

TEST_F(IncidentOverviewTest, AMissingTemplateShowsNothing)
{
    // No INC_Nowhere is in the store, so the selection finds no incident and the overview must
    // stay hidden.
    Select("Nowhere");
    EXPECT_FALSE(m_overview.IsShown());
}

TEST(IncidentConsumableSubController, MarksStopAtTheHeldQuantity)
{
    UI::Screens::Testing::ScreenStage stage;
    Protos::Inventory::PlayerVaultItem item;
    item.RefViId = "Hero_Charge";
    item.Quantity = 2;
    // Declared before the controller, whose callback holds a reference to it.
    std::vector<std::string> used;
    IncidentConsumableSubController consumable("grid.sub_0", "Incident_Controller", item,
                                               [&](const std::string& id) { used.push_back(id); });
    EXPECT_EQ(consumable.QuantityText().Data()._text, "X2");
    // Three presses on a quantity of 2: the text goes X2, X1, X0 and the third press changes
    // nothing. The callback must stay silent for that press too, or the overview would count a
    // consumable the player does not hold.
    for (int press = 0; press < 3; ++press)
        (void)UI::Screens::Testing::Click(consumable.ActionButton());
    EXPECT_EQ(consumable.QuantityText().Data()._text, "X0") << "never below zero";
    EXPECT_THAT(used, ElementsAre("Hero_Charge", "Hero_Charge"));
    // The reset goes back to the item's quantity, not to the last text shown.
    consumable.ResetQuantity();
    EXPECT_EQ(consumable.QuantityText().Data()._text, "X2");
}

TEST(IncidentConsumableSubController, AQuantityTextThatIsNoCountStaysAsItIs)
{
    UI::Screens::Testing::ScreenStage stage;
    Protos::Inventory::PlayerVaultItem item;
    item.RefViId = "Hero_Charge";
    item.Quantity = 1;
    IncidentConsumableSubController consumable("grid.sub_0", "Incident_Controller", item, {});
    // The count is taken from the text itself, so a text without a number cannot be lowered: the
    // call returns false and leaves it, even though the item's quantity is 1.
    consumable.QuantityText().SetText("many", {});
    EXPECT_FALSE(consumable.DecreaseQuantityText());
    EXPECT_EQ(consumable.QuantityText().Data()._text, "many");
}

} // namespace
} // namespace Ruvadi::Activities::Incident
