#pragma once
// The avatar system "AvatarManager2", in the service locator: holds the own player's avatar record (look and alias)
// as the profile brings it, repaired against the templates; saves looks, presets and the alias to the game server;
// keeps an ownership state per avatar collectable; builds, tracks and refreshes the avatar models of every feature
// (map, combat, cutscenes, screens) and bakes ready ones, one a frame. Main thread only.
//
//     auto& avatars = Singleton<IAvatarManager>::Require();
//     auto model = avatars.CreateInstance(&parent, playerId, {true, nullptr, State::FeatureState::Map});
//     avatars.InitInstanceAsync(model, avatars.GetPlayerAvatar().value_or(PlayerAvatar{}), std::nullopt)
//         .OnCompleted(...);
//
// Every server call ends in exactly one of its callbacks: a refusal and a call that fails in transport both reach
// onFailure (logged). The defaults below are what a manager without server, templates or models answers; test
// doubles override what they play.

#include "avatar/api/AvatarBuildInfo.h"
#include "avatar/api/AvatarCollectableOwnership.h"
#include "avatar/api/IAvatarInstance.h"
#include "engine/AsyncOperationHandle.h"
#include "protocol/core/PlayerProfile.msg.h"
#include "protocol/heroes/AvatarConfigValues.msg.h"
#include "protocol/heroes/AvatarUi.msg.h"
#include "protocol/heroes/PlayerAvatar.msg.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Ruvadi::Engine
{
class GameObject;
class Texture2D;
class Transform;
} // namespace Ruvadi::Engine

namespace Ruvadi::Avatar
{

class IAvatarManager
{
public:
    static constexpr const char* kSystemName = "AvatarManager2";

    using PlayerAvatar = Protos::Gmt::PlayerAvatar;
    using Callback = std::function<void()>;
    using PresetCallback = std::function<void(const Protos::PresetData&)>;
    using OwnershipTable = std::unordered_map<std::string, AvatarCollectableOwnershipData>;
    using GameObjectList = std::vector<Engine::GameObject*>;

    virtual ~IAvatarManager() = default;

    // Saves the look (with the portrait picture when img is given: announced and written to "portrait.png" when
    // the save starts) for the preset slot. Callbacks may be empty.
    virtual void UpdateSavedAvatarData(const PlayerAvatar& /*newData*/, const Engine::Texture2D* /*img*/,
                                       std::int32_t /*presetIndex*/, Callback /*onSuccess*/, Callback onFailure)
    {
        if (onFailure)
            onFailure();
    }
    // Stores a preset slot; onFailure (may be empty) on a refusal or a failed call.
    virtual void UpdatePresetData(const Protos::PresetData& /*presetData*/, std::uint32_t /*presetIndex*/,
                                  Callback onFailure = {})
    {
        if (onFailure)
            onFailure();
    }
    // Makes the slot the active one; onSuccess gets the preset the server answers with.
    virtual void SetActivePreset(std::int32_t /*index*/, PresetCallback /*onSuccess*/, Callback onFailure = {})
    {
        if (onFailure)
            onFailure();
    }
    // The held record's look; nothing when no record (or no look in it) is held.
    [[nodiscard]] virtual std::optional<PlayerAvatar> GetPlayerAvatar() const = 0;
    // A copy of the look dressed as the player variant of that id (a PlayerAvatarVariantProto): each of its
    // replacement parts in the place of the look's part of the same type. The look itself for an empty or unknown
    // id, and from a manager without templates.
    [[nodiscard]] virtual PlayerAvatar AsVariant(const PlayerAvatar& look, const std::string& /*variantRef*/) const
    {
        return look;
    }
    // The held record's alias; nothing when no record is held.
    [[nodiscard]] virtual std::optional<std::string> PlayerAlias() const { return std::nullopt; }
    // A model for the player under the parent, made at once and not tracked yet (its parts come with
    // InitInstanceAsync or InitInstanceSync).
    [[nodiscard]] virtual std::shared_ptr<IAvatarInstance>
    CreateInstance(Engine::Transform* parent, const std::string& playerId, AvatarBuildInfo buildInfo) = 0;
    // Loads and assembles the model's parts, then tracks it; fails (and does not track) for a model that is gone
    // or whose parts failed.
    [[nodiscard]] virtual Engine::AsyncOperation InitInstanceAsync(const std::shared_ptr<IAvatarInstance>& instance,
                                                                   const PlayerAvatar& playerData,
                                                                   std::optional<int> layerOverride) = 0;
    // Builds the model at once from part objects already loaded (one list per part set), then tracks it.
    virtual void InitInstanceSync(const std::shared_ptr<IAvatarInstance>& /*instance*/,
                                  const std::vector<GameObjectList>& /*preloadedPartSets*/,
                                  const std::vector<Protos::Gmt::PlayerAvatar_BlendWeight>& /*blendWeights*/,
                                  const std::vector<Protos::Gmt::PlayerAvatar_MaterialColor>& /*materialColors*/,
                                  const std::vector<Protos::Gmt::PlayerAvatar_CollectableColor>& /*collectableColors*/,
                                  const GameObjectList& /*meleeWeapon*/, const GameObjectList& /*rangedWeapon*/,
                                  std::optional<int> /*layerOverride*/)
    {
    }
    // Applies the look to every tracked model of the player, one after the other; a player without models
    // completes at once.
    virtual Engine::AsyncOperation UpdateAvatarInstance(const std::string& playerId, const PlayerAvatar& data) = 0;
    // Applies the look to that one model (an editor's preview of a look not saved yet): the player's other models,
    // the map's avatar among them, keep theirs. Fails for a model that is gone, and where no such update exists.
    virtual Engine::AsyncOperation UpdateInstance(const std::shared_ptr<IAvatarInstance>& /*instance*/,
                                                  const PlayerAvatar& /*data*/)
    {
        Engine::AsyncOperation done;
        done.Complete(nullptr, "this avatar system updates no single model");
        return done;
    }
    // The live ownership table, keyed by collectable id without the kind's prefix; null before the first inventory.
    // Read only.
    [[nodiscard]] virtual const OwnershipTable* GetCollectableOwnershipData() const { return nullptr; }
    // The two configuration templates ("AvatarConfigValues", "AvatarUiConfig"); null while they are not there.
    [[nodiscard]] virtual const Protos::Gmt::AvatarConfigValuesProto* ConfigValues() const { return nullptr; }
    [[nodiscard]] virtual const Protos::Gmt::AvatarUIConfigProto* UIConfig() const { return nullptr; }
    // Asks for a new alias; every answer arrives as EvtAliasNameSubmitted. onFailure (may be empty) is called for
    // a plain ERR (after its announcement) and for a call that fails in transport (which announces nothing).
    virtual void SetAliasName(const std::string& /*desiredAlias*/, Callback onFailure = {})
    {
        if (onFailure)
            onFailure();
    }
    // The player's tracked models whose build features share a bit with feature, in tracking order (a new list).
    [[nodiscard]] virtual std::vector<std::shared_ptr<IAvatarInstance>>
    GetAvatarInstances(const std::string& playerId, State::FeatureState feature) const = 0;
};

} // namespace Ruvadi::Avatar
