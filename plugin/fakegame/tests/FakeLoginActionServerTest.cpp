// The platform's login actions on the session's account, as the account store answers them: a provider login
// added from the providers' fake tokens, taken or refused ones, removals that would leave the account without a
// way in, and the list after each change.

#include "plugin/fakegame/FakeLoginActionServer.h"

#include "engine/FixtureTokens.h"
#include "engine/ManualClock.h"
#include "platform/mirrin/AuthEvent.h"
#include "plugin/fakegame/FakeAccountStore.h"
#include "plugin/fakegame/FakeLoginServer.h"
#include "protocol/login/AuthTokens.msg.h"
#include "protocol/platform/AccountRpcClient.msg.h"
#include "protocol/platform/GuestLoginClient.msg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{
using Corvane::Platform::Internal::Protos::AddLoginActionOutProto;
using Corvane::Platform::Internal::Protos::AddLoginActionProto;
using Corvane::Platform::Internal::Protos::ListLoginActionOutProto;
using Corvane::Platform::Internal::Protos::LoginDetail;
using Corvane::Platform::Internal::Protos::RemoveLoginActionOutProto;
using Corvane::Platform::Internal::Protos::RemoveLoginActionProto;
using Corvane::Platform::Mirrin::NativeChannelAuthEvent;
using AddStatus = AddLoginActionOutProto::Types::Status;
using RemoveStatus = RemoveLoginActionOutProto::Types::Status;

constexpr const char* kApiKey = "0f1e2d3c-4b5a-4697-8877-665544332211";

std::string GoogleCredential(const std::string& email, std::int64_t expSeconds)
{
    Corvane::Platform::Auth::Token::GoogleToken token;
    token.IdToken = Engine::FixtureTokens::MakeGoogleIdToken(email, expSeconds);
    return token.ToByteArray();
}

std::string FacebookCredential(std::int64_t expSeconds)
{
    Corvane::Platform::Auth::Token::FbTokenProto token;
    token.Token = Engine::FixtureTokens::MakeFacebookAccessToken(1, expSeconds);
    return token.ToByteArray();
}

std::vector<std::string> Logins(const std::vector<LoginDetail>& details)
{
    std::vector<std::string> logins;
    for (const auto& detail : details)
        logins.push_back(detail.AuthProviderId + " " + detail.Email);
    return logins;
}

template <typename Reply> Reply ParseReply(const std::optional<std::string>& bytes)
{
    EXPECT_TRUE(bytes);
    if (!bytes)
        return Reply{};
    auto parsed = Reply::ParseFrom(*bytes);
    EXPECT_TRUE(parsed);
    return parsed ? Reply(*parsed) : Reply{};
}

class FakeLoginActionTest : public testing::Test
{
protected:
    void SignIn(const std::string& provider, const std::string& credential)
    {
        ASSERT_EQ(Login.AnswerToken(provider, credential, false).front(),
                  static_cast<std::uint32_t>(NativeChannelAuthEvent::GotAuthToken));
    }
    void SignInAsGuest()
    {
        Corvane::Platform::Internal::Protos::GuestLoginAuthToken token;
        token.Secret = Accounts->IssueGuestSecret("device-1");
        token.ApiKey = kApiKey;
        token.DeviceId = "device-1";
        SignIn("guest_login_token", token.ToByteArray());
    }
    [[nodiscard]] AddLoginActionOutProto Add(const std::string& provider, const std::string& credential)
    {
        AddLoginActionProto request;
        request.AuthProviderId = provider;
        request.InnerMessage = credential;
        return ParseReply<AddLoginActionOutProto>(
            Actions.Answer(FakeLoginActionServer::kAddLoginAction, request.ToByteArray()));
    }
    [[nodiscard]] RemoveLoginActionOutProto Remove(const std::string& provider)
    {
        RemoveLoginActionProto request;
        request.AuthProviderId = provider;
        return ParseReply<RemoveLoginActionOutProto>(
            Actions.Answer(FakeLoginActionServer::kRemoveLoginAction, request.ToByteArray()));
    }
    [[nodiscard]] ListLoginActionOutProto List()
    {
        return ParseReply<ListLoginActionOutProto>(Actions.Answer(FakeLoginActionServer::kListLoginAction, {}));
    }

    Engine::ManualClock Clock;
    std::int64_t Now = Clock.UnixMillis() / 1000;
    std::shared_ptr<FakeAccountStore> Accounts = FakeAccountStore::Open({}, Clock, kApiKey, {});
    FakeLoginServer Login{Corvane::Platform::Mirrin::Native::KestroFakeControl{}, Accounts};
    FakeLoginActionServer Actions{Corvane::Platform::Mirrin::Native::KestroFakeControl{}, Login};
};

TEST_F(FakeLoginActionTest, AGoogleLoginJoinsAFacebookAccountAndEveryReplyListsTheAccountsLogins)
{
    SignIn("facebook", FacebookCredential(Now + 600));
    EXPECT_EQ(Logins(List().LoginDetail), (std::vector<std::string>{"facebook player.two@example.com"}));

    const auto added = Add("google", GoogleCredential("wren@example.com", Now + 600));

    EXPECT_TRUE(added.Success);
    const std::vector<std::string> both{"facebook player.two@example.com", "google wren@example.com"};
    EXPECT_EQ(Logins(added.LoginDetail), both);
    EXPECT_EQ(Logins(List().LoginDetail), both);
    // Adding it again changes nothing and succeeds.
    const auto again = Add("google", GoogleCredential("wren@example.com", Now + 600));
    EXPECT_TRUE(again.Success);
    EXPECT_EQ(Logins(again.LoginDetail), both);
}

TEST_F(FakeLoginActionTest, ALoginOfAnotherAccountIsTakenAndATokenTheFakesDidNotIssueFailsAuthentication)
{
    SignIn("google", GoogleCredential("wren@example.com", Now + 600));
    SignIn("facebook", FacebookCredential(Now + 600));

    const auto taken = Add("google", GoogleCredential("wren@example.com", Now + 600));
    EXPECT_FALSE(taken.Success);
    EXPECT_EQ(taken.Status, AddStatus::LOGIN_TAKEN);

    const auto expired = Add("google", GoogleCredential("other@example.com", Now - 1));
    EXPECT_FALSE(expired.Success);
    EXPECT_EQ(expired.Status, AddStatus::AUTH_FAILURE);
    const auto garbage = Add("google", "not a token");
    EXPECT_EQ(garbage.Status, AddStatus::AUTH_FAILURE);
    const auto unknownProvider = Add("myspace", GoogleCredential("other@example.com", Now + 600));
    EXPECT_EQ(unknownProvider.Status, AddStatus::AUTH_FAILURE);

    EXPECT_EQ(Logins(List().LoginDetail), (std::vector<std::string>{"facebook player.two@example.com"}));
}

TEST_F(FakeLoginActionTest, ARemovalKeepsAWayIntoTheAccount)
{
    SignIn("facebook", FacebookCredential(Now + 600));
    // The only login of an account made with it.
    const auto only = Remove("facebook");
    EXPECT_FALSE(only.Success);
    EXPECT_EQ(only.Status, RemoveStatus::LOGIN_NOT_REMOVABLE);

    ASSERT_TRUE(Add("google", GoogleCredential("wren@example.com", Now + 600)).Success);
    const auto removed = Remove("facebook");
    EXPECT_TRUE(removed.Success);
    EXPECT_EQ(Logins(removed.LoginDetail), (std::vector<std::string>{"google wren@example.com"}));
    EXPECT_EQ(Logins(List().LoginDetail), (std::vector<std::string>{"google wren@example.com"}));

    const auto notLinked = Remove("facebook");
    EXPECT_FALSE(notLinked.Success);
    EXPECT_EQ(notLinked.Status, RemoveStatus::ERROR_UNKNOWN);
}

TEST_F(FakeLoginActionTest, AGuestAccountMayRemoveItsOnlyProviderLogin)
{
    SignInAsGuest();
    ASSERT_TRUE(Add("facebook", FacebookCredential(Now + 600)).Success);

    const auto removed = Remove("facebook");

    EXPECT_TRUE(removed.Success);
    EXPECT_TRUE(removed.LoginDetail.empty());
}

TEST_F(FakeLoginActionTest, BeforeASessionNothingIsListedAddedOrRemoved)
{
    EXPECT_FALSE(List().Success);
    const auto added = Add("google", GoogleCredential("wren@example.com", Now + 600));
    EXPECT_FALSE(added.Success);
    EXPECT_EQ(added.Status, AddStatus::ERROR_UNKNOWN);
    EXPECT_EQ(Remove("google").Status, RemoveStatus::ERROR_UNKNOWN);
    EXPECT_EQ(Accounts->AccountCount(), 0U);
}

TEST_F(FakeLoginActionTest, ARequestThatDoesNotParseIsRefusedAndAnOtherActionIsNotAnswered)
{
    SignIn("facebook", FacebookCredential(Now + 600));
    const auto refused =
        ParseReply<AddLoginActionOutProto>(Actions.Answer(FakeLoginActionServer::kAddLoginAction, "\x12\x05x"));
    EXPECT_FALSE(refused.Success);
    EXPECT_EQ(refused.Status, AddStatus::ERROR_UNKNOWN);
    EXPECT_FALSE(Actions.Answer(5011, {}));
}

} // namespace
} // namespace Ruvadi::Plugin::FakeGame
