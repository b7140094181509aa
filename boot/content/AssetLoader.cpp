/*
 * Answers two kinds of question for the asset lists: which assets a GUID depends on, and which
 * GUID and name belong to an address or location. Startup polls the catalog load, then ReadCatalog
 * indexes the records and BuildInverseMaps turns the locators' GUID keys around. Dependency
 * queries work on indices into the catalog's string table, which spares text lookups during a
 * walk; GetDependencies wraps them for callers that hold texts. The record maps point into
 * _depCat, so they are valid only together with it.
 */
#include "boot/content/AssetLoader.h"

#include "boot/content/AssetList.h"
#include "boot/content/AssetLoadingExtensions.h"
#include "boot/content/GuidText.h"
#include "boot/content/IAssetLoaderFilter.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/SystemHelper.h"
#include "engine/AssetTable.h"
#include "engine/ResourceLocator.h"
#include "engine/Runtime.h"

#include <filesystem>

namespace Ruvadi::Boot::Content
{
namespace
{

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("core.asset_loader", Core::LogLevel::Error);
    return s_log;
}

} // namespace

AssetLoader::AssetLoader(Engine::AssetTable& content) : m_content(content)
{
    Core::SystemHelper::Register(*this, kSystemName);
    Core::SystemHelper::AddDependency(*this, "addressables_manager");
}

// The content system comes from the runtime singleton, so the runtime has to be installed before
// this runs.
void AssetLoader::Create()
{
    auto& runtime = Core::Singleton<Engine::Runtime>::Require();
    Core::Singleton<IAssetLoader>::Set(std::make_shared<AssetLoader>(runtime.Content()));
}

// Without a filter, GetDependencyIndices skips the type and option lookups and leaves out only
// indices that are negative or past the table.
std::shared_ptr<IAssetList> AssetLoader::CreateList()
{
    return CreateList(nullptr);
}

std::shared_ptr<IAssetList> AssetLoader::CreateList(std::shared_ptr<const IAssetLoaderFilter> filter)
{
    return std::make_shared<AssetList>(m_content, *this, std::move(filter));
}

// Works as a poll: a call with a zero deltaTime, or with no operation held, starts the catalog
// load, and later calls return Again until it is done. No callbacks are passed because the result
// is read from the operation here.
Core::RepeatCall AssetLoader::Startup(float deltaTime)
{
    if (deltaTime == 0.0f || !_depCatOp)
    {
        _depCatOp = AssetLoadingExtensions::LoadAssetAsync<Engine::GameObject>(DependencyCatalog::MAIN, {}, {});
        return Core::RepeatCall::Again;
    }
    if (!_depCatOp->IsDone())
        return Core::RepeatCall::Again;

    // The lookup maps come from the locators, not from the catalog: a catalog that is missing leaves the lists
    // without dependencies, never without addresses.
    Engine::GameObject* object = _depCatOp->Result();
    // The shared pointer keeps the component alive for as long as the maps built from it point
    // into its records. It may be null, which ReadCatalog takes as an empty catalog.
    auto catalog = object != nullptr ? object->GetComponentShared<DependencyCatalog>() : nullptr;
    if (catalog == nullptr)
        Log().Error("no {0} component at '{1}'; lists load without dependencies", "DependencyCatalog",
                    DependencyCatalog::MAIN);
    ReadCatalog(std::move(catalog));
    BuildInverseMaps(m_content.ResourceLocators());
    return Core::RepeatCall::Done;
}

Core::RepeatCall AssetLoader::Shutdown(float /*deltaTime*/)
{
    _guid2asset.clear();
    _depCat.reset();
    if (_depCatOp && _depCatOp->IsValid())
        _depCatOp->Release();
    // With no operation held, the next Startup loads the catalog anew, whatever its deltaTime.
    _depCatOp.reset();
    return Core::RepeatCall::Done;
}

std::optional<std::string_view> AssetLoader::Text(std::int32_t index) const
{
    if (_depCat == nullptr)
        return std::nullopt;
    if (_depCat->OutOfTable(index))
        Log().Error("string index {0} past the table of {1}", index, _depCat->Strings().size());
    return _depCat->GetString(index);
}

void AssetLoader::ReadCatalog(std::shared_ptr<const DependencyCatalog> catalog)
{
    // The old entries are views and pointers into the old catalog, so they go before _depCat is
    // replaced and may free it.
    _guid2asset.clear();
    m_recordAt.clear();
    _depCat = std::move(catalog);
    if (_depCat == nullptr)
        return;
    for (const RtAsset& record : _depCat->Assets())
    {
        const auto guid = Text(record._guidIndex);
        if (!guid)
            continue;
        // emplace leaves an existing entry alone and reports false, which is how a repeated GUID
        // is noticed.
        if (!_guid2asset.emplace(*guid, &record).second)
            Log().Error("GUID {0} occurs twice in the dependency catalog; the first record is kept", *guid);
    }
    // A GUID text may stand at several indices; each of them leads to the GUID's record.
    const auto& strings = _depCat->Strings();
    // With strings "a", "b", "a" and one record for "a", slots 0 and 2 point to that record and
    // slot 1 stays null. A dependency may therefore name a GUID by either index.
    m_recordAt.resize(strings.size(), nullptr);
    for (std::size_t i = 0; i < strings.size(); ++i)
        if (const auto found = _guid2asset.find(strings[i]); found != _guid2asset.end())
            m_recordAt[i] = found->second;
}

void AssetLoader::BuildInverseMaps(const std::vector<const Engine::ResourceLocator*>& locators)
{
    Log().Trace("Creating inverse lookup map");
    _inverseMap.clear();
    for (const Engine::ResourceLocator* locator : locators)
    {
        // A locator listed twice is read once; its second turn finds the slot taken.
        const auto [slot, added] = _inverseMap.try_emplace(locator);
        if (!added)
            continue;
        LocationMap& map = slot->second;
        map.reserve(locator->Keys().size());
        for (const std::string& key : locator->Keys())
        {
            // Only keys that parse as GUIDs matter here; a locator's other keys, such as plain
            // addresses, are passed over.
            const auto guid = GuidText::Parse(key);
            if (!guid)
                continue;
            const auto& locations = locator->Locate(key);
            if (locations.empty())
            {
                Log().Error("No location found for key {0}", key);
                continue;
            }
            // Only the first location of a key is entered, and if two GUID keys share that
            // location the earlier key keeps it.
            map.emplace(locations.front(), *guid);
            // The name is the file name without its last extension: "Icons/hero.png" gives "hero".
            // The first name found for a GUID stays.
            if (!_assetGuidToName.contains(*guid))
                _assetGuidToName.emplace(*guid, std::filesystem::path(locations.front()->InternalId).stem().string());
        }
    }
}

std::optional<Core::Guid> AssetLoader::TryLookupGuid(std::string_view assetAddress) const
{
    if (assetAddress.empty())
        return std::nullopt;
    // Unlike AssetList::AddAsset, this goes on to the next locator when one knows the address but
    // has no GUID for its locations.
    for (const Engine::ResourceLocator* locator : m_content.ResourceLocators())
    {
        const auto& locations = locator->Locate(assetAddress);
        const auto map = _inverseMap.find(locator);
        if (locations.empty() || map == _inverseMap.end())
            continue;
        for (const Engine::ResourceLocation* location : locations)
            if (const auto found = map->second.find(location); found != map->second.end())
                return found->second;
    }
    return std::nullopt;
}

std::optional<std::string> AssetLoader::TryLookupName(const Core::Guid& guid) const
{
    const auto found = _assetGuidToName.find(guid);
    if (found == _assetGuidToName.end())
        return std::nullopt;
    return found->second;
}

// The pointer leads into _inverseMap and holds until BuildInverseMaps clears it. Null means that
// the locator was not among those last built.
const IAssetLoader::LocationMap* AssetLoader::TryLookupResourceLocationMap(const Engine::ResourceLocator* locator) const
{
    const auto found = _inverseMap.find(locator);
    return found != _inverseMap.end() ? &found->second : nullptr;
}

// Gives the index written in the record, even if the same text also stands elsewhere in the table;
// -1 when no record has the GUID.
std::int32_t AssetLoader::CatalogIndexOf(std::string_view guid) const
{
    const auto found = _guid2asset.find(guid);
    return found != _guid2asset.end() ? found->second->_guidIndex : -1;
}

// Appends to result without clearing it or removing repeats; callers do both if they need it. An
// index without a record adds nothing.
void AssetLoader::GetDependencyIndices(std::int32_t index, const IAssetLoaderFilter* filter,
                                       std::vector<std::int32_t>& result) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_recordAt.size() || m_recordAt[index] == nullptr)
        return;
    for (const RtDependency& dependency : m_recordAt[static_cast<std::size_t>(index)]->_dep)
    {
        // The type belongs to the whole group of GUIDs, so it is read once, and only when a filter
        // will ask for it.
        const auto type = filter != nullptr ? Text(dependency._typeIndex) : std::nullopt;
        for (std::size_t j = 0; j < dependency._guids.size(); ++j)
        {
            const std::int32_t guid = dependency._guids[j];
            if (guid < 0)
                continue; // names no asset
            if (_depCat->OutOfTable(guid))
            {
                Log().Error("string index {0} past the table of {1}", guid, _depCat->Strings().size());
                continue;
            }
            if (filter != nullptr)
            {
                // _assetOpt runs parallel to _guids but may be shorter: with three GUIDs and one
                // option, the second and third reach the filter with no option.
                const auto option = j < dependency._assetOpt.size() ? Text(dependency._assetOpt[j]) : std::nullopt;
                if (!filter->ShouldLoadAsset(type, option))
                    continue;
            }
            result.push_back(guid);
        }
    }
}

void AssetLoader::GetDependencies(std::string_view guid, const IAssetLoaderFilter* filter,
                                  std::vector<std::string_view>& result) const
{
    std::vector<std::int32_t> indices;
    // An unknown GUID becomes -1, which GetDependencyIndices ignores, so result is left as it was.
    GetDependencyIndices(CatalogIndexOf(guid), filter, indices);
    for (const std::int32_t index : indices)
        result.push_back(CatalogText(index));
}

// An empty view stands for no catalog or no text at the index. Other views point into the catalog
// and must not outlive it.
std::string_view AssetLoader::CatalogText(std::int32_t index) const
{
    if (_depCat == nullptr)
        return {};
    return _depCat->GetString(index).value_or(std::string_view());
}

} // namespace Ruvadi::Boot::Content
