#pragma once
// A web request for one bundle, as the content system makes them: a GET of the bundle's URL whose body is checked
// (size cap, CRC unless 0, the bundle's own header and checksum) and, for a versioned request, kept in the bundle
// cache; a version already cached is read from the cache without a transfer. Completes on the main thread (its
// completions run once, in the order added) with the bundle in its download handler, or with a web result that says
// why not and whether another attempt may help. Main thread only.
//
//     auto request = AssetBundleWebRequest::Create(url, CachedAssetBundle{"heroes", "9f2c"}, crc, cache, size);
//     request->Request().SetRedirectLimit(2);
//     request->Send(runtime);
//     request->OnCompleted([&] { auto bundle = request->TakeBundle(); });

#include "engine/AssetBundle.h"
#include "engine/AssetBundleCache.h"
#include "engine/WebRequest.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{

class Runtime;

// Why a bundle request failed, and whether the failure is worth another attempt.
struct AssetBundleWebResult
{
    bool Success = false;
    long ResponseCode = 0;
    std::string Error;
    bool Retryable = false;
    [[nodiscard]] std::string ToString() const;
};

class AssetBundleWebRequest
{
public:
    // maxBytes: the body taken at most (the bundle's size; 0 takes the cache's cap).
    [[nodiscard]] static std::unique_ptr<AssetBundleWebRequest> Create(std::string url,
                                                                       std::optional<CachedAssetBundle> cached,
                                                                       std::uint32_t crc, AssetBundleCache* cache,
                                                                       std::int64_t maxBytes);
    AssetBundleWebRequest(const AssetBundleWebRequest&) = delete;
    AssetBundleWebRequest& operator=(const AssetBundleWebRequest&) = delete;
    ~AssetBundleWebRequest();

    // The transfer, for its settings (redirects, certificate handler); set before Send.
    [[nodiscard]] WebRequest& Request() { return *m_request; }
    [[nodiscard]] const std::string& Url() const { return m_request->Url(); }
    // Starts the fetch once (from the cache on the next frame, or over the network).
    void Send(Runtime& runtime);
    [[nodiscard]] bool IsSent() const { return m_sent; }
    [[nodiscard]] bool IsDone() const { return m_done; }
    // Runs once the request is done (at once when it is); completions run in the order added.
    void OnCompleted(std::function<void()> callback);
    // Ends the fetch now: it completes at once, failed with "Request aborted" (worth another attempt).
    void Abort();
    // Completes the request now when it can within the bound (a transfer that ends in time, a cache or file read);
    // whether it is done afterwards (also when a completion destroyed it). A transfer still running at the bound goes
    // on.
    bool WaitForCompletion(std::chrono::milliseconds bound);

    [[nodiscard]] std::uint64_t DownloadedBytes() const;
    // 0 to 1 of the expected size; 1 once done.
    [[nodiscard]] float Progress() const;
    [[nodiscard]] const AssetBundleWebResult& Result() const { return m_result; }
    [[nodiscard]] bool HasError() const { return m_done && !m_result.Success; }
    // The bundle once done and successful; handed out once (the download handler gives it up).
    [[nodiscard]] std::shared_ptr<AssetBundle> TakeBundle() { return std::move(m_bundle); }
    [[nodiscard]] bool HasBundle() const { return m_bundle != nullptr; }
    // Whether the request was served from the cache (no transfer).
    [[nodiscard]] bool FromCache() const { return m_fromCache; }

private:
    AssetBundleWebRequest(std::unique_ptr<WebRequest> request, std::optional<CachedAssetBundle> cached,
                          std::uint32_t crc, AssetBundleCache* cache, std::int64_t maxBytes);
    void Finish(AssetBundleWebResult result, std::shared_ptr<AssetBundle> bundle);
    void Received(const WebResponse& response);
    void ReadCache();
    // A "file://" URL is a file of the device, read without a transfer.
    void ReadFile();

    std::unique_ptr<WebRequest> m_request;
    std::optional<CachedAssetBundle> m_cached;
    std::uint32_t m_crc = 0;
    AssetBundleCache* m_cache = nullptr;
    std::int64_t m_maxBytes = 0;
    bool m_sent = false;
    bool m_done = false;
    bool m_fromCache = false;
    bool m_fromFile = false;
    std::uint64_t m_finalBytes = 0;
    AssetBundleWebResult m_result;
    std::shared_ptr<AssetBundle> m_bundle;
    std::vector<std::function<void()>> m_completions;
    // A cache read posted for the next frame checks this, so a request that went first is never touched.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace Ruvadi::Engine
