// The map screen's controller over recording doubles of the UI manager, the encounter lookups and manager, the
// communications, popups, newsfeed and StrideLink, with spawn and POI records among the device-side entities and the
// combat templates in a real template store. Channel values stored during a test are cleared after it.

#include "map/screens/MapScreenController.h"

#include "activities/api/EvtRealitySelectClosed.h"
#include "activities/api/EvtRealitySelectOpened.h"
#include "activities/api/MapActivityEvents.h"
#include "activities/api/RiftRescueEvents.h"
#include "boot/EvtSceneUnloaded.h"
#include "boot/services/EvtSystemBackPressed.h"
#include "core/EvtPlayerLogout.h"
#include "core/SlotJournal.h"
#include "core/StaticCh.h"
#include "core/constants/GameConstants.h"
#include "core/tests/FakeFrameLoop.h"
#include "core/tests/LogCapture.h"
#include "core/tests/RecordingSystems.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "map/api/EntityInteraction.h"
#include "map/api/EvtCurrentPoiId.h"
#include "map/api/EvtMapCameraRenderingUpdate.h"
#include "map/api/MapCameraLocation.h"
#include "map/api/PoiScreenEvents.h"
#include "map/api/VillainSpawnEvents.h"
#include "map/entities/MapInputState.h"
#include "map/entities/tests/MapEntitiesTestKit.h"
#include "map/screens/MapStrideLinkEnablePrompt.h"
#include "map/screens/tests/MapScreenTestKit.h"
#include "platform/mirrin/ViewPoint.h"
#include "progression/api/QuestTrackerEvents.h"
#include "protocol/world/EncounterCombat.msg.h"
#include "state/api/EvtNavigationRequested.h"
#include "state/api/EvtOpenKeyCollect.h"
#include "state/rules/GmtStore.h"
#include "ui/framework/api/EvtCacheScaledReward.h"
#include "ui/framework/api/EvtCurrentCharacter.h"
#include "ui/framework/api/EvtPlayerExperienceQueueFinished.h"
#include "ui/framework/api/EvtPlayerExperienceQueueStarted.h"
#include "ui/framework/api/EvtPopupsComplete.h"
#include "ui/framework/api/EvtRewardsCollected.h"
#include "ui/framework/api/EvtScreenOpened.h"
#include "ui/framework/controls/UIScreenHelper.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/framework/tests/ElementTestKit.h"
#include "ui/screens/api/EvtToastDismissed.h"
#include "ui/screens/api/EvtToastsConfigLoaded.h"
#include "ui/screens/api/HealthAndSafetyWarningPrompt.h"
#include "ui/screens/api/PromptEvents.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Map::Screens
{
namespace
{

using Combat::Presentation::EvtEncounterResolved;
using Core::Constants::GameConstants;
using EncounterKind = Protos::Gmt::EncounterProto::TypeOneofCase;
using Entities::InputState;
using Entities::MapInputState;
using MapInteractionStatus = GameConstants::MapInteractionStatus;
using ThresholdSettings = Protos::Gmt::MapEntityThresholdSettings;
using UI::Framework::PopupState;
using UI::Screens::ICommunicationManager;

// Builds the application data for the fixture's Engine::Runtime with FirstScene emptied, so no
// scene is named as the one to start with.
Engine::AppInfo NoFirstScene()
{
    Engine::AppInfo app;
    app.FirstScene.clear();
    return app;
}

// A frame time the timers add up without rounding (the frame loop allows at most 0.1 s).
constexpr float kFrame = 0.0625f;

// Both arguments are seconds of the same type, so a swapped call still compiles: the popup
// interval comes first, the toast interval second.
UI::Controls::Tweens::ToastsConfig Timings(float popupsS, float toastsS)
{
    UI::Controls::Tweens::ToastsConfig config;
    config.TimeBetweenCheckingPopupsS = popupsS;
    config.TimeBetweenToastsS = toastsS;
    return config;
}

// Calls the button's stored action directly and does not look at _isInteractable, so a disabled
// button can be clicked here too. A button without an action gives false, which the tests turn
// into a failure with ASSERT_TRUE.
bool Click(const UI::Framework::ButtonElement& button)
{
    // The action is copied before it runs, so a handler that rewrites the button's data does not
    // replace the callable that is being executed.
    const auto action = button.Data()._actionClick;
    if (!action)
        return false;
    action();
    return true;
}

// Sets nothing but the interaction state; the other settings keep their default values.
ThresholdSettings Band(Protos::Gmt::MapEntityThresholdSettings_MapEntityInteractionState state)
{
    ThresholdSettings settings;
    settings.MapEntityInteractionState = state;
    return settings;
}

// Swaps doubles into the singletons the controller reads, builds the controller over them and
// records what it sends. The order of the members matters: they are built from top to bottom and
// destroyed in reverse, so a double must stand before the Restore that swaps it in, and the
// controller after the doubles it uses.
class MapScreenControllerTest : public testing::Test
{
protected:
    // The body runs once the members are built, so the store and the doubles are already swapped
    // in, but before SetUp makes the controller. The controller therefore finds the spawns,
    // encounters and templates in place from its first moment.
    MapScreenControllerTest()
    {
        // Encounters by kind: a combat that skips the map screen, one that asks first, one whose combat template is
        // missing, and a rift rescue, a quest giver and a heroic choice.
        Encounter("enc-skip").SetRefEncoCombat("combat-skip");
        Encounter("enc-ask").SetRefEncoCombat("combat-ask");
        // No template of this id is put into the store, so the chain from spawn to encounter to
        // combat template breaks at its last link.
        Encounter("enc-lost-combat").SetRefEncoCombat("no-such-combat");
        // The last three encounters refer to something other than a combat, so they need no combat
        // template in the store.
        Encounter("enc-rift").SetRefRrRiftRescue("rift");
        Encounter("enc-quest").SetRefQgQuestGiver("quest");
        Encounter("enc-heroic").SetRefHchHeroicChoice("heroic");
        Entities::Testing::Templates templates;
        templates.Add<Protos::Gmt::EncounterCombatProto>("combat-skip").MutableEncounterCombat().SkipMapScreen = true;
        templates.Add<Protos::Gmt::EncounterCombatProto>("combat-ask").MutableEncounterCombat().SkipMapScreen = false;
        templates.Into(Store);
        // Pairs names by their ending: "ask" gives the spawn spawn-ask that refers to the
        // encounter enc-ask. The ending "missing" gives spawn-missing, whose encounter enc-missing
        // is deliberately not among those made above.
        for (const char* id : {"skip", "ask", "lost-combat", "rift", "quest", "heroic", "missing"})
            Spawn(std::string("spawn-") + id, std::string("enc-") + id);
        Protos::ClientStaticMapObjectProto poi;
        poi.Id = "poi-7";
        // The POI is entered among the device-side entities under the same id as its record, the
        // id a tap carries.
        Sources.Local.Entries["poi-7"].Poi = poi;
    }

    void SetUp() override
    {
        // The current screen is the map before the controller exists, so a test that does nothing
        // else starts on the map.
        Ui.ShowScreen("map");
        // The observer is in place before the controller is built and is taken away after it is
        // destroyed, so it covers the controller's whole life.
        SetMapScreenRoadObserver(&Road);
        Controller = std::make_unique<MapScreenController>();
        // The recorders subscribe after the controller is built. Whatever its constructor sends is
        // not recorded, so Rendering, Selected, Prompts and Stops start out empty in each test.
        m_subscriptions = Core::StaticCh<EvtMapCameraRenderingUpdate>::Subscribe(
            [this](const EvtMapCameraRenderingUpdate& update) { Rendering.push_back(update.ShouldRender); });
        m_subscriptions.Move(Core::StaticCh<EvtVillainSpawnSelected>::Subscribe(
            [this](const EvtVillainSpawnSelected& selected) { Selected.push_back(selected); }));
        m_subscriptions.Move(
            Core::StaticCh<EntityStopInteraction>::Subscribe([this](const EntityStopInteraction&) { ++Stops; }));
        m_subscriptions.Move(Core::StaticCh<UI::Screens::EvtOpenPrompt>::Subscribe(
            [this](const UI::Screens::EvtOpenPrompt& open) { Prompts.push_back(open.Data); }));
    }
    void TearDown() override
    {
        // The recorders go first, so nothing sent while the controller is destroyed reaches them.
        // The controller goes next, while the doubles it was built over are still swapped in.
        m_subscriptions.Dispose();
        Controller.reset();
        // The observer points at Road, a member of this fixture. Left set, the pointer would
        // outlive the object it points to.
        SetMapScreenRoadObserver(nullptr);
    }

    // Looks up with operator[], so asking for an unknown id creates an empty encounter. Calling
    // this for enc-missing would make the spawn with the missing template resolvable.
    Protos::Gmt::EncounterProto& Encounter(const std::string& id) { return Encounters.Encounters[id]; }
    // Stores a spawn record among the device-side entities and returns the stored record itself,
    // not a copy, so a test can fill in further fields before it taps. A second call with the same
    // id replaces the earlier record.
    Protos::EncounterSpawnProto& Spawn(const std::string& id, const std::string& encounterId)
    {
        auto& spawn = Sources.Local.Entries[id].Encounter.emplace();
        spawn.Id = id;
        spawn.RefEncEncounterId = encounterId;
        return *Sources.Local.Entries[id].Encounter;
    }

    // Sends the interaction a tap on an entity produces. The defaults are an available entity
    // without a threshold band or a finish callback. The queue flag is fixed to false, so a test
    // that needs a step of the player experience queue builds its EntityInteraction by hand.
    static void Tap(const std::string& id, MapEntityKind kind, bool available = true,
                    std::optional<ThresholdSettings> band = std::nullopt, FinishCallback onFinished = {})
    {
        Core::StaticCh<EntityInteraction>::Send(
            EntityInteraction(id, kind, std::move(band), {}, false, std::move(onFinished), available));
    }
    static void Stop() { Core::StaticCh<EntityStopInteraction>::Send(EntityStopInteraction{}); }
    template <typename T> static void Send(T event = {}) { Core::StaticCh<T>::Send(event); }
    // Does both halves of opening a screen, in this order: first the UI manager names the map as
    // current, then the event goes out. The controller looks at the current screen when it hears
    // events, so sending the event first would let it see the previous screen.
    void OpenMap()
    {
        Ui.ShowScreen("map");
        Send(UI::Framework::EvtScreenOpened{"map"});
    }

    // Lists the states of the six buttons an interaction disables, in a fixed order. The close
    // button of the team-up panel and the two buttons of the leave modal are not among them.
    [[nodiscard]] std::vector<bool> ButtonsInteractable() const
    {
        std::vector<bool> states;
        for (const auto* button :
             {&Controller->TeamUpButton(), &Controller->InboxButton(), &Controller->SettingsButton(),
              &Controller->MapSwitchButton(), &Controller->CompassButton(), &Controller->KeyButton()})
            states.push_back(button->Data()._isInteractable);
        return states;
    }
    // The length must equal the number of buttons in ButtonsInteractable. With a seventh button
    // there and six values here, the comparisons would fail on size alone.
    [[nodiscard]] static std::vector<bool> All(bool value) { return std::vector<bool>(6, value); }
    [[nodiscard]] static MapInteractionStatus Status() { return Core::StaticCh<MapInteractionStatus>::Get(); }
    [[nodiscard]] static InputState Input() { return Core::StaticCh<MapInputState>::Get().State(); }
    // Asks for both halves, visible widgets and enabled input. After a tap on a POI the parent
    // rect is still visible while the input is DISABLED, so this gives false.
    [[nodiscard]] bool MapShown() const { return Controller->ParentRect().Visible() && Input() == InputState::ENABLED; }
    // The completion callback the encounter manager was handed for the last encounter it started.
    void Resolve(EncounterKind kind, std::shared_ptr<const UI::Framework::EncounterRewardResponseWrapper> reward,
                 std::optional<Protos::Common::EncounterSource> source)
    {
        // Guards the back() below, which is undefined on an empty vector. A failed ASSERT leaves
        // this helper only; the calling test goes on with its next line.
        ASSERT_FALSE(EncounterManager.Calls.empty());
        EvtEncounterResolved resolved;
        resolved.EncounterType = kind;
        resolved.EncounterReward = std::move(reward);
        resolved.EncounterSource = std::move(source);
        // Uses the latest call, so with several started encounters the earlier ones stay
        // unresolved.
        EncounterManager.Calls.back().OnComplete(resolved);
    }

    Core::SlotJournal Journal;
    // Recording starts before the doubles and the controller exist and, through the reverse order
    // of destruction, ends after they are gone. Channel values stored while they are built or
    // destroyed are covered as well.
    std::optional<Core::SlotJournal::Recording> Recording{Journal.Record()};
    Core::Testing::RecordingSystems Systems;
    // This and the later Restore members each follow the double they swap in. Since they are
    // destroyed before it, the singleton no longer refers to the double by the time the double
    // dies.
    Core::Singleton<Core::ISystemManager>::Restore SystemsSwap = Core::Singleton<Core::ISystemManager>::Temp(Systems);
    UI::Framework::Testing::ListingRegistry Registry;
    Core::Singleton<UI::Framework::IElementRegistry>::Restore RegistrySwap =
        Core::Singleton<UI::Framework::IElementRegistry>::Temp(Registry);
    UI::Framework::Testing::RecordingTriggers Triggers;
    Core::Singleton<State::Rules::ITriggerManager>::Restore TriggersSwap =
        Core::Singleton<State::Rules::ITriggerManager>::Temp(Triggers);
    // Time passes for the controller's tick when a test calls Loop.Frame; without such a call no
    // check for popups or toasts comes due.
    Core::Testing::FakeFrameLoop Loop;
    std::shared_ptr<Engine::ManualClock> Clock = std::make_shared<Engine::ManualClock>();
    // The tests read two things from it: the stored preferences, which remember the StrideLink
    // prompt, and whether the application has quit.
    std::shared_ptr<Engine::Runtime> Runtime =
        std::make_shared<Engine::Runtime>(Clock, NoFirstScene(), Engine::DeviceInfo{});
    Core::Singleton<Engine::Runtime>::Restore RuntimeSwap = Core::Singleton<Engine::Runtime>::Temp(Runtime);
    State::Rules::GmtStore Store;
    Core::Singleton<State::IGmtManager>::Restore StoreSwap = Core::Singleton<State::IGmtManager>::Temp(Store);
    // Holds two origins of map entities: Local for device-side entries and Plugin.Stream for the
    // live stream. The encounter source's IsLocal flag tells them apart.
    Entities::Testing::Sources Sources;
    Testing::MapUi Ui;
    Core::Singleton<UI::Framework::IUIManager>::Restore UiSwap = Core::Singleton<UI::Framework::IUIManager>::Temp(Ui);
    Testing::FixedEncounters Encounters;
    Core::Singleton<Combat::Presentation::IEncounterHelper>::Restore EncountersSwap =
        Core::Singleton<Combat::Presentation::IEncounterHelper>::Temp(Encounters);
    Testing::RecordingEncounters EncounterManager;
    Core::Singleton<Combat::Presentation::IEncounterManager>::Restore EncounterManagerSwap =
        Core::Singleton<Combat::Presentation::IEncounterManager>::Temp(EncounterManager);
    Testing::ScriptedCommunication Communication;
    Core::Singleton<ICommunicationManager>::Restore CommunicationSwap =
        Core::Singleton<ICommunicationManager>::Temp(Communication);
    Testing::RecordingPopups Popups;
    Core::Singleton<UI::Framework::IPopupManager>::Restore PopupsSwap =
        Core::Singleton<UI::Framework::IPopupManager>::Temp(Popups);
    Testing::QueuedNewsfeed Newsfeed;
    Core::Singleton<Device::INewsfeedManager>::Restore NewsfeedSwap =
        Core::Singleton<Device::INewsfeedManager>::Temp(Newsfeed);
    Testing::SwitchableStrideLink StrideLink;
    Core::Singleton<Device::IStrideLinkManager>::Restore StrideLinkSwap =
        Core::Singleton<Device::IStrideLinkManager>::Temp(StrideLink);
    Testing::EntitiesVisibilityMap Map;
    Core::Singleton<IMapManager>::Restore MapSwap = Core::Singleton<IMapManager>::Temp(Map);
    Testing::CountingScenes Scenes;
    Core::Singleton<Boot::ISceneManager>::Restore ScenesSwap = Core::Singleton<Boot::ISceneManager>::Temp(Scenes);
    Testing::RecordingRoad Road;
    // Created in SetUp rather than here, because the current screen and the road observer have to
    // be set first. Tests may reset or dispose it early.
    std::unique_ptr<MapScreenController> Controller;

    // The ShouldRender values in the order they were sent, repeated ones included, so a test can
    // tell one update from two equal ones.
    std::vector<bool> Rendering;
    std::vector<EvtVillainSpawnSelected> Selected;
    // The shared pointers keep the prompts' data alive, so a test can still press a prompt's
    // buttons after later prompts have been opened.
    std::vector<std::shared_ptr<const UI::Screens::GenericPromptData>> Prompts;
    // Counts stops from whichever side sends them, the test's own Stop() as well as the controller
    // ending an interaction by itself.
    int Stops = 0;

private:
    // The handlers hold a pointer to this fixture and write into the vectors above, so they must
    // be gone before those are. TearDown disposes them, and being the last member they would also
    // be destroyed first.
    Core::ChList m_subscriptions;
};

// --- Creation and the buttons

TEST_F(MapScreenControllerTest, MakesSixteenElementsInTheirInitialStateAndEnablesMapInput)
{
    // Collects the ids in the order the controller lists its elements. The comparison below
    // therefore pins the order and the count, not just the presence of each id.
    std::vector<std::string> ids;
    for (const auto& element : Controller->FieldElements())
        ids.push_back(element->Id());
    EXPECT_EQ(ids, (std::vector<std::string>{"map_rect_parent", "rect_team_up", "hub_parent_rect", "compass_rect",
                                             "exit_modal_rect", "map_img_level_fill", "map_txt_player_level",
                                             "map_btn_teamup", "btn_teamup_close", "map_btn_inbox", "map_btn_settings",
                                             "map_btn_switch_map", "map_btn_compass", "map_btn_keys",
                                             "close_exit_modal", "confirm_exit_modal"}));
    EXPECT_TRUE(Controller->ParentRect().Visible());
    EXPECT_FALSE(Controller->TeamUpRect().Visible());
    EXPECT_TRUE(Controller->HubRect().Visible());
    EXPECT_TRUE(Controller->CompassRect().Visible());
    EXPECT_FALSE(Controller->ExitModalRect().Visible());
    EXPECT_FLOAT_EQ(Controller->LevelFill().Data()._fillValue, 1.0f);
    EXPECT_EQ(Controller->LevelFill().Data()._imagePath, "");
    EXPECT_EQ(Controller->PlayerLevel().Data()._text, "");
    EXPECT_EQ(Controller->TeamUpButton().Data()._text, "UI.Map_Controller.team_up_button_text");
    EXPECT_EQ(Controller->MapSwitchButton().Data()._text, "UI.Map_Controller.map_btn_switch_map");
    EXPECT_EQ(Input(), InputState::ENABLED);
    EXPECT_EQ(Controller->RotationMode(), CameraRotationMode::RotationMode::MANUAL);
}

TEST_F(MapScreenControllerTest, EachButtonTellsTheRoadAndDoesItsOwnPart)
{
    int realitySelects = 0;
    int keyPanels = 0;
    auto subscriptions = Core::StaticCh<Activities::EvtOpenRealitySelect>::Subscribe(
        [&](const Activities::EvtOpenRealitySelect&) { ++realitySelects; });
    subscriptions.Move(
        Core::StaticCh<State::EvtOpenKeyCollect>::Subscribe([&](const State::EvtOpenKeyCollect&) { ++keyPanels; }));

    // The team-up pair is clicked open then closed, so the second expectation really sees a
    // change; the panel starts hidden.
    ASSERT_TRUE(Click(Controller->TeamUpButton()));
    EXPECT_TRUE(Controller->TeamUpRect().Visible());
    ASSERT_TRUE(Click(Controller->TeamUpCloseButton()));
    EXPECT_FALSE(Controller->TeamUpRect().Visible());
    ASSERT_TRUE(Click(Controller->InboxButton()));
    ASSERT_TRUE(Click(Controller->SettingsButton()));
    // Inbox and settings are pushed as screens, in click order, while the map switch and the keys
    // ask for theirs through events counted above.
    EXPECT_EQ(Ui.PushedIds(), (std::vector<std::string>{"inbox", "settings"}));
    EXPECT_TRUE(Ui.Pushed[0]->AddToHistory());
    ASSERT_TRUE(Click(Controller->MapSwitchButton()));
    EXPECT_EQ(realitySelects, 1);
    ASSERT_TRUE(Click(Controller->KeyButton()));
    EXPECT_EQ(keyPanels, 1);
    // The road hears of the close button as well as of the buttons on the map itself. The compass
    // button is missing because it is not clicked in this test.
    EXPECT_EQ(Road.Buttons, (std::vector<std::string>{"map_btn_teamup", "btn_teamup_close", "map_btn_inbox",
                                                      "map_btn_settings", "map_btn_switch_map", "map_btn_keys"}));
}

TEST_F(MapScreenControllerTest, CompassButtonSwitchesWhichHeadingTurnsTheCompass)
{
    const auto compassYaw = [this]
    {
        // The compass turns about the z axis. Rounding to whole degrees removes the float error of
        // going through a rotation, and the remainder makes a full turn of 360 read as 0.
        const auto euler = Controller->CompassRect().GetData()._rectRotation.EulerAngles();
        return std::lround(euler.z) % 360;
    };
    // Manual: the map camera's yaw (a turn of -90 degrees about y reads as 270).
    Core::StaticCh<MapCameraLocation>::Set(MapCameraLocation(0, 0, 0, 0.0f, -std::sqrt(0.5f), 0.0f, std::sqrt(0.5f)));
    // In manual mode a heading of 40 must leave the compass alone, so the yaw read next is still
    // the camera's 270.
    Core::StaticCh<Corvane::Platform::Mirrin::CompassHeading>::Set({.HeadingDeg = 40.0, .TimestampS = 1.0});
    EXPECT_EQ(compassYaw(), 270);

    ASSERT_TRUE(Click(Controller->CompassButton()));
    EXPECT_EQ(Core::StaticCh<CameraRotationMode>::Get().CurrentCameraRotationMode(),
              CameraRotationMode::RotationMode::COMPASS);
    // The heading arrives once more, with a later time stamp, now that the mode is COMPASS. The
    // same 40 degrees that had no effect before now turn the compass.
    Core::StaticCh<Corvane::Platform::Mirrin::CompassHeading>::Set({.HeadingDeg = 40.0, .TimestampS = 2.0});
    EXPECT_EQ(compassYaw(), 40);
    // This camera rotation is the identity, a yaw of 0. If the camera were still followed, the
    // compass would read 0 instead of 40.
    Core::StaticCh<MapCameraLocation>::Set(MapCameraLocation(1, 0, 0, 0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(compassYaw(), 40);

    ASSERT_TRUE(Click(Controller->CompassButton()));
    EXPECT_EQ(Core::StaticCh<CameraRotationMode>::Get().CurrentCameraRotationMode(),
              CameraRotationMode::RotationMode::MANUAL);
}

// --- The interaction dispatch

struct DispatchCase
{
    // Becomes the ending of the test's name, so GoogleTest needs it to be unique within the table
    // and made of letters, digits or underscores.
    const char* Name;
    MapEntityKind Kind;
    const char* EntityId;
    // An unavailable entity still starts an interaction and disables the buttons; the difference
    // is that the map's entities are not hidden.
    bool Available;
    std::optional<ThresholdSettings> Band;
    const char* StartedEncounter; // the encounter handed to the encounter manager; "" none
    // Whether the tap opens the overview, seen as one EvtVillainSpawnSelected, instead of starting
    // the encounter at once.
    bool OverviewSelected;
    // Compared with MapShown(), so false can mean hidden widgets or widgets in sight without map
    // input, as in the POI's row.
    bool MapShownAfter;
    const char* CurrentPoi; // "" none
};

class MapScreenDispatch : public MapScreenControllerTest, public testing::WithParamInterface<DispatchCase>
{
};

TEST_P(MapScreenDispatch, TurnsTheTappedEntityIntoWhatHappensNext)
{
    const auto& c = GetParam();
    Tap(c.EntityId, c.Kind, c.Available, c.Band);

    // Gathers the ids of all started encounters rather than the first one, so an encounter started
    // twice fails the comparison.
    std::vector<std::string> started;
    for (const auto& call : EncounterManager.Calls)
        started.push_back(call.EncounterId);
    EXPECT_EQ(started, std::string(c.StartedEncounter).empty() ? std::vector<std::string>{}
                                                               : std::vector<std::string>{c.StartedEncounter});
    // An ASSERT, because the next check reads Selected[0], which does not exist if nothing was
    // selected.
    ASSERT_EQ(Selected.size(), c.OverviewSelected ? 1u : 0u);
    if (c.OverviewSelected)
    {
        // Fixed to enc-ask, the encounter shared by the rows that expect the overview. A row that
        // opens it for another encounter needs its own expected id here.
        EXPECT_EQ(Selected[0].VillainSpawnEncounterid(), "enc-ask");
    }
    EXPECT_EQ(MapShown(), c.MapShownAfter);
    EXPECT_EQ(Core::StaticCh<EvtCurrentPoiId>::Get().PoiId, c.CurrentPoi);
    // The row's value is a plain character pointer; making it a std::string compares the text
    // instead of the addresses.
    EXPECT_EQ(Controller->PoiSelected(), std::string(c.CurrentPoi) != "");
    // Every kind disables the map's buttons, hides the entities when the interaction is available, and starts.
    EXPECT_EQ(ButtonsInteractable(), All(false));
    // One entry of false means the entities were hidden once. For the row NotAvailable the list
    // stays empty, as nothing was told to hide or show them.
    EXPECT_EQ(Map.EntitiesShown, c.Available ? std::vector<bool>{false} : std::vector<bool>{});
    EXPECT_EQ(Status(), MapInteractionStatus::Started);
    EXPECT_EQ(Stops, 0);
}

using Gmt = Protos::Gmt::MapEntityThresholdSettings_MapEntityInteractionState;
// The first two rows differ in the template's SkipMapScreen. For spawn-skip the chain enc-skip,
// combat-skip gives true, so the encounter starts at once; for spawn-ask it gives false, so the
// overview is selected and no encounter starts. Both hide the map, while the rift rescue, quest
// giver and heroic choice start their encounter with the map still shown.
INSTANTIATE_TEST_SUITE_P(
    Kinds, MapScreenDispatch,
    testing::Values(DispatchCase{"CombatSkippingTheMapScreen", MapEntityKind::EncounterSpawn, "spawn-skip", true,
                                 Band(Gmt::NEAR), "enc-skip", false, false, ""},
                    DispatchCase{"CombatAskingForConfirmation", MapEntityKind::EncounterSpawn, "spawn-ask", true,
                                 Band(Gmt::NEAR), "", true, false, ""},
                    // The distance is the overview's to judge: a far spawn still opens it.
                    DispatchCase{"CombatAskingWhileNotNear", MapEntityKind::EncounterSpawn, "spawn-ask", true,
                                 Band(Gmt::FAR), "", true, false, ""},
                    DispatchCase{"RiftRescueSpawnEncounter", MapEntityKind::EncounterSpawn, "spawn-rift", true,
                                 std::nullopt, "enc-rift", false, true, ""},
                    DispatchCase{"QuestGiver", MapEntityKind::EncounterSpawn, "spawn-quest", true, std::nullopt,
                                 "enc-quest", false, true, ""},
                    DispatchCase{"HeroicChoice", MapEntityKind::EncounterSpawn, "spawn-heroic", true, std::nullopt,
                                 "enc-heroic", false, true, ""},
                    // A POI keeps the widgets in sight but takes the map's input away while its landing screen is up.
                    DispatchCase{"Poi", MapEntityKind::Poi, "poi-7", true, std::nullopt, "", false, false, "poi-7"},
                    DispatchCase{"IncidentTakenOverByItsFeature", MapEntityKind::IncidentSpawn, "incident-1", true,
                                 std::nullopt, "", false, true, ""},
                    DispatchCase{"RiftRescueSpawnKind", MapEntityKind::RiftRescueSpawn, "rift-9", true, std::nullopt,
                                 "", false, true, ""},
                    DispatchCase{"NotAvailable", MapEntityKind::UpgradesBox, "box-1", false, std::nullopt, "", false,
                                 true, ""}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(MapScreenControllerTest, PoiKeepsTheWidgetsInSightWithoutMapInput)
{
    Tap("poi-7", MapEntityKind::Poi);
    EXPECT_TRUE(Controller->ParentRect().Visible());
    EXPECT_EQ(Input(), InputState::DISABLED);
    // While the POI's landing screen is in charge the map's tutorial is not triggered.
    Triggers.Activated.clear();
    // The map is opened again while the POI is still selected, the moment at which its tutorial
    // would otherwise be triggered.
    OpenMap();
    EXPECT_TRUE(Triggers.Activated.empty());
    // Deselecting releases the tutorial that was held back, and it is triggered exactly once
    // without the map being opened anew.
    Send(EvtPoiDeselected{});
    EXPECT_FALSE(Controller->PoiSelected());
    ASSERT_EQ(Triggers.Activated.size(), 1u);
}

TEST_F(MapScreenControllerTest, HandsTheEncounterManagerTheInteractionsQueueFlagAndFinishCallback)
{
    int finished = 0;
    // Built by hand because Tap always sends false for the queue flag, the fifth argument here.
    Core::StaticCh<EntityInteraction>::Send(EntityInteraction(
        "spawn-rift", MapEntityKind::EncounterSpawn, std::nullopt, {}, true, [&finished] { ++finished; }, true));
    ASSERT_EQ(EncounterManager.Calls.size(), 1u);
    EXPECT_TRUE(EncounterManager.Calls[0].IsPlayerExperienceQueue);
    ASSERT_TRUE(EncounterManager.Calls[0].OnFinished);
    EncounterManager.Calls[0].OnFinished();
    // The callback handed on runs the interaction's own callback at most once. The second call
    // must change nothing, so a queue step cannot be finished twice.
    EncounterManager.Calls[0].OnFinished();
    EXPECT_EQ(finished, 1);
}

TEST_F(MapScreenControllerTest, BuildsTheEncounterSourceOfTheSpawn)
{
    // Spawn enters the record among the device-side entities, which is why IsLocal is expected to
    // be true further down.
    auto& spawn = Spawn("spawn-full", "enc-skip");
    spawn.Rarity = Protos::Gmt::RarityType{3};
    spawn.RefCtpCrimeTypeId = "Robbery";
    spawn.RefGcpGearCategoryId = "Gloves";
    spawn.RefCbpCostBoxEntry = "cost-2";
    // Mutable() brings an unset optional field into being. A field that is never touched this way
    // stays without a value, which the streamed spawn below relies on.
    spawn.RewardOption.Mutable().SetRefRbRewardBoxId("box-9");
    auto& location = spawn.LocationCategoryWrapper.Mutable();
    location.LocationCategoryId = Protos::Common::RuvadiLocationCategory::AthleticFields;
    location.MutablePoiInfo().Title = "Harbour";

    // Called on the class, without the controller object. It still reads singletons: the CR level
    // comes from the encounter double and the locality from the entity sources.
    const auto wrapper = MapScreenController::BuildEncounterSource("spawn-full", spawn);
    EXPECT_EQ(wrapper.CRLevel, Testing::FixedEncounters::kCrLevel);
    // The cost box entry belongs to the encounter source itself, one level above the spawn data
    // that holds the other fields.
    EXPECT_EQ(wrapper.EncounterSource.RefCbpCostBoxEntry, "cost-2");
    // Checks which alternative of the source is set before Spawn() is read from it.
    ASSERT_EQ(wrapper.EncounterSource.SourceTypeCase(), Protos::Common::EncounterSource::SourceTypeOneofCase::Spawn);
    const auto& source = wrapper.EncounterSource.Spawn();
    EXPECT_EQ(source.SpawnId, "spawn-full");
    EXPECT_TRUE(source.IsLocal);
    EXPECT_EQ(source.CrLevel, Testing::FixedEncounters::kCrLevel);
    EXPECT_EQ(source.Rarity, Protos::Gmt::RarityType{3});
    EXPECT_EQ(source.CrimeTypeId, "Robbery");
    EXPECT_EQ(source.GearCategoryId, "Gloves");
    ASSERT_TRUE(source.RewardOption.HasValue());
    EXPECT_EQ(*source.RewardOption, *spawn.RewardOption);
    ASSERT_TRUE(source.LocationCategoryWrapper.HasValue());
    EXPECT_EQ(*source.LocationCategoryWrapper, location);
    // The reward table and PouData have no counterpart set on the spawn, and they must stay empty
    // in the source.
    EXPECT_TRUE(source.RewardTable.empty());
    EXPECT_FALSE(source.PouData.HasValue());

    // A spawn of the live stream is no device-side entity; without a location category none is set.
    Protos::EncounterSpawnProto streamed;
    streamed.Id = "guid-1";
    streamed.RefEncEncounterId = "enc-skip";
    // Puts the record into the live stream under an id that has no device-side entry, so the same
    // call now gives IsLocal false.
    Sources.Plugin.Stream.Put("guid-1", streamed);
    const auto fromStream = MapScreenController::BuildEncounterSource("guid-1", streamed);
    EXPECT_FALSE(fromStream.EncounterSource.Spawn().IsLocal);
    EXPECT_FALSE(fromStream.EncounterSource.Spawn().LocationCategoryWrapper.HasValue());
    EXPECT_FALSE(fromStream.EncounterSource.Spawn().RewardOption.HasValue());
}

TEST_F(MapScreenControllerTest, TheSourceHandedOnIsTheSpawnsOwn)
{
    Tap("spawn-ask", MapEntityKind::EncounterSpawn);
    ASSERT_EQ(Selected.size(), 1u);
    EXPECT_EQ(Selected[0].VillainSpawnEncounterSourceWrapper().EncounterSource.Spawn().SpawnId, "spawn-ask");
    EXPECT_EQ(Selected[0].VillainSpawnEncounterSourceWrapper().CRLevel, Testing::FixedEncounters::kCrLevel);
    // The overview takes the place of the encounter manager here, so it has to be given the
    // completion callback the manager would otherwise receive. Without it, a result after the
    // overview could not bring the map back.
    EXPECT_TRUE(Selected[0].OnEncounterCompleteCallback());
}

// --- What the map does when a tap cannot go ahead

struct FailureCase
{
    const char* Name;
    MapEntityKind Kind;
    const char* EntityId;
    // Part of the message that must be logged, in exactly one entry. It names the ids involved, so
    // a message about the wrong link of the chain fails.
    const char* Logged;
    // Defaults to false so that the rows about missing data can leave it out.
    bool WithoutEncounterManager = false;
};

class MapScreenTapFailure : public MapScreenControllerTest, public testing::WithParamInterface<FailureCase>
{
};

TEST_P(MapScreenTapFailure, EndsTheInteractionAndShowsTheMapAtOnce)
{
    const auto& c = GetParam();
    // Capturing starts before the tap, since the message is logged while the interaction is being
    // handled.
    Core::Testing::LogCapture log;
    // Swaps in either an empty pointer or the manager that is already there, so both kinds of row
    // run the same code. The swap ends with this test body, before the fixture puts its own
    // singletons back.
    auto noManager = Core::Singleton<Combat::Presentation::IEncounterManager>::Temp(
        c.WithoutEncounterManager ? std::shared_ptr<Combat::Presentation::IEncounterManager>()
                                  : Core::Singleton<Combat::Presentation::IEncounterManager>::GetShared());
    int finished = 0;
    Tap(c.EntityId, c.Kind, true, std::nullopt, FinishCallback([&finished] { ++finished; }));

    EXPECT_EQ(log.Containing(c.Logged).size(), 1u) << c.Logged;
    // The controller sends this stop itself; the test sends none. Other listeners thus learn that
    // the interaction is over.
    EXPECT_EQ(Stops, 1);
    // A spawn a player experience queue's step sent ends the step too; a POI is never a queue's step.
    EXPECT_EQ(finished, c.Kind == MapEntityKind::EncounterSpawn ? 1 : 0);
    EXPECT_EQ(Status(), MapInteractionStatus::Waiting);
    EXPECT_EQ(ButtonsInteractable(), All(true));
    // The failed tap must not leave the player with a hidden map or disabled buttons, as no later
    // event would come to bring them back.
    EXPECT_TRUE(MapShown());
    EXPECT_TRUE(EncounterManager.Calls.empty());
    EXPECT_TRUE(Selected.empty());
    EXPECT_FALSE(Controller->PoiSelected());
    // Stricter than an empty id: the channel must not hold any value, so listeners are not told of
    // a POI that could not be found.
    EXPECT_FALSE(Core::StaticCh<EvtCurrentPoiId>::HasValue());
}

// The rows break the chain at different links: "ghost" has no spawn record, spawn-missing has a
// record but no encounter, and spawn-lost-combat has both but no combat template. The last row has
// complete data but no manager to start it.
INSTANTIATE_TEST_SUITE_P(
    Faults, MapScreenTapFailure,
    testing::Values(FailureCase{"SpawnWithoutRecord", MapEntityKind::EncounterSpawn, "ghost",
                                "No encounter entity could be found for entity id ghost"},
                    FailureCase{"PoiWithoutRecord", MapEntityKind::Poi, "poi-gone",
                                "No POI entity could be found for entity id poi-gone"},
                    FailureCase{"CombatTemplateMissing", MapEntityKind::EncounterSpawn, "spawn-lost-combat",
                                "The combat template no-such-combat of the spawn spawn-lost-combat could not be read"},
                    FailureCase{"EncounterTemplateMissing", MapEntityKind::EncounterSpawn, "spawn-missing",
                                "No encounter template enc-missing for the spawn spawn-missing"},
                    FailureCase{"NoEncounterManager", MapEntityKind::EncounterSpawn, "spawn-skip",
                                "No encounter manager: the encounter enc-skip of the spawn spawn-skip cannot start",
                                true}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(MapScreenControllerTest, ASecondTapEndsTheFirstInteractionBeforeTheSecondStarts)
{
    Tap("incident-1", MapEntityKind::IncidentSpawn);
    ASSERT_EQ(Status(), MapInteractionStatus::Started);
    // Capturing begins after the first tap, so the one expected message belongs to the second.
    Core::Testing::LogCapture log;
    Tap("incident-2", MapEntityKind::IncidentSpawn);

    EXPECT_EQ(log.Containing("Another interaction is active. Ending that one and starting the new interaction").size(),
              1u);
    EXPECT_EQ(Stops, 1); // the other listeners hear of the end
    // ...and the second interaction runs as if it were the only one.
    EXPECT_EQ(Status(), MapInteractionStatus::Started);
    EXPECT_EQ(ButtonsInteractable(), All(false));
    // The first tap hides the entities, its end shows them, and the second tap hides them again.
    // If the end came after the second start, the list would finish with true and the entities
    // would stay visible.
    EXPECT_EQ(Map.EntitiesShown, (std::vector<bool>{false, true, false}));
    // A later stop ends the second one.
    Stop();
    EXPECT_EQ(Status(), MapInteractionStatus::Waiting);
}

TEST_F(MapScreenControllerTest, StopBringsTheButtonsAndEntitiesBackOnlyOnTheMap)
{
    Tap("incident-1", MapEntityKind::IncidentSpawn);
    // Discards what was recorded up to here, so the single true expected below comes from the
    // stop.
    Rendering.clear();
    Stop();
    EXPECT_EQ(Status(), MapInteractionStatus::Waiting);
    EXPECT_EQ(Map.EntitiesShown, (std::vector<bool>{false, true}));
    EXPECT_EQ(ButtonsInteractable(), All(true));
    EXPECT_EQ(Rendering, std::vector<bool>{true});

    Tap("incident-1", MapEntityKind::IncidentSpawn);
    // The player is taken to another screen while the interaction is still running.
    Ui.ShowScreen("store");
    Rendering.clear();
    Stop();
    EXPECT_EQ(Status(), MapInteractionStatus::Waiting);
    // The status returns to Waiting on any screen, but the buttons stay disabled over the store.
    // Opening the map is what enables them again.
    EXPECT_EQ(ButtonsInteractable(), All(false));
    EXPECT_TRUE(Rendering.empty());
}

// --- The return after an encounter

struct ResolveCase
{
    const char* Name;
    EncounterKind Kind;
    // True for the kinds whose rewards the map has to present itself; for the others the map just
    // comes back.
    bool RewardSequence;
};

class MapScreenResolve : public MapScreenControllerTest, public testing::WithParamInterface<ResolveCase>
{
};

TEST_P(MapScreenResolve, BringsTheMapBackAndShowsTheRewardsOfTheKindsThatHaveNoScreenOfTheirOwn)
{
    const auto& c = GetParam();
    // The tapped spawn is the same in every row and only the kind in the result changes, so the
    // choice must follow the result and not the spawn.
    Tap("spawn-rift", MapEntityKind::EncounterSpawn);
    int cached = 0;
    auto cache = Core::StaticCh<UI::Framework::EvtCacheScaledReward>::Subscribe(
        [&cached](const UI::Framework::EvtCacheScaledReward& evt)
        {
            ++cached;
            EXPECT_EQ(evt.EncounterSource.Spawn().SpawnId, "spawn-rift");
        });
    auto reward = std::make_shared<UI::Framework::EncounterRewardResponseWrapper>();
    // A display type other than the default would go unnoticed if it were lost, so HEROIC is set
    // here and looked for again in the recorded sequence.
    reward->DisplayType = UI::Framework::RewardDisplayType::HEROIC;
    // Passes back the very source the manager was given. A result from some other source would be
    // ignored, as a later test shows.
    Resolve(c.Kind, reward, EncounterManager.Calls[0].Source.EncounterSource);

    EXPECT_EQ(EncounterManager.Clears, 1);
    EXPECT_EQ(Stops, 1);
    EXPECT_EQ(Status(), MapInteractionStatus::Waiting);
    EXPECT_EQ(Ui.PushedIds(), std::vector<std::string>{"map"});
    // The reward is cached for scaling in the same rows that show a reward sequence, and in no
    // others.
    EXPECT_EQ(cached, c.RewardSequence ? 1 : 0);
    EXPECT_EQ(Popups.RewardSequences, c.RewardSequence ? std::vector{UI::Framework::RewardDisplayType::HEROIC}
                                                       : std::vector<UI::Framework::RewardDisplayType>{});
}

INSTANTIATE_TEST_SUITE_P(Kinds, MapScreenResolve,
                         testing::Values(ResolveCase{"Combat", EncounterKind::RefEncoCombat, false},
                                         ResolveCase{"QuestGiver", EncounterKind::RefQgQuestGiver, false},
                                         ResolveCase{"InstantCombat", EncounterKind::RefCcodInstantCombat, false},
                                         ResolveCase{"RiftRescue", EncounterKind::RefRrRiftRescue, true},
                                         ResolveCase{"HeroicChoice", EncounterKind::RefHchHeroicChoice, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(MapScreenControllerTest, AResultOfNoKindIsAFatalAssertionAndTheMapIsShownAgain)
{
    Tap("spawn-skip", MapEntityKind::EncounterSpawn);
    // Makes sure the map really was hidden, so that seeing it shown at the end proves the result
    // brought it back.
    ASSERT_FALSE(MapShown());
    Core::Testing::LogCapture log;
    // None is no valid kind of encounter. The assertion is logged, and the handling still goes on
    // to show the map, so a malformed result does not strand the player.
    Resolve(EncounterKind::None, std::make_shared<UI::Framework::EncounterRewardResponseWrapper>(),
            EncounterManager.Calls[0].Source.EncounterSource);
    EXPECT_EQ(log.Containing("Assert failed: Encounter of type none was resolved.").size(), 1u);
    EXPECT_TRUE(MapShown());
    EXPECT_EQ(Ui.PushedIds(), std::vector<std::string>{"map"});
    EXPECT_EQ(Status(), MapInteractionStatus::Waiting);
}

TEST_F(MapScreenControllerTest, AResultWithoutARewardBringsTheMapBackWithoutARewardSequence)
{
    Tap("spawn-rift", MapEntityKind::EncounterSpawn);
    Core::Testing::LogCapture log;
    // RiftRescue is a kind that normally shows a reward sequence, so its absence here is due to
    // the null reward alone.
    Resolve(EncounterKind::RefRrRiftRescue, nullptr, EncounterManager.Calls[0].Source.EncounterSource);
    EXPECT_EQ(log.Containing("was resolved without a reward").size(), 1u);
    EXPECT_EQ(Ui.PushedIds(), std::vector<std::string>{"map"});
    // The encounter is cleared even though there was nothing to show for it.
    EXPECT_EQ(EncounterManager.Clears, 1);
    EXPECT_TRUE(Popups.RewardSequences.empty());
}

TEST_F(MapScreenControllerTest, AResultFromAnotherSourceIsLeftToItsOwnFlow)
{
    Tap("spawn-skip", MapEntityKind::EncounterSpawn);
    Protos::Common::EncounterSource daily;
    // Taking the mutable daily part makes it the source's active alternative, so this source no
    // longer counts as a spawn.
    daily.MutableDaily().SlotId = "slot-1";
    Resolve(EncounterKind::RefRrRiftRescue, std::make_shared<UI::Framework::EncounterRewardResponseWrapper>(), daily);
    // A result with no source at all is treated like one from elsewhere: nothing is cleared,
    // pushed or shown.
    Resolve(EncounterKind::RefRrRiftRescue, nullptr, std::nullopt);
    EXPECT_EQ(EncounterManager.Clears, 0);
    EXPECT_TRUE(Ui.Pushed.empty());
    EXPECT_TRUE(Popups.RewardSequences.empty());
}

TEST_F(MapScreenControllerTest, AResultOutlivingTheControllerIsDropped)
{
    Tap("spawn-skip", MapEntityKind::EncounterSpawn);
    // Copies of the callback and of the source are taken so that both can be used after the
    // controller is gone.
    auto callback = EncounterManager.Calls[0].OnComplete;
    const auto source = EncounterManager.Calls[0].Source.EncounterSource;
    Controller.reset();
    EvtEncounterResolved resolved;
    resolved.EncounterType = EncounterKind::RefEncoCombat;
    resolved.EncounterSource = source;
    // The callback must notice that its controller no longer exists. If it used the controller
    // unchecked, this call would reach into destroyed memory.
    callback(resolved);
    EXPECT_TRUE(Ui.Pushed.empty());
}

// --- Opening the map and the prompts

TEST_F(MapScreenControllerTest, OpeningTheMapShowsItAndTriggersItsTutorialWithTheScreensContext)
{
    // Starts from another screen, so that the map is hidden and its tick stopped, and the
    // expectations after the opening see real changes.
    Ui.ShowScreen("store");
    Send(UI::Framework::EvtScreenOpened{"store"});
    EXPECT_FALSE(MapShown());
    EXPECT_FALSE(Controller->CommunicationsTickRunning());

    UI::Framework::UIScreenData::ContextMap context;
    context.emplace("mapoverlay", UI::Framework::UIScreenHelper::GetStringScreenUIContextualData("spawn-3"));
    Ui.ShowScreen("map", context);
    // Drops triggers from the store's opening, leaving just those of the map to be counted.
    Triggers.Activated.clear();
    Send(UI::Framework::EvtScreenOpened{"map"});
    EXPECT_TRUE(MapShown());
    EXPECT_EQ(Core::StaticCh<UI::Framework::EvtCurrentCharacter>::Get().CharacterId, "PlayerAvatar");
    EXPECT_TRUE(Controller->CommunicationsTickRunning());
    EXPECT_EQ(Rendering, std::vector<bool>{true});
    EXPECT_EQ(ButtonsInteractable(), All(true));
    // A lower bound, as the number of times the loading screen is told to hide is of no interest
    // here.
    EXPECT_GE(Scenes.LoadingScreenHides, 1);
    ASSERT_EQ(Triggers.Activated.size(), 1u);
    const auto& open = Triggers.Activated[0].ScreenOpenTrigger();
    EXPECT_EQ(open.RefSciScreenInfoId, "map");
    ASSERT_TRUE(open.Context.HasValue());
    // The value given to the screen as context must arrive in the tutorial's trigger under the
    // same key, so a tutorial can depend on how the map was opened.
    const auto* overlay = open.Context->Data.Find("mapoverlay");
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->StringData(), "spawn-3");
}

TEST_F(MapScreenControllerTest, PromptsFollowOneAnotherHealthAndSafetyStrideLinkThenNews)
{
    auto article = std::make_shared<Plexo::Newsfeed::NewsArticle>();
    article->ID = "news-1";
    Newsfeed.Unread.push_back(article);

    // Opening the map brings one prompt, not three. Each later step of the sequence waits for
    // EvtClosePrompt.
    OpenMap();
    ASSERT_EQ(Prompts.size(), 1u);
    EXPECT_NE(dynamic_cast<const UI::Screens::HealthAndSafetyWarningPrompt*>(Prompts[0].get()), nullptr);
    Send(UI::Screens::EvtClosePrompt{});
    ASSERT_EQ(Prompts.size(), 2u);
    // A plain pointer into data owned by Prompts[1]. It stays valid for the later checks because
    // the test never removes an entry.
    const auto* strideLink = dynamic_cast<const MapStrideLinkEnablePrompt*>(Prompts[1].get());
    ASSERT_NE(strideLink, nullptr);
    // The preference is stored as soon as the prompt is shown, before the player has answered, so
    // closing it without a choice also counts as having seen it.
    EXPECT_EQ(Runtime->Prefs().GetInt(MapScreenController::STRIDE_LINK_PROMPT_KEY), 1);
    EXPECT_TRUE(Popups.News.empty());
    Send(UI::Screens::EvtClosePrompt{});
    // The second closing opens no further prompt: the news goes to the popup manager instead, so
    // it is counted in Popups.News.
    EXPECT_EQ(Prompts.size(), 2u);
    ASSERT_EQ(Popups.News.size(), 1u);
    EXPECT_EQ(Popups.News[0]->ID, "news-1");

    // The StrideLink prompt's first button asks for tracking; its second only closes.
    strideLink->FirstButton->OnClickButton();
    EXPECT_EQ(StrideLink.Tries, 1);
    // The second button has no action of its own. Closing is left to the prompt, and calling this
    // empty function would be an error.
    EXPECT_FALSE(strideLink->SecondButton->OnClickButton);
    EXPECT_EQ(strideLink->Header->Key, "UI.Prompt.StrideLink.Header");
    EXPECT_EQ(strideLink->Description->Key, "UI.Prompt.StrideLink.Description");
    EXPECT_EQ(strideLink->FirstButton->DisplayName.Key, "UI.Prompt.StrideLink.FirstButton");
    EXPECT_EQ(strideLink->SecondButton->DisplayName.Key, "UI.Prompt.StrideLink.Later");
    EXPECT_TRUE(strideLink->ShowClosePromptButton);

    // Once per run, and once per stored preference.
    OpenMap();
    // The health and safety prompt is held back by having been shown in this run, the StrideLink
    // prompt by its stored preference.
    EXPECT_EQ(Prompts.size(), 2u);
}

TEST_F(MapScreenControllerTest, NoPromptWhileAPopupRunsOrTheExperienceQueueRuns)
{
    // A running popup holds back even the first prompt, which opening the map would otherwise
    // bring.
    Popups.State = PopupState::POPUP;
    OpenMap();
    EXPECT_TRUE(Prompts.empty());
    Popups.State = PopupState::IDLE;
    Send(UI::Framework::EvtPlayerExperienceQueueStarted{});
    // Closing a prompt is used as the nudge that makes the controller look for the next one, here
    // while the queue is running.
    Send(UI::Screens::EvtClosePrompt{});
    EXPECT_TRUE(Prompts.empty());
    Send(UI::Framework::EvtPlayerExperienceQueueFinished{});
    // With the popup and the queue both out of the way, the same nudge now opens the prompt that
    // had been held back, and it is the health and safety one.
    Send(UI::Screens::EvtClosePrompt{});
    EXPECT_EQ(Prompts.size(), 1u);
    EXPECT_TRUE(Controller->HealthAndSafetyWarningShown());
}

TEST_F(MapScreenControllerTest, StrideLinkPromptIsSkippedWhenTrackingRunsAndComesBackAfterLogout)
{
    OpenMap(); // health and safety
    // With tracking already on there is nothing to ask for, so the next closing passes over the
    // StrideLink prompt.
    StrideLink.Enabled = true;
    Send(UI::Screens::EvtClosePrompt{});
    EXPECT_EQ(Prompts.size(), 1u);

    StrideLink.Enabled = false;
    // Tracking is off again, so the stored preference is now the only reason left to skip the
    // prompt.
    Runtime->Prefs().SetInt(MapScreenController::STRIDE_LINK_PROMPT_KEY, 1);
    Send(UI::Screens::EvtClosePrompt{});
    EXPECT_EQ(Prompts.size(), 1u);

    // Starts the queue so that the logout has a running state to reset; otherwise the check for
    // false would prove nothing.
    Send(UI::Framework::EvtPlayerExperienceQueueStarted{});
    Send(Core::EvtPlayerLogout{});
    EXPECT_FALSE(Runtime->Prefs().HasKey(MapScreenController::STRIDE_LINK_PROMPT_KEY));
    EXPECT_FALSE(Controller->IsPlayerExperienceQueueRunning());
    Send(UI::Screens::EvtClosePrompt{});
    // The second prompt is StrideLink's and not a repeated health and safety warning: the logout
    // forgets the preference but not that the warning was shown in this run.
    ASSERT_EQ(Prompts.size(), 2u);
    EXPECT_NE(dynamic_cast<const MapStrideLinkEnablePrompt*>(Prompts[1].get()), nullptr);
}

// --- The communications tick

struct TickCase
{
    const char* Name;
    // Used up one per call, whichever check makes it, so an answer's place in the list decides
    // whether a popup check or a toast check receives it.
    std::vector<int> Answers;    // DisplayContent's answers in turn (nothing after them)
    bool LeaveMapAfterFrame6;    // the map is no longer current at the toast check
    // A frame appears twice when both checks ask in it, as frame 7 does in the first row.
    std::vector<int> CallFrames; // the frames in which DisplayContent was called
    bool RunningAfter;
    std::vector<int> Shown; // what the road was told
};

class MapScreenTick : public MapScreenControllerTest, public testing::WithParamInterface<TickCase>
{
};

// Popups are checked every two frames' time and toasts every six: the popup check comes in frames 3, 5 and 7, the
// toast check once the toast timer has reached six frames' time (frame 7).
TEST_P(MapScreenTick, ChecksPopupsAndToastsAtTheirOwnIntervals)
{
    const auto& c = GetParam();
    // With a frame of 0.0625 s the intervals are 0.125 s and 0.375 s. The expected frames count
    // the time before the current one: frame 3 has two frames behind it, 0.125 s, and frame 7 has
    // six, 0.375 s.
    Core::StaticCh<UI::Screens::EvtToastsConfigLoaded>::Set({.Config = Timings(2 * kFrame, 6 * kFrame)});
    Communication.Answers.assign(c.Answers.begin(), c.Answers.end());
    OpenMap();
    for (int frame = 1; frame <= 7; ++frame)
    {
        // The screen changes before frame 7 runs, so both checks of that frame find the store as
        // the current screen.
        if (frame == 7 && c.LeaveMapAfterFrame6)
            Ui.ShowScreen("store");
        // The double notes this number with each call, so it has to be set before the frame is
        // run.
        Communication.Frame = frame;
        Loop.Frame(kFrame);
    }
    EXPECT_EQ(Communication.CallFrames, c.CallFrames);
    EXPECT_EQ(Controller->CommunicationsTickRunning(), c.RunningAfter);
    EXPECT_EQ(Road.Communications, c.Shown);
}

// Short names for the three answers keep the rows of the table below readable.
constexpr int N = ICommunicationManager::kNothing;
constexpr int P = ICommunicationManager::kPopups;
constexpr int T = ICommunicationManager::kToast;
// In ToastsAtBothChecks the first T falls to the popup check of frame 3, is reported, and the tick
// goes on. Two N answers serve the popup checks of frames 5 and 7; the last T reaches the toast
// check of frame 7 and ends the tick. In OffTheMapAtTheToastCheck the popup check of frame 7 still
// asks, but the toast check does not and stops the tick.
INSTANTIATE_TEST_SUITE_P(
    Answers, MapScreenTick,
    testing::Values(TickCase{"NothingToShow", {}, false, {3, 5, 7, 7}, true, {}},
                    TickCase{"APopupStopsTheTick", {N, P}, false, {3, 5}, false, {P}},
                    // A toast at the popup check goes on to the toast check; one at the toast check ends the tick.
                    TickCase{"ToastsAtBothChecks", {T, N, N, T}, false, {3, 5, 7, 7}, false, {T, T}},
                    TickCase{"OffTheMapAtTheToastCheck", {}, true, {3, 5, 7}, false, {}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(MapScreenControllerTest, TickWaitsForTheToastsConfiguration)
{
    OpenMap();
    // Twenty frames are 1.25 s, far beyond the popup interval set later. None of it may be saved
    // up, or the first frame with a configuration would already ask.
    for (int frame = 0; frame < 20; ++frame)
        Loop.Frame(kFrame);
    EXPECT_TRUE(Communication.CallFrames.empty());
    EXPECT_TRUE(Controller->CommunicationsTickRunning());
    // The toast interval of 10 s is out of reach here, so the one call expected at the end can
    // only be the popup check's.
    Core::StaticCh<UI::Screens::EvtToastsConfigLoaded>::Set({.Config = Timings(kFrame, 10.0f)});
    Loop.Frame(kFrame);
    EXPECT_TRUE(Communication.CallFrames.empty());
    // The second frame is the first with a whole interval of 0.0625 s behind it, counted from the
    // arrival of the configuration.
    Loop.Frame(kFrame);
    EXPECT_EQ(Communication.CallFrames.size(), 1u);
}

TEST_F(MapScreenControllerTest, EndsOfPopupsAndToastsRestartTheTickAndTheMapSceneGoingRemovesIt)
{
    // With a default configuration the popup check already comes in the first frame, so the single
    // frame below is enough for the answer P to end the tick.
    Core::StaticCh<UI::Screens::EvtToastsConfigLoaded>::Set({.Config = {}});
    Communication.Answers = {P};
    OpenMap();
    Loop.Frame(kFrame);
    ASSERT_FALSE(Controller->CommunicationsTickRunning());
    Send(UI::Framework::EvtPopupsComplete{});
    EXPECT_TRUE(Controller->CommunicationsTickRunning());
    // The name of the unloaded scene matters: a scene other than the map leaves the tick alone.
    Send(Boot::EvtSceneUnloaded{"Store"});
    EXPECT_TRUE(Controller->CommunicationsTickRunning());
    Send(Boot::EvtSceneUnloaded{"Map"});
    EXPECT_FALSE(Controller->CommunicationsTickRunning());
    // A dismissed toast starts the tick anew even after the scene's end had removed it, just as
    // the end of the popups did before.
    Send(UI::Screens::EvtToastDismissed{});
    EXPECT_TRUE(Controller->CommunicationsTickRunning());
}

TEST_F(MapScreenControllerTest, CollectedRewardsGiveWayToAPopupOrAToast)
{
    StrideLink.Enabled = true; // no StrideLink prompt in the way
    OpenMap();
    ASSERT_EQ(Prompts.size(), 1u); // health and safety
    // Used here to stop the tick, so the later checks can tell whether the collected rewards
    // started it again.
    Send(Boot::EvtSceneUnloaded{"Map"});
    ASSERT_FALSE(Controller->CommunicationsTickRunning());
    Triggers.Activated.clear();

    // One answer is prepared. The first event receives the toast, and the second finds nothing
    // left to show.
    Communication.Answers = {T};
    Send(UI::Framework::EvtRewardsCollected{});
    EXPECT_EQ(Road.Communications, std::vector<int>{T});
    EXPECT_FALSE(Controller->CommunicationsTickRunning());
    // While a toast takes the stage, the map's tutorial is held back too, so the two do not
    // compete.
    EXPECT_TRUE(Triggers.Activated.empty());

    Send(UI::Framework::EvtRewardsCollected{});
    EXPECT_TRUE(Controller->ParentRect().Visible());
    EXPECT_TRUE(Controller->CommunicationsTickRunning());
    // With nothing to show, the same event brings the map back fully: widgets, tick and tutorial.
    EXPECT_EQ(Triggers.Activated.size(), 1u);
}

// --- Events that show and hide the map

struct MapEventCase
{
    const char* Name;
    // A std::function, because each row sends an event of a different type and the table needs one
    // common type.
    std::function<void()> Send;
    bool ParentActive;
    InputState Input;
    // The complete list of rendering updates. An empty list means the event must send none, which
    // is not the same as sending true.
    std::vector<bool> Rendering;
};

class MapScreenEvents : public MapScreenControllerTest, public testing::WithParamInterface<MapEventCase>
{
};

TEST_P(MapScreenEvents, ShowOrHideTheMapWhileItIsTheCurrentScreen)
{
    const auto& c = GetParam();
    // The starting state is the map in sight with its input ENABLED, as left by SetUp, and no
    // rendering update recorded.
    c.Send();
    EXPECT_EQ(Controller->ParentRect().Visible(), c.ParentActive);
    EXPECT_EQ(Input(), c.Input);
    EXPECT_EQ(Rendering, c.Rendering);
}

TEST_P(MapScreenEvents, DoNothingOverAnotherScreen)
{
    // The same rows run again with the store as current screen. None of the events may change the
    // widgets, the input or the rendering there.
    Ui.ShowScreen("store");
    GetParam().Send();
    EXPECT_TRUE(Controller->ParentRect().Visible());
    EXPECT_EQ(Input(), InputState::ENABLED);
    EXPECT_TRUE(Rendering.empty());
}

// Makes a function that sends the given event later. The event is captured by value, so nothing is
// sent until a test calls the function, and it may be called more than once.
template <typename T> std::function<void()> Sends(T event = {})
{
    return [event]
    {
        Core::StaticCh<T>::Send(event);
    };
}

// Widgets, input and camera rendering are switched independently. A rift rescue hides the widgets
// but keeps the camera rendering, an opened villain spawn or POI stops the rendering and touches
// nothing else, and the quest tracker turns off all three.
INSTANTIATE_TEST_SUITE_P(
    Events, MapScreenEvents,
    testing::Values(
        MapEventCase{"RiftRescueStart", Sends<Activities::EvtRiftRescueStart>(), false, InputState::DISABLED, {true}},
        MapEventCase{
            "RiftRescueCancelled", Sends<Activities::EvtRiftRescueCancelled>(), true, InputState::ENABLED, {true}},
        // The widgets stay in sight behind the reality select screen, without map input.
        MapEventCase{
            "RealitySelectOpened", Sends<Activities::EvtRealitySelectOpened>(), true, InputState::DISABLED, {}},
        MapEventCase{"RealitySelectClosed", Sends<Activities::EvtRealitySelectClosed>(), true, InputState::ENABLED, {}},
        MapEventCase{
            "QuestTrackerOpened", Sends<Progression::EvtQuestTrackerOpened>(), false, InputState::DISABLED, {false}},
        MapEventCase{"VillainSpawnOpened", Sends<EvtVillainSpawnOpened>(), true, InputState::ENABLED, {false}},
        MapEventCase{"PoiOpened", Sends<EvtPoiOpened>(), true, InputState::ENABLED, {false}},
        MapEventCase{"PoiDeselected", Sends<EvtPoiDeselected>(), true, InputState::ENABLED, {true}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(MapScreenControllerTest, QuestTrackerKeepsTheMapHiddenWhileItReopens)
{
    Send(Progression::EvtQuestTrackerOpened{});
    // A tracker that closes just to open again must not let the map flash up in between, so the
    // map stays hidden and the tracker still counts as open.
    Send(Progression::EvtCloseQuestTracker{.WillReopenQuestTracker = true});
    EXPECT_FALSE(MapShown());
    EXPECT_TRUE(Controller->IsQuestTrackerOpen());
    Send(Progression::EvtCloseQuestTracker{.WillReopenQuestTracker = false});
    EXPECT_TRUE(MapShown());
    EXPECT_FALSE(Controller->IsQuestTrackerOpen());
    // One false for the opening and a true for each of the two closings: rendering resumes even at
    // the closing that keeps the widgets hidden.
    EXPECT_EQ(Rendering, (std::vector<bool>{false, true, true}));
}

TEST_F(MapScreenControllerTest, VillainSpawnClosedShowsTheMapHiddenForTheOverview)
{
    // The overview path hides the map without starting an encounter, so there will be no result to
    // bring it back; the overview's closing has to do so.
    Tap("spawn-ask", MapEntityKind::EncounterSpawn);
    ASSERT_FALSE(MapShown());
    Send(EvtVillainSpawnClosed{});
    EXPECT_TRUE(MapShown());
}

// --- Deep links and the back key

struct DeepLinkCase
{
    // More than a label: a name that starts with "Refused" also expects a logged refusal, so
    // renaming a row changes what it checks.
    const char* Name;
    std::map<std::string, std::string> Parameters;
    bool Pushed;
    // The value expected under "mapoverlay". Without one, the pushed screen must carry no context
    // at all, not an empty entry.
    std::optional<std::string> Overlay;
};

class MapScreenDeepLink : public MapScreenControllerTest, public testing::WithParamInterface<DeepLinkCase>
{
};

TEST_P(MapScreenDeepLink, OpensTheMapOnlyForAnOpenMapLinkOfSaneParameters)
{
    const auto& c = GetParam();
    Core::Testing::LogCapture log;
    Send(State::EvtNavigationRequested{c.Parameters});
    // An ASSERT, because the checks below read the first pushed screen.
    ASSERT_EQ(Ui.PushedIds(), c.Pushed ? std::vector<std::string>{"map"} : std::vector<std::string>{});
    if (c.Pushed)
    {
        const auto& context = Ui.Pushed[0]->ContextualData();
        if (c.Overlay)
        {
            ASSERT_EQ(context.size(), 1u);
            EXPECT_EQ(context.at("mapoverlay").StringData(), *c.Overlay);
        }
        else
        {
            EXPECT_TRUE(context.empty());
        }
    }
    // Tells refused links from ignored ones. A link with another action or none is passed over
    // silently, while an open-map link with an oversized parameter leaves one message.
    EXPECT_EQ(log.Containing("was refused").size(), std::string(c.Name).starts_with("Refused") ? 1u : 0u);
}

// One character more than the 256 that are still accepted.
const std::string kLongId(257, 'x');
// The std::string constructor repeats a single byte; this repeats a piece of several bytes, such
// as one two-byte UTF-8 character.
std::string Repeated(std::string_view piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// The bound holds for each parameter, not just the id: "from" with 300 characters is refused as
// well. It counts characters, so 256 times a two-byte character, 512 bytes, passes. Bytes of 0x80
// never begin a UTF-8 character, so counting beginnings alone would find none in those 1100 bytes;
// the link must be refused all the same.
INSTANTIATE_TEST_SUITE_P(
    Links, MapScreenDeepLink,
    testing::Values(DeepLinkCase{"OpenMapWithId", {{"action", "OPEN_MAP"}, {"id", "spawn-300"}}, true, "spawn-300"},
                    DeepLinkCase{"OpenMapWithoutId", {{"action", "OPEN_MAP"}}, true, std::nullopt},
                    DeepLinkCase{"AnotherAction", {{"action", "OPEN_SHOP"}, {"id", "s"}}, false, std::nullopt},
                    DeepLinkCase{"NoAction", {{"id", "spawn-300"}}, false, std::nullopt},
                    DeepLinkCase{"NoParameters", {}, false, std::nullopt},
                    DeepLinkCase{"RefusedLongId", {{"action", "OPEN_MAP"}, {"id", kLongId}}, false, std::nullopt},
                    DeepLinkCase{"RefusedLongOtherParameter",
                                 {{"action", "OPEN_MAP"}, {"from", std::string(300, 'q')}},
                                 false,
                                 std::nullopt},
                    DeepLinkCase{"RefusedBytesThatAreNoCharacters",
                                 {{"action", "OPEN_MAP"}, {"id", std::string(1100, '\x80')}},
                                 false,
                                 std::nullopt},
                    // 256 characters of two bytes each are within the bound.
                    DeepLinkCase{"LongestIdInCharacters",
                                 {{"action", "OPEN_MAP"}, {"id", Repeated("\xC3\xA9", 256)}},
                                 true,
                                 Repeated("\xC3\xA9", 256)}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(MapScreenControllerTest, BackKeyTogglesTheLeaveModalOnlyOnTheMapWithNothingOverIt)
{
    // The first press opens the modal and the second closes it, so the modal itself does not count
    // as something lying over the map.
    Send(Boot::Services::EvtSystemBackPressed{});
    EXPECT_TRUE(Controller->ExitModalRect().Visible());
    Send(Boot::Services::EvtSystemBackPressed{});
    EXPECT_FALSE(Controller->ExitModalRect().Visible());

    // A reward popup lies over the map. The modal is closed at this point, so any reaction to the
    // key would show.
    Popups.State = PopupState::REWARD;
    Send(Boot::Services::EvtSystemBackPressed{});
    EXPECT_FALSE(Controller->ExitModalRect().Visible());
    Popups.State = PopupState::IDLE;

    // The popups are idle again, which leaves the open quest tracker as the one thing that holds
    // the modal back.
    Send(Progression::EvtQuestTrackerOpened{});
    Send(Boot::Services::EvtSystemBackPressed{});
    EXPECT_FALSE(Controller->ExitModalRect().Visible());
    Send(Progression::EvtCloseQuestTracker{});

    Ui.ShowScreen("store");
    Send(Boot::Services::EvtSystemBackPressed{});
    EXPECT_FALSE(Controller->ExitModalRect().Visible());
}

TEST_F(MapScreenControllerTest, LeaveModalClosesOrQuits)
{
    Send(Boot::Services::EvtSystemBackPressed{});
    ASSERT_TRUE(Click(Controller->CloseExitModalButton()));
    EXPECT_FALSE(Controller->ExitModalRect().Visible());
    // The controller's own flag must agree with the rect, or the next back key would toggle from
    // the wrong state.
    EXPECT_FALSE(Controller->IsCloseAppModalVisible());
    EXPECT_FALSE(Runtime->HasQuit());
    // The confirm button is clicked while the modal is closed, which works because Click goes
    // straight to the action. Checking HasQuit before it shows that closing the modal alone does
    // not quit.
    ASSERT_TRUE(Click(Controller->ConfirmExitModalButton()));
    EXPECT_TRUE(Runtime->HasQuit());
}

TEST_F(MapScreenControllerTest, DisposalRemovesTheTickAndEveryListener)
{
    // With this default configuration a live tick would ask in its first frame, so the empty call
    // list after one frame shows that the tick is really gone.
    Core::StaticCh<UI::Screens::EvtToastsConfigLoaded>::Set({.Config = {}});
    OpenMap();
    ASSERT_TRUE(Controller->CommunicationsTickRunning());
    // Disposes the controller without destroying it; the object lives on until TearDown, so the
    // checks that follow may still call it.
    Controller->Dispose();
    EXPECT_FALSE(Controller->CommunicationsTickRunning());
    Loop.Frame(kFrame);
    EXPECT_TRUE(Communication.CallFrames.empty());
    // For a listening controller this tap would start enc-rift at once, so the empty list of calls
    // proves that the listener has been removed.
    Tap("spawn-rift", MapEntityKind::EncounterSpawn);
    EXPECT_TRUE(EncounterManager.Calls.empty());
}

} // namespace
} // namespace Ruvadi::Map::Screens
