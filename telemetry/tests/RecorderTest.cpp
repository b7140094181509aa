#include "engine/ManualClock.h"
#include "protocol/telemetry/CommonTelemetry.msg.h"
#include "telemetry/CustomClientTelemetryRecorder.h"
#include "telemetry/LogService.h"
#include "telemetry/TimeUtil.h"
#include "telemetry/tests/TelemetryFakes.h"

#include <gtest/gtest.h>

#include <memory>

namespace Corvane::Platform::Analytics::Telemetry
{
namespace
{

using ScopeId = ClientTelemetryBatchProto::Types::TelemetryScopeId;
using Wrapper = ApprovedCommonTelemetryProto;

TelemetryEventSetters<Wrapper> CommonSetters()
{
    TelemetryEventSetters<Wrapper> setters;
    setters.Add(&Wrapper::SetLogIn).Add(&Wrapper::SetBootTime);
    return setters;
}

class RecorderTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_logService.SetEnabledLogOptions(Logging::LogOptions::All);
        m_logService.RegisterLogHandler(m_log);
        m_auth.Connected = true;
    }

    [[nodiscard]] RecorderServices Services(bool withRpc = true)
    {
        return {withRpc ? &m_rpc : nullptr, &m_auth, &m_uploader, &m_sampling, &m_utilities};
    }

    Ruvadi::Engine::ManualClock m_clock{1'700'000'000'000};
    Utils::TimeUtil m_time{m_clock, 3'600'000};
    Logging::LogService m_logService;
    std::shared_ptr<Testing::RecordingLogHandler> m_log = std::make_shared<Testing::RecordingLogHandler>();
    TelemetryRecorderUtilities m_utilities{m_time, &m_logService};
    Testing::FakeAuthService m_auth;
    Testing::PresentRpcManager m_rpc;
    Testing::FakeUploader m_uploader;
    Testing::FakeSampling m_sampling;
};

TEST_F(RecorderTest, KindNameIsTheTypeNameWithoutNamespace)
{
    EXPECT_EQ(EventKindName<CommonTelemetryLogIn>(), "CommonTelemetryLogIn");
}

TEST_F(RecorderTest, SampledEventBecomesOneRecordOfTheScopeWithTheWrapperEncoded)
{
    m_sampling.Probability = 0.75;
    m_utilities.SetPlatformInformation(
        PlatformInformation("app", "os", "model", "DE", "en-US", "high", "UTC+1", "v", "n", "t", "s"));
    m_utilities.SetGameContext("map");
    BaseTelemetryRecorder<Wrapper> recorder(
        Services(), ScopeId::COMMON, Logging::InternalLogHandler(Logging::LogOptions::CommonTelemetry, &m_logService),
        CommonSetters());
    CommonTelemetryLogIn login;
    login.TimestampMs = 7;

    EXPECT_EQ(recorder.RecordEvent(login), RecordOutcome::Sampled);

    ASSERT_EQ(m_uploader.Added.size(), 1u);
    const auto& [record, scope] = m_uploader.Added[0];
    EXPECT_EQ(scope, ScopeId::COMMON);
    EXPECT_EQ(record.RecordId.size(), 26u);
    EXPECT_EQ(record.ClientTimestampMs, 1'700'003'600'000); // local time, counted as UTC
    Wrapper expected;
    expected.SetLogIn(login);
    EXPECT_EQ(record.EncodedMessage, expected.ToByteArray());
    const auto& filters = *record.CommonFilters;
    EXPECT_EQ(filters.SamplingProbability, 0.75);
    EXPECT_EQ(filters.ApplicationIdentifier, "app");
    EXPECT_EQ(filters.LocaleLanguageCode, "en");
    EXPECT_EQ(filters.LanguageCode, "en");
    EXPECT_EQ(filters.GameContext, "map");
    EXPECT_EQ(filters.GraphicsShaderLevel, "s");
    EXPECT_TRUE(filters.IpCountryCode.empty());
    EXPECT_EQ(m_uploader.ConditionalFlushes, 1);
    EXPECT_EQ(m_uploader.Flushes, 0);
}

struct DisabledCase
{
    const char* Name;
    bool WithRpc;
    bool Connected;
    bool Minor;
};
class RecorderDisabled : public RecorderTest, public testing::WithParamInterface<DisabledCase>
{
};

TEST_P(RecorderDisabled, DropsTheEventWithoutFlushing)
{
    m_auth.Connected = GetParam().Connected;
    m_auth.Minor = GetParam().Minor;
    BaseTelemetryRecorder<Wrapper> base(
        Services(GetParam().WithRpc), ScopeId::COMMON,
        Logging::InternalLogHandler(Logging::LogOptions::CommonTelemetry, &m_logService), CommonSetters());
    CustomClientTelemetryRecorder<Wrapper> custom(Services(GetParam().WithRpc), ScopeId::GAME, CommonSetters(),
                                                  &m_logService);

    EXPECT_EQ(base.RecordEvent(CommonTelemetryLogIn{}), RecordOutcome::Disabled);
    EXPECT_EQ(custom.RecordEvent(CommonTelemetryLogIn{}), RecordOutcome::Disabled);
    EXPECT_TRUE(m_uploader.Added.empty());
    EXPECT_EQ(m_uploader.Flushes + m_uploader.ConditionalFlushes, 0);
    EXPECT_TRUE(m_log->Contains("[CTEL_PLAT] [CommonTelemetry]: RecordEvent - disabled."));
    EXPECT_TRUE(m_log->Contains("[CTEL_PLAT] [GameTelemetry]: RecordEvent - Disabled"));
}
INSTANTIATE_TEST_SUITE_P(Cases, RecorderDisabled,
                         testing::Values(DisabledCase{"NotConnected", true, false, false},
                                         DisabledCase{"Minor", true, true, true},
                                         DisabledCase{"NoRpcManager", false, true, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(RecorderTest, RecordsOnceConnectedWithTheSameRecorder)
{
    m_auth.Connected = false;
    CustomClientTelemetryRecorder<Wrapper> recorder(Services(), ScopeId::GAME, CommonSetters(), &m_logService);
    EXPECT_EQ(recorder.RecordEvent(CommonTelemetryBootTime{}), RecordOutcome::Disabled);
    m_auth.Connect(true);
    EXPECT_EQ(recorder.RecordEvent(CommonTelemetryBootTime{}), RecordOutcome::Sampled);
    ASSERT_EQ(m_uploader.Added.size(), 1u);
    EXPECT_EQ(m_uploader.Added[0].second, ScopeId::GAME);
}

TEST_F(RecorderTest, NotSampledEventStillChecksTheFlushAndLogsNoPlayerValue)
{
    m_sampling.NotSampled = {"CommonTelemetryBootTime"};
    m_sampling.Probability = 0.25;
    CustomClientTelemetryRecorder<Wrapper> recorder(Services(), ScopeId::GAME, CommonSetters(), &m_logService);

    EXPECT_EQ(recorder.RecordEvent(CommonTelemetryBootTime{}), RecordOutcome::NotSampled);
    EXPECT_TRUE(m_uploader.Added.empty());
    EXPECT_EQ(m_uploader.ConditionalFlushes, 1);
    EXPECT_TRUE(m_log->Contains("RecordEvent - Corvane::Platform::Analytics::Telemetry::CommonTelemetryBootTime is "
                                "not sampled. 0.25"));
}

TEST_F(RecorderTest, ForceFlushedKindFlushesEvenWhenNotSampled)
{
    m_sampling.ForceFlushed = {"CommonTelemetryLogIn"};
    m_sampling.NotSampled = {"CommonTelemetryLogIn"};
    CustomClientTelemetryRecorder<Wrapper> recorder(Services(), ScopeId::GAME, CommonSetters(), &m_logService);
    recorder.RecordEvent(CommonTelemetryLogIn{});
    m_sampling.NotSampled.clear();
    recorder.RecordEvent(CommonTelemetryLogIn{});
    EXPECT_EQ(m_uploader.Flushes, 2);
    EXPECT_EQ(m_uploader.ConditionalFlushes, 0);
    EXPECT_EQ(m_uploader.Added.size(), 1u);
}

TEST_F(RecorderTest, KindTheWrapperLacksIsDroppedByTheCustomAndAnErrorOfTheBase)
{
    CustomClientTelemetryRecorder<Wrapper> custom(Services(), ScopeId::GAME, CommonSetters(), &m_logService);
    BaseTelemetryRecorder<Wrapper> base(
        Services(), ScopeId::COMMON, Logging::InternalLogHandler(Logging::LogOptions::CommonTelemetry, &m_logService),
        CommonSetters());
    EXPECT_EQ(custom.RecordEvent(CommonTelemetryShopClick{}), RecordOutcome::Disabled);
    EXPECT_EQ(base.RecordEvent(CommonTelemetryShopClick{}), RecordOutcome::UnknownKind);
    EXPECT_TRUE(m_uploader.Added.empty());
    EXPECT_TRUE(m_log->Contains("[CTEL_PLAT-ERR@RecordEvent] [CommonTelemetry]:"));
}

TEST_F(RecorderTest, PauseMirrorsIntoTheUploaderAndRecordingGoesOn)
{
    CustomClientTelemetryRecorder<Wrapper> recorder(Services(), ScopeId::GAME, CommonSetters(), &m_logService);
    recorder.Pause();
    EXPECT_TRUE(recorder.IsPaused());
    EXPECT_TRUE(m_uploader.Paused);
    EXPECT_EQ(recorder.RecordEvent(CommonTelemetryLogIn{}), RecordOutcome::Sampled);
    recorder.Resume();
    EXPECT_FALSE(m_uploader.Paused);
    recorder.Flush();
    EXPECT_EQ(m_uploader.Flushes, 1);
}

} // namespace
} // namespace Corvane::Platform::Analytics::Telemetry
