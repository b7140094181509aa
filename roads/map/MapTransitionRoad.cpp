/*
 * Drives one scripted move from the map into an incident and follows it through events. LateUpdate
 * walks m_wait from the landing to settled visuals, the finish event and the cameras, and TryStart
 * sends the start event once the map is ready. Handlers set up in Attach feed that state: the
 * incident's start schedules a loaded report in m_loadedAt, and the finish event moves the wait on
 * to the cameras. A frame limit counted from the landing ends the step in failure.
 */
#include "roads/map/MapTransitionRoad.h"

#include "activities/api/IncidentTransitionData.h"
#include "app/common/AppLog.h"
#include "boot/ISceneManager.h"
#include "combat/presentation/api/EvtEncounterEventLoaded.h"
#include "core/Format.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "map/api/EncounterTransitionEvents.h"
#include "map/api/IMapManager.h"
#include "map/cameras/MapCameraController.h"
#include "map/entities/MapEntityBase.h"
#include "roads/map/MapTapRoad.h"

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::App
{

void MapTransitionRoad::Attach(Engine::Runtime& runtime, const AppOptions& options)
{
    if (!options.MapTransition)
        return;
    auto& road = runtime.CreateObject("[map-transition]", &runtime.PersistentScene()).AddComponent<MapTransitionRoad>();
    road.m_subscriptions = Core::StaticCh<Map::EvtEncounterMapTransitionPreloadEvent>::Subscribe(
        [](const Map::EvtEncounterMapTransitionPreloadEvent&) { AppLog().Info("transition: preloaded"); });
    // No incident template stands behind the road's incident: the road reports it loaded itself, as the incident
    // runner would once its loads arrived.
    road.m_subscriptions.Move(Core::StaticCh<Activities::EvtIncidentStart>::Subscribe(
        [&road](const Activities::EvtIncidentStart& start)
        {
            // Only the road's own incident is answered. A start at game time 12.0 schedules the
            // report for 14.0, and LateUpdate sends it.
            if (start.IncidentId == kIncident)
                road.m_loadedAt = road.GetRuntime().GameTime() + kLoadSeconds;
        }));
    road.m_subscriptions.Move(Core::StaticCh<Map::EvtEncounterFinishMapTransition>::Subscribe(
        [&road](const Map::EvtEncounterFinishMapTransition&)
        {
            AppLog().Info("transition: finished");
            if (road.m_wait == Wait::ForFinish)
                road.m_wait = Wait::ForCameras;
        }));
    Map::Screens::Cutscenes::RunEncounter::SetRoadObserver(&road);
}

void MapTransitionRoad::OnRunEncounterWaiting()
{
    AppLog().Info("transition: running");
}

// Each early return leaves m_wait as it is, so LateUpdate tries again the next frame until the
// start event goes out.
void MapTransitionRoad::TryStart()
{
    auto* map = Core::Singleton<Map::IMapManager>::Get(); // none until the boot installs it
    if (map == nullptr)
        return;
    if (!Core::Singleton<Boot::ISceneManager>::Require().IsSceneActive(MapTapRoad::kMapScene))
        return;
    const std::vector<Map::IMapEntity*> entities = map->GetAllEntities();
    if (entities.empty())
        return;
    m_waitingFor.clear();
    // A null entity, one without a core and one with unsettled visuals all hold the start back.
    // The last one found is named in m_waitingFor for the time-out message.
    for (Map::IMapEntity* entity : entities)
        if (const auto* core = entity != nullptr ? Map::Entities::MapEntityCore::Of(*entity) : nullptr;
            core == nullptr || !core->VisualsSettled())
            m_waitingFor = entity != nullptr ? entity->EntityId() : std::string("(gone)");
    if (!m_waitingFor.empty())
        return;
    // Set before Send, because the finish handler moves on only from ForFinish and would pass over
    // an event raised during the call.
    m_wait = Wait::ForFinish;
    AppLog().Info("transition: start into incident {0} with {1} at frame {2}", kIncident, kHero,
                  GetRuntime().FrameCount());
    Core::StaticCh<Map::EvtEncounterStartMapTransition>::Send({std::make_shared<Activities::IncidentTransitionData>(
        std::string(kIncident), std::string(kHero), "", Activities::ConsumableUses{})});
}

namespace
{

// Whether the map's camera controller has its cameras on; false without one.
bool MapCamerasOn(const Engine::Runtime& runtime)
{
    // The first controller found decides, even if its cameras are off.
    for (Engine::GameObject* object : runtime.AllObjects())
        if (const auto* controller = object->GetComponent<Map::Cameras::MapCameraController>())
            return controller->CamerasEnabled();
    return false;
}

} // namespace

void MapTransitionRoad::LateUpdate()
{
    auto& runtime = GetRuntime();
    // Runs ahead of the Finished check, so a due report still goes out after the step has ended.
    if (m_loadedAt && runtime.GameTime() >= *m_loadedAt)
    {
        // Cleared before sending, so that a new incident start raised by the report keeps the time
        // it sets.
        m_loadedAt.reset();
        Core::StaticCh<Combat::Presentation::EvtEncounterEventLoaded>::Send({});
    }
    if (Finished())
        return;
    switch (m_wait)
    {
    case Wait::ForLanding:
        if (!Landed())
            return;
        m_landedAt = runtime.FrameCount();
        m_wait = Wait::ForVisuals;
        TryStart();
        break;
    case Wait::ForVisuals:
        TryStart();
        break;
    case Wait::ForCameras:
        // The map camera controller turns them on from the finish event.
        if (!MapCamerasOn(runtime))
            break;
        AppLog().Info("map cameras on");
        Finish();
        return;
    case Wait::ForFinish:
        break;
    }
    // With a landing at frame 400 the step fails from frame 1900 on. If the manager, the scene or
    // the entities never came, m_waitingFor is still empty and the first message is used.
    if (runtime.FrameCount() - m_landedAt >= kGiveUpAfterFrames)
        Finish(m_waitingFor.empty() ? Core::Format("the map transition had not finished {0} frames after the landing",
                                                   kGiveUpAfterFrames)
                                    : Core::Format("map entity {0} had no visuals {1} frames after the landing",
                                                   m_waitingFor, kGiveUpAfterFrames));
}

// Clears the observer only if it is still this road, so one registered by another stays. The
// handlers refer to this road, so their subscriptions end with it.
void MapTransitionRoad::OnDestroy()
{
    if (Map::Screens::Cutscenes::RunEncounter::RoadObserver() == this)
        Map::Screens::Cutscenes::RunEncounter::SetRoadObserver(nullptr);
    m_subscriptions.Dispose();
}

} // namespace Ruvadi::App
