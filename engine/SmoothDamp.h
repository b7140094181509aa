#pragma once
// One step of a critically damped spring from a value towards a target: the common smoothing of game engines. The
// speed is carried between steps; the step never overshoots the target. A step of no time changes nothing.

#include <algorithm>
#include <cmath>
#include <limits>

namespace Ruvadi::Engine
{

[[nodiscard]] inline float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                                      float maxSpeed = std::numeric_limits<float>::infinity())
{
    if (!(deltaTime > 0.0f))
        return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float maxChange = maxSpeed * smoothTime;
    const float change = std::clamp(current - target, -maxChange, maxChange);
    const float goal = target;
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    if ((goal - current > 0.0f) == (output > goal))
    {
        output = goal;
        velocity = 0.0f;
    }
    return output;
}

} // namespace Ruvadi::Engine
