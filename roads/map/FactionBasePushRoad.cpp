/*
 * Plays a fixed script of server pushes once the base's landing screen opens. The event handler
 * starts the script, Update sends what has come due by game time, and the registered step holds
 * the run open between the first and the last push. The started flag and the script index carry
 * all the progress.
 */
#include "roads/map/FactionBasePushRoad.h"

#include "app/common/AppLog.h"
#include "core/StaticCh.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "map/api/EvtCurrentPoiId.h"
#include "map/api/PoiScreenEvents.h"
#include "roads/base/IScenarioServer.h"
#include "roads/base/RoadSteps.h"

#include <string>

namespace Ruvadi::App
{

void FactionBasePushRoad::Attach(Engine::Runtime& runtime, const AppOptions& options, IScenarioServer* scenario)
{
    if (scenario == nullptr)
        return;
    auto& road =
        runtime.CreateObject("[faction-base-pushes]", &runtime.PersistentScene()).AddComponent<FactionBasePushRoad>();
    road.m_scenario = scenario;
    road.m_clockSkew = options.Scenario == kClockSkewScenario;
    road.m_subscriptions = Core::StaticCh<Map::EvtPoiOpened>::Subscribe(
        [&road](const Map::EvtPoiOpened&)
        {
            // The started flag keeps a reopened screen from restarting the script, and HasValue
            // guards the Get after it.
            if (!road.m_started && Core::StaticCh<Map::EvtCurrentPoiId>::HasValue() &&
                Core::StaticCh<Map::EvtCurrentPoiId>::Get().PoiId == kPoiId)
                road.BeginScript();
        });
    // The step is pending only once the script has started, so a run that never opens this base is
    // not held up by it.
    runtime.Extension<RoadSteps>().Add(std::string(kStep),
                                       [&road] { return road.m_started && road.m_next < kScript.size(); });
}

std::uint64_t FactionBasePushRoad::HealthUpdateTimeMs(std::int64_t deviceNowMs, bool clockSkew)
{
    // A negative clock becomes 0, as the bare cast would wrap to a huge value. With skew, 1000
    // gives 121000.
    const auto now = deviceNowMs < 0 ? std::uint64_t{0} : static_cast<std::uint64_t>(deviceNowMs);
    return clockSkew ? now + kSkewMs : now;
}

void FactionBasePushRoad::BeginScript()
{
    m_started = true;
    m_startedAt = GetRuntime().GameTime();
    AppLog().Info("faction base pushes for {0}{1}", kPoiId, m_clockSkew ? ", health dated 2 minutes ahead" : "");
}

void FactionBasePushRoad::Send(Push push)
{
    const std::string poi(kPoiId);
    switch (push)
    {
    case Push::RoomDefeated:
        m_scenario->PushRoomDefeated(poi, kDefeatedOnDefendingFloor, kDefeatedRoom);
        return;
    case Push::Health:
        m_scenario->PushHealth(poi, kPushedHealth, HealthUpdateTimeMs(GetRuntime().Clock().UnixMillis(), m_clockSkew));
        return;
    case Push::ObjectUpdate:
        m_scenario->PushPoiObjectUpdate(poi);
        return;
    }
}

void FactionBasePushRoad::Update()
{
    if (!m_started)
        return;
    const double since = GetRuntime().GameTime() - m_startedAt;
    // A loop, not a single test, so that a long frame loses nothing: a jump from 0.5 s to 3.2 s
    // sends the first two pushes together, in order. This relies on kScript being sorted by time.
    while (m_next < kScript.size() && since >= kScript[m_next].AtSeconds)
        Send(kScript[m_next++].What);
}

void FactionBasePushRoad::OnDestroy()
{
    m_subscriptions.Dispose();
}

} // namespace Ruvadi::App
