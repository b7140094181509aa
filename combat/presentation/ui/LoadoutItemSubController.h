#pragma once
// One slot or one selectable item on the pre-combat screens: portrait or icon, name (compact, or expanded with a
// description), the value with its caption ("Lvl 12", shown above 0), the daily use counter ("2/3"), an "unset"
// look with the slot kind's prompt, a highlight border, a badge and two faction bonus badges. Elements under the
// owning screen's controller, ids "<id>.parent_rect", "<id>.btn_loadout_press", "<id>.txt_loadout_value_type",
// "<id>.txt_loadout_tier", "<id>.img_loadout_icon", "<id>.txt_loadout_name", "<id>.txt_loadout_expanded_name",
// "<id>.txt_loadout_expanded_desc", "<id>.dailylimits_parent", "<id>.txt_loadout_daily_limit", "<id>.rect_unset",
// "<id>.txt_unset", "<id>.rect_highlight_border", "<id>.rect_loadout_badge" and the badges "<id>.1", "<id>.2"
// (FactionBonusSubController). Main thread only.
//
//     LoadoutItemSubController item("loadout_selection.selection_0", "Combat_Loadout_Controller", data, 0, false);
//     item.SetHighlight(true);

#include "combat/presentation/ui/LoadoutSlotData.h"
#include "combat/presentation/ui/UISlotType.h"
#include "core/Result.h"
#include "ui/framework/controllers/BaseSubController.h"
#include "ui/screens/api/IBadgeDisplayManager.h"

#include <array>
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

namespace Ruvadi::Combat::Presentation
{

class FactionBonusSubController;

class LoadoutItemSubController final : public UI::Framework::BaseSubController, public UI::Screens::IBadgeableController
{
public:
    static constexpr int MAX_FACTION_BONUS_DISPLAY = 2;

    // Blank: unassigned without an action, slot kind None, highlight off.
    LoadoutItemSubController(std::string id, std::string parentControllerId, bool useExpanded);
    // Showing the entry at its place in a list, highlight off.
    LoadoutItemSubController(std::string id, std::string parentControllerId, const LoadoutSlotData& data,
                             std::int32_t order, bool useExpanded);
    ~LoadoutItemSubController() override;

    // The id of the data shown; the construction id until data is shown.
    [[nodiscard]] const std::string& Id() const override { return m_itemId; }
    [[nodiscard]] std::int32_t Order() const { return _order; }
    void SetOrder(std::int32_t order) { _order = order; }
    [[nodiscard]] const std::string& Slot() const { return _slot; }
    void SetSlot(std::string slot) { _slot = std::move(slot); }

    void SetDisplay(const LoadoutSlotData& data);
    // The empty-slot look with the kind's prompt; a kind outside the four values is refused and changes nothing.
    [[nodiscard]] Ruvadi::Core::Result<void> SetUnassigned(std::function<void()> onPress, UISlotType itemType);
    void SetExpandedStatus(bool expanded);
    void SetVisible(bool visible);
    void SetHighlight(bool active);
    void SetBadgeStatus(bool active) override;
    void SetOnPress(std::function<void()> onPress);
    // The full element id of the press button: the parent controller id, a dot and the button's id.
    [[nodiscard]] std::string GetButtonElementId() const;
    void Dispose() override {}

    // The prompt of an empty slot of a kind; none for a kind outside the four values.
    [[nodiscard]] static std::optional<std::string> UnassignedTextOf(UISlotType itemType);

    [[nodiscard]] bool UseExpanded() const { return _useExpanded; }
    [[nodiscard]] const std::string& ParentControllerId() const { return _parentControllerId; }
    [[nodiscard]] UI::Framework::RectElement& ParentRect() const { return *_parentRect; }
    [[nodiscard]] UI::Framework::ButtonElement& PressButton() const { return *_itemPressButton; }
    [[nodiscard]] UI::Framework::TextElement& TierHeaderText() const { return *_itemTierHeaderText; }
    [[nodiscard]] UI::Framework::TextElement& TierText() const { return *_itemTierText; }
    [[nodiscard]] UI::Framework::ImageElement& Icon() const { return *_itemIcon; }
    [[nodiscard]] UI::Framework::TextElement& NameText() const { return *_itemNameText; }
    [[nodiscard]] UI::Framework::TextElement& NameExpandedText() const { return *_itemNameExpandedText; }
    [[nodiscard]] UI::Framework::TextElement& DescText() const { return *_itemDescText; }
    [[nodiscard]] UI::Framework::RectElement& DailyLimitParent() const { return *_dailyLimitParent; }
    [[nodiscard]] UI::Framework::TextElement& DailyLimitText() const { return *_dailyLimitText; }
    [[nodiscard]] UI::Framework::RectElement& UnassignedSlotRect() const { return *_unassignedSlotRect; }
    [[nodiscard]] UI::Framework::TextElement& UnassignedSlotText() const { return *_unassignedSlotText; }
    [[nodiscard]] UI::Framework::RectElement& HighlightBorderRect() const { return *_highlightBorderRect; }
    [[nodiscard]] UI::Framework::RectElement& Badge() const { return *_badge; }
    [[nodiscard]] FactionBonusSubController& FactionDisplay(int index) const { return *_factionDisplay.at(index); }

private:
    std::string m_itemId;
    std::int32_t _order = 0;
    std::string _slot;
    std::string _parentControllerId;
    bool _useExpanded = false;
    std::shared_ptr<UI::Framework::RectElement> _parentRect;
    std::shared_ptr<UI::Framework::ButtonElement> _itemPressButton;
    std::shared_ptr<UI::Framework::TextElement> _itemTierHeaderText;
    std::shared_ptr<UI::Framework::TextElement> _itemTierText;
    std::shared_ptr<UI::Framework::ImageElement> _itemIcon;
    std::shared_ptr<UI::Framework::TextElement> _itemNameText;
    std::shared_ptr<UI::Framework::TextElement> _itemNameExpandedText;
    std::shared_ptr<UI::Framework::TextElement> _itemDescText;
    std::shared_ptr<UI::Framework::RectElement> _dailyLimitParent;
    std::shared_ptr<UI::Framework::TextElement> _dailyLimitText;
    std::shared_ptr<UI::Framework::RectElement> _unassignedSlotRect;
    std::shared_ptr<UI::Framework::TextElement> _unassignedSlotText;
    std::shared_ptr<UI::Framework::RectElement> _highlightBorderRect;
    std::shared_ptr<UI::Framework::RectElement> _badge;
    std::array<std::unique_ptr<FactionBonusSubController>, MAX_FACTION_BONUS_DISPLAY> _factionDisplay;
};

} // namespace Ruvadi::Combat::Presentation
