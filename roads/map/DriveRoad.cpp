/*
 * Runs the drive scenario as a small state machine stepped once a frame: wait for the landing, let
 * the game play, then drive until the device reports the end. The device's callbacks move the
 * position, while the road itself feeds the compass each driving frame. Any outcome goes through
 * Finish, after which LateUpdate does nothing.
 */
#include "roads/map/DriveRoad.h"

#include "app/common/AppLog.h"
#include "core/Format.h"
#include "engine/Compass.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "roads/base/RoadSteps.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Ruvadi::App
{
namespace
{

constexpr const char* kObjectName = "[drive-road]";

} // namespace

void DriveRoad::Attach(Engine::Runtime& runtime, const AppOptions& options, Device device)
{
    if (options.Scenario != kScenario)
        return;
    auto& road = runtime.CreateObject(kObjectName, &runtime.PersistentScene()).AddComponent<DriveRoad>();
    road.m_device = std::move(device);
}

std::int64_t DriveRoad::ExtraFrames(double frameSeconds)
{
    // At 0.1 s a frame this is 70 / 0.1 = 700 frames plus the 600 of grace, 1300 in all. The frame
    // time must be above zero.
    return static_cast<std::int64_t>(std::ceil((kPlaySeconds + kDriveSeconds) / frameSeconds)) + kGiveUpAfterFrames;
}

double DriveRoad::HeadingAt(double seconds)
{
    // The clamp holds both ends: 2.5 s gives 22.5 degrees, and anything from 10 s on stays at 90.
    return kTurnDegrees * std::clamp(seconds / kTurnSeconds, 0.0, 1.0);
}

void DriveRoad::Turn(double headingDeg)
{
    auto& runtime = GetRuntime();
    // A reading is new by its time: each frame's has its own.
    const double at = runtime.GameTime();
    m_device.Heading(headingDeg, at);
    runtime.Extension<Engine::Compass>().PushReading(headingDeg, at);
}

void DriveRoad::LateUpdate()
{
    if (Finished())
        return;
    auto& runtime = GetRuntime();
    switch (m_phase)
    {
    case Phase::WaitForLanding:
        if (!Landed())
            return;
        // The play time counts from the landing itself, not from the frame that noticed it.
        m_landedAt = Steps().LandedAtSeconds();
        m_phase = Phase::Playing;
        [[fallthrough]];
    case Phase::Playing:
    {
        if (runtime.GameTime() - m_landedAt < kPlaySeconds)
            return;
        if (!m_device.Start || !m_device.Done || !m_device.Heading)
            return Finish("no server side moves the device");
        // The fix moves as a car's receiver reports it: once a second, a second's drive at a time. (A fix that
        // moved every frame would restart the avatar's eased walk every frame, before it ever takes a step.)
        const double metres = kSpeedMetresPerSecond * kDriveSeconds;
        // Start has to come before the first Done call, since Done is also true before any drive.
        // The values are 1200 m in steps of 20 m, one each second.
        m_device.Start(metres, kSpeedMetresPerSecond * kFixEverySeconds, kFixEverySeconds);
        Turn(HeadingAt(0.0));
        m_driveFrom = runtime.FrameCount();
        m_driveFromSeconds = runtime.GameTime();
        m_phase = Phase::Driving;
        AppLog().Info("drive: {0} m north at {1} m/s started at frame {2}", metres, kSpeedMetresPerSecond, m_driveFrom);
        return;
    }
    case Phase::Driving:
        Turn(HeadingAt(runtime.GameTime() - m_driveFromSeconds));
        if (m_device.Done())
        {
            Finish();
            AppLog().Info("drive: ended at frame {0}", runtime.FrameCount());
            return;
        }
        // The limit is worked out anew from the current frame's time, with 1 ms as the floor so
        // that a zero delta cannot divide by zero.
        if (runtime.FrameCount() - m_driveFrom >= ExtraFrames(std::max(static_cast<double>(runtime.DeltaTime()), 1e-3)))
            Finish(
                Core::Format("the drive was not over {0} frames after it started", runtime.FrameCount() - m_driveFrom));
        return;
    }
}

} // namespace Ruvadi::App
