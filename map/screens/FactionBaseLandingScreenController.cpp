/*
 * Runs the landing screen of a faction base on the map, from the tap on a POI to the fight, supply
 * drop or store the player picks. A selected POI id starts a short opening step, which subscribes
 * to the POI and fills the screen from what is already known; live objects then replace the held
 * copy and refresh factions, cooldown and health. Two update-loop ticks keep the decaying health
 * and the countdown current in between. _isPoiSelected gates live updates and hiding, and m_alive
 * stops late callbacks. Hide clears shared state and starts the animation; OnHidden switches the
 * root off.
 */
#include "map/screens/FactionBaseLandingScreenController.h"

#include "combat/presentation/api/CombatEncounterSourceWrapper.h"
#include "combat/presentation/api/ICombatPresentationParts.h"
#include "combat/presentation/api/ICombatVisualsManager.h"
#include "combat/presentation/api/IEncounterManager.h"
#include "core/EvtPlayerLogout.h"
#include "core/Format.h"
#include "core/IUpdateManager.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/SystemHelper.h"
#include "core/UpdateFunc.h"
#include "engine/tween/Animator.h"
#include "map/api/EvtCurrentPoiId.h"
#include "map/api/EvtCurrentPoiObject.h"
#include "map/api/IPoiSubscriptionManager.h"
#include "map/api/PoiScreenEvents.h"
#include "map/entities/MapHelper.h"
#include "map/entities/PoiHelper.h"
#include "map/screens/IMapScreenRoadObserver.h"
#include "platform/network/IGameRpc.h"
#include "protocol/core/EnemyPoiAttack.msg.h"
#include "protocol/core/Trigger.msg.h"
#include "protocol/gamerpc/PoiSystemRpc.msg.h"
#include "protocol/gamerpc/RewardSystemRpc.msg.h"
#include "protocol/gmt/Task.msg.h"
#include "protocol/heroes/Faction.msg.h"
#include "protocol/runtime/EnumNames.h"
#include "protocol/world/FactionBaseGmt.msg.h"
#include "protocol/world/PoiSettings.msg.h"
#include "protocol/world/Questgiver.msg.h"
#include "state/api/IAltRealitiesManager.h"
#include "state/api/IClockManager.h"
#include "state/api/IGmtManager.h"
#include "state/api/IInventoryManager.h"
#include "state/api/IPlayerManager.h"
#include "state/api/IQuestGiverManager.h"
#include "state/rules/ITriggerManager.h"
#include "ui/framework/api/EvtCacheSimpleReward.h"
#include "ui/framework/api/IPopupManager.h"
#include "ui/framework/api/ITextManager.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/api/RewardDisplayType.h"
#include "ui/framework/api/TextReference.h"
#include "ui/framework/api/UIScreenData.h"
#include "ui/framework/controls/UIAssetLoadHelper.h"
#include "ui/framework/controls/UIScreenHelper.h"
#include "ui/framework/elements/AnimatorElement.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Map::Screens
{
namespace
{

namespace Elements = UI::Framework;
using Controller = FactionBaseLandingScreenController;
using PoiDataCase = Protos::PoiObjectProto::Types::PoiData::TypeOneofCase;
using StaticCase = Protos::ClientStaticMapObjectProto::PoiTypeOneofCase;

// The element helpers tie each id to this screen's kId. Rects take their starting state because
// some of them, such as the root, begin hidden.
std::shared_ptr<Elements::RectElement> Rect(const char* id, bool active)
{
    return Elements::MakeElement<Elements::RectElement>(std::string(id), std::string(Controller::kId), active);
}

std::shared_ptr<Elements::TextElement> Text(const char* id)
{
    return Elements::MakeElement<Elements::TextElement>(std::string(id), std::string(Controller::kId), std::string());
}

std::shared_ptr<Elements::ImageElement> Image(const char* id)
{
    return Elements::MakeElement<Elements::ImageElement>(std::string(id), std::string(Controller::kId), std::string(),
                                                         1.0F);
}

std::shared_ptr<Elements::ButtonElement> Button(const char* id, const char* text, std::function<void()> onClick)
{
    return Elements::MakeElement<Elements::ButtonElement>(std::string(id), std::string(Controller::kId),
                                                          std::string(text), std::string(), std::move(onClick),
                                                          Elements::TextReferenceList());
}

// The key's text with its tokens when the texts resolve it; otherwise the key and its tokens, which the text's
// display resolves or shows as they are.
void SetResolvedText(Elements::TextElement& text, const char* key, std::vector<Elements::TextReference> tokens)
{
    // The tokens are lent to the lookup by pointer and moved only afterwards, on the path where it
    // did not resolve the key, so they are still whole for the fallback.
    std::string resolved;
    if (Core::Singleton<Elements::ITextManager>::Require().TryResolveString(key, resolved, &tokens))
    {
        text.SetText(std::move(resolved), {});
        return;
    }
    text.SetText(key, std::make_shared<const std::vector<Elements::TextReference>>(std::move(tokens)));
}

std::string CurrentRealityId()
{
    return Core::Singleton<State::IAltRealitiesManager>::Require().CurrentRealityId();
}

// The frame loop that runs the opening step and the ticks.
Core::IUpdateManager& Updates()
{
    return Core::Singleton<Core::IUpdateManager>::Require();
}

// Milliseconds since the epoch.
std::int64_t NowMs()
{
    // The clock is unsigned while the time arithmetic here is signed. Clamping to the largest
    // int64 keeps a huge reading from turning negative in the cast.
    const auto now = Core::Singleton<State::IClockManager>::Require().GetNowUtcInMilliseconds();
    return static_cast<std::int64_t>(std::min<std::uint64_t>(now, std::numeric_limits<std::int64_t>::max()));
}

// An empty id returns null without a lookup. Callers rely on this to chain optional references, as
// ReadFactions does from base to faction.
template <typename T> const T* Template(std::string_view id)
{
    if (id.empty())
        return nullptr;
    return Core::Singleton<State::IGmtManager>::Require().TryGet<T>(id);
}

// "mm:ss" of a time left, for the road hook.
std::string MinutesSeconds(std::int64_t seconds)
{
    // A time already past shows as 00:00. Otherwise 125 seconds give 2 and 5, padded to "02:05";
    // minutes are not wrapped into hours, so 6000 seconds read "100:00".
    seconds = std::max<std::int64_t>(seconds, 0);
    const auto minutes = seconds / 60;
    const auto rest = seconds % 60;
    return Core::Format("{0}{1}:{2}{3}", minutes < 10 ? "0" : "", minutes, rest < 10 ? "0" : "", rest);
}

// A quest-giver task the landing screen points at: a POI interaction, or the player's fights and POI visits.
bool CountsFactionBaseWork(const Protos::Gmt::TaskProto& task)
{
    using TaskCase = Protos::Gmt::TaskProto::TaskTypeOneofCase;
    // A detailed POI task counts only for the interact stat. Other POI stats give false here and
    // do not reach the checks below.
    if (task.TaskTypeCase() == TaskCase::PoiDetailedTask)
        return task.PoiDetailedTask().Stat == Protos::Common::POIStatIdEnum::STAT_POI_INTERACT;
    if (task.TaskTypeCase() == TaskCase::StatKey)
    {
        // The stat key is itself a oneof, so its case is checked before Stat is read.
        const auto& stat = task.StatKey();
        if (stat.StatIdCase() != Protos::Common::StatKeyProto::StatIdOneofCase::Stat)
            return false;
        using Stat = Protos::Common::StatIdEnum;
        const auto id = stat.Stat();
        return id == Stat::STAT_PLAYER_COMBATS_RESOLVED || id == Stat::STAT_PLAYER_FACTION_BASE_COMBATS_RESOLVED ||
               id == Stat::STAT_PLAYER_POI_INTERACTED;
    }
    return false;
}

} // namespace

const Core::LogGroup& FactionBaseLandingScreenController::Log()
{
    // The group is created on the first call and the reference kept, so later calls do not create
    // it again.
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.faction_bases", Core::LogLevel::Error);
    return s_log;
}

std::int64_t FactionBaseLandingScreenController::DecayedHealth(std::int64_t health, std::uint64_t healthUpdateTimeMs,
                                                               std::int64_t nowMs, std::int64_t intervalSeconds,
                                                               std::int64_t dot)
{
    // Health falls by dot for each whole interval since the update. With health 1000, dot 30, an
    // interval of 60 s and an update 150 s ago, two intervals have passed and the result is 940.
    // Negative health counts as 0.
    health = std::max<std::int64_t>(health, 0);
    // A negative dot would grow the base past what the server holds: only decay is shown.
    if (intervalSeconds <= 0 || dot <= 0)
        return health;
    // Both times are cut to whole seconds before they are subtracted, so fractions of a second do
    // not count towards an interval.
    const auto updateS = static_cast<std::int64_t>(healthUpdateTimeMs / 1000);
    const auto nowS = std::max<std::int64_t>(nowMs, 0) / 1000;
    // An update stamped ahead of the device clock (a skewed clock) has not decayed yet.
    if (nowS <= updateS)
        return health;
    // Integer division drops the interval still running. In the check below, 1000 / 30 is 33:
    // after 33 intervals 10 health are left, and from the 34th on the result is 0.
    const auto intervals = (nowS - updateS) / intervalSeconds;
    // Compared by division, so a decay past the whole health never overflows.
    if (intervals > health / dot)
        return 0;
    return health - intervals * dot;
}

FactionBaseLandingScreenController::FactionBaseLandingScreenController()
    : MapEntityScreenController(kId), _transitionAnimator(Elements::MakeElement<Elements::AnimatorElement>(
                                          std::string("poi_animator"), std::string(kId))),
      _rootParent(Rect("faction_base_root", false)), _poiImage(Image("poi_image")),
      _poiFriendlyFactionIcon(Image("poi_friendly_faction_icon")),
      _poiEnemyFactionIcon(Image("poi_enemy_faction_icon")), _poiFriendlyScreen(Image("poi_friendly_screen")),
      _poiEnemyScreen(Image("poi_enemy_screen")), _supplyDropCooldownFill(Image("supply_drop_bar")),
      _healthFillImage(Image("health_fill")), _poiNameLabel(Text("poi_name")),
      _poiFactionLabel(Text("poi_faction_label")), _supplyDropCooldownTimer(Text("poi_supply_cooldown_label")),
      _healthCounterLabel(Text("health_text")), _questGiverDetailsRect(Rect("quest_giver_details_rect", false)),
      _questGiverPortrait(Image("quest_giver_details_img")), _questGiverDetailsText(Text("quest_giver_details_txt")),
      _backButton(Button("back_button", "", [this] { OnBackPressed(); })),
      // The confirm button's press is set by the distance gate (SetModalConfirmation); until then it does nothing.
      _factionAttackButton(Button("faction_attack", kAttackTextKey, {})),
      _factionDefendButton(Button("faction_defend", kDefendTextKey, {})),
      _factionBaseStoreButton(Button("faction_store_btn", "", [this] { OnStorePressed(); })),
      _poiInteractButton(Button("faction_interact_btn", "", {})),
      _questGiverDetailsButton(Button("quest_giver_details_btn", "", [this] { OnQuestGiverDetailsPressed(); })),
      _showHash(Engine::Animator::StringToHash(kShowTrigger)), _hideHash(Engine::Animator::StringToHash(kHideTrigger)),
      m_loadingHash(Engine::Animator::StringToHash("Loading")),
      m_suppliesAvailableHash(Engine::Animator::StringToHash("SuppliesAvailable")),
      m_shopAvailableHash(Engine::Animator::StringToHash("ShopAvailable")),
      m_friendlyHash(Engine::Animator::StringToHash("Friendly")),
      m_disabledHash(Engine::Animator::StringToHash("Disabled"))
{
    // The attack button is the confirm button until UpdateFriendlyState knows the side and swaps
    // in the defend button for a friendly base.
    SetConfirmModalButton(_factionAttackButton);
    // Returns an index from 0 to count - 1. The count must not be zero, since count - 1 would wrap
    // around; StartFight returns before the call when a floor has no rooms.
    m_roomPicker = [this](std::size_t count)
    {
        // A new draw per fight, seeded from the clock as the fight starts.
        _random.seed(static_cast<std::uint32_t>(NowMs()));
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(_random);
    };
    // The animator's notifications end both transitions: opened leads to OnShown, hidden to
    // OnHidden. Hide relies on the second to switch the root off.
    _transitionAnimator->SubscribeToNotification(kOpenedNotification,
                                                 [this](const Elements::AnimatorUIControlNotification&) { OnShown(); });
    _transitionAnimator->SubscribeToNotification(
        kHiddenNotification, [this](const Elements::AnimatorUIControlNotification&) { OnHidden(); });
    // The channel subscriptions are gathered in one holder, so Dispose ends them together. The
    // handlers capture this and must not outlive the controller.
    _subscriptions = Core::StaticCh<EvtCurrentPoiId>::Subscribe([this](const EvtCurrentPoiId& selected)
                                                                { OnPoiIdSelected(selected.PoiId); });
    _subscriptions.Move(Core::StaticCh<Protos::Websocket::EnemyPOIRoomDefeatUpdateMessage>::Subscribe(
        [this](const Protos::Websocket::EnemyPOIRoomDefeatUpdateMessage& message) { OnRoomDefeated(message); }));
    _subscriptions.Move(Core::StaticCh<Protos::Websocket::POIUpdateMessageProto>::Subscribe(
        [this](const Protos::Websocket::POIUpdateMessageProto& message) { OnPoiUpdate(message); }));
    _subscriptions.Move(Core::StaticCh<Protos::Rpc::SubscribedPoiObjectSASUpdateMessageProto>::Subscribe(
        [this](const Protos::Rpc::SubscribedPoiObjectSASUpdateMessageProto& message)
        { OnSubscribedObjectUpdate(message); }));
    _subscriptions.Move(Core::StaticCh<Core::EvtPlayerLogout>::Subscribe([this](const auto&) { OnLogout(); }));
}

FactionBaseLandingScreenController::~FactionBaseLandingScreenController()
{
    // The update loop, the channels and pending answers refer to this object, so they have to be
    // released before its members go.
    Dispose();
}

UI::Framework::FieldElementList FactionBaseLandingScreenController::FieldElements() const
{
    return {_transitionAnimator,
            _rootParent,
            _poiImage,
            _poiFriendlyFactionIcon,
            _poiEnemyFactionIcon,
            _poiFriendlyScreen,
            _poiEnemyScreen,
            _supplyDropCooldownFill,
            _healthFillImage,
            _poiNameLabel,
            _poiFactionLabel,
            _supplyDropCooldownTimer,
            _healthCounterLabel,
            _questGiverDetailsRect,
            _questGiverPortrait,
            _questGiverDetailsText,
            _backButton,
            _factionAttackButton,
            _factionDefendButton,
            _factionBaseStoreButton,
            _poiInteractButton,
            _questGiverDetailsButton};
}

void FactionBaseLandingScreenController::Dispose()
{
    *m_alive = false;
    // Event handlers go first: one that ran later could start a tick or an opening step that had
    // just been removed.
    _subscriptions.Dispose();
    StopHealthTick();
    StopCooldownTick();
    // The update loop holds a callback bound to this object. Removing it keeps OpenStep from
    // running on a destroyed controller when the screen closes between the tap and its first
    // frame.
    if (m_openRoutineRunning)
    {
        Updates().Remove(Core::UpdateFunc::Of<&Controller::OpenStep>(*this));
        m_openRoutineRunning = false;
    }
    // The current POI object is shared beyond this screen, so it is cleared only while this screen
    // has a POI selected. Hide clears it on the normal way out.
    if (_isPoiSelected)
        Entities::PoiHelper::SetCurrentPoiObjectProto(std::nullopt);
    DisposeEntityScreen();
}

// --- The distance gate

void FactionBaseLandingScreenController::CheckForModalUpdate(const EntityInteraction& interaction)
{
    // Only remembers the interaction. It can arrive before the screen is filled, so OpenStep and
    // OnPoiObjectUpdated apply it later, once its EntityId matches the POI shown.
    if (interaction.EntityType == MapEntityKind::Poi)
        _currentInteraction = interaction;
}

void FactionBaseLandingScreenController::SetModalConfirmation(bool status)
{
    // Out of range, the button turns grey but can still be pressed, and the press then shows the
    // move-closer notice. The cooldown uses SetInteractable instead, so the two conditions do not
    // overwrite each other.
    _poiInteractButton->EnableGrayscale(!status);
    if (status)
        _poiInteractButton->SetButtonEventOnClick(
            [this]
            {
                ReportButton("faction_interact_btn");
                OnPoiInteractButtonPressed();
            });
    else
        _poiInteractButton->SetButtonEventOnClick(
            [this]
            {
                ReportButton("faction_interact_btn");
                ShowMoveCloserNotice();
            });
    // The base class applies the same gate to the confirm button, which is attack or defend
    // depending on the side.
    MapEntityScreenController::SetModalConfirmation(status);
}

// --- Open

void FactionBaseLandingScreenController::OnPoiIdSelected(const std::string& poiId)
{
    if (poiId.empty())
        return;
    // A second tap before the opening step has run only replaces the id. The step is already
    // queued, so the screen opens once, with the POI tapped last.
    m_pendingPoiId = poiId;
    _rootParent->SetActive(true, false);
    // The root shows for one frame before the screen fills, so the show animation starts from a laid-out root.
    if (!m_openRoutineRunning)
    {
        m_openRoutineRunning = true;
        Updates().Add(Core::UpdateFunc::Of<&Controller::OpenStep>(*this));
    }
}

Core::RepeatCall FactionBaseLandingScreenController::OpenStep(float /*frameTime*/)
{
    // Dispose clears this flag, and the return value then takes the step out of the loop.
    if (!m_openRoutineRunning)
        return Core::RepeatCall::Done;
    // The frame the routine was added in is its first: it fills on the next one.
    if (!_rootParent->Visible())
    {
        m_openRoutineRunning = false;
        return Core::RepeatCall::Done;
    }
    m_openRoutineRunning = false;
    // A moved-from string has an unspecified value, so the member is cleared to be empty for
    // certain.
    const std::string poiId = std::move(m_pendingPoiId);
    m_pendingPoiId.clear();
    _transitionAnimator->SetTrigger(_showHash);
    // Data held for another POI must not be shown under this one, nor lend it a known health in
    // KeepKnownHealth. Data of the same POI is kept and fills the screen until a new object
    // arrives.
    if (_currPoiObject && _currPoiObject->Id != poiId)
    {
        _currPoiObject.reset();
        _currPoiData.reset();
    }
    // Set before Subscribe, because OnPoiObjectUpdated drops objects while nothing is selected.
    _isPoiSelected = true;
    // The order of the calls from here matters. Subscribe sets _currPoiId and _curPoiEntity,
    // ReadFactions derives the side, names and ids from them, and the update calls that follow
    // only display those results.
    Subscribe(poiId);
    ReadFactions();
    UpdateFriendlyState();
    if (m_isFactionBase)
        UpdateSupplyDropButton();
    UpdateFactionIcons();
    UpdateFactionLabel();
    UpdatePoiName();
    UpdatePoiPhoto();
    FillQuestGiverDetails();
    // The distance gate may have reported this POI before the screen was ready. Its last word is
    // applied now, after UpdateFriendlyState has chosen which button it controls.
    if (_currentInteraction && _currentInteraction->EntityId == poiId)
        UpdateModalConfirmation(*_currentInteraction);
    SendTrigger();
    return Core::RepeatCall::Done;
}

void FactionBaseLandingScreenController::Subscribe(const std::string& poiId)
{
    // Also used to renew a subscription to the same POI, after the server ended it or when health
    // ran out.
    _currPoiId = poiId;
    _curPoiEntity = Entities::MapHelper::GetPoiEntity(poiId);
    // Starts the waiting time that ResubscribeForHealth checks. m_frameSeconds advances only in
    // HealthTick, so the wait is counted in time during which that tick runs.
    m_lastSubscribeSeconds = m_frameSeconds;
    // The answers may come after the controller is gone. The weak pointer covers a destroyed
    // controller and the flag behind it covers one that is disposed but still exists; both are
    // checked before a member is touched.
    std::weak_ptr<bool> alive = m_alive;
    Core::Singleton<IPoiSubscriptionManager>::Require().SubscribeToPoiImmediate(
        poiId,
        [this, alive](const Protos::PoiObjectProto& poiObject)
        {
            if (!alive.expired() && *alive.lock())
                OnPoiObjectUpdated(poiObject);
        },
        [this, alive]
        {
            if (alive.expired() || !*alive.lock())
                return;
            // Without a subscription no live data will come, so the screen closes. Hide does
            // nothing if it was closed already.
            _isPoiSubscribed = false;
            Hide();
        });
}

// --- Factions and display

const Protos::FactionBase* FactionBaseLandingScreenController::LiveFactionBase() const
{
    // Checks the oneof case before handing out the base. The pointer leads into _currPoiData, so
    // it is valid only until that is replaced or reset.
    if (!_currPoiData || _currPoiData->TypeCase() != PoiDataCase::FactionBase)
        return nullptr;
    return &_currPoiData->FactionBase();
}

void FactionBaseLandingScreenController::ReadFactions()
{
    std::string defendingBaseId;
    std::string attackingBaseId;
    // Live data decides the kind when there is any. Before the first object, the static map entity
    // stands in for it.
    if (_currPoiData)
        m_isFactionBase = _currPoiData->TypeCase() == PoiDataCase::FactionBase;
    else
        m_isFactionBase = _curPoiEntity && _curPoiEntity->PoiTypeCase() == StaticCase::FactionBase;
    if (const auto* live = LiveFactionBase())
    {
        // Despite their names, these two fields hold faction base ids. The faction is found one
        // step further, through the base template's RefFacFaction.
        defendingBaseId = live->DefendingFaction;
        attackingBaseId = live->AttackingFaction;
    }
    else if (m_isFactionBase)
    {
        // Reached only without live data, and then m_isFactionBase is true only if _curPoiEntity
        // is set, so the access needs no check of its own.
        defendingBaseId = _curPoiEntity->FactionBase().RefFacDefendingFactionProto;
        attackingBaseId = _curPoiEntity->FactionBase().RefFacAttackingFactionProto;
    }
    const auto* defendingBase = Template<Protos::Gmt::FactionBaseProto>(defendingBaseId);
    const auto* attackingBase = Template<Protos::Gmt::FactionBaseProto>(attackingBaseId);
    const auto* defendingFaction =
        defendingBase != nullptr ? Template<Ruvadi::Gmt::FactionProto>(defendingBase->RefFacFaction) : nullptr;
    const auto* attackingFaction =
        attackingBase != nullptr ? Template<Ruvadi::Gmt::FactionProto>(attackingBase->RefFacFaction) : nullptr;
    // The defender owns the base, so the base is friendly when the defending faction has the ally
    // role. If its template is not found, the base counts as hostile.
    _baseIsFriendly = defendingFaction != nullptr &&
                      defendingFaction->FactionRole == Ruvadi::Gmt::FactionProto::Types::FactionRole::PFR_ALLY;
    // From here on, defender and attacker are turned into friend and foe. On a hostile base the
    // attackers are the friendly side, so the two pairs swap.
    const auto* friendlyBase = _baseIsFriendly ? defendingBase : attackingBase;
    const auto* enemyBase = _baseIsFriendly ? attackingBase : defendingBase;
    const auto* friendlyFaction = _baseIsFriendly ? defendingFaction : attackingFaction;
    const auto* enemyFaction = _baseIsFriendly ? attackingFaction : defendingFaction;
    m_friendlyFactionBaseId = _baseIsFriendly ? defendingBaseId : attackingBaseId;
    m_enemyFactionBaseId = _baseIsFriendly ? attackingBaseId : defendingBaseId;
    // Missing templates give empty strings and not the values of the POI shown before.
    m_friendlyFactionId = friendlyBase != nullptr ? friendlyBase->RefFacFaction : std::string();
    m_enemyFactionId = enemyBase != nullptr ? enemyBase->RefFacFaction : std::string();
    m_friendlyFactionName = friendlyFaction != nullptr ? friendlyFaction->Name : std::string();
    m_enemyFactionName = enemyFaction != nullptr ? enemyFaction->Name : std::string();
    m_friendlyAttackDefendDisabled = friendlyBase != nullptr && friendlyBase->AttackDefendDisabled;
    m_enemyAttackDefendDisabled = enemyBase != nullptr && enemyBase->AttackDefendDisabled;
    // Once per POI shown: every object of it would repeat the same line.
    if (m_isFactionBase && (defendingBase == nullptr || attackingBase == nullptr) &&
        m_factionErrorLoggedFor != _currPoiId)
    {
        // Remembering the POI id, not just a flag, lets another POI log its own error.
        m_factionErrorLoggedFor = _currPoiId;
        Log().Error("[FactionBase] Error: POI {0} names faction bases '{1}' and '{2}' of which the templates lack one",
                    _currPoiId, defendingBaseId, attackingBaseId);
    }
}

void FactionBaseLandingScreenController::UpdateFriendlyState()
{
    if (!m_isFactionBase)
        return;
    // The shop goes with friendliness: only a base held by the player's side offers the store.
    SetAnimatorBool(m_friendlyHash, _baseIsFriendly, m_animFriendly);
    SetAnimatorBool(m_shopAvailableHash, _baseIsFriendly, m_animShopAvailable);
    SetConfirmModalButton(_baseIsFriendly ? _factionDefendButton : _factionAttackButton);
    // The flag is taken from the side that holds the base: the friendly one when the player would
    // defend, the enemy one when the player would attack.
    SetAnimatorBool(m_disabledHash, _baseIsFriendly ? m_friendlyAttackDefendDisabled : m_enemyAttackDefendDisabled,
                    m_animDisabled);
}

void FactionBaseLandingScreenController::UpdateFactionIcons()
{
    if (!m_isFactionBase)
        return;
    const auto set = [](Elements::ImageElement& image, const std::string& path)
    {
        // Live objects come repeatedly, so a path that is already set is not set again. An empty
        // current path is always written, even if the new one is empty too.
        const auto& current = image.GetData()._imagePath;
        if (current.empty() || current != path)
            image.SetImagePath(path, {});
    };
    const auto friendlyIcon = Elements::UIAssetLoadHelper::GetFactionIconId(m_friendlyFactionId);
    const auto enemyIcon = Elements::UIAssetLoadHelper::GetFactionIconId(m_enemyFactionId);
    set(*_poiFriendlyFactionIcon, friendlyIcon);
    set(*_poiFriendlyScreen, friendlyIcon);
    set(*_poiEnemyFactionIcon, enemyIcon);
    set(*_poiEnemyScreen, enemyIcon);
}

void FactionBaseLandingScreenController::UpdateFactionLabel()
{
    if (!m_isFactionBase)
        return;
    _poiFactionLabel->SetText((_baseIsFriendly ? m_friendlyFactionName : m_enemyFactionName) + " BASE", {});
}

void FactionBaseLandingScreenController::UpdatePoiName()
{
    _poiNameLabel->SetText(_curPoiEntity ? _curPoiEntity->Name : std::string(), {});
}

void FactionBaseLandingScreenController::UpdatePoiPhoto()
{
    // ImageUrl is a list and its first entry is the one shown, so an empty list counts as no
    // photo.
    if (!_curPoiEntity || _curPoiEntity->ImageUrl.empty())
    {
        _poiImage->SetActive(false);
        Log().Error("[FactionBase] Error: POI with Id {0} don't have poi image in file", _currPoiId);
        return;
    }
    const auto& url = _curPoiEntity->ImageUrl.front();
    // The same photo is already in the image element, so it is only switched on, without a new
    // load or the loading animation.
    if (url == _poiImage->GetData()._url)
    {
        _poiImage->SetActive(true);
        return;
    }
    // The old photo is hidden while the new one loads, so a POI does not show the picture of the
    // one before. Either callback ends the loading animation, but only success shows the image.
    _poiImage->SetActive(false);
    SetAnimatorBool(m_loadingHash, true, m_animLoading);
    std::weak_ptr<bool> alive = m_alive;
    _poiImage->SetImageURL(
        url,
        [this, alive](const std::string&)
        {
            if (alive.expired() || !*alive.lock())
                return;
            _poiImage->SetActive(true);
            SetAnimatorBool(m_loadingHash, false, m_animLoading);
        },
        [this, alive](const std::string& failedUrl)
        {
            if (alive.expired() || !*alive.lock())
                return;
            Log().Error("[FactionBase] The photo of POI {0} did not load from {1}", _currPoiId, failedUrl);
            SetAnimatorBool(m_loadingHash, false, m_animLoading);
        });
}

void FactionBaseLandingScreenController::FillQuestGiverDetails()
{
    bool found = false;
    const auto& templates = Core::Singleton<State::IGmtManager>::Require();
    for (const auto& quest : Core::Singleton<State::IQuestGiverManager>::Require().GetAllQuestGiverItemProtos())
    {
        // Only quests that came from a spawn and name a task are considered.
        if (quest.RefTaTaskProto.empty() ||
            quest.Source->SourceTypeCase() != Protos::Common::EncounterSource::SourceTypeOneofCase::Spawn)
            continue;
        const auto* task = templates.TryGet<Protos::Gmt::TaskProto>(quest.RefTaTaskProto);
        // A quest is skipped when its template is unknown, when its progress has reached the
        // threshold, or when its task is not one this screen can help with.
        if (task == nullptr || quest.Progress >= task->Threshold || !CountsFactionBaseWork(*task))
            continue;
        found = true;
        _questGiverDetailsText->SetText(std::string("Task.") + quest.RefTaTaskProto + ".Description", {});
        if (const auto* giver = templates.TryGet<Protos::Gmt::QuestGiverProto>(quest.Id))
            _questGiverPortrait->SetImagePath(giver->U3DRefQuestImage, {});
        // The first match wins; the screen has room for one quest.
        break;
    }
    // The button follows the result in both directions. The details panel is only ever closed
    // here; opening it is left to the player's press.
    _questGiverDetailsButton->SetActive(found);
    if (!found)
        _questGiverDetailsRect->SetActive(false, false);
}

void FactionBaseLandingScreenController::SendTrigger()
{
    // Sent for faction bases only, once as the screen fills and again with each live object that
    // is accepted.
    if (!m_isFactionBase)
        return;
    Protos::Common::TriggerProto trigger;
    trigger.MutableFactionBaseTrigger().RefFacFaction = _baseIsFriendly ? m_friendlyFactionName : m_enemyFactionName;
    Core::Singleton<State::Rules::ITriggerManager>::Require().ActivateTrigger(trigger);
}

// --- Fights

bool FactionBaseLandingScreenController::CombatRunning() const
{
    // While a fight is running, live updates are ignored, so the screen does not change underneath
    // it.
    return Core::Singleton<Combat::Presentation::ICombatVisualsManager>::Require().HasRunner();
}

void FactionBaseLandingScreenController::OnModalConfirmed()
{
    StartFight();
    EndEntityTracking();
}

void FactionBaseLandingScreenController::StartFight()
{
    const auto* live = LiveFactionBase();
    // A fight needs the rooms of the live object; what the static map entity knows is not enough.
    if (live == nullptr || !_currPoiObject)
    {
        Log().Warning("[FactionBase] POI {0} has no live faction base: no fight", _currPoiId);
        return;
    }
    const bool attacking = !_baseIsFriendly;
    // The player fights the other side's floor: the defenders' rooms when attacking a hostile
    // base, the attackers' rooms when defending a friendly one.
    const auto& rooms = attacking ? live->FbDefendingFloor->Rooms : live->FbAttackingFloor->Rooms;
    if (rooms.empty())
    {
        Log().Warning("[FactionBase] The {0} floor of POI {1} has no rooms: no fight",
                      attacking ? "defending" : "attacking", _currPoiId);
        return;
    }
    // The picker is a replaceable function, so its answer is held to the last valid index. With 3
    // rooms, an answer of 5 becomes 2.
    const auto index = std::min(m_roomPicker(rooms.size()), rooms.size() - 1);
    const auto& room = rooms[index];
    Protos::Common::EncounterSource source;
    source.RefCbpCostBoxEntry = room.CostBoxEntryId;
    source.MutableFactionBase();
    // The room is passed on by its position in the floor, together with the POI's id, so the index
    // must refer to the same list the room was taken from.
    const Combat::Presentation::FactionBasePOIData poiData{static_cast<std::int32_t>(index), _currPoiObject->Id};
    std::shared_ptr<Combat::Presentation::IVisualsGameMode> gameMode;
    // Get: none in a boot without the combat presentation: no fight is prepared
    if (const auto* parts = Core::Singleton<Combat::Presentation::ICombatPresentationParts>::Get())
    {
        const auto level = Core::Singleton<State::IPlayerManager>::Require().PlayerLevel();
        gameMode = parts->MakeFactionBaseGameMode(room.EncounterId, room.RngSeedHash, level, poiData, room, attacking);
    }
    // The source is moved in here, after its cost entry and faction base case were set. The game
    // mode may still be null at this point.
    const Combat::Presentation::CombatEncounterSourceWrapper wrapper(std::move(source), 0, std::move(gameMode));
    std::weak_ptr<bool> alive = m_alive;
    Core::Singleton<Combat::Presentation::IEncounterManager>::Require().HandleEncounter(
        room.EncounterId, wrapper,
        [this, alive](const Combat::Presentation::EvtEncounterResolved&)
        {
            if (!alive.expired() && *alive.lock())
                Hide();
        },
        false, {});
}

// --- Hide

void FactionBaseLandingScreenController::OnBackPressed()
{
    ReportButton("back_button");
    Log().Trace("Pressed Back Button");
    Hide();
}

void FactionBaseLandingScreenController::Hide()
{
    // Makes a second call harmless. The back button, the end of a fight, a failed subscription and
    // an object without data can all lead here, and only the first one sends the events.
    if (!_isPoiSelected)
        return;
    Core::StaticCh<EntityStopInteraction>::Send(EntityStopInteraction{});
    // Both ticks stop at once, not when the animation ends, so the fading screen neither changes
    // its texts nor asks for a new subscription.
    StopHealthTick();
    StopCooldownTick();
    Core::StaticCh<EvtPoiDeselected>::Send(EvtPoiDeselected{});
    Entities::PoiHelper::SetCurrentPoiObjectProto(std::nullopt);
    _isPoiSubscribed = false;
    _transitionAnimator->SetTrigger(_hideHash);
    // Cleared before the animation reports its end, since OnHidden leaves the screen alone while a
    // POI is selected.
    _isPoiSelected = false;
    EndEntityTracking();
}

void FactionBaseLandingScreenController::OnShown()
{
    if (_isPoiSubscribed)
        Core::StaticCh<EvtPoiOpened>::Send(EvtPoiOpened{});
}

void FactionBaseLandingScreenController::OnHidden()
{
    // A hide cut short by a new tap leaves the screen selected: it stays.
    if (_isPoiSelected || m_openRoutineRunning)
        return;
    Log().Trace("Hide Complete");
    _rootParent->SetActive(false, false);
    auto& ui = Core::Singleton<Elements::IUIManager>::Require();
    // The overlay is removed only if the POI overview is on top; popping without the check could
    // close a screen opened since.
    if (const auto current = ui.CurrScreen(); current != nullptr && current->ScreenId() == kPoiOverviewScreenId)
        ui.Pop(true);
}

// --- Supply drop

void FactionBaseLandingScreenController::UpdateSupplyDropButton()
{
    // Has to come first, because StartCooldownTick adds the tick without looking for one already
    // running.
    StopCooldownTick();
    _currentPoiInteractionStatus.reset();
    // The record's key is the POI id directly followed by the reality id, so the same POI has a
    // separate cooldown in each reality.
    if (const auto* status =
            Core::Singleton<State::IInventoryManager>::Require().Get<Protos::Inventory::PoiInteractionStatusProto>(
                Core::Format("{0}{1}", _currPoiId, CurrentRealityId())))
        _currentPoiInteractionStatus = *status;
    const auto now = NowMs();
    // The record keeps an end time, so a cooldown is running exactly while now lies before it. No
    // record means the drop can be taken.
    if (_currentPoiInteractionStatus &&
        static_cast<std::uint64_t>(now) < _currentPoiInteractionStatus->LastCooldownEndTimestampMs)
    {
        _poiInteractButton->SetInteractable(false);
        StartCooldownTick();
        ReportState();
        return;
    }
    // Reached when there is no cooldown or it is over. The animator is told only when the state
    // changes.
    _poiInteractButton->SetInteractable(true);
    if (!_supplyDropAvailable)
    {
        _supplyDropAvailable = true;
        SetAnimatorBool(m_suppliesAvailableHash, true, m_animSuppliesAvailable);
    }
    ReportState();
}

Core::RepeatCall FactionBaseLandingScreenController::CooldownTick(float /*frameTime*/)
{
    if (!m_cooldownTickRunning)
        return Core::RepeatCall::Done;
    // Without a record the end is 0, which lies far in the past and leads to the branch that makes
    // the drop available.
    const auto end = _currentPoiInteractionStatus ? _currentPoiInteractionStatus->LastCooldownEndTimestampMs : 0;
    const auto endMs =
        static_cast<std::int64_t>(std::min<std::uint64_t>(end, std::numeric_limits<std::int64_t>::max()));
    const std::int64_t remaining = endMs - NowMs();
    const std::int64_t seconds = remaining / 1000;
    // Taken before anything changes, to be compared at the end. The text holds whole seconds, so
    // the road hook hears about once a second and not on each frame.
    const auto before = SupplyDropState();
    if (!_supplyDropAvailable)
    {
        const auto shown = std::max<std::int64_t>(seconds, 0);
        const auto minutes = shown / 60;
        // Minutes are rounded up by adding one: 90 seconds read "2M". Below a minute the seconds
        // themselves are shown, so 45 read "45S".
        _supplyDropCooldownTimer->SetText(minutes >= 1 ? Core::Format("SUPPLY DROP IN {0}M", minutes + 1)
                                                       : Core::Format("SUPPLY DROP IN {0}S", shown),
                                          {});
        // This works out to seconds divided by the whole cooldown, so the bar drains as time
        // passes: with a quarter of the cooldown left it stands at 0.25.
        _supplyDropCooldownFill->SetFillAmount(1.0F - static_cast<float>(kSupplyDropCooldownSeconds - seconds) /
                                                          static_cast<float>(kSupplyDropCooldownSeconds));
    }
    auto next = Core::RepeatCall::Again;
    // The state flips only a full second to either side of the end. Between +1000 and -1000 ms it
    // stays as it is, so small jumps of the clock around the end do not make it flicker.
    if (remaining >= 1000 && _supplyDropAvailable)
    {
        _supplyDropAvailable = false;
        SetAnimatorBool(m_suppliesAvailableHash, false, m_animSuppliesAvailable);
    }
    else if (remaining <= -1000 && !_supplyDropAvailable)
    {
        _supplyDropAvailable = true;
        SetAnimatorBool(m_suppliesAvailableHash, true, m_animSuppliesAvailable);
        _poiInteractButton->SetInteractable(true);
        // The flag must agree with the Done returned below. Otherwise StopCooldownTick would later
        // try to remove a tick that has already left the loop.
        m_cooldownTickRunning = false;
        next = Core::RepeatCall::Done;
    }
    if (SupplyDropState() != before || next == Core::RepeatCall::Done)
        ReportState();
    return next;
}

void FactionBaseLandingScreenController::OnPoiInteractButtonPressed()
{
    if (!m_isFactionBase || m_supplyDropPending || _currPoiId.empty())
        return;
    Protos::Rpc::PoiBasicInteractionRequestProto request;
    request.PoiId = _currPoiId;
    // Copied for the callbacks: by the time the answer comes, _currPoiId may name another POI, and
    // the log and the road hook must name the one that was asked for.
    const std::string poiId = _currPoiId;
    std::weak_ptr<bool> alive = m_alive;
    // One request at a time: the button waits for the answer.
    m_supplyDropPending = true;
    // Set, like the pending flag, before the request goes out, so an answer delivered during Send
    // itself finds both in place and can undo them.
    _poiInteractButton->SetInteractable(false);
    const auto sent =
        Core::Singleton<Platform::Network::IGameRpc>::Require().Send<Protos::Rpc::PoiBasicInteractionResponseProto>(
            request,
            [this, alive, poiId](const Protos::Rpc::PoiBasicInteractionResponseProto& reply)
            {
                if (alive.expired() || !*alive.lock())
                    return;
                // Cleared in every outcome: on a reply, on a failure and when nothing was sent. A
                // flag left set would block further presses.
                m_supplyDropPending = false;
                if (auto* road = MapScreenRoadObserver())
                    road->OnSupplyDrop(poiId, Protocol::EnumNameOrNumber(reply.StatusCode));
                // A reply can arrive intact and still be a refusal, so the status is checked
                // before the rewards are used.
                if (reply.StatusCode != Protos::StatusCode::SUCCESS)
                {
                    Log().Error(
                        "[TriggerPoiInteraction] Trigger Faction Base Interaction Failed. Failed to interact with "
                        "POI {0}. Err : {1}",
                        poiId, Protocol::EnumNameOrNumber(reply.StatusCode));
                    OnSupplyDropAnswered(false, {});
                    return;
                }
                Log().Trace("[TriggerPoiInteraction]. Interacted with POI {0}", poiId);
                OnSupplyDropAnswered(true, {});
                // The rewards are cached first and the sequence that displays them started second;
                // OnRoomDefeated keeps the same order.
                Core::StaticCh<Elements::EvtCacheSimpleReward>::Send(Elements::EvtCacheSimpleReward(
                    Protos::Rpc::SuccessLevel::SUCCESSLEVEL_STANDARD, reply.Rewards, true));
                Core::Singleton<UI::Framework::IPopupManager>::Require().StartRewardSequence(
                    Elements::RewardDisplayType::SIMPLE);
            },
            [this, alive, poiId](const Platform::Network::RpcException& failure)
            {
                if (alive.expired() || !*alive.lock())
                    return;
                m_supplyDropPending = false;
                const auto status = Corvane::Platform::Mirrin::Rpc::ToString(failure.Status);
                Log().Error("[TriggerPoiInteraction] The supply drop of POI {0} failed: {1}", poiId, failure.what());
                if (auto* road = MapScreenRoadObserver())
                    road->OnSupplyDrop(poiId, status);
                OnSupplyDropAnswered(false, status);
            });
    // Send reports through its result that the request did not go out, so the clean-up of the
    // callbacks is repeated here.
    if (!sent)
    {
        m_supplyDropPending = false;
        Log().Error("[TriggerPoiInteraction] The supply drop of POI {0} was not sent: {1}", poiId,
                    sent.Error().Message);
        if (auto* road = MapScreenRoadObserver())
            road->OnSupplyDrop(poiId, "NOT_SENT");
        OnSupplyDropAnswered(false, "NOT_SENT");
    }
}

void FactionBaseLandingScreenController::OnSupplyDropAnswered(bool /*success*/, const std::string& /*status*/)
{
    // Success, refusal or failure, the button shows what the player's cooldown record says now: a refusal or a
    // failure leaves it as it was before the press.
    if (_isPoiSelected && m_isFactionBase && !_currPoiId.empty())
        UpdateSupplyDropButton();
}

// --- Store and quest details

void FactionBaseLandingScreenController::OnStorePressed()
{
    ReportButton("faction_store_btn");
    const auto* live = LiveFactionBase();
    if (live == nullptr)
    {
        Log().Warning("[FactionBase] POI {0} has no live faction base: no store", _currPoiId);
        return;
    }
    // The live object names a faction base, while the store is looked up by faction, so the id is
    // translated through the template. If that gives nothing, the base id itself is used.
    std::string factionId = live->DefendingFaction;
    if (const auto* base = Template<Protos::Gmt::FactionBaseProto>(factionId);
        base != nullptr && !base->RefFacFaction.empty())
        factionId = base->RefFacFaction;
    Elements::UIScreenData::ContextMap context;
    context.emplace(kStoreContextKey,
                    Elements::UIScreenHelper::GetStoreLocationScreenUIContextualData(
                        Elements::UIScreenHelper::GetStoreLocationFeatureProtoFromFactionId(factionId)));
    Core::Singleton<Elements::IUIManager>::Require().Push(std::make_shared<Elements::UIScreenData>(
        std::string(kStoreScreenId), std::move(context), true, std::nullopt, false, std::string()));
}

void FactionBaseLandingScreenController::OnQuestGiverDetailsPressed()
{
    ReportButton("quest_giver_details_btn");
    // Each press flips the panel between shown and hidden.
    _questGiverDetailsRect->SetActive(!_questGiverDetailsRect->Visible(), false);
}

// --- The live object

void FactionBaseLandingScreenController::OnPoiObjectUpdated(const std::optional<Protos::PoiObjectProto>& poiObject)
{
    // A late answer for a POI tapped before this one.
    if (poiObject && !poiObject->Id.empty() && poiObject->Id != _currPoiId)
        return;
    if (!poiObject || poiObject->PoiDataPerReality.empty())
    {
        // An empty object leaves nothing to display, so the screen closes. This check comes before
        // the one for a running fight, which is why OnSubscribedObjectUpdate makes its own check
        // first.
        Log().Fatal("[FactionBase] Fatal error, received a POI object from the server without any data or reality "
                    "doesn't exist");
        Hide();
        return;
    }
    if (CombatRunning() || !_isPoiSelected)
        return;
    const auto reality = CurrentRealityId();
    // A copy, because KeepKnownHealth may write to it and the argument can be _currPoiObject
    // itself, as OnPoiUpdate passes it.
    Protos::PoiObjectProto object = *poiObject;
    auto* data = object.PoiDataPerReality.Find(reality);
    // The object may hold data for other realities only. That is no error: the screen keeps what
    // it shows.
    if (data == nullptr)
    {
        Log().Trace("[FactionBase] Current reality {0} doesn't exist in poi object", reality);
        return;
    }
    // What is known is the shown POI's own: a late answer for another was dropped above, and the opening of
    // another drops the object held.
    KeepKnownHealth(_currPoiData ? &*_currPoiData : nullptr, *data);
    m_isFactionBase = data->TypeCase() == PoiDataCase::FactionBase;
    // Only a faction base decays; any other POI has no health to follow.
    if (m_isFactionBase && !m_healthTickRunning)
        StartHealthTick();
    // An accepted object confirms the subscription, allows one new subscription should health run
    // out, and lets the missing-maximum error be logged again.
    _isPoiSubscribed = true;
    m_resubscribeArmed = true;
    m_healthErrorLogged = false;
    // The data is copied out before the object is moved away, since the pointer leads into it.
    _currPoiData = *data;
    _currPoiObject = std::move(object);
    Entities::PoiHelper::SetCurrentPoiObjectProto(_currPoiObject);
    // Published only after the reality check and KeepKnownHealth, so listeners get the same object
    // this screen shows.
    Core::StaticCh<EvtCurrentPoiObject>::Set(EvtCurrentPoiObject{_currPoiObject});
    _curPoiEntity = Entities::MapHelper::GetPoiEntity(_currPoiId);
    // Read again because a live object can change hands: a base captured since the last one swaps
    // friend and foe, and with them the confirm button and the labels.
    ReadFactions();
    UpdateFriendlyState();
    UpdateFactionLabel();
    if (m_isFactionBase)
    {
        UpdateFactionIcons();
        // A supply drop whose answer never came gives the button back with the next object.
        m_supplyDropPending = false;
        UpdateSupplyDropButton();
        UpdateHealth();
        SendTrigger();
    }
    else
        StopHealthTick();
    // Applied once more at the end, because UpdateFriendlyState may have put another button in
    // charge of the fight.
    if (_currentInteraction && _currentInteraction->EntityId == _currPoiId)
        UpdateModalConfirmation(*_currentInteraction);
}

void FactionBaseLandingScreenController::OnRoomDefeated(
    const Protos::Websocket::EnemyPOIRoomDefeatUpdateMessage& message)
{
    Log().Trace("[FactionBase] Received room defeated message.");
    // Without items there is nothing to present, so no empty reward popup is started.
    if (message.Items.empty())
    {
        Log().Trace("[FactionBase][OnPoiRoomDefeated] Room Defeated Rewards from server has no rewards");
        return;
    }
    Protos::Rpc::RewardBoxResultsProto box;
    box.Reward = message.Items;
    // A lost fight can bring items too. They are shown the same way, but marked with the failure
    // level.
    const auto level = message.Success ? Protos::Rpc::SuccessLevel::SUCCESSLEVEL_STANDARD
                                       : Protos::Rpc::SuccessLevel::SUCCESSLEVEL_FAILURE;
    Core::StaticCh<Elements::EvtCacheSimpleReward>::Send(Elements::EvtCacheSimpleReward(level, std::move(box), true));
    Core::Singleton<UI::Framework::IPopupManager>::Require().StartRewardSequence(Elements::RewardDisplayType::SIMPLE);
}

void FactionBaseLandingScreenController::OnPoiUpdate(const Protos::Websocket::POIUpdateMessageProto& message)
{
    Log().Trace("[FactionBase] Received POIUpdateMessageProto from SAS.");
    if (message.Id != _currPoiId || !_isPoiSelected || CombatRunning())
        return;
    // The side reported is the one that lost the room: the attackers at a friendly base, the
    // defenders at a hostile one.
    if (message.Operation == Protos::Websocket::EnemyPOIAttackOperation::POI_ROOM_DEFEATED)
        if (auto* road = MapScreenRoadObserver())
            road->OnFactionBaseRoomDefeated(_currPoiId, _baseIsFriendly ? "attacking" : "defending", message.RoomId);
    // Runs the held object through the update again, which reads the cooldown record, factions and
    // health afresh.
    if (_currPoiObject)
        OnPoiObjectUpdated(_currPoiObject);
}

void FactionBaseLandingScreenController::OnSubscribedObjectUpdate(
    const Protos::Rpc::SubscribedPoiObjectSASUpdateMessageProto& message)
{
    // The id inside the object is preferred, and the message's own id is used when there is no
    // object or its id is empty, as it may be for an unsubscribe notice.
    const auto& pushedId =
        message.PoiObject.HasValue() && !message.PoiObject->Id.empty() ? message.PoiObject->Id : message.Id;
    if (pushedId != _currPoiId || !_isPoiSelected)
        return;
    if (message.Unsubscribed)
    {
        // The server ended the subscription while the POI is still open, so it is asked for again
        // instead of closing the screen.
        Subscribe(pushedId);
        return;
    }
    // Checked here as well, because an empty object would otherwise reach the Hide call in
    // OnPoiObjectUpdated during a fight.
    if (CombatRunning())
        return;
    OnPoiObjectUpdated(message.PoiObject.HasValue() ? std::optional<Protos::PoiObjectProto>(*message.PoiObject)
                                                    : std::nullopt);
}

void FactionBaseLandingScreenController::OnLogout()
{
    StopCooldownTick();
    StopHealthTick();
    EndEntityTracking();
    // With the id cleared and nothing selected, pushes that arrive after the logout are ignored.
    _currPoiId.clear();
    _isPoiSelected = false;
    _isPoiSubscribed = false;
    _supplyDropAvailable = false;
    m_supplyDropPending = false;
}

// --- Health

void FactionBaseLandingScreenController::KeepKnownHealth(const Protos::PoiObjectProto::Types::PoiData* last,
                                                         Protos::PoiObjectProto::Types::PoiData& update)
{
    // The old health is carried over only if it has a time stamp and the update has none; a time
    // of 0 marks health that was not sent. Both must be faction bases.
    if (last == nullptr || last->TypeCase() != PoiDataCase::FactionBase || last->FactionBase().HealthUpdateTime == 0 ||
        update.TypeCase() != PoiDataCase::FactionBase || update.FactionBase().HealthUpdateTime != 0)
        return;
    auto& base = update.MutableFactionBase();
    // Health and time are copied as a pair, because DecayedHealth counts from that time: an old
    // health with a newer time would show too little decay.
    base.Health = last->FactionBase().Health;
    base.HealthUpdateTime = last->FactionBase().HealthUpdateTime;
}

Core::RepeatCall FactionBaseLandingScreenController::HealthTick(float frameTime)
{
    if (!m_healthTickRunning)
        return Core::RepeatCall::Done;
    // A stopping game takes the templates and the clock the health is computed from: the health last shown stays.
    if (Core::SystemHelper::StopRequested())
    {
        m_healthTickRunning = false;
        return Core::RepeatCall::Done;
    }
    // This running total is the clock for the wait between subscriptions, so it advances only
    // while the tick runs.
    m_frameSeconds += frameTime;
    UpdateHealth();
    return Core::RepeatCall::Again;
}

void FactionBaseLandingScreenController::UpdateHealth()
{
    const auto* live = LiveFactionBase();
    if (live == nullptr)
        return;
    // The level template's id is built from the defending base's id and the level: base "X" at
    // level 3 gives "X_Level_3".
    const auto* level = Template<Protos::Gmt::FactionBaseLevel>(
        Core::Format("{0}_Level_{1}", live->DefendingFaction, _currPoiData->Level));
    const std::int64_t total = level != nullptr ? level->TotalHealth : 0;
    const auto* settings = Template<Protos::Gmt::PoiGlobalSettingProto>(kPoiSettingsId);
    // With no settings the interval is 0, and with no level the dot is 0. DecayedHealth then
    // returns the health without decay.
    const std::int64_t interval = settings != nullptr ? settings->FactionBaseDotIntervalSeconds : 0;
    std::int64_t current =
        DecayedHealth(live->Health, live->HealthUpdateTime, NowMs(), interval, level != nullptr ? level->Dot : 0);
    if (total > 0)
    {
        SetResolvedText(*_healthCounterLabel, kHealthCounterTextKey,
                        {Elements::TextReference(Elements::TokenTypeEnum::Number, std::to_string(current)),
                         Elements::TextReference(Elements::TokenTypeEnum::Number, std::to_string(total))});
        _healthCounterLabel->SetActive(true);
        // Clamped because the health from the server may exceed the level's maximum: 120 of 100
        // fills the bar and does not overflow it.
        _healthFillImage->SetFillAmount(
            std::clamp(static_cast<float>(current) / static_cast<float>(total), 0.0F, 1.0F));
    }
    else
    {
        // Without a maximum no ratio can be formed, so the bar stays full and the counter is
        // hidden. Health then counts as 0, which also leads to ResubscribeForHealth.
        _healthFillImage->SetFillAmount(1.0F);
        _healthCounterLabel->SetActive(false);
        // Once per object: the tick would repeat it every frame.
        if (!m_healthErrorLogged)
            Log().Error("[FactionBase] Error: Trying to update the max health of the faction, but it is 0.");
        m_healthErrorLogged = true;
        current = 0;
    }
    // Runs on each frame, so the road hook is told only when a number differs from the last one.
    const bool changed = _health != current || m_maxHealth != total;
    _health = current;
    m_maxHealth = total;
    if (changed)
        ReportState();
    // The decay shown is only computed here. When it reaches zero, the server is asked for the
    // base's real state.
    if (current <= 0)
        ResubscribeForHealth();
}

void FactionBaseLandingScreenController::ResubscribeForHealth()
{
    if (!_isPoiSelected || !m_resubscribeArmed)
        return;
    // Keeps a base that stays at zero from subscribing in a tight loop: an answer arms the next
    // request, but it has to wait for the interval.
    if (m_lastSubscribeSeconds && m_frameSeconds - *m_lastSubscribeSeconds < kResubscribeIntervalSeconds)
        return;
    // Disarmed until the next accepted object, so an unanswered request is not repeated each
    // frame.
    m_resubscribeArmed = false;
    Subscribe(_currPoiId);
}

// --- Ticks and animator

void FactionBaseLandingScreenController::StartHealthTick()
{
    auto& updates = Updates();
    // Removing first keeps the tick from being in the loop twice, which would also make
    // m_frameSeconds run at double speed.
    updates.Remove(Core::UpdateFunc::Of<&Controller::HealthTick>(*this));
    updates.Add(Core::UpdateFunc::Of<&Controller::HealthTick>(*this));
    m_healthTickRunning = true;
}

void FactionBaseLandingScreenController::StopHealthTick()
{
    if (!m_healthTickRunning)
        return;
    // The flag goes down before the removal, so a tick that still gets called returns Done without
    // touching the screen.
    m_healthTickRunning = false;
    Updates().Remove(Core::UpdateFunc::Of<&Controller::HealthTick>(*this));
}

void FactionBaseLandingScreenController::StartCooldownTick()
{
    // Adds without removing, so the caller must have stopped an earlier tick, as
    // UpdateSupplyDropButton does.
    Updates().Add(Core::UpdateFunc::Of<&Controller::CooldownTick>(*this));
    m_cooldownTickRunning = true;
}

void FactionBaseLandingScreenController::StopCooldownTick()
{
    if (!m_cooldownTickRunning)
        return;
    m_cooldownTickRunning = false;
    Updates().Remove(Core::UpdateFunc::Of<&Controller::CooldownTick>(*this));
}

void FactionBaseLandingScreenController::SetAnimatorBool(int hash, bool value, bool& mirror)
{
    // Keeps the value last sent to the animator in the field passed by the caller, so both change
    // in one place.
    mirror = value;
    _transitionAnimator->SetBool(hash, value);
}

// --- The road hook

std::string FactionBaseLandingScreenController::SupplyDropState() const
{
    // Counts as ready without a cooldown record too, which also covers the dereference below.
    if (_supplyDropAvailable || !_currentPoiInteractionStatus)
        return "ready";
    const auto end = static_cast<std::int64_t>(std::min<std::uint64_t>(
        _currentPoiInteractionStatus->LastCooldownEndTimestampMs, std::numeric_limits<std::int64_t>::max()));
    // With 125 seconds left this gives "cooldown 02:05". Past the end it stays at 00:00 until
    // CooldownTick flips the state.
    return std::string("cooldown ") + MinutesSeconds((end - NowMs()) / 1000);
}

void FactionBaseLandingScreenController::ReportState() const
{
    // Nothing is reported before UpdateHealth has run once, so the hook does not receive a state
    // without a health value.
    if (!_health)
        return;
    if (auto* road = MapScreenRoadObserver())
        road->OnFactionBaseState(_currPoiId, *_health, m_maxHealth, SupplyDropState());
}

void FactionBaseLandingScreenController::ReportButton(const char* elementId) const
{
    // The observer is optional, so a press goes on without one.
    if (auto* road = MapScreenRoadObserver())
        road->OnMapScreenButton(elementId);
}

} // namespace Ruvadi::Map::Screens
