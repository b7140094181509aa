/*
 * Collects GUID texts together with the assets they depend on, and turns the set into one load
 * whose objects can be looked up by name, GUID or address. Both AddAsset forms end in AddByGuid,
 * which grows m_order and _assets together; RefreshKeys copies m_order into _assetList just before
 * the content system needs the keys. The completion of Load fills _assetNameToAsset through Index,
 * and GetObject reads that map, so lookups find nothing before then.
 */
#include "boot/content/AssetList.h"

#include "boot/content/GuidText.h"
#include "boot/content/IAssetLoader.h"
#include "core/LogGroup.h"
#include "engine/AssetTable.h"
#include "engine/ResourceLocator.h"

#include <stdexcept>

namespace Ruvadi::Boot::Content
{
namespace
{

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("core.asset_list", Core::LogLevel::Error);
    return s_log;
}

} // namespace

AssetList::AssetList(Engine::AssetTable& content, const IAssetLoader& loader,
                     std::shared_ptr<const IAssetLoaderFilter> filter)
    : m_content(content), m_loader(loader), _filter(std::move(filter))
{
}

AssetList::~AssetList()
{
    Dispose();
}

void AssetList::AddAsset(const AssetReference& asset)
{
    if (!asset.RuntimeKeyIsValid())
        return;
    AddByGuid(asset.RuntimeKey());
}

void AssetList::AddAsset(std::string_view assetAddress)
{
    if (assetAddress.empty())
        return;
    // The GUIDs come from a reverse lookup: the locator turns the address into locations, and the
    // loader's map for that same locator turns a location back into a GUID. An address with
    // several locations can add several GUIDs.
    for (const Engine::ResourceLocator* locator : m_content.ResourceLocators())
    {
        const auto& locations = locator->Locate(assetAddress);
        if (locations.empty())
            continue;
        // Only the first locator that knows the address counts, even when it gives no GUID.
        const auto* map = m_loader.TryLookupResourceLocationMap(locator);
        if (map == nullptr)
            return;
        for (const Engine::ResourceLocation* location : locations)
            if (const auto found = map->find(location); found != map->end() && !found->second.IsEmpty())
                AddByGuid(GuidText::ToCompact(found->second));
        return;
    }
}

void AssetList::AddByGuid(std::string_view guid)
{
    // A GUID in the set had its dependencies walked when it went in, so a repeat costs one lookup.
    if (_assets.contains(guid))
        return;
    // The set's view must be of the string stored in m_order, not of the argument, whose text may
    // be gone after the call.
    _assets.insert(m_order.emplace_back(guid));
    // Per call: the work stack (of catalog indices), the scratch list and the marks of the indices already looked
    // at, so a dependency seen before in this expansion costs one bit test.
    std::vector<bool> seen(m_loader.CatalogTextCount());
    std::vector<std::int32_t> todo;
    std::vector<std::int32_t> dep;
    // A GUID without a catalog record gives -1: it stays in the set but brings no dependencies.
    if (const std::int32_t first = m_loader.CatalogIndexOf(guid); first >= 0)
        todo.push_back(first);
    // If A depends on B and C, and B on C, A's turn adds both and stacks them; C is popped first,
    // then B, whose C is already marked. m_order ends as A, B, C. A cycle back to A stops at
    // _assets, since A's own index is not marked at the start.
    while (!todo.empty())
    {
        const std::int32_t current = todo.back();
        todo.pop_back();
        m_loader.GetDependencyIndices(current, _filter.get(), dep);
        for (const std::int32_t index : dep)
        {
            const auto slot = static_cast<std::size_t>(index);
            if (slot >= seen.size() || seen[slot])
                continue;
            seen[slot] = true;
            const std::string_view next = m_loader.CatalogText(index);
            if (_assets.contains(next))
                continue;
            _assets.insert(m_order.emplace_back(next));
            todo.push_back(index);
        }
        // GetDependencyIndices appends, so without this the next turn would walk the old entries
        // again.
        dep.clear();
    }
}

void AssetList::RefreshKeys()
{
    // m_order only grows, so equal sizes mean that the copy is current.
    if (_assetList.size() == m_order.size() && !_assetList.empty())
        return;
    _assetList.clear();
    _assetList.reserve(m_order.size());
    _assetList.insert(_assetList.end(), m_order.begin(), m_order.end());
}

Engine::AsyncOperation AssetList::Load()
{
    RefreshKeys();
    LoadOp op = m_content.LoadAssetsAsync(_assetList, Engine::MergeMode::Union);
    _loadOp = op;
    // The completion holds the list weakly, so a list dropped during the load is neither kept
    // alive nor touched. This needs a list owned by a shared_ptr, as CreateList makes it;
    // otherwise weak is empty and Index never runs.
    op.OnCompleted(
        [weak = weak_from_this()](const LoadOp& done)
        {
            if (const auto self = weak.lock())
                self->Index(done);
        });
    return op;
}

void AssetList::Index(const LoadOp& op)
{
    // Cleared before the check, so a failed load leaves no names from an earlier one.
    _assetNameToAsset.clear();
    if (!op.IsValid() || op.Result() == nullptr)
    {
        Log().Exception(std::runtime_error("Asset List load result was invalid or null"));
        return;
    }
    // emplace keeps the first object of a name; a later one with the same name is not entered.
    for (Engine::Object* object : *op.Result())
        if (object != nullptr)
            _assetNameToAsset.emplace(object->Name(), object);
}

void AssetList::Unload()
{
    if (_loadOp)
        _loadOp->Release();
}

void AssetList::Dispose()
{
    if (_loadOp && _loadOp->IsValid())
        _loadOp->Release();
}

// True as long as the handle is valid, which includes a finished load; IsLoaded adds the test for
// completion.
bool AssetList::IsLoading() const
{
    return _loadOp.has_value() && _loadOp->IsValid();
}

bool AssetList::IsLoaded() const
{
    return IsLoading() && _loadOp->IsDone();
}

Engine::AsyncOperationHandle<std::int64_t> AssetList::CalcDownloadSize()
{
    RefreshKeys();
    return m_content.GetDownloadSizeAsync(_assetList);
}

Engine::AsyncOperation AssetList::Download()
{
    RefreshKeys();
    return m_content.DownloadDependenciesAsync(_assetList, true);
}

// The name index holds raw pointers and Unload does not clear it, so a pointer is given out only
// while the content system still holds the object.
Engine::Object* AssetList::Live(Engine::Object* object) const
{
    return m_content.IsLoaded(object) ? object : nullptr;
}

Engine::Object* AssetList::GetObject(std::string_view assetAddress)
{
    if (assetAddress.empty())
    {
        Log().Warning("Null or empty asset address was requested");
        return nullptr;
    }
    if (const auto found = _assetNameToAsset.find(assetAddress); found != _assetNameToAsset.end())
        return Live(found->second);

    // No loaded object has this name, so the text is tried as a GUID and then as an address; the
    // GUID's name leads back into the same index.
    auto guid = GuidText::Parse(assetAddress);
    if (!guid)
        guid = m_loader.TryLookupGuid(assetAddress);
    if (!guid)
        Log().Error("Could not find asset for asset address {0}", assetAddress);
    const auto name = m_loader.TryLookupName(guid.value_or(Core::Guid{}));
    if (!name)
    {
        Log().Error("Could not find asset name for Asset key: {0}", assetAddress);
        return nullptr;
    }
    const auto found = _assetNameToAsset.find(*name);
    return found != _assetNameToAsset.end() ? Live(found->second) : nullptr;
}

Engine::Object* AssetList::GetObject(const AssetReference& asset)
{
    if (!asset.RuntimeKeyIsValid())
        return nullptr;
    // A sub-object is looked up by its own name, which takes precedence over the asset's GUID.
    if (asset.SubObjectName.empty())
        return GetObject(std::string_view(asset.AssetGUID));
    return GetObject(std::string_view(asset.SubObjectName));
}

} // namespace Ruvadi::Boot::Content
