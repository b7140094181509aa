#pragma once
// One button of the rift rescue screen's shot list: the shot's icon, name and charge cost, the blocker drawn while the
// player holds fewer "Charge" than the shot's cost, and the marker of the selected shot. A shot the player cannot pay
// for is only marked: its button still selects it, and the gameplay logic holds the shot back when it is fired
// without the charges. The blocker follows every inventory change.
//
// Made by RiftRescueController when the game has loaded, one per emitter, with the ids "shot_list.item_<i>"; every
// element is "{id}.{suffix}" under the parent controller's id. Main thread only.
//
//     auto entry = std::make_shared<RiftRescueShotSubController>("shot_list.item_0", "RiftRescue_Controller",
//                                                                item, tier, [this](const std::string& id) { Pick(id);
//                                                                });

#include "core/ChList.h"
#include "protocol/heroes/RiftRescueShotConfig.msg.h"
#include "protocol/inventory/RiftRescueShotItem.msg.h"
#include "ui/framework/controllers/BaseSubController.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Ruvadi::UI::Framework
{
class ButtonElement;
class ImageElement;
class RectElement;
class TextElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::Activities::RiftRescue::UI
{

class RiftRescueShotSubController final : public Ruvadi::UI::Framework::BaseSubController
{
public:
    using ShotTier = Gmt::RiftRescueShotConfigProto::Types::ShotTier;
    using ItemPressed = std::function<void(const std::string& shotConfigId)>;

    // The text key of the cost, with one Number token.
    static constexpr const char* _chargeCostLocsKey = "RiftRescue.Charges.Cost";
    // The player's vault item that pays for shots.
    static constexpr const char* kChargeItemId = "Charge";

    RiftRescueShotSubController(std::string id, const std::string& parentControllerId,
                                Protos::Inventory::RiftRescueShotItemProto shotItem, ShotTier shotTier,
                                ItemPressed onItemPressed);
    ~RiftRescueShotSubController() override;
    RiftRescueShotSubController(const RiftRescueShotSubController&) = delete;
    RiftRescueShotSubController& operator=(const RiftRescueShotSubController&) = delete;

    // Shows or hides the selected-shot marker.
    void SetActive(bool active);
    // The name and the charge cost.
    void SetData();
    // The blocker, and whether the button takes presses, from the player's charges now.
    void SetAvailability();
    // The press, as the button makes it: the shot's id to the callback unless the shot is blocked.
    void OnItemPressed();
    // Drops the inventory subscription; the elements stay until the entry goes.
    void Dispose() override;

    [[nodiscard]] const std::string& ShotConfigId() const { return _shotItem.RefRrscShotConfig; }
    [[nodiscard]] std::int32_t ChargeCost() const { return _shotTier.ChargeCost; }
    // The player holds enough charges for the shot.
    [[nodiscard]] bool IsAffordable() const { return m_affordable; }
    // The player's "Charge" quantity, 0 without a record or an inventory.
    [[nodiscard]] static std::int64_t HeldCharges();

    [[nodiscard]] Ruvadi::UI::Framework::ImageElement& Icon() const { return *_icon; }
    [[nodiscard]] Ruvadi::UI::Framework::TextElement& NameText() const { return *_nameText; }
    [[nodiscard]] Ruvadi::UI::Framework::ButtonElement& ItemButton() const { return *_itemButton; }
    [[nodiscard]] Ruvadi::UI::Framework::ImageElement& ButtonBlocker() const { return *_buttonBlocker; }
    [[nodiscard]] Ruvadi::UI::Framework::TextElement& ChargeCostText() const { return *_chargeCostText; }
    [[nodiscard]] Ruvadi::UI::Framework::RectElement& ActiveRect() const { return *_activeRect; }

private:
    std::shared_ptr<Ruvadi::UI::Framework::ImageElement> _icon;
    std::shared_ptr<Ruvadi::UI::Framework::TextElement> _nameText;
    std::shared_ptr<Ruvadi::UI::Framework::ButtonElement> _itemButton;
    std::shared_ptr<Ruvadi::UI::Framework::ImageElement> _buttonBlocker;
    std::shared_ptr<Ruvadi::UI::Framework::TextElement> _chargeCostText;
    std::shared_ptr<Ruvadi::UI::Framework::RectElement> _activeRect;
    ItemPressed _onItemPressed;
    ShotTier _shotTier;
    Protos::Inventory::RiftRescueShotItemProto _shotItem;
    bool m_affordable = true;
    Core::ChList _chList;
};

} // namespace Ruvadi::Activities::RiftRescue::UI
