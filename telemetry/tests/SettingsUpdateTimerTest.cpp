#include "telemetry/SettingsUpdateTimer.h"

#include "engine/ManualClock.h"
#include "telemetry/ClientTelemetrySettingsDownloader.h"
#include "telemetry/LogService.h"
#include "telemetry/ManualPeriodicTimer.h"
#include "telemetry/PreLoginTelemetrySettingsDownloader.h"
#include "telemetry/TimeUtil.h"
#include "telemetry/tests/TelemetryFakes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

namespace Corvane::Platform::Analytics::Telemetry
{
namespace
{

using Settings = ClientTelemetryClientSettingsProto;

// What holds the settings timer: the shared timer alone, or either downloader over it.
enum class Holder
{
    SharedTimer,
    ClientDownloader,
    PreLoginDownloader,
};

struct PeriodCase
{
    const char* Name;
    std::int64_t Seconds;
    // The period the timer is given for a record that holds Seconds as it is (none: the timer stops).
    std::optional<std::int64_t> ScheduledMs;
    // The same for a record downloaded by either downloader, whose period is bounded below first.
    std::optional<std::int64_t> DownloadedMs;
};

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
const PeriodCase kPeriods[] = {
    {"Negative", -5, std::nullopt, 300'000},
    {"Zero", 0, std::nullopt, 300'000},
    {"OneSecond", 1, 1'000, 300'000},
    {"Normal", 900, 900'000, 900'000},
    {"LargestTheTimerCounts", 4'294'967, 4'294'967'000, 4'294'967'000},
    {"BeyondTheTimer", 4'294'968, std::nullopt, std::nullopt},
    {"BeyondMilliseconds", kMax, std::nullopt, std::nullopt},
};

class SettingsTimerPeriod : public testing::TestWithParam<std::tuple<Holder, PeriodCase>>
{
protected:
    void SetUp() override
    {
        m_logService.SetEnabledLogOptions(Logging::LogOptions::All);
        m_logService.RegisterLogHandler(m_log);
        m_auth.Connected = true;
    }

    [[nodiscard]] static Settings WithPeriod(std::int64_t seconds)
    {
        auto settings = SettingsUpdateTimer::CreateDefaultSettingsProto();
        settings.IsUploadEnabled = true;
        settings.SettingsUpdateIntervalInSec = seconds;
        return settings;
    }

    // Gives the holder a record with the case's period and returns the timer it drives.
    ManualPeriodicTimer& Apply(Holder holder, std::int64_t seconds)
    {
        switch (holder)
        {
        case Holder::SharedTimer:
            m_shared = std::make_unique<SettingsUpdateTimer>(m_time, m_logger, m_timer, nullptr);
            m_shared->Restart(WithPeriod(seconds), nullptr);
            m_shared->ScheduleNow();
            return m_timer;
        case Holder::ClientDownloader:
            m_client = std::make_unique<ClientTelemetrySettingsDownloader>(m_time, &m_logService, m_timer, 42);
            m_client->Initialize(nullptr, &m_auth, {}, {}, true);
            m_client->UpdateTelemetrySetting(WithPeriod(seconds));
            return m_timer;
        case Holder::PreLoginDownloader:
            m_preLogin =
                std::make_unique<PreLoginTelemetrySettingsDownloader>(m_time, &m_logService,
                                                                      [this](std::function<void()> callback)
                                                                      {
                                                                          auto timer =
                                                                              std::make_unique<ManualPeriodicTimer>();
                                                                          timer->SetCallback(std::move(callback));
                                                                          m_made = timer.get();
                                                                          return timer;
                                                                      });
            m_preLogin->Initialize(nullptr, {}, {}, true);
            m_preLogin->UpdateTelemetrySetting(WithPeriod(seconds));
            return *m_made;
        }
        return m_timer;
    }

    Ruvadi::Engine::ManualClock m_clock{1'700'000'000'000};
    Utils::TimeUtil m_time{m_clock};
    Logging::LogService m_logService;
    Logging::InternalLogHandler m_logger{Logging::LogOptions::Settings, &m_logService};
    std::shared_ptr<Testing::RecordingLogHandler> m_log = std::make_shared<Testing::RecordingLogHandler>();
    Testing::FakeAuthService m_auth;
    ManualPeriodicTimer m_timer;
    ManualPeriodicTimer* m_made = nullptr;
    std::unique_ptr<SettingsUpdateTimer> m_shared;
    std::unique_ptr<ClientTelemetrySettingsDownloader> m_client;
    std::unique_ptr<PreLoginTelemetrySettingsDownloader> m_preLogin;
};

TEST_P(SettingsTimerPeriod, RunsOnAPeriodTheTimerCountsAndStopsOtherwise)
{
    const auto [holder, period] = GetParam();
    const auto& timer = Apply(holder, period.Seconds);
    const auto expected = holder == Holder::SharedTimer ? period.ScheduledMs : period.DownloadedMs;
    if (expected)
    {
        ASSERT_TRUE(timer.IsRunning());
        EXPECT_EQ(timer.PeriodMs(), *expected);
        EXPECT_FALSE(m_log->Contains("Timer change too crazy"));
    }
    else
    {
        EXPECT_FALSE(timer.IsRunning());
        EXPECT_TRUE(m_log->Contains("Timer change too crazy, pausing timer dueTime: 0 Ms"));
    }
}

std::string PeriodCaseName(const testing::TestParamInfo<std::tuple<Holder, PeriodCase>>& info)
{
    static constexpr const char* kHolders[] = {"SharedTimer", "ClientDownloader", "PreLoginDownloader"};
    return std::string(kHolders[static_cast<int>(std::get<0>(info.param))]) + "_" + std::get<1>(info.param).Name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsTimerPeriod,
    testing::Combine(testing::Values(Holder::SharedTimer, Holder::ClientDownloader, Holder::PreLoginDownloader),
                     testing::ValuesIn(kPeriods)),
    PeriodCaseName);

class SettingsUpdateTimerTest : public testing::Test
{
protected:
    void Advance(std::int64_t ms)
    {
        m_clock.Advance(static_cast<double>(ms) / 1000.0);
        m_timer.Advance(ms);
    }

    Ruvadi::Engine::ManualClock m_clock{1'700'000'000'000};
    Utils::TimeUtil m_time{m_clock};
    Logging::InternalLogHandler m_logger{Logging::LogOptions::Settings, nullptr};
    ManualPeriodicTimer m_timer;
    bool m_loggedIn = true;
    SettingsUpdateTimer m_settings{m_time, m_logger, m_timer,
                                   [this]
                                   {
                                       return m_loggedIn;
                                   }};
};

TEST_F(SettingsUpdateTimerTest, NothingIsScheduledBeforeARestartOrWhileTheOwnerSaysNo)
{
    m_settings.ScheduleNow();
    EXPECT_FALSE(m_timer.IsRunning());
    m_loggedIn = false;
    m_settings.Restart(SettingsUpdateTimer::CreateDefaultSettingsProto(), nullptr);
    m_settings.ScheduleNow();
    EXPECT_FALSE(m_timer.IsRunning());
    m_loggedIn = true;
    m_settings.ScheduleNow();
    EXPECT_EQ(m_timer.DueInMs(), 0);
    EXPECT_EQ(m_timer.PeriodMs(), SettingsUpdateTimer::DEFAULT_UPDATE_INTERVAL_IN_SEC * 1000);
}

TEST_F(SettingsUpdateTimerTest, ResumeCountsThePeriodFromTheLastDownload)
{
    m_timer.SetCallback([this] { m_settings.NoteDownload(); });
    m_settings.Restart(SettingsUpdateTimer::CreateDefaultSettingsProto(), nullptr);
    m_settings.ScheduleNow();
    Advance(0); // the first download
    Advance(10'000);
    m_settings.Pause();
    EXPECT_TRUE(m_settings.IsPaused());
    EXPECT_FALSE(m_timer.IsRunning());
    m_settings.Reschedule(); // paused: refused
    EXPECT_FALSE(m_timer.IsRunning());
    m_settings.Resume();
    EXPECT_EQ(m_timer.DueInMs(), 20'000);
    m_settings.Pause();
    m_clock.Advance(60.0); // a pause longer than the period: due at once
    m_settings.Resume();
    EXPECT_EQ(m_timer.DueInMs(), 0);
}

TEST_F(SettingsUpdateTimerTest, AnUpdateTheOwnerHoldsBackLeavesTheTimerAlone)
{
    m_settings.Restart(SettingsUpdateTimer::CreateDefaultSettingsProto(), nullptr);
    m_settings.ScheduleNow();
    auto record = SettingsUpdateTimer::CreateDefaultSettingsProto();
    record.SettingsUpdateIntervalInSec = 600;
    int delivered = 0;
    auto subscription = m_settings.Subscribe([&](const Settings&, const Settings&) { ++delivered; });
    m_settings.Update(record, [](const Settings&) { return false; });
    EXPECT_EQ(m_timer.PeriodMs(), 30'000);
    EXPECT_EQ(delivered, 1);
    record.SettingsUpdateIntervalInSec = 700;
    m_settings.Update(record, nullptr);
    EXPECT_EQ(m_timer.PeriodMs(), 700'000);
    EXPECT_EQ(delivered, 2);
}

TEST_F(SettingsUpdateTimerTest, ReleaseStopsTheTimerAndDropsTheSubscribers)
{
    m_settings.Restart(SettingsUpdateTimer::CreateDefaultSettingsProto(), nullptr);
    m_settings.ScheduleNow();
    int delivered = 0;
    auto subscription = m_settings.Subscribe([&](const Settings&, const Settings&) { ++delivered; });
    m_settings.Release();
    EXPECT_FALSE(m_timer.IsRunning());
    EXPECT_FALSE(m_settings.IsInitialized());
    auto record = SettingsUpdateTimer::CreateDefaultSettingsProto();
    record.SettingsUpdateIntervalInSec = 600;
    m_settings.Update(record, nullptr);
    EXPECT_EQ(delivered, 0);
    EXPECT_FALSE(m_timer.IsRunning()); // released: the record changes, nothing is scheduled
    m_settings.Pause();                // before the next restart, pause and resume do nothing
    m_settings.Resume();
    EXPECT_FALSE(m_settings.IsPaused());
    EXPECT_FALSE(m_timer.IsRunning());
}

} // namespace
} // namespace Corvane::Platform::Analytics::Telemetry
