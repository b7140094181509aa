// The store snapshot's cache and refresh: shared and queued refreshes, failures, the merge of repeated ids and
// currencies, the country code and the refresh counter's lines.

#include "economy/storelibrary/RefreshHandler.h"
#include "economy/storelibrary/StoreInfoCacheManager.h"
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
using Promises::Future;

// Fixture that tests the cache with a real RefreshHandler over two fakes. There is no pump at this
// level: an outcome is settled inside the Answer, Fail, Close or Dispose call that decides it, so
// the tests can check it on the next line.
class StoreInfoCache : public IapLogFixture
{
protected:
    std::shared_ptr<Outcome<GetStoreInfoResult>> Ask(bool forceRefresh)
    {
        return Watch(Cache.GetStoreInfo(forceRefresh));
    }

    FakeServerStoreInfoProvider Server;
    FakeCountryCodeProvider Country;
    // Declared after Server and Country because its initializer passes both to the handler.
    // Members are destroyed in reverse order, so the cache also goes before the fakes it works
    // with.
    StoreInfoCacheManager Cache{std::make_unique<Internal::RefreshHandler>(Server, Country)};
};

TEST_F(StoreInfoCache, TwoUnforcedRequestsWithoutASnapshotShareOneServerCallAndOneResult)
{
    const auto first = Ask(false);
    // The first request's refresh is still running and no snapshot exists, so this one joins it
    // instead of sending a second call.
    const auto second = Ask(false);
    EXPECT_EQ(Server.Requests.Calls, 1);
    ASSERT_TRUE(Server.Requests.Answer(Catalogue({Sku("sku_small")})));
    ASSERT_TRUE(first->Value && second->Value);
    EXPECT_TRUE(first->Value->Succeeded());
    EXPECT_EQ(first->Value->StoreInfo(), second->Value->StoreInfo()) << "the same snapshot object";
    EXPECT_EQ(Cache.TryGetCachedStoreInfo(), first->Value->StoreInfo());
}

TEST_F(StoreInfoCache, AnUnforcedRequestWithASnapshotIsAnsweredAtOnceAlsoDuringARefresh)
{
    Ask(false);
    Server.Requests.Answer(Catalogue({Sku("old")}));
    const auto old = Cache.TryGetCachedStoreInfo();
    const auto forced = Ask(true);
    // An unforced request takes whatever snapshot is there and does not wait for the refresh that
    // is running. Callers that need the newest state have to force.
    const auto meanwhile = Ask(false);
    ASSERT_TRUE(meanwhile->Value) << "answered inside the call";
    EXPECT_EQ(meanwhile->Value->StoreInfo(), old) << "the older snapshot while the refresh runs";
    EXPECT_EQ(Server.Requests.Calls, 2);
    Server.Requests.Answer(Catalogue({Sku("new")}));
    ASSERT_TRUE(forced->Value);
    EXPECT_NE(forced->Value->StoreInfo()->TryGetItem("new"), nullptr);
}

TEST_F(StoreInfoCache, ThreeForcedRequestsDuringARefreshShareExactlyOneFollowUp)
{
    const auto running = Ask(false);
    // The running refresh may have read the server before these requests were made, so they wait
    // for the next one. Four requests end in two server calls: the first answers `running`, the
    // second answers a, b and c.
    const auto a = Ask(true);
    const auto b = Ask(true);
    const auto c = Ask(true);
    EXPECT_EQ(Server.Requests.Calls, 1);
    // The follow-up starts inside this call, as soon as the running refresh has finished, so the
    // count is already 2 on the checks below.
    Server.Requests.Answer(Catalogue({Sku("first")}));
    EXPECT_TRUE(running->Value);
    EXPECT_FALSE(a->Done()) << "a fresh request never takes the running refresh's result";
    EXPECT_EQ(Server.Requests.Calls, 2) << "one follow-up for all three";
    Server.Requests.Answer(Catalogue({Sku("second")}));
    ASSERT_TRUE(a->Value && b->Value && c->Value);
    EXPECT_EQ(a->Value->StoreInfo(), c->Value->StoreInfo());
    EXPECT_NE(a->Value->StoreInfo()->TryGetItem("second"), nullptr);
    EXPECT_EQ(Server.Requests.Calls, 2);
    EXPECT_FALSE(Cache.RefreshInProgress());
}

TEST_F(StoreInfoCache, AFailedServerCallKeepsTheSnapshotAndAnswersUnsuccessfully)
{
    Ask(false);
    Server.Requests.Answer(Catalogue({Sku("kept")}));
    const auto kept = Cache.TryGetCachedStoreInfo();
    const auto forced = Ask(true);
    // An ordinary server error becomes an unsuccessful result with a null StoreInfo. The cached
    // snapshot is not cleared, so the unforced request further down is still served from it.
    Server.Requests.Fail(Promises::MakeException<std::runtime_error>("RPC failed. Method: 310001"));
    ASSERT_TRUE(forced->Value) << "a server failure is a result, not a failed future";
    EXPECT_FALSE(forced->Value->Succeeded());
    EXPECT_EQ(forced->Value->StoreInfo(), nullptr);
    EXPECT_EQ(Cache.TryGetCachedStoreInfo(), kept);
    const auto later = Ask(false);
    ASSERT_TRUE(later->Value);
    EXPECT_EQ(later->Value->StoreInfo(), kept);
    EXPECT_TRUE(Logged("[RefreshHandler] Failure while sending RPCs to server: "));
}

TEST_F(StoreInfoCache, AFailedFirstRefreshLeavesNoSnapshotAndTheNextRequestRefreshesAgain)
{
    const auto first = Ask(false);
    Server.Requests.Fail(Promises::MakeException<std::runtime_error>("down"));
    ASSERT_TRUE(first->Value);
    EXPECT_FALSE(first->Value->Succeeded());
    EXPECT_EQ(Cache.TryGetCachedStoreInfo(), nullptr);
    // The failure is not remembered: with no snapshot to hand out, even an unforced request goes
    // to the server again.
    Ask(false);
    EXPECT_EQ(Server.Requests.Calls, 2);
}

TEST_F(StoreInfoCache, AnUnsuccessfulRefreshStartsTheQueuedFollowUp)
{
    const auto running = Ask(false);
    const auto queued = Ask(true);
    // An unsuccessful result ends the running refresh just as a good one does, so the queued
    // request gets its own server call and can still succeed.
    Server.Requests.Fail(Promises::MakeException<std::runtime_error>("down"));
    ASSERT_TRUE(running->Value);
    EXPECT_FALSE(running->Value->Succeeded());
    EXPECT_EQ(Server.Requests.Calls, 2) << "the follow-up started at once";
    Server.Requests.Answer(Catalogue({Sku("sku")}));
    ASSERT_TRUE(queued->Value);
    EXPECT_TRUE(queued->Value->Succeeded());
}

TEST_F(StoreInfoCache, AFailedRefreshStillStartsTheQueuedFollowUp)
{
    // A refresh whose future fails (its server call cancelled while the cache goes on) must not strand the requests
    // queued behind it until some unrelated request comes along.
    const auto running = Ask(false);
    const auto queued = Ask(true);
    // A cancellation is treated differently from other errors: it fails the future itself, where a
    // runtime_error gives an unsuccessful result. The queue has to move on along this path as
    // well.
    Server.Requests.Fail(Promises::MakeException<Promises::PromiseCancelledException>());
    ASSERT_NE(running->Error, nullptr);
    EXPECT_TRUE(Promises::IsCancellation(running->Error));
    EXPECT_FALSE(queued->Done());
    EXPECT_EQ(Server.Requests.Calls, 2) << "the follow-up started when the refresh failed";
    Server.Requests.Answer(Catalogue({Sku("sku")}));
    ASSERT_TRUE(queued->Value);
    EXPECT_TRUE(queued->Value->Succeeded());
    EXPECT_EQ(Messages(LogLevel::Warning),
              std::vector<std::string>{"[StoreInfoCacheManager] Refresh operation was forcefully cancelled"});
}

TEST_F(StoreInfoCache, ClosingFailsTheQueuedRequestsAndSendsNothingMore)
{
    const auto running = Ask(false);
    const auto queued = Ask(true);
    // Close has to come before the server is disposed. A cancelled refresh starts the queued
    // follow-up, as the previous test shows, and that would send a new call during shutdown.
    Cache.Close();
    ASSERT_NE(queued->Error, nullptr);
    EXPECT_TRUE(Promises::IsCancellation(queued->Error));
    // Cancels the call that is still in flight, which fails `running`. With the queue already
    // emptied by Close, no follow-up is sent.
    Server.Dispose();
    ASSERT_NE(running->Error, nullptr);
    EXPECT_TRUE(Promises::IsCancellation(running->Error));
    const auto later = Ask(true);
    ASSERT_NE(later->Error, nullptr);
    EXPECT_EQ(Server.Requests.Calls, 1) << "nothing is sent once the owner is going";
    EXPECT_EQ(Cache.RefreshCount(), 0) << "a cancelled refresh is not counted";
}

TEST_F(StoreInfoCache, TheRefreshCounterNumbersCompletedRefreshesOnly)
{
    Ask(true);
    Server.Requests.Answer(Catalogue({}));
    Ask(true);
    // A refresh that ends unsuccessfully still counts as completed, so the next line shows #3.
    Server.Requests.Fail(Promises::MakeException<std::runtime_error>("down"));
    Ask(true);
    Server.Dispose(); // cancelled: the next line repeats its number
    Ask(true);
    std::vector<std::string> executing;
    // Other verbose lines may be logged in between, so the list is narrowed to those that announce
    // a refresh.
    for (const auto& line : Messages(LogLevel::Verbose))
        if (line.starts_with("[StoreInfoCacheManager] Executing refresh operation"))
            executing.push_back(line);
    EXPECT_EQ(executing, (std::vector<std::string>{"[StoreInfoCacheManager] Executing refresh operation (#1)...",
                                                   "[StoreInfoCacheManager] Executing refresh operation (#2)...",
                                                   "[StoreInfoCacheManager] Executing refresh operation (#3)...",
                                                   "[StoreInfoCacheManager] Executing refresh operation (#3)..."}));
}

TEST_F(StoreInfoCache, CacheUpdatedAnnouncesEachSuccessfulSnapshotOnly)
{
    std::vector<std::shared_ptr<const StoreInfo>> announced;
    // The first refresh succeeds and is announced; the second fails and must not be, as the cached
    // snapshot has not changed.
    auto subscription = Cache.SubscribeCacheUpdated([&](const auto& info) { announced.push_back(info); });
    Ask(true);
    Server.Requests.Answer(Catalogue({}));
    Ask(true);
    Server.Requests.Fail(Promises::MakeException<std::runtime_error>("down"));
    ASSERT_EQ(announced.size(), 1U);
    EXPECT_EQ(announced[0], Cache.TryGetCachedStoreInfo());
}

TEST_F(StoreInfoCache, ARepeatedSkuIdKeepsOnePlaceAndTheLaterItemWithRuleData)
{
    // Trace for "dup": the item at 10 takes the first place, the one at 99 has rule data and
    // replaces it there, and the one at 5 has none and is dropped. Two items remain, with "dup"
    // still ahead of "other".
    auto later = Sku("dup", 99);
    auto withoutRules = Sku("dup", 5);
    withoutRules.RuleData = nullptr;
    auto info = Catalogue({Sku("dup", 10), Sku("other"), later, withoutRules});
    const auto merged = Internal::RefreshHandler::Merge(info, "NL");
    ASSERT_EQ(merged->Items().size(), 2U);
    EXPECT_EQ(merged->Items()[0].Key, "dup") << "the entry keeps its place";
    EXPECT_EQ(*merged->TryGetItem("dup")->VirtualCurrencyPrice().TryGetValue("Gems"), 99)
        << "the later item with rule data replaced it; the one without stayed out";
    const std::string report = "[RefreshHandler] Refresh operation returned multiple active skus with the same sku "
                               "id!  Skipping duplicates without offersdup";
    // One report for each repeat, whether the repeated item replaced the earlier one or was left
    // out.
    EXPECT_EQ(Messages(LogLevel::Error), (std::vector<std::string>{report, report}));
}

TEST_F(StoreInfoCache, ARepeatedBlockedSkuAndCurrencyAreReportedAndTheFirstBalanceKept)
{
    auto info = Catalogue({}, 100, {Sku("b"), Sku("b")});
    // Catalogue has already listed Gems at 100, so this is a repeat. For balances the first entry
    // wins, unlike items, where a later one with rule data takes over.
    info.Balances.emplace_back("Gems", 7);
    const auto merged = Internal::RefreshHandler::Merge(info, "NL");
    EXPECT_EQ(merged->BlockedItems().size(), 1U);
    EXPECT_EQ(merged->TryGetBalance("Gems")->Amount, 100);
    EXPECT_EQ(Messages(LogLevel::Error),
              (std::vector<std::string>{"[RefreshHandler] Refresh operation returned multiple blocked skus with the "
                                        "same sku id!  Skipping duplicates b",
                                        "[RefreshHandler] Refresh operation returned multiple balances with the same "
                                        "currency type value!  Skipping duplicatesGems"}));
}

TEST_F(StoreInfoCache, AnUnexpectedCountryCodeIsWarnedAboutAndKept)
{
    // Changed after the cache was built, yet the refresh uses it, so the code is read at refresh
    // time and not at construction. Three letters give a warning, but the code is neither cut nor
    // replaced.
    Country.Code = "NLD";
    const auto outcome = Ask(false);
    Server.Requests.Answer(Catalogue({}));
    ASSERT_TRUE(outcome->Value);
    EXPECT_EQ(outcome->Value->StoreInfo()->CountryCode(), "NLD");
    EXPECT_EQ(Messages(LogLevel::Warning), (std::vector<std::string>{"[RefreshHandler] Received unexpected country "
                                                                     "code 'NLD'.  Expected it to be exactly 2 "
                                                                     "letters."}));
    EXPECT_TRUE(Asserts().empty());
}

TEST_F(StoreInfoCache, AnEmptyCountryCodeIsReportedAndTheRefreshGoesOn)
{
    // A missing code is reported as an assert, where one of the wrong length gives a warning.
    // Neither of them stops the refresh.
    Country.Code.clear();
    const auto outcome = Ask(false);
    Server.Requests.Answer(Catalogue({}));
    ASSERT_TRUE(outcome->Value);
    EXPECT_TRUE(outcome->Value->Succeeded());
    EXPECT_EQ(Asserts().size(), 1U);
}

TEST_F(StoreInfoCache, ASnapshotWithoutAnyTokenIsReportedAndStillKept)
{
    auto info = Catalogue({});
    // The missing token is reported once, but items and balances can still be shown, so the
    // snapshot is kept. Purchases are refused later, by the manager.
    info.PlayerToken.reset();
    const auto outcome = Ask(false);
    Server.Requests.Answer(info);
    ASSERT_TRUE(outcome->Value);
    EXPECT_NE(Cache.TryGetCachedStoreInfo(), nullptr);
    EXPECT_EQ(Asserts().size(), 1U);
}

TEST_F(StoreInfoCache, ThePlayerTokenNeverReachesTheLog)
{
    auto info = Catalogue({Sku("sku")});
    // A distinctive value, so that a search of the log finds it wherever it might be written. The
    // refresh logs the details of the answer it received, which is where a token could slip in.
    info.PlayerToken = "secret-token-value";
    Ask(false);
    Server.Requests.Answer(info);
    EXPECT_FALSE(Logged("secret-token-value"));
    // Shows that the details really were logged, so the missing token is not just the result of an
    // empty log.
    EXPECT_TRUE(Logged("Received 1 available skus back from GetAvailableSkusAndBalances RPC.  Details:\n1 Game SKUS:"
                       "\n- ID: 'sku', Enabled: True"));
    EXPECT_TRUE(Logged("[RefreshHandler] Received 1 balances back from server: 100 'Gems'"));
}

} // namespace
} // namespace Corvane::Platform::InAppPurchases
