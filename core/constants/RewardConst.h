#pragma once
// Star range, reward-scaling template ids, chest asset ids and text keys of rewards. Fixed values; text keys and ids
// are case-sensitive and "{0}" marks a positional placeholder.

#include <cstdint>
#include <string_view>

namespace Ruvadi::Core::Constants
{

struct RewardConst
{
    static constexpr std::int32_t MinStars = 0;
    static constexpr std::int32_t MaxStars = 3;
    static constexpr std::string_view SpawnRewardScalingId = "SpawnRewardScaling";
    static constexpr std::string_view CampaignRewardScalingId = "CampaignRewardScaling";
    static constexpr std::string_view RewardChestClosedAssetId = "icons_chest_blue_1";
    static constexpr std::string_view RewardChestOpenAssetId = "icons_chest_blue_2";
    static constexpr std::string_view RewardsHeaderLocsKey = "UI.Rewards.RewardsHeader";
    static constexpr std::string_view RewardsCollectLocsKey = "UI.Rewards.CollectRewards";
};

} // namespace Ruvadi::Core::Constants
