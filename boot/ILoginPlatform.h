#pragma once
// What the login system's providers run on, as the platform of this device gives it: the task queue through which
// the platform delivers on the main thread, the secure key-value store client, the Google sign-in services, the
// Facebook SDK and the kid-safe provider's web settings. Installed by the app before the systems start; the login
// system reads it in its first start-up call. Main thread.

#include "login/providers/SuperAwesomeAuthSource.h"

namespace Corvane::Platform
{
namespace ClientSecrets
{
class ClientSecretsManager;
}
namespace Mirrin::Tasks
{
class IAsyncTaskQueue;
}
namespace Auth
{
class GoogleSignInServiceProvider;
class IAuthService;
class IFacebookSdk;
} // namespace Auth
} // namespace Corvane::Platform

namespace Ruvadi::Boot
{

class ILoginPlatform
{
public:
    virtual ~ILoginPlatform() = default;
    // Each lives as long as the platform object.
    [[nodiscard]] virtual Corvane::Platform::Mirrin::Tasks::IAsyncTaskQueue& TaskQueue() = 0;
    [[nodiscard]] virtual Corvane::Platform::ClientSecrets::ClientSecretsManager& SecureStore() = 0;
    [[nodiscard]] virtual Corvane::Platform::Auth::GoogleSignInServiceProvider& GoogleSignIn() = 0;
    [[nodiscard]] virtual Corvane::Platform::Auth::IFacebookSdk& Facebook() = 0;
    [[nodiscard]] virtual Corvane::Platform::Auth::SuperAwesomeEnvironment KidSafe() = 0;
    // Told each time the login system has built its auth service (once per start of the systems), before any login
    // runs on it, so the platform's own followers of logins can attach to it.
    virtual void AuthServiceBuilt(Corvane::Platform::Auth::IAuthService& service) = 0;
};

} // namespace Ruvadi::Boot
