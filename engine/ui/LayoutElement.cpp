#include "engine/ui/LayoutElement.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCheck.h"

namespace Ruvadi::Engine
{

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

} // namespace Ruvadi::Engine
