#pragma once
// The heroes' training trees as the gear screens read them: which avatar collectables a hero's node tiers award,
// which nodes those are, and one tier of a node; and completing a tier on the game server, which grants the tier's
// reward. Installed at boot as Singleton<ITrainingManager>; main thread.
//
//     const auto& training = Singleton<ITrainingManager>::Require();
//     for (const auto& node : training.GetAllAvatarItemsNodeIdsForCharacter(hero))
//         if (const auto* tier = training.GetTrainingNodeTier(hero, node, 0)) Show(*tier);

#include "protocol/heroes/TrainingNodeTier.msg.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Progression
{

class ITrainingManager
{
public:
    virtual ~ITrainingManager() = default;

    // The avatar collectable ids that the hero's node tiers award, in the tiers' order key.
    [[nodiscard]] virtual std::vector<std::string> GetAllAvatarItemsForCharacter(std::string_view heroId) const = 0;
    // The ids of the nodes whose tiers award an avatar collectable, each once, ordered by the tiers' order key.
    [[nodiscard]] virtual std::vector<std::string>
    GetAllAvatarItemsNodeIdsForCharacter(std::string_view heroId) const = 0;
    // The tier of that index of the hero's node, or null when there is none.
    [[nodiscard]] virtual const Protos::Gmt::TrainingNodeTierProto*
    GetTrainingNodeTier(std::string_view heroId, std::string_view nodeId, int tierIndex) const = 0;

    // Asks the server to complete the tier (its reward arrives in the reply's inventory delta). Exactly one of the
    // callbacks runs: onSuccess for a success status; onFailure for any other status (with an empty text) or a call
    // that failed (with the failure's message). A manager without a server fails every completion.
    using TierFailure = std::function<void(const std::string& error)>;
    virtual void CompleteTier(const std::string& heroId, const std::string& nodeId, int tierIndex,
                              std::function<void()> onSuccess, TierFailure onFailure)
    {
        static_cast<void>(heroId);
        static_cast<void>(nodeId);
        static_cast<void>(tierIndex);
        static_cast<void>(onSuccess);
        if (onFailure)
            onFailure("no training server");
    }
};

} // namespace Ruvadi::Progression
