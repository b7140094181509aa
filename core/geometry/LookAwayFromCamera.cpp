#include "core/geometry/LookAwayFromCamera.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"

namespace Ruvadi::Core::Geometry
{

void LookAwayFromCamera::Apply()
{
    auto camera = _camera.lock();
    if (camera == nullptr || camera->Owner().IsDestroyed())
    {
        camera = Engine::Camera::MainShared(GetRuntime());
        _camera = camera;
    }
    auto& transform = Owner().GetTransform();
    if (camera == nullptr)
    {
        transform.SetRotation(Engine::Quaternion::Identity());
        return;
    }
    const Engine::Vector3 away = transform.Position() - camera->Owner().GetTransform().Position();
    Engine::Quaternion rotation = Engine::Quaternion::LookRotation(away);
    if (_onlyY)
    {
        // Only the turn about the vertical axis stays (the quaternion is applied as is, as the engine would).
        rotation.x = 0.0f;
        rotation.z = 0.0f;
    }
    transform.SetRotation(rotation);
}

} // namespace Ruvadi::Core::Geometry
