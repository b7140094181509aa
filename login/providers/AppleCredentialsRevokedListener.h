#pragma once
// The revocation listener over the authentication service; inert on this platform (it keeps nothing and every
// operation returns at once). Main thread.

#include "login/providers/IAppleCredentialsRevokedListener.h"

namespace Corvane::Platform::Auth
{

class IAuthService;

class AppleCredentialsRevokedListener final : public InertAppleCredentialsRevokedListener
{
public:
    explicit AppleCredentialsRevokedListener(IAuthService* /*authService*/) {}
};

} // namespace Corvane::Platform::Auth
