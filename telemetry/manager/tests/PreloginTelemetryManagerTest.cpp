/*
 * Drives the pre-login telemetry manager through start-up, frames and shutdown, and checks what
 * reaches the fixture's gateway and what stays in the data folder. The gateway settings travel
 * through a singleton host slot, which has to be filled or cleared before Startup for a test's
 * choice to count. Time moves only when a test advances the shared clock, so batching delays pass
 * without real waiting. Login steps are expected at the gateway only after an age-gate result of
 * false.
 */
#include "telemetry/manager/PreloginTelemetryManager.h"

#include "core/BuildConstants.h"
#include "core/Singleton.h"
#include "engine/Runtime.h"
#include "protocol/telemetry/ClientTelemetryPlatform.msg.h"
#include "telemetry/PreLoginTelemetryService.h"
#include "telemetry/manager/PreloginTelemetryHost.h"
#include "telemetry/tests/PreLoginFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace Ruvadi::Telemetry
{
namespace
{
using Corvane::Platform::Analytics::Telemetry::PlatformPreAgeGateTrackingPlexoproto;
using Corvane::Platform::Analytics::Telemetry::Testing::PreLoginFixture;

class PreloginTelemetryManagerTest : public PreLoginFixture
{
protected:
    void SetUp() override
    {
        // The base goes first: the endpoint, certificate file, data folder and clock used below
        // come from it.
        PreLoginFixture::SetUp();
        PreloginGateway gateway;
        gateway.Endpoint = Endpoint();
        gateway.CaFile = m_web->CaFile();
        gateway.Key = kKey;
        // Uploads go through the fixture's inline executor, so the tests can check the gateway
        // right after a call, with no wait for another thread.
        gateway.Executor = &PreLoginFixture::Inline;
        gateway.ConnectTimeoutMs = 2000;
        gateway.TotalTimeoutMs = 2000;
        InstallHost(gateway);
        Engine::AppInfo app;
        app.PersistentDataPath = m_root.string();
        m_runtime = std::make_unique<Engine::Runtime>(m_clock, app, Engine::DeviceInfo{});
        m_manager = std::make_unique<PreloginTelemetryManager>(m_runtime.get());
    }
    void TearDown() override
    {
        // The manager holds a raw pointer to the runtime, so it goes first. Some tests end without
        // a Shutdown, which leaves a started manager to be destroyed here.
        m_manager.reset();
        m_runtime.reset();
        Core::Singleton<IPreloginTelemetryHost>::Clear();
        PreLoginFixture::TearDown();
    }
    // The app's host for the run, as it installs it before the systems start.
    static void InstallHost(PreloginGateway gateway)
    {
        Core::Singleton<IPreloginTelemetryHost>::Set(std::make_shared<PreloginTelemetryHost>(std::move(gateway)));
    }
    // Frame time passes: the manager's timers move with the runtime's clock.
    void Frames(std::int64_t ms)
    {
        // The clock takes seconds: 5000 ms advances it by 5.0, and 16 ms by 0.016. It moves before
        // the timers run, so that they see the new time.
        m_clock->Advance(static_cast<double>(ms) / 1000.0);
        m_manager->AdvanceTimers();
    }
    [[nodiscard]] std::vector<std::string> EventNames() const
    {
        std::vector<std::string> names;
        for (const auto& record : m_web->Analytics().Records())
            names.push_back(record.EventName);
        return names;
    }
    // The order matters: the age-gate result of false comes before the four login steps, which
    // would otherwise be refused.
    void Everything()
    {
        m_manager->AddAgeGateStartedRecord();
        m_manager->AddAgeGateResultRecord(false);
        m_manager->RecordLoginStartup();
        m_manager->RecordLoginNewPlayer();
        m_manager->RecordLoginReturningPlayer();
        m_manager->RecordLoginCreateAccountOrTrySignIn();
    }

    // Declared before the manager, so that implicit destruction also ends the manager first.
    std::unique_ptr<Engine::Runtime> m_runtime;
    std::unique_ptr<PreloginTelemetryManager> m_manager;
};

TEST_F(PreloginTelemetryManagerTest, CallsBeforeStartupRecordNothing)
{
    Everything();
    EXPECT_EQ(m_manager->Service(), nullptr);
    EXPECT_EQ(m_manager->Startup(0.0F), Core::RepeatCall::Done);
    Frames(5000);
    // Early calls are dropped, not queued: five seconds after the start still nothing has arrived.
    EXPECT_TRUE(EventNames().empty());
    EXPECT_EQ(Gateway().SettingsRequests(), 1);
}

TEST_F(PreloginTelemetryManagerTest, SkippedAgeGateRecordsNoLoginStep)
{
    ASSERT_EQ(m_manager->Startup(0.0F), Core::RepeatCall::Done);
    Frames(16);
    m_manager->RecordLoginStartup();
    m_manager->RecordLoginReturningPlayer();
    m_manager->RecordLoginCreateAccountOrTrySignIn();
    Frames(5000);
    EXPECT_TRUE(EventNames().empty());
}

TEST_F(PreloginTelemetryManagerTest, FailedAgeGateRecordsOneMinorResultAndRefusesTheRest)
{
    ASSERT_EQ(m_manager->Startup(0.0F), Core::RepeatCall::Done);
    Frames(16);
    m_manager->AddAgeGateResultRecord(true);
    m_manager->RecordLoginStartup();
    m_manager->RecordLoginNewPlayer();
    Frames(5000);
    // An assertion rather than an expectation, because the next statement indexes the first
    // record.
    ASSERT_EQ(EventNames(), (std::vector<std::string>{"PlatformPreAgeGateTrackingPlexoproto"}));
    const auto result = PlatformPreAgeGateTrackingPlexoproto::ParseFrom(
        std::string_view(m_web->Analytics().Records()[0].EncodedMessage));
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->PreAgeGateMetadata.Get().Minor);
}

TEST_F(PreloginTelemetryManagerTest, ShutdownWithinTheBatchingWindowDeliversEverything)
{
    ASSERT_EQ(m_manager->Startup(0.0F), Core::RepeatCall::Done);
    Frames(16);
    Everything();
    // No frame passes after the records are made, so the shutdown itself has to send the open
    // batches.
    EXPECT_EQ(m_manager->Shutdown(0.0F), Core::RepeatCall::Done);
    EXPECT_EQ(m_manager->Service(), nullptr);
    EXPECT_EQ(EventNames().size(), 6U); // 2 age-gate records, 4 login steps (the create-account one included)
    // The pre-login id stays in the data folder; no batch is left.
    const auto folder = m_root / PreloginTelemetryManager::kFolderName;
    std::ifstream id(folder / "Guid.txt");
    std::string line;
    std::getline(id, line);
    EXPECT_EQ(line.size(), 32U);
    EXPECT_EQ(StoredFiles(), 0U);
    // After shutdown the calls are ignored again.
    Everything();
    EXPECT_EQ(EventNames().size(), 6U);
}

TEST_F(PreloginTelemetryManagerTest, WithoutAnHttpsEndpointBatchesStayOnDisk)
{
    // A copy of the installed settings, with only the endpoint changed. The manager already
    // exists, but it has not started yet.
    auto gateway = Core::Singleton<IPreloginTelemetryHost>::Require().Gateway();
    gateway.Endpoint = "http://" + m_web->Host();
    InstallHost(std::move(gateway));
    ASSERT_EQ(m_manager->Startup(0.0F), Core::RepeatCall::Done);
    Frames(16);
    Everything();
    EXPECT_EQ(m_manager->Shutdown(0.0F), Core::RepeatCall::Done);
    EXPECT_EQ(Gateway().Uploads() + Gateway().SettingsRequests(), 0);
    // The six records are kept in two files, so a file can hold more than one record.
    EXPECT_EQ(StoredFiles(), 2U);
}

TEST_F(PreloginTelemetryManagerTest, WithoutAHostTheRunKeepsToTheBuildsSettings)
{
    // With either address set, the manager could have an endpoint to send to, and the counts
    // expected below would no longer hold.
    if (!Core::BuildConstants::PreLoginAnalyticsIntURL().empty() ||
        !Core::BuildConstants::PreLoginAnalyticsRelURL().empty())
        GTEST_SKIP() << "this build names an analytics endpoint of its own";
    // TearDown clears the slot a second time, so clearing an empty slot has to be harmless.
    Core::Singleton<IPreloginTelemetryHost>::Clear();
    ASSERT_EQ(m_manager->Startup(0.0F), Core::RepeatCall::Done);
    // A missing host does not prevent the service from being created.
    ASSERT_NE(m_manager->Service(), nullptr);
    Frames(16);
    Everything();
    EXPECT_EQ(m_manager->Shutdown(0.0F), Core::RepeatCall::Done);
    // The run's gateway hears nothing, and a build without an endpoint keeps its batches.
    EXPECT_EQ(Gateway().Uploads() + Gateway().SettingsRequests(), 0);
    EXPECT_EQ(StoredFiles(), 2U);
}

} // namespace
} // namespace Ruvadi::Telemetry
