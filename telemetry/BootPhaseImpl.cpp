/*
 * Turns named boot phases into boot-time events for the common recorder, either from a start and
 * an end read off the clock or from a duration the caller measured. Both ways share one map keyed
 * by phase name, and its entries stay as long as the tracker, so a name cannot be started or
 * recorded again. A phase ended through EndBootPhase must have its entry first.
 */
#include "telemetry/BootPhaseImpl.h"

#include "telemetry/CommonClientTelemetryRecorder.h"
#include "telemetry/TimeUtil.h"

namespace Corvane::Platform::Analytics::Telemetry::CommonEvents
{

BootPhaseImpl::BootPhaseImpl(CommonTelemetry::CommonClientTelemetryRecorder& telemetryService,
                             Logging::InternalLogHandler logger, const Utils::TimeUtil& time)
    : m_telemetryService(telemetryService), m_logger(logger), m_time(time)
{
}

void BootPhaseImpl::StartBootPhase(std::string_view bootPhase)
{
    if (bootPhase.empty())
    {
        m_logger.Error(LOG_TAG, "Boot phase name cannot be empty.");
        return;
    }
    if (m_bootPhases.contains(bootPhase))
    {
        m_logger.Error(LOG_TAG, "Boot phase {0} already exists.", bootPhase);
        return;
    }
    // The start time stays in the entry until the end is reported: started at 1000 and ended at
    // 1450, the phase lasts 450 ms.
    m_bootPhases.emplace(std::string(bootPhase), BootPhaseMetric(std::string(bootPhase), m_time.NowMs()));
}

void BootPhaseImpl::EndBootPhase(std::string_view bootPhase)
{
    const auto found = m_bootPhases.find(bootPhase);
    if (found == m_bootPhases.end())
    {
        m_logger.Error(LOG_TAG, "Boot phase {0} does not exist.", bootPhase);
        return;
    }
    auto& metric = found->second;
    metric.EndBootPhase(m_time.NowMs());
    if (metric.Recorded)
    {
        m_logger.Error(LOG_TAG, "Boot phase {0} already recorded.", bootPhase);
        return;
    }
    // Marked before sending, and the recorder's outcome is not consulted: a phase that sampling
    // leaves out still counts as recorded.
    metric.BootPhaseRecorded();
    Record(metric.BootPhase, metric.ElapsedTimeInMs);
}

void BootPhaseImpl::RecordBootPhase(std::string_view bootPhase, std::int64_t durationInMs)
{
    if (bootPhase.empty())
    {
        m_logger.Error(LOG_TAG, "Boot phase name cannot be empty.");
        return;
    }
    if (m_bootPhases.contains(bootPhase))
    {
        m_logger.Error(LOG_TAG, "Boot phase {0} already exists.", bootPhase);
        return;
    }
    // Zero is a valid duration.
    if (durationInMs < 0)
    {
        m_logger.Error(LOG_TAG, "Boot phase {0} has an invalid duration. duration: {1}", bootPhase, durationInMs);
        return;
    }
    // With a start of 0 the end time equals the duration: 320 - 0 gives 320 ms.
    BootPhaseMetric metric(std::string(bootPhase), 0);
    metric.EndBootPhase(durationInMs);
    metric.BootPhaseRecorded();
    const auto [entry, added] = m_bootPhases.emplace(std::string(bootPhase), std::move(metric));
    // Read from the map entry, because metric has been moved from.
    Record(entry->second.BootPhase, entry->second.ElapsedTimeInMs);
}

// Entries are never erased and map nodes do not move, so the pointer stays valid while the tracker
// lives.
const BootPhaseImpl::BootPhaseMetric* BootPhaseImpl::Find(std::string_view bootPhase) const
{
    const auto found = m_bootPhases.find(bootPhase);
    return found == m_bootPhases.end() ? nullptr : &found->second;
}

void BootPhaseImpl::Record(const std::string& bootPhase, std::int64_t durationMs)
{
    CommonTelemetryBootTime event;
    event.BootPhase = bootPhase;
    event.DurationMs = durationMs;
    m_telemetryService.RecordEvent(event);
}

} // namespace Corvane::Platform::Analytics::Telemetry::CommonEvents
