// The consumables popup over its elements: the modes it serves and refuses, one tile per held item whose effects
// serve the mode (an item listed once), the tiles reused by position, the health bars against the player's damage,
// the blocker and the use of an item with its context, success and failure.

#include "economy/vault/ConsumablesController.h"

#include "core/StaticCh.h"
#include "economy/vault/ConsumableItemSubController.h"
#include "protocol/gamerpc/ConsumableRpc.msg.h"
#include "state/api/IConsumableManager.h"
#include "state/tests/ManagerTestKit.h"
#include "ui/framework/api/EvtConsumablePopupClose.h"
#include "ui/framework/api/EvtConsumableUsed.h"
#include "ui/framework/api/EvtScreenOpened.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/ListElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/SliderElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/screens/tests/ScreensTestKit.h"

#include <gmock/gmock.h>

#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Economy::Vault
{
namespace
{

namespace F = UI::Framework;
namespace Gmt = Protos::Gmt;
using Mode = F::EvtConsumablePopupOpen::ConsumablePopupMode;
using Protos::Inventory::RuvadiInventoryItemProto;
using State::Testing::Entry;
using State::Testing::Envelope;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

// The consumable manager as the popup meets it: items it lets the player use, and each use recorded and answered by
// the test.
class RecordingConsumables final : public State::IConsumableManager
{
public:
    // One recorded call of ConsumeItem. The callbacks are kept rather than run, so a use stays
    // unanswered until the test itself calls OnSuccess or OnFailure.
    struct Use
    {
        std::string Item;
        int Quantity;
        State::ContextMap Context;
        Success OnSuccess;
        Failure OnFailure;
    };
    // Answers by id alone; quantity and context are ignored. The id "Unknown" throws, standing in
    // for an item without a template, and any other id is allowed unless it is in Refused.
    [[nodiscard]] bool CanConsumeItem(std::string_view itemId, int /*quantity*/,
                                      const State::ContextMap& /*context*/) const override
    {
        if (itemId == "Unknown")
            throw State::StateNotFoundError("VaultItemProto", itemId);
        return !Refused.contains(std::string(itemId));
    }
    // Holds for every effect, so Refused and the "Unknown" id remain the two ways in which this
    // fake turns an item down.
    [[nodiscard]] bool CheckEffectRequirements(const Protos::Common::EffectDataProto& /*effect*/,
                                               const State::ContextMap& /*context*/) const override
    {
        return true;
    }
    // The context arrives as a pointer that may be null and may not outlive the call, so its
    // contents are copied into the record. A null pointer is recorded as an empty map, which means
    // a test cannot tell the two apart.
    void ConsumeItem(std::string_view itemId, int quantity, const State::ContextMap* context, Success onSuccess,
                     Failure onFailure) override
    {
        // The braces fill Use by position, so the values must stay in the order in which its
        // fields are declared.
        Uses.push_back({std::string(itemId), quantity, context != nullptr ? *context : State::ContextMap{},
                        std::move(onSuccess), std::move(onFailure)});
    }
    // Read at the time of each question: fill it before opening the popup when the tiles' blockers
    // should reflect it.
    std::set<std::string> Refused;
    std::vector<Use> Uses;
};

// Builds a vault item template with one consume effect per function given: each function receives
// a fresh, empty effect to fill. {Health, Shield} therefore makes one item with two effects, not
// two items. The template id gets the prefix "VI_", while held records name the item without it,
// so "A" here is held as "A" and described by "VI_A".
Gmt::RuvadiGMTProto Consumable(const std::string& id,
                               std::vector<std::function<void(Protos::Common::EffectDataProto&)>> effects)
{
    return Envelope("VI_" + id,
                    [&](Gmt::RuvadiGMTProto& e)
                    {
                        auto& consume = e.MutableVaultItem().MutableConsumeEffects();
                        for (const auto& set : effects)
                            set(consume.Effects.emplace_back());
                    });
}

void Health(Protos::Common::EffectDataProto& effect)
{
    effect.MutablePlayerHealthIncrease().IncreasePercent = 0.25F;
}

void Shield(Protos::Common::EffectDataProto& effect)
{
    effect.MutablePlayerShieldIncrease().IncreasePercent = 0.25F;
}

// The call on its own is what counts: it makes the effect a timer effect without setting a value,
// and that is enough for the away-mission mode to list the item.
void Timer(Protos::Common::EffectDataProto& effect)
{
    effect.MutableAwayMissionTimerDecrease();
}

// The members are built in the order of declaration and destroyed in reverse, and the fixture
// relies on it: the stages and the swapped singletons exist before the popup is made and are still
// there while it is destroyed.
class ConsumablesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A and B restore health, C restores health and shields, and M shortens a mission's timer.
        // Coin is a vault item without consume effects, so it must not appear as a tile however
        // many are held. The remaining templates are what the health bars are computed from.
        Managers.SetTemplates({Consumable("A", {Health}), Consumable("B", {Health}), Consumable("C", {Health, Shield}),
                               Consumable("M", {Timer}),
                               Envelope("VI_Coin", [](Gmt::RuvadiGMTProto& e) { e.MutableVaultItem(); }),
                               State::Testing::DefaultCombatConstants(),
                               Envelope("CCOC_PlayerAvatar",
                                        [](Gmt::RuvadiGMTProto& e)
                                        {
                                            e.MutableCombatCoreCharacter().Name = "PlayerAvatar";
                                            // The reference leaves out the "CCOCV_" prefix, but
                                            // the rest must match the id of the version template
                                            // below, or the avatar leads to no health values.
                                            e.MutableCombatCoreCharacter().Version.emplace_back().SetRefCcocvVersion(
                                                "PlayerAvatar_Default");
                                        }),
                               Envelope("CCOCV_PlayerAvatar_Default",
                                        [](Gmt::RuvadiGMTProto& e)
                                        {
                                            auto& avatar = e.MutableCombatCoreCharVersion().MutableAvatar();
                                            // Modifiers of 1 leave the level's totals unscaled, so
                                            // the bars can be checked against plain numbers, 136
                                            // and 34.
                                            avatar.HpMod = 1.0F;
                                            avatar.ShieldMod = 1.0F;
                                        })});
        // B is recorded with quantity 0, which is different from having no record: the popup has
        // to skip it by its quantity.
        Hold({{"A", 2}, {"B", 0}, {"C", 1}, {"M", 3}, {"Coin", 50}});
        // The popup is a member and so already exists here; the counter starts with the events
        // sent after this point.
        m_closes = Core::StaticCh<F::EvtConsumablePopupClose>::Subscribe([this](const auto&) { ++Closes; });
        m_closes.Move(Core::StaticCh<F::EvtConsumableUsed>::Subscribe([this](const F::EvtConsumableUsed& used)
                                                                      { Used.push_back(used.Mode); }));
    }
    // Sends one inventory record per pair. Ids that are not named keep the quantity they had, so
    // Hold({{"A", 0}}) empties A and leaves C at 1.
    void Hold(const std::vector<std::pair<std::string, int>>& held)
    {
        std::vector<Corvane::Platform::Internal::Protos::InventoryItemProto> entries;
        for (const auto& [id, quantity] : held)
        {
            RuvadiInventoryItemProto item;
            item.MutablePlayerVaultItem().RefViId = id;
            item.MutablePlayerVaultItem().Quantity = quantity;
            entries.push_back(Entry(item));
        }
        // A fatal assertion in a helper leaves the helper, not the test that called it; the test
        // would go on with the old holdings.
        ASSERT_TRUE(Managers.Apply(std::move(entries)));
    }
    // Opens the popup through its event channel instead of calling the controller, so its
    // subscription is tested as well. The tests look at the result straight after this returns.
    static void Open(Mode mode, std::string id)
    {
        Core::StaticCh<F::EvtConsumablePopupOpen>::Send(F::EvtConsumablePopupOpen(mode, std::move(id)));
    }
    // The item ids in tile order, which lets a test check the selection and the positions in one
    // comparison.
    [[nodiscard]] std::vector<std::string> TileItems() const
    {
        std::vector<std::string> items;
        for (const auto& tile : Popup->Tiles())
            items.push_back(tile->Item()->PlayerVaultItem().RefViId);
        return items;
    }

    State::Testing::ManagerStage Managers;
    UI::Screens::Testing::ScreenStage Screens;
    State::Testing::FixedLevelPlayer Player;
    Core::Singleton<State::IPlayerManager>::Restore PlayerSwap = Core::Singleton<State::IPlayerManager>::Temp(Player);
    RecordingConsumables Consumables;
    Core::Singleton<State::IConsumableManager>::Restore ConsumablesSwap =
        Core::Singleton<State::IConsumableManager>::Temp(Consumables);
    // Kept below the stages and the swaps above, because the controller must find the test's
    // managers from its construction on.
    std::unique_ptr<ConsumablesController> Popup = std::make_unique<ConsumablesController>();
    int Closes = 0;
    std::vector<Mode> Used;

private:
    // Declared last so that it is destroyed first: its handlers write to Closes and Used, which
    // must outlive the subscriptions.
    Core::ChList m_closes;
};

TEST_F(ConsumablesTest, StartsClosedWithItsElementsUnderItsId)
{
    EXPECT_FALSE(Popup->Visible());
    EXPECT_EQ(Popup->ConsumablesList().Id(), "consumables_list");
    EXPECT_EQ(Popup->CloseButton().Id(), "cop_close_btn");
    EXPECT_EQ(Popup->HealthSlider().Id(), "health_slider");
}

TEST_F(ConsumablesTest, HealthShowsEachHeldItemOnceFromPositionZero)
{
    Open(Mode::PLAYER_HEALTH_INCREASE, "PlayerAvatar");
    EXPECT_TRUE(Popup->Visible());
    EXPECT_EQ(Closes, 0);
    EXPECT_THAT(TileItems(), ElementsAre("A", "C")) << "B is held 0 times; C's two effects give one tile";
    // The number in a tile's id is its position among the shown tiles, not among the held items: C
    // gets 1 because B, held 0 times, takes no position.
    EXPECT_EQ(Popup->Tiles()[0]->Id(), "consumables_list.item_0");
    EXPECT_EQ(Popup->Tiles()[1]->Id(), "consumables_list.item_1");
    EXPECT_EQ(Popup->ConsumablesList().GetData()._count, 2);
    EXPECT_EQ(Popup->TitleText().GetData()._text, "Consumables");
    EXPECT_FALSE(Popup->AwayMissionRect().Visible());
}

TEST_F(ConsumablesTest, TheModesItRefusesCloseAtOnce)
{
    struct Case
    {
        Mode OpenIn;
        const char* Id;
    };
    // In turn: a character's health, a mission open without an id, a mission that has no status
    // record, a player health open for an id other than the avatar's, and a mode cast from a bare
    // number.
    for (const auto& c : {Case{Mode::CHARACTER_HEALTH_INCREASE, "Vexa"}, Case{Mode::AWAY_MISSION_DECREASE_TIME, ""},
                          Case{Mode::AWAY_MISSION_DECREASE_TIME, "nowhere.Mission"},
                          Case{Mode::PLAYER_HEALTH_INCREASE, "Vexa"}, Case{static_cast<Mode>(9), "x"}})
    {
        // Reset for each case, so that every refusal must send exactly one close event of its own,
        // even though the popup was never shown.
        Closes = 0;
        Open(c.OpenIn, c.Id);
        EXPECT_FALSE(Popup->Visible()) << c.Id;
        EXPECT_EQ(Closes, 1) << c.Id;
    }
}

TEST_F(ConsumablesTest, WithoutTheAvatarsTemplatesTheHealthOpenIsRefused)
{
    // Takes the place of the whole set from SetUp. A is still described and still held, so the
    // refusal comes from the missing avatar and combat templates and not from a lack of items; an
    // empty list alone does not stop the popup from opening.
    Managers.SetTemplates({Consumable("A", {Health})});
    Open(Mode::PLAYER_HEALTH_INCREASE, "PlayerAvatar");
    EXPECT_FALSE(Popup->Visible());
    EXPECT_EQ(Closes, 1);
}

TEST_F(ConsumablesTest, TheHealthBarsShowTheTotalsLessTheDamageNeverBelowEmpty)
{
    struct Case
    {
        int HealthDamage;
        float Expected;
    };
    // Level 7 with the test constants: 100 + 10 x 7 = 170 points, 0.8 of them health (136) and 0.2 shields (34).
    for (const auto& c : {Case{0, 136.0F}, Case{36, 100.0F}, Case{500, 0.0F}})
    {
        RuvadiInventoryItemProto profile;
        profile.MutablePlayerProfile().HealthDamage = c.HealthDamage;
        ASSERT_TRUE(Managers.Apply({Entry(profile)}));
        // From the second case on the popup is already open, so this also checks that another open
        // reads the new damage.
        Open(Mode::PLAYER_HEALTH_INCREASE, "PlayerAvatar");
        const auto bar = Popup->HealthSlider().GetData();
        EXPECT_FLOAT_EQ(bar._max, 136.0F);
        EXPECT_FLOAT_EQ(bar._overridenValue, c.Expected) << c.HealthDamage;
        EXPECT_FLOAT_EQ(Popup->ShieldsSlider().GetData()._overridenValue, 34.0F);
    }
}

TEST_F(ConsumablesTest, TheAwayMissionModeShowsTheMissionAndItsTimerItems)
{
    RuvadiInventoryItemProto status;
    auto& mission = status.MutableAwayMissionStatus();
    mission.Id = "poi.Mission";
    mission.ExpireTime = 1'900'000'000'000;
    mission.PoiImagePath = "https://127.0.0.1/poi.png";
    mission.AssignedCharacters.emplace_back().RefCiCharacterId = "Vexa";
    mission.AssignedCharacters.emplace_back().RefCiCharacterId = "Torrin";
    ASSERT_TRUE(Managers.Apply({Entry(status)}));
    // The id must be that of the status record applied above; an id without such a record is
    // refused.
    Open(Mode::AWAY_MISSION_DECREASE_TIME, "poi.Mission");
    ASSERT_TRUE(Popup->Visible());
    EXPECT_TRUE(Popup->AwayMissionRect().Visible());
    // A and C are held too, but neither has a timer effect.
    EXPECT_THAT(TileItems(), ElementsAre("M"));
    EXPECT_EQ(Popup->AwayMissionCharacters().GetData()._count, 2);
    EXPECT_THAT(*Popup->AwayMissionCharacters().GetData()._idList, ElementsAre("Vexa", "Torrin"));

    Consumables.Uses.clear();
    UI::Screens::Testing::Click(Popup->Tiles()[0]->ItemButton());
    ASSERT_THAT(Consumables.Uses, SizeIs(1));
    EXPECT_EQ(Consumables.Uses[0].Item, "M");
    EXPECT_EQ(Consumables.Uses[0].Quantity, 1);
    // Asserted first because at() throws when the key is absent. The mission's id travels in the
    // context so that the use is tied to this mission; in the health mode the context is empty.
    ASSERT_TRUE(Consumables.Uses[0].Context.contains("id"));
    EXPECT_EQ(std::get<std::string>(Consumables.Uses[0].Context.at("id")), "poi.Mission");
}

TEST_F(ConsumablesTest, TilesAreReusedByPositionAndTheSurplusDisposed)
{
    Open(Mode::PLAYER_HEALTH_INCREASE, "PlayerAvatar");
    // Kept for comparing addresses only. It is never dereferenced, as the tile it points to may
    // have been disposed by then.
    const auto* first = Popup->Tiles()[0].get();
    // With A gone, C moves from position 1 to position 0. The tile that showed A must now show C,
    // and the tile at position 1 is the surplus.
    Hold({{"A", 0}});
    Open(Mode::PLAYER_HEALTH_INCREASE, "PlayerAvatar");
    ASSERT_THAT(Popup->Tiles(), SizeIs(1));
    EXPECT_EQ(Popup->Tiles()[0].get(), first) << "position 0 keeps its tile";
    EXPECT_THAT(TileItems(), ElementsAre("C"));
    EXPECT_EQ(Popup->ConsumablesList().GetData()._count, 1);
    Hold({{"C", 0}});
    Open(Mode::PLAYER_HEALTH_INCREASE, "PlayerAvatar");
    EXPECT_THAT(Popup->Tiles(), IsEmpty());
    EXPECT_TRUE(Popup->Visible()) << "an empty list still opens";
}

TEST_F(ConsumablesTest, ASuccessfulUseTellsTheModeAndCloses)
{
    Open(Mode::PLAYER_HEALTH_INCREASE, "PlayerAvatar");
    UI::Screens::Testing::Click(Popup->Tiles()[1]->ItemButton());
    ASSERT_THAT(Consumables.Uses, SizeIs(1));
    EXPECT_EQ(Consumables.Uses[0].Item, "C");
    EXPECT_THAT(Consumables.Uses[0].Context, IsEmpty());
    // Answers the use by hand with an empty response: telling the mode and closing must not depend
    // on what the reply contains.
    Consumables.Uses[0].OnSuccess(Protos::Rpc::ConsumeItemsResponseProto{});
    EXPECT_THAT(Used, ElementsAre(Mode::PLAYER_HEALTH_INCREASE));
    EXPECT_FALSE(Popup->Visible());
    EXPECT_EQ(Closes, 1);
}

TEST_F(ConsumablesTest, AFailedUseClosesWithoutTellingAUse)
{
    Open(Mode::PLAYER_HEALTH_INCREASE, "PlayerAvatar");
    UI::Screens::Testing::Click(Popup->Tiles()[0]->ItemButton());
    ASSERT_THAT(Consumables.Uses, SizeIs(1));
    // The popup closes just as after a success; the difference is that no used event goes out, so
    // listeners are not told of a use that did not happen.
    Consumables.Uses[0].OnFailure();
    EXPECT_THAT(Used, IsEmpty());
    EXPECT_FALSE(Popup->Visible());
    EXPECT_EQ(Closes, 1);
}

TEST_F(ConsumablesTest, AnItemThatCannotBeUsedShowsTheBlockerAndSendsNothing)
{
    // Only A is refused, so the test can tell a blocker decided per tile from one shown on the
    // whole list.
    Consumables.Refused = {"A"};
    Open(Mode::PLAYER_HEALTH_INCREASE, "PlayerAvatar");
    EXPECT_TRUE(Popup->Tiles()[0]->ButtonBlocker().Visible());
    EXPECT_FALSE(Popup->Tiles()[1]->ButtonBlocker().Visible());
    // The blocked button is clicked all the same: the click must stop before the manager is asked
    // to consume, and unlike a failed use it leaves the popup open.
    UI::Screens::Testing::Click(Popup->Tiles()[0]->ItemButton());
    EXPECT_THAT(Consumables.Uses, IsEmpty());
    EXPECT_TRUE(Popup->Visible());
}

TEST_F(ConsumablesTest, ATileOfAnItemTheTemplatesDoNotDescribeIsBlockedNotThrown)
{
    RuvadiInventoryItemProto unknown;
    unknown.MutablePlayerVaultItem().RefViId = "Unknown";
    unknown.MutablePlayerVaultItem().Quantity = 1;
    // The tile is made directly, without the popup, since the popup's own selection goes by
    // templates and this item has none.
    ConsumableItemSubController tile("consumables_list.item_9", ConsumablesController::kId, unknown, {});
    EXPECT_FALSE(tile.ButtonBlocker().Visible()) << "no consumable template: nothing to block";
    // The fake throws for this id, so a plain false shows that the exception does not get past
    // CanUseNow.
    EXPECT_FALSE(CanUseNow("Unknown"));
    EXPECT_FALSE(tile.RectActive().Visible());
    tile.SetActive(true);
    EXPECT_TRUE(tile.RectActive().Visible());
}

TEST_F(ConsumablesTest, TheCloseButtonClosesAndTheStoreButtonPushesTheMainStore)
{
    Open(Mode::PLAYER_HEALTH_INCREASE, "PlayerAvatar");
    UI::Screens::Testing::Click(Popup->StoreButton());
    ASSERT_THAT(Screens.Ui.Pushed, SizeIs(1));
    EXPECT_EQ(Screens.Ui.Pushed[0]->ScreenId(), "store");
    EXPECT_TRUE(Screens.Ui.Pushed[0]->ContextualData().contains("storelocationfeature"));
    EXPECT_TRUE(Popup->Visible()) << "the popup stays open";
    UI::Screens::Testing::Click(Popup->CloseButton());
    EXPECT_FALSE(Popup->Visible());
    EXPECT_EQ(Closes, 1);
}

TEST_F(ConsumablesTest, ReopeningTheHeroSelectScreenRefreshesAnOpenPopup)
{
    Open(Mode::PLAYER_HEALTH_INCREASE, "PlayerAvatar");
    // Changes the holdings while the popup is open. No second open is sent, so B can only appear
    // through the screen event below, and it takes position 1, moving C to position 2.
    Hold({{"B", 4}});
    Core::StaticCh<F::EvtScreenOpened>::Send(F::EvtScreenOpened{"combatcharacterselect"});
    EXPECT_THAT(TileItems(), ElementsAre("A", "B", "C"));
}

} // namespace
} // namespace Ruvadi::Economy::Vault
