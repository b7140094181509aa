// The content system's bundles: the bundle cache, the web request queue, the settings of bundle web requests, the
// per-frame update receivers, runtime properties of internal ids, local bundle loads and provided bundles.
#include "engine/AssetBundle.h"
#include "engine/AssetBundleCache.h"
#include "engine/AssetTable.h"
#include "engine/CertificateHandler.h"
#include "engine/FileStore.h"
#include "engine/IAssetBundleResource.h"
#include "engine/IResourceProvider.h"
#include "engine/IUpdateReceiver.h"
#include "engine/ProvideHandle.h"
#include "engine/Runtime.h"
#include "engine/WebRequestQueue.h"

#include <algorithm>
#include <filesystem>

namespace Ruvadi::Engine
{

void AssetTable::SetMaxConcurrentWebRequests(int limit)
{
    m_maxConcurrentWebRequests = limit;
    WebRequests().SetMaxConcurrentRequests(limit);
}

// Made on the first call, which fixes its directory: a PersistentDataPath set later has no effect
// on it. An empty data path stays empty rather than becoming a relative "bundles" folder.
AssetBundleCache& AssetTable::BundleCache()
{
    if (!m_bundleCache)
    {
        const std::string& data = m_runtime.App().PersistentDataPath;
        m_bundleCache = std::make_unique<AssetBundleCache>(data.empty() ? std::filesystem::path()
                                                                        : std::filesystem::path(data) / "bundles");
    }
    return *m_bundleCache;
}

WebRequestQueue& AssetTable::WebRequests()
{
    if (!m_webRequests)
    {
        m_webRequests = std::make_unique<WebRequestQueue>(m_runtime);
        m_webRequests->SetMaxConcurrentRequests(m_maxConcurrentWebRequests);
    }
    return *m_webRequests;
}

void AssetTable::SetCertificateHandler(std::shared_ptr<const CertificateHandler> handler)
{
    m_certificateHandler = std::move(handler);
}

// Keeps the bare address, so a receiver must be removed before it is destroyed. Adding one twice
// has no effect. The first call also registers the frame stage, which stays even when the list
// empties.
void AssetTable::AddUpdateReceiver(IUpdateReceiver& receiver)
{
    if (std::find(m_updateReceivers.begin(), m_updateReceivers.end(), &receiver) == m_updateReceivers.end())
        m_updateReceivers.push_back(&receiver);
    if (m_updateStageAdded)
        return;
    m_updateStageAdded = true;
    // Never removed: the step checks that the table is still there.
    m_runtime.AddFrameStage(FrameStage::Routines, "content.update_receivers",
                            [this, alive = m_alive]
                            {
                                if (*alive)
                                    StepUpdateReceivers();
                            });
}

void AssetTable::RemoveUpdateReceiver(IUpdateReceiver& receiver)
{
    std::erase(m_updateReceivers, &receiver);
}

void AssetTable::StepUpdateReceivers()
{
    // Read once, so the receivers stepped here share one delta. The loop walks a copy of the list,
    // so a receiver added during it is first updated on the next pass.
    const float delta = m_runtime.UnscaledDeltaTime();
    // A receiver may remove itself (or another) while stepped: each is stepped only while still registered.
    for (IUpdateReceiver* receiver : std::vector<IUpdateReceiver*>(m_updateReceivers))
        if (std::find(m_updateReceivers.begin(), m_updateReceivers.end(), receiver) != m_updateReceivers.end())
            receiver->Update(delta);
}

void AssetTable::SetRuntimeProperty(std::string name, std::function<std::string()> value)
{
    m_runtimeProperties.insert_or_assign(std::move(name), std::move(value));
}

// Replaces each {name} by what its registered function returns at this call, so one location can
// give different ids over time. With Root giving "cdn", "{Root}/a" becomes "cdn/a"; with no Root
// registered it stays "{Root}/a". Inserted text is not scanned again.
std::string AssetTable::TransformInternalId(const ResourceLocation& location) const
{
    const std::string& id = location.InternalId;
    std::string out;
    out.reserve(id.size());
    std::size_t at = 0;
    while (at < id.size())
    {
        const auto open = id.find('{', at);
        const auto close = open == std::string::npos ? std::string::npos : id.find('}', open);
        // Also true when there is no opening brace, as close is then set to npos. The rest is
        // copied as it stands, so "a{b" comes out unchanged.
        if (close == std::string::npos)
        {
            out.append(id, at, std::string::npos);
            break;
        }
        out.append(id, at, open - at);
        const std::string_view name(id.data() + open + 1, close - open - 1);
        if (const auto found = m_runtimeProperties.find(name); found != m_runtimeProperties.end() && found->second)
            out += found->second();
        else
            out.append(id, open, close - open + 1);
        at = close + 1;
    }
    return out;
}

bool AssetTable::ShouldPathUseWebRequest(std::string_view path)
{
    return path.find("://") != std::string_view::npos;
}

// Bytes still to download for one location: 0 without bundle data, for a path read locally, or
// when this version is already cached.
std::int64_t AssetTable::ComputeBundleSize(const ResourceLocation& location)
{
    if (!location.Data)
        return 0;
    const AssetBundleRequestOptions& options = *location.Data;
    // The transformed id is tested, since a property may be what puts the "://" into it.
    if (!ShouldPathUseWebRequest(TransformInternalId(location)))
        return 0;
    // Without a hash there is no version to look up, so the full size is counted each time.
    if (!options.Hash.empty() && BundleCache().IsVersionCached({options.BundleName, options.Hash}))
        return 0;
    return options.BundleSize;
}

AsyncOperationHandle<AssetBundle> AssetTable::LoadBundleFromFileAsync(std::string path, std::uint32_t crc)
{
    AsyncOperationHandle<AssetBundle> handle;
    m_runtime.Post(
        [alive = m_alive, handle, path = std::move(path), crc]
        {
            // A release before this task runs still completes the operation, so its callbacks run,
            // with a null result and this error.
            if (!*alive || !handle.IsValid())
            {
                handle.Complete(nullptr, "Operation released before it ran");
                return;
            }
            auto content = FileStore::Read(path, AssetBundleCache::kMaxBundleBytes);
            if (!content.Result.Ok())
            {
                handle.Complete(nullptr, content.Result.Message);
                return;
            }
            if (crc != 0 && AssetBundle::Crc32(content.Bytes) != crc)
            {
                handle.Complete(nullptr, "bundle file " + path + " fails its CRC check");
                return;
            }
            // The bundle is named after the file without its last extension: "data/ui.main.bundle"
            // loads as "ui.main".
            auto loaded = AssetBundle::Load(std::filesystem::path(path).stem().string(), content.Bytes);
            if (!loaded.Bundle)
            {
                handle.Complete(nullptr, loaded.Error);
                return;
            }
            // The last argument gives the operation a share in owning the bundle, as Result() is
            // only a bare pointer; releasing the operation drops that share.
            handle.Complete(loaded.Bundle.get(), {}, loaded.Bundle);
        });
    return handle;
}

AsyncOperationHandle<IAssetBundleResource> AssetTable::LoadBundleAsync(std::string_view key)
{
    AsyncOperationHandle<IAssetBundleResource> operation;
    const ResourceLocation* bundle = nullptr;
    for (const ResourceLocation* location : Locate(key))
        if (location->Data)
        {
            bundle = location;
            break;
        }
    if (bundle == nullptr || !m_bundleProvider)
    {
        operation.Complete(nullptr,
                           bundle == nullptr ? "No bundle location for key " + std::string(key) : "No bundle provider");
        return operation;
    }
    const ProvideHandle provide(*this, *bundle, operation);
    // Weakly: the request holds its operation, which holds this release.
    operation.OnRelease(
        [provider = std::weak_ptr<IResourceProvider>(m_bundleProvider), weak = provide.Weak(), bundle]
        {
            // The operation has cleared its own value before this runs, so the resource is asked
            // of the provide handle. When that is gone, the provider is told with null; when the
            // provider is gone, only the hold is dropped.
            const auto held = ProvideHandle::Lock(weak);
            if (const auto owner = provider.lock())
                owner->Release(bundle, held ? held->CompletedResource() : nullptr);
            if (held)
                held->DropHold();
        });
    // Comes after OnRelease: an operation released during this call runs its action at once, and
    // an action set after a release would never run.
    m_bundleProvider->Provide(provide);
    return operation;
}

} // namespace Ruvadi::Engine
