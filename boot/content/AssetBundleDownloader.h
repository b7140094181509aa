#pragma once
// Downloads, ahead of need, every bundle of the content catalogs that is not in the bundle cache yet ("download all
// content"). The constructor starts the size computation, a routine on the given host that yields every 25 located
// keys; once it is done the caller calls UpdateDownload every frame, which keeps up to 50 requests in flight,
// straight to the engine's bundle web request (past the content system's queue of 3). A failed request is tried
// again twice, then counted as failed (FailedBundles); its partial bytes never count as done, so CurrentDownload
// reaches TotalDownload exactly when nothing failed, and the caller stops waiting once nothing is in flight or left.
// Main thread only.
//
//     AssetBundleDownloader downloader(runtime, host);
//     ...  // once downloader.CompletedCalculatingFileSize():
//     while (downloader.UpdateDownload()) Show(downloader.CurrentDownload(), downloader.TotalDownload());

#include "engine/AssetBundleCache.h"
#include "engine/RoutineHost.h"

#include <cstdint>
#include <map>
#include <memory>
#include <stack>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
class AssetBundleWebRequest;
class Runtime;
struct ResourceLocation;
} // namespace Ruvadi::Engine

namespace Ruvadi::Boot::Content
{

class AssetBundleDownloader
{
public:
    static constexpr int PARALLEL_DOWNLOADS = 50;
    static constexpr int MAX_RESOURCE_PROCESSES = 25;
    // A bundle is tried this often in all before it counts as failed.
    static constexpr int kAttempts = 3;

    // The runtime and host are borrowed and outlive the downloader; the size computation stops with the host.
    AssetBundleDownloader(Engine::Runtime& runtime, Engine::RoutineHost& host);
    ~AssetBundleDownloader();
    AssetBundleDownloader(const AssetBundleDownloader&) = delete;
    AssetBundleDownloader& operator=(const AssetBundleDownloader&) = delete;

    [[nodiscard]] bool CompletedCalculatingFileSize() const { return _completedComputeSizes; }
    [[nodiscard]] std::int64_t TotalDownload() const { return _totalDownload; }
    // Bytes of the bundles finished, plus the bytes received so far by every request in flight.
    [[nodiscard]] std::int64_t CurrentDownload() const;
    // One step: finished requests leave the list (failed ones are tried again or counted), new ones top it up to
    // 50; whether any request is in flight afterwards.
    bool UpdateDownload();
    // Stops every request in flight and empties the list (and stops the size computation).
    void Dispose();

    [[nodiscard]] int BundlesToDownload() const { return static_cast<int>(_bundles.size()); }
    [[nodiscard]] int InFlight() const { return static_cast<int>(_inFlight.size()); }
    [[nodiscard]] int Pending() const { return static_cast<int>(_todo.size()); }
    [[nodiscard]] int FailedBundles() const { return m_failed; }
    [[nodiscard]] std::int64_t FailedBytes() const { return m_failedBytes; }

private:
    struct Item
    {
        const Engine::ResourceLocation* _location = nullptr;
        std::string _internalId;
        Engine::CachedAssetBundle _bundle;
        std::unique_ptr<Engine::AssetBundleWebRequest> _request;
        int Attempts = 0;
    };

    [[nodiscard]] Engine::RoutineWait ComputeSizesStep();
    [[nodiscard]] Item MakeItem(const std::string& bundleName, int attempts);

    Engine::Runtime& m_runtime;
    Engine::RoutineHost& m_host;
    Engine::RoutineId m_routine = 0;
    std::map<std::string, const Engine::ResourceLocation*> _bundles;
    std::int64_t _doneDownload = 0;
    std::int64_t _totalDownload = 0;
    bool _completedComputeSizes = false;
    std::stack<std::string> _todo;
    std::vector<Item> _inFlight;
    std::map<std::string, int> m_attempts; // attempts made of bundles to be tried again
    int m_failed = 0;
    std::int64_t m_failedBytes = 0;
    // Where the size computation stands between its frames.
    std::size_t m_locator = 0;
    std::size_t m_key = 0;
};

} // namespace Ruvadi::Boot::Content
