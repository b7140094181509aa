/*
 * Turns the option's text into a target and has the device walked there. Text that parses as a
 * point starts the walk on landing; other text is taken as an entity id and looked up by
 * FindEntity frame after frame. Both ways meet in StartWalk, which checks the device and the
 * distance and records the start that LateUpdate measures arrival and give-up against.
 */
#include "roads/map/WalkToRoad.h"

#include "app/common/AppLog.h"
#include "app/common/OptionValues.h"
#include "core/Format.h"
#include "core/Singleton.h"
#include "engine/Runtime.h"
#include "map/api/IMapEntity.h"
#include "map/api/IMapManager.h"
#include "platform/MapMath.h"
#include "roads/base/KnownNames.h"
#include "roads/base/WalkingPace.h"
#include "roads/map/MapTapRoad.h"
#include "roads/map/PlaySecondsRoad.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace Ruvadi::App
{
namespace
{

constexpr const char* kObjectName = "[walk-to-road]";

// Degrees as a plain decimal with an optional leading '-'; none for any other text.
std::optional<double> SignedDegrees(std::string_view text)
{
    // The sign is taken off first and put back at the end, so "-11.25" is parsed as 11.25 and
    // returned as -11.25.
    const bool negative = !text.empty() && text.front() == '-';
    const double magnitude = OptionValues::PlainDecimal(negative ? text.substr(1) : text);
    // A negative result from the parser means the text was no plain decimal.
    if (magnitude < 0)
        return std::nullopt;
    return negative ? -magnitude : magnitude;
}

} // namespace

void WalkToRoad::Attach(Engine::Runtime& runtime, const AppOptions& options, Device device)
{
    if (options.WalkTo.empty())
        return;
    auto& road = runtime.CreateObject(kObjectName, &runtime.PersistentScene()).AddComponent<WalkToRoad>();
    road.m_device = std::move(device);
    road.m_wanted = options.WalkTo;
    // Stays empty when the text is no point, which is what later sends LateUpdate to the map for
    // an entity.
    road.m_point = ParsePoint(options.WalkTo);
}

std::optional<WalkToRoad::Point> WalkToRoad::ParsePoint(std::string_view text)
{
    // Splits at the first comma: "48.5,-11.25" gives 48.5 and -11.25.
    const auto comma = text.find(',');
    if (comma == std::string_view::npos)
        return std::nullopt;
    const auto latitude = SignedDegrees(text.substr(0, comma));
    const auto longitude = SignedDegrees(text.substr(comma + 1));
    // The limits themselves pass. A pair out of range, such as "91,0", is no point either and so
    // ends up being looked for as an entity id.
    if (!latitude || !longitude || std::abs(*latitude) > 90 || std::abs(*longitude) > 180)
        return std::nullopt;
    return Point{*latitude, *longitude};
}

std::int64_t WalkToRoad::ExtraFrames(double frameSeconds)
{
    // The two extra fix intervals are the same allowance LateUpdate gives a walk before it counts
    // as late; keep the two in step.
    const double longestS = kMaxWalkM / WalkingPace::kMetresPerSecond + 2 * WalkingPace::kFixEverySeconds;
    // The give-up counts twice: once for the map to show its entities, once for a walk that is
    // late.
    return PlaySecondsRoad::ExtraFrames(longestS, frameSeconds) + 2 * kGiveUpAfterFrames;
}

void WalkToRoad::LateUpdate()
{
    if (Finished())
        return;
    auto& runtime = GetRuntime();
    switch (m_phase)
    {
    case Phase::ForLanding:
        if (!Landed())
            return;
        // A frame count, since the wait for the map is limited in frames and not in seconds.
        m_landedAt = runtime.FrameCount();
        if (m_point)
            return StartWalk(*m_point);
        m_phase = Phase::ForMap;
        [[fallthrough]];
    case Phase::ForMap:
        FindEntity();
        // FindEntity may just have ended the step or started the walk; the time limit applies only
        // if it did neither.
        if (!Finished() && m_phase == Phase::ForMap && runtime.FrameCount() - m_landedAt >= kGiveUpAfterFrames)
            Finish(Core::Format("the map showed no entities with their visuals {0} frames after the landing",
                                kGiveUpAfterFrames));
        return;
    case Phase::Walking:
    {
        // Done is also true before any walk. It can be read as arrival here because StartWalk ends
        // the step unless WalkTo has accepted the walk.
        if (m_device.Done())
        {
            char seconds[32];
            std::snprintf(seconds, sizeof seconds, "%.1f", runtime.GameTime() - m_walkFromSeconds);
            AppLog().Info("walk to {0}: arrived at frame {1} after {2} s", m_wanted, runtime.FrameCount(), seconds);
            return Finish();
        }
        // The floor of 1 ms keeps a zero delta time from dividing by zero below.
        const double frameSeconds = std::max(static_cast<double>(runtime.DeltaTime()), 1e-3);
        // Worked out anew from the current frame time. With fixes a second apart and 0.05 s
        // frames, a walk of 214.3 s is due after 216.3 / 0.05, about 4326 frames, and given up 900
        // later.
        const auto due =
            static_cast<std::int64_t>(std::ceil((m_walkSeconds + 2 * WalkingPace::kFixEverySeconds) / frameSeconds));
        if (runtime.FrameCount() - m_walkFrom >= due + kGiveUpAfterFrames)
            Finish(Core::Format("the walk to {0} had not arrived {1} frames after it started", m_wanted,
                                runtime.FrameCount() - m_walkFrom));
        return;
    }
    }
}

void WalkToRoad::FindEntity()
{
    auto* map = Core::Singleton<Map::IMapManager>::Get(); // none until the boot installs it
    if (map == nullptr)
        return;
    const std::vector<Map::IMapEntity*> entities = map->GetAllEntities();
    // The map has settled once it shows entities, each with its visuals, as for a tap.
    if (entities.empty())
        return;
    // One entity that is null or still loading puts the whole search off to the next frame, even
    // if the wanted one is ready.
    for (Map::IMapEntity* entity : entities)
        if (entity == nullptr || !MapTapRoad::VisualsLoaded(*entity))
            return;
    std::vector<std::string> ids;
    for (Map::IMapEntity* entity : entities)
    {
        if (entity->EntityId() == m_wanted)
        {
            const auto at = entity->Location();
            return StartWalk({at.LatitudeDeg, at.LongitudeDeg});
        }
        ids.push_back(entity->EntityId());
    }
    // Sorted so that the message lists the ids in the same order whatever order the map gave them
    // in.
    std::sort(ids.begin(), ids.end());
    Finish(Core::Format("no map entity {0} on the map; {1}", m_wanted, KnownNames("map entities", ids)));
}

void WalkToRoad::StartWalk(Point target)
{
    auto& runtime = GetRuntime();
    // Set before the checks, so that LateUpdate's time limit for the map no longer applies when
    // one of them ends the step.
    m_phase = Phase::Walking;
    // A missing Position function and a device without a fix both come out as no position.
    const auto here = m_device.Position ? m_device.Position() : std::nullopt;
    if (!here || !m_device.WalkTo || !m_device.Done)
        return Finish("no server side walks the device");
    const double metres = Corvane::Platform::MapMath::MetersBetween({here->LatitudeDeg, here->LongitudeDeg},
                                                                    {target.LatitudeDeg, target.LongitudeDeg});
    // Compares the unrounded distance; exactly kMaxWalkM is still allowed.
    if (metres > kMaxWalkM)
        return Finish(
            Core::Format("{0} is {1} m away; a walk goes at most {2} m", m_wanted, std::lround(metres), kMaxWalkM));
    if (!m_device.WalkTo(target.LatitudeDeg, target.LongitudeDeg, WalkingPace::kMetresPerSecond,
                         WalkingPace::kFixEverySeconds))
        return Finish("no server side walks the device");
    // Recorded only once the walk is accepted: frames for the give-up, game time for the seconds
    // printed on arrival.
    m_walkFrom = runtime.FrameCount();
    m_walkFromSeconds = runtime.GameTime();
    m_walkSeconds = metres / WalkingPace::kMetresPerSecond;
    AppLog().Info("walk to {0}: {1} m at {2} m/s started at frame {3}", m_wanted, std::lround(metres),
                  WalkingPace::kMetresPerSecond, m_walkFrom);
}

} // namespace Ruvadi::App
