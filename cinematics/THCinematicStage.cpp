/*
 * Looks its parts up through object references at each call, so a part that was never set or is
 * gone yields null, the stage's own transform or no action, not a stale pointer.
 */
#include "cinematics/THCinematicStage.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Quaternion.h"
#include "engine/Transform.h"

namespace Ruvadi::Cinematics
{

Engine::Camera* THCinematicStage::ForegroundCamera() const
{
    Engine::GameObject* camera = _foregroundCamera.Get();
    return camera != nullptr ? camera->GetComponent<Engine::Camera>() : nullptr;
}

Engine::Transform& THCinematicStage::DialogContainerTransform() const
{
    Engine::GameObject* container = _dialogContainer.Get();
    return container != nullptr ? container->GetTransform() : Owner().GetTransform();
}

void THCinematicStage::ShowTapToContinue(bool show) const
{
    if (Engine::GameObject* indicator = _tapToContinueUI.Get())
        indicator->SetActive(show);
}

Engine::Transform* THCinematicStage::GetAnchorPoint(StageSide side) const
{
    // The unsigned index lets one comparison cover both ends: a side of -1 becomes a huge value
    // and fails it just as 2 does.
    const auto index = static_cast<std::size_t>(side);
    if (index >= _anchorPoints.size())
        return nullptr;
    Engine::GameObject* anchor = _anchorPoints[index].Get();
    return anchor != nullptr ? &anchor->GetTransform() : nullptr;
}

void THCinematicStage::SetSpeakerMesh(Engine::Transform& speakerTransform, StageSide side, Engine::Vector3 offsetPos,
                                      Engine::Vector3 offsetRot) const
{
    if (Engine::Transform* anchor = GetAnchorPoint(side))
    {
        speakerTransform.SetParent(anchor);
        // Set after SetParent, because both values are relative to the anchor and replace whatever
        // local pose the speaker had.
        speakerTransform.LocalPosition = offsetPos;
        speakerTransform.LocalRotation = Engine::Quaternion::Euler(offsetRot);
    }
    speakerTransform.Owner().SetActive(true);
}

} // namespace Ruvadi::Cinematics
