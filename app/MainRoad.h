#pragma once
// The main road's first server calls once the session is authorised: settings download, get-or-create player,
// code name, the paged template download, the inventory and the player's location, each request and reply printed
// on one line, all through the game RPC client (IGameRpc). Until the game's inventory manager exists, the road
// holds the client's two inventory hooks itself and prints each delta. Main thread.

#include <cstdint>
#include <memory>
#include <string>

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
    // The steps answered so far.
    [[nodiscard]] int StepsDone() const;
    // Whether the last call of the road has been answered.
    [[nodiscard]] bool IsDone() const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};

} // namespace Ruvadi::App
