// The store library's manager with the pump driven by the test: results only in a later Update, the purchase
// outcomes, the catalogue event, start-up and disposal.

#include "economy/storelibrary/IapManager.h"

#include "economy/storelibrary/IapException.h"
#include "economy/storelibrary/tests/StoreLibraryFakes.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

namespace Corvane::Platform::InAppPurchases
{
namespace
{

using namespace Testing;
using Debugging::LogLevel;
using Promises::ExceptionPtr;

// Fixture that runs the manager on fake providers without an engine, so each test decides when
// Update happens. The usual path is a request, then Requests.Answer or Requests.Fail on a fake,
// then Update to hand the result to the caller. Looking at the state between these steps shows
// which work is done at once and which waits for the pump.
class IapManagerTest : public IapLogFixture
{
protected:
    void SetUp() override
    {
        // The pointers are taken before ownership moves to the manager. Some tests read Disposals
        // and Calls after Manager->Dispose(), so Dispose has to leave the provider objects alive
        // until the manager itself is destroyed.
        auto server = std::make_unique<FakeServerStoreInfoProvider>();
        auto purchaser = std::make_unique<FakeGameSkuPurchaser>();
        Server = server.get();
        Purchaser = purchaser.get();
        Manager = std::make_unique<IapManager>(std::move(server), std::move(purchaser),
                                               std::make_unique<FakeCountryCodeProvider>());
    }

    // Watch turns the future into a shared outcome that holds a Value or an Error, so a test can
    // check Done() between pumps. The outcome may be ignored when a call is made just for its
    // effect.
    auto Info(bool force) { return Watch(Manager->GetStoreInfo(force)); }
    auto Buy(const std::string& sku) { return Watch(Manager->PurchaseItem(sku)); }

    // A started manager holding a snapshot of the catalogue.
    void StartWithSnapshot(ServerStoreInfo catalogue)
    {
        Manager->Start();
        Info(false);
        ASSERT_TRUE(Server->Requests.Answer(std::move(catalogue)));
        // This pump delivers the request's result and also raises the event for the first
        // snapshot, so a test that subscribes afterwards does not hear about it.
        Manager->Update();
        ASSERT_NE(Manager->TryGetCachedStoreInfo(), nullptr);
    }

    FakeServerStoreInfoProvider* Server = nullptr;
    FakeGameSkuPurchaser* Purchaser = nullptr;
    std::unique_ptr<IapManager> Manager;
};

TEST_F(IapManagerTest, AStoreInfoFutureCompletesOnlyInALaterPump)
{
    StartWithSnapshot(Catalogue({Sku("sku_small")}));
    const auto info = Info(false);
    EXPECT_FALSE(info->Done()) << "not inside the asking call, even with a snapshot";
    Manager->Update();
    ASSERT_TRUE(info->Value);
    EXPECT_TRUE(info->Value->Succeeded());
    EXPECT_EQ(info->Value->StoreInfo(), Manager->TryGetCachedStoreInfo());
}

TEST_F(IapManagerTest, ARequestMadeInsideThePumpCompletesLaterInTheSamePump)
{
    StartWithSnapshot(Catalogue({}));
    std::shared_ptr<Outcome<GetStoreInfoResult>> inner;
    // The handler runs inside Update and asks again. A snapshot exists, so the inner result is
    // ready at once and joins the queue while that queue is being worked off. Update therefore has
    // to go on to entries added during its own run, not just those present when it began.
    Manager->GetStoreInfo(false).OnSucceeded([&](const GetStoreInfoResult&) { inner = Info(false); }).Dispose();
    Manager->Update();
    ASSERT_NE(inner, nullptr);
    EXPECT_TRUE(inner->Done());
}

TEST_F(IapManagerTest, GetStoreInfoBeforeStartFailsWithIapExceptionInTheNextPump)
{
    // The early request does not throw. Its failure is queued like any other result and reaches
    // the caller in the next Update, whereas the component facade fails the same mistake at once.
    const auto info = Info(false);
    EXPECT_FALSE(info->Done());
    Manager->Update();
    ASSERT_NE(info->Error, nullptr);
    const auto* iap = dynamic_cast<const IapException*>(info->Error.get());
    ASSERT_NE(iap, nullptr);
    EXPECT_STREQ(iap->what(), "Must call IapManager.Start before IapManager.GetStoreInfo");
    EXPECT_EQ(Server->Requests.Calls, 0);
}

TEST_F(IapManagerTest, PurchaseBeforeStartIsReportedAndAnswersFailure)
{
    const auto bought = Buy("sku_small");
    Manager->Update();
    // A purchase made too early ends in the value Failure plus an assert, while an early
    // GetStoreInfo ends in a failed future.
    EXPECT_EQ(bought->Value, PurchaseResult::Failure);
    ASSERT_EQ(Asserts().size(), 1U);
    EXPECT_NE(Asserts()[0].find("Must call IapManager.Start before IapManager.PurchaseItem"), std::string::npos);
    EXPECT_TRUE(Purchaser->Bought.empty());
}

TEST_F(IapManagerTest, StartTwiceIsLoggedAndIgnored)
{
    Manager->Start();
    Manager->Start();
    // A second Start is logged as an error, while a second Dispose is reported through Asserts().
    EXPECT_EQ(Messages(LogLevel::Error), std::vector<std::string>{"[IapManager] Attempted to start IapManager twice"});
    EXPECT_EQ(Server->Requests.Calls, 0) << "start-up sends nothing";
}

TEST_F(IapManagerTest, TwoRefreshesBetweenPumpsRaiseTheEventOnceWithTheNewestSnapshotAfterTheFutures)
{
    Manager->Start();
    std::vector<std::string> order;
    std::vector<std::shared_ptr<const StoreInfo>> raised;
    // Trace: the first refresh stores "one" and the second stores "two", both before any Update.
    // The pump then completes the two futures and raises one event, which carries "two". An event
    // for each refresh would make raised.size() 2.
    auto subscription = Manager->SubscribeStoreInfoCacheRefreshed(
        [&](const auto& info)
        {
            order.push_back("event");
            raised.push_back(info);
        });
    Manager->GetStoreInfo(true).OnSucceeded([&](const auto&) { order.push_back("first"); }).Dispose();
    Server->Requests.Answer(Catalogue({Sku("one")}));
    Manager->GetStoreInfo(true).OnSucceeded([&](const auto&) { order.push_back("second"); }).Dispose();
    Server->Requests.Answer(Catalogue({Sku("two")}));
    Manager->Update();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "event"}));
    ASSERT_EQ(raised.size(), 1U);
    EXPECT_NE(raised[0]->TryGetItem("two"), nullptr);
    Manager->Update();
    EXPECT_EQ(raised.size(), 1U) << "nothing changed since the last pump";
}

TEST_F(IapManagerTest, ASuccessfulPurchaseCompletesInThePumpAndForcesARefreshWhoseEventBringsTheBalances)
{
    StartWithSnapshot(Catalogue({Sku("sku_small")}));
    // The first snapshot held 100 Gems, but its event was raised before this subscription, so 70
    // is the single entry expected here.
    std::vector<std::int32_t> balances;
    auto subscription = Manager->SubscribeStoreInfoCacheRefreshed(
        [&](const std::shared_ptr<const StoreInfo>& info) { balances.push_back(info->TryGetBalance("Gems")->Amount); });
    const auto bought = Buy("sku_small");
    EXPECT_EQ(Purchaser->Bought, std::vector<std::string>{"sku_small"}) << "sent inside the call with a snapshot";
    // Success starts the forced refresh inside this call, before any pump, which takes the
    // server's count from 1 to 2.
    ASSERT_TRUE(Purchaser->Requests.Answer(PurchaseResult::Success));
    EXPECT_EQ(Server->Requests.Calls, 2) << "the refresh starts when the server answers";
    EXPECT_FALSE(bought->Done());
    // The buyer hears of the success here, while the refresh is still unanswered. Code that needs
    // the new balance has to wait for the event and not for the purchase's future.
    Manager->Update();
    EXPECT_EQ(bought->Value, PurchaseResult::Success);
    Server->Requests.Answer(Catalogue({Sku("sku_small")}, 70));
    Manager->Update();
    EXPECT_EQ(balances, std::vector<std::int32_t>{70});
    EXPECT_TRUE(Logged("[IapManager] Purchase sku operation completed for sku 'sku_small' with result 'Success'"));
}

struct PurchaseCase
{
    // Becomes the suffix of the test's name, so it must be unique among the cases and made of
    // letters and digits.
    const char* Name;
    // Serves both as the purchaser's answer and as the value the caller must receive.
    PurchaseResult Answered;
};

// Adds the parameter to the manager fixture, so a test body can use StartWithSnapshot and
// GetParam() together.
class PurchaseOutcome : public IapManagerTest, public testing::WithParamInterface<PurchaseCase>
{
};

TEST_P(PurchaseOutcome, ReachesTheCallerUnchangedAndStartsNoRefresh)
{
    StartWithSnapshot(Catalogue({Sku("sku")}));
    const auto bought = Buy("sku");
    Purchaser->Requests.Answer(GetParam().Answered);
    Manager->Update();
    EXPECT_EQ(bought->Value, GetParam().Answered);
    // The one call is the one StartWithSnapshot made. Any further call would mean that an
    // unsuccessful purchase had started a refresh.
    EXPECT_EQ(Server->Requests.Calls, 1);
}

// Success does not belong in this list: it forces a refresh, so the expected call count of 1 would
// not hold.
INSTANTIATE_TEST_SUITE_P(Cases, PurchaseOutcome,
                         testing::Values(PurchaseCase{"Failure", PurchaseResult::Failure},
                                         PurchaseCase{"BalanceTooLow", PurchaseResult::BalanceTooLow},
                                         PurchaseCase{"SkuNotAvailable", PurchaseResult::SkuNotAvailable},
                                         PurchaseCase{"OfferNotAvailable", PurchaseResult::OfferNotAvailable}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(IapManagerTest, ABlockedOrUnknownSkuAnswersSkuNotAvailableWithoutAPurchase)
{
    // The third argument lists blocked items. "sku_blocked" is thus part of the catalogue, yet it
    // gets the same answer and warning as an unknown id. "SKU_SMALL" differs from the listed id in
    // case alone, which is enough to make it unknown.
    StartWithSnapshot(Catalogue({Sku("sku_small")}, 100, {Sku("sku_blocked")}));
    const auto blocked = Buy("sku_blocked");
    const auto unknown = Buy("SKU_SMALL");
    Manager->Update();
    EXPECT_EQ(blocked->Value, PurchaseResult::SkuNotAvailable);
    EXPECT_EQ(unknown->Value, PurchaseResult::SkuNotAvailable);
    EXPECT_TRUE(Purchaser->Bought.empty());
    EXPECT_EQ(Messages(LogLevel::Warning), (std::vector<std::string>{"[IapManager] Unrecognized SKU 'sku_blocked'",
                                                                     "[IapManager] Unrecognized SKU 'SKU_SMALL'"}));
}

TEST_F(IapManagerTest, APurchaseWithoutASnapshotWaitsForTheRunningRefresh)
{
    Manager->Start();
    // Starts the refresh that the purchase below joins. The purchase asks for the catalogue
    // without force, so it does not add a second server call.
    Info(false);
    const auto bought = Buy("sku_small");
    EXPECT_EQ(Server->Requests.Calls, 1) << "joins the running refresh";
    // No Update runs between this answer and the check. The purchase is sent as soon as the
    // catalogue arrives, because the pump holds back the results for callers and not the manager's
    // own steps.
    Server->Requests.Answer(Catalogue({Sku("sku_small")}));
    EXPECT_EQ(Purchaser->Bought, std::vector<std::string>{"sku_small"});
}

TEST_F(IapManagerTest, APurchaseWhoseCatalogueFailsAnswersFailureWithoutThePurchaser)
{
    Manager->Start();
    // With no snapshot the purchase starts the refresh itself. When that fails there is no item to
    // look up, so the caller gets Failure and the purchaser is never asked.
    const auto bought = Buy("sku_small");
    Server->Requests.Fail(Promises::MakeException<std::runtime_error>("down"));
    Manager->Update();
    EXPECT_EQ(bought->Value, PurchaseResult::Failure);
    EXPECT_TRUE(Purchaser->Bought.empty());
    EXPECT_TRUE(Logged("[IapManager] Failed while attempting to initialized cached store info!"));
}

TEST_F(IapManagerTest, APurchaseOfACatalogueWithoutAnyTokenAnswersFailure)
{
    auto catalogue = Catalogue({Sku("sku_small")});
    // StartWithSnapshot still succeeds, because a snapshot without a token is stored all the same.
    // The purchase is the step that refuses to go on.
    catalogue.PlayerToken.reset();
    StartWithSnapshot(catalogue);
    const auto bought = Buy("sku_small");
    Manager->Update();
    EXPECT_EQ(bought->Value, PurchaseResult::Failure);
    EXPECT_TRUE(Purchaser->Bought.empty());
}

TEST_F(IapManagerTest, AFailedPurchaseCallAnswersFailureAndNamesTheSku)
{
    StartWithSnapshot(Catalogue({Sku("sku_small")}));
    const auto bought = Buy("sku_small");
    // A failed call to the purchaser is turned into the value Failure, so the caller needs no
    // separate error path. The exception goes to the log, where the check covers the text up to
    // "Details: ".
    Purchaser->Requests.Fail(Promises::MakeException<std::runtime_error>("RPC failed. Method: 310000"));
    Manager->Update();
    EXPECT_EQ(bought->Value, PurchaseResult::Failure);
    EXPECT_TRUE(Logged("[IapManager] Failure when attempting to purchase SKU 'sku_small'!  Details: "));
}

TEST_F(IapManagerTest, DisposeFailsEveryPendingFutureWithTheCancellationBeforeItReturns)
{
    StartWithSnapshot(Catalogue({Sku("sku_small")}));
    // The three outcomes stand for the places where a result can wait: the purchaser, the server
    // and the manager's own queue. `ready` is answered from the snapshot although a refresh is
    // running.
    const auto bought = Buy("sku_small"); // waits for the server
    const auto refresh = Info(true);      // waits for the server
    const auto ready = Info(false);       // answered, waiting for the pump
    // No Update follows, so Dispose itself has to fail all three and leave the queue empty.
    Manager->Dispose();
    for (const auto& error : {bought->Error, refresh->Error, ready->Error})
    {
        ASSERT_NE(error, nullptr) << "no caller is left waiting once the owner stops pumping";
        EXPECT_TRUE(Promises::IsCancellation(error));
    }
    EXPECT_EQ(Server->Disposals, 1);
    EXPECT_EQ(Purchaser->Disposals, 1);
    EXPECT_EQ(Manager->QueuedCallbackCount(), 0U);
}

TEST_F(IapManagerTest, DisposeTwiceIsReportedAndDoesNothingElse)
{
    Manager->Start();
    Manager->Dispose();
    // The second call must stop at its check, before it reaches the providers: Server->Disposals
    // stays at 1.
    Manager->Dispose();
    EXPECT_EQ(Server->Disposals, 1);
    ASSERT_EQ(Asserts().size(), 1U);
    EXPECT_NE(Asserts()[0].find("Attempted to access a disposed IapManager"), std::string::npos);
}

TEST_F(IapManagerTest, CallsAfterDisposeAreReportedAndSendNothing)
{
    Manager->Start();
    Manager->Dispose();
    // Nobody pumps a disposed manager, so both futures must already have failed when they are
    // returned. The purchase ends in an error here, unlike the value Failure given before Start.
    const auto info = Info(true);
    const auto bought = Buy("sku");
    ASSERT_NE(info->Error, nullptr);
    EXPECT_TRUE(Promises::IsCancellation(info->Error));
    ASSERT_NE(bought->Error, nullptr);
    EXPECT_EQ(Server->Requests.Calls, 0);
    EXPECT_FALSE(Asserts().empty());
}

TEST_F(IapManagerTest, AThrowingHandlerOfTheGameDoesNotHoldUpTheResultsBehindIt)
{
    // The platform's promises catch and log a handler's exception, so one failing subscriber costs only itself.
    StartWithSnapshot(Catalogue({}));
    Manager->GetStoreInfo(false)
        .OnSucceeded([](const auto&) { throw std::runtime_error("game code failed"); })
        .Dispose();
    // Queued behind the throwing handler in the same pump, so it would stay open if Update stopped
    // at the exception.
    const auto behind = Info(false);
    EXPECT_NO_THROW(Manager->Update());
    EXPECT_TRUE(behind->Done());
    EXPECT_EQ(Manager->QueuedCallbackCount(), 0U);
}

} // namespace
} // namespace Corvane::Platform::InAppPurchases
