#pragma once
// The system "asset_loader" (IAssetLoader): reads the dependency catalog at start-up and builds the inverse maps of
// the content system's locators (location to GUID, GUID to name). The maps are built whether or not the catalog
// loads, and they are kept across a restart. Created at boot; main thread only.

#include "boot/content/DependencyCatalog.h"
#include "boot/content/IAssetLoader.h"
#include "core/ISystem.h"
#include "engine/AsyncOperationHandle.h"
#include "engine/GameObject.h"

#include <map>
#include <memory>
#include <unordered_map>

namespace Ruvadi::Engine
{
class AssetTable;
}

namespace Ruvadi::Boot::Content
{

class AssetLoader final : public IAssetLoader, public Core::ISystem
{
public:
    static constexpr const char* kSystemName = "asset_loader";

    // The content system is borrowed and outlives the loader.
    explicit AssetLoader(Engine::AssetTable& content);
    // Boot method: installs the loader under IAssetLoader.
    static void Create();

    [[nodiscard]] std::shared_ptr<IAssetList> CreateList() override;
    [[nodiscard]] std::shared_ptr<IAssetList> CreateList(std::shared_ptr<const IAssetLoaderFilter> filter) override;
    [[nodiscard]] std::optional<Core::Guid> TryLookupGuid(std::string_view assetAddress) const override;
    [[nodiscard]] std::optional<std::string> TryLookupName(const Core::Guid& guid) const override;
    [[nodiscard]] const LocationMap*
    TryLookupResourceLocationMap(const Engine::ResourceLocator* locator) const override;
    void GetDependencies(std::string_view guid, const IAssetLoaderFilter* filter,
                         std::vector<std::string_view>& result) const override;
    [[nodiscard]] std::int32_t CatalogIndexOf(std::string_view guid) const override;
    void GetDependencyIndices(std::int32_t index, const IAssetLoaderFilter* filter,
                              std::vector<std::int32_t>& result) const override;
    [[nodiscard]] std::string_view CatalogText(std::int32_t index) const override;
    [[nodiscard]] std::size_t CatalogTextCount() const override
    {
        return _depCat != nullptr ? _depCat->Strings().size() : 0;
    }

    Core::RepeatCall Startup(float deltaTime) override;
    Core::RepeatCall Shutdown(float deltaTime) override;
    void AfterStartup() override {}
    void BeforeShutdown() override {}

    // Reads the catalog's records: the first record of a GUID wins; a repeated GUID or an index outside the string
    // table is logged and left out.
    void ReadCatalog(std::shared_ptr<const DependencyCatalog> catalog);
    // Builds the inverse maps afresh over the locators, in their order.
    void BuildInverseMaps(const std::vector<const Engine::ResourceLocator*>& locators);
    [[nodiscard]] std::size_t RecordCount() const { return _guid2asset.size(); }

private:
    [[nodiscard]] std::optional<std::string_view> Text(std::int32_t index) const;

    Engine::AssetTable& m_content;
    std::shared_ptr<const DependencyCatalog> _depCat;
    std::unordered_map<std::string_view, const RtAsset*> _guid2asset; // records and texts of _depCat
    std::vector<const RtAsset*> m_recordAt; // per string-table index: the record of the GUID written there
    std::optional<Engine::AsyncOperationHandle<Engine::GameObject>> _depCatOp;
    std::unordered_map<const Engine::ResourceLocator*, LocationMap> _inverseMap;
    std::map<Core::Guid, std::string> _assetGuidToName;
};

} // namespace Ruvadi::Boot::Content
