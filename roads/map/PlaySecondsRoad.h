#pragma once
// Play time on the app's road (--play-seconds S): once landed, a step keeps the run going for S game seconds, so
// what the map does over time (tiles streamed one a frame, entities coming and going) is on the road before the
// run's last 150 frames. Prints "play seconds: S s after the landing at frame F" as the step ends. A component on a
// persistent object; main thread only.
//
//     PlaySecondsRoad::Attach(runtime, options);

#include "app/common/AppOptions.h"
#include "roads/base/Road.h"

#include <cstdint>
#include <string_view>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::App
{

class PlaySecondsRoad final : public Road
{
public:
    static constexpr std::string_view kStep = "play seconds";
    // The most frames --play-seconds adds to a run's budget (an hour at 60 frames a second): a very short --dt
    // must not make a run of millions of frames.
    static constexpr std::int64_t kMaxExtraFrames = 216'000;

    static void Attach(Engine::Runtime& runtime, const AppOptions& options);
    // The frames the option adds to a run's budget at that frame time.
    [[nodiscard]] static std::int64_t ExtraFrames(double seconds, double frameSeconds);

    PlaySecondsRoad() : Road(kStep) {}

    void LateUpdate() override;

private:
    double m_seconds = 0;
};

} // namespace Ruvadi::App
