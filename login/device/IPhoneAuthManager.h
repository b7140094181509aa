#pragma once
// The device-lock check as the account deletion uses it: whether the phone has a device lock (PIN, pattern,
// password, biometrics), and a prompt that lets the user unlock it to prove they hold the phone. Installed under
// IPhoneAuthManager by the login platform; main thread only.
//
//     Singleton<IPhoneAuthManager>::Require().StartPhoneAuth("Confirm it's you")
//         .OnSucceeded([](AuthStatus status) { ... })
//         .Dispose();

#include "platform/promises/Future.h"

#include <cstdint>
#include <string>

namespace Corvane::Platform::PhoneAuth
{

// The outcome of a device-lock prompt. A value the Android side names by number only is kept as that number.
enum class AuthStatus : std::int32_t
{
    Success = 0,
    UserCancelled = 1,
    Fail = 2,
};

[[nodiscard]] std::string ToString(AuthStatus status);

class IPhoneAuthManager
{
public:
    virtual ~IPhoneAuthManager() = default;

    // False on a device without a lock; fails only when the bridge does.
    [[nodiscard]] virtual Promises::Future<bool> CheckHasPhoneAuth() = 0;
    // A prompt the user cancels or fails is a successful UserCancelled or Fail.
    [[nodiscard]] virtual Promises::Future<AuthStatus> StartPhoneAuth(const std::string& promptTitle) = 0;
};

} // namespace Corvane::Platform::PhoneAuth
