/*
 * Drives the Android request service against a fake managed API, from sending a request to
 * completing its future. In the fixture the fake holds its answers until DeliverHeld, and a
 * service's Update then completes the futures, so each test picks the order of sending, delivery
 * and update. The tests outside the fixture push messages from a second thread and reopen the
 * store file after its first user is gone.
 */
#include "engine/AndroidBridge.h"
#include "login/sharedlogin/AndroidRequestService.h"
#include "login/sharedlogin/AndroidSharedLoginNative.h"
#include "login/sharedlogin/FakeSharedLoginManagedApi.h"
#include "login/sharedlogin/LoginTokenProvider.h"
#include "login/sharedlogin/NativeRequestRecords.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace Corvane::Platform::SharedLogin
{
namespace
{

using Fault = FakeSharedLoginManagedApi::Fault;

// Both members empty means the request is still pending, which is how the tests tell waiting from
// an answer or a failure.
struct Answer
{
    std::optional<std::string> Value;
    std::string Failure;
};

void Watch(Promises::Future<std::string> future, Answer& answer)
{
    future.OnSucceeded([&answer](const std::string& value) { answer.Value = value; })
        .OnFailed([&answer](const Promises::ExceptionPtr& e) { answer.Failure = e->what(); })
        .Dispose();
}

class SharedLoginBridge : public testing::Test
{
protected:
    SharedLoginBridge()
    {
        FakeSharedLoginManagedApi::Install(m_api, m_bridge);
        // The fake's answers wait for Deliver, so the tests choose when they reach the queue.
        m_api->SetDelivery(Ruvadi::Engine::FakeJavaObject::Delivery::Held);
    }
    // This body runs before the members are destroyed, so the wait happens while the bridge and
    // the services still exist.
    ~SharedLoginBridge() override { m_api->WaitIdle(); }

    // The third argument of each receiveMessage call is the request id. Other calls are skipped,
    // and the ids keep the order in which the calls were recorded.
    [[nodiscard]] std::vector<std::int32_t> SentIds() const
    {
        std::vector<std::int32_t> ids;
        for (const auto& call : m_api->Calls())
            if (call.Method == "receiveMessage")
                ids.push_back(*Ruvadi::Engine::ArgAt<std::int32_t>(call.Args, 2));
        return ids;
    }

    double m_now = 0;
    // Members are built in this order, and each object is passed to a later one: the bridge to
    // m_native, m_native to m_service. Moving one ahead of what it takes would hand over an object
    // that is not built yet.
    Ruvadi::Engine::AndroidBridge m_bridge;
    std::shared_ptr<FakeSharedLoginManagedApi> m_api = std::make_shared<FakeSharedLoginManagedApi>();
    // The clock reads m_now whenever it is called, so a test moves time by assigning to that
    // member instead of waiting.
    AndroidSharedLoginNative m_native{m_bridge, [this]
                                      {
                                          return m_now;
                                      }};
    AndroidRequestService m_service{m_native};
};

TEST_F(SharedLoginBridge, TwoRequestsInFlightAreCompletedByIdInWhateverOrderTheyAreAnswered)
{
    m_api->Publish("other.provider", "published-record");
    m_api->Script(Fault::OutOfOrder);
    Answer token;
    Answer device;
    // The token request gets id 1 and the device request id 2, while the fake answers them in
    // another order. Matching by arrival instead of by id would put the device id into token.
    Watch(m_service.GetLoginToken("other.provider"), token);
    Watch(m_service.GetDeviceId(), device);
    m_api->DeliverHeld();
    m_service.Update();
    EXPECT_EQ(SentIds(), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(token.Value, "published-record");
    EXPECT_EQ(device.Value, FakeSharedLoginManagedApi::kDefaultDeviceId);
}

TEST_F(SharedLoginBridge, AnswersWaitForAnyComponentsUpdate)
{
    AndroidRequestService other(m_native);
    Answer device;
    Watch(m_service.GetDeviceId(), device);
    m_api->DeliverHeld();
    EXPECT_EQ(device.Value, std::nullopt);
    // The other component's request service flushes the one connection.
    other.Update();
    EXPECT_EQ(device.Value, FakeSharedLoginManagedApi::kDefaultDeviceId);
}

TEST_F(SharedLoginBridge, UnansweredRequestFailsOnceItsTimeOutHasPassed)
{
    m_api->Script(Fault::NoAnswer);
    Answer device;
    Watch(m_service.GetDeviceId(), device);
    m_api->DeliverHeld();
    // The request was sent at time 0, so one second under the time-out it must still be pending
    // and one second over it must have failed. The pending count then shows that the request was
    // also dropped.
    m_now = NativeUtil::NativeProxy::kDefaultRequestTimeoutSeconds - 1;
    m_service.Update();
    EXPECT_TRUE(device.Failure.empty());
    m_now = NativeUtil::NativeProxy::kDefaultRequestTimeoutSeconds + 1;
    m_service.Update();
    EXPECT_EQ(device.Value, std::nullopt);
    EXPECT_FALSE(device.Failure.empty());
    EXPECT_EQ(m_native.Proxy().PendingRequestCount(), 0u);
}

TEST_F(SharedLoginBridge, GarbledAndNotBase64RecordsReadAsWhatTheyAre)
{
    LoginTokenProvider provider;
    provider.Initialize(m_service);
    m_api->Publish("other.provider", "{}");
    // Scripted faults are used up one per request, so the first read gets the garbled record and
    // the second the one with bad base64. The first yields an empty optional, not a failure; the
    // second still parses, because the provider leaves the base64 text undecoded.
    m_api->Script(Fault::GarbledRecord);
    m_api->Script(Fault::NotBase64);
    std::vector<std::optional<SharedLoginToken>> read;
    for (int i = 0; i < 2; ++i)
        provider.GetSharedLoginToken("other.provider")
            .OnSucceeded([&](const std::optional<SharedLoginToken>& t) { read.push_back(t); })
            .Dispose();
    m_api->DeliverHeld();
    m_service.Update();
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0], std::nullopt);
    ASSERT_TRUE(read[1]);
    EXPECT_EQ(read[1]->RawLoginTokenBase64, "%%not-base64%%");
}

TEST_F(SharedLoginBridge, OneWayRequestsChangeTheStoreAndCountIdsWithTheTwoWayOnes)
{
    m_service.SetLoginToken("own-record");
    m_service.SaveExternalLoginTokenCopy("copy-record");
    Answer copy;
    Watch(m_service.GetExternalLoginTokenCopy(), copy);
    m_api->DeliverHeld();
    m_service.Update();
    EXPECT_EQ(copy.Value, "copy-record");
    EXPECT_EQ(m_api->OwnToken(), "own-record");
    // One-way requests return no future, so their effect is read from the fake. The sets took ids
    // 1 and 2, the read 3, and these deletes take 4 and 5.
    m_service.DeleteLoginToken();
    m_service.DeleteExternalLoginTokenCopy();
    EXPECT_EQ(m_api->OwnToken(), std::nullopt);
    EXPECT_EQ(m_api->ExternalCopy(), std::nullopt);
    EXPECT_EQ(SentIds(), (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
}

TEST(SharedLoginMessagePasser, ManyMessagesFromAnotherThreadArriveOnceEachInOrderOnTheMainThread)
{
    Ruvadi::Engine::AndroidBridge bridge;
    auto api = std::make_shared<FakeSharedLoginManagedApi>();
    FakeSharedLoginManagedApi::Install(api, bridge);
    AndroidProxyMessagePasser passer;
    passer.Start(bridge);
    const auto receiver = api->Receiver();
    ASSERT_NE(receiver, nullptr);

    constexpr std::int32_t kCount = 20000;
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::int32_t> received;
    bool offMainThread = false;
    (void)passer.AddReceivedMessageFromNative(
        [&](const NativeUtil::ProxyMessageInfo& message)
        {
            offMainThread |= std::this_thread::get_id() != mainThread;
            received.push_back(message.RequestId());
        });
    std::thread android(
        [&]
        {
            for (std::int32_t id = 1; id <= kCount; ++id)
                receiver->Invoke("ReceiveNativeMessage",
                                 {std::string("Response"), std::string("GetDeviceId"), id, std::string("{}")});
        });
    // One flush per frame while the other thread pushes.
    while (received.size() < static_cast<std::size_t>(kCount))
    {
        passer.FlushMessageQueue();
        std::this_thread::yield();
    }
    android.join();
    // The loop ends once kCount messages are in. This last flush after the join would bring out a
    // duplicate still queued, and the exact size check would then fail.
    passer.FlushMessageQueue();
    ASSERT_EQ(received.size(), static_cast<std::size_t>(kCount));
    for (std::int32_t i = 0; i < kCount; ++i)
        ASSERT_EQ(received[static_cast<std::size_t>(i)], i + 1);
    EXPECT_FALSE(offMainThread);
}

TEST(SharedLoginStoreFile, NextStartFindsThePublishedTokenAndThePrivateCopy)
{
    // The process id in the folder name keeps test runs going on at the same time from sharing one
    // store file.
    const auto folder = std::filesystem::temp_directory_path() /
                        ("shared-login-store-" +
                         std::string(::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name()) + "-" +
                         std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto file = folder / FakeSharedLoginManagedApi::kFileName;
    {
        Ruvadi::Engine::AndroidBridge bridge;
        auto api = std::make_shared<FakeSharedLoginManagedApi>(file);
        FakeSharedLoginManagedApi::Install(api, bridge);
        AndroidSharedLoginNative native(bridge, [] { return 0.0; });
        AndroidRequestService service(native);
        service.SetLoginToken("own-record");
        service.SaveExternalLoginTokenCopy("copy-record");
        api->WaitIdle();
    }
    // The block above has destroyed the first fake and its bridge, so these values can only come
    // from the file. The constructor alone loads them, without a bridge.
    FakeSharedLoginManagedApi reopened(file);
    EXPECT_EQ(reopened.OwnToken(), "own-record");
    EXPECT_EQ(reopened.ExternalCopy(), "copy-record");
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace Corvane::Platform::SharedLogin
