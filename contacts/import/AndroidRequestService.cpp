/*
 * Adapts the Android manager's replies to the types of the platform-neutral interface: the version
 * number becomes text and each JSON contact becomes a ContactInfo. Since the value type changes,
 * both methods complete a second future from the first one's outcome and pass a failure on with
 * its exception unchanged.
 */
#include "contacts/import/AndroidRequestService.h"

#include "platform/promises/Promise.h"

#include <algorithm>

namespace Corvane::Platform::AddressBookImport
{

Promises::Future<std::string> AndroidRequestService::GetNativeVersion()
{
    Promises::Future<std::string> result;
    auto promise = Promises::Promise<std::string>::Create(result);
    m_androidAbiManager.GetAndroidVersion()
        .OnSucceeded([promise](std::int32_t version) mutable { promise.CompleteSucceeded(std::to_string(version)); })
        .OnFailed([promise](const Promises::ExceptionPtr& e) mutable { promise.CompleteFailed(e); })
        .Dispose();
    return result;
}

Promises::Future<std::vector<ContactInfo>> AndroidRequestService::GetContactList()
{
    Promises::Future<std::vector<ContactInfo>> result;
    auto promise = Promises::Promise<std::vector<ContactInfo>>::Create(result);
    // The lambda captures the promise alone and GetContactName is static, so a reply needs nothing
    // from this service. The names and lists are copied out of the const reply, in its order.
    m_androidAbiManager.GetContactList()
        .OnSucceeded(
            [promise](const std::vector<JsonContact>& jsonContacts) mutable
            {
                std::vector<ContactInfo> contacts;
                contacts.reserve(jsonContacts.size());
                for (const auto& json : jsonContacts)
                    contacts.emplace_back(GetContactName(json), json.Emails, json.PhoneNumbers);
                promise.CompleteSucceeded(std::move(contacts));
            })
        .OnFailed([promise](const Promises::ExceptionPtr& e) mutable { promise.CompleteFailed(e); })
        .Dispose();
    return result;
}

std::string AndroidRequestService::GetContactName(const JsonContact& jsonContact)
{
    const auto& name = jsonContact.DisplayName;
    // An exact, case-sensitive comparison: the name "555 0100" is kept beside the number "5550100"
    // but dropped beside "555 0100".
    const bool isAddress = std::ranges::find(jsonContact.Emails, name) != jsonContact.Emails.end() ||
                           std::ranges::find(jsonContact.PhoneNumbers, name) != jsonContact.PhoneNumbers.end();
    return isAddress ? std::string() : name;
}

} // namespace Corvane::Platform::AddressBookImport
