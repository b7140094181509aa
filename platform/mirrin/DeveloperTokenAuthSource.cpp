#include "platform/mirrin/DeveloperTokenAuthSource.h"

#include "platform/mirrin/AsyncTaskQueue.h"

namespace Corvane::Platform::Mirrin
{
namespace
{
void WriteVarint(std::vector<std::uint8_t>& out, std::uint64_t value)
{
    while (value >= 0x80)
    {
        out.push_back(static_cast<std::uint8_t>(value | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<std::uint8_t>(value));
}

void WriteField(std::vector<std::uint8_t>& out, std::uint32_t field, const std::string& bytes)
{
    WriteVarint(out, field * 8u + DeveloperTokenAuthSource::PROTOBUF_DELIMITED_MESSAGE_TYPE);
    WriteVarint(out, bytes.size());
    out.insert(out.end(), bytes.begin(), bytes.end());
}
} // namespace

DeveloperTokenAuthSource::DeveloperTokenAuthSource(std::string clientHash, std::string email,
                                                   Tasks::IAsyncTaskQueue& queue)
    : m_clientHash(std::move(clientHash)), m_email(std::move(email)), m_queue(queue)
{
}

std::vector<std::uint8_t> DeveloperTokenAuthSource::CreateRequest(const std::string& token, const std::string& email)
{
    std::vector<std::uint8_t> out;
    out.reserve(token.size() + email.size() + 6);
    WriteField(out, TOKEN_FIELD_NUM, token);
    WriteField(out, EMAIL_FIELD_NUM, email);
    return out;
}

void DeveloperTokenAuthSource::GetCredentials(CredentialCallback callback)
{
    m_queue.DispatchOnMain([callback = std::move(callback), credential = CreateRequest(m_clientHash, m_email)]
                           { callback(credential); },
                           {});
}

} // namespace Corvane::Platform::Mirrin
