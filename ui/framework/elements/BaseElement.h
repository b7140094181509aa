#pragma once
// The base of the data element classes: an ElementBase that holds a record of type T, which the concrete class
// writes before it asks for a notification. Made with MakeElement; main thread only.
//
//     class TextElement final : public BaseElement<TextElementData>
//     {
//     public:
//         TextElement(ElementKey key, std::string id, std::string controllerId)
//             : BaseElement(key, std::move(id), std::move(controllerId)) { TriggerUpdateDeferred(); }
//         void SetText(std::string text) { _data.Text = std::move(text); TriggerUpdateDeferred(); }
//     };
//     auto body = MakeElement<TextElement>("txt_body", "Generic_Player_Message_Controller");

#include "ui/framework/api/IUIElement.h"
#include "ui/framework/elements/ElementBase.h"

#include <string>
#include <utility>

namespace Ruvadi::UI::Framework
{

template <ElementData T> class BaseElement : public IUIElement<T>, public ElementBase
{
public:
    using Record = T;

    // A copy of the record; for a record held by reference, the element's own object.
    [[nodiscard]] ElementRecord<T> GetData() const override { return _data; }
    void RegisterCallback(ElementCallback callback) override { AddListener(std::move(callback)); }
    void UnRegisterCallback(const ElementCallback& callback) override { RemoveListener(callback); }

protected:
    BaseElement(ElementKey key, std::string id, std::string controllerId)
        : ElementBase(key, std::move(id), std::move(controllerId))
    {
    }

    // A one-shot request: the field holds `during` for one immediate notification and `after` once the operation
    // returns, also when a listener fails (the failure passes on to the caller).
    template <typename Field, typename Value> void Pulse(Field& field, Value during, Value after)
    {
        field = std::move(during);
        try
        {
            TriggerUpdateImmediate();
        }
        catch (...)
        {
            field = std::move(after);
            throw;
        }
        field = std::move(after);
    }

    ElementRecord<T> _data{}; // the default record; for one held by reference, no object yet
};

} // namespace Ruvadi::UI::Framework
