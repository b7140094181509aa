#pragma once
// Stand-ins for the two session systems the game-state managers wait for, until the boot chain builds the real
// ones: "mirrin_manager" is up at once (the plug-in is installed before any system starts), "auth_manager" is up
// once the session has been authorised in this run (the main road tells it), or once the systems stop. A run without a
// session leaves "auth_manager" and the systems after it starting. Main thread only.

#include "core/ISystem.h"

#include <array>
#include <string_view>

namespace Ruvadi::App
{

class SessionPlaceholders
{
public:
    // The boot method: registers and installs both systems; the authorisation of an earlier run is forgotten.
    static void Create();
    // The session is authorised: "auth_manager" comes up at its next start step. Nothing before Create.
    static void MarkAuthorized();
    // Empties the locator's slot (the services owner, after the system manager went).
    static void Clear();

    // The systems that cannot come up without an authorised session: the placeholder "auth_manager" and every
    // system of the boot table that waits for it, directly or through another.
    [[nodiscard]] static bool IsSessionSystem(std::string_view name);
    static constexpr std::array<std::string_view, 9> kSessionSystems = {
        "auth_manager",          "player_manager",   "gmt_manager",         "clock_manager",  "inventory_manager",
        "inventorydata_manager", "settings_manager", "sas_update_listener", "roster_manager",
    };
};

} // namespace Ruvadi::App
