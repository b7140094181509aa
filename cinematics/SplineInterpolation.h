#pragma once
// Cubic Hermite interpolation between two points p1 and p2 with tangents t1 and t2 at s in [0, 1] (tangents are
// taken as they are, not scaled by any segment length). Pure arithmetic; any thread.
//
//     std::array<Engine::Vector3, 17> samples;
//     SplineInterpolation::Eval(samples, p1, p2, t1, t2);   // samples at s = i / 16

#include "engine/Vector3.h"

#include <span>

namespace Ruvadi::Cinematics
{

class SplineInterpolation
{
public:
    [[nodiscard]] static float Eval(float p1, float p2, float t1, float t2, float s);
    [[nodiscard]] static Engine::Vector3 Eval(Engine::Vector3 p1, Engine::Vector3 p2, Engine::Vector3 t1,
                                              Engine::Vector3 t2, float s);
    // res[i] = the curve at s = i / (m - 1) for the m points of res; exactly p1 and p2 at the ends, p1 alone for
    // one point.
    static void Eval(std::span<Engine::Vector3> res, Engine::Vector3 p1, Engine::Vector3 p2, Engine::Vector3 t1,
                     Engine::Vector3 t2);
};

} // namespace Ruvadi::Cinematics
