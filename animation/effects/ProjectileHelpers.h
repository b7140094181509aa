#pragma once
// Turns an authored prop orientation (its own up and forward axes, normally two of the six unit axes) into the
// rotation offset a carried prop takes on top of its flight direction. Up and forward of the model's own axes give
// the identity; an up axis that is none of the six unit axes gives the identity too.

#include "engine/Quaternion.h"
#include "engine/Vector3.h"

namespace Ruvadi::Animation::Effects
{

class ProjectileHelpers
{
public:
    [[nodiscard]] static Engine::Quaternion CalculateRotationOffset(Engine::Vector3 propUpDirection,
                                                                    Engine::Vector3 propForwardDirection);
    // The rotation of angle degrees about a unit axis.
    [[nodiscard]] static Engine::Quaternion AngleAxis(float degrees, Engine::Vector3 axis);
};

} // namespace Ruvadi::Animation::Effects
