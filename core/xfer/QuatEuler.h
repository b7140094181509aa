#pragma once
// A rotation kept both as a quaternion and as the Euler angles (degrees, each in [0, 360)) it was set from, so that
// editors and dumps show the angles while the quaternion is what is used. Transfers itself through an IXfer.

#include "engine/Quaternion.h"
#include "engine/Vector3.h"

namespace Ruvadi::Core::Xfer
{

class IXfer;

class QuatEuler
{
public:
    // Stores the rotation and derives its Euler angles as the engine reports them.
    void Set(Engine::Quaternion q);

    [[nodiscard]] Engine::Quaternion AsQuaternion() const { return _quat; }
    [[nodiscard]] Engine::Vector3 AsEuler() const { return _euler; }

    // The quaternion (x, y, z, w), then the Euler angles (x, y, z); on load both are taken as stored.
    void X(IXfer& xfer);

private:
    Engine::Quaternion _quat;
    Engine::Vector3 _euler;
};

} // namespace Ruvadi::Core::Xfer
