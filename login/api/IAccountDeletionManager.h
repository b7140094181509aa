#pragma once
// The game's entry to the account deletion: the settings screen asks for it, the player answers the platform's
// deletion screens, and the player is logged out when they close. Installed at boot as
// Singleton<IAccountDeletionManager> (login/game/AccountDeletionManager); main thread only.
//
//     if (auto* deletion = Core::Singleton<IAccountDeletionManager>::Get())
//         deletion->LaunchAccountDeletionProcess();

namespace Corvane::Platform::DeleteAccount
{
class DeleteAccountManager;
struct DeleteAccountResult;
} // namespace Corvane::Platform::DeleteAccount

namespace Ruvadi::Engine
{
template <typename... Args> class UiEvent;
}

namespace Ruvadi::Login
{

class IAccountDeletionManager
{
public:
    virtual ~IAccountDeletionManager() = default;
    // Starts a deletion conversation; ignored (with a warning) until the deletion screens have loaded.
    virtual void LaunchAccountDeletionProcess() = 0;
    // Whether the deletion screens have loaded, so that a launch starts a conversation.
    [[nodiscard]] virtual bool TemplateLoaded() const = 0;
    // The conversation that runs (none between conversations), for the screens' player to answer.
    [[nodiscard]] virtual Corvane::Platform::DeleteAccount::DeleteAccountManager* ActiveFlow() const = 0;
    // Raised with each conversation's result, before the logout; a failed conversation raises nothing.
    [[nodiscard]] virtual Engine::UiEvent<const Corvane::Platform::DeleteAccount::DeleteAccountResult&>&
    OnDeletionResult() = 0;
};

} // namespace Ruvadi::Login
