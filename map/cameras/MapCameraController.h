#pragma once
// Switches the map's cameras off while a map-to-encounter transition cinematic plays and on again when it ends. A
// component of the map scene; it listens from Awake to OnDestroy. Main thread only.
//
//     auto& controller = mapScene.AddComponent<MapCameraController>();
//     controller.AddCamera(mapCamera);

#include "core/ChList.h"
#include "engine/Component.h"

#include <memory>
#include <vector>

namespace Ruvadi::Engine
{
class Camera;
}

namespace Ruvadi::Map::Cameras
{

class MapCameraController final : public Engine::Component
{
public:
    // A camera destroyed before a transition is passed over.
    void AddCamera(Engine::Camera& camera);
    // Whether the map is seen through its cameras: at least one is still there and every one that is, is enabled.
    [[nodiscard]] bool CamerasEnabled() const;

    void Awake() override;
    void OnDestroy() override;

private:
    void SetCamerasEnabled(bool enabled);

    std::vector<std::weak_ptr<Engine::Camera>> _cameras;
    Core::ChList _subscriptions;
};

} // namespace Ruvadi::Map::Cameras
