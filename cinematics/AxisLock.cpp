#include "cinematics/AxisLock.h"

namespace Ruvadi::Cinematics
{

Engine::Quaternion ApplyAxisLock(Engine::Quaternion desired, Engine::Quaternion current, AxisLock locks)
{
    if (locks == AxisLock::None)
        return desired;
    const Engine::Vector3 kept = current.EulerAngles();
    // Each lock works on the angles of the previous result, as a turn's three locks are applied one after another.
    if (HasAxis(locks, AxisLock::X_Axis))
    {
        const Engine::Vector3 d = desired.EulerAngles();
        desired = Engine::Quaternion::Euler({kept.x, d.y, d.z});
    }
    if (HasAxis(locks, AxisLock::Y_Axis))
    {
        const Engine::Vector3 d = desired.EulerAngles();
        desired = Engine::Quaternion::Euler({d.x, kept.y, d.z});
    }
    if (HasAxis(locks, AxisLock::Z_Axis))
    {
        const Engine::Vector3 d = desired.EulerAngles();
        desired = Engine::Quaternion::Euler({d.x, d.y, kept.z});
    }
    return desired;
}

} // namespace Ruvadi::Cinematics
