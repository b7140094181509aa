#include "core/geometry/LookAwayFromCamera.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"

namespace Ruvadi::Core::Util
{

void LookAwayFromCamera::Apply()
{
    if (_camera == nullptr || _camera->Owner().IsDestroyed())
        _camera = Engine::Camera::Main(GetRuntime());
    auto& transform = Owner().GetTransform();
    if (_camera == nullptr)
    {
        transform.SetRotation(Engine::Quaternion::Identity());
        return;
    }
    const Engine::Vector3 away = transform.Position() - _camera->Owner().GetTransform().Position();
    Engine::Quaternion rotation = Engine::Quaternion::LookRotation(away);
    if (_onlyY)
    {
        // Only the turn about the vertical axis stays (the quaternion is applied as is, as the engine would).
        rotation.x = 0.0f;
        rotation.z = 0.0f;
    }
    transform.SetRotation(rotation);
}

} // namespace Ruvadi::Core::Util
