#pragma once
// The support desk client over the desk SDK of the service locator (IHelpshiftSdk): installs it once with the
// config's Android app id, domain and install flags, passes the FAQ, conversation, login and push calls on with
// their maps, and files delete-account tickets through its ticket service. One per process (the support desk
// manager's). Calls that need the SDK throw std::logic_error before the installation; Logout and
// ClearAnonymousUser do nothing then. Main thread only.
//
//     HelpshiftService desk(DeleteAccountTicketSettings::FromBuild());
//     desk.Init(config);
//     desk.ShowFaqs(true, fields);

#include "boot/login/DeleteAccountTicketService.h"
#include "boot/login/IHelpshiftService.h"

namespace Corvane::Crm::Helpshift
{

class IHelpshiftSdk;

class HelpshiftService final : public IHelpshiftService
{
public:
    explicit HelpshiftService(DeleteAccountTicketSettings ticketSettings);
    HelpshiftService(const HelpshiftService&) = delete;
    HelpshiftService& operator=(const HelpshiftService&) = delete;

    // The SDK is taken from the service locator at the first call; it throws when none is installed there, or
    // passes on the SDK's failure, and a later call tries again. Once installed, later calls change nothing.
    void Init(const IHelpshiftConfig& helpshiftConfig) override;
    void RegisterDeviceToken(const std::string& deviceToken) override;
    void ShowFaqs(bool enableContactUs, const std::optional<HelpshiftMap>& customIssueFields) override;
    void ShowFaqSection(const std::string& sectionPublishId, bool enableContactUs,
                        const std::optional<HelpshiftMap>& customIssueFields) override;
    void ShowSingleFaq(const std::string& questionPublishId, bool enableContactUs,
                       const std::optional<HelpshiftMap>& customIssueFields) override;
    void ShowConversation(const HelpshiftMap& configMap) override;
    void RequestUnreadMessagesCount(bool isAsync) override;
    void HandlePushNotifications(const HelpshiftMap& pushNotificationData) override;
    void Login(const std::string& identifier, const std::string& email) override;
    void Login(const std::string& identifier, const std::string& email, const std::string& name) override;
    void Login(const std::string& identifier, const std::string& email, const std::string& name,
               const std::string& authToken) override;
    void Logout() override;
    void ClearAnonymousUser(bool clearAnonymousUser) override;
    void CreateDeleteAccountTicket(const std::string& email, const std::string& username,
                                   const std::string& languageShortCode, const std::string& productName,
                                   DeleteAccountResponseHandler responseHandler, bool isDevAccount) override;

    [[nodiscard]] bool IsInstalled() const { return m_installed; }
    [[nodiscard]] DeleteAccountTicketService& Tickets() { return m_tickets; }

    // The map the FAQ screens get: "enableContactUs" "ALWAYS" or "NEVER", and "customIssueFields" when given.
    [[nodiscard]] static HelpshiftMap FaqMap(bool enableContactUs,
                                             const std::optional<HelpshiftMap>& customIssueFields);

private:
    [[nodiscard]] IHelpshiftSdk& Sdk() const;

    bool m_installed = false; // the installation succeeded
    DeleteAccountTicketService m_tickets;
};

} // namespace Corvane::Crm::Helpshift
