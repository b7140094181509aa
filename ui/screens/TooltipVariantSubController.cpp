/*
 * Drives the elements of one tooltip slot, which are created in the constructor and kept for the
 * slot's whole life. Showing and hiding switch only the bubble's rect, so text, end point and
 * arrows can be set whether or not the slot is visible.
 */
#include "ui/screens/TooltipVariantSubController.h"

#include "ui/controls/tweens/MoveToTween.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/framework/elements/TweenElement.h"

#include <functional>
#include <utility>

namespace Ruvadi::UI::Screens
{

TooltipVariantSubController::TooltipVariantSubController(std::string id, const std::string& parentControllerId)
    : BaseSubController(std::move(id)), m_tooltipRect(Framework::MakeElement<Framework::RectElement>(
                                            ElementId("tooltip_rect"), parentControllerId, true)),
      m_tooltipText(
          Framework::MakeElement<Framework::TextElement>(ElementId("tooltip_text"), parentControllerId, std::string())),
      m_tooltipTween(Framework::MakeElement<Framework::TweenElement>(ElementId("tooltip_tween"), parentControllerId,
                                                                     std::function<void()>{}, nullptr))
{
    // One arrow is made per kTooltipArrows entry, and these entries are the only keys that Arrow()
    // and SetTooltipArrows() work with.
    for (const auto& arrow : kTooltipArrows)
        m_arrows.emplace(arrow.Position, Framework::MakeElement<Framework::RectElement>(
                                             ElementId(std::string(arrow.Name) + "_arrow"), parentControllerId, false));
    SetVisible(false);
}

void TooltipVariantSubController::SetPosition(Engine::Vector3 pos)
{
    auto data = std::make_shared<Framework::TweenElementData::ContextualData>();
    data->emplace(std::string(Controls::Tweens::MoveToTween::CONTEXT_ENDPOS), pos);
    // The end point goes in before the start, so the sequence begins with this call's point and
    // not the previous one.
    m_tooltipTween->SetContextualData(std::move(data));
    m_tooltipTween->StartSequence(nullptr);
}

void TooltipVariantSubController::SetText(std::string text)
{
    m_tooltipText->SetText(std::move(text), {});
}

void TooltipVariantSubController::SetVisible(bool visible)
{
    m_tooltipRect->SetActive(visible, false);
}

void TooltipVariantSubController::SetTooltipArrows(TooltipArrowPosition arrowPos)
{
    // Every arrow is set on each call, which turns off one left over from an earlier showing.
    for (const auto& [position, rect] : m_arrows)
        rect->SetActive(HasTooltipArrow(arrowPos, position), false);
}

Framework::RectElement& TooltipVariantSubController::Arrow(TooltipArrowPosition position) const
{
    // A value that is not a key, such as two edges combined, makes at() throw std::out_of_range.
    return *m_arrows.at(position);
}

} // namespace Ruvadi::UI::Screens
