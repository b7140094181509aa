/*
 * Receives the show and close events and applies them to a fixed set of slots, keyed 0 up to
 * MAX_TOOLTIP_VARIANTS - 1. A show fills the slot and records its number; a close hides only slots
 * whose number is recorded. The record therefore holds existing slots without duplicates, and both
 * handlers rely on that.
 */
#include "ui/screens/TooltipsController.h"

#include "core/LogGroup.h"
#include "core/StaticCh.h"
#include "ui/screens/TooltipManager.h"
#include "ui/screens/TooltipVariantSubController.h"
#include "ui/screens/api/TooltipEvents.h"

#include <algorithm>
#include <string>

namespace Ruvadi::UI::Screens
{

const Core::LogGroup& TooltipsController::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create(kLogGroup, Core::LogLevel::Error);
    return s_log;
}

TooltipsController::TooltipsController() : BaseController(CONTROLLER_ID)
{
    (void)Log();
    // Both subscriptions end up in one list, so a single Dispose() drops them. Their handlers
    // capture this, so they must not outlive the controller.
    m_subscriptions =
        Core::StaticCh<EvtShowTooltip>::Subscribe([this](const EvtShowTooltip& show) { OnShowTooltip(show); });
    m_subscriptions.Move(
        Core::StaticCh<EvtCloseTooltip>::Subscribe([this](const EvtCloseTooltip& close) { OnCloseTooltip(close); }));
    for (std::int32_t slot = 0; slot < TooltipManager::MAX_TOOLTIP_VARIANTS; ++slot)
        m_allTooltips.emplace(slot, std::make_unique<TooltipVariantSubController>(std::to_string(slot), CONTROLLER_ID));
}

TooltipsController::~TooltipsController()
{
    Dispose();
}

void TooltipsController::Dispose()
{
    m_subscriptions.Dispose();
}

TooltipVariantSubController* TooltipsController::Slot(std::int32_t id) const
{
    const auto found = m_allTooltips.find(id);
    return found == m_allTooltips.end() ? nullptr : found->second.get();
}

void TooltipsController::OnShowTooltip(const EvtShowTooltip& show)
{
    auto* slot = Slot(show.Id);
    if (slot == nullptr)
    {
        // With three slots, id 3 or -1 ends here: the message names the range 0 to 2 and no slot
        // changes.
        Log().Error("Tried to display tooltip with id {0} but it does not exist. Tooltip ids need to be between 0 "
                    "and {1}",
                    show.Id, TooltipManager::MAX_TOOLTIP_VARIANTS - 1);
        return;
    }
    slot->SetPosition(show.Position);
    slot->SetText(show.TextContents);
    slot->SetVisible(true);
    slot->SetTooltipArrows(show.ArrowPosition);
    // A slot that is already shown is just overwritten. Showing 1, 2, then 1 again leaves the list
    // as 1, 2.
    if (std::find(m_currentlyDisplayedTooltips.begin(), m_currentlyDisplayedTooltips.end(), show.Id) ==
        m_currentlyDisplayedTooltips.end())
        m_currentlyDisplayedTooltips.push_back(show.Id);
}

void TooltipsController::OnCloseTooltip(const EvtCloseTooltip& close)
{
    for (const auto id : close.Ids)
    {
        // Searched afresh for each id, because the erase below invalidates iterators. Closing {1,
        // 1} hides slot 1 on the first pass and logs a warning on the second. An id found here has
        // passed the slot check in OnShowTooltip, so Slot(id) is not null.
        const auto shown = std::find(m_currentlyDisplayedTooltips.begin(), m_currentlyDisplayedTooltips.end(), id);
        if (shown == m_currentlyDisplayedTooltips.end())
        {
            Log().Warning("Tooltip wth id {0} could not be closed because it is not currently being displayed or the "
                          "tooltip does not exist",
                          id);
            continue;
        }
        // Only the bubble goes: text, position and arrows stay for the next showing to replace.
        Slot(id)->SetVisible(false);
        m_currentlyDisplayedTooltips.erase(shown);
    }
}

} // namespace Ruvadi::UI::Screens
