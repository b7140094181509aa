/*
 * Shows the rooms of a faction base in two panels, one for attacking and one for defending, and
 * starts the fight of the room the player picks. Each EvtCurrentPoiObject goes to the panel, which
 * takes the base data of the player's current reality and rebuilds its rows from one of the base's
 * two floors. A row prepares its game mode when it is built, then Fill turns the encounter's
 * templates into enemy cards. Its start button hands the encounter and that same game mode to the
 * encounter manager, and the row disposes itself once the fight is resolved. Rows must be disposed
 * before they are dropped, which CleanUp does on every rebuild, on back and on disposal.
 */
#include "map/screens/FactionBaseRoomControllers.h"

#include "combat/presentation/api/CombatEncounterSourceWrapper.h"
#include "combat/presentation/api/ICombatPresentationParts.h"
#include "combat/presentation/api/IEncounterManager.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "map/api/EvtCurrentPoiObject.h"
#include "map/screens/IMapScreenRoadObserver.h"
#include "protocol/combat/Combatcore.msg.h"
#include "protocol/world/Encounter.msg.h"
#include "protocol/world/EncounterCombat.msg.h"
#include "state/api/IAltRealitiesManager.h"
#include "state/api/IConditionalManager.h"
#include "state/api/IGmtManager.h"
#include "state/api/IPlayerManager.h"
#include "state/rules/CombatStatCalculator.h"
#include "ui/framework/api/ColorConfig.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/ListElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"

#include <exception>
#include <utility>

namespace Ruvadi::Map::Screens
{
namespace
{

namespace Elements = UI::Framework;
namespace Presentation = Combat::Presentation;
using DataCase = Protos::PoiObjectProto_PoiData::TypeOneofCase;

std::shared_ptr<Elements::TextElement> Text(const std::string& id, const std::string& controllerId)
{
    return Elements::MakeElement<Elements::TextElement>(id, controllerId, std::string());
}

std::shared_ptr<Elements::ImageElement> Image(const std::string& id, const std::string& controllerId)
{
    return Elements::MakeElement<Elements::ImageElement>(id, controllerId, std::string(), 1.0F);
}

std::shared_ptr<Elements::ListElement> List(const std::string& id, const std::string& controllerId)
{
    return Elements::MakeElement<Elements::ListElement>(id, controllerId);
}

// The handlers passed in capture a raw this, so a button must not call back after its owner is
// destroyed. Rows add their own guard for the time between Dispose and destruction.
std::shared_ptr<Elements::ButtonElement> Button(const std::string& id, const std::string& controllerId,
                                                std::function<void()> onClick)
{
    return Elements::MakeElement<Elements::ButtonElement>(id, controllerId, std::string(), std::string(),
                                                          std::move(onClick), Elements::TextReferenceList());
}

// Copies the pointers into a new vector of the interface type. The copy shares ownership of the
// rows, so clearing the source vector later neither empties the list element's data nor releases
// the rows it holds.
template <class T> Elements::SubControllerList AsList(const std::vector<std::shared_ptr<T>>& rows)
{
    return std::make_shared<std::vector<std::shared_ptr<Elements::ISubController>>>(rows.begin(), rows.end());
}

// Without a road hook the press goes unreported and the button still does its work.
void ReportButton(const std::string& elementId)
{
    if (auto* road = MapScreenRoadObserver())
        road->OnMapScreenButton(elementId);
}

// The fight set-up of the room's encounter: the combat encounter template under its id, or the combat template an
// encounter template of that id names.
const Protos::Gmt::Combat::CombatCoreDataProto* FightSetUp(const State::IGmtManager& templates,
                                                           const std::string& encounterId)
{
    // The id may name either kind of template. The combat template is tried first; the encounter
    // template is only a step towards one, and only when its oneof holds a combat reference.
    const auto* combat = templates.TryGet<Protos::Gmt::EncounterCombatProto>(encounterId);
    if (combat == nullptr)
        if (const auto* encounter = templates.TryGet<Protos::Gmt::EncounterProto>(encounterId);
            encounter != nullptr && encounter->TypeCase() == Protos::Gmt::EncounterProto::TypeOneofCase::RefEncoCombat)
            combat = templates.TryGet<Protos::Gmt::EncounterCombatProto>(encounter->RefEncoCombat());
    // A missing template, missing details and an empty reference all end as null, so the caller
    // has one failure to test.
    if (combat == nullptr || !combat->EncounterDetails.HasValue() ||
        combat->EncounterDetails->RefCcodCombatCoreData.empty())
        return nullptr;
    return templates.TryGet<Protos::Gmt::Combat::CombatCoreDataProto>(combat->EncounterDetails->RefCcodCombatCoreData);
}

} // namespace

// --- The wave pip

EnemyWavePipSubController::EnemyWavePipSubController(std::string id, const std::string& parentControllerId)
    : BaseSubController(std::move(id)), _pip(Image(ElementId("img_pip"), parentControllerId))
{
}

// NONE gives a fully transparent pip, and so does a missing colour table. Any state other than
// NONE and ACTIVE is drawn in the inactive colour.
void EnemyWavePipSubController::SetWaveState(EnemyWavePipState state)
{
    const auto* colours = Core::Singleton<Elements::IUIManager>::Require().ColorConfig();
    if (state == EnemyWavePipState::NONE || colours == nullptr)
        _pip->SetColor(Engine::Color(0.0F, 0.0F, 0.0F, 0.0F));
    else if (state == EnemyWavePipState::ACTIVE)
        _pip->SetColor(colours->EnemyWaveActive);
    else
        _pip->SetColor(colours->EnemyWaveInactive);
}

// --- The room row

const Core::LogGroup& FactionBaseRoomSubController::Log()
{
    static const Core::LogGroup& s_log =
        Core::LogGroup::Create("faction_base_room_subcontroller", Core::LogLevel::Error);
    return s_log;
}

// The room and the POI data are moved into the fields, so the other initialisers read _room and
// not the emptied parameter. That makes the declaration order matter: _room has to be declared
// before _encounterID. The row must be owned by a shared_ptr, because its start handler uses
// weak_from_this.
FactionBaseRoomSubController::FactionBaseRoomSubController(std::string id, const std::string& parentControllerId,
                                                           Protos::FactionBaseRoom room,
                                                           Presentation::FactionBasePOIData poiData, bool isAttacking)
    : BaseSubController(std::move(id)), _parentControllerId(parentControllerId), _room(std::move(room)),
      _poiData(std::move(poiData)), m_isAttacking(isAttacking), _encounterID(_room.EncounterId),
      m_roomNameText(Text(ElementId("txt_room_name"), parentControllerId)),
      m_roomWaveInfoText(Text(ElementId("txt_room_wave_info"), parentControllerId)),
      m_roomLevelText(Text(ElementId("txt_room_level"), parentControllerId)),
      m_roomDamageText(Text(ElementId("txt_room_damage"), parentControllerId)),
      m_startButton(Button(ElementId("btn_start"), parentControllerId, [this] { OnStartPressed(); })),
      m_enemiesList(List(ElementId("list_enemies"), parentControllerId)),
      m_waveList(List(ElementId("list_wave_count"), parentControllerId))
{
    // Get: none in a boot without the combat presentation: no fight is prepared
    if (const auto* parts = Core::Singleton<Presentation::ICombatPresentationParts>::Get())
    {
        // The player's level is read once, here. A level gained while the row is on screen reaches
        // the game mode only when a new object rebuilds the row.
        const auto level = Core::Singleton<State::IPlayerManager>::Require().PlayerLevel();
        _gameMode =
            parts->MakeFactionBaseGameMode(_room.EncounterId, _room.RngSeedHash, level, _poiData, _room, m_isAttacking);
    }
}

FactionBaseRoomSubController::~FactionBaseRoomSubController()
{
    DisposeEnemies();
}

// The label texts come straight from the room: a room with Value 40 and Id 3 shows "40" and "LVL
// 3".
void FactionBaseRoomSubController::Fill()
{
    m_roomDamageText->SetText(std::to_string(_room.Value), {});
    m_roomLevelText->SetText(std::string("LVL ") + std::to_string(_room.Id), {});
    FillEnemies();
}

// Can be run again: the old cards go first. Each failure below leaves the enemies empty but still
// reaches the two SetListData calls, so the list never keeps cards that were just disposed.
void FactionBaseRoomSubController::FillEnemies()
{
    DisposeEnemies();
    const auto* setUp = FightSetUp(Core::Singleton<State::IGmtManager>::Require(), _encounterID);
    if (setUp == nullptr)
        // Nothing to list: the room shows no enemies.
        Log().Error("Encounter {0} of room {1} names no fight set-up: its enemies are not listed", _encounterID, Id());
    else
    {
        // The game mode adjusts the set-up before the waves are read, so it gets a copy and the
        // shared template stays as it is.
        auto copy = *setUp;
        if (_gameMode)
            _gameMode->OnCcodInjection(copy);
        // Declared outside the try so that a throw leaves it empty: the loops then do nothing and
        // the room is drawn without enemies.
        std::vector<Protos::Gmt::Combat::CombatCoreDataProto_CombatWaves> waves;
        try
        {
            waves = State::Rules::CombatStatCalculator::GetCorrectTeamB(
                copy, Core::Singleton<State::IConditionalManager>::Require());
        }
        catch (const std::exception& error)
        {
            Log().Error("The enemy waves of room {0} cannot be read: {1}", Id(), error.what());
        }
        // Get: none in a boot without the combat presentation: no fight is prepared
        const auto* parts = Core::Singleton<Presentation::ICombatPresentationParts>::Get();
        // Counts actors across all waves and rows and is not reset per wave. With two actors in
        // wave 0 and one in wave 1, the last has n = 2, an id ending in 2 and Wave 1.
        std::int32_t n = 0;
        for (std::size_t w = 0; w < waves.size(); ++w)
            for (const auto& row : waves[w].Rows)
                for (const auto& actor : row.Actor)
                {
                    EnemyRow enemy;
                    enemy.Id = Id() + ".list_enemies." + kEnemyPrefix + std::to_string(n);
                    // An actor without character data keeps the default Character but still takes
                    // a number, so the actors after it stay matched to their damage entries.
                    if (!actor.CharacterData.empty())
                        enemy.Character = actor.CharacterData.front();
                    // The room's damage entries are keyed from 1 while n starts at 0: the first
                    // actor reads key 1, the third key 3. An actor without an entry keeps the
                    // row's default damage.
                    if (const auto* damage = _room.Enemies.Find(n + 1))
                    {
                        enemy.ShieldDamage = damage->ShieldDamage;
                        enemy.HealthDamage = damage->HealthDamage;
                    }
                    enemy.Wave = static_cast<std::int32_t>(w);
                    ++n;
                    // The card is made before enemy is moved away below. With no presentation, or
                    // when no card is returned, the enemy is still recorded, so m_enemies can be
                    // longer than the list of cards.
                    if (parts != nullptr)
                        if (auto card = parts->MakeEnemyCard(enemy.Id, _parentControllerId, enemy.Character,
                                                             enemy.ShieldDamage, enemy.HealthDamage, enemy.Wave))
                            _enemySubControllers.push_back(std::move(card));
                    m_enemies.push_back(std::move(enemy));
                }
    }
    m_enemiesList->SetListData(AsList(_enemySubControllers));
    m_waveList->SetListData(AsList(_waveSubControllers));
}

// The press is reported even for a disposed row, but such a row starts no fight.
void FactionBaseRoomSubController::OnStartPressed()
{
    ReportButton(Id() + ".btn_start");
    if (m_disposed)
        return;
    Protos::Common::EncounterSource source;
    source.RefCbpCostBoxEntry = _room.CostBoxEntryId;
    // Called for its effect on the source, which it marks as a faction base one; the returned
    // reference is not needed.
    source.MutableFactionBase();
    const Presentation::CombatEncounterSourceWrapper wrapper(std::move(source), 0, _gameMode);
    // The row goes with its fight; the panel's next object makes a new one.
    const std::weak_ptr<FactionBaseRoomSubController> self = weak_from_this();
    // The callback may come after a rebuild or a back press has dropped the row. The weak pointer
    // makes it do nothing then, and does not keep the row alive for the length of the fight.
    Core::Singleton<Presentation::IEncounterManager>::Require().HandleEncounter(
        _encounterID, wrapper,
        [self](const Presentation::EvtEncounterResolved&)
        {
            if (const auto row = self.lock())
                row->Dispose();
        },
        false, {});
}

void FactionBaseRoomSubController::Dispose()
{
    // Set before the clean-up so that a later press is refused. A row may be disposed by its
    // fight's end and again by the panel's CleanUp; the second pass finds its cards and pips
    // already cleared.
    m_disposed = true;
    DisposeEnemies();
    for (const auto& pip : _waveSubControllers)
        pip->Dispose();
    _waveSubControllers.clear();
    _evtListener.Dispose();
}

// Cards and enemy records are cleared together, since both describe the same fill.
void FactionBaseRoomSubController::DisposeEnemies()
{
    for (const auto& card : _enemySubControllers)
        card->Dispose();
    _enemySubControllers.clear();
    m_enemies.clear();
}

// --- The panels

FactionBaseRoomController::FactionBaseRoomController(const char* id, const Core::LogGroup& log, bool isAttacking)
    : BaseController(id), _log(log), m_isAttacking(isAttacking),
      _parentRect(Elements::MakeElement<Elements::RectElement>(std::string("fbr_rect_parent"), std::string(id), false)),
      _healthFill(Image("fbr_img_health_fill", id)), _baseIcon(Image("fbr_img_base_icon", id)),
      _poiNameText(Text("fbr_txt_poi_name", id)), _baseNameText(Text("fbr_txt_base_name", id)),
      _healthText(Text("fbr_txt_health", id)), _roomsList(List("fbr_list_rooms", id)),
      _backButton(Button("fbr_btn_back", id, [this] { OnBackClicked(); }))
{
    // Subscribed in the body, after all elements exist, because the handler writes to them. The
    // handler holds a raw this, so Dispose has to end the subscription before the panel goes.
    _ch = Core::StaticCh<EvtCurrentPoiObject>::Subscribe([this](const EvtCurrentPoiObject& current)
                                                         { OnPoiObject(current.PoiObject); });
}

FactionBaseRoomController::~FactionBaseRoomController()
{
    Dispose();
}

UI::Framework::FieldElementList FactionBaseRoomController::FieldElements() const
{
    return {_parentRect, _healthFill, _baseIcon, _poiNameText, _baseNameText, _healthText, _roomsList, _backButton};
}

// The subscription ends first, so no new object can build rows after CleanUp has removed them.
void FactionBaseRoomController::Dispose()
{
    _ch.Dispose();
    CleanUp();
}

// Only makes the panel visible. The rows are built as POI objects arrive, whether or not the panel
// is shown.
void FactionBaseRoomController::Show()
{
    _parentRect->SetActive(true, false);
}

// The three early exits come before CleanUp: no object, no data for the current reality, or a POI
// that is not a faction base leaves the present rows standing.
void FactionBaseRoomController::OnPoiObject(const std::optional<Protos::PoiObjectProto>& poiObject)
{
    if (!poiObject)
    {
        _log.Trace("PoiObject is null");
        return;
    }
    const std::string reality = Core::Singleton<State::IAltRealitiesManager>::Require().CurrentRealityId();
    const auto* data = poiObject->PoiDataPerReality.Find(reality);
    if (data == nullptr)
    {
        _log.Trace("Current reality {0} doesn't exist in poi object", reality);
        return;
    }
    if (data->TypeCase() != DataCase::FactionBase)
    {
        _log.Trace("Not a faction base");
        return;
    }
    // data points into the caller's object and not into _poiObject, so it stays valid through
    // CleanUp and the assignment. Both copies must be in place before the texts and rows are made
    // from them.
    CleanUp();
    _poiObject = *poiObject;
    _factionBasePoiObject = data->FactionBase();
    if (m_isAttacking)
        FillBaseTexts();
    BuildRows();
}

// Reads both stored objects without a check, so it may run only after OnPoiObject has set them.
// The health is the number the object carries, with no decay applied: 250 shows as "Health: 250".
void FactionBaseRoomController::FillBaseTexts()
{
    _poiNameText->SetText(_poiObject->Id, {});
    _healthText->SetText(std::string("Health: ") + std::to_string(_factionBasePoiObject->Health), {});
    _baseNameText->SetText(_factionBasePoiObject->DefendingFaction + " Faction Base", {});
}

void FactionBaseRoomController::BuildRows()
{
    if (!_factionBasePoiObject)
        return;
    // Each side fights the other's rooms: the attacking panel lists the defending floor, the
    // defending panel the attacking floor.
    const auto& floor =
        m_isAttacking ? _factionBasePoiObject->FbDefendingFloor : _factionBasePoiObject->FbAttackingFloor;
    if (!floor.HasValue())
        return;
    const auto& rooms = floor->Rooms;
    // The list was already emptied by CleanUp, so returning here shows no rooms.
    if (rooms.empty())
    {
        _log.Trace(std::string("There is no room data found for POI with faction ") +
                   _factionBasePoiObject->DefendingFaction);
        return;
    }
    for (std::size_t i = 0; i < rooms.size(); ++i)
    {
        Presentation::FactionBasePOIData poiData;
        // RoomID is the room's position on the floor, counted from 0, and not the room's own Id,
        // which the level label shows.
        poiData.RoomID = static_cast<std::int32_t>(i);
        poiData.CurrPoiID = _poiObject->Id;
        // The row gets its own copy of the room, so it does not depend on _factionBasePoiObject,
        // which CleanUp resets before it disposes the rows.
        auto row = std::make_shared<FactionBaseRoomSubController>(std::string("fbr_list_rooms.") + kRowPrefix +
                                                                      std::to_string(i),
                                                                  Id(), rooms[i], std::move(poiData), m_isAttacking);
        row->Fill();
        _subControllers.push_back(std::move(row));
    }
    _roomsList->SetListData(AsList(_subControllers));
}

void FactionBaseRoomController::OnBackClicked()
{
    ReportButton("fbr_btn_back");
    _parentRect->SetActive(false, false);
    CleanUp();
}

// Leaves _poiObject set but resets the base data, which is what BuildRows tests. The list element
// gets a new empty vector because it was given its own copy of the row pointers; clearing
// _subControllers alone would leave the disposed rows in it.
void FactionBaseRoomController::CleanUp()
{
    _factionBasePoiObject.reset();
    for (const auto& row : _subControllers)
        row->Dispose();
    _subControllers.clear();
    _roomsList->SetListData(std::make_shared<std::vector<std::shared_ptr<Elements::ISubController>>>());
}

const Core::LogGroup& FactionBaseAttackingRoomController::Log()
{
    // Created at Error, so the Trace lines about unusable objects and empty floors lie below the
    // group's starting level.
    static const Core::LogGroup& s_log =
        Core::LogGroup::Create("ui.faction_base_attacking_room_controller", Core::LogLevel::Error);
    return s_log;
}

// kId and Log() are static, so they can be passed to the base before this object is built. The
// true selects the defending floor and the filling of the base's name and health texts.
FactionBaseAttackingRoomController::FactionBaseAttackingRoomController() : FactionBaseRoomController(kId, Log(), true)
{
}

const Core::LogGroup& FactionBaseDefendingRoomController::Log()
{
    static const Core::LogGroup& s_log =
        Core::LogGroup::Create("ui.faction_base_defending_room_controller", Core::LogLevel::Error);
    return s_log;
}

// The false selects the attacking floor and leaves the name and health texts unfilled.
FactionBaseDefendingRoomController::FactionBaseDefendingRoomController() : FactionBaseRoomController(kId, Log(), false)
{
}

} // namespace Ruvadi::Map::Screens
