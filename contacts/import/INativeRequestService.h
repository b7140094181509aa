#pragma once
// The phone's side of the contact import: the read-contacts permission, the app's settings page, the Android
// version, the address book and the SMS composer. AndroidRequestService asks the Android object of the library;
// MockNativeRequestService answers from its settings. Replies are delivered by Update, which the owning manager
// calls once per frame. Main thread only.

#include "contacts/import/ContactInfo.h"
#include "platform/promises/Future.h"

#include <string>
#include <vector>

namespace Corvane::Platform::AddressBookImport
{

class INativeRequestService
{
public:
    virtual ~INativeRequestService() = default;

    // In slot order.
    // Delivers the replies that arrived since the last call (and fails the requests that have waited too long).
    virtual void Update() = 0;
    [[nodiscard]] virtual Promises::Future<bool> HasReadContactPermission() = 0;
    // Shows the system's permission request; true when granted.
    [[nodiscard]] virtual Promises::Future<bool> RequestReadContactPermission() = 0;
    // Opens the app's page of the system settings; no reply.
    virtual void OpenAppSettings() = 0;
    // The Android API level as decimal text ("30").
    [[nodiscard]] virtual Promises::Future<std::string> GetNativeVersion() = 0;
    [[nodiscard]] virtual Promises::Future<std::vector<ContactInfo>> GetContactList() = 0;
    // Opens the SMS composer for one number with a prepared text; no reply. False when the request cannot reach
    // the phone's side (no Android object), so no composer opens.
    virtual bool SendSms(const std::string& smsAddress, const std::string& smsBody) = 0;
};

} // namespace Corvane::Platform::AddressBookImport
