#pragma once
// The asset loader: makes asset lists and joins the three names of an asset, its address, its GUID and its object
// name, through the content system's locators and the dependency catalog. Installed under IAssetLoader; main
// thread only.

#include "core/Guid.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Ruvadi::Engine
{
struct ResourceLocation;
class ResourceLocator;
} // namespace Ruvadi::Engine

namespace Ruvadi::Boot::Content
{

class IAssetList;
class IAssetLoaderFilter;

class IAssetLoader
{
public:
    // One locator's locations to the GUIDs of their keys.
    using LocationMap = std::unordered_map<const Engine::ResourceLocation*, Core::Guid>;

    virtual ~IAssetLoader() = default;
    [[nodiscard]] virtual std::shared_ptr<IAssetList> CreateList() = 0;
    [[nodiscard]] virtual std::shared_ptr<IAssetList> CreateList(std::shared_ptr<const IAssetLoaderFilter> filter) = 0;
    // The GUID of the asset an address locates; none for an empty or unknown address.
    [[nodiscard]] virtual std::optional<Core::Guid> TryLookupGuid(std::string_view assetAddress) const = 0;
    [[nodiscard]] virtual std::optional<std::string> TryLookupName(const Core::Guid& guid) const = 0;
    // Null when the locator has no map (unknown, or the maps are not built yet).
    [[nodiscard]] virtual const LocationMap*
    TryLookupResourceLocationMap(const Engine::ResourceLocator* locator) const = 0;
    // Appends the direct dependencies of the GUID text that the filter keeps (all without a filter). The texts are
    // the catalog's own, valid until the loader reads a catalog again: callers copy what they keep.
    virtual void GetDependencies(std::string_view guid, const IAssetLoaderFilter* filter,
                                 std::vector<std::string_view>& result) const = 0;
    // The same walk by the catalog's string-table indices: the index of the GUID text's record (-1 without one),
    // the dependencies of the record whose GUID sits at an index, and the text at an index (empty outside the
    // table). An expansion marks the indices it has seen and reads each text once.
    [[nodiscard]] virtual std::int32_t CatalogIndexOf(std::string_view guid) const = 0;
    virtual void GetDependencyIndices(std::int32_t index, const IAssetLoaderFilter* filter,
                                      std::vector<std::int32_t>& result) const = 0;
    [[nodiscard]] virtual std::string_view CatalogText(std::int32_t index) const = 0;
    [[nodiscard]] virtual std::size_t CatalogTextCount() const = 0;
};

} // namespace Ruvadi::Boot::Content
