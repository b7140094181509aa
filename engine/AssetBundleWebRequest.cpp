#include "engine/AssetBundleWebRequest.h"

#include "engine/EngineLog.h"
#include "engine/Runtime.h"

#include <algorithm>
#include <string_view>

namespace Ruvadi::Engine
{

std::string AssetBundleWebResult::ToString() const
{
    // A code of 0 means no HTTP status, as for a cache read, and is left out. A 404 reads
    // "ResponseCode : 404, Error : HTTP/1.1 404".
    std::string text = ResponseCode != 0 ? "ResponseCode : " + std::to_string(ResponseCode) + ", " : std::string();
    return text + "Error : " + (Error.empty() ? "none" : Error);
}

std::unique_ptr<AssetBundleWebRequest> AssetBundleWebRequest::Create(std::string url,
                                                                     std::optional<CachedAssetBundle> cached,
                                                                     std::uint32_t crc, AssetBundleCache* cache,
                                                                     std::int64_t maxBytes)
{
    return std::unique_ptr<AssetBundleWebRequest>(
        new AssetBundleWebRequest(WebRequest::Create("GET", std::move(url)), std::move(cached), crc, cache, maxBytes));
}

AssetBundleWebRequest::AssetBundleWebRequest(std::unique_ptr<WebRequest> request,
                                             std::optional<CachedAssetBundle> cached, std::uint32_t crc,
                                             AssetBundleCache* cache, std::int64_t maxBytes)
    : m_request(std::move(request)), m_cached(std::move(cached)), m_crc(crc), m_cache(cache), m_maxBytes(maxBytes)
{
    // An expected size of 0 or below is unknown and leaves the cache's 64 MB cap as the limit. A
    // size of 100 bytes sets the limit to 100, and one of 100 MB is cut to the cap.
    const auto cap = static_cast<std::int64_t>(AssetBundleCache::kMaxBundleBytes);
    // A body longer than the bundle is refused while it arrives.
    m_request->SetMaxResponseBytes(static_cast<std::size_t>(m_maxBytes > 0 ? std::min(m_maxBytes, cap) : cap));
}

AssetBundleWebRequest::~AssetBundleWebRequest()
{
    *m_alive = false;
}

void AssetBundleWebRequest::Send(Runtime& runtime)
{
    if (m_sent)
        return;
    m_sent = true;
    if (m_cached && m_cache != nullptr && m_cache->IsVersionCached(*m_cached))
    {
        m_fromCache = true;
        // The callback holds its own copy of the flag, so it can test it after this object is
        // gone. m_done is tested too, because WaitForCompletion or Abort may have finished the
        // request first.
        runtime.Post(
            [this, alive = m_alive]
            {
                if (*alive && !m_done)
                    ReadCache();
            });
        return;
    }
    if (Url().starts_with("file://"))
    {
        m_fromFile = true;
        runtime.Post(
            [this, alive = m_alive]
            {
                if (*alive && !m_done)
                    ReadFile();
            });
        return;
    }
    m_request->Send(runtime, [this](const WebResponse& response) { Received(response); });
}

void AssetBundleWebRequest::ReadFile()
{
    const std::string path = Url().substr(std::string_view("file://").size());
    auto content = FileStore::Read(path, AssetBundleCache::kMaxBundleBytes);
    WebResponse response;
    if (!content.Result.Ok())
    {
        response.Error = content.Result.Message;
        response.Refused = true;
    }
    else
    {
        response.Succeeded = true;
        // Status 200 lets the file pass the same status test as a download, so it gets the same
        // length, CRC and parsing checks and is stored in the cache likewise.
        response.StatusCode = 200;
        response.Body = std::move(content.Bytes);
    }
    Received(response);
}

bool AssetBundleWebRequest::WaitForCompletion(std::chrono::milliseconds bound)
{
    // A request that was never sent has nothing to wait for, and gives false unless Abort has
    // already finished it.
    if (m_done || !m_sent)
        return m_done;
    // A completion may destroy this request: then it is done.
    const auto alive = m_alive;
    if (m_fromCache)
        ReadCache();
    else if (m_fromFile)
        ReadFile();
    else if (auto response = m_request->WaitForResponse(bound))
        Received(*response);
    // The order matters: m_done is a member and may be read only while the flag says this object
    // exists. If no response came within the bound, the result is false and the request goes on.
    return !*alive || m_done;
}

void AssetBundleWebRequest::ReadCache()
{
    // m_cache and m_cached are used without a test here: m_fromCache, which leads to this call, is
    // set only after Send has checked both.
    auto loaded = m_cache->Load(*m_cached, m_crc);
    if (!loaded.Bundle)
    {
        // A damaged cached copy: the caller clears it and fetches again.
        Finish({false, 0, "the cached bundle cannot be loaded: " + loaded.Error, false}, nullptr);
        return;
    }
    Finish({true, 0, {}, false}, std::move(loaded.Bundle));
}

void AssetBundleWebRequest::Received(const WebResponse& response)
{
    // Set ahead of every Finish below, because DownloadedBytes switches to this value once the
    // request is done and a completion may ask for it.
    m_finalBytes = response.Body.size();
    if (!response.Succeeded)
    {
        Finish({false, 0, response.Error, response.IsRetryable()}, nullptr);
        return;
    }
    // Integer division keeps the hundreds: 200 to 299 give 2 and pass, while 304 gives 3 and
    // fails.
    if (response.StatusCode / 100 != 2)
    {
        Finish({false, response.StatusCode, "HTTP/1.1 " + std::to_string(response.StatusCode), response.IsRetryable()},
               nullptr);
        return;
    }
    if (m_maxBytes > 0 && static_cast<std::int64_t>(response.Body.size()) > m_maxBytes)
    {
        Finish({false, response.StatusCode, "the bundle is longer than its " + std::to_string(m_maxBytes) + " bytes",
                false},
               nullptr);
        return;
    }
    // Damaged bytes in transit are worth another fetch; nothing of them is kept.
    if (m_crc != 0 && AssetBundle::Crc32(response.Body) != m_crc)
    {
        Finish({false, response.StatusCode,
                "CRC Mismatch. Provided " + std::to_string(m_crc) + ", calculated " +
                    std::to_string(AssetBundle::Crc32(response.Body)),
                true},
               nullptr);
        return;
    }
    // Parsing comes before storing, so bytes that are not a bundle never enter the cache. Without
    // a cache key the bundle has an empty name.
    auto loaded = AssetBundle::Load(m_cached ? m_cached->name : std::string(), response.Body);
    if (!loaded.Bundle)
    {
        Finish({false, response.StatusCode, loaded.Error, true}, nullptr);
        return;
    }
    // A copy that cannot be kept is fetched again next time; the run says why it was not kept.
    if (m_cached && m_cache != nullptr)
        if (const auto stored = m_cache->Store(*m_cached, response.Body); !stored.Ok())
            EngineLog::Write(LogType::Warning, "bundle " + m_cached->name + " is not cached: " + stored.Message);
    // A failed store has only been logged: the bundle is in memory, so the request still succeeds.
    Finish({true, response.StatusCode, {}, false}, std::move(loaded.Bundle));
}

void AssetBundleWebRequest::Finish(AssetBundleWebResult result, std::shared_ptr<AssetBundle> bundle)
{
    if (m_done)
        return;
    // The state is complete before any callback runs, so a completion sees the final result, and
    // an Abort or second Finish made from inside one returns at once.
    m_done = true;
    m_result = std::move(result);
    m_bundle = std::move(bundle);
    // Taken out first: a completion may add another or destroy this request (the alive flag tells).
    auto completions = std::move(m_completions);
    m_completions.clear();
    const auto alive = m_alive;
    for (auto& completion : completions)
    {
        // Tested before each call, since the one before may have destroyed this object. The loop
        // runs over a local list, which outlives it; the callbacks left are then dropped.
        if (!*alive)
            return;
        completion();
    }
}

void AssetBundleWebRequest::OnCompleted(std::function<void()> callback)
{
    // After the end there is no later moment to wait for, so the callback runs inside this call.
    if (m_done)
    {
        callback();
        return;
    }
    m_completions.push_back(std::move(callback));
}

void AssetBundleWebRequest::Abort()
{
    if (m_done)
        return;
    // The count is taken before the abort, as DownloadedBytes no longer asks m_request once Finish
    // has run.
    m_finalBytes = m_request->BytesReceived();
    m_request->Abort();
    // Runs the completions before Abort returns, so this object may be gone by then; nothing may
    // follow this line.
    Finish({false, 0, "Request aborted", true}, nullptr);
}

std::uint64_t AssetBundleWebRequest::DownloadedBytes() const
{
    return m_done ? m_finalBytes : m_request->BytesReceived();
}

float AssetBundleWebRequest::Progress() const
{
    // Done counts as 1 even after a failure. Before that, an unknown size gives 0, and 25 of 100
    // bytes give 0.25; the minimum keeps an overlong body at 1.
    if (m_done)
        return 1.0f;
    if (m_maxBytes <= 0)
        return 0.0f;
    return std::min(1.0f, static_cast<float>(DownloadedBytes()) / static_cast<float>(m_maxBytes));
}

} // namespace Ruvadi::Engine
