#pragma once
// A ready-made credential source for a developer token and an e-mail address: the credential is a two-field
// protocol-buffers message (field 1 the token, field 2 the e-mail). Answers on the main thread via the task queue.

#include "platform/mirrin/IAuthSource.h"

#include <string>

namespace Corvane::Platform::Mirrin::Tasks
{
class IAsyncTaskQueue;
}

namespace Corvane::Platform::Mirrin
{

class DeveloperTokenAuthSource final : public IAuthSource
{
public:
    static constexpr std::uint32_t TOKEN_FIELD_NUM = 1;
    static constexpr std::uint32_t EMAIL_FIELD_NUM = 2;
    static constexpr std::uint32_t PROTOBUF_DELIMITED_MESSAGE_TYPE = 2;

    // The queue that delivers the answer; it must outlive the source.
    DeveloperTokenAuthSource(std::string clientHash, std::string email, Tasks::IAsyncTaskQueue& queue);

    [[nodiscard]] std::string AuthenticationProviderId() const override { return "developer"; }
    [[nodiscard]] std::string AccountName() const override { return "developer"; }
    void GetCredentials(CredentialCallback callback) override;
    void ClearCredentials() override {}

    [[nodiscard]] static std::vector<std::uint8_t> CreateRequest(const std::string& token, const std::string& email);

private:
    std::string m_clientHash;
    std::string m_email;
    Tasks::IAsyncTaskQueue& m_queue;
};

} // namespace Corvane::Platform::Mirrin
