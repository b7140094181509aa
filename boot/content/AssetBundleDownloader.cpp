/*
 * Finds the bundles that still need fetching, then downloads them in parallel with retries. The
 * constructor starts a routine that walks the catalogs over several frames, records each bundle
 * once by name, adds up the sizes and finally fills the stack of names to fetch. UpdateDownload
 * moves names from that stack into requests and sorts finished requests into done, to be retried
 * or failed. Calling it before the sizes are complete finds an empty stack and returns false, just
 * as it does when all work is over.
 */
#include "boot/content/AssetBundleDownloader.h"

#include "core/LogGroup.h"
#include "engine/AssetBundleWebRequest.h"
#include "engine/AssetTable.h"
#include "engine/ResourceLocation.h"
#include "engine/ResourceLocator.h"
#include "engine/Runtime.h"

#include <utility>

namespace Ruvadi::Boot::Content
{
namespace
{

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log =
        Core::LogGroup::Create("addressables.asset_bundle_downloader", Core::LogLevel::Error);
    return s_log;
}

} // namespace

AssetBundleDownloader::AssetBundleDownloader(Engine::Runtime& runtime, Engine::RoutineHost& host)
    : m_runtime(runtime), m_host(host)
{
    _completedComputeSizes = false;
    // The routine captures this, so it must be stopped before the object goes away; the destructor
    // does that through Dispose.
    m_routine = m_host.StartRoutine([this] { return ComputeSizesStep(); });
}

AssetBundleDownloader::~AssetBundleDownloader()
{
    Dispose();
}

Engine::RoutineWait AssetBundleDownloader::ComputeSizesStep()
{
    auto& content = m_runtime.Content();
    const auto locators = content.ResourceLocators();
    int counter = 0;
    // The position lives in members, so a step resumes where the last one returned. An early
    // return skips the loop's increment and keeps the key index, which goes back to 0 only when
    // the next locator begins.
    for (; m_locator < locators.size(); ++m_locator, m_key = 0)
    {
        const auto& keys = locators[m_locator]->Keys();
        while (m_key < keys.size())
        {
            const auto& locations = locators[m_locator]->Locate(keys[m_key]);
            // Advanced before any continue or return, so no key is looked at twice.
            ++m_key;
            if (locations.empty())
                continue;
            for (const Engine::ResourceLocation* location : locations)
            {
                // Several keys can lead to the same bundle; the name check keeps its size from
                // being added to the total more than once.
                if (!location->Data || _bundles.contains(location->Data->BundleName))
                    continue;
                const std::int64_t size = content.ComputeBundleSize(*location);
                if (size == 0)
                    continue;
                _bundles.emplace(location->Data->BundleName, location);
                _totalDownload += size;
            }
            // The counter starts at 0 in each step and skips keys without locations. One catalog
            // with 60 located keys takes three steps: 25, 25 and 10.
            if (++counter == MAX_RESOURCE_PROCESSES)
                return Engine::RoutineWait::NextFrame();
        }
    }
    // Filled only after the whole walk, so no download can start while the total is still growing.
    for (const auto& [name, location] : _bundles)
        _todo.push(name);
    _completedComputeSizes = true;
    m_routine = 0;
    return Engine::RoutineWait::Finish();
}

// Builds and sends one request. The name must be a key of _bundles, since at() throws otherwise;
// the names on the stack come from there.
AssetBundleDownloader::Item AssetBundleDownloader::MakeItem(const std::string& bundleName, int attempts)
{
    auto& content = m_runtime.Content();
    Item item;
    item._location = _bundles.at(bundleName);
    // Transformed anew for each attempt, so a retry uses the location as it resolves at that
    // moment.
    item._internalId = content.TransformInternalId(*item._location);
    const auto& options = *item._location->Data;
    item._bundle = {options.BundleName, options.Hash};
    item.Attempts = attempts + 1;
    // Versioned through the cache: a bundle without a hash is fetched and checked, never kept.
    std::optional<Engine::CachedAssetBundle> cached;
    if (!options.Hash.empty())
        cached = item._bundle;
    item._request = Engine::AssetBundleWebRequest::Create(item._internalId, cached, options.Crc, &content.BundleCache(),
                                                          options.BundleSize);
    if (options.RedirectLimit > 0)
        item._request->Request().SetRedirectLimit(options.RedirectLimit);
    // Without the provider's stall watch, the bundle's time-out bounds the whole transfer.
    if (options.Timeout > 0)
        item._request->Request().SetTimeoutSeconds(options.Timeout);
    if (content.GetCertificateHandler())
        item._request->Request().SetCertificateHandler(content.GetCertificateHandler());
    item._request->Send(m_runtime);
    return item;
}

// A request in error adds nothing, so the figure can drop when a transfer breaks off part of the
// way through.
std::int64_t AssetBundleDownloader::CurrentDownload() const
{
    std::int64_t current = _doneDownload;
    for (const auto& item : _inFlight)
        if (!item._request->HasError())
            current += static_cast<std::int64_t>(item._request->DownloadedBytes());
    return current;
}

// Finished requests are cleared out first, so the places they free are refilled in the same call.
bool AssetBundleDownloader::UpdateDownload()
{
    for (auto it = _inFlight.begin(); it != _inFlight.end();)
    {
        if (!it->_request->IsDone())
        {
            ++it;
            continue;
        }
        const std::string name = it->_bundle.name;
        if (!it->_request->HasError())
            _doneDownload += static_cast<std::int64_t>(it->_request->DownloadedBytes());
        else if (it->Attempts < kAttempts)
        {
            // Attempts counts from 1, so the first failure logs 1/2 and the second 2/2; the third
            // fails the test above and the bundle is given up.
            Log().Warning("bundle {0} failed ({1}), trying again ({2}/{3})", name, it->_request->Result().ToString(),
                          it->Attempts, kAttempts - 1);
            m_attempts[name] = it->Attempts;
            // Pushed on top of the stack, so the retry is the next name taken by the loop below.
            _todo.push(name);
        }
        else
        {
            Log().Error("bundle {0} failed {1} times ({2}); given up", name, kAttempts,
                        it->_request->Result().ToString());
            ++m_failed;
            // Counts the size the catalog states for the bundle, not the bytes that arrived.
            m_failedBytes += it->_location->Data->BundleSize;
        }
        // Erasing destroys the item with its request and yields the next iterator, so the loop
        // must not advance it as well.
        it = _inFlight.erase(it);
    }
    while (static_cast<int>(_inFlight.size()) < PARALLEL_DOWNLOADS && !_todo.empty())
    {
        const std::string name = _todo.top();
        _todo.pop();
        const auto attempts = m_attempts.find(name);
        _inFlight.push_back(MakeItem(name, attempts != m_attempts.end() ? attempts->second : 0));
    }
    return !_inFlight.empty();
}

void AssetBundleDownloader::Dispose()
{
    // Zero means that no routine is running: the last step of the computation sets it, and so does
    // this block, which makes a repeated call harmless.
    if (m_routine != 0)
    {
        m_host.StopRoutine(m_routine);
        m_routine = 0;
    }
    // Every transfer is told to stop before any is waited for, so they wind down together.
    for (auto& item : _inFlight)
        item._request->Abort();
    _inFlight.clear();
}

} // namespace Ruvadi::Boot::Content
