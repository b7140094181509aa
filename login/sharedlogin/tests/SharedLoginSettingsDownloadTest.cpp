/*
 * Runs the settings download against a FakeWebServer that every test starts for itself, and checks
 * how each kind of answer ends. Start launches the download and returns an Outcome that its
 * callbacks fill; nothing advances until Finish, or the test itself, ticks the runtime. Time comes
 * from a ManualClock, so a time limit passes only when a test moves the clock. The runtime, the
 * web settings and the host names are swapped in as singletons for the life of the fixture.
 */
#include "core/Singleton.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "login/auth/LoginWebSettings.h"
#include "login/sharedlogin/CoroutineUtil.h"
#include "login/sharedlogin/EnvUtil.h"
#include "login/sharedlogin/SharedLoginSettingsProvider.h"
#include "login/sharedlogin/SharedLoginSettingsUtil.h"
#include "plugin/fakegame/FakeAccountStore.h"
#include "plugin/fakegame/web/FakeWebServer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>

namespace Corvane::Platform::SharedLogin
{
namespace
{

using Ruvadi::Plugin::FakeGame::FakeWebAnswer;
using Ruvadi::Plugin::FakeGame::FakeWebServer;

class SharedLoginSettingsDownload : public testing::Test
{
protected:
    // The order matters: the server has to run before its CA file and host name can be handed to
    // the web settings and the hosts singleton.
    void SetUp() override
    {
        m_runtime.SetActiveScene(m_runtime.LoadScene("Login"));
        // The process id keeps test processes running at the same time apart. Tests within one
        // process share the path, which is why TearDown removes the folder.
        m_folder = std::filesystem::temp_directory_path() / ("shared-login-settings-" + std::to_string(::getpid()));
        auto web =
            FakeWebServer::Start(m_folder.string(), Ruvadi::Plugin::FakeGame::FakeAccountStore::Open({}, *m_clock));
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs with a null
        // m_web.
        ASSERT_TRUE(web) << web.Error().Message;
        m_web = std::move(*web);
        m_trust = Ruvadi::Core::Singleton<Auth::ILoginWebSettings>::Temp(
            std::make_shared<Auth::LoginWebSettings>(m_web->CaFile()));
        // Both host fields name the same server, so the choice of environment does not affect
        // these tests.
        m_hosts = Ruvadi::Core::Singleton<ISharedLoginHosts>::Temp(
            std::make_shared<SharedLoginHosts>(SharedLoginHosts{m_web->Host(), m_web->Host()}));
    }
    void TearDown() override
    {
        // The server goes first, so that its folder is not deleted while it is still running.
        m_web.reset();
        std::filesystem::remove_all(m_folder);
    }

    struct Outcome
    {
        // Counted on success and on failure alike, so a download that ended twice shows up as 2.
        int Completions = 0;
        std::optional<SharedLoginSettingsMessage> Settings;
        std::string Failure;
    };
    // Starts the download; the outcome fills in as frames run.
    std::shared_ptr<Outcome> Start()
    {
        // Shared with both callbacks, so they can still write to it after Start has returned,
        // however late the download ends.
        auto outcome = std::make_shared<Outcome>();
        SharedLoginSettingsUtil::GetSharedLoginSettings(Ruvadi::Core::SharedLoginBuildEnvironment::Dev)
            .OnSucceeded(
                [outcome](const SharedLoginSettingsMessage& settings)
                {
                    ++outcome->Completions;
                    outcome->Settings = settings;
                })
            .OnFailed(
                [outcome](const Promises::ExceptionPtr& e)
                {
                    ++outcome->Completions;
                    outcome->Failure = e->what();
                })
            .Dispose();
        return outcome;
    }
    // Runs frames until the download has ended (bounded); the clock moves only when asked.
    Outcome Finish(const std::shared_ptr<Outcome>& outcome, double secondsPerFrame = 0)
    {
        // Reaching the bound returns an Outcome with no completion, so a download that hangs fails
        // the caller's checks instead of blocking the run.
        for (int frame = 0; frame < 2'000'000 && outcome->Completions == 0; ++frame)
        {
            // With the default of 0 the clock stands still, and a slow machine cannot trigger the
            // time limit. With 1.0 each frame counts as one second, whatever it took in real time.
            m_clock->Advance(secondsPerFrame);
            m_runtime.Tick();
            // The loop never sleeps, so this gives other threads a chance to run.
            std::this_thread::yield();
        }
        return *outcome;
    }
    Outcome Download(double secondsPerFrame = 0) { return Finish(Start(), secondsPerFrame); }
    [[nodiscard]] std::string Url() const { return "https://" + m_web->Host() + "/prod/output_proto_path.pb"; }

    std::shared_ptr<Ruvadi::Engine::ManualClock> m_clock = std::make_shared<Ruvadi::Engine::ManualClock>();
    Ruvadi::Engine::Runtime m_runtime{m_clock, Ruvadi::Engine::AppInfo{}, Ruvadi::Engine::DeviceInfo{}};
    // Members are destroyed in reverse order, so this handle and the two below go before m_runtime
    // does.
    Ruvadi::Core::Singleton<Ruvadi::Engine::Runtime>::Restore m_runtimeSwap =
        Ruvadi::Core::Singleton<Ruvadi::Engine::Runtime>::Temp(m_runtime);
    std::filesystem::path m_folder;
    std::unique_ptr<FakeWebServer> m_web;
    Ruvadi::Core::Singleton<Auth::ILoginWebSettings>::Restore m_trust;
    Ruvadi::Core::Singleton<ISharedLoginHosts>::Restore m_hosts;
};

TEST_F(SharedLoginSettingsDownload, FixtureLetsThisAppConsumeTheOtherAppsTokensAndProduceItsOwn)
{
    const auto outcome = Download();
    ASSERT_TRUE(outcome.Settings) << outcome.Failure;
    const auto* consumer = SharedLoginSettingsUtil::GetTokenConsumerSettingsForAppKey(*outcome.Settings, "valorgrid");
    ASSERT_NE(consumer, nullptr);
    EXPECT_TRUE(consumer->Enabled);
    EXPECT_EQ(consumer->AllowOriginatingAppKey, std::vector<std::string>{"fixture-other-app"});
    const auto* producer = SharedLoginSettingsUtil::GetTokenProducerSettingsForAppKey(*outcome.Settings, "valorgrid");
    ASSERT_NE(producer, nullptr);
    EXPECT_EQ(producer->AllowAuthProviderId, (std::vector<std::string>{"guest_login_token", "cvx-shared-login-token"}));
    EXPECT_EQ(SharedLoginSettingsUtil::GetProviderIdsFromSettings(*outcome.Settings),
              std::vector<std::string>{"com.corvanelabs.fixtureotherapp.sharedlogin"});
}

// FailureStart is only the beginning of the message, because the rest contains the server's host.
struct ScriptCase
{
    const char* Name;
    FakeWebAnswer Answer;
    bool Parses;
    const char* FailureStart;
};

class SettingsScript : public SharedLoginSettingsDownload, public testing::WithParamInterface<ScriptCase>
{
};

TEST_P(SettingsScript, FailsWithTheMessageOfEachAnswer)
{
    const auto& row = GetParam();
    m_web->Script(FakeWebServer::kSharedLoginSettingsPath, {row.Answer});
    const auto outcome = Download();
    EXPECT_EQ(outcome.Settings.has_value(), row.Parses);
    // rfind with position 0 matches only at the start, so this is a prefix check. An empty
    // FailureStart matches any text, which leaves the "Unparsable" row to be checked by its
    // missing settings.
    EXPECT_EQ(outcome.Failure.rfind(row.FailureStart, 0), 0u) << outcome.Failure;
    if (row.Parses)
    {
        EXPECT_TRUE(outcome.Settings->AppSettings.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsScript,
    testing::Values(ScriptCase{"EmptyBody", FakeWebAnswer::WithStatus(1, true), true, ""},
                    ScriptCase{"Redirect", FakeWebAnswer::WithHttpStatus(302), false,
                               "Web request returned unrecognized response code: URL: https://"},
                    ScriptCase{"Unauthorized", FakeWebAnswer::WithHttpStatus(401), false,
                               "Web request with unauthorized status. URL: https://"},
                    ScriptCase{"ServerError", FakeWebAnswer::WithFault(FakeWebAnswer::Fault::HttpError), false,
                               "Web request returned unrecognized response code: URL: https://"},
                    ScriptCase{"Unparsable", FakeWebAnswer::WithFault(FakeWebAnswer::Fault::Unparsable), false, ""}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SharedLoginSettingsDownload, StalledAnswerFailsOnceTheTimeLimitHasPassed)
{
    m_web->Script(FakeWebServer::kSharedLoginSettingsPath, {FakeWebAnswer::WithFault(FakeWebAnswer::Fault::Stall)});
    // One simulated second per frame takes the stalled request past its limit after a number of
    // frames, without real waiting.
    const auto outcome = Download(1.0);
    EXPECT_EQ(outcome.Failure, "Web request timed out. URL: " + Url());
}

TEST_F(SharedLoginSettingsDownload, SceneChangeDuringTheDownloadLetsItComplete)
{
    const auto outcome = Start();
    // The new scene becomes active before the old one is unloaded. Unloading the second one as
    // well shows that the download depends on neither of them.
    m_runtime.SetActiveScene(m_runtime.LoadScene("Lobby"));
    ASSERT_TRUE(m_runtime.UnloadScene("Login"));
    m_runtime.Tick();
    ASSERT_TRUE(m_runtime.UnloadScene("Lobby"));

    const auto ended = Finish(outcome);
    ASSERT_TRUE(ended.Settings) << ended.Failure;
    EXPECT_NE(SharedLoginSettingsUtil::GetTokenConsumerSettingsForAppKey(*ended.Settings, "valorgrid"), nullptr);
    EXPECT_EQ(ended.Completions, 1);
}

TEST_F(SharedLoginSettingsDownload, DestroyedRunnerFailsTheDownloadOnce)
{
    m_web->Script(FakeWebServer::kSharedLoginSettingsPath, {FakeWebAnswer::WithFault(FakeWebAnswer::Fault::Stall)});
    const auto outcome = Start();
    m_runtime.Tick();
    auto* runner = m_runtime.Find(CoroutineUtil::ObjectName);
    ASSERT_NE(runner, nullptr);
    // Proves that the pending download is the one coroutine on this object, so destroying the
    // object really interrupts it.
    ASSERT_EQ(runner->GetComponent<CoroutineUtil>()->RunningCount(), 1u);
    m_runtime.Destroy(*runner);

    // Read with no Tick in between: the failure has to arrive during Destroy itself.
    EXPECT_EQ(outcome->Completions, 1);
    EXPECT_EQ(outcome->Failure, "Web request stopped: its runner was destroyed. URL: " + Url());
    // Further frames must not complete the download a second time.
    for (int frame = 0; frame < 3; ++frame)
    {
        m_runtime.Tick();
    }
    EXPECT_EQ(outcome->Completions, 1);
}

} // namespace
} // namespace Corvane::Platform::SharedLogin
