/*
 * A press first turns the sibling buttons inactive and then flips this one, so pressing the active
 * button leaves none active. State and colours change together in SetActiveState.
 */
#include "samples/devscenes/ShapeButton.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"

namespace Ruvadi::App
{

void ShapeButton::Start()
{
    _button = Owner().GetComponent<Engine::Button>();
    // With startActive on the button keeps its authored colours and reads as inactive until pressed.
    if (!startActive)
        SetActiveState(false);
}

void ShapeButton::SetActiveState(bool active)
{
    _active = active;
    // Looked up here as well as in Start, because a sibling's press may arrive before this button
    // has started.
    if (_button == nullptr)
        _button = Owner().GetComponent<Engine::Button>();
    if (_button == nullptr)
        return;
    // The whole block is read and written back so that the colours not set here survive.
    Engine::ColorBlock colors = _button->Colors();
    colors.NormalColor = active ? activeColor : inactiveColor;
    colors.SelectedColor = colors.NormalColor;
    _button->SetColors(colors);
}

void ShapeButton::OnShapeButtonPressed()
{
    if (const Engine::Transform* parent = Owner().GetTransform().Parent())
        for (ShapeButton* sibling : parent->Owner().GetComponentsInChildren<ShapeButton>(Engine::IncludeInactive::No))
            if (sibling != this)
                sibling->SetActiveState(false);
    SetActiveState(!_active);
}

} // namespace Ruvadi::App
