#pragma once
// The order in which the reward screens list awarded items: by the rank of each item's vault item class, rank 1
// first. Ties, and the items that have no rank (not a vault item, no template, no class), keep the order they came in;
// the unranked ones go after every ranked one, so a gain the templates do not describe never pushes a known reward
// down the list. And the items a reward option offers, for the screens that preview an encounter's rewards. Reads the
// templates at the moment of asking; main thread.
//
//     RewardHelper::GetSortedAwardedItemProtosByPriority(results.Items);   // sorted in place, and returned
//     const auto items = RewardHelper::GetRewardsFromRewardOption(option, spawn.CrimeTypeId);

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "protocol/gamerpc/RewardSystemRpc.msg.h"
#include "protocol/gmt/RewardBox.msg.h"
#include "protocol/gmt/RewardBoxItem.msg.h"
#include "protocol/gmt/RewardOption.msg.h"
#include "protocol/gmt/RewardTable.msg.h"
#include "protocol/heroes/VaultItem.msg.h"
#include "protocol/heroes/VaultItemClass.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"
#include "state/api/IGmtManager.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Ruvadi::Economy
{

class RewardHelper
{
public:
    // How deep nested boxes are followed: a box that reaches itself through its entries ends there.
    static constexpr int kMaxNestedBoxDepth = 8;

    [[nodiscard]] static const Core::LogGroup& Log()
    {
        static const Core::LogGroup& s_log = Core::LogGroup::Create("economy.reward_helper", Core::LogLevel::Error);
        return s_log;
    }

    // The items the option offers: a reward box's items with nested boxes flattened; a reward table's standard
    // (level 2) entry's box's items. A crime-type mapping needs a crime type id as the extra value and a
    // gear-category mapping a gear category id (else a Warning and nothing); the client holds no mapping templates,
    // so either gives nothing further. Any other option gives nothing.
    [[nodiscard]] static std::vector<Protos::Gmt::RewardBoxItemProto>
    GetRewardsFromRewardOption(const Protos::Gmt::RewardOptionProto& option, const std::optional<std::string>& extra)
    {
        using Kind = Protos::Gmt::RewardOptionProto::RewardTypeOneofCase;
        std::vector<Protos::Gmt::RewardBoxItemProto> items;
        switch (option.RewardTypeCase())
        {
        case Kind::RefRbRewardBoxId:
            AppendBox(option.RefRbRewardBoxId(), items, 0);
            break;
        case Kind::RefRtRewardTableId:
            if (const auto* templates = Core::Singleton<State::IGmtManager>::Get()) // none: no templates, no items
                if (const auto* table = templates->TryGet<Protos::Gmt::RewardTableProto>(option.RefRtRewardTableId()))
                    for (const auto& entry : table->Rewards)
                        if (entry.Level == Protos::Rpc::SuccessLevel::SUCCESSLEVEL_STANDARD && entry.Reward.HasValue())
                        {
                            AppendBox(entry.Reward->RefRbRewardBoxId, items, 0);
                            break;
                        }
            break;
        case Kind::RefCtrpCrimeTypeToRewardMappingId:
            if (!extra || extra->empty())
                Log().Warning("[GetRewardsFromRewardOption] Crime type mapping {0} needs a crime type id",
                              option.RefCtrpCrimeTypeToRewardMappingId());
            break;
        case Kind::RefGcrpGearCategoryToRewardMappingId:
            if (!extra || extra->empty())
                Log().Warning("[GetRewardsFromRewardOption] Gear category mapping {0} needs a gear category id",
                              option.RefGcrpGearCategoryToRewardMappingId());
            break;
        default:
            break;
        }
        return items;
    }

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

private:
    static void AppendBox(std::string_view boxId, std::vector<Protos::Gmt::RewardBoxItemProto>& items, int depth)
    {
        const auto* templates = Core::Singleton<State::IGmtManager>::Get(); // none: no templates, no items
        if (templates == nullptr || depth > kMaxNestedBoxDepth)
            return;
        const auto* box = templates->TryGet<Protos::Gmt::RewardBoxProto>(boxId);
        if (box == nullptr)
            return;
        using Entry = Protos::Gmt::RewardBoxItemProto::RewardTypeOneofCase;
        for (const auto& item : box->Items)
        {
            if (item.RewardTypeCase() == Entry::NestedBox)
                AppendBox(item.NestedBox().RefRbBoxId, items, depth + 1);
            else
                items.push_back(item);
        }
    }
};

} // namespace Ruvadi::Economy
