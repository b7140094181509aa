// The guest login through the whole stack: the authentication service with the guest provider, the secure store
// on its Android side's stand-in, our libCorvaneLabsPlugin.so with the fake backend's login answers, and the HTTPS
// fake web side issuing the secret.

#include "core/Singleton.h"
#include "core/tests/LogCapture.h"
#include "engine/FakeManagedProxyManager.h"
#include "engine/FileSecureStore.h"
#include "engine/loopback/LoopbackCertificate.h"
#include "login/api/AuthProviderIds.h"
#include "login/auth/AuthService.h"
#include "login/auth/CoreUtil.h"
#include "login/auth/LoginWebSettings.h"
#include "login/device/ClientSecretsManager.h"
#include "login/device/FakeClientSecretsManagedApi.h"
#include "login/providers/GuestAuthProvider.h"
#include "login/providers/GuestAuthSource.h"
#include "login/providers/GuestTokenCache.h"
#include "login/providers/GuestTokenCreatorServer.h"
#include "login/providers/GuestTokenRotater.h"
#include "login/tests/FutureOutcome.h"
#include "platform/mirrin/IMirrinPlugin.h"
#include "platform/mirrin/tests/PluginFixture.h"
#include "platform/native/NativeProxyManager.h"
#include "platform/tests/RecordingStream.h"
#include "plugin/fakegame/FakeBackend.h"
#include "plugin/fakegame/web/FakeWebServer.h"
#include "protocol/platform/GuestLoginClient.msg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace Corvane::Platform::Auth
{
namespace
{
using Ruvadi::Plugin::FakeGame::FakeAccountStore;
using Ruvadi::Plugin::FakeGame::FakeBackend;
using Ruvadi::Plugin::FakeGame::FakeWebAnswer;
using Ruvadi::Plugin::FakeGame::FakeWebServer;
using Testing::Outcome;
using Testing::Watch;

constexpr const char* kApiKey = "9c8b7a6d-5e4f-4a3b-8c2d-1e0f9a8b7c6d";
constexpr const char* kDeviceId = "device-e2e";
constexpr const char* kGameServer = "127.0.0.1:9100";
const std::string kIssued("\x00\x11\x22\xff\xee", 5);

// The stand-in's digest of a credential (FNV-1a 64).
std::uint64_t Digest(const std::string& bytes)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (const char byte : bytes)
        hash = (hash ^ static_cast<std::uint8_t>(byte)) * 1099511628211ull;
    return hash;
}

class GuestLoginEndToEnd : public Mirrin::Testing::PluginFixture
{
protected:
    void SetUp() override
    {
        PluginFixture::SetUp();
        Debugging::LogService::SetMaxLogLevel(Debugging::LogLevel::Verbose);
        Debugging::LogService::RegisterLogStream(m_platformLog);
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
        m_plugin = &Start();
        m_runtimeSwap.emplace(Ruvadi::Core::Singleton<Ruvadi::Engine::Runtime>::Temp(*m_runtime));
        m_runtime->SetActiveScene(m_runtime->LoadScene("Login"));

        m_accounts = FakeAccountStore::Open(m_folder / FakeAccountStore::kFileName, *m_clock, kApiKey,
                                            [this] { return kIssued + std::to_string(++m_issued); });
        auto backend = FakeBackend::Start(Mirrin::KestroEntryPoints::LibraryHandle(),
                                          Ruvadi::Plugin::FakeGame::FakeGameData::DefaultFolder(), m_accounts);
        ASSERT_TRUE(backend) << backend.Error().Message;
        m_backend = std::move(*backend);
        auto web = FakeWebServer::Start((m_folder / "web").string(), m_accounts);
        ASSERT_TRUE(web) << web.Error().Message;
        m_web = std::move(*web);

        m_store = std::make_shared<Ruvadi::Engine::FileSecureStore>(m_folder / "secure.store");
        m_api = std::make_shared<ClientSecrets::FakeClientSecretsManagedApi>(m_store);
        Ruvadi::Engine::FakeJavaObject::Install(m_bridge, Ruvadi::Engine::FakeManagedProxyManager::ClassName,
                                                m_dispatcher);
        ClientSecrets::FakeClientSecretsManagedApi::Install(m_api, m_bridge, *m_dispatcher);
        m_proxies = std::make_unique<NativeUtil::NativeProxyManager>(m_bridge, *m_runtime);
        m_secrets = std::make_unique<ClientSecrets::ClientSecretsManager>(*m_proxies, m_bridge);
        StartClient();
    }

    void TearDown() override
    {
        StopClient();
        m_secrets.reset();
        m_proxies.reset();
        m_web.reset();
        m_backend.reset();
        m_runtimeSwap.reset();
        Debugging::LogService::ClearLogStreams();
        PluginFixture::TearDown();
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    // The login as a start of the game makes it: a new cache, creator, source, provider and service over the same
    // secure store and preferences (the secure store's Android side starts once per process). The front end's URL
    // and the certificates every login web call trusts are set here only.
    void StartClient(const std::string& frontEnd = {}, const std::string& caFile = {})
    {
        m_cache = std::make_shared<GuestTokenCacheKeyStoreKeyChain>(*m_secrets);
        // Undone before it is made again: a swap restores what was in the slot when it was made.
        m_trust.Dispose();
        m_trust = Ruvadi::Core::Singleton<ILoginWebSettings>::Temp(
            std::make_shared<LoginWebSettings>(caFile.empty() ? m_web->CaFile() : caFile));
        auto creator = std::make_shared<GuestTokenCreatorServer>(
            frontEnd.empty() ? "https://" + m_web->Host() + "/plfe" : frontEnd, kApiKey, kDeviceId);
        auto source = std::make_shared<GuestAuthSource>(m_cache, kApiKey, kDeviceId, Queue);
        m_service = std::make_unique<AuthService>(AuthService::InitOptions{kGameServer, &m_plugin->AuthManager()});
        m_service->RegisterAuthProviders({std::make_shared<GuestAuthProvider>(m_cache, creator, source)});
    }

    void StopClient()
    {
        m_service.reset();
        if (m_plugin != nullptr)
            m_plugin->AuthManager().StopSession();
        Pump();
        m_cache.reset();
    }

    void RestartClient(const std::string& frontEnd = {}, const std::string& caFile = {})
    {
        StopClient();
        StartClient(frontEnd, caFile);
    }

    // One frame: the stand-in's callbacks, the secure store's answers, then the runtime (game time moves by
    // seconds, so web answers arriving in real time never run into their limit).
    void Pump(double seconds = 0)
    {
        Fake.DeliverPending();
        m_dispatcher->WaitIdle();
        m_clock->Advance(seconds);
        m_runtime->Tick();
    }

    // Frames until done() holds, bounded: the loopback answers come within moments.
    void PumpUntil(const std::function<bool()>& done)
    {
        for (int frame = 0; frame < 2'000'000 && !done(); ++frame)
        {
            Pump();
            std::this_thread::yield();
        }
        for (int frame = 0; frame < 4; ++frame)
            Pump();
    }

    std::shared_ptr<Outcome<AuthResult>> GuestLogin()
    {
        auto outcome =
            Watch(m_service->Login(std::string(AuthProviderIds::GuestLoginToken), nullptr, AuthSessionOptions{}));
        PumpUntil([&] { return outcome->Completed; });
        return outcome;
    }

    std::shared_ptr<Outcome<AuthResult>> CachedLogin()
    {
        auto outcome = Watch(m_service->LoginWithCachedCredentials());
        PumpUntil([&] { return outcome->Completed; });
        return outcome;
    }

    // The token the secure store holds, or none.
    std::optional<std::string> Cached()
    {
        auto outcome = Watch(m_cache->TryGetToken());
        PumpUntil([&] { return outcome->Completed; });
        return outcome->Value ? *outcome->Value : std::nullopt;
    }

    [[nodiscard]] std::string Credential(const std::string& secret) const
    {
        Internal::Protos::GuestLoginAuthToken token;
        token.Secret = secret;
        token.ApiKey = kApiKey;
        token.DeviceId = kDeviceId;
        return token.ToByteArray();
    }

    [[nodiscard]] std::string LastTokenRequest() const
    {
        const std::string log = CallLog();
        const auto at = log.rfind("KestroServerRequestAuthToken");
        return at == std::string::npos ? std::string() : log.substr(at, log.find('\n', at) - at);
    }

    // Every line written anywhere: the login's platform log, the plug-in client's log, the engine console.
    [[nodiscard]] std::vector<std::string> AllLogLines() const
    {
        std::vector<std::string> lines = m_console.Texts();
        for (const auto& line : m_platformLog->Lines)
            lines.push_back(line.Message);
        for (const auto& line : Lines())
            lines.push_back(line.Text);
        return lines;
    }

    std::filesystem::path m_folder =
        std::filesystem::temp_directory_path() / ("ruvadi_guest_e2e_" + std::to_string(::getpid()));
    Ruvadi::Core::Testing::LogCapture m_console;
    std::shared_ptr<Debugging::Testing::RecordingStream> m_platformLog =
        std::make_shared<Debugging::Testing::RecordingStream>();
    Mirrin::IMirrinPlugin* m_plugin = nullptr;
    std::optional<Ruvadi::Core::Singleton<Ruvadi::Engine::Runtime>::Restore> m_runtimeSwap;
    int m_issued = 0;
    std::shared_ptr<FakeAccountStore> m_accounts;
    std::unique_ptr<FakeBackend> m_backend;
    std::unique_ptr<FakeWebServer> m_web;
    Ruvadi::Engine::AndroidBridge m_bridge;
    std::shared_ptr<Ruvadi::Engine::FakeManagedProxyManager> m_dispatcher =
        std::make_shared<Ruvadi::Engine::FakeManagedProxyManager>();
    std::shared_ptr<Ruvadi::Engine::FileSecureStore> m_store;
    std::shared_ptr<ClientSecrets::FakeClientSecretsManagedApi> m_api;
    std::unique_ptr<NativeUtil::NativeProxyManager> m_proxies;
    std::unique_ptr<ClientSecrets::ClientSecretsManager> m_secrets;
    std::shared_ptr<IGuestTokenCache> m_cache;
    Ruvadi::Core::Singleton<ILoginWebSettings>::Restore m_trust;
    std::unique_ptr<AuthService> m_service;
};

TEST_F(GuestLoginEndToEnd, TheFirstStartCreatesTheSecretAndSignsIn)
{
    const auto login = GuestLogin();
    ASSERT_TRUE(login->Value) << login->Failure;
    EXPECT_EQ(login->Value->AuthStatus, Mirrin::AuthEvent::Authorized);
    // One POST; the fake answers any other content type with 415.
    EXPECT_EQ(m_web->TakeRequestLines(), std::vector<std::string>{"fake web: POST /plfe/guesttoken -> 200"});
    const std::string secret = kIssued + "1";
    EXPECT_EQ(Cached(), CoreUtil::Base64Encode(std::vector<std::uint8_t>(secret.begin(), secret.end())));
    EXPECT_EQ(Fake.LastCredentialDigest(), Digest(Credential(secret)))
        << "the credential is the GuestLoginAuthToken of the issued secret, the key and the device";
    EXPECT_NE(LastTokenRequest().find(" prevent=0"), std::string::npos) << LastTokenRequest();
    EXPECT_EQ(m_accounts->AccountCount(), 1u);
    EXPECT_EQ(m_service->CachedAuthProviderId(), AuthProviderIds::GuestLoginToken);
}

TEST_F(GuestLoginEndToEnd, TheSecondStartSignsInFromTheCacheWithoutARequestAndWithoutMakingAnAccount)
{
    ASSERT_TRUE(GuestLogin()->Value);
    (void)m_web->TakeRequestLines();
    RestartClient();
    ASSERT_TRUE(m_service->CachedCredentialsExist());
    const auto login = CachedLogin();
    ASSERT_TRUE(login->Value) << login->Failure;
    EXPECT_EQ(login->Value->AuthStatus, Mirrin::AuthEvent::Authorized);
    EXPECT_TRUE(m_web->TakeRequestLines().empty());
    EXPECT_NE(LastTokenRequest().find("guest_login_token"), std::string::npos);
    EXPECT_NE(LastTokenRequest().find(" prevent=1"), std::string::npos) << LastTokenRequest();
    EXPECT_EQ(m_accounts->AccountCount(), 1u);
}

TEST_F(GuestLoginEndToEnd, NoLogLineCarriesTheSecretOrTheKey)
{
    ASSERT_TRUE(GuestLogin()->Value);
    RestartClient();
    ASSERT_TRUE(CachedLogin()->Value);
    const std::string secret = kIssued + "1";
    const std::string base64 = CoreUtil::Base64Encode(std::vector<std::uint8_t>(secret.begin(), secret.end()));
    const auto lines = AllLogLines();
    ASSERT_FALSE(lines.empty());
    for (const auto& line : lines)
    {
        EXPECT_EQ(line.find(kApiKey), std::string::npos) << line;
        EXPECT_EQ(line.find(base64), std::string::npos) << line;
        EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
}

struct FailedCreationCase
{
    const char* Name;
    FakeWebAnswer Answer;
    const char* Failure;
};

class GuestLoginFailedCreation : public GuestLoginEndToEnd, public testing::WithParamInterface<FailedCreationCase>
{
};

TEST_P(GuestLoginFailedCreation, FailsTheLoginAndCachesNothing)
{
    m_web->Script(FakeWebServer::kGuestTokenPath, {GetParam().Answer});
    const auto login = GuestLogin();
    ASSERT_TRUE(login->Completed);
    EXPECT_FALSE(login->Value);
    EXPECT_NE(login->Failure.find(GetParam().Failure), std::string::npos) << login->Failure;
    EXPECT_FALSE(Cached());
    EXPECT_EQ(m_accounts->GuestSecretCount(), 0u);
    EXPECT_EQ(LastTokenRequest(), "") << "no session was started";
}

INSTANTIATE_TEST_SUITE_P(
    Rows, GuestLoginFailedCreation,
    testing::Values(
        FailedCreationCase{"Disabled", FakeWebAnswer::WithStatus(4),
                           "Server returned error status during request to create new guest token:  DISABLED"},
        FailedCreationCase{"ExceededRateLimit", FakeWebAnswer::WithStatus(5), "EXCEEDED_RATE_LIMIT"},
        FailedCreationCase{"EmptySecret", FakeWebAnswer::WithStatus(1, true), "SUCCESS without a secret"},
        FailedCreationCase{"HttpError", FakeWebAnswer::WithFault(FakeWebAnswer::Fault::HttpError),
                           "Server returned error code '500'"},
        FailedCreationCase{"BodyThatDoesNotParse", FakeWebAnswer::WithFault(FakeWebAnswer::Fault::Unparsable),
                           "does not parse"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(GuestLoginEndToEnd, AStalledFrontEndFailsTheLoginAtTheLimit)
{
    m_web->Script(FakeWebServer::kGuestTokenPath, {FakeWebAnswer::WithFault(FakeWebAnswer::Fault::Stall)});
    auto login = Watch(m_service->Login(std::string(AuthProviderIds::GuestLoginToken), nullptr, AuthSessionOptions{}));
    PumpUntil([&] { return m_web->StalledRequests() == 1; });
    ASSERT_EQ(m_web->StalledRequests(), 1u);
    Pump(89.0);
    EXPECT_FALSE(login->Completed);
    Pump(2.0);
    PumpUntil([&] { return login->Completed; });
    ASSERT_TRUE(login->Completed);
    EXPECT_FALSE(login->Value);
    EXPECT_EQ(login->Failure, "Request to create new guest token got no answer within 90000 ms");
    EXPECT_FALSE(Cached());
    // The web side's shutdown in TearDown releases the stalled answer.
}

TEST_F(GuestLoginEndToEnd, ADeadEndAnswerKeepsTheSecret)
{
    ASSERT_TRUE(GuestLogin()->Value);
    const auto secret = Cached();
    ASSERT_TRUE(secret);
    RestartClient();
    const std::uint32_t accessDenied[] = {static_cast<std::uint32_t>(Mirrin::NativeChannelAuthEvent::AccessDenied), 0};
    Fake.ScriptLogin(accessDenied, 2);
    const auto login = CachedLogin();
    ASSERT_TRUE(login->Value) << login->Failure;
    EXPECT_EQ(login->Value->AuthStatus, Mirrin::AuthEvent::AccessDenied);
    EXPECT_EQ(Cached(), secret) << "the server's ruling does not lose the guest account on this device";
}

TEST_F(GuestLoginEndToEnd, AnHttpFrontEndIsRefusedAndNothingIsSent)
{
    RestartClient("http://" + m_web->Host() + "/plfe");
    const auto login = GuestLogin();
    ASSERT_TRUE(login->Completed);
    EXPECT_FALSE(login->Value);
    EXPECT_NE(login->Failure.find("only https: carries the guest secret"), std::string::npos) << login->Failure;
    EXPECT_TRUE(m_web->TakeRequestLines().empty());
    EXPECT_EQ(m_accounts->GuestSecretCount(), 0u);
}

TEST_F(GuestLoginEndToEnd, AnUntrustedCertificateIsRefusedAndNothingIsSent)
{
    Ruvadi::Engine::Loopback::LoopbackCertificate other("guest_e2e_other");
    RestartClient({}, other.CertFile());
    const auto login = GuestLogin();
    ASSERT_TRUE(login->Completed);
    EXPECT_FALSE(login->Value);
    EXPECT_NE(login->Failure.find("Server returned error code '0'"), std::string::npos) << login->Failure;
    EXPECT_TRUE(m_web->TakeRequestLines().empty());
    EXPECT_EQ(m_accounts->GuestSecretCount(), 0u);
}

struct RotationCase
{
    const char* Name;
    std::int32_t Scripted; // 0: the fake's account store decides
    GuestTokenRotationStatus Status;
};

class GuestLoginRotation : public GuestLoginEndToEnd, public testing::WithParamInterface<RotationCase>
{
};

TEST_P(GuestLoginRotation, MapsTheServersStatusAndReplacesTheSecretOnlyOnSuccess)
{
    const auto& row = GetParam();
    ASSERT_TRUE(GuestLogin()->Value);
    const auto before = Cached();
    if (row.Scripted != 0)
        m_backend->Login()->ScriptRotation({row.Scripted});
    GuestTokenRotater rotater(m_plugin->RpcManager(), m_cache, kApiKey, kDeviceId);
    auto rotation = Watch(rotater.RotateToken());
    PumpUntil([&] { return rotation->Completed; });
    ASSERT_TRUE(rotation->Value) << rotation->Failure;
    EXPECT_EQ(rotation->Value->Status, row.Status);
    const auto after = Cached();
    if (row.Status != GuestTokenRotationStatus::Succeeded)
    {
        EXPECT_EQ(after, before);
        return;
    }
    const std::string fresh = kIssued + "2";
    EXPECT_EQ(after, CoreUtil::Base64Encode(std::vector<std::uint8_t>(fresh.begin(), fresh.end())));
    // The new secret signs in to the same account.
    RestartClient();
    const auto login = CachedLogin();
    ASSERT_TRUE(login->Value) << login->Failure;
    EXPECT_EQ(login->Value->AuthStatus, Mirrin::AuthEvent::Authorized);
    EXPECT_EQ(m_accounts->AccountCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Rows, GuestLoginRotation,
                         testing::Values(RotationCase{"Success", 0, GuestTokenRotationStatus::Succeeded},
                                         RotationCase{"UnknownError", 2, GuestTokenRotationStatus::UnknownError},
                                         RotationCase{"Unauthorized", 3, GuestTokenRotationStatus::Unauthorized},
                                         RotationCase{"InvalidAuthToken", 4,
                                                      GuestTokenRotationStatus::InvalidAuthToken},
                                         RotationCase{"UnnamedStatus", 9, GuestTokenRotationStatus::UnknownError}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(GuestLoginEndToEnd, ARotationThatTimesOutFailsAndKeepsTheSecret)
{
    ASSERT_TRUE(GuestLogin()->Value);
    const auto before = Cached();
    Fake.SetRpcFault(Ruvadi::Plugin::FakeGame::FakeLoginServer::kRotateAction, 0, 4, 0);
    GuestTokenRotater rotater(m_plugin->RpcManager(), m_cache, kApiKey, kDeviceId);
    auto rotation = Watch(rotater.RotateToken());
    PumpUntil([&] { return rotation->Completed; });
    ASSERT_TRUE(rotation->Completed);
    EXPECT_FALSE(rotation->Value);
    EXPECT_EQ(Cached(), before);
}

} // namespace
} // namespace Corvane::Platform::Auth
