// Store navigation: clicks pair entries with exits, one visit shares one root session id, item sessions outlive
// their visit, views record their items, and prices carry their free flags.

#include "telemetry/RandomId.h"
#include "telemetry/ShopImpl.h"
#include "telemetry/tests/CommonRecorderFixture.h"

namespace Corvane::Platform::Analytics::Telemetry
{
namespace
{

using CommonEvents::PurchaseDetails;
using CommonEvents::ShopImpl;
using AccessType = CommonEvents::IShop::AccessType;

// GoogleTest builds a new fixture for each test, so every test starts with no open visit and its
// first entry gets pair id 1. The literal pair ids below rest on that.
class ShopTest : public Testing::CommonRecorderFixture
{
protected:
    // Keeps the order of the wrappers but skips other kinds of record, so an index such as
    // clicks[2] counts shop clicks only.
    [[nodiscard]] std::vector<CommonTelemetryShopClick> Clicks() const
    {
        std::vector<CommonTelemetryShopClick> clicks;
        for (const auto& wrapper : Wrappers())
        {
            if (wrapper.TelemetryDataCase() == ApprovedCommonTelemetryProto::TelemetryDataOneofCase::ShopClick)
                clicks.push_back(wrapper.ShopClick());
        }
        return clicks;
    }

    // Members are built in the order they are declared: Shop takes Recorder in its constructor, so
    // Recorder has to stay above it.
    CommonTelemetry::CommonClientTelemetryRecorder Recorder{Services(), CommonLogger()};
    ShopImpl Shop{Recorder, CommonLogger(), Time};
};

TEST_F(ShopTest, PageAndItemOfOneVisitShareItsRootAndTheQuitMeasuresFromTheEntry)
{
    Shop.ShopPageEnter("Main", AccessType::ACTIVE);
    Clock.Advance(0.5);
    Shop.ItemPageEnter("gem_pack", true, std::nullopt, AccessType::PASSIVE);
    Clock.Advance(1.0);
    // The quit pairs with the entry by page name. 0.5 s and 1.0 s have passed since that entry, so
    // the elapsed time is 1500 ms, and the item entry in between does not restart it.
    Shop.ShopPageQuit("Main");

    const auto clicks = Clicks();
    ASSERT_EQ(clicks.size(), 3u);
    EXPECT_EQ(clicks[0].ShoppingPageClickId, "CLICK_Main_PAGE");
    EXPECT_EQ(clicks[0].PairId, 1);
    EXPECT_EQ(clicks[0].StorePageName, "Main");
    EXPECT_EQ(clicks[0].RootStorePageName, "Main");
    EXPECT_EQ(clicks[0].TimeElapsedSinceEnterPage, 0);
    EXPECT_EQ(clicks[0].AccessType, AccessType::ACTIVE);
    EXPECT_EQ(clicks[0].RootStorePageSessionId.size(), Utils::RandomId::kUlidLength);

    EXPECT_EQ(clicks[1].ShoppingPageClickId, "CLICK_ITEM");
    // Page and item entries draw their pair ids from one counter, here 1 and then 2. An exit takes
    // no new number but repeats that of its entry.
    EXPECT_EQ(clicks[1].PairId, 2);
    // The true passed to ItemPageEnter puts the id into SkuId and leaves ItemId empty; the sword
    // test below passes false and gets the reverse. ConsolidatedItemId carries the id here as
    // well.
    EXPECT_EQ(clicks[1].SkuId, "gem_pack");
    EXPECT_EQ(clicks[1].ConsolidatedItemId, "gem_pack");
    EXPECT_TRUE(clicks[1].ItemId.empty());
    EXPECT_EQ(clicks[1].RootStorePageName, "Main");
    // An item click names the item as its page, while RootStorePageName still says where the visit
    // began.
    EXPECT_EQ(clicks[1].StorePageName, "gem_pack");
    EXPECT_EQ(clicks[1].RootStorePageSessionId, clicks[0].RootStorePageSessionId);

    EXPECT_EQ(clicks[2].ShoppingPageClickId, "QUIT_Main_PAGE");
    EXPECT_EQ(clicks[2].PairId, 1);
    EXPECT_EQ(clicks[2].TimeElapsedSinceEnterPage, 1500);
    EXPECT_FALSE(Shop.RootSession().has_value()); // quitting the root ends the visit
}

TEST_F(ShopTest, ItemQuitAfterTheVisitEndedWarnsAndKeepsItsOldVisit)
{
    Shop.ShopPageEnter("Main", AccessType::ACTIVE);
    Shop.ItemPageEnter("gem_pack", true, std::nullopt, AccessType::ACTIVE);
    Shop.ShopPageQuit("Main");
    // Drops the lines logged so far, so that the warning looked for below can only come from the
    // item quit.
    Log->Lines.clear();
    // The page quit has ended the visit but not the item's own session, so this quit still finds
    // its entry and is recorded with the root id stored there.
    Shop.ItemPageQuit("gem_pack", true, std::nullopt);

    const auto clicks = Clicks();
    ASSERT_EQ(clicks.size(), 4u);
    EXPECT_EQ(clicks[3].ShoppingPageClickId, "QUIT_ITEM");
    EXPECT_EQ(clicks[3].PairId, 2);
    EXPECT_EQ(clicks[3].RootStorePageSessionId, clicks[0].RootStorePageSessionId);
    // The text names pair id 2 as the sub-session. The current root prints as [NONE] because no
    // visit is open any more.
    EXPECT_TRUE(Log->Contains("Main session id does not match this sub-session's id. SubSession Id: 2 Root Session "
                              "Id: [NONE] Stored Session Id: " +
                              clicks[0].RootStorePageSessionId));

    // The next entry starts a new visit with a new id.
    Shop.ShopPageEnter("Main", AccessType::ACTIVE);
    EXPECT_NE(Clicks().back().RootStorePageSessionId, clicks[0].RootStorePageSessionId);
    // The pair counter runs on across visits: 1 and 2 went to the first visit's entries, its two
    // quits reused them, so this entry gets 3.
    EXPECT_EQ(Clicks().back().PairId, 3);
}

TEST_F(ShopTest, ExitsWithoutEntryAreOneErrorAndRecordNothing)
{
    // One exit of each kind, for a page, an item and a view, none of them opened before. Each logs
    // an error with its own name in it.
    Shop.ShopPageQuit("Never");
    Shop.ItemPageConfirm("ghost", false, std::nullopt);
    Shop.FinishShopViewEvent("nothing");
    EXPECT_TRUE(Uploader.Added.empty());
    EXPECT_TRUE(Log->Contains("[CTEL_PLAT-ERR@ShopPageQuit] [CommonTelemetry]: ShopPageQuit does not contain a "
                              "corresponding enter event: Never"));
    EXPECT_TRUE(Log->Contains("ItemPageExit does not contain a corresponding click event for the item: ghost"));
    EXPECT_TRUE(Log->Contains("FinishShopViewEvent does not contain a corresponding id: nothing"));
    // An unmatched exit must not open a visit either, or the next real entry would join a visit
    // that nobody started.
    EXPECT_FALSE(Shop.RootSession().has_value());
}

TEST_F(ShopTest, ConfirmAndQuitOfOneItemMeasureFromTheSameEntryWithTheEntrysPrices)
{
    InGamePurchaseDetails coins;
    coins.IngameType = "coins";
    coins.IngamePrice = 50;
    Shop.ItemPageEnter("sword", false, PurchaseDetails({{coins}}, "EUR", 199, "1,99 €"), AccessType::ACTIVE);
    Clock.Advance(0.3);
    // No prices are given here, so the click falls back on those stored at the entry. Confirming
    // also leaves the entry open, otherwise the quit below would find nothing to pair with.
    Shop.ItemPageConfirm("sword", false, std::nullopt);
    Clock.Advance(0.2);
    Shop.ItemPageQuit("sword", false, PurchaseDetails(std::string("USD"), 0, "free"));

    const auto clicks = Clicks();
    ASSERT_EQ(clicks.size(), 3u);
    EXPECT_EQ(clicks[1].ShoppingPageClickId, "CONFIRM_ITEM");
    EXPECT_EQ(clicks[1].TimeElapsedSinceEnterPage, 300);
    EXPECT_EQ(clicks[1].ItemId, "sword");
    EXPECT_TRUE(clicks[1].SkuId.empty());
    EXPECT_EQ(clicks[1].Currency, "EUR");
    EXPECT_EQ(clicks[1].FiatPrice, 199);
    EXPECT_EQ(clicks[1].FiatFormattedPrice, "1,99 €");
    ASSERT_EQ(clicks[1].InGamePurchaseDetails.size(), 1u);
    EXPECT_EQ(clicks[1].InGamePurchaseDetails[0].IngamePrice, 50);
    // The one in-game price is 50 and the fiat price 199, so neither flag may be set.
    EXPECT_FALSE(clicks[1].IsItemFreeIngame);
    EXPECT_FALSE(clicks[1].IsItemFreeFiat);
    EXPECT_EQ(clicks[2].ShoppingPageClickId, "QUIT_ITEM");
    // Measured from the entry and not from the confirm: 300 ms + 200 ms = 500 ms.
    EXPECT_EQ(clicks[2].TimeElapsedSinceEnterPage, 500);
    EXPECT_EQ(clicks[2].Currency, "USD"); // the prices given at the exit
    EXPECT_TRUE(clicks[2].IsItemFreeFiat);
    // The exit's details name no in-game list, and a missing list counts as free in-game. The
    // entry's 50 coins are not merged in.
    EXPECT_TRUE(clicks[2].IsItemFreeIngame);
}

TEST_F(ShopTest, ReenteringAnOpenPageWarnsAndReplacesIt)
{
    Shop.ShopPageEnter("Main", AccessType::ACTIVE);
    Clock.Advance(1.0);
    Shop.ShopPageEnter("Main", AccessType::PASSIVE);
    Shop.ShopPageQuit("Main");
    EXPECT_TRUE(Log->Contains("Existing store page found for Main.The previous page will be overridden."));
    const auto clicks = Clicks();
    ASSERT_EQ(clicks.size(), 3u);
    EXPECT_EQ(clicks[2].PairId, 2);
    // The second entry took pair id 2 and a new start time. Had the first one been kept, the quit
    // would show pair id 1 and 1000 ms.
    EXPECT_EQ(clicks[2].TimeElapsedSinceEnterPage, 0);
}

TEST_F(ShopTest, ViewRecordsItsItemsAndItsTimes)
{
    // The clock moves only when the test advances it, so this reading equals the start time that
    // the view takes on the next line.
    const auto start = Time.NowMs();
    Shop.StartShopViewEvent("offers", std::vector<std::string>{"a", "b"});
    Clock.Advance(2.0);
    Shop.FinishShopViewEvent("offers");
    Shop.StartShopViewEvent("empty", std::nullopt);
    Shop.FinishShopViewEvent("empty");

    const auto wrappers = Wrappers();
    // Four calls give two records: a view is written once, at its finish, with both of its times
    // in it.
    ASSERT_EQ(wrappers.size(), 2u);
    const auto& view = wrappers[0].ShopView();
    EXPECT_EQ(view.ShoppingPageViewTypeId, "offers_SHOP_VIEW");
    EXPECT_EQ(view.ViewStartTimestampMs, start);
    EXPECT_EQ(view.ViewEndTimestampMs, start + 2000);
    EXPECT_EQ(view.ConsolidatedItemId, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(view.RootStorePageSessionId.size(), Utils::RandomId::kUlidLength);
    EXPECT_TRUE(wrappers[1].ShopView().ConsolidatedItemId.empty());
    // No page is open, so the two views share no visit and each gets a root session id of its own.
    EXPECT_NE(wrappers[1].ShopView().RootStorePageSessionId, view.RootStorePageSessionId);
}

TEST_F(ShopTest, ShopEventsAreNotRecordedWhileDisabled)
{
    // The login state is the only thing changed here. With it off, neither the entry nor the quit
    // reaches the uploader.
    Auth.Connected = false;
    Shop.ShopPageEnter("Main", AccessType::ACTIVE);
    Shop.ShopPageQuit("Main");
    EXPECT_TRUE(Uploader.Added.empty());
}

struct PriceCase
{
    const char* Name;
    // Unset means that no in-game list is given at all, which the test keeps apart from a list of
    // zero prices.
    std::optional<std::vector<std::int64_t>> InGame;
    std::int64_t Fiat;
    bool InGameFree;
    bool FiatFree;
};

// One priced entry is enough to make the in-game side not free, as {0, 50} shows. On the fiat side
// 1 is not free, while 0 and -5 both are.
TEST(PurchaseDetailsTest, FreeFlagsFollowThePrices)
{
    const std::vector<PriceCase> cases = {
        {"InGame0And50", std::vector<std::int64_t>{0, 50}, 0, false, true},
        {"InGame0And0", std::vector<std::int64_t>{0, 0}, 0, true, true},
        {"NoInGameList", std::nullopt, 1, true, false},
        {"FiatMinus5", std::nullopt, -5, true, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        std::optional<std::vector<InGamePurchaseDetails>> list;
        if (c.InGame)
        {
            // Engages the optional before entries are pushed. Without a list in the case it stays
            // unset, and InGamePrice is then expected to be unset too.
            list.emplace();
            for (const auto price : *c.InGame)
            {
                InGamePurchaseDetails entry;
                entry.IngamePrice = price;
                list->push_back(entry);
            }
        }
        const PurchaseDetails details(list, "", c.Fiat, "");
        EXPECT_EQ(details.InGameFree, c.InGameFree);
        EXPECT_EQ(details.FiatFree, c.FiatFree);
        EXPECT_EQ(details.InGamePrice.has_value(), c.InGame.has_value());
    }
    const PurchaseDetails moneyOnly(std::string("EUR"), 3, "3 €");
    EXPECT_FALSE(moneyOnly.InGamePrice.has_value());
    EXPECT_TRUE(moneyOnly.InGameFree);
}

TEST_F(ShopTest, ClickWithoutAMoneyCurrencyWritesNoCurrency)
{
    // This passes price details that hold neither a list nor a money part, unlike a plain
    // std::nullopt in this place, which passes no details at all.
    Shop.ItemPageEnter("x", false, PurchaseDetails(std::optional<std::vector<InGamePurchaseDetails>>{}),
                       AccessType::ACTIVE);
    ASSERT_EQ(Clicks().size(), 1u);
    EXPECT_TRUE(Clicks()[0].Currency.empty());
}

} // namespace
} // namespace Corvane::Platform::Analytics::Telemetry
