#pragma once
// The average walking speed of a character from timed position samples (the map avatar's GPS locomotion).

#include "engine/AnimationCurve.h"
#include "engine/Vector2.h"

#include <deque>

namespace Ruvadi::Core::Geometry
{

// One sample: local time in seconds and the displacement since the previous position.
struct PositionSample
{
    double Time = 0.0;
    Engine::Vector2 Displacement;
};

class CharNavigationUtils
{
public:
    // Appends the step from current to pos at time now (local seconds, from the caller's clock), drops samples beyond
    // maxCount or older than maxTime seconds, and returns the mean speed (units per second) over the intervals left;
    // defaultSpeed at the step's length when fewer than two samples remain. Intervals of zero seconds (two samples
    // in one tick) carry no speed and are left out of the mean.
    [[nodiscard]] static float CalculateAverageVelocity(Engine::Vector2 current, Engine::Vector2 pos,
                                                        const Engine::AnimationCurve& defaultSpeed,
                                                        std::deque<PositionSample>& collectedPositions, int maxCount,
                                                        float maxTime, double now);
};

} // namespace Ruvadi::Core::Geometry
