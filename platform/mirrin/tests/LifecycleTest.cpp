/*
 * Checks the plug-in client from start to quit, along with the task queue, cancellation tokens,
 * settings listeners and debug location it relies on. Most tests call Start(), provoke something
 * through Fake or the task queue, then run Frame(), which first delivers the fake's pending
 * callbacks and then ticks the runtime. Results are read from the fake's call log or from the
 * captured log lines. Until Frame() or an explicit DeliverPending() no callback has arrived, so
 * checks placed before it describe the waiting state. The two plain TEST cases build their own
 * queue and need no plug-in.
 */
#include "platform/mirrin/IDebugManager.h"
#include "platform/mirrin/ISettingsManager.h"
#include "platform/mirrin/tests/PluginFixture.h"
#include "platform/mirrin/tests/TestMessages.h"

#include <gmock/gmock.h>

namespace Corvane::Platform::Mirrin::Testing
{
namespace
{
using LifecycleTest = PluginFixture;

// Reduces the call log to bare entry point names, in call order. Each line is cut at its first
// space, and a line without one is kept whole because find then gives npos. For example, "A x\nB"
// gives {"A", "B"}. An empty log gives an empty list.
std::vector<std::string> CallNames(const std::string& log)
{
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start < log.size())
    {
        auto end = log.find('\n', start);
        const auto line = log.substr(start, end - start);
        names.push_back(line.substr(0, line.find(' ')));
        // Moving to the log's size after the last line ends the loop; npos + 1 would wrap to 0 and
        // start over. A trailing newline adds no empty name either.
        start = end == std::string::npos ? log.size() : end + 1;
    }
    return names;
}

TEST_F(LifecycleTest, StartMakesTheNativeCallsInOrder)
{
    auto info = DefaultStartInfo();
    info.GameEntityParser = [](const std::string&, std::span<const std::uint8_t>)
    {
        return GameEntity();
    };
    Start(std::move(info));
    // ElementsAre demands the exact sequence, so an added, missing or reordered native call at
    // startup fails here. The names carry no arguments, which is why the two checks below search
    // the raw log.
    EXPECT_THAT(CallNames(CallLog()),
                testing::ElementsAre("KestroPluginAddHalvoLog", "KestroPluginSetUserAgent", "KestroPluginSetProduct",
                                     "KestroPluginSetBackgroundMode", "KestroPluginDeferLocationPermissionRequest",
                                     "KestroPluginSetCallbacks", "KestroPluginOnStart", "KestroMapClearCache",
                                     "KestroPluginAddHalvoLog", "KestroPluginOnResume"));
    EXPECT_NE(CallLog().find("Starting Mirrin."), std::string::npos);
    EXPECT_NE(CallLog().find("KestroPluginSetProduct ruvadi-tests 1.0"), std::string::npos);
}

// A missing product name is only reported: OnStart must still be reached.
TEST_F(LifecycleTest, EmptyProductIsReportedAndStartGoesOn)
{
    auto info = DefaultStartInfo();
    info.ProductName.clear();
    Start(std::move(info));
    EXPECT_NE(CallLog().find("The product name is not set."), std::string::npos);
    EXPECT_NE(CallLog().find("KestroPluginOnStart"), std::string::npos);
}

// Pausing and quitting are both idempotent: repeated calls reach the native side once. Quitting
// also drops the plug-in instance, yet the same initializer cannot start a second one afterwards.
TEST_F(LifecycleTest, PauseTwiceQuitWhilePausedAndASecondQuit)
{
    Start();
    m_runtime->SetPaused(true);
    m_runtime->SetPaused(true);
    m_runtime->Quit();
    m_runtime->Quit();
    const auto names = CallNames(CallLog());
    EXPECT_EQ(std::count(names.begin(), names.end(), "KestroPluginOnPause"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "KestroPluginOnStop"), 1);
    EXPECT_EQ(m_initializer->PluginInstance(), nullptr);
    CaptureLog(); // the stopped plug-in took its log handler with it
    EXPECT_FALSE(*m_initializer->Initialize(DefaultStartInfo(), Queue));
    EXPECT_TRUE(Logged("There can only be 1 MirrinPlugin"));
}

TEST_F(LifecycleTest, PausedFramesRunNothingQueued)
{
    Start();
    int ran = 0;
    m_runtime->SetPaused(true);
    Queue.DispatchOnMain([&] { ++ran; }, {});
    // Tick() is called directly, so this paused frame neither delivers callbacks nor advances the
    // clock. The queued task must be held, not dropped: it runs in the first frame after resuming.
    m_runtime->Tick();
    EXPECT_EQ(ran, 0);
    m_runtime->SetPaused(false);
    Frame();
    EXPECT_EQ(ran, 1);
}

TEST_F(LifecycleTest, ThrowingTaskIsLoggedAndTheFrameGoesOn)
{
    Start();
    std::vector<int> order;
    Queue.DispatchOnMain([&] { order.push_back(1); }, {});
    // Sits between two good tasks, so the result {1, 3} shows that the exception ended this task
    // alone and the same pass went on to the next.
    Queue.DispatchOnMain([] { throw std::runtime_error("task broke"); }, {});
    Queue.DispatchOnMain([&] { order.push_back(3); }, {});
    Fake.QueueGameEvent(1, nullptr, 0, nullptr, 0);
    Frame();
    EXPECT_THAT(order, testing::ElementsAre(1, 3));
    EXPECT_TRUE(Logged("task broke"));
}

TEST_F(LifecycleTest, SyncRequestUsesTheGameHandlerOrThePluginSyncAndNothingAfterDestroy)
{
    int synced = 0;
    auto info = DefaultStartInfo();
    info.OnPlatformSyncRequested = [&]
    {
        ++synced;
    };
    Start(std::move(info));
    Fake.RequestSync();
    Frame();
    EXPECT_EQ(synced, 1);
    m_runtime->Quit();
    Fake.RequestSync();
    // After Quit() the delivery and the queue are driven by hand, without a runtime tick. A sync
    // callback that still got through would run here and raise the count to 2.
    Fake.DeliverPending();
    Queue.ProcessOnMain(10);
    EXPECT_EQ(synced, 1);
}

// With no OnPlatformSyncRequested handler in the start info, the request must end in the native
// sync call.
TEST_F(LifecycleTest, DefaultSyncAnswerIsThePluginSync)
{
    Start();
    Fake.RequestSync();
    Frame();
    EXPECT_NE(CallLog().find("KestroPluginSync"), std::string::npos);
}

// ProcessOnMain returns the number of tasks still waiting, and a budget of 0 runs none even though
// the clock stands still. With two tasks queued it therefore returns 2, and the later pass with
// budget 10 returns 0.
TEST(AsyncTaskQueue, BudgetZeroRunsNothingAndCancelledWorkIsSkipped)
{
    Tasks::AsyncTaskQueueImpl queue(std::make_shared<FrozenElapsed>(), &Tasks::AsyncTaskQueueImpl::RunInline);
    EXPECT_EQ(queue.ProcessOnMain(10), 0);
    int ran = 0;
    auto token = std::make_shared<Tasks::CancellationToken>(queue);
    queue.DispatchOnMain([&] { ++ran; }, token);
    // The inner task is queued while the pass is running. It adds 10 and the cancelled one would
    // add 1, so a total of exactly 10 tells both outcomes apart.
    queue.DispatchOnMain([&] { queue.DispatchOnMain([&] { ran += 10; }, {}); }, {});
    EXPECT_EQ(queue.ProcessOnMain(0), 2);
    token->SetCancelled(true);
    EXPECT_EQ(queue.ProcessOnMain(10), 0);
    EXPECT_EQ(ran, 10); // the cancelled task skipped, the task queued by a task run in the same pass

    bool background = false;
    // The token is already cancelled here, so neither the background half nor its main-thread
    // completion may run.
    queue.DispatchAsync([&] { background = true; }, [&] { ++ran; }, token);
    queue.ProcessOnMain(10);
    EXPECT_FALSE(background);
    EXPECT_EQ(ran, 10);
}

// The two events differ in timing: cancelling is raised inside SetCancelled, cancelled only when
// the queue is processed. Setting true again changes nothing. Clearing raises nothing but re-arms
// the token, so the next true brings the cancelling count from 1 to 2.
TEST(CancellationTokenHandlers, CancellingTwiceRaisesOnceAndClearingIsSilent)
{
    Tasks::AsyncTaskQueueImpl queue(std::make_shared<FrozenElapsed>(), &Tasks::AsyncTaskQueueImpl::RunInline);
    auto token = std::make_shared<Tasks::CancellationToken>(queue);
    int cancelling = 0, cancelled = 0;
    token->AddOnCancelling([&] { ++cancelling; });
    token->AddOnCancelled([&] { ++cancelled; });
    token->SetCancelled(true);
    token->SetCancelled(true);
    EXPECT_EQ(cancelling, 1);
    EXPECT_EQ(cancelled, 0); // on the main thread, later
    queue.ProcessOnMain(10);
    EXPECT_EQ(cancelled, 1);
    token->SetCancelled(false);
    token->SetCancelled(true);
    EXPECT_EQ(cancelling, 2);
}

class SettingsTest : public PluginFixture
{
protected:
    // Hands the bytes to the fake as a settings payload. Listeners see it after the next Frame(),
    // not on return.
    void Push(const std::string& bytes)
    {
        Fake.PushClientSettings(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                static_cast<std::int32_t>(bytes.size()));
    }
};

// Before any update there is nothing to replay, so the first listener stays empty after a frame.
// Once Request(5) is cached, adding a second listener replays it to all listeners of these
// settings: the first then holds two copies and the second one. Handlers must therefore tolerate
// receiving the same settings again.
TEST_F(SettingsTest, NewListenerWaitsForTheFirstUpdateAndLaterOnesGetTheCacheReplayed)
{
    auto& settings = Start().SettingsManager();
    std::vector<std::string> first, second;
    settings.ListenToMapSettings([&](const auto& bytes) { first.emplace_back(bytes.begin(), bytes.end()); });
    Frame();
    EXPECT_TRUE(first.empty());
    Push(Request(5));
    Frame();
    EXPECT_THAT(first, testing::ElementsAre(Request(5)));
    EXPECT_TRUE(Logged("Received map settings update: " + std::to_string(Request(5).size())));
    settings.ListenToMapSettings([&](const auto& bytes) { second.emplace_back(bytes.begin(), bytes.end()); });
    Frame();
    EXPECT_EQ(first.size(), 2u); // replayed to the earlier listener as well
    EXPECT_THAT(second, testing::ElementsAre(Request(5)));
}

TEST_F(SettingsTest, ThrowingHandlerDoesNotStopTheOthersAndTypedListenersParse)
{
    auto& settings = Start().SettingsManager();
    settings.ListenToMapSettings([](const auto&) { throw std::runtime_error("listener broke"); });
    std::vector<std::int64_t> stamps;
    const auto id = settings.ListenTo<MutatingRPCRequest>(SettingsType::Map, [&](const MutatingRPCRequest& message)
                                                          { stamps.push_back(message.TimestampMillis); });
    // Typed listening is refused for LastValue, shown by the returned id 0.
    EXPECT_EQ(settings.ListenTo<MutatingRPCRequest>(SettingsType::LastValue, [](const auto&) {}), 0);
    Push(Request(77));
    Frame();
    EXPECT_THAT(stamps, testing::ElementsAre(77));
    EXPECT_TRUE(Logged("listener broke"));
    // Removal goes by settings type and id together. The push that follows must leave the single
    // stamp as it was.
    settings.UnListenTo(SettingsType::Map, id);
    Push("");
    Frame();
    EXPECT_EQ(stamps.size(), 1u);
}

// Only latitude and longitude are passed; altitude 0, accuracy 5, Running and Measured are filled
// in. The log line is there before any frame, and after one frame the listener holds exactly one
// fix with the same defaults.
TEST_F(LifecycleTest, DebugLocationUsesTheDefaultsAndReachesThePlugin)
{
    auto& plugin = Start();
    std::vector<Location> fixes;
    plugin.DeviceManager().AddLocationUpdate([&](const Location& fix) { fixes.push_back(fix); });
    plugin.DebugManager().SetDeviceLocation(48.85, 2.35);
    EXPECT_TRUE(Logged("Set device location [latitude: 48.85, longitude: 2.35, altitude: 0, accuracy: 5, status: "
                       "Running, type: Measured]"));
    Frame();
    ASSERT_EQ(fixes.size(), 1u);
    EXPECT_EQ(fixes[0].AccuracyM, 5);
    EXPECT_EQ(fixes[0].ProviderStatus, ProviderStatus::Running);
    EXPECT_EQ(fixes[0].LocationType, LocationType::Measured);
}

} // namespace
} // namespace Corvane::Platform::Mirrin::Testing
