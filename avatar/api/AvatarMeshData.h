#pragma once
// Where an avatar model goes and whose look it shows: the placement of Avatar::Mesh::AbstractMeshData, a non-player
// look (the id of a PlayerAvatar template: a bot's, or a preset such as a civilian's; empty for the own player) and
// the variant that dresses it (may be null). What a feature hands an avatar template's assembler in place of a plain
// placement. Plain value.

#include "avatar/mesh/AbstractMeshData.h"

#include <memory>
#include <string>
#include <utility>

namespace Ruvadi::Avatar
{

class AvatarVariantData;

struct AvatarMeshData : Avatar::Mesh::AbstractMeshData
{
    AvatarMeshData(Engine::Vector3 position, Engine::Quaternion rotation, Engine::Transform* parent,
                   std::shared_ptr<const AvatarVariantData> variantData, std::string npcAvatarId)
        : Avatar::Mesh::AbstractMeshData(position, rotation, parent), NPCAvatarId(std::move(npcAvatarId)),
          VariantData(std::move(variantData))
    {
    }

    [[nodiscard]] std::unique_ptr<Avatar::Mesh::AbstractMeshData> Clone() const override
    {
        return std::make_unique<AvatarMeshData>(*this);
    }

    std::string NPCAvatarId;
    std::shared_ptr<const AvatarVariantData> VariantData;
};

} // namespace Ruvadi::Avatar
