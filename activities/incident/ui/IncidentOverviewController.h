#pragma once
// The incident overview: opens on the runner's EvtIncidentSelected (not for a quick-collect incident) with the
// incident's title, description, skill and goal power, the reward hero, the card row of the eligible heroes ordered
// by their power in the incident's skill (strongest in the leading, last, slot; equal powers in reverse roster
// order), the grid of every eligible hero, the grid of the consumables that charge a hero, and the possible rewards.
// Pressing a card picks the hero and shows go; go starts the map's transition into the incident with the hero and
// the consumables marked (IncidentTransitionData); cancel sends EvtIncidentDeselected.
//
// Where this screen departs from the plain form, on purpose:
//   - the marked consumables are cleared at each showing and after go, so no incident starts with the marks of an
//     earlier one, and a consumable cannot be marked more often than it is held;
//   - a reward box missing from the templates leaves the reward list empty with an error, and the rest of the set-up
//     (the buttons' actions among it) goes on.
//
// Elements (each id is "Incident_Controller." and the element id): see the element table of the screen's document
// (standin/content/ui/map/IncidentOverview.layout.json, IncidentOverviewView). Made once per run by the UI manager from
// the app's controller table (kIncidentOverviewControllerRow). Main thread only.

#include "activities/api/IncidentTransitionData.h"
#include "core/ChList.h"
#include "protocol/core/CharacterCommon.msg.h"
#include "protocol/core/CharacterSkillSetType.msg.h"
#include "protocol/inventory/MapObjectEntity.msg.h"
#include "ui/framework/controllers/BaseController.h"
#include "ui/framework/manager/ControllerRegistrar.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::Protos::Gmt
{
class IncidentDataProto;
}

namespace Ruvadi::UI::Framework
{
class ButtonElement;
class ImageElement;
class ListElement;
class RectElement;
class TextElement;
class TweenElement;
struct EvtSelectNext;
struct EvtSelectPrevious;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::UI::Screens
{
class TopCharacterSubcontroller;
}

namespace Ruvadi::Activities::Events
{
struct EvtIncidentSelected;
}

namespace Ruvadi::Activities::Incident
{

class IncidentCharacterSubController;
class IncidentConsumableSubController;
class IncidentOverviewRewardSubController;

class IncidentOverviewController final : public UI::Framework::BaseController
{
public:
    static constexpr const char* _controllerId = "Incident_Controller";
    static constexpr const char* kId = _controllerId;
    static constexpr int _numOfTopCharacters = 30;
    static constexpr const char* TopCharacterListId = "top";
    static constexpr const char* TopCharacterListSubcontrollerId = ".sub_";
    static constexpr const char* IncidentHorizRewardsId = "incident_horiz_rewards";
    static constexpr const char* IncidentHorizRewardsSub = ".incident_horiz_rewards_sub_";
    static constexpr const char* IncidentGridCharacterListId = "incident_grid_characters";
    static constexpr const char* IncidentGridCharactersSubId = ".incident_grid_characters_sub_";
    static constexpr const char* IncidentGridConsumablesListId = "incident_grid_consumables";
    static constexpr const char* IncidentGridConsumablesSubId = ".incident_grid_consumables_sub_";
    static constexpr const char* SpawnPointSettingId = "Spawn_Point_Setting_Client";
    static constexpr const char* kDefaultDescription = "We need heroes to write these descriptions!";

    enum class ListingModeEnum
    {
        LeftLeading = 0,
        CenterLeading = 1,
        RightLeading = 2,
    };

    IncidentOverviewController();
    ~IncidentOverviewController() override;
    IncidentOverviewController(const IncidentOverviewController&) = delete;
    IncidentOverviewController& operator=(const IncidentOverviewController&) = delete;

    // "ui.incident_overview_controller", from Error.
    [[nodiscard]] static const Core::LogGroup& Log();
    [[nodiscard]] UI::Framework::FieldElementList FieldElements() const;

    void OnIncidentSelect(const Events::EvtIncidentSelected& msg);
    void SetIncidentInfo(const Protos::Gmt::IncidentDataProto& data);
    // The hero grid's press: the hero goes into the leading card slot.
    void OnCharacterSelect(const std::string& id, const std::string& charKey);
    // A card's press: the hero that go sends.
    void OnTopCharacterPressed(const std::string& charKey);
    void UseConsumable(const std::string& vaultItemId);
    void OnGo();
    void OnIncidentDeselect();
    void ToggleRewardPanel();
    void ShowCharacterPanel(bool open);
    void ShowConsumables(bool show);
    void OnCycleForward(const UI::Framework::EvtSelectNext& msg);
    void OnCycleBack(const UI::Framework::EvtSelectPrevious& msg);

    // The skill's name without "CST_", "_" read as a space ("UNSET" for CST_UNSET).
    [[nodiscard]] std::string GetSkillTypeName() const;
    [[nodiscard]] int GetMaxTopCharacters() const;
    // The eligible hero at index (strongest first), advancing it; empty, index unchanged, past the list.
    [[nodiscard]] std::string GetNextValidCharacter(int& index) const;
    // The eligible heroes of the incident's skill, strongest first, equal powers in reverse roster order.
    [[nodiscard]] std::vector<std::string> GetCharactersByDescendingPowerLevel() const;

    [[nodiscard]] bool IsShown() const;
    [[nodiscard]] const std::vector<std::string>& OrderedCharacters() const { return _orderedCharacterList; }
    // The heroes of the card slots, in slot order (the leading slot last).
    [[nodiscard]] std::vector<std::string> CardHeroes() const;
    [[nodiscard]] std::size_t CharacterCardCount() const { return _characterSubControllers.size(); }
    [[nodiscard]] IncidentCharacterSubController& CharacterCard(std::size_t index) const;
    [[nodiscard]] std::size_t ConsumableCount() const { return _consumableSubcontrollers.size(); }
    [[nodiscard]] IncidentConsumableSubController& Consumable(std::size_t index) const;
    [[nodiscard]] std::size_t RewardCount() const { return _rewardSubControllers.size(); }
    [[nodiscard]] const Activities::ConsumableUses& UsedConsumables() const { return _usedConsumables; }
    [[nodiscard]] const std::string& SelectedCharacter() const { return _incidentCharID; }
    [[nodiscard]] int SelectedCharacterIndex() const { return _selectedCharacterIndex; }
    [[nodiscard]] UI::Framework::TextElement& TitleText() const { return *_titleText; }
    [[nodiscard]] UI::Framework::TextElement& DescriptionText() const { return *_descriptionText; }
    [[nodiscard]] UI::Framework::TextElement& SkillTypeText() const { return *m_skillTypeText; }
    [[nodiscard]] UI::Framework::TextElement& SkillPowerText() const { return *m_skillPowerText; }
    [[nodiscard]] UI::Framework::ButtonElement& GoButton() const { return *_goButton; }
    [[nodiscard]] UI::Framework::ButtonElement& CancelButton() const { return *m_cancelButton; }
    [[nodiscard]] UI::Framework::RectElement& ParentRect() const { return *_parentRect; }

private:
    void PopulateCharacters();
    void PopulateTopCharacters();
    void PopulateRightLeading(int offset);
    void PopulateConsumables();
    void PopulateRewards(const std::string& rewardTableId);
    void DisposeSubControllers();

    Protos::Common::SkillSetType _skillSetType = Protos::Common::SkillSetType{};
    Protos::Common::CharacterSkillType _skillType = Protos::Common::CharacterSkillType{};
    std::int32_t _goalSkillPower = 0;
    std::vector<std::string> _orderedCharacterList;
    std::vector<std::shared_ptr<IncidentCharacterSubController>> _characterSubControllers;
    std::vector<std::shared_ptr<UI::Screens::TopCharacterSubcontroller>> _topCharacterSlots;
    std::vector<std::shared_ptr<IncidentConsumableSubController>> _consumableSubcontrollers;
    std::vector<std::shared_ptr<IncidentOverviewRewardSubController>> _rewardSubControllers;
    int _selectedCharacterIndex = -1;
    std::string _incidentCharID;
    std::string _selectedSubId;
    Activities::ConsumableUses _usedConsumables;
    bool _rewardListOpen = false;
    bool _interactable = false;
    ListingModeEnum _mode = ListingModeEnum::RightLeading;
    std::string m_incidentSpawnId;
    std::optional<Protos::Point> _location;

    std::shared_ptr<UI::Framework::RectElement> _parentRect;
    std::shared_ptr<UI::Framework::RectElement> m_infoRect;
    std::shared_ptr<UI::Framework::RectElement> m_charactersRect;
    std::shared_ptr<UI::Framework::RectElement> m_consumablesRect;
    std::shared_ptr<UI::Framework::RectElement> _buttonsRect;
    std::shared_ptr<UI::Framework::RectElement> m_interactRect;
    std::shared_ptr<UI::Framework::TextElement> _titleText;
    std::shared_ptr<UI::Framework::TextElement> _descriptionText;
    std::shared_ptr<UI::Framework::TextElement> m_skillTypeText;
    std::shared_ptr<UI::Framework::TextElement> m_skillPowerText;
    std::shared_ptr<UI::Framework::TextElement> m_rewardCharacterText;
    std::shared_ptr<UI::Framework::TweenElement> m_goTween;
    std::shared_ptr<UI::Framework::ImageElement> m_skillIcon;
    std::shared_ptr<UI::Framework::ImageElement> m_rewardCharacterPortrait;
    std::shared_ptr<UI::Framework::ImageElement> m_consumableGo;
    std::shared_ptr<UI::Framework::ListElement> m_charactersGrid;
    std::shared_ptr<UI::Framework::ListElement> m_consumablesGrid;
    std::shared_ptr<UI::Framework::ListElement> m_rewardsList;
    std::shared_ptr<UI::Framework::ListElement> m_topList;
    std::shared_ptr<UI::Framework::ButtonElement> m_cancelButton;
    std::shared_ptr<UI::Framework::ButtonElement> _goButton;
    std::shared_ptr<UI::Framework::ButtonElement> m_rewardsButton;
    std::shared_ptr<UI::Framework::ButtonElement> _consumablesButton;
    std::shared_ptr<UI::Framework::ButtonElement> m_consumablesExitButton;
    std::shared_ptr<UI::Framework::ButtonElement> m_characterButton;
    std::shared_ptr<UI::Framework::ButtonElement> m_charactersExitButton;
    std::shared_ptr<UI::Framework::ButtonElement> m_topFarLeftButton;
    std::shared_ptr<UI::Framework::ButtonElement> m_topMidLeftButton;
    std::shared_ptr<UI::Framework::ButtonElement> m_topNearLeftButton;
    std::shared_ptr<UI::Framework::ButtonElement> m_cycleForwardButton;
    std::shared_ptr<UI::Framework::ButtonElement> m_cycleBackButton;
    Core::ChList _chIncidentSelected;
    Core::ChList _characterUpdateSub;
};

inline constexpr UI::Framework::ControllerRegistrar kIncidentOverviewControllerRow =
    UI::Framework::ControllerRegistrar::Of<IncidentOverviewController>("Ruvadi.Incident.IncidentOverviewController");

} // namespace Ruvadi::Activities::Incident
