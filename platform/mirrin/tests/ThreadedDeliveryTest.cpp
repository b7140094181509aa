// Replies and events delivered by the plug-in's own thread. No sleeps: the main thread pumps its queue until what
// it waits for has arrived, with an iteration cap so a lost delivery fails instead of hanging.

#include "platform/mirrin/IDeviceManager.h"
#include "platform/mirrin/RpcManager.h"
#include "platform/mirrin/tests/PluginFixture.h"
#include "platform/mirrin/tests/TestMessages.h"

#include <atomic>
#include <thread>

namespace Corvane::Platform::Mirrin::Testing
{
namespace
{
class ThreadedDeliveryTest : public PluginFixture
{
protected:
    void SetUp() override
    {
        PluginFixture::SetUp();
        Plugin = &Start();
        Fake.Reset(Native::kFakeDeliveryThread);
        Fake.SetRpcHandler(7, &EchoHandler, nullptr);
        m_mainThread = std::this_thread::get_id();
    }
    template <typename Done> bool PumpUntil(Done done)
    {
        for (long i = 0; i < 50'000'000 && !done(); ++i)
        {
            Queue.ProcessOnMain(10);
            std::this_thread::yield();
        }
        return done();
    }
    bool OnMain() const { return std::this_thread::get_id() == m_mainThread; }

    IMirrinPlugin* Plugin = nullptr;
    std::thread::id m_mainThread;
};

TEST_F(ThreadedDeliveryTest, RepliesArriveOnTheMainThreadInSendOrder)
{
    auto& rpc = Plugin->RpcManager();
    constexpr int kCount = 50;
    std::vector<std::int64_t> stamps;
    bool allOnMain = true;
    for (int i = 0; i < kCount; ++i)
    {
        rpc.Send(rpc.CreateActionRequest(
                     7, Request(i),
                     [&](const Tasks::IFuture<Rpc::IActionResponse>& response)
                     {
                         allOnMain = allOnMain && OnMain();
                         stamps.push_back(
                             MutatingRPCRequest::ParseFrom(response.Value().CodedInputStream())->TimestampMillis);
                     },
                     {}),
                 rpc.DefaultTimeoutMs(), rpc.DefaultRetryDelayMs());
    }
    ASSERT_TRUE(PumpUntil([&] { return stamps.size() == kCount; }));
    EXPECT_TRUE(allOnMain);
    for (int i = 0; i < kCount; ++i)
        EXPECT_EQ(stamps[static_cast<std::size_t>(i)], i);
    EXPECT_EQ(rpc.PendingRequestCount(), 0);
}

TEST_F(ThreadedDeliveryTest, CancelRacingTheReplyRunsTheCallbackAtMostOnce)
{
    auto& rpc = Plugin->RpcManager();
    constexpr int kRounds = 200;
    std::vector<int> calls(kRounds, 0);
    std::atomic<int> received{0};
    for (int i = 0; i < kRounds; ++i)
    {
        const auto id = rpc.Send(rpc.CreateActionRequest(7, Request(i),
                                                         [&, i](const Tasks::IFuture<Rpc::IActionResponse>&)
                                                         {
                                                             ++calls[static_cast<std::size_t>(i)];
                                                             ++received;
                                                         },
                                                         {}),
                                 rpc.DefaultTimeoutMs(), rpc.DefaultRetryDelayMs());
        rpc.Cancel(id); // races the plug-in thread's reply
    }
    // Every reply has either been dropped or queued once the plug-in has nothing left and no id is pending.
    ASSERT_TRUE(PumpUntil([&] { return Fake.PendingCount() == 0 && rpc.PendingRequestCount() == 0; }));
    Fake.Reset(Native::kFakeDeliveryManual); // waits for a delivery still running
    Queue.ProcessOnMain(10);
    for (int i = 0; i < kRounds; ++i)
        EXPECT_LE(calls[static_cast<std::size_t>(i)], 1) << i;
    EXPECT_LE(received.load(), kRounds);
}

TEST_F(ThreadedDeliveryTest, LocationFixesFromThePluginThreadKeepTheirOrder)
{
    std::vector<double> stamps;
    bool allOnMain = true;
    Plugin->DeviceManager().AddLocationUpdate(
        [&](const Location& fix)
        {
            allOnMain = allOnMain && OnMain();
            stamps.push_back(fix.TimestampS);
        });
    for (int i = 0; i < 30; ++i)
    {
        const Native::LocationData fix{1, 2, 0, 5, double(i), 3, 1};
        Fake.PushLocation(&fix);
    }
    ASSERT_TRUE(PumpUntil([&] { return stamps.size() == 30; }));
    EXPECT_TRUE(allOnMain);
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(stamps[static_cast<std::size_t>(i)], i);
}

} // namespace
} // namespace Corvane::Platform::Mirrin::Testing
