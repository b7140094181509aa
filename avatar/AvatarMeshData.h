#pragma once
// Where an avatar model goes and whose look it shows: the placement of AbstractMeshData, a non-player look (the id
// of a PlayerAvatar template; empty for the own player) and the variant that dresses it (may be null). Plain
// value.

#include "avatar/AvatarVariantData.h"
#include "avatar/api/AbstractMeshData.h"

#include <memory>
#include <string>
#include <utility>

namespace Ruvadi::Avatar
{

struct AvatarMeshData : AbstractMeshData
{
    AvatarMeshData(Engine::Vector3 position, Engine::Quaternion rotation, Engine::Transform* parent,
                   std::shared_ptr<const AvatarVariantData> variantData, std::string npcAvatarId)
        : AbstractMeshData(position, rotation, parent), NPCAvatarId(std::move(npcAvatarId)),
          VariantData(std::move(variantData))
    {
    }

    std::string NPCAvatarId;
    std::shared_ptr<const AvatarVariantData> VariantData;
};

} // namespace Ruvadi::Avatar
