/*
 * Runs one bundle load as a chain of attempts. Start clears the state and calls BeginOperation,
 * which asks GetLoadInfo for the route: a file load that ends in CompleteBundleLoad, or a queued
 * web request that ends in WebRequestOperationCompleted, which reports the outcome or goes back to
 * BeginOperation for another attempt. WaitForCompletionHandler can push the web route along
 * synchronously. m_Completed is set before the provide handle is told, so the handle hears one
 * result whichever path gets there first. Callbacks that may outlast the object hold m_alive
 * weakly and back off once the destructor has cleared it.
 */
#include "boot/content/AssetBundleResource.h"

#include "boot/EvtBundleDownloadTelemetry.h"
#include "boot/content/IDownloadTracker.h"
#include "core/Format.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/AssetBundle.h"
#include "engine/AssetBundleCache.h"
#include "engine/AssetBundleWebRequest.h"
#include "engine/AssetTable.h"
#include "engine/ResourceLocation.h"
#include "engine/Runtime.h"
#include "engine/TextAsset.h"
#include "engine/WebRequestQueue.h"

#include <chrono>
#include <filesystem>
#include <vector>

namespace Ruvadi::Boot::Content
{
namespace
{

constexpr const char* kInvalidPath = "Invalid path in AssetBundleProvider: '{0}'.";

} // namespace

AssetBundleResource::AssetBundleResource(Engine::Runtime& runtime) : m_runtime(runtime) {}

const Core::LogGroup& AssetBundleResource::Log()
{
    static const Core::LogGroup& s_log =
        Core::LogGroup::Create("addressables.asset_bundle_provider", Core::LogLevel::Error);
    return s_log;
}

AssetBundleResource::~AssetBundleResource()
{
    *m_alive = false;
    if (m_updateRegistered)
        m_runtime.Content().RemoveUpdateReceiver(*this);
    // The tracker borrows this item: it must not outlive the resource.
    StopTracking();
    DisposeWebRequest();
}

void AssetBundleResource::Start(const Engine::ProvideHandle& provideHandle)
{
    m_Retries = 0;
    m_WebRequestCompletedCallbackCalled = false;
    m_downloadHandler.reset();
    DisposeWebRequest();
    m_AssetBundle.reset();
    m_ProvideHandle = provideHandle;
    const auto& data = provideHandle.Location().Data;
    // The options are copied, so later attempts do not depend on the location's data. A location
    // without data leaves them empty; GetLoadInfo then answers None and the load fails with
    // "Invalid path in AssetBundleProvider: ''."
    m_Options = data ? std::optional<Engine::AssetBundleRequestOptions>(*data) : std::nullopt;
    // -1 means "not computed yet" and makes BytesToDownload ask again for the new location.
    m_BytesToDownload = -1;
    // Both tests are needed in these callbacks: lock() fails once the object is gone, and the flag
    // covers the time when the destructor is running but m_alive still exists.
    provideHandle.SetProgressCallback(
        [this, alive = std::weak_ptr<bool>(m_alive)]
        {
            const auto held = alive.lock();
            return held && *held ? PercentComplete() : 0.0f;
        });
    provideHandle.SetDownloadProgressCallback(
        [this, alive = std::weak_ptr<bool>(m_alive)]
        {
            const auto held = alive.lock();
            return held && *held ? GetDownloadStatus() : Engine::DownloadStatus{};
        });
    provideHandle.SetWaitForCompletionCallback(
        [this, alive = std::weak_ptr<bool>(m_alive)]
        {
            const auto held = alive.lock();
            return held && *held && WaitForCompletionHandler();
        });
    // Comes last because a location without a usable load type completes the handle inside this
    // call, when the callbacks must already be set.
    BeginOperation();
}

AssetBundleResource::LoadType AssetBundleResource::GetLoadInfo(const Engine::ResourceLocation* location,
                                                               std::string& path) const
{
    path.clear();
    if (location == nullptr || !location->Data)
        return LoadType::None;
    path = m_runtime.Content().TransformInternalId(*location);
    const bool webForLocal = location->Data->UseUnityWebRequestForLocalBundles;
    // Tested before ShouldPathUseWebRequest, so on Android the bundle's own option alone decides
    // how a "jar:" path is loaded.
    if (m_runtime.App().ContentPlatform == "Android" && path.starts_with("jar:"))
        return webForLocal ? LoadType::Web : LoadType::Local;
    if (Engine::AssetTable::ShouldPathUseWebRequest(path))
        return LoadType::Web;
    if (!webForLocal)
        return LoadType::Local;
    std::error_code error;
    const auto full = std::filesystem::absolute(path, error);
    // The full path's own leading "/" completes the scheme's "file:///".
    path = "file://" + (error ? path : full.string());
    return LoadType::Web;
}

// Entered for the first attempt and for each retry, so only the state of one attempt is reset
// here; m_Retries and m_waitGaveUp must survive from one attempt to the next. The start time is
// thus that of the latest attempt, and the id is transformed anew each time.
void AssetBundleResource::BeginOperation()
{
    _downloadStartTimestamp = m_runtime.Clock().UnixMillis();
    m_DownloadedBytes = 0;
    m_timedOut = false;
    const Engine::ResourceLocation* location = m_ProvideHandle ? &m_ProvideHandle->Location() : nullptr;
    const LoadType type = GetLoadInfo(location, m_TransformedInternalId);
    if (type == LoadType::Local)
    {
        m_LocalRequest =
            m_runtime.Content().LoadBundleFromFileAsync(m_TransformedInternalId, m_Options ? m_Options->Crc : 0);
        m_LocalRequest->OnCompleted(
            [this, alive = std::weak_ptr<bool>(m_alive)](const Engine::AsyncOperationHandle<Engine::AssetBundle>& done)
            {
                const auto held = alive.lock();
                if (!held || !*held)
                    return;
                // The bundle lives as long as the load that holds it.
                CompleteBundleLoad(done.Result() != nullptr
                                       ? std::shared_ptr<Engine::AssetBundle>(std::shared_ptr<void>(), done.Result())
                                       : nullptr);
            });
        return;
    }
    if (type == LoadType::Web)
    {
        // Reopens the once-only guard of WebRequestOperationCompleted, which the previous attempt
        // has closed.
        m_WebRequestCompletedCallbackCalled = false;
        m_RequestOperation = CreateWebRequest(m_TransformedInternalId);
        m_WebRequestQueueOperation = m_runtime.Content().WebRequests().QueueRequest(*m_RequestOperation);
        // The queue may have started the request within QueueRequest; it is then begun here,
        // otherwise the start callback begins it when its turn comes.
        if (m_WebRequestQueueOperation->IsDone())
            BeginWebRequestOperation();
        else
            m_WebRequestQueueOperation->OnStarted = [this, alive = std::weak_ptr<bool>(m_alive)]
            {
                if (const auto held = alive.lock(); held && *held)
                    BeginWebRequestOperation();
            };
        return;
    }
    CompleteFailure(Core::Format(kInvalidPath, m_TransformedInternalId));
}

// Without a content hash there is no version key, so the request is made without one and the
// tracker is left alone. The CRC and the size come from the options, or are 0 when there are none.
std::unique_ptr<Engine::AssetBundleWebRequest> AssetBundleResource::CreateWebRequest(const std::string& url)
{
    auto& content = m_runtime.Content();
    std::unique_ptr<Engine::AssetBundleWebRequest> request;
    if (!m_Options)
        request = Engine::AssetBundleWebRequest::Create(url, std::nullopt, 0, &content.BundleCache(), 0);
    else if (m_Options->Hash.empty())
        request = Engine::AssetBundleWebRequest::Create(url, std::nullopt, m_Options->Crc, &content.BundleCache(),
                                                        m_Options->BundleSize);
    else
    {
        const Engine::CachedAssetBundle key{m_Options->BundleName, m_Options->Hash};
        const bool cached = content.BundleCache().IsVersionCached(key);
        // Kept in the tracker from the first uncached attempt until the last attempt ends, so its bytes count once;
        // its size is taken now, while the version is not cached yet.
        (void)BytesToDownload();
        if (!cached && !m_inTracker)
            if (auto* tracker = Core::Singleton<IDownloadTracker>::Get()) // Get: no tracker: nothing is counted
            {
                tracker->Add(*this);
                m_inTracker = true;
            }
        // A cached bundle gets 0 in place of its CRC unless UseCrcForCachedBundle is set: with a
        // Crc of 1234 and the flag off, an uncached version is requested with 1234 and a cached
        // one with 0.
        const std::uint32_t crc = cached && !m_Options->UseCrcForCachedBundle ? 0 : m_Options->Crc;
        request = Engine::AssetBundleWebRequest::Create(url, key, crc, &content.BundleCache(), m_Options->BundleSize);
    }
    if (m_Options && m_Options->RedirectLimit > 0)
        request->Request().SetRedirectLimit(m_Options->RedirectLimit);
    if (content.GetCertificateHandler())
        request->Request().SetCertificateHandler(content.GetCertificateHandler());
    // The override runs last, so it can change the redirect limit and the certificate handler set
    // above.
    if (content.WebRequestOverride())
        content.WebRequestOverride()(request->Request());
    return request;
}

void AssetBundleResource::BeginWebRequestOperation()
{
    m_LastDownloadedByteCount = 0;
    m_TimeoutTimer = 0.0f;
    m_TimeoutOverFrames = 0;
    // A request that is already over is completed directly, before the stall watch or a callback
    // is set up for it.
    if (!m_RequestOperation || m_RequestOperation->IsDone())
    {
        WebRequestOperationCompleted();
        return;
    }
    // The flag prevents a second registration. WebRequestOperationCompleted clears it, so each
    // retry registers again.
    if (m_Options && m_Options->Timeout > 0 && !m_updateRegistered)
    {
        m_runtime.Content().AddUpdateReceiver(*this);
        m_updateRegistered = true;
    }
    m_RequestOperation->OnCompleted(
        [this, alive = std::weak_ptr<bool>(m_alive), request = m_RequestOperation.get()]
        {
            // Only the current attempt's request completes this attempt.
            if (const auto held = alive.lock(); held && *held && request == m_RequestOperation.get())
                WebRequestOperationCompleted();
        });
}

void AssetBundleResource::Update(float unscaledDeltaTime)
{
    // A request not yet sent is not timed, so waiting to be sent does not count as a stall.
    if (!m_RequestOperation || m_RequestOperation->IsDone() || !m_RequestOperation->IsSent())
        return;
    const std::uint64_t bytes = m_RequestOperation->DownloadedBytes();
    if (bytes != m_LastDownloadedByteCount)
    {
        m_TimeoutTimer = 0.0f;
        m_TimeoutOverFrames = 0;
        m_LastDownloadedByteCount = bytes;
        return;
    }
    m_TimeoutTimer += unscaledDeltaTime;
    if (HasTimedOut())
    {
        // Must be set before Abort: the completion runs inside that call and reads the flag to
        // report "Request timeout".
        m_timedOut = true;
        // Completes the attempt at once (as a time-out), which may begin the next one.
        m_RequestOperation->Abort();
        // Nothing may be counted after the abort, since the counters may by now belong to the next
        // attempt.
        return;
    }
    ++m_TimeoutOverFrames;
}

// Both limits must be passed, so one long frame does not abort a download. With a Timeout of 10, a
// single 12-second frame passes the time limit but not the frame limit. Update counts a frame only
// after this test, so the seventh stalled call in a row is the first that can abort.
bool AssetBundleResource::HasTimedOut() const
{
    return m_Options && m_Options->Timeout > 0 && m_TimeoutTimer >= static_cast<float>(m_Options->Timeout) &&
           m_TimeoutOverFrames > kStallFramesBeforeAbort;
}

void AssetBundleResource::WebRequestOperationCompleted()
{
    // The request's callback, BeginWebRequestOperation and WaitForCompletionHandler can all lead
    // here for one attempt; only the first to arrive handles it.
    if (m_WebRequestCompletedCallbackCalled || !m_RequestOperation)
        return;
    if (m_updateRegistered)
    {
        m_runtime.Content().RemoveUpdateReceiver(*this);
        m_updateRegistered = false;
    }
    m_WebRequestCompletedCallbackCalled = true;
    auto& request = *m_RequestOperation;
    m_downloadHandler = request.TakeBundle();

    if (!request.HasError() && m_downloadHandler)
    {
        const std::int64_t downloaded = m_DownloadedBytes;
        if (downloaded > 0)
        {
            EvtBundleDownloadTelemetry event;
            event.BundleName = m_TransformedInternalId;
            // Reads the final count from the request itself, so this must come before
            // DisposeWebRequest.
            event.BytesDownloaded = GetDownloadStatus().DownloadedBytes;
            event.BeginBundleDownloadTimestamp = _downloadStartTimestamp;
            event.FinishBundleDownloadTimestamp = m_runtime.Clock().UnixMillis();
            Core::StaticCh<EvtBundleDownloadTelemetry>::Send(event);
        }
        StopTracking();
        if (!m_Completed && m_ProvideHandle)
        {
            m_Completed = true;
            m_ProvideHandle->Complete(this, true, {});
        }
        // Other versions are cleared only after this one has loaded; a failed load leaves them in
        // the cache.
        if (m_Options && !m_Options->Hash.empty() && m_Options->ClearOtherCachedVersionsWhenLoaded)
            m_runtime.Content().BundleCache().ClearOtherCachedVersions(m_Options->BundleName, m_Options->Hash);
        DisposeWebRequest();
        return;
    }

    Engine::AssetBundleWebResult result = request.Result();
    if (m_timedOut)
        result.Error = "Request timeout";
    // The address and the result are copied because both are still logged after DisposeWebRequest
    // has destroyed the request.
    const std::string url = request.Url();
    m_downloadHandler.reset();
    const std::int32_t retryCount = m_Options ? m_Options->RetryCount : 0;
    std::string message =
        Core::Format("Web request failed, retrying ({0}/{1})...\n{2}", m_Retries, retryCount, result.ToString());
    bool again = false;
    if (m_Options && !m_Options->Hash.empty() &&
        m_runtime.Content().BundleCache().IsVersionCached({m_Options->BundleName, m_Options->Hash}))
    {
        message = Core::Format("Web request failed to load from cache. The cached AssetBundle will be cleared from "
                               "the cache and re-downloaded. Retrying...\n{0}",
                               result.ToString());
        // The clearing comes before the retry, so that the next CreateWebRequest finds the version
        // uncached: it then passes the full CRC and registers with the tracker.
        m_runtime.Content().BundleCache().ClearCachedVersion({m_Options->BundleName, m_Options->Hash});
        // A single forced retry that a retry count of 0 cannot repeat.
        if (retryCount == 0 && m_Retries == 0)
        {
            Log().Warning("{0}", message);
            ++m_Retries;
            again = true;
        }
    }
    // With a RetryCount of 2, the first two failures raise m_Retries to 1 and 2 and try again; the
    // third finds 2 < 2 false and ends the load after three attempts.
    if (!again && m_Retries < retryCount && result.Retryable && !m_waitGaveUp)
    {
        ++m_Retries;
        Log().Warning("{0}", message);
        again = true;
    }
    DisposeWebRequest();
    if (again)
    {
        BeginOperation();
        return;
    }
    Log().Error("Unable to load asset bundle from : {0}\n{1}", url, result.ToString());
    CompleteFailure("Unable to load asset bundle from : " + url);
}

void AssetBundleResource::CompleteBundleLoad(std::shared_ptr<Engine::AssetBundle> bundle)
{
    // Stored even if the result has already been reported, so GetAssetBundle can still hand it
    // out.
    m_AssetBundle = std::move(bundle);
    if (m_Completed || !m_ProvideHandle)
        return;
    if (m_AssetBundle)
    {
        m_Completed = true;
        m_ProvideHandle->Complete(this, true, {});
        return;
    }
    CompleteFailure(Core::Format(kInvalidPath, m_TransformedInternalId));
}

void AssetBundleResource::CompleteFailure(std::string error)
{
    // Runs before the m_Completed test, so the tracker lets go of this item even when there is
    // nothing left to report.
    StopTracking();
    if (m_Completed)
        return;
    m_Completed = true;
    if (m_ProvideHandle)
        m_ProvideHandle->Complete(nullptr, false, std::move(error));
}

void AssetBundleResource::StopTracking()
{
    if (!m_inTracker)
        return;
    m_inTracker = false;
    if (auto* tracker = Core::Singleton<IDownloadTracker>::Get()) // Get: may be gone at shutdown
        tracker->Remove(*this);
}

void AssetBundleResource::DisposeWebRequest()
{
    // The queue was given the request by reference, so its entry is cancelled before the request
    // is destroyed. With nothing running, the whole method does nothing.
    if (m_WebRequestQueueOperation)
        m_runtime.Content().WebRequests().Cancel(m_WebRequestQueueOperation);
    m_WebRequestQueueOperation.reset();
    m_RequestOperation.reset();
}

// True means the load has been reported; false tells the caller that it is still under way.
bool AssetBundleResource::WaitForCompletionHandler()
{
    if (!m_RequestOperation)
    {
        // A file load, or a web load whose request is already disposed, leaves nothing to wait for
        // here.
        if (!m_WebRequestQueueOperation)
            return m_Completed;
    }
    else if (m_WebRequestQueueOperation && !m_WebRequestQueueOperation->IsDone())
    {
        // A waiting request starts only as running ones end, which the blocked main thread cannot see.
        return false;
    }
    else if (!m_RequestOperation->IsDone())
    {
        const std::int32_t seconds =
            m_Options && m_Options->Timeout > 0 ? m_Options->Timeout : kDefaultWaitTimeoutSeconds;
        // Kept only to compare with m_RequestOperation after the wait: if a retry has replaced the
        // request meanwhile, the new one is not aborted for the old one's delay.
        auto* request = m_RequestOperation.get();
        // The request's completion may end this attempt (and dispose the request) within the wait.
        if (!request->WaitForCompletion(std::chrono::seconds(seconds)) && request == m_RequestOperation.get())
        {
            // Never a hang: past the bound the download is abandoned and the load fails.
            m_timedOut = true;
            // Set before Abort, because the completion it triggers reads this flag to decide
            // against an ordinary retry.
            m_waitGaveUp = true;
            request->Abort();
        }
    }
    if (m_RequestOperation && m_RequestOperation->IsDone() && !m_WebRequestCompletedCallbackCalled)
        WebRequestOperationCompleted();
    Engine::AssetBundle* bundle = GetAssetBundle();
    if (m_Completed)
        return true;
    // The completion above may have begun another attempt, which is still running at this point.
    if (m_RequestOperation && !m_RequestOperation->IsDone())
        return false;
    if (m_LocalRequest && !m_LocalRequest->IsDone())
        return false;
    m_Completed = true;
    if (m_ProvideHandle)
        m_ProvideHandle->Complete(this, bundle != nullptr,
                                  bundle != nullptr ? std::string()
                                                    : Core::Format(kInvalidPath, m_TransformedInternalId));
    return true;
}

// Looks in turn at the bundle already held, the downloaded one and the finished file load, and
// keeps what it finds in m_AssetBundle, so later calls return the same pointer. Null until one of
// them is there.
Engine::AssetBundle* AssetBundleResource::GetAssetBundle()
{
    if (m_AssetBundle)
        return m_AssetBundle.get();
    if (m_downloadHandler)
    {
        m_AssetBundle = std::move(m_downloadHandler);
        return m_AssetBundle.get();
    }
    if (m_LocalRequest && m_LocalRequest->IsDone() && m_LocalRequest->Result() != nullptr)
    {
        // This pointer has no owner behind it and keeps nothing alive; the bundle still belongs to
        // m_LocalRequest.
        m_AssetBundle = std::shared_ptr<Engine::AssetBundle>(std::shared_ptr<void>(), m_LocalRequest->Result());
        return m_AssetBundle.get();
    }
    return nullptr;
}

std::shared_ptr<const void> AssetBundleResource::GetAssetPreloadRequest()
{
    // Only load mode 1 preloads. The first call that finds a bundle loads its assets and returns
    // them; later calls return null.
    if (m_PreloadCompleted || !m_Options || m_Options->AssetLoadMode != 1)
        return nullptr;
    Engine::AssetBundle* bundle = GetAssetBundle();
    if (bundle == nullptr)
        return nullptr;
    if (!m_PreloadRequest)
    {
        // The stand-in loads a bundle's assets at once: the request is done when made.
        auto loaded = std::make_shared<std::vector<const Engine::TextAsset*>>(bundle->LoadAllAssets());
        m_PreloadRequest = loaded;
        m_PreloadCompleted = true;
    }
    return m_PreloadRequest;
}

float AssetBundleResource::PercentComplete() const
{
    if (m_RequestOperation)
        return m_RequestOperation->Progress();
    if (m_LocalRequest)
        return m_LocalRequest->PercentComplete();
    return 0.0f;
}

std::int64_t AssetBundleResource::BytesToDownload() const
{
    // 0 is a valid size and is kept like any other, which is why the marker is -1.
    if (m_BytesToDownload == -1)
        m_BytesToDownload =
            m_Options && m_ProvideHandle ? m_runtime.Content().ComputeBundleSize(m_ProvideHandle->Location()) : 0;
    return m_BytesToDownload;
}

Engine::DownloadStatus AssetBundleResource::GetDownloadStatus() const
{
    if (!m_Options)
        return {0, 0, false};
    Engine::DownloadStatus status;
    status.TotalBytes = BytesToDownload();
    status.IsDone = m_RequestOperation && m_RequestOperation->Progress() >= 1.0f;
    // The count is saved so that it outlasts the request: if 400 of 1000 bytes were last read, 400
    // is still reported once the request has failed or is gone, until BeginOperation sets it back
    // to 0.
    if (status.TotalBytes > 0 && m_RequestOperation && !m_RequestOperation->HasError())
        m_DownloadedBytes = static_cast<std::int64_t>(m_RequestOperation->DownloadedBytes());
    status.DownloadedBytes = m_DownloadedBytes;
    return status;
}

std::int64_t AssetBundleResource::DownloadedBytes() const
{
    return GetDownloadStatus().DownloadedBytes;
}

std::int64_t AssetBundleResource::TotalBytes() const
{
    return BytesToDownload();
}

void AssetBundleResource::Unload()
{
    if (m_AssetBundle)
        m_AssetBundle->Unload(true);
    m_AssetBundle.reset();
    m_downloadHandler.reset();
    DisposeWebRequest();
    // Released after m_AssetBundle is dropped, since for a file load that pointer refers to a
    // bundle this handle owns.
    if (m_LocalRequest)
        m_LocalRequest->Release();
    m_LocalRequest.reset();
}

} // namespace Ruvadi::Boot::Content
