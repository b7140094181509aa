#pragma once
// The settings record of a telemetry settings downloader and the periodic timer that refreshes it, one copy for the
// post-login and the pre-login downloader: pause, resume and stop, the schedule of the next download from the
// record's period on the monotonic clock, the update of the record (the lower bound of its period, the subscribers'
// event) and the one rule for a period that no timer can take. Its owner says when a download may happen at all
// (the login state, or nothing more) and what else a restart or an update changes. Any thread; the owner's timer
// fires on its own.
//
//     SettingsUpdateTimer settings(time, logger, timer, [this] { return LoggedIn(); });
//     settings.Restart(defaults, [](const auto&) {});
//     settings.ScheduleNow();             // the first download at once, then every period
//     settings.Update(downloaded, [](const auto&) { return true; });

#include "protocol/telemetry/ClientTelemetrySettings.msg.h"
#include "telemetry/InternalLogHandler.h"
#include "telemetry/SettingsSubscription.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>

namespace Corvane::Platform::Analytics::Telemetry
{

class IPeriodicTimer;
namespace Utils
{
class TimeUtil;
}

class SettingsUpdateTimer final
{
public:
    static constexpr bool DEFAULT_IS_UPLOAD_ENABLED = false;
    static constexpr std::int64_t MIN_UPDATE_INTERVAL_IN_SEC = 300;
    static constexpr std::int64_t DEFAULT_UPDATE_INTERVAL_IN_SEC = 30;
    static constexpr std::int64_t OUTRAGEOUS_UPDATE_INTERVAL_MS = 4294967295;

    // The owner's condition for a download beyond being initialised and not paused; empty: none.
    using DownloadGate = std::function<bool()>;
    // Run under the settings lock with the record just put in place.
    using RestartStep = std::function<void(const ClientTelemetryClientSettingsProto& record)>;
    // Run under the settings lock with the record just put in place; true lets the timer follow its period.
    using UpdateStep = std::function<bool(const ClientTelemetryClientSettingsProto& record)>;

    // The clock, the log and the timer are borrowed. The timer's callback is the owner's (its download); the owner
    // stops and ends the timer before this goes, and nothing here touches it on the way out.
    SettingsUpdateTimer(const Utils::TimeUtil& time, const Logging::InternalLogHandler& log, IPeriodicTimer& timer,
                        DownloadGate mayDownload);
    SettingsUpdateTimer(const SettingsUpdateTimer&) = delete;
    SettingsUpdateTimer& operator=(const SettingsUpdateTimer&) = delete;

    [[nodiscard]] static ClientTelemetryClientSettingsProto CreateDefaultSettingsProto();

    // Starts again from the record given, drops every subscriber and forgets the last download; not paused. The
    // schedule is the owner's next call (ScheduleNow).
    void Restart(ClientTelemetryClientSettingsProto record, const RestartStep& alsoUnderLock);
    // Lets go: the timer stops, the subscribers go, and nothing is scheduled until the next Restart.
    void Release();

    [[nodiscard]] bool IsInitialized() const { return m_isInitialized.load(); }
    [[nodiscard]] bool IsPaused() const { return m_isPaused.load(); }
    [[nodiscard]] bool IsEnabled() const;
    [[nodiscard]] bool CanDownloadSettings() const;

    // The first download at once, then every period of the record.
    void ScheduleNow();
    // Due when the period since the last download ends (at once when it has, or when there was none).
    void Reschedule();
    void Pause();
    void Resume();
    void Stop();

    // The record, bounded below in its download period, replaces the current one unless equal (then nothing
    // happens); the subscribers hear of it outside the lock.
    void Update(ClientTelemetryClientSettingsProto record, const UpdateStep& alsoUnderLock);
    // A download starts: its time is where the next period counts from.
    void NoteDownload();

    [[nodiscard]] SettingsSubscription Subscribe(SettingsUpdatedDelegate handler);
    [[nodiscard]] ClientTelemetryClientSettingsProto GetSettingsCopy() const;
    // Reads the record under the settings lock, which also guards the owner's fields that its steps change.
    template <typename F> [[nodiscard]] auto Read(F&& read) const
    {
        std::lock_guard lock(m_lock);
        return read(m_record);
    }

private:
    enum class Due
    {
        Now,
        AfterPeriod,
    };
    static constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::min();

    void ScheduleLocked(Due due);
    void StopLocked();

    const Utils::TimeUtil& m_time;
    const Logging::InternalLogHandler& m_log;
    IPeriodicTimer& m_timer;
    DownloadGate m_mayDownload;

    mutable std::mutex m_lock; // guards the record and timer changes (and the owner's fields its steps change)
    ClientTelemetryClientSettingsProto m_record;
    std::atomic<bool> m_isPaused{false};
    std::atomic<bool> m_isInitialized{false};
    // Monotonic milliseconds of the last download, so that clock changes do not move the next one.
    std::atomic<std::int64_t> m_lastDownload{kNever};
    std::shared_ptr<SettingsSubscribers> m_subscribers = std::make_shared<SettingsSubscribers>();
};

} // namespace Corvane::Platform::Analytics::Telemetry
