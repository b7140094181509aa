#pragma once
// The boot-phase tracker: one CommonTelemetryBootTime per phase name, through the common recorder. Misuse (empty or
// repeated names, an end without a start, a negative duration) is one error line and records nothing. No lock:
// callers serialise their calls. The recorder, logger's service and clock are borrowed.
//
//     boot.StartBootPhase("assets");  ...  boot.EndBootPhase("assets");   // one event with the elapsed ms

#include "telemetry/IBootPhase.h"
#include "telemetry/InternalLogHandler.h"

#include <map>
#include <string>

namespace Corvane::Platform::Analytics::Telemetry
{
namespace CommonTelemetry
{
class CommonClientTelemetryRecorder;
}
namespace Utils
{
class TimeUtil;
}

namespace CommonEvents
{

class BootPhaseImpl final : public IBootPhase
{
public:
    static constexpr std::string_view LOG_TAG = "BootPhase";

    struct BootPhaseMetric
    {
        BootPhaseMetric(std::string bootPhase, std::int64_t startTimeInMs)
            : BootPhase(std::move(bootPhase)), StartTimeInMs(startTimeInMs)
        {
        }
        void EndBootPhase(std::int64_t endTime)
        {
            Ended = true;
            ElapsedTimeInMs = endTime - StartTimeInMs;
        }
        void BootPhaseRecorded() { Recorded = true; }

        std::string BootPhase;
        std::int64_t StartTimeInMs = 0;
        std::int64_t ElapsedTimeInMs = 0;
        bool Ended = false;
        bool Recorded = false;
    };

    BootPhaseImpl(CommonTelemetry::CommonClientTelemetryRecorder& telemetryService, Logging::InternalLogHandler logger,
                  const Utils::TimeUtil& time);

    void RecordBootPhase(std::string_view bootPhase, std::int64_t durationInMs) override;
    void StartBootPhase(std::string_view bootPhase) override;
    void EndBootPhase(std::string_view bootPhase) override;

    // The phase's metric, or null (tests).
    [[nodiscard]] const BootPhaseMetric* Find(std::string_view bootPhase) const;

private:
    void Record(const std::string& bootPhase, std::int64_t durationMs);

    CommonTelemetry::CommonClientTelemetryRecorder& m_telemetryService;
    Logging::InternalLogHandler m_logger;
    const Utils::TimeUtil& m_time;
    std::map<std::string, BootPhaseMetric, std::less<>> m_bootPhases;
};

} // namespace CommonEvents
} // namespace Corvane::Platform::Analytics::Telemetry
