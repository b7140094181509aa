#pragma once
// The away mission details panel "AwayMissionDetails_Controller": one mission's name, description, duration,
// location and picture, reward picture and hero slots; the player picks a hero for each slot from the available
// heroes that meet the slot's requirement, sees the charge cost against the charges held, and sends. The panel does
// not talk to the server: EvtSetAwayMissionDetails fills it and brings the owner's send and back actions. A hero
// holds at most one slot: picking it for a slot takes it out of any other, so a send never names a hero twice.
// Made once by the UI manager; main thread only.
//
//     Core::StaticCh<EvtSetAwayMissionDetails>::Send(EvtSetAwayMissionDetails(...));
//     details.OpenCharacterSelect(0);
//     details.OnCharacterSelected("Vexa");   // send is enabled once every slot has its own hero and charges suffice

#include "core/ChList.h"
#include "progression/missions/AwayMissionCharacterSlotSubController.h"
#include "progression/missions/EvtSetAwayMissionDetails.h"
#include "progression/missions/SelfHandle.h"
#include "protocol/inventory/AwayMissionStatus.msg.h"
#include "protocol/world/AwayMission.msg.h"
#include "ui/framework/controllers/BaseController.h"
#include "ui/framework/manager/ControllerRegistrar.h"

#include <map>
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

namespace Ruvadi::Avatar::UI
{
class CharacterSelectSubController;
}

namespace Ruvadi::Progression::Missions
{

class AwayMissionDetailsController final : public UI::Framework::BaseController
{
public:
    static constexpr const char* CONTROLLER_ID = "AwayMissionDetails_Controller";
    static constexpr const char* kSendText = "Send";
    static constexpr const char* kQuantityTextKey = "UI.Item.Quantity";

    AwayMissionDetailsController();
    ~AwayMissionDetailsController() override;
    AwayMissionDetailsController(const AwayMissionDetailsController&) = delete;
    AwayMissionDetailsController& operator=(const AwayMissionDetailsController&) = delete;

    void OnAwayMissionDetailsSet(const EvtSetAwayMissionDetails& evt);
    void CleanUp();
    void ShowDetails(const Protos::Inventory::AwayMissionStatusProto* status, const std::string& templateId,
                     const Protos::Gmt::AwayMissionProto& mission);
    void UpdateAssignedCharacters();
    void OpenCharacterSelect(int slot);
    void OnCharacterSelected(const std::string& heroId);
    void CloseCharacterSelect();
    void OnSendButton();
    void OnBackClicked();

    // Whether a mission fills the panel (an event whose template exists).
    [[nodiscard]] bool HasMission() const { return _mission.has_value(); }
    [[nodiscard]] const Protos::Gmt::AwayMissionProto* Mission() const { return _mission ? &*_mission : nullptr; }
    [[nodiscard]] const std::string& MissionId() const { return m_missionId; }
    [[nodiscard]] const std::map<int, std::string>& PendingCharacterAssignments() const
    {
        return _pendingCharacterAssignments;
    }
    // The heroes of the slots in slot order (empty for an empty slot), as the last update listed them.
    [[nodiscard]] const std::vector<std::string>& AssignedCharacterIds() const { return m_assignedCharacterIds; }
    [[nodiscard]] int ChargeCost() const { return m_chargeCost; }
    [[nodiscard]] int OwnedChargeCount() const { return m_ownedCharges; }
    [[nodiscard]] bool SendEnabled() const { return m_sendEnabled; }
    [[nodiscard]] int CharacterSlot() const { return _characterSlot; }
    [[nodiscard]] const std::vector<std::shared_ptr<AwayMissionCharacterSlotSubController>>& CharacterSlots() const
    {
        return _assignedCharacterData;
    }
    // The picker's heroes, in its order.
    [[nodiscard]] std::vector<std::string> PickerCharacterIds() const;
    [[nodiscard]] UI::Framework::RectElement& CharacterSelectRect() const { return *m_characterSelectRect; }
    [[nodiscard]] UI::Framework::ButtonElement& SendButton() const { return *m_sendButton; }
    [[nodiscard]] UI::Framework::TextElement& SceneNameText() const { return *m_sceneNameText; }
    [[nodiscard]] UI::Framework::TextElement& LocationText() const { return *m_locationText; }
    [[nodiscard]] UI::Framework::ImageElement& PoiLocationImage() const { return *m_poiLocationImage; }
    [[nodiscard]] UI::Framework::ImageElement& RewardImage() const { return *m_rewardImage; }
    [[nodiscard]] UI::Framework::TextElement& TotalChargeCostText() const { return *m_totalChargeCostText; }
    [[nodiscard]] UI::Framework::TextElement& TotalChargesText() const { return *m_totalChargesText; }

    [[nodiscard]] UI::Framework::FieldElementList FieldElements() const;

private:
    std::optional<Protos::Gmt::AwayMissionProto> _mission;
    std::string m_missionId;
    std::optional<Protos::Inventory::AwayMissionStatusProto> _status;
    std::map<int, std::string> _pendingCharacterAssignments;
    int _characterSlot = -1;
    std::vector<std::shared_ptr<AwayMissionCharacterSlotSubController>> _assignedCharacterData;
    std::vector<std::shared_ptr<Avatar::UI::CharacterSelectSubController>> _characterSelectData;
    std::vector<std::string> m_assignedCharacterIds;
    int m_chargeCost = 0;
    int m_ownedCharges = 0;
    bool m_sendEnabled = false;
    EvtSetAwayMissionDetails::SendAction m_sendAction;
    EvtSetAwayMissionDetails::BackAction m_backAction;

    std::shared_ptr<UI::Framework::TextElement> m_sceneNameText;
    std::shared_ptr<UI::Framework::ButtonElement> m_backButton;
    std::shared_ptr<UI::Framework::TextElement> m_nameText;
    std::shared_ptr<UI::Framework::TextElement> m_descriptionText;
    std::shared_ptr<UI::Framework::TextElement> m_timerText;
    std::shared_ptr<UI::Framework::TextElement> m_totalChargeCostText;
    std::shared_ptr<UI::Framework::TextElement> m_totalChargesText;
    std::shared_ptr<UI::Framework::ListElement> m_characters;
    std::shared_ptr<UI::Framework::ImageElement> m_rewardImage;
    std::shared_ptr<UI::Framework::ButtonElement> m_sendButton;
    std::shared_ptr<UI::Framework::TextElement> m_locationText;
    std::shared_ptr<UI::Framework::ImageElement> m_poiLocationImage;
    std::shared_ptr<UI::Framework::RectElement> m_characterSelectRect;
    std::shared_ptr<UI::Framework::ListElement> m_characterSelectList;
    std::shared_ptr<UI::Framework::ButtonElement> m_closeCharacterSelectButton;
    Core::ChList _ch;
    SelfHandle<AwayMissionDetailsController> m_self{this};
};

inline constexpr UI::Framework::ControllerRegistrar kAwayMissionDetailsControllerRow =
    UI::Framework::ControllerRegistrar::Of<AwayMissionDetailsController>(
        "Ruvadi.AwayMissions.UI.AwayMissionDetailsController");

} // namespace Ruvadi::Progression::Missions
