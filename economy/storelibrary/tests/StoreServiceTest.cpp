// The store library's service classes over the plug-in client and our stand-in: the catalogue provider against the
// fake store service, the conversion of a reply with its repeated keys, the in-game SKU purchaser with its status
// table and cancellation, and the device's country code.

#include "economy/storelibrary/GameSkuPurchaser.h"
#include "economy/storelibrary/MirrinCountryCodeProvider.h"
#include "economy/storelibrary/RefreshHandler.h"
#include "economy/storelibrary/ServerStoreInfoProvider.h"
#include "economy/storelibrary/tests/StoreLibraryFakes.h"
#include "platform/mirrin/IMirrinPlugin.h"
#include "platform/mirrin/tests/PluginFixture.h"
#include "platform/network/FailedToParseRpcResponseException.h"
#include "platform/network/tests/GameRpcFixture.h"
#include "plugin/fakegame/FakeGameServer.h"
#include "plugin/fakegame/FakeStoreServer.h"
#include "plugin/fakegame/FakeWorld.h"
#include "protocol/platform/InAppPurchases.msg.h"

#include <gtest/gtest.h>

#include <optional>

namespace Corvane::Platform::InAppPurchases
{
namespace
{

using namespace Testing;
using Debugging::LogLevel;
using Iap::Protos::AvailableSkuProto;
using Iap::Protos::GetAvailableSkusAndBalancesOutProto;
using Promises::ExceptionPtr;
using Ruvadi::Plugin::FakeGame::FakeGameData;
using Ruvadi::Plugin::FakeGame::FakeGameServer;
using Ruvadi::Plugin::FakeGame::FakeStoreServer;

// The store is started from this fixed value and the rotation test computes its expected window
// from it, so the expectations do not depend on when the tests run.
constexpr std::int64_t kStartMillis = 1767225600000;

// Runs the real provider, purchaser and plug-in client against fakes installed on Fake. Requests
// made by a test are answered only as frames are run, so tests go through Await, Fetch or Buy
// unless they need to act while a call is still open.
class StoreService : public Mirrin::Testing::PluginFixture
{
protected:
    // The order matters: the plug-in is started first, the game fake is built on Fake, and the
    // store fake is built on both Fake and the game. A failed ASSERT here leaves the later members
    // null, and googletest then skips the test body but still calls TearDown, where resetting a
    // null pointer is harmless.
    void SetUp() override
    {
        PluginFixture::SetUp();
        Plugin = &Start();
        auto data = FakeGameData::Load(FakeGameData::DefaultFolder());
        ASSERT_TRUE(data) << data.Error().Message;
        Game = std::make_unique<FakeGameServer>(Fake, std::move(*data));
        Game->Install();
        auto catalogue = FakeStoreServer::LoadCatalogue(FakeGameData::DefaultFolder());
        ASSERT_TRUE(catalogue) << catalogue.Error().Message;
        Store = std::make_unique<FakeStoreServer>(Fake, *Game, std::move(*catalogue));
        Store->SetStartMillis(kStartMillis);
        // The base given here comes back as the front of the image_url values, which the catalogue
        // test compares in full.
        Store->UseWebSide("https://127.0.0.1:4443/");
        Store->Install();
    }
    void TearDown() override
    {
        // Teardown mirrors SetUp: the store was constructed from *Game, so it goes before the
        // game, and both go before the base fixture takes down what they were installed on.
        Store.reset();
        Game.reset();
        PluginFixture::TearDown();
    }

    // Attaches the handlers first and then runs the given number of frames, so an answer arriving
    // in any of them is caught. The outcome is shared with the handlers and can be returned even
    // if nothing arrived; in that case both Value and Error are empty.
    template <typename T> std::shared_ptr<Outcome<T>> Await(Promises::Future<T> future, int frames = 2)
    {
        auto outcome = Watch(std::move(future));
        for (int i = 0; i < frames; ++i)
            Frame();
        return outcome;
    }

    // The catalogue as the library converts it, through the stand-in.
    ServerStoreInfo Fetch()
    {
        // The provider is local and stays alive while Await runs the frames. Each Fetch therefore
        // makes a new provider and a new request, which lets a test read the catalogue again after
        // changing the store.
        ServerStoreInfoProvider provider(Plugin->RpcManager());
        const auto outcome = Await(provider.GetServerStoreInfo());
        // EXPECT rather than ASSERT, because googletest's fatal assertions need a function
        // returning void. A failed fetch marks the test as failed and hands back a default
        // snapshot with empty lists.
        EXPECT_TRUE(outcome->Value) << (outcome->Error ? outcome->Error->what() : "no answer");
        return outcome->Value.value_or(ServerStoreInfo{});
    }

    // Builds just enough of an item for a purchase: the SKU id and the offer id, with null for the
    // five pointers between. Use it for sending purchases, not where an item's prices or rules are
    // read.
    IapStoreItem Item(const std::string& skuId, std::string offerId)
    {
        return IapStoreItem(skuId, true, nullptr, nullptr, nullptr, nullptr, nullptr, std::move(offerId));
    }

    // Sends one purchase through a purchaser of its own and waits for the answer. A refusal by the
    // store is still a value here; only a future without a value fails the check. The fallback
    // Undefined is a result that no test in this fixture expects, so a purchase without an answer
    // cannot pass for a real status.
    PurchaseResult Buy(const std::string& skuId, std::string offerId)
    {
        GameSkuPurchaser purchaser(Plugin->RpcManager());
        const auto outcome = Await(purchaser.PurchaseGameSku(Item(skuId, std::move(offerId))));
        EXPECT_TRUE(outcome->Value) << (outcome->Error ? outcome->Error->what() : "no answer");
        return outcome->Value.value_or(PurchaseResult::Undefined);
    }

    // As a member it is constructed after the base fixture but before SetUp runs, so it also
    // records what the plug-in logs while starting. It is destroyed after TearDown, which puts the
    // log service back for the next test.
    IapLogRecorder Log;
    // Not owned: it points at the object Start() returned, and is set before the fakes are built.
    Mirrin::IMirrinPlugin* Plugin = nullptr;
    std::unique_ptr<FakeGameServer> Game;
    std::unique_ptr<FakeStoreServer> Store;
};

TEST_F(StoreService, TheCatalogueArrivesConvertedWithTheFixturesSkusAndThePlayersBalance)
{
    const auto info = Fetch();
    std::vector<std::string> ids;
    // The ids are compared in the order sent. Other tests rely on that order when they index
    // Items, for example Items[3] for sku_free.
    for (const auto& sku : info.Items)
        ids.push_back(sku.SkuId);
    EXPECT_EQ(ids, (std::vector<std::string>{"sku_small", "sku_starter", "sku_bundle", "sku_free"}));
    ASSERT_EQ(info.BlockedItems.size(), 1U);
    EXPECT_EQ(info.BlockedItems[0].SkuId, "sku_blocked");
    EXPECT_EQ(info.Balances, std::vector<IapBalance>{IapBalance("Gems", 100)});
    ASSERT_TRUE(info.PlayerToken);
    EXPECT_FALSE(info.PlayerToken->empty());
    EXPECT_EQ(*info.Items[0].VirtualCurrencyPrice->TryGetValue("Gems"), 30);
    EXPECT_EQ(*info.Items[0].PresentationData->TryGetValue("image_url"), "https://127.0.0.1:4443/store/sku_small.png");
    // The window is relative to the start value: it ends two hours after, 2 * 3600 * 1000 =
    // 7200000 ms, and began one hour before, 3600000 ms. Rule values are text, hence the
    // to_string.
    const auto& rotation = *info.Items[2].RuleData->TryGetValue("CVX_ROTATION");
    EXPECT_EQ(*rotation.TryGetValue("END_TIME_MS"), std::to_string(kStartMillis + 2 * 3600 * 1000));
    EXPECT_EQ(*rotation.TryGetValue("START_TIME_MS"), std::to_string(kStartMillis - 3600 * 1000));
}

// The query has no fields set and so serialises to zero bytes. GetServerStoreInfo takes no
// arguments, so the timeout and retry delay checked here are the ones the library applies by
// itself; changing those defaults must change this test.
TEST_F(StoreService, TheRequestIsAnEmptyCatalogueQueryOnItsActionWithTheDefaultTimes)
{
    Fetch();
    ASSERT_EQ(Fake.SentRpcCount(), 1);
    Mirrin::Native::KestroFakeSentRpc sent{};
    ASSERT_NE(Fake.GetSentRpc(0, &sent), 0);
    EXPECT_EQ(sent.methods[0], FakeStoreServer::kCatalogueAction);
    EXPECT_EQ(sent.sizes[0], 0);
    EXPECT_EQ(sent.timeoutMs, 10000);
    EXPECT_EQ(sent.retryDelayMs, 1000);
}

// The status inside a reply does not decide whether the future succeeds: a reply marked as failed
// still delivers its four SKUs. Compare the tests below, where an unreadable reply or a failed
// call does fail the future.
TEST_F(StoreService, AFailureCatalogueIsStillConverted)
{
    Store->Script({FakeStoreServer::CatalogueFault::Failure});
    const auto info = Fetch();
    EXPECT_EQ(info.Items.size(), 4U);
}

TEST_F(StoreService, AReplyThatDoesNotParseFailsTheCatalogueFuture)
{
    Store->Script({FakeStoreServer::CatalogueFault::Unparsable});
    ServerStoreInfoProvider provider(Plugin->RpcManager());
    const auto outcome = Await(provider.GetServerStoreInfo());
    ASSERT_NE(outcome->Error, nullptr);
    // The cast yields null for any other exception type, so this pins the kind of failure and not
    // merely that there was one.
    EXPECT_NE(dynamic_cast<const RpcExtensions::FailedToParseRpcResponseException*>(outcome->Error.get()), nullptr);
}

// Scripted answers are used up before the standing fault applies. The first fetch gives five SKUs,
// the next two attempts fail, and after the fault is cleared the usual four return.
TEST_F(StoreService, AStandingFaultFailsEveryCatalogueAfterTheScriptedOnesUntilItIsCleared)
{
    Store->SetStandingFault(FakeStoreServer::CatalogueFault::Unparsable);
    Store->Script({FakeStoreServer::CatalogueFault::DuplicateSkuAndCurrency});
    EXPECT_EQ(Fetch().Items.size(), 5U) << "the scripted answer comes first";
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        // Fetch cannot be used here, since it expects a value and would report the wanted failure
        // as an error.
        ServerStoreInfoProvider provider(Plugin->RpcManager());
        const auto outcome = Await(provider.GetServerStoreInfo());
        ASSERT_NE(outcome->Error, nullptr) << "attempt " << attempt;
        EXPECT_NE(dynamic_cast<const RpcExtensions::FailedToParseRpcResponseException*>(outcome->Error.get()), nullptr);
    }
    Store->SetStandingFault(std::nullopt);
    EXPECT_EQ(Fetch().Items.size(), 4U) << "cleared, the catalogue answers as usual";
}

// Repeats between list entries are passed through, unlike repeated keys inside one SKU, which
// SkuConversion shows being dropped. The usual four SKUs become five and the single Gems balance
// becomes two, so whoever consumes the snapshot has to deal with the repeats.
TEST_F(StoreService, ARepeatedSkuAndCurrencyReachTheConvertedCatalogueAsSent)
{
    Store->Script({FakeStoreServer::CatalogueFault::DuplicateSkuAndCurrency});
    const auto info = Fetch();
    EXPECT_EQ(info.Items.size(), 5U);
    EXPECT_EQ(info.Balances.size(), 2U) << "repeats reach the balances unchanged";
}

TEST_F(StoreService, AStalledCatalogueFailsOnceThePlugInsRetriesAreSpent)
{
    Store->SetStalled(true);
    ServerStoreInfoProvider provider(Plugin->RpcManager());
    // Ten frames instead of the usual two, to leave room for the retries to run out before the
    // outcome is read.
    const auto outcome = Await(provider.GetServerStoreInfo(), 10);
    ASSERT_NE(outcome->Error, nullptr) << "a stall ends as a failure of the call, not as a wait for ever";
    // A caller can tell a spent call from a disposed provider: only the latter should look like a
    // cancellation.
    EXPECT_FALSE(Promises::IsCancellation(outcome->Error));
    Store->SetStalled(false);
    EXPECT_EQ(Fetch().Items.size(), 4U) << "it answers again";
}

// Here the call itself fails, so there is no reply to convert. The error must not look like a
// cancellation, since nobody disposed the provider.
TEST_F(StoreService, AFailedRpcFailsTheCatalogueFuture)
{
    constexpr std::int32_t kServerError = 6;
    Fake.SetRpcFault(FakeStoreServer::kCatalogueAction, kServerError, 0, 0);
    ServerStoreInfoProvider provider(Plugin->RpcManager());
    const auto outcome = Await(provider.GetServerStoreInfo());
    ASSERT_NE(outcome->Error, nullptr);
    EXPECT_FALSE(Promises::IsCancellation(outcome->Error));
}

// The player starts with 100 Gems and sku_small costs 30, so 70 remain. The amount is checked both
// in the game's own records and in a newly fetched catalogue, which shows that the two fakes share
// one balance.
TEST_F(StoreService, APurchaseIsCheckedAndBookedOnThePlayersRecords)
{
    EXPECT_EQ(Buy("sku_small", "offer_small_1"), PurchaseResult::Success);
    EXPECT_EQ(Game->World()->Held("Gems"), 70);
    EXPECT_EQ(Store->TakeCallLines(), std::vector<std::string>{"fake store: PURCHASE_SKU sku_small -> SUCCESS"});
    const auto info = Fetch();
    EXPECT_EQ(info.Balances, std::vector<IapBalance>{IapBalance("Gems", 70)});
}

// One refused purchase, attempted after the two successful ones that the test makes first.
struct RefusedCase
{
    // Becomes the suffix of the test's name, so it must be unique within the suite and hold only
    // letters, digits and underscores.
    const char* Name;
    const char* Sku;
    const char* Offer;
    PurchaseResult Expected;
    // The status as the fake store writes it in its call line; Expected is what the library turns
    // it into.
    const char* Status;
};

class RefusedPurchase : public StoreService, public testing::WithParamInterface<RefusedCase>
{
};

// The two purchases at the start bring the balance below the price of another sku_starter, which
// the PriceNotHeld case depends on. The other cases are refused for reasons that do not involve
// the balance.
TEST_P(RefusedPurchase, ChangesNothingAndNamesTheStatus)
{
    EXPECT_EQ(Buy("sku_small", "offer_small_1"), PurchaseResult::Success);
    EXPECT_EQ(Buy("sku_starter", "offer_starter_1"), PurchaseResult::Success);
    (void)Store->TakeCallLines(); // the two purchases before
    // Read after the preparing purchases and compared again after the refusal, so the check holds
    // whatever those purchases cost.
    const auto gems = Game->World()->Held("Gems");
    EXPECT_EQ(Buy(GetParam().Sku, GetParam().Offer), GetParam().Expected);
    EXPECT_EQ(Game->World()->Held("Gems"), gems);
    EXPECT_EQ(Store->TakeCallLines(), std::vector<std::string>{std::string("fake store: PURCHASE_SKU ") +
                                                               GetParam().Sku + " -> " + GetParam().Status});
}

// A blocked SKU and an unknown one give the same result, so a caller cannot tell them apart by it.
// OtherOffer names a SKU that is on sale, but with an offer id other than the offer_small_1 that
// succeeds above.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedPurchase,
                         testing::Values(RefusedCase{"PriceNotHeld", "sku_starter", "offer_starter_1",
                                                     PurchaseResult::BalanceTooLow, "BALANCE_TOO_LOW"},
                                         RefusedCase{"Blocked", "sku_blocked", "offer_blocked_1",
                                                     PurchaseResult::SkuNotAvailable, "SKU_NOT_AVAILABLE"},
                                         RefusedCase{"NotInTheCatalogue", "sku_none", "",
                                                     PurchaseResult::SkuNotAvailable, "SKU_NOT_AVAILABLE"},
                                         RefusedCase{"OtherOffer", "sku_small", "offer_small_0",
                                                     PurchaseResult::OfferNotAvailable, "OFFER_NOT_AVAILABLE"}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The limit is one: the first purchase uses it up and the second is refused without raising the
// count. The SKU stays in Items after that, with its rule showing 1 of 1, so being listed does not
// mean it can still be bought.
TEST_F(StoreService, ALifetimeLimitIsCountedAndReached)
{
    EXPECT_EQ(Buy("sku_free", "offer_free_1"), PurchaseResult::Success);
    EXPECT_EQ(Buy("sku_free", "offer_free_1"), PurchaseResult::SkuNotAvailable);
    EXPECT_EQ(Store->PurchaseCount("sku_free"), 1);
    const auto info = Fetch();
    const auto& limit = *info.Items[3].RuleData->TryGetValue("CVX_LIFETIME_LIMIT");
    EXPECT_EQ(*limit.TryGetValue("CURRENT_PURCHASE_COUNT"), "1");
    EXPECT_EQ(*limit.TryGetValue("MAX_PURCHASE_COUNT"), "1");
}

// The expected body is one protobuf field: tag byte 0x0a (field 1, length-delimited), length 0x09
// for the nine letters of sku_small, then the text, eleven bytes in all. An empty offer adds no
// second field. The purchase's result is not compared, as only the sent bytes matter.
TEST_F(StoreService, APurchaseSendsTheSkuAndOfferAndAnEmptyOfferIsLeftOut)
{
    Buy("sku_small", "");
    ASSERT_EQ(Fake.SentRpcCount(), 1);
    std::string body(64, '\0');
    // The buffer starts at 64 bytes and is cut to the count the call returns, otherwise the
    // trailing zero bytes would spoil the comparison.
    body.resize(static_cast<std::size_t>(
        Fake.GetSentRpcBody(0, reinterpret_cast<std::uint8_t*>(body.data()), static_cast<std::int32_t>(body.size()))));
    // A hex escape takes in as many hex digits as follow it. This one ends at the s; an id
    // beginning with a letter from a to f would be swallowed into the length byte and need a split
    // literal.
    EXPECT_EQ(body, std::string("\x0a\x09sku_small"));
}

TEST_F(StoreService, DisposingThePurchaserCancelsAPurchaseInFlight)
{
    GameSkuPurchaser purchaser(Plugin->RpcManager());
    // Watch instead of Await: no frame may run before Dispose, or the store could answer and
    // nothing would be left to cancel.
    const auto outcome = Watch(purchaser.PurchaseGameSku(Item("sku_small", "offer_small_1")));
    purchaser.Dispose();
    // Running a frame after disposal gives a late answer its chance to arrive; the outcome must
    // still hold the cancellation and no value.
    Frame();
    ASSERT_NE(outcome->Error, nullptr);
    EXPECT_TRUE(Promises::IsCancellation(outcome->Error));
    EXPECT_FALSE(outcome->Value);
}

// Takes a status the library does not expect through the whole path. The future succeeds with
// Failure instead of failing, and the surprise shows only in the assertion report, which is why
// the log is checked as well.
TEST_F(StoreService, AnUnexpectedPurchaseStatusIsReportedAndAnswersFailure)
{
    Iap::Protos::PurchaseSkuOutProto reply;
    reply.Status = Iap::Protos::PurchaseSkuOutProto::Types::Status::OVER_INVENTORY_LIMIT;
    Ruvadi::Platform::Network::Testing::ScriptedAnswer answer;
    answer.Reply = reply.ToByteArray();
    // Answers for the purchase action in place of the store. The handler receives a pointer to the
    // local answer, which therefore has to outlive the frames that Buy runs.
    Fake.SetRpcHandler(FakeStoreServer::kPurchaseSkuAction, &Ruvadi::Platform::Network::Testing::ScriptedAnswer::Answer,
                       &answer);
    EXPECT_EQ(Buy("sku_small", "offer_small_1"), PurchaseResult::Failure);
    ASSERT_EQ(Log.Asserts().size(), 1U);
    EXPECT_NE(Log.Asserts()[0].find("Unexpected value for purchase result: 'OVER_INVENTORY_LIMIT'"), std::string::npos);
}

struct StatusCase
{
    const char* Name;
    // A plain integer rather than the enum, so that the table can also hold a number the enum has
    // no name for.
    std::int32_t Status;
    PurchaseResult Expected;
    const char* Reported; // the assertion's status text, or null when none is reported
};

// The conversion is a static function, so these cases need the log recorder but neither plug-in
// nor fakes.
class PurchaseStatusTable : public IapLogFixture, public testing::WithParamInterface<StatusCase>
{
};

// Failure comes from two kinds of input: status 2 means it and is silent, while 0, 5 and 9 fall
// back to it and are reported. The report uses the status name where there is one, as in
// 'OVER_INVENTORY_LIMIT' for 5, and the bare number otherwise, as in '9'.
TEST_P(PurchaseStatusTable, ConvertsTheReplyStatus)
{
    EXPECT_EQ(GameSkuPurchaser::ConvertProtoStatusToPurchaseStatus(GetParam().Status), GetParam().Expected);
    if (GetParam().Reported == nullptr)
    {
        EXPECT_TRUE(Asserts().empty());
        return;
    }
    ASSERT_EQ(Asserts().size(), 1U);
    EXPECT_NE(Asserts()[0].find(std::string("Unexpected value for purchase result: '") + GetParam().Reported + "'"),
              std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Cases, PurchaseStatusTable,
                         testing::Values(StatusCase{"Success", 1, PurchaseResult::Success, nullptr},
                                         StatusCase{"Failure", 2, PurchaseResult::Failure, nullptr},
                                         StatusCase{"BalanceTooLow", 3, PurchaseResult::BalanceTooLow, nullptr},
                                         StatusCase{"SkuNotAvailable", 4, PurchaseResult::SkuNotAvailable, nullptr},
                                         StatusCase{"OfferNotAvailable", 6, PurchaseResult::OfferNotAvailable, nullptr},
                                         StatusCase{"Unset", 0, PurchaseResult::Failure, "UNSET"},
                                         StatusCase{"OverInventoryLimit", 5, PurchaseResult::Failure,
                                                    "OVER_INVENTORY_LIMIT"},
                                         StatusCase{"Unnamed", 9, PurchaseResult::Failure, "9"}),
                         [](const auto& info) { return std::string(info.param.Name); });

// One SKU's repeated keys, the map that keeps the first, and the Error lines it leaves.
struct DedupeCase
{
    const char* Name;
    // Adds the repeated key to a SKU whose id the test has already set to "sku", the id quoted in
    // the expected messages.
    std::function<void(AvailableSkuProto&)> Build;
    std::function<void(const ServerStoreInfo::SkuInfo&)> Expect;
    // The complete list of expected messages, in order; empty means that the repeat must leave no
    // Error line.
    std::vector<std::string> Errors;
};

class SkuConversion : public IapLogFixture, public testing::WithParamInterface<DedupeCase>
{
};

TEST_P(SkuConversion, KeepsTheFirstOfARepeatedKeyAndReportsIt)
{
    AvailableSkuProto sku;
    sku.Id = "sku";
    GetParam().Build(sku);
    const auto info = ServerStoreInfoProvider::ConvertToSkuInfo(sku);
    GetParam().Expect(info);
    // Compares whole lists, so a second report for the same repeat, or a change in the wording,
    // fails the case.
    EXPECT_EQ(Messages(LogLevel::Error), GetParam().Errors);
}

// Appends an element and returns a reference for filling it in. A list may move its elements when
// it grows, so the cases finish writing to one element before adding the next to the same list.
template <typename List> auto& Add(List& list)
{
    return list.emplace_back();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SkuConversion,
    testing::Values(
        DedupeCase{"PriceSilently",
                   [](AvailableSkuProto& s)
                   {
                       // Of 10 and then 20 Gems the first is kept; they are not added up to 30.
                       // Prices are the one map here whose repeat is dropped without an Error
                       // line.
                       auto& a = Add(s.Price);
                       a.CurrencyType = "Gems";
                       a.Quantity = 10;
                       auto& b = Add(s.Price);
                       b.CurrencyType = "Gems";
                       b.Quantity = 20;
                   },
                   [](const ServerStoreInfo::SkuInfo& i)
                   { EXPECT_EQ(*i.VirtualCurrencyPrice->TryGetValue("Gems"), 10); },
                   {}},
        DedupeCase{"CurrencyGranted",
                   [](AvailableSkuProto& s)
                   {
                       // No quantities are set, so the size of 1 and the message are what show
                       // that the second entry was dropped.
                       Add(s.CurrencyGranted).CurrencyType = "Gems";
                       Add(s.CurrencyGranted).CurrencyType = "Gems";
                   },
                   [](const ServerStoreInfo::SkuInfo& i) { EXPECT_EQ(i.VirtualCurrencyGranted->size(), 1U); },
                   {"[ServerStoreInfoProvider] Found duplicated currency granted for sku 'sku' with key 'Gems'"}},
        DedupeCase{"PresentationData",
                   [](AvailableSkuProto& s)
                   {
                       auto& a = Add(s.PresentationData);
                       a.Key = "order";
                       a.Value = "1";
                       auto& b = Add(s.PresentationData);
                       b.Key = "order";
                       b.Value = "2";
                   },
                   [](const ServerStoreInfo::SkuInfo& i) { EXPECT_EQ(*i.PresentationData->TryGetValue("order"), "1"); },
                   {"[ServerStoreInfoProvider] Found duplicated presentation data for sku 'sku' with key 'order'"}},
        DedupeCase{"WholeRule",
                   [](AvailableSkuProto& s)
                   {
                       // The two rules share a name but have different entries. Were they merged,
                       // the rule would hold both END_TIME_MS and START_TIME_MS; a size of 1
                       // proves the second was discarded with its contents.
                       auto& a = Add(s.RuleData);
                       a.RuleName = "CVX_ROTATION";
                       auto& ea = Add(a.Entry);
                       ea.Key = "END_TIME_MS";
                       ea.Value = "1";
                       auto& b = Add(s.RuleData);
                       b.RuleName = "CVX_ROTATION";
                       auto& eb = Add(b.Entry);
                       eb.Key = "START_TIME_MS";
                       eb.Value = "0";
                   },
                   [](const ServerStoreInfo::SkuInfo& i)
                   {
                       const auto& rule = *i.RuleData->TryGetValue("CVX_ROTATION");
                       EXPECT_EQ(rule.size(), 1U) << "the second rule is dropped whole";
                       EXPECT_EQ(*rule.TryGetValue("END_TIME_MS"), "1");
                   },
                   {"[ServerStoreInfoProvider] Found duplicated rule data for sku 'sku' with rule'CVX_ROTATION'"}},
        DedupeCase{
            "RuleEntry",
            [](AvailableSkuProto& s)
            {
                // The repeat is inside a single rule this time: the rule survives, and only its
                // second MAX_PURCHASE_COUNT, the 9, is dropped.
                auto& a = Add(s.RuleData);
                a.RuleName = "CVX_LIFETIME_LIMIT";
                auto& e1 = Add(a.Entry);
                e1.Key = "MAX_PURCHASE_COUNT";
                e1.Value = "3";
                auto& e2 = Add(a.Entry);
                e2.Key = "MAX_PURCHASE_COUNT";
                e2.Value = "9";
            },
            [](const ServerStoreInfo::SkuInfo& i)
            { EXPECT_EQ(*i.RuleData->TryGetValue("CVX_LIFETIME_LIMIT")->TryGetValue("MAX_PURCHASE_COUNT"), "3"); },
            {"[ServerStoreInfoProvider] Found duplicated rule entry for sku 'sku' with rule'MAX_PURCHASE_COUNT'"}},
        DedupeCase{"GameItem",
                   [](AvailableSkuProto& s)
                   {
                       // Quantities of a repeated item are not summed: 2 and 5 give 2, not 7.
                       auto& a = Add(s.GameItemContent);
                       a.Type = "Medkit";
                       a.Quantity = 2;
                       auto& b = Add(s.GameItemContent);
                       b.Type = "Medkit";
                       b.Quantity = 5;
                   },
                   [](const ServerStoreInfo::SkuInfo& i) { EXPECT_EQ(*i.ItemQuantities->TryGetValue("Medkit"), 2); },
                   {"[ServerStoreInfoProvider] Found duplicated game item data for sku 'sku' with key 'Medkit'"}}),
    [](const auto& info) { return std::string(info.param.Name); });

// The token is carried over even when the status is a failure and there is nothing to sell, and
// absent lists become empty ones.
TEST(ServerStoreInfoConversion, AFailureReplyWithoutSkusGivesEmptyListsAndTheToken)
{
    GetAvailableSkusAndBalancesOutProto reply;
    reply.Status = GetAvailableSkusAndBalancesOutProto::Types::Status::FAILURE;
    reply.PlayerToken = "t";
    const auto info = ServerStoreInfoProvider::ConvertToServerStoreInfo(reply);
    EXPECT_TRUE(info.Items.empty());
    EXPECT_TRUE(info.BlockedItems.empty());
    EXPECT_TRUE(info.Balances.empty());
    EXPECT_EQ(info.PlayerToken, "t");
}

TEST(ServerStoreInfoConversion, AZeroByteReplyGivesASnapshotWithAnEmptyTokenThatCounts)
{
    // The catalogue reply with nothing set is zero bytes on the wire: its token reads back as the empty text,
    // which is a token (a purchase is not refused for it), not a catalogue without one.
    const auto reply = GetAvailableSkusAndBalancesOutProto::ParseFrom(std::vector<std::uint8_t>{});
    ASSERT_TRUE(reply);
    const auto server = ServerStoreInfoProvider::ConvertToServerStoreInfo(*reply);
    ASSERT_TRUE(server.PlayerToken.has_value());
    // Goes on through the merge, because the token has to stay present in the snapshot the rest of
    // the library reads, not just in the converted reply.
    const auto info = Internal::RefreshHandler::Merge(server, "NL");
    EXPECT_TRUE(info->Items().empty());
    EXPECT_TRUE(info->BlockedItems().empty());
    EXPECT_TRUE(info->Balances().empty());
    ASSERT_TRUE(info->PlayerToken().has_value());
    EXPECT_EQ(*info->PlayerToken(), "");
}

// One provider object is read twice with the device's text changed in between, so a code
// remembered from the first read would fail the second check. A null text becomes an empty string.
TEST_F(StoreService, TheCountryCodeIsTheDevicesAtEachReadAndEmptyWhenUnknown)
{
    Internal::MirrinCountryCodeProvider country(Plugin->DeviceManager());
    Fake.SetDeviceText(0, nullptr);
    EXPECT_EQ(country.GetCountryCode(), "");
    Fake.SetDeviceText(0, "NL");
    EXPECT_EQ(country.GetCountryCode(), "NL");
}

} // namespace
} // namespace Corvane::Platform::InAppPurchases
