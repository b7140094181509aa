#pragma once
// Tests of the telemetry against our own libCorvaneLabsPlugin.so: the plug-in client started on the stand-in in
// manual delivery, the fake of the maker's telemetry actions behind it, and the telemetry's settings, spool folder,
// uploader and one recorder per scope on top. The uploader's work items wait in a queue that the test drains, so a
// run is the same every time; Pump runs work, deliveries and frames until nothing is left.

#include "platform/mirrin/tests/PluginFixture.h"
#include "plugin/fakegame/FakeTelemetryServer.h"
#include "protocol/telemetry/CommonTelemetry.msg.h"
#include "telemetry/BaseTelemetryRecorder.h"
#include "telemetry/ClientTelemetrySettingsDownloader.h"
#include "telemetry/LogService.h"
#include "telemetry/ManualPeriodicTimer.h"
#include "telemetry/TelemetryFileManager.h"
#include "telemetry/TelemetryRecorderUtilities.h"
#include "telemetry/TelemetryUploader.h"
#include "telemetry/TimeUtil.h"
#include "telemetry/tests/ManualWorkQueue.h"
#include "telemetry/tests/TelemetryFakes.h"

#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Corvane::Platform::Analytics::Telemetry::Testing
{

using Wrapper = ApprovedCommonTelemetryProto;
using ScopeId = ClientTelemetryBatchProto::Types::TelemetryScopeId;

inline TelemetryEventSetters<Wrapper> WrapperSetters()
{
    TelemetryEventSetters<Wrapper> setters;
    setters.Add(&Wrapper::SetLogIn).Add(&Wrapper::SetBootTime);
    return setters;
}

// A folder of this build tree for one test, emptied when the test starts (not when it ends: a test that spawns a
// child process shares it with the child).
inline std::string TestFolder(std::string_view name)
{
    const auto path = std::filesystem::path(RUVADI_TELEMETRY_TEST_DIR) / std::string(name);
    return path.string();
}

class PluginTelemetryFixture : public Corvane::Platform::Mirrin::Testing::PluginFixture
{
protected:
    void SetUp() override
    {
        PluginFixture::SetUp();
        Server.emplace(Fake);
        Server->Install();
        m_logService.SetEnabledLogOptions(Logging::LogOptions::All);
        m_logService.RegisterLogHandler(Log);
        Auth.Connected = true;
        m_timer.SetCallback([this] { Settings.DownloadSettings(); });
    }

    void TearDown() override
    {
        StopClient();
        Server.reset();
        PluginFixture::TearDown();
    }

    // Starts the plug-in client and the telemetry on the spool folder, then downloads the settings once.
    void StartClient(const std::string& folder, bool uploadOnInitialize = false)
    {
        Rpc = &Start().RpcManager();
        Settings.Initialize(Rpc, &Auth, {}, {}, uploadOnInitialize);
        StartUploader(folder);
        m_timer.Advance(0);
        Pump();
    }

    void StartUploader(const std::string& folder)
    {
        Files.emplace(TelemetryFileManager::Options{folder, {}}, m_time, &m_logService);
        Uploader.emplace(Rpc, &Auth, Settings, *Files, std::vector<ITelemetryFileManager*>{}, m_time, &m_logService,
                         m_work.Executor());
        const RecorderServices services{Rpc, &Auth, &*Uploader, &Settings, &m_utilities};
        Common.emplace(services, ScopeId::COMMON,
                       Logging::InternalLogHandler(Logging::LogOptions::CommonTelemetry, &m_logService),
                       WrapperSetters());
        Game.emplace(services, ScopeId::GAME,
                     Logging::InternalLogHandler(Logging::LogOptions::GameTelemetry, &m_logService), WrapperSetters());
    }

    // The uploader goes (its work first), then its files; the plug-in client stays.
    void StopUploader()
    {
        Pump();
        Game.reset();
        Common.reset();
        Uploader.reset();
        Files.reset();
    }

    void StopClient()
    {
        StopUploader();
        Settings.Stop();
    }

    // Runs queued work items; true when there were any.
    bool RunWork() { return m_work.RunWork(); }

    // Work items, the stand-in's deliveries and frames, until none of them has anything left.
    void Pump()
    {
        do
        {
            RunWork();
            Frame();
        } while (Fake.PendingCount() > 0 || HasWork());
    }

    [[nodiscard]] bool HasWork() { return m_work.HasWork(); }

    // One boot-time event that carries a tag in its duration, recorded in the scope.
    RecordOutcome RecordTagged(ScopeId scope, std::int64_t tag)
    {
        CommonTelemetryBootTime boot;
        boot.BootPhase = "test";
        boot.DurationMs = tag;
        return (scope == ScopeId::GAME ? *Game : *Common).RecordEvent(boot);
    }
    // One login event (always sampled, and flushed at once).
    RecordOutcome RecordLogIn(ScopeId scope, std::int64_t timestamp)
    {
        CommonTelemetryLogIn login;
        login.TimestampMs = timestamp;
        return (scope == ScopeId::GAME ? *Game : *Common).RecordEvent(login);
    }

    // The tags of the boot-time records that reached the fake, in order.
    [[nodiscard]] std::vector<std::int64_t> DeliveredTags() const
    {
        std::vector<std::int64_t> tags;
        for (const auto& record : Server->Records())
        {
            const auto wrapper = Wrapper::ParseFrom(record.EncodedMessage);
            if (wrapper && wrapper->TelemetryDataCase() == Wrapper::TelemetryDataOneofCase::BootTime)
                tags.push_back(wrapper->BootTime().DurationMs);
        }
        return tags;
    }

    // Moves the engine's clock (and so the telemetry's) by whole milliseconds.
    void AdvanceMs(std::int64_t ms) { m_clock->Advance(static_cast<double>(ms) / 1000.0); }

    // The settings the fake answers from now on, fetched at once.
    void DownloadSettings(const ClientTelemetryClientSettingsProto& settings)
    {
        Server->SetSettings(settings);
        Settings.DownloadSettings();
        Pump();
    }

    [[nodiscard]] std::size_t SpoolFileCount() { return Files ? Files->GetTelemetryDataOnDisk("").size() : 0; }

    Utils::TimeUtil m_time{*m_clock};
    Logging::LogService m_logService;
    std::shared_ptr<RecordingLogHandler> Log = std::make_shared<RecordingLogHandler>();
    ManualPeriodicTimer m_timer;
    FakeAuthService Auth;
    TelemetryRecorderUtilities m_utilities{m_time, &m_logService};
    ClientTelemetrySettingsDownloader Settings{m_time, &m_logService, m_timer, 11};
    std::optional<Ruvadi::Plugin::FakeGame::FakeTelemetryServer> Server;
    Corvane::Platform::Mirrin::Rpc::IRpcManager* Rpc = nullptr;
    std::optional<TelemetryFileManager> Files;
    std::optional<TelemetryUploader> Uploader;
    std::optional<BaseTelemetryRecorder<Wrapper>> Common;
    std::optional<BaseTelemetryRecorder<Wrapper>> Game;

private:
    ManualWorkQueue m_work;
};

} // namespace Corvane::Platform::Analytics::Telemetry::Testing
