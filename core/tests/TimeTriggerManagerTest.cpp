/*
 * Checks when timed callbacks fire and in what order. Time comes from a clock that the tests set
 * by hand, and due triggers are handled in frames of the fake loop while the systems are up.
 * Callbacks made by Trigger append their own name to m_fired, so the order can be read from it.
 * Tests add triggers, move the clock, run a frame and compare.
 */
#include "core/TimeTriggerManager.h"

#include "core/Singleton.h"
#include "core/SystemManager.h"
#include "core/tests/FakeFrameLoop.h"
#include "core/tests/LogCapture.h"
#include "engine/ManualClock.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace Ruvadi::Core
{
namespace
{

using Fired = std::vector<std::string>;

class TimeTriggers : public testing::Test
{
protected:
    // The name serves both as the trigger's context, by which it is found, and as the text noted
    // when it fires. The context always holds a std::string here, so the result of As can be
    // dereferenced.
    ITimerTriggerManager::TimeTrigger Trigger(std::int64_t time, std::string name)
    {
        return {time, TriggerContext(name),
                [this](const TriggerContext& context)
                {
                    m_fired.push_back(*context.As<std::string>());
                }};
    }
    // Runs a frame as well, so triggers that are already due fire inside this call. Tests that
    // want them to wait set the clock only afterwards.
    void StartSystems()
    {
        m_systems->Startup({});
        m_loop.Frame(0.02f);
    }

    Testing::LogCapture m_capture;
    Testing::FakeFrameLoop m_loop;
    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>(1000);
    std::shared_ptr<SystemManager> m_systems = std::make_shared<SystemManager>(m_clock);
    Singleton<ISystemManager>::Restore m_swap = Singleton<ISystemManager>::Temp(m_systems);
    // Is given only the clock and takes part in the start through the installed system manager, so
    // it must be declared after m_swap.
    TimeTriggerManager m_timers{m_clock};
    Fired m_fired;
};

// A trigger goes in front of those with an equal time, so the second one added for 1200 fires
// before the first. The one for 1500 fires at exactly 1500: the limit is inclusive.
TEST_F(TimeTriggers, FireInTimeOrderAndTheLaterAddedOfEqualTimesFirst)
{
    m_timers.AddTrigger(Trigger(1500, "late"));
    m_timers.AddTrigger(Trigger(1200, "first-added"));
    m_timers.AddTrigger(Trigger(1200, "second-added"));
    m_timers.AddTrigger(Trigger(1100, "early"));
    m_timers.AddTrigger(Trigger(9000, "last"));
    StartSystems();
    m_clock->SetUnixMillis(1500);
    m_loop.Frame(0.02f);
    EXPECT_EQ(m_fired, (Fired{"early", "second-added", "first-added", "late"}));
    m_clock->SetUnixMillis(20000);
    m_loop.Frame(0.02f);
    // A further frame at the same time, to show that a fired trigger is gone and does not fire
    // again.
    m_loop.Frame(0.02f);
    EXPECT_EQ(m_fired.back(), "last");
    EXPECT_EQ(m_fired.size(), 5u);
    EXPECT_EQ(m_timers.Count(), 0u);
}

TEST_F(TimeTriggers, NewTriggerWithAnEqualContextFindsAndRemovesTheStoredOne)
{
    m_timers.AddTrigger(Trigger(1100, "slot-3"));
    // Its time is 0 and its callback empty, so only the context can match the stored trigger, and
    // it does so by value: this is a different string object with equal text.
    ITimerTriggerManager::TimeTrigger probe{0, TriggerContext(std::string("slot-3")), {}};
    EXPECT_TRUE(m_timers.ContainsTrigger(probe));
    EXPECT_FALSE(m_timers.ContainsTrigger({0, TriggerContext(3), {}})); // another type is another context
    EXPECT_TRUE(m_timers.RemoveTrigger(probe));
    EXPECT_FALSE(m_timers.ContainsTrigger(probe));
    EXPECT_FALSE(m_timers.RemoveTrigger(probe));
}

// The trigger is due from the start, as the clock stands at 1000, but must wait until the systems
// are up. One added after the shutdown stays unfired although it is due.
TEST_F(TimeTriggers, FireOnlyBetweenAfterStartupAndBeforeShutdown)
{
    m_timers.AddTrigger(Trigger(1000, "due"));
    m_loop.Frame(0.02f);
    EXPECT_TRUE(m_fired.empty());
    StartSystems();
    EXPECT_EQ(m_fired, Fired{"due"});
    m_systems->Shutdown({});
    m_loop.Frame(0.02f);
    m_timers.AddTrigger(Trigger(1000, "after-shutdown"));
    m_loop.Frame(0.02f);
    EXPECT_EQ(m_fired, Fired{"due"});
}

// A trigger that throws is logged and dropped; the triggers after it still fire, now and later.
TEST_F(TimeTriggers, ThrowingTriggerDoesNotStopTheOthers)
{
    m_timers.AddTrigger(Trigger(1000, "before"));
    // Placed at 1001, between two triggers that are due in the same pass, so the pass has to go on
    // after the throw.
    m_timers.AddTrigger({1001, TriggerContext(std::string("bad")),
                         [](const TriggerContext&)
                         {
                             throw std::runtime_error("refresh failed");
                         }});
    m_timers.AddTrigger(Trigger(1002, "after"));
    m_timers.AddTrigger(Trigger(5000, "later"));
    m_clock->SetUnixMillis(1002);
    StartSystems();
    EXPECT_EQ(m_fired, (Fired{"before", "after"}));
    m_clock->SetUnixMillis(5000);
    m_loop.Frame(0.02f);
    EXPECT_EQ(m_fired, (Fired{"before", "after", "later"}));
    // Still one line after the second pass, so the trigger that threw was not tried again.
    EXPECT_EQ(m_capture.Containing("[core.time_trigger_manager] std::runtime_error: refresh failed").size(), 1u);
}

// At 1001 all three additions are due. Those for 900 and 1000 land in front of the firing trigger,
// where the pass has already been, and wait for the next frame. The one for 1001 lands behind it
// and fires in the same pass.
TEST_F(TimeTriggers, TriggerAddedByACallbackFiresInThePassOnlyWhenInsertedAfterTheFiringOne)
{
    m_timers.AddTrigger({1000, TriggerContext(std::string("adder")),
                         [this](const TriggerContext&)
                         {
                             m_fired.push_back("adder");
                             m_timers.AddTrigger(Trigger(900, "before-it"));
                             m_timers.AddTrigger(Trigger(1000, "same-time"));
                             m_timers.AddTrigger(Trigger(1001, "after-it"));
                         }});
    m_clock->SetUnixMillis(1001);
    StartSystems();
    EXPECT_EQ(m_fired, (Fired{"adder", "after-it"}));
    m_loop.Frame(0.02f);
    EXPECT_EQ(m_fired, (Fired{"adder", "after-it", "before-it", "same-time"}));
}

// A running trigger is still stored, so its callback can find and remove it. The pass must then
// skip the removed "next" and go on with "third", which means it can't rely on a position
// remembered from before the callback.
TEST_F(TimeTriggers, CallbackRemovingItselfOrTheNextIsSafe)
{
    m_timers.AddTrigger({1000, TriggerContext(std::string("self")),
                         [this](const TriggerContext& context)
                         {
                             m_fired.push_back("self");
                             EXPECT_TRUE(m_timers.RemoveTrigger({0, context, {}}));
                             EXPECT_TRUE(m_timers.RemoveTrigger({0, TriggerContext(std::string("next")), {}}));
                         }});
    m_timers.AddTrigger(Trigger(1001, "next"));
    m_timers.AddTrigger(Trigger(1002, "third"));
    m_clock->SetUnixMillis(1002);
    StartSystems();
    EXPECT_EQ(m_fired, (Fired{"self", "third"}));
    EXPECT_EQ(m_timers.Count(), 0u);
}

} // namespace
} // namespace Ruvadi::Core
