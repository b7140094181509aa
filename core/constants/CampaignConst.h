#pragma once
// Kinds of campaign mission nodes. Fixed values; text keys and ids are case-sensitive and "{0}" marks a positional
// placeholder.

#include <string_view>

namespace Ruvadi::Core::Constants
{

struct CampaignConst
{
    static constexpr std::string_view CinematicMission = "Cinematic";
    static constexpr std::string_view CombatMission = "Combat";
    static constexpr std::string_view RiftRescueMission = "RiftRescue";
    static constexpr std::string_view TaskMission = "Task";
};

} // namespace Ruvadi::Core::Constants
