#pragma once
// The controller of the screen "map": the map's own buttons (team-up panel, inbox, settings, reality switch,
// compass, keys, the leave-the-game modal) and the one place that turns a tapped map entity into what happens next:
// an encounter spawn's encounter starts at once or goes through the villain spawn overview first, a POI is announced
// (EvtCurrentPoiId) for its landing screen. Whenever the map becomes the current screen it shows itself again and
// runs, one at a time, the health-and-safety prompt, the StrideLink prompt and the newsfeed popup, and paces the
// popups and toasts with its per-frame communications tick. It also takes the deep links that open the map and the
// back key, and brings the map back after an encounter from a spawn.
//
// Made once by the UI manager from the app's controller table (kMapScreenControllerRow); it acts only through its
// channel subscriptions, its buttons and the communications tick, and keeps the map-interaction status
// (GameConstants::MapInteractionStatus, sticky) that the hub reads. Main thread only.

#include "core/ChList.h"
#include "core/RepeatCall.h"
#include "map/api/CameraRotationMode.h"
#include "state/api/EncounterSourceWrapper.h"
#include "ui/controls/tweens/ToastsConfig.h"
#include "ui/framework/controllers/BaseController.h"
#include "ui/framework/manager/ControllerRegistrar.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Ruvadi::Protos
{
class EncounterSpawnProto;
}

namespace Ruvadi::Combat::Presentation
{
struct EvtEncounterResolved;
}

namespace Ruvadi::UI::Framework
{
class ButtonElement;
class ImageElement;
class RectElement;
class TextElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::Map
{
struct EntityInteraction;
}

namespace Ruvadi::State
{
struct EvtNavigationRequested;
}

namespace Ruvadi::Map::Screens
{

class MapScreenController final : public UI::Framework::BaseController
{
public:
    static constexpr const char* kId = "Map_Controller";
    static constexpr const char* kLogGroup = "ui.map_screen_controller";
    // Player preference: 1 once the StrideLink prompt was shown (logout deletes it).
    static constexpr std::string_view STRIDE_LINK_PROMPT_KEY = "stride_link_prompt";
    // A deep-link parameter longer than this (in characters) is refused: links come from outside the app.
    static constexpr std::size_t kMaxDeepLinkParameterLength = 256;
    static constexpr const char* kTeamUpButtonTextKey = "UI.Map_Controller.team_up_button_text";
    static constexpr const char* kSwitchMapButtonTextKey = "UI.Map_Controller.map_btn_switch_map";

    MapScreenController();
    ~MapScreenController() override;
    MapScreenController(const MapScreenController&) = delete;
    MapScreenController& operator=(const MapScreenController&) = delete;

    // The sixteen elements held in fields, in the order of their table.
    [[nodiscard]] UI::Framework::FieldElementList FieldElements() const;

    // Removes the communications tick and drops the subscriptions; also run by the destructor.
    void Dispose();

    // The encounter source of a tapped spawn: its challenge rating level, the spawn source (reward option, device-
    // side flag, rarity, crime type, gear category, location category) and the cost box.
    [[nodiscard]] static State::EncounterSourceWrapper BuildEncounterSource(const std::string& entityId,
                                                                            const Protos::EncounterSpawnProto& spawn);
    // Whether a deep link's parameter may be used at all (its length in UTF-8 code points is within the bound).
    [[nodiscard]] static bool IsAcceptableDeepLinkParameter(std::string_view parameter);

    [[nodiscard]] bool PoiSelected() const { return _poiSelected; }
    [[nodiscard]] bool IsPlayerExperienceQueueRunning() const { return _isPEQRunning; }
    [[nodiscard]] bool IsCloseAppModalVisible() const { return _isCloseAppModalVisible; }
    [[nodiscard]] bool IsQuestTrackerOpen() const { return _isQuestTrackerOpen; }
    [[nodiscard]] bool HealthAndSafetyWarningShown() const { return _healthAndSafetyWarningShown; }
    [[nodiscard]] bool CommunicationsTickRunning() const { return m_tickRegistered; }
    [[nodiscard]] CameraRotationMode::RotationMode RotationMode() const { return m_CurrentCameraRotationMode; }

    [[nodiscard]] UI::Framework::RectElement& ParentRect() const { return *_parentRect; }
    [[nodiscard]] UI::Framework::RectElement& TeamUpRect() const { return *_teamUpRect; }
    [[nodiscard]] UI::Framework::RectElement& HubRect() const { return *_hubRect; }
    [[nodiscard]] UI::Framework::RectElement& CompassRect() const { return *_compassRect; }
    [[nodiscard]] UI::Framework::RectElement& ExitModalRect() const { return *_exitModalRect; }
    [[nodiscard]] UI::Framework::ImageElement& LevelFill() const { return *_levelFill; }
    [[nodiscard]] UI::Framework::TextElement& PlayerLevel() const { return *_playerLevel; }
    [[nodiscard]] UI::Framework::ButtonElement& TeamUpButton() const { return *_teamUpButton; }
    [[nodiscard]] UI::Framework::ButtonElement& TeamUpCloseButton() const { return *_teamUpCloseButton; }
    [[nodiscard]] UI::Framework::ButtonElement& InboxButton() const { return *_inboxButton; }
    [[nodiscard]] UI::Framework::ButtonElement& SettingsButton() const { return *_settingsButton; }
    [[nodiscard]] UI::Framework::ButtonElement& MapSwitchButton() const { return *_mapSwitchButton; }
    [[nodiscard]] UI::Framework::ButtonElement& CompassButton() const { return *_compassButton; }
    [[nodiscard]] UI::Framework::ButtonElement& KeyButton() const { return *_keyButton; }
    [[nodiscard]] UI::Framework::ButtonElement& CloseExitModalButton() const { return *_closeExitModalButton; }
    [[nodiscard]] UI::Framework::ButtonElement& ConfirmExitModalButton() const { return *_confirmExitModalButton; }

private:
    void Subscribe();
    // What every button does first: the road hears of the press by the button's element id.
    std::shared_ptr<UI::Framework::ButtonElement> MakeButton(const char* id, const char* textKey,
                                                             void (MapScreenController::*action)());

    void OnTeamUpPressed();
    void OnTeamUpClosePressed();
    void OnInboxPressed();
    void OnSettingsPressed();
    void OnMapSwitchPressed();
    void OnCompassPressed();
    void OnKeysPressed();
    void OnCloseExitModalPressed();
    void OnConfirmExitModalPressed();

    void OnEntityInteraction(const EntityInteraction& interaction);
    void HandleEncounterSpawn(const EntityInteraction& interaction);
    // False when the POI has no record (the interaction is then ended).
    bool HandlePoi(const EntityInteraction& interaction);
    void OnEntityStopInteraction();
    // Sends EntityStopInteraction; this controller's own listener skips the delivery of a stop that it applied at
    // once (see OnEntityInteraction).
    void SendStopInteraction();
    // A tapped spawn whose encounter cannot start: the interaction ends, and so does a queue step's.
    void EndUnstarted(const EntityInteraction& interaction);
    void ApplyStopInteraction();
    void OnEncounterResolved(const Combat::Presentation::EvtEncounterResolved& resolved);

    void ShowMapScreen(bool enabled);
    void OnScreenOpened();
    void RunPromptSequence();
    void RestartCommunicationsTick();
    void RemoveCommunicationsTick();
    Core::RepeatCall CommunicationsTick(float deltaTime);
    // The communication manager's answer (nothing without one); a shown popup or toast is told to the road.
    int DisplayContent();
    void TriggerMapTutorial();
    void OnNavigationRequested(const State::EvtNavigationRequested& request);
    void OnBackPressed();
    void SetMapButtonsInteractable(bool interactable);
    void SetRendering(bool shouldRender);
    [[nodiscard]] bool IsMapCurrentScreen() const;

    std::shared_ptr<UI::Framework::RectElement> _parentRect;
    std::shared_ptr<UI::Framework::RectElement> _teamUpRect;
    std::shared_ptr<UI::Framework::RectElement> _hubRect;
    std::shared_ptr<UI::Framework::RectElement> _compassRect;
    std::shared_ptr<UI::Framework::RectElement> _exitModalRect;
    std::shared_ptr<UI::Framework::ImageElement> _levelFill;
    std::shared_ptr<UI::Framework::TextElement> _playerLevel;
    std::shared_ptr<UI::Framework::ButtonElement> _teamUpButton;
    std::shared_ptr<UI::Framework::ButtonElement> _teamUpCloseButton;
    std::shared_ptr<UI::Framework::ButtonElement> _inboxButton;
    std::shared_ptr<UI::Framework::ButtonElement> _settingsButton;
    std::shared_ptr<UI::Framework::ButtonElement> _mapSwitchButton;
    std::shared_ptr<UI::Framework::ButtonElement> _compassButton;
    std::shared_ptr<UI::Framework::ButtonElement> _keyButton;
    std::shared_ptr<UI::Framework::ButtonElement> _closeExitModalButton;
    std::shared_ptr<UI::Framework::ButtonElement> _confirmExitModalButton;

    bool _poiSelected = false;
    float _toastsRefreshTimer = 0.0f;
    float _popUpsRefreshTimer = 0.0f;
    // From the toasts controller's sticky announcement of the "toasts_config" asset; none until it has loaded.
    std::optional<UI::Controls::Tweens::ToastsConfig> _toastsConfig;
    CameraRotationMode::RotationMode m_CurrentCameraRotationMode = CameraRotationMode::RotationMode::MANUAL;
    bool _isPEQRunning = false;
    bool _isCloseAppModalVisible = false;
    bool _isQuestTrackerOpen = false;
    bool _healthAndSafetyWarningShown = false;
    bool m_tickRegistered = false;
    // Stops this controller sent and already applied, whose own delivery it skips.
    int m_stopsAppliedAhead = 0;
    Core::ChList _subscriptions;
    std::shared_ptr<MapScreenController*> m_self; // the encounter's completion callback's weak way back
};

inline constexpr UI::Framework::ControllerRegistrar kMapScreenControllerRow =
    UI::Framework::ControllerRegistrar::Of<MapScreenController>("Ruvadi.Map.UI.MapScreenController");

} // namespace Ruvadi::Map::Screens
