// The age gate, the kid-safe login and the Apple login against the fake web side itself (plugin/fakegame/web): the
// requests it answers, the tokens it issues and the fake session's acceptance of them.
#include "login/auth/AuthException.h"
#include "login/auth/TextEncryption.h"
#include "login/providers/AgeGate.h"
#include "login/providers/AppleAuthProvider.h"
#include "login/providers/SuperAwesomeAuthProvider.h"
#include "login/tests/WebLoginFixture.h"
#include "plugin/fakegame/FakeAccountStore.h"
#include "plugin/fakegame/web/FakeAppleAuthService.h"
#include "plugin/fakegame/web/FakeKidSafeService.h"
#include "plugin/fakegame/web/FakeWebServer.h"
#include "protocol/login/AuthTokens.msg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace Corvane::Platform::Auth
{
namespace
{

using namespace std::chrono;
using Ruvadi::Plugin::FakeGame::FakeAccountStore;
using Ruvadi::Plugin::FakeGame::FakeAppleAuthService;
using Ruvadi::Plugin::FakeGame::FakeKidSafeService;
using Ruvadi::Plugin::FakeGame::FakeLoginOutcome;
using Ruvadi::Plugin::FakeGame::FakeWebAnswer;
using Ruvadi::Plugin::FakeGame::FakeWebServer;
using Testing::FakeDeviceManager;
using Testing::Outcome;
using Testing::Watch;
using Reason = SuperAwesomeFailureReason;
using Kid = FakeKidSafeService;
using RequestLines = std::vector<std::string>;

// SetUp registers these three with the fake and KidSafe() gives the same three to the provider, so
// client checks pass unless a test changes one side.
constexpr const char* kClientId = "astrelle-valorgrid";
constexpr const char* kClientSecret = "Zq81clientsecretZq81clientsecret";
constexpr const char* kSsoKey = "c3NvLWNsaWVudDpzc28tc2VjcmV0LXNzby1zZWNyZXQtc3Nv";
// The ManualClock's start: 2023-11-14 22:13:20 UTC.
constexpr std::int64_t kNowSeconds = 1'700'000'000;

// Expected request lines must match the fake's text exactly, method, path and status. The status
// is the HTTP one: a refusal carried in the body still shows as 200.
const std::string kToken = "fake web: POST /oauth/token -> 200";
const std::string kAuthorise403 = "fake web: POST /oauth/authorise -> 403";

// Puts the providers, the fake web server and the fake session in one process on one clock. The
// server and SessionAnswer share m_accounts, so a token issued over HTTPS can be checked, or
// revoked, directly in the store.
class WebServicesEndToEnd : public Testing::WebLoginFixture
{
protected:
    // A fatal assertion here skips the test body, but TearDown still runs, so TearDown has to cope
    // with an m_web that was never set.
    void SetUp() override
    {
        WebLoginFixture::SetUp();
        // Clears what an earlier run with the same process id may have left, so the server starts
        // from an empty folder.
        std::filesystem::remove_all(m_folder);
        auto web = FakeWebServer::Start(m_folder.string(), m_accounts);
        ASSERT_TRUE(web) << web.Error().Message;
        m_web = std::move(*web);
        m_web->KidSafe().SetClient({kClientId, kClientSecret, kSsoKey});
        // Every login web call trusts the fake's certificate of this start.
        m_trust.Dispose();
        // The right side is evaluated before the assignment touches m_trust. Without the Dispose
        // above, the new setting would be put in place while the base fixture's was still in
        // force.
        m_trust = Ruvadi::Core::Singleton<ILoginWebSettings>::Temp(std::make_shared<LoginWebSettings>(m_web->CaFile()));
        // Two of the four entries are URLs with a scheme and two are bare host names. All lead to
        // the one fake server, which tells the services apart by path.
        m_hosts.KidSafeApiUrl = "https://" + m_web->Host();
        m_hosts.MakerPublicWebHost = m_web->Host();
        m_hosts.AppleAuthorizationUrl = "https://" + m_web->Host();
        m_hosts.MakerSignInWebHost = m_web->Host();
    }
    void TearDown() override
    {
        // The server goes before its folder, so nothing is still using the files when they are
        // removed.
        m_web.reset();
        std::error_code ignored;
        // The overload with an error code does not throw, so a failed clean-up cannot fail the
        // test.
        std::filesystem::remove_all(m_folder, ignored);
    }

    // The provider shares m_keys, which lets a test decrypt what it stored, and holds a plain
    // pointer to m_queue, so it must not outlive the fixture.
    SuperAwesomeAuthProvider KidSafe(std::int64_t timeoutMs = 18000)
    {
        SuperAwesomeEnvironment environment;
        environment.Hosts = m_hosts;
        environment.SsoAuthKey = kSsoKey;
        environment.TextKeys = m_keys;
        environment.Queue = &m_queue;
        return SuperAwesomeAuthProvider(kClientId, kClientSecret, timeoutMs, environment);
    }

    // Drives the login to its end and returns a copy of the outcome. RunUntil gives up after its
    // frame bound, so a login that never ends comes back with Completed false instead of hanging.
    // The frames do not move the clock, so a login uses up none of a token's lifetime.
    Outcome<AuthProviderLoginResult> Login(IAuthProvider& provider, const IAuthProviderOptions* options)
    {
        auto outcome = Watch(provider.Login(options));
        RunUntil([&] { return outcome->Completed; });
        return *outcome;
    }

    // The fake session's answer to the credential bytes of the provider.
    FakeLoginOutcome SessionAnswer(std::string_view providerId, const std::optional<std::vector<std::uint8_t>>& bytes)
    {
        // A missing credential counts as Refused, so a test that expects Refused should first make
        // sure that it holds a credential.
        if (!bytes)
            return FakeLoginOutcome::Refused;
        return m_accounts->Login(providerId, std::string(bytes->begin(), bytes->end()), false).Outcome;
    }

    // The raw preference text, still encrypted; empty is what the tests expect after a failed
    // login.
    [[nodiscard]] std::string StoredKidSafeText()
    {
        return m_runtime.Prefs().GetString(SuperAwesomeAuthSource::CREDENTIALS_PREF);
    }

    // No password, client secret, single-sign-on credential, or token or code the fake issued in any log line.
    void ExpectNoSecretLogged(const std::vector<std::string>& passwords)
    {
        // Call this last in a test, since it judges the log lines written up to that point.
        for (const auto& secret : passwords)
            EXPECT_EQ(Count(secret), 0) << "a password was logged";
        EXPECT_EQ(Count(kClientSecret), 0);
        EXPECT_EQ(Count(kSsoKey), 0);
        // Looks for the second half of each issued value, which also finds a log line that holds
        // just its tail. A value of 40 characters is searched for from its 21st on.
        for (const auto& issued : m_web->KidSafe().IssuedSecrets())
            EXPECT_EQ(Count(issued.substr(issued.size() / 2)), 0) << "an issued token or code was logged";
    }

    // The process id in the name keeps test processes that run at the same time out of each
    // other's folders.
    std::filesystem::path m_folder =
        std::filesystem::temp_directory_path() / ("ruvadi_web_services_e2e_" + std::to_string(::getpid()));
    // Counts the store's secrets: the first is "issued-secret-1", which the Apple tests name
    // literally. It is declared before m_accounts so that it is initialised before the store can
    // call the lambda.
    int m_issued = 0;
    // The store reads the fixture's manual clock, so advancing that clock also ages the tokens it
    // judges.
    std::shared_ptr<FakeAccountStore> m_accounts = FakeAccountStore::Open(
        {}, *m_clock, "api-key", [this] { return "issued-secret-" + std::to_string(++m_issued); });
    std::unique_ptr<FakeWebServer> m_web;
    WebServiceHosts m_hosts;
};

// One sign-in with the answers scripted for it and the result expected. IsMinor is checked just
// for rows that succeed, and OtherFailureReason just for rows that fail.
struct KidSafeCase
{
    const char* Name;
    std::string_view User;
    std::string_view Password;
    // Pairs of a path and the one answer scripted for it; requests to other paths get the fake's
    // own answers.
    std::vector<std::pair<std::string, FakeWebAnswer>> Scripts;
    bool Succeeds;
    bool IsMinor;
    std::optional<Reason> OtherFailureReason; // none: no provider response
    RequestLines Requests;                    // the fake's lines, in order
};

class KidSafeOnTheFake : public WebServicesEndToEnd, public testing::WithParamInterface<KidSafeCase>
{
};

// Checks a row from four sides: the result, the requests sent, the text stored and the log.
TEST_P(KidSafeOnTheFake, SignsInAsTheFakeAnswers)
{
    const auto& row = GetParam();
    // Scripted before the login starts, so that the first request already meets them.
    for (const auto& [path, answer] : row.Scripts)
        m_web->Script(path, {answer});
    auto provider = KidSafe();
    const SuperAwesomeAuthProviderOptions options(std::string(row.User), std::string(row.Password), {"location"});
    const auto outcome = Login(provider, &options);
    // A refused sign-in still completes with a value, whose Success() is false. No value means
    // that the login itself failed, and the lines below could not read it.
    ASSERT_TRUE(outcome.Value) << outcome.Failure;
    EXPECT_EQ(outcome.Value->Success(), row.Succeeds);
    // Taking the lines also empties the list, so the later check for an empty list covers the
    // credential fetch alone.
    EXPECT_EQ(m_web->TakeRequestLines(), row.Requests);
    if (row.Succeeds)
    {
        EXPECT_EQ(outcome.Value->IsMinor, row.IsMinor);
        // A sign-in that is not a minor's succeeds all the same but is marked deprecated, so the
        // two flags are opposites.
        EXPECT_EQ(outcome.Value->IsDeprecated, !row.IsMinor);
        EXPECT_EQ(SessionAnswer("super_awesome", Credentials(*outcome.Value->AuthSource)),
                  FakeLoginOutcome::Authorized);
        EXPECT_TRUE(m_web->TakeRequestLines().empty()) << "the fresh token is handed on as it is";
        const std::string stored = StoredKidSafeText();
        // The password must not be readable in the stored text; decrypting with the fixture's key
        // and vector then shows that the text is a real record of this user.
        EXPECT_EQ(stored.find(row.Password), std::string::npos);
        const auto record = TextEncryption::DecryptText(stored, m_keys->Key->Key, m_keys->Key->Vector);
        ASSERT_TRUE(record);
        EXPECT_EQ(SuperAwesomeAuthSource::ReadCredentials(*record)->username, row.User);
    }
    else
    {
        // A failed sign-in must leave nothing behind for a later cached login.
        EXPECT_TRUE(StoredKidSafeText().empty());
        // The cast gives null both for no response and for a response of another type, and rows
        // without a reason accept either.
        const auto* response =
            dynamic_cast<const SuperAwesomeAuthProviderResponse*>(outcome.Value->AuthProviderResponse.get());
        EXPECT_EQ(response == nullptr, !row.OtherFailureReason.has_value());
        // The expectation above does not stop the test on a mismatch, so both sides are checked
        // again before they are read.
        if (response != nullptr && row.OtherFailureReason)
        {
            EXPECT_EQ(response->OtherFailureReason, *row.OtherFailureReason);
        }
    }
    ExpectNoSecretLogged({std::string(row.Password)});
}

// A token with app permissions ends the login after one request. Without them the provider asks
// for a second token and posts to authorise. If that gives 200, the code is traded in a third
// token request; if 403, the app is activated first. An activation answer of 201 or 409 leads on
// to the last token, while 403 ends the login with no provider response. On the first token
// request, 400 and 401 give InvalidUsernamePassword, 429 and 500 give ServerUnreachable, and an
// unparsable 200 gives no response.
INSTANTIATE_TEST_SUITE_P(
    Rows, KidSafeOnTheFake,
    testing::Values(
        KidSafeCase{"FixtureChild", Kid::kChildUser, Kid::kChildPassword, {}, true, true, std::nullopt, {kToken}},
        KidSafeCase{"AdultIsDeprecated", Kid::kAdultUser, Kid::kAdultPassword, {}, true, false, std::nullopt, {kToken}},
        KidSafeCase{"InactiveChildIsActivated",
                    Kid::kInactiveChildUser,
                    Kid::kInactiveChildPassword,
                    {},
                    true,
                    true,
                    std::nullopt,
                    {kToken, kToken, kAuthorise403, "fake web: POST /v1/users/1004/apps -> 201", kToken}},
        KidSafeCase{"ActiveChildMeetsTheConflict",
                    Kid::kChildUser,
                    Kid::kChildPassword,
                    {{FakeWebServer::kKidSafeTokenPath, FakeWebAnswer::WithStatus(Kid::kTokenWithoutAppPermissions)},
                     {FakeWebServer::kKidSafeAuthorisePath, FakeWebAnswer::WithHttpStatus(403)}},
                    true,
                    true,
                    std::nullopt,
                    {kToken, kToken, kAuthorise403, "fake web: POST /v1/users/1001/apps -> 409", kToken}},
        KidSafeCase{"UnverifiedChildTradesItsCodeAndIsRefused",
                    Kid::kUnverifiedChildUser,
                    Kid::kUnverifiedChildPassword,
                    {},
                    false,
                    false,
                    Reason::InvalidPermissions,
                    {kToken, kToken, "fake web: POST /oauth/authorise -> 200", kToken}},
        KidSafeCase{"WrongPassword",
                    Kid::kChildUser,
                    "not-the-password",
                    {},
                    false,
                    false,
                    Reason::InvalidUsernamePassword,
                    {"fake web: POST /oauth/token -> 401"}},
        KidSafeCase{"Status400",
                    Kid::kChildUser,
                    Kid::kChildPassword,
                    {{FakeWebServer::kKidSafeTokenPath, FakeWebAnswer::WithHttpStatus(400)}},
                    false,
                    false,
                    Reason::InvalidUsernamePassword,
                    {"fake web: POST /oauth/token -> 400"}},
        KidSafeCase{"TooManyRequests",
                    Kid::kChildUser,
                    Kid::kChildPassword,
                    {{FakeWebServer::kKidSafeTokenPath, FakeWebAnswer::WithHttpStatus(429)}},
                    false,
                    false,
                    Reason::ServerUnreachable,
                    {"fake web: POST /oauth/token -> 429"}},
        KidSafeCase{"ServerError",
                    Kid::kChildUser,
                    Kid::kChildPassword,
                    {{FakeWebServer::kKidSafeTokenPath, FakeWebAnswer::WithFault(FakeWebAnswer::Fault::HttpError)}},
                    false,
                    false,
                    Reason::ServerUnreachable,
                    {"fake web: POST /oauth/token -> 500"}},
        KidSafeCase{"Unparsable",
                    Kid::kChildUser,
                    Kid::kChildPassword,
                    {{FakeWebServer::kKidSafeTokenPath, FakeWebAnswer::WithFault(FakeWebAnswer::Fault::Unparsable)}},
                    false,
                    false,
                    std::nullopt,
                    {kToken}},
        KidSafeCase{"ForbiddenAuthorisationThenRefusedActivation",
                    Kid::kChildUser,
                    Kid::kChildPassword,
                    {{FakeWebServer::kKidSafeTokenPath, FakeWebAnswer::WithStatus(Kid::kTokenWithoutAppPermissions)},
                     {FakeWebServer::kKidSafeAuthorisePath, FakeWebAnswer::WithHttpStatus(403)},
                     {FakeWebServer::kKidSafeActivatePath, FakeWebAnswer::WithHttpStatus(403)}},
                    false,
                    false,
                    std::nullopt,
                    {kToken, kToken, kAuthorise403, "fake web: POST /v1/users/1001/apps -> 403"}}),
    [](const auto& info) { return std::string(info.param.Name); });

// The fake expects another single-sign-on key than the provider sends. The password request still
// passes, as it does not depend on that key; the second token request gets 401, and the login
// fails before it reaches authorise.
TEST_F(WebServicesEndToEnd, TheActivationPathNeedsTheSingleSignOnCredentialTheBuildHolds)
{
    // Replaces the client registered in SetUp; id and secret stay the same, so the key is the one
    // difference.
    m_web->KidSafe().SetClient({kClientId, kClientSecret, "b3KfLOIse6CxSIjkjR=="});
    auto provider = KidSafe();
    const SuperAwesomeAuthProviderOptions options(std::string(Kid::kInactiveChildUser),
                                                  std::string(Kid::kInactiveChildPassword), {"location"});
    const auto outcome = Login(provider, &options);
    ASSERT_TRUE(outcome.Value);
    EXPECT_FALSE(outcome.Value->Success());
    EXPECT_EQ(m_web->TakeRequestLines(), (RequestLines{kToken, "fake web: POST /oauth/token -> 401"}))
        << "the second token request carries the single-sign-on credential";
}

// Walks one token over its lifetime: still used at 21 s before expiry, replaced at 19 s, refused 1
// s after. Waiting frames leave the clock alone, so these distances are exact.
TEST_F(WebServicesEndToEnd, ATokenNearItsExpiryIsRenewedAndTheFakeSessionRefusesTheExpiredOne)
{
    auto provider = KidSafe();
    const SuperAwesomeAuthProviderOptions options(std::string(Kid::kChildUser), std::string(Kid::kChildPassword),
                                                  {"location"});
    const auto outcome = Login(provider, &options);
    ASSERT_TRUE(outcome.Value && outcome.Value->Success());
    const auto first = Credentials(*outcome.Value->AuthSource);
    (void)m_web->TakeRequestLines();

    // 21 s before the expiry the stored token still serves; 19 s before, inside the slop, a new one is asked for.
    m_clock->Advance(static_cast<double>(Kid::kTokenLifetimeSeconds - 21));
    // The same bytes and no request together show that the stored token was used again.
    EXPECT_EQ(Credentials(*outcome.Value->AuthSource), first);
    EXPECT_TRUE(m_web->TakeRequestLines().empty());
    // Goes from 21 s to 19 s before expiry, which crosses the renewal limit between the two.
    m_clock->Advance(2.0);
    const auto renewed = Credentials(*outcome.Value->AuthSource);
    // Renewal costs a single token request, with no new authorisation or activation.
    EXPECT_EQ(m_web->TakeRequestLines(), RequestLines{kToken});
    ASSERT_TRUE(renewed);
    EXPECT_NE(renewed, first);

    // 19 s were left, so 20 s more puts the first token 1 s past its expiry, while the renewed one
    // is just 20 s old.
    m_clock->Advance(20.0);
    EXPECT_EQ(SessionAnswer("super_awesome", first), FakeLoginOutcome::Refused) << "expired by the fake's clock";
    EXPECT_EQ(SessionAnswer("super_awesome", renewed), FakeLoginOutcome::Authorized);
    ExpectNoSecretLogged({std::string(Kid::kChildPassword)});
}

// Covers the query sent, the answer read and the guard against a second query.
TEST_F(WebServicesEndToEnd, TheAgeGateReadsTheFakesAnswerAndTheDobArrivesDecoded)
{
    // The device reports "US" while the fake answers "NL", so the country checked below shows
    // which of the two the gate used.
    FakeDeviceManager device;
    // 2026-12-27 10:30:05 on the device: the query asks about a child born a year before.
    AgeGate gate(device, 90000, m_hosts,
                 [] { return local_days{2026y / December / 27} + hours{10} + minutes{30} + seconds{5}; });
    gate.InitializeAgeGate();
    // Also stops at the failure line in the log, so a failed query ends the wait at once instead
    // of using up the frame bound.
    RunUntil([&] { return gate.IsInitialized() || AnyLineHas("Request failed."); });
    // The same day and time one year earlier, month first. The slashes, the space and the colons
    // have to survive the encoding of the query string.
    EXPECT_EQ(m_web->KidSafe().LastDob(), "12/27/2025 10:30:05");
    EXPECT_EQ(gate.CountryCode(), "NL");
    EXPECT_EQ(gate.MinimumAge(), 16);
    EXPECT_EQ(m_web->TakeRequestLines(), RequestLines{"fake web: GET /v1/countries/child-age -> 200"});
    gate.InitializeAgeGate();
    // There is no condition to wait for when nothing should happen, so a fixed number of frames
    // gives a wrongly sent request the chance to show up.
    for (int frame = 0; frame < 10; ++frame)
    {
        Frame(0);
        m_queue.RunAll();
    }
    EXPECT_TRUE(m_web->TakeRequestLines().empty()) << "a second initialisation sends nothing";
}

TEST_F(WebServicesEndToEnd, AnErrorAnswerOfTheChildAgeQueryFallsBackToTheDevice)
{
    m_web->Script(FakeWebServer::kKidSafeChildAgePath, {FakeWebAnswer::WithStatus(1, true)});
    FakeDeviceManager device;
    AgeGate gate(device, 90000, m_hosts);
    gate.InitializeAgeGate();
    // Waits for the log line because IsInitialized stays false on this path.
    RunUntil([&] { return AnyLineHas("Request failed."); });
    EXPECT_FALSE(gate.IsInitialized());
    // Both values are still usable without an answer: the country comes from the device and the
    // age from the gate's constant.
    EXPECT_EQ(gate.CountryCode(), "US");
    EXPECT_EQ(gate.MinimumAge(), AgeGate::DEFAULT_MINIMUM_AGE);
}

class AppleOnTheFake : public WebServicesEndToEnd
{
protected:
    // The callback stands in for the sign-in page and answers at once with the posted text. It
    // holds its own copy, since the provider calls it after this method has returned.
    AppleAuthProvider Apple(std::string posted)
    {
        AppleEnvironment environment;
        environment.Hosts = m_hosts;
        environment.TextKeys = m_keys;
        environment.Queue = &m_queue;
        return AppleAuthProvider(
            m_web->Host() + "/plfe", "x",
            [posted](const std::string&) { return Promises::PromiseUtil::GetSucceededFuture(posted); }, environment);
    }
    // Logs in from the stored session and fetches its credential. None means that the login did
    // not complete or was refused.
    std::optional<std::vector<std::uint8_t>> CachedCredential(AppleAuthProvider& provider)
    {
        auto cached = Watch(provider.LoginWithCachedCredentials());
        RunUntil([&] { return cached->Completed; });
        if (!cached->Value || !cached->Value->Success())
            return std::nullopt;
        return Credentials(*cached->Value->AuthSource);
    }
    // The form text that the sign-in posts back, with an id token valid for 600 s from the clock's
    // start.
    const std::string m_posted =
        "code=apple-code&id_token=" + FakeAppleAuthService::MakeIdToken("apple-user-1", kNowSeconds + 600);
};

// Follows one session token from the exchange through validation and the session's acceptance to
// its revocation.
TEST_F(AppleOnTheFake, ExchangesTheSignInAndTheFakeSessionAcceptsTheSessionTokenUntilRevoked)
{
    auto provider = Apple(m_posted);
    const auto outcome = Login(provider, nullptr);
    ASSERT_TRUE(outcome.Value && outcome.Value->Success());
    EXPECT_EQ(m_web->TakeRequestLines(), RequestLines{"fake web: POST /plfe/apple-auth/auth -> 200"});

    // The cached login asks the front end to validate the stored token and does not repeat the
    // exchange.
    const auto credential = CachedCredential(provider);
    EXPECT_EQ(m_web->TakeRequestLines(), RequestLines{"fake web: POST /plfe/apple-auth/validate -> 200"});
    ASSERT_TRUE(credential);
    EXPECT_EQ(SessionAnswer("apple", credential), FakeLoginOutcome::Authorized);
    // The store's secret source made the session token.
    EXPECT_EQ(Count("issued-secret-1"), 0);

    // The name is that of the first secret the store made, so the assertion also proves that the
    // exchange issued exactly that token.
    ASSERT_TRUE(m_accounts->RevokeWebToken("issued-secret-1"));
    // The bytes are those accepted above; the store's state alone has changed.
    EXPECT_EQ(SessionAnswer("apple", credential), FakeLoginOutcome::Refused);
    EXPECT_FALSE(CachedCredential(provider)) << "the front end no longer confirms it";
}

// Three ways to fail, and none may leave a token in the store.
TEST_F(AppleOnTheFake, AnExpiredIdTokenOrAServerErrorFailsTheLogin)
{
    // The token expires at the very second the clock shows, which already counts as expired.
    auto expired = Apple("code=c&id_token=" + FakeAppleAuthService::MakeIdToken("apple-user-1", kNowSeconds));
    EXPECT_FALSE(Login(expired, nullptr).Value->Success());
    // This answer fails through the status in its body, so its request line still reads 200,
    // unlike the 502 below.
    m_web->Script(FakeWebServer::kAppleAuthPath, {FakeWebAnswer::WithStatus(3)});
    auto scripted = Apple(m_posted);
    EXPECT_FALSE(Login(scripted, nullptr).Value->Success());
    m_web->Script(FakeWebServer::kAppleAuthPath, {FakeWebAnswer::WithHttpStatus(502)});
    EXPECT_FALSE(Login(scripted, nullptr).Value->Success());
    EXPECT_EQ(m_web->TakeRequestLines(), (RequestLines{"fake web: POST /plfe/apple-auth/auth -> 200",
                                                       "fake web: POST /plfe/apple-auth/auth -> 200",
                                                       "fake web: POST /plfe/apple-auth/auth -> 502"}));
    // Unknown, not revoked or expired: the store never issued a first secret.
    EXPECT_EQ(m_accounts->CheckWebToken("apple", "issued-secret-1").State,
              Ruvadi::Plugin::FakeGame::FakeWebTokenState::Unknown);
}

} // namespace
} // namespace Corvane::Platform::Auth
