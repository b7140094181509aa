#pragma once
// One consumable of the incident overview's consumable grid: its name key, the quantity the player may still mark
// ("X" and the count) and a button that marks one more use. A press past the held quantity is refused: the shown
// quantity never goes below zero. Made and disposed by IncidentOverviewController; main thread only.

#include "protocol/inventory/PlayerVaultItem.msg.h"
#include "ui/framework/controllers/BaseSubController.h"

#include <functional>
#include <memory>
#include <string>

namespace Ruvadi::UI::Framework
{
class ButtonElement;
class ImageElement;
class TextElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::Activities::Incident
{

class IncidentConsumableSubController final : public UI::Framework::BaseSubController
{
public:
    // Called with the vault item's id, once per use marked.
    using PressAction = std::function<void(const std::string&)>;

    IncidentConsumableSubController(std::string id, const std::string& parentControllerId,
                                    Protos::Inventory::PlayerVaultItem vaultItem, PressAction onPressAction);

    // One use more: the shown quantity drops by one and the press action runs; nothing once none is left.
    void Press();
    // Lowers the shown quantity by one when the text is "X" followed by a whole number above 0; false otherwise.
    bool DecreaseQuantityText();
    void ResetQuantity();
    void Dispose() override {}

    [[nodiscard]] const Protos::Inventory::PlayerVaultItem& VaultItem() const { return _vaultItem; }
    [[nodiscard]] UI::Framework::TextElement& QuantityText() const { return *_quantityText; }
    [[nodiscard]] UI::Framework::ButtonElement& ActionButton() const { return *m_actionButton; }

private:
    Protos::Inventory::PlayerVaultItem _vaultItem;
    PressAction _onPressAction;
    std::shared_ptr<UI::Framework::ImageElement> _background;
    std::shared_ptr<UI::Framework::ImageElement> _icon;
    std::shared_ptr<UI::Framework::TextElement> _nameText;
    std::shared_ptr<UI::Framework::TextElement> _quantityText;
    std::shared_ptr<UI::Framework::ButtonElement> m_actionButton;
};

} // namespace Ruvadi::Activities::Incident
