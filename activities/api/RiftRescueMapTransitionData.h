#pragma once
// The transition data of a rift rescue: what a map transition carries into a rift rescue (the preload and finish
// events of the map): the character the transition shows, the chosen spawn's location, the consumables spent on the
// run (vault item id to amount, a copy of the caller's) and the run's charge cost. A plain value. Main thread only.
//
//     auto data = std::make_shared<RiftRescueMapTransitionData>("Vexa", location, consumables, 1);
//     Core::StaticCh<Map::EvtEncounterStartMapTransition>::Send({data});

#include "map/api/IEncounterTransitionData.h"
#include "platform/mirrin/ViewPoint.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace Ruvadi::Activities
{

class RiftRescueMapTransitionData final : public Map::IEncounterTransitionData
{
public:
    RiftRescueMapTransitionData(std::string riftRescueCharacter, const Corvane::Platform::Mirrin::Location& location,
                                std::map<std::string, std::int32_t> usedConsumables, std::int32_t chargeCost)
        : RiftRescueCharacter(std::move(riftRescueCharacter)), SelectedSpawnLocation(location),
          UsedConsumables(std::move(usedConsumables)), ChargeCost(chargeCost)
    {
    }

    [[nodiscard]] Protos::Gmt::EncounterProto::TypeOneofCase TargetEncounterType() const override
    {
        return Protos::Gmt::EncounterProto::TypeOneofCase::RefRrRiftRescue;
    }
    [[nodiscard]] std::string TransitionCharacter() const override { return RiftRescueCharacter; }

    std::string RiftRescueCharacter;
    Corvane::Platform::Mirrin::Location SelectedSpawnLocation;
    std::map<std::string, std::int32_t> UsedConsumables;
    std::int32_t ChargeCost = 0;
};

} // namespace Ruvadi::Activities
