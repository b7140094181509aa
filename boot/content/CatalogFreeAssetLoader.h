#pragma once
// An asset loader without a dependency catalog or locator maps: the lists it makes know their addresses and nothing
// else is known, so every lookup answers none. Engine-alone samples and test content derive from it and make the
// lists (a filter is ignored).
//
//     class TableLoader final : public CatalogFreeAssetLoader
//     {
//         std::shared_ptr<IAssetList> MakeList() override { return std::make_shared<TableList>(m_table); }
//     };

#include "boot/content/IAssetLoader.h"

namespace Ruvadi::Boot::Content
{

class CatalogFreeAssetLoader : public IAssetLoader
{
public:
    [[nodiscard]] std::shared_ptr<IAssetList> CreateList() final { return MakeList(); }
    [[nodiscard]] std::shared_ptr<IAssetList> CreateList(std::shared_ptr<const IAssetLoaderFilter>) final
    {
        return MakeList();
    }
    [[nodiscard]] std::optional<Core::Guid> TryLookupGuid(std::string_view) const override { return std::nullopt; }
    [[nodiscard]] std::optional<std::string> TryLookupName(const Core::Guid&) const override { return std::nullopt; }
    [[nodiscard]] const LocationMap* TryLookupResourceLocationMap(const Engine::ResourceLocator*) const override
    {
        return nullptr;
    }
    void GetDependencies(std::string_view, const IAssetLoaderFilter*, std::vector<std::string_view>&) const override {}
    [[nodiscard]] std::int32_t CatalogIndexOf(std::string_view) const override { return -1; }
    void GetDependencyIndices(std::int32_t, const IAssetLoaderFilter*, std::vector<std::int32_t>&) const override {}
    [[nodiscard]] std::string_view CatalogText(std::int32_t) const override { return {}; }
    [[nodiscard]] std::size_t CatalogTextCount() const override { return 0; }

protected:
    // A new list over the loader's content.
    [[nodiscard]] virtual std::shared_ptr<IAssetList> MakeList() = 0;
};

} // namespace Ruvadi::Boot::Content
