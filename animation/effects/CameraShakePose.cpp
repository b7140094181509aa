/*
 * Combines the running shakes into one camera pose. Each Apply starts again from the base pose, so
 * offsets never pile up from frame to frame. The last written pose is kept beside the base to tell
 * a move by other code from the shakes' own writes.
 */
#include "animation/effects/CameraShakePose.h"

#include "animation/effects/CombatCameraShake.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

#include <algorithm>

namespace Ruvadi::Animation::Effects
{

void CameraShakePose::TakeBaseWhenMoved()
{
    const Engine::Transform& transform = Owner().GetTransform();
    // With base x 5 and offset 0.2 the camera is left at 5.2. If it is found at 9 instead, 9
    // becomes the new base.
    if (transform.LocalPosition == m_writtenPosition && transform.LocalRotation == m_writtenRotation)
        return;
    m_basePosition = m_writtenPosition = transform.LocalPosition;
    m_baseRotation = m_writtenRotation = transform.LocalRotation;
}

void CameraShakePose::Register(const CombatCameraShake& shake)
{
    if (m_shakes.empty())
    {
        const Engine::Transform& transform = Owner().GetTransform();
        m_basePosition = m_writtenPosition = transform.LocalPosition;
        m_baseRotation = m_writtenRotation = transform.LocalRotation;
    }
    if (std::find(m_shakes.begin(), m_shakes.end(), &shake) == m_shakes.end())
        m_shakes.push_back(&shake);
}

void CameraShakePose::Unregister(const CombatCameraShake& shake)
{
    std::erase(m_shakes, &shake);
    if (!m_shakes.empty())
    {
        Apply();
        return;
    }
    // If the camera was moved since the last write, that placement becomes the base first, so the
    // restore below keeps it.
    TakeBaseWhenMoved();
    Engine::Transform& transform = Owner().GetTransform();
    transform.LocalPosition = m_writtenPosition = m_basePosition;
    transform.LocalRotation = m_writtenRotation = m_baseRotation;
}

void CameraShakePose::Apply()
{
    TakeBaseWhenMoved();
    Engine::Vector3 position = m_basePosition;
    Engine::Quaternion rotation = m_baseRotation;
    for (const CombatCameraShake* shake : m_shakes)
    {
        position = position + shake->PositionOffset();
        rotation = rotation * shake->RotationOffset(); // in the camera's own frame
    }
    Engine::Transform& transform = Owner().GetTransform();
    // The written pose must be stored with every write, or the next check would take the shaken
    // pose for a new base.
    transform.LocalPosition = m_writtenPosition = position;
    transform.LocalRotation = m_writtenRotation = rotation;
}

} // namespace Ruvadi::Animation::Effects
