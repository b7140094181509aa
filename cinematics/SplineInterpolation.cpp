/*
 * Evaluates the curve by turning s into four weights and blending the points and tangents with
 * them. The scalar and vector forms share the weights, and the sampling form calls the vector one,
 * so they agree on the curve.
 */
#include "cinematics/SplineInterpolation.h"

#include <cstddef>

namespace Ruvadi::Cinematics
{

namespace
{

struct HermiteWeights
{
    float H00;
    float H01;
    float H10;
    float H11;
};

// H00 and H01 weigh the points and add up to 1; H10 and H11 weigh the tangents. At s = 0.5 they
// are 0.5, 0.5, 0.125 and -0.125.
HermiteWeights WeightsAt(float s)
{
    const float s2 = s * s;
    const float s3 = s2 * s;
    return {
        .H00 = 2.0f * s3 - 3.0f * s2 + 1.0f, .H01 = -2.0f * s3 + 3.0f * s2, .H10 = s3 - 2.0f * s2 + s, .H11 = s3 - s2};
}

} // namespace

float SplineInterpolation::Eval(float p1, float p2, float t1, float t2, float s)
{
    const HermiteWeights h = WeightsAt(s);
    return h.H00 * p1 + h.H01 * p2 + h.H10 * t1 + h.H11 * t2;
}

Engine::Vector3 SplineInterpolation::Eval(Engine::Vector3 p1, Engine::Vector3 p2, Engine::Vector3 t1,
                                          Engine::Vector3 t2, float s)
{
    const HermiteWeights h = WeightsAt(s);
    return p1 * h.H00 + p2 * h.H01 + t1 * h.H10 + t2 * h.H11;
}

void SplineInterpolation::Eval(std::span<Engine::Vector3> res, Engine::Vector3 p1, Engine::Vector3 p2,
                               Engine::Vector3 t1, Engine::Vector3 t2)
{
    // On an empty span size() - 1 would wrap around to a huge index.
    if (res.empty())
        return;
    const std::size_t last = res.size() - 1;
    // A single sample has last == 0, and the division would be 0 / 0, hence the direct p1.
    for (std::size_t i = 0; i <= last; ++i)
        res[i] = last == 0 ? p1 : Eval(p1, p2, t1, t2, static_cast<float>(i) / static_cast<float>(last));
}

} // namespace Ruvadi::Cinematics
