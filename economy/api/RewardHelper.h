#pragma once
// The order in which the reward screens list awarded items: by the rank of each item's vault item class, rank 1
// first. Ties, and the items that have no rank (not a vault item, no template, no class), keep the order they came in;
// the unranked ones go after every ranked one, so a gain the templates do not describe never pushes a known reward
// down the list. Reads the templates at the moment of asking; main thread.
//
//     RewardHelper::GetSortedAwardedItemProtosByPriority(results.Items);   // sorted in place, and returned

#include "core/Singleton.h"
#include "protocol/gamerpc/RewardSystemRpc.msg.h"
#include "protocol/heroes/VaultItem.msg.h"
#include "protocol/heroes/VaultItemClass.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"
#include "state/api/IGmtManager.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace Ruvadi::Economy
{

class RewardHelper
{
public:
    // The rank of the item's vault item class; nothing when it has none (see above) or no templates are installed.
    [[nodiscard]] static std::optional<std::int32_t> RewardPriority(const Protos::Rpc::AwardedItemProto& award)
    {
        const auto* templates = Core::Singleton<State::IGmtManager>::Get(); // none in a run without the templates
        using Kind = Protos::Inventory::RuvadiInventoryItemProto::TypeOneofCase;
        if (templates == nullptr || !award.Item || award.Item->TypeCase() != Kind::PlayerVaultItem)
            return std::nullopt;
        const auto* item = templates->TryGet<Protos::Gmt::VaultItemProto>(award.Item->PlayerVaultItem().RefViId);
        if (item == nullptr || item->RefVicClass.empty())
            return std::nullopt;
        const auto* itemClass = templates->TryGet<Protos::Gmt::VaultItemClassProto>(item->RefVicClass);
        if (itemClass == nullptr)
            return std::nullopt;
        return itemClass->Priority;
    }

    static std::vector<Protos::Rpc::AwardedItemProto>&
    GetSortedAwardedItemProtosByPriority(std::vector<Protos::Rpc::AwardedItemProto>& awards)
    {
        // Each rank is read once: the comparison must not go back to the templates for every pair.
        std::vector<std::pair<std::optional<std::int32_t>, std::size_t>> keys;
        keys.reserve(awards.size());
        for (std::size_t i = 0; i < awards.size(); ++i)
            keys.emplace_back(RewardPriority(awards[i]), i);
        std::stable_sort(keys.begin(), keys.end(),
                         [](const auto& a, const auto& b)
                         {
                             if (a.first.has_value() != b.first.has_value())
                                 return a.first.has_value();
                             return a.first.has_value() && *a.first < *b.first;
                         });
        std::vector<Protos::Rpc::AwardedItemProto> sorted;
        sorted.reserve(awards.size());
        for (const auto& key : keys)
            sorted.push_back(std::move(awards[key.second]));
        awards = std::move(sorted);
        return awards;
    }
};

} // namespace Ruvadi::Economy
