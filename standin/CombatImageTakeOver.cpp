/*
 * Hands a node's picture over to the control and makes every other image on that node transparent.
 */
#include "standin/CombatImageTakeOver.h"

#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "ui/controls/BasicImageUIControl.h"

namespace Ruvadi::App
{

void TakeOverCombatImage(UI::Controls::BasicImageUIControl& control)
{
    // Runs before the loop, while the authored image still has its colour.
    control.TakeOverAuthoredImage();
    for (Engine::Image* authored : control.Owner().GetComponents<Engine::Image>())
        if (authored != &control)
            (void)authored->SetColor(Engine::Color::Clear());
}

} // namespace Ruvadi::App
