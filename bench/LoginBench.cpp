// The login libraries' hot paths: reading the encrypted cached provider id from the preferences (one decryption a
// read) against a plain preference read of the same key, and a frame with pending time-limited web waits against
// an empty frame.

#include "core/Singleton.h"
#include "engine/ManualClock.h"
#include "engine/PlayerPrefs.h"
#include "engine/Runtime.h"
#include "login/auth/CoroutineUtil.h"
#include "login/auth/TextEncryption.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace
{

using Corvane::Platform::Auth::CoroutineUtil;
using Corvane::Platform::Auth::TextEncryption;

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

} // namespace

BENCHMARK_MAIN();
