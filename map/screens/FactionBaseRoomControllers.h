#pragma once
// The room panels of a faction base: each lists the rooms of one floor of the live base that the landing screen
// announces (EvtCurrentPoiObject). The attacking panel lists the defending floor (the rooms an attacker fights) and
// fills the base's name, POI and health texts; the defending panel lists the attacking floor and leaves its base
// texts empty. Each room row (FactionBaseRoomSubController) shows the room's level and damage value and the enemies
// of its fight with the damage already done to each (the combat presentation's enemy cards), and its start button
// starts the room's fight through IEncounterManager with the faction-base game mode.
//
// Every faction-base object rebuilds the rows from scratch; an object of another reality or a POI that is not a
// faction base leaves the panel as it was. A panel is shown only by Show() (the app's picture option); its back
// button hides it and empties it. Presses go to the road hook (MapScreenRoadObserver::OnMapScreenButton).
//
// What the view binds, for each panel (ids "Faction_Base_Attacking_Room_Controller." or
// "Faction_Base_Defending_Room_Controller." and the element id): the rect "fbr_rect_parent" (the whole panel), the
// images "fbr_img_health_fill" and "fbr_img_base_icon", the texts "fbr_txt_poi_name", "fbr_txt_base_name" and
// "fbr_txt_health", the list "fbr_list_rooms" and the button "fbr_btn_back". Room rows are
// "fbr_list_rooms.fbr_sub_<i>" with "<row>.txt_room_name", "<row>.txt_room_wave_info", "<row>.txt_room_level",
// "<row>.txt_room_damage", the button "<row>.btn_start" and the lists "<row>.list_enemies" (enemy cards
// "<row>.list_enemies.fbr_sub_enemy_<n>", n counting the enemies over all waves) and "<row>.list_wave_count" (wave
// pips "<pip>.img_pip"; the rows bind an empty pip list).
//
// Made once per run by the UI manager from the app's controller table (kFactionBaseAttackingRoomControllerRow,
// kFactionBaseDefendingRoomControllerRow). Main thread only.

#include "combat/presentation/api/FactionBasePOIData.h"
#include "combat/presentation/api/IVisualsGameMode.h"
#include "core/ChList.h"
#include "core/LogGroup.h"
#include "protocol/combat/CombatcoreCharacter.msg.h"
#include "protocol/inventory/MapPoiObject.msg.h"
#include "ui/framework/controllers/BaseController.h"
#include "ui/framework/controllers/BaseSubController.h"
#include "ui/framework/manager/ControllerRegistrar.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::UI::Framework
{
class ButtonElement;
class ImageElement;
class ListElement;
class RectElement;
class TextElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::Map::Screens
{

enum class EnemyWavePipState : std::int32_t
{
    NONE = 0,
    INACTIVE = 1,
    ACTIVE = 2,
};

// One pip of a room's wave count.
class EnemyWavePipSubController final : public UI::Framework::BaseSubController
{
public:
    EnemyWavePipSubController(std::string id, const std::string& parentControllerId);

    void Dispose() override {}
    // NONE, or no UI colour configuration: transparent; ACTIVE: the configuration's active wave colour; any other
    // state its inactive one.
    void SetWaveState(EnemyWavePipState state);

    [[nodiscard]] UI::Framework::ImageElement& Pip() const { return *_pip; }

private:
    std::shared_ptr<UI::Framework::ImageElement> _pip;
};

// One room row: its texts, its enemies and the start of its fight.
class FactionBaseRoomSubController final : public UI::Framework::BaseSubController,
                                           public std::enable_shared_from_this<FactionBaseRoomSubController>
{
public:
    static constexpr const char* kEnemyPrefix = "fbr_sub_enemy_";
    static constexpr const char* kWavePrefix = "fbr_sub_wave_";

    FactionBaseRoomSubController(std::string id, const std::string& parentControllerId, Protos::FactionBaseRoom room,
                                 Combat::Presentation::FactionBasePOIData poiData, bool isAttacking);
    ~FactionBaseRoomSubController() override;
    FactionBaseRoomSubController(const FactionBaseRoomSubController&) = delete;
    FactionBaseRoomSubController& operator=(const FactionBaseRoomSubController&) = delete;

    // "faction_base_room_subcontroller", from Error.
    [[nodiscard]] static const Core::LogGroup& Log();

    // The texts and the enemy cards.
    void Fill();
    // The start button: the room's fight through the encounter manager.
    void OnStartPressed();
    void Dispose() override;

    // An enemy of the room's fight as its card shows it: the card's id, the actor's character, the damage already
    // done to it and its wave.
    struct EnemyRow
    {
        std::string Id;
        Protos::Gmt::Combat::CharacterProtoWrapper Character;
        std::int32_t ShieldDamage = 0;
        std::int32_t HealthDamage = 0;
        std::int32_t Wave = 0;
    };
    [[nodiscard]] const std::vector<EnemyRow>& Enemies() const { return m_enemies; }
    [[nodiscard]] const Protos::FactionBaseRoom& Room() const { return _room; }
    [[nodiscard]] const Combat::Presentation::FactionBasePOIData& PoiData() const { return _poiData; }
    [[nodiscard]] bool IsAttacking() const { return m_isAttacking; }
    [[nodiscard]] const std::shared_ptr<Combat::Presentation::IVisualsGameMode>& GameMode() const { return _gameMode; }
    [[nodiscard]] bool Disposed() const { return m_disposed; }

    [[nodiscard]] UI::Framework::TextElement& NameText() const { return *m_roomNameText; }
    [[nodiscard]] UI::Framework::TextElement& WaveInfoText() const { return *m_roomWaveInfoText; }
    [[nodiscard]] UI::Framework::TextElement& LevelText() const { return *m_roomLevelText; }
    [[nodiscard]] UI::Framework::TextElement& DamageText() const { return *m_roomDamageText; }
    [[nodiscard]] UI::Framework::ButtonElement& StartButton() const { return *m_startButton; }
    [[nodiscard]] UI::Framework::ListElement& EnemyList() const { return *m_enemiesList; }
    [[nodiscard]] UI::Framework::ListElement& WaveList() const { return *m_waveList; }

private:
    void FillEnemies();
    void DisposeEnemies();

    std::string _parentControllerId;
    Protos::FactionBaseRoom _room;
    Combat::Presentation::FactionBasePOIData _poiData;
    bool m_isAttacking;
    std::string _encounterID;
    std::shared_ptr<Combat::Presentation::IVisualsGameMode> _gameMode;
    std::shared_ptr<UI::Framework::TextElement> m_roomNameText;
    std::shared_ptr<UI::Framework::TextElement> m_roomWaveInfoText;
    std::shared_ptr<UI::Framework::TextElement> m_roomLevelText;
    std::shared_ptr<UI::Framework::TextElement> m_roomDamageText;
    std::shared_ptr<UI::Framework::ButtonElement> m_startButton;
    std::shared_ptr<UI::Framework::ListElement> m_enemiesList;
    std::shared_ptr<UI::Framework::ListElement> m_waveList;
    std::vector<EnemyRow> m_enemies;
    std::vector<std::shared_ptr<UI::Framework::ISubController>> _enemySubControllers;
    std::vector<std::shared_ptr<EnemyWavePipSubController>> _waveSubControllers;
    Core::ChList _evtListener;
    bool m_disposed = false;
};

// What both room panels share; the two controllers below differ in their id, log group, floor and flag.
class FactionBaseRoomController : public UI::Framework::BaseController
{
public:
    static constexpr const char* kIdPrefix = "fbr_";
    static constexpr const char* kRowPrefix = "fbr_sub_";

    ~FactionBaseRoomController() override;
    FactionBaseRoomController(const FactionBaseRoomController&) = delete;
    FactionBaseRoomController& operator=(const FactionBaseRoomController&) = delete;

    [[nodiscard]] UI::Framework::FieldElementList FieldElements() const;

    // Drops the subscription and the rows; also run by the destructor.
    void Dispose();
    // Makes the panel visible; its controller never does otherwise.
    void Show();
    // EvtCurrentPoiObject.
    void OnPoiObject(const std::optional<Protos::PoiObjectProto>& poiObject);
    void OnBackClicked();

    // The rooms listed: those of the defending floor for the attacking panel, of the attacking floor for the
    // defending panel.
    [[nodiscard]] bool IsAttacking() const { return m_isAttacking; }
    [[nodiscard]] const std::vector<std::shared_ptr<FactionBaseRoomSubController>>& Rows() const
    {
        return _subControllers;
    }
    [[nodiscard]] const std::optional<Protos::FactionBase>& FactionBase() const { return _factionBasePoiObject; }

    [[nodiscard]] UI::Framework::RectElement& ParentRect() const { return *_parentRect; }
    [[nodiscard]] UI::Framework::ImageElement& HealthFill() const { return *_healthFill; }
    [[nodiscard]] UI::Framework::ImageElement& BaseIcon() const { return *_baseIcon; }
    [[nodiscard]] UI::Framework::TextElement& PoiNameText() const { return *_poiNameText; }
    [[nodiscard]] UI::Framework::TextElement& BaseNameText() const { return *_baseNameText; }
    [[nodiscard]] UI::Framework::TextElement& HealthText() const { return *_healthText; }
    [[nodiscard]] UI::Framework::ListElement& RoomsList() const { return *_roomsList; }
    [[nodiscard]] UI::Framework::ButtonElement& BackButton() const { return *_backButton; }

protected:
    FactionBaseRoomController(const char* id, const Core::LogGroup& log, bool isAttacking);

private:
    void FillBaseTexts();
    void BuildRows();
    void CleanUp();

    const Core::LogGroup& _log;
    const bool m_isAttacking;
    std::shared_ptr<UI::Framework::RectElement> _parentRect;
    std::shared_ptr<UI::Framework::ImageElement> _healthFill;
    std::shared_ptr<UI::Framework::ImageElement> _baseIcon;
    std::shared_ptr<UI::Framework::TextElement> _poiNameText;
    std::shared_ptr<UI::Framework::TextElement> _baseNameText;
    std::shared_ptr<UI::Framework::TextElement> _healthText;
    std::shared_ptr<UI::Framework::ListElement> _roomsList;
    std::shared_ptr<UI::Framework::ButtonElement> _backButton;

    std::optional<Protos::PoiObjectProto> _poiObject;
    std::optional<Protos::FactionBase> _factionBasePoiObject;
    std::vector<std::shared_ptr<FactionBaseRoomSubController>> _subControllers;
    Core::ChList _ch;
};

class FactionBaseAttackingRoomController final : public FactionBaseRoomController
{
public:
    static constexpr const char* kId = "Faction_Base_Attacking_Room_Controller";

    FactionBaseAttackingRoomController();
    // "ui.faction_base_attacking_room_controller", from Error.
    [[nodiscard]] static const Core::LogGroup& Log();
};

class FactionBaseDefendingRoomController final : public FactionBaseRoomController
{
public:
    static constexpr const char* kId = "Faction_Base_Defending_Room_Controller";

    FactionBaseDefendingRoomController();
    // "ui.faction_base_defending_room_controller", from Error.
    [[nodiscard]] static const Core::LogGroup& Log();
};

inline constexpr UI::Framework::ControllerRegistrar kFactionBaseAttackingRoomControllerRow =
    UI::Framework::ControllerRegistrar::Of<FactionBaseAttackingRoomController>(
        "Ruvadi.Map.UI.FactionBaseAttackingRoomController");
inline constexpr UI::Framework::ControllerRegistrar kFactionBaseDefendingRoomControllerRow =
    UI::Framework::ControllerRegistrar::Of<FactionBaseDefendingRoomController>(
        "Ruvadi.Map.UI.FactionBaseDefendingRoomController");

} // namespace Ruvadi::Map::Screens
