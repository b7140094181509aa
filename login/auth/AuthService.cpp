/*
 * Runs a login in two phases that share one pending promise and future: a registered provider
 * answers first, then a routine polls the server session frame by frame until its auth event
 * settles. Provider callbacks carry a generation number, so an answer from a superseded login is
 * dropped. Session events only record state while the login is pending; once connected, certain
 * events end the session and tell the listeners of revoked authorisation. ClearAuthState is the
 * common teardown, and CompletePending or FailPending releases the pending pair. The provider id
 * and two flags persist in the player preferences, the id encrypted.
 */
#include "login/auth/AuthService.h"

#include "core/Singleton.h"
#include "engine/Runtime.h"
#include "login/api/AuthProviderLoginResult.h"
#include "login/api/IAuthProvider.h"
#include "login/auth/AuthException.h"
#include "login/auth/AuthLog.h"
#include "login/auth/CoroutineUtil.h"
#include "login/auth/TextEncryption.h"
#include "platform/debugging/Assert.h"
#include "platform/mirrin/SessionOptions.h"
#include "platform/promises/PromiseUtil.h"

#include <algorithm>
#include <exception>

namespace Corvane::Platform::Auth
{
namespace
{

using Mirrin::AuthEvent;
using Ruvadi::Engine::RoutineWait;

Ruvadi::Engine::PlayerPrefs& Prefs()
{
    return Ruvadi::Core::Singleton<Ruvadi::Engine::Runtime>::Require().Prefs();
}

// Both ends count: 0 and 9 pass, -1 and 10 do not. The cast to a signed integer lets a value
// outside the enum's names be tested as well.
constexpr bool IsRecognized(AuthEvent event)
{
    return static_cast<std::int32_t>(event) >= 0 && static_cast<std::int32_t>(event) <= 9;
}

// Called with a snapshot of the list: a listener may add or remove listeners while it runs.
template <typename List, typename Fn> void Raise(const List& listeners, const char* eventName, Fn&& call)
{
    for (const auto& [id, listener] : listeners)
    {
        // The try stands inside the loop so that one throwing listener neither silences those
        // after it nor unwinds the caller. SessionStep raises OnConnected before it completes the
        // login, and an escaping exception there would leave the caller's future open.
        try
        {
            call(listener);
        }
        catch (const std::exception& e)
        {
            AuthLog::Error("{0} listener {1} failed: {2}", eventName, id, e.what());
        }
        catch (...)
        {
            AuthLog::Error("{0} listener {1} failed: unknown exception", eventName, id);
        }
    }
}

} // namespace

// m_self is a shared box holding this object's address. Callbacks keep a weak pointer to the box
// and check both that it locks and that the address is not null, so one that arrives after
// destruction does nothing. options.AuthManager is dereferenced at once and must not be null.
AuthService::AuthService(InitOptions options)
    : m_serverHost(std::move(options.ServerHost)), m_authManager(*options.AuthManager),
      m_self(std::make_shared<AuthService*>(this))
{
    Debugging::Assert::That(!m_serverHost.empty(), "AuthService needs a server host");
}

// The box is emptied before anything is taken down, so a callback that fires during the teardown
// finds no service to call.
AuthService::~AuthService()
{
    *m_self = nullptr;
    if (m_authEventsListener)
    {
        m_authManager.RemoveAuthEvents(*m_authEventsListener);
    }
    if (m_connectionRoutine)
    {
        CoroutineUtil::EndCoroutine(m_connectionRoutine);
    }
}

// One counter serves all the lists, so an id names a single listener across them, and passing it
// to another list's remove erases nothing.
template <typename... Args>
AuthListenerId AuthService::AddListener(Listeners<Args...>& list, std::function<void(Args...)> listener)
{
    const std::lock_guard lock(m_listenersMutex);
    const AuthListenerId id = m_nextListener++;
    list.emplace_back(id, std::move(listener));
    return id;
}

// A round of notifications already under way works on its own copy, so a listener removed during
// it can still be called once more.
template <typename... Args> void AuthService::RemoveListener(Listeners<Args...>& list, AuthListenerId listener)
{
    const std::lock_guard lock(m_listenersMutex);
    std::erase_if(list, [listener](const auto& entry) { return entry.first == listener; });
}

// The copy is made under the mutex, which is free again before any listener runs; that is what
// lets a listener call the add and remove methods.
template <typename... Args> AuthService::Listeners<Args...> AuthService::Snapshot(const Listeners<Args...>& list) const
{
    const std::lock_guard lock(m_listenersMutex);
    return list;
}

AuthListenerId AuthService::AddOnConnected(std::function<void(bool)> listener)
{
    return AddListener(m_onConnected, std::move(listener));
}

void AuthService::RemoveOnConnected(AuthListenerId listener)
{
    RemoveListener(m_onConnected, listener);
}

AuthListenerId AuthService::AddOnAuthorizationRevoked(std::function<void(const AuthResult&)> listener)
{
    return AddListener(m_onAuthorizationRevoked, std::move(listener));
}

void AuthService::RemoveOnAuthorizationRevoked(AuthListenerId listener)
{
    RemoveListener(m_onAuthorizationRevoked, listener);
}

AuthListenerId AuthService::AddOnLogout(std::function<void()> listener)
{
    return AddListener(m_onLogout, std::move(listener));
}

void AuthService::RemoveOnLogout(AuthListenerId listener)
{
    RemoveListener(m_onLogout, listener);
}

AuthListenerId AuthService::AddOnLoginFinished(std::function<void(const LoginOutcome&)> listener)
{
    return AddListener(m_onLoginFinished, std::move(listener));
}

void AuthService::RemoveOnLoginFinished(AuthListenerId listener)
{
    RemoveListener(m_onLoginFinished, listener);
}

// Empty when no provider is active, which is the case after ClearAuthState. SessionStep therefore
// reads it on success, while the provider is still held.
std::string AuthService::ActiveAuthProviderId() const
{
    return m_activeProvider ? m_activeProvider->Id() : std::string();
}

// A stored value that does not decrypt counts as no cached provider, so LoginWithCachedCredentials
// answers with its ordinary failure instead of looking up a garbled id.
std::string AuthService::CachedAuthProviderId() const
{
    const std::string stored = Prefs().GetString(CACHED_AUTH_PROVIDER_ID_KEY);
    if (stored.empty())
    {
        return {};
    }
    auto providerId = TextEncryption::DecryptText(stored);
    if (!providerId)
    {
        // Warns once per bad value, since callers may ask repeatedly; storing a new id arms the
        // warning again.
        if (!m_warnedUndecryptable)
        {
            m_warnedUndecryptable = true;
            AuthLog::Warn("The cached auth provider id does not decrypt ({0}); reading it as absent",
                          providerId.Error().Message);
        }
        return {};
    }
    return std::move(*providerId);
}

// An empty id removes the key instead of storing an encrypted empty string. Logout uses this to
// forget the provider.
void AuthService::SetCachedAuthProviderId(const std::string& authProviderId)
{
    auto& prefs = Prefs();
    if (authProviderId.empty())
    {
        prefs.DeleteKey(CACHED_AUTH_PROVIDER_ID_KEY);
    }
    else
    {
        prefs.SetString(CACHED_AUTH_PROVIDER_ID_KEY, TextEncryption::EncryptText(authProviderId));
        m_warnedUndecryptable = false;
    }
    prefs.Save();
}

bool AuthService::FirstTimeAuthCompleted() const
{
    return Prefs().GetInt(FIRST_TIME_AUTH_COMPLETED_KEY, 0) != 0;
}

void AuthService::SetFirstTimeAuthCompleted(bool value)
{
    Prefs().SetInt(FIRST_TIME_AUTH_COMPLETED_KEY, value ? 1 : 0);
    Prefs().Save();
}

bool AuthService::MetricsDisabled() const
{
    return Prefs().GetInt(METRICS_DISABLED_KEY, 0) != 0;
}

// The flag outlives the session: neither Logout nor a later login by an adult clears it, while
// DebugClearCachedData deletes it.
void AuthService::SetMetricsDisabled(bool value)
{
    Prefs().SetInt(METRICS_DISABLED_KEY, value ? 1 : 0);
    Prefs().Save();
}

void AuthService::RegisterAuthProviders(std::vector<std::shared_ptr<IAuthProvider>> authProviders)
{
    for (auto& provider : authProviders)
    {
        Debugging::Assert::That(provider != nullptr, "a registered auth provider is null");
        if (!provider)
        {
            continue;
        }
        const std::string id = provider->Id();
        // A duplicate id ends the whole registration: providers earlier in the list stay
        // registered, and those after the duplicate are not added.
        if (m_providers.contains(id))
        {
            AuthLog::Error("IAuthProvider already registered: {0}", id);
            return;
        }
        m_providers.emplace(id, std::move(provider));
    }
}

// Creates default options, which allow new accounts, when no login has set any. The reference
// points into the member, so a change made through it is what InitializeTokenManager later reads.
AuthSessionOptions& AuthService::ActiveSessionOptions()
{
    if (!m_sessionOptions)
    {
        m_sessionOptions.emplace();
    }
    return *m_sessionOptions;
}

Promises::Future<AuthResult> AuthService::Login(const std::string& authProviderId,
                                                const IAuthProviderOptions* providerOptions,
                                                AuthSessionOptions sessionOptions)
{
    m_sessionOptions = sessionOptions;
    return DoLogin(authProviderId, ProviderCall::Interactive, providerOptions);
}

Promises::Future<AuthResult> AuthService::LoginWithCachedCredentials()
{
    const std::string cached = CachedAuthProviderId();
    if (cached.empty())
    {
        return Promises::PromiseUtil::GetFailedFuture<AuthResult>(
            std::make_shared<AuthException>("No cached auth provider id found.  Please call CachedCredentialsExist "
                                            "first before calling LoginWithCachedCredentials"));
    }
    // Signing in again with a remembered provider must not create an account. The value stays in
    // the stored options until a Login replaces them or a cancellation resets them.
    ActiveSessionOptions().AllowNewUserAuth = false;
    return DoLogin(cached, ProviderCall::Cached, nullptr);
}

// The common road of both logins. A call made while a login is pending takes over that login's
// promise: the earlier attempt is stopped, and both callers receive the outcome of the later one.
Promises::Future<AuthResult> AuthService::DoLogin(const std::string& authProviderId, ProviderCall call,
                                                  const IAuthProviderOptions* providerOptions)
{
    // Promise and future are created and released as a pair, so a missing promise with a future
    // still held means an earlier login was not wound up properly.
    if (!m_connectionPromise)
    {
        Debugging::Assert::That(!m_connectionFuture, "a login future is held without its promise");
        Promises::Future<AuthResult> future;
        m_connectionPromise = Promises::Promise<AuthResult>::Create(future);
        m_connectionFuture = future;
    }
    // Every caller of a pending login reads the same outcome through a handle of its own to dispose.
    const Promises::Future<AuthResult> result = m_connectionFuture->Clone();
    m_pendingOutcome = LoginOutcome();
    m_pendingOutcome.AuthProviderId = authProviderId;
    m_pendingOutcome.Cached = call == ProviderCall::Cached;

    const auto found = m_providers.find(authProviderId);
    if (found == m_providers.end())
    {
        // The caller's handle was cloned beforehand, so it still delivers this failure after
        // FailPending releases the pair. Nothing has been torn down yet: a connected session
        // survives a request for an unknown provider.
        FailPending(std::make_shared<AuthException>("IAuthProvider not found: " + authProviderId));
        return result;
    }
    // The old routine stops before the state is cleared; otherwise its next step could read the
    // Unauthorized set here and complete the new login's promise.
    SafeStopCoroutine();
    ClearAuthState(AuthEvent::Unauthorized);
    m_connectionResult = AuthResult();
    // Must follow ClearAuthState, which leaves Unauthorized as the current event.
    SetCurrentAuthEvent(AuthEvent::AuthorizationPending);
    m_activeProvider = found->second;
    // If a guest login runs as generation 4 and a second login starts, that one becomes 5. The
    // guest provider's late answer still carries 4 and is dropped.
    const std::uint64_t generation = ++m_loginGeneration;
    const std::weak_ptr<AuthService*> self = m_self;

    // Promise, active provider and generation are all in place by now, so an answer that arrives
    // during this very call is handled like a later one.
    auto providerFuture = call == ProviderCall::Interactive ? m_activeProvider->Login(providerOptions)
                                                            : m_activeProvider->LoginWithCachedCredentials();
    providerFuture
        .OnSucceeded(
            [self, generation](const AuthProviderLoginResult& answer)
            {
                if (const auto alive = self.lock(); alive && *alive)
                {
                    (*alive)->OnProviderAnswer(generation, answer);
                }
            })
        .OnFailed(
            [self, generation, call](const Promises::ExceptionPtr& exception)
            {
                if (const auto alive = self.lock(); alive && *alive)
                {
                    (*alive)->OnProviderFailure(generation, call, exception);
                }
            })
        .Dispose();
    return result;
}

void AuthService::OnProviderAnswer(std::uint64_t generation, const AuthProviderLoginResult& result)
{
    // An answer counts only if it belongs to the newest login, that login still has a promise, and
    // no session routine has begun. The last test stops a second answer from starting a second
    // session.
    if (generation != m_loginGeneration || !m_connectionPromise || m_connectionRoutine)
    {
        AuthLog::Warn("Dropping the answer of a provider whose login is no longer pending");
        return;
    }
    if (result.Success())
    {
        DoLoginSuccess(result);
    }
    else
    {
        DoLoginError(result);
    }
}

// A provider's exception fails the caller's future, unlike an unsuccessful answer, which arrives
// as an AuthResult through DoLoginError.
void AuthService::OnProviderFailure(std::uint64_t generation, ProviderCall call,
                                    const Promises::ExceptionPtr& exception)
{
    if (generation != m_loginGeneration || !m_connectionPromise || m_connectionRoutine)
    {
        AuthLog::Warn("Dropping the failure of a provider whose login is no longer pending");
        return;
    }
    if (call == ProviderCall::Cached)
    {
        AuthLog::Error("Failure during login.  Details: {0}", exception ? exception->what() : "unknown");
    }
    FailPending(exception);
}

// Begins the second phase: keeps the provider's credential source and starts the routine that
// calls SessionStep. The pending promise stays open until the session settles.
void AuthService::DoLoginSuccess(const AuthProviderLoginResult& result)
{
    m_isMinor = result.IsMinor;
    m_isDeprecated = result.IsDeprecated;
    if (m_isMinor)
    {
        SetMetricsDisabled(true);
    }
    Debugging::Assert::That(result.AuthSource != nullptr, "a successful provider login has no auth source");
    // Without a source there is nothing to start a session with, so the login ends as a plain
    // unsuccessful one: Unauthorized, not cancelled and without provider detail.
    if (!result.AuthSource)
    {
        DoLoginError(AuthProviderLoginResult());
        return;
    }
    m_sessionSource = result.AuthSource;
    // Tells the first SessionStep of this routine to start the session; later steps only poll.
    m_sessionInitialized = false;
    const std::weak_ptr<AuthService*> self = m_self;
    m_connectionRoutine = CoroutineUtil::RunCoroutine(
        [self]
        {
            const auto alive = self.lock();
            return alive && *alive ? (*alive)->SessionStep() : RoutineWait::Finish();
        },
        [self]
        {
            // The routine host went with its scene: the login ends as cancelled instead of never.
            if (const auto alive = self.lock(); alive && *alive)
            {
                AuthService& service = **alive;
                // The handle is dropped without EndCoroutine because the routine has already gone
                // with its host. A handle left behind would make the next login's provider answer
                // be dropped as no longer pending.
                service.m_connectionRoutine.reset();
                AuthLog::Warn("The login's routine host was destroyed; the pending login is cancelled");
                AuthResult cancelled;
                cancelled.WasCanceled = true;
                service.ClearAuthState(AuthEvent::Unauthorized);
                service.m_sessionOptions.reset();
                service.CompletePending(cancelled);
            }
        });
}

// The future succeeds even though the login did not: the caller learns of the refusal or
// cancellation from AuthStatus and WasCanceled. State is cleared first, so listeners find no
// active provider.
void AuthService::DoLoginError(const AuthProviderLoginResult& result)
{
    ClearAuthState(AuthEvent::Unauthorized);
    m_connectionResult.AuthStatus = result.Status;
    m_connectionResult.WasCanceled = result.WasCanceled;
    m_connectionResult.AuthProviderResponse = result.AuthProviderResponse;
    CompletePending(m_connectionResult);
}

// One poll of the session. HandleAuthEvents changes m_currentEvent between steps; pending and
// SessionStarted mean wait another frame, Authorized means success, and any other event ends the
// login.
RoutineWait AuthService::SessionStep()
{
    if (!m_sessionInitialized)
    {
        m_sessionInitialized = true;
        // Set before the session starts, so an event raised during the start replaces it and is
        // seen by the test below in the same step.
        SetCurrentAuthEvent(AuthEvent::AuthorizationPending);
        AuthLog::Info("Initializing token manager...");
        InitializeTokenManager(m_sessionSource);
        AuthLog::Info("Waiting for authorization completion...");
    }
    if (m_currentEvent == AuthEvent::AuthorizationPending || m_currentEvent == AuthEvent::SessionStarted)
    {
        return RoutineWait::NextFrame();
    }
    // Released before any listener or caller is told. One that logs in again at once stores its
    // own routine here, and a later reset would wipe that.
    m_connectionRoutine.reset();
    m_sessionSource.reset();
    if (m_currentEvent == AuthEvent::Authorized)
    {
        AuthLog::Info("Authorization attempt complete: {0}", Mirrin::ToString(m_currentEvent));
        SetConnected(true);
        SetCachedAuthProviderId(ActiveAuthProviderId());
        SetFirstTimeAuthCompleted(true);
        m_connectionResult.AuthStatus = m_reportedEvent;
        CompletePending(m_connectionResult);
        return RoutineWait::Finish();
    }
    const AuthEvent ended = m_currentEvent;
    AuthLog::Info("[AuthService] Failed to authorize login. Finished with auth status '{0}'", Mirrin::ToString(ended));
    // The event is copied first because ClearAuthState assigns m_currentEvent. The status then
    // comes from m_reportedEvent, so a login that ends on SessionStopped reports the last event
    // before it.
    ClearAuthState(ended);
    m_connectionResult.AuthStatus = m_reportedEvent;
    CompletePending(m_connectionResult);
    return RoutineWait::Finish();
}

void AuthService::InitializeTokenManager(const std::shared_ptr<Mirrin::IAuthSource>& authSource)
{
    Debugging::Assert::That(!m_sessionStarted, "the server session is started already");
    Debugging::Assert::That(!m_serverHost.empty(), "AuthService cannot connect to empty server URL.");
    Mirrin::SessionOptions options;
    // The two flags are opposites: a cached login has AllowNewUserAuth false, so account creation
    // is prevented.
    options.SetPreventAccountCreation(!ActiveSessionOptions().AllowNewUserAuth);
    const std::weak_ptr<AuthService*> self = m_self;
    // The listener is attached before StartSession so that the session's first events are not
    // missed.
    m_authEventsListener = m_authManager.AddAuthEvents(
        [self](AuthEvent event)
        {
            if (const auto alive = self.lock(); alive && *alive)
            {
                (*alive)->HandleAuthEvents(event);
            }
        });
    m_sessionStarted = true;
    m_authManager.StartSession(m_serverHost, authSource, &options);
}

void AuthService::HandleAuthEvents(AuthEvent event)
{
    AuthLog::Info("HandleAuthEvents: {0}", Mirrin::ToString(event));
    SetCurrentAuthEvent(event);
    // Before the connection, recording the event is enough, because SessionStep polls it and
    // completes the login. Ending the session here as well would announce a revoked authorisation
    // for a login that had not yet succeeded.
    if (!m_isConnected)
    {
        return;
    }
    switch (event)
    {
    case AuthEvent::Unauthorized:
    case AuthEvent::DeviceIncompatible:
    case AuthEvent::UserNotFound:
    case AuthEvent::AccessDenied:
    case AuthEvent::AccessSuspended:
        HandleLogoutEvent(event);
        break;
    default:
        break;
    }
}

void AuthService::HandleLogoutEvent(AuthEvent event)
{
    ClearAuthState(event);
    m_connectionResult.AuthStatus = event;
    // Listeners get a copy, since one that starts a new login resets m_connectionResult while the
    // others are still waiting for their turn.
    const AuthResult revoked = m_connectionResult;
    Raise(Snapshot(m_onAuthorizationRevoked), "OnAuthorizationRevoked",
          [&](const auto& listener) { listener(revoked); });
}

// Keeps two views of the session: m_currentEvent takes every value and drives the polling, while
// m_reportedEvent skips session start and stop. After AccessDenied followed by SessionStopped, the
// current event is SessionStopped but the caller is told AccessDenied.
void AuthService::SetCurrentAuthEvent(AuthEvent event)
{
    m_currentEvent = event;
    if (!IsRecognized(event))
    {
        AuthLog::Error("Unrecognized auth event {0}", static_cast<std::int32_t>(event));
        return;
    }
    if (event != AuthEvent::SessionStarted && event != AuthEvent::SessionStopped)
    {
        m_reportedEvent = event;
    }
}

// Callable in any phase: each part is torn down only if present, so a second call stops nothing
// twice. It leaves the pending promise alone; completing that is the caller's task.
void AuthService::ClearAuthState(AuthEvent event)
{
    if (m_sessionStarted)
    {
        // Flag and listener go before StopSession, so events raised by the stop do not come back
        // here and a nested call does not stop the session again.
        m_sessionStarted = false;
        if (m_authEventsListener)
        {
            m_authManager.RemoveAuthEvents(*m_authEventsListener);
            m_authEventsListener.reset();
        }
        m_authManager.StopSession();
    }
    if (m_activeProvider)
    {
        // Moved into a local first: the service already has no active provider while Logout runs,
        // and the local keeps the object alive until it returns.
        const auto provider = std::move(m_activeProvider);
        m_activeProvider.reset();
        provider->Logout();
    }
    SetCurrentAuthEvent(event);
    // Comes after the teardown, so OnConnected listeners see the final event and no active
    // provider.
    SetConnected(false);
    m_isMinor = false;
}

void AuthService::SetConnected(bool connected)
{
    // Listeners hear changes only. A failed login that was never connected passes through
    // ClearAuthState without raising a disconnect.
    if (m_isConnected == connected)
    {
        return;
    }
    m_isConnected = connected;
    Raise(Snapshot(m_onConnected), "OnConnected", [connected](const auto& listener) { listener(connected); });
}

void AuthService::SafeStopCoroutine()
{
    if (m_connectionRoutine)
    {
        CoroutineUtil::EndCoroutine(m_connectionRoutine);
        m_connectionRoutine.reset();
    }
    m_sessionSource.reset();
    CoroutineUtil::RemoveUpdateEvents();
}

// Both members are emptied before anything is called, so a second call finds no promise and does
// nothing. Disposing the future gives up only the service's own handle; callers hold clones.
// OnLoginFinished listeners run before the caller's future completes.
void AuthService::CompletePending(const AuthResult& result)
{
    auto promise = std::exchange(m_connectionPromise, std::nullopt);
    if (auto future = std::exchange(m_connectionFuture, std::nullopt))
    {
        future->Dispose();
    }
    if (promise)
    {
        LoginOutcome outcome = std::exchange(m_pendingOutcome, LoginOutcome());
        outcome.Result = result;
        RaiseLoginFinished(outcome);
        promise->CompleteSucceeded(result);
    }
}

// The counterpart of CompletePending for exceptions. The outcome for the listeners carries text,
// with a fixed phrase when the exception is null, while the caller's future gets the exception
// itself.
void AuthService::FailPending(const Promises::ExceptionPtr& exception)
{
    auto promise = std::exchange(m_connectionPromise, std::nullopt);
    if (auto future = std::exchange(m_connectionFuture, std::nullopt))
    {
        future->Dispose();
    }
    if (promise)
    {
        LoginOutcome outcome = std::exchange(m_pendingOutcome, LoginOutcome());
        outcome.Failure = exception ? exception->what() : "unknown failure";
        RaiseLoginFinished(outcome);
        promise->CompleteFailed(exception);
    }
}

void AuthService::RaiseLoginFinished(const LoginOutcome& outcome)
{
    // A listener that logs in again sees its new login's state, never the ended one's: the pair is released.
    Raise(Snapshot(m_onLoginFinished), "OnLoginFinished", [&outcome](const auto& listener) { listener(outcome); });
}

// In the session phase the routine is left running: ClearAuthState sets Unauthorized, and the next
// SessionStep reads it and completes the login. In the provider phase no routine exists to do
// that, so the promise is completed here.
Promises::Future<> AuthService::Logout()
{
    // Forgotten first, so the OnConnected and OnLogout listeners raised below already read no
    // cached provider.
    SetCachedAuthProviderId({});
    const bool providerPhase = m_connectionPromise.has_value() && !m_connectionRoutine;
    if (providerPhase)
    {
        // The provider's late answer must not sign the player in again: its generation is over.
        ++m_loginGeneration;
    }
    ClearAuthState(AuthEvent::Unauthorized);
    if (providerPhase)
    {
        CompletePending(AuthResult(AuthEvent::Unauthorized));
    }
    Raise(Snapshot(m_onLogout), "OnLogout", [](const auto& listener) { listener(); });

    Promises::Future<> future;
    auto promise = Promises::Promise<>::Create(future);
    auto& runtime = Ruvadi::Core::Singleton<Ruvadi::Engine::Runtime>::Require();
    // The second post is made only when the first one runs, so the future completes after two
    // turns through the runtime's queue, behind work posted before the logout.
    runtime.Post([promise, &runtime]() mutable { runtime.Post([promise]() mutable { promise.CompleteSucceeded(); }); });
    return future;
}

// Acts only in the session phase; while the provider is still being asked there is no routine and
// the call does nothing.
void AuthService::CancelPendingLogin()
{
    if (!m_connectionRoutine)
    {
        return;
    }
    AuthLog::Info("Cancel pending login...");
    // Stopping the routine first keeps SessionStep from reporting the cleared state as an ordinary
    // failure. The caller gets WasCanceled true with AuthStatus still Undefined.
    SafeStopCoroutine();
    m_connectionResult = AuthResult();
    m_connectionResult.WasCanceled = true;
    ++m_loginGeneration;
    ClearAuthState(AuthEvent::Unauthorized);
    m_sessionOptions.reset();
    CompletePending(m_connectionResult);
}

// Removes the stored values only; a session that is connected stays so, with its active provider.
void AuthService::DebugClearCachedData()
{
    AuthLog::Warn("Clearing all cached auth data. This should only be called when testing.");
    auto& prefs = Prefs();
    prefs.DeleteKey(FIRST_TIME_AUTH_COMPLETED_KEY);
    prefs.DeleteKey(CACHED_AUTH_PROVIDER_ID_KEY);
    prefs.DeleteKey(METRICS_DISABLED_KEY);
    prefs.Save();
}

} // namespace Corvane::Platform::Auth
