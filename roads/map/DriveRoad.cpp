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
    road.m_phase = Phase::WaitForLanding;
    runtime.Extension<RoadSteps>().Add(std::string(kStep), [&road] { return road.m_phase != Phase::Done; });
}

std::int64_t DriveRoad::ExtraFrames(double frameSeconds)
{
    return static_cast<std::int64_t>(std::ceil((kPlaySeconds + kDriveSeconds) / frameSeconds)) + kGiveUpAfterFrames;
}

double DriveRoad::HeadingAt(double seconds)
{
    return kTurnDegrees * std::clamp(seconds / kTurnSeconds, 0.0, 1.0);
}

void DriveRoad::Fail(std::string reason)
{
    m_phase = Phase::Done;
    GetRuntime().Extension<RoadSteps>().Fail(kStep, std::move(reason));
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
    auto& runtime = GetRuntime();
    auto& steps = runtime.Extension<RoadSteps>();
    switch (m_phase)
    {
    case Phase::WaitForLanding:
        if (steps.Landings() == 0)
            return;
        m_landedAt = steps.LandedAtSeconds();
        m_phase = Phase::Playing;
        [[fallthrough]];
    case Phase::Playing:
    {
        if (runtime.GameTime() - m_landedAt < kPlaySeconds)
            return;
        if (!m_device.Start || !m_device.Done || !m_device.Heading)
            return Fail("no server side moves the device");
        // The fix moves as a car's receiver reports it: once a second, a second's drive at a time. (A fix that
        // moved every frame would restart the avatar's eased walk every frame, before it ever takes a step.)
        const double metres = kSpeedMetresPerSecond * kDriveSeconds;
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
            m_phase = Phase::Done;
            AppLog().Info("drive: ended at frame {0}", runtime.FrameCount());
            return;
        }
        if (runtime.FrameCount() - m_driveFrom >= ExtraFrames(std::max(static_cast<double>(runtime.DeltaTime()), 1e-3)))
            Fail(
                Core::Format("the drive was not over {0} frames after it started", runtime.FrameCount() - m_driveFrom));
        return;
    case Phase::Done:
        return;
    }
}

} // namespace Ruvadi::App
