#pragma once
// A developer's view of the map from straight above: an orthographic camera looking down on a scene point, north
// (+z) up the screen and east (+x) to the right, one screen pixel per metre, drawing every layer. The tile sample
// looks at the scene's origin through it; the main road's `--map-view top` keeps it over the player. It is named
// "Main Camera", so screen-point conversions use it. Main thread only.
//
//     Engine::Camera& camera = MapTopView::Create(runtime);
//     MapTopView::CentreOn(camera, playerScenePosition);  // whenever the point moves

#include "engine/Vector3.h"

namespace Ruvadi::Engine
{
class Camera;
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::App
{

class MapTopView
{
public:
    // How high above the ground the camera sits; everything up to twice this is drawn.
    static constexpr float kHeightM = 1000.0f;

    // The camera, kept across scene loads, centred on the scene origin until moved.
    static Engine::Camera& Create(Engine::Runtime& runtime);
    static void CentreOn(Engine::Camera& camera, Engine::Vector3 point);
};

} // namespace Ruvadi::App
