#pragma once
// The systems that wait for a session, for the run's end condition. (The placeholder systems of subsystems not built
// yet went once each subsystem's own system arrived: "prelogin_telemetry_manager" is the telemetry's.) Main thread
// only.

#include <array>
#include <string_view>

namespace Ruvadi::App
{

class PlaceholderSystems
{
public:
    // The systems that cannot come up without a logged-in player: the login system and every system of the boot
    // table that waits for it, directly or through another.
    [[nodiscard]] static bool IsSessionSystem(std::string_view name);
    static constexpr std::array<std::string_view, 9> kSessionSystems = {
        "auth_manager",          "player_manager",   "gmt_manager",         "clock_manager",  "inventory_manager",
        "inventorydata_manager", "settings_manager", "sas_update_listener", "roster_manager",
    };
};

} // namespace Ruvadi::App
