#pragma once
// The support desk's SDK as this client calls it: installation, the FAQ screens by kind, the conversation, the
// user's login and logout, clearing the anonymous user, push data and token, the unread count. The SDK itself is
// outside the client; this machine has none, so the boot code installs the recorder (RecordingHelpshiftSdk) in the
// service locator under this interface. Main thread only; every call may throw, and its caller catches.

#include "boot/login/HelpshiftValue.h"

#include <string>

namespace Corvane::Crm::Helpshift
{

class IHelpshiftSdk
{
public:
    virtual ~IHelpshiftSdk() = default;

    virtual void Install(const std::string& appId, const std::string& domainName, const HelpshiftMap& installMap) = 0;
    virtual void ShowFAQs(const HelpshiftMap& config) = 0;
    virtual void ShowFAQSection(const std::string& sectionPublishId, const HelpshiftMap& config) = 0;
    virtual void ShowSingleFAQ(const std::string& questionPublishId, const HelpshiftMap& config) = 0;
    virtual void ShowConversation(const HelpshiftMap& config) = 0;
    virtual void RequestUnreadMessageCount(bool shouldFetchFromServer) = 0;
    virtual void HandlePushNotification(const HelpshiftMap& pushData) = 0;
    virtual void RegisterPushToken(const std::string& deviceToken) = 0;
    virtual void Login(const HelpshiftMap& userData) = 0;
    virtual void Logout() = 0;
    virtual void ClearAnonymousUserOnLogin(bool clearAnonymousUser) = 0;
};

} // namespace Corvane::Crm::Helpshift
