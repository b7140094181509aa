/*
 * Attaches the view controls of the tooltip bubbles to their built document, one pass per slot. A
 * pass derives node paths and element ids from the slot number, adds the rect, text and arrow
 * controls, then puts a move tween on the bubble's Tween node and hands it to a tween control.
 */
#include "ui/screens/templates/TooltipsView.h"

#include "engine/GameObject.h"
#include "engine/tween/Ease.h"
#include "ui/controls/BasicTextUIControl.h"
#include "ui/controls/RectUIControl.h"
#include "ui/controls/tweens/MoveToTween.h"
#include "ui/controls/tweens/TweenUIControl.h"
#include "ui/screens/TooltipManager.h"
#include "ui/screens/TooltipsController.h"
#include "ui/screens/templates/PopupTemplates.h"

#include <string>

namespace Ruvadi::UI::Screens
{

void TooltipsView::Bind(PopupDocument& popup)
{
    const std::string_view id = TooltipsController::CONTROLLER_ID;
    for (std::int32_t slot = 0; slot < TooltipManager::MAX_TOOLTIP_VARIANTS; ++slot)
    {
        // Slot 0 gives the node "Tooltip0" and ids such as "0.tooltip_rect".
        const std::string prefix = std::to_string(slot);
        const std::string bubble = "Tooltip" + prefix;
        popup.Add<Controls::RectUIControl>(bubble, id, prefix + ".tooltip_rect");
        popup.Add<Controls::BasicTextUIControl>(bubble + "/Text", id, prefix + ".tooltip_text");
        for (const char* arrow : {"left", "middle", "right"})
        {
            std::string node(arrow);
            // Upper-cases the first letter: "left" finds the node "LeftArrow", while the id keeps
            // "left_arrow".
            node[0] = static_cast<char>(node[0] - 'a' + 'A');
            popup.Add<Controls::RectUIControl>(bubble + "/" + node + "Arrow", id, prefix + "." + arrow + "_arrow");
        }
        Engine::GameObject* moved = popup.Node(bubble);
        Engine::GameObject* tween = popup.Node(bubble + "/Tween");
        if (moved == nullptr || tween == nullptr)
            continue;
        auto& move = tween->AddComponent<Controls::Tweens::MoveToTween>();
        move.objectToMove = &moved->GetTransform();
        move.duration = kMoveSeconds;
        move.ease = Engine::Ease::OutQuad;
        popup.Add<Controls::Tweens::TweenUIControl>(bubble + "/Tween", id, prefix + ".tooltip_tween")
            ->SetTweenSequence(&move);
    }
}

} // namespace Ruvadi::UI::Screens
