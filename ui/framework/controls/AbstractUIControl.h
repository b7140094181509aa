#pragma once
// The base of the view controls whose data element holds a record of type T: UIControlBase with the binding to an
// IUIElement<T>, found through the UI manager's controller registry under the control's id. The concrete control
// reads the record through Element() in OnElementData. Main thread only.
//
//     class CountDownTimerUIControl final : public AbstractUIControl<CountDownElementData>
//     {
//         void OnElementData() override { Show(Element()->GetData().EndTime); }
//         ...
//     };
//     timer.SetId("Event_Controller.countdown");
//     timer.Register(/*registerFromList*/ false);

#include "core/Singleton.h"
#include "ui/framework/api/ElementCallback.h"
#include "ui/framework/api/IUIElement.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/controllers/UIManagerExtensions.h"
#include "ui/framework/controls/UIControlBase.h"

#include <memory>

namespace Ruvadi::UI::Framework
{

template <ElementData T> class AbstractUIControl : public UIControlBase
{
public:
    // True exactly while an element is bound, so also after Dispose.
    [[nodiscard]] bool IsRegistered() const override { return _element != nullptr; }

protected:
    AbstractUIControl() = default;

    [[nodiscard]] IUIElement<T>* Element() const { return _element.get(); }

private:
    // Compared by receiver and function, so the callback made at binding and the one made at clean-up are the same.
    [[nodiscard]] ElementCallback UpdateCallback() { return ElementCallback::Of<&AbstractUIControl::OnUpdate>(*this); }
    // Called by the element only while the control lives; afterwards the element drops the callback.
    void OnUpdate() { OnElementData(); }

    bool BindElement() override
    {
        // An element bound before keeps the callback: a re-binding moves the control without telling it.
        _element = UIManagerExtensions::GetElement<IUIElement<T>>(Core::Singleton<IUIManager>::Get(), Id());
        if (_element == nullptr)
            return false;
        _element->RegisterCallback(UpdateCallback());
        return true;
    }
    void UnbindElement() override
    {
        if (_element != nullptr)
            _element->UnRegisterCallback(UpdateCallback());
    }
    void ClearElement() override { _element = nullptr; }

    std::shared_ptr<IUIElement<T>> _element;
};

} // namespace Ruvadi::UI::Framework
