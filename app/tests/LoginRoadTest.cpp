/*
 * Starts the whole client one or more times on one data folder and judges each run by its exit
 * code, its log lines and the files it leaves. What an earlier run cached in that folder decides
 * how the next one signs in, so the order of the runs is the scenario under test. A capture is
 * opened before the run it observes, and where two runs are told apart each has its own. Stores
 * are opened from disk after a run, to check what was kept and that secrets stay out of the
 * output.
 */
#include "app/ClientApp.h"
#include "app/LoginServices.h"
#include "app/Services.h"
#include "app/tests/FreshDataDir.h"
#include "app/tests/WebLines.h"
#include "core/BuildConstants.h"
#include "core/PlayerPrefsHelper.h"
#include "core/tests/LogCapture.h"
#include "engine/FileSecureStore.h"
#include "engine/FileStore.h"
#include "engine/PlayerPrefs.h"
#include "login/auth/CoreUtil.h"
#include "login/providers/GuestTokenCache.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace Ruvadi::App
{
namespace
{

using Testing::FreshDataDir;

// Leaves every option but the folder and the login at its default, so runs that differ only in the
// login can be compared.
AppOptions RunIn(const std::filesystem::path& dataDir, const char* login)
{
    AppOptions options;
    options.DataDir = dataDir.string();
    options.Login = login;
    return options;
}

class LoginRoad : public testing::Test
{
protected:
    void SetUp() override
    {
        // A skip in SetUp also skips the test body. TearDown still runs, with m_dataDir empty and
        // so nothing to remove.
        if (AppOptions::ThisBuild() != AppOptions::BuildKind::Development)
            GTEST_SKIP() << "the developer login is the editor run's, which needs a development build";
        // A folder named after the test keeps the cached logins of one test away from the next.
        m_dataDir = FreshDataDir(std::string("ruvadi-login-road-") +
                                 testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override { std::filesystem::remove_all(m_dataDir); }

    std::filesystem::path m_dataDir;
};

TEST_F(LoginRoad, TheDeveloperSignsInAndTheNextStartUsesTheCachedLogin)
{
    {
        // This capture ends with the block, so the lines of the first start do not count in the
        // checks of the second.
        Core::Testing::LogCapture capture;
        EXPECT_EQ(ClientApp(RunIn(m_dataDir, "developer")).Run(), 0);
        EXPECT_EQ(capture.Containing("I [app] login developer -> Authorized").size(), 1u);
        // A first run walks every step to the choice of login, where the scripted player signs in with the
        // developer token itself.
        for (const char* state :
             {"LoginState", "LoginAgeGateState", "TermsOfServiceState", "AccountChoiceState", "LoginChoiceState"})
            EXPECT_EQ(capture.Containing(std::string("setting new login flow state: ") + state).size(), 1u) << state;
        // A cached login is logged as "login cached developer", a fresh one as "login developer".
        // Neither text contains the other, so each check matches one kind only.
        EXPECT_TRUE(capture.Containing("login cached").empty());
        EXPECT_EQ(capture.Containing("I [app.plugin] session event Authorized").size(), 1u);
    }
    Core::Testing::LogCapture capture;
    EXPECT_EQ(ClientApp(RunIn(m_dataDir, "developer")).Run(), 0);
    EXPECT_EQ(capture.Containing("I [app] login cached developer -> Authorized").size(), 1u);
    // The developer is signed in from the cache, and no fresh login follows it.
    EXPECT_TRUE(capture.Containing("login developer").empty());
    // The pre-prompt was acknowledged on the first run and does not show again.
    EXPECT_TRUE(capture.Containing("location prompt accepted").empty());
    // The cached login shows no screen: the flow pushes its root and nothing else.
    EXPECT_EQ(capture.Containing("setting new login flow state: ").size(), 1u);
    for (const char* state : {"LoginAgeGateState", "TermsOfServiceState", "AccountChoiceState", "LoginChoiceState"})
        EXPECT_TRUE(capture.Containing(std::string("setting new login flow state: ") + state).empty()) << state;
    EXPECT_EQ(capture.Containing("I [app] FindAndRunFirstExperience: no queue, map opened").size(), 1u);
}

TEST_F(LoginRoad, AFreshGuestGetsASecretOnceAndTheNextStartSignsInWithIt)
{
    {
        Core::Testing::LogCapture capture;
        EXPECT_EQ(ClientApp(RunIn(m_dataDir, "guest")).Run(), 0);
        EXPECT_EQ(capture.Containing("I [app] fake web: POST /plfe/guesttoken -> 200").size(), 1u);
        EXPECT_EQ(capture.Containing("I [app] login guest_login_token -> Authorized").size(), 1u);
        EXPECT_EQ(capture.Containing("I [app] EvtPlayerLogin").size(), 1u);
        // The configuration query, the age gate's query before the first login, and the guest secret (the
        // telemetry's and the log upload's requests aside).
        EXPECT_EQ(capture.Containing("I [app] fake web: GET /v1/countries/child-age -> 200").size(), 1u);
        // The total guards against requests that no other check names: the two queries and the
        // guest secret make three.
        EXPECT_EQ(Testing::WebLinesBesideTheUploads(capture), 3u);
    }
    Core::Testing::LogCapture capture;
    EXPECT_EQ(ClientApp(RunIn(m_dataDir, "guest")).Run(), 0);
    EXPECT_TRUE(capture.Containing("POST /plfe/guesttoken").empty()) << "the cached secret needs no new one";
    // The stored secret and the passed age gate save two of the first run's three requests; the
    // configuration query is made on every start.
    EXPECT_EQ(Testing::WebLinesBesideTheUploads(capture), 1u);
    // Cached credentials: the boot sequence shows the loading screen over the login.
    EXPECT_EQ(capture.Containing("I [app] scene LoadingScreen activated").size(), 1u);
    EXPECT_EQ(capture.Containing("I [app] login cached guest_login_token -> Authorized").size(), 1u);
    EXPECT_EQ(capture.Containing("I [app.plugin] session event Authorized").size(), 1u);
}

TEST_F(LoginRoad, AnEditorRunOfTheFolderSignsInWithTheGuestSecretOfAPlayerRun)
{
    {
        Core::Testing::LogCapture capture;
        // These are ASSERTs because the editor run means nothing unless a guest secret was issued
        // and cached first.
        ASSERT_EQ(ClientApp(RunIn(m_dataDir, "guest")).Run(), 0);
        ASSERT_EQ(capture.Containing("I [app] fake web: POST /plfe/guesttoken -> 200").size(), 1u);
    }
    // The editor run keeps the guest secret where player runs do: the same guest, no new secret.
    AppOptions editor = RunIn(m_dataDir, "guest");
    // The flag makes a guest run an editor run. The ASSERT below confirms it, as otherwise the
    // test would only repeat two player runs.
    editor.Editor = true;
    ASSERT_TRUE(editor.IsEditorRun());
    Core::Testing::LogCapture capture;
    EXPECT_EQ(ClientApp(editor).Run(), 0);
    EXPECT_TRUE(capture.Containing("POST /plfe/guesttoken").empty()) << "the editor run asked for a new guest secret";
    EXPECT_EQ(capture.Containing("I [app] login cached guest_login_token -> Authorized").size(), 1u);
}

TEST_F(LoginRoad, TheScreensStoreTheBirthDateButNoLineShowsIt)
{
    Core::Testing::LogCapture capture;
    ASSERT_EQ(ClientApp(RunIn(m_dataDir, "guest")).Run(), 0);
    // The preferences are read back from the file after the client is gone, so this sees what was
    // saved and not what a run held in memory.
    Engine::PlayerPrefs prefs(m_dataDir / Engine::PlayerPrefs::kFileName);
    ASSERT_TRUE(prefs.Load());
    const auto birthdate = prefs.GetString(Core::PlayerPrefsHelper::AGE_GATE_BIRTHDATE_KEY);
    // The length is asserted before the searches, since an empty value would give them nothing to
    // look for.
    ASSERT_EQ(birthdate.size(), 8u) << "the age gate stored the date the player picked";
    EXPECT_TRUE(capture.Containing(birthdate).empty());
    // Also looks for the date written with dashes: a stored 20010203 would be searched for as
    // "2001-".
    EXPECT_TRUE(capture.Containing(birthdate.substr(0, 4) + "-").empty());
    EXPECT_EQ(capture.Containing("I [app] age gate: birth date submitted").size(), 1u);
    // The last line says when the map was ready.
    ASSERT_FALSE(capture.Lines.empty());
    // rfind with position 0 matches only at the start of the line, so this is a prefix test that
    // leaves the frame number open. The ASSERT above it is needed because back() on an empty list
    // is undefined.
    EXPECT_EQ(capture.Lines.back().Text.rfind("I [app] map ready at frame ", 0), 0u) << capture.Lines.back().Text;
}

TEST_F(LoginRoad, ACachedDeveloperLoginOutsideTheEditorRunIsNotTried)
{
    // Fills the folder with a developer login; the capture comes after it, so the checks see the
    // guest run alone.
    ASSERT_EQ(ClientApp(RunIn(m_dataDir, "developer")).Run(), 0);
    Core::Testing::LogCapture capture;
    EXPECT_EQ(ClientApp(RunIn(m_dataDir, "guest")).Run(), 0);
    // This run has no developer login: the steps show as on a first start and the player signs in as asked.
    EXPECT_TRUE(capture.Containing("login cached").empty());
    EXPECT_TRUE(capture.Containing("IAuthProvider not found").empty());
    // The one error a guest's run prints: the fixture look's id without a part template, removed from the look by
    // the first inventory. The friends system's refusal of a guest is news, not an error: one Info line.
    for (const auto& line : capture.Lines)
        if (line.Text.find("Invalid body part AVCO_RetiredVisor") == std::string::npos)
            EXPECT_NE(line.Text.rfind("E [", 0), 0u) << line.Text;
    EXPECT_EQ(capture
                  .Containing("I [systems.friends_manager] Social features are disabled for users authenticated with "
                              "Guest login")
                  .size(),
              1u);
    // The step shows although a login is cached, as it would on a folder without one.
    EXPECT_EQ(capture.Containing("setting new login flow state: AccountChoiceState").size(), 1u);
    EXPECT_EQ(capture.Containing("I [app] login guest_login_token -> Authorized").size(), 1u);
    EXPECT_EQ(capture.Containing("I [app] FindAndRunFirstExperience: no queue, map opened").size(), 1u);
}

TEST_F(LoginRoad, NoLoginAskedSignsInToNothingThoughCredentialsAreCached)
{
    // The guest run leaves valid credentials behind, so the next run signs in to nothing by choice
    // and not for want of a login.
    ASSERT_EQ(ClientApp(RunIn(m_dataDir, "guest")).Run(), 0);
    Core::Testing::LogCapture capture;
    // A run that stops at the choice of login still ends with exit code 0.
    EXPECT_EQ(ClientApp(RunIn(m_dataDir, "none")).Run(), 0);
    // The search leaves out the provider's name, so it covers a login of any provider, cached or
    // fresh.
    EXPECT_TRUE(capture.Containing(" -> Authorized").empty());
    EXPECT_TRUE(capture.Containing("login cached").empty());
    EXPECT_EQ(capture.Containing("I [app] login choice at frame ").size(), 1u);
    EXPECT_TRUE(capture.Containing("map ready").empty());
}

TEST_F(LoginRoad, NoLineOfAGuestLoginShowsTheSecretOrTheApiKey)
{
    // One capture spans both runs: the first receives the secret and the second reads it from the
    // cache, and neither may print it.
    Core::Testing::LogCapture capture;
    ASSERT_EQ(ClientApp(RunIn(m_dataDir, "guest")).Run(), 0);
    ASSERT_EQ(ClientApp(RunIn(m_dataDir, "guest")).Run(), 0);
    Engine::FileSecureStore secure(m_dataDir / Services::kSecureStoreFile);
    const auto cached = secure.GetString(Corvane::Platform::Auth::GuestTokenCacheKeyStoreKeyChain::ClientSecretName);
    // Without a secret here the searches below would have nothing to look for, so the test stops.
    ASSERT_TRUE(cached && !cached->empty()) << "the secret is cached as Base64";
    // The secret could leak in two forms, the Base64 text in the store and the decoded bytes, so
    // both are searched for.
    const auto secret = Corvane::Platform::Auth::CoreUtil::Base64Decode(*cached);
    ASSERT_TRUE(secret);
    EXPECT_TRUE(capture.Containing(*cached).empty());
    EXPECT_TRUE(capture.Containing(std::string(secret->begin(), secret->end())).empty());
    // The key may be empty in a build; it is then not searched for, because an empty text is
    // contained in every line.
    if (const auto apiKey = Core::BuildConstants::GuestLoginAPIKey(); !apiKey.empty())
    {
        EXPECT_TRUE(capture.Containing(apiKey).empty());
    }
}

// Every file of the folder, read whole.
std::string AllFilesOf(const std::filesystem::path& folder)
{
    // The contents are joined without a separator and in no fixed order, which is enough for a
    // search that asks whether a text occurs in a file.
    std::string text;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            text += Engine::FileStore::Read(entry.path()).Bytes;
    return text;
}

// The first run signs in as a guest and links Google in the same run. The second asks for a guest
// again, but the cached provider is now google and wins over the login asked for.
TEST_F(LoginRoad, AGuestLinkedToGoogleComesBackWithTheCachedGoogleLogin)
{
    {
        Core::Testing::LogCapture capture;
        AppOptions options = RunIn(m_dataDir, "guest");
        // Link is set on top of the guest login, so the link has a signed-in guest to start from.
        options.Link = "google";
        EXPECT_EQ(ClientApp(options).Run(), 0);
        EXPECT_EQ(capture.Containing("I [app] login guest_login_token -> Authorized").size(), 1u);
        EXPECT_EQ(capture.Containing("I [app] link google -> Succeeded, Authorized, cached provider google").size(),
                  1u);
        EXPECT_TRUE(capture.Containing("player.one").empty()) << "no e-mail address in the output";
        EXPECT_TRUE(capture.Containing("eyJ").empty()) << "no id token in the output";
    }
    Core::Testing::LogCapture capture;
    EXPECT_EQ(ClientApp(RunIn(m_dataDir, "guest")).Run(), 0);
    EXPECT_EQ(capture.Containing("I [app] login cached google -> Authorized").size(), 1u);
    EXPECT_TRUE(capture.Containing("POST /plfe/guesttoken").empty()) << "the guest secret is not asked for again";
    EXPECT_TRUE(capture.Containing("player.one").empty());
    // The files are read after both runs, so anything the second start wrote is searched too.
    const std::string files = AllFilesOf(m_dataDir);
    EXPECT_EQ(files.find("player.one"), std::string::npos) << "no e-mail address in clear in the data folder";
    EXPECT_EQ(files.find("eyJ"), std::string::npos) << "no id token in clear in the data folder";
}

// Unlike the test before, the second start names no login, which makes it an editor run. The
// cached Google login has to win over the default developer login there as well.
TEST_F(LoginRoad, APlainStartAfterAGoogleLinkSignsInWithTheCachedGoogleLoginAndShowsNoScreen)
{
    {
        Core::Testing::LogCapture capture;
        AppOptions options = RunIn(m_dataDir, "guest");
        options.Link = "google";
        // The link is only the setup here, so a failure ends the test at once.
        ASSERT_EQ(ClientApp(options).Run(), 0);
        ASSERT_EQ(capture.Containing("I [app] link google -> Succeeded, Authorized, cached provider google").size(),
                  1u);
    }
    // The plain start: no option but the folder, so the editor run of the default developer login.
    AppOptions plain;
    plain.DataDir = m_dataDir.string();
    // Confirms that the defaults make this an editor run, which is the case under test.
    ASSERT_TRUE(plain.IsEditorRun());
    Core::Testing::LogCapture capture;
    EXPECT_EQ(ClientApp(plain).Run(), 0);
    EXPECT_EQ(capture.Containing("I [app] login cached google -> Authorized").size(), 1u);
    // The prefix has no provider, so it matches cached and fresh logins alike; the one match is
    // the google line above.
    EXPECT_EQ(capture.Containing("I [app] login ").size(), 1u) << "no other login follows";
    EXPECT_TRUE(capture.Containing("POST /plfe/guesttoken").empty()) << "the guest secret is not asked for";
    EXPECT_TRUE(capture.Containing("CorvaneRc not found or malformed").empty());
    EXPECT_TRUE(capture.Containing("routine host was destroyed").empty());
    // No screen of the new player's flow: the flow pushes its root and nothing else.
    EXPECT_EQ(capture.Containing("setting new login flow state: ").size(), 1u);
    for (const char* state : {"LoginAgeGateState", "TermsOfServiceState", "AccountChoiceState", "LoginChoiceState"})
        EXPECT_TRUE(capture.Containing(std::string("setting new login flow state: ") + state).empty()) << state;
    EXPECT_EQ(capture.Containing("I [app] FindAndRunFirstExperience: no queue, map opened").size(), 1u);
    EXPECT_TRUE(capture.Containing("fake-web-refresh-token").empty()) << "no credential in the output";
    // Checked after the run is over: the file may exist while the client works but must not
    // outlive it.
    EXPECT_FALSE(std::filesystem::exists(m_dataDir / "fake-web" / "desktop-oauth.json"))
        << "the run's credentials file goes with the run";
}

TEST_F(LoginRoad, NoLineOfADeveloperLoginShowsItsTokenOrEmail)
{
    // A distinctive value, so that finding it in the output or in the store can only mean that
    // this token got there.
    constexpr const char* kToken = "dev-token-5c1e9a77d3";
    ::setenv("RUVADI_DEV_TOKEN", kToken, 1);
    Core::Testing::LogCapture capture;
    // The exit code is kept and checked after unsetenv, so the variable is cleared before any
    // check and later tests in this process do not inherit the token.
    const int exitCode = ClientApp(RunIn(m_dataDir, "developer")).Run();
    ::unsetenv("RUVADI_DEV_TOKEN");
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(capture.Containing("I [app] login developer -> Authorized").size(), 1u);
    EXPECT_TRUE(capture.Containing(kToken).empty());
    EXPECT_TRUE(capture.Containing(LoginServices::kDeveloperEmail).empty());
    // The token went where the developer login reads it, and nowhere else.
    Engine::FileSecureStore secure(m_dataDir / Services::kSecureStoreFile);
    // The comparison is between optionals, so a key that is missing fails just as a different
    // token does.
    EXPECT_EQ(secure.GetString("game.login_token"), std::optional<std::string>(kToken));
}

// The folder is prepared by hand with an old id in both stores. The run signs in to nothing, so
// the clean-up has to belong to the start itself and not to a login.
TEST_F(LoginRoad, AStartRemovesTheGuestIdOfAnEarlierVersion)
{
    {
        // As an earlier version left it: in the secure store and, older still, in the plain preferences.
        Engine::FileSecureStore secure(m_dataDir / Services::kSecureStoreFile);
        // The two ids differ, so the one searched for in the output below is known to be that of
        // the secure store.
        ASSERT_TRUE(secure.SetString(LoginServices::kOldGuestIdKey, "0123456789abcdef0123456789abcdef"));
        Engine::PlayerPrefs prefs(m_dataDir / Engine::PlayerPrefs::kFileName);
        prefs.SetString(LoginServices::kOldGuestIdKey, "fedcba9876543210fedcba9876543210");
        // SetString on the preferences is followed by Save to put the id on disk; the block then
        // closes both stores before the client opens the same files.
        ASSERT_TRUE(prefs.Save());
    }
    Core::Testing::LogCapture capture;
    const AppOptions options = RunIn(m_dataDir, "none");
    EXPECT_EQ(ClientApp(options).Run(), 0);
    // One line is expected for the whole clean-up, though the id lay in two places.
    EXPECT_EQ(capture.Containing("the guest id of an earlier version was removed").size(), 1u);
    EXPECT_TRUE(capture.Containing("0123456789abcdef0123456789abcdef").empty());

    // New store objects read the files as the run left them; those used for the setup would be no
    // proof of what is on disk.
    Engine::FileSecureStore secure(m_dataDir / Services::kSecureStoreFile);
    EXPECT_FALSE(secure.GetString(LoginServices::kOldGuestIdKey));
    Engine::PlayerPrefs prefs(m_dataDir / Engine::PlayerPrefs::kFileName);
    // Load has to succeed first, because preferences that were not read would lack the key in any
    // case.
    ASSERT_TRUE(prefs.Load());
    EXPECT_FALSE(prefs.HasKey(LoginServices::kOldGuestIdKey));
}

// Both runs use the login "none", so the device id cannot depend on a sign-in.
TEST_F(LoginRoad, TheDeviceIdIsMadeOnceAndKeptAcrossRuns)
{
    const AppOptions options = RunIn(m_dataDir, "none");
    ASSERT_EQ(ClientApp(options).Run(), 0);
    const auto first = Engine::FileStore::Read(m_dataDir / "device.id");
    // Both reads are asserted, since two failed reads could compare equal as empty bytes.
    ASSERT_TRUE(first.Result.Ok());
    ASSERT_EQ(ClientApp(options).Run(), 0);
    const auto second = Engine::FileStore::Read(m_dataDir / "device.id");
    ASSERT_TRUE(second.Result.Ok());
    // The bytes are compared whole, so an id that was made anew or only written in another form
    // fails.
    EXPECT_EQ(second.Bytes, first.Bytes);
}

} // namespace
} // namespace Ruvadi::App
