/*
 * Polls the speed manager once a frame and logs changes only, by comparing what it reads with
 * m_showing and m_closedAt from the frame before.
 */
#include "roads/map/SpeedRoadLines.h"

#include "app/common/AppLog.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "map/avatar/SpeedManager.h"

#include <chrono>
#include <cstdio>

namespace Ruvadi::App
{

void SpeedRoadLines::Attach(Engine::Runtime& runtime)
{
    runtime.CreateObject("[speed-road-lines]", &runtime.PersistentScene()).AddComponent<SpeedRoadLines>();
}

std::string SpeedRoadLines::WallClock(std::int64_t localMs)
{
    using namespace std::chrono;
    // floor, not a cast: a cast rounds towards zero and would put times before 1970 a second late.
    // With floor, -1 ms gives 1969-12-31 23:59:59.
    const sys_seconds at = floor<seconds>(sys_time<milliseconds>(milliseconds(localMs)));
    const year_month_day date(floor<days>(at));
    const hh_mm_ss time(at - floor<days>(at));
    char text[64]; // room for any year the clock can hold
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02lld:%02lld:%02lld", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<long long>(time.hours().count()), static_cast<long long>(time.minutes().count()),
                  static_cast<long long>(time.seconds().count()));
    return text;
}

void SpeedRoadLines::LateUpdate()
{
    // None before the boot installs it, and none after the shutdown let it go.
    const auto* speed = Core::Singleton<Map::Avatar::SpeedManager>::Get();
    if (speed == nullptr)
        return;
    if (speed->SpeedWarningShowing() && !m_showing)
        AppLog().Info("speed warning shown");
    // Stored after the comparison, so a warning that stays open logs one line and one that reopens
    // logs again.
    m_showing = speed->SpeedWarningShowing();
    const std::int64_t closedAt = speed->ShownDrivingWarningTimestamp();
    // 0 means no closing time yet; a stamp already seen is not logged twice.
    if (closedAt != 0 && closedAt != m_closedAt)
    {
        // Minutes to milliseconds, with fractions kept until the cast: 1.5 minutes become 90000.
        const auto quietMs =
            static_cast<std::int64_t>(Map::Avatar::SpeedManager::SpeedWarningCooldownMinutes() * 60'000.0);
        AppLog().Info("speed warning cooldown until {0}", WallClock(closedAt + quietMs));
    }
    m_closedAt = closedAt;
}

} // namespace Ruvadi::App
