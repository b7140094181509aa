#pragma once
// What a view control reports back to its data element: a click, a chosen value, a snapped item, a finished
// animation. An element that takes reports implements the form with the arguments its control sends; the element
// then runs the feature code's callback, through the tutorial gate where the element has one, between the "before"
// and "after" UI interaction triggers. Main thread only.
//
//     if (auto* list = dynamic_cast<IUIElementInteractable<int>*>(element)) list->OnInteraction(snappedIndex);

namespace Ruvadi::UI::Framework
{

template <typename... Args> class IUIElementInteractable
{
public:
    virtual ~IUIElementInteractable() = default;
    virtual void OnInteraction(Args... args) = 0;
};

} // namespace Ruvadi::UI::Framework
