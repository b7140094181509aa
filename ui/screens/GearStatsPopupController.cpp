/*
 * Fills a fixed set of three attribute rows from a gear template and a copy of the player's
 * attributes, then shows or hides them inside one popup rect. SetGearPopupData prepares the rows,
 * and EnablePopup only shows the rect and stores the dismiss action, so the data has to be set
 * first. Dismissing hides the rows and the rect before the action runs, which lets that action
 * start another opening from a clean state.
 */
#include "ui/screens/GearStatsPopupController.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "protocol/runtime/EnumNames.h"
#include "state/api/IGmtManager.h"
#include "state/api/IPlayerManager.h"
#include "ui/framework/controls/UIAssetLoadHelper.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"

#include <utility>

namespace Ruvadi::UI::Screens
{

namespace F = Framework;
using Protos::Gmt::GearAttributeTypes;

const Core::LogGroup& GearStatsPopupController::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create(kLogGroup, Core::LogLevel::Error);
    return s_log;
}

// The parent id is declared before the elements, so it is already initialised when they are made
// from it. The button's handler captures this, so the button must not be pressed once the
// controller is gone.
GearStatsPopupController::GearStatsPopupController(std::string id, std::string parentControllerId)
    : BaseSubController(std::move(id)), _parentControllerId(std::move(parentControllerId)),
      _gearStatsPopupRect(F::MakeElement<F::RectElement>(ElementId("popup_rect"), _parentControllerId, true)),
      _gearImage(F::MakeElement<F::ImageElement>(ElementId("gear_img"), _parentControllerId, std::string(), 1.0F)),
      _gearStatsDismissButton(F::MakeElement<F::ButtonElement>(
          ElementId("dismiss_button"), _parentControllerId, std::string(), std::string(), [this] { DismissPopup(); },
          F::TextReferenceList()))
{
    for (std::size_t i = 0; i < MAX_STAT_PER_GEAR; ++i)
    {
        // Element names count from 1 while the array counts from 0: m_rows[0] is bound to
        // "stat_1_rect", "stat_1_name" and so on. The names have to match the screen's elements.
        const std::string n = std::to_string(i + 1);
        auto& row = m_rows[i];
        row.ParentRect = F::MakeElement<F::RectElement>(ElementId("stat_" + n + "_rect"), _parentControllerId, true);
        row.StatName = F::MakeElement<F::TextElement>(ElementId("stat_" + n + "_name"), _parentControllerId);
        row.FromText = F::MakeElement<F::TextElement>(ElementId("stat_" + n + "_from"), _parentControllerId);
        row.ToText = F::MakeElement<F::TextElement>(ElementId("stat_" + n + "_to"), _parentControllerId);
        row.ParentRect->SetActive(false, false);
    }
    _gearStatsPopupRect->SetActive(false, false);
}

// Leaves the popup rect itself alone, so the host can prepare the data well before the popup is
// shown.
void GearStatsPopupController::SetGearPopupData(const std::string& gearId)
{
    const auto* gear =
        Core::Singleton<State::IGmtManager>::Require().TryGet<Protos::Gmt::AvatarCollectableProto>(gearId);
    if (gear == nullptr)
    {
        Log().Error("The gear {0} has no template; its stats are not shown", gearId);
        HideAllStats();
        return;
    }
    // Rows of a gear shown before (an overlay closed without crafting) would read as this one's.
    HideAllStats();
    _gearImage->SetImagePath(F::UIAssetLoadHelper::GetAvatarCollectableIcon(gearId), {});
    _gearImage->SetActive(true);
    // A copy taken now: points the player gains later do not show until the next call. It has to
    // precede the loop, as SetStatDetails reads it for each row.
    _playerAttributes = Core::Singleton<State::IPlayerManager>::Require().GetPlayerAttributes();
    std::size_t row = 0;
    for (const auto& attribute : gear->GearAttributes)
    {
        // Skipped before the limit is checked, so None entries use up no row: Might, None, Agility
        // fill rows 0 and 1.
        if (attribute.AttributeType == GearAttributeTypes::None)
            continue;
        // Reached only by a fourth real attribute; the three rows already filled stay shown and
        // the rest of the list is dropped.
        if (row >= MAX_STAT_PER_GEAR)
        {
            Log().Error("The gear {0} more than 3 maximum stats", gearId);
            break;
        }
        SetStatDetails(m_rows[row], attribute);
        ++row;
    }
}

void GearStatsPopupController::SetStatDetails(const StatTextGroup& row,
                                              const Protos::Gmt::AvatarCollectableProto_GearAttributeWrapper& gear)
{
    row.ParentRect->SetActive(true, false);
    // With 12 points and a gear that brings 5, the row shows 17. With no attribute record the
    // value is -1 and the row shows 5, not 4.
    const int value = GetAttributeValue(gear.AttributeType);
    row.StatName->SetText(std::string(Protocol::EnumName(gear.AttributeType)), F::TextReferenceList());
    row.FromText->SetText(std::to_string(value), F::TextReferenceList());
    // The element holds the current value but stays hidden, so a -1 written above is not seen.
    row.FromText->SetActive(false);
    // Without a value to add to, the gear's own points are what it brings.
    const int to = value < 0 ? gear.PointsForAttribute : value + gear.PointsForAttribute;
    row.ToText->SetText(std::to_string(to), F::TextReferenceList());
}

// Negative means no value, which keeps a real 0 apart from it: 0 points plus a gear's 5 still goes
// through the addition.
int GearStatsPopupController::GetAttributeValue(GearAttributeTypes type) const
{
    if (!_playerAttributes)
        return -1;
    const auto& a = *_playerAttributes;
    switch (type)
    {
    case GearAttributeTypes::Might:
        return a.MightAttributeSkillpoints;
    case GearAttributeTypes::Durability:
        return a.DurabilitySkillpoints;
    case GearAttributeTypes::Agility:
        return a.AgilitySkillpoints;
    case GearAttributeTypes::Perception:
        return a.PerceptionSkillpoints;
    case GearAttributeTypes::Genius:
        return a.GeniusSkillpoints;
    case GearAttributeTypes::Charisma:
        return a.CharismaSkillpoints;
    case GearAttributeTypes::None:
        return -1;
    }
    return -1;
}

// An empty function is accepted and also replaces the earlier action, so the dismissal then only
// hides the popup.
void GearStatsPopupController::EnablePopup(std::function<void()> onDismissAction)
{
    Log().Trace("enabling gear stats popup");
    _gearStatsPopupRect->SetActive(true, true);
    Log().Trace("gear stats popup rect visible? {0}", _gearStatsPopupRect->Visible());
    _onDismissPopup = std::move(onDismissAction);
    Log().Trace("{0}", _onDismissPopup ? "dismiss action set" : "no dismiss action");
}

// The stored action is kept after it has run, so a second call without a new opening runs it
// again.
void GearStatsPopupController::DismissPopup()
{
    Log().Trace("hide gear stats popup");
    HideAllStats();
    _gearStatsPopupRect->SetActive(false, false);
    if (_onDismissPopup)
    {
        // Copied: the action may open the popup again and replace itself.
        const auto action = _onDismissPopup;
        action();
    }
}

// Hides only the row rects; the texts keep their old values until SetStatDetails writes them
// again.
void GearStatsPopupController::HideAllStats()
{
    for (const auto& row : m_rows)
        row.ParentRect->SetActive(false, false);
}

} // namespace Ruvadi::UI::Screens
