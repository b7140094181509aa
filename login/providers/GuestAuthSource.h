#pragma once
// The credential of a guest session: the cached guest secret with the guest-login API key and the device id, as a
// serialized GuestLoginAuthToken. The work of GetCredentials moves to the main thread first. Credentials are
// never logged. Main thread, except GetCredentials (any thread).

#include "platform/mirrin/IAuthSource.h"

#include <memory>
#include <string>

namespace Corvane::Platform::Mirrin::Tasks
{
class IAsyncTaskQueue;
}

namespace Corvane::Platform::Auth
{

class IGuestTokenCache;

class GuestAuthSource final : public Mirrin::IAuthSource, public std::enable_shared_from_this<GuestAuthSource>
{
public:
    // The queue outlives the source.
    GuestAuthSource(std::shared_ptr<IGuestTokenCache> tokenCache, std::string apiKey, std::string deviceId,
                    Mirrin::Tasks::IAsyncTaskQueue& queue);

    [[nodiscard]] std::string AuthenticationProviderId() const override;
    [[nodiscard]] std::string AccountName() const override { return {}; }
    // No value when no token is cached, it does not decode, or the source is gone before the work runs.
    void GetCredentials(Mirrin::CredentialCallback callback) override;
    // Called on the server's dead-end answers (device incompatible, access denied, account suspended): the secret is
    // kept, so the guest account is not lost on this device when the ruling ends; the server refuses it while the
    // ruling holds. Only a successful account link deletes it, through the cache.
    void ClearCredentials() override;

private:
    void LookUpCredentials(const Mirrin::CredentialCallback& callback) const;

    std::shared_ptr<IGuestTokenCache> _tokenCache;
    std::string _apiKey;
    std::string _deviceId;
    Mirrin::Tasks::IAsyncTaskQueue& m_queue;
};

} // namespace Corvane::Platform::Auth
