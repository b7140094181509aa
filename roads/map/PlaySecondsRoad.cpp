/*
 * Holds the run open after the landing until the requested game seconds have passed; ExtraFrames
 * turns such a duration into a frame allowance.
 */
#include "roads/map/PlaySecondsRoad.h"

#include "app/common/AppLog.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "roads/base/RoadSteps.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Ruvadi::App
{
namespace
{

constexpr const char* kObjectName = "[play-seconds-road]";

} // namespace

void PlaySecondsRoad::Attach(Engine::Runtime& runtime, const AppOptions& options)
{
    if (!options.PlaySeconds)
        return;
    auto& road = runtime.CreateObject(kObjectName, &runtime.PersistentScene()).AddComponent<PlaySecondsRoad>();
    road.m_seconds = *options.PlaySeconds;
}

// Rounds up so that a part frame still counts: 1 s at 0.3 s a frame gives 4. The cap is applied
// before the cast, so a huge quotient does not reach the integer conversion.
std::int64_t PlaySecondsRoad::ExtraFrames(double seconds, double frameSeconds)
{
    const double frames = std::ceil(seconds / frameSeconds);
    return static_cast<std::int64_t>(std::min(frames, static_cast<double>(kMaxExtraFrames)));
}

void PlaySecondsRoad::LateUpdate()
{
    if (Finished() || !Landed())
        return;
    auto& runtime = GetRuntime();
    if (runtime.GameTime() - Steps().LandedAtSeconds() < m_seconds)
        return;
    Finish();
    AppLog().Info("play seconds: {0} s after the landing at frame {1}", m_seconds, runtime.FrameCount());
}

} // namespace Ruvadi::App
