// The login libraries' hot paths: reading the encrypted cached provider id from the preferences (one decryption a
// read), directly and through the authentication service, against a plain preference read of the same key; and a
// frame with pending time-limited web waits (bare routine waits, and WebUtil requests that a loopback socket never
// answers) against an empty frame.

#include "core/Singleton.h"
#include "engine/ManualClock.h"
#include "engine/PlayerPrefs.h"
#include "engine/Runtime.h"
#include "engine/WebRequest.h"
#include "login/auth/AuthService.h"
#include "login/auth/CoroutineUtil.h"
#include "login/auth/TextEncryption.h"
#include "login/auth/WebUtil.h"
#include "platform/mirrin/IAuthManager.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <memory>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace
{

using Corvane::Platform::Auth::AuthService;
using Corvane::Platform::Auth::CoroutineUtil;
using Corvane::Platform::Auth::TextEncryption;
using Corvane::Platform::Auth::WebUtil;

// A session manager that is never started: the service only needs one to exist.
class IdleAuthManager final : public Corvane::Platform::Mirrin::IAuthManager
{
public:
    std::shared_ptr<Corvane::Platform::Mirrin::IAuthSource> AuthSource() const override { return nullptr; }
    std::string ServerHostPort() const override { return {}; }
    Corvane::Platform::Mirrin::ListenerId AddAuthEvents(Corvane::Platform::Mirrin::AuthEventListener) override
    {
        return 0;
    }
    void RemoveAuthEvents(Corvane::Platform::Mirrin::ListenerId) override {}
    void StartSession(std::optional<std::string>, std::shared_ptr<Corvane::Platform::Mirrin::IAuthSource>) override {}
    void StartSession(std::optional<std::string>, std::shared_ptr<Corvane::Platform::Mirrin::IAuthSource>,
                      const Corvane::Platform::Mirrin::SessionOptions*) override
    {
    }
    void StopSession() override {}
};

// A loopback socket that takes connections into its backlog and never reads or answers them: every request to it
// stays in flight until aborted.
class SilentSocket
{
public:
    SilentSocket()
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(m_fd, 512) != 0 ||
            ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        {
            return;
        }
        m_url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/never";
    }
    SilentSocket(const SilentSocket&) = delete;
    SilentSocket& operator=(const SilentSocket&) = delete;
    ~SilentSocket()
    {
        if (m_fd >= 0)
        {
            ::close(m_fd);
        }
    }
    // Empty when the socket could not be made.
    [[nodiscard]] const std::string& Url() const { return m_url; }

private:
    int m_fd = -1;
    std::string m_url;
};

constexpr const char* kCachedProviderKey = "60b01025-c1ea-422c-9b0e-d70bf489de7f";

void PlainPreferenceRead(benchmark::State& state)
{
    Ruvadi::Engine::PlayerPrefs prefs;
    prefs.SetString(kCachedProviderKey, "guest_login_token");
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(prefs.GetString(kCachedProviderKey));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(PlainPreferenceRead);

void EncryptedPreferenceRead(benchmark::State& state)
{
    Ruvadi::Engine::PlayerPrefs prefs;
    prefs.SetString(kCachedProviderKey, TextEncryption::EncryptText("guest_login_token"));
    for (auto _ : state)
    {
        const std::string stored = prefs.GetString(kCachedProviderKey);
        benchmark::DoNotOptimize(TextEncryption::DecryptText(stored));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(EncryptedPreferenceRead);

// The service's own read, as a login start or a cached-credentials check makes it.
void CachedAuthProviderIdRead(benchmark::State& state)
{
    auto clock = std::make_shared<Ruvadi::Engine::ManualClock>();
    Ruvadi::Engine::Runtime runtime(clock, Ruvadi::Engine::AppInfo{}, Ruvadi::Engine::DeviceInfo{});
    const auto swap = Ruvadi::Core::Singleton<Ruvadi::Engine::Runtime>::Temp(runtime);
    IdleAuthManager manager;
    AuthService service({"127.0.0.1:9100/plfe", &manager});
    service.SetCachedAuthProviderId("guest_login_token");
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(service.CachedAuthProviderId());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(CachedAuthProviderIdRead);

// Waits whose condition a frame tests, as the pending login web requests are; range(0) of them.
void FrameWithPendingWaits(benchmark::State& state)
{
    auto clock = std::make_shared<Ruvadi::Engine::ManualClock>();
    Ruvadi::Engine::Runtime runtime(clock, Ruvadi::Engine::AppInfo{}, Ruvadi::Engine::DeviceInfo{});
    const auto swap = Ruvadi::Core::Singleton<Ruvadi::Engine::Runtime>::Temp(runtime);
    bool done = false;
    CoroutineUtil::Instance();
    for (std::int64_t i = 0; i < state.range(0); ++i)
    {
        const double deadline = 1e9;
        CoroutineUtil::WaitUntil(
            [&done, &runtime, deadline] { return done || runtime.Clock().MonotonicSeconds() > deadline; }, [] {});
    }
    for (auto _ : state)
    {
        clock->Advance(1.0 / 30);
        runtime.Tick();
    }
    benchmark::DoNotOptimize(done);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(FrameWithPendingWaits)->Arg(0)->Arg(100);

// range(0) WebUtil requests in flight to a socket that never answers, within their limit: each frame tests every
// wait. The clock stands still, so none times out while measured.
void FrameWithPendingWebUtilRequests(benchmark::State& state)
{
    const SilentSocket socket;
    if (socket.Url().empty())
    {
        state.SkipWithError("no loopback socket");
        return;
    }
    auto clock = std::make_shared<Ruvadi::Engine::ManualClock>();
    Ruvadi::Engine::Runtime runtime(clock, Ruvadi::Engine::AppInfo{}, Ruvadi::Engine::DeviceInfo{});
    const auto swap = Ruvadi::Core::Singleton<Ruvadi::Engine::Runtime>::Temp(runtime);
    CoroutineUtil::Instance();
    std::vector<std::shared_ptr<Ruvadi::Engine::WebRequest>> requests;
    for (std::int64_t i = 0; i < state.range(0); ++i)
    {
        std::shared_ptr<Ruvadi::Engine::WebRequest> request = Ruvadi::Engine::WebRequest::Create("GET", socket.Url());
        WebUtil::SendRequest(request, 90000).Dispose();
        requests.push_back(std::move(request));
    }
    for (auto _ : state)
    {
        runtime.Tick();
    }
    state.SetItemsProcessed(state.iterations());
    // Every transfer ends within one progress poll; then the requests and the runtime may go.
    for (const auto& request : requests)
    {
        request->Abort();
    }
    for (const auto& request : requests)
    {
        request->Wait();
    }
}
BENCHMARK(FrameWithPendingWebUtilRequests)->Arg(0)->Arg(100)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
