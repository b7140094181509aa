#pragma once
// A half line in world space: an origin and a unit direction.

#include "engine/Vector3.h"

namespace Ruvadi::Engine
{

struct Ray
{
    Vector3 Origin;
    Vector3 Direction{0.0f, 0.0f, 1.0f};

    [[nodiscard]] Vector3 GetPoint(float distance) const { return Origin + Direction * distance; }
};

} // namespace Ruvadi::Engine
