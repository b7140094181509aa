/*
 * Calls the bridge and its fake Java objects from the test thread and checks what comes back, in
 * which order and on which thread. A RecordingProxy is handed to a FakeManagedProxyManager with
 * "start"; the fake then answers "receiveMessage" requests by invoking that proxy. Answers
 * normally come from the fake's own thread, so a test waits with WaitIdle and then reads the
 * recorded calls under the proxy's Mutex. The AndroidThread test checks the task queue by itself.
 */
#include "engine/AndroidBridge.h"

#include "engine/AndroidThread.h"
#include "engine/FakeManagedProxyManager.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

namespace Ruvadi::Engine
{
namespace
{

// A receiver that remembers each call and the thread it came on.
class RecordingProxy final : public AndroidJavaProxy
{
public:
    RecordingProxy() : AndroidJavaProxy("test.Receiver") {}
    void Invoke(std::string_view method, const AndroidArgs& args) override
    {
        std::lock_guard lock(Mutex);
        Methods.emplace_back(method);
        // Copies the arguments, since the reference need not outlive this call.
        Args.push_back(args);
        Threads.push_back(std::this_thread::get_id());
    }
    // Guards the three vectors, which the fake's thread may fill while the test thread reads them.
    std::mutex Mutex;
    // The three vectors run in step: index i in each belongs to the same call.
    std::vector<std::string> Methods;
    std::vector<AndroidArgs> Args;
    std::vector<std::thread::id> Threads;
};

TEST(AndroidBridge, MakesOnlyRegisteredClassesAndALaterRegistrationWins)
{
    AndroidBridge bridge;
    EXPECT_EQ(bridge.NewObject("com.example.Missing"), nullptr);
    auto first = std::make_shared<FakeManagedProxyManager>();
    auto second = std::make_shared<FakeManagedProxyManager>();
    FakeJavaObject::Install(bridge, FakeManagedProxyManager::ClassName, first);
    FakeJavaObject::Install(bridge, FakeManagedProxyManager::ClassName, second);
    EXPECT_EQ(bridge.NewObject(FakeManagedProxyManager::ClassName), second);
    // Removes the name itself: the first registration does not come back once the second is gone.
    bridge.UnregisterClass(FakeManagedProxyManager::ClassName);
    EXPECT_EQ(bridge.NewObject(FakeManagedProxyManager::ClassName), nullptr);
}

TEST(AndroidBridge, FakeAnswersTwoWayRequestsFromItsOwnThread)
{
    FakeManagedProxyManager fake;
    auto receiver = std::make_shared<RecordingProxy>();
    EXPECT_TRUE(fake.Call("start", {receiver}));
    // The answer is built from the request's id, so request 3 yields {"Id":3} and shows which
    // request was answered.
    fake.SetResponder("p", "get",
                      [](const BridgeMessage& request)
                      { return std::optional<std::string>("{\"Id\":" + std::to_string(request.RequestId) + "}"); });
    EXPECT_TRUE(fake.Call("receiveMessage",
                          {std::string("p"), std::string("TwoWayRequest"), std::string("get"), 3, std::string()}));
    // Same target and method as above, so a responder exists; only the kind keeps this request
    // from being answered.
    EXPECT_TRUE(fake.Call("receiveMessage",
                          {std::string("p"), std::string("OneWayRequest"), std::string("get"), 4, std::string()}));
    EXPECT_FALSE(fake.Call("receiveMessage", {std::string("p")})) << "a call of the wrong shape is refused";
    EXPECT_FALSE(fake.Call("unknownMethod", {}));
    // Must come before the lock: Invoke needs the same Mutex, so waiting while holding it could
    // block both threads for good.
    fake.WaitIdle();
    std::lock_guard lock(receiver->Mutex);
    ASSERT_EQ(receiver->Methods, std::vector<std::string>{"ReceiveNativeMessage"}) << "one-way requests get no answer";
    EXPECT_EQ(receiver->Args[0], (AndroidArgs{std::string("p"), std::string("Response"), std::string("get"), 3,
                                              std::string("{\"Id\":3}")}));
    EXPECT_EQ(receiver->Threads[0], fake.ThreadId());
    EXPECT_NE(receiver->Threads[0], std::this_thread::get_id());
}

TEST(AndroidBridge, AHeldFakeAnswersOnlyWhenToldAndOnTheCallersThread)
{
    FakeManagedProxyManager fake;
    auto receiver = std::make_shared<RecordingProxy>();
    ASSERT_TRUE(fake.Call("start", {receiver}));
    // From here on answers are kept back until DeliverHeld.
    fake.SetDelivery(FakeJavaObject::Delivery::Held);
    fake.SetResponder("p", "get",
                      [](const BridgeMessage& request)
                      { return std::optional<std::string>(std::to_string(request.RequestId)); });
    for (const int id : {7, 8})
        ASSERT_TRUE(fake.Call("receiveMessage",
                              {std::string("p"), std::string("TwoWayRequest"), std::string("get"), id, std::string()}));
    // Lets the fake handle both requests first; otherwise an empty list could just mean that it
    // had not reached them yet.
    fake.WaitIdle();
    {
        // The inner block frees the Mutex before DeliverHeld, which invokes the proxy on this same
        // thread and would lock it a second time.
        std::lock_guard lock(receiver->Mutex);
        EXPECT_TRUE(receiver->Methods.empty()) << "held answers wait for DeliverHeld";
    }
    fake.DeliverHeld();
    std::lock_guard lock(receiver->Mutex);
    ASSERT_EQ(receiver->Args.size(), 2u);
    EXPECT_EQ(receiver->Args[0].back(), AndroidValue(std::string("7")));
    EXPECT_EQ(receiver->Args[1].back(), AndroidValue(std::string("8")));
    EXPECT_EQ(receiver->Threads[0], std::this_thread::get_id());
}

TEST(AndroidThread, RunsTasksInOrderAndWaitIdleSeesThemAll)
{
    // Declared outside the block so that it outlives the thread whose tasks write to it.
    std::vector<int> order;
    {
        AndroidThread thread;
        for (int i = 0; i < 100; ++i)
            thread.Post([&order, i] { order.push_back(i); });
        // This task adds no entry, and its exception must not end the thread, or the task after it
        // would never run.
        thread.Post([] { throw std::runtime_error("contained"); });
        thread.Post([&order] { order.push_back(100); });
        thread.WaitIdle();
        // 100 numbers from the loop and the one posted after the throw.
        ASSERT_EQ(order.size(), 101u);
    }
    for (int i = 0; i <= 100; ++i)
        EXPECT_EQ(order[static_cast<std::size_t>(i)], i);
}

TEST(AndroidBridge, HandsOutOneCurrentActivityForItsLife)
{
    AndroidBridge bridge;
    const auto activity = bridge.CurrentActivity();
    ASSERT_NE(activity, nullptr);
    EXPECT_EQ(activity->InterfaceName(), "android.app.Activity");
    EXPECT_EQ(bridge.CurrentActivity(), activity);
    EXPECT_NE(AndroidBridge().CurrentActivity(), activity);
}

} // namespace
} // namespace Ruvadi::Engine
