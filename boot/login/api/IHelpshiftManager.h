#pragma once
// The customer-support desk as the game calls it: logs the player into the desk (code name, desk user id and, for a
// provider login, the account's e-mail address) and opens its FAQ screen for an entry point. Installed as
// Singleton<IHelpshiftManager> at boot (boot/login/HelpshiftManager); a caller that finds none (a test, a build
// without the desk) skips it. Main thread only.
//
//     if (auto* desk = Core::Singleton<IHelpshiftManager>::Get())
//         desk->ShowFaqs("Logged-in_Main-Menu");

#include <string_view>

namespace Corvane::Crm::Helpshift
{
class DeleteAccountTicketService;
}

namespace Ruvadi::Boot::Login
{

class IHelpshiftManager
{
public:
    virtual ~IHelpshiftManager() = default;
    // Logs the player in with what the player manager holds; before the player is logged in, with empty values.
    virtual void Login() = 0;
    // Opens the FAQ with the custom issue fields of the player and the entry point; nothing while the desk is open
    // or not installed.
    virtual void ShowFaqs(std::string_view entrypoint) = 0;
    // Whether the desk still holds the user of before the login (no player logged into it yet).
    [[nodiscard]] virtual bool IsPrelogin() const = 0;
    // The service the desk files its tickets with (settings from the build; the app may point them elsewhere);
    // none for a desk that files no tickets.
    [[nodiscard]] virtual Corvane::Crm::Helpshift::DeleteAccountTicketService* Tickets() { return nullptr; }
};

} // namespace Ruvadi::Boot::Login
