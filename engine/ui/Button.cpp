/*
 * Sends left clicks and calls from code through Press, which alone decides whether the event is
 * raised.
 */
#include "engine/ui/Button.h"

#include "engine/ui/PointerEventData.h"

#include <memory>
#include <typeinfo>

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

std::shared_ptr<Component> Button::Clone() const
{
    // A derived kind inheriting this gets null, not a plain Button.
    if (typeid(*this) != typeid(Button))
        return nullptr;
    auto copy = std::make_shared<Button>();
    CopySelectableTo(*copy);
    return copy;
}

} // namespace Ruvadi::Engine
