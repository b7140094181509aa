#pragma once
// The cutscene actor that shows the player's avatar, or a bot's (a PlayerAvatar template id): its model assembler
// (normally the avatar model assembler) builds it under the playback root at the origin, dressed in the actor's
// variant when it has one. The variant is part of the transfer hash, the bot id is not. Without an assembler the
// actor makes no model (logged). Logs on "avatar.player_avatar_actor". Main thread only.
//
//     auto& actor = cutsceneObject.AddComponent<PlayerAvatarActor>();
//     actor._mesh = avatarAssembler;
//     actor._playerVariantRef = "Bareheaded";

#include "cinematics/AbstractMeshActor.h"
#include "core/LogGroup.h"
#include "protocol/heroes/AvatarPart.msg.h"
#include "protocol/heroes/PlayerAvatarVariant.msg.h"

#include <functional>
#include <memory>
#include <string>

namespace Ruvadi::Avatar::Mesh
{
class IMeshAssembler;
}

namespace Ruvadi::Cinematics::Actors
{

class PlayerAvatarActor final : public AbstractMeshActor
{
public:
    static constexpr const char* kActorName = "PlayerAvatar";

    using VariantLookup =
        std::function<std::shared_ptr<const Protos::Gmt::PlayerAvatarVariantProto>(const std::string&)>;
    using PartLookup = std::function<std::shared_ptr<const Protos::Gmt::AvPartProto>(const std::string&)>;

    static Core::LogGroup& Log();

    std::shared_ptr<Avatar::Mesh::IMeshAssembler> _mesh;
    std::string _playerVariantRef;
    std::string _avatarBotId;
    // The object name in the error of an actor without assembler.
    std::string _name = kActorName;

    // The lookups used when no template manager is registered (previews outside the game); empty by default, and
    // empty again at the end of the run that set them.
    [[nodiscard]] static const VariantLookup& GetPlayerAvatarVariantFunc();
    [[nodiscard]] static const PartLookup& GetAvatarPartFunc();
    static void SetLookups(VariantLookup variants, PartLookup parts);

    Core::Xfer::IXfer& XHash(Core::Xfer::IXfer& xfer) const override;
    [[nodiscard]] std::string GetAbstractActorName() const override { return kActorName; }
    [[nodiscard]] std::shared_ptr<Avatar::Mesh::IMeshInstance>
    CreateMeshInstance(Engine::GameObject* root, const std::string& layerOverride) const override;

private:
    struct Lookups
    {
        VariantLookup Variants;
        PartLookup Parts;
        [[nodiscard]] bool Held() const { return Variants || Parts; }
    };
};

} // namespace Ruvadi::Cinematics::Actors
