#pragma once
// Editor drawing helpers.

#include "engine/Gizmos.h"

namespace Ruvadi::Core
{

class GizmosUtil
{
public:
    // The three unit axes from the origin: x red, y green, z blue; the gizmo colour is restored afterwards.
    static void DrawCoordinateSystem(Engine::Gizmos& gizmos)
    {
        const Engine::Color previous = gizmos.Color;
        gizmos.Color = Engine::Color::Red();
        gizmos.DrawLine({}, {1, 0, 0});
        gizmos.Color = Engine::Color::Green();
        gizmos.DrawLine({}, {0, 1, 0});
        gizmos.Color = Engine::Color::Blue();
        gizmos.DrawLine({}, {0, 0, 1});
        gizmos.Color = previous;
    }
};

} // namespace Ruvadi::Core
