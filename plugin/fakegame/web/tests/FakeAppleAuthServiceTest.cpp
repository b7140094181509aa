/*
 * Drives the fake Apple sign-in over real HTTP requests and checks it against the account store
 * behind it. A sign-in request carries an id token and a code; the session token it returns is
 * then fed to the validation endpoint, or straight to the store's login, to show that both honour
 * the same token. Time comes from a manual clock, so expiry is reached by advancing it rather than
 * by waiting. Refusals are read from the answer message's status, while transport faults are read
 * from the HTTP status.
 */
#include "plugin/fakegame/web/FakeAppleAuthService.h"

#include "plugin/fakegame/web/FakeWebServer.h"
#include "plugin/fakegame/web/tests/FakeWebFixture.h"
#include "protocol/login/AuthTokens.msg.h"
#include "protocol/login/CvxAuthService.msg.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{
using Corvane::Platform::Auth::CvxAuth::AuthenticateAppleSignInRequestProto;
using Corvane::Platform::Auth::CvxAuth::AuthenticateAppleSignInResponseProto;
using Corvane::Platform::Auth::CvxAuth::ValidateCvxAppleAuthTokenRequestProto;
using Corvane::Platform::Auth::CvxAuth::ValidateCvxAppleAuthTokenResponseProto;
using SignInStatus = AuthenticateAppleSignInResponseProto::Types::Status;
using ValidateStatus = ValidateCvxAppleAuthTokenResponseProto::Types::Status;
using Fault = FakeWebAnswer::Fault;

// The ManualClock's start: 2023-11-14 22:13:20 UTC.
constexpr std::int64_t kNowSeconds = 1'700'000'000;

// Gives the serialised bytes, ready to send as a request body. The code has a usable default, so a
// test that passes "" is testing the refusal of a missing code.
std::string SignInRequest(const std::string& idToken, const std::string& code = "apple-code")
{
    AuthenticateAppleSignInRequestProto request;
    request.AppleIdToken = idToken;
    request.AuthCode = code;
    return request.ToByteArray();
}

class FakeAppleAuthServiceTest : public Testing::FakeWebFixture
{
protected:
    FakeAppleAuthServiceTest() : FakeWebFixture("api-key") {}

    // A wrong HTTP status is recorded as a failure but does not stop the helper: it still tries to
    // parse the body, and gives nullopt when that fails. A caller that dereferences the result
    // directly relies on the body having parsed.
    std::optional<AuthenticateAppleSignInResponseProto> SignIn(const std::string& body, long expectedStatus = 200)
    {
        const auto response = Send("POST", FakeWebServer::kAppleAuthPath, body);
        EXPECT_EQ(response.StatusCode, expectedStatus);
        auto parsed = AuthenticateAppleSignInResponseProto::ParseFrom(std::string_view(response.Body));
        return parsed ? std::optional(std::move(*parsed)) : std::nullopt;
    }
    // Expects HTTP 200 for refused tokens too, because an expired, revoked or unknown token is
    // reported in the message's Status and not as an HTTP error.
    std::optional<ValidateCvxAppleAuthTokenResponseProto> Validate(const std::string& token)
    {
        ValidateCvxAppleAuthTokenRequestProto request;
        request.CvxAppleAuthToken = token;
        const auto response = Send("POST", FakeWebServer::kAppleValidatePath, request.ToByteArray());
        EXPECT_EQ(response.StatusCode, 200);
        auto parsed = ValidateCvxAppleAuthTokenResponseProto::ParseFrom(std::string_view(response.Body));
        return parsed ? std::optional(std::move(*parsed)) : std::nullopt;
    }
    // Expires 600 seconds after the clock's start, so it is still valid as long as a test signs in
    // before advancing the clock that far.
    const std::string m_idToken = FakeAppleAuthService::MakeIdToken("apple-user-1", kNowSeconds + 600);
};

TEST_F(FakeAppleAuthServiceTest, ASignInIssuesASessionTokenThatValidatesUntilItExpires)
{
    const auto answer = SignIn(SignInRequest(m_idToken));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->Status, SignInStatus::SUCCESS);
    ASSERT_FALSE(answer->CvxAppleAuthToken.empty());
    const auto valid = Validate(answer->CvxAppleAuthToken);
    ASSERT_TRUE(valid);
    EXPECT_EQ(valid->Status, ValidateStatus::SUCCESS);
    EXPECT_EQ(valid->AppleUserId, "apple-user-1");
    // Taking the lines also empties the list, so this comparison has to come before the third
    // request, which would add a line of its own.
    EXPECT_EQ(m_web->TakeRequestLines(), (std::vector<std::string>{"fake web: POST /plfe/apple-auth/auth -> 200",
                                                                   "fake web: POST /plfe/apple-auth/validate -> 200"}));

    // Advances by exactly one lifetime, with no second to spare: the token must count as expired
    // at the boundary itself.
    m_clock->Advance(static_cast<double>(FakeAppleAuthService::kSessionLifetimeSeconds));
    EXPECT_EQ(Validate(answer->CvxAppleAuthToken)->Status, ValidateStatus::EXPIRED_AUTH);
}

TEST_F(FakeAppleAuthServiceTest, ARevokedOrUnknownSessionTokenIsInvalid)
{
    const auto token = SignIn(SignInRequest(m_idToken))->CvxAppleAuthToken;
    // Revokes in the store directly, with no web request; the next validation sees it because the
    // server works on the same store.
    EXPECT_TRUE(m_accounts->RevokeWebToken(token));
    EXPECT_EQ(Validate(token)->Status, ValidateStatus::INVALID_AUTH);
    EXPECT_EQ(Validate("never-issued")->Status, ValidateStatus::INVALID_AUTH);
    EXPECT_EQ(Validate("")->Status, ValidateStatus::INVALID_AUTH);
}

// One row of the sign-in table. Without a Script the endpoint judges Body itself; TokenIssued is
// compared only in rows that expect a Status.
struct SignInCase
{
    const char* Name;
    std::optional<FakeWebAnswer> Script;
    std::string Body;
    long HttpStatus;
    std::optional<SignInStatus> Status; // none: no answer message
    bool TokenIssued;
};

class FakeAppleSignIn : public FakeAppleAuthServiceTest, public testing::WithParamInterface<SignInCase>
{
};

TEST_P(FakeAppleSignIn, AnswersTheSignInOrItsFault)
{
    const auto& row = GetParam();
    if (row.Script)
        m_web->Script(FakeWebServer::kAppleAuthPath, {*row.Script});
    const auto response = Send("POST", FakeWebServer::kAppleAuthPath, row.Body);
    EXPECT_EQ(response.StatusCode, row.HttpStatus);
    const auto answer = AuthenticateAppleSignInResponseProto::ParseFrom(std::string_view(response.Body));
    // Parsing counts only at HTTP 200, since an error's text body could happen to parse. For the
    // 503 row both sides are false whatever the parser makes of the body.
    EXPECT_EQ(row.Status.has_value(), static_cast<bool>(answer) && row.HttpStatus == 200);
    if (row.Status && answer)
    {
        EXPECT_EQ(answer->Status, *row.Status);
        EXPECT_EQ(!answer->CvxAppleAuthToken.empty(), row.TokenIssued);
    }
}

// Repeats the fixture's id token because the table's rows are built outside any fixture object and
// cannot use its members.
const std::string kGoodRequest = SignInRequest(FakeAppleAuthService::MakeIdToken("apple-user-1", kNowSeconds + 600));

// The expired row's id token ends exactly at the clock's start, so an expiry equal to the present
// is already too late. Scripted numbers follow the sign-in's own status values: 3 is SERVER_ERROR
// here but EXPIRED_AUTH at the validation endpoint. The names become part of the test names, so
// they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Rows, FakeAppleSignIn,
    testing::Values(
        SignInCase{"Success", std::nullopt, kGoodRequest, 200, SignInStatus::SUCCESS, true},
        SignInCase{"ExpiredIdToken", std::nullopt,
                   SignInRequest(FakeAppleAuthService::MakeIdToken("apple-user-1", kNowSeconds)), 200,
                   SignInStatus::INVALID_AUTH, false},
        SignInCase{"NotAnIdToken", std::nullopt, SignInRequest("opaque"), 200, SignInStatus::INVALID_AUTH, false},
        SignInCase{"NoCode", std::nullopt,
                   SignInRequest(FakeAppleAuthService::MakeIdToken("apple-user-1", kNowSeconds + 600), ""), 200,
                   SignInStatus::INVALID_AUTH, false},
        SignInCase{"ScriptedServerError", FakeWebAnswer::WithStatus(3), kGoodRequest, 200, SignInStatus::SERVER_ERROR,
                   false},
        SignInCase{"SuccessWithoutToken", FakeWebAnswer::WithStatus(1, true), kGoodRequest, 200, SignInStatus::SUCCESS,
                   false},
        SignInCase{"BodyThatDoesNotParse", std::nullopt, std::string("\x0a\x05xy"), 400, std::nullopt, false},
        SignInCase{"Http503", FakeWebAnswer::WithHttpStatus(503), kGoodRequest, 503, std::nullopt, false},
        SignInCase{"HttpError", FakeWebAnswer::WithFault(Fault::HttpError), kGoodRequest, 500, std::nullopt, false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(FakeAppleAuthServiceTest, AScriptedValidationStatusIsAnsweredAsItIs)
{
    const auto token = SignIn(SignInRequest(m_idToken))->CvxAppleAuthToken;
    // Scripts are queued by path, so each validation takes the next one: 4, 3, then 2. The fourth
    // finds the queue empty and gets SUCCESS, which shows that the scripted refusals left the
    // token itself untouched.
    m_web->Script(FakeWebServer::kAppleValidatePath,
                  {FakeWebAnswer::WithStatus(4), FakeWebAnswer::WithStatus(3), FakeWebAnswer::WithStatus(2)});
    EXPECT_EQ(Validate(token)->Status, ValidateStatus::SERVER_ERROR);
    EXPECT_EQ(Validate(token)->Status, ValidateStatus::EXPIRED_AUTH);
    EXPECT_EQ(Validate(token)->Status, ValidateStatus::INVALID_AUTH);
    EXPECT_EQ(Validate(token)->Status, ValidateStatus::SUCCESS);
}

TEST_F(FakeAppleAuthServiceTest, TheFakeSessionAcceptsTheIssuedTokenUntilRevoked)
{
    const auto token = SignIn(SignInRequest(m_idToken))->CvxAppleAuthToken;
    Corvane::Platform::Auth::Token::AppleToken credential;
    credential.SessionToken = token;
    const auto first = m_accounts->Login("apple", credential.ToByteArray(), false);
    EXPECT_EQ(first.Outcome, FakeLoginOutcome::Authorized) << first.Reason;
    // A second login with the same token must lead to the same account, not create another one.
    EXPECT_EQ(m_accounts->Login("apple", credential.ToByteArray(), false).AccountId, first.AccountId);
    ASSERT_TRUE(m_accounts->RevokeWebToken(token));
    EXPECT_EQ(m_accounts->Login("apple", credential.ToByteArray(), false).Outcome, FakeLoginOutcome::Refused);
}

} // namespace
} // namespace Ruvadi::Plugin::FakeGame
