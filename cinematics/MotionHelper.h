#pragma once
// Speed profiles in fixed time steps for the cutscene's moving and turning actions: one step of an accelerate,
// cruise and brake profile towards a goal, the same per axis for Euler angles, and the distances such profiles
// cover. Speeds are units (or degrees) per second, accelerations per second squared, tickDelta the step in seconds.
// Pure arithmetic; any thread.
//
//     float speed = 0.0f;
//     MotionHelper::AccelerateOrBrake(speed, remaining, 5.0f, 2.0f, 1.0f / 30.0f);
//
// The distances are those of the step loops (speed changed by accelDecel × tickDelta, then speed × tickDelta added,
// step after step) in closed form: a 360°/s turn braking at 0.002°/s² would take 5.4 million steps a call.

#include "engine/Vector3.h"

namespace Ruvadi::Cinematics
{

class MotionHelper
{
public:
    // An acceleration at or below this has no braking distance and no speed change.
    static constexpr float kMinAccel = 0.001f;

    // One step of the speed curSpeed towards a goal target away (signed remaining distance): accelerates up to
    // maxSpeed, or brakes when the braking distance one step faster would pass the goal, so it comes to rest on it.
    static void AccelerateOrBrake(float& curSpeed, float target, float maxSpeed, float accelDecel, float tickDelta);
    // Per axis: the shortest signed way from curAngle to targetAngle (degrees, within -180 to 180), one step of
    // AccelerateOrBrake on curSpeed, then curAngle += curSpeed × tickDelta on all three axes.
    static void RotateAngles(Engine::Vector3& curAngle, Engine::Vector3 targetAngle, float maxSpeed, float accelDecel,
                             float tickDelta, Engine::Vector3& curSpeed);
    // The distance covered while braking from curSpeed to rest in fixed steps, signed like curSpeed.
    [[nodiscard]] static float CalcBrakeDistance(float curSpeed, float accelDecel, float tickDelta);
    // The distance covered while changing the speed from initialSpeed to targetSpeed in fixed steps.
    [[nodiscard]] static float CalcSpeedChange(float initialSpeed, float targetSpeed, float accelDecel,
                                               float tickDelta);
    // The same, with the number of steps; both 0 with an acceleration at or below kMinAccel.
    static void CalcSpeedChange(float initialSpeed, float targetSpeed, float accelDecel, float tickDelta, int& numTicks,
                                float& moveDist);
};

} // namespace Ruvadi::Cinematics
