#pragma once
// A headless runtime for the rift rescue physics benchmarks, stepped by hand: the frames set things up, and a
// measured iteration runs one fixed step (FixedStepPass::Run with one step's time).

#include "engine/AppInfo.h"
#include "engine/FixedStepPass.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"

#include <memory>

namespace Ruvadi::Bench
{

struct RiftRescueField
{
    std::shared_ptr<Engine::ManualClock> Clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime World{Clock, Engine::AppInfo{}, Engine::DeviceInfo{}};

    void Frame(double seconds)
    {
        Clock->Advance(seconds);
        World.Tick();
    }
    Engine::FixedStepPass& Pass() { return Engine::FixedStepPass::Of(World); }
};

} // namespace Ruvadi::Bench
