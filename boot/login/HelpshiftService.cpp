/*
 * Wraps the desk SDK behind one installation check and builds the text maps it takes. Init must
 * succeed first; after that, each call fetches the SDK through Sdk(), which throws if it can't be
 * used, and hands it a map. Logout and ClearAnonymousUser make the same check themselves and
 * quietly skip the call. Delete-account tickets go to m_tickets and don't involve the SDK.
 */
#include "boot/login/HelpshiftService.h"

#include "boot/login/IHelpshiftConfig.h"
#include "boot/login/IHelpshiftSdk.h"
#include "core/Singleton.h"

#include <stdexcept>
#include <utility>

namespace Corvane::Crm::Helpshift
{
namespace
{
// The install map carries its flags as the words "yes" and "no", since HelpshiftValue has no
// boolean form.
HelpshiftValue YesNo(bool value)
{
    return HelpshiftValue(value ? "yes" : "no");
}
} // namespace

HelpshiftService::HelpshiftService(DeleteAccountTicketSettings ticketSettings) : m_tickets(std::move(ticketSettings)) {}

void HelpshiftService::Init(const IHelpshiftConfig& helpshiftConfig)
{
    // A repeated call is ignored even if it brings a different config; the first successful
    // installation stands.
    if (m_installed)
        return;
    auto* sdk = Ruvadi::Core::Singleton<IHelpshiftSdk>::Get(); // Get: absence throws below
    if (sdk == nullptr)
        throw std::logic_error("no support desk SDK in the service locator");
    const HelpshiftMap installMap{{"enableInAppNotification", YesNo(helpshiftConfig.EnableInAppNotification())},
                                  {"enableLogging", YesNo(helpshiftConfig.EnableLogging())}};
    sdk->Install(helpshiftConfig.AndroidAppId(), helpshiftConfig.DomainName(), installMap);
    // Only an installation that succeeded counts: after a failure the desk stays uninstalled and may be tried again.
    m_installed = true;
}

// Looks the SDK up again on each call and keeps no pointer, so an SDK removed from the locator
// after Init also ends in the exception. The manager's login and FAQ calls catch it and log a
// warning.
IHelpshiftSdk& HelpshiftService::Sdk() const
{
    auto* sdk = Ruvadi::Core::Singleton<IHelpshiftSdk>::Get(); // Get: absence throws below
    if (!m_installed || sdk == nullptr)
        throw std::logic_error("the support desk SDK is not installed");
    return *sdk;
}

// FaqMap(false, nullopt) gives just {"enableContactUs": "NEVER"}. A map that is given but empty
// still adds the "customIssueFields" key; only nullopt leaves it out.
HelpshiftMap HelpshiftService::FaqMap(bool enableContactUs, const std::optional<HelpshiftMap>& customIssueFields)
{
    HelpshiftMap map{{"enableContactUs", HelpshiftValue(enableContactUs ? "ALWAYS" : "NEVER")}};
    if (customIssueFields)
        map.emplace("customIssueFields", HelpshiftValue(*customIssueFields));
    return map;
}

void HelpshiftService::RegisterDeviceToken(const std::string& deviceToken)
{
    Sdk().RegisterPushToken(deviceToken);
}

void HelpshiftService::ShowFaqs(bool enableContactUs, const std::optional<HelpshiftMap>& customIssueFields)
{
    Sdk().ShowFAQs(FaqMap(enableContactUs, customIssueFields));
}

void HelpshiftService::ShowFaqSection(const std::string& sectionPublishId, bool enableContactUs,
                                      const std::optional<HelpshiftMap>& customIssueFields)
{
    Sdk().ShowFAQSection(sectionPublishId, FaqMap(enableContactUs, customIssueFields));
}

void HelpshiftService::ShowSingleFaq(const std::string& questionPublishId, bool enableContactUs,
                                     const std::optional<HelpshiftMap>& customIssueFields)
{
    Sdk().ShowSingleFAQ(questionPublishId, FaqMap(enableContactUs, customIssueFields));
}

void HelpshiftService::ShowConversation(const HelpshiftMap& configMap)
{
    Sdk().ShowConversation(configMap);
}

void HelpshiftService::RequestUnreadMessagesCount(bool isAsync)
{
    // The flag arrives at the SDK as shouldFetchFromServer, so true asks for a count from the
    // server.
    Sdk().RequestUnreadMessageCount(isAsync);
}

void HelpshiftService::HandlePushNotifications(const HelpshiftMap& pushNotificationData)
{
    Sdk().HandlePushNotification(pushNotificationData);
}

// The overloads differ in which keys they send: a name or token that isn't passed has no key at
// all, while one passed as "" is sent as an empty text. The manager's login before sign-in uses
// the three-text form with all of them empty.
void HelpshiftService::Login(const std::string& identifier, const std::string& email)
{
    Sdk().Login(HelpshiftMap{{"userId", HelpshiftValue(identifier)}, {"userEmail", HelpshiftValue(email)}});
}

void HelpshiftService::Login(const std::string& identifier, const std::string& email, const std::string& name)
{
    Sdk().Login(HelpshiftMap{{"userId", HelpshiftValue(identifier)},
                             {"userEmail", HelpshiftValue(email)},
                             {"userName", HelpshiftValue(name)}});
}

void HelpshiftService::Login(const std::string& identifier, const std::string& email, const std::string& name,
                             const std::string& authToken)
{
    Sdk().Login(HelpshiftMap{{"userId", HelpshiftValue(identifier)},
                             {"userEmail", HelpshiftValue(email)},
                             {"userName", HelpshiftValue(name)},
                             {"userAuthToken", HelpshiftValue(authToken)}});
}

// Does nothing instead of throwing when there is no installed SDK. m_installed stays true
// afterwards, so another user can log in without a new Init.
void HelpshiftService::Logout()
{
    if (auto* sdk = Ruvadi::Core::Singleton<IHelpshiftSdk>::Get(); m_installed && sdk != nullptr) // Get: no-op
        sdk->Logout();
}

// The choice isn't stored here: a call before the installation is dropped and has to be made again
// after Init.
void HelpshiftService::ClearAnonymousUser(bool clearAnonymousUser)
{
    if (auto* sdk = Ruvadi::Core::Singleton<IHelpshiftSdk>::Get(); m_installed && sdk != nullptr) // Get: no-op
        sdk->ClearAnonymousUserOnLogin(clearAnonymousUser);
}

// Works before Init too, as it never calls Sdk(). The fields are set by name because the request
// takes several texts that would be easy to swap, and the request and handler are then moved into
// the ticket service.
void HelpshiftService::CreateDeleteAccountTicket(const std::string& email, const std::string& username,
                                                 const std::string& languageShortCode, const std::string& productName,
                                                 DeleteAccountResponseHandler responseHandler, bool isDevAccount)
{
    DeleteAccountRequest request;
    request.email = email;
    request.username = username;
    request.productName = productName;
    request.languageShortCode = languageShortCode;
    request.isDevAccount = isDevAccount;
    m_tickets.CreateTicket(std::move(request), std::move(responseHandler));
}

} // namespace Corvane::Crm::Helpshift
