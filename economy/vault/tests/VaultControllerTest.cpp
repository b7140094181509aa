// The vault screen, its tiles and its overflow popup against the real template, inventory and vault managers holding
// the records a test gives, a scripted game RPC client, a badge system that records its calls and a UI manager
// that records the screens pushed.

#include "economy/vault/VaultController.h"

#include "core/StaticCh.h"
#include "economy/rewards/IBriefcaseManager.h"
#include "economy/vault/VaultItemSubController.h"
#include "economy/vault/VaultOverflowPopupController.h"
#include "economy/vault/VaultTabButton.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "protocol/gamerpc/BriefcaseRpc.msg.h"
#include "protocol/gamerpc/ConsumableRpc.msg.h"
#include "protocol/gamerpc/MessageRpc.msg.h"
#include "protocol/gamerpc/VaultRpc.msg.h"
#include "protocol/inventory/ClientMessage.msg.h"
#include "state/VaultManager.h"
#include "state/api/EvtInventoryUpdated.h"
#include "state/api/IConsumableManager.h"
#include "state/api/IMessageManager.h"
#include "state/tests/ManagerTestKit.h"
#include "ui/framework/api/EvtCacheSimpleReward.h"
#include "ui/framework/api/EvtStartPopup.h"
#include "ui/framework/api/EvtVaultExpansionPopup.h"
#include "ui/framework/api/EvtVaultExpansionPopupClosed.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/ListElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/SliderElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/screens/api/IBadgeDisplayManager.h"
#include "ui/screens/tests/ScreensTestKit.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Economy::Vault
{
namespace
{

using Protos::Inventory::RuvadiInventoryItemProto;
using State::Testing::Entry;
using State::Testing::Envelope;
using UI::Screens::Testing::Click;
using UI::Screens::Testing::Tokens;
namespace Rpc = Protos::Rpc;

// Records what the screens ask of the badge system.
class RecordingBadges final : public UI::Screens::IBadgeDisplayManager
{
public:
    // Keeps the latest display for a badge id. When an item moves to another tile, the new
    // registration replaces the old one, which is how the tests see which tile shows the item now.
    std::map<std::string, std::shared_ptr<UI::Screens::IBadgeableController>> Registered; // badge id to display
    // Every cleared id in call order, so a badge given up by mistake or given up twice shows.
    std::vector<std::string> Cleared;
    std::map<std::string, UI::Screens::BadgeContextList> FeatureContexts;

    void AddOrUpdateBadgeDisplay(const std::string&, const std::string& badgeId,
                                 std::shared_ptr<UI::Screens::IBadgeableController> controller) override
    {
        Registered[badgeId] = std::move(controller);
    }
    void AddFeatureBadgeDisplay(const std::string&, const std::string& featureBadgeId,
                                std::shared_ptr<UI::Screens::IBadgeableController>,
                                UI::Screens::BadgeContextList context) override
    {
        // Adding and replacing both write to the same entry, so a test sees the list the screen
        // gave last, whichever call it used.
        FeatureContexts[featureBadgeId] = std::move(context);
    }
    void AddMultiFeatureBadgeDisplay(const std::string&, std::shared_ptr<UI::Screens::IBadgeableController>,
                                     const std::vector<std::string>&) override
    {
    }
    void UpdateBadges(const std::vector<std::string>&) override {}
    void ReplaceFeatureContextList(const std::string& featureBadgeId, UI::Screens::BadgeContextList context) override
    {
        FeatureContexts[featureBadgeId] = std::move(context);
    }
    void ClearBadgeAndRemoveBadgeDisplay(const std::string&, const std::string& badgeId) override
    {
        // Logs the clear and also forgets the display, so a clear that comes after a new
        // registration for the same id would leave that item without an entry.
        Cleared.push_back(badgeId);
        Registered.erase(badgeId);
    }
};

// Answers from fixed figures.
class FixedBriefcases final : public Rewards::IBriefcaseManager
{
public:
    // Set by the test and not worked out from the keys held, so a panel test has to keep the two
    // in agreement itself.
    int CanAfford = 0;
    // For this value the panel is expected to show TierStar(1) and hide TierStar(2), as the star
    // index counts from zero.
    int Tier = 2;
    void OpenBriefcase(std::string_view, int, std::function<void()>) override {}
    [[nodiscard]] int GetMaxBriefcaseCountCanAfford(std::string_view) const override { return CanAfford; }
    [[nodiscard]] int GetBriefcaseRarityValue(std::string_view) const override { return Tier; }
};

// Keeps the consumptions for the test to answer.
class ScriptedConsumables final : public State::IConsumableManager
{
public:
    // Success is first and failure second. Nothing is called until the test picks one, which
    // leaves the screen in its waiting state for as long as the test needs.
    std::vector<std::pair<Success, Failure>> Calls;
    // Agrees to every item, so a hidden or disabled use button in these tests must have another
    // cause.
    [[nodiscard]] bool CanConsumeItem(std::string_view, int, const State::ContextMap&) const override { return true; }
    [[nodiscard]] bool CheckEffectRequirements(const Protos::Common::EffectDataProto&,
                                               const State::ContextMap&) const override
    {
        return true;
    }
    void ConsumeItem(std::string_view, int, const State::ContextMap*, Success onSuccess, Failure onFailure) override
    {
        Calls.emplace_back(std::move(onSuccess), std::move(onFailure));
    }
};

// Answers the overflow queue from a fixed list and records the consumes.
class ListedMessages final : public State::IMessageManager
{
public:
    // Handed out for whichever kind is asked for. Consuming a message does not take it out, so a
    // test that needs it gone must change the list itself.
    std::vector<std::string> Queue;
    std::vector<std::string> Consumed;
    bool FailConsumes = false; // the consume's transport fails and the message stays queued
    void ConsumeMessage(const Kind&, const std::string& key, ConsumeAnswer onAnswer, Failure onFailure) override
    {
        // A failing consume is not recorded and returns before the success answer, so exactly one
        // of the two callbacks can run for a call.
        if (FailConsumes)
        {
            if (onFailure)
                onFailure("connection lost");
            return;
        }
        Consumed.push_back(key);
        if (onAnswer)
            onAnswer(Rpc::ConsumeMessageResponseProto{});
    }
    void ConsumeMessages(const Kind&, const std::vector<std::string>&, ConsumeMessagesAnswer, Failure) override {}
    void RemoveMessage(const Kind&, const std::string&) override {}
    [[nodiscard]] std::vector<std::string> GetMessageQueueOfType(const Kind&) const override { return Queue; }
    void GetMessageQueueOfTypeNonAlloc(std::vector<std::string>& ids, const Kind&) const override { ids = Queue; }
    [[nodiscard]] std::vector<std::string> GetCombinedMessageQueue(const std::vector<const Kind*>&) const override
    {
        return Queue;
    }
    void ClearBadges(std::string_view, std::string_view, bool, ConsumeMessagesAnswer) override {}
    [[nodiscard]] std::vector<State::BadgeData> GetAllBadgesMatchingFeature(std::string_view, bool) const override
    {
        return {};
    }
    [[nodiscard]] int GetMessageQueueCountOfType(const Kind&) const override { return static_cast<int>(Queue.size()); }
};

// The template id carries the prefix "VT_", while items refer to the type without it. A soft limit
// of 0 stands for no limit, as the NoLimit capacity case shows.
Protos::Gmt::RuvadiGMTProto VaultType(const std::string& id, int softLimit)
{
    return Envelope("VT_" + id,
                    [softLimit](Protos::Gmt::RuvadiGMTProto& e) { e.MutableVaultType().SoftLimit = softLimit; });
}

// By default an item can be discarded and used from the screen; a test names only the flag it is
// about. The type is the bare id of a vault type, without its prefix.
Protos::Gmt::RuvadiGMTProto Item(const std::string& id, const std::string& type, bool cannotBeDiscarded = false,
                                 bool usable = true)
{
    return Envelope("VI_" + id,
                    [&](Protos::Gmt::RuvadiGMTProto& e)
                    {
                        auto& item = e.MutableVaultItem();
                        item.RefVtVaultType = type;
                        item.CannotBeDiscarded = cannotBeDiscarded;
                        item.UsableInVaultScreen = usable;
                    });
}

// The quantity is the whole amount held, not a change: holding "A" with 1 and later with 5 leaves
// 5.
RuvadiInventoryItemProto Held(const std::string& id, int quantity)
{
    RuvadiInventoryItemProto item;
    item.MutablePlayerVaultItem().RefViId = id;
    item.MutablePlayerVaultItem().Quantity = quantity;
    return item;
}

class VaultScreensTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The screens reach their managers through these singletons, so each double must be in
        // place before a test builds a controller.
        m_vaultSwap = Core::Singleton<State::IVaultManager>::Temp(VaultQueries);
        m_badgesSwap = Core::Singleton<UI::Screens::IBadgeDisplayManager>::Temp(Badges);
        m_briefcasesSwap = Core::Singleton<Rewards::IBriefcaseManager>::Temp(Briefcases);
        m_consumablesSwap = Core::Singleton<State::IConsumableManager>::Temp(Consumables);
        m_messagesSwap = Core::Singleton<State::IMessageManager>::Temp(Messages);
        // The first four follow the page order used by the capacity cases, with limits 10, 20,
        // none and 50. The limit of 10 for keys is the one the briefcase panel shows next to the
        // keys held.
        Templates = {VaultType("Briefcase", 10), VaultType("Consumable", 20), VaultType("UpgradeMaterial", 0),
                     VaultType("Currencies", 50), VaultType("Keys", 10)};
    }
    void TearDown() override
    {
        // The swaps below are declared after the controllers and would be destroyed before them.
        // Resetting here lets the controllers shut down while the doubles are still in place.
        Controller.reset();
        Popup.reset();
    }

    void Use(std::vector<Protos::Gmt::RuvadiGMTProto> more) // the templates, then the screen
    {
        for (auto& entry : more)
            Templates.push_back(std::move(entry));
        // The whole list is set again, with the five basic vault types in front, so a test adds
        // only the entries it needs.
        Stage.SetTemplates(Templates);
    }
    void Hold(std::vector<RuvadiInventoryItemProto> items)
    {
        std::vector<Corvane::Platform::Internal::Protos::InventoryItemProto> entries;
        for (const auto& item : items)
            entries.push_back(Entry(item));
        // A failed ASSERT in a helper leaves the helper only; the test goes on and its later
        // checks run against the old inventory.
        ASSERT_TRUE(Stage.Apply(std::move(entries)));
    }
    void Drop(const std::string& id) // the record deleted, as a delta deletes it
    {
        // A deletion carries just the serialized key and no item, so the key must be built for the
        // same kind of record as the one held.
        Protos::Inventory::RuvadiInventoryKeyProto key;
        key.SetVaultItem(id);
        Corvane::Platform::Internal::Protos::InventoryItemProto entry;
        entry.SetDeletedItemKey(key.ToByteArray());
        ASSERT_TRUE(Stage.Apply({entry}));
    }
    // Called by the tests once templates are in place, and usually after the inventory as well, so
    // that the first fill already finds the items.
    void Make() { Controller = std::make_unique<VaultController>(); }
    // Stores the serialized answer for the next request, so it has to be called before the click
    // that sends it.
    template <class Reply> void Reply(Reply reply) { Stage.Rpc.NextReply = reply.ToByteArray(); }

    UI::Screens::Testing::ScreenStage Screens;
    State::Testing::ManagerStage Stage;
    std::shared_ptr<State::VaultManager> VaultQueries = std::make_shared<State::VaultManager>();
    std::shared_ptr<RecordingBadges> Badges = std::make_shared<RecordingBadges>();
    std::shared_ptr<FixedBriefcases> Briefcases = std::make_shared<FixedBriefcases>();
    std::shared_ptr<ScriptedConsumables> Consumables = std::make_shared<ScriptedConsumables>();
    std::shared_ptr<ListedMessages> Messages = std::make_shared<ListedMessages>();
    std::vector<Protos::Gmt::RuvadiGMTProto> Templates;
    std::unique_ptr<VaultController> Controller;
    std::unique_ptr<VaultOverflowPopupController> Popup;

private:
    // Empty until SetUp assigns them; from then on they hold the swaps until the fixture is
    // destroyed.
    Core::Singleton<State::IVaultManager>::Restore m_vaultSwap;
    Core::Singleton<UI::Screens::IBadgeDisplayManager>::Restore m_badgesSwap;
    Core::Singleton<Rewards::IBriefcaseManager>::Restore m_briefcasesSwap;
    Core::Singleton<State::IConsumableManager>::Restore m_consumablesSwap;
    Core::Singleton<State::IMessageManager>::Restore m_messagesSwap;
};

// ---- pages

struct CapacityCase
{
    const char* Name;
    // Index into the controller's kPages, counted from zero.
    int Page;
    int Quantity;
    const char* Key;
    // The expected values put into the text, in order: the quantity, then the limit if there is
    // one.
    std::vector<std::string> Tokens;
    bool OverColour;
};

// The shared fixture is already a test class, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class VaultCapacity : public VaultScreensTest, public testing::WithParamInterface<CapacityCase>
{
};

TEST_P(VaultCapacity, ThePageShowsItsQuantityAgainstItsCapacity)
{
    const auto& row = GetParam();
    // The item's type is taken from the page table, so the item lands on the page under test
    // whatever that page's type is called.
    const char* type = VaultController::kPages[static_cast<std::size_t>(row.Page)].VaultType;
    Use({Item("Thing", type)});
    Hold({Held("Thing", row.Quantity)});
    Make();
    const auto& text = Controller->CapacityText(row.Page);
    EXPECT_EQ(text.Data()._text, row.Key);
    EXPECT_EQ(Tokens(text), row.Tokens);
    const auto& colors = Screens.Ui.Colors;
    EXPECT_EQ(text.Data()._color,
              row.OverColour ? colors.VaultOverCapacityTextColor : colors.VaultUnderCapacityTextColor);
}

// On a page, reaching the limit already counts as over: 20 of 20 takes the over colour, 9 of 10
// does not. A soft limit of 0 selects the other text key, which takes the quantity alone, and
// never turns the colour.
INSTANTIATE_TEST_SUITE_P(
    Pages, VaultCapacity,
    testing::Values(
        CapacityCase{"UnderTheLimit", 0, 9, VaultController::VAULT_CAPACITY_LOCS_KEY, {"n:9", "n:10"}, false},
        CapacityCase{"AtTheLimitIsOver", 1, 20, VaultController::VAULT_CAPACITY_LOCS_KEY, {"n:20", "n:20"}, true},
        CapacityCase{"NoLimit", 2, 7, VaultController::VAULT_CAPACITY_NO_LIMIT_LOCS_KEY, {"n:7"}, false},
        CapacityCase{"OverTheLimit", 3, 51, VaultController::VAULT_CAPACITY_LOCS_KEY, {"n:51", "n:50"}, true}),
    [](const testing::TestParamInfo<CapacityCase>& info) { return std::string(info.param.Name); });

TEST_F(VaultScreensTest, AnUnknownRecordIsOnNoPageAndTheOthersStayListed)
{
    Use({Item("A", "Consumable"), Item("B", "Consumable")});
    // "Mystery" has no template, so no vault type can be found for it. Its 4 must also stay out of
    // the total, which is 1 + 2 = 3, and it must not stop the fill before "B".
    Hold({Held("A", 1), Held("Mystery", 4), Held("B", 2)});
    Make();
    ASSERT_EQ(Controller->PageTiles(1).size(), 2U);
    EXPECT_EQ(Controller->PageTiles(1)[0]->ItemId(), "A");
    EXPECT_EQ(Controller->PageTiles(1)[1]->ItemId(), "B");
    EXPECT_EQ(Tokens(Controller->CapacityText(1)), (std::vector<std::string>{"n:3", "n:20"}));
}

TEST_F(VaultScreensTest, RemovingTheMiddleOfFiveMovesTheTilesUpAndOnlyTheLeaverGivesUpItsBadge)
{
    Use({Item("A", "Consumable"), Item("B", "Consumable"), Item("C", "Consumable"), Item("D", "Consumable"),
         Item("E", "Consumable")});
    Hold({Held("A", 1), Held("B", 1), Held("C", 1), Held("D", 1), Held("E", 1)});
    Make();
    // A copy of the list, so the old tiles stay alive and comparable after the page has shrunk.
    const auto before = Controller->PageTiles(1);
    ASSERT_EQ(before.size(), 5U);
    // Pages are numbered from one in element ids and tiles from zero: page index 1 is
    // "vault_page_2" and the fifth tile ends in 4.
    EXPECT_EQ(before[4]->Id(), "vault_page_2_list.pg_2_sub_4");
    // Drops whatever the first fill logged, so that only the effects of the removal are checked
    // below.
    Badges->Cleared.clear();

    Drop("C");

    const auto& after = Controller->PageTiles(1);
    ASSERT_EQ(after.size(), 4U);
    std::vector<std::string> shown;
    // The tiles stay in place and the items move through them: tile 2 goes from C to D, tile 3
    // from D to E, and tile 4 is left over.
    for (std::size_t i = 0; i < after.size(); ++i)
    {
        EXPECT_EQ(after[i], before[i]) << "the tile at " << i << " is reused";
        shown.push_back(after[i]->ItemId());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"A", "B", "D", "E"}));
    EXPECT_TRUE(before[4]->ItemId().empty()) << "the surplus tile is disposed";
    // Each item still on the page is registered with the tile that shows it now; only C's badge is consumed.
    EXPECT_EQ(Badges->Cleared, (std::vector<std::string>{"C"}));
    // The delicate part is the order of the badge calls. D leaves tile 3 as it arrives at tile 2;
    // if tile 3 cleared D's badge on taking E, D would lose its registration although it is still
    // on the page.
    EXPECT_EQ(Badges->Registered.at("D").get(), after[2].get());
    EXPECT_EQ(Badges->Registered.at("E").get(), after[3].get());
    EXPECT_EQ(Badges->Registered.count("C"), 0U);
    EXPECT_EQ(Badges->FeatureContexts.at("tab2_badge_rect"), (std::vector<std::string>{"A", "B", "D", "E"}));
}

TEST_F(VaultScreensTest, AnUpdateWithUnchangedItemsHandsTheListNothingNew)
{
    Use({Item("A", "Consumable")});
    Hold({Held("A", 1)});
    Make();
    // Holds the tile itself, so the check after the update compares the identity of the tile and
    // not just what it shows.
    const auto tile = Controller->PageTiles(1).at(0);
    Hold({Held("A", 5)});
    EXPECT_EQ(Controller->PageTiles(1).at(0), tile);
    // The new quantity still has to reach the tile although the list was left alone, so the tile
    // follows the inventory on its own.
    EXPECT_EQ(Tokens(tile->QuantityText()), (std::vector<std::string>{"n:5"}));
}

// ---- tiles

TEST_F(VaultScreensTest, AReusedTileTakesTheDiscardRuleOfItsNewItem)
{
    Use({Item("Locked", "Consumable", true), Item("Loose", "Consumable")});
    // Only "Locked" is held. "Loose" has no record when the tile switches to it, so the discard
    // rule has to come from the item's template.
    Hold({Held("Locked", 1)});
    Make();
    auto tile = Controller->PageTiles(1).at(0);
    EXPECT_FALSE(tile->DiscardButton().Visible());
    tile->UpdateItemId("Loose");
    EXPECT_TRUE(tile->DiscardButton().Visible());
}

TEST_F(VaultScreensTest, ADisposedTileCallsNothingAndHearsNoUpdates)
{
    Use({Item("A", "Consumable")});
    Hold({Held("A", 2)});
    int calls = 0;
    // Built without the screen, with one counter behind both the select and the discard callback,
    // so a call through either one shows.
    VaultItemSubController tile(
        "list.sub_0", VaultController::kId, "A", [&](const std::string&) { ++calls; },
        [&](const std::string&) { ++calls; });
    tile.Dispose();
    Click(tile.SelectButton());
    Click(tile.DiscardButton());
    // A quantity of 7 would replace the 2 if the disposed tile still listened to the inventory.
    Hold({Held("A", 7)});
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Tokens(tile.QuantityText()), (std::vector<std::string>{"n:2"}));
}

TEST_F(VaultScreensTest, ATileKeepsItsLastQuantityWhenItsRecordGoes)
{
    Use({Item("A", "Consumable")});
    Hold({Held("A", 3)});
    VaultItemSubController tile("list.sub_0", VaultController::kId, "A", {}, {});
    // With the record gone there is no quantity to read. The tile keeps 3 and does not fall to 0;
    // taking the tile away is left to the page.
    Drop("A");
    EXPECT_EQ(Tokens(tile.QuantityText()), (std::vector<std::string>{"n:3"}));
}

TEST(VaultTabButton, ShowsTheSelectedLookOnlyWhenSelected)
{
    Engine::Runtime runtime{std::make_shared<Engine::ManualClock>(), Engine::AppInfo{}, Engine::DeviceInfo{}};
    auto& tab = runtime.CreateObject("tab");
    auto& enabled = runtime.CreateObject("enabled");
    auto& disabled = runtime.CreateObject("disabled");
    auto& button = tab.AddComponent<VaultTabButton>();
    // The two references are filled by hand here, as no loaded scene sets them for the component.
    button._tabEnabledRect = Engine::ObjectRef(&enabled);
    button._tabDisabledRect = Engine::ObjectRef(&disabled);
    button.SetSelected(true);
    EXPECT_TRUE(enabled.ActiveSelf());
    EXPECT_FALSE(disabled.ActiveSelf());
    // Switching back matters: both objects must change in both directions, so the test cannot pass
    // on the state they were created in.
    button.SetSelected(false);
    EXPECT_FALSE(enabled.ActiveSelf());
    EXPECT_TRUE(disabled.ActiveSelf());
}

// ---- the selected-item panel

TEST_F(VaultScreensTest, UseConsumesOneAndClosesThePanelOnTheAnswer)
{
    Use({Item("Tonic", "Consumable")});
    Hold({Held("Tonic", 2)});
    Make();
    Click(Controller->PageTiles(1).at(0)->SelectButton());
    ASSERT_TRUE(Controller->SelectedItemPanel().Visible());
    ASSERT_TRUE(Controller->UseButton().Visible());
    Click(Controller->UseButton());
    ASSERT_EQ(Consumables->Calls.size(), 1U);
    // The button stays locked while the answer is outstanding, which keeps a second tap from
    // consuming another item.
    EXPECT_FALSE(Controller->UseButton().Data()._isInteractable);
    // Runs the success callback by hand. One of the two tonics would remain, yet the panel is
    // still expected to close and the selection to be cleared.
    Consumables->Calls[0].first(Rpc::ConsumeItemsResponseProto{});
    EXPECT_TRUE(Controller->UseButton().Data()._isInteractable);
    EXPECT_FALSE(Controller->SelectedItemPanel().Visible());
    EXPECT_FALSE(Controller->CurrentItemId().has_value());
}

TEST_F(VaultScreensTest, TheUseButtonHidesForAnItemNotUsableHere)
{
    // The last flag makes the item unusable on this screen. The consumables double would allow the
    // use, so the template flag alone must hide the button.
    Use({Item("Scrap", "Consumable", false, false)});
    Hold({Held("Scrap", 2)});
    Make();
    Click(Controller->PageTiles(1).at(0)->SelectButton());
    EXPECT_FALSE(Controller->UseButton().Visible());
}

TEST_F(VaultScreensTest, ASelectionWhoseRecordWentAwayClosesThePanel)
{
    Use({Item("A", "Consumable")});
    // No Hold comes before this, so the template for "A" is known but the inventory has no record
    // of it.
    Make();
    // A tap that arrives for an item whose record is gone (the inventory changed between the tap and the fill).
    Controller->OnItemSelected("A");
    EXPECT_FALSE(Controller->SelectedItemPanel().Visible());
    EXPECT_FALSE(Controller->CurrentItemId().has_value());
}

TEST_F(VaultScreensTest, DiscardSendsTheChosenQuantityAndClosesOnSuccessOnly)
{
    Use({Item("Credits", "Currencies")});
    Hold({Held("Credits", 120)});
    Make();
    std::vector<VaultController::Answer> answers;
    Controller->SetAnswerObserver([&](const VaultController::Answer& a) { answers.push_back(a); });
    Click(Controller->PageTiles(3).at(0)->DiscardButton());
    ASSERT_TRUE(Controller->DiscardForm().Visible());
    // The slider's upper end is the full amount held, so a player can discard everything but not
    // more.
    EXPECT_EQ(Controller->DiscardSlider().GetData()._max, 120.0f);
    Controller->DiscardSlider().OnInteraction(20.9f); // truncated toward zero

    // The first answer is a refusal. The panel stays open and the slider keeps its value, which is
    // why the second click can send the same request without selecting again.
    Rpc::DiscardVaultItemResponseProto refused;
    refused.Result = Protos::StatusCode::ERR_INVALID_QUANTITY;
    Reply(refused);
    Click(Controller->DiscardButton());
    EXPECT_TRUE(Controller->SelectedItemPanel().Visible()) << "a refusal changes nothing";

    Rpc::DiscardVaultItemResponseProto done;
    done.Result = Protos::StatusCode::SUCCESS;
    Reply(done);
    Click(Controller->DiscardButton());
    EXPECT_FALSE(Controller->SelectedItemPanel().Visible());
    ASSERT_EQ(Stage.Rpc.Requests.size(), 2U);
    // Index 1 is the second request. The slider gave 20.9, and the fraction is cut off and not
    // rounded up, so 20 is sent.
    const auto sent = Rpc::DiscardVaultItemRequestProto::ParseFrom(Stage.Rpc.Requests[1].Bytes);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->ItemId, "Credits");
    EXPECT_EQ(sent->DiscardQuantity, 20);
    // The observer hears the refusal as well as the success, one answer for each click.
    ASSERT_EQ(answers.size(), 2U);
    EXPECT_EQ(answers[1].Status, Protos::StatusCode::SUCCESS);
}

TEST_F(VaultScreensTest, AnItemThatCannotBeDiscardedOpensNothing)
{
    Use({Item("Badge", "Currencies", true)});
    Hold({Held("Badge", 1)});
    Make();
    // Calls the handler directly, past the tile's hidden discard button, so the handler must check
    // the item's rule itself.
    Controller->OnItemDiscard("Badge");
    EXPECT_FALSE(Controller->SelectedItemPanel().Visible());
}

// ---- the briefcase panel

class BriefcasePanel : public VaultScreensTest
{
protected:
    void Open(int canAfford)
    {
        // The affordable count must be set before the tile is clicked, since the panel reads it
        // when it fills.
        Briefcases->CanAfford = canAfford;
        // The chain the panel follows for the price: the briefcase item names a cost box, and the
        // cost box asks for 2 keys per briefcase. The references leave out the "VI_" and "CBP_"
        // prefixes that the template ids carry.
        Use({Envelope("VI_Case_Tier_2",
                      [](Protos::Gmt::RuvadiGMTProto& e)
                      {
                          auto& item = e.MutableVaultItem();
                          item.RefVtVaultType = "Briefcase";
                          item.MutableBriefcaseData().RefCbpCostBox = "Case_Keys";
                      }),
             Envelope("CBP_Case_Keys",
                      [](Protos::Gmt::RuvadiGMTProto& e)
                      {
                          Protos::Gmt::CostItem keys;
                          keys.RefViItem = "Key_Briefcase_Default";
                          keys.Count = 2;
                          e.MutableCostBox().Items.push_back(keys);
                      })});
        // Four briefcases and six keys. At 2 keys each that pays for three, which is the figure
        // the test with Open(3) uses.
        Hold({Held("Case_Tier_2", 4), Held("Key_Briefcase_Default", 6)});
        Make();
        Click(Controller->PageTiles(0).at(0)->SelectButton());
    }
};

TEST_F(BriefcasePanel, ThreeAffordableStartAtThreeWithTheirKeyCost)
{
    Open(3);
    ASSERT_TRUE(Controller->BriefcasePanel().Visible());
    EXPECT_EQ(Controller->BriefcaseSlider().GetData()._min, 1.0f);
    EXPECT_EQ(Controller->BriefcaseSlider().GetData()._max, 3.0f);
    // The slider starts at its maximum, not its minimum, so the player is first offered as many as
    // can be paid for.
    EXPECT_EQ(Controller->BriefcaseSlider().GetData()._overridenValue, 3.0f);
    EXPECT_EQ(Controller->CurrentOpenBriefcaseQuantity(), 3);
    EXPECT_EQ(Controller->OpenBriefcaseButton().Data()._text, VaultController::OPEN_LABEL_LOCS_KEY);
    const auto label = Controller->OpenBriefcaseButton().Data()._references;
    ASSERT_NE(label, nullptr);
    ASSERT_EQ(label->size(), 1U);
    // This is the price of the chosen quantity, 3 briefcases at 2 keys. It happens to equal the 6
    // keys held, which the key text at the end of the test shows.
    EXPECT_EQ(label->at(0).Key(), "6");
    EXPECT_FALSE(Controller->StoreButton().Visible());
    EXPECT_TRUE(Controller->TierStar(1).Visible());
    EXPECT_FALSE(Controller->TierStar(2).Visible());
    EXPECT_EQ(Tokens(Controller->KeyQuantityText()), (std::vector<std::string>{"n:6", "n:10"}));
}

TEST_F(BriefcasePanel, NoneAffordableShowsTheNoticeAndSendsNothing)
{
    Open(0);
    EXPECT_TRUE(Controller->StoreButton().Visible());
    // With nothing affordable the maximum falls to 0, unlike the normal range that begins at 1.
    EXPECT_EQ(Controller->BriefcaseSlider().GetData()._max, 0.0f);
    EXPECT_EQ(Controller->OpenButtonBackground().Data()._color, Screens.Ui.Colors.BriefcaseOverviewButtonDisabled);
    EXPECT_EQ(Controller->KeyInfoBackground().Data()._color, Screens.Ui.Colors.BriefcaseOverviewCantAfford);
    std::vector<VaultController::Answer> answers;
    Controller->SetAnswerObserver([&](const VaultController::Answer& a) { answers.push_back(a); });
    // The button looks disabled but still takes the click, because that click is what brings up
    // the notice.
    Click(Controller->OpenBriefcaseButton());
    EXPECT_TRUE(Controller->CantAffordNotice().Visible());
    EXPECT_TRUE(Stage.Rpc.Requests.empty());
    ASSERT_EQ(answers.size(), 1U);
    // An answer without a status tells the observer that the attempt ended on the client, with no
    // request sent.
    EXPECT_FALSE(answers[0].Status.has_value());
}

TEST_F(BriefcasePanel, AnOpeningCachesItsRewardWithBackgroundAndStartsTheSimplePresentation)
{
    Open(2);
    std::vector<UI::Framework::EvtCacheSimpleReward> cached;
    // The subscription is kept in a named local so that it lasts through the click; the event is
    // sent while the reply is handled.
    const auto hear = Core::StaticCh<UI::Framework::EvtCacheSimpleReward>::Subscribe(
        [&](const UI::Framework::EvtCacheSimpleReward& e) { cached.push_back(e); });
    Rpc::OpenBriefcaseResponseProto reply;
    reply.Result = Protos::StatusCode::SUCCESS;
    Rpc::AwardedItemProto award;
    award.Item = Held("Credits", 25);
    reply.Rewards.Mutable().Reward.push_back(award);
    Reply(reply);
    Click(Controller->OpenBriefcaseButton());
    const auto sent = Rpc::OpenBriefcaseRequestProto::ParseFrom(Stage.Rpc.Requests.at(0).Bytes);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->BriefcaseRef, "Case_Tier_2");
    // The slider was not touched, so the 2 is its starting value, the affordable count given to
    // Open.
    EXPECT_EQ(sent->Quantity, 2);
    EXPECT_FALSE(Controller->BriefcasePanel().Visible());
    EXPECT_FALSE(Controller->CurrentItemId().has_value());
    ASSERT_EQ(cached.size(), 1U);
    EXPECT_TRUE(cached[0].ShowBg);
    EXPECT_EQ(cached[0].Success, Rpc::SuccessLevel::SUCCESSLEVEL_STANDARD);
    ASSERT_EQ(cached[0].Rewards.size(), 1U);
    // The reward arrives as a single box with its single award, so nothing was lost or split on
    // the way from the reply to the event.
    EXPECT_EQ(cached[0].Rewards[0].Reward.size(), 1U);
}

// ---- the overflow popup

class OverflowPopup : public VaultScreensTest
{
protected:
    // Sets up a vault type with a limit of 50 and one further increase, whose price comes from a
    // cost box. With withCost false the box exists but is empty, which makes the increase free,
    // and costCount is ignored. "Gem" is the currency for the price and "Junk" an item that fills
    // the vault.
    void Expansion(int costCount, bool withCost)
    {
        Use({Envelope("VT_Stash",
                      [](Protos::Gmt::RuvadiGMTProto& e)
                      {
                          e.MutableVaultType().SoftLimit = 50;
                          e.MutableVaultType().RefVcipVaultIncreases = {"Stash_1"};
                      }),
             Envelope("VCIP_Stash_1",
                      [](Protos::Gmt::RuvadiGMTProto& e)
                      {
                          e.MutableVaultCapIncrease().NumPurchases = 1;
                          e.MutableVaultCapIncrease().RefCbpCost = "Stash_Cost";
                      }),
             Envelope("CBP_Stash_Cost",
                      [&](Protos::Gmt::RuvadiGMTProto& e)
                      {
                          auto& box = e.MutableCostBox();
                          if (withCost)
                          {
                              Protos::Gmt::CostItem item;
                              item.RefViItem = "Gem";
                              item.Count = costCount;
                              box.Items.push_back(item);
                          }
                      }),
             Item("Gem", "Currencies"), Item("Junk", "Stash")});
    }
    // Puts the message in both places the popup depends on: the inventory record holds its
    // contents, and the queue of the message double, which does not follow the inventory, holds
    // its id. Each call appends to that queue.
    void Message(const std::string& id, const std::string& type, bool alreadyFull)
    {
        RuvadiInventoryItemProto item;
        auto& message = item.MutableClientMessage();
        message.Id = id;
        message.MutableVaultOverflowPopup().VaultTypeId = type;
        message.MutableVaultOverflowPopup().WasVaultAlreadyFull = alreadyFull;
        Hold({item});
        Messages->Queue.push_back(id);
    }
    void StartPopup()
    {
        // EnablePanel keeps its default here; the case where it is set has a test of its own.
        Core::StaticCh<UI::Framework::EvtStartPopup>::Send(UI::Framework::EvtStartPopup{
            .PopupType = Protos::Inventory::ClientMessageProto::TypeOneofCase::VaultOverflowPopup});
    }
};

TEST_F(OverflowPopup, TheSameTypeAndFlagIsShownOnceAndTheSecondConsumedUnseen)
{
    Expansion(10, true);
    // The popup must exist before the start event is sent, because it learns of the event by
    // listening.
    Popup = std::make_unique<VaultOverflowPopupController>();
    Message("m1", "Stash", true);
    StartPopup();
    EXPECT_TRUE(Popup->Showing());
    // The message is consumed on closing, not on showing, so a popup cut short leaves its message
    // queued.
    Click(Popup->CloseButton());
    EXPECT_EQ(Messages->Consumed, (std::vector<std::string>{"m1"}));
    Messages->Queue = {"m2"};
    Message("m2", "Stash", true);
    // Message() has just appended a second "m2". Setting the list again leaves exactly one, so the
    // message is consumed once.
    Messages->Queue = {"m2"};
    StartPopup();
    // The type and the flag equal those of m1, which was shown before, so m2 is consumed without
    // opening the popup.
    EXPECT_FALSE(Popup->Showing());
    EXPECT_EQ(Messages->Consumed, (std::vector<std::string>{"m1", "m2"}));
    Messages->Queue = {"m3"};
    Message("m3", "Stash", false);
    Messages->Queue = {"m3"};
    StartPopup();
    EXPECT_TRUE(Popup->Showing()) << "another already-full flag is shown again";
}

TEST_F(OverflowPopup, AShowingWithoutAMessageConsumesNothingAndStillRecalls)
{
    Expansion(10, true);
    Popup = std::make_unique<VaultOverflowPopupController>();
    Message("m1", "Stash", true);
    StartPopup();
    Click(Popup->CloseButton());
    // Recalls are counted from here on, since the showing and closing above already added their
    // own.
    const int recalls = Screens.Popups.Recalls;
    // The double does not remove consumed messages, so the queue is emptied by hand to give a
    // start with nothing to show.
    Messages->Queue.clear();
    StartPopup();
    EXPECT_EQ(Messages->Consumed, (std::vector<std::string>{"m1"})) << "the earlier message is not consumed again";
    // Even an empty start has to recall the popup, or the sequence of popups would wait for it.
    EXPECT_EQ(Screens.Popups.Recalls, recalls + 1);
    EXPECT_TRUE(Popup->CurrentMessageId().empty());
}

TEST_F(OverflowPopup, AFailedConsumeRecallsAndTheMessageIsConsumedAtTheNextStart)
{
    Expansion(10, true);
    Popup = std::make_unique<VaultOverflowPopupController>();
    Message("m1", "Stash", true);
    Messages->FailConsumes = true;
    StartPopup();
    const int recalls = Screens.Popups.Recalls;
    Click(Popup->CloseButton());
    EXPECT_FALSE(Popup->Showing());
    EXPECT_EQ(Screens.Popups.Recalls, recalls + 1) << "the sequence goes on after the failure";
    EXPECT_TRUE(Messages->Consumed.empty());
    // The message id is dropped after the failure too; the message comes back through the queue,
    // not through kept state.
    EXPECT_TRUE(Popup->CurrentMessageId().empty());

    Messages->FailConsumes = false;
    StartPopup(); // still queued: shown once already, so consumed without a second showing
    EXPECT_FALSE(Popup->Showing());
    EXPECT_EQ(Messages->Consumed, (std::vector<std::string>{"m1"}));
    // Two in all since the baseline: one when the failed close ended and one for the start that
    // consumed the message unseen.
    EXPECT_EQ(Screens.Popups.Recalls, recalls + 2);
}

TEST_F(OverflowPopup, AStartThatEnablesThePanelMakesNoNewPopup)
{
    Expansion(10, true);
    Popup = std::make_unique<VaultOverflowPopupController>();
    Message("m1", "Stash", true);
    const int recalls = Screens.Popups.Recalls;
    Core::StaticCh<UI::Framework::EvtStartPopup>::Send(UI::Framework::EvtStartPopup{
        .PopupType = Protos::Inventory::ClientMessageProto::TypeOneofCase::VaultOverflowPopup, .EnablePanel = true});
    // A message is waiting, so the popup would open on an ordinary start. With EnablePanel set it
    // must take no message, consume none and send no recall.
    EXPECT_FALSE(Popup->Showing());
    EXPECT_TRUE(Popup->CurrentMessageId().empty());
    EXPECT_TRUE(Messages->Consumed.empty());
    EXPECT_EQ(Screens.Popups.Recalls, recalls);
}

struct QuantityCase
{
    int Held;
    const char* Key;
};

// Derives from the popup fixture for its Expansion helper and adds only the parameter.
class OverflowQuantity : public OverflowPopup, public testing::WithParamInterface<QuantityCase>
{
};

TEST_P(OverflowQuantity, FiftyOfFiftyIsUnderAndFiftyOneIsOver)
{
    // Gives the stash its limit of 50 and makes "Junk" a stash item, so the quantity held counts
    // toward that vault.
    Expansion(10, true);
    Hold({Held("Junk", GetParam().Held)});
    Popup = std::make_unique<VaultOverflowPopupController>();
    Core::StaticCh<UI::Framework::EvtVaultExpansionPopup>::Send(UI::Framework::EvtVaultExpansionPopup{"Stash"});
    // The popup draws the line differently from the pages: 50 of 50 is still under here, while a
    // page treats a full vault as over. The two rules must not be merged.
    EXPECT_EQ(Popup->QuantityText().Data()._text, GetParam().Key);
    EXPECT_EQ(Tokens(Popup->QuantityText()),
              (std::vector<std::string>{"n:" + std::to_string(GetParam().Held), "n:50"}));
}

INSTANTIATE_TEST_SUITE_P(Capacity, OverflowQuantity,
                         testing::Values(QuantityCase{50, VaultOverflowPopupController::_underCapLocsId},
                                         QuantityCase{51, VaultOverflowPopupController::_overCapLocsId}));

TEST_F(OverflowPopup, AFreeExpansionShowsFreeAndCanBeBought)
{
    // The cost box is left empty, so no currency is involved and the row with the owned amount has
    // nothing to show.
    Expansion(0, false);
    Popup = std::make_unique<VaultOverflowPopupController>();
    Core::StaticCh<UI::Framework::EvtVaultExpansionPopup>::Send(UI::Framework::EvtVaultExpansionPopup{"Stash"});
    EXPECT_EQ(Popup->CurrentMode(), VaultOverflowPopupController::Mode::DirectPurchase);
    EXPECT_EQ(Popup->CostText().Data()._text, VaultOverflowPopupController::_freeTextLocsId);
    EXPECT_TRUE(Popup->ExpandButton().Data()._isInteractable);
    EXPECT_FALSE(Popup->OwnedRow().Visible());
}

TEST_F(OverflowPopup, ACostNotHeldShowsTheOwnedAmountAndCannotBeBought)
{
    Expansion(100, true);
    // One gem short of the price of 100, the closest amount that must still block the purchase.
    Hold({Held("Gem", 99)});
    Popup = std::make_unique<VaultOverflowPopupController>();
    Core::StaticCh<UI::Framework::EvtVaultExpansionPopup>::Send(UI::Framework::EvtVaultExpansionPopup{"Stash"});
    // The owned amount is plain text, while the cost goes in as a number token, so the two are
    // checked in different ways.
    EXPECT_EQ(Popup->OwnedText().Data()._text, "99");
    EXPECT_EQ(Tokens(Popup->CostText()), (std::vector<std::string>{"n:100"}));
    EXPECT_FALSE(Popup->ExpandButton().Data()._isInteractable);
}

TEST_F(OverflowPopup, WithoutAFurtherExpansionOnlyTheInboxRowShows)
{
    // Takes the place of Expansion: this vault type lists no increases, so there is nothing to
    // sell and neither row that offers an expansion may show.
    Use({VaultType("Stash", 50)});
    Popup = std::make_unique<VaultOverflowPopupController>();
    Core::StaticCh<UI::Framework::EvtVaultExpansionPopup>::Send(UI::Framework::EvtVaultExpansionPopup{"Stash"});
    EXPECT_TRUE(Popup->InboxOnlyRow().Visible());
    EXPECT_FALSE(Popup->ExpansionRow().Visible());
    EXPECT_FALSE(Popup->InboxExpansionRow().Visible());
}

TEST_F(OverflowPopup, TheInboxButtonDoesNothingOnTheInbox)
{
    Expansion(10, true);
    Popup = std::make_unique<VaultOverflowPopupController>();
    Message("m1", "Stash", true);
    StartPopup();
    // Makes the inbox the current screen after the popup has opened, so the button has to look at
    // the current screen when it is pressed.
    Screens.Ui.Current = std::make_shared<UI::Framework::UIScreenData>(
        "inbox", UI::Framework::UIScreenData::ContextMap{}, true, std::nullopt, false, std::string());
    Popup->InboxButton().OnInteraction(Popup->InboxButton().FullId(), UI::Framework::InteractionType::Click);
    EXPECT_TRUE(Popup->Showing());
    // Nothing is pushed and the popup stays open, so the press neither stacks a second inbox nor
    // loses the message.
    EXPECT_TRUE(Screens.Ui.Pushed.empty());
}

TEST_F(OverflowPopup, AnEmptyVaultTypeOpensThePopupMode)
{
    Expansion(10, true);
    Popup = std::make_unique<VaultOverflowPopupController>();
    Message("m1", "Stash", true);
    // This is the event that opens the purchase mode in the tests that name "Stash". Here the
    // popup takes the queued message instead and behaves as if started by the popup sequence.
    Core::StaticCh<UI::Framework::EvtVaultExpansionPopup>::Send(UI::Framework::EvtVaultExpansionPopup{""});
    EXPECT_EQ(Popup->CurrentMode(), VaultOverflowPopupController::Mode::Popup);
    EXPECT_EQ(Popup->CurrentMessageId(), "m1");
}

TEST_F(OverflowPopup, ARefusedPurchaseStaysOpenAndASuccessCloses)
{
    Expansion(10, true);
    // Exactly the price of 10, so the button is enabled and the refusal comes from the server's
    // answer, not from a check on the client.
    Hold({Held("Gem", 10)});
    Popup = std::make_unique<VaultOverflowPopupController>();
    std::vector<VaultOverflowPopupController::PurchaseAnswer> answers;
    Popup->SetPurchaseObserver([&](const auto& a) { answers.push_back(a); });
    int closed = 0;
    // Keeps the subscription for the rest of the test; the closed event is expected on success
    // only, and once.
    const auto hear = Core::StaticCh<UI::Framework::EvtVaultExpansionPopupClosed>::Subscribe(
        [&](const UI::Framework::EvtVaultExpansionPopupClosed&) { ++closed; });
    Core::StaticCh<UI::Framework::EvtVaultExpansionPopup>::Send(UI::Framework::EvtVaultExpansionPopup{"Stash"});

    Rpc::PurchaseVaultExpansionResponseProto refused;
    refused.Result = Protos::StatusCode::ERR_INSUFFICIENT_ITEMS_FOR_COST_BOX;
    Reply(refused);
    Click(Popup->ExpandButton());
    EXPECT_TRUE(Popup->Showing());
    EXPECT_EQ(closed, 0);
    // The button must become usable again after the refusal, because the second click below goes
    // through it without reopening the popup.
    EXPECT_TRUE(Popup->ExpandButton().Data()._isInteractable);

    Rpc::PurchaseVaultExpansionResponseProto done;
    done.Result = Protos::StatusCode::SUCCESS;
    Reply(done);
    Click(Popup->ExpandButton());
    EXPECT_FALSE(Popup->Showing());
    EXPECT_EQ(closed, 1);
    ASSERT_EQ(answers.size(), 2U);
    EXPECT_EQ(answers[0].Status, Protos::StatusCode::ERR_INSUFFICIENT_ITEMS_FOR_COST_BOX);
    EXPECT_EQ(answers[1].Status, Protos::StatusCode::SUCCESS);
    // Index 1 is the retry. It is sent without the vault type being given again, so the popup kept
    // it through the refusal.
    const auto sent = Rpc::PurchaseVaultExpansionRequestProto::ParseFrom(Stage.Rpc.Requests.at(1).Bytes);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->VaultType, "Stash");
}

} // namespace
} // namespace Ruvadi::Economy::Vault
