#pragma once
// One reward or inventory tile: an icon, a label and a quantity under its parent controller, filled from an
// inventory record (an avatar collectable, a vault or a vault item). The second constructor adds the colour
// swatch that collectable tiles show. A record of another kind leaves the tile as it was. Main thread only.

#include "protocol/inventory/RuvadiInventory.msg.h"
#include "ui/framework/controllers/BaseSubController.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Ruvadi::UI::Framework
{
class ImageElement;
class TextElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::UI::Screens
{

class ColorSwatchSubcontroller;

class RewardItemSubController : public Framework::BaseSubController
{
public:
    static constexpr std::string_view _itemQuantityLocsKey = "UI.Item.Quantity";

    RewardItemSubController(std::string id, const std::string& parentControllerId,
                            Protos::Inventory::RuvadiInventoryItemProto item);
    // With a colour swatch of the same id and parent; nothing is shown until UpdateItem.
    RewardItemSubController(std::string id, const std::string& parentControllerId);
    ~RewardItemSubController() override;
    RewardItemSubController(const RewardItemSubController&) = delete;
    RewardItemSubController& operator=(const RewardItemSubController&) = delete;

    virtual void UpdateItem(Protos::Inventory::RuvadiInventoryItemProto item);

    // The item's text keys, or an error text when there is no key (or no item).
    [[nodiscard]] std::string GetItemName() const;
    [[nodiscard]] std::string GetItemDesc() const;
    // Shows imagePath in place of the item, without a quantity.
    void ForceDisplayImage(std::string imagePath);
    [[nodiscard]] bool IsBlueprint() const;
    void Dispose() override;

    [[nodiscard]] const std::optional<Protos::Inventory::RuvadiInventoryItemProto>& Item() const { return _item; }
    [[nodiscard]] Framework::ImageElement& Icon() const { return *_icon; }
    [[nodiscard]] Framework::TextElement& QuantityText() const { return *_quantityText; }
    [[nodiscard]] Framework::TextElement& Label() const { return *_label; }
    [[nodiscard]] Framework::ImageElement& QuantityParent() const { return *_quantityParent; }
    // Null without a swatch (the first constructor) or after Dispose.
    [[nodiscard]] ColorSwatchSubcontroller* Swatch() const { return _colorSwatchSubcontroller.get(); }

protected:
    void UpdateInfo();

private:
    void MakeElements(const std::string& parentControllerId);
    void ShowQuantity(std::int32_t quantity);

    std::shared_ptr<Framework::ImageElement> _icon;
    std::shared_ptr<Framework::TextElement> _quantityText;
    std::shared_ptr<Framework::TextElement> _label;
    std::shared_ptr<Framework::ImageElement> _quantityParent;
    std::optional<Protos::Inventory::RuvadiInventoryItemProto> _item;
    std::unique_ptr<ColorSwatchSubcontroller> _colorSwatchSubcontroller;
};

} // namespace Ruvadi::UI::Screens
