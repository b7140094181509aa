/*
 * Drives the login manager against fake auth services and checks what comes out of it: events to
 * its listeners, login and logout events on the static channels, and log lines. Most tests call
 * Started, trigger a login, and then complete or fail the pending login on the fake service.
 * Shared logins go round that service to a scripted consumer that answers within the call, so they
 * need no completing step. App info and server address are set before Started, because the service
 * and its providers are set up there. Two tests make their own manager to see how it behaves
 * before its first start-up call.
 */
#include "boot/AuthManager.h"

#include "boot/ISharedLoginConsumerManager.h"
#include "boot/tests/BootTestFakes.h"
#include "core/ChList.h"
#include "core/EvtPlayerLogin.h"
#include "core/EvtPlayerLogout.h"
#include "core/LocalSettings.h"
#include "core/StaticCh.h"
#include "core/tests/LogCapture.h"
#include "login/api/AuthProviderIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <thread>

namespace Ruvadi::Boot::Testing
{
namespace
{

using Ids = Auth::AuthProviderIds;

// Completes its future before returning it, so the outcome is there within the caller's own call
// and no test has to wait.
class ScriptedSharedLogin final : public ISharedLoginConsumerManager
{
public:
    Promises::Future<SharedLoginResult> StartManualSharedLoginFlow() override { return Answer(); }
    Promises::Future<SharedLoginResult> StartCachedSharedLoginFlow() override { return Answer(); }
    std::optional<SharedLoginResult> Result; // none: the flow fails
    // Counts both flows together: it tells that a flow was started, not which one.
    int Starts = 0;

private:
    Promises::Future<SharedLoginResult> Answer()
    {
        ++Starts;
        Promises::Future<SharedLoginResult> future;
        // Create ties the future passed in to the new promise, so completing the promise below
        // settles the future that is returned.
        auto promise = Promises::Promise<SharedLoginResult>::Create(future);
        if (Result)
            promise.CompleteSucceeded(*Result);
        else
            promise.CompleteFailed(std::make_shared<std::runtime_error>("shared flow broke"));
        return future;
    }
};

class AuthManagerTest : public BootChainFixture
{
protected:
    void SetUp() override
    {
        BootChainFixture::SetUp();
        // Subscribed before a manager exists, so no login or logout of the test is missed.
        m_subscriptions =
            Core::StaticCh<Core::EvtPlayerLogin>::Subscribe([this](const Core::EvtPlayerLogin&) { ++m_logins; });
        // Move puts the second subscription into the same list, so a single Dispose ends both.
        m_subscriptions.Move(
            Core::StaticCh<Core::EvtPlayerLogout>::Subscribe([this](const Core::EvtPlayerLogout&) { ++m_logouts; }));
    }
    void TearDown() override
    {
        m_subscriptions.Dispose();
        // Destroyed here, before the base fixture is taken down, since the manager was built from
        // that fixture's factory. It also has to go before m_events, to which its listener writes
        // and which would otherwise be destroyed first as the later member.
        m_manager.reset();
        BootChainFixture::TearDown();
    }
    // The manager with its first start-up call made on the started plug-in; its listener records every event.
    AuthManager& Started()
    {
        StartPlugin();
        m_manager = std::make_unique<AuthManager>(AuthFactory());
        // Again is the right answer although the service now exists: start-up is not finished
        // until a login has been authorized.
        EXPECT_EQ(m_manager->Startup(0), Core::RepeatCall::Again);
        (void)m_manager->AddExternalAuthListener([this](AuthEvent e) { m_events.push_back(e); });
        return *m_manager;
    }
    [[nodiscard]] std::size_t ErrorLines(std::string_view text) const { return m_capture.Containing(text).size(); }

    Core::Testing::LogCapture m_capture;
    std::unique_ptr<AuthManager> m_manager;
    std::vector<AuthEvent> m_events;
    int m_logins = 0;
    int m_logouts = 0;
    Core::ChList m_subscriptions;
};

TEST_F(AuthManagerTest, FirstStartupBuildsTheServiceAgainstTheLoginFrontEndWithProvidersInOrder)
{
    auto& manager = Started();
    ASSERT_NE(manager.GetAuthService(), nullptr);
    EXPECT_EQ(Service().Host, "game.example:443/plfe");
    // Comparing vectors checks the order of registration as well as the set of providers.
    EXPECT_EQ(Service().Registered,
              (std::vector<std::string>{"google", "facebook", "super_awesome", "guest_login_token"}));
    EXPECT_EQ(manager.KidSafePermissions(), std::vector<std::string>{"location"});
    // Later calls build nothing more.
    EXPECT_EQ(manager.Startup(0.03F), Core::RepeatCall::Again);
    // Startup is called again for as long as it answers Again, so building a service on each call
    // would pile them up.
    EXPECT_EQ(m_services.size(), 1U);
}

TEST_F(AuthManagerTest, EditorRunsRegisterTheDeveloperLoginAfterTheFour)
{
    Engine::AppInfo app;
    app.IsEditor = true;
    // Has to come before Started, where the providers are registered.
    UseApp(app);
    Started();
    EXPECT_EQ(Service().Registered,
              (std::vector<std::string>{"google", "facebook", "super_awesome", "guest_login_token", "developer"}));
}

// One login from request to outcome. Operation is a plain function pointer, so the lambdas in the
// table capture nothing and work on the manager they are handed.
struct OutcomeCase
{
    const char* Name;
    void (*Operation)(AuthManager&);
    // A login from cached credentials is recorded with the prefix "cached:" before the provider's
    // name.
    const char* ProviderCall;        // what the auth service was asked
    std::optional<AuthEvent> Status; // none: the login fails
    // A failed login has no status of its own and is heard as Undefined.
    AuthEvent Heard;
    bool ErrorLogged;
    int Logins; // EvtPlayerLogin sent
};

class LoginOutcomes : public AuthManagerTest, public testing::WithParamInterface<OutcomeCase>
{
};

TEST_P(LoginOutcomes, ReachTheListenersAndTheLog)
{
    const auto& row = GetParam();
    m_cachedProvider = "guest_login_token";
    auto& manager = Started();
    row.Operation(manager);
    // Exactly one request may be open here; it stays pending until the test completes or fails it
    // below.
    ASSERT_EQ(Service().Logins, std::vector<std::string>{row.ProviderCall});
    if (row.Status)
        Service().Complete(*row.Status);
    else
        Service().Fail("the front end is down");
    EXPECT_EQ(m_events, std::vector<AuthEvent>{row.Heard});
    EXPECT_EQ(m_logins, row.Logins);
    EXPECT_EQ(manager.IsLoggedIn(), row.Logins > 0);
    // Start-up ends through a login alone: Done once the player is logged in, Again after any
    // other outcome in the table.
    EXPECT_EQ(manager.Startup(0.03F), row.Logins > 0 ? Core::RepeatCall::Done : Core::RepeatCall::Again);
    // Either of two lines counts as the error: GuestAccessDenied logs the status line, GuestFails
    // the text of the exception. The sum is taken first and then compared with zero.
    const bool errorLine = ErrorLines("Received error login result status") + ErrorLines("the front end is down") > 0;
    EXPECT_EQ(errorLine, row.ErrorLogged);
}

// The apple row expects the request to reach the service even though that provider is not
// registered, and its failure to be heard as Undefined. For cached logins the kind of outcome
// decides the logging: UserNotFound leaves no error line, an outright failure does.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoginOutcomes,
    testing::Values(OutcomeCase{"GuestAuthorized", [](AuthManager& m) { m.DoLoginGuest(); }, "guest_login_token",
                                AuthEvent::Authorized, AuthEvent::Authorized, false, 1},
                    OutcomeCase{"GuestAccessDenied", [](AuthManager& m) { m.DoLoginGuest(); }, "guest_login_token",
                                AuthEvent::AccessDenied, AuthEvent::AccessDenied, true, 0},
                    OutcomeCase{"GuestFails", [](AuthManager& m) { m.DoLoginGuest(); }, "guest_login_token",
                                std::nullopt, AuthEvent::Undefined, true, 0},
                    OutcomeCase{"FacebookAuthorized", [](AuthManager& m) { m.DoLoginFacebook(); }, "facebook",
                                AuthEvent::Authorized, AuthEvent::Authorized, false, 1},
                    OutcomeCase{"GoogleOnARemoteServer", [](AuthManager& m) { m.DoLoginGoogle(); }, "google",
                                AuthEvent::Unauthorized, AuthEvent::Unauthorized, true, 0},
                    OutcomeCase{"AppleIsNotRegistered", [](AuthManager& m) { m.DoLoginApple(); }, "apple", std::nullopt,
                                AuthEvent::Undefined, true, 0},
                    OutcomeCase{"KidSafeAuthorized", [](AuthManager& m) { m.DoLoginSuperAwesome("kid", "pw"); },
                                "super_awesome", AuthEvent::Authorized, AuthEvent::Authorized, false, 1},
                    // A cached login's failing status is no error of the client's: it is logged at Debug.
                    OutcomeCase{"CachedUserNotFound", [](AuthManager& m) { m.DoLoginCached(); },
                                "cached:guest_login_token", AuthEvent::UserNotFound, AuthEvent::UserNotFound, false, 0},
                    OutcomeCase{"CachedAuthorized", [](AuthManager& m) { m.DoLoginCached(); },
                                "cached:guest_login_token", AuthEvent::Authorized, AuthEvent::Authorized, false, 1},
                    OutcomeCase{"CachedFails", [](AuthManager& m) { m.DoLoginCached(); }, "cached:guest_login_token",
                                std::nullopt, AuthEvent::Undefined, true, 0}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(AuthManagerTest, KidSafeLoginCarriesTheCredentialsAndTheLocationPermission)
{
    auto& manager = Started();
    manager.DoLoginSuperAwesome("kid", "secret");
    const auto& options = Service().LastKidSafe;
    // Stops the test here if no options were passed, as the lines below dereference them.
    ASSERT_TRUE(options.has_value());
    EXPECT_EQ(options->Username, "kid");
    // The caller gives only name and password; the manager adds the permission from its own list.
    EXPECT_EQ(options->RequiredPermissions, std::vector<std::string>{"location"});
    EXPECT_TRUE(Service().LastSession.AllowNewUserAuth);
}

TEST_F(AuthManagerTest, TwoAuthorizedEventsSendTwoLogins)
{
    auto& manager = Started();
    manager.DoLoginCached();
    Service().Complete(AuthEvent::Authorized);
    manager.DoLoginGuest();
    Service().Complete(AuthEvent::Authorized);
    // A login while already logged in is announced again, so whoever subscribes to EvtPlayerLogin
    // must cope with repeats.
    EXPECT_EQ(m_logins, 2);
}

TEST_F(AuthManagerTest, GoogleOnALocalServerTakesTheDeveloperLoginInTheEditor)
{
    // A loopback address makes DoLoginGoogle take the developer login. That provider is registered
    // in the editor only, hence the app info below.
    m_environment.Base = "127.0.0.1:8443";
    Engine::AppInfo app;
    app.IsEditor = true;
    UseApp(app);
    auto& manager = Started();
    manager.DoLoginGoogle();
    EXPECT_EQ(Service().Logins, std::vector<std::string>{"developer"});
}

TEST_F(AuthManagerTest, GoogleOnALocalServerOutsideTheEditorOnlyLogsTheDeveloperError)
{
    m_environment.Base = "localhost:8080";
    auto& manager = Started();
    manager.DoLoginGoogle();
    EXPECT_TRUE(Service().Logins.empty());
    // This refusal is silent for listeners: code that waits for an event after DoLoginGoogle gets
    // none in this case.
    EXPECT_TRUE(m_events.empty());
    EXPECT_EQ(ErrorLines("Developer token login is only allowed in the Editor"), 1U);
}

// With Consumer false the manager is given no consumer, and Result plays no part.
struct SharedCachedCase
{
    const char* Name;
    bool SharedLoginOn;
    bool Consumer;
    std::optional<SharedLoginResult> Result;
    AuthEvent Heard;
};

class CachedSharedLogin : public AuthManagerTest, public testing::WithParamInterface<SharedCachedCase>
{
};

// A cached shared login that cannot be tried still ends with an outcome, so nothing waits for ever.
TEST_P(CachedSharedLogin, AlwaysEndsWithOneEvent)
{
    const auto& row = GetParam();
    // The cached provider picks the route: with this id DoLoginCached turns to the consumer and
    // leaves the auth service alone.
    m_cachedProvider = std::string(Ids::SharedLoginToken);
    auto& manager = Started();
    // Written after Started and still effective, so the manager reads the setting later than its
    // first start-up call.
    Core::LocalSettings(m_runtime->Prefs(), m_secureStore).SetSharedLoginEnabled(row.SharedLoginOn);
    auto consumer = std::make_shared<ScriptedSharedLogin>();
    consumer->Result = row.Result;
    if (row.Consumer)
        manager.SetSharedLoginConsumerManager(consumer);
    manager.DoLoginCached();
    EXPECT_EQ(m_events, std::vector<AuthEvent>{row.Heard});
    EXPECT_TRUE(Service().Logins.empty());
    // The setting is checked before the flow is started. In the SharedLoginOff row the consumer
    // would report success, yet it is not started and the listeners hear Unauthorized.
    EXPECT_EQ(consumer->Starts, row.SharedLoginOn && row.Consumer ? 1 : 0);
}

// Unauthorized covers both a flow that cannot be tried and one that finds no valid token; a flow
// that breaks is heard as Undefined.
INSTANTIATE_TEST_SUITE_P(
    Cases, CachedSharedLogin,
    testing::Values(
        SharedCachedCase{"SharedLoginOff", false, true, SharedLoginResult::ReturningPlayerSuccess,
                         AuthEvent::Unauthorized},
        SharedCachedCase{"NoConsumer", true, false, std::nullopt, AuthEvent::Unauthorized},
        SharedCachedCase{"Returning", true, true, SharedLoginResult::ReturningPlayerSuccess, AuthEvent::Authorized},
        SharedCachedCase{"NoValidToken", true, true, SharedLoginResult::NoValidToken, AuthEvent::Unauthorized},
        SharedCachedCase{"FlowFails", true, true, std::nullopt, AuthEvent::Undefined}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(AuthManagerTest, SharedLoginErrorCompletesTheFutureWithoutListeners)
{
    auto& manager = Started();
    auto consumer = std::make_shared<ScriptedSharedLogin>();
    manager.SetSharedLoginConsumerManager(consumer);
    std::map<SharedLoginResult, std::vector<AuthEvent>> heard;
    for (const auto result :
         {SharedLoginResult::AuthorizationError, SharedLoginResult::Cancelled, SharedLoginResult::NewPlayerSuccess})
    {
        consumer->Result = result;
        // Emptied each round, so that the map holds just the events caused by this one result.
        m_events.clear();
        std::optional<SharedLoginResult> completed;
        // The future is already complete, so the callback runs while it is being attached, and
        // Dispose drops it before the captured local goes out of scope.
        manager.DoLoginSharedLoginToken().OnSucceeded([&](SharedLoginResult r) { completed = r; }).Dispose();
        EXPECT_EQ(completed, result);
        heard[result] = m_events;
    }
    // An error or a cancel is reported to the caller through the future alone. DoLoginCached
    // differs: there the listeners hear an event for each outcome tested.
    EXPECT_TRUE(heard[SharedLoginResult::AuthorizationError].empty());
    EXPECT_TRUE(heard[SharedLoginResult::Cancelled].empty());
    EXPECT_EQ(heard[SharedLoginResult::NewPlayerSuccess], std::vector<AuthEvent>{AuthEvent::Authorized});
}

TEST_F(AuthManagerTest, SharedLoginWithoutConsumerFailsItsFuture)
{
    auto& manager = Started();
    std::string failure;
    // Even without a consumer a future comes back; it has already failed, so OnFailed runs at
    // once.
    manager.DoLoginSharedLoginToken().OnFailed([&](const Promises::ExceptionPtr& e) { failure = e->what(); }).Dispose();
    EXPECT_EQ(failure, "Nothing is assigned to SharedLoginConsumerManager. Cannot continue.");
}

TEST_F(AuthManagerTest, BeforeTheFirstStartupQueriesAnswerFalseAndLoginsReachTheListeners)
{
    // A manager of its own, because Started would already make the first start-up call.
    AuthManager manager(AuthFactory());
    std::vector<AuthEvent> events;
    (void)manager.AddExternalAuthListener([&](AuthEvent e) { events.push_back(e); });
    EXPECT_EQ(manager.GetAuthService(), nullptr);
    EXPECT_FALSE(manager.HasCachedCreds());
    EXPECT_FALSE(manager.FirstTimeAuthCompleted());
    EXPECT_FALSE(manager.IsLoggedInUsingGuestLogin());
    manager.DoLoginCached(); // no service: an error line, nothing else
    manager.DoLoginGuest();  // no service to log in with: the listeners hear Undefined
    EXPECT_EQ(events, std::vector<AuthEvent>{AuthEvent::Undefined});
    manager.Logout();
    // The logout event is sent even with no service and nobody logged in.
    EXPECT_EQ(m_logouts, 1);
    // Neither the constructor nor a login calls the factory; the service is built in Startup.
    EXPECT_TRUE(m_services.empty());
}

TEST_F(AuthManagerTest, RemovedListenerHearsNothingMore)
{
    auto& manager = Started();
    int heard = 0;
    const auto id = manager.AddExternalAuthListener([&](AuthEvent) { ++heard; });
    manager.DoLoginGuest();
    Service().Complete(AuthEvent::Unauthorized);
    manager.RemoveExternalAuthListener(id);
    manager.RemoveExternalAuthListener(id + 1000); // unknown: nothing
    manager.DoLoginGuest();
    Service().Complete(AuthEvent::Unauthorized);
    EXPECT_EQ(heard, 1);
    // The recording listener from Started stays and hears both logins, so the removals took away
    // nothing but the one id.
    EXPECT_EQ(m_events.size(), 2U);
}

TEST_F(AuthManagerTest, AFailingListenerDoesNotStopTheOthers)
{
    auto& manager = Started();
    (void)manager.AddExternalAuthListener([](AuthEvent) { throw std::runtime_error("listener broke"); });
    // Added after the throwing listener, so a count of one shows that the calls go on past the
    // exception.
    int after = 0;
    (void)manager.AddExternalAuthListener([&](AuthEvent) { ++after; });
    manager.DoLoginGuest();
    Service().Complete(AuthEvent::Authorized);
    EXPECT_EQ(after, 1);
    // The login event is sent as well, despite the exception.
    EXPECT_EQ(m_logins, 1);
    EXPECT_EQ(ErrorLines("listener broke"), 1U);
}

// Four threads add and remove listeners while the main thread calls them: a listener that stays is called for
// every event, once; one that was removed before an event is not called for it.
TEST_F(AuthManagerTest, ListenersChangedFromFourThreadsAreNeitherLostNorDoubled)
{
    auto& manager = Started();
    constexpr int kThreads = 4;
    constexpr int kRounds = 200;
    constexpr int kEvents = 100;
    std::atomic<int> stableCalls[kThreads] = {};
    for (int t = 0; t < kThreads; ++t)
        (void)manager.AddExternalAuthListener([&stableCalls, t](AuthEvent) { stableCalls[t].fetch_add(1); });
    // Holds the threads back until all are created, so that their adding and removing can overlap
    // with the events sent below.
    std::atomic<bool> go{false};
    // Sized at once because atomics can be neither copied nor moved, which rules out growing the
    // vector later.
    std::vector<std::atomic<int>> kept(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back(
            [&, t]
            {
                while (!go.load())
                    std::this_thread::yield();
                for (int round = 0; round < kRounds; ++round)
                {
                    // Each round changes the list twice, which makes 1600 changes over the four
                    // threads, any of which may fall into a running event.
                    const auto id = manager.AddExternalAuthListener([](AuthEvent) {});
                    manager.RemoveExternalAuthListener(id);
                }
                (void)manager.AddExternalAuthListener([&kept, t](AuthEvent) { kept[t].fetch_add(1); });
            });
    }
    go = true;
    for (int i = 0; i < kEvents; ++i)
    {
        manager.DoLoginGuest();
        Service().Complete(AuthEvent::Unauthorized);
    }
    // After the joins every thread has added its last listener, and the list no longer changes.
    for (auto& thread : threads)
        thread.join();
    // How many of the 100 events a last listener caught depends on when its thread finished. The
    // counts so far are therefore taken as the base, and one more event must raise each by exactly
    // one.
    std::vector<int> keptBefore;
    for (auto& count : kept)
        keptBefore.push_back(count.load());
    manager.DoLoginGuest();
    Service().Complete(AuthEvent::Unauthorized);
    for (int t = 0; t < kThreads; ++t)
    {
        // The stable listeners were there from the first event, so each must have 101 calls: fewer
        // means a lost call, more a doubled one.
        EXPECT_EQ(stableCalls[t].load(), kEvents + 1);
        EXPECT_EQ(kept[t].load(), keptBefore[t] + 1);
    }
}

TEST_F(AuthManagerTest, UpgradeBeforeTheFirstStartupReportsAnUnknownFailure)
{
    AuthManager manager(AuthFactory());
    std::optional<Boot::IAuthManager::GuestLinkStatus> status;
    manager.UpgradeGuestToGoogle(
        nullptr, [&](Boot::IAuthManager::GuestLinkStatus s, AuthEvent, const Promises::ExceptionPtr&) { status = s; });
    // The callback has to run before UpgradeGuestToGoogle returns. If it did not, the empty
    // optional would compare unequal and the check would fail.
    EXPECT_EQ(status, Boot::IAuthManager::GuestLinkStatus::UnknownError);
}

TEST_F(AuthManagerTest, GuestLoginFlagFollowsTheActiveProvider)
{
    auto& manager = Started();
    Service().ActiveProvider = "guest_login_token";
    EXPECT_FALSE(manager.IsLoggedInUsingGuestLogin()); // not logged in yet
    manager.DoLoginGuest();
    Service().Complete(AuthEvent::Authorized);
    EXPECT_TRUE(manager.IsLoggedInUsingGuestLogin());
    // The provider is asked for at each query, so the answer changes without a new login. Being
    // logged in is the second condition, as the first check above shows.
    Service().ActiveProvider = "google";
    EXPECT_FALSE(manager.IsLoggedInUsingGuestLogin());
}

TEST_F(AuthManagerTest, ShutdownDropsTheServiceAndTheNextStartRebuildsIt)
{
    auto& manager = Started();
    manager.DoLoginGuest();
    Service().Complete(AuthEvent::Authorized);
    manager.BeforeShutdown();
    EXPECT_EQ(manager.Shutdown(0), Core::RepeatCall::Done);
    EXPECT_EQ(manager.GetAuthService(), nullptr);
    EXPECT_FALSE(manager.IsLoggedIn());
    // The login was forgotten at shutdown, so start-up is open again and waits for a new one.
    EXPECT_EQ(manager.Startup(0), Core::RepeatCall::Again);
    EXPECT_EQ(m_services.size(), 2U);
    // Its own listener was removed at shutdown and added again once.
    manager.DoLoginGuest();
    Service().Complete(AuthEvent::Authorized);
    // One login before the shutdown and one after it. A listener left over from the first run
    // would make this 3, a missing one would leave it at 1.
    EXPECT_EQ(m_logins, 2);
}

} // namespace
} // namespace Ruvadi::Boot::Testing
