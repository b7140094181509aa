/*
 * Settings change through a check for finite numbers or directly, and a change marks the element's
 * rect so that the layout above it is computed again. Enabling, disabling and reparenting take the
 * same path through SetDirty, and getters hand the stored values to whoever lays out.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCheck.h"

namespace Ruvadi::Engine
{

// True means the value was accepted, even when it equals the old one and no rebuild is marked.
bool LayoutElement::Set(std::string_view field, float& slot, float value)
{
    if (!AcceptFinite(*this, "layout element", field, {value}))
        return false;
    if (slot != value)
    {
        slot = value;
        SetDirty();
    }
    return true;
}

void LayoutElement::SetLayoutPriority(int priority)
{
    m_layoutPriority = priority;
    SetDirty();
}

void LayoutElement::SetIgnoreLayout(bool ignore)
{
    m_ignoreLayout = ignore;
    SetDirty();
}

void LayoutElement::OnTransformParentChanged()
{
    UIBehaviour::OnTransformParentChanged();
    SetDirty();
}

void LayoutElement::SetDirty()
{
    // Also when disabled: the parent must lay out without it. The element's own rect leads the walk up.
    if (IsDestroyed())
        return;
    if (RectTransform* rect = GetRectTransform())
        LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

std::shared_ptr<Component> LayoutElement::Clone() const
{
    // Fields are written directly, not through the setters, so copying marks no layout.
    auto copy = std::make_shared<LayoutElement>();
    copy->m_minWidth = m_minWidth;
    copy->m_minHeight = m_minHeight;
    copy->m_preferredWidth = m_preferredWidth;
    copy->m_preferredHeight = m_preferredHeight;
    copy->m_flexibleWidth = m_flexibleWidth;
    copy->m_flexibleHeight = m_flexibleHeight;
    copy->m_layoutPriority = m_layoutPriority;
    copy->m_ignoreLayout = m_ignoreLayout;
    return copy;
}

} // namespace Ruvadi::Engine
