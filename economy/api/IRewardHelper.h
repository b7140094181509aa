#pragma once
// The reward lookup as the folders built before the economy reach it: the presentation order of awarded items, what
// a reward option can give, the per-star split of an encounter reward and nested boxes flattened. The economy's
// reward helper installs the one implementation as Singleton<IRewardHelper> at boot; callers go through the static
// RewardHelper beside this file. Failures are values. Main thread only.

#include "core/Result.h"
#include "protocol/core/EncounterCommon.msg.h"
#include "protocol/gamerpc/RewardSystemRpc.msg.h"
#include "protocol/gmt/RewardBoxItem.msg.h"
#include "protocol/gmt/RewardOption.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Ruvadi::Economy
{

class IRewardHelper
{
public:
    using BoxItems = std::vector<Protos::Gmt::RewardBoxItemProto>;

    virtual ~IRewardHelper() = default;

    // Sorts awards in place (characters, then vault items by class priority, then the rest); on an error awards is
    // left as it was.
    [[nodiscard]] virtual Core::Result<std::vector<Protos::Rpc::AwardedItemProto>*>
    GetSortedAwardedItemProtosByPriority(std::vector<Protos::Rpc::AwardedItemProto>& awards) const = 0;
    // The option's items, flattened; additionalData's first element is the crime type or gear category id.
    [[nodiscard]] virtual Core::Result<BoxItems>
    GetRewardsFromRewardOption(const Protos::Gmt::RewardOptionProto& option,
                               std::span<const std::string> additionalData) const = 0;
    // The base amount, then each earned star's increment.
    [[nodiscard]] virtual Core::Result<std::vector<std::int32_t>>
    GetEncounterStarRewardList(const Protos::Inventory::PlayerVaultItem& vaultItem, int starsEarned,
                               const Protos::Common::EncounterSource& encounterSource) const = 0;
    [[nodiscard]] virtual Core::Result<BoxItems>
    FlattenNestedBoxList(std::span<const Protos::Gmt::RewardBoxItemProto> items) const = 0;
};

} // namespace Ruvadi::Economy
