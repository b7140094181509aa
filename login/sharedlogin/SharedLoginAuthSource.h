#pragma once
// The credential of a shared-login session: the token record's bytes (its Base64 text decoded) and the device id,
// as a serialized CorvaneSharedLoginProto, handed on the main thread through the task queue. A record whose token
// text is not Base64 hands no bytes, so the session ends. Credentials are never logged. Main thread, except
// GetCredentials (any thread).

#include "login/sharedlogin/SharedLoginToken.h"
#include "platform/mirrin/IAuthSource.h"

#include <optional>
#include <string>

namespace Corvane::Platform::Mirrin::Tasks
{
class IAsyncTaskQueue;
}

namespace Corvane::Platform::SharedLogin
{

class SharedLoginAuthSource final : public Mirrin::IAuthSource
{
public:
    // The queue outlives the source.
    explicit SharedLoginAuthSource(Mirrin::Tasks::IAsyncTaskQueue& queue) : m_queue(queue) {}

    void SetCredentials(std::optional<SharedLoginToken> sharedLoginToken, std::string deviceId);

    [[nodiscard]] std::string AuthenticationProviderId() const override;
    [[nodiscard]] std::string AccountName() const override;
    void GetCredentials(Mirrin::CredentialCallback credentialsCallback) override;
    void ClearCredentials() override { m_sharedLoginToken.reset(); }

    // The serialized credential of a record, or none when its token text is not Base64.
    [[nodiscard]] static std::optional<std::vector<std::uint8_t>> Credential(const SharedLoginToken& token,
                                                                             const std::string& deviceId);

private:
    std::optional<SharedLoginToken> m_sharedLoginToken;
    std::string m_deviceId;
    Mirrin::Tasks::IAsyncTaskQueue& m_queue;
};

} // namespace Corvane::Platform::SharedLogin
