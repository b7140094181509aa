#pragma once
// The game's entry to the account deletion: the settings screen asks for it, the player answers the platform's
// deletion screens, and the player is logged out when they close. Installed at boot as
// Singleton<IAccountDeletionManager> (login/game/AccountDeletionManager); main thread only.
//
//     if (auto* deletion = Core::Singleton<IAccountDeletionManager>::Get())
//         deletion->LaunchAccountDeletionProcess();

namespace Ruvadi::Login
{

class IAccountDeletionManager
{
public:
    virtual ~IAccountDeletionManager() = default;
    // Starts a deletion conversation; ignored (with a warning) until the deletion screens have loaded.
    virtual void LaunchAccountDeletionProcess() = 0;
};

} // namespace Ruvadi::Login
