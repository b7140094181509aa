#include "telemetry/SettingsUpdateTimer.h"

#include "telemetry/GuardedStep.h"
#include "telemetry/IPeriodicTimer.h"
#include "telemetry/TimeUtil.h"

#include <utility>

namespace Corvane::Platform::Analytics::Telemetry
{
namespace
{
constexpr std::int64_t kTimerLimitMs = SettingsUpdateTimer::OUTRAGEOUS_UPDATE_INTERVAL_MS - 1;

// The one rule for what the timer is given. A period of 0 would make it a one-shot timer (IPeriodicTimer::Change),
// so the record would be fetched once and never again, and a negative one means nothing: both are refused like a
// period beyond what the timer counts, and the timer stops rather than run on a period the record does not hold.
[[nodiscard]] bool TimerTakes(std::int64_t dueMs, std::int64_t periodMs)
{
    return dueMs >= 0 && dueMs <= kTimerLimitMs && periodMs > 0 && periodMs <= kTimerLimitMs;
}
} // namespace

SettingsUpdateTimer::SettingsUpdateTimer(const Utils::TimeUtil& time, const Logging::InternalLogHandler& log,
                                         IPeriodicTimer& timer, DownloadGate mayDownload)
    : m_time(time), m_log(log), m_timer(timer), m_mayDownload(std::move(mayDownload)),
      m_record(CreateDefaultSettingsProto())
{
    m_timer.Stop();
}

ClientTelemetryClientSettingsProto SettingsUpdateTimer::CreateDefaultSettingsProto()
{
    ClientTelemetryClientSettingsProto settings;
    settings.IsUploadEnabled = DEFAULT_IS_UPLOAD_ENABLED;
    settings.UsePlayerBasedSampling = false;
    settings.DisablePlexoSending = false;
    settings.SamplingProbability = 1.0;
    settings.MaxUploadSizeInBytes = 200000;
    settings.UpdateIntervalInSec = 500;
    settings.SettingsUpdateIntervalInSec = DEFAULT_UPDATE_INTERVAL_IN_SEC;
    settings.MaxEnvelopeQueueSize = 3;
    settings.EnableExperimentalFeatures = false;
    return settings;
}

void SettingsUpdateTimer::Restart(ClientTelemetryClientSettingsProto record, const RestartStep& alsoUnderLock)
{
    if (m_isInitialized.load())
        m_log.Warn("Settings already initialized. Reinitializing.");
    {
        std::lock_guard lock(m_lock);
        m_record = std::move(record);
        if (alsoUnderLock)
            alsoUnderLock(m_record);
    }
    m_subscribers->Clear();
    m_isPaused.store(false);
    m_lastDownload.store(kNever);
    m_isInitialized.store(true);
}

void SettingsUpdateTimer::Release()
{
    Stop();
    m_subscribers->Clear();
    m_isInitialized.store(false);
}

bool SettingsUpdateTimer::IsEnabled() const
{
    return (!m_mayDownload || m_mayDownload()) && m_isInitialized.load();
}

bool SettingsUpdateTimer::CanDownloadSettings() const
{
    return IsEnabled() && !m_isPaused.load();
}

void SettingsUpdateTimer::ScheduleNow()
{
    std::lock_guard lock(m_lock);
    ScheduleLocked(Due::Now);
}

void SettingsUpdateTimer::Reschedule()
{
    std::lock_guard lock(m_lock);
    ScheduleLocked(Due::AfterPeriod);
}

void SettingsUpdateTimer::Pause()
{
    if (!m_isInitialized.load())
        return;
    m_isPaused.store(true);
    std::lock_guard lock(m_lock);
    StopLocked();
}

void SettingsUpdateTimer::Resume()
{
    if (!m_isInitialized.load())
        return;
    m_isPaused.store(false);
    std::lock_guard lock(m_lock);
    ScheduleLocked(Due::AfterPeriod);
}

void SettingsUpdateTimer::Stop()
{
    std::lock_guard lock(m_lock);
    StopLocked();
}

void SettingsUpdateTimer::Update(ClientTelemetryClientSettingsProto record, const UpdateStep& alsoUnderLock)
{
    if (record.SettingsUpdateIntervalInSec < MIN_UPDATE_INTERVAL_IN_SEC)
        record.SettingsUpdateIntervalInSec = MIN_UPDATE_INTERVAL_IN_SEC;
    ClientTelemetryClientSettingsProto old;
    {
        std::lock_guard lock(m_lock);
        if (record == m_record)
        {
            m_log.Warn("New TelemetrySettings same as old. Ignoring.");
            return;
        }
        old = std::exchange(m_record, record);
        const bool follow = !alsoUnderLock || alsoUnderLock(m_record);
        if (follow && !m_isPaused.load())
            ScheduleLocked(Due::AfterPeriod);
    }
    m_subscribers->ForEach([&](const SettingsUpdatedDelegate& handler)
                           { GuardedStep(m_log, "ClientTelemetrySettingsUpdated", [&] { handler(old, record); }); });
    m_log.Info("Completed updating settings.");
}

void SettingsUpdateTimer::NoteDownload()
{
    const std::int64_t now = m_time.MonotonicMs();
    const std::int64_t previous = m_lastDownload.exchange(now);
    m_log.Info("Called getting DownloadSettings. Elapsed period: {0} Ms", previous == kNever ? now : now - previous);
}

SettingsSubscription SettingsUpdateTimer::Subscribe(SettingsUpdatedDelegate handler)
{
    const auto id = m_subscribers->Add(std::move(handler));
    return SettingsSubscription(m_subscribers, id);
}

ClientTelemetryClientSettingsProto SettingsUpdateTimer::GetSettingsCopy() const
{
    std::lock_guard lock(m_lock);
    return m_record;
}

void SettingsUpdateTimer::ScheduleLocked(Due due)
{
    if (!CanDownloadSettings())
    {
        m_log.Warn("Cannot resume settings update.");
        return;
    }
    // A period from the wire may be anything: one beyond what milliseconds hold is refused before it is multiplied.
    const std::int64_t seconds = m_record.SettingsUpdateIntervalInSec;
    const std::int64_t period =
        seconds < 0 || seconds > std::numeric_limits<std::int64_t>::max() / 1000 ? -1 : seconds * 1000;
    const std::int64_t last = m_lastDownload.load();
    const bool never = last == kNever;
    const std::int64_t elapsed = never ? 0 : m_time.MonotonicMs() - last;
    const std::int64_t dueTime = due == Due::Now || never || elapsed >= period ? 0 : period - elapsed;
    m_log.Info("Resuming settings update in {0} Ms and setting period to {1} Ms", dueTime, period);
    if (!TimerTakes(dueTime, period))
    {
        m_log.Warn("Timer change too crazy, pausing timer dueTime: {0} Ms, period: {1} Ms", dueTime, period);
        StopLocked();
        return;
    }
    m_timer.Change(dueTime, period);
}

void SettingsUpdateTimer::StopLocked()
{
    m_log.Info("Stopping settings update - disabling timer.");
    m_timer.Stop();
}

} // namespace Corvane::Platform::Analytics::Telemetry
