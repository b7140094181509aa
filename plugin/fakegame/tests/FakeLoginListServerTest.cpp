// The login list of the session's account: the e-mail address of each provider login, none for a guest.

#include "plugin/fakegame/FakeLoginListServer.h"

#include "engine/FixtureTokens.h"
#include "engine/ManualClock.h"
#include "platform/mirrin/AuthEvent.h"
#include "plugin/fakegame/FakeLoginServer.h"
#include "protocol/login/AuthTokens.msg.h"
#include "protocol/platform/AccountRpcClient.msg.h"
#include "protocol/platform/GameAccountRegistryActions.msg.h"
#include "protocol/platform/GuestLoginClient.msg.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{
using Corvane::Platform::Internal::Protos::ListLoginActionOutProto;
using Corvane::Platform::Mirrin::NativeChannelAuthEvent;

// The store is opened with this key and each guest credential carries it, so both sides of a guest
// login use one value.
constexpr const char* kApiKey = "0f1e2d3c-4b5a-4697-8877-665544332211";

// The device id matches the one the tests name when they ask the store for a secret.
std::string GuestCredential(const std::string& secret)
{
    Corvane::Platform::Internal::Protos::GuestLoginAuthToken token;
    token.Secret = secret;
    token.ApiKey = kApiKey;
    token.DeviceId = "device-1";
    return token.ToByteArray();
}

// expSeconds is a point in time in Unix seconds, not a lifetime: the tests pass Now + 600 for a
// token with ten minutes left.
std::string GoogleCredential(std::int64_t expSeconds)
{
    Corvane::Platform::Auth::Token::GoogleToken token;
    token.IdToken = Engine::FixtureTokens::MakeGoogleIdToken("player.one@example.com", expSeconds);
    return token.ToByteArray();
}

std::string FacebookCredential(std::int64_t expSeconds)
{
    Corvane::Platform::Auth::Token::FbTokenProto token;
    token.Token = Engine::FixtureTokens::MakeFacebookAccessToken(1, expSeconds);
    return token.ToByteArray();
}

class FakeLoginListTest : public testing::Test
{
protected:
    // Signs in on the login server directly, without a plug-in client. A failed ASSERT leaves only
    // this helper; the calling test goes on.
    void SignIn(const std::string& provider, const std::string& credential)
    {
        ASSERT_EQ(Login.AnswerToken(provider, credential, false).front(),
                  static_cast<std::uint32_t>(NativeChannelAuthEvent::GotAuthToken));
    }
    // An answer that cannot be parsed marks the test as failed and comes back as an empty message,
    // so callers need no check of their own.
    [[nodiscard]] ListLoginActionOutProto List()
    {
        const auto parsed = ListLoginActionOutProto::ParseFrom(Logins.AnswerList());
        EXPECT_TRUE(parsed);
        return parsed ? *parsed : ListLoginActionOutProto{};
    }
    [[nodiscard]] static std::vector<std::string> Emails(const ListLoginActionOutProto& list)
    {
        std::vector<std::string> emails;
        for (const auto& detail : list.LoginDetail)
            emails.push_back(detail.AuthProviderId + " " + detail.Email);
        return emails;
    }

    // Members are built from top to bottom: Now and Accounts use Clock, Login takes Accounts, and
    // Logins takes Login to follow its session. Another order would use a member before it is
    // built.
    Engine::ManualClock Clock;
    std::int64_t Now = Clock.UnixMillis() / 1000;
    std::shared_ptr<FakeAccountStore> Accounts = FakeAccountStore::Open({}, Clock, kApiKey, {});
    FakeLoginServer Login{Corvane::Platform::Mirrin::Native::KestroFakeControl{}, Accounts};
    FakeLoginListServer Logins{Corvane::Platform::Mirrin::Native::KestroFakeControl{}, Login};
};

TEST_F(FakeLoginListTest, UsesTheActionIdOfTheAccountRegistry)
{
    EXPECT_EQ(
        FakeLoginListServer::kListLoginAction,
        static_cast<std::int32_t>(Corvane::Platform::Internal::Protos::GameAccountRegistryActions::LIST_LOGIN_ACTION));
}

TEST_F(FakeLoginListTest, AnswersNoLoginBeforeASessionSignedIn)
{
    // Success tells the two empty lists apart: false without a session, true for the guest account
    // in the next test.
    const auto list = List();
    EXPECT_FALSE(list.Success);
    EXPECT_TRUE(list.LoginDetail.empty());
}

TEST_F(FakeLoginListTest, AGuestAccountHasNoProviderLogin)
{
    SignIn("guest_login_token", GuestCredential(Accounts->IssueGuestSecret("device-1")));
    const auto list = List();
    EXPECT_TRUE(list.Success);
    EXPECT_TRUE(list.LoginDetail.empty());
}

TEST_F(FakeLoginListTest, AGoogleAccountListsItsAddress)
{
    SignIn("google", GoogleCredential(Now + 600));
    const auto list = List();
    ASSERT_EQ(list.LoginDetail.size(), 1U);
    EXPECT_EQ(list.LoginDetail[0].Email, "player.one@example.com");
    EXPECT_EQ(list.LoginDetail[0].AuthProviderId, "google");
    EXPECT_EQ(list.LoginDetail[0].IdentityProvider, 1);
}

TEST_F(FakeLoginListTest, AGuestLinkedToFacebookAndGoogleListsBothLogins)
{
    SignIn("guest_login_token", GuestCredential(Accounts->IssueGuestSecret("device-1")));
    // The links below go straight into the store, past the login server, so they need the id of
    // the account the guest session is on.
    const auto account = Login.SessionAccount();
    ASSERT_EQ(Accounts->LinkLogin(account, "facebook", FacebookCredential(Now + 600)), FakeLinkOutcome::Linked);
    ASSERT_EQ(Accounts->LinkLogin(account, "google", GoogleCredential(Now + 600)), FakeLinkOutcome::Linked);
    EXPECT_EQ(Emails(List()),
              (std::vector<std::string>{"facebook player.two@example.com", "google player.one@example.com"}));
}

TEST_F(FakeLoginListTest, AnotherAccountsLoginsAreNotListed)
{
    // The second sign-in moves the session to a new guest account. The Google account stays in the
    // store, and its login must not show up in the guest's list.
    SignIn("google", GoogleCredential(Now + 600));
    SignIn("guest_login_token", GuestCredential(Accounts->IssueGuestSecret("device-1")));
    EXPECT_TRUE(List().LoginDetail.empty());
}

} // namespace
} // namespace Ruvadi::Plugin::FakeGame
