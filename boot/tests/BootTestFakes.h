/*
 * Lets a test drive the boot chain step by step, with the login outcome in its own hands.
 * BootChainFixture puts the fakes into the singleton slots in SetUp, StartPlugin starts the
 * client, and AuthFactory gives the login system a new FakeAuthService at each build. A login or
 * logout then parks a promise in that service, and the test reaches the newest service through
 * Service() to complete it. Slots are emptied before the objects behind them go, both in UseApp
 * and in TearDown, and new code here has to keep that order.
 */
#pragma once
// Stand-ins for the boot systems' tests: a scripted auth service (logins and logouts completed by the test), the
// login platform over the identity fakes, an environment, a scene manager that records its calls, a secure store
// in memory (BootTestServices.h), named systems that come up when told, and a start-up test base: the real system
// manager on a fake frame loop with the real plug-in client started from our libCorvaneLabsPlugin.so. Test-only.

#include "boot/ILoginPlatform.h"
#include "boot/IMirrinPluginInitializer.h"
#include "boot/ISceneManager.h"
#include "boot/tests/BootTestServices.h"
#include "core/IEnvironment.h"
#include "core/ISystem.h"
#include "core/Singleton.h"
#include "core/SystemHelper.h"
#include "core/SystemManager.h"
#include "core/tests/FakeFrameLoop.h"
#include "engine/ISecureStore.h"
#include "login/api/IAuthProvider.h"
#include "login/api/IAuthService.h"
#include "login/device/ClientSecretsManager.h"
#include "login/providers/SuperAwesomeAuthProvider.h"
#include "login/tests/GuestLoginFakes.h"
#include "login/tests/ProviderFakes.h"
#include "platform/mirrin/IDeviceManager.h"
#include "platform/mirrin/IMirrinPlugin.h"
#include "platform/mirrin/tests/PluginFixture.h"
#include "platform/promises/Promise.h"

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Ruvadi::Boot::Testing
{

namespace Auth = Corvane::Platform::Auth;
namespace Promises = Corvane::Platform::Promises;
using Corvane::Platform::Mirrin::AuthEvent;

// An auth service whose logins and logouts stay pending until the test completes them.
class FakeAuthService final : public Auth::IAuthService
{
public:
    // The three kinds of listener are dropped and share the id 0, so no connection, revocation or
    // logout event comes from this fake. The end of a logout shows through the future of Logout.
    Auth::AuthListenerId AddOnConnected(std::function<void(bool)>) override { return 0; }
    void RemoveOnConnected(Auth::AuthListenerId) override {}
    Auth::AuthListenerId AddOnAuthorizationRevoked(std::function<void(const Auth::AuthResult&)>) override { return 0; }
    void RemoveOnAuthorizationRevoked(Auth::AuthListenerId) override {}
    Auth::AuthListenerId AddOnLogout(std::function<void()>) override { return 0; }
    void RemoveOnLogout(Auth::AuthListenerId) override {}
    [[nodiscard]] std::string ServerHost() const override { return Host; }
    [[nodiscard]] bool IsConnected() const override { return false; }
    [[nodiscard]] std::string ActiveAuthProviderId() const override { return ActiveProvider; }
    // Derived from the provider id: with CachedProvider "guest_login_token" credentials exist,
    // with an empty id they don't. Setting an empty id therefore also removes the cached login.
    [[nodiscard]] bool CachedCredentialsExist() const override { return !CachedProvider.empty(); }
    [[nodiscard]] std::string CachedAuthProviderId() const override { return CachedProvider; }
    void SetCachedAuthProviderId(const std::string& id) override { CachedProvider = id; }
    [[nodiscard]] bool FirstTimeAuthCompleted() const override { return FirstTime; }
    [[nodiscard]] bool MetricsDisabled() const override { return false; }
    [[nodiscard]] bool IsMinor() const override { return false; }
    [[nodiscard]] bool UserAboveMinimumMarketingAge() const override { return true; }
    [[nodiscard]] bool IsActiveAuthProviderDeprecated() const override { return false; }
    // Keeps the ids and not the providers. A second registration on the same service appends, so
    // repeated ids show up as duplicates.
    void RegisterAuthProviders(std::vector<std::shared_ptr<Auth::IAuthProvider>> providers) override
    {
        for (const auto& provider : providers)
            Registered.push_back(provider->Id());
    }
    // A null pointer or options of another type fail the cast and leave LastKidSafe as an earlier
    // login set it.
    Promises::Future<Auth::AuthResult> Login(const std::string& id, const Auth::IAuthProviderOptions* options,
                                             Auth::AuthSessionOptions session) override
    {
        Logins.push_back(id);
        // The options live for the call only.
        if (const auto* kidSafe = dynamic_cast<const Auth::SuperAwesomeAuthProviderOptions*>(options))
            LastKidSafe = *kidSafe;
        LastSession = session;
        return Pending();
    }
    Promises::Future<Auth::AuthResult> LoginWithCachedCredentials() override
    {
        // The prefix tells a cached login from one by id in the same list:
        // "cached:guest_login_token" against "guest_login_token".
        Logins.push_back("cached:" + CachedProvider);
        return Pending();
    }
    Promises::Future<> Logout() override
    {
        ++LogoutCalls;
        Promises::Future<> future;
        LogoutPromise = Promises::Promise<>::Create(future);
        return future;
    }
    // Counts the call and leaves PendingLogin in place; a test that wants the cancelled login to
    // end must still complete or fail it.
    void CancelPendingLogin() override { ++Cancels; }
    void DebugClearCachedData() override {}

    // Completes the pending login with the status, or fails it with the message.
    void Complete(AuthEvent status)
    {
        auto promise = Take();
        promise.CompleteSucceeded(Auth::AuthResult(status));
    }
    // Ends the future with an exception. That is another path than
    // Complete(AuthEvent::Unauthorized), where the future succeeds and carries a status that
    // denies the login.
    void Fail(const std::string& message)
    {
        auto promise = Take();
        promise.CompleteFailed(std::make_shared<std::runtime_error>(message));
    }
    void CompleteLogout()
    {
        // Needs a Logout before it. The member is emptied before the promise completes, so a
        // logout begun by a continuation keeps its own promise.
        auto promise = *LogoutPromise;
        LogoutPromise.reset();
        promise.CompleteSucceeded();
    }
    [[nodiscard]] bool HasPendingLogin() const { return PendingLogin.has_value(); }

    std::string Host;
    std::string ActiveProvider;
    std::string CachedProvider;
    bool FirstTime = false;
    std::vector<std::string> Registered;
    std::vector<std::string> Logins;
    std::optional<Auth::SuperAwesomeAuthProviderOptions> LastKidSafe;
    Auth::AuthSessionOptions LastSession;
    int LogoutCalls = 0;
    int Cancels = 0;
    std::optional<Promises::Promise<Auth::AuthResult>> PendingLogin;
    std::optional<Promises::Promise<>> LogoutPromise;

private:
    // There is room for one login: starting another while one is pending replaces the promise, and
    // the test can no longer complete the first.
    Promises::Future<Auth::AuthResult> Pending()
    {
        Promises::Future<Auth::AuthResult> future;
        PendingLogin = Promises::Promise<Auth::AuthResult>::Create(future);
        return future;
    }
    // Needs a pending login, which HasPendingLogin tells. The member is cleared before the caller
    // completes the promise; clearing it afterwards would wipe the promise of a login started by a
    // continuation.
    Promises::Promise<Auth::AuthResult> Take()
    {
        auto promise = *PendingLogin;
        PendingLogin.reset();
        return promise;
    }
};

class FakeEnvironment final : public Core::IEnvironment
{
public:
    [[nodiscard]] std::string ServerBaseURL() const override { return Base; }
    [[nodiscard]] bool IsLocalEnvironment(std::string_view url) const override
    {
        return url.find("127.0.0.1") != std::string_view::npos || url.find("localhost") != std::string_view::npos;
    }
    std::string Base = "game.example:443";
};

class RecordingSceneManager final : public ISceneManager
{
public:
    void Load(SceneLoadData) override { Calls.push_back("Load"); }
    [[nodiscard]] bool IsSceneActive(std::string_view) const override { return false; }
    void HideLoadingScreen() override { Calls.push_back("HideLoadingScreen"); }
    void ActivateLoadedScene(std::string_view scene) override { Calls.push_back("Activate " + std::string(scene)); }
    void LoadSceneAdditively(std::string_view scene) override { Calls.push_back("Add " + std::string(scene)); }
    void UnloadBootScene() override { Calls.push_back("UnloadBootScene"); }
    [[nodiscard]] bool IsBusy() const override { return false; }
    // One list for all calls, so a test can compare their order across methods, as in "Activate
    // Login" followed by "UnloadBootScene".
    std::vector<std::string> Calls;
};

// A system under a name of the chain that comes up once the test opens it.
class GateSystem final : public Core::ISystem
{
public:
    GateSystem(std::string_view name, std::vector<std::string_view> dependsOn, bool open = true) : Open(open)
    {
        // Registers before adding dependencies, since a dependency is attached to a system the
        // manager already knows. As this happens in the constructor, the order in which gates are
        // built is their order of registration.
        Core::SystemHelper::Register(*this, name);
        for (const auto dependency : dependsOn)
            Core::SystemHelper::AddDependency(*this, dependency);
    }
    // Polled until it returns Done. A gate with Open set to false before the first frame answers
    // Again each time and holds back the systems that depend on it; Calls counts the polls.
    Core::RepeatCall Startup(float) override
    {
        ++Calls;
        return Open ? Core::RepeatCall::Done : Core::RepeatCall::Again;
    }
    Core::RepeatCall Shutdown(float) override { return Core::RepeatCall::Done; }
    void AfterStartup() override {}
    void BeforeShutdown() override {}
    bool Open;
    int Calls = 0;
};

// The plug-in start as the app gives it: the fixture's runtime and queue, every start setting recorded.
class TestPluginInitializer final : public IMirrinPluginInitializer
{
public:
    TestPluginInitializer(Engine::Runtime& runtime, Corvane::Platform::Mirrin::Tasks::IAsyncTaskQueue& queue)
        : m_initializer(runtime), m_queue(queue)
    {
    }
    [[nodiscard]] Core::Result<Corvane::Platform::Mirrin::IMirrinPlugin*>
    Initialize(Corvane::Platform::Mirrin::PluginStartInfo startInfo) override
    {
        // Copied before the move below, and recorded even when the start then fails.
        Starts.push_back(startInfo);
        auto started = m_initializer.Initialize(std::move(startInfo), m_queue);
        // A failed or null start lends nothing. Once the plug-in slot is lent, a repeated start
        // keeps both leases as they are.
        if (started && *started != nullptr && !m_pluginSlot.Lent())
        {
            m_pluginSlot = Core::Singleton<Corvane::Platform::Mirrin::IMirrinPlugin>::Lend(**started);
            m_deviceSlot = Core::Singleton<Corvane::Platform::Mirrin::IDeviceManager>::Lend((*started)->DeviceManager());
        }
        return started;
    }
    void Shutdown()
    {
        // The leases end in reverse order and before the client stops, so neither slot still names
        // an object of a client that is shutting down.
        m_deviceSlot.Dispose();
        m_pluginSlot.Dispose();
        m_initializer.Shutdown();
    }
    std::vector<Corvane::Platform::Mirrin::PluginStartInfo> Starts;

private:
    Corvane::Platform::Mirrin::MirrinPluginInitializer m_initializer;
    Corvane::Platform::Mirrin::Tasks::IAsyncTaskQueue& m_queue;
    Core::Singleton<Corvane::Platform::Mirrin::IMirrinPlugin>::Lease m_pluginSlot;
    Core::Singleton<Corvane::Platform::Mirrin::IDeviceManager>::Lease m_deviceSlot;
};

// The login platform over the identity fakes of the provider tests.
class TestLoginPlatform final : public ILoginPlatform
{
public:
    TestLoginPlatform(Engine::Runtime& runtime, const std::shared_ptr<Engine::ManualClock>& clock)
        : m_fakes(runtime, clock), m_secrets(m_fakes.Proxies, m_fakes.Bridge)
    {
    }
    Corvane::Platform::Mirrin::Tasks::IAsyncTaskQueue& TaskQueue() override { return Queue; }
    Corvane::Platform::ClientSecrets::ClientSecretsManager& SecureStore() override { return m_secrets; }
    Auth::GoogleSignInServiceProvider& GoogleSignIn() override { return m_fakes.SignInServices; }
    Auth::IFacebookSdk& Facebook() override { return m_fakes.Facebook; }
    Auth::SuperAwesomeEnvironment KidSafe() override { return {}; }
    void AuthServiceBuilt(Auth::IAuthService&) override { ++Built; }
    int Built = 0;
    // A queue of its own, separate from the fixture's Queue that the plug-in start gets; running
    // one does not run the other.
    Auth::Testing::ManualTaskQueue Queue;

private:
    // Must stay declared before m_secrets, which is constructed from its Proxies and Bridge;
    // members are initialized in order of declaration.
    Auth::Testing::IdentityFakes m_fakes;
    Corvane::Platform::ClientSecrets::ClientSecretsManager m_secrets;
};

// The systems of the chain around the login system, on the real system manager and the real plug-in client.
class BootChainFixture : public Corvane::Platform::Mirrin::Testing::PluginFixture
{
protected:
    void SetUp() override
    {
        PluginFixture::SetUp();
        // Default application facts. A test that needs others calls UseApp again before
        // StartPlugin.
        UseApp({});
    }
    // The engine's runtime with these application facts (before anything started on it).
    void UseApp(Engine::AppInfo app)
    {
        // Takes down what an earlier call built, last built first. The starter and the platform
        // were constructed on the old runtime, so they must be gone before m_runtime is replaced
        // below. On the first call there is nothing to undo.
        m_starterSwap.Dispose();
        m_starter.reset();
        m_platformSwap.Dispose();
        m_platform.reset();
        m_runtimeSwap.Dispose();
        Engine::DeviceInfo device;
        device.UniqueIdentifier = "device-1";
        m_runtime = std::make_unique<Engine::Runtime>(m_clock, std::move(app), std::move(device));
        m_runtimeSwap = Core::Singleton<Engine::Runtime>::Temp(*m_runtime);
        m_platform = std::make_unique<TestLoginPlatform>(*m_runtime, m_clock);
        m_platformSwap = Core::Singleton<ILoginPlatform>::Temp(*m_platform);
        m_starter = std::make_unique<TestPluginInitializer>(*m_runtime, Queue);
        m_starterSwap = Core::Singleton<IMirrinPluginInitializer>::Temp(*m_starter);
    }
    void TearDown() override
    {
        // This swap was made last, on top of the lease from Initialize, so it is undone first;
        // Shutdown then ends the lease and stops the client. The runtime's slot is emptied before
        // the base tears down.
        m_pluginSwap.Dispose();
        if (m_starter)
            m_starter->Shutdown();
        m_starterSwap.Dispose();
        m_platformSwap.Dispose();
        m_platform.reset();
        m_runtimeSwap.Dispose();
        PluginFixture::TearDown();
    }
    // Starts the plug-in client and installs it, as the plug-in start does.
    void StartPlugin()
    {
        // Goes through m_starter, so this start is also recorded, as the first entry of Starts. A
        // failed assertion leaves this helper but not the caller.
        auto started = m_starter->Initialize({});
        ASSERT_TRUE(started);
        m_pluginSwap = Core::Singleton<Corvane::Platform::Mirrin::IMirrinPlugin>::Temp(**started);
    }
    // A fake auth service for each build of the login system, kept for the test to script.
    [[nodiscard]] auto AuthFactory()
    {
        // Captures the fixture, so the factory must not outlive it. m_cachedProvider is read at
        // each build: a test may set it after making the factory, and a login system rebuilt after
        // a logout gets it again.
        return [this](std::string host, Corvane::Platform::Mirrin::IAuthManager&)
        {
            auto service = std::make_shared<FakeAuthService>();
            service->Host = std::move(host);
            service->CachedProvider = m_cachedProvider;
            m_services.push_back(service);
            return std::shared_ptr<Auth::IAuthService>(service);
        };
    }
    // The service of the latest build, so at least one build must have happened. After a logout
    // and restart this is a new object; earlier ones stay alive in m_services.
    [[nodiscard]] FakeAuthService& Service() { return *m_services.back(); }

    Core::Testing::FakeFrameLoop m_loop;
    std::shared_ptr<Core::SystemManager> m_systems = std::make_shared<Core::SystemManager>(m_clock);
    // Each swap initialized here is declared after the object it installs. Members are destroyed
    // in reverse, so the slot is restored while that object still exists.
    Core::Singleton<Core::ISystemManager>::Restore m_systemsSwap =
        Core::Singleton<Core::ISystemManager>::Temp(m_systems);
    FakeEnvironment m_environment;
    Core::Singleton<Core::IEnvironment>::Restore m_environmentSwap =
        Core::Singleton<Core::IEnvironment>::Temp(m_environment);
    MemorySecureStore m_secureStore;
    Core::Singleton<Engine::ISecureStore>::Restore m_secureSwap =
        Core::Singleton<Engine::ISecureStore>::Temp(m_secureStore);
    RecordingSceneManager m_scenes;
    Core::Singleton<ISceneManager>::Restore m_scenesSwap = Core::Singleton<ISceneManager>::Temp(m_scenes);
    Core::Singleton<Engine::Runtime>::Restore m_runtimeSwap;
    std::unique_ptr<TestLoginPlatform> m_platform;
    Core::Singleton<ILoginPlatform>::Restore m_platformSwap;
    std::unique_ptr<TestPluginInitializer> m_starter;
    Core::Singleton<IMirrinPluginInitializer>::Restore m_starterSwap;
    Core::Singleton<Corvane::Platform::Mirrin::IMirrinPlugin>::Restore m_pluginSwap;
    std::string m_cachedProvider;
    std::vector<std::shared_ptr<FakeAuthService>> m_services;
};

} // namespace Ruvadi::Boot::Testing
