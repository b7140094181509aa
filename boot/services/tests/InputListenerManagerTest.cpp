/*
 * Drives the back-key listener with scripted key input and checks which events reach its
 * subscribers, and on which frame. A test subscribes names, starts the manager, plays a script and
 * runs frames; the subscribers write "name@frame" into a journal that is compared at the end. The
 * event channel is static and outlives a test, so the fixture empties it on both sides.
 */
#include "boot/services/InputListenerManager.h"

#include "boot/services/EvtSystemBackPressed.h"
#include "boot/tests/BootTestServices.h"
#include "core/ChList.h"
#include "core/StaticCh.h"
#include "core/tests/FakeFrameLoop.h"
#include "engine/ui/InputScript.h"
#include "engine/ui/InputState.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Ruvadi::Boot::Services
{
namespace
{

class InputListenerManagerTest : public testing::Test
{
protected:
    // Drops subscribers left by an earlier test in the same process, which would otherwise receive
    // this test's events.
    InputListenerManagerTest() { Core::StaticCh<EvtSystemBackPressed>::Clear(); }
    ~InputListenerManagerTest() override
    {
        // The subscribers capture this fixture and write to its journal, so they go before its
        // members do.
        m_subscriptions.Dispose();
        Core::StaticCh<EvtSystemBackPressed>::Clear();
    }

    // Each subscriber writes its name and the frame into the journal.
    void Subscribe(const std::string& name)
    {
        m_subscriptions.Move(Core::StaticCh<EvtSystemBackPressed>::Subscribe(
            [this, name](const EvtSystemBackPressed&)
            { Journal.push_back(name + "@" + std::to_string(m_services.Runtime->FrameCount())); }));
    }
    void Play(Engine::InputScript script)
    {
        m_services.Runtime->Extension<Engine::InputState>().Play(std::move(script));
    }
    // The engine's frame (its input stage), then the frame loop's callbacks.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            m_services.Clock->Advance(1.0 / 30);
            // The tick must come before the loop's callbacks: it brings in the frame's key state,
            // which the manager's callback then reads.
            m_services.Runtime->Tick();
            m_loop.Frame(1.0f / 30);
        }
    }

    Testing::BootTestServices m_services;
    Core::Testing::FakeFrameLoop m_loop;
    // Declared after the services and the loop, so it is built once they exist and destroyed
    // before them.
    InputListenerManager m_manager;
    std::vector<std::string> Journal;
    Core::ChList m_subscriptions;
};

constexpr const char* kBack = Engine::InputState::kBackKey;

TEST_F(InputListenerManagerTest, IsASystemWithoutDependenciesThatAddsItsCallbackAtItsFirstStep)
{
    ASSERT_EQ(m_services.Systems.Systems.size(), 1u);
    EXPECT_EQ(m_services.Systems.Systems[0].Name, "input_manager");
    EXPECT_TRUE(m_services.Systems.Systems[0].DependsOn.empty());
    EXPECT_EQ(m_loop.Count(), 0u);
    EXPECT_EQ(m_manager.Startup(0), Core::RepeatCall::Done);
    // A repeated Startup reports Done again but adds no second callback, which would send every
    // press twice.
    EXPECT_EQ(m_manager.Startup(0), Core::RepeatCall::Done);
    EXPECT_EQ(m_loop.Count(), 1u);
    EXPECT_EQ(m_manager.OnUpdate(0.1f), Core::RepeatCall::Again);
}

TEST_F(InputListenerManagerTest, EachPressSendsOneEventToEverySubscriberNewestFirst)
{
    Subscribe("map");
    Subscribe("store");
    Subscribe("popup");
    (void)m_manager.Startup(0);
    // The Return press on frame 7 must leave no entry, as the journal ends with frame 6.
    Play(Engine::InputScript().KeyPress(3, kBack).KeyPress(6, kBack).KeyPress(7, "Return"));
    Frames(9);
    EXPECT_EQ(Journal, (std::vector<std::string>{"popup@3", "store@3", "map@3", "popup@6", "store@6", "map@6"}));
}

TEST_F(InputListenerManagerTest, AHeldKeySendsOneEventAndANewPressOneMore)
{
    Subscribe("screen");
    (void)m_manager.Startup(0);
    // The second KeyDown on frame 3 repeats a key already held and sends nothing; the KeyUp on
    // frame 6 is what lets frame 8 count as a new press.
    Play(Engine::InputScript().KeyDown(2, kBack).KeyDown(3, kBack).KeyUp(6, kBack).KeyDown(8, kBack));
    Frames(10);
    EXPECT_EQ(Journal, (std::vector<std::string>{"screen@2", "screen@8"}));
}

TEST_F(InputListenerManagerTest, WithoutSubscribersAPressDeliversNothingAndLaterSubscribersHearNoOldPress)
{
    (void)m_manager.Startup(0);
    Play(Engine::InputScript().KeyPress(2, kBack));
    Frames(3);
    // The press of frame 2 is already over; events are not stored for whoever subscribes later.
    Subscribe("late");
    Frames(2);
    EXPECT_TRUE(Journal.empty());
}

TEST_F(InputListenerManagerTest, AfterShutdownOrDisposePressesSendNothing)
{
    Subscribe("screen");
    (void)m_manager.Startup(0);
    // One press falls into each stretch of three frames: 2 while started, 5 after Shutdown, 8
    // after the restart, 11 after Dispose. The journal therefore holds frames 2 and 8.
    Play(Engine::InputScript().KeyPress(2, kBack).KeyPress(5, kBack).KeyPress(8, kBack).KeyPress(11, kBack));
    Frames(3);
    EXPECT_EQ(m_manager.Shutdown(0), Core::RepeatCall::Done);
    Frames(3);
    (void)m_manager.Startup(0); // a restart listens again
    Frames(3);
    m_manager.Dispose();
    Frames(3);
    EXPECT_EQ(Journal, (std::vector<std::string>{"screen@2", "screen@8"}));
    m_loop.Frame(0); // the pass drops the removed slot
    EXPECT_EQ(m_loop.Count(), 0u);
}

} // namespace
} // namespace Ruvadi::Boot::Services
