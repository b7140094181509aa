/*
 * Keeps a sliding window of timed steps in the caller's queue and averages the speeds between
 * neighbours. Old samples leave from the front only, so times must not decrease between calls.
 */
#include "core/geometry/CharNavigationUtils.h"

namespace Ruvadi::Core::Geometry
{

float CharNavigationUtils::CalculateAverageVelocity(Engine::Vector2 current, Engine::Vector2 pos,
                                                    const Engine::AnimationCurve& defaultSpeed,
                                                    std::deque<PositionSample>& collectedPositions, int maxCount,
                                                    float maxTime, double now)
{
    const Engine::Vector2 d = pos - current;
    collectedPositions.push_back({now, d});
    while (!collectedPositions.empty() &&
           (collectedPositions.size() > static_cast<std::size_t>(maxCount > 0 ? maxCount : 1) ||
            now - collectedPositions.front().Time > maxTime))
        collectedPositions.pop_front();

    // The first sample supplies only its time. Times 0, 1, 3 with steps 5, 2, 6 give speeds 2 and
    // 3, so 2.5: a mean of speeds, not distance over total time.
    double sum = 0.0;
    int intervals = 0;
    for (std::size_t i = 1; i < collectedPositions.size(); ++i)
    {
        const double seconds = collectedPositions[i].Time - collectedPositions[i - 1].Time;
        if (seconds <= 0.0)
            continue;
        sum += collectedPositions[i].Displacement.Magnitude() / seconds;
        ++intervals;
    }
    if (intervals == 0)
        return defaultSpeed.Evaluate(d.Magnitude());
    return static_cast<float>(sum / intervals);
}

} // namespace Ruvadi::Core::Geometry
