/*
 * Reads one server switch from the settings as they stand at the moment of the call, keeping
 * nothing between calls.
 */
#include "state/KillSwitchUtil.h"

#include "core/Singleton.h"
#include "state/api/ISettingsManager.h"

#include <string>

namespace Ruvadi::State
{

bool KillSwitchUtil::IsKillSwitchActive(std::string_view killSwitchKey)
{
    const auto* manager = Core::Singleton<ISettingsManager>::Get(); // Get: without it every switch is off
    const auto* settings = manager == nullptr ? nullptr : manager->GetSettings();
    if (settings == nullptr || !settings->KillSwitchSettings)
        return false;
    // The map is searched with a std::string, so the view needs no terminating null.
    const auto* value = settings->KillSwitchSettings->SwitchesMap.Find(std::string(killSwitchKey));
    return value != nullptr && *value;
}

} // namespace Ruvadi::State
