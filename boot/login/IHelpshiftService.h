#pragma once
// The support desk client: installs the desk SDK once, opens its FAQ and conversation screens, logs a user in and
// out, forwards push data, and files delete-account tickets with the maker's ticket service. The game's support
// desk manager is its one user. Main thread only.

#include "boot/login/HelpshiftValue.h"

#include <functional>
#include <optional>
#include <string>

namespace Corvane::Crm::Helpshift
{

class IHelpshiftConfig;

// success (the ticket was created), and the service's answer text ("" after a connection error).
using DeleteAccountResponseHandler = std::function<void(bool success, const std::string& text)>;

class IHelpshiftService
{
public:
    virtual ~IHelpshiftService() = default;

    virtual void Init(const IHelpshiftConfig& helpshiftConfig) = 0;
    virtual void RegisterDeviceToken(const std::string& deviceToken) = 0;
    // customIssueFields: each key maps to a pair [field type, value]; none sends the FAQ map without fields.
    virtual void ShowFaqs(bool enableContactUs, const std::optional<HelpshiftMap>& customIssueFields) = 0;
    virtual void ShowFaqSection(const std::string& sectionPublishId, bool enableContactUs,
                                const std::optional<HelpshiftMap>& customIssueFields) = 0;
    virtual void ShowSingleFaq(const std::string& questionPublishId, bool enableContactUs,
                               const std::optional<HelpshiftMap>& customIssueFields) = 0;
    virtual void ShowConversation(const HelpshiftMap& configMap) = 0;
    virtual void RequestUnreadMessagesCount(bool isAsync) = 0;
    virtual void HandlePushNotifications(const HelpshiftMap& pushNotificationData) = 0;
    virtual void Login(const std::string& identifier, const std::string& email) = 0;
    virtual void Login(const std::string& identifier, const std::string& email, const std::string& name) = 0;
    virtual void Login(const std::string& identifier, const std::string& email, const std::string& name,
                       const std::string& authToken) = 0;
    virtual void Logout() = 0;
    virtual void ClearAnonymousUser(bool clearAnonymousUser) = 0;
    // The handler may be empty.
    virtual void CreateDeleteAccountTicket(const std::string& email, const std::string& username,
                                           const std::string& languageShortCode, const std::string& productName,
                                           DeleteAccountResponseHandler responseHandler, bool isDevAccount) = 0;
};

} // namespace Corvane::Crm::Helpshift
