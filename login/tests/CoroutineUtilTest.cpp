/*
 * Exercises the frame-driven coroutine helpers: static calls that find or make a host object in
 * the current scene and run callbacks on it as the runtime ticks. The calls take no runtime
 * argument, so the fixture puts its own Runtime into the singleton. Each Frame() is one tick,
 * which lets the tests count steps exactly. Routines and update events end with the host's scene,
 * whereas the host of PersistentCoroutineUtil lives on.
 */
#include "login/auth/CoroutineUtil.h"

#include "core/Singleton.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "login/auth/PersistentCoroutineUtil.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace Corvane::Platform::Auth
{
namespace
{

using Ruvadi::Engine::Runtime;

class CoroutineUtilTest : public testing::Test
{
protected:
    // The host is made in the active scene, so a scene must be loaded and active before any helper
    // is used.
    void SetUp() override { m_runtime.SetActiveScene(m_runtime.LoadScene("Map")); }

    void Frame()
    {
        m_clock->Advance(0.1);
        m_runtime.Tick();
    }

    std::shared_ptr<Ruvadi::Engine::ManualClock> m_clock = std::make_shared<Ruvadi::Engine::ManualClock>();
    Runtime m_runtime{m_clock, Ruvadi::Engine::AppInfo{}, Ruvadi::Engine::DeviceInfo{}};
    // Holds the swap for as long as the test lives. Declared last, so it is destroyed before the
    // runtime that the singleton refers to.
    Ruvadi::Core::Singleton<Runtime>::Restore m_runtimeSwap = Ruvadi::Core::Singleton<Runtime>::Temp(m_runtime);
};

TEST_F(CoroutineUtilTest, MakesItsObjectOnFirstUseInTheCurrentScene)
{
    EXPECT_EQ(m_runtime.Find(CoroutineUtil::ObjectName), nullptr);
    CoroutineUtil::EndCoroutine(7); // ending makes no host
    CoroutineUtil::RemoveUpdateEvents();
    EXPECT_EQ(m_runtime.Find(CoroutineUtil::ObjectName), nullptr);

    auto& host = CoroutineUtil::Instance();
    EXPECT_EQ(&CoroutineUtil::Instance(), &host);
    auto* object = m_runtime.Find(CoroutineUtil::ObjectName);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetScene(), m_runtime.GetScene("Map"));
}

TEST_F(CoroutineUtilTest, WaitForFrameNeverCallsBackInTheSameFrame)
{
    int calls = 0;
    CoroutineUtil::WaitForFrame([&] { ++calls; });
    EXPECT_EQ(calls, 0);
    Frame();
    EXPECT_EQ(calls, 1);
    // A further frame shows that the wait fires once and does not repeat.
    Frame();
    EXPECT_EQ(calls, 1);
}

TEST_F(CoroutineUtilTest, WaitUntilTestsOncePerFrameAndSkipsANullCallback)
{
    bool ready = false;
    int tests = 0;
    int calls = 0;
    CoroutineUtil::WaitUntil(
        [&]
        {
            ++tests;
            return ready;
        },
        [&] { ++calls; });
    // The first test happens at once, inside WaitUntil. Two frames with ready still false bring
    // the count to 3, the frame that finds it true makes it 4, and after that the condition is not
    // tested again.
    EXPECT_EQ(tests, 1);
    Frame();
    Frame();
    EXPECT_EQ(tests, 3);
    EXPECT_EQ(calls, 0);
    ready = true;
    Frame();
    EXPECT_EQ(calls, 1);
    Frame();
    EXPECT_EQ(tests, 4);

    // A condition that already holds ends the routine within the call itself, so the returned
    // handle is no longer running.
    const auto handle = CoroutineUtil::WaitUntil([] { return true; }, nullptr);
    EXPECT_FALSE(CoroutineUtil::Instance().IsRunning(handle));
}

TEST_F(CoroutineUtilTest, EndCoroutineStopsARoutine)
{
    int calls = 0;
    const auto handle = CoroutineUtil::WaitForFrame([&] { ++calls; });
    CoroutineUtil::EndCoroutine(handle);
    // An empty handle is accepted and does nothing, so callers may pass one they never filled.
    CoroutineUtil::EndCoroutine(std::nullopt);
    Frame();
    EXPECT_EQ(calls, 0);
}

TEST_F(CoroutineUtilTest, UpdateEventsRunEachFrameUntilAllAreRemoved)
{
    int first = 0;
    int second = 0;
    CoroutineUtil::AddUpdateEvent([&] { ++first; });
    // Placed between two working listeners: second reaching 2 shows that the exception neither
    // cuts the pass short nor keeps later listeners from running in the next frame.
    CoroutineUtil::AddUpdateEvent([&] { throw std::runtime_error("listener broke"); });
    CoroutineUtil::AddUpdateEvent([&] { ++second; });
    Frame();
    Frame();
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 2);
    CoroutineUtil::RemoveUpdateEvents();
    Frame();
    EXPECT_EQ(first, 2);
}

TEST_F(CoroutineUtilTest, DiesWithItsSceneTellingItsRoutinesAndTheNextUseMakesANewHost)
{
    int abandoned = 0;
    int calls = 0;
    // The condition never holds, so the second callback cannot run; the third is the one told when
    // the routine is cut off with its host.
    CoroutineUtil::WaitUntil([] { return false; }, [&] { ++calls; }, [&] { ++abandoned; });
    PersistentCoroutineUtil::AddUpdateEvent([&] { ++calls; });

    ASSERT_TRUE(m_runtime.UnloadScene("Map"));
    // Already 1 before another frame has run: the routine is told during the unload itself.
    EXPECT_EQ(abandoned, 1);
    EXPECT_EQ(m_runtime.Find(CoroutineUtil::ObjectName), nullptr);
    Frame();
    EXPECT_EQ(calls, 1); // only the persistent host's event
    ASSERT_NE(m_runtime.Find(PersistentCoroutineUtil::ObjectName), nullptr);

    int later = 0;
    CoroutineUtil::WaitForFrame([&] { ++later; });
    EXPECT_NE(m_runtime.Find(CoroutineUtil::ObjectName), nullptr);
    Frame();
    EXPECT_EQ(later, 1);
}

TEST_F(CoroutineUtilTest, EndingAndRemovingReachTheLiveHostPastAStaleInactiveOne)
{
    // A host that went inactive with its screen stays in the scene under the same name; the next use makes a live one.
    auto& stale = CoroutineUtil::Instance();
    stale.Owner().SetActive(false);
    int steps = 0;
    int updates = 0;
    // The first step is taken at once, so steps is 1 here and 2 after the single Frame() below.
    const auto handle = CoroutineUtil::RunCoroutine(
        [&]
        {
            ++steps;
            return Ruvadi::Engine::RoutineWait::NextFrame();
        });
    CoroutineUtil::AddUpdateEvent([&] { ++updates; });
    auto& live = CoroutineUtil::Instance();
    ASSERT_NE(&live, &stale);
    ASSERT_TRUE(live.IsRunning(handle));
    Frame();
    ASSERT_EQ(steps, 2);
    ASSERT_EQ(updates, 1);

    // Both hosts carry the same name. Had these calls reached the stale one, the live routine and
    // listener would go on, and the next frame would raise steps to 3 and updates to 2.
    CoroutineUtil::EndCoroutine(handle);
    CoroutineUtil::RemoveUpdateEvents();
    EXPECT_FALSE(live.IsRunning(handle));
    Frame();
    EXPECT_EQ(steps, 2) << "the live routine stopped";
    EXPECT_EQ(updates, 1) << "the live host's listeners went";
}

} // namespace
} // namespace Corvane::Platform::Auth
