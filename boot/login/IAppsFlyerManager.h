#pragma once
// Starts mobile attribution once the player is logged in and the game is ready (the login scene calls it once
// per login scene). Installed by the boot; main thread.

namespace Ruvadi::Boot::Login
{

class IAppsFlyerManager
{
public:
    virtual ~IAppsFlyerManager() = default;
    virtual void Initialize() = 0;
};

} // namespace Ruvadi::Boot::Login
