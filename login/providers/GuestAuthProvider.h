#pragma once
// The guest login: the first login on a device asks the login front end for a guest secret and caches it; every
// later login uses the cached one. Logins that overlap on an empty cache share one creation, so no secret is
// issued and then orphaned. Logout keeps the secret: the next guest login on the device is the same guest account.
// Main thread only.
//
//     service.Login(AuthProviderIds::GuestLoginToken, std::make_shared<GuestAuthProviderOptions>(), {});

#include "login/api/IAuthProvider.h"
#include "login/api/IAuthProviderOptions.h"
#include "platform/promises/Promise.h"

#include <memory>
#include <vector>

namespace Corvane::Platform::Auth
{

class GuestAuthSource;
class IGuestTokenCache;
class IGuestTokenCreator;

// The guest login takes no options.
class GuestAuthProviderOptions final : public IAuthProviderOptions
{
};

class GuestAuthProvider final : public IAuthProvider
{
public:
    GuestAuthProvider(std::shared_ptr<IGuestTokenCache> tokenCache,
                      std::shared_ptr<IGuestTokenCreator> guestTokenCreator,
                      std::shared_ptr<GuestAuthSource> authSource);

    [[nodiscard]] std::string Id() const override;
    Promises::Future<AuthProviderLoginResult> Login(const IAuthProviderOptions* options) override;
    // Succeeds at once without reading the cache; a missing token shows as a failed credential request.
    Promises::Future<AuthProviderLoginResult> LoginWithCachedCredentials() override;
    void Logout() override {}

private:
    struct State
    {
        std::shared_ptr<IGuestTokenCache> TokenCache;
        std::shared_ptr<IGuestTokenCreator> GuestTokenCreator;
        std::shared_ptr<GuestAuthSource> AuthSource;
        // The logins waiting for the creation in flight (none when nothing is being created).
        std::vector<Promises::Promise<AuthProviderLoginResult>> Waiting;
    };

    // Joins the creation in flight, or starts one.
    static void CreateNewGuestTokenAndCache(const std::shared_ptr<State>& state,
                                            Promises::Promise<AuthProviderLoginResult> promise);
    static void FinishCreation(const std::shared_ptr<State>& state, const Promises::ExceptionPtr& failure);
    [[nodiscard]] static AuthProviderLoginResult CreateLoginResult(const State& state);

    std::shared_ptr<State> m_state;
};

} // namespace Corvane::Platform::Auth
