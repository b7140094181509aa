/*
 * Projects the anchor to the screen, changes only its depth and projects it back, so the object
 * stays on the same screen point.
 */
#include "boot/presentation/cameraOffset.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"

namespace Ruvadi::Boot::Presentation
{

void cameraOffset::OnEnable()
{
    const Engine::Camera* chosen = _visibleCamera.Get();
    if (chosen == nullptr || !chosen->IsActiveAndEnabled())
        _visibleCamera = Engine::Camera::MainShared(GetRuntime());
}

void cameraOffset::Start()
{
    _initialposition = Owner().GetTransform().LocalPosition;
}

void cameraOffset::LateUpdate()
{
    const Engine::Camera* camera = _visibleCamera.Get();
    if (camera == nullptr)
        return;
    Engine::Transform& transform = Owner().GetTransform();
    // Built from the stored start position, not the current one, so the offset does not add up
    // over frames. The parent's rotation and scale are not applied.
    const Engine::Vector3 anchor =
        transform.Parent() != nullptr ? _initialposition + transform.Parent()->Position() : _initialposition;
    Engine::Vector3 screen = camera->WorldToScreenPoint(anchor);
    // An anchor at depth 10 with _depth -1 lands at depth 9.
    screen.z += _depth;
    transform.SetPositionAndRotation(camera->ScreenToWorldPoint(screen), transform.Rotation());
}

} // namespace Ruvadi::Boot::Presentation
