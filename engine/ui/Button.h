#pragma once
// A button: a selectable that raises its click event when clicked with the primary button while interactable.
// Main thread only.

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace Ruvadi::Engine
{

class Button : public Selectable, public IPointerClickHandler
{
public:
    [[nodiscard]] UiEvent<>& OnClick() { return m_onClick; }
    void OnPointerClick(PointerEventData& data) override;
    // Clicks it from code (when active and interactable).
    void Press();
    // A copy with the same selectable settings; the click listeners are the code's that added them, not copied. A kind
    // built on the button is left out unless it copies itself.
    [[nodiscard]] std::shared_ptr<Component> Clone() const override;

private:
    UiEvent<> m_onClick;
};

} // namespace Ruvadi::Engine
