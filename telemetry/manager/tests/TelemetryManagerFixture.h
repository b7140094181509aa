#pragma once
// The game's telemetry manager end to end: the real plug-in stand-in in manual delivery with the fake of the
// telemetry actions, the login state a fake, the manager on a runtime whose data folder is a folder of this build
// tree, and the uploader's work in a queue that Pump drains with the deliveries, frames and the settings timer.

#include "core/Singleton.h"
#include "engine/Runtime.h"
#include "platform/mirrin/tests/PluginFixture.h"
#include "plugin/fakegame/FakeTelemetryServer.h"
#include "protocol/core/RuvadiClientTelemetry.msg.h"
#include "protocol/runtime/EnumNames.h"
#include "protocol/telemetry/CommonTelemetry.msg.h"
#include "telemetry/ClientTelemetryService.h"
#include "telemetry/LogService.h"
#include "telemetry/manager/TelemetryManager.h"
#include "telemetry/manager/TelemetryManagerHost.h"
#include "telemetry/tests/ManualWorkQueue.h"
#include "telemetry/tests/TelemetryFakes.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Telemetry::Testing
{

using GameWrapper = Protos::Telemetry::RuvadiClientTelemetryPlexoProto;
using CommonWrapper = Corvane::Platform::Analytics::Telemetry::ApprovedCommonTelemetryProto;
using Batch = Corvane::Platform::Analytics::Telemetry::ClientTelemetryBatchProto;
using ScopeId = Batch::Types::TelemetryScopeId;

class TelemetryManagerFixture : public Corvane::Platform::Mirrin::Testing::PluginFixture
{
protected:
    void SetUp() override
    {
        PluginFixture::SetUp();
        Server.emplace(Fake);
        Server->Install();
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        std::replace(name.begin(), name.end(), '/', '_');
        Folder = std::filesystem::path(RUVADI_TELEMETRY_TEST_DIR) / name;
        std::filesystem::remove_all(Folder);
        std::filesystem::create_directories(Folder);
        Auth.Connected = true;
        Rpc = &Start().RpcManager();
        InstallHost();
        NewAppRuntime();
    }

    void TearDown() override
    {
        if (Manager)
            StopManager();
        m_hostSlot.Dispose();
        m_appRuntime.reset();
        Server.reset();
        PluginFixture::TearDown();
    }

    void InstallHost()
    {
        TelemetryManagerSubstitutes host;
        host.RpcManager = Rpc;
        host.AuthService = &Auth;
        host.Executor = m_work.Executor();
        m_hostSlot = Core::Singleton<ITelemetryManagerHost>::Temp(std::make_shared<TelemetryManagerHost>(host));
    }

    // A runtime of the app on the test's data folder and the shared clock (a new run keeps the folder).
    void NewAppRuntime()
    {
        Engine::AppInfo app;
        app.PersistentDataPath = Folder.string();
        app.Identifier = "com.ruvadi.test";
        Engine::DeviceInfo device;
        device.Model = "TestPhone";
        device.OperatingSystem = "TestOS 1";
        m_appRuntime = std::make_unique<Engine::Runtime>(m_clock, app, device);
    }

    void NewManager() { Manager = std::make_shared<TelemetryManager>(m_appRuntime.get()); }
    void StartManager()
    {
        if (!Manager)
            NewManager();
        ASSERT_EQ(Manager->Startup(0.0f), Core::RepeatCall::Done);
        Pump();
    }
    // The system steps of a shutdown, frame after frame as the system manager repeats them, then the manager goes.
    void StopManager()
    {
        Manager->BeforeShutdown();
        for (int frame = 0; Manager->Shutdown(0.0f) == Core::RepeatCall::Again; ++frame)
        {
            ASSERT_LE(frame, TelemetryManager::kMaxShutdownFrames);
            Pump();
        }
        Pump();
        Manager.reset();
    }

    bool RunWork() { return m_work.RunWork(); }
    [[nodiscard]] bool HasWork() { return m_work.HasWork(); }
    // Work, deliveries, frames and the settings timer until nothing is left.
    void Pump()
    {
        do
        {
            RunWork();
            Frame();
            if (Manager)
                Manager->AdvanceTimers();
        } while (Fake.PendingCount() > 0 || HasWork());
    }
    // The app's game time now, as the manager reads it.
    [[nodiscard]] float GameTime() const { return static_cast<float>(m_appRuntime->GameTime()); }
    // Game time passes on the app's runtime (its frames), and the telemetry clock with it.
    void PlayFor(double seconds)
    {
        const int frames = static_cast<int>(seconds * 10.0);
        for (int i = 0; i < frames; ++i)
        {
            m_clock->Advance(0.1);
            m_appRuntime->Tick();
        }
    }

    // The event type of each record of a batch, by the member its wrapper holds.
    [[nodiscard]] static std::vector<std::string> RecordTypes(const Batch& batch)
    {
        std::vector<std::string> types;
        for (const auto& record : batch.Events)
        {
            if (batch.TelemetryScopeId == ScopeId::COMMON)
            {
                const auto wrapper = CommonWrapper::ParseFrom(record.EncodedMessage);
                types.emplace_back(wrapper &&
                                           wrapper->TelemetryDataCase() == CommonWrapper::TelemetryDataOneofCase::LogIn
                                       ? "CommonTelemetryLogIn"
                                       : "other common");
            }
            else
            {
                const auto wrapper = GameWrapper::ParseFrom(record.EncodedMessage);
                types.emplace_back(wrapper ? std::string(Ruvadi::Protocol::EnumName(wrapper->TelemetryDataCase()))
                                           : std::string("unparsed"));
            }
        }
        return types;
    }
    // The game wrappers of every GAME batch received, in order.
    [[nodiscard]] std::vector<GameWrapper> GameRecords() const
    {
        std::vector<GameWrapper> records;
        for (const auto& batch : Server->Batches())
        {
            if (batch.TelemetryScopeId != ScopeId::GAME)
                continue;
            for (const auto& record : batch.Events)
            {
                auto wrapper = GameWrapper::ParseFrom(record.EncodedMessage);
                EXPECT_TRUE(wrapper.HasValue());
                if (wrapper)
                    records.push_back(std::move(*wrapper));
            }
        }
        return records;
    }
    [[nodiscard]] std::size_t SpoolFileCount() const
    {
        std::size_t count = 0;
        const auto folder = Folder / TelemetryManager::kFolderName;
        if (!std::filesystem::exists(folder))
            return 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            count += entry.path().extension() == ".dat" ? 1 : 0;
        return count;
    }
    // Past the fake's flush interval, then one record to let the flush condition be checked.
    void FlushByInterval()
    {
        m_clock->Advance(static_cast<double>(Ruvadi::Plugin::FakeGame::FakeTelemetryServer::kDefaultFlushIntervalSec) +
                         1.0);
        Manager->RecordPlayerExperienceQueueTelemetry("tick");
        Pump();
    }

    std::filesystem::path Folder;
    Corvane::Platform::Analytics::Telemetry::Testing::FakeAuthService Auth;
    std::optional<Ruvadi::Plugin::FakeGame::FakeTelemetryServer> Server;
    Corvane::Platform::Mirrin::Rpc::IRpcManager* Rpc = nullptr;
    std::shared_ptr<TelemetryManager> Manager;
    std::unique_ptr<Engine::Runtime> m_appRuntime;

private:
    Core::Singleton<ITelemetryManagerHost>::Restore m_hostSlot;
    Corvane::Platform::Analytics::Telemetry::Testing::ManualWorkQueue m_work;
};

} // namespace Ruvadi::Telemetry::Testing
