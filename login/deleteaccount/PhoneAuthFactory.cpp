/*
 * Overwrites the check's mock settings in one assignment, through what MockSettings returns.
 */
#include "login/deleteaccount/PhoneAuthFactory.h"

#include "login/deleteaccount/DeleteAccountServiceSettings.h"

namespace Corvane::Platform::DeleteAccount
{

void PhoneAuthFactory::SetPhoneAuthSettings(const DeleteAccountServiceSettings* settings,
                                            PhoneAuth::PhoneAuthManager& check)
{
    // Null is tested first, so the flag is not read through a null pointer; either case leaves the
    // check as it was.
    if (settings == nullptr || !settings->mockPhoneAuthSettings.useMockInEditor)
        return;
    const auto& mock = settings->mockPhoneAuthSettings;
    check.MockSettings() = {true, mock.responseSeconds, mock.hasPhoneAuth, mock.phoneAuthStatus};
}

} // namespace Corvane::Platform::DeleteAccount
