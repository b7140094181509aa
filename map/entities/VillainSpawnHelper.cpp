/*
 * Narrows an encounter source step by step to a reward list. Wrapper, source kind and reward
 * option are checked in that order, since each is read through the one before. The lookup itself
 * is left to RewardHelper, and its failure is logged and turned into an empty list like the
 * others.
 */
#include "map/entities/VillainSpawnHelper.h"

#include "economy/api/RewardHelper.h"

#include <optional>
#include <string>
#include <utility>

namespace Ruvadi::Map::Entities
{

const Core::LogGroup& VillainSpawnHelper::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("helpers.villain_spawn", Core::LogLevel::Error);
    return s_log;
}

std::vector<Protos::Gmt::RewardBoxItemProto>
VillainSpawnHelper::GetVillainSpawnRewards(const State::EncounterSourceWrapper* encounterSourceWrapper)
{
    if (encounterSourceWrapper == nullptr)
    {
        Log().Warning("[GetVillainSpawnRewards] Can't get reward box item list. EncounterSource is null");
        return {};
    }
    const auto& source = encounterSourceWrapper->EncounterSource;
    // The case is tested before Spawn() is read, so a source of another kind never gets that far.
    if (source.SourceTypeCase() != Protos::Common::EncounterSource::SourceTypeOneofCase::Spawn)
    {
        Log().Warning("[GetVillainSpawnRewards] Can't get reward box item list. EncounterSource.Spawn data is null");
        return {};
    }
    const auto& spawn = source.Spawn();
    if (!spawn.RewardOption.HasValue())
    {
        Log().Warning("[GetVillainSpawnRewards] Can't get reward box item list. EncounterSource.Spawn reward option "
                      "data is null");
        return {};
    }
    const auto& option = *spawn.RewardOption;
    using Kind = Protos::Gmt::RewardOptionProto::RewardTypeOneofCase;
    // Stays without a value for option kinds that do not map by gear category or crime type.
    std::optional<std::string> extra;
    if (option.RewardTypeCase() == Kind::RefGcrpGearCategoryToRewardMappingId)
        extra = spawn.GearCategoryId;
    else if (option.RewardTypeCase() == Kind::RefCtrpCrimeTypeToRewardMappingId)
        extra = spawn.CrimeTypeId;
    auto items = Economy::RewardHelper::GetRewardsFromRewardOption(option, extra);
    if (!items)
    {
        Log().Warning("[GetVillainSpawnRewards] Can't get reward box item list. {0}", items.Error().Message);
        return {};
    }
    // The result is a local about to go, so its list is moved out rather than copied.
    return std::move(*items);
}

} // namespace Ruvadi::Map::Entities
