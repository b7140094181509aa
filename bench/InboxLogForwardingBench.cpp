// The inbox's tab rules over 200 vault-overflow messages (the refresh's sorting of the queue into the overflow and
// read tabs), and the log forwarding's cost per line: four threads reporting Error lines to the crash reporter
// against the same lines while the push client is not ready (nothing reported).

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "social/inbox/InboxTabs.h"
#include "social/notifications/FakeCrashReporter.h"
#include "social/notifications/IFirebaseManager.h"
#include "social/notifications/NetworkLogManager.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace Ruvadi;
using Social::Inbox::ClientMessageProto;

constexpr std::int64_t kNow = 1'700'000'000'000;

void InboxTabsOverOverflowMessages(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    std::map<std::string, ClientMessageProto> records;
    std::vector<std::string> queue;
    for (int i = 0; i < count; ++i)
    {
        ClientMessageProto message;
        message.Id = "overflow-" + std::to_string(i);
        message.Expiry = kNow + 86'400'000;
        message.Consumed = i % 7 == 0;
        message.MutableVaultOverflow().ClaimExpiry = static_cast<std::uint64_t>(kNow + (i % 3 == 0 ? -1 : 3'600'000));
        queue.push_back(message.Id);
        records.emplace(message.Id, std::move(message));
    }
    const auto find = [&](const std::string& id) -> const ClientMessageProto*
    {
        const auto found = records.find(id);
        return found != records.end() ? &found->second : nullptr;
    };
    for (auto _ : state)
        benchmark::DoNotOptimize(Social::Inbox::SortIntoTabs(queue, find, kNow));
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(InboxTabsOverOverflowMessages)->Arg(200);

class ReadyFlag final : public Social::Notifications::IFirebaseManager
{
public:
    [[nodiscard]] std::string PushToken() const override { return {}; }
    [[nodiscard]] bool IsReadyToUse() const override { return Ready.load(); }
    std::atomic<bool> Ready{true};
};

// The slots are filled once, before the threads start, and left filled for the program's run.
struct ForwardingSetup
{
    std::shared_ptr<Social::Notifications::FakeCrashReporter> Reporter =
        std::make_shared<Social::Notifications::FakeCrashReporter>();
    std::shared_ptr<ReadyFlag> Push = std::make_shared<ReadyFlag>();
    ForwardingSetup()
    {
        Core::Singleton<Social::Notifications::ICrashReporter>::Set(Reporter);
        Core::Singleton<Social::Notifications::IFirebaseManager>::Set(Push);
    }
};
ForwardingSetup& Setup()
{
    static ForwardingSetup setup;
    return setup;
}

void Forward(benchmark::State& state, bool ready)
{
    auto& setup = Setup();
    if (state.thread_index() == 0)
        setup.Push->Ready = ready;
    const Core::LogGroup::EvtLog line{
        .Level = Core::LogLevel::Error, .Message = "lost the tile 12/34", .Group = "bench.forwarding", .Stack = {}};
    for (auto _ : state)
        Social::Notifications::NetworkLogManager::Report(line);
    state.SetItemsProcessed(state.iterations());
    if (state.thread_index() == 0)
        state.counters["reports"] = static_cast<double>(setup.Reporter->ReportCount());
}
void LogForwardingReported(benchmark::State& state)
{
    Forward(state, true);
}
void LogForwardingNotReady(benchmark::State& state)
{
    Forward(state, false);
}
BENCHMARK(LogForwardingReported)->Threads(4)->Iterations(100'000)->UseRealTime();
BENCHMARK(LogForwardingNotReady)->Threads(4)->Iterations(100'000)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
