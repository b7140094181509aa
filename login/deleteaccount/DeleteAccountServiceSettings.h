#pragma once
// The deletion library's settings asset: whether its CRM client is the offline twin, the twin's settings, and the
// device-lock check's offline settings. The game passes none, so the real clients are used. Main thread.

#include "login/device/PhoneAuthManager.h"
#include "login/services/MockQuorrinServiceSettings.h"

#include <memory>

namespace Corvane::Platform::DeleteAccount
{

struct MockPhoneAuthSettings
{
    bool useMockInEditor = false;
    float responseSeconds = 0;
    bool hasPhoneAuth = false;
    PhoneAuth::AuthStatus phoneAuthStatus = PhoneAuth::AuthStatus::Success;
};

struct DeleteAccountServiceSettings
{
    bool useMockQuorrinServices = false;
    std::shared_ptr<QuorrinClientApis::MockQuorrinServiceSettings> mockQuorrinServiceSettings =
        std::make_shared<QuorrinClientApis::MockQuorrinServiceSettings>();
    MockPhoneAuthSettings mockPhoneAuthSettings;
};

} // namespace Corvane::Platform::DeleteAccount
