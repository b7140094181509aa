#include "plugin/FakeServer.h"
#include "plugin/FakeServerDetail.h"

#include <algorithm>

// Logins: the server address, the answers to a token request (a script, the login handler, or the default) and the
// credential's digest.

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

void FakeServer::SetLoginHandler(KestroFakeLoginHandler handler, void* user)
{
    std::lock_guard lock(m_mutex);
    m_loginHandler = handler;
    m_loginUser = handler != nullptr ? user : nullptr;
}

std::int32_t FakeServer::RequestAuthToken(const char* authId, const std::uint8_t* token, std::int32_t size,
                                          std::int32_t preventAccountCreation)
{
    const std::string providerId = authId != nullptr ? authId : "";
    std::int32_t forced = 0;
    {
        std::lock_guard lock(m_mutex);
        // Never the credential itself: the provider id, the byte count and the option are enough to follow a login.
        Log("KestroServerRequestAuthToken " + providerId + " bytes=" + std::to_string(std::max(0, size)) +
            " prevent=" + std::to_string(preventAccountCreation));
        m_credentialDigest = token != nullptr && size > 0 ? Digest(token, size) : 0;
        forced = m_forced[32];
    }
    if (forced != 0)
        return forced;
    // Copied before the call returns: the caller frees its buffer right after it.
    const std::string credential =
        token != nullptr && size > 0 ? std::string(reinterpret_cast<const char*>(token), static_cast<std::size_t>(size))
                                     : std::string();
    AnswerTokenRequest(providerId, credential, preventAccountCreation);
    return kApiSuccess;
}

void FakeServer::AnswerTokenRequest(const std::string& providerId, const std::string& credential,
                                    std::int32_t preventAccountCreation)
{
    std::vector<std::uint32_t> answer;
    KestroFakeLoginHandler handler = nullptr;
    void* user = nullptr;
    {
        std::lock_guard lock(m_mutex);
        if (!m_loginScript.empty())
        {
            answer = std::move(m_loginScript.front());
            m_loginScript.pop_front();
        }
        else if (m_loginHandler != nullptr)
        {
            handler = m_loginHandler;
            user = m_loginUser;
        }
        else
            answer.push_back(!credential.empty() ? kGotAuthToken : kAuthTokenRequestFailed);
    }
    if (handler != nullptr)
    {
        // Called under no lock: a handler may call back into the fake (its log, its RPC records).
        std::uint32_t events[kFakeLoginEventCapacity] = {};
        const auto written = handler(user, providerId.c_str(), reinterpret_cast<const std::uint8_t*>(credential.data()),
                                     static_cast<std::int32_t>(credential.size()), preventAccountCreation, events,
                                     kFakeLoginEventCapacity);
        answer.assign(events, events + std::clamp<std::int32_t>(written, 0, kFakeLoginEventCapacity));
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
