#pragma once
// The offline twin of the phone's side: answers at once from its settings and lists 8 fixed contacts (names that
// stress the layout, then ordinary ones) followed by NumContacts generated e-mail contacts and NumContacts
// generated phone contacts. Update and OpenAppSettings do nothing; SendSms only logs (a hash of the number and the
// text's length). Main thread only.

#include "contacts/import/INativeRequestService.h"
#include "contacts/import/MockNativeRequestServiceSettings.h"

namespace Corvane::Platform::AddressBookImport
{

class MockNativeRequestService final : public INativeRequestService
{
public:
    explicit MockNativeRequestService(MockNativeRequestServiceSettings settings) : m_settings(std::move(settings)) {}

    void Update() override {}
    [[nodiscard]] Promises::Future<bool> HasReadContactPermission() override;
    [[nodiscard]] Promises::Future<bool> RequestReadContactPermission() override;
    void OpenAppSettings() override {}
    [[nodiscard]] Promises::Future<std::string> GetNativeVersion() override;
    [[nodiscard]] Promises::Future<std::vector<ContactInfo>> GetContactList() override;
    bool SendSms(const std::string& smsAddress, const std::string& smsBody) override;

    // The list GetContactList answers.
    [[nodiscard]] static std::vector<ContactInfo> MakeContacts(std::int32_t numContacts);

private:
    MockNativeRequestServiceSettings m_settings;
};

} // namespace Corvane::Platform::AddressBookImport
