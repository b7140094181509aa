#pragma once
// Text keys of the mission screens. Fixed values; text keys and ids are case-sensitive and "{0}" marks a positional
// placeholder.

#include <string_view>

namespace Ruvadi::Core::Constants
{

struct MissionLocsConst
{
    static constexpr std::string_view MissionSceneTitleLocsKey = "UI.Mission.mission_scene_title";
    static constexpr std::string_view DailyObjectivesLabelLocsKey = "UI.Mission.daily_objectives_label";
};

} // namespace Ruvadi::Core::Constants
