// The login answers through the whole session path: the plug-in client's AuthManager, our libCorvaneLabsPlugin.so
// with its login handler, and the account store.

#include "plugin/fakegame/FakeLoginServer.h"

#include "platform/mirrin/AuthEvent.h"
#include "platform/mirrin/DeveloperTokenAuthSource.h"
#include "platform/mirrin/IAuthManager.h"
#include "platform/mirrin/IAuthSource.h"
#include "platform/mirrin/SessionOptions.h"
#include "platform/mirrin/tests/PluginFixture.h"
#include "protocol/platform/GameAuthenticationActions.msg.h"
#include "protocol/platform/GuestLoginClient.msg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::FakeGame
{
namespace
{
using Corvane::Platform::Internal::Protos::GuestLoginAuthToken;
using Corvane::Platform::Internal::Protos::RotateGuestLoginSecretTokenRequestProto;
using Corvane::Platform::Internal::Protos::RotateGuestLoginSecretTokenResponseProto;
using Corvane::Platform::Mirrin::AuthEvent;
using Corvane::Platform::Mirrin::CredentialCallback;
using Corvane::Platform::Mirrin::IAuthSource;
using Corvane::Platform::Mirrin::NativeChannelAuthEvent;
using Corvane::Platform::Mirrin::SessionOptions;
using RotationStatus = RotateGuestLoginSecretTokenResponseProto::Types::Status;

constexpr const char* kApiKey = "0f1e2d3c-4b5a-4697-8877-665544332211";

// Hands the given bytes to the session.
class FixedSource final : public IAuthSource
{
public:
    FixedSource(std::string provider, std::string bytes) : m_provider(std::move(provider)), m_bytes(std::move(bytes)) {}
    std::string AuthenticationProviderId() const override { return m_provider; }
    std::string AccountName() const override { return "player"; }
    void GetCredentials(CredentialCallback callback) override
    {
        callback(std::vector<std::uint8_t>(m_bytes.begin(), m_bytes.end()));
    }
    void ClearCredentials() override {}

private:
    std::string m_provider;
    std::string m_bytes;
};

std::string GuestCredential(const std::string& secret)
{
    GuestLoginAuthToken token;
    token.Secret = secret;
    token.ApiKey = kApiKey;
    token.DeviceId = "device-1";
    return token.ToByteArray();
}

class FakeLoginServerTest : public Corvane::Platform::Mirrin::Testing::PluginFixture
{
protected:
    void SetUp() override
    {
        PluginFixture::SetUp();
        Auth = &Start().AuthManager();
        Auth->AddAuthEvents([this](AuthEvent event) { Events.push_back(event); });
        Login = std::make_unique<FakeLoginServer>(Fake, Accounts);
        Login->Install();
    }
    void TearDown() override
    {
        Login.reset();
        PluginFixture::TearDown();
    }

    void SignIn(const std::string& provider, const std::string& bytes, bool prevent)
    {
        SessionOptions options;
        options.SetPreventAccountCreation(prevent);
        Auth->StartSession("127.0.0.1:9100", std::make_shared<FixedSource>(provider, bytes), &options);
        for (int frame = 0; frame < 4; ++frame)
            Frame();
    }
    [[nodiscard]] bool Heard(AuthEvent event) const
    {
        return std::find(Events.begin(), Events.end(), event) != Events.end();
    }

    Engine::ManualClock StoreClock;
    std::shared_ptr<FakeAccountStore> Accounts = FakeAccountStore::Open({}, StoreClock, kApiKey, {});
    std::unique_ptr<FakeLoginServer> Login;
    Corvane::Platform::Mirrin::IAuthManager* Auth = nullptr;
    std::vector<AuthEvent> Events;
};

TEST_F(FakeLoginServerTest, AnIssuedGuestSecretSignsInAndMakesTheAccount)
{
    SignIn("guest_login_token", GuestCredential(Accounts->IssueGuestSecret("device-1")), false);
    EXPECT_TRUE(Heard(AuthEvent::Authorized));
    EXPECT_EQ(Accounts->AccountCount(), 1u);
    EXPECT_NE(CallLog().find("KestroServerRequestAuthToken guest_login_token bytes="), std::string::npos);
    EXPECT_NE(CallLog().find(" prevent=0"), std::string::npos);
}

TEST_F(FakeLoginServerTest, ThePreventAccountCreationOptionReachesTheHandler)
{
    SignIn("guest_login_token", GuestCredential(Accounts->IssueGuestSecret("device-1")), true);
    EXPECT_TRUE(Heard(AuthEvent::UserNotFound));
    EXPECT_FALSE(Heard(AuthEvent::Authorized));
    EXPECT_EQ(Accounts->AccountCount(), 0u);
    EXPECT_NE(CallLog().find(" prevent=1"), std::string::npos);
}

TEST_F(FakeLoginServerTest, AnUnknownSecretIsRefused)
{
    SignIn("guest_login_token", GuestCredential("never-issued"), false);
    EXPECT_FALSE(Heard(AuthEvent::Authorized));
    EXPECT_EQ(Accounts->AccountCount(), 0u);
}

TEST_F(FakeLoginServerTest, TheFixtureDeveloperTokenSignsIn)
{
    const auto bytes = Corvane::Platform::Mirrin::DeveloperTokenAuthSource::CreateRequest(
        std::string(FakeAccountStore::kFixtureDeveloperToken), "developer@localhost");
    SignIn("developer", std::string(bytes.begin(), bytes.end()), false);
    EXPECT_TRUE(Heard(AuthEvent::Authorized));
    EXPECT_EQ(Accounts->AccountCount(), 1u);
}

TEST_F(FakeLoginServerTest, ALoginScriptStillComesFirst)
{
    const std::uint32_t script[] = {static_cast<std::uint32_t>(NativeChannelAuthEvent::AccessDenied), 0};
    Fake.ScriptLogin(script, 2);
    SignIn("guest_login_token", GuestCredential(Accounts->IssueGuestSecret("device-1")), false);
    EXPECT_TRUE(Heard(AuthEvent::AccessDenied));
    EXPECT_EQ(Accounts->AccountCount(), 0u) << "the handler was not asked";
}

TEST_F(FakeLoginServerTest, WithoutTheHandlerTheStandInAnswersAsBefore)
{
    Login.reset();
    SignIn("guest_login_token", "any credential", false);
    EXPECT_TRUE(Heard(AuthEvent::Authorized));
    EXPECT_EQ(Accounts->AccountCount(), 0u);
}

struct RotationCase
{
    const char* Name;
    std::int32_t Scripted; // 0: the store decides
    bool IssuedSecret;
    RotationStatus Status;
};

class FakeLoginServerRotation : public testing::TestWithParam<RotationCase>
{
};

TEST_P(FakeLoginServerRotation, AnswersTheStatus)
{
    const auto& row = GetParam();
    Engine::ManualClock clock;
    auto accounts = FakeAccountStore::Open({}, clock, kApiKey, {});
    const auto secret = accounts->IssueGuestSecret("device-1");
    FakeLoginServer login(Corvane::Platform::Mirrin::Native::KestroFakeControl{}, accounts);
    if (row.Scripted != 0)
        login.ScriptRotation({row.Scripted});
    RotateGuestLoginSecretTokenRequestProto request;
    request.Secret = row.IssuedSecret ? secret : "unknown";
    request.ApiKey = kApiKey;
    request.DeviceId = "device-1";
    const auto response =
        RotateGuestLoginSecretTokenResponseProto::ParseFrom(login.AnswerRotation(request.ToByteArray()));
    ASSERT_TRUE(response);
    EXPECT_EQ(response->Status, row.Status);
    EXPECT_EQ(response->NewSecret.empty(), row.Status != RotationStatus::SUCCESS);
    const bool oldSecretWorks =
        accounts->Login("guest_login_token", GuestCredential(secret), false).Outcome == FakeLoginOutcome::Authorized;
    EXPECT_EQ(oldSecretWorks, row.Status != RotationStatus::SUCCESS);
}

INSTANTIATE_TEST_SUITE_P(Rows, FakeLoginServerRotation,
                         testing::Values(RotationCase{"Success", 0, true, RotationStatus::SUCCESS},
                                         RotationCase{"UnknownSecret", 0, false, RotationStatus::INVALID_AUTH_TOKEN},
                                         RotationCase{"ScriptedUnknownError", 2, true, RotationStatus::UNKNOWN_ERROR},
                                         RotationCase{"ScriptedUnauthorized", 3, true, RotationStatus::UNAUTHORIZED},
                                         RotationCase{"ScriptedInvalidAuthToken", 4, true,
                                                      RotationStatus::INVALID_AUTH_TOKEN},
                                         RotationCase{"ScriptedUnnamed", 9, true, static_cast<RotationStatus>(9)}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::FakeGame
