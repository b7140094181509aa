#pragma once
// The device's Google sign-in service: configured with the game's OAuth client ids, it signs the player in with
// the account chooser or silently with the account signed in already, and signs the device out. Main thread only.

#include "login/providers/GoogleSignInRecords.h"
#include "platform/promises/Future.h"

#include <string>

namespace Corvane::Platform::Auth
{

class IGoogleSignInService
{
public:
    virtual ~IGoogleSignInService() = default;
    virtual void ConfigureSignIn(const std::string& clientId, const std::string& webClientId) = 0;
    virtual Promises::Future<SignInResponse> SignIn() = 0;
    virtual Promises::Future<SignInResponse> SilentSignIn() = 0;
    virtual void SignOut() = 0;
};

} // namespace Corvane::Platform::Auth
