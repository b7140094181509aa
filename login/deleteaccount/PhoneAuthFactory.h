#pragma once
// Copies the deletion settings' offline device-lock settings into the device-lock check, when they ask for the
// offline twin; otherwise does nothing. Main thread.

namespace Corvane::Platform::PhoneAuth
{
class PhoneAuthManager;
}

namespace Corvane::Platform::DeleteAccount
{

struct DeleteAccountServiceSettings;

class PhoneAuthFactory
{
public:
    static void SetPhoneAuthSettings(const DeleteAccountServiceSettings* settings, PhoneAuth::PhoneAuthManager& check);
};

} // namespace Corvane::Platform::DeleteAccount
