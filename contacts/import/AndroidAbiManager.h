#pragma once
// The contact import's requests to its Android object, over the process's one channel (AbiNative): each two-way
// request's future completes with the reply's value, or fails when the reply is missing, malformed or lacks its
// member, when 30 s pass without one, or when the channel goes. ContactListManager asks for the address book.
// The continuations keep nothing of these objects, so a reply may arrive after they have gone. Main thread only.

#include "contacts/import/AbiRequests.h"
#include "platform/promises/Future.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Corvane::Platform::AddressBookImport
{

class ContactListManager
{
public:
    [[nodiscard]] Promises::Future<std::vector<JsonContact>> GetContactList();
};

class AndroidAbiManager
{
public:
    // Delivers the queued replies and fails the requests that waited past their time-out.
    void Update();
    [[nodiscard]] Promises::Future<std::int32_t> GetAndroidVersion();
    void OpenAppSettings();
    [[nodiscard]] Promises::Future<bool> HasReadContactPermission();
    [[nodiscard]] Promises::Future<bool> RequestReadContactPermission();
    [[nodiscard]] Promises::Future<std::vector<JsonContact>> GetContactList()
    {
        return m_contactListManager.GetContactList();
    }
    // False when the channel has no Android object (nothing is sent).
    bool SendSms(const std::string& smsAddress, const std::string& smsBody);

private:
    ContactListManager m_contactListManager;
};

} // namespace Corvane::Platform::AddressBookImport
