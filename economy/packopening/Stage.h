#pragma once
// On a reveal's stage model: when the stage is enabled in the AR presentation it cuts the room mesh open under the
// beacon (floor) and around the wall portal (wall) through the pack-opening manager's GameMeshController, and can
// give the main camera a sky of its own; disabling it gives the camera back its clear flags and sky. On the plain
// presentation (IARManager::GetIsARPossible answers no) it does nothing. Main thread only.

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"
#include "engine/WeakRef.h"

#include <memory>

namespace Ruvadi::Engine
{
class GameObject;
class Material;
class Skybox;
} // namespace Ruvadi::Engine

namespace Ruvadi::Economy::PackOpening
{

class GameMeshController;

class Stage final : public Engine::Component
{
public:
    bool CarveFloor = false;
    float FloorCarveRadius = 0.6f;
    bool RemoveMeshBeneathFloorPlane = true;
    bool CarveWall = false;
    float WallCarveRadius = 0.5f;
    bool RemoveMeshBehindWallPlane = true;
    std::shared_ptr<Engine::Material> OverrideSkybox; // none: the camera keeps its sky

    // The carving and the sky, as enabling does them once the AR presentation is known to run: the floor carver at
    // the beacon's pose, the wall carver at the wall portal's (either object may be missing, which skips that
    // carver), then the sky. Public for the scene's tools and tests.
    void Present(GameMeshController* controller, const Engine::GameObject* beacon, const Engine::GameObject* wallPlane);

    // The camera whose sky this stage replaced, or null.
    [[nodiscard]] Engine::Camera* PreviousCamera() const { return m_previousCamera.Get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;

private:
    void OverrideSky();
    void RestoreSky();

    Engine::WeakRef<Engine::Camera> m_previousCamera;
    Engine::CameraClearFlags m_previousClearFlags = Engine::CameraClearFlags::Skybox;
    Engine::WeakRef<Engine::Skybox> m_previousSkyBox;
    Engine::WeakRef<Engine::Skybox> m_overrideSkyBox;
};

} // namespace Ruvadi::Economy::PackOpening
