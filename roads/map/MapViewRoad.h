#pragma once
// The developer's map view on the app's road (--map-view top): the top view camera (roads/map/MapTopView.h) kept
// straight above the player's scene position (the last device fix on the Location channel, through the map manager's
// World2Scene), north up, one pixel a metre, and the map's tile and entity roots shown while it looks (it adds 1 to
// both of the map manager's visibility counters, as a map camera does, and takes it back when destroyed), so that
// --screenshot shows the streamed map; the stand-in map screen's backdrop and title are cleared meanwhile, so the map
// shows beneath its panels. The view is the map's camera: the map input (Map::Entities::MapInputHandler) sits on its
// object and casts every tap on the map through it. Its step keeps the run going until the map has built a tile and has
// none waiting; it fails when the maps kit did not start, when no map manager runs once landed, or when the tiles are
// not through kGiveUpAfterFrames after the landing. Once the camera services are up it also puts the map zoom camera
// over the view (standin/MapZoomView.h), so that a tapped spawn is framed the way the map screen's zoom camera frames
// it. A component on the camera's object, kept across scene loads; main thread only.
//
//     MapViewRoad::Attach(runtime, options);

#include "app/common/AppOptions.h"
#include "roads/base/Road.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{
class Camera;
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::Map
{
class IMapManager;
}

namespace Ruvadi::App
{

class MapViewRoad final : public Road
{
public:
    static constexpr std::string_view kStep = "map view";
    static constexpr std::string_view kTop = "top";
    static constexpr std::int64_t kGiveUpAfterFrames = 900;

    static void Attach(Engine::Runtime& runtime, const AppOptions& options);

    MapViewRoad() : Road(kStep) {}

    void LateUpdate() override;

protected:
    void OnDestroy() override;

private:
    enum class Wait
    {
        ForLanding,
        ForTiles,
    };

    // Shows the map of the installed manager once; the manager it counted on, or null.
    Map::IMapManager* ShowMap();
    void WaitForTiles(const Map::IMapManager* map);

    Engine::Camera* m_camera = nullptr;
    Map::IMapManager* m_shown = nullptr; // the manager whose counters this view added to
    Wait m_wait = Wait::ForLanding;
    std::int64_t m_landedAt = 0;
    bool m_zoomMade = false;
};

} // namespace Ruvadi::App
