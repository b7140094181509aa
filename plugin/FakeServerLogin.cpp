#include "plugin/FakeServer.h"
#include "plugin/FakeServerDetail.h"

// Logins: the server address, the scripted answers to a token request and the credential's digest.

namespace Corvane::Platform::Mirrin::Fake
{
namespace
{
using namespace Native;
using namespace Detail;

constexpr std::uint32_t kAuthTokenRequestFailed = 1;
constexpr std::uint32_t kGotAuthToken = 3;

// FNV-1a: lets a test check which credential arrived without the fake keeping the credential.
std::uint64_t Digest(const std::uint8_t* bytes, std::int32_t size)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (std::int32_t i = 0; i < size; ++i)
        hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}
} // namespace

void FakeServer::EmitAuthEvent(std::uint32_t status)
{
    DeliverEvent(Receiver::ChannelAuth,
                 [status](CallCallbackDelegate call, std::uintptr_t handle)
                 {
                     const MarshallableChannelAuthEventParams event{status};
                     call(handle, reinterpret_cast<const std::uint8_t*>(&event));
                 });
}

void FakeServer::ScriptLogin(const std::uint32_t* events, std::int32_t count)
{
    std::lock_guard lock(m_mutex);
    std::vector<std::uint32_t> answer;
    for (std::int32_t i = 0; events != nullptr && i < count; ++i)
    {
        if (events[i] == 0)
        {
            m_loginScript.push_back(std::move(answer));
            answer.clear();
        }
        else
            answer.push_back(events[i]);
    }
    if (!answer.empty())
        m_loginScript.push_back(std::move(answer));
}

std::int32_t FakeServer::SetServer(const char* hostPort)
{
    std::lock_guard lock(m_mutex);
    m_server = hostPort != nullptr ? hostPort : "";
    Log("KestroServerSetServer " + m_server);
    return m_forced[36];
}

std::int32_t FakeServer::RequestAuthToken(const char* authId, const std::uint8_t* token, std::int32_t size)
{
    std::int32_t forced = 0;
    {
        std::lock_guard lock(m_mutex);
        // Never the credential itself: the provider id and the byte count are enough to follow a login.
        Log("KestroServerRequestAuthToken " + std::string(authId != nullptr ? authId : "") +
            " bytes=" + std::to_string(std::max(0, size)));
        m_credentialDigest = token != nullptr && size > 0 ? Digest(token, size) : 0;
        forced = m_forced[32];
    }
    if (forced != 0)
        return forced;
    AnswerTokenRequest(token != nullptr && size > 0);
    return kApiSuccess;
}

void FakeServer::AnswerTokenRequest(bool hasCredential)
{
    std::vector<std::uint32_t> answer;
    {
        std::lock_guard lock(m_mutex);
        if (!m_loginScript.empty())
        {
            answer = std::move(m_loginScript.front());
            m_loginScript.pop_front();
        }
        else
            answer.push_back(hasCredential ? kGotAuthToken : kAuthTokenRequestFailed);
    }
    for (const auto event : answer)
        EmitAuthEvent(event);
}

std::int32_t FakeServer::GetServer(char* out, std::int32_t capacity)
{
    std::lock_guard lock(m_mutex);
    return CopyOut(m_server, out, capacity);
}

std::uint64_t FakeServer::LastCredentialDigest()
{
    std::lock_guard lock(m_mutex);
    return m_credentialDigest;
}

} // namespace Corvane::Platform::Mirrin::Fake
