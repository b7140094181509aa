/*
 * Drives AuthService through whole logins with a scripted provider and a scripted session manager,
 * under a manual clock. A login has two phases: Succeed, Refuse or Fail completes the provider's
 * promise, and after a success the session phase starts on the next frame and follows the events
 * handed to Deliver. m_events gathers what the service's listeners and the callers' futures
 * report, so tests can compare order as well as content. The provider has to answer before Script
 * delivers its events. Later tests cover replaced and cancelled logins, the login-finished
 * listeners and listener changes from several threads.
 */
#include "login/auth/AuthService.h"

#include "core/Singleton.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "login/api/AuthProviderIds.h"
#include "login/api/AuthProviderLoginResult.h"
#include "login/api/IAuthProvider.h"
#include "login/auth/AuthException.h"
#include "login/auth/CoroutineUtil.h"
#include "login/auth/TextEncryption.h"
#include "login/tests/FakeAuthSource.h"
#include "platform/promises/Promise.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Corvane::Platform::Auth
{
namespace
{

using Mirrin::AuthEvent;

// A provider whose login answers when the test says so.
class ScriptedProvider final : public IAuthProvider
{
public:
    explicit ScriptedProvider(std::string id) : m_id(std::move(id)) {}
    std::string Id() const override { return m_id; }
    Promises::Future<AuthProviderLoginResult> Login(const IAuthProviderOptions*) override { return Next("login"); }
    Promises::Future<AuthProviderLoginResult> LoginWithCachedCredentials() override { return Next("cached"); }
    void Logout() override { ++Logouts; }

    // Completes the oldest unanswered call with an auth source, which lets the service go on to
    // the session phase. There must be such a call, as Take reads the front of the queue
    // unchecked.
    void Succeed(bool isMinor = false)
    {
        AuthProviderLoginResult result(std::make_shared<Testing::FakeAuthSource>());
        result.IsMinor = isMinor;
        Take().CompleteSucceeded(result);
    }
    // A refusal is a future that succeeds with a result lacking an auth source; Fail below is the
    // one that fails the future.
    void Refuse(bool canceled)
    {
        AuthProviderLoginResult result;
        result.WasCanceled = canceled;
        Take().CompleteSucceeded(result);
    }
    void Fail() { Take().CompleteFailed(std::make_shared<AuthException>("provider broke")); }

    std::vector<std::string> Calls;
    int Logouts = 0;

private:
    Promises::Future<AuthProviderLoginResult> Next(const char* call)
    {
        Calls.emplace_back(call);
        Promises::Future<AuthProviderLoginResult> future;
        // Calls are queued, not answered, so a test can start a second login, log out or cancel
        // while the provider is still busy.
        m_pending.push_back(Promises::Promise<AuthProviderLoginResult>::Create(future));
        return future;
    }
    Promises::Promise<AuthProviderLoginResult> Take()
    {
        // The promise is copied out and removed before the caller completes it. Completing can run
        // a continuation that logs in again and adds to this list, which must be consistent by
        // then.
        auto promise = m_pending.front();
        m_pending.erase(m_pending.begin());
        return promise;
    }

    std::string m_id;
    std::vector<Promises::Promise<AuthProviderLoginResult>> m_pending;
};

// The plug-in's session manager as the service sees it: started and stopped, events delivered by the test.
class ScriptedAuthManager final : public Mirrin::IAuthManager
{
public:
    std::shared_ptr<Mirrin::IAuthSource> AuthSource() const override { return m_source; }
    std::string ServerHostPort() const override { return Host; }
    Mirrin::ListenerId AddAuthEvents(Mirrin::AuthEventListener listener) override
    {
        m_listeners.emplace_back(m_next, std::move(listener));
        return m_next++;
    }
    void RemoveAuthEvents(Mirrin::ListenerId id) override
    {
        std::erase_if(m_listeners, [id](const auto& entry) { return entry.first == id; });
    }
    void StartSession(std::optional<std::string> host, std::shared_ptr<Mirrin::IAuthSource> source) override
    {
        // Null options are recorded below as false, that is, as a session that may create an
        // account.
        StartSession(std::move(host), std::move(source), nullptr);
    }
    void StartSession(std::optional<std::string> host, std::shared_ptr<Mirrin::IAuthSource> source,
                      const Mirrin::SessionOptions* options) override
    {
        Host = host.value_or("");
        m_source = std::move(source);
        // One entry per started session, so an empty list also proves that no session was started.
        PreventAccountCreation.push_back(options != nullptr && options->PreventAccountCreation());
    }
    // Counts the call and sends no event; a test that wants SessionStopped delivers it itself.
    void StopSession() override { ++Stops; }

    void Deliver(AuthEvent event)
    {
        // Iterates over a copy because a listener may remove itself or others while handling the
        // event, which would invalidate the loop. One removed on the way still hears this event.
        const auto listeners = m_listeners;
        for (const auto& [id, listener] : listeners)
        {
            listener(event);
        }
    }
    [[nodiscard]] std::size_t ListenerCount() const { return m_listeners.size(); }

    std::string Host;
    std::vector<bool> PreventAccountCreation;
    int Stops = 0;

private:
    std::shared_ptr<Mirrin::IAuthSource> m_source;
    std::vector<std::pair<Mirrin::ListenerId, Mirrin::AuthEventListener>> m_listeners;
    Mirrin::ListenerId m_next = 1;
};

struct Outcome
{
    bool Completed = false;
    std::optional<AuthResult> Result;
    std::string Failure;
};

class AuthServiceTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The session phase runs on a host in the active scene, so a scene has to be loaded before
        // the first login.
        m_runtime.SetActiveScene(m_runtime.LoadScene("Boot"));
        m_service.RegisterAuthProviders({m_guest, m_google});
        m_service.AddOnConnected([this](bool connected)
                                 { m_events.push_back(connected ? "connected:true" : "connected:false"); });
        m_service.AddOnAuthorizationRevoked(
            [this](const AuthResult& result)
            { m_events.push_back(std::string("revoked:") + Mirrin::ToString(result.AuthStatus)); });
        m_service.AddOnLogout([this] { m_events.emplace_back("logout"); });
    }

    void Frame()
    {
        m_clock->Advance(0.1);
        m_runtime.Tick();
    }

    std::shared_ptr<Outcome> Watch(Promises::Future<AuthResult> future)
    {
        auto outcome = std::make_shared<Outcome>();
        future
            .OnSucceeded(
                [this, outcome](const AuthResult& result)
                {
                    outcome->Completed = true;
                    outcome->Result = result;
                    // Recorded for successful futures and not for failed ones, so a failed login
                    // leaves no "result" in the order that tests compare. Both handlers share the
                    // outcome, which keeps it alive when a caller ignores the return value.
                    m_events.emplace_back("result");
                })
            .OnFailed(
                [outcome](const Promises::ExceptionPtr& e)
                {
                    outcome->Completed = true;
                    outcome->Failure = e->what();
                })
            .Dispose();
        return outcome;
    }

    // One event a frame, as the plug-in's queue delivers them.
    void Script(const std::vector<AuthEvent>& events)
    {
        Frame(); // the session phase starts the session on its first step
        for (const AuthEvent event : events)
        {
            m_manager.Deliver(event);
            Frame();
        }
    }

    std::shared_ptr<Ruvadi::Engine::ManualClock> m_clock = std::make_shared<Ruvadi::Engine::ManualClock>();
    Ruvadi::Engine::Runtime m_runtime{m_clock, Ruvadi::Engine::AppInfo{}, Ruvadi::Engine::DeviceInfo{}};
    // Member order matters here: the swap needs m_runtime to exist, and it has to be in place
    // before m_service is built and until that is gone.
    Ruvadi::Core::Singleton<Ruvadi::Engine::Runtime>::Restore m_runtimeSwap =
        Ruvadi::Core::Singleton<Ruvadi::Engine::Runtime>::Temp(m_runtime);
    ScriptedAuthManager m_manager;
    std::shared_ptr<ScriptedProvider> m_guest =
        std::make_shared<ScriptedProvider>(std::string(AuthProviderIds::GuestLoginToken));
    std::shared_ptr<ScriptedProvider> m_google =
        std::make_shared<ScriptedProvider>(std::string(AuthProviderIds::Google));
    // Takes the address of m_manager, which is declared earlier and so outlives the service. The
    // host text is the one a started session must receive.
    AuthService m_service{{"127.0.0.1:9100/plfe", &m_manager}};
    std::vector<std::string> m_events;
};

enum class ProviderAnswer
{
    Success,
    Refused,
    Canceled,
    Failed,
};

// Gives the provider's answer and the session events as input, then the expected result,
// connection, cached id and order of reports.
struct LoginCase
{
    const char* Name;
    ProviderAnswer Answer;
    std::vector<AuthEvent> Events;
    std::optional<AuthEvent> Status; // none: the future fails
    bool WasCanceled;
    bool Connected;
    std::string CachedId;
    std::vector<std::string> Order;
};

class AuthServiceLogin : public AuthServiceTest, public testing::WithParamInterface<LoginCase>
{
};

TEST_P(AuthServiceLogin, EndsAsTheProviderAndThePluginSay)
{
    const auto& row = GetParam();
    auto outcome = Watch(m_service.Login("guest_login_token", nullptr, AuthSessionOptions{}));
    EXPECT_EQ(m_service.ActiveAuthProviderId(), "guest_login_token");
    // The answer comes before Script because a session can't start until the provider has
    // succeeded. In the other rows Script still runs one frame, which would bring out a session
    // started by mistake.
    switch (row.Answer)
    {
    case ProviderAnswer::Success:
        m_guest->Succeed();
        break;
    case ProviderAnswer::Refused:
        m_guest->Refuse(false);
        break;
    case ProviderAnswer::Canceled:
        m_guest->Refuse(true);
        break;
    case ProviderAnswer::Failed:
        m_guest->Fail();
        break;
    }
    Script(row.Events);

    ASSERT_TRUE(outcome->Completed);
    if (row.Status)
    {
        ASSERT_TRUE(outcome->Result) << outcome->Failure;
        EXPECT_EQ(outcome->Result->AuthStatus, *row.Status);
        EXPECT_EQ(outcome->Result->WasCanceled, row.WasCanceled);
    }
    else
    {
        EXPECT_EQ(outcome->Failure, "provider broke");
    }
    EXPECT_EQ(m_service.IsConnected(), row.Connected);
    EXPECT_EQ(m_service.CachedAuthProviderId(), row.CachedId);
    // Tied to the connection in these rows: a login that ends without authorisation doesn't count
    // as the first completed one.
    EXPECT_EQ(m_service.FirstTimeAuthCompleted(), row.Connected);
    EXPECT_EQ(m_events, row.Order);
    if (row.Answer == ProviderAnswer::Success)
    {
        EXPECT_EQ(m_manager.Host, "127.0.0.1:9100/plfe");
        EXPECT_EQ(m_manager.PreventAccountCreation, std::vector<bool>{false});
    }
    else
    {
        EXPECT_TRUE(m_manager.PreventAccountCreation.empty());
    }
}

// A result carries the last status reported before the session ended: pending, then UserNotFound,
// then SessionStopped gives UserNotFound, and pending followed straight by SessionStopped gives
// AuthorizationPending. AccessSuspended ends the login without waiting for a stop. The provider id
// is cached after an authorised login and not after the others, and listeners hear of the
// connection before the caller gets the result.
INSTANTIATE_TEST_SUITE_P(
    Rows, AuthServiceLogin,
    testing::Values(
        LoginCase{"Authorized",
                  ProviderAnswer::Success,
                  {AuthEvent::SessionStarted, AuthEvent::AuthorizationPending, AuthEvent::Authorized},
                  AuthEvent::Authorized,
                  false,
                  true,
                  "guest_login_token",
                  {"connected:true", "result"}},
        LoginCase{"UserNotFoundThenStopped",
                  ProviderAnswer::Success,
                  {AuthEvent::SessionStarted, AuthEvent::AuthorizationPending, AuthEvent::UserNotFound,
                   AuthEvent::SessionStopped},
                  AuthEvent::UserNotFound,
                  false,
                  false,
                  "",
                  {"result"}},
        LoginCase{"AccessSuspended",
                  ProviderAnswer::Success,
                  {AuthEvent::SessionStarted, AuthEvent::AccessSuspended},
                  AuthEvent::AccessSuspended,
                  false,
                  false,
                  "",
                  {"result"}},
        LoginCase{"NoCredentialsStopsTheSession",
                  ProviderAnswer::Success,
                  {AuthEvent::SessionStarted, AuthEvent::AuthorizationPending, AuthEvent::SessionStopped},
                  AuthEvent::AuthorizationPending,
                  false,
                  false,
                  "",
                  {"result"}},
        LoginCase{
            "ProviderRefused", ProviderAnswer::Refused, {}, AuthEvent::Unauthorized, false, false, "", {"result"}},
        LoginCase{
            "ProviderCanceled", ProviderAnswer::Canceled, {}, AuthEvent::Unauthorized, true, false, "", {"result"}},
        LoginCase{"ProviderFailed", ProviderAnswer::Failed, {}, std::nullopt, false, false, "", {}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(AuthServiceTest, AnUnknownProviderFailsTheFutureAndChangesNothing)
{
    auto outcome = Watch(m_service.Login("apple", nullptr, AuthSessionOptions{}));
    ASSERT_TRUE(outcome->Completed);
    EXPECT_EQ(outcome->Failure, "IAuthProvider not found: apple");
    // The lookup fails before the service records an active provider, so an earlier state would
    // not be disturbed.
    EXPECT_EQ(m_service.ActiveAuthProviderId(), "");
    EXPECT_FALSE(m_service.IsConnected());
}

TEST_F(AuthServiceTest, ACachedLoginNeedsACachedIdAndNeverCreatesAnAccount)
{
    auto none = Watch(m_service.LoginWithCachedCredentials());
    // Without a cached id the future has failed by the time the call returns; no frame is needed.
    ASSERT_TRUE(none->Completed);
    EXPECT_NE(none->Failure.find("No cached auth provider id found.  Please call"), std::string::npos);

    m_service.SetCachedAuthProviderId("google");
    // The id is stored encrypted, so the raw preference must differ from the plain text.
    EXPECT_NE(m_runtime.Prefs().GetString(AuthService::CACHED_AUTH_PROVIDER_ID_KEY), "google");
    auto outcome = Watch(m_service.LoginWithCachedCredentials());
    EXPECT_EQ(m_google->Calls, std::vector<std::string>{"cached"});
    m_google->Succeed();
    Script({AuthEvent::SessionStarted, AuthEvent::Authorized});
    ASSERT_TRUE(outcome->Result);
    EXPECT_EQ(outcome->Result->AuthStatus, AuthEvent::Authorized);
    // True here, whereas the ordinary login with default options records false: a cached login may
    // only resume an account that exists.
    EXPECT_EQ(m_manager.PreventAccountCreation, std::vector<bool>{true});
}

TEST_F(AuthServiceTest, AnUndecryptableCachedIdReadsAsAbsent)
{
    // Text that can't be decrypted counts as no cached id and raises no error to the caller.
    m_runtime.Prefs().SetString(AuthService::CACHED_AUTH_PROVIDER_ID_KEY, "damaged!");
    EXPECT_EQ(m_service.CachedAuthProviderId(), "");
    EXPECT_FALSE(m_service.CachedCredentialsExist());
}

TEST_F(AuthServiceTest, ARevokedSessionReportsDisconnectionBeforeTheRevocation)
{
    auto outcome = Watch(m_service.Login("guest_login_token", nullptr, AuthSessionOptions{}));
    m_guest->Succeed();
    Script({AuthEvent::Authorized});
    ASSERT_TRUE(m_service.IsConnected());
    m_events.clear();
    // No frame follows, so the service has to react within the call: it reports the disconnection,
    // then the revocation, and stops the session. The cached id stays, unlike after a logout.
    m_manager.Deliver(AuthEvent::AccessSuspended);
    EXPECT_EQ(m_events, (std::vector<std::string>{"connected:false", "revoked:AccessSuspended"}));
    EXPECT_EQ(m_service.CachedAuthProviderId(), "guest_login_token");
    EXPECT_EQ(m_manager.Stops, 1);
}

TEST_F(AuthServiceTest, ALoginStartedInsideAContinuationKeepsItsOwnFuture)
{
    std::shared_ptr<Outcome> retry;
    // The continuation runs inside Refuse, while the service is still finishing the first login.
    // The new login sets up its own future at that moment, and the rest of the old one must
    // neither complete it nor reset the active provider.
    m_service.Login("guest_login_token", nullptr, AuthSessionOptions{})
        .OnSucceeded([&](const AuthResult&)
                     { retry = Watch(m_service.Login("google", nullptr, AuthSessionOptions{})); })
        .Dispose();
    m_guest->Refuse(false);
    ASSERT_NE(retry, nullptr);
    EXPECT_FALSE(retry->Completed);
    EXPECT_EQ(m_service.ActiveAuthProviderId(), "google");
    m_google->Succeed();
    Script({AuthEvent::Authorized});
    ASSERT_TRUE(retry->Result);
    EXPECT_EQ(retry->Result->AuthStatus, AuthEvent::Authorized);
}

TEST_F(AuthServiceTest, ASupersededProviderAnsweringLateIsDropped)
{
    auto first = Watch(m_service.Login("guest_login_token", nullptr, AuthSessionOptions{}));
    auto second = Watch(m_service.Login("google", nullptr, AuthSessionOptions{}));
    // Starting a second login logs the first provider out but leaves the first future open; it
    // shares the fate of the second login.
    EXPECT_EQ(m_guest->Logouts, 1);
    m_guest->Succeed();
    Frame();
    EXPECT_TRUE(m_manager.PreventAccountCreation.empty()) << "no session for the superseded login";
    EXPECT_FALSE(first->Completed);

    // One answer ends both futures with the same cancelled result, so the first caller isn't left
    // waiting.
    m_google->Refuse(true);
    ASSERT_TRUE(first->Completed);
    ASSERT_TRUE(second->Completed);
    EXPECT_TRUE(first->Result->WasCanceled);
    EXPECT_TRUE(second->Result->WasCanceled);
}

TEST_F(AuthServiceTest, ALogoutDuringTheProviderPhaseEndsTheLoginAndTheLateAnswerStartsNoSession)
{
    auto outcome = Watch(m_service.Login("guest_login_token", nullptr, AuthSessionOptions{}));
    auto logout = m_service.Logout();
    // The login ends as Unauthorized within the Logout call, while the logout's own future needs
    // further frames to complete.
    ASSERT_TRUE(outcome->Completed);
    EXPECT_EQ(outcome->Result->AuthStatus, AuthEvent::Unauthorized);
    EXPECT_FALSE(logout.IsCompleted());
    // The provider answers after the logout. Two frames give a wrongly started session time to
    // show before the checks.
    m_guest->Succeed();
    Frame();
    Frame();
    EXPECT_TRUE(m_manager.PreventAccountCreation.empty());
    EXPECT_FALSE(m_service.IsConnected());
    EXPECT_TRUE(logout.IsCompleted());
    // There is no "connected:false", since this login had not yet connected.
    EXPECT_EQ(m_events, (std::vector<std::string>{"result", "logout"}));
}

TEST_F(AuthServiceTest, CancelPendingLoginActsOnlyDuringTheSessionPhase)
{
    auto outcome = Watch(m_service.Login("guest_login_token", nullptr, AuthSessionOptions{}));
    // Without effect while the provider is still being asked: the future stays open and the later
    // success goes on to a session.
    m_service.CancelPendingLogin();
    EXPECT_FALSE(outcome->Completed);
    EXPECT_FALSE(m_service.DebugActiveEnumerator()) << "no session phase during the provider phase";
    m_guest->Succeed();
    Script({AuthEvent::SessionStarted});
    EXPECT_TRUE(m_service.DebugActiveEnumerator());
    m_service.CancelPendingLogin();
    EXPECT_FALSE(m_service.DebugActiveEnumerator());
    ASSERT_TRUE(outcome->Completed);
    EXPECT_TRUE(outcome->Result->WasCanceled);
    // A cancelled login reports Undefined, although SessionStarted had been delivered; the last
    // event isn't carried over as it is for a session that ends by itself.
    EXPECT_EQ(outcome->Result->AuthStatus, AuthEvent::Undefined);
    EXPECT_EQ(m_manager.Stops, 1);
    // The session listener has to go with the cancelled login, or a later event would still reach
    // it.
    EXPECT_EQ(m_manager.ListenerCount(), 0U);
}

TEST_F(AuthServiceTest, TheHostSceneGoingDuringTheSessionPhaseCancelsTheLogin)
{
    auto outcome = Watch(m_service.Login("guest_login_token", nullptr, AuthSessionOptions{}));
    m_guest->Succeed();
    Script({AuthEvent::SessionStarted});
    // Unloading the scene takes the routine host with it. The login must end within this call,
    // since no routine is left to finish it on a later frame.
    ASSERT_TRUE(m_runtime.UnloadScene("Boot"));
    ASSERT_TRUE(outcome->Completed);
    EXPECT_TRUE(outcome->Result->WasCanceled);
    EXPECT_EQ(m_manager.Stops, 1);
    // A new login works on a new host.
    m_runtime.SetActiveScene(m_runtime.LoadScene("Map"));
    auto again = Watch(m_service.Login("guest_login_token", nullptr, AuthSessionOptions{}));
    m_guest->Succeed();
    Script({AuthEvent::Authorized});
    ASSERT_TRUE(again->Result);
    EXPECT_EQ(again->Result->AuthStatus, AuthEvent::Authorized);
}

// The login's own routine ends it; a result handler that hides the screen its routine host sits on (as the loading
// screen's end does) hides a host whose routine has finished, so nothing of the login is undone.
struct HidingCase
{
    const char* Name = "";
    AuthEvent Ending = AuthEvent::Authorized;
    // In the SessionStopped row nothing is delivered before the ending, yet AuthorizationPending
    // is expected: it is the status a session phase holds until an event changes it.
    AuthEvent Status = AuthEvent::Authorized; // the result's: the last event reported before the ending
    bool Connected = false;
    int Stops = 0;
};

class AuthServiceHandlerHidesTheHost : public AuthServiceTest, public testing::WithParamInterface<HidingCase>
{
};

TEST_P(AuthServiceHandlerHidesTheHost, KeepsTheOutcomeTheSessionGave)
{
    const HidingCase& row = GetParam();
    std::vector<AuthResult> results;
    m_service.Login("guest_login_token", nullptr, AuthSessionOptions{})
        .OnSucceeded(
            [&results](const AuthResult& result)
            {
                results.push_back(result);
                // Hides the routine host from inside the result handler. If the routine still
                // counted as running here, hiding its host would be taken as a cancelled login and
                // would stop an authorised session.
                CoroutineUtil::Instance().Owner().SetActive(false);
            })
        .Dispose();
    m_guest->Succeed();
    Script({row.Ending});
    // One more frame, so that a late cancellation or a second result would show up in the checks
    // below.
    Frame();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].AuthStatus, row.Status);
    EXPECT_FALSE(results[0].WasCanceled);
    EXPECT_EQ(m_service.IsConnected(), row.Connected);
    EXPECT_EQ(m_manager.Stops, row.Stops) << "the session is stopped only when it did not authorise";
    EXPECT_EQ(std::count(m_events.begin(), m_events.end(), "connected:false"), 0);
}

// The authorised row expects a live connection and no stop; the stopped row expects one stop, made
// by the service itself.
INSTANTIATE_TEST_SUITE_P(
    Endings, AuthServiceHandlerHidesTheHost,
    testing::Values(HidingCase{"Authorized", AuthEvent::Authorized, AuthEvent::Authorized, true, 0},
                    HidingCase{"SessionStopped", AuthEvent::SessionStopped, AuthEvent::AuthorizationPending, false, 1}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(AuthServiceTest, AMinorDisablesMetricsForGoodAndLogoutClearsOnlyTheMinorFlag)
{
    Watch(m_service.Login("guest_login_token", nullptr, AuthSessionOptions{}));
    m_guest->Succeed(true);
    Script({AuthEvent::Authorized});
    EXPECT_TRUE(m_service.IsMinor());
    // A minor is treated as below the marketing age, and metrics are switched off with it.
    EXPECT_FALSE(m_service.UserAboveMinimumMarketingAge());
    EXPECT_TRUE(m_service.MetricsDisabled());
    m_events.clear();
    (void)m_service.Logout();
    EXPECT_FALSE(m_service.IsMinor());
    // The metrics switch outlives the logout that clears the minor flag, so a following login by
    // an adult doesn't turn metrics back on by itself.
    EXPECT_TRUE(m_service.MetricsDisabled());
    EXPECT_EQ(m_service.CachedAuthProviderId(), "");
    // Both reports arrive within the Logout call, disconnection first; no frame has run since.
    EXPECT_EQ(m_events, (std::vector<std::string>{"connected:false", "logout"}));
}

} // namespace
} // namespace Corvane::Platform::Auth

namespace Corvane::Platform::Auth
{
namespace
{

// What the login-finished listeners hear, one text per login: "[cached ]PROVIDER STATUS[ canceled][: FAILURE]".
class AuthServiceLoginFinished : public AuthServiceTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, as it registers the providers and the listeners whose
        // entries mix with those added here.
        AuthServiceTest::SetUp();
        m_service.AddOnLoginFinished(
            [this](const LoginOutcome& outcome)
            {
                std::string text = (outcome.Cached ? "cached " : "") + outcome.AuthProviderId + " " +
                                   Mirrin::ToString(outcome.Result.AuthStatus);
                if (outcome.Result.WasCanceled)
                    text += " canceled";
                if (!outcome.Failure.empty())
                    text += ": " + outcome.Failure;
                m_events.push_back("finished " + text);
            });
    }
};

TEST_F(AuthServiceLoginFinished, HearsEachLoginOnceBeforeItsCaller)
{
    auto authorized = Watch(m_service.Login("guest_login_token", nullptr, AuthSessionOptions{}));
    m_guest->Succeed();
    Script({AuthEvent::SessionStarted, AuthEvent::Authorized});
    ASSERT_TRUE(authorized->Completed);
    // The order is connection, login-finished listeners, caller. A listener can thus rely on
    // IsConnected, and it is done before the caller's handler runs.
    EXPECT_EQ(m_events,
              (std::vector<std::string>{"connected:true", "finished guest_login_token Authorized", "result"}));

    m_events.clear();
    // Uses the id that the first login cached. The tests below look at the last two entries and
    // leave open what else the second login reports on the way.
    auto cached = Watch(m_service.LoginWithCachedCredentials());
    m_guest->Succeed();
    Script({AuthEvent::SessionStarted, AuthEvent::UserNotFound, AuthEvent::SessionStopped});
    ASSERT_TRUE(cached->Completed);
    EXPECT_EQ(m_events.back(), "result");
    EXPECT_EQ(m_events.at(m_events.size() - 2), "finished cached guest_login_token UserNotFound");
}

TEST_F(AuthServiceLoginFinished, HearsRefusalsCancellationsAndFailures)
{
    auto refused = Watch(m_service.Login("google", nullptr, AuthSessionOptions{}));
    m_google->Refuse(true);
    auto failed = Watch(m_service.Login("guest_login_token", nullptr, AuthSessionOptions{}));
    m_guest->Fail();
    auto unknown = Watch(m_service.Login("apple", nullptr, AuthSessionOptions{}));
    ASSERT_TRUE(refused->Completed && failed->Completed && unknown->Completed);
    // Failures also reach the listeners, with status Undefined and the reason after the colon,
    // even when no provider was found. There is a single "result" because Watch records none for a
    // failed future.
    EXPECT_EQ(m_events, (std::vector<std::string>{"finished google Unauthorized canceled", "result",
                                                  "finished guest_login_token Undefined: provider broke",
                                                  "finished apple Undefined: IAuthProvider not found: apple"}));
}

TEST_F(AuthServiceLoginFinished, ASupersededLoginIsHeardOnceAsTheLoginThatReplacedIt)
{
    auto first = Watch(m_service.Login("guest_login_token", nullptr, AuthSessionOptions{}));
    auto second = Watch(m_service.Login("google", nullptr, AuthSessionOptions{}));
    m_guest->Succeed(); // late: dropped
    m_google->Succeed();
    Script({AuthEvent::SessionStarted, AuthEvent::Authorized});
    ASSERT_TRUE(first->Completed && second->Completed);
    // Two futures complete but one login is announced, under the provider that replaced the first.
    // The second count rules out an entry for the guest provider in another form.
    EXPECT_EQ(std::count(m_events.begin(), m_events.end(), "finished google Authorized"), 1);
    EXPECT_EQ(std::count_if(m_events.begin(), m_events.end(),
                            [](const std::string& event) { return event.starts_with("finished"); }),
              1);
}

TEST_F(AuthServiceLoginFinished, ARemovedListenerHearsNothing)
{
    std::vector<std::string> heard;
    const auto id =
        m_service.AddOnLoginFinished([&heard](const LoginOutcome& o) { heard.push_back(o.AuthProviderId); });
    m_service.RemoveOnLoginFinished(id);
    // An unknown provider finishes at once and is reported to listeners, so it is a quick way to
    // raise the event after the removal.
    auto unknown = Watch(m_service.Login("apple", nullptr, AuthSessionOptions{}));
    ASSERT_TRUE(unknown->Completed);
    EXPECT_TRUE(heard.empty());
}

// Four threads add and remove listeners while the main thread raises the events: a listener that stays hears every
// event once; the service's own bookkeeping loses or doubles none.
TEST_F(AuthServiceTest, ListenersChangedFromFourThreadsAreNeitherLostNorDoubled)
{
    constexpr int kThreads = 4;
    constexpr int kRounds = 200;
    constexpr int kEvents = 50;
    std::atomic<int> stableCalls{0};
    (void)m_service.AddOnLogout([&stableCalls] { stableCalls.fetch_add(1); });
    std::atomic<bool> go{false};
    // Sized once and not grown afterwards: atomics can't be moved, and the listeners hold
    // references to the elements.
    std::vector<std::atomic<int>> kept(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back(
            [&, t]
            {
                // Holds the threads back until all of them exist, so that their changes overlap
                // with the events and with one another.
                while (!go.load())
                    std::this_thread::yield();
                for (int round = 0; round < kRounds; ++round)
                {
                    // Each removal uses the id that its own add returned. If two threads were
                    // given the same id, one would remove the other's listener, and a kept one
                    // could vanish.
                    m_service.RemoveOnLogout(m_service.AddOnLogout([] {}));
                    m_service.RemoveOnConnected(m_service.AddOnConnected([](bool) {}));
                    m_service.RemoveOnAuthorizationRevoked(
                        m_service.AddOnAuthorizationRevoked([](const AuthResult&) {}));
                    m_service.RemoveOnLoginFinished(m_service.AddOnLoginFinished([](const LoginOutcome&) {}));
                }
                (void)m_service.AddOnLogout([&kept, t] { kept[t].fetch_add(1); });
            });
    }
    go = true;
    // Each Logout raises the event on this thread while the lists change. How many of these the
    // kept listeners hear depends on timing, so that number is only noted later and not checked.
    for (int i = 0; i < kEvents; ++i)
        (void)m_service.Logout();
    for (auto& thread : threads)
        thread.join();
    // Taken after the threads have joined, when the lists no longer change. One further Logout
    // must then raise each count by exactly 1: a lost listener would add 0, a doubled one 2.
    std::vector<int> keptBefore;
    for (auto& count : kept)
        keptBefore.push_back(count.load());
    (void)m_service.Logout();
    // The listener added before the threads started hears all 50 events and the final one, 51 in
    // total.
    EXPECT_EQ(stableCalls.load(), kEvents + 1);
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(kept[t].load(), keptBefore[t] + 1) << "thread " << t;
}

} // namespace
} // namespace Corvane::Platform::Auth
