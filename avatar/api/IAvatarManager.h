#pragma once
// The avatar system "AvatarManager2", in the service locator: builds avatar models of players under a parent,
// assembles their parts from avatar data, refreshes every model of a player when the player's data changes, and
// holds the own player's avatar data. Main thread only.
//
//     auto& avatars = Singleton<IAvatarManager>::Require();
//     auto model = avatars.CreateInstance(&parent, playerId, {true, nullptr, State::FeatureState::Map});
//     avatars.InitInstanceAsync(model, avatars.GetPlayerAvatar(), std::nullopt).OnCompleted(...);

#include "avatar/api/AvatarBuildInfo.h"
#include "avatar/api/IAvatarInstance.h"
#include "engine/AsyncOperationHandle.h"
#include "protocol/heroes/AvatarConfigValues.msg.h"
#include "protocol/heroes/PlayerAvatar.msg.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
class Transform;
} // namespace Ruvadi::Engine

namespace Ruvadi::Avatar
{

class IAvatarManager
{
public:
    static constexpr const char* kSystemName = "AvatarManager2";

    virtual ~IAvatarManager() = default;

    // A model for the player under the parent, made at once (its parts come with InitInstanceAsync).
    [[nodiscard]] virtual std::shared_ptr<IAvatarInstance>
    CreateInstance(Engine::Transform* parent, const std::string& playerId, AvatarBuildInfo buildInfo) = 0;
    // The player's live models whose build features share a bit with feature (a new list, maybe empty).
    [[nodiscard]] virtual std::vector<std::shared_ptr<IAvatarInstance>>
    GetAvatarInstances(const std::string& playerId, State::FeatureState feature) const = 0;
    [[nodiscard]] virtual Protos::Gmt::PlayerAvatar GetPlayerAvatar() const = 0;
    // Loads and assembles the model's parts; completes when the model is ready (fails for a model that is gone).
    [[nodiscard]] virtual Engine::AsyncOperation InitInstanceAsync(const std::shared_ptr<IAvatarInstance>& instance,
                                                                   const Protos::Gmt::PlayerAvatar& playerData,
                                                                   std::optional<int> layerOverride) = 0;
    // Rebuilds every model of the player with the new data, one after the other; a player without models completes
    // at once.
    virtual Engine::AsyncOperation UpdateAvatarInstance(const std::string& instanceId,
                                                        const Protos::Gmt::PlayerAvatar& data) = 0;
    // The avatar configuration template (weapon display per screen); null while the templates are not there.
    [[nodiscard]] virtual const Protos::Gmt::AvatarConfigValuesProto* ConfigTemplate() const { return nullptr; }
};

} // namespace Ruvadi::Avatar
