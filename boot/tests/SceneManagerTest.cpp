/*
 * Runs SceneManager against a real engine Runtime on a manual clock and checks which scenes are
 * current, shown, retired or unloaded as requests come in. A test registers scenes with a root of
 * a chosen cost, brings the manager up with Start, calls Load and then steps frames until the
 * engine has done its part. Results are read from the manager, from the runtime and from events
 * that the fixture collects in vectors. A retired scene is either dropped in full or kept with its
 * root switched off, and much of the suite turns on that difference. Each frame lasts half a
 * second, which is where the expected times come from.
 */
#include "boot/SceneManager.h"

#include "boot/BuiltInScenes.h"
#include "boot/EvtLoadingSceneTelemetryData.h"
#include "boot/EvtSceneReport.h"
#include "boot/EvtSceneTelemetryData.h"
#include "boot/EvtSceneUnloaded.h"
#include "boot/SceneRootDefault.h"
#include "boot/content/AssetLoader.h"
#include "boot/content/DownloadTracker.h"
#include "boot/content/IAssetList.h"
#include "boot/content/IDownloadItem.h"
#include "core/ChList.h"
#include "core/EvtSceneLoading.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/tests/FakeFrameLoop.h"
#include "core/tests/LogCapture.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace Ruvadi::Boot
{
namespace
{

// Stands for a finished download: the bytes loaded equal the total from the beginning.
class FixedDownload final : public Content::IDownloadItem
{
public:
    explicit FixedDownload(std::int64_t bytes) : m_bytes(bytes) {}
    std::int64_t DownloadedBytes() const override { return m_bytes; }
    std::int64_t TotalBytes() const override { return m_bytes; }
    std::string DebugName() const override { return "fixed"; }

private:
    std::int64_t m_bytes;
};

class SceneManagerTest : public testing::Test
{
protected:
    SceneManagerTest()
    {
        // The built-in builders must be registered before the first frame, since that frame loads
        // "Boot".
        BuiltInScenes::Register(*m_runtime);
        // Turns each report into one string, such as "Map activated" or "Other retired PARTIAL",
        // so a single comparison covers scene, kind, scope and order.
        m_subscriptions.Move(Core::StaticCh<EvtSceneReport>::Subscribe(
            [this](const EvtSceneReport& e)
            {
                Reports.push_back(e.SceneName + (e.What == EvtSceneReport::Change::Activated
                                                     ? " activated"
                                                     : std::string(" retired ") + ToString(e.Scope)));
            }));
        m_subscriptions.Move(Core::StaticCh<EvtSceneUnloaded>::Subscribe([this](const EvtSceneUnloaded& e)
                                                                         { Unloaded.push_back(e.SceneId); }));
        m_subscriptions.Move(Core::StaticCh<EvtSceneTelemetryData>::Subscribe([this](const EvtSceneTelemetryData& e)
                                                                              { SceneTimes.push_back(e); }));
        m_subscriptions.Move(Core::StaticCh<EvtLoadingSceneTelemetryData>::Subscribe(
            [this](const EvtLoadingSceneTelemetryData& e) { LoadingTimes.push_back(e); }));
        // std::to_string prints six decimals, hence expected texts such as "Map 0.500000".
        m_subscriptions.Move(Core::StaticCh<Core::EvtSceneLoading>::Subscribe(
            [this](const Core::EvtSceneLoading& e)
            { Progress.push_back(e.SceneName + " " + std::to_string(e.DownloadPercentage)); }));
    }

    // An addressable scene "scene_<name>" whose root has this cost; with two roots when asked.
    void AddScene(const std::string& name, int cost = 10, bool root = true, bool secondRoot = false)
    {
        // Two names are involved: content knows the scene by its address with the prefix, while
        // the builder and the tests use the plain name.
        m_runtime->Content().RegisterScene("scene_" + name, name);
        // The builder runs later, when the scene is loaded, so it captures its parameters by
        // value.
        m_runtime->RegisterSceneBuilder(
            name,
            [name, cost, root, secondRoot](Engine::Runtime& runtime, Engine::Scene& scene)
            {
                auto& object = runtime.CreateObject(name + "Root", &scene);
                // The root starts switched off, so a root found active later was activated by the
                // manager.
                object.SetActive(false);
                if (root)
                    object.AddComponent<SceneRootDefault>(cost);
                if (secondRoot)
                    runtime.CreateObject(name + "Extra", &scene).AddComponent<SceneRootDefault>();
            });
    }

    void Frame()
    {
        // The order is clock, engine, then frame callbacks, so loads that finish in Tick are seen
        // by the callbacks of the same frame.
        m_clock->Advance(0.5);
        m_runtime->Tick();
        m_loop.Frame(0.5f);
    }

    // The first frame loads "Boot"; start-up runs until it reports done.
    void Start()
    {
        Frame();
        for (int frame = 0; frame < 5; ++frame)
        {
            // A fresh start passes 0 and the repeats pass the length of the frame between them.
            // The loop is bounded, so a manager that does not come up gives a failure and not a
            // hang.
            if (m_manager.Startup(frame == 0 ? 0.0f : 0.5f) == Core::RepeatCall::Done)
                return;
            Frame();
        }
        ADD_FAILURE() << "the scene manager did not come up";
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Frame();
    }

    // Finds switched-off roots too, and gives null once the scene has been unloaded.
    [[nodiscard]] Engine::GameObject* Root(const std::string& name) const { return m_runtime->Find(name + "Root"); }

    Core::Testing::LogCapture m_log;
    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    std::shared_ptr<Engine::Runtime> m_runtime =
        std::make_shared<Engine::Runtime>(m_clock, Engine::AppInfo{}, Engine::DeviceInfo{});
    // Registered before the manager is constructed and put back after it is destroyed, because of
    // the order of declaration.
    Core::Singleton<Engine::Runtime>::Restore m_runtimeSwap = Core::Singleton<Engine::Runtime>::Temp(m_runtime);
    Core::Testing::FakeFrameLoop m_loop;
    std::shared_ptr<Content::DownloadTracker> m_tracker = std::make_shared<Content::DownloadTracker>();
    Core::Singleton<Content::IDownloadTracker>::Restore m_trackerSwap =
        Core::Singleton<Content::IDownloadTracker>::Temp(m_tracker);
    SceneManager m_manager{*m_runtime};
    // Declared after the manager, so the handlers are detached before the manager is destroyed.
    Core::ChList m_subscriptions;

    std::vector<std::string> Reports;
    std::vector<std::string> Unloaded;
    std::vector<std::string> Progress;
    std::vector<EvtSceneTelemetryData> SceneTimes;
    std::vector<EvtLoadingSceneTelemetryData> LoadingTimes;
};

TEST_F(SceneManagerTest, StartUpEntersBootAndLoadsTheTwoStartScenesWithoutActivatingThem)
{
    Frame();
    // The first call activates Boot and asks for the two start scenes; they need a frame to load,
    // so Done comes with the second call.
    EXPECT_EQ(m_manager.Startup(0.0f), Core::RepeatCall::Again);
    EXPECT_EQ(Reports, std::vector<std::string>{"Boot activated"});
    EXPECT_TRUE(Root("Boot")->ActiveSelf());
    Frame();
    EXPECT_EQ(m_manager.Startup(0.5f), Core::RepeatCall::Done);
    EXPECT_EQ(m_manager.CurrentSceneNames(), (std::vector<std::string>{"Boot", "Login", "LoadingScreen"}));
    EXPECT_EQ(m_manager.InitialLoaded(), SceneManager::InitialLoadedScenes::LoginAndLoad);
    EXPECT_FALSE(Root("Login")->ActiveSelf());
    EXPECT_FALSE(Root("LoadingScreen")->ActiveSelf());
    EXPECT_EQ(m_runtime->ActiveScene().Name(), "LoadingScreen"); // the fallback scene
    EXPECT_EQ(Reports, std::vector<std::string>{"Boot activated"});
    // Names are compared without regard to case, and active here means current: the root of Login
    // is still switched off.
    EXPECT_TRUE(m_manager.IsSceneActive("login"));
}

struct RetireCase
{
    const char* Name;
    const char* Scene;
    int Cost;
    bool HasRoot;
    // The scope text expected in the report: FULL drops the scene, PARTIAL keeps it loaded.
    const char* Expected;
    // Whether the root is switched on once the load is done. It is false for the Env_ scene,
    // although that has a root, and for the scene without a root component.
    bool RootActiveOnLoad;
};

class SceneRetirement : public SceneManagerTest, public testing::WithParamInterface<RetireCase>
{
};

TEST_P(SceneRetirement, UnloadsHeavyAndEnvScenesAndKeepsTheRest)
{
    const auto& param = GetParam();
    AddScene(param.Scene, param.Cost, param.HasRoot);
    AddScene("Other");
    Start();
    m_manager.Load(SceneLoadData(param.Scene, false));
    Frames(2);
    ASSERT_NE(Root(param.Scene), nullptr);
    EXPECT_EQ(Root(param.Scene)->ActiveSelf(), param.RootActiveOnLoad);
    Reports.clear();
    m_manager.Load(SceneLoadData("Other", false));
    // Leaves time both for Other to load and for the engine to unload the old scene.
    Frames(3);
    // The new scene is activated before the old one is retired.
    EXPECT_EQ(Reports,
              (std::vector<std::string>{"Other activated", std::string(param.Scene) + " retired " + param.Expected}));
    const bool full = std::string(param.Expected) == "FULL";
    // Full retirement removes the manager's entry as well as the engine's scene; partial
    // retirement leaves both.
    EXPECT_EQ(m_manager.FindEntry(param.Scene) == nullptr, full);
    EXPECT_EQ(m_runtime->GetScene(param.Scene) == nullptr, full);
}

// The cost limit lies at 50: 49 is kept, 50 is unloaded. The Env_ scene is unloaded at a cost of
// just 10 because of its name. In the last case no root component exists to carry a cost, so the
// scene is kept.
INSTANTIATE_TEST_SUITE_P(Cases, SceneRetirement,
                         testing::Values(RetireCase{"Cost49", "Map", 49, true, "PARTIAL", true},
                                         RetireCase{"Cost50", "Map", 50, true, "FULL", true},
                                         RetireCase{"EnvName", "Env_City_Streets", 10, true, "FULL", false},
                                         RetireCase{"NoRoot", "Map", 10, false, "PARTIAL", false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SceneManagerTest, AKeptSceneComesBackWithoutALoadAndTheBusyCountFallsAtOnce)
{
    AddScene("Map");
    AddScene("Other");
    Start();
    m_manager.Load(SceneLoadData("Map", false));
    EXPECT_TRUE(m_manager.IsBusy());
    Frames(2);
    EXPECT_FALSE(m_manager.IsBusy());
    m_manager.Load(SceneLoadData("Other", false));
    Frames(2);
    // Map costs 10 and is therefore kept: still loaded, with its root switched off.
    EXPECT_FALSE(Root("Map")->ActiveSelf());

    bool loaded = false;
    Reports.clear();
    m_manager.Load(SceneLoadData("Map", false, [&loaded] { loaded = true; }));
    // No frame has run since Load. A kept scene is switched back on inside the call, so the busy
    // count, the completion action and both reports are settled on return.
    EXPECT_FALSE(m_manager.IsBusy());
    EXPECT_TRUE(loaded); // no task to wait for
    EXPECT_EQ(Reports, (std::vector<std::string>{"Map activated", "Other retired PARTIAL"}));
    EXPECT_TRUE(Root("Map")->ActiveSelf());
}

struct CompletionCase
{
    const char* Name;
    bool LoadedBefore; // the scene is current already: the actions run inside Load
    bool LoadingScreen;
};

class SceneCompletion : public SceneManagerTest, public testing::WithParamInterface<CompletionCase>
{
};

TEST_P(SceneCompletion, RunsTheRequestsActionsInOrderPastAThrowingOne)
{
    const auto& param = GetParam();
    AddScene("Map");
    Start();
    if (param.LoadedBefore)
    {
        m_manager.Load(SceneLoadData("Map", false));
        Frames(2);
    }
    std::vector<std::string> calls;
    SceneLoadData request("Map", param.LoadingScreen, [&calls] { calls.push_back("first"); });
    // The second of three actions throws. The third must still run, the busy count must still fall
    // to zero, and the log names the action by its position counted from 1.
    request.OnLoaded.Add([] { throw std::runtime_error("screen gone"); });
    request.OnLoaded.Add([&calls] { calls.push_back("third"); });
    m_manager.Load(std::move(request));
    if (param.LoadedBefore)
    {
        EXPECT_EQ(calls.size(), 2u); // no task to wait for
    }
    Frames(4);
    // The frames in between must not run the actions again: a scene that was current already had
    // them run inside Load.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
    EXPECT_EQ(m_log.Containing("during completion action 2 of Map").size(), 1u);
    EXPECT_FALSE(m_manager.IsBusy());
}

INSTANTIATE_TEST_SUITE_P(Cases, SceneCompletion,
                         testing::Values(CompletionCase{"AllLoadedAlready", true, false},
                                         CompletionCase{"Loaded", false, false},
                                         CompletionCase{"BehindTheLoadingScreen", false, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SceneManagerTest, ARetiredSceneThatNeverLoadedKeepsItsObjects)
{
    AddScene("Map");
    Start();
    // LoadingScreen is loaded and current after Start, but its root has not been activated.
    // Retiring it still sends the report and the unloaded event, yet an object added to it later
    // survives.
    auto& extra = m_runtime->CreateObject("ExtraOnLoadingScreen", m_runtime->GetScene("LoadingScreen"));
    m_manager.Load(SceneLoadData("Map", false));
    Frames(2);
    EXPECT_NE(std::find(Reports.begin(), Reports.end(), "LoadingScreen retired PARTIAL"), Reports.end());
    EXPECT_NE(std::find(Unloaded.begin(), Unloaded.end(), "LoadingScreen"), Unloaded.end());
    EXPECT_TRUE(m_runtime->Owns(&extra));
    EXPECT_NE(Root("LoadingScreen"), nullptr);
}

TEST_F(SceneManagerTest, ARetiredSceneLosesTheObjectsMadeWhileItWasCurrent)
{
    AddScene("Map");
    AddScene("Other");
    Start();
    m_manager.Load(SceneLoadData("Map", false));
    Frames(2);
    // Made after Map was loaded and shown, so it is not part of the scene as built. The partial
    // retirement removes it and keeps the root.
    auto& made = m_runtime->CreateObject("Transient", m_runtime->GetScene("Map"));
    (void)made;
    m_manager.Load(SceneLoadData("Other", false));
    Frames(2);
    EXPECT_EQ(m_runtime->Find("Transient"), nullptr);
    EXPECT_NE(Root("Map"), nullptr);
}

TEST_F(SceneManagerTest, AFailedSceneLoadStillFinishesTheRequest)
{
    Start();
    bool loaded = false;
    m_manager.Load(SceneLoadData("Missing", false, [&loaded] { loaded = true; }));
    Frames(2);
    EXPECT_EQ(m_log.Containing("Scene 'Missing' not found").size(), 1u);
    EXPECT_FALSE(m_manager.IsBusy());
    // A failed load counts as finished, so nobody waiting on the request is stuck.
    EXPECT_TRUE(loaded);
    EXPECT_EQ(m_manager.FindEntry("Missing"), nullptr);
    // The scenes from before the request are retired even though the new one failed, so none is
    // current.
    EXPECT_TRUE(m_manager.CurrentSceneNames().empty());
}

TEST_F(SceneManagerTest, ReportsProgressForEveryLoadInFlightUntilAllAreDone)
{
    AddScene("Map");
    AddScene("Hud");
    Start();
    m_manager.Load(SceneLoadData(std::vector<std::string>{"Map", "Hud"}, false));
    Frames(3);
    // Both loads report in each round, in request order: 0.5 for the two, then 1.0 for the two.
    // The third frame adds nothing, and the start scenes have left no entries either, as the list
    // is not cleared after Start.
    EXPECT_EQ(Progress, (std::vector<std::string>{"Map 0.500000", "Hud 0.500000", "Map 1.000000", "Hud 1.000000"}));
    // The progress callback removes itself from the frame loop once no load is left.
    EXPECT_EQ(m_loop.Count(), 0u);
    EXPECT_EQ(m_manager.CurrentSceneNames(), (std::vector<std::string>{"Map", "Hud"}));
}

TEST_F(SceneManagerTest, WithTheLoadingScreenEntryItCoversTheChangeAndReportsItsTime)
{
    AddScene("Map");
    Start();
    FixedDownload bundle(4096);
    m_tracker->Add(bundle);
    // A download that is finished and removed must still count: its 4096 bytes are expected in the
    // telemetry below.
    m_tracker->Remove(bundle);
    bool covered = false;
    SceneLoadData request("Map", true);
    request.OnLoadingSceneLoaded = [&covered]
    {
        covered = true;
    };
    m_manager.Load(request);
    // Start has already loaded the loading screen, so it is shown inside Load, before any frame
    // runs.
    EXPECT_TRUE(covered);
    EXPECT_TRUE(Root("LoadingScreen")->ActiveSelf());
    EXPECT_EQ(m_runtime->UnusedAssetSweeps(), 1);
    Frames(2);
    EXPECT_EQ(m_manager.CurrentSceneNames(), (std::vector<std::string>{"LoadingScreen", "Map"}));
    m_manager.HideLoadingScreen();
    ASSERT_EQ(LoadingTimes.size(), 1u);
    EXPECT_EQ(LoadingTimes[0].SceneToLoad, "Map");
    // Shown in Load and hidden two frames later: 2 times 0.5 s.
    EXPECT_FLOAT_EQ(LoadingTimes[0].TimeSpentWithSceneActive, 1.0f);
    EXPECT_EQ(LoadingTimes[0].BytesDownloadedBeforeScene, 4096);
    m_manager.HideLoadingScreen(); // not current: nothing
    EXPECT_EQ(LoadingTimes.size(), 1u);
}

TEST_F(SceneManagerTest, WithoutADownloadTrackerTheLoadingScreenCountsNoBytesBeforeIt)
{
    AddScene("Map");
    Start();
    // Empties the singleton until the end of the test. The time must still be sent, with 0 bytes.
    const auto noTracker = Core::Singleton<Content::IDownloadTracker>::Temp(nullptr);
    m_manager.Load(SceneLoadData("Map", true));
    Frames(2);
    m_manager.HideLoadingScreen();
    ASSERT_EQ(LoadingTimes.size(), 1u);
    EXPECT_EQ(LoadingTimes[0].SceneToLoad, "Map");
    EXPECT_EQ(LoadingTimes[0].BytesDownloadedBeforeScene, 0);
}

TEST_F(SceneManagerTest, WithoutTheLoadingScreenEntryItLoadsItAsContentFirst)
{
    AddScene("Map");
    // A single frame in place of Start, so Boot is loaded but the manager has no entry for the
    // loading screen. The request then has to load that first and Map after it, which is why four
    // frames follow.
    Frame();
    bool loaded = false;
    m_manager.Load(SceneLoadData("Map", true, [&loaded] { loaded = true; }));
    Frames(4);
    EXPECT_TRUE(loaded);
    EXPECT_EQ(m_manager.CurrentSceneNames(), (std::vector<std::string>{"LoadingScreen", "Map"}));
    EXPECT_EQ(m_runtime->LightProbeRebuilds(), 2); // after the loading screen and after the scene
}

TEST_F(SceneManagerTest, ALoadingScreenEntrySpelledOtherwiseIsUsedWithAWarning)
{
    AddScene("Map");
    Frame();
    // Creates the entry as "loadingscreen". The request finds it without regard to case, and the
    // list of current scenes keeps that spelling.
    m_manager.LoadSceneAdditively("LoadingScreen"); // built in, under the lower-case name
    Frame();
    bool covered = false;
    SceneLoadData request("Map", true);
    request.OnLoadingSceneLoaded = [&covered]
    {
        covered = true;
    };
    m_manager.Load(request);
    EXPECT_TRUE(covered); // the entry serves at once; no content load of the loading screen
    Frames(2);
    EXPECT_EQ(m_manager.CurrentSceneNames(), (std::vector<std::string>{"loadingscreen", "Map"}));
}

TEST_F(SceneManagerTest, AnAssetListIsTiedToTheFirstSceneAndGoesWithItsFullRetirement)
{
    // A cost of 50 makes Map retire in full, which is what lets go of the list tied to it. Hud, at
    // 10, would be kept.
    AddScene("Map", 50);
    AddScene("Hud");
    AddScene("Other");
    constexpr const char* kIcon = "00000000000000000000000000000007";
    m_runtime->Content().Register(kIcon, std::make_shared<Engine::Sprite>("Icon"));
    Content::AssetLoader loader(m_runtime->Content());
    Start();
    auto list = loader.CreateList();
    list->AddAsset(Content::AssetReference{kIcon, {}});
    bool loaded = false;
    m_manager.Load(SceneLoadData(
        std::vector<std::string>{"Map", "Hud"}, false, [&loaded] { loaded = true; }, list));
    // The list counts as one more task besides the scenes, so the completion action waits for the
    // assets too.
    EXPECT_EQ(m_manager.BusyCount(), 3); // two scenes and the list
    Frames(2);
    EXPECT_TRUE(loaded);
    EXPECT_FALSE(m_manager.IsBusy());
    EXPECT_TRUE(list->IsLoaded());
    EXPECT_NE(list->GetAsset<Engine::Sprite>("Icon"), nullptr);

    // Hud is asked for again and stays; Map, retired with its cost of 50, takes its list with it.
    m_manager.Load(SceneLoadData("Hud", false));
    // No frame is needed here: Hud is current already, so Map is retired before Load returns.
    EXPECT_FALSE(list->IsLoading());
    EXPECT_EQ(m_manager.FindEntry("Map"), nullptr);
    EXPECT_EQ(m_manager.CurrentSceneNames(), std::vector<std::string>{"Hud"});
}

TEST_F(SceneManagerTest, ASecondSceneRootIsLoggedAndIgnored)
{
    AddScene("Map", 10, true, true);
    Start();
    m_manager.Load(SceneLoadData("Map", false));
    Frames(2);
    // The root created first is the one used; the message names both objects so the extra one can
    // be found.
    EXPECT_EQ(m_log.Containing("Scene 'Map' contains secondary ISceneRoot 'MapExtra' next to 'MapRoot'").size(), 1u);
}

TEST_F(SceneManagerTest, RetiringBootSendsItsTimeAndKeepsItsEntry)
{
    Start();
    Frames(2);
    m_manager.UnloadBootScene();
    ASSERT_EQ(SceneTimes.size(), 1u);
    EXPECT_EQ(SceneTimes[0].SceneName, "Boot");
    // Boot is activated in the first Startup call. One frame inside Start and two after it give 3
    // times 0.5 s.
    EXPECT_FLOAT_EQ(SceneTimes[0].TimeSpentWithSceneActive, 1.5f);
    // Retired but not forgotten: the entry remains, found here in lower case, while the scene no
    // longer counts as active.
    EXPECT_NE(m_manager.FindEntry("boot"), nullptr);
    EXPECT_FALSE(m_manager.IsSceneActive("Boot"));
}

TEST_F(SceneManagerTest, ActivatingALoadedSceneTellsItsRootOnce)
{
    Start();
    m_manager.ActivateLoadedScene("Login");
    // Repeating the call sends no second report, and the unknown name after it is ignored.
    m_manager.ActivateLoadedScene("Login");
    m_manager.ActivateLoadedScene("Nowhere");
    EXPECT_TRUE(Root("Login")->ActiveSelf());
    EXPECT_EQ(std::count(Reports.begin(), Reports.end(), "Login activated"), 1);
}

TEST_F(SceneManagerTest, LoadingAdditivelyShowsOneMoreBuiltInSceneOnceAndRetiresNone)
{
    Start();
    // Registered as a builder without a content address, so it can be loaded only as a built-in
    // scene.
    m_runtime->RegisterSceneBuilder("hud", [](Engine::Runtime& runtime, Engine::Scene& scene)
                                    { runtime.CreateObject("hudRoot", &scene).AddComponent<SceneRootDefault>(); });
    Reports.clear();
    m_manager.LoadSceneAdditively("Hud"); // built in, under the lower-case name
    Frame();
    m_manager.LoadSceneAdditively("HUD"); // already active: nothing
    EXPECT_EQ(Reports, std::vector<std::string>{"hud activated"});
    // The new scene joins the current ones at the end; nothing is retired, and the differently
    // cased second request adds no second entry.
    EXPECT_EQ(m_manager.CurrentSceneNames(), (std::vector<std::string>{"Boot", "Login", "LoadingScreen", "hud"}));
    EXPECT_TRUE(m_manager.IsSceneActive("HUD"));
}

TEST_F(SceneManagerTest, ARestartUnloadsAllButBootAndStartsAfresh)
{
    Start();
    m_manager.BeforeShutdown();
    // The engine needs a frame to unload the scenes, so Shutdown answers Again first and Done
    // after that frame.
    EXPECT_EQ(m_manager.Shutdown(0.0f), Core::RepeatCall::Again);
    Frame();
    EXPECT_EQ(m_manager.Shutdown(0.5f), Core::RepeatCall::Done);
    EXPECT_EQ(m_runtime->GetScene("Login"), nullptr);
    EXPECT_EQ(m_runtime->GetScene("LoadingScreen"), nullptr);
    Reports.clear();
    // Boot was not unloaded, so a restart can begin without a frame before it, and Boot is
    // reported as activated anew.
    EXPECT_EQ(m_manager.Startup(0.0f), Core::RepeatCall::Again);
    Frame();
    EXPECT_EQ(m_manager.Startup(0.5f), Core::RepeatCall::Done);
    EXPECT_EQ(m_manager.CurrentSceneNames(), (std::vector<std::string>{"Boot", "Login", "LoadingScreen"}));
    EXPECT_EQ(Reports, std::vector<std::string>{"Boot activated"});
}

TEST_F(SceneManagerTest, AStartWithTheFallbackSceneStillLoadedComesUp)
{
    Start();
    m_manager.BeforeShutdown();
    // Started again before the engine has unloaded the fallback scene.
    EXPECT_EQ(m_manager.Startup(0.0f), Core::RepeatCall::Again);
    Frame();
    EXPECT_EQ(m_manager.Startup(0.5f), Core::RepeatCall::Done);
    EXPECT_NE(m_manager.FindEntry("Login"), nullptr);
}

} // namespace
} // namespace Ruvadi::Boot
