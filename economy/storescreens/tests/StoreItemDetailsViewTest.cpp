// The store's item details page inside the screens' template: its labels for limited, timed and free items, its
// countdown, its bundle grid, and its picture from the game's picture system or downloaded from the fake web side,
// where an answer that comes after the page was closed or shows another item is dropped.

#include "economy/storescreens/StoreItemDetailsView.h"

#include "core/Singleton.h"
#include "economy/storelibrary/ICountryCodeProvider.h"
#include "economy/storelibrary/IGameSkuPurchaser.h"
#include "economy/storelibrary/IServerStoreInfoProvider.h"
#include "economy/storelibrary/IapManager.h"
#include "economy/storescreens/IStoreAssetManager.h"
#include "economy/storescreens/IapItem.h"
#include "economy/storescreens/StoreBundleItemsGrid.h"
#include "economy/storescreens/StoreManager.h"
#include "economy/storescreens/StoreScreensTemplate.h"
#include "economy/storescreens/StoreView.h"
#include "economy/storescreens/tests/FakeStoreTexts.h"
#include "economy/storescreens/tests/StoreTestItems.h"
#include "engine/Texture2D.h"
#include "engine/render/tests/LayoutScreenTest.h"
#include "platform/promises/PromiseUtil.h"
#include "plugin/fakegame/FakeAccountStore.h"
#include "plugin/fakegame/web/FakeWebServer.h"
#include "ui/framework/controls/UIWebSettings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace Corvane::Store
{
namespace
{

using namespace Corvane::Platform::InAppPurchases;
using Corvane::Platform::Promises::Future;
using Corvane::Platform::Promises::PromiseUtil;
using Ruvadi::Plugin::FakeGame::FakeWebAnswer;
using Ruvadi::Plugin::FakeGame::FakeWebServer;
using Testing::ItemRecipe;

// Builds the real store screens over fake services, then shows made-up items directly on the
// details page and checks what it displays. The provider returns no items, so everything shown
// comes from the tests' own recipes. Pictures take two paths: an id goes to a picture system whose
// tasks the test completes by hand, and an address is downloaded from a fake web server in real
// time. Countdowns follow the runtime's clock, set to this moment in Unix milliseconds before the
// screens are built. SetUp must let the screens open before it swaps in the test's picture system.
constexpr std::int64_t kNow = 1'767'225'600'000;
constexpr std::int64_t kMinute = 60 * 1000;
constexpr std::int64_t kHour = 60 * kMinute;

// Succeeds at once with a player token and no items, which is enough for the screens to open
// without a catalogue.
class EmptyProvider final : public IServerStoreInfoProvider
{
public:
    Future<ServerStoreInfo> GetServerStoreInfo() override
    {
        ServerStoreInfo info;
        info.PlayerToken = "token";
        return PromiseUtil::GetSucceededFuture(std::move(info));
    }
    void Dispose() override {}
};

// Reports every purchase as a success. The tests here check the buy button's state and never press
// it.
class NoPurchaser final : public IGameSkuPurchaser
{
public:
    Future<PurchaseResult> PurchaseGameSku(const IapStoreItem&) override
    {
        return PromiseUtil::GetSucceededFuture(PurchaseResult::Success);
    }
    void Dispose() override {}
};

class Country final : public Internal::ICountryCodeProvider
{
public:
    std::string GetCountryCode() override { return "NL"; }
};

// A picture task the test completes by hand.
class HeldImageTask final : public IStoreImageTask
{
public:
    // Holds one callback at a time: a second call replaces the first. Nothing is called until the
    // test runs Complete().
    void OnCompleted(std::function<void(const std::shared_ptr<Ruvadi::Engine::Texture2D>&)> done) override
    {
        m_done = std::move(done);
    }
    // Dropping the callback means that a Complete() after this does nothing.
    void Dispose() override { m_done = nullptr; }
    void Complete(const std::shared_ptr<Ruvadi::Engine::Texture2D>& texture)
    {
        // The callback is moved into a local before it runs, so it stays alive even if it disposes
        // of this task or sets a new callback on it.
        if (auto done = std::move(m_done))
            done(texture);
    }

private:
    std::function<void(const std::shared_ptr<Ruvadi::Engine::Texture2D>&)> m_done;
};

// Records each id it is asked for and hands out an open task, so a test can choose to complete a
// picture after its item has left the page.
class HeldAssets final : public IStoreAssetManager
{
public:
    std::shared_ptr<IStoreImageTask> GetImage(const std::string& id) override
    {
        Asked.push_back(id);
        Tasks.push_back(std::make_shared<HeldImageTask>());
        return Tasks.back();
    }
    void ReleaseAllImages() override {}
    void ReleaseImage(const std::string&) override {}
    // Asked and Tasks grow together, one entry per request, and are not cleared between items, so
    // their sizes count the requests of the whole test.
    std::vector<std::string> Asked;
    std::vector<std::shared_ptr<HeldImageTask>> Tasks;
};

// Fills in only what a recipe leaves empty: a price of 40 Gems and one Medkit. A free item must
// therefore state {"Gems", 0} itself, as a recipe without a price would cost 40.
IapItemPtr Item(ItemRecipe recipe)
{
    if (recipe.Price.empty())
        recipe.Price = {{"Gems", 40}};
    if (recipe.Items.empty())
        recipe.Items = {{"Medkit", 1}};
    return std::make_shared<const IapItem>(Testing::MakeItem(recipe));
}

class StoreItemDetailsViewTest : public Ruvadi::Engine::LayoutScreenTest
{
protected:
    void SetUp() override
    {
        LayoutScreenTest::SetUp();
        // Every start and end time in the tests is an offset from kNow, so the clock has to stand
        // there before any item is shown.
        Clock->SetUnixMillis(kNow);
        m_accounts = Ruvadi::Plugin::FakeGame::FakeAccountStore::Open({}, *Clock, "key", {});
        auto started = FakeWebServer::Start(m_folder.string(), m_accounts);
        ASSERT_TRUE(started) << started.Error().Message;
        m_web = std::move(*started);
        m_trust = Ruvadi::Core::Singleton<Ruvadi::UI::Framework::IUIWebSettings>::Temp(
            std::make_shared<Ruvadi::UI::Framework::UIWebSettings>(m_web->CaFile()));
        // The factory gives the screens a manager made only of the fakes above, so opening them
        // contacts no real store.
        m_built = StoreScreensTemplate::Instantiate(
            *Runtime, nullptr,
            []
            {
                return std::make_unique<IapManager>(std::make_unique<EmptyProvider>(), std::make_unique<NoPurchaser>(),
                                                    std::make_unique<Country>());
            });
        ASSERT_NE(m_built.View, nullptr) << m_built.Error;
        m_details = m_built.View->DetailsView();
        ASSERT_NE(m_details, nullptr);
        // The screen opens on the first frames and hands the page its services: the test's picture system
        // replaces the game's after that.
        for (int i = 0; i < 3; ++i)
            Frame();
        m_details->Init(&m_texts, m_built.Manager->Scheduler(), &m_assets);
        // Counts how often the page reports that a countdown ran out; the tests read it to tell
        // one expiry from none or several.
        m_details->AddOnRotationCategoryExpired([this] { ++m_expired; });
    }
    void TearDown() override
    {
        // The built screens are let go before the runtime they were built on, and the server
        // before the accounts it was given. m_details must not be used after this.
        m_built = {};
        Runtime.reset();
        m_web.reset();
        m_accounts.reset();
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
        LayoutScreenTest::TearDown();
    }

    std::string Address(const std::string& name) const { return "http://" + m_web->Host() + "/store/" + name + ".png"; }

    // Frames for the given real time, so that answers of the fake web side arrive.
    void FramesFor(std::chrono::milliseconds span)
    {
        // The full span is always waited out, with no early exit, because some tests check that a
        // picture does not appear.
        const auto end = std::chrono::steady_clock::now() + span;
        while (std::chrono::steady_clock::now() < end)
        {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    std::filesystem::path m_folder =
        std::filesystem::temp_directory_path() / ("ruvadi_store_details_" + std::to_string(::getpid()));
    std::shared_ptr<Ruvadi::Plugin::FakeGame::FakeAccountStore> m_accounts;
    std::unique_ptr<FakeWebServer> m_web;
    Ruvadi::Core::Singleton<Ruvadi::UI::Framework::IUIWebSettings>::Restore m_trust;
    Testing::FakeStoreTexts m_texts;
    // Declared after m_texts because it is initialised from it. Members are destroyed in reverse
    // order, so this swap object also goes before the texts it refers to.
    Ruvadi::Core::Singleton<Ruvadi::UI::Framework::ITextManager>::Restore m_textsSwap =
        Ruvadi::Core::Singleton<Ruvadi::UI::Framework::ITextManager>::Temp(m_texts);
    // The page receives this object's address in SetUp. Standing before m_built, it is also
    // destroyed after it.
    HeldAssets m_assets;
    StoreScreensTemplate::Built m_built;
    StoreItemDetailsView* m_details = nullptr;
    int m_expired = 0;
};

// One item and what the page must show for it. An empty string means that the label must be
// hidden, and its text is then not compared.
struct LabelCase
{
    const char* Name;
    ItemRecipe Recipe;
    bool Pressable;
    const char* Purchased; // the purchased or expired label, "" when hidden
    const char* Limit;     // the limit label, "" when hidden
    const char* Countdown; // the countdown's text, "" when hidden
    const char* BuyText;
    const char* Price; // "" when hidden
};

// All rows use the same page, one after another, so a label left over from the row before fails
// the next one.
TEST_P(StoreItemDetailsViewTest, ShowsTheLabelsOfTheItemsKind)
{
    // A rotation that began an hour ago and stops at the given time, so the end alone decides
    // whether it is running or over.
    const auto rotation = [](std::int64_t end)
    {
        return std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>>{
            {"CVX_ROTATION", {{"START_TIME_MS", std::to_string(kNow - kHour)}, {"END_TIME_MS", std::to_string(end)}}}};
    };
    // The maximum is fixed at 3 and only the bought count changes: "1" leaves the item for sale,
    // "3" uses the limit up.
    const auto limit = [](const char* current)
    {
        return std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>>{
            {"CVX_LIFETIME_LIMIT", {{"MAX_PURCHASE_COUNT", "3"}, {"CURRENT_PURCHASE_COUNT", current}}}};
    };
    // The running rotation has 2 h 5 min 30 s left and reads (2,5), as seconds are dropped. The
    // spare 30 seconds keep the minute from changing during the frame that is run before the
    // checks.
    const LabelCase cases[] = {
        {"plain", {.Sku = "plain"}, true, "", "", "", "buy_for", "40"},
        {"one of three bought",
         {.Sku = "one", .Rules = limit("1")},
         true,
         "",
         "store_item_details_purchase_limit_label(3)",
         "",
         "buy_for",
         "40"},
        {"three of three bought",
         {.Sku = "three", .Rules = limit("3")},
         false,
         "store_item_purchase_limit_reached",
         "store_item_details_purchase_limit_label(3)",
         "",
         "buy_for",
         "40"},
        {"rotation ended",
         {.Sku = "ended", .Rules = rotation(kNow - kMinute)},
         false,
         "store_item_expired",
         "",
         "",
         "buy_for",
         "40"},
        {"rotation running",
         {.Sku = "running", .Rules = rotation(kNow + 2 * kHour + 5 * kMinute + 30 * 1000)},
         true,
         "",
         "",
         "hours_minutes_timer(2,5)",
         "buy_for",
         "40"},
        // Below a minute the page reads "expires soon" (a tile would read "expired" only at zero).
        {"rotation in its last seconds",
         {.Sku = "soon", .Rules = rotation(kNow + 20 * 1000)},
         true,
         "",
         "",
         "store_item_expires_soon_label",
         "buy_for",
         "40"},
        {"free", {.Sku = "free", .Price = {{"Gems", 0}}}, true, "", "", "", "claim_free", ""},
        // A negative price is shown as a price on this page.
        {"negative", {.Sku = "negative", .Price = {{"Gems", -5}}}, true, "", "", "", "buy_for", "-5"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // The empty picture name keeps pictures out of this test; only the labels matter here.
        m_details->ShowStoreItemDetailsPage(Item(c.Recipe), "", false);
        Frame();
        EXPECT_TRUE(m_details->IsShown());
        EXPECT_EQ(m_details->CurrentDisplayedStoreItem(), c.Recipe.Sku);
        EXPECT_EQ(m_details->BuyButtonPressable(), c.Pressable);
        // A first character of '\0' means an empty string, so each row's text also says whether
        // its label is visible.
        EXPECT_EQ(m_details->PurchasedShown(), *c.Purchased != '\0');
        if (*c.Purchased != '\0')
            EXPECT_EQ(m_details->PurchasedText(), c.Purchased);
        EXPECT_EQ(m_details->LimitShown(), *c.Limit != '\0');
        if (*c.Limit != '\0')
            EXPECT_EQ(m_details->LimitText(), c.Limit);
        EXPECT_EQ(m_details->CountdownShown(), *c.Countdown != '\0');
        if (*c.Countdown != '\0')
            EXPECT_EQ(m_details->CountdownText(), c.Countdown);
        EXPECT_EQ(m_details->BuyText(), c.BuyText);
        EXPECT_EQ(m_details->PriceShown(), *c.Price != '\0');
        if (*c.Price != '\0')
            EXPECT_EQ(m_details->PriceText(), c.Price);
        m_details->Close();
        EXPECT_FALSE(m_details->IsShown());
        // Closing also clears the item's id, so a closed page matches no item.
        EXPECT_EQ(m_details->CurrentDisplayedStoreItem(), "");
    }
    // The "ended" row was already over when it was shown and the "soon" row is closed before its
    // end. Neither counts as an expiry, which is reported only when a countdown runs out on the
    // open page.
    EXPECT_EQ(m_expired, 0);
}

TEST_P(StoreItemDetailsViewTest, ACountdownEndsOnceAndOnlyTheItemShownLastCounts)
{
    // The spare half minute keeps the shown minutes steady: 2 min 30 s left still reads (0,2)
    // after the short frame that follows.
    constexpr std::int64_t kHalfMinute = kMinute / 2;
    const auto ending = [](const char* sku, std::int64_t end)
    {
        // This rule carries an end time and no start, unlike the rotation above, and drives the
        // same countdown.
        return Item({.Sku = sku, .Rules = {{"CVX_TIME_PERIOD_LIMIT", {{"END_TIME_MS", std::to_string(end)}}}}});
    };
    m_details->ShowStoreItemDetailsPage(ending("first", kNow + 2 * kMinute + kHalfMinute), "", false);
    Frame();
    EXPECT_EQ(m_details->CountdownText(), "hours_minutes_timer(0,2)");
    // The second item, shown without a close, takes the countdown over: the first one's end passes unseen.
    m_details->ShowStoreItemDetailsPage(ending("second", kNow + 10 * kMinute + kHalfMinute), "", false);
    Frame();
    EXPECT_EQ(m_details->CountdownText(), "hours_minutes_timer(0,10)");
    // Three minutes pass. The first item would have ended at 2 min 30 s, yet nothing expires; the
    // second has just under 7 min 30 s left and reads (0,7).
    for (int i = 0; i < 3; ++i)
        Frame(60.0);
    EXPECT_EQ(m_expired, 0);
    EXPECT_EQ(m_details->CountdownText(), "hours_minutes_timer(0,7)");
    EXPECT_TRUE(m_details->BuyButtonPressable());

    // The second item's end passes while the page is open: one expiry, the buy button off, no countdown.
    for (int i = 0; i < 10; ++i)
        Frame(60.0);
    // The end at 10 min 30 s falls in the eighth of these ten frames, so the last two show that
    // the expiry is not reported again.
    EXPECT_EQ(m_expired, 1);
    EXPECT_FALSE(m_details->BuyButtonPressable());
    EXPECT_FALSE(m_details->CountdownShown());
    EXPECT_TRUE(m_details->PurchasedShown());
    EXPECT_EQ(m_details->PurchasedText(), "store_item_expired");
}

TEST_P(StoreItemDetailsViewTest, ABundleOfTwoKindsShowsItsGridAndOneKindNone)
{
    // Two Medkits are still one kind of item, so the count alone does not make a bundle.
    m_details->ShowStoreItemDetailsPage(Item({.Sku = "single", .Items = {{"Medkit", 2}}}), "", false);
    Frame();
    EXPECT_FALSE(m_details->BundleShown());
    m_details->Close();
    m_details->ShowStoreItemDetailsPage(
        Item({.Sku = "bundle", .Items = {{"Medkit", 2}, {"Shield", 1}, {"Gem", 4}, {"Key", 1}}}), "", false);
    Frame();
    // The grid has one entry per kind: the four kinds give 4 entries, not the 8 single items they
    // add up to.
    EXPECT_TRUE(m_details->BundleShown());
    ASSERT_NE(m_details->BundleGrid(), nullptr);
    // No limit of three on this page.
    EXPECT_EQ(m_details->BundleGrid()->Entries().size(), 4u);
}

TEST_P(StoreItemDetailsViewTest, APictureByIdShowsWithItsBackdropAndAnAddressOnlyTheSpecialPicture)
{
    m_details->ShowStoreItemDetailsPage(Item({.Sku = "by_id"}), "icon_medkit", false);
    // This has to be an ASSERT, because Tasks.back() below needs at least one task.
    ASSERT_EQ(m_assets.Asked, std::vector<std::string>{"icon_medkit"});
    EXPECT_FALSE(m_details->PictureShown());
    // Completing the task runs the page's callback directly, so the picture shows without another
    // frame.
    m_assets.Tasks.back()->Complete(std::make_shared<Ruvadi::Engine::Texture2D>(4, 4));
    EXPECT_TRUE(m_details->PictureShown());
    EXPECT_FALSE(m_details->SpecialPictureShown());
    m_details->Close();
    EXPECT_FALSE(m_details->PictureShown());

    // With the last argument true, the text is an address to download and the result goes to the
    // special picture instead of the ordinary one.
    m_details->ShowStoreItemDetailsPage(Item({.Sku = "by_address"}), Address("by_address"), true);
    // The answer travels through a real server, so real time has to pass as well as frames.
    FramesFor(std::chrono::milliseconds(1500));
    EXPECT_TRUE(m_details->SpecialPictureShown());
    ASSERT_NE(m_details->SpecialPicture(), nullptr);
    EXPECT_EQ(m_details->SpecialPicture()->Width(), FakeWebServer::kStorePictureSize);
    EXPECT_FALSE(m_details->PictureShown());
    // Exactly one request is expected for one showing of the item.
    EXPECT_EQ(m_web->TakeRequestLines(), std::vector<std::string>{"fake web: GET /store/by_address.png -> 200"});
}

// An answer that arrives after the page moved on never reaches the page, whichever way it moved on.
TEST_P(StoreItemDetailsViewTest, ALatePictureNeverLandsOnAnotherItemsPage)
{
    struct Case
    {
        const char* Name;
        bool CloseFirst;
        bool NextById; // the next item's picture comes by id, else there is none
    };
    // Each case moves the page on in a different way while the first download is still open:
    // closing it or showing straight over it, followed by an item with a picture or without one.
    for (const Case c : {Case{"closed, next by id", true, true}, Case{"not closed, next by id", false, true},
                         Case{"closed, next without a picture", true, false}})
    {
        SCOPED_TRACE(c.Name);
        // The delay is longer than the 30 ms before the page moves on and well inside the 800 ms
        // waited afterwards, so the answer comes due while "next" is on the page.
        m_web->Script(FakeWebServer::kStorePicturePath, {FakeWebAnswer::Slow(300)});
        m_details->ShowStoreItemDetailsPage(Item({.Sku = "special"}), Address("special"), true);
        // A few frames let the download get under way first; otherwise there might be no late
        // answer to test.
        FramesFor(std::chrono::milliseconds(30));
        if (c.CloseFirst)
            m_details->Close();
        m_details->ShowStoreItemDetailsPage(Item({.Sku = "next"}), c.NextById ? "icon_next" : "", false);
        FramesFor(std::chrono::milliseconds(800));
        EXPECT_FALSE(m_details->SpecialPictureShown());
        // The picture itself must be absent too, not merely hidden, or a later item could bring it
        // into view.
        EXPECT_EQ(m_details->SpecialPicture(), nullptr);
        EXPECT_EQ(m_details->CurrentDisplayedStoreItem(), "next");
        m_details->Close();
    }

    // A picture task of an item closed before it completed shows nothing either.
    m_details->ShowStoreItemDetailsPage(Item({.Sku = "first"}), "icon_first", false);
    // Two of the three cases above asked for "icon_next" by id, and "icon_first" makes three. The
    // downloaded pictures do not pass through this picture system.
    ASSERT_EQ(m_assets.Tasks.size(), 3u);
    // The test keeps its own reference, so the task outlives the page's use of it and can still be
    // completed after the close.
    auto first = m_assets.Tasks.back();
    m_details->Close();
    m_details->ShowStoreItemDetailsPage(Item({.Sku = "second"}), "", false);
    // The item now on the page has no picture of its own, so any picture shown after this could
    // only be the closed item's.
    first->Complete(std::make_shared<Ruvadi::Engine::Texture2D>(4, 4));
    EXPECT_FALSE(m_details->PictureShown());
}

// The fixture takes its screen size as a parameter, so the tests above run only through this line.
// One size is used here, since they check texts and states and not the layout.
INSTANTIATE_TEST_SUITE_P(Phone, StoreItemDetailsViewTest,
                         testing::Values(Ruvadi::Engine::LayoutScreenTest::kPhoneScreens[0]),
                         Ruvadi::Engine::LayoutScreenTest::SizeName);

} // namespace
} // namespace Corvane::Store
