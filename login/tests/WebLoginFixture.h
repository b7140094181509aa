#pragma once
// Shared set-up of the web-service login tests (age gate, kid-safe, Apple): the runtime and log of the guest login
// fixture, a task queue run by hand, a fixed text key, a test certificate for the loopback HTTPS servers, frames
// run until a condition holds, a source's credential fetched, and a device of a settable country. Test-only.

#include "engine/loopback/LoopbackCertificate.h"
#include "engine/loopback/LoopbackServer.h"
#include "login/auth/CoreUtil.h"
#include "login/auth/LoginWebSettings.h"
#include "login/providers/InstallationTextKey.h"
#include "login/providers/WebServiceHosts.h"
#include "login/tests/GuestLoginFakes.h"
#include "platform/mirrin/IAuthSource.h"
#include "platform/mirrin/IDeviceManager.h"
#include "platform/promises/PromiseUtil.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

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

// The device facts the age gate reads.
class FakeDeviceManager final : public Mirrin::IDeviceManager
{
public:
    std::int64_t AddLocationUpdate(Mirrin::LocationListener) override { return 0; }
    void RemoveLocationUpdate(std::int64_t) override {}
    [[nodiscard]] Mirrin::CompassHeading CurrentHeading() const override { return {}; }
    [[nodiscard]] Mirrin::Location CurrentLocation() const override { return {}; }
    [[nodiscard]] std::string CountryCode() const override { return Country; }
    [[nodiscard]] std::string LanguageCode() const override { return "en"; }
    [[nodiscard]] std::string Timezone() const override { return "UTC"; }
    std::string Country = "US";
};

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

    // The source's credential (none when it has none), after the frames it takes.
    std::optional<std::vector<std::uint8_t>> Credentials(Mirrin::IAuthSource& source)
    {
        bool answered = false;
        std::optional<std::vector<std::uint8_t>> credential;
        source.GetCredentials(
            [&](std::optional<std::vector<std::uint8_t>> bytes)
            {
                answered = true;
                credential = std::move(bytes);
            });
        RunUntil([&] { return answered; });
        EXPECT_TRUE(answered);
        return credential;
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
