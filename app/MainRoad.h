#pragma once
// The main road after login: once the session is authorised it lets the game-state systems start (the placeholder
// "auth_manager" comes up), and it ends when every system of the signed-in game is up: the player, the templates,
// the clock, the inventory with its first whole inventory, the settings and the push listener. The game calls
// belong to those managers; the road makes none itself. Main thread.

#include <memory>

namespace Corvane::Platform::Mirrin
{
class IAuthManager;
}

namespace Ruvadi::App
{

class MainRoad
{
public:
    MainRoad();
    ~MainRoad();
    MainRoad(const MainRoad&) = delete;
    MainRoad& operator=(const MainRoad&) = delete;

    // Borrows the session's auth manager (it outlives the road) and waits for the session to be authorised.
    void Start(Corvane::Platform::Mirrin::IAuthManager& auth);
    // How many systems of the signed-in game are up (none before the session is authorised).
    [[nodiscard]] int StepsDone() const;
    // Whether the session was authorised and every system of the signed-in game is up.
    [[nodiscard]] bool IsDone() const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};

} // namespace Ruvadi::App
