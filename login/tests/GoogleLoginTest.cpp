/*
 * Drives the Google login along its two paths. On the Android path the provider, its source and
 * the sign-in service talk to a scripted fake behind the bridge, and the tests compare the ordered
 * requests, the log and the token sent. On the editor path the source posts a refresh grant to a
 * local HTTPS server, with the credentials file and host supplied by a plug-in put in place for
 * the test. Work is queued on both paths, so results are read only after Pump or after ticking the
 * editor runtime.
 */
#include "engine/loopback/LoopbackCertificate.h"
#include "engine/loopback/LoopbackServer.h"
#include "engine/loopback/RequestCapture.h"
#include "login/auth/LoginWebSettings.h"
#include "login/providers/CorvaneAuthPlugin.h"
#include "login/providers/CorvaneRcUtil.h"
#include "login/providers/GoogleAuthProvider.h"
#include "login/providers/GoogleAuthSource.h"
#include "login/providers/GoogleIdTokenUtil.h"
#include "login/tests/ProviderFakes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

namespace Corvane::Platform::Auth
{
namespace
{

using testing::ElementsAre;
using Testing::Outcome;
using Testing::SignInAnswer;
using Testing::Watch;

using Credential = std::optional<std::vector<std::uint8_t>>;
using Ruvadi::Engine::Loopback::LoopbackCertificate;
using Ruvadi::Engine::Loopback::LoopbackServer;
using Ruvadi::Engine::Loopback::RequestCapture;

class GoogleLoginTest : public Testing::ProviderFixture
{
protected:
    // Built on first use, because construction already sends configureSignIn and a test may have
    // to prepare the bridge before that. If the constructor throws, m_provider stays empty and the
    // next call tries again.
    GoogleAuthProvider& Provider()
    {
        if (!m_provider)
        {
            m_provider = std::make_unique<GoogleAuthProvider>("client-id.apps", "", m_signInServices, m_queue);
        }
        return *m_provider;
    }

    std::shared_ptr<Outcome<AuthProviderLoginResult>> Login()
    {
        auto outcome = Watch(Provider().Login(nullptr));
        Pump();
        return outcome;
    }

    // The credential the source hands the plug-in, after the queue ran.
    std::shared_ptr<std::optional<Credential>> AskCredentials(Mirrin::IAuthSource& source)
    {
        // Shared with the callback, so it stays valid however late the answer comes. The outer
        // optional tells whether the callback ran, the inner one whether it brought a credential.
        auto delivered = std::make_shared<std::optional<Credential>>();
        source.GetCredentials([delivered](Credential credential) { *delivered = std::move(credential); });
        EXPECT_FALSE(delivered->has_value()); // never inside the call
        Pump();
        return delivered;
    }

    static std::string IdTokenOf(const Credential& credential)
    {
        // No credential gives an empty text and unreadable bytes give "unparsable", so a failed
        // comparison shows which of the two happened.
        if (!credential)
        {
            return {};
        }
        const auto token = Token::GoogleToken::ParseFrom(
            std::string_view(reinterpret_cast<const char*>(credential->data()), credential->size()));
        return token ? token->IdToken : std::string("unparsable");
    }

    std::unique_ptr<GoogleAuthProvider> m_provider;
};

TEST_F(GoogleLoginTest, ConfiguresTheServiceAndStartsItsAndroidSideOnce)
{
    Provider();
    // Both providers use the same m_signInServices, so Android is initialized once but configured
    // twice, and the second configuration, with its web id, is the one left in force.
    GoogleAuthProvider second("client-id.apps", "web-id", m_signInServices, m_queue);
    const auto calls = m_android->Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].Method, "initialize");
    EXPECT_THAT(AndroidRequests(), ElementsAre("configureSignIn", "configureSignIn"));
    EXPECT_EQ(m_android->LastConfiguration(), R"({"ClientId":"client-id.apps","WebClientId":"web-id"})");
    EXPECT_EQ(Provider().Id(), "google");
}

TEST_F(GoogleLoginTest, InteractiveLoginSignsOutFirstAndCarriesTheSignedInSource)
{
    const auto login = Login();
    ASSERT_TRUE(login->Value) << login->Failure;
    ASSERT_TRUE(login->Value->Success());
    // The sign-out comes before the sign-in, so the interactive login does not start from an
    // earlier session.
    EXPECT_THAT(AndroidRequests(), ElementsAre("configureSignIn", "signOut", "signIn"));
    // A cast to a reference throws when the source has another type, so a wrong source ends the
    // test here.
    auto& source = dynamic_cast<GoogleAuthSource&>(*login->Value->AuthSource);
    EXPECT_EQ(source.AuthenticationProviderId(), "google");
    EXPECT_EQ(source.AccountName(), FakeAuthGoogleSignInApi::kFixtureEmail);
    ASSERT_TRUE(source.CurrentToken());
    EXPECT_TRUE(GoogleIdTokenUtil::IsTokenValid(source.CurrentToken()->IdToken));
}

TEST_F(GoogleLoginTest, LogoutSignsTheDeviceOut)
{
    Provider().Logout();
    EXPECT_THAT(AndroidRequests(), ElementsAre("configureSignIn", "signOut"));
}

// One answer to a manual sign-in. Success is expected in none of the rows, so only the cancel flag
// and the warning vary.
struct ManualCase
{
    const char* Name;
    SignInAnswer Answer;
    bool WasCanceled;
    const char* Warning;
};

class GoogleManualSignIn : public GoogleLoginTest, public testing::WithParamInterface<ManualCase>
{
};

TEST_P(GoogleManualSignIn, AnUnsuccessfulSignInIsAnUnsuccessfulLoginWithoutAFailedFuture)
{
    // Scripted before Login, which runs the whole exchange through Pump.
    m_android->Script("signIn", {GetParam().Answer});
    const auto login = Login();
    ASSERT_TRUE(login->Value) << login->Failure;
    EXPECT_FALSE(login->Value->Success());
    EXPECT_EQ(login->Value->WasCanceled, GetParam().WasCanceled);
    EXPECT_EQ(Count(GetParam().Warning), 1);
    // No second attempt after a manual sign-in.
    EXPECT_THAT(AndroidRequests(), ElementsAre("configureSignIn", "signOut", "signIn"));
}

// Only "Cancelled" counts as a cancel. "SignInRequired" asks for the very step that has just been
// tried, so it ends as Fail. A name the parser does not know, the empty one included, raises an
// error that the provider turns into an unsuccessful result with a warning.
INSTANTIATE_TEST_SUITE_P(
    Answers, GoogleManualSignIn,
    testing::Values(
        ManualCase{"Cancelled", SignInAnswer::WithResult("Cancelled"), true, "Google Sign in was cancelled"},
        ManualCase{"SignInRequired", SignInAnswer::WithResult("SignInRequired"), false,
                   "Google login failed with result: Fail"},
        ManualCase{"Fail", SignInAnswer::WithResult("Fail"), false, "Manual sign in failed with result Fail"},
        ManualCase{"UnnamedResult", SignInAnswer::WithResult("Bogus"), false,
                   "Google login failed with exception: Failed to parse sign in result status: Bogus"},
        ManualCase{"EmptyAnswer", SignInAnswer::WithResult(""), false,
                   "Google login failed with exception: Failed to parse sign in result status: "}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(GoogleLoginTest, AnUnansweredSignInFailsWithTheBridgeTimeOut)
{
    m_android->Script("signIn", {SignInAnswer::Nothing()});
    const auto login = Watch(Provider().Login(nullptr));
    Pump();
    // The request has gone out and no answer came, so the login must still be pending here. Once
    // the limit has passed it ends as an unsuccessful value, not as a failed future.
    EXPECT_FALSE(login->Completed);
    Frame(31.0); // past the bridge's 30-second limit
    Pump();
    ASSERT_TRUE(login->Value) << login->Failure;
    EXPECT_FALSE(login->Value->Success());
    EXPECT_EQ(Count("Google login failed with exception: "), 1);
}

TEST_F(GoogleLoginTest, CachedLoginMakesNoAndroidCallUntilTheFirstCredentialRequest)
{
    Provider();
    const auto login = Watch(Provider().LoginWithCachedCredentials());
    // Checked before Pump: the cached login completes at once, with success, although no token has
    // been fetched. Its real test is the first credential request.
    ASSERT_TRUE(login->Value);
    ASSERT_TRUE(login->Value->Success());
    // Runs anything the login may have queued, so that the check below also rules out a late call.
    Pump();
    EXPECT_THAT(AndroidRequests(), ElementsAre("configureSignIn"));

    // The source holds no token yet, so this request has to fetch one, and it does so silently.
    const auto credential = AskCredentials(*login->Value->AuthSource);
    EXPECT_THAT(AndroidRequests(), ElementsAre("configureSignIn", "silentSignIn"));
    ASSERT_TRUE(credential->has_value());
    EXPECT_TRUE(GoogleIdTokenUtil::IsTokenValid(IdTokenOf(**credential)));
    EXPECT_EQ(Count("Returning google token to mirrin with size '"), 1);
}

struct RenewalCase
{
    const char* Name;
    std::int64_t LifetimeSeconds;
    bool Renewed;
};

class GoogleTokenRenewal : public GoogleLoginTest, public testing::WithParamInterface<RenewalCase>
{
};

// The limit is five minutes, or 300 seconds. One second passes between login and request, so the
// rows arrive with 239 and 359 seconds left: the first is renewed, the second is sent unchanged.
TEST_P(GoogleTokenRenewal, RenewsSilentlyOnlyWithinFiveMinutesOfExpiry)
{
    m_android->Script("signIn", {SignInAnswer::SignedIn(GetParam().LifetimeSeconds)});
    const auto login = Login();
    ASSERT_TRUE(login->Value && login->Value->Success());
    auto& source = dynamic_cast<GoogleAuthSource&>(*login->Value->AuthSource);
    const std::string first = source.CurrentToken()->IdToken;
    Frame(1); // the fake issues tokens by the second

    const auto credential = AskCredentials(source);
    ASSERT_TRUE(credential->has_value());
    const std::string sent = IdTokenOf(**credential);
    // Without a renewal the last request is still the signIn of the login itself.
    const bool silentSignIn = AndroidRequests().back() == "silentSignIn";
    EXPECT_EQ(silentSignIn, GetParam().Renewed);
    EXPECT_EQ(sent != first, GetParam().Renewed);
    // The renewed token must also replace the held one; otherwise the source would send one token
    // and report another.
    EXPECT_EQ(sent, source.CurrentToken()->IdToken);
}

INSTANTIATE_TEST_SUITE_P(Lifetimes, GoogleTokenRenewal,
                         testing::Values(RenewalCase{"FourMinutesAheadIsRenewed", 4 * 60, true},
                                         RenewalCase{"SixMinutesAheadIsSentUnchanged", 6 * 60, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The silent attempt answers that a sign-in is required, so one manual attempt follows. That one
// gets the same answer, which becomes Fail instead of starting another round.
TEST_F(GoogleLoginTest, SilentSignInRequiredOpensExactlyOneManualSignIn)
{
    const auto login = Watch(Provider().LoginWithCachedCredentials());
    // Scripting after the cached login is early enough, since that login makes no Android call.
    m_android->Script("silentSignIn", {SignInAnswer::WithResult("SignInRequired")});
    m_android->Script("signIn", {SignInAnswer::WithResult("SignInRequired")});
    const auto credential = AskCredentials(*login->Value->AuthSource);
    EXPECT_THAT(AndroidRequests(), ElementsAre("configureSignIn", "silentSignIn", "signIn"));
    EXPECT_EQ(Count("Silent sign in failed with result SignInRequired. Retrying with manual sign in."), 1);
    EXPECT_EQ(Count("Mirrin requested google token but sign in failed with result Fail"), 1);
    // Nothing was ever held: the plug-in gets no credential and ends the session.
    ASSERT_TRUE(credential->has_value());
    EXPECT_FALSE(**credential);
}

// The first signIn answer serves the login and gives a token with 60 seconds left, so the request
// has to renew it. The silent attempt asks for a manual one, which takes the second answer and is
// cancelled. The old token is then sent, since it is still held.
TEST_F(GoogleLoginTest, AFailedRenewalSendsTheLastTokenHeld)
{
    m_android->Script("signIn", {SignInAnswer::SignedIn(60), SignInAnswer::WithResult("Cancelled")});
    const auto login = Login();
    ASSERT_TRUE(login->Value && login->Value->Success());
    auto& source = dynamic_cast<GoogleAuthSource&>(*login->Value->AuthSource);
    const std::string held = source.CurrentToken()->IdToken;
    m_android->Script("silentSignIn", {SignInAnswer::WithResult("SignInRequired")});

    const auto credential = AskCredentials(source);
    ASSERT_TRUE(credential->has_value());
    EXPECT_EQ(IdTokenOf(**credential), held);
    EXPECT_EQ(Count("Mirrin requested google token but sign in failed with result Cancelled"), 1);
}

// An unknown result name is an error rather than a request for a manual sign-in. The cached source
// held no token, so there is nothing to fall back on and the callback brings an empty credential.
TEST_F(GoogleLoginTest, AFailedSilentSignInDeliversNothing)
{
    const auto login = Watch(Provider().LoginWithCachedCredentials());
    m_android->Script("silentSignIn", {SignInAnswer::WithResult("Unheard-of")});
    const auto credential = AskCredentials(*login->Value->AuthSource);
    ASSERT_TRUE(credential->has_value());
    EXPECT_FALSE(**credential);
    EXPECT_EQ(Count("Google auth token refresh failed.  Details: Failed to parse sign in result status: Unheard-of"),
              1);
}

TEST_F(GoogleLoginTest, ClearingCredentialsForgetsTokenAndAccount)
{
    const auto login = Login();
    auto& source = dynamic_cast<GoogleAuthSource&>(*login->Value->AuthSource);
    // Clears the source's own token and account and also signs the device out, as the last request
    // shows.
    source.ClearCredentials();
    EXPECT_EQ(source.AccountName(), "");
    EXPECT_FALSE(source.CurrentToken());
    // CurrentToken was asked once since the clearing, and each such question on an empty source
    // logs the line, so another call above would change the count.
    EXPECT_EQ(Count("Google IdToken was empty when fetching it."), 1);
    EXPECT_EQ(AndroidRequests().back(), "signOut");
}

TEST_F(GoogleLoginTest, AMissingAndroidClassFailsTheProviderAndIsTriedAgainLater)
{
    // Must come before the first use of Provider, which is when the Android class is looked up.
    // The failed try leaves nothing behind: after the class is installed again the provider can be
    // built, and a single configuration is recorded.
    m_bridge.UnregisterClass(GoogleSignInService::AndroidClassName);
    EXPECT_THROW(Provider(), std::runtime_error);
    FakeAuthGoogleSignInApi::Install(m_android, m_bridge, m_dispatcher);
    EXPECT_NO_THROW(Provider());
    EXPECT_THAT(AndroidRequests(), ElementsAre("configureSignIn"));
}

// The desktop path, in an editor run.
class GoogleEditorLoginTest : public GoogleLoginTest
{
protected:
    void SetUp() override
    {
        GoogleLoginTest::SetUp();
        // The skip returns from SetUp and the test body does not run, but TearDown still does,
        // with m_folder left empty.
        if (!CorvaneRcUtil::kCompiledIn)
        {
            GTEST_SKIP() << "this build has no desktop token path";
        }
        m_folder = std::filesystem::path(testing::TempDir()) /
                   ("google-rc-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override
    {
        std::filesystem::remove_all(m_folder);
        GoogleLoginTest::TearDown();
    }

    // Puts a runtime marked as an editor in the singleton's place, which sends the sign-in down
    // the desktop path. The flag is set before the runtime is built from it. SignIn ticks this
    // runtime, so a test calls this method first.
    Ruvadi::Engine::Runtime& EditorRuntime()
    {
        Ruvadi::Engine::AppInfo app;
        app.IsEditor = true;
        m_editor = std::make_unique<Ruvadi::Engine::Runtime>(m_clock, app, Ruvadi::Engine::DeviceInfo{});
        m_editor->SetActiveScene(m_editor->LoadScene("Login"));
        m_editorSwap = Ruvadi::Core::Singleton<Ruvadi::Engine::Runtime>::Temp(*m_editor);
        return *m_editor;
    }

    // Installs a plug-in that points at the given host. With rcText the text is written to a file
    // whose path is handed to the plug-in; without it no path is given, which stands for a missing
    // file.
    void UsePlugin(const std::string& host, const std::optional<std::string>& rcText)
    {
        m_plugin = std::make_shared<CorvaneAuthPlugin>(
            CorvaneAuthPlugin::Settings{.GoogleOAuthHost = host, .DefaultRcPath = std::nullopt});
        std::optional<std::string> path;
        if (rcText)
        {
            path = (m_folder / "corvanerc.json").string();
            // The stream is a temporary that closes at the end of the statement, so the file is
            // complete before the plug-in starts.
            std::ofstream(*path) << *rcText;
        }
        m_plugin->Initialize({path});
        m_pluginSwap.Dispose(); // the earlier plug-in settings go first, so the slot ends with these
        m_pluginSwap = Ruvadi::Core::Singleton<ICorvaneAuthPlugin>::Temp(m_plugin);
    }

    std::shared_ptr<Outcome<SignInResult>> SignIn(GoogleAuthSource& source)
    {
        auto outcome = Watch(source.ManualSignIn());
        // The web answer comes from another thread in real time, so frames are ticked until it
        // arrives, yielding in between. The bound of 2,000,000 frames ends the wait if no answer
        // comes, and Completed is then still false.
        for (int frame = 0; frame < 2'000'000 && !outcome->Completed; ++frame)
        {
            m_editor->Tick();
            std::this_thread::yield();
        }
        return outcome;
    }

    // The values contain a space, '/', '&' and '=' on purpose: each would be lost or misread in a
    // form body without escaping.
    static constexpr const char* kRc =
        R"({"refresh_token":"1//refresh&token=x","client_id":"desk.apps","client_secret":"s3cr3t value"})";

    std::filesystem::path m_folder;
    // Declared before m_trust, whose initializer takes the certificate file from it.
    LoopbackCertificate m_certificate{"google_oauth"};
    // Declared before m_editorSwap and so destroyed after it: the singleton is put back while the
    // runtime it pointed to still exists.
    std::unique_ptr<Ruvadi::Engine::Runtime> m_editor;
    Ruvadi::Core::Singleton<Ruvadi::Engine::Runtime>::Restore m_editorSwap;
    std::shared_ptr<CorvaneAuthPlugin> m_plugin;
    Ruvadi::Core::Singleton<ICorvaneAuthPlugin>::Restore m_pluginSwap;
    // The endpoint is trusted through the login-wide setting, as every login web call is.
    Ruvadi::Core::Singleton<ILoginWebSettings>::Restore m_trust =
        Ruvadi::Core::Singleton<ILoginWebSettings>::Temp(std::make_shared<LoginWebSettings>(m_certificate.CertFile()));
};

// One answer of the token endpoint. Failure is compared only when Succeeds is false.
struct OAuthCase
{
    const char* Name;
    int Status;
    std::string Body;
    bool Succeeds;
    const char* Failure;
};

class GoogleEditorOAuth : public GoogleEditorLoginTest, public testing::WithParamInterface<OAuthCase>
{
};

TEST_P(GoogleEditorOAuth, PostsTheRefreshGrantAndReadsTheIdToken)
{
    const auto& param = GetParam();
    // Declared before the server, so it outlives the handler that records into it.
    RequestCapture capture;
    LoopbackServer server(m_certificate.CertFile(), m_certificate.KeyFile(),
                          capture.Around(
                              [&](const httplib::Request&, httplib::Response& response)
                              {
                                  response.status = param.Status;
                                  response.set_content(param.Body, "application/json");
                              }));
    EditorRuntime();
    // The server is already running at this point, because the plug-in's host contains its port.
    UsePlugin("https://" + server.HostAndPort(), kRc);
    // Built directly rather than through a provider, so no configureSignIn is sent and the list of
    // Android requests can be expected to be empty.
    auto source = std::make_shared<GoogleAuthSource>(m_signInServices.Instance(), m_queue);
    const auto outcome = SignIn(*source);
    ASSERT_TRUE(outcome->Completed);
    if (param.Succeeds)
    {
        ASSERT_TRUE(outcome->Value) << outcome->Failure;
        EXPECT_EQ(*outcome->Value, SignInResult::Success);
        ASSERT_TRUE(source->CurrentToken());
        EXPECT_EQ(source->CurrentToken()->IdToken, "desk.top.token");
    }
    else
    {
        EXPECT_EQ(outcome->Failure, param.Failure);
        EXPECT_FALSE(source->CurrentToken());
    }
    // No sign-in request reaches Android in an editor run.
    EXPECT_TRUE(AndroidRequests().empty());

    const auto requests = capture.Requests();
    // Exactly one request in each row: a refused or unreadable answer is not tried again.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Method, "POST");
    EXPECT_EQ(requests[0].Path, "/oauth2/v4/token");
    EXPECT_EQ(requests[0].Header("Content-Type"), "application/x-www-form-urlencoded");
    // Each value is escaped by itself: '/' becomes %2F, '&' becomes %26, '=' becomes %3D and a
    // space becomes %20, not '+'. An unescaped '&' in the refresh token would start a new field
    // and cut the token short.
    EXPECT_EQ(requests[0].Body, "grant_type=refresh_token&client_id=desk.apps&client_secret=s3cr3t%20value&"
                                "refresh_token=1%2F%2Frefresh%26token%3Dx");
    // Neither the client secret nor the received token may show up in a log message, whether the
    // exchange worked or not.
    for (const auto& line : Lines())
    {
        EXPECT_EQ(line.Message.find("s3cr3t"), std::string::npos) << line.Message;
        EXPECT_EQ(line.Message.find("desk.top.token"), std::string::npos) << line.Message;
    }
}

// With status 200, an answer without the token, with an empty one or with no JSON at all gives the
// same failure. With status 400 the body is not quoted; the failure names only the status.
INSTANTIATE_TEST_SUITE_P(
    Answers, GoogleEditorOAuth,
    testing::Values(OAuthCase{"IdToken", 200, R"({"id_token":"desk.top.token","expires_in":3599})", true, ""},
                    OAuthCase{"NoIdToken", 200, R"({"access_token":"a"})", false, "Empty id_token in OAuth response."},
                    OAuthCase{"EmptyIdToken", 200, R"({"id_token":""})", false, "Empty id_token in OAuth response."},
                    OAuthCase{"NotJson", 200, "<html>", false, "Empty id_token in OAuth response."},
                    OAuthCase{"BadRequest", 400, R"({"error":"invalid_grant"})", false,
                              "OAuth id_token request failure: 400"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(GoogleEditorLoginTest, AMissingOrMalformedCredentialsFileFailsWithoutARequest)
{
    EditorRuntime();
    // The five inputs are no file, a text that is not JSON, a missing field, a field of the wrong
    // type and an empty field. All three fields must be present as non-empty strings.
    for (const std::optional<std::string>& rc :
         {std::optional<std::string>(), std::optional<std::string>("not json"),
          std::optional<std::string>(R"({"refresh_token":"r","client_id":"c"})"),
          std::optional<std::string>(R"({"refresh_token":"r","client_id":"c","client_secret":7})"),
          std::optional<std::string>(R"({"refresh_token":"","client_id":"c","client_secret":"s"})")})
    {
        UsePlugin("https://127.0.0.1:1", rc);
        auto source = std::make_shared<GoogleAuthSource>(m_signInServices.Instance(), m_queue);
        const auto outcome = SignIn(*source);
        // The message is about the file and not about a connection, so the check comes before the
        // host is contacted.
        EXPECT_EQ(outcome->Failure, "CorvaneRc not found or malformed.") << rc.value_or("no file");
    }
}

// One combination of the two places a credentials path can come from, with the path that must be
// in force after the first start.
struct RcPathCase
{
    const char* Name = "";
    std::optional<std::string> Default; // the desktop's own file, given at construction
    std::optional<std::string> Started; // the file the plug-in start names
    std::optional<std::string> InForce;
};

class CorvaneRcPath : public testing::TestWithParam<RcPathCase>
{
};

TEST_P(CorvaneRcPath, TheStartsFileWinsAndAStartNamingNoneKeepsTheDesktopDefault)
{
    const RcPathCase& row = GetParam();
    CorvaneAuthPlugin plugin(
        CorvaneAuthPlugin::Settings{.GoogleOAuthHost = "https://127.0.0.1:1", .DefaultRcPath = row.Default});
    plugin.Initialize({row.Started});
    EXPECT_EQ(plugin.DesktopRcPath(), row.InForce);
    // The path of the earlier start must not linger. With "desk.rc" as default and "start.rc"
    // started, the path goes from "start.rc" back to "desk.rc"; with no default it goes back to
    // none.
    plugin.Initialize({});
    EXPECT_EQ(plugin.DesktopRcPath(), row.Default) << "a later start naming none goes back to the default";
}

// Covers all four combinations of the two paths being given or not.
INSTANTIATE_TEST_SUITE_P(Rows, CorvaneRcPath,
                         testing::Values(RcPathCase{"NeitherAsTheGameStarts", std::nullopt, std::nullopt, std::nullopt},
                                         RcPathCase{"OnlyTheDesktopDefault", "desk.rc", std::nullopt, "desk.rc"},
                                         RcPathCase{"OnlyTheStartsFile", std::nullopt, "start.rc", "start.rc"},
                                         RcPathCase{"BothTheStartsFileWins", "desk.rc", "start.rc", "start.rc"}),
                         [](const auto& info) { return std::string(info.param.Name); });

// EditorRuntime is not called, so the runtime in force is not an editor. The refusal is there as
// soon as the future is returned: nothing is pumped or ticked before the check.
TEST_F(GoogleLoginTest, TheDesktopPathRefusesOutsideTheEditor)
{
    const auto token = Watch(CorvaneRcUtil::GetTokenForEditor());
    EXPECT_EQ(token->Failure, "Using corvane rc token in non editor. This will fail.");
}

} // namespace
} // namespace Corvane::Platform::Auth
