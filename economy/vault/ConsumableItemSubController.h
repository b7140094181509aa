#pragma once
// One tile of the consumables popup: the reward tile of a held consumable (icon, quantity, label) with its short
// description, a button that hands the item to the popup's press action, a blocker shown while the item cannot be
// used and a highlight rect. Main thread only.

#include "ui/screens/RewardItemSubController.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Ruvadi::UI::Framework
{
class ButtonElement;
class ImageElement;
class RectElement;
class TextElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::Economy::Vault
{

// Whether IConsumableManager lets the player use one of the item now, with no context; an item or requirement
// without a template (or no consumable manager) cannot be used.
[[nodiscard]] bool CanUseNow(std::string_view itemId);

class ConsumableItemSubController final : public UI::Screens::RewardItemSubController
{
public:
    using PressAction = std::function<void(const Protos::Inventory::RuvadiInventoryItemProto&)>;

    ConsumableItemSubController(std::string id, const std::string& parentControllerId,
                                Protos::Inventory::RuvadiInventoryItemProto item, PressAction onPressed);
    ~ConsumableItemSubController() override;
    ConsumableItemSubController(const ConsumableItemSubController&) = delete;
    ConsumableItemSubController& operator=(const ConsumableItemSubController&) = delete;

    // Switches the highlight rect.
    void SetActive(bool active);
    // Replaces the item, renders it, then refreshes the description and the blocker.
    void UpdateItem(Protos::Inventory::RuvadiInventoryItemProto item) override;
    void Dispose() override;

    [[nodiscard]] UI::Framework::TextElement& EffectText() const { return *m_effectText; }
    [[nodiscard]] UI::Framework::ButtonElement& ItemButton() const { return *m_itemButton; }
    [[nodiscard]] UI::Framework::ImageElement& ButtonBlocker() const { return *m_buttonBlocker; }
    [[nodiscard]] UI::Framework::RectElement& RectActive() const { return *m_rectActive; }

private:
    void SetData();

    std::shared_ptr<UI::Framework::TextElement> m_effectText;
    std::shared_ptr<UI::Framework::ButtonElement> m_itemButton;
    std::shared_ptr<UI::Framework::ImageElement> m_buttonBlocker;
    std::shared_ptr<UI::Framework::RectElement> m_rectActive;
    PressAction m_onPressed;
};

} // namespace Ruvadi::Economy::Vault
