// The login answers through the whole session path: the plug-in client's AuthManager, our libCorvaneLabsPlugin.so
// with its login handler, and the account store.

#include "plugin/fakegame/FakeLoginServer.h"

#include "engine/FixtureTokens.h"
#include "platform/mirrin/AuthEvent.h"
#include "platform/mirrin/DeveloperTokenAuthSource.h"
#include "platform/mirrin/IAuthManager.h"
#include "platform/mirrin/IAuthSource.h"
#include "platform/mirrin/SessionOptions.h"
#include "platform/mirrin/tests/PluginFixture.h"
#include "protocol/login/AuthTokens.msg.h"
#include "protocol/platform/GameAccountRegistryActions.msg.h"
#include "protocol/platform/GameAuthenticationActions.msg.h"
#include "protocol/platform/GuestLoginClient.msg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{
using Corvane::Platform::Internal::Protos::GuestLoginAuthToken;
using Corvane::Platform::Internal::Protos::LinkToAccountLoginRequestProto;
using Corvane::Platform::Internal::Protos::LinkToAccountLoginResponseProto;
using LinkStatus = LinkToAccountLoginResponseProto::Types::Status;
using Corvane::Platform::Internal::Protos::RotateGuestLoginSecretTokenRequestProto;
using Corvane::Platform::Internal::Protos::RotateGuestLoginSecretTokenResponseProto;
using Corvane::Platform::Mirrin::AuthEvent;
using Corvane::Platform::Mirrin::CredentialCallback;
using Corvane::Platform::Mirrin::IAuthSource;
using Corvane::Platform::Mirrin::NativeChannelAuthEvent;
using Corvane::Platform::Mirrin::SessionOptions;
using RotationStatus = RotateGuestLoginSecretTokenResponseProto::Types::Status;

// Used both to open the store and in the guest requests, so a refusal in these tests never comes
// from two differing keys.
constexpr const char* kApiKey = "0f1e2d3c-4b5a-4697-8877-665544332211";

// Hands the given bytes to the session.
class FixedSource final : public IAuthSource
{
public:
    // The bytes are kept in a std::string because the credential helpers return one; they are
    // binary, not text.
    FixedSource(std::string provider, std::string bytes) : m_provider(std::move(provider)), m_bytes(std::move(bytes)) {}
    std::string AuthenticationProviderId() const override { return m_provider; }
    std::string AccountName() const override { return "player"; }
    void GetCredentials(CredentialCallback callback) override
    {
        // Calls back before GetCredentials returns. Copying by iterators keeps zero bytes inside
        // the credential, which a copy as a C string would cut off.
        callback(std::vector<std::uint8_t>(m_bytes.begin(), m_bytes.end()));
    }
    // Nothing is dropped here, so the source hands out the same bytes however often it is asked.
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
        // The base comes first: Start() and Fake, used below, belong to it.
        PluginFixture::SetUp();
        Auth = &Start().AuthManager();
        // Subscribed before a session starts, so that no event of a sign-in is missed.
        Auth->AddAuthEvents([this](AuthEvent event) { Events.push_back(event); });
        Login = std::make_unique<FakeLoginServer>(Fake, Accounts);
        Login->Install();
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the login server was built on Fake, so it goes before the base
        // takes its part down. After a test that has already reset it, this does nothing.
        Login.reset();
        PluginFixture::TearDown();
    }

    // Starts a session and runs four frames before returning, since the answer reaches the
    // listeners through frames. Tests can therefore check Events right after the call.
    void SignIn(const std::string& provider, const std::string& bytes, bool prevent)
    {
        // The session gets a pointer to this local, which lives until the frames below have run.
        SessionOptions options;
        options.SetPreventAccountCreation(prevent);
        Auth->StartSession("127.0.0.1:9100", std::make_shared<FixedSource>(provider, bytes), &options);
        for (int frame = 0; frame < 4; ++frame)
            Frame();
    }
    // Looks for the event anywhere in what was heard so far; neither its position nor how often it
    // came matters.
    [[nodiscard]] bool Heard(AuthEvent event) const
    {
        return std::find(Events.begin(), Events.end(), event) != Events.end();
    }

    // Declared before Accounts, whose initialiser uses it.
    Engine::ManualClock StoreClock;
    std::shared_ptr<FakeAccountStore> Accounts = FakeAccountStore::Open({}, StoreClock, kApiKey, {});
    std::unique_ptr<FakeLoginServer> Login;
    Corvane::Platform::Mirrin::IAuthManager* Auth = nullptr;
    std::vector<AuthEvent> Events;
};

TEST_F(FakeLoginServerTest, AnIssuedGuestSecretSignsInAndMakesTheAccount)
{
    // Issuing a secret makes no account yet; the sign-in does. The next test shows this, ending
    // with 0 accounts after the same call.
    SignIn("guest_login_token", GuestCredential(Accounts->IssueGuestSecret("device-1")), false);
    EXPECT_TRUE(Heard(AuthEvent::Authorized));
    EXPECT_EQ(Accounts->AccountCount(), 1u);
    EXPECT_NE(CallLog().find("KestroServerRequestAuthToken guest_login_token bytes="), std::string::npos);
    EXPECT_NE(CallLog().find(" prevent=0"), std::string::npos);
}

TEST_F(FakeLoginServerTest, ThePreventAccountCreationOptionReachesTheHandler)
{
    // Same good credential as in the test above, with only the option changed, so the different
    // outcome can come from nothing else. The log entry shows that the flag went through the
    // native call.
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
    // The request comes as bytes, while SignIn takes a string, hence the copy below.
    const auto bytes = Corvane::Platform::Mirrin::DeveloperTokenAuthSource::CreateRequest(
        std::string(FakeAccountStore::kFixtureDeveloperToken), "developer@localhost");
    SignIn("developer", std::string(bytes.begin(), bytes.end()), false);
    EXPECT_TRUE(Heard(AuthEvent::Authorized));
    EXPECT_EQ(Accounts->AccountCount(), 1u);
}

TEST_F(FakeLoginServerTest, ALoginScriptStillComesFirst)
{
    // The second argument of ScriptLogin is the number of entries, so it must change along with
    // this array.
    const std::uint32_t script[] = {static_cast<std::uint32_t>(NativeChannelAuthEvent::AccessDenied), 0};
    Fake.ScriptLogin(script, 2);
    // The secret is a good one: had the store been asked, the session would have been authorized
    // and an account made.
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

// One rotation and the status it must give. Name becomes part of the test's name, so googletest
// needs it to be unique and made of letters, digits or underscores.
struct RotationCase
{
    const char* Name;
    std::int32_t Scripted; // 0: the store decides
    // False sends "unknown" in place of the secret the store issued.
    bool IssuedSecret;
    RotationStatus Status;
};

// Holds no state: each row builds its own clock, store and server in the test body.
class FakeLoginServerRotation : public testing::TestWithParam<RotationCase>
{
};

TEST_P(FakeLoginServerRotation, AnswersTheStatus)
{
    const auto& row = GetParam();
    Engine::ManualClock clock;
    auto accounts = FakeAccountStore::Open({}, clock, kApiKey, {});
    // Issued for each row, even the one that sends another secret, because the last check logs in
    // with it.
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
    // Both sides are conditions, so this one line covers all rows: a new secret comes with SUCCESS
    // and with no other status.
    EXPECT_EQ(response->NewSecret.empty(), row.Status != RotationStatus::SUCCESS);
    // A rotation that succeeds retires the old secret; one that fails must leave it working, or
    // the player would be locked out. The false lets this first login make its account.
    const bool oldSecretWorks =
        accounts->Login("guest_login_token", GuestCredential(secret), false).Outcome == FakeLoginOutcome::Authorized;
    EXPECT_EQ(oldSecretWorks, row.Status != RotationStatus::SUCCESS);
}

// The scripted rows send a good secret, so their status can come only from the script. The row
// with 9 checks that a number without a name is passed on unchanged.
INSTANTIATE_TEST_SUITE_P(Rows, FakeLoginServerRotation,
                         testing::Values(RotationCase{"Success", 0, true, RotationStatus::SUCCESS},
                                         RotationCase{"UnknownSecret", 0, false, RotationStatus::INVALID_AUTH_TOKEN},
                                         RotationCase{"ScriptedUnknownError", 2, true, RotationStatus::UNKNOWN_ERROR},
                                         RotationCase{"ScriptedUnauthorized", 3, true, RotationStatus::UNAUTHORIZED},
                                         RotationCase{"ScriptedInvalidAuthToken", 4, true,
                                                      RotationStatus::INVALID_AUTH_TOKEN},
                                         RotationCase{"ScriptedUnnamed", 9, true, static_cast<RotationStatus>(9)}),
                         [](const auto& info) { return std::string(info.param.Name); });

std::string GoogleCredential(std::int64_t expSeconds)
{
    Corvane::Platform::Auth::Token::GoogleToken token;
    token.IdToken = Engine::FixtureTokens::MakeUnsignedJwt(R"({"email":"player.one@example.com","exp":)" +
                                                           std::to_string(expSeconds) + "}");
    return token.ToByteArray();
}

std::string LinkRequest(const std::string& provider, const std::string& credential)
{
    LinkToAccountLoginRequestProto request;
    request.NewAuthProviderId = provider;
    request.NewAuthToken = credential;
    return request.ToByteArray();
}

// One attempt to link a Google login, with the state before it and the answer expected.
struct LinkCase
{
    const char* Name;
    // Unset means the store decides. RotationCase uses 0 for that instead.
    std::optional<std::int32_t> Scripted;
    bool SignedIn;     // a guest session signed in before the link
    bool TakenAlready; // the Google login leads to another account
    // Counted from the clock's present time; -1 gives a token that ran out a second ago.
    std::int64_t ExpiresInSeconds;
    std::optional<LinkStatus> Status; // none: a failed RPC
    bool Success;
};

class FakeLoginServerLink : public testing::TestWithParam<LinkCase>
{
};

TEST_P(FakeLoginServerLink, AnswersTheLinkAndAttachesOnlyOnSuccess)
{
    const auto& row = GetParam();
    Engine::ManualClock clock;
    const std::int64_t now = clock.UnixMillis() / 1000;
    auto accounts = FakeAccountStore::Open({}, clock, kApiKey, {});
    FakeLoginServer login(Corvane::Platform::Mirrin::Native::KestroFakeControl{}, accounts);
    // Logs in on the store, not on the server: this makes the other account without giving the
    // server a session.
    if (row.TakenAlready)
    {
        ASSERT_EQ(accounts->Login("google", GoogleCredential(now + 600), false).Outcome, FakeLoginOutcome::Authorized);
    }
    if (row.SignedIn)
    {
        // This goes through the server, because AnswerLink attaches the login to the server's
        // session. Without this step it answers AUTH_FAILURE, as the NoSession row expects.
        ASSERT_EQ(login.AnswerToken("guest_login_token", GuestCredential(accounts->IssueGuestSecret("device-1")), false)
                      .front(),
                  static_cast<std::uint32_t>(NativeChannelAuthEvent::GotAuthToken));
    }
    if (row.Scripted)
        login.ScriptLink({*row.Scripted});

    const auto reply = login.AnswerLink(LinkRequest("google", GoogleCredential(now + row.ExpiresInSeconds)));
    // Stops here on a mismatch, so *row.Status below has a value whenever there is a reply.
    ASSERT_EQ(reply.has_value(), row.Status.has_value());
    if (reply)
    {
        const auto response = LinkToAccountLoginResponseProto::ParseFrom(*reply);
        ASSERT_TRUE(response);
        EXPECT_EQ(response->Success, row.Success);
        EXPECT_EQ(response->Status, *row.Status);
    }
    // Probes whether the Google login now leads to an account. The token is a fresh one even in
    // the ExpiredToken row, so expiry cannot hide a link, and the true keeps the probe from making
    // an account, which would upset the count below.
    const auto later = accounts->Login("google", GoogleCredential(now + 600), true);
    // One account for the guest and one for the earlier Google login: Taken expects 2, Linked 1
    // and NoSession 0. A link adds a login to the guest's account and never an account.
    const std::size_t expectedAccounts = (row.SignedIn ? 1u : 0u) + (row.TakenAlready ? 1u : 0u);
    EXPECT_EQ(accounts->AccountCount(), expectedAccounts);
    EXPECT_EQ(later.Outcome == FakeLoginOutcome::Authorized, row.Success || row.TakenAlready);
}

// A plain success carries the status UNSET, with Success alone telling it. SUCCESS_ALREADY_LINKED
// comes with Success false despite its name. The scripted rows have a session and a good token, so
// without the script they would link; that nothing is attached shows the store was not asked.
INSTANTIATE_TEST_SUITE_P(
    Rows, FakeLoginServerLink,
    testing::Values(
        LinkCase{"Linked", std::nullopt, true, false, 600, LinkStatus::UNSET, true},
        LinkCase{"Taken", std::nullopt, true, true, 600, LinkStatus::LOGIN_TAKEN, false},
        LinkCase{"ExpiredToken", std::nullopt, true, false, -1, LinkStatus::AUTH_FAILURE, false},
        LinkCase{"NoSession", std::nullopt, false, false, 600, LinkStatus::AUTH_FAILURE, false},
        LinkCase{"ScriptedLoginTaken", 3, true, false, 600, LinkStatus::LOGIN_TAKEN, false},
        LinkCase{"ScriptedAuthFailure", 2, true, false, 600, LinkStatus::AUTH_FAILURE, false},
        LinkCase{"ScriptedGuestLoginDisabled", 4, true, false, 600, LinkStatus::GUEST_LOGIN_DISABLED, false},
        LinkCase{"ScriptedAlreadyLinked", 5, true, false, 600, LinkStatus::SUCCESS_ALREADY_LINKED, false},
        LinkCase{"ScriptedUnnamed", 42, true, false, 600, static_cast<LinkStatus>(42), false},
        LinkCase{"ScriptedRpcFailure", FakeLoginServer::kLinkRpcFailure, true, false, 600, std::nullopt, false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(FakeLoginServerLinkTwice, ASecondLinkOfTheSameLoginIsAlreadyLinked)
{
    Engine::ManualClock clock;
    const std::int64_t now = clock.UnixMillis() / 1000;
    auto accounts = FakeAccountStore::Open({}, clock, kApiKey, {});
    FakeLoginServer login(Corvane::Platform::Mirrin::Native::KestroFakeControl{}, accounts);
    (void)login.AnswerToken("guest_login_token", GuestCredential(accounts->IssueGuestSecret("device-1")), false);
    (void)login.AnswerLink(LinkRequest("google", GoogleCredential(now + 600)));
    // The second request has the same content as the first. value_or turns a missing reply into an
    // empty string, so ParseFrom has something to read.
    const auto again = LinkToAccountLoginResponseProto::ParseFrom(
        login.AnswerLink(LinkRequest("google", GoogleCredential(now + 600))).value_or(""));
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->Success);
    EXPECT_EQ(again->Status, LinkStatus::SUCCESS_ALREADY_LINKED);
}

} // namespace
} // namespace Ruvadi::Plugin::FakeGame
