#include "core/Singleton.h"
#include "login/api/AuthProviderIds.h"
#include "login/auth/AuthService.h"
#include "login/providers/FacebookAuthProvider.h"
#include "login/providers/FacebookTokenProvider.h"
#include "login/providers/GoogleAuthProvider.h"
#include "login/providers/GoogleIdTokenUtil.h"
#include "login/providers/GoogleTokenProvider.h"
#include "login/providers/GuestAuthAccountLinker.h"
#include "login/providers/GuestAuthProvider.h"
#include "login/providers/GuestAuthSource.h"
#include "login/providers/GuestTokenCache.h"
#include "login/providers/TokenProviderService.h"
#include "login/tests/ProviderFakes.h"
#include "login/tests/ScriptedRpcServer.h"
#include "platform/mirrin/IMirrinPlugin.h"
#include "platform/mirrin/RpcStatus.h"
#include "platform/mirrin/tests/PluginFixture.h"
#include "platform/promises/PromiseUtil.h"
#include "platform/tests/RecordingStream.h"
#include "protocol/login/AuthTokens.msg.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace Corvane::Platform::Auth
{
namespace
{

using Internal::Protos::LinkToAccountLoginRequestProto;
using Internal::Protos::LinkToAccountLoginResponseProto;
using LinkStatus = LinkToAccountLoginResponseProto::Types::Status;
using Mirrin::AuthEvent;
using testing::ElementsAre;
using Testing::SignInAnswer;

constexpr std::int32_t kLinkAction = 600006;
const std::string kGuestToken = "AQID";

// A cache whose delete answers false although the token goes.
class RefusingDeleteCache final : public IGuestTokenCache
{
public:
    Promises::Future<bool> DeleteToken() override
    {
        m_inner.DeleteToken().Dispose();
        return Promises::PromiseUtil::GetSucceededFuture(false);
    }
    Promises::Future<std::optional<std::string>> TryGetToken() override { return m_inner.TryGetToken(); }
    Promises::Future<> SetToken(const std::string& value) override { return m_inner.SetToken(value); }

private:
    GuestTokenCacheRuntimeOnly m_inner;
};

class GuestAccountLinkerTest : public Mirrin::Testing::PluginFixture
{
protected:
    void SetUp() override
    {
        PluginFixture::SetUp();
        Debugging::LogService::SetMaxLogLevel(Debugging::LogLevel::Verbose);
        Debugging::LogService::RegisterLogStream(m_log);
        m_plugin = &Start();
        m_runtime->SetActiveScene(m_runtime->LoadScene("Login"));
        m_runtimeSwap = Ruvadi::Core::Singleton<Ruvadi::Engine::Runtime>::Temp(*m_runtime);
        Fake.SetRpcHandler(kLinkAction, &Testing::ScriptedRpcServer::Answer, &m_server);
        Answer(true, LinkStatus::UNSET);
        Build(std::make_shared<GuestTokenCacheRuntimeOnly>());
    }

    void TearDown() override
    {
        for (const auto& line : m_log->Lines)
        {
            Testing::ExpectNoSecretIn(line.Message);
        }
        for (const auto& line : Lines())
        {
            Testing::ExpectNoSecretIn(line.Text);
        }
        m_linker.reset();
        m_service.reset();
        m_tokens.reset();
        m_fakes.reset();
        m_runtimeSwap.Dispose();
        Debugging::LogService::ClearLogStreams();
        PluginFixture::TearDown();
    }

    // The services as the game's start-up builds them, over the plug-in stand-in.
    void Build(std::shared_ptr<IGuestTokenCache> cache)
    {
        // The earlier services go first: one bridge manager at a time on the runtime.
        m_linker.reset();
        m_tokens.reset();
        m_service.reset();
        m_fakes.reset();
        m_cache = std::move(cache);
        m_cache->SetToken(kGuestToken).Dispose();
        m_fakes = std::make_unique<Testing::IdentityFakes>(*m_runtime, m_clock);
        m_service =
            std::make_unique<AuthService>(AuthService::InitOptions{"127.0.0.1:9100/plfe", &m_plugin->AuthManager()});
        auto guestSource = std::make_shared<GuestAuthSource>(m_cache, "api-key", "device-7", Queue);
        m_service->RegisterAuthProviders(
            {std::make_shared<GoogleAuthProvider>("client-id.apps", "", m_fakes->SignInServices, Queue),
             std::make_shared<FacebookAuthProvider>(m_fakes->Facebook, Queue),
             std::make_shared<GuestAuthProvider>(m_cache, std::make_shared<Testing::FakeGuestTokenCreator>(),
                                                 guestSource)});
        m_tokens = std::make_unique<TokenProviderService>();
        m_tokens->RegisterTokenProviders(
            {std::make_shared<FacebookTokenProvider>(m_fakes->Facebook, Queue),
             std::make_shared<GoogleTokenProvider>("client-id.apps", "", m_fakes->SignInServices, Queue)});
        m_linker = std::make_unique<GuestAuthAccountLinker>(m_plugin->RpcManager(), *m_tokens, *m_service, m_cache);
    }

    void Answer(bool success, LinkStatus status)
    {
        LinkToAccountLoginResponseProto response;
        response.Success = success;
        response.Status = status;
        m_server.Reply = response.ToByteArray();
    }

    void Pump(int frames = 12)
    {
        for (int frame = 0; frame < frames; ++frame)
        {
            m_fakes->Dispatcher->WaitIdle();
            Frame();
        }
    }

    void LogInAsGuest()
    {
        const auto login = Testing::Watch(
            m_service->Login(std::string(AuthProviderIds::GuestLoginToken), nullptr, AuthSessionOptions{}));
        Pump();
        ASSERT_TRUE(login->Value) << login->Failure;
        ASSERT_EQ(login->Value->AuthStatus, AuthEvent::Authorized);
        ASSERT_EQ(m_service->ActiveAuthProviderId(), AuthProviderIds::GuestLoginToken);
    }

    std::shared_ptr<Testing::Outcome<GuestLinkAndLoginResult>> Link(const std::string& providerId)
    {
        auto outcome = Testing::Watch(m_linker->LinkAccountThenLogIn(providerId, nullptr));
        Pump(30);
        return outcome;
    }

    [[nodiscard]] std::optional<std::string> CachedGuestToken() const
    {
        std::optional<std::string> token;
        m_cache->TryGetToken().OnSucceeded([&](const std::optional<std::string>& value) { token = value; }).Dispose();
        return token;
    }

    [[nodiscard]] int AuthCount(std::string_view text) const
    {
        return static_cast<int>(std::count_if(m_log->Lines.begin(), m_log->Lines.end(),
                                              [&](const auto& line)
                                              { return line.Message.find(text) != std::string::npos; }));
    }

    std::shared_ptr<Debugging::Testing::RecordingStream> m_log =
        std::make_shared<Debugging::Testing::RecordingStream>();
    Mirrin::IMirrinPlugin* m_plugin = nullptr;
    Ruvadi::Core::Singleton<Ruvadi::Engine::Runtime>::Restore m_runtimeSwap;
    Testing::ScriptedRpcServer m_server;
    std::shared_ptr<IGuestTokenCache> m_cache;
    std::unique_ptr<Testing::IdentityFakes> m_fakes;
    std::unique_ptr<AuthService> m_service;
    std::unique_ptr<TokenProviderService> m_tokens;
    std::unique_ptr<GuestAuthAccountLinker> m_linker;
};

struct LinkCase
{
    const char* Name;
    const char* ProviderId;
};

class GuestLinkEndToEnd : public GuestAccountLinkerTest, public testing::WithParamInterface<LinkCase>
{
};

TEST_P(GuestLinkEndToEnd, LinksTheAccountDeletesTheGuestSecretAndLogsInWithTheProvider)
{
    const std::string provider = GetParam().ProviderId;
    LogInAsGuest();
    const auto result = Link(provider);
    ASSERT_TRUE(result->Value) << result->Failure;
    EXPECT_EQ(result->Value->LinkResult.Status, GuestLinkStatus::Succeeded);
    EXPECT_FALSE(result->Value->LinkResult.ErrorMessage);
    ASSERT_TRUE(result->Value->AuthResult);
    EXPECT_EQ(result->Value->AuthResult->AuthStatus, AuthEvent::Authorized);

    // Exactly one link request, carrying the provider's token message.
    ASSERT_EQ(m_server.Bodies.size(), 1u);
    const auto request = LinkToAccountLoginRequestProto::ParseFrom(std::string_view(m_server.Bodies[0]));
    ASSERT_TRUE(request);
    EXPECT_EQ(request->NewAuthProviderId, provider);
    if (provider == "google")
    {
        const auto token = Token::GoogleToken::ParseFrom(std::string_view(request->NewAuthToken));
        ASSERT_TRUE(token);
        EXPECT_TRUE(GoogleIdTokenUtil::IsTokenValid(token->IdToken));
        // The link's sign-in is kept (no sign-out after it); the cached login renews silently.
        EXPECT_THAT(m_fakes->Android->Requests(),
                    ElementsAre("configureSignIn", "configureSignIn", "signOut", "signIn", "silentSignIn"));
    }
    else
    {
        const auto token = Token::FbTokenProto::ParseFrom(std::string_view(request->NewAuthToken));
        ASSERT_TRUE(token);
        EXPECT_EQ(token->Token, m_fakes->Facebook.CurrentAccessToken()->TokenString);
        EXPECT_TRUE(m_fakes->Facebook.IsLoggedIn());
    }

    EXPECT_FALSE(CachedGuestToken());
    EXPECT_EQ(m_service->CachedAuthProviderId(), provider);
    EXPECT_EQ(m_service->ActiveAuthProviderId(), provider);
    EXPECT_TRUE(m_service->IsConnected());
    EXPECT_EQ(AuthCount("Forcing a logout so that we can log in again with our new third party auth..."), 1);
    EXPECT_EQ(AuthCount("Logging in with provider '" + provider + "'..."), 1);

    // The next start logs in with the provider's cached login.
    const auto again = Testing::Watch(m_service->LoginWithCachedCredentials());
    Pump();
    ASSERT_TRUE(again->Value) << again->Failure;
    EXPECT_EQ(again->Value->AuthStatus, AuthEvent::Authorized);
}

INSTANTIATE_TEST_SUITE_P(Providers, GuestLinkEndToEnd,
                         testing::Values(LinkCase{"Google", "google"}, LinkCase{"Facebook", "facebook"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(GuestAccountLinkerTest, ACancelledSignInSendsNothingAndKeepsTheGuest)
{
    LogInAsGuest();
    m_fakes->Android->Script("signIn", {SignInAnswer::WithResult("Cancelled")});
    const auto result = Link("google");
    ASSERT_TRUE(result->Value) << result->Failure;
    EXPECT_EQ(result->Value->LinkResult.Status, GuestLinkStatus::Cancelled);
    EXPECT_EQ(result->Value->LinkResult.ErrorMessage, "Google token request failed.");
    EXPECT_FALSE(result->Value->AuthResult);
    EXPECT_TRUE(m_server.Bodies.empty());
    EXPECT_EQ(CachedGuestToken(), kGuestToken);
    EXPECT_EQ(m_service->ActiveAuthProviderId(), AuthProviderIds::GuestLoginToken);
    EXPECT_TRUE(m_service->IsConnected());
}

TEST_F(GuestAccountLinkerTest, AppleHasNoTokenProvider)
{
    LogInAsGuest();
    const auto result = Link("apple");
    ASSERT_TRUE(result->Value) << result->Failure;
    EXPECT_EQ(result->Value->LinkResult.Status, GuestLinkStatus::UnknownError);
    EXPECT_EQ(result->Value->LinkResult.ErrorMessage, "ITokenProvider not found: apple");
    EXPECT_TRUE(m_server.Bodies.empty());
    EXPECT_EQ(CachedGuestToken(), kGuestToken);
}

struct StatusCase
{
    const char* Name;
    std::int32_t Status;
    GuestLinkStatus Expected;
    const char* StatusText;
    bool Unexpected;
};

class GuestLinkRefused : public GuestAccountLinkerTest, public testing::WithParamInterface<StatusCase>
{
};

TEST_P(GuestLinkRefused, ARefusedLinkMapsItsStatusAndChangesNothing)
{
    const auto& param = GetParam();
    LogInAsGuest();
    Answer(false, static_cast<LinkStatus>(param.Status));
    const auto result = Link("google");
    ASSERT_TRUE(result->Value) << result->Failure;
    EXPECT_EQ(result->Value->LinkResult.Status, param.Expected);
    const std::string text =
        std::string("Failure during attempt to upgrade guest account to google account. Status: ") + param.StatusText;
    EXPECT_EQ(result->Value->LinkResult.ErrorMessage, text);
    EXPECT_EQ(AuthCount(text), 1);
    EXPECT_EQ(AuthCount("Received unexpected value for LinkAccountErrorResponse"), param.Unexpected ? 1 : 0);
    EXPECT_FALSE(result->Value->AuthResult);
    EXPECT_EQ(CachedGuestToken(), kGuestToken);
    EXPECT_EQ(m_service->ActiveAuthProviderId(), AuthProviderIds::GuestLoginToken);
    EXPECT_EQ(AuthCount("Forcing a logout"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, GuestLinkRefused,
    testing::Values(
        StatusCase{"Unset", 0, GuestLinkStatus::UnknownError, "UNSET", false},
        StatusCase{"UnknownError", 1, GuestLinkStatus::UnknownError, "UNKNOWN_ERROR", false},
        StatusCase{"AuthFailure", 2, GuestLinkStatus::AuthFailure, "AUTH_FAILURE", false},
        StatusCase{"LoginTaken", 3, GuestLinkStatus::LoginTakenError, "LOGIN_TAKEN", false},
        StatusCase{"GuestLoginDisabled", 4, GuestLinkStatus::GuestLoginDisabledError, "GUEST_LOGIN_DISABLED", false},
        StatusCase{"SuccessAlreadyLinked", 5, GuestLinkStatus::UnknownError, "SUCCESS_ALREADY_LINKED", true},
        StatusCase{"Unnamed", 9, GuestLinkStatus::UnknownError, "9", true}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(GuestAccountLinkerTest, TheRefusalTextSaysGoogleAccountForEveryProvider)
{
    LogInAsGuest();
    Answer(false, LinkStatus::LOGIN_TAKEN);
    const auto result = Link("facebook");
    ASSERT_TRUE(result->Value) << result->Failure;
    EXPECT_EQ(result->Value->LinkResult.Status, GuestLinkStatus::LoginTakenError);
    EXPECT_EQ(result->Value->LinkResult.ErrorMessage,
              "Failure during attempt to upgrade guest account to google account. Status: LOGIN_TAKEN");
}

TEST_F(GuestAccountLinkerTest, AFailedLinkRpcFailsTheFutureAndKeepsTheGuest)
{
    LogInAsGuest();
    Fake.SetRpcFault(kLinkAction, static_cast<std::int32_t>(Mirrin::Rpc::RpcStatus::ServerError), 0, 0);
    const auto result = Link("google");
    ASSERT_TRUE(result->Completed);
    EXPECT_FALSE(result->Value);
    EXPECT_EQ(AuthCount("Link RPC failed!  Details: "), 1);
    EXPECT_EQ(CachedGuestToken(), kGuestToken);
    EXPECT_EQ(m_service->ActiveAuthProviderId(), AuthProviderIds::GuestLoginToken);
}

TEST_F(GuestAccountLinkerTest, ACacheThatAnswersFalseToTheDeleteStillSucceeds)
{
    Build(std::make_shared<RefusingDeleteCache>());
    LogInAsGuest();
    const auto result = Link("google");
    ASSERT_TRUE(result->Value) << result->Failure;
    EXPECT_EQ(result->Value->LinkResult.Status, GuestLinkStatus::Succeeded);
    ASSERT_TRUE(result->Value->AuthResult);
    EXPECT_EQ(result->Value->AuthResult->AuthStatus, AuthEvent::Authorized);
    EXPECT_EQ(AuthCount("Failed to delete cached guest token.  Continuing anyway."), 1);
    EXPECT_EQ(m_service->CachedAuthProviderId(), "google");
}

TEST(GuestAuthAccountLinker, StatusNamesAreTheEnumerationsOwn)
{
    EXPECT_EQ(ToString(GuestLinkStatus::Succeeded), "Succeeded");
    EXPECT_EQ(ToString(GuestLinkStatus::GuestLoginDisabledError), "GuestLoginDisabledError");
    EXPECT_EQ(ToString(static_cast<GuestLinkStatus>(42)), "unknown");
}

} // namespace
} // namespace Corvane::Platform::Auth
