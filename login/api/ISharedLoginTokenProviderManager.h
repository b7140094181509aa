#pragma once
// The providing side of the login shared among the maker's apps on this device: a shared-login provider manager
// (which makes the tokens the other apps read, prepared for this app's key and build environment) and the token
// provider manager that the login flow hands it to. Both come with the shared login's own managers; "feature
// .shared_login" is off by default, so the main road never makes them. Main thread.

#include "platform/promises/Future.h"

#include <memory>
#include <string>

namespace Corvane::Platform::Auth
{

class ISharedLoginProviderManager
{
public:
    virtual ~ISharedLoginProviderManager() = default;
    // True when a token was made and published for the provider the player signed in with; false when the
    // settings do not allow it. Failures travel in the future.
    [[nodiscard]] virtual Promises::Future<bool> CreateSharedLoginToken(const std::string& authProviderId) = 0;
    // Withdraws this app's published token.
    virtual void DeleteSharedLoginToken() = 0;
};

class ISharedLoginTokenProviderManager
{
public:
    virtual ~ISharedLoginTokenProviderManager() = default;
    // Null takes a hand-over back.
    virtual void SetSharedLoginProviderManager(std::shared_ptr<ISharedLoginProviderManager> manager) = 0;
};

} // namespace Corvane::Platform::Auth
