/*
 * Builds the avatar model of a cutscene from an assembler, a variant name and a bot id.
 * CreateMeshInstance wraps the name in variant data, puts it with the root's transform into a
 * placement and hands that to the assembler. Without a registered template manager the variant
 * data also receives the run-wide lookups, so a preview has to call SetLookups before it creates
 * its model.
 */
#include "cinematics/actors/PlayerAvatarActor.h"

#include "avatar/AvatarVariantData.h"
#include "avatar/api/AvatarMeshData.h"
#include "avatar/mesh/IMeshAssembler.h"
#include "cinematics/XHash.h"
#include "core/RunStatic.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/LayerMask.h"
#include "engine/Transform.h"
#include "state/api/IGmtManager.h"

#include <optional>
#include <utility>

namespace Ruvadi::Cinematics::Actors
{

Core::LogGroup& PlayerAvatarActor::Log()
{
    static Core::LogGroup& s_log = Core::LogGroup::Create("avatar.player_avatar_actor", Core::LogLevel::Error);
    return s_log;
}

const PlayerAvatarActor::VariantLookup& PlayerAvatarActor::GetPlayerAvatarVariantFunc()
{
    return Core::RunStatic<Lookups>::Read().Variants;
}

const PlayerAvatarActor::PartLookup& PlayerAvatarActor::GetAvatarPartFunc()
{
    return Core::RunStatic<Lookups>::Read().Parts;
}

void PlayerAvatarActor::SetLookups(VariantLookup variants, PartLookup parts)
{
    // Both lookups are replaced in one call; passing an empty function clears that one.
    auto& lookups = Core::RunStatic<Lookups>::Edit();
    lookups.Variants = std::move(variants);
    lookups.Parts = std::move(parts);
}

Core::Xfer::IXfer& PlayerAvatarActor::XHash(Core::Xfer::IXfer& xfer) const
{
    // The inner call feeds the assembler first, the outer one then adds the variant name. Keep
    // this order, as swapping them would feed the transfer differently.
    return Cinematics::XHash(Cinematics::XHash(xfer, _mesh), _playerVariantRef);
}

std::shared_ptr<Avatar::Mesh::IMeshInstance>
PlayerAvatarActor::CreateMeshInstance(Engine::GameObject* root, const std::string& layerOverride) const
{
    if (_mesh == nullptr)
    {
        Log().Error("No mesh has been set on {0}.", _name);
        return nullptr;
    }
    // Get: a preview outside the game has no template manager; the actor's own lookups stand in for its lookups.
    auto variant = Core::Singleton<State::IGmtManager>::Get() != nullptr
                       ? std::make_shared<Avatar::AvatarVariantData>(_playerVariantRef)
                       : std::make_shared<Avatar::AvatarVariantData>(_playerVariantRef, GetPlayerAvatarVariantFunc(),
                                                                     GetAvatarPartFunc());
    // A null root is allowed and gives a placement without a parent transform.
    const Avatar::AvatarMeshData placement(Engine::Vector3{}, Engine::Quaternion::Identity(),
                                           root != nullptr ? &root->GetTransform() : nullptr, std::move(variant),
                                           _avatarBotId);
    // Stays unset for an empty override, which the assembler can tell apart from an explicit layer
    // 0.
    std::optional<int> layer;
    if (!layerOverride.empty())
        layer = Engine::LayerMask::NameToLayer(layerOverride);
    return _mesh->CreateInstance(placement, layer);
}

} // namespace Ruvadi::Cinematics::Actors
