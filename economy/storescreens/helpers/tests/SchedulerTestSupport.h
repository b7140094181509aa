#pragma once
// A runtime on a manual clock with one object holding a scheduler, for the helpers' tests: Frame advances the clock
// and ticks one frame (its per-frame, fixed-step and late passes).

#include "economy/storescreens/helpers/Scheduler.h"
#include "engine/AppInfo.h"
#include "engine/EngineLog.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvane::Helper::Scheduler::Testing
{

class SchedulerFixture : public ::testing::Test
{
protected:
    SchedulerFixture()
    {
        m_logListener = Ruvadi::Engine::EngineLog::AddMessageReceived(
            [this](const Ruvadi::Engine::LogMessage& message)
            {
                if (message.Type == Ruvadi::Engine::LogType::Error)
                    Errors.push_back(message.Condition);
            });
    }
    ~SchedulerFixture() override { Ruvadi::Engine::EngineLog::RemoveMessageReceived(m_logListener); }

    // One frame of the given length (the default is longer than one fixed step).
    void Frame(double seconds = 0.05)
    {
        Clock->Advance(seconds);
        RuntimeUnderTest.Tick();
    }

    std::shared_ptr<Ruvadi::Engine::ManualClock> Clock = std::make_shared<Ruvadi::Engine::ManualClock>();
    Ruvadi::Engine::Runtime RuntimeUnderTest{Clock, Ruvadi::Engine::AppInfo{}, Ruvadi::Engine::DeviceInfo{}};
    Ruvadi::Engine::GameObject& Host = RuntimeUnderTest.CreateObject("scheduler");
    Scheduler& Sched = Host.AddComponent<Scheduler>();
    std::vector<std::string> Errors;

private:
    std::uint64_t m_logListener = 0;
};

} // namespace Corvane::Helper::Scheduler::Testing
