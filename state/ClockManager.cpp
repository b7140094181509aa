/*
 * Adds a per-player warp to a Unix millisecond source and derives the other readings of the
 * current time from that sum. NowUtcMillis is the one place where the two are added; the public
 * getters convert its result. Startup subscribes to the player record, whose handler stores the
 * warp and then announces it, and Dispose returns it to zero. Until the first record arrives the
 * clock runs on the unwarped source.
 */
#include "state/ClockManager.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/SystemHelper.h"
#include "engine/IClock.h"
#include "engine/Runtime.h"
#include "protocol/core/ClientEntity.msg.h"
#include "state/api/EvtTimeWarp.h"

#include <ctime>
#include <memory>

namespace Ruvadi::State
{
namespace
{
const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("manager.clock_manager", Core::LogLevel::Error);
    return s_log;
}

// The host's offset of local time from UTC at that instant (daylight saving included).
std::int64_t HostOffsetMinutes(std::int64_t unixMillis)
{
    const std::time_t seconds = static_cast<std::time_t>(unixMillis / 1000);
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr)
        return 0;
    return static_cast<std::int64_t>(local.tm_gmtoff) / 60;
}

constexpr std::int64_t kMillisPerMinute = 60 * 1000;
} // namespace

// The runtime is looked up at each reading, not here, so constructing the manager does not yet
// read its clock.
ClockManager::ClockManager()
    : ClockManager([] { return Core::Singleton<Engine::Runtime>::Require().Clock().UnixMillis(); }, &HostOffsetMinutes)
{
}

ClockManager::ClockManager(UnixMillisFn unixMillis, LocalOffsetFn localOffsetMinutes)
    : m_unixMillis(std::move(unixMillis)), m_localOffsetMinutes(std::move(localOffsetMinutes))
{
    Core::SystemHelper::Register(*this, "clock_manager");
    Core::SystemHelper::AddDependency(*this, "player_manager");
}

void ClockManager::Create()
{
    Core::Singleton<IClockManager>::Set(std::make_shared<ClockManager>());
}

std::int64_t ClockManager::NowUtcMillis() const
{
    return m_unixMillis() + m_timeWarpMS;
}

ClockDateTime ClockManager::GetNow() const
{
    const auto utc = NowUtcMillis();
    // The offset is taken at the warped instant, so a warp across a daylight saving change shows
    // the local time valid there.
    return {(utc + m_localOffsetMinutes(utc) * kMillisPerMinute) * ClockDateTime::kTicksPerMillisecond,
            DateTimeKind::Local};
}

ClockDateTime ClockManager::GetNowUtc() const
{
    return {NowUtcMillis() * ClockDateTime::kTicksPerMillisecond, DateTimeKind::Utc};
}

std::uint64_t ClockManager::GetNowUtcInSeconds() const
{
    return GetNowUtcInMilliseconds() / 1000;
}

std::uint64_t ClockManager::GetNowUtcInMilliseconds() const
{
    // Before 1970 there are no Unix milliseconds to give; the clock reads 0 rather than wrapping.
    const auto ms = NowUtcMillis();
    return ms < 0 ? 0 : static_cast<std::uint64_t>(ms);
}

std::int64_t ClockManager::GetDiff(std::uint64_t lhs, std::uint64_t rhs) const
{
    // The unsigned subtraction wraps and the cast turns it back into a signed distance: 5 and 8
    // give -3.
    return static_cast<std::int64_t>(lhs - rhs);
}

// Each threshold lies one above its unit, so an exact hour stays in minutes: 3600 gives "60m 0s",
// 3601 gives "1h 1s" and 60 gives "60s". A negative time gives an empty text.
std::string ClockManager::GetTimeLeftStr(std::int64_t timeLeft) const
{
    std::string text;
    if (timeLeft >= 3601)
    {
        text += std::to_string(timeLeft / 3600) + "h ";
        timeLeft %= 3600;
    }
    if (timeLeft >= 61)
    {
        text += std::to_string(timeLeft / 60) + "m ";
        timeLeft %= 60;
    }
    if (timeLeft >= 0)
        text += std::to_string(timeLeft) + "s";
    return text;
}

std::int64_t ClockManager::DateTimeToMs(ClockDateTime dateTime) const
{
    const auto wallMs = dateTime.Ticks / ClockDateTime::kTicksPerMillisecond;
    if (dateTime.Kind == DateTimeKind::Utc)
        return wallMs;
    // The offset at the local instant read as UTC; one more pass settles a change of offset between the two.
    auto utc = wallMs - m_localOffsetMinutes(wallMs) * kMillisPerMinute;
    // Say the offset goes from 60 to 120 minutes at 01:00 UTC. Wall time 01:30, before the change,
    // first takes 120 and gives 23:30; the offset there is 60, which gives the right 00:30.
    utc = wallMs - m_localOffsetMinutes(utc) * kMillisPerMinute;
    return utc;
}

ClockDateTime ClockManager::MsToDateTime(std::int64_t ms) const
{
    return {ms * ClockDateTime::kTicksPerMillisecond, DateTimeKind::Utc};
}

Core::RepeatCall ClockManager::Startup(float /*deltaTime*/)
{
    m_ch.Dispose();
    // With the record empty, the first warp after a start is announced even when it is 0 or the
    // same as before.
    m_reportedWarp.reset();
    m_ch = Core::StaticCh<Protos::ClientPlayerProto>::Subscribe(
        [this](const Protos::ClientPlayerProto& player)
        {
            // Stored before the announcement, so a listener that reads the clock while handling
            // EvtTimeWarp already gets the new time.
            m_timeWarpMS = player.TimeWarpMs;
            Log().Debug("time warp {0} ms", m_timeWarpMS);
            // The record is set more than once a start; only a new warp is news.
            if (m_reportedWarp == m_timeWarpMS)
                return;
            m_reportedWarp = m_timeWarpMS;
            Core::StaticCh<EvtTimeWarp>::Send(EvtTimeWarp{m_timeWarpMS});
        });
    return Core::RepeatCall::Done;
}

Core::RepeatCall ClockManager::Shutdown(float /*deltaTime*/)
{
    Dispose();
    return Core::RepeatCall::Done;
}

void ClockManager::BeforeShutdown()
{
    // Only the subscription ends here; the warp stays, so the clock keeps game time until Shutdown
    // clears it.
    m_ch.Dispose();
}

void ClockManager::Dispose()
{
    m_ch.Dispose();
    m_timeWarpMS = 0;
    m_reportedWarp.reset();
}

} // namespace Ruvadi::State
