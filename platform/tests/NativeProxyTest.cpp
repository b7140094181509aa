/*
 * Runs the native proxy layer end to end against a fake Java manager, a manual clock and a runtime
 * whose frames are ticked by hand. Requests go out at once with an id, whereas messages from
 * Android are queued on arrival and handed to their proxy during a later tick on the main thread.
 * There a response completes the future that waits for its id, and a request goes to the handler
 * registered for its name. Most cases therefore send something, run a frame and then look at
 * futures, received messages or log lines.
 */
#include "platform/native/NativeProxy.h"

#include "engine/FakeManagedProxyManager.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "platform/native/NativeProxyManager.h"
#include "platform/promises/PromiseUtil.h"
#include "platform/tests/PromiseTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace Corvane::Platform::NativeUtil
{
namespace
{

using Ruvadi::Engine::BridgeMessage;
using Ruvadi::Engine::FakeManagedProxyManager;

struct ConfigureSignIn
{
    std::string ClientId;
    std::string WebClientId;
    // The order of this tuple is the order of the keys in the JSON sent out, which the request
    // test compares as text.
    static constexpr auto Fields = std::tuple{JsonField{"ClientId", &ConfigureSignIn::ClientId},
                                              JsonField{"WebClientId", &ConfigureSignIn::WebClientId}};
};

struct SecretResponse
{
    std::string Value;
    bool Succeeded = false;
    static constexpr auto Fields =
        std::tuple{JsonField{"Value", &SecretResponse::Value}, JsonField{"Succeeded", &SecretResponse::Succeeded}};
};

struct Contact
{
    std::int64_t ContactId = 0;
    std::string DisplayName;
    std::vector<std::string> Emails;
    static constexpr auto Fields =
        std::tuple{JsonField{"ContactId", &Contact::ContactId}, JsonField{"DisplayName", &Contact::DisplayName},
                   JsonField{"Emails", &Contact::Emails}};
};
struct ContactList
{
    std::vector<Contact> Contacts;
    // The JSON key differs from the member name, so the mapping goes by the given string.
    static constexpr auto Fields = std::tuple{JsonField{"ContactList", &ContactList::Contacts}};
};

struct Ping
{
    std::int32_t Sequence = 0;
    static constexpr auto Fields = std::tuple{JsonField{"Sequence", &Ping::Sequence}};
};

class NativeBridge : public Promises::Testing::PromiseFixture
{
protected:
    // The manager is built as a member before this runs, yet finds the fake in time because it
    // starts the Java side only at the first InitializeProxy. The maximum is raised to Trace so
    // that no level is held back from the counts.
    void SetUp() override
    {
        PromiseFixture::SetUp();
        Debugging::LogService::SetMaxLogLevel(Debugging::LogLevel::Trace);
        Ruvadi::Engine::FakeJavaObject::Install(m_bridge, FakeManagedProxyManager::ClassName, m_android);
    }

    // One frame after the fake Java side has delivered everything it was asked to.
    void Frame()
    {
        // Waiting comes first: a message that reached the queue after the tick would stay there
        // until the next frame.
        m_android->WaitIdle();
        m_runtime.Tick();
    }

    [[nodiscard]] bool LogMentions(std::string_view text) const { return Count(text) > 0; }

    std::shared_ptr<Ruvadi::Engine::ManualClock> m_clock = std::make_shared<Ruvadi::Engine::ManualClock>();
    Ruvadi::Engine::Runtime m_runtime{m_clock, Ruvadi::Engine::AppInfo{}, Ruvadi::Engine::DeviceInfo{}};
    Ruvadi::Engine::AndroidBridge m_bridge;
    std::shared_ptr<FakeManagedProxyManager> m_android = std::make_shared<FakeManagedProxyManager>();
    // Declared last because it refers to the bridge and the runtime, and so is destroyed before
    // either of them.
    NativeProxyManager m_manager{m_bridge, m_runtime};
};

TEST_F(NativeBridge, StartsTheAndroidSideOnceWithItsReceiver)
{
    (void)m_manager.InitializeProxy("a");
    (void)m_manager.InitializeProxy("b");
    const auto calls = m_android->Calls();
    // The second proxy reuses the running Java side; another start would show up as a second call.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].Method, "start");
    ASSERT_NE(m_android->Receiver(), nullptr);
    // Java finds the callback type by this full name, so it must match the interface on that side
    // to the letter.
    EXPECT_EQ(m_android->Receiver()->InterfaceName(),
              "com.corvanelabs.platform.nativeutil.CommonNativeMessageReceiver");
    EXPECT_EQ(Count("[NativeProxyManager] Starting native side..."), 1);
    EXPECT_NE(m_runtime.Find("CorvaneNativeProxyManager"), nullptr);
}

TEST_F(NativeBridge, RequestIdsCountPerProxyAndPayloadsFollowTheFieldOrder)
{
    auto& signIn = m_manager.InitializeProxy("cvx-auth-google-sign-in");
    auto& secrets = m_manager.InitializeProxy("cvx-client-secrets-manager");
    signIn.SendOneWayNativeRequest("configureSignIn", ConfigureSignIn{"c", "w"});
    auto future = signIn.SendTwoWayNativeRequest<SecretResponse>("signIn");
    signIn.SendOneWayNativeRequest("GetDeviceId", EmptyPayload{});
    secrets.SendOneWayNativeRequest("signOut");
    // Ids start at 1 in each proxy, and one-way and two-way requests share the count, so signIn
    // gets 2 and the other proxy begins again at 1. A request without payload carries an empty
    // text, while an EmptyPayload is sent as "{}".
    const std::vector<BridgeMessage> expected{
        {"cvx-auth-google-sign-in", "OneWayRequest", "configureSignIn", 1, R"({"ClientId":"c","WebClientId":"w"})"},
        {"cvx-auth-google-sign-in", "TwoWayRequest", "signIn", 2, ""},
        {"cvx-auth-google-sign-in", "OneWayRequest", "GetDeviceId", 3, "{}"},
        {"cvx-client-secrets-manager", "OneWayRequest", "signOut", 1, ""},
    };
    EXPECT_EQ(m_android->Received(), expected);
    future.Dispose();
    signIn.Dispose();
}

TEST_F(NativeBridge, ResponseFromTheAndroidThreadCompletesTheFutureOnTheMainThread)
{
    auto& proxy = m_manager.InitializeProxy("cvx-client-secrets-manager");
    m_android->SetResponder("cvx-client-secrets-manager", "getSecret",
                            [](const BridgeMessage&) { return std::string(R"({"Succeeded":true,"Value":"v"})"); });
    std::optional<SecretResponse> got;
    // Recorded inside the handler, because being called on the wrong thread would not show in the
    // value it receives.
    std::thread::id handlerThread;
    auto future = proxy.SendTwoWayNativeRequest<SecretResponse>("getSecret");
    future.OnSucceeded(
        [&](const std::optional<SecretResponse>& r)
        {
            got = r;
            handlerThread = std::this_thread::get_id();
        });
    m_android->WaitIdle();
    // The response has crossed over from the fake's thread but only sits in the queue. Completing
    // the future here would run handlers outside a frame.
    EXPECT_EQ(m_manager.QueuedMessageCount(), 1u);
    EXPECT_EQ(future.Status(), Promises::PromiseStatus::InProgress) << "nothing is delivered between frames";
    m_runtime.Tick();
    ASSERT_TRUE(got.has_value());
    // The response listed Succeeded before Value, so reading goes by key and not by position.
    EXPECT_EQ(got->Value, "v");
    EXPECT_TRUE(got->Succeeded);
    EXPECT_EQ(handlerThread, std::this_thread::get_id());
    future.Dispose();
}

TEST_F(NativeBridge, EmptyResponseIsNoRecordAndNestedListsAreRead)
{
    auto& proxy = m_manager.InitializeProxy("contacts");
    m_android->SetResponder("contacts", "Empty", [](const BridgeMessage&) { return std::string(); });
    m_android->SetResponder(
        "contacts", "GetContactList",
        [](const BridgeMessage&) {
            // 9007199254740993 is 2^53 + 1, which a double cannot hold; parsing the id through one
            // would give ...992.
            return std::string(R"({"ContactList":[{"ContactId":9007199254740993,"DisplayName":"A","Emails":["x"]}]})");
        });
    // Starts with a record in it, so it can end up empty only if the handler has really run and
    // received nothing.
    std::optional<SecretResponse> empty{SecretResponse{}};
    std::optional<ContactList> contacts;
    // The future is disposed before the response has been delivered, and the handler still runs in
    // the later frame. Disposing gives up the caller's hold and does not cancel the request.
    proxy.SendTwoWayNativeRequest<SecretResponse>("Empty")
        .OnSucceeded([&](const std::optional<SecretResponse>& r) { empty = r; })
        .Dispose();
    proxy.SendTwoWayNativeRequest<ContactList>("GetContactList")
        .OnSucceeded([&](const std::optional<ContactList>& r) { contacts = r; })
        .Dispose();
    Frame();
    EXPECT_FALSE(empty.has_value());
    ASSERT_TRUE(contacts.has_value());
    ASSERT_EQ(contacts->Contacts.size(), 1u);
    EXPECT_EQ(contacts->Contacts[0].ContactId, 9007199254740993);
    EXPECT_EQ(contacts->Contacts[0].Emails, std::vector<std::string>{"x"});
}

TEST_F(NativeBridge, InvalidResponseFailsItsRequestAndTheQueueGoesOn)
{
    auto& proxy = m_manager.InitializeProxy("p");
    m_android->SetResponder("p", "bad", [](const BridgeMessage&) { return std::string("{not json"); });
    // This one is well-formed JSON, but "yes" is a string where a bool is expected. It must fail
    // in the same way as text that cannot be parsed at all.
    m_android->SetResponder("p", "wrongType",
                            [](const BridgeMessage&) { return std::string(R"({"Succeeded":"yes"})"); });
    m_android->SetResponder("p", "good", [](const BridgeMessage&) { return std::string(R"({"Value":"ok"})"); });
    auto bad = proxy.SendTwoWayNativeRequest<SecretResponse>("bad");
    auto wrongType = proxy.SendTwoWayNativeRequest<SecretResponse>("wrongType");
    auto good = proxy.SendTwoWayNativeRequest<SecretResponse>("good");
    Frame();
    EXPECT_NE(dynamic_cast<const NativeResponseFormatException*>(bad.FailedException().get()), nullptr);
    EXPECT_NE(dynamic_cast<const NativeResponseFormatException*>(wrongType.FailedException().get()), nullptr);
    // The response has no Succeeded key, which is not an error. That it arrives behind two bad
    // ones shows that a failure ends only its own request and not the processing of the queue.
    EXPECT_EQ(good.SucceededValue()->Value, "ok");
    EXPECT_EQ(proxy.PendingRequestCount(), 0u);
    bad.Dispose();
    wrongType.Dispose();
    good.Dispose();
}

TEST_F(NativeBridge, UnansweredRequestTimesOutAndALateResponseIsDropped)
{
    auto& proxy = m_manager.InitializeProxy("p");
    proxy.SetRequestTimeout(5);
    auto future = proxy.SendTwoWayNativeRequest<SecretResponse>("slow");
    // The clock stands at 4.9 seconds, just inside the limit of 5; the next step takes it to 5.1.
    // Time moves only through Advance, and a frame is needed for the timeout to be noticed.
    m_clock->Advance(4.9);
    Frame();
    EXPECT_EQ(future.Status(), Promises::PromiseStatus::InProgress);
    m_clock->Advance(0.2);
    Frame();
    EXPECT_NE(dynamic_cast<const NativeRequestTimeoutException*>(future.FailedException().get()), nullptr);
    EXPECT_EQ(proxy.PendingRequestCount(), 0u);
    // Id 1 is the request that has just timed out. Its entry is gone, so the response counts as
    // unmatched and cannot complete the future a second time.
    m_android->SendFromAndroid({"p", "Response", "slow", 1, R"({"Value":"late"})"});
    Frame();
    EXPECT_EQ(Count("Could not find native response handler for request!"), 1);
    future.Dispose();
}

TEST_F(NativeBridge, UnmatchedMessagesLogTheLengthNeverTheContents)
{
    (void)m_manager.InitializeProxy("p");
    // Message contents can hold sign-in tokens, so the log may give their size but not their text.
    const std::string secret = R"({"IdToken":"eyJhbGciOi.secret-token"})";
    m_android->SendFromAndroid({"p", "Response", "signIn", 42, secret});
    m_android->SendFromAndroid({"p", "OneWayRequest", "unknown", 1, secret});
    Frame();
    EXPECT_EQ(Count("Could not find native response handler for request!  Response contents: (" +
                    std::to_string(secret.size()) + " characters)"),
              1);
    EXPECT_EQ(Count("Could not find managed request handler for request!  Request name: 'unknown'.  Request "
                    "contents: (" +
                    std::to_string(secret.size()) + " characters)"),
              1);
    EXPECT_FALSE(LogMentions("secret-token"));
    // Confines the check of channel and level to the two reports, since other lines are recorded
    // at Trace as well.
    for (const auto& line : Lines())
        if (line.Message.starts_with("Could not find"))
        {
            EXPECT_EQ(line.Channel, "NativeUtil");
            EXPECT_EQ(line.Level, Debugging::LogLevel::Warning);
        }
}

TEST_F(NativeBridge, MessagesQueuedWhilePausedArriveInOrderAfterResuming)
{
    auto& proxy = m_manager.InitializeProxy("p");
    std::vector<int> seen;
    proxy.RegisterOneWayManagedRequestHandler<Ping>("ping", [&](const std::optional<Ping>& ping)
                                                    { seen.push_back(ping->Sequence); });
    // A paused runtime delivers nothing even when a frame is run, so the three messages have to
    // wait in the queue without being lost or reordered.
    m_runtime.SetPaused(true);
    for (int i = 1; i <= 3; ++i)
        m_android->SendFromAndroid({"p", "OneWayRequest", "ping", i, "{\"Sequence\":" + std::to_string(i) + "}"});
    Frame();
    EXPECT_TRUE(seen.empty());
    m_runtime.SetPaused(false);
    Frame();
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}

TEST_F(NativeBridge, MessageForAnUnknownOrRemovedProxyIsDroppedWithTheErrorLine)
{
    (void)m_manager.InitializeProxy("gone");
    m_manager.DisposeProxy("gone");
    m_android->SendFromAndroid({"gone", "Response", "r", 1, ""});
    m_android->SendFromAndroid({"never", "OneWayRequest", "q", 1, ""});
    Frame();
    EXPECT_EQ(Count("[NativeProxyManager] Received native message but could not find associated handler.  Proxy "
                    "'gone', request 'r', mode 'Response'"),
              1);
    EXPECT_EQ(Count("Proxy 'never', request 'q', mode 'OneWayRequest'"), 1);
    // Disposing an id that is no longer registered is reported but does not throw.
    m_manager.DisposeProxy("gone");
    EXPECT_EQ(Count("Attempted to remove proxy with ID 'gone' that does not exist"), 1);
}

TEST_F(NativeBridge, DisposingCancelsPendingRequests)
{
    auto& proxy = m_manager.InitializeProxy("p");
    auto first = proxy.SendTwoWayNativeRequest<SecretResponse>("a");
    auto second = proxy.SendTwoWayNativeRequest<SecretResponse>("b");
    // Disposes the proxy itself and not through the manager, which therefore still knows the id.
    // That is why the message below reaches the proxy and is reported as arriving after disposal,
    // and not as having no handler.
    proxy.Dispose();
    EXPECT_EQ(Count("Force cancelling 2 requests in progress"), 1);
    // Callers still holding a future see it fail with a cancellation instead of waiting for an
    // answer that cannot come.
    EXPECT_TRUE(Promises::IsCancellation(first.FailedException()));
    EXPECT_TRUE(Promises::IsCancellation(second.FailedException()));
    m_android->SendFromAndroid({"p", "Response", "a", 1, ""});
    Frame();
    EXPECT_EQ(Count("Received native message after NativeProxy has been disposed of.  Ignoring message."), 1);
    first.Dispose();
    second.Dispose();
}

struct ModeCase
{
    const char* Name;
    const char* Mode;
    bool Answered;
    const char* Report; // expected assertion text, or empty
};

class MessageModeText : public NativeBridge, public testing::WithParamInterface<ModeCase>
{
};

TEST_P(MessageModeText, IsParsedCaseSensitivelyOrAsItsNumber)
{
    auto& proxy = m_manager.InitializeProxy("p");
    auto future = proxy.SendTwoWayNativeRequest<SecretResponse>("q");
    // Id 1 belongs to the request just sent, so the mode text alone decides whether it is
    // answered.
    m_android->SendFromAndroid({"p", GetParam().Mode, "q", 1, ""});
    Frame();
    EXPECT_EQ(future.IsCompleted(), GetParam().Answered);
    // Tests the first character: an empty report means that no assertion may be raised at all.
    if (*GetParam().Report)
        EXPECT_EQ(Count(GetParam().Report), 1);
    else
        EXPECT_EQ(AssertCount(), 0);
    future.Dispose();
}

// "2" is accepted because it is the number of the Response mode. "7" is a number too but stands
// for no mode, so it gets a different report from text that cannot be parsed.
INSTANTIATE_TEST_SUITE_P(Modes, MessageModeText,
                         testing::Values(ModeCase{"Name", "Response", true, ""}, ModeCase{"Number", "2", true, ""},
                                         ModeCase{
                                             "LowerCase", "response", false,
                                             "Received invalid value for message mode 'response'.  Ignoring message"},
                                         ModeCase{"UnknownNumber", "7", false, "Invalid message mode '7'"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(NativeBridge, TwoWayManagedHandlerAnswersWithTheSameNameAndId)
{
    auto& proxy = m_manager.InitializeProxy("p");
    // The first handler takes a request record and the second takes none; for the latter, contents
    // that arrive anyway are reported.
    proxy.RegisterTwoWayManagedRequestHandler<Ping, SecretResponse>(
        "lookup",
        [](const std::optional<Ping>& ping) {
            return Promises::PromiseUtil::GetSucceededFuture(SecretResponse{std::to_string(ping->Sequence), true});
        });
    proxy.RegisterTwoWayManagedRequestHandler<SecretResponse>(
        "state",
        [] {
            return Promises::PromiseUtil::GetSucceededFuture(SecretResponse{"s", false});
        });
    m_android->SendFromAndroid({"p", "TwoWayRequest", "lookup", 77, R"({"Sequence":5})"});
    // "unexpected" has 10 characters, which is the length the report gives. The request is
    // answered regardless.
    m_android->SendFromAndroid({"p", "TwoWayRequest", "state", 78, "unexpected"});
    m_android->SendFromAndroid({"p", "OneWayRequest", "state", 79, ""});
    Frame();
    const auto sent = m_android->Received();
    // All three requests get a reply, including the one sent as one-way, whose mismatch with the
    // two-way handler is only logged.
    ASSERT_EQ(sent.size(), 3u);
    // The reply repeats the name and the id 77 chosen by the Android side, which is how that side
    // can match it to its request.
    EXPECT_EQ(sent[0], (BridgeMessage{"p", "Response", "lookup", 77, R"({"Value":"5","Succeeded":true})"}));
    EXPECT_EQ(sent[1].RequestId, 78);
    EXPECT_EQ(Count("Expected empty request contents for request 'state' but instead found: (10 characters)"), 1);
    EXPECT_EQ(Count("Received one way managed request from native side but only two way managed request handler "
                    "found"),
              1);
    // A name can have one handler at a time; a second registration throws instead of replacing the
    // first.
    EXPECT_THROW(proxy.RegisterTwoWayManagedRequestHandler<SecretResponse>(
                     "state", [] { return Promises::PromiseUtil::GetSucceededFuture(SecretResponse{}); }),
                 std::invalid_argument);
}

TEST_F(NativeBridge, SecondInitializationOfAnIdIsReportedAndRefused)
{
    auto& first = m_manager.InitializeProxy("p");
    EXPECT_THROW((void)m_manager.InitializeProxy("p"), std::invalid_argument);
    EXPECT_EQ(Count("Attempted to initialize proxy 'p' multiple times"), 1);
    // The refused call must leave the first proxy registered and the reference to it usable.
    first.SendOneWayNativeRequest("still-there");
    EXPECT_EQ(m_android->Received().size(), 1u);
}

TEST_F(NativeBridge, DestroyedHooksAreReportedAndRecreatedAtTheNextCall)
{
    (void)m_manager.InitializeProxy("a");
    auto* hooks = m_runtime.Find("CorvaneNativeProxyManager");
    ASSERT_NE(hooks, nullptr);
    // The hooks object connects the manager to the runtime's frames, so without a new one queued
    // messages would no longer be delivered.
    m_runtime.Destroy(*hooks);
    EXPECT_EQ(Count("[NativeProxyManager] Internal unity hooks object was unexpectedly destroyed."), 1);
    (void)m_manager.InitializeProxy("b");
    EXPECT_NE(m_runtime.Find("CorvaneNativeProxyManager"), nullptr);
    // Once for "a", when there was no object yet, and once for "b" after it had been destroyed.
    EXPECT_EQ(Count("[NativeProxyManager] Could not find existing unity hooks object.  Creating new one..."), 2);
}

TEST_F(NativeBridge, MessagesFromManyAndroidThreadsAreAllDelivered)
{
    auto& proxy = m_manager.InitializeProxy("p");
    // A plain int is enough, because the handlers run inside Tick on the test's own thread and not
    // on the threads that send.
    int delivered = 0;
    proxy.RegisterOneWayManagedRequestHandler<Ping>("ping", [&](const std::optional<Ping>&) { ++delivered; });
    (void)m_manager.QueuedMessageCount();
    const auto receiver = m_android->Receiver();
    constexpr int kThreads = 4;
    constexpr int kEach = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back(
            [&, t]
            {
                // Calls the receiver directly from each thread, so the queue itself has to cope
                // with concurrent writers. t * kEach + i gives every message its own id, from 0 to
                // 799.
                for (int i = 0; i < kEach; ++i)
                    receiver->Invoke("ReceiveNativeMessage", {std::string("p"), std::string("OneWayRequest"),
                                                              std::string("ping"), t * kEach + i, std::string("{}")});
            });
    for (auto& thread : threads)
        thread.join();
    // Runs after the joins, so all 800 messages are queued by now, and a single tick has to
    // deliver the whole queue.
    m_runtime.Tick();
    EXPECT_EQ(delivered, kThreads * kEach);
}

} // namespace
} // namespace Corvane::Platform::NativeUtil
