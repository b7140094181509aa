#pragma once
// Whether the server has switched a feature off: a switch is on only when the settings manager is installed,
// holds settings, and their switch map holds the key with the value true. Never fails. Main thread only.
//
//     if (KillSwitchUtil::IsKillSwitchActive(KillSwitchConst::HEROIC_CHOICE_KILLSWITCH)) return;

#include <string_view>

namespace Ruvadi::State
{

class KillSwitchUtil
{
public:
    [[nodiscard]] static bool IsKillSwitchActive(std::string_view killSwitchKey);
};

} // namespace Ruvadi::State
