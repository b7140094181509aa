#pragma once
// The Google login: signs the player in with the device's Google sign-in service (the account chooser) and hands
// the server session a GoogleAuthSource holding the id token. The cached login makes no call at all: the source
// signs in silently when the plug-in first asks it for credentials. The provider's futures never fail. Main thread
// only.
//
//     GoogleAuthProvider google(std::string(BuildConstants::ClientId()), "", signInServices, queue);
//     service.Login("google", nullptr, AuthSessionOptions{});

#include "login/api/IAuthProvider.h"
#include "login/api/IAuthProviderOptions.h"

#include <memory>
#include <string>

namespace Corvane::Platform::Mirrin::Tasks
{
class IAsyncTaskQueue;
}

namespace Corvane::Platform::Auth
{

class GoogleAuthSource;
class GoogleSignInServiceProvider;
class IGoogleSignInService;

// The Google login takes no options.
class GoogleAuthProviderOptions final : public IAuthProviderOptions
{
};

class GoogleAuthProvider final : public IAuthProvider
{
public:
    static constexpr const char* ID = "google";

    // Configures the shared sign-in service with the two client ids (made on first use: a failure to start its
    // Android side throws from here). Both references outlive the provider.
    GoogleAuthProvider(std::string clientId, std::string webClientId, GoogleSignInServiceProvider& signInServices,
                       Mirrin::Tasks::IAsyncTaskQueue& queue);

    [[nodiscard]] std::string Id() const override { return ID; }
    // Signs the device out, then runs the account chooser.
    Promises::Future<AuthProviderLoginResult> Login(const IAuthProviderOptions* options) override;
    Promises::Future<AuthProviderLoginResult> LoginWithCachedCredentials() override;
    // Signs the device out of the sign-in service.
    void Logout() override;

private:
    [[nodiscard]] std::shared_ptr<GoogleAuthSource> NewSource() const;

    IGoogleSignInService& m_signInService;
    Mirrin::Tasks::IAsyncTaskQueue& m_queue;
};

} // namespace Corvane::Platform::Auth
