// The UI manager's screen stack: what each push and pop leaves on the stack, which screens it reports closed and
// opened and when, what reaches the trigger bus, the scene loads it asks for, the player experience queue's gate,
// listeners that push or pop inside a push or pop, and the start-up with its colour table, controllers and popups.

#include "ui/framework/manager/UIManager.h"

#include "core/ChList.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/tests/LogCapture.h"
#include "engine/AssetTable.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "engine/TextAsset.h"
#include "engine/ui/Canvas.h"
#include "state/rules/GmtStore.h"
#include "ui/framework/api/EvtPlayerExperienceQueueFinished.h"
#include "ui/framework/api/EvtPlayerExperienceQueueStarted.h"
#include "ui/framework/api/IUIControl.h"
#include "ui/framework/controllers/BaseController.h"
#include "ui/framework/tests/ElementTestKit.h"
#include "ui/framework/tests/ReadableFrameLoop.h"
#include "ui/framework/tests/UIManagerTestKit.h"
#include "ui/screens/api/PopupCameraHelper.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::UI::Framework
{
namespace
{

using Testing::ScreenTemplate;

// A controller class as the controller table lists them: made with its parameterless constructor.
class ShopController final : public BaseController
{
public:
    // Serves both as the id given to the base class and as the key with which the restart test
    // asks the manager for the controller.
    static constexpr const char* kId = "Shop_Controller";
    ShopController() : BaseController(kId) {}
};
using Strings = std::vector<std::string>;

Engine::AppInfo NoFirstScene()
{
    Engine::AppInfo app;
    app.FirstScene.clear();
    return app;
}

class UIManagerTest : public testing::Test
{
protected:
    UIManagerTest()
    {
        // The manager has already been constructed here, as members are made before this body
        // runs, so the templates cannot be taken at its construction. The second argument is the
        // scene name; "environment" contributes no scene of its own, and the true on landing makes
        // it report its opening to the trigger bus.
        m_gmt->SetTemplates({ScreenTemplate("map", "Map"), ScreenTemplate("store", "Store"),
                             ScreenTemplate("vault", "Vault"), ScreenTemplate("roster", "Roster"),
                             ScreenTemplate("landing", "Landing", true), ScreenTemplate("hud", "environment"),
                             ScreenTemplate("q", "Q"), ScreenTemplate("a", "A"), ScreenTemplate("b", "B"),
                             ScreenTemplate("c", "C")});
        m_subscriptions.Move(Core::StaticCh<EvtScreenOpened>::Subscribe(
            [this](const EvtScreenOpened& opened)
            {
                // Noted before the hook runs, so events caused by a push or pop inside the hook
                // come after the one that caused them.
                Events.push_back("open " + opened.ScreenId);
                // Calling an empty std::function throws, so a test that sets no hook must be
                // passed over here.
                if (OnOpened)
                    OnOpened(opened.ScreenId);
            }));
        m_subscriptions.Move(Core::StaticCh<EvtScreenClosed>::Subscribe(
            [this](const EvtScreenClosed& closed)
            {
                Events.push_back("close " + closed.ScreenId);
                if (OnClosed)
                    OnClosed(closed.ScreenId);
            }));
    }

    // A record without scene data and one with an empty scene list are distinct inputs, hence the
    // optional. With nullopt the manager has to supply the scene data itself.
    static std::shared_ptr<UIScreenData> Record(std::string id, bool addToHistory = true,
                                                std::optional<Boot::SceneLoadData> scenes = std::nullopt,
                                                bool isPlayerExperienceQueue = false)
    {
        return std::make_shared<UIScreenData>(std::move(id), UIScreenData::ContextMap{}, addToHistory,
                                              std::move(scenes), isPlayerExperienceQueue, "");
    }
    // Pushes a new record ("id!" without history) and lets its scenes load.
    void Open(const std::string& step)
    {
        // Needs a non-empty step, since back() is read unconditionally. "vault!" gives the id
        // vault without history, "vault" the same id with it.
        const bool addToHistory = step.back() != '!';
        m_ui->Push(Record(addToHistory ? step : step.substr(0, step.size() - 1), addToHistory));
        // Completes the pending loads, which is when the opening is reported. Tests that look at
        // the time between push and load call Push directly instead of this helper.
        m_scenes->FinishAll();
    }
    void PopAndLoad(bool isPlayerExperienceQueue = false)
    {
        m_ui->Pop(isPlayerExperienceQueue);
        m_scenes->FinishAll();
    }
    // The screen ids the trigger bus was told of, as "open ID" and "close ID".
    [[nodiscard]] Strings Triggers() const
    {
        // Screen triggers are picked out by their oneof case before the matching accessor is used;
        // activations of other kinds are skipped, so they do not count against the expected list.
        Strings seen;
        for (const auto& trigger : m_triggers->Activated)
        {
            if (trigger.TriggerTypeCase() == Protos::Common::TriggerProto::TriggerTypeOneofCase::ScreenOpenTrigger)
                seen.push_back("open " + trigger.ScreenOpenTrigger().RefSciScreenInfoId);
            else if (trigger.TriggerTypeCase() ==
                     Protos::Common::TriggerProto::TriggerTypeOneofCase::ScreenCloseTrigger)
                seen.push_back("close " + trigger.ScreenCloseTrigger().RefSciScreenInfoId);
        }
        return seen;
    }
    // Clears what was recorded, not the manager: the stack stays as it is. Tutorial counts,
    // telemetry and the captured log are also kept, so tests that count those must reset them or
    // allow for earlier steps.
    void Forget()
    {
        Events.clear();
        m_triggers->Activated.clear();
        m_scenes->Requests.clear();
    }

    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    std::shared_ptr<Engine::Runtime> m_runtime =
        std::make_shared<Engine::Runtime>(m_clock, NoFirstScene(), Engine::DeviceInfo{});
    Core::Singleton<Engine::Runtime>::Restore m_runtimeSwap = Core::Singleton<Engine::Runtime>::Temp(m_runtime);
    std::shared_ptr<Testing::ReadableFrameLoop> m_loop = std::make_shared<Testing::ReadableFrameLoop>();
    Core::Singleton<Core::IUpdateManager>::Restore m_loopSwap = Core::Singleton<Core::IUpdateManager>::Temp(m_loop);
    std::shared_ptr<State::Rules::GmtStore> m_gmt = std::make_shared<State::Rules::GmtStore>();
    Core::Singleton<State::IGmtManager>::Restore m_gmtSwap = Core::Singleton<State::IGmtManager>::Temp(m_gmt);
    std::shared_ptr<Testing::ScriptedScenes> m_scenes = std::make_shared<Testing::ScriptedScenes>();
    Core::Singleton<Boot::ISceneManager>::Restore m_scenesSwap = Core::Singleton<Boot::ISceneManager>::Temp(m_scenes);
    std::shared_ptr<Testing::RecordingTriggers> m_triggers = std::make_shared<Testing::RecordingTriggers>();
    Core::Singleton<State::Rules::ITriggerManager>::Restore m_triggersSwap =
        Core::Singleton<State::Rules::ITriggerManager>::Temp(m_triggers);
    std::shared_ptr<Testing::RecordingTutorials> m_tutorials = std::make_shared<Testing::RecordingTutorials>();
    Core::Singleton<Progression::ITutorialManager>::Restore m_tutorialsSwap =
        Core::Singleton<Progression::ITutorialManager>::Temp(m_tutorials);
    std::shared_ptr<Testing::RecordingInterruptions> m_interruptions =
        std::make_shared<Testing::RecordingInterruptions>();
    Core::Singleton<State::Rules::IInterruptManager>::Restore m_interruptionsSwap =
        Core::Singleton<State::Rules::IInterruptManager>::Temp(m_interruptions);
    std::shared_ptr<Testing::ScreenTelemetry> m_telemetry = std::make_shared<Testing::ScreenTelemetry>();
    Core::Singleton<Telemetry::IRuvadiTelemetry>::Restore m_telemetrySwap =
        Core::Singleton<Telemetry::IRuvadiTelemetry>::Temp(m_telemetry);
    std::shared_ptr<Testing::RecordingPopups> m_popups = std::make_shared<Testing::RecordingPopups>();
    Core::Singleton<Framework::IPopupManager>::Restore m_popupsSwap =
        Core::Singleton<Framework::IPopupManager>::Temp(m_popups);

    // Starts before the manager is made, so messages from its construction are captured too.
    Core::Testing::LogCapture m_log;
    Strings Events;
    // Run inside the manager's own push, pop or load completion, which is how the listener tests
    // re-enter it. Left empty, the events are only noted.
    std::function<void(const std::string&)> OnOpened;
    std::function<void(const std::string&)> OnClosed;
    std::unique_ptr<UIManager> m_ui = std::make_unique<UIManager>(UIManager::Options{});
    Core::ChList m_subscriptions; // ends before the manager goes
};

// --- The screen table: one operation on a prepared stack, every load completed.

struct TableCase
{
    const char* Name;
    Strings Before;        // opened in order ("id!": without history)
    // The word pop is reserved here, so no screen in these rows may have that id. Other text goes
    // through Open, where a trailing "!" has its usual meaning.
    const char* Operation; // "pop" or a screen id to push
    Strings Stack;
    Strings Events; // of the operation alone, in order
};

class ScreenTable : public UIManagerTest, public testing::WithParamInterface<TableCase>
{
};

TEST_P(ScreenTable, LeavesTheStackAndReportsTheScreensAsTheTableSays)
{
    const TableCase& row = GetParam();
    for (const std::string& step : row.Before)
        Open(step);
    // Drops the events of the preparation, so that the row's lists speak only of the one
    // operation.
    Forget();

    // Converted to std::string because comparing two char pointers would compare addresses, not
    // text.
    if (std::string(row.Operation) == "pop")
        PopAndLoad();
    else
        Open(row.Operation);

    EXPECT_EQ(m_ui->ScreenIds(), row.Stack);
    EXPECT_EQ(Events, row.Events);
    // Every close reaches the trigger bus; none of these screens reports its opening there.
    Strings closes;
    // The expected triggers are derived from the row's own events by keeping the closes. For
    // {"close c", "close b", "open a"} the bus must have been told "close c" and "close b", in
    // that order.
    for (const std::string& event : row.Events)
        if (event.starts_with("close "))
            closes.push_back(event);
    EXPECT_EQ(Triggers(), closes);
    EXPECT_EQ(m_scenes->PendingCount(), 0u);
}

// Pushing an id already on the stack drops what lies above it, and its old record is not reported
// closed. A pop reopens the nearest screen with history, passing over "b!" on the way to a. When
// the top itself has no history, the screen below goes as well: {"q", "a", "b!"} leaves {"q"}. An
// emptied stack falls back to the home screen, map.
INSTANTIATE_TEST_SUITE_P(
    Rows, ScreenTable,
    testing::Values(
        TableCase{"PushOnEmpty", {}, "b", {"b"}, {"open b"}},
        TableCase{"PushNew", {"a"}, "b", {"a", "b"}, {"close a", "open b"}},
        TableCase{"PushOneInTheMiddle", {"a", "b", "c"}, "b", {"a", "b"}, {"close c", "open b"}},
        TableCase{"PushTheBottomOne", {"map", "store"}, "map", {"map"}, {"close store", "open map"}},
        TableCase{"PushTheCurrentOneAgain", {"a"}, "a", {"a"}, {"open a"}},
        TableCase{"PopTwo", {"a", "b"}, "pop", {"a"}, {"close b", "open a"}},
        TableCase{"PopPastAHistorylessOne", {"a", "b!", "c"}, "pop", {"a"}, {"close c", "close b", "open a"}},
        TableCase{"PopAHistorylessTop", {"a", "b!"}, "pop", {"map"}, {"close b", "close a", "open map"}},
        TableCase{"PopAHistorylessTopDown", {"q", "a", "b!"}, "pop", {"q"}, {"close b", "close a", "open q"}},
        TableCase{"PopTheLast", {"a"}, "pop", {"map"}, {"close a", "open map"}},
        TableCase{"PopNone", {}, "pop", {"map"}, {"open map"}}),
    [](const testing::TestParamInfo<TableCase>& info) { return std::string(info.param.Name); });

TEST_F(UIManagerTest, WithoutALoadingScreenThePreviousScreenClosesOnlyOnceTheNewOnesScenesAreUp)
{
    Open("a");
    Forget();
    // Pushed directly, without Open, so the load is still pending for the next two checks.
    m_ui->Push(Record("b"));
    EXPECT_TRUE(Events.empty());
    EXPECT_EQ(m_ui->ScreenIds(), (Strings{"a", "b"})); // on the stack at once
    m_scenes->FinishAll();
    EXPECT_EQ(Events, (Strings{"close a", "open b"}));
}

TEST_F(UIManagerTest, WithALoadingScreenThePreviousScreenClosesBeforeTheLoadingBegins)
{
    Open("a");
    Forget();
    // The empty scene list with true asks for the loading screen alone. That flag is the one
    // difference from the preceding test, and it moves the close of a from the end of the load to
    // the push itself.
    m_ui->Push(Record("b", true, Boot::SceneLoadData(std::vector<std::string>{}, true)));
    EXPECT_EQ(Events, Strings{"close a"});
    // Fatal on purpose: the next line indexes the first request.
    ASSERT_EQ(m_scenes->Requests.size(), 1u);
    EXPECT_TRUE(m_scenes->Requests[0].ShowLoadingScreen);
    m_scenes->FinishAll();
    EXPECT_EQ(Events, (Strings{"close a", "open b"}));
}

// Neither record asks for a loading screen, yet store is closed inside the push, because it lies
// above the map record being replaced. Compare the plain push, where the close of the previous
// screen waits for the load.
TEST_F(UIManagerTest, ReplacingAScreenSendsNoCloseForTheOldRecordAndKeepsTheNewObject)
{
    Open("map");
    Open("store");
    Forget();
    const auto fresh = Record("map");
    m_ui->Push(fresh);
    EXPECT_EQ(Events, Strings{"close store"}); // at once, before any loading
    m_scenes->FinishAll();
    EXPECT_EQ(Events, (Strings{"close store", "open map"}));
    // Compared by pointer: both records have the id map, so equal ids would not show that the old
    // object has been dropped for the new one.
    EXPECT_EQ(m_ui->CurrScreen(), fresh);
}

TEST_F(UIManagerTest, APopLoadsTheScreenBelowAgainWithTheStepOfItsFirstPush)
{
    // The step of a record re-pushed from the history is the one of its first push: it closes the screen that was
    // the previous one then, even when that one is not open now.
    Open("map");
    // This push fixes map as the screen before store. When the later pop brings store back, that
    // first step runs again and closes map a second time, which explains the middle event expected
    // below.
    Open("store");
    Open("roster");
    Forget();
    // The three opens above have already raised this count and Forget does not touch it, so it is
    // set back by hand before the pop is measured.
    m_tutorials->Clears = 0;
    PopAndLoad();
    EXPECT_EQ(m_ui->ScreenIds(), (Strings{"map", "store"}));
    EXPECT_EQ(Events, (Strings{"close roster", "close map", "open store"}));
    // Such a re-push neither ends the interruption nor clears the tutorial.
    EXPECT_EQ(m_tutorials->Clears, 0);
    // Only the screen that is shown again has its scene loaded; map, though still on the stack,
    // asks for nothing.
    ASSERT_EQ(m_scenes->Requests.size(), 1u);
    EXPECT_EQ(m_scenes->Requests[0].SceneNames, Strings{"Store"});
}

TEST_F(UIManagerTest, TheDefaultHomeRecordOpensOncePerLoadHoweverOftenAPopFindsTheStackEmpty)
{
    // Several rounds are needed because the home record is one reused object: an open handler
    // added at each push would pile up, and a single round would not show it.
    for (int round = 1; round <= 3; ++round)
    {
        PopAndLoad(); // on an empty stack: the home record
        Open("a!");   // gone again at the next pop, with the home record under it
        PopAndLoad();
    }
    Forget();
    PopAndLoad(); // the stack holds the home record: it is re-pushed from the history
    PopAndLoad();
    // Counts only the last two pops, as Forget ran just before them. One open for each gives 2;
    // handlers left over from the three rounds would push the number higher.
    const auto opens = std::count(Events.begin(), Events.end(), "open map");
    EXPECT_EQ(opens, 2);
    // Looks at the cause directly: however often the record was pushed, exactly one completion
    // handler hangs on its scene data.
    EXPECT_EQ(m_ui->DefaultHomeScreen()->SceneLoadData()->OnLoaded.Count(), 1u);
    EXPECT_EQ(m_ui->ScreenIds(), Strings{"map"});
}

TEST_F(UIManagerTest, TheDoneWhenRoadOfTheScreensScript)
{
    Open("map");
    Forget();
    Open("store");
    Open("vault!");
    // vault was pushed without history, so this pop takes store away with it and lands on map.
    // That is why "close store" occurs twice below: once when vault covered it and once here.
    PopAndLoad();
    EXPECT_EQ(m_ui->ScreenIds(), Strings{"map"});
    // Pushing the screen that is already on top closes nothing and only reports the opening again,
    // which is the second "open map" at the end of the list.
    Open("map"); // its scene is up: the open comes inside the push
    EXPECT_EQ(Events, (Strings{"close map", "open store", "close store", "open vault", "close vault", "close store",
                               "open map", "open map"}));
    EXPECT_EQ(m_ui->ScreenIds(), Strings{"map"});
    EXPECT_TRUE(m_ui->IgnoredScreenIds().empty());
}

// --- Scenes, triggers, tutorials and telemetry

struct SceneListCase
{
    const char* Name;
    const char* ScreenId;
    Strings Given; // the caller's scene list; empty: no scene-load data at all
    Strings Asked;
};

class SceneLists : public UIManagerTest, public testing::WithParamInterface<SceneListCase>
{
};

TEST_P(SceneLists, TheScreensOwnSceneComesFirstUnlessItIsListedOrNamesNone)
{
    const SceneListCase& row = GetParam();
    std::optional<Boot::SceneLoadData> data;
    // Filled only for a non-empty list, so the empty rows test a record with no scene data at all
    // and not one with an empty list.
    if (!row.Given.empty())
        data.emplace(row.Given, false);
    // Kept in a variable because the scene list is read back from this same object after the push.
    const auto record = Record(row.ScreenId, true, std::move(data));
    m_ui->Push(record);
    ASSERT_EQ(m_scenes->Requests.size(), 1u);
    EXPECT_EQ(m_scenes->Requests[0].SceneNames, row.Asked);
    // The record itself holds the list (the manager fills in its record, it does not copy it).
    EXPECT_EQ(record->SceneLoadData()->SceneNames, row.Asked);
}

// The screen's own scene is put in front: {"Extra"} becomes {"Store", "Extra"}. When it is listed
// already the caller's order stands and nothing is added twice. The hud template has "environment"
// for its scene name and adds nothing, so without data its request is empty.
INSTANTIATE_TEST_SUITE_P(
    Lists, SceneLists,
    testing::Values(SceneListCase{"NoData", "store", {}, {"Store"}},
                    SceneListCase{"OthersGiven", "store", {"Extra"}, {"Store", "Extra"}},
                    SceneListCase{"AlreadyListed", "store", {"Extra", "Store"}, {"Extra", "Store"}},
                    SceneListCase{"EnvironmentNoData", "hud", {}, {}},
                    SceneListCase{"EnvironmentGiven", "hud", {"Extra"}, {"Extra"}}),
    [](const testing::TestParamInfo<SceneListCase>& info) { return std::string(info.param.Name); });

TEST_F(UIManagerTest, OnlyAScreenThatAsksForItReportsItsOpeningToTheTriggerBusWithItsContext)
{
    Protos::Gmt::ScreenUIContextualData mission;
    mission.SetStringData("m7");
    auto landing = std::make_shared<UIScreenData>("landing", UIScreenData::ContextMap{{"mission", mission}}, true,
                                                  std::nullopt, false, "");
    // Pushed by hand because Open makes records with an empty context, and the context is what
    // this test follows.
    m_ui->Push(landing);
    m_scenes->FinishAll();
    Open("store");
    // Opening store closes landing. The opening of store itself is missing from the list since its
    // template does not ask for the report, while closes are sent regardless.
    EXPECT_EQ(Triggers(), (Strings{"open landing", "close landing"}));
    const auto& open = m_triggers->Activated[0].ScreenOpenTrigger();
    // Checked fatally before Get() and the lookups in the context are used.
    ASSERT_TRUE(open.Context.HasValue());
    ASSERT_NE(open.Context.Get().Data.Find("mission"), nullptr);
    EXPECT_EQ(open.Context.Get().Data.Find("mission")->StringData(), "m7");
    // The close carries the same context as the opening, so whoever listens for the close can
    // still tell which mission the screen belonged to.
    ASSERT_NE(m_triggers->Activated[1].ScreenCloseTrigger().Context.Get().Data.Find("mission"), nullptr);
}

TEST_F(UIManagerTest, ANewPushEndsTheTutorialsInterruptionAndClearsTheTutorialBeforeItsCallerActionsRun)
{
    m_tutorials->Current = "tut_7";
    Strings order;
    // The caller's action travels in the scene data and runs when the load completes. It appends
    // to the same list as the opening event, so the list shows which came first.
    Boot::SceneLoadData data(std::vector<std::string>{}, false, [&order] { order.push_back("caller"); });
    OnOpened = [&order](const std::string& id)
    {
        order.push_back("open " + id);
    };
    m_ui->Push(Record("store", true, std::move(data)));
    // Checked while the load is still pending: the interruption is ended and the tutorial cleared
    // by the push itself, ahead of anything the completion runs.
    EXPECT_EQ(m_interruptions->ForcedEnds, Strings{"tut_7"});
    EXPECT_EQ(m_tutorials->Clears, 1);
    m_scenes->FinishAll();
    EXPECT_EQ(order, (Strings{"caller", "open store"}));

    // Without a running tutorial no interruption is ended: there is no id to end.
    m_tutorials->Current.reset();
    Open("vault");
    EXPECT_EQ(m_interruptions->ForcedEnds, Strings{"tut_7"});
    // Clearing does not depend on a running tutorial: the count goes from 1 to 2, while the list
    // of ended interruptions stays as it was.
    EXPECT_EQ(m_tutorials->Clears, 2);
}

TEST_F(UIManagerTest, EveryPushIsRecordedInTheTelemetryAlsoOneThatIsRefused)
{
    m_ui->Push(Record("store", true, Boot::SceneLoadData(std::vector<std::string>{"Extra"}, true)));
    m_ui->Push(Record("nope"));
    // With the gate up, the plain push of vault that follows is refused. Together with the unknown
    // id nope, that gives two different kinds of refusal, both still recorded.
    Core::StaticCh<EvtPlayerExperienceQueueStarted>::Send({});
    m_ui->Push(Record("vault"));
    ASSERT_EQ(m_telemetry->Screens.size(), 3u);
    EXPECT_EQ(m_telemetry->Screens[0].ScreenId, "store");
    // The manager later puts Store in front of this list. Seeing Extra alone therefore shows that
    // the telemetry is written before the record is completed.
    EXPECT_EQ(m_telemetry->Screens[0].SceneNames, Strings{"Extra"}); // as the caller gave it, before the push
    EXPECT_TRUE(m_telemetry->Screens[0].ShowLoadingScreen);
    EXPECT_EQ(m_telemetry->Screens[1].ScreenId, "nope");
    EXPECT_EQ(m_telemetry->Screens[2].ScreenId, "vault");
    EXPECT_TRUE(m_telemetry->Screens[2].SceneNames.empty());
    EXPECT_FALSE(m_telemetry->Screens[2].ShowLoadingScreen);
}

TEST_F(UIManagerTest, AnUnknownScreenOrAnAbsentRecordChangesNothing)
{
    Open("map");
    Forget();
    m_ui->Push(Record("nope"));
    m_ui->Push(nullptr);
    EXPECT_EQ(m_ui->ScreenIds(), Strings{"map"});
    EXPECT_TRUE(m_scenes->Requests.empty());
    EXPECT_TRUE(Events.empty());
    // The unknown id is reported once, with the id between hyphens; the null record is passed over
    // without changing the stack or asking for a load.
    EXPECT_EQ(m_log.Containing("Screen with id -nope- could not be found.").size(), 1u);
}

// An empty stack gives a record with an empty id, not null, so a caller may read the id without
// first asking whether a screen is open.
TEST_F(UIManagerTest, TheCurrentScreenOfAnEmptyStackIsTheEmptyRecord)
{
    const auto current = m_ui->CurrScreen();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->ScreenId(), "");
    Open("store");
    EXPECT_EQ(m_ui->CurrScreen()->ScreenId(), "store");
}

// --- The player experience queue

TEST_F(UIManagerTest, WhileAQueueRunsOnlyItsOwnPushesAndPopsTakeEffect)
{
    Open("map");
    // The gate is worked by broadcast events: the manager listens for the start and the finish and
    // needs no direct call.
    Core::StaticCh<EvtPlayerExperienceQueueStarted>::Send({});
    ASSERT_TRUE(m_ui->IsRunningPlayerExperienceQueue());
    Forget();
    m_ui->Push(Record("store"));
    // Neither of these two calls belongs to the queue, so both are dropped, not postponed: store
    // is absent from the stack even after the loads are completed.
    PopAndLoad(false);
    EXPECT_EQ(m_ui->ScreenIds(), Strings{"map"});
    EXPECT_TRUE(Events.empty());

    m_ui->Push(Record("store", true, std::nullopt, true));
    m_scenes->FinishAll();
    EXPECT_EQ(m_ui->ScreenIds(), (Strings{"map", "store"}));

    // The queue's pop closes its screen; the record below is not the queue's, so its push is refused.
    Forget();
    // Going back normally means pushing the record below again. That push meets the gate too, and
    // map was pushed outside the queue, so store closes but no "open map" follows; map simply
    // remains on the stack.
    PopAndLoad(true);
    EXPECT_EQ(Events, Strings{"close store"});
    EXPECT_EQ(m_ui->ScreenIds(), Strings{"map"});

    Core::StaticCh<EvtPlayerExperienceQueueFinished>::Send({});
    // A plain push works again as soon as the queue has finished, on top of the stack the queue
    // left behind.
    Open("vault");
    EXPECT_EQ(m_ui->ScreenIds(), (Strings{"map", "vault"}));
}

// --- Listeners that push or pop inside a push or pop

TEST_F(UIManagerTest, AListenerThatPushesWhileAPushClosesScreensHasItsScreenClosedTooOnTheWayDown)
{
    Open("a");
    Open("b");
    Open("c");
    Forget();
    OnClosed = [this](const std::string& id)
    {
        // The guard on c matters: the close of q comes through this same hook and must not push
        // another screen.
        if (id == "c")
            m_ui->Push(Record("q"));
    };
    // The stack is a, b, c. Closing c lets the listener put q on top, so the push has to keep
    // closing until b is reached and cannot rely on a list of screens taken at the start.
    m_ui->Push(Record("b"));
    OnClosed = nullptr;
    m_scenes->FinishAll();
    EXPECT_EQ(m_ui->ScreenIds(), (Strings{"a", "b"}));
    // The screen pushed on the way down is closed on the way down too; gone from every stack before its scenes
    // were up, it is not reported open afterwards.
    EXPECT_EQ(Events, (Strings{"close c", "close q", "open b"}));
}

TEST_F(UIManagerTest, AListenerThatPopsWhenAScreenOpensGoesBackInsideTheCompletion)
{
    Open("map");
    Forget();
    OnOpened = [this](const std::string& id)
    {
        // Limited to store, because the pop reports the opening of map through this same hook and
        // would otherwise pop again.
        if (id == "store")
            m_ui->Pop(false);
    };
    // The opening is reported while the load is completing, so the pop runs inside that
    // completion. By the time this returns the way back to map is complete too, as the last event
    // shows.
    Open("store");
    EXPECT_EQ(m_ui->ScreenIds(), Strings{"map"});
    EXPECT_EQ(Events, (Strings{"close map", "open store", "close store", "open map"}));
}

TEST_F(UIManagerTest, AListenerThatPopsEveryScreenAsItClosesEmptiesTheStackWithoutStaleRecords)
{
    Open("a");
    Open("b");
    Open("c");
    Forget();
    int pops = 0;
    OnClosed = [this, &pops](const std::string&)
    {
        // Two nested pops at most. Each pop closes screens and so comes back into this hook; the
        // count puts an end to that.
        if (++pops <= 2)
            m_ui->Pop(false);
    };
    m_ui->Push(Record("a"));
    OnClosed = nullptr;
    m_scenes->FinishAll();
    // Whatever order the nested pops took, no record is left twice and the manager ends on a screen.
    const Strings stack = m_ui->ScreenIds();
    // Fatal because back() on an empty vector is undefined.
    ASSERT_FALSE(stack.empty());
    // A set drops duplicates, so equal sizes mean that no id is on the stack twice. The exact
    // order of the nested closes is deliberately left unchecked.
    EXPECT_EQ(std::set<std::string>(stack.begin(), stack.end()).size(), stack.size());
    EXPECT_EQ(stack.back(), "a");
}

// --- The feature shown

struct FeatureCase
{
    const char* Name;
    State::FeatureState Override;
    const char* Top; // empty: an empty stack
    State::FeatureState Expected;
};

class Features : public UIManagerTest, public testing::WithParamInterface<FeatureCase>
{
};

TEST_P(Features, TheOverrideWinsOtherwiseTheTopScreenTells)
{
    const FeatureCase& row = GetParam();
    // The fixture's own table has no campaignlist, so the templates are set anew before anything
    // is opened.
    m_gmt->SetTemplates({ScreenTemplate("roster", "Roster"), ScreenTemplate("campaignlist", "Campaigns"),
                         ScreenTemplate("store", "Store")});
    // An empty id must not reach Open, which reads the last character of its argument.
    if (*row.Top != '\0')
        Open(row.Top);
    m_ui->SetCurrentFeature(row.Override);
    EXPECT_EQ(m_ui->GetCurrentFeature(), row.Expected);
}

// FeatureState::None as the override means that there is none. In the first row roster is on top
// and would give Roster, so the result Cinematic can only come from the override.
INSTANTIATE_TEST_SUITE_P(
    Cases, Features,
    testing::Values(FeatureCase{"Override", State::FeatureState::Cinematic, "roster", State::FeatureState::Cinematic},
                    FeatureCase{"Roster", State::FeatureState::None, "roster", State::FeatureState::Roster},
                    FeatureCase{"CampaignList", State::FeatureState::None, "campaignlist",
                                State::FeatureState::Campaign},
                    FeatureCase{"NoFeature", State::FeatureState::None, "store", State::FeatureState::None},
                    FeatureCase{"EmptyStack", State::FeatureState::None, "", State::FeatureState::None}),
    [](const testing::TestParamInfo<FeatureCase>& info) { return std::string(info.param.Name); });

// --- Start-up, shut-down and restart

// A view control inside a popup: notes its registrations and its disposal in the test's list; it may refuse its
// registration, as a control the UI manager holds already with a record does.
class PopupControl final : public Engine::Component, public IUIControl
{
public:
    explicit PopupControl(std::shared_ptr<Strings> log, bool refuse = false) : m_log(std::move(log)), m_refuse(refuse)
    {
    }

    // Leaves a mark in the shared list, so a test can still read it after the control itself has
    // been destroyed with its popup.
    void Dispose() override { m_log->push_back("dispose"); }
    [[nodiscard]] std::string OriginalId() override { return "btn_close"; }
    [[nodiscard]] std::string Id() const override { return "btn_close"; }
    void SetId(std::string) override {}
    [[nodiscard]] UIControlType UIType() const override { return UIControlType::Default; }
    Core::Result<void> Register(bool registerFromList) override
    {
        // Noted before the refusal is decided, so a refused attempt leaves its mark as well. The
        // text tells the two values of the flag apart; the start-up tests expect plain "register".
        m_log->push_back(registerFromList ? "register from list" : "register");
        if (m_refuse)
            return Core::Result<void>::Fail(Core::ErrorCode::InvalidInput, "btn_close is registered already");
        return Core::Result<void>::Ok();
    }
    void Unregister() override {}
    [[nodiscard]] bool IsRegistered() const override { return false; }
    void OverrideSetEnabled(bool, bool, bool, const std::string&) override {}
    void OverrideSetActive(bool, bool) override {}

protected:
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override
    {
        // The copy shares the log pointer, so a clone writes into the same list as the control it
        // was made from, and it keeps the refusal.
        return std::make_shared<PopupControl>(m_log, m_refuse);
    }

private:
    std::shared_ptr<Strings> m_log;
    bool m_refuse = false;
};

class Startup : public UIManagerTest
{
protected:
    Startup()
    {
        auto& content = m_runtime->Content();
        // The colour is in RRGGBBAA order: FF, 00, 00 and 80 are read as red 1, green 0, blue 0
        // and alpha 128/255.
        content.Register("color_config",
                         std::make_shared<Engine::TextAsset>("color_config", R"({"TabSelected": "#FF000080"})"));
        content.Register("ui_missing_sprite_indicator", std::make_shared<Engine::Sprite>("missing"));
    }
    // The popup templates, all but the missing one.
    void AddPopups(std::string_view missing = {}, bool controlRefuses = false)
    {
        auto& content = m_runtime->Content();
        for (const std::string_view id : UIManager::PopupPrefabIds)
            if (id != missing)
                content.Register(
                    std::string(id),
                    [id, log = m_popupControlLog, controlRefuses](Engine::Runtime& runtime) -> Engine::GameObject&
                    {
                        // Registering only stores the function; the object is made when it is
                        // called. The lambda holds its own share of the log, and the id is a view
                        // into the manager's static list.
                        auto& popup = runtime.CreateObject(std::string(id));
                        popup.AddComponent<Engine::Canvas>();
                        // Only this popup gets a camera helper, which is why the start-up test
                        // expects exactly one helper at the popup manager.
                        if (id == "prefab_popup")
                            popup.AddComponent<Screens::PopupCameraHelper>();
                        if (id == "prefab_reward")
                        {
                            // Deep in an inactive branch: registered and disposed all the same.
                            auto& button = runtime.CreateObject("button");
                            button.GetTransform().SetParent(&popup.GetTransform());
                            button.SetActive(false);
                            button.AddComponent<PopupControl>(log, controlRefuses);
                        }
                        // Handed over inactive, and start-up is expected to leave it so: the
                        // popups exist afterwards but none is shown.
                        popup.SetActive(false);
                        return popup;
                    });
    }
    // Frames, each with a start-up call, until start-up is done; how many calls it took.
    int StartUp(UIManager& ui, int limit = 50)
    {
        // Returns the moment start-up reports Done, without running a further frame. Popups still
        // on their way are therefore not made yet when this returns. If Done never comes, the
        // result equals the limit.
        int calls = 0;
        float delta = 0;
        while (calls < limit)
        {
            ++calls;
            if (ui.Startup(delta) == Core::RepeatCall::Done)
                return calls;
            // The first call gets a delta of zero, as no frame has passed; later ones get a
            // thirtieth of a second.
            delta = 1.0f / 30;
            m_runtime->Tick();
            m_loop->Frame();
        }
        return calls;
    }
    std::shared_ptr<Strings> m_popupControlLog = std::make_shared<Strings>();

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            m_runtime->Tick();
            m_loop->Frame();
        }
    }
};

TEST_F(Startup, WaitsForTheColourTableThenIsDoneWithItAndTheControllersAndPopups)
{
    AddPopups();
    static constexpr std::array kTable{ControllerRegistrar::Of<ShopController>("Test.ShopController")};
    // A manager of the test's own, since the controller table is given through the options at
    // construction and the fixture's manager is made with none.
    UIManager ui(UIManager::Options{.Controllers = kTable});
    EXPECT_EQ(ui.ColorConfig(), nullptr);
    EXPECT_EQ(ui.Startup(0), Core::RepeatCall::Again); // the table loads on a later frame
    // No frame has run since the call above, so the first call in here also gets Again and the
    // count is at least 2.
    EXPECT_GT(StartUp(ui), 1);
    ASSERT_NE(ui.ColorConfig(), nullptr);
    EXPECT_EQ(ui.ColorConfig()->TabSelected, Engine::Color(1, 0, 0, 128.0f / 255));
    EXPECT_EQ(static_cast<const IUIManager&>(ui).ControllerCount(), 1u); // what the screens road prints

    // Start-up does not wait for the popups. A few frames are needed before they exist and can be
    // counted.
    Frames(3);
    EXPECT_EQ(ui.LivePopupCount(), UIManager::PopupPrefabIds.size());
    ASSERT_EQ(m_popups->Helpers.size(), 1u); // only the popup with a camera helper
    for (const std::string_view id : UIManager::PopupPrefabIds)
    {
        Engine::GameObject* popup = m_runtime->Find(id);
        ASSERT_NE(popup, nullptr) << id;
        EXPECT_FALSE(popup->ActiveSelf()) << id;
        EXPECT_EQ(popup->GetScene(), &m_runtime->PersistentScene()) << id; // kept across scene loads
    }
    // The button sits inactive under an inactive popup and is still registered, exactly once. A
    // search limited to active objects would leave this list empty.
    EXPECT_EQ(*m_popupControlLog, Strings{"register"});
    EXPECT_TRUE(m_log.Containing("could not").empty());

    ui.BeforeShutdown();
    ui.Shutdown(1.0f / 30);
    EXPECT_EQ(*m_popupControlLog, (Strings{"register", "dispose"}));
}

TEST_F(Startup, AColourTableThatNeverReportsIsGivenUpAfterTheWaitAndTheDefaultsServe)
{
    m_runtime->Content().SetLoadBehaviour("color_config", Engine::LoadBehaviour::Never());
    UIManager ui(UIManager::Options{.ColorConfigWaitSeconds = 10.0});
    EXPECT_EQ(ui.Startup(0), Core::RepeatCall::Again);
    // The wait is measured on the clock, not by adding up the deltas: 9.5 seconds are still under
    // the limit of 10, and another 0.6 make 10.1 and end it.
    m_clock->Advance(9.5);
    Frames(1);
    EXPECT_EQ(ui.Startup(1.0f / 30), Core::RepeatCall::Again);
    m_clock->Advance(0.6);
    Frames(1);
    EXPECT_EQ(ui.Startup(1.0f / 30), Core::RepeatCall::Done);
    ASSERT_NE(ui.ColorConfig(), nullptr);
    // Compared with a default-made table, so the test holds whatever the default colours are.
    EXPECT_EQ(ui.ColorConfig()->TabSelected, Framework::ColorConfig().TabSelected);
    EXPECT_EQ(m_log.Containing("Color config could not be loaded.").size(), 1u);
}

TEST_F(Startup, AColourTableThatFailsToLoadGivesTheDefaults)
{
    m_runtime->Content().SetLoadBehaviour("color_config", Engine::LoadBehaviour::Fail("gone"));
    UIManager ui(UIManager::Options{});
    StartUp(ui);
    ASSERT_NE(ui.ColorConfig(), nullptr);
    // A load that fails gives the same single message as one that never reports, but here no clock
    // has to be advanced to get there.
    EXPECT_EQ(m_log.Containing("Color config could not be loaded.").size(), 1u);
}

TEST_F(Startup, AMissingPopupTemplateIsFatalForItselfOnly)
{
    AddPopups("prefab_prompt");
    UIManager ui(UIManager::Options{});
    StartUp(ui);
    Frames(3);
    // One of the three templates is absent; the other two popups are made all the same.
    EXPECT_EQ(ui.LivePopupCount(), 2u);
    EXPECT_EQ(m_log.Containing("Prefab with id prefab_prompt could not be instantiated.").size(), 1u);
}

TEST_F(Startup, APopupControlThatRefusesItsRegistrationIsLoggedAndItsPopupStays)
{
    AddPopups({}, /*controlRefuses*/ true);
    UIManager ui(UIManager::Options{});
    StartUp(ui);
    Frames(3);
    EXPECT_EQ(ui.LivePopupCount(), UIManager::PopupPrefabIds.size());
    // A single entry over several frames: the refused registration is not tried again.
    EXPECT_EQ(*m_popupControlLog, Strings{"register"});
    EXPECT_EQ(m_log.Containing("popup prefab_reward: control btn_close not registered: btn_close is registered already")
                  .size(),
              1u);
}

TEST_F(Startup, ARestartKeepsTheControllersAndMakesTheColourTableAndPopupsAnew)
{
    AddPopups();
    static constexpr std::array kTable{ControllerRegistrar::Of<ShopController>("Test.ShopController")};
    UIManager ui(UIManager::Options{.Controllers = kTable});
    StartUp(ui);
    Frames(3);
    // Only the address is kept, to show after the restart that the very same controller object is
    // still registered.
    IController* controller = ui.GetController(ShopController::kId);
    ASSERT_NE(controller, nullptr);
    Open("map");
    Open("store");
    ui.BeforeShutdown();
    EXPECT_EQ(ui.Shutdown(0), Core::RepeatCall::Done);
    // Shutdown is followed by one frame before the popup objects are looked for, which gives the
    // runtime the chance to remove them.
    Frames(1);
    EXPECT_EQ(ui.LivePopupCount(), 0u);
    EXPECT_EQ(m_runtime->Find("prefab_popup"), nullptr);

    // More than one call means that the start-up waited for a load again and did not reuse the
    // table of the first run.
    EXPECT_GT(StartUp(ui), 1); // the colour table loads again
    Frames(3);
    EXPECT_EQ(ui.GetController(ShopController::kId), controller);
    EXPECT_EQ(ui.Registries().ControllerCount(), 1u);
    EXPECT_EQ(ui.LivePopupCount(), UIManager::PopupPrefabIds.size());
}

TEST_F(Startup, AShutdownEmptiesTheStacksAndTheQueueGateAndThePopupsLoadsOfItsStartUpAreGivenUp)
{
    AddPopups();
    Open("map");
    Open("store!");
    Core::StaticCh<EvtPlayerExperienceQueueStarted>::Send({});
    // The helper stops at Done without another frame, so the popup loads are under way but
    // unfinished when the shutdown comes.
    StartUp(*m_ui); // the popups are asked for
    m_ui->BeforeShutdown();
    m_ui->Shutdown(0); // before they are made
    // Three frames are enough for the popups to appear in the other tests, so finding none here
    // means that the late loads were dropped and not merely slow.
    Frames(3);
    EXPECT_TRUE(m_ui->ScreenIds().empty());
    EXPECT_TRUE(m_ui->IgnoredScreenIds().empty());
    EXPECT_FALSE(m_ui->IsRunningPlayerExperienceQueue());
    EXPECT_EQ(m_ui->LivePopupCount(), 0u);
    EXPECT_EQ(m_runtime->Find("prefab_popup"), nullptr);
}

TEST_F(UIManagerTest, PushAndPopWorkBeforeTheFirstStartUp)
{
    // No Startup call precedes this. The pop on the empty stack pushes the home record, and the
    // pointer comparison below shows it is the manager's own record, not a new one with the same
    // id.
    PopAndLoad();
    EXPECT_EQ(m_ui->ScreenIds(), Strings{"map"});
    EXPECT_EQ(Events, Strings{"open map"});
    EXPECT_EQ(m_ui->CurrScreen(), m_ui->DefaultHomeScreen());
}

} // namespace
} // namespace Ruvadi::UI::Framework
