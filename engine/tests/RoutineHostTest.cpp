/*
 * Checks when a RoutineHost runs the steps of a routine and how routines end. A step is a callable
 * that returns a RoutineWait; the host runs the first step inside StartRoutine and a later one
 * during a frame, once the wait is over. Time comes from a manual clock, so the tests can compare
 * exact frame numbers. Being abandoned calls the optional callback given to StartRoutine, while
 * finishing or being stopped by id does not.
 */
#include "engine/RoutineHost.h"

#include "engine/EngineLog.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
namespace
{

class RoutineHostTest : public testing::Test
{
protected:
    // The clock must move before the tick, so that the new frame already sees the added time when
    // it checks its waits.
    void Frame(double seconds = 0.1)
    {
        m_clock->Advance(seconds);
        m_runtime.Tick();
    }

    // These members depend on one another in this order: the runtime takes the clock, the object
    // comes from the runtime and the host sits on the object. Members are initialised as declared,
    // so reordering them would use one before it exists.
    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    Runtime m_runtime{m_clock, AppInfo{}, DeviceInfo{}};
    GameObject& m_object = m_runtime.CreateObject("host");
    RoutineHost& m_host = m_object.AddComponent<RoutineHost>();
};

// The step runs once inside StartRoutine, at frame 0, then in frames 1 and 2. The third push makes
// the size 3 and the step finishes, so the third Frame adds nothing.
TEST_F(RoutineHostTest, RunsTheFirstStepAtOnceAndEachLaterStepOneFrameOn)
{
    std::vector<std::int64_t> frames;
    m_host.StartRoutine(
        [&]
        {
            frames.push_back(m_runtime.FrameCount());
            return frames.size() < 3 ? RoutineWait::NextFrame() : RoutineWait::Finish();
        });
    EXPECT_EQ(frames, (std::vector<std::int64_t>{0}));
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(frames, (std::vector<std::int64_t>{0, 1, 2}));
    EXPECT_EQ(m_host.RunningCount(), 0U);
}

// A component updated before the host starts a routine in the same frame: the routine still waits a whole frame.
class StartsARoutine final : public Component
{
public:
    explicit StartsARoutine(RoutineHost& host, std::vector<std::int64_t>& frames) : m_host(host), m_frames(frames) {}
    void Update() override
    {
        if (m_started)
        {
            return;
        }
        m_started = true;
        // The first step runs inside this call, during Update, and records nothing; a recorded
        // frame therefore belongs to the second step.
        m_host.StartRoutine(
            [this, first = true]() mutable
            {
                if (first)
                {
                    first = false;
                    return RoutineWait::NextFrame();
                }
                m_frames.push_back(GetRuntime().FrameCount());
                return RoutineWait::Finish();
            });
    }

private:
    RoutineHost& m_host;
    std::vector<std::int64_t>& m_frames;
    bool m_started = false;
};

// Update starts the routine in frame 1, so its second step may not run before frame 2, even if the
// host is updated later in frame 1.
TEST_F(RoutineHostTest, ANextFrameWaitIsNeverOverInTheFrameItBegan)
{
    std::vector<std::int64_t> frames;
    m_runtime.CreateObject("starter").AddComponent<StartsARoutine>(m_host, frames);
    Frame();
    EXPECT_TRUE(frames.empty());
    Frame();
    EXPECT_EQ(frames, (std::vector<std::int64_t>{2}));
}

// After the first Frame 0.5 s have passed, too few for the wait of 1 s. The second brings 1.1 s,
// so step1 runs in frame 2, and its EndOfFrame wait lets step2 run in that same frame.
TEST_F(RoutineHostTest, WaitsForRealSecondsOnTheRuntimeClockAndForTheEndOfTheFrame)
{
    std::vector<std::string> steps;
    m_host.StartRoutine(
        [&, n = 0]() mutable
        {
            steps.push_back("step" + std::to_string(n) + "@" + std::to_string(m_runtime.FrameCount()));
            switch (n++)
            {
            case 0:
                return RoutineWait::ForRealSeconds(1.0);
            case 1:
                return RoutineWait::EndOfFrame();
            default:
                return RoutineWait::Finish();
            }
        });
    Frame(0.5);
    EXPECT_EQ(steps.size(), 1U);
    Frame(0.6); // 1.1 s on
    EXPECT_EQ(steps, (std::vector<std::string>{"step0@0", "step1@2", "step2@2"}));
}

// Two starts make two steps, and the one frame after the stop adds a third from the routine still
// running. Stopping again, or with an unknown id, does nothing.
TEST_F(RoutineHostTest, StoppingByIdOrDestroyingTheHostEndsRoutinesAndOnlyDestructionAbandons)
{
    int steps = 0;
    int abandoned = 0;
    const auto forever = [&]
    {
        ++steps;
        return RoutineWait::NextFrame();
    };
    const RoutineId stopped = m_host.StartRoutine(forever, [&] { ++abandoned; });
    m_host.StartRoutine(forever, [&] { ++abandoned; });
    m_host.StopRoutine(stopped);
    m_host.StopRoutine(stopped);
    m_host.StopRoutine(12345);
    EXPECT_FALSE(m_host.IsRunning(stopped));
    Frame();
    EXPECT_EQ(steps, 3);

    m_runtime.Destroy(m_object);
    // Destroy is called between frames here and abandons the remaining routine before it returns.
    // The count is 1, not 2, because stopping by id did not call the other callback.
    EXPECT_EQ(abandoned, 1);
    Frame();
    EXPECT_EQ(steps, 3);
}

// The second step stops its own routine and starts another, whose only step runs at once, nested
// in the outer one. The wait returned after the stop is ignored, so outer stays at 2.
TEST_F(RoutineHostTest, ARoutineMayStopItselfOrStartAnother)
{
    RoutineId self = 0;
    int inner = 0;
    int outer = 0;
    // The first step runs before StartRoutine returns, while self is still 0. The routine can
    // therefore stop itself by id only from its second step on.
    self = m_host.StartRoutine(
        [&]
        {
            if (++outer == 1)
            {
                return RoutineWait::NextFrame();
            }
            m_host.StopRoutine(self);
            m_host.StartRoutine(
                [&]
                {
                    ++inner;
                    return RoutineWait::Finish();
                });
            return RoutineWait::NextFrame();
        });
    Frame();
    EXPECT_EQ(inner, 1);
    Frame();
    EXPECT_EQ(outer, 2);
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(m_host.RunningCount(), 0U);
}

// A routine that records the frame of each of its steps under a name and waits as told between them.
RoutineStep Recording(std::vector<std::string>& log, const Runtime& runtime, std::string name,
                      std::vector<RoutineWait> waits)
{
    // Each call logs first and then hands out the next wait, so a list of one wait gives two log
    // entries. The log and the runtime are held by reference and must outlive the routine; the
    // name, the waits and the position belong to the closure.
    return [&log, &runtime, name = std::move(name), waits = std::move(waits), n = std::size_t{0}]() mutable
    {
        log.push_back(name + "@" + std::to_string(runtime.FrameCount()));
        return n < waits.size() ? waits[n++] : RoutineWait::Finish();
    };
}

// Adds a captured console and a log to the host fixture. SetUp spends one frame, so routines
// started at the top of a test log their first step at frame 1.
class RoutineWaits : public RoutineHostTest
{
protected:
    void SetUp() override
    {
        m_previousWriter =
            EngineLog::SetConsoleWriter([this](LogType, std::string_view line) { m_console.emplace_back(line); });
        Frame(); // the first frame has no frame time
    }
    // The installed writer captures this, so the previous one must be put back before the fixture
    // is gone.
    void TearDown() override { EngineLog::SetConsoleWriter(std::move(m_previousWriter)); }
    [[nodiscard]] int LinesContaining(const std::string& text) const
    {
        int count = 0;
        for (const auto& line : m_console)
            count += line.find(text) != std::string::npos ? 1 : 0;
        return count;
    }

    std::vector<std::string> m_log;
    std::vector<std::string> m_console;
    EngineLog::ConsoleWriter m_previousWriter;
};

// At scale 0.5 each frame of 0.6 s adds 0.3 s of game time. The real wait is over in frame 3 at
// 1.2 s, the game wait in frame 5 at 1.2 s of game time.
TEST_F(RoutineWaits, WaitsForGameSecondsThatFollowTheTimeScaleAndRealSecondsThatDoNot)
{
    m_host.StartRoutine(Recording(m_log, m_runtime, "game", {RoutineWait::ForSeconds(1.0)}));
    m_host.StartRoutine(Recording(m_log, m_runtime, "real", {RoutineWait::ForRealSeconds(1.0)}));
    ASSERT_TRUE(m_runtime.SetTimeScale(0.5f));
    Frame(0.6); // frame 2: game 0.3 s, real 0.6 s
    Frame(0.6); // frame 3: game 0.6 s, real 1.2 s
    Frame(0.6); // frame 4: game 0.9 s
    Frame(0.6); // frame 5: game 1.2 s
    EXPECT_EQ(m_log, (std::vector<std::string>{"game@1", "real@1", "real@3", "game@5"}));
}

// Conditions are checked once the next frame comes, so frames 2 and 3 find open false and frame 4
// finds it true. Until ends when its condition is true, While when its condition is false, hence
// the negation in the second.
TEST_F(RoutineWaits, WaitsUntilAndWhileAConditionHolds)
{
    bool open = false;
    m_host.StartRoutine(Recording(m_log, m_runtime, "until", {RoutineWait::Until([&open] { return open; })}));
    m_host.StartRoutine(Recording(m_log, m_runtime, "while", {RoutineWait::While([&open] { return !open; })}));
    // A condition that throws ends the wait, not the routine: it is logged once and the next step
    // runs in that frame, giving throws@2.
    m_host.StartRoutine(Recording(m_log, m_runtime, "throws",
                                  {RoutineWait::Until([]() -> bool { throw std::runtime_error("condition broke"); })}));
    Frame();
    Frame();
    open = true;
    Frame();
    EXPECT_EQ(m_log, (std::vector<std::string>{"until@1", "while@1", "throws@1", "throws@2", "until@4", "while@4"}));
    EXPECT_EQ(LinesContaining("its wait's condition failed"), 1);
}

// A failed operation ends the wait just as a successful one does. Each is completed between
// frames, so the waiting routine goes on in the following Frame: failing in frame 3, load in frame
// 4.
TEST_F(RoutineWaits, WaitsForAnOperationThatSucceedsOrFails)
{
    AsyncOperationHandle<int> load;
    AsyncOperation failing;
    m_host.StartRoutine(Recording(m_log, m_runtime, "load", {RoutineWait::ForOperation(load)}));
    m_host.StartRoutine(Recording(m_log, m_runtime, "failing", {RoutineWait::ForOperation(failing)}));
    Frame();
    failing.Complete(nullptr, "content 'ui_atlas' failed");
    Frame();
    // Complete gets the address of this value; being static, it stays valid after the test body
    // returns.
    static int value = 3;
    load.Complete(&value);
    Frame();
    EXPECT_EQ(m_log, (std::vector<std::string>{"load@1", "failing@1", "failing@3", "load@4"}));
}

// The inner routine finishes in frame 3, and outer goes on in that same frame. Although m_host was
// created before other, inner steps first, so the order follows the starts across hosts.
TEST_F(RoutineWaits, WaitsForAnotherRoutineOfAnyHost)
{
    auto& other = m_runtime.CreateObject("other").AddComponent<RoutineHost>();
    const RoutineId inner =
        other.StartRoutine(Recording(m_log, m_runtime, "inner", {RoutineWait::NextFrame(), RoutineWait::NextFrame()}));
    m_host.StartRoutine(Recording(m_log, m_runtime, "outer", {RoutineWait::ForRoutine(other, inner)}));
    // No routine has the id 999, and waiting for it counts as over by the next frame instead of
    // blocking forever.
    m_host.StartRoutine(Recording(m_log, m_runtime, "unknown", {RoutineWait::ForRoutine(other, 999)}));
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(m_log, (std::vector<std::string>{"inner@1", "outer@1", "unknown@1", "inner@2", "unknown@2", "inner@3",
                                               "outer@3"}))
        << "in the order they were started";
}

TEST_F(RoutineWaits, StopOnDeactivationAndDestructionButNotOnDisable)
{
    int abandoned = 0;
    const auto forever = [this]
    {
        m_log.push_back("step@" + std::to_string(m_runtime.FrameCount()));
        return RoutineWait::NextFrame();
    };
    const RoutineId id = m_host.StartRoutine(forever, [&abandoned] { ++abandoned; });
    m_host.SetEnabled(false);
    Frame();
    EXPECT_TRUE(m_host.IsRunning(id)) << "a disabled host keeps its routines running";
    // Enabled again first, so that the host hears of the deactivation and abandons its routine at
    // once.
    m_host.SetEnabled(true);
    m_object.SetActive(false);
    EXPECT_FALSE(m_host.IsRunning(id));
    EXPECT_EQ(abandoned, 1);
    // A refused start does not run the first step, so the log checked below still has two entries.
    EXPECT_EQ(m_host.StartRoutine(forever), RoutineHost::kRefused);
    EXPECT_EQ(LinesContaining("routine refused: its host on 'host' is not active"), 1);
    Frame();
    EXPECT_EQ(m_log, (std::vector<std::string>{"step@1", "step@2"}));

    // A host disabled before its object goes inactive hears nothing then; its routines stop before their next step.
    m_object.SetActive(true);
    // Its first step runs now, in frame 3, and is the third log entry. The next Frame abandons the
    // routine without running another step.
    const RoutineId again = m_host.StartRoutine(forever, [&abandoned] { ++abandoned; });
    m_host.SetEnabled(false);
    m_object.SetActive(false);
    Frame();
    EXPECT_FALSE(m_host.IsRunning(again));
    EXPECT_EQ(abandoned, 2);
    EXPECT_EQ(m_log.size(), 3u);
}

// Both endings happen in the second step, in frame 2. The routine started last still reaches
// later@2, so neither the exception nor the destroyed host cuts short the round of steps.
TEST_F(RoutineWaits, ARoutineThatThrowsOrDestroysItsHostEndsAndTheOthersGoOn)
{
    m_host.StartRoutine(
        [n = 0]() mutable
        {
            if (n++ == 0)
                return RoutineWait::NextFrame();
            throw std::runtime_error("step broke");
        });
    auto& doomed = m_runtime.CreateObject("doomed").AddComponent<RoutineHost>();
    int abandoned = 0;
    doomed.StartRoutine(
        [this, &doomed, n = 0]() mutable
        {
            if (n++ == 0)
                return RoutineWait::NextFrame();
            // The step asks for another frame after destroying its host; that frame never comes,
            // and the routine is abandoned exactly once.
            m_runtime.Destroy(doomed.Owner());
            return RoutineWait::NextFrame();
        },
        [&abandoned] { ++abandoned; });
    m_host.StartRoutine(Recording(m_log, m_runtime, "later", {RoutineWait::NextFrame()}));
    Frame();
    EXPECT_EQ(LinesContaining("failed and ends: step broke"), 1);
    EXPECT_EQ(m_log, (std::vector<std::string>{"later@1", "later@2"}));
    EXPECT_EQ(abandoned, 1);
    // Both routines of m_host are gone: one failed, the other finished.
    EXPECT_EQ(m_host.RunningCount(), 0u);
}

// A step that takes its own host away (hiding the screen it sits on, or destroying it) and then ends.
struct SelfEndingCase
{
    const char* Name = "";
    bool Destroy = false;         // destroys the host's object instead of deactivating it
    bool GoesOn = false;          // the step asks for another frame instead of finishing
    std::vector<std::string> Log; // the step's and the abandon callbacks' marks, in order
};

class RoutineEndingItself : public RoutineWaits, public testing::WithParamInterface<SelfEndingCase>
{
};

// A second routine on the same host shows the contrast: it is abandoned in each row, while the one
// that ends the host is abandoned only if its last step asked to go on.
TEST_P(RoutineEndingItself, IsFinishedUnlessItAskedToGoOnWhileTheOthersAreAbandoned)
{
    const SelfEndingCase& row = GetParam();
    const auto forever = []
    {
        return RoutineWait::NextFrame();
    };
    m_host.StartRoutine(forever, [this] { m_log.push_back("other abandoned"); });
    const RoutineId self = m_host.StartRoutine(
        [this, &row, n = 0]() mutable
        {
            if (n++ == 0)
                return RoutineWait::NextFrame();
            if (row.Destroy)
                m_runtime.Destroy(m_object);
            else
                m_object.SetActive(false);
            // Marks the moment just before the step returns. A mark ahead of it in the log came
            // from within SetActive; one behind it came after the step was done.
            m_log.push_back("step returns");
            return row.GoesOn ? RoutineWait::NextFrame() : RoutineWait::Finish();
        },
        [this] { m_log.push_back("self abandoned"); });
    Frame();
    EXPECT_EQ(m_log, row.Log);
    // After a Destroy row the host no longer exists, so m_host and m_object may be touched only in
    // the other rows.
    if (!row.Destroy)
    {
        EXPECT_FALSE(m_host.IsRunning(self));
        EXPECT_EQ(m_host.RunningCount(), 0u);
        // Nothing is left to run or to hear later.
        m_object.SetActive(true);
        // Activating the object again must not revive a routine or repeat a callback, so the log
        // has to stay as it was.
        Frame();
        EXPECT_EQ(m_log, row.Log);
    }
}

// Deactivation abandons the other routine inside the step, so its mark comes first. The routine in
// mid-step is judged after it returns: Finish leaves no mark, NextFrame adds "self abandoned" at
// the end.
INSTANTIATE_TEST_SUITE_P(
    Rows, RoutineEndingItself,
    testing::Values(
        SelfEndingCase{"DeactivatesAndFinishes", false, false, {"other abandoned", "step returns"}},
        // Destruction waits for the frame's end, when the step has long returned.
        SelfEndingCase{"DestroysAndFinishes", true, false, {"step returns", "other abandoned"}},
        SelfEndingCase{"DeactivatesAndGoesOn", false, true, {"other abandoned", "step returns", "self abandoned"}},
        SelfEndingCase{"DestroysAndGoesOn", true, true, {"step returns", "other abandoned", "self abandoned"}}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::Engine
