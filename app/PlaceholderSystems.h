#pragma once
// Systems of subsystems not built yet that the boot chain names as dependencies: each is registered under its name
// with its dependencies and is up at once. Here "ui_manager" (no dependency), which the quest givers wait for. Beside
// them the systems that wait for a session, for the run's end condition. Main thread only.

#include <array>
#include <string_view>

namespace Ruvadi::App
{

class PlaceholderSystems
{
public:
    // The boot method: registers the placeholders and keeps them in the locator.
    static void Create();

    // The systems that cannot come up without a logged-in player: the login system and every system of the boot
    // table that waits for it, directly or through another.
    [[nodiscard]] static bool IsSessionSystem(std::string_view name);
    static constexpr std::array<std::string_view, 15> kSessionSystems = {
        "auth_manager",        "player_manager",      "gmt_manager",
        "clock_manager",       "inventory_manager",   "inventorydata_manager",
        "settings_manager",    "sas_update_listener", "roster_manager",
        "telemetry_manager",   "appsflyer_manager",   "message_manager",
        "quest_giver_manager", "faction_manager",     "shared_login_token_provider_manager",
    };
};

} // namespace Ruvadi::App
