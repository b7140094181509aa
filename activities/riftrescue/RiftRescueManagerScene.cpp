// The rift rescue manager's hold on the scene while interruptions and cinematics play: the scene's shots, its own
// interface, the main camera and every mover pause and resume together.

#include "activities/riftrescue/RiftRescueInputPanel.h"
#include "activities/riftrescue/RiftRescueManager.h"
#include "activities/riftrescue/RiftRescueScene.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"

namespace Ruvadi::Activities::RiftRescue
{

RiftRescueScene* RiftRescueManager::GetActiveRiftRescueScene() const
{
    return _riftRescueScene != nullptr && !_riftRescueScene->IsDestroyed() ? _riftRescueScene : nullptr;
}

void RiftRescueManager::SetShotsAvailable(bool available) const
{
    auto* scene = GetActiveRiftRescueScene();
    if (scene == nullptr)
        return;
    if (auto* input = scene->InputPanel())
        input->SetShotAvailable(available);
}

void RiftRescueManager::SetVisualsShown(bool shown)
{
    auto* scene = GetActiveRiftRescueScene();
    if (scene == nullptr)
        return;
    SetShotsAvailable(shown);
    if (auto* canvas = scene->UICanvas())
        canvas->SetActive(shown);
    if (!shown)
    {
        if (auto* camera = scene->Camera())
        {
            m_heldCamera = Engine::MakeWeakRef(camera);
            camera->SetEnabled(false);
        }
    }
    else if (auto* camera = m_heldCamera.IsAlive() ? m_heldCamera.Get() : scene->Camera())
    {
        camera->SetEnabled(true);
        m_heldCamera = {};
    }
    scene->EnableMovement(shown);
}

} // namespace Ruvadi::Activities::RiftRescue
