#pragma once
// The base pose of a camera that shakes run on: taken when the first shake starts (and again whenever the camera's
// owner places it anew), written back with the running shakes' offsets added after every shake step, and restored
// when the last shake ends. Added to the camera's object by the first shake and removed with the last. Main thread
// only.

#include "engine/Component.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"

#include <vector>

namespace Ruvadi::Animation::Effects
{

class CombatCameraShake;

class CameraShakePose final : public Engine::Component
{
public:
    void Register(const CombatCameraShake& shake);
    // Restores the base pose when the last shake goes and the camera still stands where the shakes put it.
    void Unregister(const CombatCameraShake& shake);
    // The base pose plus the offsets of every running shake.
    void Apply();

    [[nodiscard]] Engine::Vector3 BasePosition() const { return m_basePosition; }
    [[nodiscard]] Engine::Quaternion BaseRotation() const { return m_baseRotation; }
    [[nodiscard]] bool Empty() const { return m_shakes.empty(); }

private:
    // A camera that is not where the shakes last put it was placed anew: that placement is the base from now on.
    void TakeBaseWhenMoved();

    std::vector<const CombatCameraShake*> m_shakes; // each unregisters before it goes
    Engine::Vector3 m_basePosition;
    Engine::Quaternion m_baseRotation;
    Engine::Vector3 m_writtenPosition;
    Engine::Quaternion m_writtenRotation;
};

} // namespace Ruvadi::Animation::Effects
