#pragma once
// Reads the masked phone numbers attached to the player's account from the account service (Pelvo action 1), for
// the phone-number step, its verification flow and the settings screen's phone row. One instance per contact-import
// manager, registered in its locator. Main thread only.
//
//     accounts.Initialize(locator);
//     accounts.GetMaskedPhoneNumbers().OnSucceeded([](const std::vector<MaskedPhoneNumberInfo>& numbers) { ... })
//         .Dispose();

#include "contacts/import/MaskedPhoneNumberInfo.h"
#include "platform/promises/Future.h"

#include <vector>

namespace Corvane::Platform::PelvoClientApis
{
class IPelvoService;
}

namespace Corvane::Platform::AddressBookImport::Internal
{

class ServiceLocator;

class UserAccountService final
{
public:
    static constexpr const char* kFailedMessage = "Failed to get account phone numbers";

    // Takes IPelvoService from the locator (absent: every request fails).
    void Initialize(ServiceLocator& serviceLocator);

    // The account's numbers in reply order, entries of other contact types skipped; none when the account has none.
    // Fails with kFailedMessage when the reply is not SUCCESS, and with the call's failure when the call fails.
    [[nodiscard]] Promises::Future<std::vector<MaskedPhoneNumberInfo>> GetMaskedPhoneNumbers();

private:
    PelvoClientApis::IPelvoService* m_pelvoService = nullptr;
};

} // namespace Corvane::Platform::AddressBookImport::Internal
