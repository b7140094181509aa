#pragma once
// Text key of team-up screens. Fixed values; text keys and ids are case-sensitive and "{0}" marks a positional
// placeholder.

#include <string_view>

namespace Ruvadi::Core::Constants
{

struct TeamUpLocsConst
{
    static constexpr std::string_view PlayerNotInTeamUpLocsKey = "UI.TeamUp.txt_player_not_in_team_up";
};

} // namespace Ruvadi::Core::Constants
