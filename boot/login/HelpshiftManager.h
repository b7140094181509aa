#pragma once
// The game's support desk: installs the desk SDK at start-up, logs the player into the desk (code name, desk user
// id and, for provider logins, the account's e-mail address looked up on the server), and opens the FAQ with custom
// issue fields that describe the player, the login, the entry point and the state of every system. System
// "helpshift_manager" (no dependencies); installed as Singleton<IHelpshiftManager> by Create. The first template
// delivery of a run marks the player as logged in; a shutdown puts the desk back to "before login". Main thread.
//
//     Core::Singleton<IHelpshiftManager>::Require().ShowFaqs(HelpshiftManager::kMainMenuEntrypoint);

#include "boot/login/HelpshiftService.h"
#include "boot/login/api/IHelpshiftManager.h"
#include "core/ChList.h"
#include "core/ISystem.h"
#include "core/ISystemManager.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Boot::Login
{

class HelpshiftManager final : public IHelpshiftManager, public Core::ISystem
{
public:
    static constexpr const char* MANAGER_NAME = "helpshift_manager";
    // The entry point of every caller of the FAQ in this game.
    static constexpr const char* kMainMenuEntrypoint = "Logged-in_Main-Menu";
    static constexpr std::int32_t kListLoginAction = 600002;
    static constexpr std::int32_t kLookupTimeoutMs = 10000;
    static constexpr std::int32_t kLookupRetryDelayMs = 1000;

    // How the desk is told the player signed in, by the auth service's provider id.
    struct LoginTypeRow
    {
        std::string_view LoginType;
        bool LooksUpEmail = false;
        bool Recognised = true; // false: an unknown provider, shown as a guest after a warning
    };

    // The player and the moment the FAQ is opened for.
    struct FaqFields
    {
        std::string Codename;
        std::string Email;
        std::int32_t Level = 0;
        bool IsMinor = false;
        std::string LoginType;
        std::string Entrypoint;
        std::string HelpshiftUserId;
        std::string SystemStates;
    };

    // Ticket settings from the build; the app may point them elsewhere through Tickets().
    HelpshiftManager();
    explicit HelpshiftManager(Corvane::Crm::Helpshift::DeleteAccountTicketSettings ticketSettings);
    ~HelpshiftManager() override;
    HelpshiftManager(const HelpshiftManager&) = delete;
    HelpshiftManager& operator=(const HelpshiftManager&) = delete;

    static void Create();

    Core::RepeatCall Startup(float deltaTime) override;
    Core::RepeatCall Shutdown(float deltaTime) override;
    void AfterStartup() override {}
    void BeforeShutdown() override {}
    void Dispose() override;

    void Login() override;
    void ShowFaqs(std::string_view entrypoint) override;
    void helpshiftSessionBegan() { m_isHelpshiftOpen = true; }
    void helpshiftSessionEnded() { m_isHelpshiftOpen = false; }

    [[nodiscard]] bool IsInitDone() const { return m_helpshiftInitDone; }
    [[nodiscard]] bool IsPrelogin() const override { return m_isPrelogin; }
    [[nodiscard]] Corvane::Crm::Helpshift::HelpshiftService& Service() { return m_helpshiftService; }
    [[nodiscard]] Corvane::Crm::Helpshift::DeleteAccountTicketService* Tickets() override
    {
        return &m_helpshiftService.Tickets();
    }

    [[nodiscard]] static LoginTypeRow LoginTypeOf(std::string_view authProviderId);
    // Each system's name, a space, its status and ", " (also after the last).
    [[nodiscard]] static std::string SystemStatesText(const std::vector<Core::SystemStatusInfo>& systems);
    [[nodiscard]] static Corvane::Crm::Helpshift::HelpshiftMap CustomIssueFields(const FaqFields& fields);

private:
    using EmailCallback = std::function<void(HelpshiftManager& manager, const std::string& email)>;

    void Initialize();
    void LoginToDesk(const std::string& codename, const std::string& email, const std::string& helpshiftUserId);
    // Asks the server for the account's logins; the callback hears the first login's e-mail address ("" when there
    // is none, the server has no account linking, or the call was cancelled). A failed lookup is logged and calls
    // nothing; neither happens after the manager is gone or its start has ended.
    void GetUserAccountEmail(EmailCallback done);
    void Show(const FaqFields& fields);

    bool m_isHelpshiftOpen = false;
    bool m_helpshiftInitDone = false;
    bool m_isPrelogin = true;
    // Counts the starts, so an answer that arrives after a shutdown is recognised and dropped.
    std::int64_t m_generation = 0;
    Core::ChList m_ch;
    Corvane::Crm::Helpshift::HelpshiftService m_helpshiftService;
    // The server's answers hold it weakly: one that arrives after the manager is gone finds nothing.
    std::shared_ptr<HelpshiftManager*> m_self = std::make_shared<HelpshiftManager*>(this);
};

} // namespace Ruvadi::Boot::Login
