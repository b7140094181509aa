#pragma once
// The game's clock: the runtime clock's Unix time plus the server's time warp for this player, read from the
// player record channel. System "clock_manager" (after "player_manager"); installed as Singleton<IClockManager>.
// Main thread only.

#include "core/ChList.h"
#include "core/ISystem.h"
#include "state/api/IClockManager.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace Ruvadi::State
{

class ClockManager final : public IClockManager, public Core::ISystem
{
public:
    // The device's Unix milliseconds (UTC) and its local time's offset from UTC at an instant, in minutes.
    using UnixMillisFn = std::function<std::int64_t()>;
    using LocalOffsetFn = std::function<std::int64_t(std::int64_t unixMillis)>;

    // Over the runtime's clock and the host's time zone.
    ClockManager();
    ClockManager(UnixMillisFn unixMillis, LocalOffsetFn localOffsetMinutes);
    ClockManager(const ClockManager&) = delete;
    ClockManager& operator=(const ClockManager&) = delete;

    static void Create();

    [[nodiscard]] ClockDateTime GetNow() const override;
    [[nodiscard]] ClockDateTime GetNowUtc() const override;
    [[nodiscard]] std::uint64_t GetNowUtcInSeconds() const override;
    [[nodiscard]] std::uint64_t GetNowUtcInMilliseconds() const override;
    [[nodiscard]] std::int64_t GetDiff(std::uint64_t lhs, std::uint64_t rhs) const override;
    [[nodiscard]] std::string GetTimeLeftStr(std::int64_t timeLeftSeconds) const override;
    [[nodiscard]] std::int64_t DateTimeToMs(ClockDateTime dateTime) const override;
    [[nodiscard]] ClockDateTime MsToDateTime(std::int64_t ms) const override;

    Core::RepeatCall Startup(float deltaTime) override;
    Core::RepeatCall Shutdown(float deltaTime) override;
    void AfterStartup() override {}
    void BeforeShutdown() override;
    void Dispose() override;

    [[nodiscard]] std::int64_t TimeWarpMs() const { return m_timeWarpMS; }

private:
    [[nodiscard]] std::int64_t NowUtcMillis() const;

    UnixMillisFn m_unixMillis;
    LocalOffsetFn m_localOffsetMinutes;
    std::int64_t m_timeWarpMS = 0;
    std::optional<std::int64_t> m_reportedWarp; // the warp last announced this start
    Core::ChList m_ch;
};

} // namespace Ruvadi::State
