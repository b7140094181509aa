/*
 * Drives a Runtime frame by frame on a clock moved by hand and checks the order in which it calls
 * components, runs posted tasks, loads and unloads scenes and frees what was destroyed. Recorder
 * components append "name.callback" strings to one vector owned by the fixture, and most tests
 * compare that vector whole, so a missing, extra or reordered call fails. A test body stands
 * outside any frame, where destruction takes effect at once; a hook run from Update stands inside
 * one, where it waits for the frame's end. The log keeps growing through a test unless the test
 * clears it.
 */
#include "engine/Runtime.h"

#include "engine/EngineLog.h"
#include "engine/ManualClock.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace Ruvadi::Engine
{
namespace
{

using Events = std::vector<std::string>;

// Several recorders write to one vector by reference, which gives a single order across
// components. The vector must therefore outlive them, up to the OnDisable and OnDestroy calls of
// the runtime's own teardown.
class Recorder final : public Component
{
public:
    Recorder(Events& events, std::string name) : m_events(events), m_name(std::move(name)) {}
    // Runs inside Update after the call was recorded, so whatever it sets off appears in the log
    // behind "X.Update".
    std::function<void()> OnUpdate;

protected:
    void Awake() override { Add("Awake"); }
    void OnEnable() override { Add("OnEnable"); }
    void Start() override { Add("Start"); }
    void Update() override
    {
        Add("Update");
        // Calling an empty std::function throws std::bad_function_call, and some tests set the
        // hook back to nullptr between frames.
        if (OnUpdate)
            OnUpdate();
    }
    void LateUpdate() override { Add("LateUpdate"); }
    void OnApplicationPause(bool paused) override { Add(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Add("Quit"); }
    void OnDisable() override { Add("OnDisable"); }
    void OnDestroy() override { Add("OnDestroy"); }

private:
    void Add(const char* what) { m_events.push_back(m_name + "." + what); }
    Events& m_events;
    std::string m_name;
};

class RuntimeTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The writer captures this fixture, so the former one is kept and must be put back before
        // the fixture is gone.
        m_previousWriter =
            EngineLog::SetConsoleWriter([this](LogType, std::string_view line) { Console.emplace_back(line); });
    }
    void TearDown() override
    {
        // The runtime goes first: anything logged while it shuts down still reaches Console, and
        // its components can still write to the event vector.
        m_runtime.reset();
        EngineLog::SetConsoleWriter(std::move(m_previousWriter));
    }
    void Frame(double seconds)
    {
        // The clock moves before the tick, so the frame measures the time just added.
        m_clock->Advance(seconds);
        m_runtime->Tick();
    }

    Events events; // outlives the runtime, whose teardown still calls the recorders
    // Declared before the runtime because members are initialised in declaration order and the
    // runtime's initialiser uses the clock. The test keeps its share so that it can move the time.
    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    std::unique_ptr<Runtime> m_runtime = std::make_unique<Runtime>(m_clock, AppInfo{}, DeviceInfo{});
    Events Console;

private:
    EngineLog::ConsoleWriter m_previousWriter;
};

// AddComponent brings Awake and OnEnable, the first frame adds Start once before Update, and the
// second adds just Update and LateUpdate. SetActive(false) has already recorded OnDisable, so
// Destroy adds OnDestroy alone and not a second OnDisable.
TEST_F(RuntimeTest, ComponentsLiveThroughTheirCallbacksInOrder)
{
    auto& object = m_runtime->CreateObject("thing");
    object.AddComponent<Recorder>(events, "A");
    Frame(0.02);
    Frame(0.02);
    object.SetActive(false);
    m_runtime->Destroy(object);
    EXPECT_EQ(events, (Events{"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate", "A.Update",
                              "A.LateUpdate", "A.OnDisable", "A.OnDestroy"}));
    EXPECT_EQ(m_runtime->ObjectCount(), 0u);
}

TEST_F(RuntimeTest, TickReportsUnscaledFrameTimeAndFrameCount)
{
    Frame(0.5);
    EXPECT_EQ(m_runtime->FrameCount(), 1);
    // The first frame has no earlier one to measure from, so it reports 0 although the clock moved
    // by 0.5. The second reports its own 0.25, not the total of 0.75.
    EXPECT_FLOAT_EQ(m_runtime->UnscaledDeltaTime(), 0.0f);
    Frame(0.25);
    EXPECT_EQ(m_runtime->FrameCount(), 2);
    EXPECT_FLOAT_EQ(m_runtime->UnscaledDeltaTime(), 0.25f);
}

TEST_F(RuntimeTest, TasksPostedFromAnotherThreadRunOnTheMainThreadAtTheNextFrame)
{
    std::vector<bool> ranOnMain;
    std::thread worker(
        [&]
        {
            for (int i = 0; i < 3; ++i)
                m_runtime->Post([&] { ranOnMain.push_back(m_runtime->IsMainThread()); });
        });
    // Joining first makes certain that all three tasks are queued, so the empty vector shows that
    // posting runs nothing by itself. The vector needs no lock because the worker only posts and
    // the tasks write to it during the tick.
    worker.join();
    EXPECT_TRUE(ranOnMain.empty());
    Frame(0.01);
    EXPECT_EQ(ranOnMain, (std::vector<bool>{true, true, true}));
}

TEST_F(RuntimeTest, TaskPostedByATaskWaitsForTheNextFrame)
{
    int runs = 0;
    m_runtime->Post(
        [&]
        {
            ++runs;
            // Were the queue drained until empty, this inner task would run in the same frame and
            // runs would be 2 at the first check; a task that keeps posting itself would then
            // never let a frame end.
            m_runtime->Post([&] { ++runs; });
        });
    Frame(0.01);
    EXPECT_EQ(runs, 1);
    Frame(0.01);
    EXPECT_EQ(runs, 2);
}

TEST_F(RuntimeTest, ThrowingComponentIsReportedAndTheOthersRun)
{
    std::vector<LogMessage> reported;
    // The receiver refers to a local vector, so it has to be removed by its id before the test
    // returns.
    const auto id = EngineLog::AddMessageReceived([&](const LogMessage& m) { reported.push_back(m); });
    auto& object = m_runtime->CreateObject("thing");
    object.AddComponent<Recorder>(events, "A").OnUpdate = []
    {
        throw std::runtime_error("bad frame");
    };
    object.AddComponent<Recorder>(events, "B");
    Frame(0.01);
    // Removed ahead of the checks, since a failing ASSERT returns from the test at once and would
    // leave the receiver pointing at a dead vector.
    EngineLog::RemoveMessageReceived(id);
    // B was added after A and is updated after it, so one B.Update shows that the exception did
    // not cut the walk short.
    EXPECT_EQ(std::count(events.begin(), events.end(), "B.Update"), 1);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].Type, LogType::Exception);
    EXPECT_EQ(reported[0].Condition, "std::runtime_error: bad frame");
}

TEST_F(RuntimeTest, PausedApplicationRunsNoFramesAndComponentsHearPauseAndResume)
{
    m_runtime->CreateObject("thing").AddComponent<Recorder>(events, "A");
    Frame(0.01);
    m_runtime->SetPaused(true);
    // The clock advances and Tick is called, yet the paused runtime must neither count this frame
    // nor call the component. No frame follows the resume, so the Pause and Resume entries come
    // from SetPaused itself.
    Frame(0.01);
    m_runtime->SetPaused(false);
    EXPECT_EQ(m_runtime->FrameCount(), 1);
    EXPECT_EQ(events, (Events{"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate", "A.Pause", "A.Resume"}));
}

TEST_F(RuntimeTest, QuitDuringAFrameEndsTheRunAfterIt)
{
    auto& recorder = m_runtime->CreateObject("thing").AddComponent<Recorder>(events, "A");
    recorder.OnUpdate = [&]
    {
        // Quit during Update only marks the end: LateUpdate of the same frame still follows, and
        // then come Quit, OnDisable and OnDestroy. The recorder is gone once the frame returns, so
        // its reference must not be used after that.
        m_runtime->Quit();
    };
    Frame(0.01);
    EXPECT_TRUE(m_runtime->HasQuit());
    EXPECT_EQ(events, (Events{"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate", "A.Quit", "A.OnDisable",
                              "A.OnDestroy"}));
    // A tick after the quit does nothing, so the count stays at 1.
    Frame(0.01);
    EXPECT_EQ(m_runtime->FrameCount(), 1);
}

TEST_F(RuntimeTest, ObjectDestroyedInAFrameGoesAtItsEndAndGetsNoFurtherCalls)
{
    auto& doomed = m_runtime->CreateObject("doomed");
    doomed.AddComponent<Recorder>(events, "B");
    auto& killer = m_runtime->CreateObject("killer").AddComponent<Recorder>(events, "A");
    Frame(0.01);
    events.clear();
    killer.OnUpdate = [&]
    {
        // The doomed object was made first, so its Update has already run when this is called. It
        // then misses LateUpdate of the same frame, while OnDisable and OnDestroy wait until the
        // killer's LateUpdate is done.
        m_runtime->Destroy(doomed);
    };
    Frame(0.01);
    EXPECT_EQ(events, (Events{"B.Update", "A.Update", "A.LateUpdate", "B.OnDisable", "B.OnDestroy"}));
    // Looked up by name, because the reference to the object dangles once the frame has ended.
    EXPECT_EQ(m_runtime->Find("doomed"), nullptr);
}

TEST_F(RuntimeTest, AComponentDestroyedInAFrameLeavesItsObjectAtTheFramesEnd)
{
    auto& object = m_runtime->CreateObject("kept");
    auto& doomed = object.AddComponent<Recorder>(events, "B");
    auto& killer = object.AddComponent<Recorder>(events, "A");
    Frame(0.01);
    events.clear();
    killer.OnUpdate = [&]
    {
        m_runtime->Destroy(doomed);
        // Asking twice in one frame must count once: the log holds a single B.OnDestroy and one
        // recorder stays on the object.
        m_runtime->Destroy(doomed);
    };
    Frame(0.01);
    // Unlike the component of a destroyed object, a component destroyed by itself still gets
    // LateUpdate of that frame.
    EXPECT_EQ(events, (Events{"B.Update", "A.Update", "B.LateUpdate", "A.LateUpdate", "B.OnDisable", "B.OnDestroy"}));
    EXPECT_EQ(object.GetComponents<Recorder>().size(), 1u);
    events.clear();
    // The hook has to go before the next frame, as it would hand Destroy a reference to a
    // component that no longer exists.
    killer.OnUpdate = nullptr;
    Frame(0.01);
    EXPECT_EQ(events, (Events{"A.Update", "A.LateUpdate"}));
    // Outside a frame it goes at once.
    m_runtime->Destroy(*object.GetComponent<Recorder>());
    EXPECT_EQ(events, (Events{"A.Update", "A.LateUpdate", "A.OnDisable", "A.OnDestroy"}));
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
}

// A component that destroys its own children when it goes, as list views do with their rows.
class ChildDestroyer final : public Component
{
public:
    explicit ChildDestroyer(Events& events) : m_events(events) {}

protected:
    void OnDestroy() override
    {
        m_events.push_back("parent.OnDestroy");
        // A copy of the list, so that destroying a child inside the loop cannot disturb the
        // iteration.
        const std::vector<Transform*> children = Owner().GetTransform().Children();
        for (Transform* child : children)
            GetRuntime().Destroy(child->Owner());
    }

private:
    Events& m_events;
};

TEST_F(RuntimeTest, ADestroyedObjectThatDestroysItsChildrenFromOnDestroyDestroysEachOnce)
{
    auto& parent = m_runtime->CreateObject("parent");
    parent.AddComponent<ChildDestroyer>(events);
    for (const char* name : {"row0", "row1"})
    {
        auto& row = m_runtime->CreateObject(name);
        row.GetTransform().SetParent(&parent.GetTransform());
        row.AddComponent<Recorder>(events, name);
    }
    Frame(0.01);
    events.clear();

    m_runtime->Destroy(parent); // outside a frame: at once
    // The rows are destroyed from inside their parent's destruction, so both could try to tear
    // them down; each row must still show exactly one OnDisable and one OnDestroy.
    EXPECT_EQ(events,
              (Events{"parent.OnDestroy", "row0.OnDisable", "row0.OnDestroy", "row1.OnDisable", "row1.OnDestroy"}));
    EXPECT_EQ(m_runtime->Find("row0"), nullptr);
    EXPECT_EQ(m_runtime->Find("parent"), nullptr);
}

TEST_F(RuntimeTest, ScenesLoadAdditivelyAndUnloadingKeepsPersistentObjects)
{
    auto& boot = m_runtime->LoadScene("Boot");
    EXPECT_EQ(&m_runtime->ActiveScene(), &boot);
    (void)m_runtime->LoadScene("Login");
    auto& keeper = m_runtime->CreateObject("[UpdateManager]", &boot);
    keeper.AddComponent<Recorder>(events, "K");
    // Moves the keeper out of Boot into a scene named "DontDestroyOnLoad", which is listed after
    // the loaded ones.
    m_runtime->DontDestroyOnLoad(keeper);
    auto& child = m_runtime->CreateObject("child", &boot);
    // The child was made in Boot and is never marked itself; it survives because it follows its
    // new parent into the persistent scene.
    child.GetTransform().SetParent(&keeper.GetTransform());
    m_runtime->CreateObject("bootOnly", &boot).AddComponent<Recorder>(events, "B");
    EXPECT_EQ(m_runtime->SceneNames(), (std::vector<std::string>{"Boot", "Login", "DontDestroyOnLoad"}));

    EXPECT_TRUE(m_runtime->UnloadScene("Boot"));
    // The persistent scene refuses to be unloaded, and the names checked next show that it is
    // still there.
    EXPECT_FALSE(m_runtime->UnloadScene("DontDestroyOnLoad"));
    EXPECT_EQ(m_runtime->SceneNames(), (std::vector<std::string>{"Login", "DontDestroyOnLoad"}));
    EXPECT_NE(m_runtime->Find("[UpdateManager]"), nullptr);
    EXPECT_EQ(m_runtime->Find("child"), &child);
    EXPECT_EQ(child.GetScene(), keeper.GetScene()) << "it moved with its new parent, so no scene it names is gone";
    EXPECT_EQ(m_runtime->Find("bootOnly"), nullptr);
    // The unload happens outside a frame, so the object's component has had its OnDestroy by the
    // time UnloadScene returns.
    EXPECT_EQ(events.back(), "B.OnDestroy");
    (void)m_runtime->LoadScene("Map", LoadSceneMode::Single);
    // Loading with Single replaces Login but leaves the persistent scene in place.
    EXPECT_EQ(m_runtime->SceneNames(), (std::vector<std::string>{"Map", "DontDestroyOnLoad"}));
}

// An object belongs to its root's scene: parented under another scene's object, its whole subtree moves there,
// and unloading that scene takes it along; made a root again it stays where it is.
TEST_F(RuntimeTest, ReparentingAcrossScenesMovesTheSubtreeIntoTheParentsScene)
{
    auto& map = m_runtime->LoadScene("Map");
    auto& menu = m_runtime->LoadScene("Menu");
    auto& holder = m_runtime->CreateObject("holder", &menu);
    auto& piece = m_runtime->CreateObject("piece", &map);
    auto& part = m_runtime->CreateObject("part", &map);
    // Joined before the move, so that moving the piece has to carry a descendant along and not
    // just the object named in the call.
    ASSERT_TRUE(part.GetTransform().SetParent(&piece.GetTransform()));
    ASSERT_TRUE(piece.GetTransform().SetParent(&holder.GetTransform()));
    EXPECT_EQ(piece.GetScene(), &menu);
    EXPECT_EQ(part.GetScene(), &menu);

    ASSERT_TRUE(m_runtime->UnloadScene("Map"));
    EXPECT_EQ(m_runtime->Find("part"), &part);
    ASSERT_TRUE(piece.GetTransform().SetParent(nullptr));
    EXPECT_EQ(piece.GetScene(), &menu);
    ASSERT_TRUE(m_runtime->UnloadScene("Menu"));
    EXPECT_EQ(m_runtime->Find("piece"), nullptr);
    EXPECT_EQ(m_runtime->Find("part"), nullptr);
}

TEST_F(RuntimeTest, InactiveParentHidesChildrenUntilReactivated)
{
    auto& parent = m_runtime->CreateObject("parent");
    auto& child = m_runtime->CreateObject("child");
    EXPECT_TRUE(child.GetTransform().SetParent(&parent.GetTransform()));
    // The child already hangs under the parent, so this would close a loop; it is refused, and the
    // position check at the end still relies on the first link.
    EXPECT_FALSE(parent.GetTransform().SetParent(&child.GetTransform()));
    child.AddComponent<Recorder>(events, "C");
    parent.SetActive(false);
    Frame(0.01);
    parent.SetActive(true);
    // The parent is inactive during the only frame, so the child gets neither Start nor Update;
    // switching the parent off and on shows just as OnDisable and OnEnable.
    EXPECT_EQ(events, (Events{"C.Awake", "C.OnEnable", "C.OnDisable", "C.OnEnable"}));
    parent.GetTransform().LocalPosition = {1, 2, 3};
    child.GetTransform().LocalPosition = {1, 1, 1};
    // The parent has no rotation or scale set, so the positions simply add up: (1, 2, 3) + (1, 1,
    // 1) = (2, 3, 4).
    EXPECT_EQ(child.GetTransform().Position(), (Vector3{2, 3, 4}));
}

TEST_F(RuntimeTest, MovingUnderAnInactiveParentDisablesTheSubtreeAndItsActivationEnablesItAgain)
{
    auto& parent = m_runtime->CreateObject("parent");
    parent.SetActive(false);
    auto& built = m_runtime->CreateObject("built");
    auto& leaf = m_runtime->CreateObject("leaf");
    (void)leaf.GetTransform().SetParent(&built.GetTransform());
    auto& recorder = leaf.AddComponent<Recorder>(events, "L");

    // The recorder sits two levels below the inactive parent, and the move alone must disable it,
    // without any SetActive call on its own branch.
    EXPECT_TRUE(built.GetTransform().SetParent(&parent.GetTransform()));
    EXPECT_FALSE(recorder.IsActiveAndEnabled());
    parent.SetActive(true);
    EXPECT_TRUE(recorder.IsActiveAndEnabled());
    EXPECT_TRUE(built.GetTransform().SetParent(nullptr));
    parent.SetActive(false);
    EXPECT_TRUE(recorder.IsActiveAndEnabled()); // no longer under it
    // The last SetActive(false) adds nothing, since the branch had been made a root again before
    // it.
    EXPECT_EQ(events, (Events{"L.Awake", "L.OnEnable", "L.OnDisable", "L.OnEnable"}));
}

TEST_F(RuntimeTest, DisabledComponentGetsNoFrameCalls)
{
    auto& recorder = m_runtime->CreateObject("thing").AddComponent<Recorder>(events, "A");
    recorder.SetEnabled(false);
    Frame(0.01);
    // Disabled before its first frame, the component does not even get Start.
    EXPECT_EQ(events, (Events{"A.Awake", "A.OnEnable", "A.OnDisable"}));
}

// A component that notes its own destruction, so a test sees when its last owner lets it go.
class Freed final : public Component
{
public:
    Freed(Events& events, std::string name) : m_events(events), m_name(std::move(name)) {}
    // Writes to the vector from the destructor, so the entry marks the moment the memory is let
    // go, not the moment Destroy was asked for.
    ~Freed() override { m_events.push_back(m_name + ".Freed"); }

private:
    Events& m_events;
    std::string m_name;
};

TEST_F(RuntimeTest, AComponentThatLeavesIsFreedWhenItLeavesNotWhenTheNextFrameLooks)
{
    auto& object = m_runtime->CreateObject("thing");
    auto& first = object.AddComponent<Freed>(events, "F1");
    object.AddComponent<Freed>(events, "F2");
    auto& other = m_runtime->CreateObject("other");
    other.AddComponent<Freed>(events, "F3");
    Frame(0.01); // the frame's walks have listed all three
    m_runtime->Destroy(first);
    EXPECT_EQ(events, (Events{"F1.Freed"}));
    m_runtime->Destroy(other);
    EXPECT_EQ(events, (Events{"F1.Freed", "F3.Freed"}));
    // Destroyed in a frame: kept by that frame's walks until it ends, then freed.
    object.AddComponent<Recorder>(events, "D");
    auto& killer = m_runtime->CreateObject("killer").AddComponent<Recorder>(events, "K");
    Frame(0.01);
    events.clear();
    killer.OnUpdate = [&]
    {
        m_runtime->Destroy(object);
    };
    Frame(0.01);
    // D loses its LateUpdate along with its destroyed object. F2 was added before D but is freed
    // after D.OnDestroy, so the object's callbacks finish before this component is let go.
    EXPECT_EQ(events, (Events{"D.Update", "K.Update", "K.LateUpdate", "D.OnDisable", "D.OnDestroy", "F2.Freed"}));
    EXPECT_EQ(m_runtime->Find("thing"), nullptr);
}

TEST_F(RuntimeTest, ObjectsAndComponentsMadeInAFrameJoinTheWalksOfTheNextInCreationOrder)
{
    auto& maker = m_runtime->CreateObject("maker").AddComponent<Recorder>(events, "A");
    auto& later = m_runtime->CreateObject("later");
    Frame(0.01);
    events.clear();
    maker.OnUpdate = [&]
    {
        m_runtime->CreateObject("made").AddComponent<Recorder>(events, "C");
        // Added after the new object's component but to an older object, so that the order of
        // adding and the order of the objects disagree.
        later.AddComponent<Recorder>(events, "B");
    };
    Frame(0.01);
    // Awake and OnEnable come at once, inside A's Update; Start, Update and LateUpdate wait, so
    // neither newcomer joins the LateUpdate walk of this frame.
    EXPECT_EQ(events, (Events{"A.Update", "C.Awake", "C.OnEnable", "B.Awake", "B.OnEnable", "A.LateUpdate"}));
    // Without this the next frame would make another object and another component.
    maker.OnUpdate = nullptr;
    events.clear();
    Frame(0.01);
    // "later" was made before "made": its component comes first, whenever it was added.
    EXPECT_EQ(events, (Events{"B.Start", "C.Start", "A.Update", "B.Update", "C.Update", "A.LateUpdate", "B.LateUpdate",
                              "C.LateUpdate"}));
}

} // namespace
} // namespace Ruvadi::Engine
