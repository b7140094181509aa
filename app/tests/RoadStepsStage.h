#pragma once
// A bare runtime on which a road's steps run frame by frame, for the tests of one road at a time: a manual clock,
// the runtime over it, the log captured, and the road steps' failures as "name: reason". Test-only; main thread.

#include "core/tests/LogCapture.h"
#include "engine/AppInfo.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "roads/base/RoadSteps.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::App::Testing
{

class RoadStepsStage : public testing::Test
{
public:
    // A frame time a double holds exactly, so that game seconds add up without rounding.
    static constexpr double kFrameSeconds = 0.125;

protected:
    // Ticks one frame of kFrameSeconds.
    void Frame()
    {
        m_clock->Advance(kFrameSeconds);
        m_runtime.Tick();
    }
    // Ticks frames until the game time has moved on by that many seconds.
    void Play(double seconds)
    {
        for (int frame = 0; frame < static_cast<int>(seconds / kFrameSeconds + 0.5); ++frame)
            Frame();
    }
    [[nodiscard]] RoadSteps& Steps() { return m_runtime.Extension<RoadSteps>(); }
    [[nodiscard]] std::vector<std::string> FailureReasons()
    {
        std::vector<std::string> reasons;
        for (const auto& failure : Steps().Failures())
            reasons.push_back(failure.Name + ": " + failure.Reason);
        return reasons;
    }

    Core::Testing::LogCapture m_capture;
    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime m_runtime{m_clock, Engine::AppInfo{}, Engine::DeviceInfo{}};
};

} // namespace Ruvadi::App::Testing
