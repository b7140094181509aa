#pragma once
// The drive scenario on the app's road (--scenario drive): kPlaySeconds of game time after the landing the device
// starts driving north at kSpeedMetresPerSecond for kDriveSeconds (the fake backend moves the fix it pushes, a step
// each kFixEverySeconds), while its compass turns from north to east, kTurnDegrees over kTurnSeconds; the run goes
// on until the drive has ended, so the speed check has seen it. Prints
//
//     drive: 1200 m north at 20 m/s started at frame F
//     drive: ended at frame F
//
// The step fails when the server side cannot move the device or the drive is not over kGiveUpAfterFrames after it
// started. A component on a persistent object; main thread only.
//
//     DriveRoad::Attach(runtime, options, {.Start = ..., .Done = ..., .Heading = ...});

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

class DriveRoad final : public Road
{
public:
    static constexpr std::string_view kStep = "drive";
    static constexpr std::string_view kScenario = "drive";
    static constexpr double kPlaySeconds = 10;
    static constexpr double kSpeedMetresPerSecond = 20;
    static constexpr double kDriveSeconds = 60;
    // How often the device's receiver reports a moved fix.
    static constexpr double kFixEverySeconds = 1;
    static constexpr double kTurnDegrees = 90;
    static constexpr double kTurnSeconds = 10;
    static constexpr std::int64_t kGiveUpAfterFrames = 600;

    // The server side's device: its fix driven north a step each stepEverySeconds, and its compass.
    struct Device
    {
        std::function<void(double northMetres, double stepMetres, double stepEverySeconds)> Start;
        std::function<bool()> Done; // true before any drive and once one has ended
        // The plug-in's compass; the engine's, which the game reads, is given the same readings by the road.
        std::function<void(double headingDeg, double timestampS)> Heading;
    };

    static void Attach(Engine::Runtime& runtime, const AppOptions& options, Device device);

    // The frames the scenario adds to a run's budget at that frame time: its play before the drive and the drive.
    [[nodiscard]] static std::int64_t ExtraFrames(double frameSeconds);
    // The compass heading t seconds into the drive: north turning east at a steady rate, then east.
    [[nodiscard]] static double HeadingAt(double seconds);

    DriveRoad() : Road(kStep) {}

    void LateUpdate() override;

private:
    enum class Phase
    {
        WaitForLanding,
        Playing,
        Driving,
    };

    void Turn(double headingDeg);

    Device m_device;
    Phase m_phase = Phase::WaitForLanding;
    double m_landedAt = 0;
    double m_driveFromSeconds = 0;
    std::int64_t m_driveFrom = 0;
};

} // namespace Ruvadi::App
