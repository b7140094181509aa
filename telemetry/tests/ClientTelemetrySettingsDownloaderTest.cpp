/*
 * Drives the settings downloader with a manual clock, a manual timer and a fake login service, so
 * that downloads and periods happen when a test says so. Initialize hands over the login service,
 * the sampling lists and the upload flag, drops earlier subscribers, and starts the timer only for
 * a connected player who is not a minor. New settings enter through UpdateTelemetrySetting or a
 * successful reply. They get the lower bound on their period and are compared with the stored
 * record; if different, they are stored, passed to subscribers and used for the timer.
 */
#include "telemetry/ClientTelemetrySettingsDownloader.h"

#include "engine/ManualClock.h"
#include "telemetry/LogService.h"
#include "telemetry/ManualPeriodicTimer.h"
#include "telemetry/TimeUtil.h"
#include "telemetry/tests/TelemetryFakes.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace Corvane::Platform::Analytics::Telemetry
{
namespace
{

using Corvane::Platform::Mirrin::Rpc::RpcStatus;
using Settings = ClientTelemetryClientSettingsProto;

class SettingsDownloaderTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_logService.SetEnabledLogOptions(Logging::LogOptions::All);
        m_logService.RegisterLogHandler(m_log);
        m_timer.SetCallback([this] { m_downloader.DownloadSettings(); });
        m_auth.Connected = true;
    }

    void InitializeConnected(bool uploadEnabled = true)
    {
        // Without an RPC manager a download stops at a log line and no reply arrives; tests hand
        // in settings or replies themselves. The two empty lists are the event names sampled
        // regardless of the general probability and those flushed at once.
        m_downloader.Initialize(nullptr, &m_auth, {}, {}, uploadEnabled);
    }
    // Moves the engine clock and the timer together.
    void Advance(std::int64_t ms)
    {
        m_clock.Advance(static_cast<double>(ms) / 1000.0);
        m_timer.Advance(ms);
    }
    [[nodiscard]] static Settings WithPeriod(std::int64_t seconds)
    {
        auto settings = ClientTelemetrySettingsDownloader::CreateDefaultSettingsProto();
        settings.IsUploadEnabled = true;
        settings.SettingsUpdateIntervalInSec = seconds;
        return settings;
    }

    Ruvadi::Engine::ManualClock m_clock{1'700'000'000'000};
    Utils::TimeUtil m_time{m_clock};
    Logging::LogService m_logService;
    std::shared_ptr<Testing::RecordingLogHandler> m_log = std::make_shared<Testing::RecordingLogHandler>();
    ManualPeriodicTimer m_timer;
    Testing::FakeAuthService m_auth;
    // Declared last and so destroyed first, while the clock, log service, timer and login service
    // it was given still exist. The fixed seed makes the sampling draw the same in each run.
    ClientTelemetrySettingsDownloader m_downloader{m_time, &m_logService, m_timer, 42};
};

TEST_F(SettingsDownloaderTest, DefaultsBeforeInitializeAndTheUploadFlagAfterIt)
{
    EXPECT_FALSE(m_downloader.IsEnabled());
    EXPECT_FALSE(m_downloader.IsUploadEnabled());
    EXPECT_EQ(m_downloader.SamplingProbability(), 1.0);
    EXPECT_EQ(m_downloader.UpdateIntervalInSec(), 500);
    EXPECT_EQ(m_downloader.GetSettingsCopy().MaxEnvelopeQueueSize, 3);
    EXPECT_FALSE(m_timer.IsRunning());
    InitializeConnected(true);
    EXPECT_TRUE(m_downloader.IsUploadEnabled());
    EXPECT_EQ(m_timer.DueInMs(), 0); // the first download at once
    // The built-in period is 30 seconds, below the 300-second bound that new settings get; the
    // bound does not touch the defaults.
    EXPECT_EQ(m_timer.PeriodMs(), 30'000);
}

TEST_F(SettingsDownloaderTest, WithoutAConnectionTheTimerWaitsForTheLogin)
{
    m_auth.Connected = false;
    InitializeConnected();
    EXPECT_FALSE(m_timer.IsRunning());
    EXPECT_TRUE(m_log->Contains("Auth service not connected. Settings updates will enable when the service connects."));
    m_auth.Connect(true);
    EXPECT_EQ(m_timer.DueInMs(), 0);
    m_auth.Connect(false);
    EXPECT_FALSE(m_timer.IsRunning());
}

struct IntervalCase
{
    const char* Name;
    std::int64_t Downloaded;
    std::int64_t Stored;
};
class SettingsInterval : public SettingsDownloaderTest, public testing::WithParamInterface<IntervalCase>
{
};
TEST_P(SettingsInterval, DownloadPeriodHasALowerBoundOnly)
{
    // Needs no Initialize, since the bound is applied where the settings are stored. The cases sit
    // around it: 299 is raised to 300, while 300 and 301 stay.
    m_downloader.UpdateTelemetrySetting(WithPeriod(GetParam().Downloaded));
    EXPECT_EQ(m_downloader.GetSettingsCopy().SettingsUpdateIntervalInSec, GetParam().Stored);
}
INSTANTIATE_TEST_SUITE_P(Cases, SettingsInterval,
                         testing::Values(IntervalCase{"Zero", 0, 300}, IntervalCase{"Below", 299, 300},
                                         IntervalCase{"AtBound", 300, 300}, IntervalCase{"Above", 301, 301}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SettingsDownloaderTest, TimerAcceptsTheLargestPeriodAndStopsBeyondIt)
{
    InitializeConnected();
    // 4'294'967 seconds are 4'294'967'000 ms, just under 2 to the power of 32 (4'294'967'296). One
    // second more gives 4'294'968'000, which is over it; the timer is then stopped and not set to
    // a shortened period.
    m_downloader.UpdateTelemetrySetting(WithPeriod(4'294'967));
    EXPECT_TRUE(m_timer.IsRunning());
    EXPECT_EQ(m_timer.PeriodMs(), 4'294'967'000);
    m_downloader.UpdateTelemetrySetting(WithPeriod(4'294'968));
    EXPECT_FALSE(m_timer.IsRunning());
    EXPECT_TRUE(m_log->Contains("Timer change too crazy, pausing timer dueTime: 0 Ms, period: 4294968000 Ms"));
}

TEST_F(SettingsDownloaderTest, PeriodsFromTheWireThatMillisecondsCannotHoldStopTheTimer)
{
    InitializeConnected();
    // Multiplied by 1000 with wrap-around, the largest 64-bit value would give -1000. That is no
    // timer period, and as the flush interval below it would let any elapsed time count as too
    // long, so both conversions have to deal with the overflow.
    m_downloader.UpdateTelemetrySetting(WithPeriod(std::numeric_limits<std::int64_t>::max()));
    EXPECT_FALSE(m_timer.IsRunning());
    EXPECT_TRUE(m_log->Contains("Timer change too crazy"));
    auto settings = WithPeriod(300);
    settings.UpdateIntervalInSec = std::numeric_limits<std::int64_t>::max();
    m_downloader.UpdateTelemetrySetting(settings);
    EXPECT_FALSE(m_downloader.IsFlushConditionsMet(0, std::numeric_limits<std::int64_t>::max()));
}

TEST_F(SettingsDownloaderTest, ResumeKeepsThePeriodFromTheLastDownloadOnTheMonotonicClock)
{
    InitializeConnected();
    Advance(0);                                                          // the first download
    EXPECT_TRUE(m_log->Contains("Not scheduling DownloadSettings RPC")); // no RPC manager in this test
    m_downloader.UpdateTelemetrySetting(WithPeriod(300));
    EXPECT_EQ(m_timer.DueInMs(), 300'000);

    // 100 of the 300 seconds since the download pass before the pause, so Resume has to leave
    // 200'000 ms. Starting a new full period would give 300'000.
    Advance(100'000);
    m_clock.SetUnixMillis(1'600'000'000'000); // a wall-clock change moves nothing
    m_downloader.Pause();
    EXPECT_FALSE(m_timer.IsRunning());
    m_downloader.Resume();
    EXPECT_EQ(m_timer.DueInMs(), 200'000);
}

TEST_F(SettingsDownloaderTest, FlushThresholdsAreStrict)
{
    // Both values lie exactly on their thresholds, 200'000 for the first and 500 seconds for the
    // second, and that is not enough. One of them above its threshold will do, as the next two
    // checks show.
    EXPECT_FALSE(m_downloader.IsFlushConditionsMet(200'000, 500'000));
    EXPECT_TRUE(m_downloader.IsFlushConditionsMet(200'001, 0));
    EXPECT_TRUE(m_downloader.IsFlushConditionsMet(0, 500'001));
}

TEST_F(SettingsDownloaderTest, SpecialMapComesBeforeTheAlwaysSampledSet)
{
    m_downloader.Initialize(nullptr, &m_auth, {"Forced"}, {"Flushing"}, true);
    auto settings = WithPeriod(300);
    // An entry in the map wins even over the built-in exemption of the login. The order of
    // decision is the map, then the exempt names, then the general probability, here 0.0.
    settings.SpecialSamplingProbabilityMap.Set("CommonTelemetryLogIn", 0.0);
    settings.SpecialSamplingProbabilityMap.Set("Half", 0.5);
    settings.SamplingProbability = 0.0;

    const auto before = m_downloader.ShouldEventBeSampled("CommonTelemetryLogIn");
    EXPECT_TRUE(before.ShouldBeSampled);
    EXPECT_EQ(before.UsedProbability, 1.0);
    EXPECT_TRUE(m_downloader.ShouldEventBeForceFlushed("CommonTelemetryLogIn"));
    EXPECT_TRUE(m_downloader.ShouldEventBeForceFlushed("Flushing"));
    EXPECT_FALSE(m_downloader.ShouldEventBeForceFlushed(""));

    m_downloader.UpdateTelemetrySetting(settings);
    const auto login = m_downloader.ShouldEventBeSampled("CommonTelemetryLogIn");
    EXPECT_EQ(login.UsedProbability, 0.0);
    EXPECT_FALSE(login.ShouldBeSampled); // the session value drawn from seed 42 is above 0
    EXPECT_TRUE(m_downloader.ShouldEventBeSampled("Forced").ShouldBeSampled);
    EXPECT_EQ(m_downloader.ShouldEventBeSampled("").UsedProbability, 0.0);
    EXPECT_EQ(m_downloader.TryGetSpecialSamplingProbability("Half"), 0.5);
    EXPECT_EQ(m_downloader.TryGetSpecialSamplingProbability("Other"), std::nullopt);
}

TEST_F(SettingsDownloaderTest, PlayerBasedSamplingComparesThePlayerHash)
{
    InitializeConnected();
    auto settings = WithPeriod(300);
    settings.UsePlayerBasedSampling = true;
    // The comparison includes equality: a hash of 0.3 passes at 0.3 and fails at 0.29. The same
    // literal stands on both sides, so no rounding comes between them.
    settings.PlayerHash = 0.3;
    settings.SpecialSamplingProbabilityMap.Set("AtHash", 0.3);
    settings.SpecialSamplingProbabilityMap.Set("Below", 0.29);
    settings.SpecialSamplingProbabilityMap.Set("Always", 1.0);
    m_downloader.UpdateTelemetrySetting(settings);
    EXPECT_TRUE(m_downloader.ShouldEventBeSampled("AtHash").ShouldBeSampled);
    EXPECT_FALSE(m_downloader.ShouldEventBeSampled("Below").ShouldBeSampled);
    EXPECT_TRUE(m_downloader.ShouldEventBeSampled("Always").ShouldBeSampled);
}

TEST_F(SettingsDownloaderTest, EqualRecordRaisesNoEventAndEarlierSubscribersAreDropped)
{
    int early = 0;
    // The handle is kept to the end, so the zero calls below come from Initialize dropping the
    // subscriber and not from the subscription having ended.
    auto earlySubscription = m_downloader.SubscribeSettingsUpdated([&](const Settings&, const Settings&) { ++early; });
    InitializeConnected();
    int calls = 0;
    std::int64_t oldPeriod = -1;
    auto subscription = m_downloader.SubscribeSettingsUpdated(
        [&](const Settings& oldSettings, const Settings& newSettings)
        {
            ++calls;
            oldPeriod = oldSettings.SettingsUpdateIntervalInSec;
            EXPECT_EQ(newSettings.SettingsUpdateIntervalInSec, 300);
        });
    // Both 0 and 299 are stored as 300. The first differs from the default of 30 and raises the
    // event; the second then equals the stored record and is ignored, because the bound is applied
    // before the comparison.
    m_downloader.UpdateTelemetrySetting(WithPeriod(0));
    m_downloader.UpdateTelemetrySetting(WithPeriod(299)); // equal after the bound
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(oldPeriod, 30);
    EXPECT_EQ(early, 0);
    EXPECT_TRUE(m_log->Contains("New TelemetrySettings same as old. Ignoring."));
}

TEST_F(SettingsDownloaderTest, SubscriberThatWentIsNeverCalled)
{
    struct Subscriber
    {
        explicit Subscriber(ClientTelemetrySettingsDownloader& downloader)
            : Subscription(downloader.SubscribeSettingsUpdated([this](const Settings&, const Settings&) { ++*Calls; }))
        {
        }
        // Declared before the subscription, so the counter exists when the callback is registered
        // and is freed after the subscription has ended.
        std::unique_ptr<int> Calls = std::make_unique<int>(0);
        SettingsSubscription Subscription;
    };
    InitializeConnected();
    auto subscriber = std::make_unique<Subscriber>(m_downloader);
    m_downloader.UpdateTelemetrySetting(WithPeriod(400));
    EXPECT_EQ(*subscriber->Calls, 1);
    subscriber.reset(); // under AddressSanitizer a call after this would be a use after free
    m_downloader.UpdateTelemetrySetting(WithPeriod(500));
    EXPECT_EQ(m_downloader.GetSettingsCopy().SettingsUpdateIntervalInSec, 500);
}

struct ReplyCase
{
    const char* Name;
    RpcStatus Status;
    bool WithMessage;
    const char* Logged;
};
class SettingsReply : public SettingsDownloaderTest, public testing::WithParamInterface<ReplyCase>
{
};
TEST_P(SettingsReply, FailedReplyLeavesTheRecordUnchanged)
{
    InitializeConnected();
    const auto before = m_downloader.GetSettingsCopy();
    std::optional<Settings> message;
    // The server error comes with settings that would change the period to 900, so the test
    // notices if the message is applied in spite of the status.
    if (GetParam().WithMessage)
        message = WithPeriod(900);
    m_downloader.OnSettingsReply(GetParam().Status, message);
    EXPECT_EQ(m_downloader.GetSettingsCopy(), before);
    EXPECT_TRUE(m_log->Contains(GetParam().Logged));
}
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsReply,
    testing::Values(
        ReplyCase{"DoesNotParse", RpcStatus::ParsingError, false, "[CTEL_PLAT-ERR@DownloadSettings-Future]"},
        ReplyCase{"ServerError", RpcStatus::ServerError, true,
                  "[CTEL_PLAT-ERR@DownloadSettingsRpc] [Settings]: RPC returned ServerError"},
        ReplyCase{"NoMessage", RpcStatus::Success, false, "[CTEL_PLAT-ERR@DownloadSettingsRpc] [Settings]: null data"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SettingsDownloaderTest, SuccessfulReplyIsApplied)
{
    InitializeConnected();
    m_downloader.OnSettingsReply(RpcStatus::Success, WithPeriod(900));
    EXPECT_EQ(m_downloader.GetSettingsCopy().SettingsUpdateIntervalInSec, 900);
    // New settings reach the running timer at once: 900 seconds become 900'000 ms without another
    // Initialize.
    EXPECT_EQ(m_timer.PeriodMs(), 900'000);
    EXPECT_TRUE(m_log->Contains("Successfully completed downloading settings."));
}

TEST_F(SettingsDownloaderTest, MinorGetsNoDownloads)
{
    m_auth.Minor = true;
    InitializeConnected();
    EXPECT_FALSE(m_downloader.IsEnabled());
    EXPECT_FALSE(m_timer.IsRunning());
}

TEST_F(SettingsDownloaderTest, ListensToTheAuthServiceOnceAndStopsWhenItGoes)
{
    Testing::FakeAuthService auth;
    {
        ClientTelemetrySettingsDownloader downloader{m_time, &m_logService, m_timer, 42};
        downloader.Initialize(nullptr, &auth, {}, {}, true);
        // The second call has to replace the first subscription. A second one beside it would have
        // each connection handled twice.
        downloader.Initialize(nullptr, &auth, {}, {}, true);
        EXPECT_EQ(auth.ConnectedListeners(), 1u);
    }
    EXPECT_EQ(auth.ConnectedListeners(), 0u);
    auth.Connect(true); // nothing is left to call into the downloader that went
}

} // namespace
} // namespace Corvane::Platform::Analytics::Telemetry
