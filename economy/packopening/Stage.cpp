/*
 * Opens the room mesh and swaps the camera's sky while a stage is enabled. OnEnable passes the
 * manager's controller, beacon and wall portal to Present, which sets the carvers, carves once and
 * then calls OverrideSky. OverrideSky records what it replaces in weak references, and RestoreSky
 * uses those to undo the sky on disable; the carving is not undone there.
 */
#include "economy/packopening/Stage.h"

#include "core/Singleton.h"
#include "economy/packopening/GameMeshController.h"
#include "economy/packopening/IPackOpeningManager.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Runtime.h"
#include "engine/Skybox.h"
#include "engine/Transform.h"
#include "map/api/IARManager.h"

namespace Ruvadi::Economy::PackOpening
{

void Stage::OnEnable()
{
    if (!Core::Singleton<Map::IARManager>::Require().GetIsARPossible())
        return;
    const auto& manager = Core::Singleton<IPackOpeningManager>::Require();
    Present(manager.GetGameMeshController(), manager.Beacon(), manager.WallPlane());
}

void Stage::OnDisable()
{
    RestoreSky();
}

void Stage::Present(GameMeshController* controller, const Engine::GameObject* beacon,
                    const Engine::GameObject* wallPlane)
{
    if (controller != nullptr && !controller->IsDestroyed())
    {
        // The reset comes before the carvers are set and happens even when neither will be used.
        controller->Reset();
        // A carver whose object is missing keeps no pose of this reveal: it is not used.
        const bool floor = CarveFloor && beacon != nullptr && !beacon->IsDestroyed();
        const bool wall = CarveWall && wallPlane != nullptr && !wallPlane->IsDestroyed();
        if (floor)
            controller->SetFloorCarver(beacon->GetTransform().Position(), beacon->GetTransform().Rotation(),
                                       FloorCarveRadius);
        if (wall)
            controller->SetWallCarver(wallPlane->GetTransform().Position(), wallPlane->GetTransform().Rotation(),
                                      WallCarveRadius);
        // One call covers both cuts; the flags tell it which carver was set in this run.
        if (floor || wall)
            controller->Carve(floor, RemoveMeshBeneathFloorPlane, wall, RemoveMeshBehindWallPlane);
    }
    // Outside the controller check, so the sky changes even without a room mesh.
    OverrideSky();
}

void Stage::OverrideSky()
{
    // A live m_previousCamera means the sky is already replaced. A second pass would record the
    // stage's own skybox and clear flags as the ones to restore.
    if (OverrideSkybox == nullptr || m_previousCamera.IsAlive())
        return;
    const auto camera = Engine::Camera::MainShared(GetRuntime());
    if (camera == nullptr)
        return;
    m_previousCamera = Engine::WeakRef<Engine::Camera>(camera);
    m_previousClearFlags = camera->ClearFlags;
    // Looked up before the new skybox is added, so the search cannot return the stage's own.
    if (const auto existing = camera->Owner().GetComponentShared<Engine::Skybox>())
    {
        existing->SetEnabled(false);
        m_previousSkyBox = Engine::WeakRef<Engine::Skybox>(existing);
    }
    auto& added = camera->Owner().AddComponent<Engine::Skybox>();
    added.Material = OverrideSkybox;
    m_overrideSkyBox = Engine::MakeWeakRef(&added);
    camera->ClearFlags = Engine::CameraClearFlags::Skybox;
}

void Stage::RestoreSky()
{
    // Null when no sky was replaced or the camera is gone; either way there is nothing to give
    // back.
    Engine::Camera* camera = m_previousCamera.Get();
    if (camera == nullptr)
        return;
    camera->ClearFlags = m_previousClearFlags;
    if (Engine::Skybox* added = m_overrideSkyBox.Get())
    {
        // Off at once, gone at the end of the frame.
        added->SetEnabled(false);
        GetRuntime().Destroy(*added);
    }
    if (Engine::Skybox* previous = m_previousSkyBox.Get())
        previous->SetEnabled(true);
    // Emptying the references lets the next enable replace the sky again.
    m_previousCamera.Reset();
    m_previousSkyBox.Reset();
    m_overrideSkyBox.Reset();
}

// Copies the settings only. The sky references stay with the original, or disabling the copy would
// restore a sky it never replaced.
std::shared_ptr<Engine::Component> Stage::Clone() const
{
    auto copy = std::make_shared<Stage>();
    copy->CarveFloor = CarveFloor;
    copy->FloorCarveRadius = FloorCarveRadius;
    copy->RemoveMeshBeneathFloorPlane = RemoveMeshBeneathFloorPlane;
    copy->CarveWall = CarveWall;
    copy->WallCarveRadius = WallCarveRadius;
    copy->RemoveMeshBehindWallPlane = RemoveMeshBehindWallPlane;
    copy->OverrideSkybox = OverrideSkybox;
    return copy;
}

} // namespace Ruvadi::Economy::PackOpening
