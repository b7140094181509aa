/*
 * Runs the kid-safe login against a loopback server that plays a scripted list of answers, and
 * checks the requests sent, the login result, the encrypted record left in the preferences and the
 * absence of secrets in the log. Service pairs a script with its server, Provider builds the
 * provider on that server's hosts, and Login waits for the outcome. Time comes from a manual
 * clock, so expiry and time-outs are reached by moving it. The later tests call the expiry,
 * record, token and address helpers directly, without a server.
 */
#include "login/auth/TextEncryption.h"
#include "login/providers/SuperAwesomeAuthProvider.h"
#include "login/providers/SuperAwesomeParsedToken.h"
#include "login/providers/SuperAwesomeUtil.h"
#include "login/tests/StallingResponder.h"
#include "login/tests/WebLoginFixture.h"
#include "protocol/login/AuthTokens.msg.h"

#include <gtest/gtest.h>

#include <deque>
#include <future>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace Corvane::Platform::Auth
{
namespace
{

using namespace std::chrono;
using Ruvadi::Engine::Loopback::LoopbackServer;
using Testing::Outcome;
using Testing::UnsignedJwt;
using Testing::Watch;
using Reason = SuperAwesomeFailureReason;

// Appears in three places: the Basic header of the first token request, the end of the redirect
// address and the appName of the activation body.
constexpr const char* kClientId = "astrelle-valorgrid";
constexpr const char* kClientSecret = "Zq81clientsecretZq81clientsecret";
// Sent as it stands after "Basic ", unlike the client id and secret, which are joined and
// Base64-encoded first.
constexpr const char* kSsoKey = "c3NvLWNsaWVudDpzc28tc2VjcmV0LXNzby1zZWNyZXQtc3Nv";
constexpr const char* kUser = "fixture-kid";
constexpr const char* kPassword = "fixture-kid-password";

// The logins below ask for the location permission, so this token completes a minor's login at
// once, while the next one sends it on to the authorise step.
const std::string kMinorWithLocation =
    UnsignedJwt(R"({"userId":42,"isMinor":true,"parentVerified":true,"appPermissions":["location"]})");
const std::string kMinorWithoutPermissions = UnsignedJwt(R"({"userId":42,"isMinor":true,"parentVerified":true})");
const std::string kAdult = UnsignedJwt(R"({"userId":7,"isMinor":false,"parentVerified":true})");
const std::string kNotVerified = UnsignedJwt(R"({"userId":42,"isMinor":true,"parentVerified":false})");
// The activation address contains the user id, so this token leaves nothing to build it from.
const std::string kWithoutUserId = UnsignedJwt(R"({"isMinor":true,"parentVerified":true})");

// Pastes the token in without JSON escaping, so it must not contain quotes or backslashes. A token
// t with 100 gives {"access_token":"t","expires_in":100}.
std::string TokenAnswer(const std::string& token, int expiresIn = 3600)
{
    return R"({"access_token":")" + token + R"(","expires_in":)" + std::to_string(expiresIn) + "}";
}

// One scripted reply. Path is not matched against the request: answers go out strictly in order,
// and Path tells the reader which request an answer is meant for. The login cases compare the
// received paths separately.
struct Answer
{
    std::string Path;
    int Status;
    std::string Body;
};

struct Received
{
    std::string Path;
    std::string Authorization;
    httplib::Params Params;
    std::string Body;
};

// The kid-safe service as a script: each request takes the next answer (404 when the script has ended).
class KidSafeScript
{
public:
    explicit KidSafeScript(std::vector<Answer> answers) : m_answers(answers.begin(), answers.end()) {}

    void Respond(const httplib::Request& request, httplib::Response& response)
    {
        // The server calls this while the test's own thread may be reading the received list, so
        // both sides take the lock.
        std::lock_guard guard(m_lock);
        // Recorded before the script is consulted, so a request beyond its end gets a 404 and
        // still shows up in the list of paths.
        m_received.push_back({request.path, request.get_header_value("Authorization"), request.params, request.body});
        if (m_answers.empty())
        {
            response.status = 404;
            return;
        }
        const Answer answer = m_answers.front();
        m_answers.pop_front();
        response.status = answer.Status;
        response.set_content(answer.Body, "application/json");
    }
    // Returns a copy made under the lock, so the caller can go through it while the server goes on
    // recording.
    [[nodiscard]] std::vector<Received> Received_() const
    {
        std::lock_guard guard(m_lock);
        return m_received;
    }

private:
    mutable std::mutex m_lock;
    std::deque<Answer> m_answers;
    std::vector<Received> m_received;
};

class SuperAwesomeLoginTest : public Testing::WebLoginFixture
{
protected:
    struct Service
    {
        explicit Service(SuperAwesomeLoginTest& test, std::vector<Answer> answers)
            : Script(std::move(answers)), Server(test.m_certificate.CertFile(), test.m_certificate.KeyFile(),
                                                 [this](const httplib::Request& request, httplib::Response& response)
                                                 { Script.Respond(request, response); })
        {
        }
        // Declared before Server because the handler uses it: members are destroyed in reverse
        // order, so the server goes first and no request can reach a destroyed script. The handler
        // also captures this, so a Service has to stay where it was built.
        KidSafeScript Script;
        LoopbackServer Server;
    };

    // Shares m_keys and the hand-run queue with the fixture, so a test can change the key and
    // decides when queued work runs.
    SuperAwesomeAuthProvider Provider(const LoopbackServer& server, std::int64_t timeoutMs = 18000)
    {
        SuperAwesomeEnvironment environment;
        environment.Hosts = Hosts(server);
        environment.SsoAuthKey = kSsoKey;
        environment.TextKeys = m_keys;
        environment.Queue = &m_queue;
        return SuperAwesomeAuthProvider(kClientId, kClientSecret, timeoutMs, environment);
    }

    Outcome<AuthProviderLoginResult> Login(SuperAwesomeAuthProvider& provider, const std::string& password = kPassword)
    {
        // The options stay alive until the wait below has ended, as the provider gets only their
        // address.
        const SuperAwesomeAuthProviderOptions options(kUser, password, {"location"});
        auto outcome = Watch(provider.Login(&options));
        RunUntil([&] { return outcome->Completed; });
        return *outcome;
    }

    [[nodiscard]] std::string Stored() { return m_runtime.Prefs().GetString(SuperAwesomeAuthSource::CREDENTIALS_PREF); }

    // No password, token, client secret or single-sign-on credential in any log line.
    void ExpectNoSecretLogged(const std::vector<std::string>& tokens)
    {
        for (const std::string& secret : {std::string(kPassword), std::string(kClientSecret), std::string(kSsoKey)})
        {
            EXPECT_EQ(Count(secret), 0) << "logged";
        }
        for (const auto& token : tokens)
        {
            // Searches for the token from its 21st character on, so a log line that left out the
            // start is still caught. A token shorter than 20 characters would make substr throw,
            // so short ones such as "opaque" must not be passed here.
            EXPECT_EQ(Count(token.substr(20)), 0) << "a token was logged";
        }
    }
};

struct LoginCase
{
    const char* Name;
    std::vector<Answer> Answers;
    bool Succeeds;
    // Compared only when the login succeeds; failing rows set it to false.
    bool IsMinor;
    std::optional<Reason> OtherFailureReason; // none: no provider response
    std::vector<std::string> Paths;           // the requests made, in order
};

class SuperAwesomeLogin : public SuperAwesomeLoginTest, public testing::WithParamInterface<LoginCase>
{
};

TEST_P(SuperAwesomeLogin, EndsAsTheServiceAnswers)
{
    const LoginCase& row = GetParam();
    // A fresh server and script for each row, so the received list holds this row's requests
    // alone.
    Service service(*this, row.Answers);
    auto provider = Provider(service.Server);
    const auto outcome = Login(provider);
    // A refused login is still a completed future with a value; Success() tells the two apart. A
    // future that failed outright stops the test here.
    ASSERT_TRUE(outcome.Value) << outcome.Failure;
    const AuthProviderLoginResult& result = *outcome.Value;
    EXPECT_EQ(result.Success(), row.Succeeds);

    const auto received = service.Script.Received_();
    std::vector<std::string> paths;
    for (const auto& request : received)
    {
        paths.push_back(request.Path);
    }
    EXPECT_EQ(paths, row.Paths);
    // Stops the test before received[0] is read from an empty list.
    ASSERT_FALSE(received.empty());
    // The first token request: the password grant with the client's Basic header.
    const std::string basic = std::string(kClientId) + ":" + kClientSecret;
    EXPECT_EQ(received[0].Authorization, "Basic " + CoreUtil::Base64Encode({basic.begin(), basic.end()}));
    EXPECT_EQ(received[0].Params.find("grant_type")->second, "password");
    EXPECT_EQ(received[0].Params.find("username")->second, kUser);
    EXPECT_EQ(received[0].Params.find("password")->second, kPassword);

    if (row.Succeeds)
    {
        EXPECT_EQ(result.IsMinor, row.IsMinor);
        // An adult's login succeeds, but it is reported as deprecated.
        EXPECT_EQ(result.IsDeprecated, !row.IsMinor);
        EXPECT_EQ(result.AuthProviderResponse, nullptr);
        // The record must exist, must not show the password, and must open with the fixture's own
        // key and vector.
        ASSERT_FALSE(Stored().empty());
        EXPECT_EQ(Stored().find(kPassword), std::string::npos);
        const auto json = TextEncryption::DecryptText(Stored(), m_keys->Key->Key, m_keys->Key->Vector);
        ASSERT_TRUE(json);
        const auto record = SuperAwesomeAuthSource::ReadCredentials(*json);
        ASSERT_TRUE(record);
        EXPECT_EQ(record->username, kUser);
        EXPECT_EQ(record->isMinor, row.IsMinor);
        // The overload without a key must not open the record. ValueOr turns a failed decryption
        // into an empty text, so both a failure and an empty result pass.
        EXPECT_TRUE(TextEncryption::DecryptText(Stored()).ValueOr({}).empty()) << "not the build-wide key";
    }
    else
    {
        // A failed login must leave no record behind, or a later cached login would find one.
        EXPECT_TRUE(Stored().empty());
        // The cast gives null both for a missing response and for one of another type, so the next
        // check covers the two together.
        const auto* response = dynamic_cast<const SuperAwesomeAuthProviderResponse*>(result.AuthProviderResponse.get());
        EXPECT_EQ(response == nullptr, !row.OtherFailureReason.has_value());
        if (response != nullptr && row.OtherFailureReason)
        {
            EXPECT_EQ(response->OtherFailureReason, *row.OtherFailureReason);
        }
    }
    ExpectNoSecretLogged({kMinorWithLocation, kMinorWithoutPermissions, kAdult, kNotVerified});
}

const std::string kToken = "/oauth/token";
const std::string kAuthorise = "/oauth/authorise";
// The 42 is the userId claim of the minors' tokens, so a request to this path shows that the id
// was read from the token.
const std::string kActivate = "/v1/users/42/apps";

// A token that lacks the permission or the parent's verification leads to a second token request,
// then authorise. A 403 there leads to activation, where 201 and 409 both count as active and 500
// ends the login; a last token request follows. In TokenWithoutUserIdPostsNoActivation the first
// token has an id and the second has none, so the second one's id is what counts. Status 401 means
// a wrong password, while 429 and 503 mean an unreachable server. An opaque token is not refused
// at once but goes on to the second request.
INSTANTIATE_TEST_SUITE_P(
    Answers, SuperAwesomeLogin,
    testing::Values(
        LoginCase{"AdultIsDeprecated", {{kToken, 200, TokenAnswer(kAdult)}}, true, false, std::nullopt, {kToken}},
        LoginCase{
            "MinorWithLocation", {{kToken, 200, TokenAnswer(kMinorWithLocation)}}, true, true, std::nullopt, {kToken}},
        LoginCase{"MinorWithoutPermissionsIsAuthorisedByCode",
                  {{kToken, 200, TokenAnswer(kMinorWithoutPermissions)},
                   {kToken, 200, TokenAnswer(kMinorWithoutPermissions)},
                   {kAuthorise, 200, R"({"redirectUri":"https://www.example.test/astrelle-valorgrid","code":"c0de"})"},
                   {kToken, 200, TokenAnswer(kMinorWithLocation)}},
                  true,
                  true,
                  std::nullopt,
                  {kToken, kToken, kAuthorise, kToken}},
        LoginCase{"ActivatedThen201",
                  {{kToken, 200, TokenAnswer(kMinorWithoutPermissions)},
                   {kToken, 200, TokenAnswer(kMinorWithoutPermissions)},
                   {kAuthorise, 403, "{}"},
                   {kActivate, 201, "{}"},
                   {kToken, 200, TokenAnswer(kMinorWithLocation)}},
                  true,
                  true,
                  std::nullopt,
                  {kToken, kToken, kAuthorise, kActivate, kToken}},
        LoginCase{"AlreadyActive409",
                  {{kToken, 200, TokenAnswer(kMinorWithoutPermissions)},
                   {kToken, 200, TokenAnswer(kMinorWithoutPermissions)},
                   {kAuthorise, 403, "{}"},
                   {kActivate, 409, "{}"},
                   {kToken, 200, TokenAnswer(kMinorWithLocation)}},
                  true,
                  true,
                  std::nullopt,
                  {kToken, kToken, kAuthorise, kActivate, kToken}},
        LoginCase{"ActivationRefused",
                  {{kToken, 200, TokenAnswer(kMinorWithoutPermissions)},
                   {kToken, 200, TokenAnswer(kMinorWithoutPermissions)},
                   {kAuthorise, 403, "{}"},
                   {kActivate, 500, "{}"}},
                  false,
                  false,
                  std::nullopt,
                  {kToken, kToken, kAuthorise, kActivate}},
        LoginCase{"TokenWithoutUserIdPostsNoActivation",
                  {{kToken, 200, TokenAnswer(kMinorWithoutPermissions)},
                   {kToken, 200, TokenAnswer(kWithoutUserId)},
                   {kAuthorise, 403, "{}"}},
                  false,
                  false,
                  std::nullopt,
                  {kToken, kToken, kAuthorise}},
        LoginCase{"NotVerifiedEvenAfterActivation",
                  {{kToken, 200, TokenAnswer(kNotVerified)},
                   {kToken, 200, TokenAnswer(kNotVerified)},
                   {kAuthorise, 200, R"({"redirectUri":"r","code":"c"})"},
                   {kToken, 200, TokenAnswer(kNotVerified)}},
                  false,
                  false,
                  Reason::InvalidPermissions,
                  {kToken, kToken, kAuthorise, kToken}},
        LoginCase{"AuthoriseWithoutCode",
                  {{kToken, 200, TokenAnswer(kNotVerified)},
                   {kToken, 200, TokenAnswer(kNotVerified)},
                   {kAuthorise, 200, R"({"redirectUri":"r"})"}},
                  false,
                  false,
                  Reason::InvalidPermissions,
                  {kToken, kToken, kAuthorise}},
        LoginCase{"WrongPassword", {{kToken, 401, "{}"}}, false, false, Reason::InvalidUsernamePassword, {kToken}},
        LoginCase{"TooManyRequests", {{kToken, 429, "{}"}}, false, false, Reason::ServerUnreachable, {kToken}},
        LoginCase{"ServerError", {{kToken, 503, ""}}, false, false, Reason::ServerUnreachable, {kToken}},
        LoginCase{"EmptyAccessToken", {{kToken, 200, R"({"access_token":""})"}}, false, false, std::nullopt, {kToken}},
        LoginCase{"TokenAnswerIsNotJson", {{kToken, 200, "<html>"}}, false, false, std::nullopt, {kToken}},
        LoginCase{"TokenIsNotAJwt",
                  {{kToken, 200, TokenAnswer("opaque")}, {kToken, 401, "{}"}},
                  false,
                  false,
                  Reason::InvalidUsernamePassword,
                  {kToken, kToken}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SuperAwesomeLoginTest, TheActivationPathSendsTheSingleSignOnCredentialAndTheActivationBody)
{
    Service service(*this, {{kToken, 200, TokenAnswer(kMinorWithoutPermissions)},
                            {kToken, 200, TokenAnswer(kMinorWithoutPermissions)},
                            {kAuthorise, 403, "{}"},
                            {kActivate, 201, "{}"},
                            {kToken, 200, TokenAnswer(kMinorWithLocation)}});
    auto provider = Provider(service.Server);
    ASSERT_TRUE(Login(provider).Value->Success());
    const auto received = service.Script.Received_();
    // Guards the indexing below. The requests are, in order, token, token, authorise, activation
    // and token.
    ASSERT_EQ(received.size(), 5u);
    // The second token request carries the single-sign-on credential in place of the client's own
    // id and secret.
    EXPECT_EQ(received[1].Authorization, std::string("Basic ") + kSsoKey);
    // The authorise step is made in the user's name, with an access token from the answers before
    // it.
    EXPECT_EQ(received[2].Authorization, "Bearer " + kMinorWithoutPermissions);
    EXPECT_EQ(received[2].Params.find("response_type")->second, "code");
    EXPECT_EQ(received[2].Params.find("redirect_uri")->second, "https://www.example.test/astrelle-valorgrid");
    // The permissions are those the login asked for, not those the token holds.
    EXPECT_EQ(received[3].Body, R"({"appName":"astrelle-valorgrid","permissions":["location"]})");
}

TEST_F(SuperAwesomeLoginTest, AnEmptyPasswordSendsNothing)
{
    // With no answers a request would get a 404 and still be recorded, so the empty list at the
    // end proves that the login stopped before the network.
    Service service(*this, {});
    auto provider = Provider(service.Server);
    const auto outcome = Login(provider, "");
    ASSERT_TRUE(outcome.Value);
    EXPECT_FALSE(outcome.Value->Success());
    EXPECT_EQ(outcome.Value->AuthProviderResponse, nullptr);
    EXPECT_TRUE(AnyLineHas("Null credentials."));
    EXPECT_TRUE(service.Script.Received_().empty());
}

TEST_F(SuperAwesomeLoginTest, APasswordWithFormSyntaxAddsNoField)
{
    Service service(*this, {{kToken, 200, TokenAnswer(kAdult)}});
    auto provider = Provider(service.Server);
    // Sent unescaped, this would split at each & and give the server a second grant_type and a
    // field x, and %41 would turn into A. Escaped, it comes back as one password field with the
    // same characters.
    const std::string password = "a b&grant_type=authorization_code&x=%41";
    ASSERT_TRUE(Login(provider, password).Value->Success());
    const auto received = service.Script.Received_();
    // An adult's token ends the login after one request, so received[0] is the one with the
    // password.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].Params.count("grant_type"), 1u);
    EXPECT_EQ(received[0].Params.find("grant_type")->second, "password");
    EXPECT_EQ(received[0].Params.find("password")->second, password);
    EXPECT_EQ(received[0].Params.count("x"), 0u);
}

TEST_F(SuperAwesomeLoginTest, AStallEndsInATimeOut)
{
    // Declared before the responder but filled after it. The handler comes from the responder, so
    // the server must be built second; at the end the responder goes first and releases the held
    // request, without which stopping the server could wait on it.
    std::unique_ptr<LoopbackServer> server;
    const Testing::StallingResponder stall(TokenAnswer(kAdult), "application/json");
    server = std::make_unique<LoopbackServer>(m_certificate.CertFile(), m_certificate.KeyFile(), stall.Handler(),
                                              LoopbackServer::Options{.RecordedRequests = 4});
    auto provider = Provider(*server, 18000);
    const SuperAwesomeAuthProviderOptions options(kUser, kPassword, {"location"});
    auto outcome = Watch(provider.Login(&options));
    // Waits until the request has reached the server, so that the time-out is measured on a
    // request that is really being held.
    RunUntil([&] { return !server->Requests().empty(); });
    // 17 s is still inside the limit of 18,000 ms. The queue is run as well, so that a completion
    // already posted would show before the check.
    Frame(17.0);
    m_queue.RunAll();
    EXPECT_FALSE(outcome->Completed);
    // Brings the total to 19 s, past the limit.
    Frame(2.0);
    RunUntil([&] { return outcome->Completed; });
    ASSERT_TRUE(outcome->Value);
    EXPECT_FALSE(outcome->Value->Success());
    const auto* response =
        dynamic_cast<const SuperAwesomeAuthProviderResponse*>(outcome->Value->AuthProviderResponse.get());
    ASSERT_NE(response, nullptr);
    // A time-out gives the same reason as the answers 429 and 503.
    EXPECT_EQ(response->OtherFailureReason, Reason::ServerUnreachable);
    EXPECT_TRUE(AnyLineHas("Request timed out."));
}

TEST_F(SuperAwesomeLoginTest, ACredentialRequestRefreshesOnlyWithinTheSlop)
{
    // Both tokens live for 100 s. The second answer is there for the refresh.
    Service service(*this, {{kToken, 200, TokenAnswer(kMinorWithLocation, 100)},
                            {kToken, 200, TokenAnswer(kMinorWithLocation, 100)}});
    auto provider = Provider(service.Server);
    ASSERT_TRUE(Login(provider).Value->Success());
    const std::int64_t loggedInAt = m_clock->UnixMillis();

    // Sends no request: the count is still 1 further down, so this login is served from the stored
    // record, including the minor flag.
    auto cached = Watch(provider.LoginWithCachedCredentials());
    RunUntil([&] { return cached->Completed; });
    ASSERT_TRUE(cached->Value && cached->Value->Success());
    EXPECT_TRUE(cached->Value->IsMinor);
    // A reference into the result that cached owns, so cached has to outlive it.
    auto& source = *cached->Value->AuthSource;

    // 100 - 79 leaves 21 s, more than the slop of 20 s, so the token in hand is used again.
    m_clock->SetUnixMillis(loggedInAt + 79'000); // 21 s before expiry
    const auto fresh = Credentials(source);
    ASSERT_TRUE(fresh);
    // The credential is a serialised message with the token inside, not the bare token text.
    const auto proto = Token::SuperAwesomeTokenProto::ParseFrom(
        std::string_view(reinterpret_cast<const char*>(fresh->data()), fresh->size()));
    ASSERT_TRUE(proto);
    EXPECT_EQ(proto->Token, kMinorWithLocation);
    EXPECT_EQ(service.Script.Received_().size(), 1u);

    // 100 - 81 leaves 19 s, less than the slop, so the source fetches a new token and takes the
    // second answer.
    m_clock->SetUnixMillis(loggedInAt + 81'000); // 19 s before expiry
    EXPECT_TRUE(Credentials(source));
    EXPECT_EQ(service.Script.Received_().size(), 2u);
    ExpectNoSecretLogged({kMinorWithLocation});
}

TEST_F(SuperAwesomeLoginTest, LogoutLeavesTheEmptyText)
{
    Service service(*this, {{kToken, 200, TokenAnswer(kAdult)}});
    auto provider = Provider(service.Server);
    ASSERT_TRUE(Login(provider).Value->Success());
    ASSERT_FALSE(Stored().empty());
    provider.Logout();
    // Logout overwrites the record and keeps its key in the preferences, so the key's presence
    // alone does not mean that credentials exist.
    EXPECT_TRUE(m_runtime.Prefs().HasKey(SuperAwesomeAuthSource::CREDENTIALS_PREF));
    EXPECT_EQ(Stored(), "");
}

TEST_F(SuperAwesomeLoginTest, WithoutAKeyNothingIsKeptButTheLoginSucceeds)
{
    // Done before the provider is built. With no key the record is dropped instead of being
    // written in clear, and the player only loses the cached login.
    m_keys->Key.reset();
    Service service(*this, {{kToken, 200, TokenAnswer(kAdult)}});
    auto provider = Provider(service.Server);
    ASSERT_TRUE(Login(provider).Value->Success());
    EXPECT_EQ(Stored(), "");
}

struct ExpiryCase
{
    const char* Name;
    std::int64_t ExpiresIn;
    bool Later; // than now plus the slop
};

class SuperAwesomeExpiry : public testing::TestWithParam<ExpiryCase>
{
};

// The lifetime comes from the service's answer, so extreme numbers must end at a limit instead of
// overflowing. With the slop of 20 s, a lifetime of 21 s is later and one of 19 s is not.
TEST_P(SuperAwesomeExpiry, SaturatesValuesFromOutside)
{
    constexpr std::int64_t kNow = 1'700'000'000'000;
    const std::int64_t ticks = SuperAwesomeAuthSource::ExpirationTicks(kNow, GetParam().ExpiresIn);
    // Bit 62 is a mark on top of the tick count, and it must survive the extreme inputs too.
    EXPECT_NE(ticks & (std::int64_t{1} << 62), 0) << "marked UTC";
    EXPECT_EQ(SuperAwesomeAuthSource::IsLaterThan(ticks, kNow, 20), GetParam().Later);
}

INSTANTIATE_TEST_SUITE_P(Values, SuperAwesomeExpiry,
                         testing::Values(ExpiryCase{"Hour", 3600, true}, ExpiryCase{"TwentyOne", 21, true},
                                         ExpiryCase{"Nineteen", 19, false},
                                         ExpiryCase{"Huge", std::numeric_limits<std::int64_t>::max(), true},
                                         ExpiryCase{"Negative", -5, false},
                                         ExpiryCase{"HugeNegative", std::numeric_limits<std::int64_t>::min(), false}),
                         [](const auto& info) { return std::string(info.param.Name); });

// These numbers stand for a damaged or altered record and reach IsLaterThan without passing
// through ExpirationTicks. A negative value or 0 counts as expired, which leads to a refresh; the
// largest value counts as far in the future.
TEST(SuperAwesomeStoredExpiry, ANegativeOrHugeStoredValueIsPastOrFarFuture)
{
    constexpr std::int64_t kNow = 1'700'000'000'000;
    EXPECT_FALSE(SuperAwesomeAuthSource::IsLaterThan(-1, kNow, 20));
    EXPECT_FALSE(SuperAwesomeAuthSource::IsLaterThan(std::numeric_limits<std::int64_t>::min(), kNow, 20));
    EXPECT_TRUE(SuperAwesomeAuthSource::IsLaterThan(std::numeric_limits<std::int64_t>::max(), kNow, 20));
    EXPECT_FALSE(SuperAwesomeAuthSource::IsLaterThan(0, kNow, 20));
}

struct RecordCase
{
    const char* Name;
    const char* Text;
    bool Readable;
};

class SuperAwesomeRecord : public testing::TestWithParam<RecordCase>
{
};

// A text that cannot be read gives an empty optional rather than an exception or a half-filled
// record.
TEST_P(SuperAwesomeRecord, ReadsOnlyRecordsOfTheCurrentVersion)
{
    EXPECT_EQ(SuperAwesomeAuthSource::ReadCredentials(GetParam().Text).has_value(), GetParam().Readable);
}

// The current row leaves out several members, so only the version has to match. A version of the
// wrong type is refused, not converted. 4294967297 is 2^32 + 1, which would become 1 if it were
// cut to 32 bits and pass for the current version, so the range has to be checked first.
INSTANTIATE_TEST_SUITE_P(
    Texts, SuperAwesomeRecord,
    testing::Values(RecordCase{"Current", R"({"formatVersion":1,"username":"u","expirationTime":5})", true},
                    RecordCase{"OtherVersion", R"({"formatVersion":2,"username":"u"})", false},
                    RecordCase{"Empty", "", false}, RecordCase{"Truncated", R"({"formatVersion":1,"user)", false},
                    RecordCase{"WrongType", R"({"formatVersion":"1"})", false}, RecordCase{"NotAnObject", "[1]", false},
                    RecordCase{"TooLargeVersion", R"({"formatVersion":4294967297})", false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(SuperAwesomeRecordForm, WritesTheMembersInOrder)
{
    // Only the username is set, so the expected text also pins the defaults, among them the format
    // version 1 that ReadCredentials asks for.
    SuperAwesomeAuthSource::Credentials record;
    record.username = "u";
    EXPECT_EQ(
        NativeUtil::JsonPayload::Write(record),
        R"({"formatVersion":1,"username":"u","password":"","accessToken":"","expirationTime":0,"isMinor":false})");
}

struct ClaimsCase
{
    const char* Name;
    std::string Token;
    // When false, the fields after it are not compared.
    bool Parsed;
    std::string UserId;
    bool IsMinor;
    bool IsParentVerified;
    std::vector<std::string> Permissions;
};

class SuperAwesomeClaims : public testing::TestWithParam<ClaimsCase>
{
};

// Separates a token that cannot be read, which gives no value, from one with missing or mistyped
// claims, which gives a value with those claims left at their defaults.
TEST_P(SuperAwesomeClaims, ReadsTheClaimsOfTheRightType)
{
    const ClaimsCase& row = GetParam();
    const auto token = SuperAwesomeParsedToken::FromJWT(row.Token);
    ASSERT_EQ(token.has_value(), row.Parsed);
    if (token)
    {
        EXPECT_EQ(token->UserId, row.UserId);
        EXPECT_EQ(token->IsMinor, row.IsMinor);
        EXPECT_EQ(token->IsParentVerified, row.IsParentVerified);
        EXPECT_EQ(token->Permissions, row.Permissions);
    }
}

// The numeric userId 42 becomes the text "42", while the string "42" and the fraction 4.5 are
// ignored. In a mixed permission list the strings alone are kept, so [1,"a",null] gives a. A
// payload that is valid JSON but no object still parses, with no claims set.
INSTANTIATE_TEST_SUITE_P(
    Tokens, SuperAwesomeClaims,
    testing::Values(
        ClaimsCase{"Full", kMinorWithLocation, true, "42", true, true, {"location"}},
        ClaimsCase{"OnePart", "abc", false, "", false, false, {}},
        ClaimsCase{"NotBase64Url", "a.!!!!.c", false, "", false, false, {}},
        ClaimsCase{"NotJson", UnsignedJwt("nope"), false, "", false, false, {}},
        ClaimsCase{"NotAnObject", UnsignedJwt("[1,2]"), true, "", false, false, {}},
        ClaimsCase{"WrongTypes",
                   UnsignedJwt(R"({"userId":"42","isMinor":1,"parentVerified":"yes","appPermissions":[1,"a",null]})"),
                   true,
                   "",
                   false,
                   false,
                   {"a"}},
        ClaimsCase{"FractionalUserId", UnsignedJwt(R"({"userId":4.5})"), true, "", false, false, {}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(SuperAwesomeUtil, BuildsTheRegistrationAndForgotPasswordAddresses)
{
    RegistrationUrlOptions options("k");
    options.RequiredPermissions = {"location", "camera"};
    // 1 January 2010 is 14,610 days after the start of 1970, and 14,610 x 86,400,000 ms gives the
    // 1262304000000 in the address.
    options.DateOfBirth = 2010y / January / 1;
    EXPECT_EQ(SuperAwesomeUtil::GetRegistrationUrl("https://r.test/register", options),
              "https://r.test/register?clientId=k&automaticActivation=true&skipRedirect=true&hideSignIn=true"
              "&permissionsToRequest=location,camera&dob=1262304000000");

    // Without permissions or a birth date their parameters are left out, not sent empty.
    RegistrationUrlOptions plain("k");
    EXPECT_EQ(SuperAwesomeUtil::GetRegistrationUrl("b", plain),
              "b?clientId=k&automaticActivation=true&skipRedirect=true&hideSignIn=true");
    // One day before the start of 1970 would give a negative number of milliseconds, so the
    // parameter is dropped.
    plain.DateOfBirth = 1969y / December / 31;
    EXPECT_EQ(SuperAwesomeUtil::GetRegistrationUrl("b", plain).find("dob"), std::string::npos);

    EXPECT_EQ(SuperAwesomeUtil::GetForgotPasswordUrl("f", ForgotPasswordUrlOptions("k")), "f?clientId=k");
}

// The arguments are the minor flag, the permissions required and those granted. A minor needs each
// required one, so location alone does not cover location and camera; extra grants and their order
// do not matter. An adult passes without a grant.
TEST(SuperAwesomeUtil, ChecksPermissionsOnlyForMinors)
{
    EXPECT_TRUE(SuperAwesomeUtil::CheckPermissions(true, {}, {}));
    EXPECT_TRUE(SuperAwesomeUtil::CheckPermissions(false, {"location"}, {}));
    EXPECT_FALSE(SuperAwesomeUtil::CheckPermissions(true, {"location"}, {}));
    EXPECT_FALSE(SuperAwesomeUtil::CheckPermissions(true, {"location", "camera"}, {"location"}));
    EXPECT_TRUE(SuperAwesomeUtil::CheckPermissions(true, {"location"}, {"camera", "location"}));
}

} // namespace
} // namespace Corvane::Platform::Auth
