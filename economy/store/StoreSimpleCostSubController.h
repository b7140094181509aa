#pragma once
// The shared view of a price: up to two items of a cost box, each with icon, name, the amount required and the
// amount owned against it, the required amount coloured by whether the player can pay it, and an optional quantity
// stepper whose increase stays within what the player can pay and within the purchases left. Its elements are named
// by its id under the parent controller. Used by the store, the combat start screen and the hero training tiers;
// main thread only. Log group "ui.store".
//
//     StoreSimpleCostSubController cost("combat", "Start_Combat_Screen_Controller", uiManager.ColorConfig());
//     cost.SetCost(costBox);
//     cost.SetPurchaseCountAndLimit(bought, limit);
//     cost.ShowQuantityRect(true);

#include "protocol/gmt/CostBoxGmt.msg.h"
#include "ui/framework/controllers/BaseSubController.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::UI::Framework
{
class ButtonElement;
class ColorConfig;
class ImageElement;
class RectElement;
class TextElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::Economy::Store
{

// One shown cost item: its elements, the cost box entry and what the player holds of it (read at the last SetCost).
struct UICostItem
{
    UI::Framework::RectElement* Rect = nullptr;
    UI::Framework::ImageElement* Img = nullptr;
    UI::Framework::TextElement* QuantityTxt = nullptr;
    UI::Framework::TextElement* OwnedAndQuantityTxt = nullptr;
    UI::Framework::TextElement* NameTxt = nullptr;
    Protos::Gmt::CostItem Cost;
    bool CanAfford = false;
    std::int32_t OwnedQuantity = 0;
};

class StoreSimpleCostSubController final : public UI::Framework::BaseSubController
{
public:
    static constexpr std::size_t kSlots = 2;
    static constexpr const char* kQuantityLabelKey = "Store.LOCS_ID_STORE_QUANTITY_Label_Text";

    // colorConfig (borrowed; may be null: the texts and buttons then keep their colours).
    StoreSimpleCostSubController(std::string id, const std::string& parentControllerId,
                                 const UI::Framework::ColorConfig* colorConfig);
    StoreSimpleCostSubController(std::string id, const std::string& parentControllerId,
                                 const UI::Framework::ColorConfig* colorConfig,
                                 std::optional<Protos::Gmt::CostBoxProto> costBox);
    ~StoreSimpleCostSubController() override;
    StoreSimpleCostSubController(const StoreSimpleCostSubController&) = delete;
    StoreSimpleCostSubController& operator=(const StoreSimpleCostSubController&) = delete;

    // Shows costBox (none: the missing-cost error), the quantity back to 1.
    void SetCost(std::optional<Protos::Gmt::CostBoxProto> costBox);
    // Hides both cost rects, icons and required-amount texts.
    void HideAll();
    void ShowQuantityRect(bool show);
    // The purchases made and the limit (0: none) the stepper's increase respects.
    void SetPurchaseCountAndLimit(std::uint32_t purchaseCount, std::uint32_t purchaseLimit);
    [[nodiscard]] int GetCurrentQuantity() const { return _currentQuantityCount; }
    void Dispose() override {}

    // The stepper's presses.
    void Decrease();
    void Increase();

    [[nodiscard]] const std::vector<UICostItem>& Costs() const { return _costs; }
    [[nodiscard]] UI::Framework::RectElement& CostParent(std::size_t slot) const { return *m_parents.at(slot); }
    [[nodiscard]] UI::Framework::ImageElement& CostIcon(std::size_t slot) const { return *m_icons.at(slot); }
    [[nodiscard]] UI::Framework::TextElement& CostText(std::size_t slot) const { return *m_costTexts.at(slot); }
    [[nodiscard]] UI::Framework::TextElement& OwnedCostText(std::size_t slot) const { return *m_ownedTexts.at(slot); }
    [[nodiscard]] UI::Framework::TextElement& CostNameText(std::size_t slot) const { return *m_nameTexts.at(slot); }
    [[nodiscard]] UI::Framework::RectElement& QuantityRect() const { return *m_quantityRect; }
    [[nodiscard]] UI::Framework::TextElement& QuantityLabel() const { return *m_quantityLabel; }
    [[nodiscard]] UI::Framework::TextElement& QuantityAmount() const { return *m_quantityAmount; }
    [[nodiscard]] UI::Framework::ButtonElement& DecreaseButton() const { return *m_decrease; }
    [[nodiscard]] UI::Framework::ButtonElement& IncreaseButton() const { return *m_increase; }

private:
    void BuildCostItems();
    void Refresh();
    void RefreshStepper();
    [[nodiscard]] bool CanIncrease() const;

    std::optional<Protos::Gmt::CostBoxProto> _costbox;
    std::vector<UICostItem> _costs;
    int _currentQuantityCount = 1;
    std::uint32_t _currentPurchaseCount = 0;
    std::uint32_t _purchaseLimit = 0;
    const UI::Framework::ColorConfig* _colorConfig = nullptr; // the UI manager's, which outlives every view
    std::string _parentControllerId;

    std::array<std::shared_ptr<UI::Framework::RectElement>, kSlots> m_parents;
    std::array<std::shared_ptr<UI::Framework::ImageElement>, kSlots> m_icons;
    std::array<std::shared_ptr<UI::Framework::TextElement>, kSlots> m_costTexts;
    std::array<std::shared_ptr<UI::Framework::TextElement>, kSlots> m_ownedTexts;
    std::array<std::shared_ptr<UI::Framework::TextElement>, kSlots> m_nameTexts;
    std::shared_ptr<UI::Framework::RectElement> m_quantityRect;
    std::shared_ptr<UI::Framework::TextElement> m_quantityLabel;
    std::shared_ptr<UI::Framework::TextElement> m_quantityAmount;
    std::shared_ptr<UI::Framework::ButtonElement> m_decrease;
    std::shared_ptr<UI::Framework::ButtonElement> m_increase;
};

} // namespace Ruvadi::Economy::Store
