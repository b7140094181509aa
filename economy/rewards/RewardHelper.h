#pragma once
// The reward questions every feature that shows rewards asks, answered from the game-master templates alone: what a
// reward option, box, table or mapping can give (nested boxes expanded in place), how an awarded quantity splits into
// a base amount and one increment per earned star, in which order awarded items are shown and which vault item is
// the main reward. Stateless; reads the installed IGmtManager at the moment of asking; main thread. Log group
// "helpers.reward".
//
// Failures are values: a box that reaches itself, a missing nested box, a missing vault item template met during a
// sort and the star split's out-of-range cases give an error the caller logs; nothing throws.
//
//     auto sorted = RewardHelper::GetSortedAwardedItemProtosByPriority(results.Reward);   // sorted in place
//     if (!sorted)
//         s_log.Warning("{0}", sorted.Error().Message);
//     const auto steps = RewardHelper::GetEncounterStarRewardList(item, 3, source);       // base, then each star

#include "core/LogGroup.h"
#include "core/Result.h"
#include "protocol/core/EncounterCommon.msg.h"
#include "protocol/gamerpc/RewardSystemRpc.msg.h"
#include "protocol/gmt/RewardBoxItem.msg.h"
#include "protocol/gmt/RewardOption.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Economy::Rewards
{

class RewardHelper
{
public:
    using BoxItems = std::vector<Protos::Gmt::RewardBoxItemProto>;

    static constexpr std::string_view SpawnRewardScalingId = "SpawnRewardScaling";
    static constexpr std::string_view CampaignRewardScalingId = "CampaignRewardScaling";
    // How many nested boxes deep an expansion follows before it is an error: the templates nest two or three.
    static constexpr int kMaxNestedBoxDepth = 16;

    [[nodiscard]] static const Core::LogGroup& LogGroup();

    // Installs the reward lookup that economy/api's RewardHelper answers through, as Singleton<IRewardHelper>.
    static void Create();

    // Sorts awards in place by the awarded-item order (kind priority, then vault item class priority) and returns
    // them. Each award's key is read once before sorting; a vault item without a template is an error naming it,
    // and awards is then left as it was.
    [[nodiscard]] static Core::Result<std::vector<Protos::Rpc::AwardedItemProto>*>
    GetSortedAwardedItemProtosByPriority(std::vector<Protos::Rpc::AwardedItemProto>& listToSort);

    // listToSort flattened, then sorted by the reward-item order (the same order); listToSort is unchanged.
    [[nodiscard]] static Core::Result<BoxItems>
    GetSortedRewardItemProtosByPriority(std::span<const Protos::Gmt::RewardBoxItemProto> listToSort);

    // The items with every nested box expanded in place, depth first, in template order. A missing nested box, a box
    // that reaches itself (directly or through others) and a nesting deeper than kMaxNestedBoxDepth are errors naming
    // the box.
    [[nodiscard]] static Core::Result<BoxItems>
    FlattenNestedBoxList(std::span<const Protos::Gmt::RewardBoxItemProto> items);

    // The vault item's quantity as the base amount followed by each earned star's increment (stars adding nothing
    // have no entry); the entries sum to the quantity. Errors: a source other than spawn or campaign, more stars than
    // star scalars, a challenge level beyond the multipliers.
    [[nodiscard]] static Core::Result<std::vector<std::int32_t>>
    GetEncounterStarRewardList(const Protos::Inventory::PlayerVaultItem& vaultItem, int starsEarned,
                               const Protos::Common::EncounterSource& encounterSource);

    // The vault item shown as the main reward of the table, or nothing (missing table, no vault item, or an error met
    // on the way, which is logged).
    [[nodiscard]] static std::optional<Protos::Inventory::PlayerVaultItem>
    GetMainVaultItemRewardFromRewardTableId(std::string_view rewardTableId);

    // True when one of the awarded vault items belongs to a class with uiMainReward set.
    [[nodiscard]] static bool ShouldHaveMainReward(std::span<const Protos::Rpc::AwardedItemProto> sortedRewardList);

    // What the option can give, flattened. additionalData's first element is the crime type id (mapping kind 4) or
    // the gear category id (kind 5); the others are ignored. Missing and empty ids give an empty list with a warning.
    [[nodiscard]] static Core::Result<BoxItems>
    GetRewardsFromRewardOption(const Protos::Gmt::RewardOptionProto& rewardOptionProto,
                               std::span<const std::string> additionalData);

    // The lookups the option dispatches to, public for the screens that hold an id of their own.
    [[nodiscard]] static Core::Result<BoxItems> GetRewardBoxItemListFromRewardBoxId(std::string_view rewardBoxId);
    [[nodiscard]] static Core::Result<BoxItems> GetRewardBoxItemListFromRewardTableId(std::string_view rewardTableId);
    [[nodiscard]] static Core::Result<BoxItems>
    GetRewardBoxItemListFromCrimeTypeMappingId(std::string_view crimeTypeMappingId, std::string_view crimeTypeId);
    [[nodiscard]] static Core::Result<BoxItems>
    GetRewardBoxItemListFromGearCategoryMappingId(std::string_view gearCategoryRewardMappingId,
                                                  std::string_view gearCategoryId);

    // The kind priority of a record: PlayerCharacter 2, PlayerVaultItem 1, every other kind 0 (higher shown first).
    [[nodiscard]] static int GetItemTypePriority(const Protos::Inventory::RuvadiInventoryItemProto& item);
};

} // namespace Ruvadi::Economy::Rewards
