#pragma once
// INativeRequestService over the library's Android object (AndroidAbiManager). The contact list loses the Android
// ids; a display name that merely repeats one of the contact's addresses or numbers becomes "". Main thread only.

#include "contacts/import/AndroidAbiManager.h"
#include "contacts/import/INativeRequestService.h"

namespace Corvane::Platform::AddressBookImport
{

class AndroidRequestService final : public INativeRequestService
{
public:
    void Update() override { m_androidAbiManager.Update(); }
    [[nodiscard]] Promises::Future<bool> HasReadContactPermission() override
    {
        return m_androidAbiManager.HasReadContactPermission();
    }
    [[nodiscard]] Promises::Future<bool> RequestReadContactPermission() override
    {
        return m_androidAbiManager.RequestReadContactPermission();
    }
    void OpenAppSettings() override { m_androidAbiManager.OpenAppSettings(); }
    [[nodiscard]] Promises::Future<std::string> GetNativeVersion() override;
    [[nodiscard]] Promises::Future<std::vector<ContactInfo>> GetContactList() override;
    bool SendSms(const std::string& smsAddress, const std::string& smsBody) override
    {
        return m_androidAbiManager.SendSms(smsAddress, smsBody);
    }

    // The display name, or "" when it equals one of the contact's e-mail addresses or phone numbers.
    [[nodiscard]] static std::string GetContactName(const JsonContact& jsonContact);

private:
    AndroidAbiManager m_androidAbiManager;
};

} // namespace Corvane::Platform::AddressBookImport
