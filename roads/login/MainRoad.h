#pragma once
// The main road after login: it begins on the login system's EvtPlayerLogin and ends when every system of the
// signed-in game is up: the login system, the player, the templates, the clock, the inventory with its first whole
// inventory, the settings and the push listener. The game calls belong to those managers; the road makes none
// itself. Main thread.

#include "core/ChList.h"

namespace Ruvadi::App
{

class MainRoad
{
public:
    // Waits for the player's login from now on.
    void Start();
    // How many systems of the signed-in game are up (none before the login).
    [[nodiscard]] int StepsDone() const;
    // Whether the player logged in and every system of the signed-in game is up.
    [[nodiscard]] bool IsDone() const;
    // EvtPlayerLogin events seen so far.
    [[nodiscard]] int Logins() const { return m_logins; }

private:
    struct Progress
    {
        int Up = 0;    // systems that wait for a session and are up
        int Total = 0; // systems that wait for a session
    };
    [[nodiscard]] Progress Count() const;

    int m_logins = 0;
    Core::ChList m_subscription;
};

} // namespace Ruvadi::App
