/*
 * Steps a speed through an accelerate, cruise and brake profile and sums the distance such steps
 * cover. AccelerateOrBrake uses CalcBrakeDistance to see whether one step faster still leaves room
 * to stop, and RotateAngles runs it per axis on the wrapped angle difference. No state is kept
 * here, so the caller holds the speed between steps.
 */
#include "cinematics/MotionHelper.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Ruvadi::Cinematics
{

namespace
{

// The speed change of one step, or nothing when no step can change the speed (the loops would never end).
bool StepOf(float accelDecel, float tickDelta, double& step)
{
    // A NaN acceleration fails the first test below, a zero or overflowing step the other two, so
    // callers may divide by step.
    step = static_cast<double>(accelDecel) * static_cast<double>(tickDelta);
    return accelDecel > MotionHelper::kMinAccel && std::isfinite(step) && step > 0.0;
}

// The sum over the braking loop from speed magnitude v (> 0): the steps k = 1..n whose speed v - k·step is still
// above 0 each add (v - k·step)·dt.
double BrakeSum(double v, double step, double dt)
{
    // Counts the steps that end above 0, so an exact division leaves out the one landing on 0.
    // With v 1 and step 0.3, n is 3 and the speeds 0.7, 0.4 and 0.1 add up to 1.2, times dt.
    const double n = std::ceil(v / step) - 1.0;
    if (n <= 0.0)
        return 0.0;
    return dt * (n * v - step * n * (n + 1.0) / 2.0);
}

float AxisDelta(float current, float target)
{
    float d = target - current;
    // Wraps into 0 to 360, with the clamp catching rounding at the ends. From 350 to 10, -340
    // becomes 20; from 10 to 350, 340 stays and the next line makes it -20.
    d = std::clamp(d - std::floor(d / 360.0f) * 360.0f, 0.0f, 360.0f);
    return d > 180.0f ? d - 360.0f : d;
}

} // namespace

float MotionHelper::CalcBrakeDistance(float curSpeed, float accelDecel, float tickDelta)
{
    double step = 0.0;
    if (!StepOf(accelDecel, tickDelta, step) || !std::isfinite(curSpeed) || curSpeed == 0.0f)
        return 0.0f;
    const double sum = BrakeSum(std::fabs(static_cast<double>(curSpeed)), step, tickDelta);
    return static_cast<float>(curSpeed > 0.0f ? sum : -sum);
}

float MotionHelper::CalcSpeedChange(float initialSpeed, float targetSpeed, float accelDecel, float tickDelta)
{
    int ticks = 0;
    float distance = 0.0f;
    CalcSpeedChange(initialSpeed, targetSpeed, accelDecel, tickDelta, ticks, distance);
    return distance;
}

void MotionHelper::CalcSpeedChange(float initialSpeed, float targetSpeed, float accelDecel, float tickDelta,
                                   int& numTicks, float& moveDist)
{
    numTicks = 0;
    moveDist = 0.0f;
    double step = 0.0;
    if (!StepOf(accelDecel, tickDelta, step) || !std::isfinite(initialSpeed) || !std::isfinite(targetSpeed) ||
        initialSpeed == targetSpeed)
        return;
    const double u = initialSpeed;
    const double w = targetSpeed;
    const double sign = w > u ? 1.0 : -1.0;
    // n steps reach w: the first n - 1 land on u ± k·step, the last is held at w.
    const double n = std::max(1.0, std::ceil(std::fabs(w - u) / step));
    // From 0 to 1 with step 0.3, n is 4 and the speeds 0.3, 0.6, 0.9 and 1 add up to 2.8, times
    // tickDelta.
    const double sum = static_cast<double>(tickDelta) * ((n - 1.0) * u + sign * step * (n - 1.0) * n / 2.0 + w);
    numTicks = n >= static_cast<double>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                         : static_cast<int>(n);
    moveDist = static_cast<float>(sum);
}

void MotionHelper::AccelerateOrBrake(float& curSpeed, float target, float maxSpeed, float accelDecel, float tickDelta)
{
    const float step = accelDecel * tickDelta;
    const float v = curSpeed;
    if (target < 0.0f)
    {
        if (v > 0.0f)
        {
            curSpeed = std::max(v - step, -maxSpeed);
            return;
        }
        // Mirrors the positive case below: step - v is the magnitude of the speed one step faster.
        const float brake = accelDecel <= kMinAccel ? 0.0f : CalcBrakeDistance(step - v, accelDecel, tickDelta);
        if (-target - brake <= -(v - step) * tickDelta)
            curSpeed = std::min(v + step, 0.0f);
        else
            curSpeed = std::max(v - step, -maxSpeed);
        return;
    }
    if (v < 0.0f)
    {
        curSpeed = std::min(v + step, maxSpeed);
        return;
    }
    // Brakes when the faster step and the stop after it would use up the remaining way. With v 1,
    // step 0.2 and tickDelta 0.1, brake is 0.3 and the faster step covers 0.12, so a target of 0.4
    // brakes and one of 0.5 accelerates.
    const float brake = accelDecel <= kMinAccel ? 0.0f : CalcBrakeDistance(v + step, accelDecel, tickDelta);
    if (target - brake <= (v + step) * tickDelta)
        curSpeed = std::max(v - step, 0.0f);
    else
        curSpeed = std::min(v + step, maxSpeed);
}

void MotionHelper::RotateAngles(Engine::Vector3& curAngle, Engine::Vector3 targetAngle, float maxSpeed,
                                float accelDecel, float tickDelta, Engine::Vector3& curSpeed)
{
    AccelerateOrBrake(curSpeed.x, AxisDelta(curAngle.x, targetAngle.x), maxSpeed, accelDecel, tickDelta);
    AccelerateOrBrake(curSpeed.y, AxisDelta(curAngle.y, targetAngle.y), maxSpeed, accelDecel, tickDelta);
    AccelerateOrBrake(curSpeed.z, AxisDelta(curAngle.z, targetAngle.z), maxSpeed, accelDecel, tickDelta);
    curAngle += curSpeed * tickDelta;
}

} // namespace Ruvadi::Cinematics
