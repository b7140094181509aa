/*
 * Puts a tab button in its selected or unselected look by writing to the objects its references
 * name; an empty reference, or one without the needed component, skips its part.
 */
#include "progression/questtracker/QuestTrackerTabButton.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Ruvadi::Progression::QuestTracker
{

void QuestTrackerTabButton::SetSelected(bool selected)
{
    if (Engine::GameObject* bg = _tabBg.Get())
        if (auto* image = bg->GetComponent<Engine::Image>())
            (void)image->SetColor(selected ? _selectedColor : _unselectedColor);
    // Scaling alone has a fallback: without _tabTransform the button's own object is scaled.
    Engine::GameObject* scaled = _tabTransform.Get() != nullptr ? _tabTransform.Get() : &Owner();
    scaled->GetTransform().LocalScale = selected ? _tabSelectedScale : Engine::Vector3{1.0f, 1.0f, 1.0f};
    if (Engine::GameObject* title = _tabTitleText.Get())
        if (auto* text = title->GetComponent<Engine::Text>())
        {
            (void)text->SetFontSize(selected ? _tabTitleSelectedFontSize : _tabTitleDefaultFontSize);
            (void)text->SetColor(selected ? _selectedTextColor : _unselectedTextColor);
        }
    // The mark is shown and hidden as a whole object, so it needs no component.
    if (Engine::GameObject* enabled = _tabEnabledRect.Get())
        enabled->SetActive(selected);
}

} // namespace Ruvadi::Progression::QuestTracker
