#pragma once
// The heroes' training trees: the node tier templates ("STRT_...") of one hero read as nodes (which exist, which
// show, which award avatar items, which belong to ranks, how many tiers a node has, one tier) and the completion of
// a tier on the game server, which grants the tier's effect. Stateless: every answer comes from the current
// templates, and a hero's progress is read from the hero's record by the callers. Installed at boot as
// Singleton<ITrainingManager> ("training_mgr"); main thread.
//
//     const auto& training = Singleton<ITrainingManager>::Require();
//     for (const auto& node : training.GetAllVisibleNodeIdsForCharacter(hero))
//         if (const auto* tier = training.GetTrainingNodeTier(hero, node, 0)) Show(*tier);

#include "protocol/heroes/TrainingNodeTier.msg.h"

#include <cstdint>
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

    // A failed completion: the transport failure's message, or an empty text for a reply whose status is not
    // SUCCESS (the refusal itself carries no error).
    using TierFailure = std::function<void(const std::string& error)>;

    // Sends COMPLETE_TRAINING_NODE_TIER for the tier; its reward arrives in the reply's inventory delta, applied
    // before a callback runs. At most one callback runs, when given: onSuccess for a SUCCESS reply, onFailure for
    // any other outcome. Nothing is retried or logged here; the caller decides what to show.
    virtual void CompleteTier(const std::string& characterId, const std::string& nodeId, std::int32_t tierIndex,
                              std::function<void()> onSuccess, TierFailure onFailure) = 0;

    // The first tier template, in the template manager's order, of that hero, node and tier index; null when none.
    [[nodiscard]] virtual const Protos::Gmt::TrainingNodeTierProto*
    GetTrainingNodeTier(std::string_view characterId, std::string_view nodeId, std::int32_t tierIndex) const = 0;

    // The node lists below hold one entry per node (the node's first qualifying tier in the template manager's
    // order; tiers with an empty node id are each a node of their own), stably sorted by that tier's SortOrder.
    // Each list is new for the caller.

    // Every node of the hero.
    [[nodiscard]] virtual std::vector<std::string> GetAllNodeIdsForCharacter(std::string_view characterId) const = 0;
    // The avatar collectable ids of the nodes whose tiers award one (the first awarding tier of each node).
    [[nodiscard]] virtual std::vector<std::string>
    GetAllAvatarItemsForCharacter(std::string_view characterId) const = 0;
    // The node ids of the same tiers, in the same order.
    [[nodiscard]] virtual std::vector<std::string>
    GetAllAvatarItemsNodeIdsForCharacter(std::string_view characterId) const = 0;
    // The nodes whose tiers are tied to a hero rank (RankCond above 0).
    [[nodiscard]] virtual std::vector<std::string>
    GetAllRankNodeIdsForCharacter(std::string_view characterId) const = 0;
    // GetAllNodeIdsForCharacter less the nodes whose tier 0 exists and whose visibility condition does not hold for
    // the hero (an empty condition holds, a condition id without a template does not; a node without a tier 0
    // stays).
    [[nodiscard]] virtual std::vector<std::string>
    GetAllVisibleNodeIdsForCharacter(std::string_view characterId) const = 0;

    // The number of tier templates of that hero and node (0 for a node without tiers).
    [[nodiscard]] virtual std::int32_t GetNumTiersForNode(std::string_view characterId,
                                                          std::string_view nodeId) const = 0;
};

} // namespace Ruvadi::Progression
