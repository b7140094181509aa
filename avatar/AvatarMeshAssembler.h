#pragma once
// The model assembler of avatar templates: a factory request becomes an avatar instance built by the avatar system
// for the player id "Cine_Player_Avatar_Instance", baked, with no weapons (feature None), the small rig and no root
// motion. The look is the own player's, a non-player template's (AvatarMeshData.NPCAvatarId) or, for a plain
// placement, the one of the previous request (an empty look the first time), with the request's variant applied to
// a copy. The returned handle exists at once; the parts appear as their loads finish, and disposing the handle
// destroys the avatar. Like every model assembler it then tells the helpers beside it of the model. Logs on
// "avatar.mesh_assembler". Main thread only.
//
//     auto* assembler = avatarTemplate.GetComponent<Avatar::Mesh::IMeshAssembler>();
//     auto made = assembler->CreateInstance(AvatarMeshData(position, rotation, parent, variant, ""), std::nullopt);

#include "avatar/api/AvatarMeshData.h"
#include "avatar/mesh/AbstractMeshAssembler.h"
#include "core/LogGroup.h"
#include "protocol/heroes/PlayerAvatar.msg.h"

#include <memory>
#include <optional>

namespace Ruvadi::Avatar
{

class AvatarMeshAssembler final : public Avatar::Mesh::AbstractMeshAssembler
{
public:
    static constexpr const char* kTypeName = "Ruvadi.Avatar2.AvatarMeshAssembler";
    static constexpr const char* AVATAR_INSTANCE_ID = "Cine_Player_Avatar_Instance";

    static Core::LogGroup& Log();

    // Chooses the look from the record (null: keep the previous one). False, with the look unchanged, when a
    // non-player look's template is missing.
    bool SetAvatarData(const AvatarMeshData* avatarMeshData);
    // Never meaningful for avatars: logs an error and answers null.
    [[nodiscard]] Engine::Transform* TransformMesh();

    Protos::Gmt::PlayerAvatar AvatarData;

protected:
    // Builds from any placement; an AvatarMeshData also chooses the look. The helpers beside the assembler then see
    // the model (CreateInstance).
    [[nodiscard]] std::shared_ptr<Avatar::Mesh::IMeshInstance>
    DoCreateInstance(const Avatar::Mesh::AbstractMeshData& meshData, std::optional<int> layerOverride) override;
};

} // namespace Ruvadi::Avatar
