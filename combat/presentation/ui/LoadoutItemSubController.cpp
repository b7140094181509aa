/*
 * Shows either a loadout item or an empty slot on one set of elements that the constructor creates
 * and later calls reuse. SetDisplay fills them from the slot data and brings back the name and
 * icon that SetUnassigned hides. _useExpanded carries the chosen name layout from one item to the
 * next. Element ids are fixed at construction, while m_itemId changes to the id of the item on
 * display.
 */
#include "combat/presentation/ui/LoadoutItemSubController.h"

#include "combat/presentation/FactionBonusSubController.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"

#include <string>
#include <utility>

namespace Ruvadi::Combat::Presentation
{
namespace
{

namespace F = UI::Framework;

// The text of an emptied name or description: one space keeps the laid-out line's height.
constexpr const char* kBlankText = " ";

} // namespace

// The base is initialised before the members, so it copies id first and m_itemId can then take the
// string by move.
LoadoutItemSubController::LoadoutItemSubController(std::string id, std::string parentControllerId, bool useExpanded)
    : BaseSubController(id), m_itemId(std::move(id)), _parentControllerId(std::move(parentControllerId)),
      _useExpanded(useExpanded)
{
    const auto& parent = _parentControllerId;
    _parentRect = F::MakeElement<F::RectElement>(ElementId("parent_rect"), parent, true);
    _itemPressButton = F::MakeElement<F::ButtonElement>(ElementId("btn_loadout_press"), parent, std::string(),
                                                        std::string(), std::function<void()>(), nullptr);
    _itemTierHeaderText = F::MakeElement<F::TextElement>(ElementId("txt_loadout_value_type"), parent);
    _itemTierText = F::MakeElement<F::TextElement>(ElementId("txt_loadout_tier"), parent);
    _itemIcon = F::MakeElement<F::ImageElement>(ElementId("img_loadout_icon"), parent, std::string(), 1.0F);
    _itemNameText = F::MakeElement<F::TextElement>(ElementId("txt_loadout_name"), parent);
    _itemNameExpandedText = F::MakeElement<F::TextElement>(ElementId("txt_loadout_expanded_name"), parent);
    _itemDescText = F::MakeElement<F::TextElement>(ElementId("txt_loadout_expanded_desc"), parent);
    _dailyLimitParent = F::MakeElement<F::RectElement>(ElementId("dailylimits_parent"), parent, false);
    _dailyLimitText = F::MakeElement<F::TextElement>(ElementId("txt_loadout_daily_limit"), parent);
    _unassignedSlotRect = F::MakeElement<F::RectElement>(ElementId("rect_unset"), parent, false);
    _unassignedSlotText = F::MakeElement<F::TextElement>(ElementId("txt_unset"), parent);
    _highlightBorderRect = F::MakeElement<F::RectElement>(ElementId("rect_highlight_border"), parent, false);
    _badge = F::MakeElement<F::RectElement>(ElementId("rect_loadout_badge"), parent, false);
    for (int i = 0; i < MAX_FACTION_BONUS_DISPLAY; ++i)
    {
        // Ids count from 1 while the array counts from 0: _factionDisplay[0] gets the element id
        // ending in "1".
        _factionDisplay[i] = std::make_unique<FactionBonusSubController>(ElementId(std::to_string(i + 1)), parent);
        _factionDisplay[i]->SetActive(false);
    }
    // A blank widget: unassigned, no action, no kind. None is one of the four kinds, so this cannot be refused.
    (void)SetUnassigned(nullptr, UISlotType::None);
    SetHighlight(false);
}

// Delegation finishes the blank widget first, so SetDisplay finds every element built and starts
// from the unassigned state.
LoadoutItemSubController::LoadoutItemSubController(std::string id, std::string parentControllerId,
                                                   const LoadoutSlotData& data, std::int32_t order, bool useExpanded)
    : LoadoutItemSubController(std::move(id), std::move(parentControllerId), useExpanded)
{
    _order = order;
    SetDisplay(data);
}

LoadoutItemSubController::~LoadoutItemSubController() = default;

void LoadoutItemSubController::SetDisplay(const LoadoutSlotData& data)
{
    m_itemId = data.Id;
    _unassignedSlotRect->SetActive(false, false);

    _itemDescText->SetText(data.Description, nullptr);
    _itemNameText->SetText(data.Name, nullptr);
    _itemNameExpandedText->SetText(data.Name, nullptr);
    // Must run on every display, since SetUnassigned hides the plain name. Passing the stored flag
    // back in keeps the layout: expanded shows the long name and description, otherwise only the
    // plain name.
    SetExpandedStatus(_useExpanded);

    // Zero or a negative value means there is nothing to show: both texts are still written but
    // hidden. A value of 3 shows the header and "3".
    const bool showValue = data.Value > 0;
    _itemTierHeaderText->SetText(data.ValueHeaderText, nullptr);
    _itemTierHeaderText->SetActive(showValue);
    _itemTierText->SetText(std::to_string(data.Value), nullptr);
    _itemTierText->SetActive(showValue);

    // Replaces the previous item's action, so a reused widget no longer runs the old one.
    SetOnPress(data.OnPress);
    _itemIcon->SetImagePath(data.IconPath, {});
    _itemIcon->SetActive(true);

    // Reads as used over allowed, for example "2/5"; it is written even when ShowDailyLimit keeps
    // its parent hidden.
    _dailyLimitText->SetText(std::to_string(data.CurrDailyLimit) + "/" + std::to_string(data.MaxDailyLimit), nullptr);
    _dailyLimitParent->SetActive(data.ShowDailyLimit, false);

    for (int i = 0; i < MAX_FACTION_BONUS_DISPLAY; ++i)
    {
        // The pointer test comes first because the bonuses may be absent, which hides every
        // display. With two bonuses, displays 0 and 1 are filled and shown and the rest hidden;
        // bonuses beyond MAX_FACTION_BONUS_DISPLAY are not shown.
        const bool has = data.FactionBonuses && static_cast<int>(data.FactionBonuses->size()) > i;
        if (has)
            _factionDisplay[i]->SetFaction((*data.FactionBonuses)[i]);
        _factionDisplay[i]->SetActive(has);
    }
}

// None has a text of its own and so counts as a valid kind. No value comes back only for a number
// outside the enumerators, such as one cast from an integer.
std::optional<std::string> LoadoutItemSubController::UnassignedTextOf(UISlotType itemType)
{
    switch (itemType)
    {
    case UISlotType::None:
        return std::string();
    case UISlotType::Ability:
        return std::string("Add A New Ability");
    case UISlotType::Equipment:
        return std::string("Add A New Equipable");
    case UISlotType::Character:
        return std::string("Add an Ally");
    }
    return std::nullopt;
}

Ruvadi::Core::Result<void> LoadoutItemSubController::SetUnassigned(std::function<void()> onPress, UISlotType itemType)
{
    // Looked up before any element is touched, so a refused kind leaves the widget exactly as it
    // was, press action included.
    auto text = UnassignedTextOf(itemType);
    if (!text)
        return Ruvadi::Core::Result<void>::Fail(Ruvadi::Core::ErrorCode::InvalidInput,
                                                "slot kind " + std::to_string(static_cast<int>(itemType)) + " of " +
                                                    m_itemId + " is none of the four");
    _itemNameText->SetActive(false);
    _itemIcon->SetActive(false);
    _unassignedSlotRect->SetActive(true, false);
    // These two are blanked rather than hidden, because in the expanded layout they stay active
    // and keep their place.
    _itemNameExpandedText->SetText(kBlankText, nullptr);
    _itemDescText->SetText(kBlankText, nullptr);
    SetOnPress(std::move(onPress));
    for (auto& faction : _factionDisplay)
        faction->SetActive(false);
    _unassignedSlotText->SetText(std::move(*text), nullptr);
    return Ruvadi::Core::Result<void>::Ok();
}

// The plain and expanded names are never both visible after this call. The flag is remembered, so
// the next SetDisplay applies the same layout.
void LoadoutItemSubController::SetExpandedStatus(bool expanded)
{
    _itemNameText->SetActive(!expanded);
    _itemNameExpandedText->SetActive(expanded);
    _itemDescText->SetActive(expanded);
    _useExpanded = expanded;
}

// Switches the parent rect alone; the inner elements keep their own active states for when it is
// shown again.
void LoadoutItemSubController::SetVisible(bool visible)
{
    _parentRect->SetActive(visible, false);
}

// Neither SetDisplay nor SetUnassigned touches the highlight or the badge, so a caller that reuses
// the widget for another item must set both itself.
void LoadoutItemSubController::SetHighlight(bool active)
{
    _highlightBorderRect->SetActive(active, false);
}

void LoadoutItemSubController::SetBadgeStatus(bool active)
{
    _badge->SetActive(active, false);
}

void LoadoutItemSubController::SetOnPress(std::function<void()> onPress)
{
    // A press without an action does nothing rather than calling an empty function.
    if (!onPress)
        onPress = [] {
        };
    // The constructor and both display states set the click through here, so the button holds a
    // callable action from construction on.
    _itemPressButton->SetButtonEventOnClick(std::move(onPress));
}

std::string LoadoutItemSubController::GetButtonElementId() const
{
    return _itemPressButton->FullId();
}

} // namespace Ruvadi::Combat::Presentation
