#pragma once
// Shared set-up of the web-service login tests (age gate, kid-safe, Apple): the runtime and log of the guest login
// fixture, a task queue run by hand, a fixed text key, a test certificate for the loopback HTTPS servers, and
// frames run until a condition holds. Test-only.

#include "engine/loopback/LoopbackCertificate.h"
#include "engine/loopback/LoopbackServer.h"
#include "login/auth/CoreUtil.h"
#include "login/auth/LoginWebSettings.h"
#include "login/providers/InstallationTextKey.h"
#include "login/providers/WebServiceHosts.h"
#include "login/tests/GuestLoginFakes.h"
#include "platform/promises/PromiseUtil.h"

#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace Corvane::Platform::Auth::Testing
{

// Always the same key, or none.
class FixedTextKeySource final : public ITextKeySource
{
public:
    Promises::Future<std::optional<TextKey>> GetKey() override
    {
        return Promises::PromiseUtil::GetSucceededFuture<std::optional<TextKey>>(Key);
    }
    std::optional<TextKey> Key = TextKey{std::vector<std::uint8_t>(32, 0x5A), std::vector<std::uint8_t>(16, 0xA5)};
};

// An unsigned JWT whose payload is the JSON text.
inline std::string UnsignedJwt(const std::string& payloadJson)
{
    std::string payload = CoreUtil::Base64Encode({payloadJson.begin(), payloadJson.end()});
    for (char& c : payload)
    {
        c = c == '+' ? '-' : c == '/' ? '_' : c;
    }
    while (!payload.empty() && payload.back() == '=')
    {
        payload.pop_back();
    }
    return "eyJhbGciOiJub25lIn0." + payload + ".";
}

class WebLoginFixture : public GuestLoginFixture
{
protected:
    // Frames without moving the clock, the queue run after each, until the condition holds (bounded).
    void RunUntil(const std::function<bool()>& done)
    {
        for (int frame = 0; frame < 2'000'000 && !done(); ++frame)
        {
            Frame(0);
            m_queue.RunAll();
            std::this_thread::yield();
        }
    }

    [[nodiscard]] WebServiceHosts Hosts(const Ruvadi::Engine::Loopback::LoopbackServer& server) const
    {
        WebServiceHosts hosts;
        hosts.KidSafeApiUrl = "https://" + server.HostAndPort();
        hosts.MakerPublicWebHost = "www.example.test";
        hosts.AppleAuthorizationUrl = "https://appleid.example.test";
        hosts.MakerSignInWebHost = "signin.example.test";
        return hosts;
    }

    ManualTaskQueue m_queue;
    std::shared_ptr<FixedTextKeySource> m_keys = std::make_shared<FixedTextKeySource>();
    Ruvadi::Engine::Loopback::LoopbackCertificate m_certificate{"web_login"};
    // The loopback servers are trusted through the login-wide setting, as every login web call is.
    Ruvadi::Core::Singleton<ILoginWebSettings>::Restore m_trust =
        Ruvadi::Core::Singleton<ILoginWebSettings>::Temp(std::make_shared<LoginWebSettings>(m_certificate.CertFile()));
};

} // namespace Corvane::Platform::Auth::Testing
