#pragma once
// Our own desktop development login (id "developer"): the server session signs in with the developer token kept in
// the local settings (LocalSettings.GameLoginToken, in the secure store) and the e-mail beside it
// (LocalSettings.GameLoginUser), through DeveloperTokenAuthSource. The app registers it only in the editor run.
// The token is a credential: it never reaches a log line. Main thread only.
//
//     service.RegisterAuthProviders({std::make_shared<DeveloperAuthProvider>(settings, queue)});
//     service.Login(std::string(AuthProviderIds::Developer), nullptr, {});

#include "core/LocalSettings.h"
#include "login/api/IAuthProvider.h"

namespace Corvane::Platform::Mirrin::Tasks
{
class IAsyncTaskQueue;
}

namespace Corvane::Platform::Auth
{

class DeveloperAuthProvider final : public IAuthProvider
{
public:
    // The settings' stores and the queue outlive the provider.
    DeveloperAuthProvider(Ruvadi::Core::LocalSettings settings, Mirrin::Tasks::IAsyncTaskQueue& queue);

    [[nodiscard]] std::string Id() const override;
    // Fails with a clear error when the settings hold no developer token; takes no options.
    Promises::Future<AuthProviderLoginResult> Login(const IAuthProviderOptions* options) override;
    // The same as Login: the token is read from the settings each time.
    Promises::Future<AuthProviderLoginResult> LoginWithCachedCredentials() override;
    void Logout() override {}

private:
    [[nodiscard]] Promises::Future<AuthProviderLoginResult> SignIn();

    Ruvadi::Core::LocalSettings m_settings;
    Mirrin::Tasks::IAsyncTaskQueue& m_queue;
};

} // namespace Corvane::Platform::Auth
