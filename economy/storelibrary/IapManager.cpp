/*
 * Stands between the game and the snapshot cache, the catalogue provider and the purchaser. Their
 * answers are not passed on directly: each is queued, and Update completes the game's futures from
 * that queue, then raises the refresh event if the cache changed. Start must come before
 * store-info requests and purchases. Dispose ends the pump, so it fails the futures still pending
 * itself.
 */
#include "economy/storelibrary/IapManager.h"

#include "economy/storelibrary/IapException.h"
#include "economy/storelibrary/IapLog.h"
#include "economy/storelibrary/RefreshHandler.h"
#include "economy/storelibrary/StoreInfoCacheManager.h"
#include "platform/debugging/Assert.h"
#include "platform/promises/Promise.h"
#include "platform/promises/PromiseUtil.h"

#include <utility>

namespace Corvane::Platform::InAppPurchases
{
namespace
{
using Promises::ExceptionPtr;
using Promises::Future;
using Promises::Promise;
} // namespace

// The refresh handler is given references to the catalogue and country code providers, so neither
// may be null and both members must be initialised before the cache manager. The constructing
// thread becomes the one CheckMainThread accepts.
IapManager::IapManager(std::unique_ptr<IServerStoreInfoProvider> serverStoreInfoProvider,
                       std::unique_ptr<IGameSkuPurchaser> gameSkuPurchaser,
                       std::unique_ptr<Internal::ICountryCodeProvider> countryCodeProvider)
    : m_serverStoreInfoProvider(std::move(serverStoreInfoProvider)), m_gameSkuPurchaser(std::move(gameSkuPurchaser)),
      m_countryCodeProvider(std::move(countryCodeProvider)),
      m_cacheManager(std::make_unique<StoreInfoCacheManager>(
          std::make_unique<Internal::RefreshHandler>(*m_serverStoreInfoProvider, *m_countryCodeProvider))),
      m_mainThread(std::this_thread::get_id())
{
}

IapManager::~IapManager()
{
    // Skipped after an explicit Dispose, since a second one would trip its disposed assertion.
    if (!m_hasDisposed)
        Dispose();
}

void IapManager::Start()
{
    CheckDisposed();
    // A second Start only logs; the first subscription stays in place.
    if (m_hasStarted)
    {
        IapLog::Error("[IapManager] Attempted to start IapManager twice");
        return;
    }
    m_hasStarted = true;
    m_cacheUpdated = m_cacheManager->SubscribeCacheUpdated([this](const auto&) { OnCacheUpdated(); });
}

void IapManager::Update()
{
    CheckDisposed();
    CheckMainThread();
    // Futures come before the event, so a listener runs after the handlers of the requests that
    // the refresh answered. If a callback throws, the flag stays set and a later Update raises the
    // event.
    ExecuteUserCallbacks();
    if (m_refreshEventQueued)
    {
        // Cleared before raising, so a cache update that happens inside a listener queues a new
        // event for the next Update instead of being lost.
        m_refreshEventQueued = false;
        m_storeInfoCacheRefreshed.Raise(m_cacheManager->TryGetCachedStoreInfo());
    }
}

void IapManager::OnResume()
{
    CheckDisposed();
}

void IapManager::Dispose()
{
    CheckDisposed();
    if (m_hasDisposed)
        return;
    IapLog::Verbose("[IapManager] Disposing");
    // Set before the teardown, so a GetStoreInfo or PurchaseItem call made from a handler during
    // it gets a cancelled future and adds no new entry to m_outstanding.
    m_hasDisposed = true;
    m_cacheUpdated.Dispose();
    m_cacheManager->Close();
    // Both cancel their calls in progress; the refresh and purchase waiting on them fail with the cancellation.
    m_serverStoreInfoProvider->Dispose();
    m_gameSkuPurchaser->Dispose();
    // No pump runs after this: every future handed out and still pending fails now, with the cancellation.
    auto outstanding = std::move(m_outstanding);
    // The entries are moved to a local first because failing a future can run game code that calls
    // back into the manager. A moved-from container has no guaranteed content, hence the clear.
    m_outstanding.clear();
    // Results already received but not yet pumped are dropped too; their tickets are still
    // outstanding, so those futures fail with the cancellation below.
    m_gameCallbacks.clear();
    const auto cancelled = Promises::MakeException<Promises::PromiseCancelledException>();
    for (auto& [ticket, fail] : outstanding)
        fail(cancelled);
}

StoreInfoCacheRefreshedEvent::Subscription IapManager::SubscribeStoreInfoCacheRefreshed(StoreInfoListener listener)
{
    return m_storeInfoCacheRefreshed.Subscribe(std::move(listener));
}

std::shared_ptr<const StoreInfo> IapManager::TryGetCachedStoreInfo()
{
    CheckDisposed();
    return m_cacheManager->TryGetCachedStoreInfo();
}

Future<GetStoreInfoResult> IapManager::GetStoreInfo(bool forceRefresh)
{
    CheckDisposed();
    CheckMainThread();
    // Returned directly rather than through the queue, which no Update would empty after disposal.
    if (m_hasDisposed)
        return Promises::PromiseUtil::GetFailedFuture<GetStoreInfoResult>(
            Promises::MakeException<Promises::PromiseCancelledException>());
    // The failure for a missing Start goes through the queue like a real answer, so the caller
    // sees it in a later Update.
    auto inner = m_hasStarted
                     ? m_cacheManager->GetStoreInfo(forceRefresh)
                     : Promises::PromiseUtil::GetFailedFuture<GetStoreInfoResult>(Promises::MakeException<IapException>(
                           "Must call IapManager.Start before IapManager.GetStoreInfo"));
    return ConvertToGameFutureThenDisposeParam(std::move(inner));
}

// Gets a snapshot, looks up the SKU in it, buys the item and, on success, starts a refresh. Each
// step reports into one inner promise, whose future is then routed through the pump. Ordinary
// failures become result values; only cancellation fails the future.
Future<PurchaseResult> IapManager::PurchaseItem(const std::string& skuId)
{
    CheckDisposed();
    CheckMainThread();
    Debugging::Assert::That(m_hasStarted, "Must call IapManager.Start before IapManager.PurchaseItem");
    if (m_hasDisposed)
        return Promises::PromiseUtil::GetFailedFuture<PurchaseResult>(
            Promises::MakeException<Promises::PromiseCancelledException>());
    IapLog::Info("[IapManager] Received request to purchase SKU '{0}'", skuId);
    Future<PurchaseResult> purchase;
    auto promise = Promise<PurchaseResult>::Create(purchase);
    if (!m_hasStarted)
    {
        promise.CompleteSucceeded(PurchaseResult::Failure);
        return ConvertToGameFutureThenDisposeParam(std::move(purchase));
    }
    // An existing snapshot is good enough here, so a purchase waits for a fetch only when nothing
    // is cached. The handlers copy skuId because the caller's string may be gone when they run.
    m_cacheManager->GetStoreInfo(false)
        .OnSucceeded(
            [this, promise, skuId](const GetStoreInfoResult& result) mutable
            {
                if (!result.Succeeded())
                {
                    IapLog::Error("[IapManager] Failed while attempting to initialized cached store info!");
                    promise.CompleteSucceeded(PurchaseResult::Failure);
                    return;
                }
                const auto& info = result.StoreInfo();
                // Tested before the lookup: without a player token even an unknown SKU gives
                // Failure, not SkuNotAvailable.
                if (!info || !info->PlayerToken())
                {
                    promise.CompleteSucceeded(PurchaseResult::Failure);
                    return;
                }
                const auto item = info->TryGetItem(skuId);
                if (!item)
                {
                    IapLog::Warn("[IapManager] Unrecognized SKU '{0}'", skuId);
                    promise.CompleteSucceeded(PurchaseResult::SkuNotAvailable);
                    return;
                }
                m_gameSkuPurchaser->PurchaseGameSku(*item)
                    .OnSucceeded(
                        [this, promise, skuId](PurchaseResult outcome) mutable
                        {
                            IapLog::Info("[IapManager] Purchase sku operation completed for sku '{0}' with result "
                                         "'{1}'",
                                         skuId, ToString(outcome));
                            CheckMainThread();
                            // A completed purchase makes the cached balances out of date. The
                            // refresh is started but not waited for, so the game can receive
                            // Success before the new snapshot, which the refresh event announces.
                            if (outcome == PurchaseResult::Success)
                                m_cacheManager->ForceRefreshCachedStoreInfo().Dispose();
                            promise.CompleteSucceeded(outcome);
                        })
                    .OnFailed(
                        [promise, skuId](const ExceptionPtr& error) mutable
                        {
                            // Cancellation stays a failed future, so the game can tell disposal
                            // from a purchase that went wrong, which arrives as the value Failure.
                            if (Promises::IsCancellation(error))
                            {
                                promise.CompleteFailed(error);
                                return;
                            }
                            IapLog::Error("[IapManager] Failure when attempting to purchase SKU '{0}'!  Details: {1}",
                                          skuId, Ruvadi::Core::ExceptionText(*error));
                            promise.CompleteSucceeded(PurchaseResult::Failure);
                        })
                    .Dispose();
            })
        .OnFailed(
            [promise](const ExceptionPtr& error) mutable
            {
                // The same split for the snapshot step: a cancelled refresh cancels the purchase
                // waiting on it.
                if (Promises::IsCancellation(error))
                {
                    promise.CompleteFailed(error);
                    return;
                }
                IapLog::Error("[IapManager] Unknown failure occurred while initializing cache while attempting "
                              "purchase!  {0}",
                              Ruvadi::Core::ExceptionText(*error));
                promise.CompleteSucceeded(PurchaseResult::Failure);
            })
        .Dispose();
    return ConvertToGameFutureThenDisposeParam(std::move(purchase));
}

// Gives the game a second future that completes only from the pump or from Dispose. The ticket
// marks it as pending, and whichever of the two removes the ticket first completes it.
template <typename T> Future<T> IapManager::ConvertToGameFutureThenDisposeParam(Future<T> inner)
{
    Future<T> game;
    auto promise = Promise<T>::Create(game);
    const auto ticket = m_nextTicket++;
    // Stored as a function taking only an error, so Dispose can fail futures of different result
    // types from one container.
    m_outstanding.emplace(ticket, [promise](const ExceptionPtr& error) mutable { promise.CompleteFailed(error); });
    inner
        .OnSucceeded(
            [this, promise, ticket](const T& value)
            {
                // The value is copied into the callback, since the reference need not outlive this
                // handler. Only queueing happens here, even when the inner future has already
                // completed.
                EnqueueGameCallback(
                    [this, promise, ticket, value]() mutable
                    {
                        // Erasing gives 1 only while the ticket is pending; after Dispose it gives
                        // 0 and the promise is left alone. It comes before the completion, so a
                        // handler that calls Dispose does not have this same promise failed a
                        // second time.
                        if (m_outstanding.erase(ticket) == 1)
                            promise.CompleteSucceeded(value);
                    });
            })
        .OnFailed(
            [this, promise, ticket](const ExceptionPtr& error)
            {
                EnqueueGameCallback(
                    [this, promise, ticket, error]() mutable
                    {
                        if (m_outstanding.erase(ticket) == 1)
                            promise.CompleteFailed(error);
                    });
            })
        .Dispose();
    return game;
}

void IapManager::EnqueueGameCallback(std::function<void()> callback)
{
    // The queue has no lock, so it relies on providers completing their futures on the main
    // thread.
    CheckMainThread();
    m_gameCallbacks.push_back(std::move(callback));
}

void IapManager::ExecuteUserCallbacks()
{
    // Callbacks appended while the pump runs also run in this pump. One that throws ends the pump; the ones
    // behind it wait for the next.
    while (!m_gameCallbacks.empty())
    {
        // Taken out of the queue before it runs: a callback that throws is not run again, and one
        // that adds to or clears the queue does not disturb the one running.
        auto callback = std::move(m_gameCallbacks.front());
        m_gameCallbacks.pop_front();
        callback();
    }
}

// Only sets a flag, so three cache updates between two pumps lead to one event, carrying the
// snapshot current when Update raises it.
void IapManager::OnCacheUpdated()
{
    m_refreshEventQueued = true;
}

// Only asserts, which is why Dispose, GetStoreInfo and PurchaseItem also test the flag themselves
// and return early.
void IapManager::CheckDisposed() const
{
    Debugging::Assert::That(!m_hasDisposed, "Attempted to access a disposed IapManager");
}

void IapManager::CheckMainThread() const
{
    Debugging::Assert::That(std::this_thread::get_id() == m_mainThread);
}

} // namespace Corvane::Platform::InAppPurchases
