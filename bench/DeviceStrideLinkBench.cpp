// The breadcrumb sessions' tick: 100 sessions over 3,600 one-second ticks, every send answered 10 ticks after it
// went, as a plug-in with a round trip of 10 s would. Reports the uploads per completed 60-tick period (1 is the
// goal: one upload per session and period) and the time per session tick.

#include "device/stridelink/BreadcrumbSessionManager.h"
#include "engine/ManualClock.h"
#include "platform/debugging/LogService.h"
#include "platform/mirrin/IMirrinPlugin.h"
#include "platform/mirrin/IRpcManager.h"
#include "platform/mirrin/RpcFuture.h"
#include "platform/mirrin/tests/PluginDoubles.h"

#include <benchmark/benchmark.h>

#include <deque>
#include <string>

namespace
{
namespace Mirrin = Corvane::Platform::Mirrin;
namespace Crumbs = Corvane::Platform::StrideLink::Services::BreadcrumbService;
using Mirrin::Rpc::RpcStatus;

constexpr int kSessions = 100;
constexpr int kTicks = 3600;
constexpr int kAnswerAfterTicks = 10;

// Holds each send and answers it kAnswerAfterTicks ticks later with success.
class DelayedRpcManager final : public Mirrin::Testing::CallbackRpcManager
{
public:
    [[nodiscard]] std::int32_t PendingRequestCount() const override { return static_cast<std::int32_t>(m_held.size()); }
    [[nodiscard]] Mirrin::Rpc::ActionRequestPtr CreateActionRequest(std::int32_t method, std::string payload,
                                                                    Mirrin::Rpc::ActionCallback callback,
                                                                    Mirrin::Tasks::TokenPtr) override
    {
        m_last = std::move(callback);
        return std::make_shared<Mirrin::Rpc::ActionRequest>(method, std::move(payload),
                                                            [](std::shared_ptr<const Mirrin::Rpc::IActionResponse>) {});
    }
    using CallbackRpcManager::Send;
    std::int32_t Send(Mirrin::Rpc::ActionRequestPtr, std::int32_t, std::int32_t) override
    {
        m_held.push_back({m_tick + kAnswerAfterTicks, std::move(m_last)});
        ++Sends;
        return Sends;
    }

    // One tick on: the answers due now are given.
    void Tick()
    {
        ++m_tick;
        while (!m_held.empty() && m_held.front().DueTick <= m_tick)
        {
            auto callback = std::move(m_held.front().Callback);
            m_held.pop_front();
            callback(Mirrin::Rpc::RpcFuture(CreateActionResponse(1, RpcStatus::Success, {})));
        }
    }

    std::int32_t Sends = 0;

private:
    struct Held
    {
        std::int64_t DueTick;
        Mirrin::Rpc::ActionCallback Callback;
    };
    std::deque<Held> m_held;
    Mirrin::Rpc::ActionCallback m_last;
    std::int64_t m_tick = 0;
};

class BenchPlugin final : public Mirrin::Testing::PartialPlugin
{
public:
    BenchPlugin()
    {
        Serve(Rpc);
        State = Mirrin::PluginState::Active;
    }

    DelayedRpcManager Rpc;
};

void BreadcrumbSessions100x3600(benchmark::State& state)
{
    // No log stream: the sessions' info lines format nothing, as on a device without a log sink.
    Corvane::Platform::Debugging::LogService::ClearLogStreams();
    double uploadsPerPeriod = 0;
    for (auto _ : state)
    {
        Ruvadi::Engine::ManualClock clock;
        BenchPlugin plugin;
        Crumbs::BreadcrumbSessionManager sessions(clock);
        sessions.InitializeBreadcrumbSessionManager(&plugin);
        for (int i = 0; i < kSessions; ++i)
        {
            const std::string context = std::string("s").append(std::to_string(i));
            sessions.CreateSession(
                {.context = context, .durationS = kTicks + 100, .minUpdateIntervalS = 10, .notificationMessage = ""});
            sessions.StartSession(context);
        }
        for (int tick = 0; tick < kTicks; ++tick)
        {
            clock.Advance(1.0);
            sessions.Update();
            plugin.Rpc.Tick();
        }
        benchmark::DoNotOptimize(sessions.RecordsSent());
        // The initial updates aside, one upload per session and completed period is the goal; a period is the 60
        // ticks of the timer and the answer's 10 (the timer starts again when the answer comes).
        const double period = Crumbs::BreadcrumbSessionManager::rpcTimerS + kAnswerAfterTicks;
        uploadsPerPeriod =
            static_cast<double>(plugin.Rpc.Sends - kSessions) / (static_cast<double>(kSessions) * (kTicks / period));
    }
    state.counters["uploads_per_period"] = uploadsPerPeriod;
    state.counters["session_tick_s"] =
        benchmark::Counter(static_cast<double>(kSessions) * kTicks,
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(state.iterations() * kSessions * kTicks);
}
BENCHMARK(BreadcrumbSessions100x3600)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
