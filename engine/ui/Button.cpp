#include "engine/ui/Button.h"

#include "engine/ui/PointerEventData.h"

namespace Ruvadi::Engine
{

void Button::OnPointerClick(PointerEventData& data)
{
    if (data.Button == PointerButton::Left)
        Press();
}

void Button::Press()
{
    if (!IsActive() || !IsInteractable())
        return;
    m_onClick.Invoke();
}

} // namespace Ruvadi::Engine
