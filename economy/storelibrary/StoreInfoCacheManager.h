#pragma once
// Owns the store snapshot and serialises its refreshes: at most one runs; an unforced request without a snapshot
// joins the running one, a forced (fresh) request during one waits for exactly one follow-up refresh, which starts
// when the running refresh ends, however it ends (with a result or failed). CacheUpdated announces each new
// snapshot. Only IapManager makes and calls it. Main thread.

#include "economy/storelibrary/GetStoreInfoResult.h"
#include "economy/storelibrary/RefreshHandler.h"
#include "economy/storelibrary/StoreInfo.h"
#include "economy/storelibrary/StoreInfoCacheRefreshedEvent.h"
#include "platform/promises/Future.h"
#include "platform/promises/Promise.h"

#include <cstdint>
#include <deque>
#include <memory>

namespace Corvane::Platform::InAppPurchases
{

class StoreInfoCacheManager
{
public:
    explicit StoreInfoCacheManager(std::unique_ptr<Internal::RefreshHandler> refreshHandler);
    StoreInfoCacheManager(const StoreInfoCacheManager&) = delete;
    StoreInfoCacheManager& operator=(const StoreInfoCacheManager&) = delete;

    [[nodiscard]] StoreInfoCacheRefreshedEvent::Subscription SubscribeCacheUpdated(StoreInfoListener listener)
    {
        return m_cacheUpdated.Subscribe(std::move(listener));
    }
    // The current snapshot, without any refresh; null until a refresh succeeded.
    [[nodiscard]] std::shared_ptr<const StoreInfo> TryGetCachedStoreInfo() const { return m_storeCache; }
    // Unforced with a snapshot: a ready future of it. Unforced without one while a refresh runs: that refresh's
    // result. Otherwise a fresh refresh's (started now, or queued behind the running one).
    [[nodiscard]] Promises::Future<GetStoreInfoResult> GetStoreInfo(bool forceRefresh);
    // Starts or queues a refresh; the future completes when it has a result and fails with its exception. A caller
    // may dispose it at once.
    [[nodiscard]] Promises::Future<> ForceRefreshCachedStoreInfo();

    // The owner is going: the queued requests fail with the cancellation and no refresh starts from here on (a later
    // request fails at once with it). The running refresh ends when the owner disposes its provider.
    void Close();

    [[nodiscard]] bool RefreshInProgress() const { return m_refreshInProgress; }
    // Refreshes whose future completed with a result; numbers the log lines.
    [[nodiscard]] std::int32_t RefreshCount() const { return m_refreshCount; }

private:
    using Observer = Promises::Promise<GetStoreInfoResult>;

    [[nodiscard]] Promises::Future<GetStoreInfoResult> RequestFreshRefresh();
    void StartRefresh();
    void OnRefreshSucceeded(const GetStoreInfoResult& result);
    void OnRefreshFailed(const Promises::ExceptionPtr& exception);
    // The queued requests become the running refresh's; the end of every refresh calls it.
    void StartQueuedFollowUp();

    std::unique_ptr<Internal::RefreshHandler> m_refreshHandler;
    StoreInfoCacheRefreshedEvent m_cacheUpdated;
    std::deque<Observer> m_currentRefreshObservers;
    std::deque<Observer> m_queuedRefreshObservers;
    std::shared_ptr<const StoreInfo> m_storeCache;
    bool m_refreshInProgress = false;
    bool m_closed = false;
    std::int32_t m_refreshCount = 0;
};

} // namespace Corvane::Platform::InAppPurchases
