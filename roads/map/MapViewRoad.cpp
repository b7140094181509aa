#include "roads/map/MapViewRoad.h"

#include "app/common/AppLog.h"
#include "core/Format.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/ui/FingerTapSource.h"
#include "map/api/IMapManager.h"
#include "map/entities/MapInputHandler.h"
#include "platform/mirrin/ViewPoint.h"
#include "roads/map/MapLocationView.h"
#include "roads/map/MapTopView.h"
#include "standin/MapZoomView.h"

#include <array>
#include <string_view>
#include <utility>

namespace Ruvadi::App
{

void MapViewRoad::Attach(Engine::Runtime& runtime, const AppOptions& options)
{
    if (options.MapView != kTop)
        return;
    Engine::Camera& camera = MapTopView::Create(runtime);
    // The map's taps are cast from the map camera: the top view is it until the location camera lands.
    auto& taps = camera.Owner().AddComponent<Engine::FingerTapSource>();
    camera.Owner().AddComponent<Map::Entities::MapInputHandler>().SetTapSource(&taps);
    auto& road = camera.Owner().AddComponent<MapViewRoad>();
    road.m_camera = &camera;
}

Map::IMapManager* MapViewRoad::ShowMap()
{
    auto* map = Core::Singleton<Map::IMapManager>::Get(); // none before the boot installs it, or without a map
    if (map == nullptr || map == m_shown)
        return map;
    m_shown = map;
    map->SetMapVisible(map->MapVisible() + 1);
    map->SetEntitiesVisible(map->EntitiesVisible() + 1);
    return map;
}

void MapViewRoad::WaitForTiles(const Map::IMapManager* map)
{
    if (Finished())
        return;
    auto& runtime = GetRuntime();
    if (m_wait == Wait::ForLanding)
    {
        if (!Landed())
            return;
        m_landedAt = runtime.FrameCount();
        m_wait = Wait::ForTiles;
    }
    if (m_wait != Wait::ForTiles)
        return;
    if (map == nullptr)
        return Finish("no map manager");
    if (map->KitFailed())
        return Finish("the maps kit did not start: the view shows no map");
    const auto tiles = map->TileCounts();
    if (tiles.built > 0 && tiles.queued == 0)
    {
        Finish();
        AppLog().Info("map view top: {0} tiles built at frame {1}", tiles.built, runtime.FrameCount());
        return;
    }
    if (runtime.FrameCount() - m_landedAt >= kGiveUpAfterFrames)
        Finish(Core::Format("{0} frames after the landing {1} tiles are built and {2} queued", kGiveUpAfterFrames,
                            tiles.built, tiles.queued));
}

void MapViewRoad::LateUpdate()
{
    MapLocationView::ClearStandInCovers(GetRuntime());
    if (!m_zoomMade && m_camera != nullptr && MapZoomView::CanCreate())
    {
        MapZoomView::Create(GetRuntime(), *m_camera);
        m_zoomMade = true;
    }
    auto* map = ShowMap();
    // The fix the map places the player at: the scene position follows it, and the origin's moves.
    if (map != nullptr && m_camera != nullptr && Core::StaticCh<Corvane::Platform::Mirrin::Location>::HasValue())
        MapTopView::CentreOn(*m_camera, map->World2Scene(Core::StaticCh<Corvane::Platform::Mirrin::Location>::Get()));
    WaitForTiles(map);
}

void MapViewRoad::OnDestroy()
{
    // Only the manager still installed is told: one the locator let go of may be gone.
    if (m_shown != nullptr && Core::Singleton<Map::IMapManager>::Get() == m_shown)
    {
        m_shown->SetMapVisible(m_shown->MapVisible() - 1);
        m_shown->SetEntitiesVisible(m_shown->EntitiesVisible() - 1);
    }
    m_shown = nullptr;
}

} // namespace Ruvadi::App
