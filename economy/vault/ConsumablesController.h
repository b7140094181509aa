#pragma once
// The popup "ConsumablesController": the player's consumables for one purpose, the tapped one used on the server.
// Opened by EvtConsumablePopupOpen in mode AWAY_MISSION_DECREASE_TIME (the away mission's location, countdown and
// heroes; items that shorten the mission, used with the context "id" = the mission's status id) or
// PLAYER_HEALTH_INCREASE (the avatar's health and shield bars; items that restore them, for "PlayerAvatar" only);
// CHARACTER_HEALTH_INCREASE is refused. A refused open closes at once; every close sends EvtConsumablePopupClose and
// a successful use EvtConsumableUsed first. An item is listed once, whatever number of its effects match the mode.
// Tiles are kept by position and reused by the next opening. Made once by the UI manager; main thread only.

#include "core/ChList.h"
#include "protocol/inventory/RuvadiInventory.msg.h"
#include "ui/framework/api/EvtConsumablePopupOpen.h"
#include "ui/framework/controllers/BaseController.h"
#include "ui/framework/manager/ControllerRegistrar.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::UI::Framework
{
class ButtonElement;
class CountDownElement;
class ImageElement;
class ListElement;
class RectElement;
class SliderElement;
class TextElement;
class ISubController;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::Economy::Vault
{

class ConsumableItemSubController;

class ConsumablesController final : public UI::Framework::BaseController
{
public:
    using Mode = UI::Framework::EvtConsumablePopupOpen::ConsumablePopupMode;

    static constexpr const char* kId = "ConsumablesController";
    static constexpr std::string_view _consumablesListId = "consumables_list";
    static constexpr std::string_view _consumablesSubControllersId = "consumables_list.item_";
    static constexpr std::string_view _awayMissionContextId = "id";
    static constexpr std::string_view kPlayerAvatarId = "PlayerAvatar";
    static constexpr std::string_view kTitleText = "Consumables";

    ConsumablesController();
    ~ConsumablesController() override;
    ConsumablesController(const ConsumablesController&) = delete;
    ConsumablesController& operator=(const ConsumablesController&) = delete;

    [[nodiscard]] UI::Framework::FieldElementList FieldElements() const;

    // Fills the popup for the mode of the last open; false when the mode or its id is refused.
    [[nodiscard]] bool SetInfo();
    // The held vault records the mode lists, in inventory order, each once.
    [[nodiscard]] std::vector<Protos::Inventory::PlayerVaultItem> GetItems() const;
    void OnItemPressed(const Protos::Inventory::RuvadiInventoryItemProto& item);
    void Close();

    [[nodiscard]] bool Visible() const;
    [[nodiscard]] Mode PopupMode() const { return _popupMode; }
    [[nodiscard]] const std::vector<std::shared_ptr<ConsumableItemSubController>>& Tiles() const
    {
        return _consumableItems;
    }
    [[nodiscard]] UI::Framework::RectElement& PopupRect() const { return *m_popupRect; }
    [[nodiscard]] UI::Framework::RectElement& AwayMissionRect() const { return *m_awayMissionRect; }
    [[nodiscard]] UI::Framework::ListElement& ConsumablesList() const { return *m_consumablesList; }
    [[nodiscard]] UI::Framework::ListElement& AwayMissionCharacters() const { return *m_awayMissionCharacters; }
    [[nodiscard]] UI::Framework::TextElement& TitleText() const { return *m_titleText; }
    [[nodiscard]] UI::Framework::ButtonElement& CloseButton() const { return *m_closeButton; }
    [[nodiscard]] UI::Framework::ButtonElement& StoreButton() const { return *m_storeButton; }
    [[nodiscard]] UI::Framework::ImageElement& LocationImage() const { return *m_locationImage; }
    [[nodiscard]] UI::Framework::CountDownElement& AwayMissionTimer() const { return *m_awayMissionTimer; }
    [[nodiscard]] UI::Framework::SliderElement& HealthSlider() const { return *m_healthSlider; }
    [[nodiscard]] UI::Framework::SliderElement& ShieldsSlider() const { return *m_shieldsSlider; }

private:
    void OnOpen(const UI::Framework::EvtConsumablePopupOpen& evt);
    [[nodiscard]] bool SetAwayMissionDetails();
    [[nodiscard]] bool SetHealthDetails();
    void OnStore();

    std::shared_ptr<UI::Framework::RectElement> m_popupRect;
    std::shared_ptr<UI::Framework::RectElement> m_awayMissionRect;
    std::shared_ptr<UI::Framework::RectElement> m_healthRect;
    std::shared_ptr<UI::Framework::ListElement> m_consumablesList;
    std::shared_ptr<UI::Framework::TextElement> m_titleText;
    std::shared_ptr<UI::Framework::ButtonElement> m_closeButton;
    std::shared_ptr<UI::Framework::ButtonElement> m_storeButton;
    std::shared_ptr<UI::Framework::ImageElement> m_locationImage;
    std::shared_ptr<UI::Framework::CountDownElement> m_awayMissionTimer;
    std::shared_ptr<UI::Framework::ListElement> m_awayMissionCharacters;
    std::shared_ptr<UI::Framework::SliderElement> m_healthSlider;
    std::shared_ptr<UI::Framework::SliderElement> m_shieldsSlider;
    std::shared_ptr<UI::Framework::TextElement> m_healthText;
    std::shared_ptr<UI::Framework::TextElement> m_shieldsText;
    std::shared_ptr<UI::Framework::TextElement> m_characterName;
    std::shared_ptr<UI::Framework::ImageElement> m_characterPortrait;

    Mode _popupMode = Mode::UNSET;
    std::string _awayMissionId;
    std::string _characterId;
    std::vector<std::shared_ptr<ConsumableItemSubController>> _consumableItems;
    std::vector<std::shared_ptr<UI::Framework::ISubController>> _awayMissionCharacterSubControllers;
    Core::ChList _ch;
    std::shared_ptr<ConsumablesController*> m_self; // the consume callbacks' weak way back
};

inline constexpr UI::Framework::ControllerRegistrar kConsumablesControllerRow =
    UI::Framework::ControllerRegistrar::Of<ConsumablesController>("Ruvadi.UI.ConsumablesController");

} // namespace Ruvadi::Economy::Vault
