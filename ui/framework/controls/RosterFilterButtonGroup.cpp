/*
 * Shows an entry's selection through its image objects and text material only, leaving buttons and
 * backgrounds untouched.
 */
#include "ui/framework/controls/RosterFilterButtonGroup.h"

#include "engine/GameObject.h"

namespace Ruvadi::UI::Framework
{

void RosterFilterButtonGroup::ShowEntry(const IButtonInGroup& entry, bool selected)
{
    // The object owning the image is switched, not the image component alone.
    for (const auto& handle : entry.Images())
        if (auto* image = handle.Get())
            image->Owner().SetActive(selected);
    for (const auto& handle : entry.Texts())
        if (auto* text = handle.Get())
            text->SetMaterial(selected ? _selectedTextMaterial : _defaultTextMaterial);
}

} // namespace Ruvadi::UI::Framework
