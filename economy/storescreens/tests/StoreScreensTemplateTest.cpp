// The store screens' template built and run on a runtime: a store library manager over fake providers, the
// categories and tiles it shows, the details page and its buy button, and the legibility check at both phone sizes.

#include "economy/storescreens/StoreScreensTemplate.h"

#include "core/Singleton.h"
#include "economy/storelibrary/ICountryCodeProvider.h"
#include "economy/storelibrary/IGameSkuPurchaser.h"
#include "economy/storelibrary/IServerStoreInfoProvider.h"
#include "economy/storelibrary/IapManager.h"
#include "economy/storescreens/IapItem.h"
#include "economy/storescreens/StoreCategory.h"
#include "economy/storescreens/StoreCurrencyHandler.h"
#include "economy/storescreens/StoreDisplayItem.h"
#include "economy/storescreens/StoreItemDetailsView.h"
#include "economy/storescreens/StoreManager.h"
#include "economy/storescreens/StoreTab.h"
#include "economy/storescreens/StoreView.h"
#include "economy/storescreens/helpers/ToastService.h"
#include "economy/storescreens/tests/FakeStoreTexts.h"
#include "engine/render/tests/LayoutScreenTest.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "platform/promises/PromiseUtil.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Corvane::Store
{
namespace
{

using namespace Corvane::Platform::InAppPurchases;
using Corvane::Platform::Promises::Future;
using Corvane::Platform::Promises::PromiseUtil;

constexpr std::int64_t kNow = 1'767'225'600'000; // the runtime's clock in these tests
constexpr std::int64_t kHour = 3600 * 1000;

// What the fake store answers and what was bought.
struct FakeStore
{
    std::vector<ServerStoreInfo::SkuInfo> Items;
    std::vector<std::string> Bought;
    int InfoCalls = 0;
};

class Provider final : public IServerStoreInfoProvider
{
public:
    explicit Provider(std::shared_ptr<FakeStore> store) : m_store(std::move(store)) {}
    Future<ServerStoreInfo> GetServerStoreInfo() override
    {
        ++m_store->InfoCalls;
        ServerStoreInfo info;
        info.Items = m_store->Items;
        info.Balances = {IapBalance("Gems", 100)};
        info.PlayerToken = "token";
        return PromiseUtil::GetSucceededFuture(std::move(info));
    }
    void Dispose() override {}

private:
    std::shared_ptr<FakeStore> m_store;
};

class Purchaser final : public IGameSkuPurchaser
{
public:
    explicit Purchaser(std::shared_ptr<FakeStore> store) : m_store(std::move(store)) {}
    Future<PurchaseResult> PurchaseGameSku(const IapStoreItem& item) override
    {
        m_store->Bought.push_back(item.SkuId());
        return PromiseUtil::GetSucceededFuture(PurchaseResult::Success);
    }
    void Dispose() override {}

private:
    std::shared_ptr<FakeStore> m_store;
};

class Country final : public Internal::ICountryCodeProvider
{
public:
    std::string GetCountryCode() override { return "NL"; }
};

ServerStoreInfo::SkuInfo
Sku(std::string id, std::string category, std::int32_t price,
    std::vector<std::pair<std::string, std::string>> presentation = {},
    std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> rules = {},
    std::vector<std::pair<std::string, std::int32_t>> items = {{"Medkit", 1}})
{
    auto price_ = std::make_shared<AmountMap>();
    if (price != 0)
        price_->TryAdd("Gems", price);
    auto data = std::make_shared<TextMap>();
    data->TryAdd("category", std::move(category));
    data->TryAdd("name", id + "_name");
    for (auto& [key, value] : presentation)
        data->TryAdd(key, value);
    auto ruleMap = std::make_shared<RuleDataMap>();
    for (auto& [name, entries] : rules)
    {
        TextMap rule;
        for (auto& [key, value] : entries)
            rule.TryAdd(key, value);
        ruleMap->TryAdd(name, std::move(rule));
    }
    auto quantities = std::make_shared<AmountMap>();
    for (auto& [key, count] : items)
        quantities->TryAdd(key, count);
    return ServerStoreInfo::SkuInfo{id,   true,    price_,     std::make_shared<AmountMap>(),
                                    data, ruleMap, quantities, "offer_" + id};
}

class StoreScreensTemplateTest : public Ruvadi::Engine::LayoutScreenTest
{
protected:
    void SetUp() override
    {
        LayoutScreenTest::SetUp();
        Clock->SetUnixMillis(kNow);
        m_store->Items = {
            Sku("sku_deal", "Deals", 50),
            Sku("sku_free", "Items", 0, {{"order", "1"}}),
            Sku("sku_limited", "Items", 30, {{"order", "2"}},
                {{"CVX_LIFETIME_LIMIT", {{"MAX_PURCHASE_COUNT", "3"}, {"CURRENT_PURCHASE_COUNT", "3"}}}}),
            Sku("sku_ended", "Items", 30, {{"order", "3"}},
                {{"CVX_TIME_PERIOD_LIMIT", {{"END_TIME_MS", std::to_string(kNow - kHour)}}}}),
            // Outside its window: never shown.
            Sku("sku_later", "Credits", 10, {},
                {{"CVX_ROTATION",
                  {{"START_TIME_MS", std::to_string(kNow + kHour)},
                   {"END_TIME_MS", std::to_string(kNow + 2 * kHour)}}}}),
        };
    }

    StoreScreensTemplate::Built Build()
    {
        auto store = m_store;
        auto built = StoreScreensTemplate::Instantiate(
            *Runtime, nullptr,
            [store]
            {
                return std::make_unique<IapManager>(std::make_unique<Provider>(store),
                                                    std::make_unique<Purchaser>(store), std::make_unique<Country>());
            });
        for (int i = 0; i < 10; ++i)
            Frame();
        return built;
    }

    static StoreDisplayItem* Tile(const StoreView& view, const std::string& sku)
    {
        for (auto* category : view.StoreCategories())
            for (auto* tile : category->StoreDisplayItems())
                if (tile->Item()->SkuId() == sku)
                    return tile;
        return nullptr;
    }

    std::shared_ptr<FakeStore> m_store = std::make_shared<FakeStore>();
    Testing::FakeStoreTexts m_texts;
    Ruvadi::Core::Singleton<Ruvadi::UI::Framework::ITextManager>::Restore m_textsSwap =
        Ruvadi::Core::Singleton<Ruvadi::UI::Framework::ITextManager>::Temp(m_texts);
};

// The stand-in text manager shows each key as its text, so the screen's keys are let off the key rule here.
constexpr Ruvadi::Engine::LegibilityException kKeysShownByTheStandIn[] = {
    {"StoreScreens/*", Ruvadi::Engine::LegibilityRule::TextKey, "FakeStoreTexts shows each key as its text"}};

TEST_P(StoreScreensTemplateTest, ShowsTheCatalogueByTabAndTileLegibly)
{
    const auto built = Build();
    ASSERT_NE(built.View, nullptr) << built.Error;
    const auto& view = *built.View;
    std::vector<std::string> tabs;
    for (const auto* tab : view.StoreTabs())
        tabs.push_back(tab->TabId());
    // The rotation item outside its window leaves Credits without items: no tab.
    EXPECT_EQ(tabs, (std::vector<std::string>{"Deals", "Items"}));
    ASSERT_EQ(view.StoreTabs().size(), 2u);
    EXPECT_TRUE(view.StoreTabs()[0]->Selected());
    EXPECT_EQ(view.StoreTabs()[1]->Label(), "Items_name");
    EXPECT_FALSE(view.StoreCategories()[0]->DividerShown());
    EXPECT_TRUE(view.StoreCategories()[1]->DividerShown());

    ASSERT_NE(Tile(view, "sku_free"), nullptr);
    EXPECT_EQ(Tile(view, "sku_free")->Label(), "claim_free");
    EXPECT_FALSE(Tile(view, "sku_free")->CurrencyIconShown());
    EXPECT_EQ(Tile(view, "sku_deal")->Label(), "50");
    EXPECT_TRUE(Tile(view, "sku_deal")->CurrencyIconShown());
    EXPECT_EQ(Tile(view, "sku_limited")->Label(), "store_item_purchase_limit_reached");
    EXPECT_TRUE(Tile(view, "sku_limited")->CheckmarkShown());
    EXPECT_EQ(Tile(view, "sku_ended")->Label(), "store_item_expired");
    EXPECT_FALSE(Tile(view, "sku_ended")->CheckmarkShown());
    EXPECT_EQ(Tile(view, "sku_later"), nullptr);
    EXPECT_EQ(Tile(view, "sku_deal")->CounterText(), "x1");

    ASSERT_NE(view.CurrencyMap(), nullptr);
    const auto shown = view.CurrencyMap()->ShownAmounts();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Currency, "Gems");
    EXPECT_EQ(shown[0].Amount, 100);

    // Scrolled to a tab, as the road shows it (at the list's top the last row of tiles is cut by the tab bar, and
    // the check measures a cut button by what shows of it).
    built.View->OnTabSelected("Items");
    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_FALSE(built.View->Scrolling());
    const auto checked = CheckScreen(kKeysShownByTheStandIn);
    KeepPicture(checked, "store-screens");
    EXPECT_TRUE(checked.Report.Passed()) << checked.Describe();
}

TEST_P(StoreScreensTemplateTest, ASecondShowingOfTheDetailsPageBuysOnlyItsOwnItem)
{
    const auto built = Build();
    ASSERT_NE(built.View, nullptr) << built.Error;
    auto* details = built.View->DetailsView();
    ASSERT_NE(details, nullptr);
    Tile(*built.View, "sku_free")->ItemButton()->OnClick().Invoke();
    Tile(*built.View, "sku_deal")->ItemButton()->OnClick().Invoke();
    Frame();
    EXPECT_EQ(details->CurrentDisplayedStoreItem(), "sku_deal");
    EXPECT_TRUE(details->BuyButtonPressable());
    EXPECT_EQ(details->PriceText(), "50");
    details->BuyButton()->OnClick().Invoke();
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_EQ(m_store->Bought, std::vector<std::string>{"sku_deal"});
}

TEST_P(StoreScreensTemplateTest, ABoughtUpItemsDetailsPageCannotBuy)
{
    const auto built = Build();
    ASSERT_NE(built.View, nullptr) << built.Error;
    auto* details = built.View->DetailsView();
    Tile(*built.View, "sku_limited")->ItemButton()->OnClick().Invoke();
    Frame();
    EXPECT_FALSE(details->BuyButtonPressable());
    EXPECT_TRUE(details->PurchasedShown());
    EXPECT_EQ(details->PurchasedText(), "store_item_purchase_limit_reached");
    EXPECT_EQ(details->LimitShownMaximum(), 3);
    EXPECT_TRUE(m_store->Bought.empty());
    details->CloseButton()->OnClick().Invoke();
    Frame();
    EXPECT_FALSE(details->IsShown());
    EXPECT_EQ(details->CurrentDisplayedStoreItem(), "");
}

TEST_P(StoreScreensTemplateTest, DisablingTheManagerStopsItsUpdatesAndEnablingResumesTheSameManager)
{
    const auto built = Build();
    ASSERT_NE(built.Manager, nullptr);
    auto* iap = built.Manager->Iap();
    ASSERT_NE(iap, nullptr);
    EXPECT_TRUE(built.Manager->Managing());
    built.Manager->SetEnabled(false);
    Frame();
    EXPECT_FALSE(built.Manager->Managing());
    built.Manager->SetEnabled(true);
    Frame();
    EXPECT_TRUE(built.Manager->Managing());
    EXPECT_EQ(built.Manager->Iap(), iap);
}

TEST_P(StoreScreensTemplateTest, ARotatingCategoryCountsToItsSoonestEndAndRefreshesOnceItPasses)
{
    const auto window = [](std::int64_t start, std::int64_t end)
    {
        return std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>>{
            {"CVX_ROTATION", {{"START_TIME_MS", std::to_string(start)}, {"END_TIME_MS", std::to_string(end)}}}};
    };
    m_store->Items = {
        Sku("sku_two_hours", "Deals", 10, {}, window(kNow - kHour, kNow + 2 * kHour)),
        Sku("sku_half_hour", "Deals", 20, {}, window(kNow - kHour, kNow + kHour / 2)),
        // Not started yet: not shown.
        Sku("sku_later", "Deals", 30, {}, window(kNow + kHour, kNow + 3 * kHour)),
    };
    const auto built = Build();
    ASSERT_NE(built.View, nullptr) << built.Error;
    ASSERT_EQ(built.View->StoreCategories().size(), 1u);
    const auto* category = built.View->StoreCategories()[0];
    ASSERT_EQ(category->StoreDisplayItems().size(), 2u);
    EXPECT_EQ(Tile(*built.View, "sku_later"), nullptr);
    EXPECT_TRUE(category->CountdownShown());
    EXPECT_EQ(category->CountdownText(), "hours_minutes_timer(0,29)");

    // Half an hour later the soonest end has passed: the tiles read expired and the store asks again, once.
    const int before = m_store->InfoCalls;
    Clock->SetUnixMillis(kNow + kHour / 2 + 1000);
    for (int i = 0; i < 60; ++i)
        Frame();
    EXPECT_EQ(m_store->InfoCalls, before + 1);
    ASSERT_FALSE(built.View->StoreCategories().empty());
    // The refreshed catalogue leaves only the two-hour item in its window.
    EXPECT_EQ(Tile(*built.View, "sku_half_hour"), nullptr);
    ASSERT_NE(Tile(*built.View, "sku_two_hours"), nullptr);
    EXPECT_EQ(built.View->StoreCategories()[0]->CountdownText(), "hours_minutes_timer(1,29)");
}

TEST_P(StoreScreensTemplateTest, TheTabsFollowTheScrollAndTheListEndsAtTheLastTabTapped)
{
    const auto built = Build();
    ASSERT_NE(built.View, nullptr) << built.Error;
    auto& view = *built.View;
    ASSERT_EQ(view.StoreTabs().size(), 2u);
    ASSERT_NE(view.Scroll(), nullptr);
    // At the bottom of the list the last tab is highlighted, at the top the first.
    view.OnScrollUpdated(0.0f);
    EXPECT_FALSE(view.StoreTabs()[0]->Selected());
    EXPECT_TRUE(view.StoreTabs()[1]->Selected());
    view.OnScrollUpdated(1.0f);
    EXPECT_TRUE(view.StoreTabs()[0]->Selected());
    EXPECT_FALSE(view.StoreTabs()[1]->Selected());

    // A tap on Deals (the first tab, whose target is the top), then at once on Items: the list ends at Items.
    view.Scroll()->SetVerticalNormalizedPosition(0.5f);
    view.StoreTabs()[0]->TabButton()->OnClick().Invoke();
    Frame();
    view.StoreTabs()[1]->TabButton()->OnClick().Invoke();
    // Only the second scroll moves the list: downwards (towards Items) every frame, never back up towards Deals.
    std::vector<float> positions{view.Scroll()->VerticalNormalizedPosition()};
    for (int i = 0; i < 30; ++i)
    {
        Frame();
        positions.push_back(view.Scroll()->VerticalNormalizedPosition());
    }
    for (std::size_t i = 1; i < positions.size(); ++i)
        EXPECT_LE(positions[i], positions[i - 1] + 1e-6f) << "frame " << i;
    EXPECT_LT(positions.back(), positions.front());
    EXPECT_FALSE(view.Scrolling());
    EXPECT_LT(view.Scroll()->VerticalNormalizedPosition(), 0.9f);
    EXPECT_TRUE(view.StoreTabs()[1]->Selected());
}

TEST_P(StoreScreensTemplateTest, TheDetailsPageIsLegible)
{
    const auto built = Build();
    ASSERT_NE(built.View, nullptr) << built.Error;
    // The list scrolled to a tab under the page, as in the test above (the check counts a button cut at the list's
    // edge by what shows of it, also under the page's veil).
    built.View->OnTabSelected("Items");
    for (int i = 0; i < 30; ++i)
        Frame();
    Tile(*built.View, "sku_limited")->ItemButton()->OnClick().Invoke();
    const auto checked = CheckScreen(kKeysShownByTheStandIn);
    KeepPicture(checked, "store-screens-details");
    EXPECT_TRUE(built.View->DetailsView()->IsShown());
    EXPECT_TRUE(checked.Report.Passed()) << checked.Describe();
}

// The purchase toast is built on its own and then put under the screens' canvas: shown, it lies inside the screen
// on both phones, as wide as the screen less its margins (not the screen's pixels scaled once more).
TEST_P(StoreScreensTemplateTest, ThePurchaseToastShowsInsideTheScreen)
{
    const auto built = Build();
    ASSERT_NE(built.Toast, nullptr) << built.Error;
    ASSERT_NE(built.Toast->DisplayMessageImmediate("Purchase complete", true), nullptr);
    for (int i = 0; i < 30; ++i)
        Frame();
    const auto* box = built.Toast->GetFields().Box;
    ASSERT_NE(box, nullptr);
    const auto corners = box->GetWorldCorners();
    EXPECT_GE(corners[0].x, 0.0f);
    EXPECT_LE(corners[2].x, static_cast<float>(GetParam().Width));
    EXPECT_LE(corners[2].y, static_cast<float>(GetParam().Height));
    EXPECT_NEAR(corners[2].x - corners[0].x, GetParam().Width - 96 * box->Owner().GetTransform().LossyScale().x, 1.0f);
}

TEST_P(StoreScreensTemplateTest, TheCurrencyRowShowsTheBalancesItHasEntriesForAndAddsAwards)
{
    const auto built = Build();
    ASSERT_NE(built.View, nullptr) << built.Error;
    auto* row = built.View->CurrencyMap();
    ASSERT_NE(row, nullptr);
    const auto shown = [row]
    {
        std::vector<std::pair<std::string, std::int64_t>> amounts;
        for (const auto& entry : row->ShownAmounts())
            amounts.emplace_back(entry.Currency, entry.Amount);
        return amounts;
    };
    // The row has entries for Gems and Credits; the fake answers a Gems balance only.
    using Amounts = std::vector<std::pair<std::string, std::int64_t>>;
    EXPECT_EQ(shown(), (Amounts{{"Gems", 100}}));
    AmountMap awards;
    awards.TryAdd("Gems", 25);
    awards.TryAdd("Tokens", 5); // no entry: not shown
    built.View->UpdateDisplayedCurrency(awards);
    EXPECT_EQ(shown(), (Amounts{{"Gems", 125}}));
    BalanceMap balances;
    balances.TryAdd("Credits", IapBalance("Credits", 7));
    built.View->UpdateDisplayedCurrency(balances);
    EXPECT_EQ(shown(), (Amounts{{"Credits", 7}}));
}

TEST_P(StoreScreensTemplateTest, WithoutTabsTheTabBarIsHiddenAndTheListReachesTheBottom)
{
    // Only an item of a category outside the tab table: nothing to show.
    m_store->Items = {Sku("sku_odd", "Gadgets", 10)};
    const auto built = Build();
    ASSERT_NE(built.View, nullptr) << built.Error;
    EXPECT_TRUE(built.View->StoreTabs().empty());
    EXPECT_TRUE(built.View->StoreCategories().empty());
    EXPECT_FALSE(built.View->TabBarShown());
    EXPECT_EQ(Tile(*built.View, "sku_odd"), nullptr);
}

TEST_P(StoreScreensTemplateTest, UpdatingTheDetailsPageForAnotherItemChangesNothing)
{
    const auto built = Build();
    ASSERT_NE(built.View, nullptr) << built.Error;
    auto* details = built.View->DetailsView();
    Tile(*built.View, "sku_deal")->ItemButton()->OnClick().Invoke();
    Frame();
    ASSERT_TRUE(details->BuyButtonPressable());
    // The limited item, bought up, would turn the page to its label: it is not the item shown.
    built.View->UpdateStoreItemDetailsPage(Tile(*built.View, "sku_limited")->Item());
    EXPECT_TRUE(details->BuyButtonPressable());
    EXPECT_FALSE(details->PurchasedShown());
    EXPECT_EQ(details->CurrentDisplayedStoreItem(), "sku_deal");
}

INSTANTIATE_TEST_SUITE_P(Phones, StoreScreensTemplateTest,
                         testing::ValuesIn(Ruvadi::Engine::LayoutScreenTest::kPhoneScreens),
                         Ruvadi::Engine::LayoutScreenTest::SizeName);

} // namespace
} // namespace Corvane::Store
