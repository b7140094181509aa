#pragma once
// A data element as a view control sees it: its record and its change listeners. T is the record type; GetData
// returns a copy, or the element's own object for a record held by reference. Main thread only.
//
//     auto text = GetElement<IUIElement<TextElementData>>(manager, "Generic_Player_Message_Controller.txt_body");
//     text->RegisterCallback(ElementCallback::Of<&TextControl::OnElementUpdated>(*this));

#include "ui/framework/api/ElementCallback.h"
#include "ui/framework/api/IElementData.h"

namespace Ruvadi::UI::Framework
{

template <ElementData T> class IUIElement
{
public:
    virtual ~IUIElement() = default;

    [[nodiscard]] virtual ElementRecord<T> GetData() const = 0;
    // Subscribes the callback once, as the last listener: one already listed moves to the end.
    virtual void RegisterCallback(ElementCallback callback) = 0;
    // Unsubscribes the callback; nothing when it is not listed.
    virtual void UnRegisterCallback(const ElementCallback& callback) = 0;
};

} // namespace Ruvadi::UI::Framework
