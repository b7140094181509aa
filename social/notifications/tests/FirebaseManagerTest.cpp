// The push-token system: no push check for a guest, the check, token and registration after a login, the
// social-status update, the unregistration at logout and a second login registering again, the token events, a
// failed registration, and an unavailable push client.

#include "social/notifications/FirebaseManager.h"

#include "core/EvtPlayerLogin.h"
#include "core/EvtPlayerLogout.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/tests/RecordingSystems.h"
#include "engine/EngineLog.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "protocol/gamerpc/PlayerSocialRpc.msg.h"
#include "social/notifications/EvtPushRegistry.h"
#include "social/notifications/FakePushMessagingClient.h"
#include "social/notifications/tests/NotificationsTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Social::Notifications
{
namespace
{
using Protos::Rpc::UpdatePlayerSocialStatusRequestProto;
using Protos::Rpc::UpdatePlayerSocialStatusResponseProto;
using RegistryResult = Corvane::Platform::Internal::Protos::PushNotificationRegistryOutProto::Types::Result;

// The system's group writes its trace lines in this program, so the tests can read what they carry; the first
// creation of a group decides its level, and this one runs before any test.
const Core::LogGroup& s_traceFirebase = Core::LogGroup::Create("manager.firebase", Core::LogLevel::Trace);

// A login event makes Manager check the push client, obtain a token, ask the factory for a
// registry service and call it, then send the social status. The registry and RPC fakes keep what
// they receive until a test answers by index, while the push client's answers are tasks that run
// on Runtime's ticks. Outcomes come back as EvtPushRegistry and are kept as short texts in Events.
class FirebaseManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A provider that is not the guest one, because a guest login stops before the push check.
        // The guest test overrides it.
        Auth.Service.ActiveProvider = "facebook";
        ASSERT_EQ(Manager.Startup(0.0f), Core::RepeatCall::Done);
        m_events.Move(Core::StaticCh<EvtPushRegistry>::Subscribe(
            [this](const EvtPushRegistry& event)
            {
                // Indexed by the numeric value of Kind, so the names must stay in the order of the
                // enumerators.
                static constexpr const char* kNames[] = {"registered", "status", "unregistered"};
                // An event without an outcome gives the bare name, so a logout reads
                // "unregistered" while a registration reads "registered SUCCESS".
                Events.push_back(std::string(kNames[static_cast<int>(event.Kind)]) +
                                 (event.Outcome.empty() ? "" : " " + event.Outcome));
            }));
    }
    // Lets the push client's answers run (each continues on a later main-thread task).
    void Settle()
    {
        // An answer can post the next step as a new task, so a single tick may not reach the end
        // of the chain.
        for (int i = 0; i < 4; ++i)
            Runtime.Tick();
    }
    void Login()
    {
        Core::StaticCh<Core::EvtPlayerLogin>::Send({});
        Settle();
    }
    // No ticks here: the logout test finds the unregister call and its event as soon as this
    // returns.
    void Logout() { Core::StaticCh<Core::EvtPlayerLogout>::Send({}); }

    std::shared_ptr<Engine::ManualClock> Clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime Runtime{Clock, Engine::AppInfo{}, Engine::DeviceInfo{}};
    // The path given here decides the token, which the tests work out again with
    // TokenFor("/data/one"). Tasks are posted to Runtime, declared above.
    std::shared_ptr<FakePushMessagingClient> Client = std::make_shared<FakePushMessagingClient>(
        [this](std::function<void()> task) { Runtime.Post(std::move(task)); }, "/data/one");
    // One entry per service the factory builds, in order, so the size tells how often Manager
    // asked for one and Services[1] is the second.
    std::vector<std::shared_ptr<Testing::KeptNotificationService>> Services;
    Testing::LoggedInAuth Auth;
    Testing::KeptRpc Rpc;
    std::vector<std::string> Events;
    Core::Testing::RecordingSystems Systems;
    // The replacements must be in place before Manager is constructed and must outlast it, so they
    // are declared above it. Members are destroyed in reverse order, which removes Manager first.
    Core::Singleton<Core::ISystemManager>::Restore SystemsSwap = Core::Singleton<Core::ISystemManager>::Temp(Systems);
    Core::Singleton<IPushMessagingClient>::Restore ClientSwap = Core::Singleton<IPushMessagingClient>::Temp(Client);
    Core::Singleton<Boot::IAuthManager>::Restore AuthSwap = Core::Singleton<Boot::IAuthManager>::Temp(Auth);
    Core::Singleton<Platform::Network::IGameRpc>::Restore RpcSwap =
        Core::Singleton<Platform::Network::IGameRpc>::Temp(Rpc);
    // The factory keeps a shared pointer in Services and returns the same one, so a test can
    // inspect and answer the very service Manager uses.
    FirebaseManager Manager{[this]
                            {
                                Services.push_back(std::make_shared<Testing::KeptNotificationService>());
                                return Services.back();
                            }};

private:
    // Being the last member, it is destroyed before Events, which the subscribed lambda writes to.
    Core::ChList m_events;
};

TEST_F(FirebaseManagerTest, RegistersWithNoDependency)
{
    // Checked first because an empty dependency list would also be found for a name that was not
    // registered.
    ASSERT_EQ(Systems.Systems.count("firebase_manager"), 1U);
    EXPECT_TRUE(Systems.Dependencies["firebase_manager"].empty());
}

TEST_F(FirebaseManagerTest, AGuestLoginStartsNoPushCheck)
{
    // Changed after Startup has already run in SetUp, so the provider is evidently read at login
    // time.
    Auth.Service.ActiveProvider = "guest_login_token";
    Login();
    EXPECT_FALSE(Manager.IsReadyToUse());
    EXPECT_TRUE(Services.empty());
    EXPECT_TRUE(Rpc.Requests.empty());
    EXPECT_EQ(Manager.PushToken(), "");
}

TEST_F(FirebaseManagerTest, ALoginRegistersTheDeviceTokenAndSendsTheSocialStatus)
{
    Login();
    EXPECT_TRUE(Manager.IsReadyToUse());
    EXPECT_TRUE(Client->AutoRegistrationEnabled());
    EXPECT_EQ(Manager.PushToken(), FakePushMessagingClient::TokenFor("/data/one"));
    // These are assertions because indexing an empty vector below would be undefined behaviour.
    ASSERT_EQ(Services.size(), 1U);
    ASSERT_EQ(Services[0]->Calls.size(), 1U);
    EXPECT_EQ(Services[0]->Calls[0].Kind, "register");
    EXPECT_EQ(Services[0]->Calls[0].Token, Manager.PushToken());
    // The status goes without waiting for the registry.
    ASSERT_EQ(Rpc.All<UpdatePlayerSocialStatusRequestProto>().size(), 1U);

    // Answers the first call kept by the first service. Events stays empty until such answers
    // arrive, so the order of the two replies here sets the order of the texts expected below.
    Services[0]->Succeed(0, RegistryResult::SUCCESS);
    UpdatePlayerSocialStatusResponseProto status;
    status.Status = Protos::StatusCode::SUCCESS;
    Rpc.Reply(0, status);
    EXPECT_EQ(Events, (std::vector<std::string>{"registered SUCCESS", "status SUCCESS"}));
}

TEST_F(FirebaseManagerTest, ASecondLoginWithoutLogoutSkipsTheRegistration)
{
    Login();
    // Answered before the second login, so that login meets a registration already confirmed.
    Services[0]->Succeed(0, RegistryResult::SUCCESS);
    Login();
    // The same token again: a new service is built, the registered flag skips it, no second status.
    EXPECT_EQ(Services.size(), 2U);
    EXPECT_TRUE(Services[1]->Calls.empty());
    EXPECT_EQ(Rpc.All<UpdatePlayerSocialStatusRequestProto>().size(), 1U);
}

TEST_F(FirebaseManagerTest, LogoutUnregistersAndTheNextAccountRegistersAgain)
{
    Login();
    Services[0]->Succeed(0, RegistryResult::SUCCESS);
    Logout();
    // The unregister call goes to the service that registered, as its second call; logging out
    // builds no new one.
    ASSERT_EQ(Services[0]->Calls.size(), 2U);
    EXPECT_EQ(Services[0]->Calls[1].Kind, "unregister");
    // The event comes without the test answering the unregister call, hence no outcome in its
    // text.
    EXPECT_EQ(Events.back(), "unregistered");

    Login();
    ASSERT_EQ(Services.size(), 2U);
    ASSERT_EQ(Services[1]->Calls.size(), 1U);
    EXPECT_EQ(Services[1]->Calls[0].Kind, "register");
    // Two in total, one for each login: the logout also lets the social status be sent again,
    // unlike the repeated login above.
    EXPECT_EQ(Rpc.All<UpdatePlayerSocialStatusRequestProto>().size(), 2U);
}

TEST_F(FirebaseManagerTest, TheTokenAlreadyHeldDoesNothingAndANewOneIsSkippedOnceRegistered)
{
    Login();
    Services[0]->Succeed(0, RegistryResult::SUCCESS);
    // Repeating the held token stops before a service is built. The different token further down
    // is stored and gets a service, and only then does the registered flag stop the call.
    Client->RefreshToken(Manager.PushToken());
    Settle();
    EXPECT_EQ(Services.size(), 1U);

    Client->RefreshToken("fake-push-new");
    Settle();
    EXPECT_EQ(Manager.PushToken(), "fake-push-new");
    ASSERT_EQ(Services.size(), 2U);
    EXPECT_TRUE(Services[1]->Calls.empty());
}

TEST_F(FirebaseManagerTest, AFailedRegistrationLetsTheNextTokenRegister)
{
    Login();
    Services[0]->Fail(0);
    EXPECT_EQ(Events, (std::vector<std::string>{"registered FAILED"}));
    // A token event, not a login, triggers the retry. The failure left the registered flag unset,
    // so the new service does receive a call.
    Client->RefreshToken("fake-push-next");
    Settle();
    ASSERT_EQ(Services.size(), 2U);
    ASSERT_EQ(Services[1]->Calls.size(), 1U);
    EXPECT_EQ(Services[1]->Calls[0].Token, "fake-push-next");
}

TEST_F(FirebaseManagerTest, ALoggedOutPlayerRegistersNothing)
{
    // The login event is still sent, but the auth system says nobody is logged in. One service is
    // built and left without calls, so this check comes after the factory.
    Auth.LoggedIn = false;
    Login();
    ASSERT_EQ(Services.size(), 1U);
    EXPECT_TRUE(Services[0]->Calls.empty());
    EXPECT_TRUE(Rpc.Requests.empty());
}

TEST_F(FirebaseManagerTest, UnavailableDependenciesLeaveItNotReady)
{
    Client->SetDependencyStatus(DependencyStatus::UnavailableMissing);
    Login();
    EXPECT_FALSE(Manager.IsReadyToUse());
    EXPECT_TRUE(Services.empty());
    EXPECT_TRUE(Rpc.Requests.empty());
}

TEST_F(FirebaseManagerTest, AFailedSocialStatusIsReported)
{
    Login();
    Rpc.Fail(0, "server error");
    // The registry call was left unanswered, so only the status outcome appears.
    EXPECT_EQ(Events, (std::vector<std::string>{"status FAILED"}));
}

TEST_F(FirebaseManagerTest, AnswersAfterDisposeReachNothing)
{
    // Sent directly instead of through Login(), which would run the ticks. The client's answer is
    // therefore still pending when Dispose is called, and Settle then delivers it to a disposed
    // manager.
    Core::StaticCh<Core::EvtPlayerLogin>::Send({});
    Manager.Dispose();
    Settle();
    EXPECT_TRUE(Services.empty());
    EXPECT_FALSE(Manager.IsReadyToUse());
}

TEST_F(FirebaseManagerTest, TraceLinesCarryTheTokensLengthNeverTheToken)
{
    // If the group did not write trace lines, the checks that the token is absent would pass
    // without proving anything.
    ASSERT_TRUE(s_traceFirebase.IsEnabled(Core::LogLevel::Trace));
    std::vector<std::string> lines;
    // The writer captures a local vector, so the previous one must be put back before the test
    // returns. No assertion that could return early stands between the two calls.
    auto previous =
        Engine::EngineLog::SetConsoleWriter([&](Engine::LogType, std::string_view line) { lines.emplace_back(line); });
    Login();
    // A login alone would not produce the "received" line; it takes a token event.
    Client->RefreshToken("fake-push-second-token");
    Settle();
    Engine::EngineLog::SetConsoleWriter(std::move(previous));

    const auto token = FakePushMessagingClient::TokenFor("/data/one");
    const auto has = [&](const std::string& text)
    {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != l.npos; });
    };
    EXPECT_TRUE(has("Firebase Token Result : " + std::to_string(token.size())));
    EXPECT_TRUE(has("Got Firebase token async: " + std::to_string(token.size())));
    // The text has 22 characters, so the line looked for ends in 22.
    EXPECT_TRUE(has("Firebase token received: " + std::to_string(std::string("fake-push-second-token").size())));
    EXPECT_FALSE(has(token));
    EXPECT_FALSE(has("fake-push-second-token"));
}

TEST_F(FirebaseManagerTest, PushedMessagesAreOnlyLogged)
{
    Login();
    // One message with a notification and one with an error and no notification, to cover both
    // shapes.
    Client->Push(PushMessage{.MessageId = "m1",
                             .Error = {},
                             .ErrorDescription = {},
                             .Notification = PushNotification{.Title = "", .Body = "hello"}});
    Client->Push(PushMessage{.MessageId = "m2", .Error = "7", .ErrorDescription = "bad", .Notification = {}});
    Settle();
    // The single service and the single request both come from the login, so neither message added
    // any.
    EXPECT_EQ(Services.size(), 1U);
    EXPECT_EQ(Rpc.Requests.size(), 1U);
}

} // namespace
} // namespace Ruvadi::Social::Notifications
