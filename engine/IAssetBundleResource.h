#pragma once
// What a bundle provider hands the content system for one provided bundle: the bundle once loaded, and the
// request that loads all of its assets ahead (none when that is not asked for). Main thread only.

#include <memory>

namespace Ruvadi::Engine
{

class AssetBundle;

class IAssetBundleResource
{
public:
    virtual ~IAssetBundleResource() = default;
    [[nodiscard]] virtual AssetBundle* GetAssetBundle() = 0;
    // Loads every asset of the bundle; none when the preload is done, there is no bundle or it is not wanted.
    [[nodiscard]] virtual std::shared_ptr<const void> GetAssetPreloadRequest() = 0;
};

} // namespace Ruvadi::Engine
