/*
 * Drives the Facebook and Google token providers, mostly through TokenProviderService, against
 * scripted sign-in fakes. A request yields a TokenProviderResult that carries either a token and
 * its clean-up or an error message with a cancel flag. The tests then compare the recorded Android
 * requests, because the order of sign-out and sign-in matters as much as the token itself.
 */
#include "login/providers/FacebookTokenProvider.h"
#include "login/providers/GoogleIdTokenUtil.h"
#include "login/providers/GoogleTokenProvider.h"
#include "login/providers/TokenProviderService.h"
#include "login/tests/ProviderFakes.h"
#include "protocol/login/AuthTokens.msg.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Corvane::Platform::Auth
{
namespace
{

using testing::ElementsAre;
using Testing::SignInAnswer;

class TokenProviderTest : public Testing::ProviderFixture
{
protected:
    void SetUp() override
    {
        ProviderFixture::SetUp();
        // As the game's start-up registers them.
        m_service.RegisterTokenProviders({m_facebookTokens, m_googleTokens});
    }

    // Watches the request first and pumps afterwards, so the outcome handed back can be read at
    // once. Tests still assert Value before they look inside it.
    std::shared_ptr<Testing::Outcome<TokenProviderResult>> Request(const std::string& id)
    {
        auto outcome = Testing::Watch(m_service.RequestToken(id, nullptr));
        Pump();
        return outcome;
    }

    // The initialisers below use objects inherited from the fixture, which exist before these
    // members do. Both providers are therefore ready when SetUp registers them.
    TokenProviderService m_service;
    std::shared_ptr<FacebookTokenProvider> m_facebookTokens =
        std::make_shared<FacebookTokenProvider>(m_facebook, m_queue);
    std::shared_ptr<GoogleTokenProvider> m_googleTokens =
        std::make_shared<GoogleTokenProvider>("client-id.apps", "", m_signInServices, m_queue);
};

TEST_F(TokenProviderTest, GameRegistersFacebookThenGoogleAndAppleIsNotFound)
{
    EXPECT_THAT(m_service.RegisteredTokenProviders(), ElementsAre("facebook", "google"));
    const auto apple = Request("apple");
    ASSERT_TRUE(apple->Value);
    EXPECT_FALSE(apple->Value->Success);
    EXPECT_EQ(apple->Value->ErrorMsg, "ITokenProvider not found: apple");
    EXPECT_EQ(Count("ITokenProvider not found: apple"), 1);
}

TEST_F(TokenProviderTest, ASecondRegistrationOfAnIdStopsThatCall)
{
    auto other = std::make_shared<GoogleTokenProvider>("x", "", m_signInServices, m_queue);
    TokenProviderService service;
    // The list is worked through in order: google is taken, the second google ends the call, and
    // facebook behind it is never reached. What was registered before the duplicate stays. A
    // separate service is needed because SetUp has already filled m_service.
    service.RegisterTokenProviders({m_googleTokens, other, m_facebookTokens});
    EXPECT_THAT(service.RegisteredTokenProviders(), ElementsAre("google"));
    EXPECT_EQ(Count("ITokenProvider already registered: google"), 1);
}

TEST_F(TokenProviderTest, GoogleTokenIsTheSignedInTokenAndCleanupSignsOut)
{
    auto result = Request("google");
    ASSERT_TRUE(result->Value);
    ASSERT_TRUE(result->Value->Success);
    // The pointer form of any_cast gives null for another type instead of throwing, so the next
    // line can report it.
    const auto* token = std::any_cast<Token::GoogleToken>(&result->Value->Token);
    ASSERT_NE(token, nullptr);
    EXPECT_TRUE(GoogleIdTokenUtil::IsTokenValid(token->IdToken));
    // Signed out first (a fresh account choice), and still signed in until the clean-up.
    EXPECT_THAT(AndroidRequests(), ElementsAre("configureSignIn", "signOut", "signIn"));

    // Cleaning up twice must sign out only once, hence a single further signOut in the list below.
    result->Value->CleanupToken();
    result->Value->CleanupToken();
    EXPECT_THAT(AndroidRequests(), ElementsAre("configureSignIn", "signOut", "signIn", "signOut"));
}

TEST_F(TokenProviderTest, FacebookTokenIsTheSdkTokenAndCleanupLogsOut)
{
    auto result = Request("facebook");
    ASSERT_TRUE(result->Value && result->Value->Success);
    const auto* token = std::any_cast<Token::FbTokenProto>(&result->Value->Token);
    ASSERT_NE(token, nullptr);
    EXPECT_EQ(token->Token, m_facebook.CurrentAccessToken()->TokenString);
    result->Value->CleanupToken();
    EXPECT_FALSE(m_facebook.IsLoggedIn());
}

// One refused login and the result it must give. Cancelling and failing share the same ErrorMsg,
// so WasCanceled is what tells them apart.
struct RefusalCase
{
    const char* Name;
    const char* ProviderId;
    bool Cancel;
    const char* ErrorMsg;
};

// Takes WithParamInterface rather than TestWithParam, which would bring in a second testing::Test
// next to the fixture's own.
class TokenRefusal : public TokenProviderTest, public testing::WithParamInterface<RefusalCase>
{
};

TEST_P(TokenRefusal, AnUnsuccessfulLoginIsAnUnsuccessfulResult)
{
    const auto& param = GetParam();
    // Both fakes are scripted in every row, and ProviderId decides which of the two answers is
    // used.
    m_android->Script("signIn", {SignInAnswer::WithResult(param.Cancel ? "Cancelled" : "Fail")});
    m_facebook.ScriptLogin({param.Cancel ? FakeFacebookSdk::Answer::Cancelled : FakeFacebookSdk::Answer::Error});
    const auto result = Request(param.ProviderId);
    ASSERT_TRUE(result->Value) << result->Failure;
    EXPECT_FALSE(result->Value->Success);
    EXPECT_EQ(result->Value->WasCanceled, param.Cancel);
    EXPECT_EQ(result->Value->ErrorMsg, param.ErrorMsg);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TokenRefusal,
    testing::Values(RefusalCase{"GoogleCancelled", "google", true, "Google token request failed."},
                    RefusalCase{"GoogleFailed", "google", false, "Google token request failed."},
                    RefusalCase{"FacebookCancelled", "facebook", true, "Facebook token request failed."},
                    RefusalCase{"FacebookFailed", "facebook", false, "Facebook token request failed."}),
    [](const auto& info) { return std::string(info.param.Name); });

// The first result is kept and its CleanupToken never called. The second request must still
// succeed, report the leftover token once, and cause no additional sign-out on the first one's
// behalf.
TEST_F(TokenProviderTest, ASecondRequestForgetsTheFirstSourceWithoutClearingIt)
{
    auto first = Request("google");
    auto second = Request("google");
    ASSERT_TRUE(first->Value && second->Value && second->Value->Success);
    EXPECT_EQ(Count("Active GoogleToken already exists."), 1);
    const auto requests = AndroidRequests();
    // Each request signs out before its own sign-in, never after the earlier one.
    EXPECT_THAT(requests, ElementsAre("configureSignIn", "signOut", "signIn", "configureSignIn", "signOut", "signIn"));
}

TEST_F(TokenProviderTest, AGoogleServiceThatCannotStartIsAnUnsuccessfulResult)
{
    // The factory throws when the service is wanted. The exception must not reach the caller: its
    // text is reported once, while the result carries only the general message. Nothing is pumped
    // here, so the result has to be present as soon as Watch returns.
    GoogleSignInServiceProvider broken([]() -> std::shared_ptr<IGoogleSignInService>
                                       { throw std::runtime_error("the Android class is not available"); });
    GoogleTokenProvider tokens("client-id.apps", "", broken, m_queue);
    const auto result = Testing::Watch(tokens.RequestToken(nullptr));
    ASSERT_TRUE(result->Value);
    EXPECT_FALSE(result->Value->Success);
    EXPECT_EQ(result->Value->ErrorMsg, "Google token request failed.");
    EXPECT_EQ(Count("the Android class is not available"), 1);
}

} // namespace
} // namespace Corvane::Platform::Auth
