/*
 * Runs the map screen: its widgets and taps, the interactions with map entities, and the popups,
 * toasts and prompts that appear over it. Nearly everything arrives through the channels joined in
 * Subscribe; a tapped entity goes through OnEntityInteraction, which hands encounters and POIs to
 * their own handlers, and ends with a stop event that restores the map. Widgets and taps
 * (ShowMapScreen), camera rendering (SetRendering) and button state (SetMapButtonsInteractable)
 * are three separate switches, so a caller has to set each one it needs. Communications are polled
 * by an update tick that ends itself when something is shown and is started again by the event
 * that follows. Dispose has to cut the tick, the subscriptions and the encounter callbacks,
 * because they all lead back to this object.
 */
#include "map/screens/MapScreenController.h"

#include "activities/api/EvtRealitySelectClosed.h"
#include "activities/api/EvtRealitySelectOpened.h"
#include "activities/api/MapActivityEvents.h"
#include "activities/api/RiftRescueEvents.h"
#include "boot/EvtSceneUnloaded.h"
#include "boot/ISceneManager.h"
#include "boot/services/EvtSystemBackPressed.h"
#include "combat/presentation/api/EvtEncounterResolved.h"
#include "combat/presentation/api/IEncounterHelper.h"
#include "combat/presentation/api/IEncounterManager.h"
#include "core/Dbg.h"
#include "core/EvtPlayerLogout.h"
#include "core/IUpdateManager.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/UpdateFunc.h"
#include "core/constants/GameConstants.h"
#include "core/constants/UIScreenConst.h"
#include "device/api/INewsfeedManager.h"
#include "device/api/IStrideLinkManager.h"
#include "engine/PlayerPrefs.h"
#include "engine/Quaternion.h"
#include "engine/Runtime.h"
#include "map/api/EntityInteraction.h"
#include "map/api/EvtCurrentPoiId.h"
#include "map/api/EvtMapCameraRenderingUpdate.h"
#include "map/api/ILocalMapEntityManager.h"
#include "map/api/IMapManager.h"
#include "map/api/MapCameraLocation.h"
#include "map/api/PoiScreenEvents.h"
#include "map/api/VillainSpawnEvents.h"
#include "map/entities/MapHelper.h"
#include "map/entities/MapInputState.h"
#include "map/screens/IMapScreenRoadObserver.h"
#include "map/screens/MapStrideLinkEnablePrompt.h"
#include "platform/mirrin/ViewPoint.h"
#include "progression/api/QuestTrackerEvents.h"
#include "protocol/core/Trigger.msg.h"
#include "protocol/runtime/EnumNames.h"
#include "protocol/world/EncounterCombat.msg.h"
#include "state/api/EvtNavigationRequested.h"
#include "state/api/EvtOpenKeyCollect.h"
#include "state/api/IGmtManager.h"
#include "state/api/NavigationConstants.h"
#include "state/rules/ITriggerManager.h"
#include "ui/framework/api/EvtCacheScaledReward.h"
#include "ui/framework/api/EvtCurrentCharacter.h"
#include "ui/framework/api/EvtPlayerExperienceQueueFinished.h"
#include "ui/framework/api/EvtPlayerExperienceQueueStarted.h"
#include "ui/framework/api/EvtPopupsComplete.h"
#include "ui/framework/api/EvtRewardsCollected.h"
#include "ui/framework/api/EvtScreenOpened.h"
#include "ui/framework/api/IPopupManager.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/api/UIScreenData.h"
#include "ui/framework/controllers/UIManagerExtensions.h"
#include "ui/framework/controls/UIScreenHelper.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/screens/api/EvtToastDismissed.h"
#include "ui/screens/api/EvtToastsConfigLoaded.h"
#include "ui/screens/api/HealthAndSafetyWarningPrompt.h"
#include "ui/screens/api/ICommunicationManager.h"
#include "ui/screens/api/PromptEvents.h"

#include <cmath>
#include <exception>
#include <functional>
#include <string>
#include <utility>

namespace Ruvadi::Map::Screens
{
namespace
{

namespace Elements = UI::Framework;
using Combat::Presentation::EvtEncounterResolved;
using Core::Constants::GameConstants;
using Core::Constants::UIScreenConst;
using EncounterKind = Protos::Gmt::EncounterProto::TypeOneofCase;
using MapInteractionStatus = GameConstants::MapInteractionStatus;
using UI::Screens::ICommunicationManager;

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create(MapScreenController::kLogGroup, Core::LogLevel::Trace);
    return s_log;
}

std::shared_ptr<Elements::RectElement> Rect(const char* id, bool active)
{
    return Elements::MakeElement<Elements::RectElement>(std::string(id), std::string(MapScreenController::kId), active);
}

void SetMapInput(bool enabled)
{
    Core::StaticCh<Entities::MapInputState>::Set(
        Entities::MapInputState(enabled ? Entities::InputState::ENABLED : Entities::InputState::DISABLED));
}

// The status lives on the channel and not in a field: OnEntityInteraction reads it back with Get
// to learn whether an interaction is still running.
void SetStatus(MapInteractionStatus status)
{
    Core::StaticCh<MapInteractionStatus>::Set(status);
}

void SetMapEntitiesVisible(bool visible)
{
    // None before the map manager is up: there are no entities to show or hide.
    if (auto* map = Core::Singleton<IMapManager>::Get())
        map->SetMapEntitiesVisible(visible);
}

// The inbox, the settings and the map are all pushed through here, so they share the arguments
// after the context.
void PushScreen(std::string_view screenId, Elements::UIScreenData::ContextMap context)
{
    Core::Singleton<Elements::IUIManager>::Require().Push(std::make_shared<Elements::UIScreenData>(
        std::string(screenId), std::move(context), true, std::nullopt, false, std::string()));
}

UI::Framework::PopupState PopupState()
{
    return Core::Singleton<UI::Framework::IPopupManager>::Require().GetPopupState();
}

// The interaction's finish callback as the encounter manager takes it; empty when it has none.
std::function<void()> FinishAction(const FinishCallback& onFinished)
{
    // Tested here because a lambda wrapped around an empty callback would itself count as a filled
    // function, and the receiver could no longer tell that there is nothing to call.
    if (!onFinished)
        return {};
    return [onFinished]
    {
        onFinished();
    };
}

} // namespace

// The elements are built before the body runs, since a sticky event may call its handler during
// the subscription itself. The team-up and exit rectangles start hidden; the others start visible.
MapScreenController::MapScreenController()
    : BaseController(kId), _parentRect(Rect("map_rect_parent", true)), _teamUpRect(Rect("rect_team_up", false)),
      _hubRect(Rect("hub_parent_rect", true)), _compassRect(Rect("compass_rect", true)),
      _exitModalRect(Rect("exit_modal_rect", false)),
      _levelFill(Elements::MakeElement<Elements::ImageElement>(std::string("map_img_level_fill"), std::string(kId),
                                                               std::string(), 1.0F)),
      _playerLevel(Elements::MakeElement<Elements::TextElement>(std::string("map_txt_player_level"), std::string(kId),
                                                                std::string())),
      _teamUpButton(MakeButton("map_btn_teamup", kTeamUpButtonTextKey, &MapScreenController::OnTeamUpPressed)),
      _teamUpCloseButton(MakeButton("btn_teamup_close", "", &MapScreenController::OnTeamUpClosePressed)),
      _inboxButton(MakeButton("map_btn_inbox", "", &MapScreenController::OnInboxPressed)),
      _settingsButton(MakeButton("map_btn_settings", "", &MapScreenController::OnSettingsPressed)),
      _mapSwitchButton(
          MakeButton("map_btn_switch_map", kSwitchMapButtonTextKey, &MapScreenController::OnMapSwitchPressed)),
      _compassButton(MakeButton("map_btn_compass", "", &MapScreenController::OnCompassPressed)),
      _keyButton(MakeButton("map_btn_keys", "", &MapScreenController::OnKeysPressed)),
      _closeExitModalButton(MakeButton("close_exit_modal", "", &MapScreenController::OnCloseExitModalPressed)),
      _confirmExitModalButton(MakeButton("confirm_exit_modal", "", &MapScreenController::OnConfirmExitModalPressed)),
      m_self(std::make_shared<MapScreenController*>(this))
{
    // The toasts controller loads "toasts_config" (and logs at Fatal when it cannot); its sticky announcement hands
    // this screen the timings, at once when it has loaded already.
    _subscriptions = Core::StaticCh<UI::Screens::EvtToastsConfigLoaded>::Subscribe(
        [this](const UI::Screens::EvtToastsConfigLoaded& loaded) { _toastsConfig = loaded.Config; });
    // Comes after the assignment above: Subscribe moves its entries into the list, and an
    // assignment made later would drop them.
    Subscribe();
    SetMapInput(true);
}

MapScreenController::~MapScreenController()
{
    Dispose();
}

// Binds a button to a member function, so that each press takes the same path: the road observer
// hears the element id first, then the action runs. The order matters for actions that leave the
// screen, such as the exit confirmation, which quits the application.
std::shared_ptr<Elements::ButtonElement> MapScreenController::MakeButton(const char* id, const char* textKey,
                                                                         void (MapScreenController::*action)())
{
    // The click lambda keeps its own copy of this string, because it runs long after this call has
    // returned.
    const std::string elementId(id);
    return Elements::MakeElement<Elements::ButtonElement>(
        elementId, std::string(kId), std::string(textKey), std::string(),
        [this, elementId, action]
        {
            if (auto* road = MapScreenRoadObserver())
                road->OnMapScreenButton(elementId);
            (this->*action)();
        },
        Elements::TextReferenceList());
}

Elements::FieldElementList MapScreenController::FieldElements() const
{
    // Holds each element that the constructor makes; an element added there has to be added here
    // as well to be reported as a field of this controller.
    return {_parentRect,
            _teamUpRect,
            _hubRect,
            _compassRect,
            _exitModalRect,
            _levelFill,
            _playerLevel,
            _teamUpButton,
            _teamUpCloseButton,
            _inboxButton,
            _settingsButton,
            _mapSwitchButton,
            _compassButton,
            _keyButton,
            _closeExitModalButton,
            _confirmExitModalButton};
}

// Called once, from the constructor; a second call would run each handler twice per event. Several
// handlers return unless the map is the current screen, since they would otherwise bring its
// widgets and taps back underneath or over another screen.
void MapScreenController::Subscribe()
{
    using Elements::EvtScreenOpened;
    _subscriptions.Move(Core::StaticCh<Activities::EvtRiftRescueStart>::Subscribe(
        [this](const Activities::EvtRiftRescueStart&)
        {
            if (!IsMapCurrentScreen())
                return;
            // The camera keeps rendering during a rift rescue; only the widgets and the taps go.
            // The quest tracker below switches the camera off as well.
            SetRendering(true);
            ShowMapScreen(false);
        }));
    _subscriptions.Move(Core::StaticCh<Activities::EvtRiftRescueCancelled>::Subscribe(
        [this](const Activities::EvtRiftRescueCancelled&)
        {
            if (!IsMapCurrentScreen())
                return;
            SetRendering(true);
            ShowMapScreen(true);
        }));
    _subscriptions.Move(Core::StaticCh<Activities::EvtRealitySelectOpened>::Subscribe(
        [this](const Activities::EvtRealitySelectOpened&)
        {
            if (!IsMapCurrentScreen())
                return;
            // The widgets stay in sight behind the select screen, but taps on the map stay off.
            ShowMapScreen(false);
            _parentRect->SetActive(true, false);
        }));
    _subscriptions.Move(Core::StaticCh<Activities::EvtRealitySelectClosed>::Subscribe(
        [this](const Activities::EvtRealitySelectClosed&)
        {
            if (IsMapCurrentScreen())
                ShowMapScreen(true);
        }));
    _subscriptions.Move(Core::StaticCh<Progression::EvtQuestTrackerOpened>::Subscribe(
        [this](const Progression::EvtQuestTrackerOpened&)
        {
            if (!IsMapCurrentScreen())
                return;
            // Read by OnBackPressed, which ignores the back key while the tracker is open.
            _isQuestTrackerOpen = true;
            ShowMapScreen(false);
            SetRendering(false);
        }));
    _subscriptions.Move(Core::StaticCh<Progression::EvtCloseQuestTracker>::Subscribe(
        [this](const Progression::EvtCloseQuestTracker& close)
        {
            if (!IsMapCurrentScreen())
                return;
            // A tracker that is about to reopen keeps the widgets hidden and the flag true, so the
            // back key stays off in between. Rendering resumes in both cases, and the next
            // EvtQuestTrackerOpened turns it off again.
            if (!close.WillReopenQuestTracker)
            {
                ShowMapScreen(true);
                _isQuestTrackerOpen = false;
            }
            SetRendering(true);
        }));
    _subscriptions.Move(Core::StaticCh<EvtPoiDeselected>::Subscribe(
        [this](const EvtPoiDeselected&)
        {
            if (!IsMapCurrentScreen())
                return;
            // Has to be cleared before ShowMapScreen: that call ends in TriggerMapTutorial, which
            // does nothing while a POI is selected.
            _poiSelected = false;
            SetRendering(true);
            ShowMapScreen(true);
        }));
    _subscriptions.Move(
        Core::StaticCh<EvtScreenOpened>::Subscribe([this](const EvtScreenOpened&) { OnScreenOpened(); }));
    _subscriptions.Move(Core::StaticCh<State::EvtNavigationRequested>::Subscribe(
        [this](const State::EvtNavigationRequested& request) { OnNavigationRequested(request); }));
    _subscriptions.Move(Core::StaticCh<Elements::EvtPopupsComplete>::Subscribe(
        [this](const Elements::EvtPopupsComplete&)
        {
            if (!IsMapCurrentScreen())
                return;
            // The tick ended itself when it showed the popups, so it is started again here with
            // both timers at zero.
            RestartCommunicationsTick();
            TriggerMapTutorial();
            RunPromptSequence();
        }));
    _subscriptions.Move(Core::StaticCh<Elements::EvtRewardsCollected>::Subscribe(
        [this](const Elements::EvtRewardsCollected&)
        {
            if (!IsMapCurrentScreen())
                return;
            _parentRect->SetActive(true, false);
            // Communications take precedence over the tutorial and the prompts. When a popup or a
            // toast was shown, this handler stops, and EvtPopupsComplete or EvtToastDismissed
            // later runs the same three steps that are skipped here.
            const int shown = DisplayContent();
            if (shown == ICommunicationManager::kPopups || shown == ICommunicationManager::kToast)
                return;
            TriggerMapTutorial();
            RestartCommunicationsTick();
            RunPromptSequence();
        }));
    _subscriptions.Move(Core::StaticCh<EntityInteraction>::Subscribe([this](const EntityInteraction& interaction)
                                                                     { OnEntityInteraction(interaction); }));
    // An incident is no encounter of the encounter manager's: its resolve reaches the map on the channel, and the
    // map shows its rewards as for any spawn.
    _subscriptions.Move(Core::StaticCh<EvtEncounterResolved>::Subscribe(
        [this](const EvtEncounterResolved& resolved)
        {
            // The other kinds come back through the callback that HandleEncounterSpawn hands over;
            // letting them in here too could process one result twice.
            if (resolved.EncounterType == EncounterKind::RefIncIncident)
                OnEncounterResolved(resolved);
        }));
    _subscriptions.Move(Core::StaticCh<UI::Screens::EvtToastDismissed>::Subscribe(
        [this](const UI::Screens::EvtToastDismissed&)
        {
            if (!IsMapCurrentScreen())
                return;
            RestartCommunicationsTick();
            TriggerMapTutorial();
            RunPromptSequence();
        }));
    _subscriptions.Move(Core::StaticCh<EvtVillainSpawnClosed>::Subscribe(
        [this](const EvtVillainSpawnClosed&)
        {
            if (IsMapCurrentScreen())
                ShowMapScreen(true);
        }));
    _subscriptions.Move(Core::StaticCh<Corvane::Platform::Mirrin::CompassHeading>::Subscribe(
        [this](const Corvane::Platform::Mirrin::CompassHeading& heading)
        {
            // The device heading and the camera yaw both turn the same rectangle. The mode test in
            // each handler leaves just one of them in charge, so the dial does not jump between
            // the two.
            if (m_CurrentCameraRotationMode != CameraRotationMode::RotationMode::COMPASS)
                return;
            _compassRect->SetRectTransformRotation(
                Engine::Quaternion::Euler({0.0f, 0.0f, static_cast<float>(heading.HeadingDeg)}));
        }));
    _subscriptions.Move(Core::StaticCh<MapCameraLocation>::Subscribe(
        [this](const MapCameraLocation& location)
        {
            if (m_CurrentCameraRotationMode != CameraRotationMode::RotationMode::MANUAL)
                return;
            // Brings the yaw into the range from 0 up to 360. For example, 725 gives 5, while -30
            // stays -30 after fmod, which keeps the sign, and becomes 330 by the addition below.
            float yaw = std::fmod(location.Rotation().EulerAngles().y, 360.0f);
            if (yaw < 0.0f)
                yaw += 360.0f;
            _compassRect->SetRectTransformRotation(Engine::Quaternion::Euler({0.0f, 0.0f, yaw}));
        }));
    // Both subscriptions below capture this lambda by value, because the local variable is gone by
    // the time the events arrive.
    const auto renderingOffOnMap = [this]
    {
        if (IsMapCurrentScreen())
            SetRendering(false);
    };
    _subscriptions.Move(Core::StaticCh<EvtVillainSpawnOpened>::Subscribe(
        [renderingOffOnMap](const EvtVillainSpawnOpened&) { renderingOffOnMap(); }));
    _subscriptions.Move(
        Core::StaticCh<EvtPoiOpened>::Subscribe([renderingOffOnMap](const EvtPoiOpened&) { renderingOffOnMap(); }));
    _subscriptions.Move(Core::StaticCh<EntityStopInteraction>::Subscribe([this](const EntityStopInteraction&)
                                                                         { OnEntityStopInteraction(); }));
    _subscriptions.Move(Core::StaticCh<Boot::EvtSceneUnloaded>::Subscribe(
        [this](const Boot::EvtSceneUnloaded& unloaded)
        {
            // Other scenes may unload while the map stays up; only the map's own scene ends the
            // polling.
            if (unloaded.SceneId == "Map")
                RemoveCommunicationsTick();
        }));
    _subscriptions.Move(Core::StaticCh<Core::EvtPlayerLogout>::Subscribe(
        [this](const Core::EvtPlayerLogout&)
        {
            // Forgetting the key lets the Stride Link prompt appear again after the next login.
            // The queue flag is cleared too: a queue cut off by the logout might never report its
            // end, and RunPromptSequence would then stay blocked.
            auto& prefs = Core::Singleton<Engine::Runtime>::Require().Prefs();
            prefs.DeleteKey(STRIDE_LINK_PROMPT_KEY);
            prefs.Save();
            _isPEQRunning = false;
        }));
    _subscriptions.Move(Core::StaticCh<Elements::EvtPlayerExperienceQueueStarted>::Subscribe(
        [this](const Elements::EvtPlayerExperienceQueueStarted&) { _isPEQRunning = true; }));
    _subscriptions.Move(Core::StaticCh<Elements::EvtPlayerExperienceQueueFinished>::Subscribe(
        [this](const Elements::EvtPlayerExperienceQueueFinished&) { _isPEQRunning = false; }));
    _subscriptions.Move(Core::StaticCh<Boot::Services::EvtSystemBackPressed>::Subscribe(
        [this](const Boot::Services::EvtSystemBackPressed&) { OnBackPressed(); }));
    // This is what chains the prompts: RunPromptSequence opens at most one per call, and closing
    // it leads to the next step.
    _subscriptions.Move(Core::StaticCh<UI::Screens::EvtClosePrompt>::Subscribe(
        [this](const UI::Screens::EvtClosePrompt&) { RunPromptSequence(); }));
}

// May run more than once, since the destructor calls it too: the tick is removed only while
// registered, and the other two steps find nothing left to drop.
void MapScreenController::Dispose()
{
    RemoveCommunicationsTick();
    _subscriptions.Dispose();
    // An encounter may finish after this. Its callback holds only a weak reference to this
    // pointer, finds it expired and does nothing.
    m_self.reset();
}

// --- Buttons

void MapScreenController::OnTeamUpPressed()
{
    _teamUpRect->SetActive(true, false);
}

void MapScreenController::OnTeamUpClosePressed()
{
    _teamUpRect->SetActive(false, false);
}

void MapScreenController::OnInboxPressed()
{
    PushScreen(UIScreenConst::InboxId, {});
}

void MapScreenController::OnSettingsPressed()
{
    PushScreen(UIScreenConst::SettingsId, {});
}

void MapScreenController::OnMapSwitchPressed()
{
    Core::StaticCh<Activities::EvtOpenRealitySelect>::Send(Activities::EvtOpenRealitySelect{});
}

void MapScreenController::OnCompassPressed()
{
    // The field is what the two compass handlers in Subscribe test, and the channel passes the
    // same mode to other listeners, so both have to change together.
    m_CurrentCameraRotationMode = m_CurrentCameraRotationMode == CameraRotationMode::RotationMode::MANUAL
                                      ? CameraRotationMode::RotationMode::COMPASS
                                      : CameraRotationMode::RotationMode::MANUAL;
    Core::StaticCh<CameraRotationMode>::Set(CameraRotationMode(m_CurrentCameraRotationMode));
}

void MapScreenController::OnKeysPressed()
{
    Core::StaticCh<State::EvtOpenKeyCollect>::Send(State::EvtOpenKeyCollect{});
}

void MapScreenController::OnCloseExitModalPressed()
{
    // The flag has to follow the rectangle, because OnBackPressed toggles from the flag. If it
    // stayed true here, the next back press would turn it to false and show nothing.
    _isCloseAppModalVisible = false;
    _exitModalRect->SetActive(false, false);
}

void MapScreenController::OnConfirmExitModalPressed()
{
    Core::Singleton<Engine::Runtime>::Require().Quit();
}

// --- Interactions

void MapScreenController::OnEntityInteraction(const EntityInteraction& interaction)
{
    // Only one interaction runs at a time. When B arrives while A is Started, A is stopped here on
    // the spot and B goes on below as if the map had been idle.
    if (Core::StaticCh<MapInteractionStatus>::Get() == MapInteractionStatus::Started)
    {
        // The stop reaches the other listeners only once this delivery is over; this screen applies it now, so that
        // the new interaction does not start under the old one and then find itself ended.
        ApplyStopInteraction();
        // Counted before the send, so that OnEntityStopInteraction finds the count whenever the
        // event is delivered. It is a number and not a flag because several interactions can
        // arrive before the first of their stops does.
        ++m_stopsAppliedAhead;
        Core::StaticCh<EntityStopInteraction>::Send(EntityStopInteraction{});
        Log().Warning("Another interaction is active. Ending that one and starting the new interaction");
    }
    Log().Trace("Map Interaction is starting");
    // The buttons come back through ApplyStopInteraction, or through OnScreenOpened when the map
    // is opened again.
    SetMapButtonsInteractable(false);

    switch (interaction.EntityType)
    {
    case MapEntityKind::EncounterSpawn:
        HandleEncounterSpawn(interaction);
        // Returns and does not break: HandleEncounterSpawn hides the entities and sets the status
        // itself, and only when the encounter was really handed on.
        return;
    case MapEntityKind::Poi:
        // False means that HandlePoi has already sent the stop, so the interaction must not be
        // marked as started.
        if (!HandlePoi(interaction))
            return;
        break;
    default:
        // The feature of that kind reacts to the same event.
        break;
    }
    // Hiding depends on the interaction, showing does not: ApplyStopInteraction makes the entities
    // visible again whether or not they were hidden here.
    if (interaction.IsInteractionAvailable)
        SetMapEntitiesVisible(false);
    SetStatus(MapInteractionStatus::Started);
}

// Looks up the spawn and its encounter template, then either starts the encounter at once or
// announces the spawn for its overview. Each early exit goes through EndUnstarted, and the status
// becomes Started only at the very end, so a failed tap leaves nothing running.
void MapScreenController::HandleEncounterSpawn(const EntityInteraction& interaction)
{
    const auto spawn = Entities::MapHelper::GetEncounterSpawnEntity(interaction.EntityId);
    if (!spawn)
    {
        Log().Error("No encounter entity could be found for entity id {0}", interaction.EntityId);
        // Ended at once: otherwise the buttons would wait for the next stop to come back.
        EndUnstarted(interaction);
        return;
    }
    const State::EncounterSourceWrapper wrapper = BuildEncounterSource(interaction.EntityId, *spawn);

    const auto encounter = Core::Singleton<Combat::Presentation::IEncounterHelper>::Require().GetEncounterProtoById(
        spawn->RefEncEncounterId);
    if (!encounter)
    {
        // No encounter manager would start it either: end the interaction rather than leave the map waiting.
        Log().Error("No encounter template {0} for the spawn {1}", spawn->RefEncEncounterId, interaction.EntityId);
        EndUnstarted(interaction);
        return;
    }
    // Stays true for the kinds that are not combat. A combat template decides by SkipMapScreen:
    // true goes straight to the encounter manager, false sends EvtVillainSpawnSelected instead.
    bool startAtOnce = true;
    if (encounter->TypeCase() == EncounterKind::RefEncoCombat)
    {
        ShowMapScreen(false);
        try
        {
            const auto& templates = Core::Singleton<State::IGmtManager>::Require();
            startAtOnce = templates.Get<Protos::Gmt::EncounterCombatProto>(encounter->RefEncoCombat()).SkipMapScreen;
        }
        catch (const std::exception& e)
        {
            // The map was hidden already: bring it back and end the interaction.
            Log().Error("The combat template {0} of the spawn {1} could not be read: {2}", encounter->RefEncoCombat(),
                        interaction.EntityId, e.what());
            ShowMapScreen(true);
            EndUnstarted(interaction);
            return;
        }
    }
    // Get: absent in a boot without the fight's presentation; the tap then ends as one that cannot go ahead.
    auto* encounters = Core::Singleton<Combat::Presentation::IEncounterManager>::Get();
    // The manager is needed only for a direct start; the other route just sends an event and works
    // without one.
    if (startAtOnce && encounters == nullptr)
    {
        Log().Error("No encounter manager: the encounter {0} of the spawn {1} cannot start", spawn->RefEncEncounterId,
                    interaction.EntityId);
        ShowMapScreen(true);
        EndUnstarted(interaction);
        return;
    }

    // The encounter can outlast this screen, so the callback must not hold a plain this. It locks
    // the shared pointer that Dispose resets, and runs only if that still exists.
    const std::weak_ptr<MapScreenController*> self = m_self;
    EvtVillainSpawnSelected::EncounterCompleteCallback onComplete = [self](const EvtEncounterResolved& resolved)
    {
        if (const auto alive = self.lock())
            (*alive)->OnEncounterResolved(resolved);
    };
    if (!startAtOnce)
    {
        // The completion callback is moved in exactly one of the two branches. Both routes pass on
        // the same callback, source and finish action, so the result comes back to
        // OnEncounterResolved either way.
        Core::StaticCh<EvtVillainSpawnSelected>::Send(
            EvtVillainSpawnSelected(spawn->RefEncEncounterId, wrapper, std::move(onComplete),
                                    interaction.IsPlayerExperienceQueue, interaction.OnFinished));
    }
    else
    {
        encounters->HandleEncounter(spawn->RefEncEncounterId, wrapper, std::move(onComplete),
                                    interaction.IsPlayerExperienceQueue, FinishAction(interaction.OnFinished));
    }
    if (interaction.IsInteractionAvailable)
        SetMapEntitiesVisible(false);
    SetStatus(MapInteractionStatus::Started);
}

// Returns true when the POI was found and selected, and false when the interaction has been ended
// here and the caller has to leave it alone.
bool MapScreenController::HandlePoi(const EntityInteraction& interaction)
{
    const auto poi = Entities::MapHelper::GetPoiEntity(interaction.EntityId);
    if (!poi)
    {
        Log().Error("No POI entity could be found for entity id {0}", interaction.EntityId);
        SendStopInteraction();
        ShowMapScreen(true);
        return false;
    }
    // Holds back the tutorial trigger until EvtPoiDeselected clears it, even if
    // ShowMapScreen(true) runs in between.
    _poiSelected = true;
    ShowMapScreen(false);
    // ShowMapScreen(false) turned off both the widgets and the taps; this brings back only the
    // widgets, so the map behind the POI cannot be tapped. The order cannot be swapped.
    _parentRect->SetActive(true, false);
    // The channel carries the POI's own Id, read from the entity found above, and not the entity
    // id of the interaction.
    Core::StaticCh<EvtCurrentPoiId>::Set(EvtCurrentPoiId{poi->Id});
    return true;
}

void MapScreenController::EndUnstarted(const EntityInteraction& interaction)
{
    // Goes before OnFinished, so that an interaction which the queue sends in response comes after
    // the stop of this one.
    SendStopInteraction();
    // A player experience queue's step waits for the interaction it sent: one that never starts its encounter ends
    // the step, or the queue would wait for ever.
    interaction.OnFinished();
}

// Resets nothing by itself: this screen listens to the same event and does its own part in
// OnEntityStopInteraction.
void MapScreenController::SendStopInteraction()
{
    Core::StaticCh<EntityStopInteraction>::Send(EntityStopInteraction{});
}

void MapScreenController::OnEntityStopInteraction()
{
    // Swallows the stops that OnEntityInteraction has applied already. Say B replaces A: the count
    // goes to 1, B starts, A's stop arrives, the count returns to 0 and B goes on. If B could not
    // start, its own stop follows as a second event, finds 0 and is applied.
    if (m_stopsAppliedAhead > 0)
    {
        --m_stopsAppliedAhead;
        return;
    }
    ApplyStopInteraction();
}

// Puts the map back into its idle state. The status and the entities are reset whatever screen is
// open. The buttons and the camera wait if another screen is current, since OnScreenOpened
// restores both when the map returns.
void MapScreenController::ApplyStopInteraction()
{
    Log().Trace("Map Interaction is stopping");
    SetStatus(MapInteractionStatus::Waiting);
    SetMapEntitiesVisible(true);
    if (!IsMapCurrentScreen())
        return;
    SetMapButtonsInteractable(true);
    SetRendering(true);
}

// Collects what the encounter has to know about its origin: the spawn's id, level, rarity, rewards
// and place. The level goes both into the spawn data and into the wrapper, from one calculation,
// so the two cannot differ.
State::EncounterSourceWrapper MapScreenController::BuildEncounterSource(const std::string& entityId,
                                                                        const Protos::EncounterSpawnProto& spawn)
{
    const std::int32_t crLevel =
        Core::Singleton<Combat::Presentation::IEncounterHelper>::Require().GetCRFromEncounter(spawn.CrDifficulty.Get());

    Protos::Common::SpawnEncounterSource spawnSource;
    spawnSource.SpawnId = entityId;
    // Copied only when present, so that an absent option stays unset in the source too; the
    // location category below is treated the same way.
    if (spawn.RewardOption.HasValue())
        spawnSource.RewardOption = spawn.RewardOption.Get();
    const auto* local = Core::Singleton<ILocalMapEntityManager>::Get(); // none: every entity is the stream's
    spawnSource.IsLocal = local != nullptr && local->IsLocalMapEntity(entityId);
    spawnSource.CrLevel = crLevel;
    spawnSource.Rarity = spawn.Rarity;
    spawnSource.CrimeTypeId = spawn.RefCtpCrimeTypeId;
    spawnSource.GearCategoryId = spawn.RefGcpGearCategoryId;
    if (spawn.LocationCategoryWrapper.HasValue())
    {
        const auto& wrapper = spawn.LocationCategoryWrapper.Get();
        spawnSource.LocationCategoryWrapper = wrapper;
        using Case = Protos::LocationCategoryWrapperProto::LocationCategoryTypeOneofCase;
        if (wrapper.LocationCategoryTypeCase() == Case::PoiInfo)
            Log().Trace("Encounter happening at POI {0}", wrapper.PoiInfo().Title);
        else if (wrapper.LocationCategoryTypeCase() == Case::PouInfo)
            Log().Trace("Encounter happening at POU {0}", wrapper.PouInfo().Title);
        Log().Trace("Encounter happening at location category: {0}",
                    Protocol::EnumNameOrNumber(wrapper.LocationCategoryId));
    }

    Protos::Common::EncounterSource source;
    // The spawn data is moved away here, so its fields have to be filled in above this line. The
    // cost box belongs to the outer source and is set separately.
    source.SetSpawn(std::move(spawnSource));
    source.RefCbpCostBoxEntry = spawn.RefCbpCostBoxEntry;
    return State::EncounterSourceWrapper(std::move(source), crLevel);
}

// Takes the map out of the encounter and starts the reward sequence where one is due. It is
// reached from the callback of a started spawn and, for incidents, from the channel.
void MapScreenController::OnEncounterResolved(const EvtEncounterResolved& resolved)
{
    // Only encounters that came from a map spawn concern this screen. The null test has to come
    // first, as the second test reads through the pointer.
    if (!resolved.EncounterSource ||
        resolved.EncounterSource->SourceTypeCase() != Protos::Common::EncounterSource::SourceTypeOneofCase::Spawn)
        return;
    // Kept for use further down: if the assertion returns, a result of no kind still clears the
    // encounter, ends the interaction and shows the map.
    const bool kindNone = resolved.EncounterType == EncounterKind::None;
    if (kindNone)
        Core::Dbg::FatalAssert(Log(), false, "Encounter of type none was resolved.");

    // These three steps run for each spawn result, also for the kinds that return from the switch
    // below; the switch decides only about the rewards.
    Core::Singleton<Combat::Presentation::IEncounterManager>::Require().ClearActiveEncounter();
    SendStopInteraction();
    PushScreen(UIScreenConst::MapId, {});
    // Nothing says which flow hid the map for a result of no kind, nor that the push reopens it: show it here.
    if (kindNone)
        ShowMapScreen(true);

    switch (resolved.EncounterType)
    {
    case EncounterKind::RefEncoCombat:
    case EncounterKind::RefQgQuestGiver:
    case EncounterKind::RefCcodInstantCombat:
        // Those flows show their own results.
        return;
    default:
        break;
    }
    if (resolved.EncounterReward == nullptr)
    {
        // Nothing has to be undone here: the interaction is already ended and the map already
        // pushed, so only the rewards are left out.
        Log().Warning("The encounter of the spawn {0} was resolved without a reward; no reward sequence",
                      resolved.EncounterSource->Spawn().SpawnId);
        return;
    }
    // Sent before the sequence starts, because StartRewardSequence receives just the display type;
    // the reward itself and its source travel with this event.
    Core::StaticCh<Elements::EvtCacheScaledReward>::Send(
        Elements::EvtCacheScaledReward(resolved.EncounterReward, *resolved.EncounterSource));
    Core::Singleton<UI::Framework::IPopupManager>::Require().StartRewardSequence(resolved.EncounterReward->DisplayType);
}

// --- Showing the map

bool MapScreenController::IsMapCurrentScreen() const
{
    const auto* ui = Core::Singleton<Elements::IUIManager>::Get(); // none: no screen is current
    return ui != nullptr && Elements::UIManagerExtensions::IsCurrentScreen(*ui, UIScreenConst::MapId);
}

// Touches only the camera. Widgets and taps are not changed, so callers that want the whole map
// back also call ShowMapScreen.
void MapScreenController::SetRendering(bool shouldRender)
{
    Core::StaticCh<EvtMapCameraRenderingUpdate>::Send(EvtMapCameraRenderingUpdate{shouldRender});
}

void MapScreenController::SetMapButtonsInteractable(bool interactable)
{
    // Goes over pointers to the members, which avoids copying the shared pointers. The close
    // button of the team-up panel and both buttons of the exit modal are not in the list, so an
    // open panel can still be dismissed during an interaction.
    for (const auto* button :
         {&_teamUpButton, &_inboxButton, &_settingsButton, &_mapSwitchButton, &_compassButton, &_keyButton})
        (*button)->SetInteractable(interactable);
}

// Switches the widgets and the map taps together. Showing also fires the tutorial trigger and
// hides the loading screen; hiding stops after the first two steps. Rendering and button state are
// left as they were.
void MapScreenController::ShowMapScreen(bool enabled)
{
    if (_parentRect == nullptr)
        return;
    _parentRect->SetActive(enabled, false);
    SetMapInput(enabled);
    if (!enabled)
        return;
    TriggerMapTutorial();
    if (auto* scenes = Core::Singleton<Boot::ISceneManager>::Get()) // none: no loading screen to hide
        scenes->HideLoadingScreen();
}

// Runs for the opening of any screen. If that is not the map, the map is hidden; if it is, this
// puts back everything that an interaction or another screen may have turned off.
void MapScreenController::OnScreenOpened()
{
    if (!IsMapCurrentScreen())
    {
        ShowMapScreen(false);
        return;
    }
    Core::StaticCh<Elements::EvtCurrentCharacter>::Set(
        Elements::EvtCurrentCharacter(std::string(GameConstants::PlayerCharacterID)));
    ShowMapScreen(true);
    RestartCommunicationsTick();
    SetRendering(true);
    SetMapButtonsInteractable(true);
    // Last, so that a prompt opens over a map that is already visible and usable.
    RunPromptSequence();
}

// Tells the trigger manager that the map has opened. While a POI is selected nothing is sent,
// since the map is then shown only as a background.
void MapScreenController::TriggerMapTutorial()
{
    if (_poiSelected)
        return;
    auto* triggers = Core::Singleton<State::Rules::ITriggerManager>::Get(); // none: no tutorial listens
    if (triggers == nullptr)
        return;
    Protos::Common::TriggerProto trigger;
    auto& open = trigger.MutableScreenOpenTrigger();
    open.RefSciScreenInfoId = std::string(UIScreenConst::MapId);
    if (const auto current = Core::Singleton<Elements::IUIManager>::Require().CurrScreen();
        current != nullptr && !current->ContextualData().empty())
    {
        Protos::Common::ScreenContextualData context;
        // Passes on the data the screen was pushed with, so that a trigger can depend on it. A map
        // opened by a link with an id, for instance, carries the MapOverlay entry that
        // OnNavigationRequested put in. Without such data the context stays unset.
        for (const auto& [key, value] : current->ContextualData())
            context.Data.Set(key, value);
        open.Context = std::move(context);
    }
    // A tutorial listener's failure must not keep the map from coming back.
    try
    {
        triggers->ActivateTrigger(trigger);
    }
    catch (const std::exception& e)
    {
        Log().Error("The map's screen-open trigger failed: {0}", e.what());
    }
}

// --- Prompts

void MapScreenController::RunPromptSequence()
{
    // Prompts wait for popups and for a running player experience queue. Nothing is remembered
    // when the call is turned away; a later event has to call again.
    if (PopupState() != UI::Framework::PopupState::IDLE || _isPEQRunning)
        return;
    // The steps run in a fixed order, one per call: the warning first, then, once it is closed,
    // the Stride Link prompt if it is due, then an unread article. A step that is not due falls
    // through to the next within the same call.
    if (!_healthAndSafetyWarningShown)
    {
        // Set before the event is sent, so that a call caused by this prompt finds it done and
        // moves on. It is a plain member, so the warning comes once for each controller and is not
        // stored.
        _healthAndSafetyWarningShown = true;
        Core::StaticCh<UI::Screens::EvtOpenPrompt>::Send(UI::Screens::EvtOpenPrompt{
            .Data = std::make_shared<UI::Screens::HealthAndSafetyWarningPrompt>(), .OnPromptOpened = nullptr});
        return;
    }
    auto& prefs = Core::Singleton<Engine::Runtime>::Require().Prefs();
    const bool enabled = Core::Singleton<Device::IStrideLinkManager>::Require().IsEnabled();
    // A missing key reads as 0, so the first pass with the link off shows the prompt and stores 1,
    // and later passes skip it until a logout deletes the key. While the link is on nothing is
    // stored, so the prompt can still come if it is turned off later.
    if (prefs.GetInt(STRIDE_LINK_PROMPT_KEY, 0) != 1 && !enabled)
    {
        Log().Trace("Showing Stride Link Enable Prompt");
        // Written and saved before the prompt opens: if the application ends while it is on
        // screen, it is not shown again at the next start.
        prefs.SetInt(STRIDE_LINK_PROMPT_KEY, 1);
        prefs.Save();
        Core::StaticCh<UI::Screens::EvtOpenPrompt>::Send(UI::Screens::EvtOpenPrompt{
            .Data = std::make_shared<MapStrideLinkEnablePrompt>(), .OnPromptOpened = nullptr});
        return;
    }
    auto* newsfeed = Core::Singleton<Device::INewsfeedManager>::Get(); // none: no articles
    if (newsfeed == nullptr)
        return;
    // With no unread article the pointer is empty and the sequence ends without showing anything.
    if (auto article = newsfeed->GetUnreadInAppMessage())
        Core::Singleton<UI::Framework::IPopupManager>::Require().ShowNewsPopup(std::move(article), {}, false);
}

// --- Communications

void MapScreenController::RestartCommunicationsTick()
{
    // Both waits begin anew, so nothing is shown by the tick directly after a popup, a toast or
    // the opening of the map.
    _toastsRefreshTimer = 0.0f;
    _popUpsRefreshTimer = 0.0f;
    auto& loop = Core::Singleton<Core::IUpdateManager>::Require();
    const auto tick = Core::UpdateFunc::Of<&MapScreenController::CommunicationsTick>(*this);
    // Removed before it is added, so a restart while the tick is running leaves one registration
    // and not two, which would advance the timers twice per frame.
    loop.Remove(tick);
    loop.Add(tick);
    m_tickRegistered = true;
}

void MapScreenController::RemoveCommunicationsTick()
{
    // Lets Dispose and the scene's unloading call this at any time: when the tick has ended itself
    // or was never started, the update manager is not even asked for.
    if (!m_tickRegistered)
        return;
    Core::Singleton<Core::IUpdateManager>::Require().Remove(
        Core::UpdateFunc::Of<&MapScreenController::CommunicationsTick>(*this));
    m_tickRegistered = false;
}

// Asks the communication manager to show what is waiting and returns what it was. The road
// observer hears only about popups and toasts, not about an empty answer.
int MapScreenController::DisplayContent()
{
    auto* communication = Core::Singleton<ICommunicationManager>::Get(); // none: nothing to show
    const int shown = communication != nullptr ? communication->DisplayContent() : ICommunicationManager::kNothing;
    if (shown == ICommunicationManager::kPopups || shown == ICommunicationManager::kToast)
        if (auto* road = MapScreenRoadObserver())
            road->OnCommunication(shown);
    return shown;
}

// Polls for communications on two timers. With, say, 10 s between popup checks and 25 s between
// toasts, popups are checked at about 10 and 20 s, and at about 25 s the toast wait is over and
// both timers begin again. The tick stops as soon as popups are up.
Core::RepeatCall MapScreenController::CommunicationsTick(float deltaTime)
{
    // Until the timings have arrived the tick stays registered but counts nothing, so the waits
    // begin only with the configuration.
    if (!_toastsConfig)
        return Core::RepeatCall::Again;
    if (_popUpsRefreshTimer >= _toastsConfig->TimeBetweenCheckingPopupsS)
    {
        _popUpsRefreshTimer = 0.0f;
        if (DisplayContent() == ICommunicationManager::kPopups)
        {
            _toastsRefreshTimer = 0.0f;
            // Returning Done ends the registration, so the flag has to be cleared by hand here and
            // at the other exits of this kind; RemoveCommunicationsTick would otherwise try to
            // remove a tick that is gone. EvtPopupsComplete starts it again.
            m_tickRegistered = false;
            return Core::RepeatCall::Done;
        }
    }
    if (_toastsRefreshTimer < _toastsConfig->TimeBetweenToastsS)
    {
        // The only place where the timers advance, and always both by the same step.
        _toastsRefreshTimer += deltaTime;
        _popUpsRefreshTimer += deltaTime;
        return Core::RepeatCall::Again;
    }
    // At the end of the toast wait the polling stops if another screen is open. OnScreenOpened
    // starts it again when the map is back.
    if (!IsMapCurrentScreen())
    {
        m_tickRegistered = false;
        return Core::RepeatCall::Done;
    }
    _toastsRefreshTimer = 0.0f;
    _popUpsRefreshTimer = 0.0f;
    const int shown = DisplayContent();
    if (shown == ICommunicationManager::kPopups || shown == ICommunicationManager::kToast)
    {
        m_tickRegistered = false;
        return Core::RepeatCall::Done;
    }
    // Nothing was waiting: the tick stays, and since both timers were set to zero a full wait
    // follows.
    return Core::RepeatCall::Again;
}

// --- Deep links and the back key

bool MapScreenController::IsAcceptableDeepLinkParameter(std::string_view parameter)
{
    // No character takes more than four bytes; a longer text is refused before it is counted, and bytes that are
    // not UTF-8 cannot slip through as continuation bytes that count for nothing.
    if (parameter.size() > 4 * kMaxDeepLinkParameterLength)
        return false;
    // Counts the bytes that begin a character. An accented letter stored as C3 A9, for example,
    // counts once: C3 masked with C0 gives C0 and is counted, A9 gives 80 and is not.
    std::size_t characters = 0;
    for (const char byte : parameter)
        if ((static_cast<unsigned char>(byte) & 0xC0U) != 0x80U) // continuation bytes belong to the one before
            ++characters;
    // The limit itself is still accepted; one character more is refused.
    return characters <= kMaxDeepLinkParameterLength;
}

// Opens the map for a link whose action parameter asks for it. Other links are ignored without a
// word, since they are meant for other screens; a map link with an overlong parameter is refused
// with a warning.
void MapScreenController::OnNavigationRequested(const State::EvtNavigationRequested& request)
{
    const auto& parameters = request.DeepLinkParameters;
    if (parameters.empty())
        return;
    const auto action = parameters.find(std::string(State::NavigationConstants::NAVIGATION_PARAM_ACTION));
    if (action == parameters.end() || action->second != State::NavigationConstants::NAVIGATION_ACTION_OPEN_MAP)
        return;
    // Keys and values are both checked, and before any of them is used: a single one over the
    // limit refuses the whole link, even if the map would not read that parameter. The text itself
    // is kept out of the log.
    for (const auto& [key, value] : parameters)
        if (!IsAcceptableDeepLinkParameter(key) || !IsAcceptableDeepLinkParameter(value))
        {
            Log().Warning("A map link with a parameter of more than {0} characters was refused",
                          kMaxDeepLinkParameterLength);
            return;
        }
    Elements::UIScreenData::ContextMap context;
    // The id is optional. Without it the map is pushed with an empty context and opens without an
    // overlay entry.
    if (const auto id = parameters.find(std::string(State::NavigationConstants::NAVIGATION_PARAM_ID));
        id != parameters.end())
        context.emplace(std::string(UIScreenConst::MapOverlay),
                        Elements::UIScreenHelper::GetStringScreenUIContextualData(id->second));
    PushScreen(UIScreenConst::MapId, std::move(context));
}

void MapScreenController::OnBackPressed()
{
    // The back key belongs to the map only while nothing lies over it: another screen, a popup or
    // the quest tracker each leave the exit modal alone.
    if (!IsMapCurrentScreen() || PopupState() != UI::Framework::PopupState::IDLE || _isQuestTrackerOpen)
        return;
    // A toggle: the first press opens the exit modal and the second closes it again. Leaving the
    // application takes the confirm button.
    _isCloseAppModalVisible = !_isCloseAppModalVisible;
    _exitModalRect->SetActive(_isCloseAppModalVisible, false);
}

} // namespace Ruvadi::Map::Screens
