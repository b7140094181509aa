/*
 * Recomputes the camera pose from the target's current position each late update, so nothing
 * builds up between frames and the target's rotation plays no part.
 */
#include "samples/devscenes/CameraCtrl.h"

#include "engine/GameObject.h"
#include "engine/Quaternion.h"

namespace Ruvadi::App
{

void CameraCtrl::SetTarget(Engine::GameObject* target)
{
    _Target = target;
    m_targetLife = target != nullptr ? target->LifeToken() : std::weak_ptr<const void>();
}

Engine::GameObject* CameraCtrl::Target() const
{
    // The life token decides whether the stored pointer may still be used; once it has expired,
    // callers get null and the camera stays where it is.
    return _Target != nullptr && !m_targetLife.expired() ? _Target : nullptr;
}

void CameraCtrl::LateUpdate()
{
    const Engine::GameObject* target = Target();
    if (target == nullptr)
        return;
    const Engine::Vector3 followed = target->GetTransform().Position();
    auto& transform = Owner().GetTransform();
    const Engine::Vector3 position = followed + Engine::Vector3(0.0f, 3.0f, -5.0f);
    // The followed position cancels out: (0, 2, 0) - (0, 3, -5) gives (0, -1, 5) up to rounding,
    // so the view direction is constant and never zero.
    const Engine::Vector3 facing = (followed + Engine::Vector3(0.0f, 2.0f, 0.0f) - position).Normalized();
    transform.SetPositionAndRotation(position, Engine::Quaternion::LookRotation(facing));
}

} // namespace Ruvadi::App
