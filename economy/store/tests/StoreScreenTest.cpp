// The store screen, its locations, slots, header and popups against the real template, inventory and vault managers
// holding the records a test gives, a shop manager that records the calls, and the screens' test services.

#include "core/StaticCh.h"
#include "economy/store/StoreController.h"
#include "economy/store/StoreSimpleCostSubController.h"
#include "economy/store/tests/StoreTestKit.h"
#include "protocol/gmt/CostBoxGmt.msg.h"
#include "state/VaultManager.h"
#include "state/api/EvtNavigationRequested.h"
#include "state/api/EvtSlotPurchaseRequested.h"
#include "state/api/EvtSlotPurchased.h"
#include "state/api/EvtStoreSlotsUpdated.h"
#include "ui/framework/api/EvtCacheSimpleReward.h"
#include "ui/framework/api/EvtScreenOpened.h"
#include "ui/framework/api/UIScreenData.h"
#include "ui/framework/controls/UIScreenHelper.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/CountDownElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/ListElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/screens/RewardItemSubController.h"
#include "ui/screens/tests/ScreensTestKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Economy::Store
{
namespace
{

using namespace Testing;
using State::Testing::Entry;
using State::Testing::Envelope;
using UI::Screens::Testing::Click;
using UI::Screens::Testing::Tokens;
namespace F = UI::Framework;

// The beacon data on this vault item is what separates a beacon from other rewards: a slot that
// grants it gets the quantity stepper in the confirmation popup.
Protos::Gmt::RuvadiGMTProto BeaconItem()
{
    return Envelope("VI_Beacon_Heroes",
                    [](Protos::Gmt::RuvadiGMTProto& e)
                    {
                        auto& item = e.MutableVaultItem();
                        item.UsableInVaultScreen = true;
                        item.MutableBeaconData().RefRbBeaconRewards = "Beacon_Rewards";
                    });
}

// Templates and inventory records go in through Use and Hold, Make creates the controller, and
// Open plays an opening of the screen up to the end of its refresh. After that a test presses
// elements or sends events and reads the views. The shop records the calls it gets, so the test
// itself decides when a refresh ends and how a purchase turns out.
class StoreScreenTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_shopSwap = Core::Singleton<State::IShopManager>::Temp(Shop);
        m_vaultSwap = Core::Singleton<State::IVaultManager>::Temp(Vault);
    }
    // The controller must go while the test's shop and vault are still installed. Left to the
    // destructors, the two swaps would be undone first, because they are declared after it.
    void TearDown() override { Controller.reset(); }

    // Hands over the whole list gathered so far and not just the new templates, so several calls
    // in one test add up.
    void Use(std::vector<Protos::Gmt::RuvadiGMTProto> templates)
    {
        for (auto& entry : templates)
            Templates.push_back(std::move(entry));
        Stage.SetTemplates(Templates);
    }
    // Applies the records to the live inventory. Holding an item again gives it a new amount,
    // which tests use to change a balance while views exist.
    void Hold(std::vector<Protos::Inventory::RuvadiInventoryItemProto> items)
    {
        std::vector<Corvane::Platform::Internal::Protos::InventoryItemProto> entries;
        for (const auto& item : items)
            entries.push_back(Entry(item));
        ASSERT_TRUE(Stage.Apply(std::move(entries)));
    }
    // The standard store: "Main" (beacon 50 Credits limit 3, a free tonic limit 1), "Base" of the Wardens.
    void UseStandardStore()
    {
        Use({MainLocation("Main"), FactionLocation("Base", "Wardens"), BeaconItem()});
        Use(SlotChain("Beacon", "Beacon_Pack", 3, {{"Credits", 50}}, true, "Beacon_Heroes"));
        Use(SlotChain("Free", "Free_Tonic", 1, {}, true, "Tonic"));
        Use(SlotChain("Supply", "Supply_Tonic", 2, {{"Gems", 5}}, true, "Tonic"));
    }
    // Not part of SetUp, because the slot tests build a single view without a controller, and
    // other tests must have their templates and records in place first.
    void Make() { Controller = std::make_unique<StoreController>(); }
    // The screen "store" on top with the given contextual data, opened, its refresh ended.
    void Open(F::UIScreenData::ContextMap data)
    {
        // The event carries just the screen's name, so the screen data with its context must be
        // current before the event is sent.
        Screens.Ui.Current = std::make_shared<F::UIScreenData>("store", std::move(data), true, std::nullopt, false, "");
        Core::StaticCh<F::EvtScreenOpened>::Send(F::EvtScreenOpened{"store"});
        // Opening must have asked for a refresh, and the screen counts as initialising until that
        // refresh's callback runs.
        ASSERT_FALSE(Shop->Refreshes.empty());
        EXPECT_TRUE(Controller->Initializing());
        // The callback is copied out first. Running it populates the screen, which can ask for
        // another refresh and grow the vector that holds it. A refresh may also have been asked
        // for without a callback, hence the test.
        if (auto done = Shop->Refreshes.back())
            done();
    }
    // The context entry that opens the store on its main locations; without such an entry a first
    // opening shows no location.
    static F::UIScreenData::ContextMap MainFeature()
    {
        Protos::Gmt::StoreLocationFeatureProto feature;
        feature.SetMainStore(true);
        return {{"storelocationfeature", F::UIScreenHelper::GetStoreLocationScreenUIContextualData(feature)}};
    }
    // The ids in the order shown, so a test can check the filter and the order in one comparison.
    [[nodiscard]] std::vector<std::string> ShownLocations() const
    {
        std::vector<std::string> ids;
        for (const auto& location : Controller->CoreTab().Locations())
            ids.push_back(location->LocationId());
        return ids;
    }
    // Uses checked access, so a missing location or slot throws and fails the test instead of
    // reading past the end.
    [[nodiscard]] StoreSlotSubController& SlotView(std::size_t location, std::size_t slot) const
    {
        return *Controller->CoreTab().Locations().at(location)->Slots().at(slot);
    }

    UI::Screens::Testing::ScreenStage Screens;
    State::Testing::ManagerStage Stage;
    // Shared because the singleton is given the same object; the test keeps this handle to read
    // the recorded calls and to end refreshes.
    std::shared_ptr<RecordingShop> Shop = std::make_shared<RecordingShop>();
    std::shared_ptr<State::VaultManager> Vault = std::make_shared<State::VaultManager>();
    std::vector<Protos::Gmt::RuvadiGMTProto> Templates;
    std::unique_ptr<StoreController> Controller;

private:
    Core::Singleton<State::IShopManager>::Restore m_shopSwap;
    Core::Singleton<State::IVaultManager>::Restore m_vaultSwap;
};

// ---- the slot views

struct SlotCase
{
    const char* Name;
    // 0 means no limit: the slot never sells out and its label shows "-" for the remaining count.
    std::uint32_t Limit;
    // May be above the limit; the slot then counts as sold out.
    std::uint32_t Bought;
    std::vector<std::pair<std::string, int>> Cost;
    // Tells a missing cost box from an empty one. Both have no entries in Cost, but an empty box
    // makes the slot free and a missing one makes it unavailable.
    bool CostExists;
    const char* Label;      // the slot's one-line form
    bool AvailabilityShown; // remaining above 1
    bool Buyable;           // the purchase button is interactable
    const char* Override;   // the text in place of the cost view; "" when the cost view shows
};

class StoreSlotLabels : public StoreScreenTest, public testing::WithParamInterface<SlotCase>
{
};

TEST_P(StoreSlotLabels, TheSlotShowsItsPriceRemainingPurchasesAndButtonState)
{
    const auto& row = GetParam();
    Use({MainLocation("Main")});
    Use(SlotChain("S", "Thing", row.Limit, row.Cost, row.CostExists, "Tonic"));
    // The balance that the rows rely on: 120 Credits pay for a price of 50 but not for 500, and no
    // Gems are held at all.
    Hold({Held("Credits", 120)});
    // The view is built alone, without a screen around it. The empty last argument is the handler
    // for a press, which these rows do not need.
    StoreSlotSubController view("slot", StoreController::kId, "Main", Slot("S", "Thing", row.Bought), nullptr, {});
    EXPECT_EQ(view.Describe(), row.Label);
    EXPECT_EQ(view.AvailabilityLabel().Visible(), row.AvailabilityShown);
    // The label shows the remaining number as its token, for example "n:2" for a limit of 3 with 1
    // bought.
    if (row.AvailabilityShown)
        EXPECT_EQ(Tokens(view.AvailabilityLabel()),
                  (std::vector<std::string>{"n:" + std::to_string(row.Limit - row.Bought)}));
    EXPECT_EQ(view.PurchaseButton().Data()._isInteractable, row.Buyable);
    // The filter over the slot belongs to the sold-out state alone. A free slot and one without a
    // cost box also replace the price with a text, but have no filter.
    EXPECT_EQ(view.UnavailableFilter().Visible(), std::string(row.Override) == StoreSlotSubController::kSoldOutKey);
    EXPECT_EQ(view.OverrideText().Visible(), std::string(row.Override).size() > 0);
    if (std::string(row.Override).size() > 0)
        EXPECT_EQ(view.OverrideText().Data()._text, row.Override);
    // The price and the override text exclude each other, so the first cost entry is visible
    // exactly when no override is expected.
    EXPECT_EQ(view.CostView().CostParent(0).Visible(), std::string(row.Override).empty());
}

// The remaining count is the limit less the purchases, but not below 0. Both values are unsigned,
// so a plain 3 - 9 would wrap to 4'294'967'290 and the slot would look available. In the last row
// the Credits suffice and the Gems do not, and one unpaid currency is enough to disable the
// button.
INSTANTIATE_TEST_SUITE_P(
    Slots, StoreSlotLabels,
    testing::Values(
        SlotCase{"NoLimitIsNeverSoldOut", 0, 7, {{"Credits", 50}}, true, "S Thing 50 Credits -", false, true, ""},
        SlotCase{
            "ThreeWithOneBoughtShowsTwoLeft", 3, 1, {{"Credits", 50}}, true, "S Thing 50 Credits 2", true, true, ""},
        SlotCase{"ThreeWithTwoBoughtHidesTheLastOne",
                 3,
                 2,
                 {{"Credits", 50}},
                 true,
                 "S Thing 50 Credits 1",
                 false,
                 true,
                 ""},
        SlotCase{"ThreeWithThreeBoughtIsSoldOut",
                 3,
                 3,
                 {{"Credits", 50}},
                 true,
                 "S Thing SOLD_OUT 0",
                 false,
                 false,
                 StoreSlotSubController::kSoldOutKey},
        SlotCase{"MoreBoughtThanTheLimitIsSoldOut",
                 3,
                 9,
                 {{"Credits", 50}},
                 true,
                 "S Thing SOLD_OUT 0",
                 false,
                 false,
                 StoreSlotSubController::kSoldOutKey},
        SlotCase{
            "AnEmptyCostBoxIsFree", 1, 0, {}, true, "S Thing FREE 1", false, true, StoreSlotSubController::kFreeKey},
        SlotCase{"AMissingCostBoxIsOutAndNotBuyable",
                 0,
                 0,
                 {},
                 false,
                 "S Thing OUT -",
                 false,
                 false,
                 StoreSlotSubController::kOutText},
        SlotCase{"ACostNotHeldIsShownAndNotBuyable",
                 3,
                 0,
                 {{"Credits", 500}},
                 true,
                 "S Thing 500 Credits 3",
                 true,
                 false,
                 ""},
        SlotCase{"TwoCurrenciesAreJoined",
                 0,
                 0,
                 {{"Credits", 5}, {"Gems", 2}},
                 true,
                 "S Thing 5 Credits+2 Gems -",
                 false,
                 false,
                 ""}),
    [](const testing::TestParamInfo<SlotCase>& info) { return std::string(info.param.Name); });

TEST_F(StoreScreenTest, APoolNamingTheSameItemTwiceSellsItUnderTheFirstEntrysLimit)
{
    Use({MainLocation("Main")});
    auto chain = SlotChain("S", "Thing", 3, {{"Credits", 50}}, true, "Tonic");
    // The pool is found by its template id, and a second entry for the same item is added behind
    // the existing one, so the order of the entries decides.
    for (auto& envelope : chain)
        if (envelope.TemplateId == "PSIPP_S")
        {
            auto& second = envelope.MutableStoreItemPool().PoolItemEntries.emplace_back();
            second.RefPsipipItem = "Thing";
            second.PurchaseLimit = 1;
        }
    Use(std::move(chain));
    Hold({Held("Credits", 120)});

    // With one bought, the first entry's limit of 3 leaves two, as the label below shows. The
    // second entry's limit of 1 would make the slot sold out.
    EXPECT_EQ(StoreHelper::PurchaseLimitOf(Slot("S", "Thing", 1)), 3U);
    StoreSlotSubController view("slot", StoreController::kId, "Main", Slot("S", "Thing", 1), nullptr, {});
    EXPECT_EQ(view.Describe(), "S Thing 50 Credits 2");
    EXPECT_TRUE(view.PurchaseButton().Data()._isInteractable);
}

TEST_F(StoreScreenTest, ADebugSkuShowsThePictureOfItsOwnSkuIdInPlaceOfTheReward)
{
    Use({MainLocation("Main")});
    Use(SlotChain("S", "Thing", 0, {{"Credits", 5}}, true, "Tonic", "DebugCrate_Credits"));
    StoreSlotSubController view("slot", StoreController::kId, "Main", Slot("S", "Thing"), nullptr, {});
    // The sku id itself serves as the image path, and the item view holds no reward item although
    // the slot's chain names one.
    EXPECT_EQ(view.ItemView().Icon().Data()._imagePath, "DebugCrate_Credits");
    EXPECT_FALSE(view.ItemView().Item().has_value());
}

TEST_F(StoreScreenTest, ARewardBoxWithoutAnInventoryItemShowsTheLocationsSlotPicture)
{
    Use({MainLocation("Main")});
    Use(SlotChain("S", "Thing", 0, {{"Credits", 5}}, true, "Tonic"));
    // The reward box given here is empty and comes after the slot's chain, so the slot has no item
    // whose picture it could show.
    Use({Envelope("RB_Thing", [](Protos::Gmt::RuvadiGMTProto& e) { (void)e.MutableRewardBox(); })});
    StoreSlotSubController view("slot", StoreController::kId, "Main", Slot("S", "Thing"), nullptr, {});
    // The fallback picture is named after the location and the slot, here "Main" and "S", and not
    // after the item sold.
    EXPECT_EQ(view.ItemView().Icon().Data()._imagePath, "UI_Icon_Shop_Main_S");
}

TEST_F(StoreScreenTest, ASlotWhoseButtonIsNotInteractableSendsNothingWhenPressed)
{
    Use({MainLocation("Main")});
    Use(SlotChain("S", "Thing", 3, {{"Credits", 50}}, true, "Tonic"));
    // 20 Credits do not pay the price of 50, so the button starts disabled and the first press
    // must not reach the handler.
    Hold({Held("Credits", 20)});
    int pressed = 0;
    StoreSlotSubController view("slot", StoreController::kId, "Main", Slot("S", "Thing"), nullptr,
                                [&](const std::string&, const PlayerStoreSlot&) { ++pressed; });
    Click(view.PurchaseButton());
    EXPECT_EQ(pressed, 0);
    Hold({Held("Credits", 50)});
    // The same slot is passed again. The update checks the price against the balance held now, and
    // 50 of 50 is enough.
    view.UpdatePlayerSlot("Main", Slot("S", "Thing"));
    Click(view.PurchaseButton());
    EXPECT_EQ(pressed, 1);
}

// ---- opening, tabs and the feature filter

struct TabCase
{
    const char* Name;
    // None leaves the entry out of the context altogether, which is a different case from an entry
    // with an unusable word.
    std::optional<std::string> StoreTab;
    StoreContext Shown;
};

class StoreTabs : public StoreScreenTest, public testing::WithParamInterface<TabCase>
{
};

TEST_P(StoreTabs, TheStoreTabEntryChoosesTheTabAndAnythingElseIsTheCoreTab)
{
    UseStandardStore();
    // Each row has a location to show, so the old tab's empty list below comes from the tab and
    // not from an empty record.
    Hold({SlotsRecord({Location("Main", {Slot("Beacon", "Beacon_Pack")})})});
    Make();
    auto data = MainFeature();
    if (GetParam().StoreTab)
        data.emplace("storetab", F::UIScreenHelper::GetStringScreenUIContextualData(*GetParam().StoreTab));
    Open(std::move(data));
    EXPECT_EQ(Controller->DisplayedContext(), GetParam().Shown);
    // The two tabs exclude each other: the contents and the tab colour must agree with the
    // displayed context in every row.
    EXPECT_EQ(Controller->CoreTab().Content().Visible(), GetParam().Shown == StoreContext::CoreShop);
    EXPECT_EQ(Controller->OldTab().Content().Visible(), GetParam().Shown == StoreContext::OldShop);
    EXPECT_TRUE(Controller->OldTab().Locations().empty());
    EXPECT_EQ(Controller->CoreTab().TabImage().Data()._color, GetParam().Shown == StoreContext::CoreShop
                                                                  ? Screens.Ui.Colors.StoreColorTabSelected
                                                                  : Screens.Ui.Colors.StoreColorTabUnselected);
}

// A context can be given by name or by number, so "OldShop" and "2" lead to the same tab. A name
// without a tab, an unknown word and a number without a tab all fall back to the core tab instead
// of leaving the screen empty.
INSTANTIATE_TEST_SUITE_P(Tabs, StoreTabs,
                         testing::Values(TabCase{"NoEntry", std::nullopt, StoreContext::CoreShop},
                                         TabCase{"OldShopByName", "OldShop", StoreContext::OldShop},
                                         TabCase{"OldShopByNumber", "2", StoreContext::OldShop},
                                         TabCase{"HardCurrencyHasNoTab", "HardCurrency", StoreContext::CoreShop},
                                         TabCase{"AWordThatIsNoContext", "Pizza", StoreContext::CoreShop},
                                         TabCase{"ANumberWithoutATab", "7", StoreContext::CoreShop}),
                         [](const testing::TestParamInfo<TabCase>& info) { return std::string(info.param.Name); });

TEST_F(StoreScreenTest, TheCoreTabListsTheLocationsOfTheOpeningFeatureInTheRecordsOrder)
{
    UseStandardStore();
    // This location has a template but no feature, while "Unknown" in the record below has no
    // template at all. Both must be left out without disturbing the locations around them.
    Use({MainLocation("Second"), Envelope("PSLP_Unfiltered", [](auto& e) { (void)e.MutableStoreLocation(); })});
    // "Second" stands before "Main" here, although the template of "Main" was given first. The
    // expected order therefore shows that the record decides.
    Hold({SlotsRecord({Location("Second", {}), Location("Base", {Slot("Supply", "Supply_Tonic")}),
                       Location("Unfiltered", {}), Location("Unknown", {}),
                       Location("Main", {Slot("Beacon", "Beacon_Pack")})})});
    Make();
    Open(MainFeature());
    EXPECT_EQ(ShownLocations(), (std::vector<std::string>{"Second", "Main"}));

    Protos::Gmt::StoreLocationFeatureProto wardens;
    // The same controller is opened again with another feature, so the locations of the first
    // opening must give way to the faction's single one.
    wardens.MutableFactionBaseStore().RefFacFactionId = "Wardens";
    Open({{"storelocationfeature", F::UIScreenHelper::GetStoreLocationScreenUIContextualData(wardens)}});
    EXPECT_EQ(ShownLocations(), (std::vector<std::string>{"Base"}));

    // Without a feature the previous opening's stays in force.
    Open({});
    EXPECT_EQ(ShownLocations(), (std::vector<std::string>{"Base"}));
}

TEST_F(StoreScreenTest, BeforeAnyOpeningWithAFeatureNoLocationIsShown)
{
    // The record and the template of "Main" are both present, so the empty list comes from the
    // missing feature alone.
    UseStandardStore();
    Hold({SlotsRecord({Location("Main", {Slot("Beacon", "Beacon_Pack")})})});
    Make();
    Open({});
    EXPECT_TRUE(ShownLocations().empty());
}

TEST_F(StoreScreenTest, TheScreenPopulatesOnlyOnceItsOpeningRefreshHasEnded)
{
    UseStandardStore();
    Hold({SlotsRecord({Location("Main", {Slot("Beacon", "Beacon_Pack")})})});
    Make();
    // The opening is played by hand, because Open would end the refresh at once and this test
    // needs the time in between.
    Screens.Ui.Current = std::make_shared<F::UIScreenData>("store", MainFeature(), true, std::nullopt, false, "");
    Core::StaticCh<F::EvtScreenOpened>::Send(F::EvtScreenOpened{"store"});
    // The refresh's own event comes first and leaves the initialising screen as it is.
    Core::StaticCh<State::EvtStoreSlotsUpdated>::Send(State::EvtStoreSlotsUpdated{"ERR"});
    // Even an event with an error must neither populate the screen nor end its initialising; that
    // is left to the refresh's callback.
    EXPECT_TRUE(ShownLocations().empty());
    EXPECT_TRUE(Controller->Initializing());
    // Ends the opening refresh. The screen then populates from the inventory and hides its loading
    // indicator, although the event before it reported an error.
    Shop->Refreshes.back()();
    EXPECT_FALSE(Controller->Initializing());
    EXPECT_EQ(ShownLocations(), (std::vector<std::string>{"Main"}));
    EXPECT_FALSE(Controller->LoadingIndicator().Visible());
}

TEST_F(StoreScreenTest, ARepopulationReusesTheViewsByPositionAndDropsTheSurplusFromTheEnd)
{
    UseStandardStore();
    Use({MainLocation("Second")});
    Hold({Held("Credits", 120),
          SlotsRecord({Location("Main", {Slot("Beacon", "Beacon_Pack"), Slot("Free", "Free_Tonic")}),
                       Location("Second", {Slot("Free", "Free_Tonic")})})});
    Make();
    Open(MainFeature());
    // A copy of the list of shared pointers. It keeps the first views alive, so the comparisons
    // below check object identity and cannot match a new view at a reused address.
    const auto locations = Controller->CoreTab().Locations();
    ASSERT_EQ(locations.size(), 2U);
    const auto beacon = locations[0]->Slots().at(0);
    // The id is a path built from positions, not from location or slot names, so a reused view
    // keeps its id whatever it shows.
    EXPECT_EQ(beacon->Id(), "core_tab.store_slots_location_content_list.slot_location_subcontroller_0.store_slots_list."
                            "store_slot_subcontroller_0");

    // The purchases have changed but the positions have not. The same views must show the new
    // counts: 3 - 2 = 1 beacon left and 1 - 1 = 0 tonics.
    Hold({SlotsRecord({Location("Main", {Slot("Beacon", "Beacon_Pack", 2), Slot("Free", "Free_Tonic", 1)}),
                       Location("Second", {Slot("Free", "Free_Tonic")})})});
    Core::StaticCh<State::EvtStoreSlotsUpdated>::Send(State::EvtStoreSlotsUpdated{});
    ASSERT_EQ(Controller->CoreTab().Locations().size(), 2U);
    EXPECT_EQ(Controller->CoreTab().Locations()[0], locations[0]);
    EXPECT_EQ(locations[0]->Slots().at(0), beacon);
    EXPECT_EQ(beacon->Describe(), "Beacon Beacon_Pack 50 Credits 1");
    EXPECT_EQ(SlotView(0, 1).Describe(), "Free Free_Tonic SOLD_OUT 0");

    // One location and one slot fewer. The surplus views are taken from the end of each list, so
    // the view at position 0 survives in both.
    Hold({SlotsRecord({Location("Main", {Slot("Beacon", "Beacon_Pack", 2)})})});
    Core::StaticCh<State::EvtStoreSlotsUpdated>::Send(State::EvtStoreSlotsUpdated{});
    ASSERT_EQ(Controller->CoreTab().Locations().size(), 1U);
    EXPECT_EQ(Controller->CoreTab().Locations()[0], locations[0]);
    EXPECT_EQ(locations[0]->Slots().size(), 1U);
    EXPECT_EQ(Controller->CoreTab().LocationList().GetData()._count, 1);
}

TEST_F(StoreScreenTest, ALocationWhoseResetHasPassedAsksForOneRefreshPerGuardPeriod)
{
    UseStandardStore();
    // The test clock counts seconds, while reset times are in milliseconds.
    const std::int64_t nowMs = static_cast<std::int64_t>(Screens.Clock->Seconds) * 1000;
    // One millisecond before now is enough for the reset to count as passed.
    Hold({SlotsRecord({Location("Main", {Slot("Beacon", "Beacon_Pack")}, nowMs - 1)})});
    Make();
    Open(MainFeature());
    ASSERT_EQ(Shop->Refreshes.size(), 2U) << "the opening's refresh, then the expired location's";
    // This refresh has no callback. Its result reaches the screen through the update event, unlike
    // the opening's refresh.
    EXPECT_EQ(Shop->Refreshes[1], nullptr);
    EXPECT_TRUE(Controller->CoreTab().Locations().at(0)->Slots().empty()) << "nothing shown until the refresh";

    // The reset time stays in the past: the next populations within 30 s ask nothing more.
    Core::StaticCh<State::EvtStoreSlotsUpdated>::Send(State::EvtStoreSlotsUpdated{});
    // The populations at 0 and 29 seconds fall within the guard period. Without the guard, each
    // population would see the old reset time and ask again, and each refresh would lead to
    // another population.
    Screens.Clock->Seconds += 29;
    Core::StaticCh<State::EvtStoreSlotsUpdated>::Send(State::EvtStoreSlotsUpdated{});
    EXPECT_EQ(Shop->Refreshes.size(), 2U);
    // 29 + 2 = 31 seconds since the request, so the guard has run out, and the reset time still in
    // the past causes one more refresh.
    Screens.Clock->Seconds += 2;
    Core::StaticCh<State::EvtStoreSlotsUpdated>::Send(State::EvtStoreSlotsUpdated{});
    EXPECT_EQ(Shop->Refreshes.size(), 3U);
}

TEST_F(StoreScreenTest, ALocationWithAFutureResetShowsItsCountdownAndItsEndAsksForARefresh)
{
    UseStandardStore();
    // One hour ahead, so populating the location asks for no refresh beyond the opening's own.
    const std::int64_t resetMs = static_cast<std::int64_t>(Screens.Clock->Seconds) * 1000 + 3'600'000;
    Hold({SlotsRecord({Location("Main", {Slot("Beacon", "Beacon_Pack")}, resetMs)})});
    Make();
    Open(MainFeature());
    auto& location = *Controller->CoreTab().Locations().at(0);
    EXPECT_TRUE(location.Countdown().Visible());
    EXPECT_EQ(location.Countdown().GetData()._endTime, resetMs);
    EXPECT_EQ(location.Header().Data()._text, "Store.LOCS_ID_STORE_LOCATION_HEADER_Main");
    ASSERT_EQ(Shop->Refreshes.size(), 1U);
    // Calls the end of the countdown directly instead of moving the clock, so the new refresh
    // comes from the countdown and not from a population.
    location.Countdown().OnEndTimeReached();
    EXPECT_EQ(Shop->Refreshes.size(), 2U);
}

TEST_F(StoreScreenTest, TheHeaderListsEachCostCurrencyOnceInOrderOfFirstUseWithTheAmountHeld)
{
    UseStandardStore();
    // This slot names Gems before Credits. The free slot adds no currency, the beacon adds
    // Credits, and this one adds just Gems because Credits are already listed, so the header runs
    // across locations as Credits, Gems.
    Use(SlotChain("Mixed", "Mixed_Pack", 0, {{"Gems", 1}, {"Credits", 1}}, true, "Tonic"));
    Use({MainLocation("Second")});
    Hold({Held("Credits", 120),
          SlotsRecord({Location("Main", {Slot("Free", "Free_Tonic"), Slot("Beacon", "Beacon_Pack")}),
                       Location("Second", {Slot("Mixed", "Mixed_Pack")})})});
    Make();
    Open(MainFeature());
    const auto& header = Controller->HeaderCurrencies();
    ASSERT_EQ(header.size(), 2U);
    EXPECT_EQ(header[0]->VaultItemId(), "Credits");
    EXPECT_EQ(header[1]->VaultItemId(), "Gems");
    EXPECT_EQ(header[0]->Id(), "store_header_currency_list.shop_currency_subcontroller_0");
    EXPECT_EQ(header[0]->Label().Data()._text, "120");
    // A currency that some slot costs is listed even when the player holds none of it.
    EXPECT_EQ(header[1]->Label().Data()._text, "0");
    // No slot event is sent here: the header label follows the inventory change by itself, on the
    // same view.
    Hold({Held("Gems", 9)});
    EXPECT_EQ(header[1]->Label().Data()._text, "9");
}

// ---- purchase confirmation

TEST_F(StoreScreenTest, ABeaconSlotsConfirmationOffersTheStepperAndBuysTheChosenQuantity)
{
    // The standard store supplies both kinds of slot this test compares: one that grants the
    // beacon item and one that grants a tonic.
    UseStandardStore();
    Hold({Held("Credits", 120),
          SlotsRecord({Location("Main", {Slot("Beacon", "Beacon_Pack"), Slot("Free", "Free_Tonic")})})});
    Make();
    Open(MainFeature());
    Click(SlotView(0, 0).PurchaseButton());
    // The controller has one confirmation popup for all slots, so this reference also serves for
    // the second slot below.
    auto& popup = Controller->ConfirmationPopUp();
    ASSERT_TRUE(popup.PopUpRect().Visible());
    EXPECT_TRUE(popup.IsBeacon());
    EXPECT_TRUE(popup.CostView().QuantityRect().Visible());
    popup.CostView().Increase();
    popup.CostView().Increase(); // 150 > 120: stays at 2
    EXPECT_EQ(popup.CostView().GetCurrentQuantity(), 2);
    Click(popup.ConfirmButton());
    // The purchase is sent with the stepper's quantity and not with 1, and pressing the slot's own
    // button has sent nothing by itself.
    ASSERT_EQ(Shop->Purchases.size(), 1U);
    EXPECT_EQ(Shop->Purchases[0], std::make_tuple(std::string("Main"), std::string("Beacon"), 2));

    // Another slot: no stepper, quantity back to 1.
    Core::StaticCh<State::EvtSlotPurchased>::Send(State::EvtSlotPurchased("ERR"));
    // The quantity of 2 chosen for the beacon must not leak into this slot, where no stepper is
    // shown to correct it.
    Click(SlotView(0, 1).PurchaseButton());
    EXPECT_FALSE(popup.IsBeacon());
    EXPECT_FALSE(popup.CostView().QuantityRect().Visible());
    EXPECT_EQ(popup.CostView().GetCurrentQuantity(), 1);
}

TEST_F(StoreScreenTest, TheConfirmButtonIsDisabledFromThePressUntilThePurchasesOutcome)
{
    UseStandardStore();
    Hold({Held("Credits", 120), SlotsRecord({Location("Main", {Slot("Beacon", "Beacon_Pack")})})});
    Make();
    Open(MainFeature());
    std::vector<std::string> requested;
    // Listens to the request event as well, since it must be sent once for a purchase just like
    // the call to the shop.
    const auto subscription = Core::StaticCh<State::EvtSlotPurchaseRequested>::Subscribe(
        [&](const State::EvtSlotPurchaseRequested& event) { requested.push_back(event.SlotId); });
    Click(SlotView(0, 0).PurchaseButton());
    auto& popup = Controller->ConfirmationPopUp();
    Click(popup.ConfirmButton());
    // The recording shop gives no outcome of its own, so the popup stays in the waiting state
    // until the test sends the event.
    EXPECT_FALSE(popup.ConfirmButton().Data()._isInteractable);
    EXPECT_TRUE(Controller->LoadingIndicator().Visible());
    // Further presses while waiting must not buy again; a second call here would charge the player
    // twice.
    Click(popup.ConfirmButton());
    Click(popup.ConfirmButton());
    EXPECT_EQ(Shop->Purchases.size(), 1U);
    EXPECT_EQ(requested, (std::vector<std::string>{"Beacon"}));

    // A failed outcome must release the button as well, or the player could not try again.
    Core::StaticCh<State::EvtSlotPurchased>::Send(State::EvtSlotPurchased("ERR_SHOP_PURCHASE_LIMIT_REACHED"));
    EXPECT_TRUE(popup.ConfirmButton().Data()._isInteractable);
    EXPECT_FALSE(Controller->LoadingIndicator().Visible());
    // The popup still knows its slot after the failure, so the press sends a second purchase
    // without the slot being chosen again.
    Click(popup.ConfirmButton());
    EXPECT_EQ(Shop->Purchases.size(), 2U);
}

TEST_F(StoreScreenTest, ASuccessfulPurchaseHandsItsRewardsToTheSimpleRewardPresentation)
{
    UseStandardStore();
    // The controller listens to purchase outcomes from its creation, so the screen need not be
    // opened here.
    Make();
    std::vector<UI::Framework::EvtCacheSimpleReward> cached;
    const auto subscription = Core::StaticCh<UI::Framework::EvtCacheSimpleReward>::Subscribe(
        [&](const UI::Framework::EvtCacheSimpleReward& event) { cached.push_back(event); });
    // A failure carries no rewards and must not start a presentation.
    Core::StaticCh<State::EvtSlotPurchased>::Send(State::EvtSlotPurchased("ERR_SHOP_INVALID_SLOT"));
    EXPECT_TRUE(cached.empty());
    // The content of the rewards does not matter here; the success level is enough to follow them
    // into the presentation event.
    Protos::Rpc::RewardBoxResultsProto rewards;
    rewards.SuccessLevel = Protos::Rpc::SuccessLevel::SUCCESSLEVEL_STANDARD;
    Core::StaticCh<State::EvtSlotPurchased>::Send(
        State::EvtSlotPurchased("Main", "Beacon", rewards, Slot("Beacon", "Beacon_Pack"), std::nullopt));
    ASSERT_EQ(cached.size(), 1U);
    EXPECT_EQ(cached[0].Success, Protos::Rpc::SuccessLevel::SUCCESSLEVEL_STANDARD);
    EXPECT_TRUE(cached[0].ShowBg);
    // The purchase's one reward result becomes a list with a single entry.
    ASSERT_EQ(cached[0].Rewards.size(), 1U);
}

TEST_F(StoreScreenTest, TheInfoPopupExplainsTheLocationByItsKeys)
{
    UseStandardStore();
    Hold({SlotsRecord({Location("Main", {Slot("Beacon", "Beacon_Pack")})})});
    Make();
    Open(MainFeature());
    // Calls the location's handler directly. The popup's texts are then built from the location
    // id, so the two keys end in "Main".
    Controller->CoreTab().Locations().at(0)->OnInfoButton();
    EXPECT_TRUE(Controller->InfoPopUp().PopUpRect().Visible());
    EXPECT_EQ(Controller->InfoPopUp().HeaderText().Data()._text, "Store.LOCS_ID_STORE_LOCATION_HEADER_Main");
    EXPECT_EQ(Controller->InfoPopUp().BodyText().Data()._text, "Store.LOCS_ID_STORE_LOCATION_BODY_Main");
    // Back hides the popup and also pops the screen once, without needing a second press.
    Click(Controller->BackButton());
    EXPECT_FALSE(Controller->InfoPopUp().PopUpRect().Visible());
    EXPECT_EQ(Screens.Ui.Pops, (std::vector<bool>{false}));
}

TEST_F(StoreScreenTest, TheShopDeepLinkOpensTheStoreOnTheTabItNames)
{
    Make();
    // The event is shared by all deep links, so an action meant for another screen must push
    // nothing.
    Core::StaticCh<State::EvtNavigationRequested>::Send(State::EvtNavigationRequested{{{"action", "OPEN_VAULT"}}});
    EXPECT_TRUE(Screens.Ui.Pushed.empty());
    // The link's "id" becomes the "storetab" entry of the pushed screen, the same entry that
    // chooses the tab on opening.
    Core::StaticCh<State::EvtNavigationRequested>::Send(
        State::EvtNavigationRequested{{{"action", "OPEN_SHOP"}, {"id", "OldShop"}}});
    Core::StaticCh<State::EvtNavigationRequested>::Send(State::EvtNavigationRequested{{{"action", "OPEN_SHOP"}}});
    ASSERT_EQ(Screens.Ui.Pushed.size(), 2U);
    EXPECT_EQ(Screens.Ui.Pushed[0]->ScreenId(), "store");
    EXPECT_EQ(Screens.Ui.Pushed[0]->ContextualData().at("storetab").StringData(), "OldShop");
    EXPECT_TRUE(Screens.Ui.Pushed[0]->AddToHistory());
    // Without an id no tab entry is made at all, which leaves the choice to the default, the core
    // tab.
    EXPECT_TRUE(Screens.Ui.Pushed[1]->ContextualData().empty());
}

} // namespace
} // namespace Ruvadi::Economy::Store
