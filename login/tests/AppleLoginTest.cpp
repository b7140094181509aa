/*
 * Runs the Apple sign-in client against a loopback server that plays the login front end, with a
 * lambda in place of the web page. A login goes from the authorise URL to the posted form body,
 * then to the auth call, and ends with an encrypted token in the player prefs, which a later
 * cached login has validated. AppleLoginTest holds the scripted answers, the captured requests and
 * the shown URL that the tests compare. A watched future has to be run to completion with RunUntil
 * before its outcome is read. Form parsing, byte-string storage and the revocation listeners are
 * tested without the server.
 */
#include "engine/loopback/RequestCapture.h"
#include "login/auth/PlayerPrefsHelper.h"
#include "login/auth/TextEncryption.h"
#include "login/providers/AppleAuthProvider.h"
#include "login/providers/AppleCredentialsRevokedListener.h"
#include "login/providers/AppleTokenProvider.h"
#include "login/providers/CustomAppleCredentialsRevokedListener.h"
#include "login/tests/WebLoginFixture.h"
#include "protocol/login/CvxAuthService.msg.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>

namespace Corvane::Platform::Auth
{
namespace
{

using CvxAuth::AuthenticateAppleSignInRequestProto;
using CvxAuth::AuthenticateAppleSignInResponseProto;
using CvxAuth::ValidateCvxAppleAuthTokenResponseProto;
using Ruvadi::Engine::Loopback::LoopbackServer;
using Ruvadi::Engine::Loopback::RequestCapture;
using Testing::Watch;
using SignInStatus = AuthenticateAppleSignInResponseProto::Types::Status;
using ValidateStatus = ValidateCvxAppleAuthTokenResponseProto::Types::Status;

// The length is given because the text holds a zero byte, at which a plain C string would end: 3
// bytes and the 7 letters of "session" make 10. A lone 0xAB isn't valid UTF-8 either, so a step
// that treats the token as text would show.
const std::string kSession("\x01\xAB\x00session", 10);
// Long, distinctive values, so that a search of the log for either one doesn't match by chance.
constexpr const char* kPosted = "state=s&code=apple-code-value&id_token=apple-id-token-value";

// A refusing status carries the token as well, so a client that looked at the token alone would
// take a refusal for a login.
std::string SignInAnswer(SignInStatus status, std::string token = kSession)
{
    AuthenticateAppleSignInResponseProto answer;
    answer.Status = status;
    answer.CvxAppleAuthToken = std::move(token);
    return answer.ToByteArray();
}

std::string ValidateAnswer(ValidateStatus status)
{
    ValidateCvxAppleAuthTokenResponseProto answer;
    answer.Status = status;
    return answer.ToByteArray();
}

// The login front end's two Apple calls as a script.
struct FrontEnd
{
    // HTTP status and body are set apart, so that a row can pair a 502 with a body that says
    // SUCCESS.
    int AuthStatus = 200;
    std::string AuthBody = SignInAnswer(SignInStatus::SUCCESS);
    int ValidateStatusCode = 200;
    std::string ValidateBody = ValidateAnswer(ValidateStatus::SUCCESS);
};

class AppleLoginTest : public Testing::WebLoginFixture
{
protected:
    void SetUp() override
    {
        WebLoginFixture::SetUp();
        m_server = std::make_unique<LoopbackServer>(
            m_certificate.CertFile(), m_certificate.KeyFile(),
            m_capture.Around(
                [this](const httplib::Request& request, httplib::Response& response)
                {
                    std::lock_guard guard(m_lock);
                    // Whatever isn't the auth path gets the validate answer, so tests check the
                    // captured path themselves. The answer is looked up per request, which lets a
                    // test log in first and change m_frontEnd for the next call.
                    const bool auth = request.path == "/plfe/apple-auth/auth";
                    response.status = auth ? m_frontEnd.AuthStatus : m_frontEnd.ValidateStatusCode;
                    response.set_content(auth ? m_frontEnd.AuthBody : m_frontEnd.ValidateBody, "application/protobuf");
                }));
    }

    AppleEnvironment Environment()
    {
        AppleEnvironment environment;
        environment.Hosts = Hosts(*m_server);
        // The provider and the test share these keys; that is how a test can decrypt what the
        // provider stored.
        environment.TextKeys = m_keys;
        environment.Queue = &m_queue;
        return environment;
    }

    // A web sign-in that posts the body, or fails when there is none; the URL it was shown is kept.
    AppleTokenFromWeb Web(std::optional<std::string> body)
    {
        // The body is captured by value because the function runs after Web has returned. The
        // fixture is captured by pointer and has to outlive the provider that holds the function.
        return [this, body](const std::string& url)
        {
            m_shownUrl = url;
            return body ? Promises::PromiseUtil::GetSucceededFuture(*body)
                        : Promises::PromiseUtil::GetFailedFuture<std::string>(
                              Promises::MakeException<AuthException>("the player backed out"));
        };
    }

    AppleAuthProvider Provider(std::optional<std::string> body)
    {
        // The provider adds its own path to this base: "/plfe" becomes "/plfe/apple-auth/auth" in
        // the captured request. The "x" is the client id that turns up in the shown URL.
        return AppleAuthProvider(m_server->HostAndPort() + "/plfe", "x", Web(std::move(body)), Environment());
    }

    Testing::Outcome<AuthProviderLoginResult> Login(AppleAuthProvider& provider)
    {
        // A refused or cancelled login completes too, so callers look at Value first and then at
        // Success(). The provider must stay alive until RunUntil returns.
        auto outcome = Watch(provider.Login(nullptr));
        RunUntil([&] { return outcome->Completed; });
        return *outcome;
    }

    [[nodiscard]] std::string StoredText()
    {
        // Still encrypted. An empty text means either that no token was stored or that it was
        // cleared; the logout test tells the two apart with HasKey.
        return m_runtime.Prefs().GetString(AppleAuthSource::CVX_APPLE_AUTH_TOKEN_PREF);
    }

    std::mutex m_lock;
    FrontEnd m_frontEnd;
    RequestCapture m_capture; // what the front end was sent
    // Declared after the lock, the answers and the capture, so it is destroyed before them: the
    // server's handler uses all three.
    std::unique_ptr<LoopbackServer> m_server;
    std::string m_shownUrl;
};

TEST_F(AppleLoginTest, BuildsTheAuthoriseUrl)
{
    WebServiceHosts hosts;
    hosts.AppleAuthorizationUrl = "https://appleid.example.test";
    hosts.MakerSignInWebHost = "signin.example.test";
    EXPECT_EQ(AppleAuthUtil::GetAppleSignInUrl("x", hosts),
              "https://appleid.example.test/auth/authorize?client_id=x&redirect_uri=https://signin.example.test/apple/"
              "android/x&response_type=code+id_token&scope=email&response_mode=form_post");
    // Checked before the empty id is used, so the match further down comes from the second call.
    EXPECT_FALSE(AnyLineHas("Web client id is empty."));
    // An empty client id is reported but not refused: the URL is still built, with nothing after
    // client_id= and a redirect path that ends in android/.
    EXPECT_EQ(AppleAuthUtil::GetAppleSignInUrl("", hosts),
              "https://appleid.example.test/auth/authorize?client_id=&redirect_uri=https://signin.example.test/apple/"
              "android/&response_type=code+id_token&scope=email&response_mode=form_post");
    EXPECT_TRUE(AnyLineHas("Web client id is empty."));
}

struct PostedCase
{
    const char* Name;
    const char* Body;
    const char* IdToken; // null: unreadable
    const char* Code;
    const char* Failure; // the failure begins with it
};

class ApplePostedAnswer : public testing::TestWithParam<PostedCase>
{
};

TEST_P(ApplePostedAnswer, ReadsTheFormBody)
{
    const PostedCase& row = GetParam();
    const auto credentials = AppleAuthUtil::ParseAppleResponse(row.Body);
    if (row.IdToken == nullptr)
    {
        ASSERT_FALSE(credentials);
        // With position 0, rfind matches at the start or not at all, so a result of 0 means that
        // the message begins with the expected text.
        EXPECT_EQ(credentials.Error().Message.rfind(row.Failure, 0), 0u) << credentials.Error().Message;
        // The message may name Apple's error value but must not quote the authorization code,
        // which failing rows carry as secret-code.
        EXPECT_EQ(credentials.Error().Message.find("secret-code"), std::string::npos);
        return;
    }
    ASSERT_TRUE(credentials) << credentials.Error().Message;
    EXPECT_EQ(std::string(credentials->IdentityToken.begin(), credentials->IdentityToken.end()), row.IdToken);
    EXPECT_EQ(std::string(credentials->AuthorizationCode.begin(), credentials->AuthorizationCode.end()), row.Code);
}

// Pieces are cut at & and then at =, and what follows a second = is lost: code=c=d gives c.
// Nothing is URL-decoded, so c%20d and t+u come through as posted. A repeated key or a piece
// without = makes the whole body unreadable, even if the other pieces are good. A non-empty error
// wins over a code and token in the same body, while a bare error= is ignored.
INSTANTIATE_TEST_SUITE_P(
    Bodies, ApplePostedAnswer,
    testing::Values(PostedCase{"AnyOrder", "state=s&code=c&id_token=t", "t", "c", nullptr},
                    PostedCase{"ExtraEqualsDropped", "code=c=d&id_token=t", "t", "c", nullptr},
                    PostedCase{"NotDecoded", "code=c%20d&id_token=t+u", "t+u", "c%20d", nullptr},
                    PostedCase{"DuplicateKey", "code=c&code=secret-code&id_token=t", nullptr, nullptr,
                               "The Apple sign-in answer is unreadable"},
                    PostedCase{"PieceWithoutValue", "code=secret-code&id_token", nullptr, nullptr,
                               "The Apple sign-in answer is unreadable"},
                    PostedCase{"Empty", "", nullptr, nullptr, "The Apple sign-in answer is unreadable"},
                    PostedCase{"ErrorValue", "error=user_cancelled_authorize&code=secret-code&id_token=t", nullptr,
                               nullptr, "Apple Oauth failed: user_cancelled_authorize"},
                    PostedCase{"EmptyErrorIsNoError", "error=&code=c&id_token=t", "t", "c", nullptr},
                    PostedCase{"MissingIdToken", "code=secret-code", nullptr, nullptr,
                               "The Apple sign-in answer has no valid id_token or code"},
                    PostedCase{"EmptyCode", "code=&id_token=t", nullptr, nullptr,
                               "The Apple sign-in answer has no valid id_token or code"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(AppleLoginTest, ExchangesTheWebAnswerAndStoresTheTokenEncrypted)
{
    auto provider = Provider("state=s&code=c&id_token=t");
    const auto outcome = Login(provider);
    // The posted body must not reach the log, even when the login works.
    EXPECT_EQ(Count("id_token=t"), 0);
    ASSERT_TRUE(outcome.Value && outcome.Value->Success());
    EXPECT_EQ(m_shownUrl.rfind("https://appleid.example.test/auth/authorize?client_id=x&", 0), 0u);

    const auto requests = m_capture.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Path, "/plfe/apple-auth/auth");
    EXPECT_EQ(requests[0].Header("Content-Type"), "application/protobuf");
    const auto body = AuthenticateAppleSignInRequestProto::ParseFrom(std::string_view(requests[0].Body));
    ASSERT_TRUE(body);
    EXPECT_EQ(body->AppleIdToken, "t");
    EXPECT_EQ(body->AuthCode, "c");

    // The token is turned into upper-case hex before it is encrypted: 01, AB and 00, then
    // "session" as 73 65 73 73 69 6F 6E. The zero byte survives as 00 instead of ending the text.
    const auto hex = TextEncryption::DecryptText(StoredText(), m_keys->Key->Key, m_keys->Key->Vector);
    ASSERT_TRUE(hex);
    EXPECT_EQ(*hex, "01AB0073657373696F6E");
    EXPECT_EQ(Count("01AB0073657373696F6E"), 0);

    provider.Logout();
    // Logout writes an empty text and leaves the key in place, so the key's presence alone doesn't
    // mean that there is a token.
    EXPECT_TRUE(m_runtime.Prefs().HasKey(AppleAuthSource::CVX_APPLE_AUTH_TOKEN_PREF));
    EXPECT_EQ(StoredText(), "");
}

struct LoginFailureCase
{
    const char* Name;
    std::optional<std::string> Posted; // none: the web step fails
    int AuthStatus;
    SignInStatus Status;
    // Follows the stage reached: in these rows, what fails before the front end is called counts
    // as cancelled, and what fails after that doesn't.
    bool WasCanceled;
    bool FrontEndCalled;
};

class AppleLoginFailure : public AppleLoginTest, public testing::WithParamInterface<LoginFailureCase>
{
};

TEST_P(AppleLoginFailure, CompletesUnsuccessfully)
{
    const LoginFailureCase& row = GetParam();
    m_frontEnd.AuthStatus = row.AuthStatus;
    m_frontEnd.AuthBody = SignInAnswer(row.Status);
    auto provider = Provider(row.Posted);
    const auto outcome = Login(provider);
    // A failed login is a future that succeeds with an unsuccessful result, so a value has to be
    // there in each row.
    ASSERT_TRUE(outcome.Value);
    EXPECT_FALSE(outcome.Value->Success());
    EXPECT_EQ(outcome.Value->WasCanceled, row.WasCanceled);
    EXPECT_EQ(m_capture.Requests().size(), row.FrontEndCalled ? 1u : 0u);
    EXPECT_TRUE(AnyLineHas("Apple login failed: "));
    // A failure leaves no token behind, although the scripted answers carry one even with a
    // refusing status.
    EXPECT_EQ(StoredText(), "");
    EXPECT_EQ(Count("apple-code-value"), 0);
    EXPECT_EQ(Count("apple-id-token-value"), 0);
}

// The first four rows stop at the web step or at the form body, so no request goes out. An error
// from Apple reads as cancelled whatever its text. The last four reach the front end; in the 502
// row the HTTP status outweighs a body that says SUCCESS, and a status cast from a bare number
// ends as an ordinary failure.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, AppleLoginFailure,
    testing::Values(
        LoginFailureCase{"PlayerBacksOut", std::nullopt, 200, SignInStatus::SUCCESS, true, false},
        LoginFailureCase{"AppleErrorReadsAsCancelled", "error=invalid_request", 200, SignInStatus::SUCCESS, true,
                         false},
        LoginFailureCase{"NoCode", "id_token=apple-id-token-value", 200, SignInStatus::SUCCESS, true, false},
        LoginFailureCase{"DuplicateCode", "code=apple-code-value&code=apple-code-value&id_token=apple-id-token-value",
                         200, SignInStatus::SUCCESS, true, false},
        LoginFailureCase{"InvalidAuth", kPosted, 200, SignInStatus::INVALID_AUTH, false, true},
        LoginFailureCase{"ServerErrorStatus", kPosted, 200, SignInStatus::SERVER_ERROR, false, true},
        LoginFailureCase{"UnnamedStatus", kPosted, 200, static_cast<SignInStatus>(9), false, true},
        LoginFailureCase{"HttpError", kPosted, 502, SignInStatus::SUCCESS, false, true}),
    [](const auto& info) { return std::string(info.param.Name); });

struct ValidateCase
{
    const char* Name;
    int HttpStatus;
    ValidateStatus Status;
    bool Credential;
};

class AppleCachedLogin : public AppleLoginTest, public testing::WithParamInterface<ValidateCase>
{
};

TEST_P(AppleCachedLogin, HandsTheTokenOnlyWhenTheFrontEndConfirmsIt)
{
    auto provider = Provider("code=c&id_token=t");
    // This login stores the token that the cached login below picks up; without it no validate
    // request would be sent.
    ASSERT_TRUE(Login(provider).Value->Success());
    m_frontEnd.ValidateStatusCode = GetParam().HttpStatus;
    m_frontEnd.ValidateBody = ValidateAnswer(GetParam().Status);

    auto cached = Watch(provider.LoginWithCachedCredentials());
    RunUntil([&] { return cached->Completed; });
    // The cached login succeeds in each row, even when the front end rejects the token. The
    // verdict shows in whether the auth source yields a credential.
    ASSERT_TRUE(cached->Value && cached->Value->Success());
    const auto credential = Credentials(*cached->Value->AuthSource);
    EXPECT_EQ(credential.has_value(), GetParam().Credential);
    if (credential)
    {
        // The credential is a serialised AppleToken. It carries the front end's session token,
        // while the id token from Apple stays empty.
        const auto token = Token::AppleToken::ParseFrom(
            std::string_view(reinterpret_cast<const char*>(credential->data()), credential->size()));
        ASSERT_TRUE(token);
        EXPECT_EQ(token->SessionToken, kSession);
        EXPECT_TRUE(token->IdToken.empty());
    }
    EXPECT_EQ(m_capture.Requests().back().Path, "/plfe/apple-auth/validate");
}

// In the 500 row the body still says SUCCESS, so the HTTP status alone is enough to withhold the
// credential.
INSTANTIATE_TEST_SUITE_P(Answers, AppleCachedLogin,
                         testing::Values(ValidateCase{"Success", 200, ValidateStatus::SUCCESS, true},
                                         ValidateCase{"Expired", 200, ValidateStatus::EXPIRED_AUTH, false},
                                         ValidateCase{"Invalid", 200, ValidateStatus::INVALID_AUTH, false},
                                         ValidateCase{"ServerError", 200, ValidateStatus::SERVER_ERROR, false},
                                         ValidateCase{"HttpError", 500, ValidateStatus::SUCCESS, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(AppleLoginTest, ACachedLoginWithoutATokenGivesNoCredential)
{
    auto provider = Provider("code=c&id_token=t");
    auto cached = Watch(provider.LoginWithCachedCredentials());
    RunUntil([&] { return cached->Completed; });
    ASSERT_TRUE(cached->Value && cached->Value->Success());
    // With nothing stored there is nothing to validate: the login still succeeds, but it has no
    // credential and the front end isn't called.
    EXPECT_FALSE(Credentials(*cached->Value->AuthSource));
    EXPECT_TRUE(m_capture.Requests().empty());
}

TEST_F(AppleLoginTest, ATokenRequestsFinishReceiptForgetsTheToken)
{
    AppleTokenProvider tokens(m_server->HostAndPort() + "/plfe", "x", Web("code=c&id_token=t"), Environment());
    auto outcome = Watch(tokens.RequestToken(nullptr));
    RunUntil([&] { return outcome->Completed; });
    ASSERT_TRUE(outcome->Value && outcome->Value->Success);
    // The pointer form of any_cast gives null for another type instead of throwing, so the check
    // below can report it.
    const auto* token = std::any_cast<Token::AppleToken>(&outcome->Value->Token);
    ASSERT_NE(token, nullptr);
    EXPECT_EQ(token->SessionToken, kSession);
    EXPECT_TRUE(token->IdToken.empty());
    EXPECT_FALSE(StoredText().empty());

    // Whoever receives the token calls this once done with it. It clears the stored copy, so a
    // later cached login would find none.
    outcome->Value->CleanupToken();
    EXPECT_EQ(StoredText(), "");
}

TEST_F(AppleLoginTest, AFailedTokenRequestSaysSo)
{
    AppleTokenProvider tokens(m_server->HostAndPort() + "/plfe", "x", Web(std::nullopt), Environment());
    auto outcome = Watch(tokens.RequestToken(nullptr));
    RunUntil([&] { return outcome->Completed; });
    ASSERT_TRUE(outcome->Value);
    EXPECT_FALSE(outcome->Value->Success);
    // The text is fixed: the web step's own "the player backed out" doesn't appear here, and the
    // cancellation shows in the flag.
    EXPECT_EQ(outcome->Value->ErrorMsg, "Apple token request failed.");
    EXPECT_TRUE(outcome->Value->WasCanceled);
}

TEST_F(AppleLoginTest, TheRevocationListenersDoNothing)
{
    bool revoked = false;
    CustomAppleCredentialsRevokedListener custom([&] { revoked = true; });
    AppleCredentialsRevokedListener plain(nullptr);
    // The casts give both list entries one type, which the braced list needs. Resume and Stop come
    // before Start, so neither may rely on a started listener.
    for (IAppleCredentialsRevokedListener* listener : {static_cast<IAppleCredentialsRevokedListener*>(&custom),
                                                       static_cast<IAppleCredentialsRevokedListener*>(&plain)})
    {
        listener->ResumeListener();
        listener->StopListener();
        listener->StartListener();
        listener->PauseListener();
    }
    custom.Dispose();
    plain.Dispose();
    EXPECT_FALSE(revoked);
    EXPECT_TRUE(Lines().empty());
}

struct ByteStringCase
{
    const char* Name;
    std::optional<std::string> Stored; // none: the bytes below, stored
    std::vector<std::uint8_t> Bytes;
    std::vector<std::uint8_t> Expected;
};

class ByteStrings : public Promises::Testing::PromiseFixture, public testing::WithParamInterface<ByteStringCase>
{
};

TEST_P(ByteStrings, ReadBackOrTheDefault)
{
    const ByteStringCase& row = GetParam();
    Ruvadi::Engine::PlayerPrefs prefs;
    if (!row.Stored)
    {
        PlayerPrefsHelper::SetByteString(prefs, "k", row.Bytes);
    }
    else
    {
        prefs.SetString("k", *row.Stored);
    }
    // The default 0xEE occurs in none of the stored byte strings, so reading it back means that
    // the default was used.
    EXPECT_EQ(PlayerPrefsHelper::GetByteString(prefs, "k", {0xEE}), row.Expected);
    // Picks the malformed rows. The empty round trip also reads as the default, but it has no
    // Stored text and is left out.
    if (row.Stored && row.Expected == std::vector<std::uint8_t>{0xEE})
    {
        EXPECT_EQ(Count(*row.Stored), 0) << "the stored text is not logged";
        EXPECT_GT(Count("Malformed byte string: "), 0);
    }
}

// An empty byte string is stored as an empty text and can't be told from a missing one, so it
// reads as the default. "ABC" fails for its odd digit count and "0G" for the G. Lower-case hex is
// accepted: "0a0b" gives 0A 0B. "0A0B" is good hex but fails because it was stored unencrypted.
INSTANTIATE_TEST_SUITE_P(
    Texts, ByteStrings,
    testing::Values(ByteStringCase{"RoundTrip", std::nullopt, {0x00, 0xAB, 0x7F}, {0x00, 0xAB, 0x7F}},
                    ByteStringCase{"EmptyIsTheEmptyText", std::nullopt, {}, {0xEE}},
                    ByteStringCase{"NotEncrypted", "0A0B", {}, {0xEE}},
                    ByteStringCase{"OddLength", TextEncryption::EncryptText("ABC"), {}, {0xEE}},
                    ByteStringCase{"NotHex", TextEncryption::EncryptText("0G"), {}, {0xEE}},
                    ByteStringCase{"LowerCase", TextEncryption::EncryptText("0a0b"), {}, {0x0A, 0x0B}}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Corvane::Platform::Auth
