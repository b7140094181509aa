#pragma once
// The landing screen of a faction base: the modal over the map that a tapped POI opens. It subscribes to the POI's
// live object at once and follows it (the subscription's reply and the pushes 43, 107 and 521), republishes it
// (EvtCurrentPoiObject, PoiHelper's current POI) for the construction panel and the room panels, shows the POI's
// photo and name, its two factions, the base's health as it decays, and the supply drop with its cooldown. The
// confirm button defends a friendly base and attacks an enemy one: a fight against a room drawn at random from the
// floor the player fights. The server decides every outcome; the screen shows what it answers.
//
// Road of one visit: EvtCurrentPoiId (the map screen, on a POI tap) makes the root active; a frame later the
// animator's "Show" is set and the screen subscribes and fills itself. Each POI object of the shown POI refreshes
// it and, for a faction base, starts the health tick. The animator's "poi-opened" sends EvtPoiOpened once the POI is
// subscribed. Back, a fight's end, a refused subscription or an object without data hide it: EntityStopInteraction,
// EvtPoiDeselected, "Hide"; "poi-hide" then makes the root inactive. A POI whose live data or static record is not a
// faction base (a construction site) opens, announces its object and shows its name and photo, and skips the
// faction, fight, health and supply-drop steps. Presses and state go to the road hook (MapScreenRoadObserver):
// OnFactionBaseState after each health computation and supply-drop change, OnSupplyDrop with each answer,
// OnFactionBaseRoomDefeated for a room-defeat update of the shown POI, OnMapScreenButton for each press.
//
// Two limits the server's data cannot break: health decays in signed arithmetic, a health update time ahead of the
// device clock counting as no interval elapsed; and a base whose health reads 0 asks for its object again at most
// once per object received and never twice within kResubscribeIntervalSeconds of frame time (not the device clock,
// which the server's times may be skewed against).
//
// What the view binds (each id is "faction_landing_controller." and the element id):
//   rects "faction_base_root" (the whole screen, inactive at first), "quest_giver_details_rect"; images "poi_image"
//   (loaded from its URL), "poi_friendly_faction_icon", "poi_enemy_faction_icon", "poi_friendly_screen",
//   "poi_enemy_screen", "supply_drop_bar" and "health_fill" (both by fill amount), "quest_giver_details_img"; texts
//   "poi_name", "poi_faction_label", "poi_supply_cooldown_label", "health_text", "quest_giver_details_txt"; buttons
//   "back_button", "faction_attack", "faction_defend", "faction_store_btn", "faction_interact_btn" (the supply drop;
//   drawn grey from too far, and not interactable while cooling down), "quest_giver_details_btn"; and the animator
//   "poi_animator".
//   The animator's object is an Engine::Animator under "faction_base_root" with the triggers "Show" and "Hide", the
//   bools "Loading", "SuppliesAvailable", "ShopAvailable", "Friendly" and "Disabled" (the attack and defend buttons
//   show by "Friendly" and are locked by "Disabled"; the store shows by "ShopAvailable"), and three states: a
//   looping hidden state (the first); a short showing state that "Show" enters, whose end (a
//   NotifyAnimatorUIControl at NormalizedTime 1) raises "poi-opened"; and a hiding state that "Hide" enters, whose
//   end raises "poi-hide". Without "poi-hide" the root stays active after a hide.
//
// Made once per run by the UI manager from the app's controller table (kFactionBaseLandingScreenControllerRow).
// Main thread only.

#include "core/ChList.h"
#include "core/LogGroup.h"
#include "core/RepeatCall.h"
#include "map/api/EntityInteraction.h"
#include "map/screens/MapEntityScreenController.h"
#include "protocol/inventory/MapObjectEntity.msg.h"
#include "protocol/inventory/MapPoiObject.msg.h"
#include "protocol/inventory/PoiInteractionStatus.msg.h"
#include "ui/framework/manager/ControllerRegistrar.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>

namespace Ruvadi::UI::Framework
{
class AnimatorElement;
class ButtonElement;
class ImageElement;
class RectElement;
class TextElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::Protos::Websocket
{
class EnemyPOIRoomDefeatUpdateMessage;
class POIUpdateMessageProto;
} // namespace Ruvadi::Protos::Websocket

namespace Ruvadi::Protos::Rpc
{
class SubscribedPoiObjectSASUpdateMessageProto;
}

namespace Ruvadi::Map::Screens
{

class FactionBaseLandingScreenController final : public MapEntityScreenController
{
public:
    static constexpr const char* kId = "faction_landing_controller";
    static constexpr const char* kShowTrigger = "Show";
    static constexpr const char* kHideTrigger = "Hide";
    static constexpr const char* kOpenedNotification = "poi-opened";
    static constexpr const char* kHiddenNotification = "poi-hide";
    static constexpr const char* kHealthCounterTextKey = "UI.POIOverview.PoiOverview_Controller.health_text";
    static constexpr const char* kAttackTextKey = "UI.PoiOverviewRect.AttackLabel";
    static constexpr const char* kDefendTextKey = "UI.PoiOverviewRect.DefendLabel";
    static constexpr const char* kPoiSettingsId = "DefaultPoiSettings";
    static constexpr const char* kPoiOverviewScreenId = "poioverview";
    static constexpr const char* kStoreScreenId = "store";
    static constexpr const char* kStoreContextKey = "storelocationfeature";
    // The full cooldown the bar is drawn against.
    static constexpr std::int64_t kSupplyDropCooldownSeconds = 120;
    // The shortest frame time between two subscriptions of the shown POI.
    static constexpr double kResubscribeIntervalSeconds = 2.0;

    // A source of room indices: a value in [0, count) for count > 0.
    using RoomPicker = std::function<std::size_t(std::size_t count)>;

    FactionBaseLandingScreenController();
    ~FactionBaseLandingScreenController() override;
    FactionBaseLandingScreenController(const FactionBaseLandingScreenController&) = delete;
    FactionBaseLandingScreenController& operator=(const FactionBaseLandingScreenController&) = delete;

    // "ui.faction_bases", from Error.
    [[nodiscard]] static const Core::LogGroup& Log();

    // The base's health now: the live health less dot for each whole interval since the health update, never
    // below 0. An update time ahead of now counts as no interval; an interval of 0 or less means no decay.
    [[nodiscard]] static std::int64_t DecayedHealth(std::int64_t health, std::uint64_t healthUpdateTimeMs,
                                                    std::int64_t nowMs, std::int64_t intervalSeconds, std::int64_t dot);

    // What the screen keeps of an update of the POI it shows: the update, except that a faction base update that
    // carries no health keeps the health last known (last, null when none), and the time it was set at. The wire
    // cannot tell a health of 0 from none; the time stamp can: an update without a time of its health has none,
    // while a stamped 0 is a base at 0. A POI that is not a faction base, before or now, is kept as it comes.
    static void KeepKnownHealth(const Protos::PoiObjectProto::Types::PoiData* last,
                                Protos::PoiObjectProto::Types::PoiData& update);

    // The elements held in fields, in the order of their table.
    [[nodiscard]] UI::Framework::FieldElementList FieldElements() const;

    // Ends the subscriptions and ticks and clears the current POI; also run by the destructor.
    void Dispose();

    // Replaces the room draw (by default uniform, seeded from the clock).
    void SetRoomPicker(RoomPicker picker) { m_roomPicker = std::move(picker); }

    // What the screen holds now.
    [[nodiscard]] const std::string& CurrentPoiId() const { return _currPoiId; }
    [[nodiscard]] const std::optional<Protos::PoiObjectProto>& CurrentPoiObject() const { return _currPoiObject; }
    [[nodiscard]] bool IsPoiSelected() const { return _isPoiSelected; }
    [[nodiscard]] bool IsPoiSubscribed() const { return _isPoiSubscribed; }
    [[nodiscard]] bool SupplyDropAvailable() const { return _supplyDropAvailable; }
    [[nodiscard]] bool BaseIsFriendly() const { return _baseIsFriendly; }
    // Whether the shown POI is a faction base by its live data (or, before any, by its static record).
    [[nodiscard]] bool ShowsFactionBase() const { return m_isFactionBase; }
    // The last health computed; none before the first or for a POI that is not a faction base.
    [[nodiscard]] std::optional<std::int64_t> Health() const { return _health; }
    [[nodiscard]] std::int64_t MaxHealth() const { return m_maxHealth; }
    // The last values set on the animator's bools.
    [[nodiscard]] bool AnimatorFriendly() const { return m_animFriendly; }
    [[nodiscard]] bool AnimatorShopAvailable() const { return m_animShopAvailable; }
    [[nodiscard]] bool AnimatorDisabled() const { return m_animDisabled; }
    [[nodiscard]] bool AnimatorSuppliesAvailable() const { return m_animSuppliesAvailable; }
    [[nodiscard]] bool AnimatorLoading() const { return m_animLoading; }
    [[nodiscard]] bool HealthTickRunning() const { return m_healthTickRunning; }
    [[nodiscard]] bool CooldownTickRunning() const { return m_cooldownTickRunning; }
    [[nodiscard]] bool SupplyDropPending() const { return m_supplyDropPending; }

    [[nodiscard]] UI::Framework::AnimatorElement& TransitionAnimator() const { return *_transitionAnimator; }
    [[nodiscard]] UI::Framework::RectElement& RootParent() const { return *_rootParent; }
    [[nodiscard]] UI::Framework::ImageElement& PoiImage() const { return *_poiImage; }
    [[nodiscard]] UI::Framework::ImageElement& FriendlyFactionIcon() const { return *_poiFriendlyFactionIcon; }
    [[nodiscard]] UI::Framework::ImageElement& EnemyFactionIcon() const { return *_poiEnemyFactionIcon; }
    [[nodiscard]] UI::Framework::ImageElement& FriendlyScreen() const { return *_poiFriendlyScreen; }
    [[nodiscard]] UI::Framework::ImageElement& EnemyScreen() const { return *_poiEnemyScreen; }
    [[nodiscard]] UI::Framework::ImageElement& SupplyDropCooldownFill() const { return *_supplyDropCooldownFill; }
    [[nodiscard]] UI::Framework::ImageElement& HealthFill() const { return *_healthFillImage; }
    [[nodiscard]] UI::Framework::TextElement& PoiNameLabel() const { return *_poiNameLabel; }
    [[nodiscard]] UI::Framework::TextElement& PoiFactionLabel() const { return *_poiFactionLabel; }
    [[nodiscard]] UI::Framework::TextElement& SupplyDropCooldownTimer() const { return *_supplyDropCooldownTimer; }
    [[nodiscard]] UI::Framework::TextElement& HealthCounterLabel() const { return *_healthCounterLabel; }
    [[nodiscard]] UI::Framework::RectElement& QuestGiverDetailsRect() const { return *_questGiverDetailsRect; }
    [[nodiscard]] UI::Framework::ImageElement& QuestGiverPortrait() const { return *_questGiverPortrait; }
    [[nodiscard]] UI::Framework::TextElement& QuestGiverDetailsText() const { return *_questGiverDetailsText; }
    [[nodiscard]] UI::Framework::ButtonElement& BackButton() const { return *_backButton; }
    [[nodiscard]] UI::Framework::ButtonElement& AttackButton() const { return *_factionAttackButton; }
    [[nodiscard]] UI::Framework::ButtonElement& DefendButton() const { return *_factionDefendButton; }
    [[nodiscard]] UI::Framework::ButtonElement& StoreButton() const { return *_factionBaseStoreButton; }
    [[nodiscard]] UI::Framework::ButtonElement& InteractButton() const { return *_poiInteractButton; }
    [[nodiscard]] UI::Framework::ButtonElement& QuestGiverDetailsButton() const { return *_questGiverDetailsButton; }

protected:
    // Keeps the last POI interaction for the distance tracking.
    void CheckForModalUpdate(const EntityInteraction& interaction) override;
    // Defend a friendly base, attack an enemy one.
    void OnModalConfirmed() override;
    // The base's rule for the confirm button, and the same for the supply drop's button.
    void SetModalConfirmation(bool status) override;

private:
    void OnPoiIdSelected(const std::string& poiId);
    Core::RepeatCall OpenStep(float frameTime);
    void Subscribe(const std::string& poiId);
    void ReadFactions();
    void UpdateFriendlyState();
    void UpdateFactionIcons();
    void UpdateFactionLabel();
    void UpdatePoiName();
    void UpdatePoiPhoto();
    void StartFight();
    void Hide();
    void OnShown();
    void OnHidden();
    void UpdateSupplyDropButton();
    Core::RepeatCall CooldownTick(float frameTime);
    void OnPoiInteractButtonPressed();
    void OnSupplyDropAnswered(bool success, const std::string& status);
    void OnStorePressed();
    void OnBackPressed();
    void OnQuestGiverDetailsPressed();
    void FillQuestGiverDetails();
    void OnPoiObjectUpdated(const std::optional<Protos::PoiObjectProto>& poiObject);
    void OnRoomDefeated(const Protos::Websocket::EnemyPOIRoomDefeatUpdateMessage& message);
    void OnPoiUpdate(const Protos::Websocket::POIUpdateMessageProto& message);
    void OnSubscribedObjectUpdate(const Protos::Rpc::SubscribedPoiObjectSASUpdateMessageProto& message);
    void OnLogout();
    Core::RepeatCall HealthTick(float frameTime);
    void UpdateHealth();
    // A new subscription of the shown POI, when its health reads 0, within the limits above.
    void ResubscribeForHealth();
    void SendTrigger();
    void StartHealthTick();
    void StopHealthTick();
    void StartCooldownTick();
    void StopCooldownTick();
    void SetAnimatorBool(int hash, bool value, bool& mirror);
    [[nodiscard]] bool CombatRunning() const;
    [[nodiscard]] const Protos::FactionBase* LiveFactionBase() const;
    [[nodiscard]] std::string SupplyDropState() const;
    void ReportState() const;
    void ReportButton(const char* elementId) const;

    std::shared_ptr<UI::Framework::AnimatorElement> _transitionAnimator;
    std::shared_ptr<UI::Framework::RectElement> _rootParent;
    std::shared_ptr<UI::Framework::ImageElement> _poiImage;
    std::shared_ptr<UI::Framework::ImageElement> _poiFriendlyFactionIcon;
    std::shared_ptr<UI::Framework::ImageElement> _poiEnemyFactionIcon;
    std::shared_ptr<UI::Framework::ImageElement> _poiFriendlyScreen;
    std::shared_ptr<UI::Framework::ImageElement> _poiEnemyScreen;
    std::shared_ptr<UI::Framework::ImageElement> _supplyDropCooldownFill;
    std::shared_ptr<UI::Framework::ImageElement> _healthFillImage;
    std::shared_ptr<UI::Framework::TextElement> _poiNameLabel;
    std::shared_ptr<UI::Framework::TextElement> _poiFactionLabel;
    std::shared_ptr<UI::Framework::TextElement> _supplyDropCooldownTimer;
    std::shared_ptr<UI::Framework::TextElement> _healthCounterLabel;
    std::shared_ptr<UI::Framework::RectElement> _questGiverDetailsRect;
    std::shared_ptr<UI::Framework::ImageElement> _questGiverPortrait;
    std::shared_ptr<UI::Framework::TextElement> _questGiverDetailsText;
    std::shared_ptr<UI::Framework::ButtonElement> _backButton;
    std::shared_ptr<UI::Framework::ButtonElement> _factionAttackButton;
    std::shared_ptr<UI::Framework::ButtonElement> _factionDefendButton;
    std::shared_ptr<UI::Framework::ButtonElement> _factionBaseStoreButton;
    std::shared_ptr<UI::Framework::ButtonElement> _poiInteractButton;
    std::shared_ptr<UI::Framework::ButtonElement> _questGiverDetailsButton;

    std::string _currPoiId;
    std::string m_pendingPoiId; // the id the open routine shows on its next frame
    std::optional<Protos::ClientStaticMapObjectProto> _curPoiEntity;
    std::optional<Protos::PoiObjectProto> _currPoiObject;
    std::optional<Protos::PoiObjectProto::Types::PoiData> _currPoiData;
    bool _baseIsFriendly = false;
    bool m_isFactionBase = false;
    std::string m_friendlyFactionBaseId; // the faction base templates' names; empty: none
    std::string m_enemyFactionBaseId;
    std::string m_friendlyFactionId; // their RefFacFaction
    std::string m_enemyFactionId;
    std::string m_friendlyFactionName; // the faction templates' Name
    std::string m_enemyFactionName;
    bool m_friendlyAttackDefendDisabled = false;
    bool m_enemyAttackDefendDisabled = false;
    bool _isPoiSelected = false;
    bool _isPoiSubscribed = false;
    bool _supplyDropAvailable = false;
    bool m_supplyDropPending = false;
    std::optional<Protos::Inventory::PoiInteractionStatusProto> _currentPoiInteractionStatus;
    std::optional<EntityInteraction> _currentInteraction;

    std::optional<std::int64_t> _health;
    std::int64_t m_maxHealth = 0;
    // Frame time seen by the health tick, and when the shown POI was last subscribed on that scale.
    double m_frameSeconds = 0.0;
    std::optional<double> m_lastSubscribeSeconds;
    // Set by each POI object received; a re-subscription for health spends it.
    bool m_resubscribeArmed = false;
    // The missing level's error, once per object.
    bool m_healthErrorLogged = false;
    // The POI whose missing faction base templates were last logged.
    std::string m_factionErrorLoggedFor;

    bool m_openRoutineRunning = false;
    bool m_healthTickRunning = false;
    bool m_cooldownTickRunning = false;
    bool m_animFriendly = false;
    bool m_animShopAvailable = false;
    bool m_animDisabled = false;
    bool m_animSuppliesAvailable = false;
    bool m_animLoading = false;
    int _showHash = 0;
    int _hideHash = 0;
    int m_loadingHash = 0;
    int m_suppliesAvailableHash = 0;
    int m_shopAvailableHash = 0;
    int m_friendlyHash = 0;
    int m_disabledHash = 0;

    std::mt19937 _random;
    RoomPicker m_roomPicker;
    // Tells a reply that arrives after the controller went to drop itself.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    Core::ChList _subscriptions;
};

inline constexpr UI::Framework::ControllerRegistrar kFactionBaseLandingScreenControllerRow =
    UI::Framework::ControllerRegistrar::Of<FactionBaseLandingScreenController>(
        "Ruvadi.Map.UI.FactionBaseLandingScreenController");

} // namespace Ruvadi::Map::Screens
