/*
 * Answers each query with a future that has already succeeded, so callers' handlers must cope with
 * a reply that is there before the call returns. The answers come from the settings copy taken at
 * construction, and no call changes it. The contact list is built anew for each request and is the
 * same each time for the same count.
 */
#include "contacts/import/MockNativeRequestService.h"

#include "contacts/import/AbiLog.h"
#include "platform/promises/PromiseUtil.h"

namespace Corvane::Platform::AddressBookImport
{

using Promises::PromiseUtil;

Promises::Future<bool> MockNativeRequestService::HasReadContactPermission()
{
    return PromiseUtil::GetSucceededFuture(m_settings.HasReadContactPermission);
}

// The answer is independent of HasReadContactPermission and does not update it. With that setting
// false and this one true, the request reports a grant, yet a later permission check still answers
// false.
Promises::Future<bool> MockNativeRequestService::RequestReadContactPermission()
{
    return PromiseUtil::GetSucceededFuture(m_settings.RequestReadContactPermissionResponse);
}

Promises::Future<std::string> MockNativeRequestService::GetNativeVersion()
{
    return PromiseUtil::GetSucceededFuture(m_settings.NativeVersion);
}

Promises::Future<std::vector<ContactInfo>> MockNativeRequestService::GetContactList()
{
    return PromiseUtil::GetSucceededFuture(MakeContacts(m_settings.NumContacts));
}

// Reports success for any input, so a caller's handling of a failed send is not exercised with
// this service.
bool MockNativeRequestService::SendSms(const std::string& smsAddress, const std::string& smsBody)
{
    AbiLog::Info("Sent sms to address {0} with message {1}", ShortHashForLog(smsAddress),
                 std::to_string(smsBody.size()) + " characters");
    return true;
}

// The result has 8 + 2 * numContacts entries: 40 gives 88. Zero or a negative count skips both
// loops and leaves the 8 fixed ones.
std::vector<ContactInfo> MockNativeRequestService::MakeContacts(std::int32_t numContacts)
{
    std::vector<ContactInfo> contacts = {
        // Names that stress the layout.
        {"\xd8\xb3\xd8\xa7\xd8\xb1\xd8\xa9 \xd8\xa7\xd9\x84\xd8\xb9\xd9\x84\xd9\x8a", {"sara.ali@example.com"}, {}},
        {"\xe7\x8e\x8b\xe5\xb0\x8f\xe6\x98\x8e \xe5\xb1\xb1\xe7\x94\xb0\xe5\xa4\xaa\xe9\x83\x8e",
         {"wang.yamada@example.com"},
         {}},
        {"Party \xf0\x9f\x8e\x89 Pat \xf0\x9f\x91\xa8\xe2\x80\x8d\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x91\xa7",
         {"party.pat@example.com"},
         {}},
        {"Maximiliana Alexandrina Konstantinopoulou-Vanderbilt-Featherstonehaugh", {"max.long@example.com"}, {}},
        // Ordinary names with one to three addresses and zero to three numbers.
        {"Alice Archer", {"alice@example.com"}, {}},
        {"Bob Baker", {"bob@example.com", "bob.baker@example.org"}, {"5550000101"}},
        {"Carol Cooper", {"carol@example.com", "carol.c@example.org", "cc@example.net"}, {"5550000102", "5550000103"}},
        {"Dan Dorsey", {"dan@example.com"}, {"5550000104", "5550000105", "5550000106"}},
    };
    for (std::int32_t i = 0; i < numContacts; ++i)
        contacts.push_back({"Fake Name" + std::to_string(i), {"fakeemail" + std::to_string(i) + "@example.com"}, {}});
    // These contacts have a number and no e-mail address. The index is appended to ten digits, so
    // the numbers differ in length: index 7 gives 55512345677 and index 12 gives 555123456712.
    for (std::int32_t i = 0; i < numContacts; ++i)
        contacts.push_back({"Fake Phone Name" + std::to_string(i), {}, {"5551234567" + std::to_string(i)}});
    return contacts;
}

} // namespace Corvane::Platform::AddressBookImport
