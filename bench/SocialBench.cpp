// The social client's round trip through the whole stack in manual delivery: a service operation, the social
// transport's envelope, the RPC manager, our libCorvaneLabsPlugin.so answering action 5012 with a fixed reply, the
// main-thread task queue, the envelope unwrapped and the reply parsed for the future. A friends list of 400 and a
// friend-details reply of 400 entries, each against parsing the same reply bytes alone. Then 1,000 offline calls of
// delay 0 completed on the next frame, with their allocations per call.

#include "bench/AllocationCounter.h"
#include "core/Singleton.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "platform/mirrin/KestroEntryPoints.h"
#include "platform/mirrin/MirrinPlugin.h"
#include "platform/mirrin/tests/KestroFakeControl.h"
#include "protocol/platform/ProxyRpc.msg.h"
#include "social/client/CrossGameSocialService.h"
#include "social/client/MockSocialService.h"
#include "social/client/SocialService.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <dlfcn.h>
#include <string>

namespace
{
using namespace Corvane::Platform::Mirrin;
namespace Social = Corvane::Platform::SocialClientApis;
namespace Protos = Corvane::Platform::Internal::Protos;

// Sends each social call through the plugin's RPC manager to a fake proxy in the loaded library
// and counts the replies that come back parsed. Stand owns the fake's control, the task queue, the
// plugin and the one prepared envelope. RoundTrip starts a call and then has to call
// Stand::Deliver, because in manual delivery a reply waits until it is asked for. ParseAlone reads
// the same reply message without that path, so the difference between the two is the cost of the
// stack. MockCallsNextFrame uses none of this and drives a Runtime with a hand-moved clock
// instead.
class FrozenElapsed final : public Tasks::IElapsedTime
{
public:
    // Both readings stay at 0, so whatever the queue measures with this clock comes out as no time
    // passed, however slow the machine is.
    double Seconds() const override { return 0; }
    double Milliseconds() const override { return 0; }
};

// The proxy's side: the same envelope for every call.
struct Answer
{
    // The serialized envelope, filled once before the handler is registered; its size also feeds
    // the bytes-per-second figure.
    std::string Reply;
    // Called by the fake as a plain function, so the object comes in through user. The request is
    // ignored, which is why one Answer serves both the list and the details benchmark.
    static std::int32_t Write(void* user, std::int32_t, const std::uint8_t*, std::int32_t,
                              Native::KestroFakeWriteFn write, void* writeContext)
    {
        // Holds only while SetRpcHandler is given the address of an Answer as its user pointer.
        auto& self = *static_cast<Answer*>(user);
        write(writeContext, reinterpret_cast<const std::uint8_t*>(self.Reply.data()),
              static_cast<std::int32_t>(self.Reply.size()));
        return 1;
    }
};

// Brings the stack up in its constructor and aborts if any part of it fails, as no figure would
// mean anything then. The fake keeps the address of Proxy, so a Stand has to stay where it was
// built; its unique_ptr and its declared destructor rule out copying and moving. Queue is declared
// before Plugin, so the plugin that was given the queue is destroyed first.
struct Stand
{
    Native::KestroFakeControl Fake{};
    Tasks::AsyncTaskQueueImpl Queue{std::make_shared<FrozenElapsed>(), &Tasks::AsyncTaskQueueImpl::RunInline};
    std::unique_ptr<MirrinPlugin> Plugin;
    Answer Proxy;

    explicit Stand(const std::string& payload)
    {
        // The bindings come first, since the lookup below needs the handle of the loaded library.
        if (!KestroEntryPoints::LoadApiBindings())
            std::abort();
        // dlsym gives null when the library does not export the name, so a library without the
        // fake's control stops the run at the next check.
        auto* get = reinterpret_cast<Native::GetKestroFakeControlFn>(
            dlsym(KestroEntryPoints::LibraryHandle(), Native::kGetKestroFakeControlName));
        // The null test has to stand first, as get is called in the same condition; a result of 0
        // means Fake has been filled.
        if (get == nullptr || get(&Fake) != 0)
            std::abort();
        // The library stays loaded across benchmarks and the repeated runs of each one, so the
        // fake is reset before a new plugin talks to it.
        Fake.Reset(Native::kFakeDeliveryManual);
        // Log output would otherwise be timed along with the calls.
        LogApi::SetLogLevelInternal(LogLevelInternal::Off);
        PluginStartInfo info;
        info.ProductName = "bench";
        info.ProductVersion = std::string("1");
        auto plugin = MirrinPlugin::Create(std::move(info), Queue);
        if (!plugin)
            std::abort();
        Plugin = std::move(*plugin);
        // The reply is wrapped twice: the payload holds the serialized social message, and the
        // envelope around it is serialized again for the proxy's answer.
        Protos::ProxyResponseProto envelope;
        envelope.Status = Protos::ProxyResponseProto::Types::Status::COMPLETED;
        envelope.Payload = payload;
        Proxy.Reply = envelope.ToByteArray();
        // Registered last, when Proxy.Reply already holds its final bytes; Write only reads them
        // from then on.
        Fake.SetRpcHandler(Social::Internal::SocialRpcHandler::kProxySocialAction, &Answer::Write, &Proxy);
    }
    // The body runs before any member is destroyed, so the fake is reset while Proxy and Plugin
    // still exist.
    ~Stand() { Fake.Reset(Native::kFakeDeliveryManual); }
    // The order matters: delivering a reply puts work on the main-thread queue, and processing the
    // queue runs it. The other way round, the reply would still be waiting when Deliver returns.
    void Deliver()
    {
        Fake.DeliverPending();
        Queue.ProcessOnMain(10);
    }
};

// Numbers go into the ids and names so that no two records are alike: record 399 has the id
// "pl-399", the codename "Friend399" and the creation time 1700000000399, which needs 64 bits.
Protos::GetFriendsListOutProto FriendsList(int count)
{
    Protos::GetFriendsListOutProto reply;
    reply.Result = Protos::GetFriendsListOutProto::Types::Result::SUCCESS;
    for (int i = 0; i < count; ++i)
    {
        auto& friendRecord = reply.Friend.emplace_back();
        friendRecord.PlayerId = "pl-" + std::to_string(i);
        friendRecord.Codename = "Friend" + std::to_string(i);
        friendRecord.Team = "Blue";
        friendRecord.Score = i;
        friendRecord.CreatedMs = 1700000000000 + i;
        friendRecord.CvxAccountId = "cvx-" + std::to_string(i);
        friendRecord.SharedData.Mutable().Version = 1;
    }
    return reply;
}

// Fills the nested messages too, so parsing has to build several levels for each entry.
Protos::GetFriendDetailsResponse FriendDetails(int count)
{
    Protos::GetFriendDetailsResponse reply;
    reply.Result = Protos::GetFriendDetailsResponse::Types::Result::SUCCESS;
    for (int i = 0; i < count; ++i)
    {
        auto& entry = reply.FriendDetails.emplace_back();
        entry.CvxAccountId = "cvx-" + std::to_string(i);
        entry.Profile.Mutable().ProfileName = "Friend" + std::to_string(i);
        entry.Profile.Mutable().ProfileNameAppKey = "ruvadi";
        entry.PlayerStatus.Mutable().LastPlayedAppKey = "ruvadi";
        auto& calling = entry.CallingGameData.Mutable();
        calling.Player.Mutable().Codename = "Friend" + std::to_string(i);
        calling.Score = i;
    }
    return reply;
}

// Takes one call per iteration from start to parsed reply. The call is handed both services and
// uses the one it needs, and TReply must be the type its future yields.
template <typename TReply, typename Call> void RoundTrip(benchmark::State& state, const TReply& reply, Call call)
{
    // Serializing the reply happens here, outside the timed loop. The stand is declared before the
    // services, so it outlives them and the RPC manager they were built on.
    Stand stand(reply.ToByteArray());
    Social::SocialServiceV2 social(stand.Plugin->RpcManager());
    Social::CrossGameSocialServiceV2 crossGame(stand.Plugin->RpcManager());
    std::int64_t replies = 0;
    for (auto _ : state)
    {
        // The callback has to fire even though the chain is disposed before delivery; the count
        // checked after the loop depends on it.
        call(social, crossGame)
            .OnSucceeded(
                [&replies](const TReply& parsed)
                {
                    benchmark::DoNotOptimize(parsed);
                    ++replies;
                })
            .Dispose();
        stand.Deliver();
    }
    // Exactly one reply per iteration is expected, so a lost reply and a doubled one both turn the
    // result into an error.
    if (replies != state.iterations())
        state.SkipWithError("replies lost");
    state.SetItemsProcessed(state.iterations());
    // Counts the whole envelope, slightly more than the bare message that ParseAlone counts.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(stand.Proxy.Reply.size()));
}

template <typename TReply> void ParseAlone(benchmark::State& state, const TReply& reply)
{
    const std::string bytes = reply.ToByteArray();
    for (auto _ : state)
    {
        auto parsed = TReply::ParseFrom(bytes);
        benchmark::DoNotOptimize(parsed);
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

void FriendsListRoundTrip(benchmark::State& state)
{
    RoundTrip(state, FriendsList(400),
              [](Social::SocialServiceV2& social, Social::CrossGameSocialServiceV2&)
              { return social.GetCurrentGameFriendsList(); });
}
BENCHMARK(FriendsListRoundTrip)->Unit(benchmark::kMicrosecond);

void FriendsListParseAlone(benchmark::State& state)
{
    ParseAlone(state, FriendsList(400));
}
BENCHMARK(FriendsListParseAlone)->Unit(benchmark::kMicrosecond);

void FriendDetailsRoundTrip(benchmark::State& state)
{
    // The lambda holds ids by reference, which works because RoundTrip finishes before this
    // function returns. The ids asked for need not match the reply's, since the proxy gives its
    // fixed answer to any request.
    const std::vector<std::string> ids(400, "cvx-1");
    RoundTrip(state, FriendDetails(400),
              [&ids](Social::SocialServiceV2&, Social::CrossGameSocialServiceV2& crossGame)
              { return crossGame.GetCrossGameFriendDetails(ids); });
}
BENCHMARK(FriendDetailsRoundTrip)->Unit(benchmark::kMicrosecond);

void FriendDetailsParseAlone(benchmark::State& state)
{
    ParseAlone(state, FriendDetails(400));
}
BENCHMARK(FriendDetailsParseAlone)->Unit(benchmark::kMicrosecond);

// 1,000 offline calls of delay 0, all answered in the next frame.
void MockCallsNextFrame(benchmark::State& state)
{
    auto clock = std::make_shared<Ruvadi::Engine::ManualClock>();
    Ruvadi::Engine::Runtime runtime(clock, Ruvadi::Engine::AppInfo{}, Ruvadi::Engine::DeviceInfo{});
    // Declared after runtime, so the previous singleton is put back before the runtime it points
    // to is destroyed.
    auto swap = Ruvadi::Core::Singleton<Ruvadi::Engine::Runtime>::Temp(runtime);
    runtime.SetActiveScene(runtime.LoadScene("Map"));
    Social::MockSocialService social(std::make_shared<Social::MockSocialServiceSettings>(),
                                     std::make_shared<Social::MockSocialData>());
    constexpr int kCalls = 1000;
    std::int64_t allocations = 0;
    std::int64_t replies = 0;
    for (auto _ : state)
    {
        // The count is read around both the calls and the tick, so allocations made while
        // completing the replies are included, as are the frame's own.
        const auto before = Ruvadi::Bench::AllocationCount();
        for (int i = 0; i < kCalls; ++i)
            social.IsMyFriend("mockAccountId1")
                .OnSucceeded([&replies](const Protos::IsMyFriendOutProto&) { ++replies; })
                .Dispose();
        // The clock moves before the tick so that the frame sees time pass; this single tick must
        // answer all 1,000 calls.
        clock->Advance(1.0 / 30);
        runtime.Tick();
        allocations += Ruvadi::Bench::AllocationCount() - before;
    }
    if (replies != state.iterations() * kCalls)
        state.SkipWithError("replies lost");
    state.SetItemsProcessed(state.iterations() * kCalls);
    // An average over all calls: 12,000 allocations in one iteration of 1,000 calls would show as
    // 12.
    state.counters["allocations per call"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations() * kCalls);
}
BENCHMARK(MockCallsNextFrame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
