#pragma once
// The revocation listener with a callback of the owner's; inert on this platform (the callback is not kept and
// every operation returns at once). Main thread.

#include "login/providers/IAppleCredentialsRevokedListener.h"

#include <functional>

namespace Corvane::Platform::Auth
{

class CustomAppleCredentialsRevokedListener final : public InertAppleCredentialsRevokedListener
{
public:
    explicit CustomAppleCredentialsRevokedListener(const std::function<void()>& /*onCredentialsRevoked*/) {}
};

} // namespace Corvane::Platform::Auth
