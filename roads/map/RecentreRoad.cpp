/*
 * Waits for the landing and the play time, starts a walk of the device, and then watches two
 * things: the walk's end and the map's queue of tiles. LateUpdate drives this as a state machine
 * whose phases only move forward, with m_landedAt and m_walkFrom as the starting points of its two
 * waits.
 */
#include "roads/map/RecentreRoad.h"

#include "app/common/AppLog.h"
#include "core/Format.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "map/api/IMapManager.h"
#include "roads/base/RoadSteps.h"

#include <cmath>
#include <utility>

namespace Ruvadi::App
{
namespace
{

constexpr const char* kObjectName = "[recentre-road]";

} // namespace

void RecentreRoad::Attach(Engine::Runtime& runtime, const AppOptions& options, Walk walk)
{
    if (options.Scenario != kScenario)
        return;
    auto& road = runtime.CreateObject(kObjectName, &runtime.PersistentScene()).AddComponent<RecentreRoad>();
    road.m_walk = std::move(walk);
}

std::int64_t RecentreRoad::ExtraFrames(double frameSeconds)
{
    // Rounds up, so a part of a frame counts as a whole one: at 0.3 s a frame, 10 / 0.3 gives 34
    // frames, and with the 900 of the give-up 934.
    return static_cast<std::int64_t>(std::ceil(kPlaySeconds / frameSeconds)) + kGiveUpAfterFrames;
}

void RecentreRoad::LateUpdate()
{
    if (Finished())
        return;
    auto& runtime = GetRuntime();
    switch (m_phase)
    {
    case Phase::WaitForLanding:
        if (!Landed())
            return;
        m_landedAt = Steps().LandedAtSeconds();
        m_phase = Phase::Playing;
        [[fallthrough]];
    case Phase::Playing:
        if (runtime.GameTime() - m_landedAt < kPlaySeconds)
            return;
        // Tested before the first call, since calling an empty std::function throws.
        if (!m_walk.Start || !m_walk.Done)
            return Finish("no server side walks the device");
        // Get: a boot without the map has no manager, and nothing to re-centre.
        if (Core::Singleton<Map::IMapManager>::Get() == nullptr)
            return Finish("no map manager");
        m_walk.Start(kWalkNorthMetres, kWalkStepMetres);
        m_walkFrom = runtime.FrameCount();
        m_phase = Phase::Walking;
        AppLog().Info("recentre: walk of {0} m north started at frame {1}", kWalkNorthMetres, m_walkFrom);
        return;
    case Phase::Walking:
    {
        // Without a manager the queue counts as 0, so the end of the walk alone ends the step.
        const auto* map = Core::Singleton<Map::IMapManager>::Get(); // let go of in a shutdown
        const bool walked = m_walk.Done();
        const int queued = map != nullptr ? map->TileCounts().queued : 0;
        if (walked && queued == 0)
        {
            Finish();
            AppLog().Info("recentre: walk ended, no tile queued at frame {0}", runtime.FrameCount());
            return;
        }
        // Reached only while the walk or the queue is still open, so finishing on the last frame
        // counts as success.
        if (runtime.FrameCount() - m_walkFrom >= kGiveUpAfterFrames)
            Finish(Core::Format("after {0} frames the walk has {1}ended and {2} tiles are queued", kGiveUpAfterFrames,
                                walked ? "" : "not ", queued));
        return;
    }
    }
}

} // namespace Ruvadi::App
