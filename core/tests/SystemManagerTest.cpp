/*
 * Drives the system manager through startup, shutdown, restart and disposal, one simulated frame
 * at a time, and compares the exact order of calls. A ScriptedSystem registers itself by name when
 * it is built and appends its calls, with their delta times, to a list shared by the test. A
 * request such as Startup is carried out by the frames that follow, so a test makes the request,
 * runs frames and then reads the list. The manager must be installed in its Singleton slot before
 * a system is built, since SystemHelper is not handed one.
 */
#include "core/SystemManager.h"

#include "core/EvtSystemStartupTelemetryData.h"
#include "core/ISystem.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/SystemHelper.h"
#include "core/tests/FakeFrameLoop.h"
#include "core/tests/LogCapture.h"
#include "engine/ManualClock.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace Ruvadi::Core
{
namespace
{

using Calls = std::vector<std::string>;

// A system that records its calls and answers Again a set number of times before Done.
class ScriptedSystem final : public ISystem
{
public:
    // Dependencies are given as names, so a system can depend on one that is added later or, as
    // one test needs, never.
    ScriptedSystem(Calls& calls, std::string name, std::vector<std::string> dependsOn = {})
        : m_calls(calls), m_name(std::move(name))
    {
        SystemHelper::Register(*this, m_name);
        for (const auto& dependency : dependsOn)
            SystemHelper::AddDependency(*this, dependency);
    }

    // The number of Again answers still to give. With 2 the calls return Again, Again, Done, which
    // is three calls. The last one leaves -1, so a later start of the same object is Done at once.
    int StartupAgain = 0;
    int ShutdownAgain = 0;
    bool ThrowInStartup = false;
    bool ThrowInAfterStartup = false;

    RepeatCall Startup(float deltaTime) override
    {
        // Noted before the throw, so a start that fails still shows up in the list.
        m_calls.push_back(m_name + ".Startup(" + ToText(deltaTime) + ")");
        if (ThrowInStartup)
            throw std::runtime_error("start failed");
        return StartupAgain-- > 0 ? RepeatCall::Again : RepeatCall::Done;
    }
    RepeatCall Shutdown(float deltaTime) override
    {
        m_calls.push_back(m_name + ".Shutdown(" + ToText(deltaTime) + ")");
        return ShutdownAgain-- > 0 ? RepeatCall::Again : RepeatCall::Done;
    }
    void AfterStartup() override
    {
        m_calls.push_back(m_name + ".AfterStartup");
        if (ThrowInAfterStartup)
            throw std::logic_error("hook failed");
    }
    void BeforeShutdown() override { m_calls.push_back(m_name + ".BeforeShutdown"); }
    void Dispose() override { m_calls.push_back(m_name + ".Dispose"); }

private:
    Calls& m_calls;
    std::string m_name;
};

class SystemManagerTest : public testing::Test
{
protected:
    // Returns a reference so that a test can set the counters and flags before it starts the
    // manager. The systems are held by pointer, so the reference stays valid when the vector
    // grows.
    ScriptedSystem& Add(std::string name, std::vector<std::string> dependsOn = {})
    {
        m_systems.push_back(std::make_unique<ScriptedSystem>(m_calls, std::move(name), std::move(dependsOn)));
        return *m_systems.back();
    }
    // Gives lines such as "a=Up" in the order the manager reports them, so comparisons check that
    // order too.
    std::vector<std::string> StatusNames() const
    {
        std::vector<std::string> out;
        for (const auto& info : m_manager->AllSystemStatusesInfo())
            out.push_back(info.SystemName + "=" + ToString(info.Status));
        return out;
    }

    Testing::LogCapture m_capture;
    Testing::FakeFrameLoop m_loop;
    // Stands still unless a test moves it, which makes the startup timestamps exactly 5000.
    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>(5000);
    std::shared_ptr<SystemManager> m_manager = std::make_shared<SystemManager>(m_clock);
    // Holds the manager in the slot for the length of the test. Being declared before m_systems,
    // it is destroyed after them, so the systems go while their manager is still installed.
    Singleton<ISystemManager>::Restore m_swap = Singleton<ISystemManager>::Temp(m_manager);
    Calls m_calls;
    std::vector<std::unique_ptr<ScriptedSystem>> m_systems;
};

// The systems are added in reverse, so the order a, b, c can come only from the dependencies.
// First calls get a delta of 0 and not the frame's 0.02, and no AfterStartup runs before the last
// system is up.
TEST_F(SystemManagerTest, StartsInDependencyOrderAndWholeChainsComeUpInOneFrame)
{
    Add("c", {"b"});
    Add("b", {"a"});
    Add("a");
    int done = 0;
    m_manager->Startup([&] { ++done; });
    EXPECT_TRUE(m_manager->IsBusy());
    m_loop.Frame(0.02f);
    EXPECT_EQ(m_calls, (Calls{"a.Startup(0)", "b.Startup(0)", "c.Startup(0)", "a.AfterStartup", "b.AfterStartup",
                              "c.AfterStartup"}));
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(m_manager->IsBusy());
    EXPECT_EQ(StatusNames(), (std::vector<std::string>{"a=Up", "b=Up", "c=Up"}));
    EXPECT_EQ(m_loop.Count(), 0u);
}

// With two Again answers, a needs three frames. Its deltas are 0 on the first call, 0.001 in place
// of 0, and 0.1 in place of 0.5, so a long frame is cut down. b starts in the same frame in which
// a finishes.
TEST_F(SystemManagerTest, SlowSystemIsPolledWithFrameTimesAndHoldsBackItsDependents)
{
    Add("a").StartupAgain = 2;
    Add("b", {"a"});
    m_manager->Startup({});
    m_loop.Frame(0.02f);
    m_loop.Frame(0.0f); // a frame time of 0 is passed on as 0.001
    EXPECT_EQ(m_calls, (Calls{"a.Startup(0)", "a.Startup(0.001)"}));
    m_loop.Frame(0.5f);
    EXPECT_EQ(m_calls, (Calls{"a.Startup(0)", "a.Startup(0.001)", "a.Startup(0.1)", "b.Startup(0)", "a.AfterStartup",
                              "b.AfterStartup"}));
}

// A throw ends the start as Done would, so b is not held back by its failed dependency. Telemetry
// is sent for both, the failed one included.
TEST_F(SystemManagerTest, ThrowingStartupCountsAsUpAndIsReported)
{
    Add("a").ThrowInStartup = true;
    Add("b", {"a"});
    std::vector<EvtSystemStartupTelemetryData> telemetry;
    // Kept in a variable to hold the subscription, and declared after the vector that its callback
    // fills.
    ChList sub = StaticCh<EvtSystemStartupTelemetryData>::Subscribe([&](const EvtSystemStartupTelemetryData& e)
                                                                    { telemetry.push_back(e); });
    m_manager->Startup({});
    m_loop.Frame(0.02f);
    EXPECT_EQ(StatusNames(), (std::vector<std::string>{"a=Up", "b=Up"}));
    ASSERT_EQ(telemetry.size(), 2u);
    EXPECT_EQ(telemetry[0].SystemName, "a");
    EXPECT_EQ(telemetry[0].BeginStartupTimestamp, 5000);
    EXPECT_EQ(m_capture.Containing("during Startup call to a").size(), 1u);
}

// x and y wait for each other. w is not part of the circle but depends on x, so it can't start
// either and is named in the same message. None of the three gets a status entry; z is unaffected.
TEST_F(SystemManagerTest, CircularDependencyIsFatalAndTheOthersStart)
{
    Add("x", {"y"});
    Add("y", {"x"});
    Add("z");
    Add("w", {"x"});
    m_manager->Startup({});
    m_loop.Frame(0.02f);
    EXPECT_EQ(StatusNames(), std::vector<std::string>{"z=Up"});
    const auto fatal = m_capture.Containing("circular");
    ASSERT_EQ(fatal.size(), 1u);
    // A search with rfind from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(fatal[0].rfind("F [core.system_manager] The following systems have circular dependencies: ", 0), 0u);
    for (const char* name : {"x", "y", "w"})
        EXPECT_NE(fatal[0].find(name), std::string::npos) << name;
}

// b is added before a, so a starting first shows that the dependency counts. Naming it twice must
// not leave b waiting for a second completion.
TEST_F(SystemManagerTest, DuplicateDependencyIsRecordedOnce)
{
    auto& b = Add("b");
    Add("a");
    SystemHelper::AddDependency(b, "a");
    SystemHelper::AddDependency(b, "a");
    m_manager->Startup({});
    m_loop.Frame(0.02f);
    EXPECT_EQ(StatusNames(), (std::vector<std::string>{"a=Up", "b=Up"}));
    EXPECT_EQ(m_calls.front(), "a.Startup(0)");
}

TEST_F(SystemManagerTest, DependenciesAreTheDeclaredNamesBeforeAndAfterTheStartOrderIsResolved)
{
    Add("c", {"b", "a"});
    Add("b", {"a"});
    Add("a");
    // Run before and after the start, because resolving the order must not rewrite the declared
    // lists. For c that is b, a as declared, not a, b as started. An unknown name gives an empty
    // list.
    const auto expectDeclared = [this]
    {
        EXPECT_EQ(m_manager->DependenciesOf("c"), (std::vector<std::string>{"b", "a"}));
        EXPECT_EQ(m_manager->DependenciesOf("b"), (std::vector<std::string>{"a"}));
        EXPECT_TRUE(m_manager->DependenciesOf("a").empty());
        EXPECT_TRUE(m_manager->DependenciesOf("nobody").empty());
    };
    expectDeclared();
    m_manager->Startup({});
    m_loop.Frame(0.02f);
    ASSERT_EQ(StatusNames(), (std::vector<std::string>{"a=Up", "b=Up", "c=Up"}));
    expectDeclared();
}

// One unresolved name stops the whole start: b depends on nothing and is still not called.
TEST_F(SystemManagerTest, UnknownDependencyStartsNothing)
{
    Add("a", {"missing"});
    Add("b");
    m_manager->Startup({});
    m_loop.Frame(0.02f);
    EXPECT_TRUE(m_calls.empty());
    EXPECT_EQ(m_capture.Containing("unknown system 'missing'").size(), 1u);
}

// The first system keeps the name, and the refusal does not stop the start.
TEST_F(SystemManagerTest, DuplicateNameIsRefused)
{
    Add("a");
    Add("a");
    m_manager->Startup({});
    m_loop.Frame(0.02f);
    EXPECT_EQ(StatusNames(), std::vector<std::string>{"a=Up"});
    EXPECT_EQ(m_capture.Containing("already registered").size(), 1u);
}

// All BeforeShutdown hooks run before the first Shutdown. b answers Again once, so a, on which it
// depends, must wait for the second frame, while c is stopped in the first. The callback runs only
// when a is down too.
TEST_F(SystemManagerTest, ShutdownStopsDependentsFirstStartingWithTheLast)
{
    Add("a");
    Add("b", {"a"}).ShutdownAgain = 1;
    Add("c");
    m_manager->Startup({});
    m_loop.Frame(0.02f);
    m_calls.clear();
    int done = 0;
    m_manager->Shutdown([&] { ++done; });
    m_loop.Frame(0.02f);
    EXPECT_EQ(m_calls,
              (Calls{"b.BeforeShutdown", "c.BeforeShutdown", "a.BeforeShutdown", "b.Shutdown(0)", "c.Shutdown(0)"}));
    EXPECT_EQ(done, 0);
    m_loop.Frame(0.04f);
    EXPECT_EQ(m_calls.back(), "a.Shutdown(0)");
    EXPECT_EQ(done, 1);
    EXPECT_EQ(m_manager->Status(), SystemStatus::Down);
}

// Stopping takes one frame and starting the next. The manager stays busy in between, and the
// callback runs once, after the second half.
TEST_F(SystemManagerTest, RestartStopsEverythingThenStartsAndRunsTheHooksAgain)
{
    Add("a");
    Add("b", {"a"});
    m_manager->Startup({});
    m_loop.Frame(0.02f);
    m_calls.clear();
    int done = 0;
    m_manager->Restart([&] { ++done; });
    EXPECT_TRUE(m_manager->IsBusy());
    m_loop.Frame(0.02f); // stop
    EXPECT_TRUE(m_manager->IsBusy());
    m_loop.Frame(0.02f); // start again
    EXPECT_EQ(m_calls, (Calls{"b.BeforeShutdown", "a.BeforeShutdown", "b.Shutdown(0)", "a.Shutdown(0)", "a.Startup(0)",
                              "b.Startup(0)", "a.AfterStartup", "b.AfterStartup"}));
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(m_manager->IsBusy());
}

TEST_F(SystemManagerTest, StartupAfterShutdownStartsAgainInTheSameOrder)
{
    Add("b", {"a"});
    Add("a");
    m_manager->Startup({});
    m_loop.Frame(0.02f);
    m_manager->Shutdown({});
    m_loop.Frame(0.02f);
    m_calls.clear();
    m_manager->Startup({});
    m_loop.Frame(0.02f);
    EXPECT_EQ(m_calls, (Calls{"a.Startup(0)", "b.Startup(0)", "a.AfterStartup", "b.AfterStartup"}));
}

// A shutdown requested while a system is still starting: it finishes its start, then it is stopped.
TEST_F(SystemManagerTest, ShutdownDuringAStartLetsTheStartFinishThenStops)
{
    // Needs three Startup calls, so it is still starting when the shutdown is requested after the
    // first frame.
    auto& slow = Add("slow");
    slow.StartupAgain = 2;
    m_manager->Startup({});
    m_loop.Frame(0.02f);
    int done = 0;
    m_manager->Shutdown([&] { ++done; });
    // The frame limit turns a shutdown that never completes into a failed check instead of an
    // endless loop.
    for (int frame = 0; frame < 5 && done == 0; ++frame)
        m_loop.Frame(0.02f);
    EXPECT_EQ(done, 1);
    // BeforeShutdown comes while the start is still being polled, and the remaining Startup calls
    // follow it. AfterStartup is missing because the system goes straight on to its stop.
    EXPECT_EQ(m_calls, (Calls{"slow.Startup(0)", "slow.BeforeShutdown", "slow.Startup(0.02)", "slow.Startup(0.02)",
                              "slow.Shutdown(0)"}));
    EXPECT_EQ(StatusNames(), std::vector<std::string>{"slow=Down"});
}

// slow has answered Again once when the restart is requested. Only the outcome is checked: one
// callback and both systems up.
TEST_F(SystemManagerTest, RestartDuringAStartEndsUpWithEverySystemUp)
{
    Add("a");
    Add("slow", {"a"}).StartupAgain = 1;
    m_manager->Startup({});
    m_loop.Frame(0.02f);
    int done = 0;
    m_manager->Restart([&] { ++done; });
    for (int frame = 0; frame < 6 && done == 0; ++frame)
        m_loop.Frame(0.02f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(StatusNames(), (std::vector<std::string>{"a=Up", "slow=Up"}));
}

TEST_F(SystemManagerTest, ThrowingHookIsLoggedAndTheOtherHooksRun)
{
    Add("a").ThrowInAfterStartup = true;
    Add("b");
    m_manager->Startup({});
    m_loop.Frame(0.02f);
    EXPECT_EQ(std::count(m_calls.begin(), m_calls.end(), "b.AfterStartup"), 1);
    EXPECT_EQ(m_capture.Containing("during AfterStartup call to a").size(), 1u);
}

// Disposal follows the start order, the reverse of a shutdown. It doesn't stop the systems first:
// no BeforeShutdown or Shutdown appears although both are up.
TEST_F(SystemManagerTest, DisposeDisposesEverySystemInStartOrder)
{
    Add("b", {"a"});
    Add("a");
    m_manager->Startup({});
    m_loop.Frame(0.02f);
    m_calls.clear();
    m_manager->Dispose();
    EXPECT_EQ(m_calls, (Calls{"a.Dispose", "b.Dispose"}));
}

// A system that offers no service is in no slot: the manager keeps it, past its disposal, until the manager goes.
TEST_F(SystemManagerTest, KeepsASystemNoSlotHoldsUntilTheManagerGoes)
{
    auto fonts = std::make_shared<ScriptedSystem>(m_calls, "fonts");
    // Watches the system without owning it, so that its end can be observed.
    const std::weak_ptr<ScriptedSystem> watch = fonts;
    // Moves the test's only owning pointer away. Unlike the systems made by Add, this one is not
    // held by the fixture.
    SystemHelper::Keep(std::move(fonts));
    m_manager->Startup({});
    m_loop.Frame(0.02f);
    EXPECT_EQ(StatusNames(), (std::vector<std::string>{"fonts=Up"}));
    m_manager->Dispose();
    EXPECT_EQ(m_calls.back(), "fonts.Dispose");
    EXPECT_FALSE(watch.expired());
    // The slot shares ownership of the manager, so it must let go first; the reset alone would not
    // destroy the manager and the system it keeps.
    m_swap.Dispose();
    m_manager.reset();
    EXPECT_TRUE(watch.expired());
}

} // namespace
} // namespace Ruvadi::Core
