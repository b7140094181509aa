#pragma once
// The reward questions of the screens built before the economy (the reward overview's order, the villain spawn's
// preview), answered by the installed IRewardHelper. Without one (a run or test that boots no economy) every answer
// is an error saying so, which the caller logs. Main thread.
//
//     if (auto sorted = RewardHelper::GetSortedAwardedItemProtosByPriority(awards); !sorted)
//         s_log.Warning("{0}", sorted.Error().Message);   // awards stay in the order they came
//     auto items = RewardHelper::GetRewardsFromRewardOption(option, spawn.CrimeTypeId);

#include "core/Singleton.h"
#include "economy/api/IRewardHelper.h"

#include <optional>
#include <string>

namespace Ruvadi::Economy
{

class RewardHelper
{
public:
    [[nodiscard]] static Core::Result<std::vector<Protos::Rpc::AwardedItemProto>*>
    GetSortedAwardedItemProtosByPriority(std::vector<Protos::Rpc::AwardedItemProto>& awards)
    {
        if (const auto* helper = Core::Singleton<IRewardHelper>::Get()) // absent: no economy booted
            return helper->GetSortedAwardedItemProtosByPriority(awards);
        return Missing<std::vector<Protos::Rpc::AwardedItemProto>*>();
    }

    // extra: the crime type id or the gear category id the option's mapping kind needs; nothing for the others.
    [[nodiscard]] static Core::Result<IRewardHelper::BoxItems>
    GetRewardsFromRewardOption(const Protos::Gmt::RewardOptionProto& option, const std::optional<std::string>& extra)
    {
        const auto* helper = Core::Singleton<IRewardHelper>::Get(); // absent: no economy booted
        if (helper == nullptr)
            return Missing<IRewardHelper::BoxItems>();
        if (!extra)
            return helper->GetRewardsFromRewardOption(option, {});
        return helper->GetRewardsFromRewardOption(option, std::span<const std::string>(&*extra, 1));
    }

    [[nodiscard]] static Core::Result<std::vector<std::int32_t>>
    GetEncounterStarRewardList(const Protos::Inventory::PlayerVaultItem& vaultItem, int starsEarned,
                               const Protos::Common::EncounterSource& encounterSource)
    {
        if (const auto* helper = Core::Singleton<IRewardHelper>::Get()) // absent: no economy booted
            return helper->GetEncounterStarRewardList(vaultItem, starsEarned, encounterSource);
        return Missing<std::vector<std::int32_t>>();
    }

private:
    template <class T> static Core::Result<T> Missing()
    {
        return Core::Result<T>::Fail(Core::ErrorCode::NotFound, "no reward helper is installed");
    }
};

} // namespace Ruvadi::Economy
