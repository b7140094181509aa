/*
 * Turns objects by the camera late in the frame. Both components ask their VfxCamera on every
 * LateUpdate and leave the rotation alone when it has none. Billboard works from the present
 * positions alone, while PointForward needs the position stored by Start or by its last turn.
 */
#include "animation/effects/CameraFacing.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Quaternion.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"

namespace Ruvadi::Animation::Effects
{

namespace
{

constexpr float kMinimumMoveSquared = 1e-4f;

} // namespace

void Billboard::Start()
{
    (void)_camera.Get(GetRuntime());
}

void Billboard::LateUpdate()
{
    Engine::Camera* camera = _camera.Get(GetRuntime());
    if (camera == nullptr)
        return;
    Engine::Transform& self = Owner().GetTransform();
    const Engine::Vector3 own = self.Position();
    const Engine::Vector3 eye = camera->Owner().GetTransform().Position();
    // Looking away mirrors the eye through this object: own x 1 and eye x 4 give a target at x -2,
    // so the direction is -3 instead of 3.
    const Engine::Vector3 lookAt = _lookAway ? own * 2.0f - eye : eye;
    self.SetRotation(Engine::Quaternion::LookRotation(lookAt - own, Engine::Vector3::Up()));
}

std::shared_ptr<Engine::Component> Billboard::Clone() const
{
    auto copy = std::make_shared<Billboard>();
    copy->_lookAway = _lookAway;
    return copy;
}

void PointForward::Start()
{
    (void)_camera.Get(GetRuntime());
    m_lastPosition = Owner().GetTransform().Position();
}

void PointForward::LateUpdate()
{
    Engine::Camera* camera = _camera.Get(GetRuntime());
    if (camera == nullptr)
        return;
    Engine::Transform& self = Owner().GetTransform();
    const Engine::Vector3 own = self.Position();
    const Engine::Vector3 moved = own - m_lastPosition;
    if (moved.SqrMagnitude() <= kMinimumMoveSquared)
        return;
    // Stored only after a turn, so small steps add up: at 0.004 units a frame along a line, the
    // third frame reaches 0.012 and turns the object.
    m_lastPosition = own;
    const Engine::Quaternion rotation =
        Engine::Quaternion::LookRotation(moved, camera->Owner().GetTransform().Position());
    if (m_localRotation)
        self.LocalRotation = rotation;
    else
        self.SetRotation(rotation);
}

std::shared_ptr<Engine::Component> PointForward::Clone() const
{
    auto copy = std::make_shared<PointForward>();
    copy->m_localRotation = m_localRotation;
    return copy;
}

} // namespace Ruvadi::Animation::Effects
