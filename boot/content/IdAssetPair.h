#pragma once
// A data asset of id-to-asset pairs: features load it through an asset list and turn it into a map from id to
// asset reference.

#include "boot/content/AssetReference.h"
#include "engine/DataAsset.h"

#include <string>
#include <vector>

namespace Ruvadi::Boot::Content
{

class IdAssetPair final : public Engine::DataAsset
{
public:
    struct IdToAsset
    {
        std::string Id;
        AssetReference Asset;
    };

    IdAssetPair(std::string name, std::vector<IdToAsset> pairs)
        : Engine::DataAsset(std::move(name)), _idToAssets(std::move(pairs))
    {
    }
    [[nodiscard]] const std::vector<IdToAsset>& IdToAssets() const { return _idToAssets; }

private:
    std::vector<IdToAsset> _idToAssets;
};

} // namespace Ruvadi::Boot::Content
