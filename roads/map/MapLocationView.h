#pragma once
// The map's own camera on the app's road: once landed, a perspective camera with the location camera
// (Map::Avatar::LocationCamera) over the player's avatar, so that the map shows as the player sees it and
// --screenshot draws it, beneath the stand-in map screen's panels (its backdrop and title are cleared, as under the
// developer view). It takes the map's taps (the map input sits on its object) and has the map zoom camera over it,
// unless the developer top view (--map-view top) is asked for: that view is then drawn over it and takes the taps,
// while the location camera stays enabled and holds its counts. Prints
//
//     location camera: zoom Z%, pitch P°, player at screen (X, Y)
//                                  when it first renders and whenever its zoom (whole percent) changes; X, Y: the
//                                  engine's screen point (origin bottom left) of the middle of the avatar
//     map visible M, entities visible E, avatar visible A, avatars visible T
//                                  whenever one of the four visibility counters changes (the map's two, the
//                                  player avatar's and the team-mates' avatars')
//
// A component on the camera's object, kept across scene loads; main thread only.
//
//     MapLocationView::Attach(runtime, options);

#include "app/common/AppOptions.h"
#include "engine/Component.h"
#include "engine/Vector3.h"
#include "map/avatar/AvatarMapEntity.h"

#include <array>
#include <optional>
#include <string>

namespace Ruvadi::Engine
{
class Camera;
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::Map::Avatar
{
class LocationCamera;
}

namespace Ruvadi::App
{

class MapLocationView final : public Engine::Component
{
public:
    static constexpr const char* kObjectName = "MapLocationCamera";
    // The middle of the player's avatar as the map shows it (half its 1.8 m, at the map avatars' scale): the point
    // the road line reports.
    static constexpr float kAvatarMiddleM = 0.9f * Map::Avatar::AvatarMapEntity::_defaultAvatarScale;
    // The view's distance from the avatar at zoom 0 and 100 %, in metres: the avatar, 45 m high on the map, stands
    // a tenth to a third of the screen high.
    static constexpr float kNearDistanceM = 150.0f;
    static constexpr float kFarDistanceM = 600.0f;

    // Watches for the landing; makes the camera then.
    static void Attach(Engine::Runtime& runtime, const AppOptions& options);
    // The location camera's object with its authored values (enabled at once).
    static Map::Avatar::LocationCamera& CreateCamera(Engine::Runtime& runtime, bool topViewOver);
    // The stand-in map screen paints its colour over the whole screen where the map is drawn and its name over it;
    // under a map camera both are cleared.
    static void ClearStandInCovers(const Engine::Runtime& runtime);

    [[nodiscard]] static std::string CameraLine(const Map::Avatar::LocationCamera& view, const Engine::Camera& camera);
    [[nodiscard]] static std::array<int, 4> Counters();
    [[nodiscard]] static std::string CountersLine(const std::array<int, 4>& counters);

    void LateUpdate() override;

private:
    bool m_topView = false;
    Map::Avatar::LocationCamera* m_view = nullptr;
    std::optional<int> m_printedZoom;
    std::optional<std::array<int, 4>> m_printedCounters;
};

} // namespace Ruvadi::App
