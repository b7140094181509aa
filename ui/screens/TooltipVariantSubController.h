#pragma once
// One tooltip slot: the bubble, its text, the move tween that carries it to its point, and one pointer arrow per
// edge. Its id is the slot number in decimal ("0", "1", "2"); its elements are named by that id under the tooltips
// controller. Made hidden, with every arrow hidden. Main thread only.

#include "engine/Vector3.h"
#include "ui/framework/controllers/BaseSubController.h"
#include "ui/screens/api/TooltipArrowPosition.h"

#include <map>
#include <memory>
#include <string>

namespace Ruvadi::UI::Framework
{
class RectElement;
class TextElement;
class TweenElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::UI::Screens
{

class TooltipVariantSubController final : public Framework::BaseSubController
{
public:
    TooltipVariantSubController(std::string id, const std::string& parentControllerId);

    // Hands the move tween the end point and starts it; the authored tween moves the bubble there.
    void SetPosition(Engine::Vector3 pos);
    void SetText(std::string text);
    void SetVisible(bool visible);
    // Shows exactly the arrows whose bits are all set in the value (none hides the three).
    void SetTooltipArrows(TooltipArrowPosition arrowPos);
    void Dispose() override {}

    [[nodiscard]] Framework::RectElement& TooltipRect() const { return *m_tooltipRect; }
    [[nodiscard]] Framework::TextElement& TooltipText() const { return *m_tooltipText; }
    [[nodiscard]] Framework::TweenElement& TooltipTween() const { return *m_tooltipTween; }
    // The arrow of one edge; the value must be one of the three edges.
    [[nodiscard]] Framework::RectElement& Arrow(TooltipArrowPosition position) const;

private:
    std::shared_ptr<Framework::RectElement> m_tooltipRect;
    std::shared_ptr<Framework::TextElement> m_tooltipText;
    std::shared_ptr<Framework::TweenElement> m_tooltipTween;
    std::map<TooltipArrowPosition, std::shared_ptr<Framework::RectElement>> m_arrows;
};

} // namespace Ruvadi::UI::Screens
