#pragma once
// The gear stats popup: after a craft it shows what the new gear adds to the player's attributes, one row per gear
// attribute (at most three): the attribute's name and the value with the gear. The host sets the gear when its
// craft overlay opens and enables the popup after a successful craft; the dismiss button hides it and runs the
// host's dismiss action. Each opening replaces that action, so a dismissal runs only the latest opening's.
// Made and disposed by its host; main thread.

#include "protocol/heroes/AvatarCollectable.msg.h"
#include "protocol/heroes/HeroAttributes.msg.h"
#include "ui/framework/controllers/BaseSubController.h"

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::UI::Framework
{
class ButtonElement;
class ImageElement;
class RectElement;
class TextElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::UI::Screens
{

class GearStatsPopupController final : public Framework::BaseSubController
{
public:
    static constexpr std::size_t MAX_STAT_PER_GEAR = 3;
    static constexpr const char* kLogGroup = "gears.UI";

    // One attribute row's elements.
    struct StatTextGroup
    {
        std::shared_ptr<Framework::RectElement> ParentRect;
        std::shared_ptr<Framework::TextElement> StatName;
        std::shared_ptr<Framework::TextElement> FromText;
        std::shared_ptr<Framework::TextElement> ToText;
    };

    GearStatsPopupController(std::string id, std::string parentControllerId);

    // Fills the rows from the gear's template and the player's attributes, the rows of an earlier gear hidden
    // first; a gear without a template is logged and leaves every row hidden.
    void SetGearPopupData(const std::string& gearId);
    // Shows the popup; onDismissAction replaces the action of an earlier opening.
    void EnablePopup(std::function<void()> onDismissAction);
    void DismissPopup();
    void HideAllStats();
    void SetStatDetails(const StatTextGroup& row, const Protos::Gmt::AvatarCollectableProto_GearAttributeWrapper& gear);
    // The player's points of that attribute; -1 without an attribute record, for None and for unknown types.
    [[nodiscard]] int GetAttributeValue(Protos::Gmt::GearAttributeTypes type) const;
    void Dispose() override {}

    [[nodiscard]] const std::string& ParentControllerId() const { return _parentControllerId; }
    [[nodiscard]] Framework::RectElement& PopupRect() const { return *_gearStatsPopupRect; }
    [[nodiscard]] Framework::ImageElement& GearImage() const { return *_gearImage; }
    [[nodiscard]] Framework::ButtonElement& DismissButton() const { return *_gearStatsDismissButton; }
    // Row n (0 to 2).
    [[nodiscard]] const StatTextGroup& Row(std::size_t n) const { return m_rows.at(n); }
    [[nodiscard]] bool HasDismissAction() const { return static_cast<bool>(_onDismissPopup); }

    [[nodiscard]] static const Core::LogGroup& Log();

private:
    std::string _parentControllerId;
    std::optional<Protos::Gmt::HeroAttributesProto> _playerAttributes;
    std::shared_ptr<Framework::RectElement> _gearStatsPopupRect;
    std::shared_ptr<Framework::ImageElement> _gearImage;
    std::shared_ptr<Framework::ButtonElement> _gearStatsDismissButton;
    std::array<StatTextGroup, MAX_STAT_PER_GEAR> m_rows;
    std::function<void()> _onDismissPopup;
};

} // namespace Ruvadi::UI::Screens
