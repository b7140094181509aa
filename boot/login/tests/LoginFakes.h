#pragma once
// Stand-ins for what the login scenes talk to: an age gate with a set minimum age and verdict and a pre-login
// telemetry recorder; and a fixture with an engine runtime on a manual clock and the recording login system of
// boot's tests, in the service locator, ticked frame by frame. Test-only.

#include "boot/IAuthManager.h"
#include "boot/tests/FakeLoginSystem.h"
#include "core/Singleton.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "login/auth/IAgeGate.h"
#include "telemetry/api/IRuvadiPreloginTelemetry.h"
#include "telemetry/api/IRuvadiTelemetry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Ruvadi::Boot::Login::Testing
{

class FakeAgeGate final : public Corvane::Platform::Auth::IAgeGate
{
public:
    explicit FakeAgeGate(int minimumAge, bool passes) : m_minimumAge(minimumAge), m_passes(passes) {}
    void InitializeAgeGate() override {}
    std::string CountryCode() const override { return "NL"; }
    int MinimumAge() const override { return m_minimumAge; }
    bool AgeGatePassed(std::chrono::year_month_day) const override { return m_passes; }

private:
    int m_minimumAge;
    bool m_passes;
};

class RecordingPreloginTelemetry final : public Telemetry::IRuvadiPreloginTelemetry
{
public:
    void AddAgeGateStartedRecord() override { Records.push_back("AgeGateStarted"); }
    void AddAgeGateResultRecord(bool isMinor) override
    {
        Records.push_back(isMinor ? "AgeGateResult minor" : "AgeGateResult adult");
    }
    void RecordLoginStartup() override { Records.push_back("LoginStartup"); }
    void RecordLoginNewPlayer() override { Records.push_back("LoginNewPlayer"); }
    void RecordLoginReturningPlayer() override { Records.push_back("LoginReturningPlayer"); }
    void RecordLoginCreateAccountOrTrySignIn() override { Records.push_back("LoginCreateAccountOrTrySignIn"); }
    std::vector<std::string> Records;
};

// Keeps the ids offered as the start-up load's first point of interaction, in order; every other event is ignored.
class RecordingStartupTelemetry final : public Telemetry::IRuvadiTelemetry
{
public:
    [[nodiscard]] Telemetry::GameTelemetryService* GetClientTelemetry() override { return nullptr; }
    void RecordEvent(const Protos::Telemetry::SampleTelemetry&) override {}
    void RecordEvent(const Protos::Telemetry::LoadTimeTelemetry&) override {}
    void RecordEvent(const Protos::Telemetry::GameStartupLoadTelemetry&) override {}
    void RecordEvent(const Protos::Telemetry::SceneTimeTelemetry&) override {}
    void RecordEvent(const Protos::Telemetry::PlayerExperienceQueueTelemetry&) override {}
    void RecordEvent(const Protos::Telemetry::UIScreenTelemetry&) override {}
    void RecordEvent(const Protos::Telemetry::BootSystemTelemetry&) override {}
    void RecordEvent(const Protos::Telemetry::PlayerExperienceQueueStepTelemetry&) override {}
    void RecordEvent(const Protos::Telemetry::BundleDownloadTelemetry&) override {}
    void AttemptToSetStartupLoadTelemetry(std::string_view id) override { StartupPoints.emplace_back(id); }
    void RecordStartupTelemetry() override {}
    void RecordPlayerExperienceQueueTelemetry(std::string_view) override {}
    void RecordPlayerExperienceQueueStepTelemetry(std::string_view, std::int32_t, std::string_view, std::string_view,
                                                  std::string_view, std::string_view) override
    {
    }
    void RecordUIScreenTelemetry(std::string_view, bool, std::string_view, std::span<const std::string>, bool) override
    {
    }
    std::vector<std::string> StartupPoints;
};

// The app's content folder, where the scenes' documents are, unless the app names another.
inline Engine::AppInfo WithAppContent(Engine::AppInfo app)
{
    if (app.ContentPath.empty())
        app.ContentPath = RUVADI_APP_CONTENT_DIR;
    return app;
}

// An engine runtime on a manual clock in the locator, with a fake login system and telemetry; its content folder is
// the app's unless the test gives another.
class RuntimeFixture : public testing::Test
{
protected:
    static constexpr double kFrameSeconds = 0.1;

    explicit RuntimeFixture(Engine::AppInfo app = {})
        : m_clock(std::make_shared<Engine::ManualClock>()),
          m_runtime(std::make_shared<Engine::Runtime>(m_clock, WithAppContent(std::move(app)), Engine::DeviceInfo{})),
          m_runtimeSlot(Core::Singleton<Engine::Runtime>::Temp(m_runtime)),
          m_authSlot(Core::Singleton<Boot::IAuthManager>::Temp(m_auth)),
          m_telemetrySlot(Core::Singleton<Telemetry::IRuvadiPreloginTelemetry>::Temp(m_telemetry)),
          m_startupSlot(Core::Singleton<Telemetry::IRuvadiTelemetry>::Temp(m_startup))
    {
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            m_clock->Advance(kFrameSeconds);
            m_runtime->Tick();
        }
    }
    Engine::Runtime& Runtime() { return *m_runtime; }

    std::shared_ptr<Engine::ManualClock> m_clock;
    std::shared_ptr<Engine::Runtime> m_runtime;
    Boot::Testing::FakeLoginSystem m_auth;
    RecordingPreloginTelemetry m_telemetry;
    RecordingStartupTelemetry m_startup;

private:
    Core::Singleton<Engine::Runtime>::Restore m_runtimeSlot;
    Core::Singleton<Boot::IAuthManager>::Restore m_authSlot;
    Core::Singleton<Telemetry::IRuvadiPreloginTelemetry>::Restore m_telemetrySlot;
    Core::Singleton<Telemetry::IRuvadiTelemetry>::Restore m_startupSlot;
};

} // namespace Ruvadi::Boot::Login::Testing
