/*
 * Paints a tab's title text and icon in one colour chosen by the selected flag, skipping a part
 * that is not set.
 */
#include "ui/controls/TabButton.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Ruvadi::UI::Controls
{

void TabButton::SetTitleText(Engine::Text* text)
{
    m_titleText = Engine::MakeWeakRef(text);
}

void TabButton::SetTitleIcon(Engine::Image* icon)
{
    m_titleIcon = Engine::MakeWeakRef(icon);
}

void TabButton::SetSelected(bool selected)
{
    m_selected = selected;
    // Colours are applied only here, so new ones show from the next call.
    const Engine::Color color = selected ? m_activeTextColor : m_inactiveTextColor;
    if (auto* text = m_titleText.Get())
        (void)text->SetColor(color);
    if (auto* icon = m_titleIcon.Get())
        (void)icon->SetColor(color);
}

} // namespace Ruvadi::UI::Controls
