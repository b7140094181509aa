/*
 * Sends the configuration query through real web requests to a fake HTTPS server in the same
 * process and checks how ClientConfigManager takes each kind of answer. SetUp() starts the server
 * and points the endpoint and the trusted certificates at it; a test may then script answers or
 * change the trust before RunUntilSettled() creates the manager. That helper alternates between
 * web requests, the runtime's frame and the manager's Startup() until the query is done or waits.
 * Results are read from the manager, from the published messages and from the server's own request
 * lines.
 */
#include "boot/ClientConfigWebRequest.h"

#include "boot/CCSMessage.h"
#include "boot/ClientConfigEndpoint.h"
#include "boot/ClientConfigManager.h"
#include "boot/tests/BootTestServices.h"
#include "core/ChList.h"
#include "core/StaticCh.h"
#include "login/auth/LoginWebSettings.h"
#include "plugin/fakegame/FakeAccountStore.h"
#include "plugin/fakegame/web/FakeWebServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace Ruvadi::Boot
{
namespace
{

using Plugin::FakeGame::FakeWebAnswer;
using Plugin::FakeGame::FakeWebServer;
using ServerStatus = IClientConfigService::ServerStatus;
using Fault = FakeWebAnswer::Fault;

// The configuration query over HTTPS to the fake web side, on the engine's web requests.
class ClientConfigOverHttps : public testing::Test
{
protected:
    void SetUp() override
    {
        // Done before subscribing, since a subscriber is handed the latest message, which here
        // could be an earlier test's.
        Core::StaticCh<CCSMessage>::Clear();
        m_subscription =
            Core::StaticCh<CCSMessage>::Subscribe([this](const CCSMessage& message) { Messages.push_back(message); });
        auto started =
            FakeWebServer::Start(m_folder.string(), Plugin::FakeGame::FakeAccountStore::Open({}, *m_services.Clock));
        // A fatal failure here ends SetUp() and skips the test body, but TearDown() still runs,
        // with m_web and m_manager null.
        ASSERT_TRUE(started) << started.Error().Message;
        m_web = std::move(*started);
        // Possible only once the server runs, because its host is part of the address.
        m_endpoint = Core::Singleton<IClientConfigEndpoint>::Temp(
            std::make_shared<ClientConfigEndpoint>("https://" + m_web->Host() + "/ccs"));
        // Makes the client accept the fake's certificate; without it the handshake fails, as one
        // test below shows.
        m_trust = Core::Singleton<Corvane::Platform::Auth::ILoginWebSettings>::Temp(
            std::make_shared<Corvane::Platform::Auth::LoginWebSettings>(m_web->CaFile()));
    }
    void TearDown() override
    {
        // The manager goes first, while the server it asks is still running; the folder is removed
        // only after the server is gone.
        m_manager.reset();
        m_web.reset();
        // With an error code remove_all reports instead of throwing, so a folder that cannot be
        // removed does not fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
        Core::StaticCh<CCSMessage>::Clear();
    }

    // Frames as the app runs them: the bounded wait for the web requests in flight, the engine's frame, then the
    // step; until the step is done or waits (for a retry or a restart). Without the wait the clock moves on by
    // advanceSeconds each frame instead, for an answer that never comes.
    Core::RepeatCall RunUntilSettled(double advanceSeconds = 0)
    {
        // Created at the first call and not in SetUp(), so a test can prepare scripts and trust
        // first. A later call keeps the same manager and its retry count.
        if (!m_manager)
            m_manager = std::make_unique<ClientConfigManager>(ClientConfigWebRequest::Sender());
        // Only a bound against endless loops. Running out of frames also returns Again, which is
        // why the tests check the waiting state as well as the result.
        for (int frame = 0; frame < 200; ++frame)
        {
            if (advanceSeconds > 0)
                m_services.Clock->Advance(advanceSeconds);
            else
                (void)m_services.Runtime->WaitForWebRequests(std::chrono::minutes(1));
            m_services.Runtime->Tick();
            if (m_manager->Startup(frame == 0 ? 0.0f : 0.5f) == Core::RepeatCall::Done)
                return Core::RepeatCall::Done;
            // Looked at after Startup(), so the loop ends in the frame that read the answer and
            // does not run through the retry interval.
            if (m_manager->IsWaitingForRetry() || m_manager->IsWaitingForClientRestart())
                break;
        }
        return Core::RepeatCall::Again;
    }

    // Declared first and so destroyed last: the manager and the server use its runtime and clock.
    Testing::BootTestServices m_services;
    // The process id keeps test processes that run at the same time out of each other's folder.
    std::filesystem::path m_folder =
        std::filesystem::temp_directory_path() / ("ruvadi_boot_ccs_" + std::to_string(::getpid()));
    std::unique_ptr<FakeWebServer> m_web;
    std::unique_ptr<ClientConfigManager> m_manager;
    Core::Singleton<IClientConfigEndpoint>::Restore m_endpoint;
    Core::Singleton<Corvane::Platform::Auth::ILoginWebSettings>::Restore m_trust;
    std::vector<CCSMessage> Messages;
    Core::ChList m_subscription;
};

TEST_F(ClientConfigOverHttps, TheFakesDefaultAnswerNamesItselfAsTheActiveServer)
{
    EXPECT_EQ(RunUntilSettled(), Core::RepeatCall::Done);
    EXPECT_EQ(m_manager->GetServerUrl(), m_web->ServerHost());
    EXPECT_EQ(m_manager->GetServerStatus(), ServerStatus::ACTIVE);
    EXPECT_TRUE(Messages.empty());
    // Exactly one request reached the server: success is not followed by another query.
    EXPECT_EQ(m_web->TakeRequestLines(), std::vector<std::string>{"fake web: POST /ccs -> 200"});
}

// One scripted answer and the state it must leave the manager in.
struct ScriptRow
{
    const char* Name;
    FakeWebAnswer Script;
    bool Retry; // waits for a retry (else for a restart)
    int Errors; // the error retry count after it
    // May be empty for two reasons, told apart by Errors: the answer carried no text but was
    // published, or nothing was published at all.
    std::string Message;
    ServerStatus Status;
};

class ClientConfigScripts : public ClientConfigOverHttps, public testing::WithParamInterface<ScriptRow>
{
};

TEST_P(ClientConfigScripts, EachScriptedAnswerTakesItsPath)
{
    const ScriptRow& row = GetParam();
    // Scripted before the manager exists, so its first query gets this answer.
    m_web->Script(FakeWebServer::kClientConfigPath, {row.Script});

    EXPECT_EQ(RunUntilSettled(), Core::RepeatCall::Again);
    EXPECT_EQ(m_manager->IsWaitingForRetry(), row.Retry);
    EXPECT_EQ(m_manager->IsWaitingForClientRestart(), !row.Retry);
    EXPECT_EQ(m_manager->ErrorRetryCount(), row.Errors);
    // A failure below the limit publishes nothing: HttpError has Errors 1 and no text, so 0
    // messages are expected. LowerCaseActive has no text either, but Errors 0, so its one message
    // is expected.
    ASSERT_EQ(Messages.size(), row.Message.empty() && row.Errors > 0 ? 0u : 1u);
    if (!Messages.empty())
    {
        EXPECT_EQ(Messages.back().Message, row.Message);
        EXPECT_EQ(Messages.back().ServerStatus, row.Status);
    }
    // Refused answers store no host; if one is stored, it must be the host the fake gave.
    if (m_manager->GetServerUrl() != "")
    {
        EXPECT_EQ(m_manager->GetServerUrl(), m_web->ServerHost());
    }
}

// Only HttpError counts as a connection error. An unknown or empty status and OFFLINE are retried
// without counting, while an upgrade, a body that is not JSON and an ACTIVE without a usable host
// wait for a restart.
INSTANTIATE_TEST_SUITE_P(
    Scripts, ClientConfigScripts,
    testing::Values(
        ScriptRow{"LowerCaseActive", FakeWebAnswer::WithStatusText("active"), true, 0, "", ServerStatus::NOT_SET},
        ScriptRow{"EmptyStatus", FakeWebAnswer::WithStatusText(""), true, 0, "", ServerStatus::NOT_SET},
        ScriptRow{"Offline", FakeWebAnswer::WithStatus(2), true, 0,
                  "The servers are down for maintenance. Please try again later.", ServerStatus::OFFLINE},
        ScriptRow{"UpgradeClient", FakeWebAnswer::WithStatus(3), false, 0,
                  "A new version of the game is available. Please update to keep playing.",
                  ServerStatus::UPGRADE_CLIENT},
        ScriptRow{"HttpError", FakeWebAnswer::WithFault(Fault::HttpError), true, 1, "", ServerStatus::NOT_SET},
        ScriptRow{"NotJson", FakeWebAnswer::WithFault(Fault::Unparsable), false, 0,
                  "Unknown Server Error. Restart Client.", ServerStatus::NOT_SET},
        ScriptRow{"ServerUrlNotAHost", FakeWebAnswer::WithValue(1, "https://127.0.0.1/plfe"), false, 0,
                  "Unknown Server Error. Restart Client.", ServerStatus::NOT_SET},
        ScriptRow{"ServerUrlEmpty", FakeWebAnswer::WithStatus(1, true), false, 0,
                  "Unknown Server Error. Restart Client.", ServerStatus::NOT_SET}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ClientConfigOverHttps, StatusOneIsActive)
{
    m_web->Script(FakeWebServer::kClientConfigPath, {FakeWebAnswer::WithStatusText("1")});
    EXPECT_EQ(RunUntilSettled(), Core::RepeatCall::Done);
    EXPECT_EQ(m_manager->GetServerUrl(), m_web->ServerHost());
}

TEST_F(ClientConfigOverHttps, NoAnswerEndsAtTheTimeLimitOnTheRuntimesClock)
{
    m_web->Script(FakeWebServer::kClientConfigPath, {FakeWebAnswer::WithFault(Fault::Stall)});

    // Each frame moves the clock by 11 s, past the 10 s limit the query carries, so one frame
    // after sending is enough for it to expire.
    EXPECT_EQ(RunUntilSettled(11.0), Core::RepeatCall::Again);
    EXPECT_TRUE(m_manager->IsWaitingForRetry());
    EXPECT_EQ(m_manager->ErrorRetryCount(), 1);
}

TEST_F(ClientConfigOverHttps, AServerItDoesNotTrustIsAConnectionFailure)
{
    // Takes back the trust in the fake's certificate before the first query; the server itself
    // keeps running.
    m_trust.Dispose();
    EXPECT_EQ(RunUntilSettled(), Core::RepeatCall::Again);
    EXPECT_TRUE(m_manager->IsWaitingForRetry());
    EXPECT_EQ(m_manager->ErrorRetryCount(), 1);
    EXPECT_TRUE(m_web->TakeRequestLines().empty()) << "the handshake fails before any request";
}

TEST_F(ClientConfigOverHttps, RetriesAfterTheIntervalAndThenComesUp)
{
    // Scripts one answer only; the next query gets the fake's default, which is ACTIVE.
    m_web->Script(FakeWebServer::kClientConfigPath, {FakeWebAnswer::WithFault(Fault::HttpError)});
    ASSERT_EQ(RunUntilSettled(), Core::RepeatCall::Again);
    ASSERT_TRUE(m_manager->IsWaitingForRetry());

    Core::RepeatCall result = Core::RepeatCall::Again;
    // 200 frames of 0.5 s are 100 s for the step, enough for the 60 s interval (120 frames) and
    // the second query.
    for (int frame = 0; frame < 200 && result != Core::RepeatCall::Done; ++frame)
    {
        (void)m_services.Runtime->WaitForWebRequests(std::chrono::minutes(1));
        m_services.Runtime->Tick();
        result = m_manager->Startup(0.5f);
    }
    EXPECT_EQ(result, Core::RepeatCall::Done);
    // The fake saw both attempts in order, so the success came from a second request and not from
    // the first answer.
    EXPECT_EQ(m_web->TakeRequestLines(),
              (std::vector<std::string>{"fake web: POST /ccs -> 500", "fake web: POST /ccs -> 200"}));
}

} // namespace
} // namespace Ruvadi::Boot
