#pragma once
// The neighbours of the common event producers for unit tests: a connected login, a present RPC manager, the
// uploader fake that keeps every record, scripted sampling, a log that keeps every line, and a clock the test moves.

#include "engine/ManualClock.h"
#include "protocol/telemetry/CommonTelemetry.msg.h"
#include "telemetry/CommonClientTelemetryRecorder.h"
#include "telemetry/LogService.h"
#include "telemetry/TelemetryRecorderUtilities.h"
#include "telemetry/TimeUtil.h"
#include "telemetry/tests/TelemetryFakes.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Corvane::Platform::Analytics::Telemetry::Testing
{

// Every member of the common wrapper.
inline TelemetryEventSetters<ApprovedCommonTelemetryProto> CommonSetters()
{
    return ApprovedCommonTelemetrySetters();
}

class CommonRecorderFixture : public testing::Test
{
protected:
    using ScopeId = ClientTelemetryBatchProto::Types::TelemetryScopeId;

    void SetUp() override
    {
        LogServiceOf.SetEnabledLogOptions(Logging::LogOptions::All);
        LogServiceOf.RegisterLogHandler(Log);
        Auth.Connected = true;
    }

    [[nodiscard]] RecorderServices Services() { return {&Rpc, &Auth, &Uploader, &Sampling, &Utilities}; }
    [[nodiscard]] Logging::InternalLogHandler CommonLogger() const
    {
        return Logging::InternalLogHandler(Logging::LogOptions::CommonTelemetry, &LogServiceOf);
    }

    // The common wrappers the uploader received, in order.
    [[nodiscard]] std::vector<ApprovedCommonTelemetryProto> Wrappers() const
    {
        std::vector<ApprovedCommonTelemetryProto> wrappers;
        for (const auto& [record, scope] : Uploader.Added)
        {
            EXPECT_EQ(scope, ScopeId::COMMON);
            auto parsed = ApprovedCommonTelemetryProto::ParseFrom(record.EncodedMessage);
            EXPECT_TRUE(parsed.HasValue());
            if (parsed)
                wrappers.push_back(std::move(*parsed));
        }
        return wrappers;
    }
    // The lines of the log that contain text.
    [[nodiscard]] std::vector<std::string> LinesWith(std::string_view text) const
    {
        std::vector<std::string> lines;
        for (const auto& line : Log->Lines)
        {
            if (line.find(text) != std::string::npos)
                lines.push_back(line);
        }
        return lines;
    }

    Ruvadi::Engine::ManualClock Clock{1'700'000'000'000};
    Utils::TimeUtil Time{Clock};
    Logging::LogService LogServiceOf;
    std::shared_ptr<RecordingLogHandler> Log = std::make_shared<RecordingLogHandler>();
    TelemetryRecorderUtilities Utilities{Time, &LogServiceOf};
    FakeAuthService Auth;
    PresentRpcManager Rpc;
    FakeUploader Uploader;
    FakeSampling Sampling;
};

} // namespace Corvane::Platform::Analytics::Telemetry::Testing
