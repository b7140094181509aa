#pragma once
// Where an avatar model goes and whose look it shows: the placement of Avatar::Mesh::AbstractMeshData, a non-player
// look (the id of a PlayerAvatar template; empty for the own player) and the variant that dresses it (may be null).
// Plain value.

#include "avatar/AvatarVariantData.h"
#include "avatar/mesh/AbstractMeshData.h"

#include <memory>
#include <string>
#include <utility>

namespace Ruvadi::Avatar
{

struct AvatarMeshData : Avatar::Mesh::AbstractMeshData
{
    AvatarMeshData(Engine::Vector3 position, Engine::Quaternion rotation, Engine::Transform* parent,
                   std::shared_ptr<const AvatarVariantData> variantData, std::string npcAvatarId)
        : Avatar::Mesh::AbstractMeshData(position, rotation, parent), NPCAvatarId(std::move(npcAvatarId)),
          VariantData(std::move(variantData))
    {
    }

    std::string NPCAvatarId;
    std::shared_ptr<const AvatarVariantData> VariantData;
};

} // namespace Ruvadi::Avatar
