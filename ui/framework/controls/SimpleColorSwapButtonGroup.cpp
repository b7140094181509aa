/*
 * Tints a button entry for its selected state: one colour, chosen once per call, goes to its
 * images and texts, and handles that resolve to nothing are skipped.
 */
#include "ui/framework/controls/SimpleColorSwapButtonGroup.h"

namespace Ruvadi::UI::Framework
{

void SimpleColorSwapButtonGroup::ShowEntry(const IButtonInGroup& entry, bool selected)
{
    const Engine::Color color = selected ? _selectedColor : _unselectedColor;
    for (const auto& handle : entry.Images())
        if (auto* image = handle.Get())
            image->SetColor(color);
    for (const auto& handle : entry.Texts())
        if (auto* text = handle.Get())
            text->SetColor(color);
}

} // namespace Ruvadi::UI::Framework
