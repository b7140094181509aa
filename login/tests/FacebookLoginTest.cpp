/*
 * Runs the Facebook provider against a scripted fake SDK and checks the login result, the order of
 * SDK calls, the logged lines and the token bytes that go out. A test scripts the fake, logs in
 * through Login, which also drains the queue, and then reads the outcome. The credential tests go
 * one step further: they ask the source of a successful login for its credential, which refreshes
 * a token close to expiry before sending it. Provider, source and assertions share the fake
 * m_facebook and the queue m_queue of the fixture.
 */
#include "login/providers/FacebookAuthProvider.h"
#include "login/providers/FacebookAuthSource.h"
#include "login/tests/ProviderFakes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

namespace Corvane::Platform::Auth
{
namespace
{

using Answer = FakeFacebookSdk::Answer;
using Credential = std::optional<std::vector<std::uint8_t>>;
using testing::ElementsAreArray;

class FacebookLoginTest : public Testing::ProviderFixture
{
protected:
    std::shared_ptr<Testing::Outcome<AuthProviderLoginResult>> Login(bool cached)
    {
        auto outcome = Testing::Watch(cached ? m_provider.LoginWithCachedCredentials() : m_provider.Login(nullptr));
        m_queue.RunAll();
        return outcome;
    }

    static std::string TokenOf(const Credential& credential)
    {
        // Reads the sent bytes back as an FbTokenProto. The credential must hold a value, which
        // callers assert first; bytes that do not parse give "unparsable", so the comparison fails
        // with a readable text.
        const auto token = Token::FbTokenProto::ParseFrom(
            std::string_view(reinterpret_cast<const char*>(credential->data()), credential->size()));
        return token ? token->Token : std::string("unparsable");
    }

    FacebookAuthProvider m_provider{m_facebook, m_queue};
};

// One scripted login and what it must lead to. An empty Script leaves the fake at its default
// answer, which the rows expect to be a successful sign-in.
struct LoginCase
{
    const char* Name;
    bool SignedInBefore;
    bool Cached;
    std::vector<Answer> Script;
    bool Success;
    bool WasCanceled;
    std::vector<std::string> Calls;
    const char* Warning; // null when none is expected
};

class FacebookLogin : public FacebookLoginTest, public testing::WithParamInterface<LoginCase>
{
};

TEST_P(FacebookLogin, SdkAnswersGiveTheProviderResult)
{
    const auto& param = GetParam();
    if (param.SignedInBefore)
    {
        // Puts the fake in the signed-in state without a recorded call, so the expected Calls hold
        // only what the provider did.
        m_facebook.SignInNow();
    }
    m_facebook.ScriptLogin(param.Script);
    const auto login = Login(param.Cached);
    // Cancelled and failed logins also complete with a value; they are told apart by Success and
    // WasCanceled, not by a failed future.
    ASSERT_TRUE(login->Value) << login->Failure;
    EXPECT_EQ(login->Value->Success(), param.Success);
    EXPECT_EQ(login->Value->WasCanceled, param.WasCanceled);
    EXPECT_THAT(m_facebook.Calls(), ElementsAreArray(param.Calls));
    if (param.Success)
    {
        ASSERT_TRUE(login->Value->AuthSource);
        EXPECT_EQ(login->Value->AuthSource->AuthenticationProviderId(), "facebook");
        EXPECT_EQ(login->Value->AuthSource->AccountName(), "");
    }
    if (param.Warning != nullptr)
    {
        EXPECT_EQ(Count(param.Warning), 1);
    }
    else
    {
        // A success is checked against the common start of both warnings, so neither may appear.
        EXPECT_EQ(Count("Initial Facebook login failed"), 0);
    }
}

// The order matters: the old session is logged out before the dialog opens, even when nobody was
// signed in.
const std::vector<std::string> kInteractive = {"Init", "LogOut", "LogInWithReadPermissions"};

// A cached login asks for nothing when a user is there, so its calls are just Init. Without a user
// it takes the same three steps as an interactive login. A cancel and an error both fail, but only
// the cancel sets WasCanceled.
INSTANTIATE_TEST_SUITE_P(
    Answers, FacebookLogin,
    testing::Values(
        LoginCase{"CachedWithASignedInUserShowsNothing", true, true, {}, true, false, {"Init"}, nullptr},
        LoginCase{"CachedWithoutAUserLogsInInteractively", false, true, {}, true, false, kInteractive, nullptr},
        LoginCase{"InteractiveLogsOutEvenWhenSignedIn", true, false, {}, true, false, kInteractive, nullptr},
        LoginCase{"Cancelled",
                  false,
                  false,
                  {Answer::Cancelled},
                  false,
                  true,
                  kInteractive,
                  "Initial Facebook login failed. Details: fb_auth_user_canceled"},
        LoginCase{"Error",
                  false,
                  false,
                  {Answer::Error},
                  false,
                  false,
                  kInteractive,
                  "Initial Facebook login failed. Details: fb_auth_failed"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Two logins on one provider share one SDK start, so Init is counted over both.
TEST_F(FacebookLoginTest, AsksForTheEmailPermissionAndStartsTheSdkOnce)
{
    (void)Login(false);
    (void)Login(false);
    EXPECT_EQ(m_facebook.LastPermissions(), std::vector<std::string>{"email"});
    EXPECT_EQ(std::count(m_facebook.Calls().begin(), m_facebook.Calls().end(), "Init"), 1);
    EXPECT_EQ(Count("Unhandled Facebook Login Error"), 0);
}

TEST_F(FacebookLoginTest, LogoutLogsTheSdkOut)
{
    // Signs the fake in directly, so the logout is tested without a login before it.
    m_facebook.SignInNow();
    m_provider.Logout();
    EXPECT_FALSE(m_facebook.IsLoggedIn());
}

// Refreshed tells whether a refresh was attempted, not whether it worked: the cancelled and failed
// rows have it true with Sent false.
struct CredentialCase
{
    const char* Name;
    std::int64_t LifetimeSeconds;
    std::vector<Answer> Refresh;
    bool Refreshed;
    bool Sent; // a credential goes out: the SDK's token (a new one after a refresh)
    const char* Logged;
};

// Lies 4,000,000,000 below the largest 64-bit value, so a present-day Unix time in seconds can
// still be added without overflow.
constexpr std::int64_t kFarFutureSeconds = std::numeric_limits<std::int64_t>::max() - 4'000'000'000;

class FacebookCredentials : public FacebookLoginTest, public testing::WithParamInterface<CredentialCase>
{
};

TEST_P(FacebookCredentials, TokenNearExpiryIsRefreshedBeforeItIsSent)
{
    const auto& param = GetParam();
    // Set before the login, so the token the login issues already has this lifetime.
    m_facebook.SetTokenLifetimeSeconds(param.LifetimeSeconds);
    const auto login = Login(false);
    ASSERT_TRUE(login->Value && login->Value->Success());
    m_facebook.ScriptRefresh(param.Refresh);
    const std::string before = m_facebook.CurrentAccessToken()->TokenString;

    // Two levels of optional: the outer one tells whether the callback ran, the inner one whether
    // it brought a credential. A refused refresh must still call back, with the inner one empty.
    std::optional<Credential> delivered;
    login->Value->AuthSource->GetCredentials([&](Credential credential) { delivered = std::move(credential); });
    EXPECT_FALSE(delivered.has_value()); // queued, never inside the call
    m_queue.RunAll();
    ASSERT_TRUE(delivered.has_value());
    const auto& calls = m_facebook.Calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "RefreshCurrentAccessToken"), param.Refreshed ? 1 : 0);
    if (param.Sent)
    {
        ASSERT_TRUE(*delivered);
        EXPECT_EQ(TokenOf(*delivered), m_facebook.CurrentAccessToken()->TokenString);
        // Works both ways: after a refresh the sent token must differ from the one held before,
        // and without a refresh it must be the same one.
        EXPECT_EQ(TokenOf(*delivered) != before, param.Refreshed);
    }
    else
    {
        EXPECT_FALSE(*delivered);
    }
    // Rows with a null Logged make no claim about the log.
    if (param.Logged != nullptr)
    {
        EXPECT_EQ(Count(param.Logged), 1);
    }
}

// The rows stand on both sides of the refresh limit: 360 seconds left is sent as it is, 240
// seconds left is refreshed first. When that refresh is cancelled or fails, the old token is not
// sent in its place, although it has four minutes left.
INSTANTIATE_TEST_SUITE_P(
    Answers, FacebookCredentials,
    testing::Values(CredentialCase{"SixMinutesFromExpiryIsSentAsItIs", 6 * 60, {}, false, true, nullptr},
                    // An expiry at the end of the SDK's range compares without overflow.
                    CredentialCase{"FarFutureExpiryIsSentAsItIs", kFarFutureSeconds, {}, false, true, nullptr},
                    CredentialCase{"FourMinutesFromExpiryIsRefreshed", 4 * 60, {Answer::SignIn}, true, true, nullptr},
                    CredentialCase{"RefreshCancelledSendsNothing",
                                   4 * 60,
                                   {Answer::Cancelled},
                                   true,
                                   false,
                                   "Failure while refreshing facebook auth token.  Details: fb_auth_user_canceled"},
                    CredentialCase{"RefreshErrorSendsNothing",
                                   4 * 60,
                                   {Answer::Error},
                                   true,
                                   false,
                                   "Unhandled Facebook Login Error: fake facebook error"}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Corvane::Platform::Auth
