#pragma once
// One cost line of the avatar collectable craft popup: the vault item's icon, "{owned} / {count}" with the held
// quantity clamped to the count, white when the player holds enough and red (with the icon veiled) when not. The
// holdings are read from the inventory at each UpdateUI. Elements are the line's id and a suffix, registered under
// the popup's parent controller. Main thread only.

#include "protocol/gmt/CostBoxGmt.msg.h"
#include "ui/framework/controllers/BaseSubController.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::UI::Framework
{
class ImageElement;
class RectElement;
class TextElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::Avatar::UI
{

class CostItemSubController final : public Ruvadi::UI::Framework::BaseSubController
{
public:
    CostItemSubController(std::string id, const std::string& parentControllerId,
                          std::optional<Protos::Gmt::CostItem> costItem);

    void UpdateUI();
    void SetCost(Protos::Gmt::CostItem costItem);
    // Whether the player holds at least the item's count; owned is the held quantity (0 without a record).
    [[nodiscard]] static bool CanAfford(const Protos::Gmt::CostItem& costItem, std::int32_t& owned);
    void Dispose() override {}

    [[nodiscard]] const Ruvadi::UI::Framework::ImageElement& CostIcon() const { return *m_costIcon; }
    [[nodiscard]] const Ruvadi::UI::Framework::ImageElement& IconVeil() const { return *m_iconVeil; }
    [[nodiscard]] const Ruvadi::UI::Framework::TextElement& CostText() const { return *_costText; }

    [[nodiscard]] static const Core::LogGroup& Log();

private:
    std::optional<Protos::Gmt::CostItem> m_costItem;
    std::shared_ptr<Ruvadi::UI::Framework::ImageElement> m_costIcon;
    std::shared_ptr<Ruvadi::UI::Framework::ImageElement> m_iconVeil;
    std::shared_ptr<Ruvadi::UI::Framework::TextElement> _costText;
    std::shared_ptr<Ruvadi::UI::Framework::RectElement> m_costRect;
};

} // namespace Ruvadi::Avatar::UI
