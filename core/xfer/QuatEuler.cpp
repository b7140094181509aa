/*
 * Set derives the angles from the quaternion, while X moves all seven floats without recomputing
 * either form.
 */
#include "core/xfer/QuatEuler.h"

#include "core/xfer/IXfer.h"

namespace Ruvadi::Core::Xfer
{

void QuatEuler::Set(Engine::Quaternion q)
{
    _quat = q;
    _euler = q.EulerAngles();
}

void QuatEuler::X(IXfer& xfer)
{
    xfer.X(_quat.x).X(_quat.y).X(_quat.z).X(_quat.w);
    xfer.X(_euler.x).X(_euler.y).X(_euler.z);
}

} // namespace Ruvadi::Core::Xfer
