#pragma once
// One fetch of one content bundle for the content system: from the application's files, or from the remote content
// store through a bundle web request (the bundle cache by name and content hash, CRC checks, redirects, a stall
// time-out and retries, all from the bundle's request options in the catalog). A download registers with the
// download tracker from its first uncached attempt until its last attempt ends, and a successful download that
// received bytes sends EvtBundleDownloadTelemetry. Made by AssetBundleProvider; lives from Provide until Release.
// Main thread only.

#include "boot/content/IDownloadItem.h"
#include "engine/AssetBundleRequestOptions.h"
#include "engine/AsyncOperationHandle.h"
#include "engine/IAssetBundleResource.h"
#include "engine/IUpdateReceiver.h"
#include "engine/ProvideHandle.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::Engine
{
class AssetBundle;
class AssetBundleWebRequest;
class Runtime;
class WebRequestQueueOperation;
struct ResourceLocation;
} // namespace Ruvadi::Engine

namespace Ruvadi::Boot::Content
{

class AssetBundleResource final : public Engine::IAssetBundleResource,
                                  public Engine::IUpdateReceiver,
                                  public IDownloadItem
{
public:
    enum class LoadType
    {
        None = 0,
        Local = 1,
        Web = 2,
    };
    static constexpr int k_WaitForWebRequestMainThreadSleep = 1; // milliseconds
    // The bound of a synchronous wait for a bundle without a time-out of its own.
    static constexpr std::int32_t kDefaultWaitTimeoutSeconds = 30;
    // A stall aborts a download only after more than this many frames without progress.
    static constexpr std::int32_t kStallFramesBeforeAbort = 5;

    explicit AssetBundleResource(Engine::Runtime& runtime);
    // The log group of the provider and its resources.
    [[nodiscard]] static const Core::LogGroup& Log();
    ~AssetBundleResource() override;
    AssetBundleResource(const AssetBundleResource&) = delete;
    AssetBundleResource& operator=(const AssetBundleResource&) = delete;

    void Start(const Engine::ProvideHandle& provideHandle);

    // Engine::IAssetBundleResource
    [[nodiscard]] Engine::AssetBundle* GetAssetBundle() override;
    [[nodiscard]] std::shared_ptr<const void> GetAssetPreloadRequest() override;
    // Engine::IUpdateReceiver: the stall watch.
    void Update(float unscaledDeltaTime) override;
    // IDownloadItem
    [[nodiscard]] std::int64_t DownloadedBytes() const override;
    [[nodiscard]] std::int64_t TotalBytes() const override;
    [[nodiscard]] std::string DebugName() const override { return m_TransformedInternalId; }

    // The load type of a location and the path it is fetched from.
    [[nodiscard]] LoadType GetLoadInfo(const Engine::ResourceLocation* location, std::string& path) const;
    [[nodiscard]] float PercentComplete() const;
    [[nodiscard]] Engine::DownloadStatus GetDownloadStatus() const;
    [[nodiscard]] bool HasTimedOut() const;
    [[nodiscard]] std::int64_t BytesToDownload() const;
    // Completes at once when the caller must have the bundle now: waits at most the bundle's time-out (30 s without
    // one), then abandons the download and fails the load with "Request timeout".
    bool WaitForCompletionHandler();
    // Unloads the bundle with every object loaded from it and forgets the running operation.
    void Unload();

    [[nodiscard]] bool IsCompleted() const { return m_Completed; }
    [[nodiscard]] std::int32_t Retries() const { return m_Retries; }
    [[nodiscard]] const std::string& TransformedInternalId() const { return m_TransformedInternalId; }

private:
    void BeginOperation();
    [[nodiscard]] std::unique_ptr<Engine::AssetBundleWebRequest> CreateWebRequest(const std::string& url);
    void BeginWebRequestOperation();
    void WebRequestOperationCompleted();
    void CompleteBundleLoad(std::shared_ptr<Engine::AssetBundle> bundle);
    void CompleteFailure(std::string error);
    void DisposeWebRequest();
    void StopTracking();

    Engine::Runtime& m_runtime;
    std::shared_ptr<Engine::AssetBundle> m_AssetBundle;
    std::shared_ptr<Engine::AssetBundle> m_downloadHandler; // the downloaded bundle until first asked for
    std::unique_ptr<Engine::AssetBundleWebRequest> m_RequestOperation;
    std::optional<Engine::AsyncOperationHandle<Engine::AssetBundle>> m_LocalRequest;
    std::shared_ptr<Engine::WebRequestQueueOperation> m_WebRequestQueueOperation;
    std::optional<Engine::ProvideHandle> m_ProvideHandle;
    std::optional<Engine::AssetBundleRequestOptions> m_Options;
    bool m_WebRequestCompletedCallbackCalled = false;
    std::int32_t m_Retries = 0;
    mutable std::int64_t m_BytesToDownload = -1; // computed once, on first read
    mutable std::int64_t m_DownloadedBytes = 0;  // as last read by a download-status query
    bool m_Completed = false;
    std::string m_TransformedInternalId;
    std::shared_ptr<const void> m_PreloadRequest;
    bool m_PreloadCompleted = false;
    std::uint64_t m_LastDownloadedByteCount = 0;
    float m_TimeoutTimer = 0.0f;
    std::int32_t m_TimeoutOverFrames = 0;
    std::int64_t _downloadStartTimestamp = 0;
    bool m_updateRegistered = false;
    bool m_inTracker = false;
    bool m_timedOut = false;   // the current attempt was abandoned by the stall watch or a bounded wait
    bool m_waitGaveUp = false; // a bounded wait gave up: the load fails without another attempt
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace Ruvadi::Boot::Content
