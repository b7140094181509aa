#pragma once
// Decides, while an asset list expands dependencies, whether a referred asset is kept: by the dependency's type text
// and the referred asset's option text (none when the catalog gives none).

#include <optional>
#include <string_view>

namespace Ruvadi::Boot::Content
{

class IAssetLoaderFilter
{
public:
    virtual ~IAssetLoaderFilter() = default;
    [[nodiscard]] virtual bool ShouldLoadAsset(std::optional<std::string_view> dependencyType,
                                               std::optional<std::string_view> assetOption) const = 0;
};

} // namespace Ruvadi::Boot::Content
