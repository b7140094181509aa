#pragma once
// One cost box of a heroic choice option: the cost's quantity and item icon on a background coloured by whether the
// player holds it (the UI colour configuration's CostBoxEnabled and CostBoxDisabled). Its elements are
// "{option id}.cost_{j}.txt_cost_quantity", ".img_cost_icon" and ".img_cost_bg" under the heroic choice screen.
// Made once with its option; main thread only.

#include "ui/framework/controllers/BaseSubController.h"

#include <memory>
#include <string>

namespace Ruvadi::Protos::Gmt
{
class CostItem;
}

namespace Ruvadi::UI::Framework
{
class ImageElement;
class TextElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::Activities::HeroicChoice
{

class HeroicChoiceCostSubController final : public UI::Framework::BaseSubController
{
public:
    static constexpr const char* kCostLabelKey = "UI.HeroicChoice.Option_cost_label";

    HeroicChoiceCostSubController(std::string id, const std::string& parentControllerId);

    // Shows the cost (the label with the count as its Number token, the item's reward image) and its colour.
    void InitData(const Protos::Gmt::CostItem& costItem, bool canAfford);
    // Shows or hides the box (its background and what lies on it).
    void SetVisibility(bool visible);
    void Dispose() override {}

    [[nodiscard]] UI::Framework::TextElement& QuantityText() const { return *_quantityText; }
    [[nodiscard]] UI::Framework::ImageElement& Icon() const { return *_icon; }
    [[nodiscard]] UI::Framework::ImageElement& Background() const { return *_background; }

private:
    std::shared_ptr<UI::Framework::TextElement> _quantityText;
    std::shared_ptr<UI::Framework::ImageElement> _icon;
    std::shared_ptr<UI::Framework::ImageElement> _background;
};

} // namespace Ruvadi::Activities::HeroicChoice
