#pragma once
// The base body's masks, one per region: a list as content sets it and the table by region, built from the list on
// first read (a later entry for a region replaces an earlier one) and kept from then on. Main thread only.

#include "avatar/AvatarPartMeshMask.h"
#include "avatar/BodyRegion.h"
#include "engine/DataAsset.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Avatar
{

struct BodyRegionMeshMask
{
    BodyRegionMeshMask(BodyRegion region, std::shared_ptr<AvatarPartMeshMask> mask)
        : Region(region), MeshMask(std::move(mask))
    {
    }
    BodyRegion Region;
    std::shared_ptr<AvatarPartMeshMask> MeshMask;
};

class BodyPartRegionSet final : public Engine::DataAsset
{
public:
    explicit BodyPartRegionSet(std::string name) : Engine::DataAsset(std::move(name)) {}

    [[nodiscard]] const std::map<BodyRegion, BodyRegionMeshMask>& BodyRegionMeshMasksDict() const;

    std::vector<BodyRegionMeshMask> BodyRegionMeshMasks;

private:
    mutable std::optional<std::map<BodyRegion, BodyRegionMeshMask>> m_dict;
};

} // namespace Ruvadi::Avatar
