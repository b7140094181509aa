/*
 * Answers store-info requests from the cached snapshot or from a refresh, keeping the waiting
 * promises in two lists. Requests that the running refresh may answer sit in
 * m_currentRefreshObservers; those needing a later one wait in m_queuedRefreshObservers. When a
 * refresh ends, its handler clears the running flag, answers the current list and calls
 * StartQueuedFollowUp, which turns the queue into the next refresh.
 */
#include "economy/storelibrary/StoreInfoCacheManager.h"

#include "economy/storelibrary/IapLog.h"
#include "platform/debugging/Assert.h"
#include "platform/promises/PromiseUtil.h"

#include <utility>

namespace Corvane::Platform::InAppPurchases
{

StoreInfoCacheManager::StoreInfoCacheManager(std::unique_ptr<Internal::RefreshHandler> refreshHandler)
    : m_refreshHandler(std::move(refreshHandler))
{
}

Promises::Future<GetStoreInfoResult> StoreInfoCacheManager::GetStoreInfo(bool forceRefresh)
{
    // The snapshot is served even while a refresh runs, and also after Close.
    if (!forceRefresh && m_storeCache)
        return Promises::PromiseUtil::GetSucceededFuture(GetStoreInfoResult(m_storeCache, true));
    // After Close a request must not join; it falls through to RequestFreshRefresh, which fails
    // it.
    if (!forceRefresh && m_refreshInProgress && !m_closed)
    {
        IapLog::Verbose("[StoreInfoCacheManager] Refresh operation is already in progress.  Adding new request to "
                        "observers for that.");
        Promises::Future<GetStoreInfoResult> future;
        m_currentRefreshObservers.push_back(Observer::Create(future));
        return future;
    }
    return RequestFreshRefresh();
}

// The result is dropped, so this future also succeeds when the refresh ended with Succeeded false.
Promises::Future<> StoreInfoCacheManager::ForceRefreshCachedStoreInfo()
{
    Promises::Future<> future;
    auto promise = Promises::Promise<>::Create(future);
    RequestFreshRefresh()
        .OnSucceeded([promise](const GetStoreInfoResult&) mutable { promise.CompleteSucceeded(); })
        .OnFailed([promise](const Promises::ExceptionPtr& error) mutable { promise.CompleteFailed(error); })
        .Dispose();
    return future;
}

Promises::Future<GetStoreInfoResult> StoreInfoCacheManager::RequestFreshRefresh()
{
    if (m_closed)
        return Promises::PromiseUtil::GetFailedFuture<GetStoreInfoResult>(
            Promises::MakeException<Promises::PromiseCancelledException>());
    Promises::Future<GetStoreInfoResult> future;
    auto observer = Observer::Create(future);
    // The running refresh may have asked the server before this request was made, so its answer
    // could be too old. If two such requests arrive during refresh 1, both wait here and refresh 2
    // answers both.
    if (m_refreshInProgress)
    {
        IapLog::Verbose("[StoreInfoCacheManager] Refresh operation is already in progress.  Another refresh request "
                        "has been queued for the new request.");
        m_queuedRefreshObservers.push_back(std::move(observer));
        return future;
    }
    // Added before the start, so that a refresh ending inside StartRefresh still finds this
    // observer.
    m_currentRefreshObservers.push_back(std::move(observer));
    StartRefresh();
    return future;
}

void StoreInfoCacheManager::StartRefresh()
{
    if (m_refreshInProgress)
    {
        Debugging::Assert::That(false, "Attempted to start refresh request while previous request still in progress");
        return;
    }
    IapLog::Verbose("[StoreInfoCacheManager] Executing refresh operation (#{0})...", m_refreshCount + 1);
    // Set before the call because the handlers clear it; set afterwards, it would stay true for
    // good if the refresh ended at once.
    m_refreshInProgress = true;
    m_refreshHandler->Refresh()
        .OnFailed([this](const Promises::ExceptionPtr& error) { OnRefreshFailed(error); })
        .OnSucceeded([this](const GetStoreInfoResult& result) { OnRefreshSucceeded(result); })
        .Dispose();
}

void StoreInfoCacheManager::OnRefreshSucceeded(const GetStoreInfoResult& result)
{
    // Cleared before any callback runs, so a listener or observer that asks for a fresh refresh
    // starts one instead of queueing.
    m_refreshInProgress = false;
    ++m_refreshCount;
    // An unsuccessful result still counts as a refresh and reaches the observers, but the previous
    // snapshot stays and no event is raised.
    if (result.Succeeded())
    {
        const auto& info = result.StoreInfo();
        Debugging::Assert::That(info && info->PlayerToken().has_value(),
                                "[StoreInfoCacheManager] Store info without a player token");
        // The token itself never reaches a log line.
        IapLog::Verbose("[StoreInfoCacheManager] Received a player token ({0} characters)",
                        info && info->PlayerToken() ? info->PlayerToken()->size() : 0);
        // Stored before the event and the observers, so code they run already sees the new
        // snapshot.
        m_storeCache = info;
        IapLog::Info("[StoreInfoCacheManager] Refresh operation completed successfully.  Internal cache of store "
                     "information has been updated");
        m_cacheUpdated.Raise(m_storeCache);
    }
    // Taken out of the member first, since an observer may start a refresh and add to that list
    // while this loop runs. The clear gives the moved-from deque a known, empty state.
    auto observers = std::move(m_currentRefreshObservers);
    m_currentRefreshObservers.clear();
    for (auto& observer : observers)
        observer.CompleteSucceeded(result);
    StartQueuedFollowUp();
}

void StoreInfoCacheManager::OnRefreshFailed(const Promises::ExceptionPtr& error)
{
    // The cached snapshot is left alone, so unforced requests are still served from it if there is
    // one.
    m_refreshInProgress = false;
    if (Promises::IsCancellation(error))
        IapLog::Warn("[StoreInfoCacheManager] Refresh operation was forcefully cancelled");
    else
        IapLog::Error("[StoreInfoCacheManager] Refresh operation failed!  Details: {0}",
                      Ruvadi::Core::ExceptionText(*error));
    auto observers = std::move(m_currentRefreshObservers);
    m_currentRefreshObservers.clear();
    for (auto& observer : observers)
        observer.CompleteFailed(error);
    // The requests queued behind a failed refresh get their follow-up now, not when some later request comes.
    StartQueuedFollowUp();
}

void StoreInfoCacheManager::Close()
{
    // Set first, so an observer that asks again from its failure callback is refused and not
    // queued. Requests on the running refresh are left to its own end.
    m_closed = true;
    auto queued = std::move(m_queuedRefreshObservers);
    m_queuedRefreshObservers.clear();
    const auto cancelled = Promises::MakeException<Promises::PromiseCancelledException>();
    for (auto& observer : queued)
        observer.CompleteFailed(cancelled);
}

void StoreInfoCacheManager::StartQueuedFollowUp()
{
    // A callback may have started a refresh already; the queue then waits for that one to end.
    if (m_queuedRefreshObservers.empty() || m_refreshInProgress || m_closed)
        return;
    IapLog::Verbose("[StoreInfoCacheManager] Found another refresh request queued");
    for (auto& observer : m_queuedRefreshObservers)
        m_currentRefreshObservers.push_back(std::move(observer));
    // Emptied before the start, because a refresh that ends at once comes back here and must not
    // find the moved-from promises.
    m_queuedRefreshObservers.clear();
    StartRefresh();
}

} // namespace Corvane::Platform::InAppPurchases
