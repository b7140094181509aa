#pragma once
// The training manager ("training_mgr") until the progression's training screens land: the training trees as the
// templates give them (the node tiers by hero, node and index), and completing a tier through the game server's
// COMPLETE_TRAINING_NODE_TIER call, whose reply delta brings the tier's reward. A success status runs onSuccess;
// any other status, a failed call or a call that cannot be sent runs onFailure (logged). Installed by a boot method
// under ITrainingManager; main thread only.

#include "progression/api/ITrainingManager.h"
#include "progression/api/TemplateTrainingManager.h"

#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::App
{

class TrainingManagerStandIn final : public Progression::ITrainingManager
{
public:
    static constexpr const char* kSystemName = "training_mgr";

    static void Create();

    [[nodiscard]] std::vector<std::string> GetAllAvatarItemsForCharacter(std::string_view heroId) const override
    {
        return m_templates.GetAllAvatarItemsForCharacter(heroId);
    }
    [[nodiscard]] std::vector<std::string> GetAllAvatarItemsNodeIdsForCharacter(std::string_view heroId) const override
    {
        return m_templates.GetAllAvatarItemsNodeIdsForCharacter(heroId);
    }
    [[nodiscard]] const Protos::Gmt::TrainingNodeTierProto*
    GetTrainingNodeTier(std::string_view heroId, std::string_view nodeId, int tierIndex) const override
    {
        return m_templates.GetTrainingNodeTier(heroId, nodeId, tierIndex);
    }
    void CompleteTier(const std::string& heroId, const std::string& nodeId, int tierIndex,
                      std::function<void()> onSuccess, TierFailure onFailure) override;

private:
    Progression::TemplateTrainingManager m_templates;
};

} // namespace Ruvadi::App
