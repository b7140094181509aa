/*
 * Restyles one tab entry from its selected flag alone, so ButtonGroup can call it for every entry
 * at each selection and repeated calls give the same look.
 */
#include "ui/framework/controls/AvatarEditorTabsButtonGroup.h"

#include "engine/GameObject.h"
#include "engine/Vector3.h"
#include "engine/ui/UIShadow.h"

namespace Ruvadi::UI::Framework
{

void AvatarEditorTabsButtonGroup::ShowEntry(const IButtonInGroup& entry, bool selected)
{
    const Style& s = m_style;
    for (const auto& handle : entry.Images())
        if (auto* image = handle.Get())
            image->SetColor(selected ? s.SelectedImageColor : s.UnselectedImageColor);
    for (const auto& handle : entry.Texts())
        if (auto* text = handle.Get())
            text->SetColor(selected ? s.SelectedTextColor : s.UnselectedTextColor);
    for (const auto& handle : entry.ButtonBgImages())
    {
        // The shadow is reached through the background's object, so a background that is gone ends
        // this pass before Owner() is used; a background without a shadow is still coloured.
        auto* background = handle.Get();
        if (background == nullptr)
            continue;
        background->SetColor(selected ? s.SelectedBgColor : s.UnselectedBgColor);
        if (auto* shadow = background->Owner().GetComponent<Engine::UIShadow>())
            shadow->SetEffectColor(selected ? s.SelectedBgShadowColor : s.UnselectedBgShadowColor);
    }
    const float scale = selected ? s.SelectedScaleFactor : s.UnselectedScaleFactor;
    // The scale is assigned, not multiplied into the old one: with a factor of 1.2, two calls in a
    // row still leave 1.2 on each axis.
    for (const auto& handle : entry.Buttons())
        if (auto* button = handle.Get())
            button->Owner().GetTransform().LocalScale = Engine::Vector3{1.0f, 1.0f, 1.0f} * scale;
}

} // namespace Ruvadi::UI::Framework
