/*
 * Runs the player's login as one system of the start-up sequence. Startup asks to be called again
 * until a login is authorized, and its first pass builds the auth service, its providers and the
 * guest account helpers. Logins through the service end in FollowLogin, which passes their outcome
 * to the external listeners; shared login runs through its own consumer and reports to the same
 * list. The manager is itself one of those listeners, which is how m_isAuthenticated becomes true
 * and Startup can finish. Callbacks that need the manager hold only a weak handle to it.
 * BeforeShutdown has to run ahead of Shutdown.
 */
#include "boot/AuthManager.h"

#include "boot/ILoginPlatform.h"
#include "boot/ISharedLoginConsumerManager.h"
#include "core/BuildConstants.h"
#include "core/EnumText.h"
#include "core/EvtPlayerLogin.h"
#include "core/EvtPlayerLogout.h"
#include "core/IEnvironment.h"
#include "core/ISystemManager.h"
#include "core/LocalSettings.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/SystemHelper.h"
#include "engine/ISecureStore.h"
#include "engine/Runtime.h"
#include "login/api/AuthProviderIds.h"
#include "login/api/AuthResult.h"
#include "login/api/AuthSessionOptions.h"
#include "login/api/IAuthService.h"
#include "login/auth/AuthService.h"
#include "login/providers/AppleAuthProvider.h"
#include "login/providers/AppleTokenProvider.h"
#include "login/providers/DeveloperAuthProvider.h"
#include "login/providers/FacebookAuthProvider.h"
#include "login/providers/FacebookTokenProvider.h"
#include "login/providers/GoogleAuthProvider.h"
#include "login/providers/GoogleTokenProvider.h"
#include "login/providers/GuestAuthAccountLinker.h"
#include "login/providers/GuestAuthProvider.h"
#include "login/providers/GuestAuthSource.h"
#include "login/providers/GuestTokenCache.h"
#include "login/providers/GuestTokenCreatorServer.h"
#include "login/providers/GuestTokenRotater.h"
#include "login/providers/SuperAwesomeAuthProvider.h"
#include "login/providers/TokenProviderService.h"
#include "platform/mirrin/IMirrinPlugin.h"
#include "platform/promises/Promise.h"

#include <exception>
#include <stdexcept>
#include <utility>

namespace Ruvadi::Boot
{
namespace
{
namespace Auth = Corvane::Platform::Auth;
namespace Promises = Corvane::Platform::Promises;
using Corvane::Platform::Mirrin::AuthEvent;
using Ids = Auth::AuthProviderIds;

// An empty pointer still gives a text, so callers can log the result or append it to a string
// without a check of their own.
const char* ExceptionMessage(const Promises::ExceptionPtr& exception)
{
    return exception ? exception->what() : "unknown failure";
}

Promises::ExceptionPtr Failure(const std::string& message)
{
    return std::make_shared<std::runtime_error>(message);
}

} // namespace

const Core::LogGroup& AuthManager::Log()
{
    // The group is created on the first call and the reference kept; the language guarantees a
    // single initialisation even if several threads make that first call together.
    static const Core::LogGroup& s_log = Core::LogGroup::Create("core.auth_manager", Core::LogLevel::Error);
    return s_log;
}

void AuthManager::Create()
{
    Core::Singleton<Boot::IAuthManager>::Set(std::make_shared<AuthManager>());
}

// m_self is a small shared box that holds this raw pointer. Callbacks take a weak pointer to the
// box, so they do not prolong the manager's life and can tell when it has gone.
AuthManager::AuthManager(AuthServiceFactory makeAuthService)
    : m_makeAuthService(std::move(makeAuthService)), m_self(std::make_shared<AuthManager*>(this))
{
    // A factory given by the caller takes the place of this default, which is how a different auth
    // service can be put in without touching Build.
    if (!m_makeAuthService)
    {
        m_makeAuthService = [](std::string serverHost, Corvane::Platform::Mirrin::IAuthManager& session)
        {
            Auth::AuthService::InitOptions options;
            options.ServerHost = std::move(serverHost);
            // The service gets a bare pointer to the plug-in's session and does not own it, so the
            // session has to outlive the service.
            options.AuthManager = &session;
            return std::make_shared<Auth::AuthService>(std::move(options));
        };
    }
    Core::SystemHelper::Register(*this, kSystemName);
    // Build fetches the environment and the plug-in with Require, so they have to be in place
    // before the first Startup that gets past the stop check.
    Core::SystemHelper::AddDependency(*this, "environment_manager");
    Core::SystemHelper::AddDependency(*this, "prelogin_telemetry_manager");
    Core::SystemHelper::AddDependency(*this, "mirrin_manager");
}

// Nulling the box matters while the members are being destroyed: a callback that locks the box in
// that time gets a null pointer instead of a half-destroyed manager. After that the lock itself
// fails.
AuthManager::~AuthManager()
{
    // Completions that arrive later find no manager.
    *m_self = nullptr;
}

Core::RepeatCall AuthManager::Startup(float /*deltaTime*/)
{
    // A stop of the systems ends the wait for a login that can no longer come.
    if (Core::SystemHelper::StopRequested())
        return Core::RepeatCall::Done;
    // The service pointer doubles as the "already built" mark: later passes skip Build, and a
    // Startup after Shutdown, which empties the pointer, builds everything afresh.
    if (!m_authService)
        Build();
    return m_isAuthenticated ? Core::RepeatCall::Done : Core::RepeatCall::Again;
}

// The order follows who borrows from whom: the auth service comes first, then the providers
// registered with it, then the token providers, and last the account linker, which holds on to
// both services.
void AuthManager::Build()
{
    const std::string base = Core::Singleton<Core::IEnvironment>::Require().ServerBaseURL();
    auto& plugin = Core::Singleton<Corvane::Platform::Mirrin::IMirrinPlugin>::Require();
    auto& platform = Core::Singleton<ILoginPlatform>::Require();
    auto& runtime = Core::Singleton<Engine::Runtime>::Require();
    auto& queue = platform.TaskQueue();

    m_authService = m_makeAuthService(base + "/plfe", plugin.AuthManager());
    // The secure store in editor runs too: the preferences cache would keep the secret under the build's one text
    // key, and a data folder used by editor and player runs in turn would change guest account between them.
    auto cache = std::make_shared<Auth::GuestTokenCacheKeyStoreKeyChain>(platform.SecureStore());
    // The same device id and key go to the token creator, the source and the rotater. The source,
    // the rotater, the guest provider and the account linker also share one cache object, so they
    // work on one guest token store and not on separate ones.
    const std::string deviceId = runtime.Device().UniqueIdentifier;
    const std::string apiKey(Core::BuildConstants::GuestLoginAPIKey());
    auto creator = std::make_shared<Auth::GuestTokenCreatorServer>("https://" + base + "/plfe", apiKey, deviceId);
    auto source = std::make_shared<Auth::GuestAuthSource>(cache, apiKey, deviceId, queue);
    m_guestTokenRotater = std::make_unique<Auth::GuestTokenRotater>(plugin.RpcManager(), cache, apiKey, deviceId);

    const std::string clientId(Core::BuildConstants::ClientId());
    std::vector<std::shared_ptr<Auth::IAuthProvider>> providers;
    providers.push_back(std::make_shared<Auth::GoogleAuthProvider>(clientId, "", platform.GoogleSignIn(), queue));
    providers.push_back(std::make_shared<Auth::FacebookAuthProvider>(platform.Facebook(), queue));
    providers.push_back(std::make_shared<Auth::SuperAwesomeAuthProvider>(
        std::string(Core::BuildConstants::CorvaneKidsClientId), std::string(Core::BuildConstants::CorvaneKidsApiKey()),
        kSuperAwesomeWebTimeoutMs, platform.KidSafe()));
    providers.push_back(std::make_shared<Auth::GuestAuthProvider>(cache, creator, source));
    // The developer's own login, for desktop runs against a development server.
    if (IsEditorRun())
    {
        Core::LocalSettings settings(runtime.Prefs(), Core::Singleton<Engine::ISecureStore>::Require());
        providers.push_back(std::make_shared<Auth::DeveloperAuthProvider>(settings, queue));
    }
    m_authService->RegisterAuthProviders(std::move(providers));
    // Comes after the registration, so the platform is handed a service that already has its
    // providers.
    platform.AuthServiceBuilt(*m_authService);

    // Read by DoLoginSuperAwesome; the list is filled here, together with the service without
    // which that login is refused anyway.
    m_kidSafePermissions = {SUPER_AWESOME_PERMISSION_LOCATION};

    m_tokenProviderService = std::make_unique<Auth::TokenProviderService>();
    m_tokenProviderService->RegisterTokenProviders(
        {std::make_shared<Auth::FacebookTokenProvider>(platform.Facebook(), queue),
         std::make_shared<Auth::GoogleTokenProvider>(clientId, "", platform.GoogleSignIn(), queue)});

    // By listening to its own list the manager learns of an authorized login by either route,
    // service or shared login. Listeners are called in the order added, so one added before Build
    // hears the first Authorized while m_isAuthenticated is still false.
    m_onAuthEventListener = AddExternalAuthListener(
        [weak = std::weak_ptr<AuthManager*>(m_self)](AuthEvent authEvent)
        {
            if (const auto self = weak.lock(); self && *self)
                (*self)->OnAuthEvent(authEvent);
        });

    m_accountUpgrader = std::make_unique<Auth::GuestAuthAccountLinker>(plugin.RpcManager(), *m_tokenProviderService,
                                                                       *m_authService, cache);
}

void AuthManager::BeforeShutdown()
{
    if (auto* plugin = Core::Singleton<Corvane::Platform::Mirrin::IMirrinPlugin>::Get()) // Get: never started
        plugin->AuthManager().StopSession();
    // The id is present only after Build, and clearing it makes a second call skip the removal.
    if (m_onAuthEventListener)
    {
        RemoveExternalAuthListener(*m_onAuthEventListener);
        m_onAuthEventListener.reset();
    }
}

// With m_authService empty, later provider logins are refused and the next Startup builds again.
// The external listeners and the shared login consumer are not touched here, so they carry over to
// that next start.
Core::RepeatCall AuthManager::Shutdown(float /*deltaTime*/)
{
    m_isAuthenticated = false;
    // The upgrader borrows the auth service and the token providers: it goes first.
    m_accountUpgrader.reset();
    m_tokenProviderService.reset();
    m_guestTokenRotater.reset();
    m_authService.reset();
    return Core::RepeatCall::Done;
}

bool AuthManager::IsEditorRun() const
{
    const auto* runtime = Core::Singleton<Engine::Runtime>::Get(); // Get: no runtime, no editor
    return runtime != nullptr && runtime->App().IsEditor;
}

void AuthManager::OnAuthEvent(AuthEvent authEvent)
{
    // Other events leave the flag as it is: Unauthorized after Authorized does not clear it,
    // Shutdown does.
    if (authEvent != AuthEvent::Authorized)
        return;
    // Set before the event goes out, so a receiver called during Send already finds the player
    // logged in. A second Authorized sends the event again.
    m_isAuthenticated = true;
    Core::StaticCh<Core::EvtPlayerLogin>::Send(Core::EvtPlayerLogin{});
}

Boot::IAuthManager::ListenerId AuthManager::AddExternalAuthListener(ExternalAuthListener listener)
{
    return m_externalAuthListeners.Add(std::move(listener));
}

void AuthManager::RemoveExternalAuthListener(ListenerId id)
{
    m_externalAuthListeners.Remove(id);
}

void AuthManager::CallListeners(AuthEvent authEvent) const
{
    m_externalAuthListeners.Call(authEvent);
}

// The options are borrowed: the DoLogin methods keep them on their own stack, so the pointer is
// good only until this method returns. A null pointer means the provider gets no options, as in
// the developer login.
void AuthManager::ProviderLogin(std::string_view providerId, const Auth::IAuthProviderOptions* options,
                                const Auth::AuthSessionOptions& sessionOptions)
{
    Log().Debug("Attempting to log in with auth provider {0}", providerId);
    if (!m_authService)
    {
        // Before the first start-up call there is nothing to log in with; the listeners still hear an outcome, so
        // no screen waits for one that never comes.
        Log().Error("AuthService has not been initialized. Cannot log in with {0}.", providerId);
        CallListeners(AuthEvent::Undefined);
        return;
    }
    FollowLogin(m_authService->Login(std::string(providerId), options, sessionOptions), LoginCall::Provider);
}

// Ends every completed login in one call to the listeners: with the status of the result, or with
// Undefined through ListenersHearFailure when the future fails. The call argument changes nothing
// but the log level of a result other than Authorized.
void AuthManager::FollowLogin(Promises::Future<Auth::AuthResult> login, LoginCall call)
{
    auto weak = std::weak_ptr<AuthManager*>(m_self);
    login
        .OnSucceeded(
            [weak, call](const Auth::AuthResult& result)
            {
                // Both checks are needed: the lock fails once the box is gone, and the pointer
                // inside is null while the manager is being destroyed.
                const auto self = weak.lock();
                if (!self || !*self)
                    return;
                (*self)->CallListeners(result.AuthStatus);
                const auto status = Corvane::Platform::Mirrin::ToString(result.AuthStatus);
                if (result.AuthStatus == AuthEvent::Authorized)
                    Log().Debug("Auth Status is Authorized with login result {0}", status);
                else if (call == LoginCall::Provider)
                    Log().Error("Received error login result status {0}", status);
                else
                    // A cached login that the server refuses is no error of the client's.
                    Log().Debug("Received error cached login result status {0}", status);
            })
        .OnFailed(ListenersHearFailure())
        .Dispose();
}

// Shared by FollowLogin and CachedSharedLogin. A failed future carries an exception but no status,
// so the listeners are told Undefined, and the text of the exception goes to the log.
std::function<void(const Promises::ExceptionPtr&)> AuthManager::ListenersHearFailure() const
{
    return [weak = std::weak_ptr<AuthManager*>(m_self)](const Promises::ExceptionPtr& exception)
    {
        const auto self = weak.lock();
        if (!self || !*self)
            return;
        (*self)->CallListeners(AuthEvent::Undefined);
        // The exception's text is passed as an argument and not as the format, so braces inside it
        // are not taken for placeholders.
        Log().Error("{0}", ExceptionMessage(exception));
    };
}

void AuthManager::DoLoginGoogle()
{
    // A developer's local server has no Google sign-in: its developer login stands in.
    if (const auto* environment = Core::Singleton<Core::IEnvironment>::Get(); // Get: none, not local
        environment != nullptr && environment->IsLocalEnvironment(environment->ServerBaseURL()))
    {
        DoLoginDevToken();
        return;
    }
    const Auth::GoogleAuthProviderOptions options;
    ProviderLogin(Ids::Google, &options, {});
}

void AuthManager::DoLoginDevToken()
{
    // Build registers the developer provider under this same condition, so the two have to change
    // together.
    if (!IsEditorRun())
    {
        Log().Error("Developer token login is only allowed in the Editor");
        return;
    }
    ProviderLogin(Ids::Developer, nullptr, {});
}

void AuthManager::DoLoginFacebook()
{
    const Auth::FacebookAuthProviderOptions options;
    Auth::AuthSessionOptions session;
    // The one login here that sets AllowNewUserAuth itself; the others pass session options with
    // their defaults.
    session.AllowNewUserAuth = true;
    ProviderLogin(Ids::Facebook, &options, session);
}

void AuthManager::DoLoginApple()
{
    const Auth::AppleAuthProviderOptions options;
    ProviderLogin(Ids::Apple, &options, {});
}

void AuthManager::DoLoginSuperAwesome(const std::string& username, const std::string& password)
{
    const Auth::SuperAwesomeAuthProviderOptions options(username, password, m_kidSafePermissions);
    ProviderLogin(Ids::SuperAwesome, &options, {});
}

void AuthManager::DoLoginGuest()
{
    const Auth::GuestAuthProviderOptions options;
    ProviderLogin(Ids::GuestLoginToken, &options, {});
}

// Needs the consumer but not the auth service, so it can run before Build. The caller learns the
// outcome from the returned future; the external listeners are called for the two success results
// only.
Promises::Future<SharedLoginResult> AuthManager::DoLoginSharedLoginToken()
{
    Log().Debug("Attempting to log in with Shared Login");
    Promises::Future<SharedLoginResult> future;
    // Create ties the promise to the future declared above, which is what the caller receives; the
    // promise is then copied into both callbacks, so whichever one runs can complete it.
    auto promise = Promises::Promise<SharedLoginResult>::Create(future);
    if (!m_sharedLoginConsumer)
    {
        static constexpr const char* kNoConsumer =
            "Nothing is assigned to SharedLoginConsumerManager. Cannot continue.";
        Log().Error("{0}", kNoConsumer);
        // The future has already failed when the caller gets it, with the same text as the log, so
        // a missing consumer reaches the caller by the same path as a failed flow.
        promise.CompleteFailed(Failure(kNoConsumer));
        return future;
    }
    auto weak = std::weak_ptr<AuthManager*>(m_self);
    m_sharedLoginConsumer->StartManualSharedLoginFlow()
        .OnSucceeded(
            [weak, promise](SharedLoginResult result) mutable
            {
                // The manager is needed only to call the listeners. If it has gone, the switch
                // still logs and the promise is still completed, so the caller's future does not
                // hang.
                const auto self = weak.lock();
                switch (result)
                {
                // These three mean that no shared login took place, which is an expected end and
                // not an error, hence the debug level.
                case SharedLoginResult::NoValidToken:
                case SharedLoginResult::Cancelled:
                case SharedLoginResult::FeatureDisabled:
                    Log().Debug("Shared Login cancelled with status {0}", Core::DeclaredEnumName(result));
                    break;
                // Traced for NewPlayerSuccess: the listeners hear Authorized, OnAuthEvent among
                // them sets m_isAuthenticated, and the next Startup returns Done.
                case SharedLoginResult::NewPlayerSuccess:
                case SharedLoginResult::ReturningPlayerSuccess:
                    if (self && *self)
                        (*self)->CallListeners(AuthEvent::Authorized);
                    Log().Debug("Shared Login Auth Status is Authorized with login result {0}",
                                Core::DeclaredEnumName(result));
                    break;
                default:
                    Log().Error("Shared Login received error login result status {0}", Core::DeclaredEnumName(result));
                    break;
                }
                // Completed last, so code waiting on the future runs after the listeners have
                // heard the outcome. A cancelled flow also completes as succeeded, with Cancelled
                // as its value; only an exception makes the future fail.
                promise.CompleteSucceeded(result);
            })
        .OnFailed(
            [promise](const Promises::ExceptionPtr& exception) mutable
            {
                Log().Error("{0}", ExceptionMessage(exception));
                promise.CompleteFailed(exception);
            })
        .Dispose();
    return future;
}

void AuthManager::DoLoginCached()
{
    if (!m_authService)
    {
        Log().Error("AuthService has not been initialized. Cannot perform cached login.");
        return;
    }
    // The provider id stored with the cached login picks the route: shared login belongs to the
    // consumer, and the rest goes to the service, with FollowLogin reporting the outcome.
    if (m_authService->CachedAuthProviderId() == Ids::SharedLoginToken)
    {
        CachedSharedLogin();
        return;
    }
    FollowLogin(m_authService->LoginWithCachedCredentials(), LoginCall::Cached);
}

void AuthManager::CachedSharedLogin()
{
    // A cached login that cannot be tried still ends with an outcome: the boot sequence's one-shot listener and the
    // login flow wait for one, and without it the player stays on a covered login screen.
    auto& runtime = Core::Singleton<Engine::Runtime>::Require();
    // Read anew at each call, so a change of the setting counts from the next cached login without
    // a rebuild.
    const Core::LocalSettings settings(runtime.Prefs(), Core::Singleton<Engine::ISecureStore>::Require());
    if (!settings.SharedLoginEnabled())
    {
        Log().Debug("Shared login is off: the cached Shared Login is not tried; the listeners hear Unauthorized");
        CallListeners(AuthEvent::Unauthorized);
        return;
    }
    if (!m_sharedLoginConsumer)
    {
        Log().Error("Nothing is assigned to SharedLoginConsumerManager. Cannot continue cached Shared Login.");
        Log().Debug("The listeners hear Unauthorized for the cached Shared Login that cannot run");
        CallListeners(AuthEvent::Unauthorized);
        return;
    }
    auto weak = std::weak_ptr<AuthManager*>(m_self);
    m_sharedLoginConsumer->StartCachedSharedLoginFlow()
        .OnSucceeded(
            [weak](SharedLoginResult result)
            {
                const auto self = weak.lock();
                if (!self || !*self)
                    return;
                // Unlike the manual flow, each other result is reported as Unauthorized:
                // Cancelled, which the manual flow only logs, here reaches the listeners, because
                // this method returns no future that could tell the caller.
                if (result == SharedLoginResult::NewPlayerSuccess ||
                    result == SharedLoginResult::ReturningPlayerSuccess)
                {
                    (*self)->CallListeners(AuthEvent::Authorized);
                    Log().Debug("Shared Login Auth Status is Authorized with login result {0}",
                                Core::DeclaredEnumName(result));
                    return;
                }
                (*self)->CallListeners(AuthEvent::Unauthorized);
                Log().Debug("Shared Login cached login failed with result status {0}", Core::DeclaredEnumName(result));
            })
        .OnFailed(ListenersHearFailure())
        .Dispose();
}

void AuthManager::Logout()
{
    // Sent before the check for a service and before the server's answer, so receivers hear of the
    // logout even when no service has been built.
    Core::StaticCh<Core::EvtPlayerLogout>::Send(Core::EvtPlayerLogout{});
    if (!m_authService)
        return;
    // The callback captures nothing and looks up what it needs when it runs, so it works without
    // this manager. The cache is cleared before the restart, so the systems do not come up again
    // with the old player's data.
    m_authService->Logout()
        .OnSucceeded(
            []
            {
                // A logout that completes at process end may find the plug-in and the system manager gone.
                if (auto* plugin = Core::Singleton<Corvane::Platform::Mirrin::IMirrinPlugin>::Get()) // Get: at exit
                    plugin->ClearCache();
                if (auto* systems = Core::Singleton<Core::ISystemManager>::Get()) // Get: at exit
                    systems->Restart({});
            })
        .Dispose();
}

// The manager keeps ownership. The pointer is null before Build and after Shutdown, so callers
// should fetch it when needed and not store it across a restart.
Corvane::Platform::Auth::ITokenProviderService* AuthManager::GetTokenProviderService() const
{
    return m_tokenProviderService.get();
}

// False also means "no service yet": asked before the first Startup, this says false even if
// credentials are stored. FirstTimeAuthCompleted answers in the same way.
bool AuthManager::HasCachedCreds() const
{
    return m_authService && m_authService->CachedCredentialsExist();
}

bool AuthManager::FirstTimeAuthCompleted() const
{
    return m_authService && m_authService->FirstTimeAuthCompleted();
}

void AuthManager::CancelPendingLogin()
{
    if (!m_authService)
    {
        Log().Error("AuthService has not been initialized. Cannot cancel a pending login.");
        return;
    }
    m_authService->CancelPendingLogin();
}

// Passing null takes the consumer away; later shared logins then follow their paths for a missing
// consumer.
void AuthManager::SetSharedLoginConsumerManager(std::shared_ptr<ISharedLoginConsumerManager> consumer)
{
    m_sharedLoginConsumer = std::move(consumer);
}

bool AuthManager::IsLoggedInUsingGuestLogin() const
{
    // The flag alone is not enough, as a shared login or another provider sets it too; the active
    // provider's id tells a guest apart.
    return m_isAuthenticated && m_authService && m_authService->ActiveAuthProviderId() == Ids::GuestLoginToken;
}

void AuthManager::UpgradeGuestToGoogle(UpgradeSuccess onSuccess, UpgradeFailure onFailure)
{
    // The temporary options live until Upgrade returns, as they do in the two methods below;
    // Upgrade passes on their address, so it is valid for the call only.
    Upgrade(Ids::Google, Auth::GoogleTokenRequestOptions{}, std::move(onSuccess), std::move(onFailure));
}

void AuthManager::UpgradeGuestToFacebook(UpgradeSuccess onSuccess, UpgradeFailure onFailure)
{
    Upgrade(Ids::Facebook, Auth::FacebookTokenRequestOptions{}, std::move(onSuccess), std::move(onFailure));
}

void AuthManager::UpgradeGuestToApple(UpgradeSuccess onSuccess, UpgradeFailure onFailure)
{
    Upgrade(Ids::Apple, Auth::AppleTokenRequestOptions{}, std::move(onSuccess), std::move(onFailure));
}

// Reports through the two callbacks, either of which may be empty, and does not call the external
// listeners itself. The completion callbacks hold copies of what they use and not the manager, so
// they report even after it has gone.
void AuthManager::Upgrade(std::string_view providerId, const Auth::ITokenRequestOptions& options,
                          UpgradeSuccess onSuccess, UpgradeFailure onFailure)
{
    // An owned copy, because the callbacks below run later, when the viewed text need not exist
    // any more.
    const std::string provider(providerId);
    if (!m_accountUpgrader)
    {
        Log().Error("Failed to upgrade guest account to {0} : AuthService has not been initialized", provider);
        if (onFailure)
            onFailure(GuestLinkStatus::UnknownError, AuthEvent::Undefined, nullptr);
        return;
    }
    m_accountUpgrader->LinkAccountThenLogIn(provider, &options)
        .OnSucceeded(
            [provider, onSuccess, onFailure](const Auth::GuestLinkAndLoginResult& result)
            {
                const GuestLinkStatus link = result.LinkResult.Status;
                // The login result can be absent, for instance when there was no login to report;
                // it then counts as Undefined and so never as a success.
                const AuthEvent auth = result.AuthResult ? result.AuthResult->AuthStatus : AuthEvent::Undefined;
                Log().Trace("Upgrade guest account to {0}; link result : {1}; auth result : {2}", provider,
                            Auth::ToString(link), Corvane::Platform::Mirrin::ToString(auth));
                // Both steps have to succeed. Link Succeeded with auth Unauthorized goes on to
                // onFailure(Succeeded, Unauthorized, nullptr): the account is linked by then and
                // only the login is missing, so the receiver has to look at both values.
                if (link == GuestLinkStatus::Succeeded && auth == AuthEvent::Authorized)
                {
                    Log().Trace("Success! Linked account and logged in");
                    if (onSuccess)
                        onSuccess(GuestLinkStatus::Succeeded, AuthEvent::Authorized);
                    return;
                }
                if (link != GuestLinkStatus::Succeeded)
                    Log().Error("Failed to upgrade guest account: [{0}] {1}", Auth::ToString(link),
                                result.LinkResult.ErrorMessage.value_or("Null Error Message"));
                else
                    Log().Error("Guest linking succeeded but login failed : {0}",
                                Corvane::Platform::Mirrin::ToString(auth));
                // The null exception marks a failure reported as a result; the handler below
                // passes on the exception of a failed future, with UnknownError and Undefined in
                // place of the two statuses.
                if (onFailure)
                    onFailure(link, auth, nullptr);
            })
        .OnFailed(
            [provider, onFailure](const Promises::ExceptionPtr& exception)
            {
                Log().Error("{0}",
                            "Failed to upgrade guest account to " + provider + " : " + ExceptionMessage(exception));
                if (onFailure)
                    onFailure(GuestLinkStatus::UnknownError, AuthEvent::Undefined, exception);
            })
        .Dispose();
}

} // namespace Ruvadi::Boot
