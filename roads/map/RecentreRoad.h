#pragma once
// The recentre scenario on the app's road (--scenario recentre): kPlaySeconds of game time after the landing the
// device starts walking kWalkNorthMetres north, kWalkStepMetres a frame (the fake backend moves the fix it pushes),
// and the run goes on until the walk has ended and the map manager has no tile waiting to be built, so the tiles the
// walk brought and the origin it moved are on the road. Prints
//
//     recentre: walk of 1100 m north started at frame F
//     recentre: walk ended, no tile queued at frame F
//
// The step fails when the map has no manager, the server side cannot walk, or the walk and its tiles are not through
// kGiveUpAfterFrames after the walk started. A component on a persistent object; main thread only.
//
//     RecentreRoad::Attach(runtime, options, {.Start = ..., .Done = ...});

#include "app/common/AppOptions.h"
#include "roads/base/Road.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::App
{

class RecentreRoad final : public Road
{
public:
    static constexpr std::string_view kStep = "recentre";
    static constexpr std::string_view kScenario = "recentre";
    static constexpr double kPlaySeconds = 10;
    static constexpr double kWalkNorthMetres = 1100;
    static constexpr double kWalkStepMetres = 10;
    // The walk's frames (110) and the tiles it brings, one a frame, with room to spare.
    static constexpr std::int64_t kGiveUpAfterFrames = 900;

    // The server side's walk of the device fix; an empty Start: no server side that walks.
    struct Walk
    {
        std::function<void(double northMetres, double stepMetres)> Start;
        std::function<bool()> Done; // true before any walk and once one has ended
    };

    static void Attach(Engine::Runtime& runtime, const AppOptions& options, Walk walk);

    // The frames the scenario adds to a run's budget at that frame time: its play before the walk and the walk's.
    [[nodiscard]] static std::int64_t ExtraFrames(double frameSeconds);

    RecentreRoad() : Road(kStep) {}

    void LateUpdate() override;

private:
    enum class Phase
    {
        WaitForLanding,
        Playing,
        Walking,
    };

    Walk m_walk;
    Phase m_phase = Phase::WaitForLanding;
    double m_landedAt = 0;
    std::int64_t m_walkFrom = 0;
};

} // namespace Ruvadi::App
