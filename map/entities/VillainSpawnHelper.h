#pragma once
// The rewards a map spawn's encounter offers, for the villain spawn overview: the items of the spawn source's reward
// option, looked up for the spawn's gear category or crime type when the option maps by one. Fails soft: a missing
// source, a source that is no spawn and a spawn without a reward option each give an empty list and one Warning.
// Main thread only.
//
//     const auto rewards = VillainSpawnHelper::GetVillainSpawnRewards(&wrapper);

#include "core/LogGroup.h"
#include "protocol/gmt/RewardBoxItem.msg.h"
#include "state/api/EncounterSourceWrapper.h"

#include <vector>

namespace Ruvadi::Map::Entities
{

class VillainSpawnHelper
{
public:
    // "helpers.villain_spawn", from Error.
    [[nodiscard]] static const Core::LogGroup& Log();

    // Null: the screen has no encounter source.
    [[nodiscard]] static std::vector<Protos::Gmt::RewardBoxItemProto>
    GetVillainSpawnRewards(const State::EncounterSourceWrapper* encounterSourceWrapper);
};

} // namespace Ruvadi::Map::Entities
