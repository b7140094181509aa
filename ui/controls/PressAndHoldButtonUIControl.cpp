/*
 * Adds a hold timer and finger events to the basic button. The pointer handlers set _buttonState
 * and report the finger event, and Update reads that state each frame to grow or shrink
 * _interactionDone, calling OnHold once the needed time is reached. While a disable message is in
 * force, _overrideAction takes the place of the finger interactions. The override also marks that
 * the original finger actions have been saved, so it is cleared only after they are put back.
 */
#include "ui/controls/PressAndHoldButtonUIControl.h"

#include "core/LogGroup.h"
#include "engine/CloneMap.h"
#include "engine/Runtime.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <memory>

namespace Ruvadi::UI::Controls
{

using Framework::ButtonStateEnum;
using Framework::InteractionType;

const Core::LogGroup& PressAndHoldButtonUIControl::HoldLog()
{
    static const Core::LogGroup& s_log =
        Core::LogGroup::Create("ui.press_hold_button_ui_control", Core::LogLevel::Error);
    return s_log;
}

void PressAndHoldButtonUIControl::OnPointerDown(Engine::PointerEventData& data)
{
    // The state is set before the finger report and the base handler, so code run by either sees
    // the button as pressed.
    _buttonState = ButtonStateEnum::Pressed;
    OnFingerDown();
    BasicButtonUIControl::OnPointerDown(data);
}

void PressAndHoldButtonUIControl::OnPointerUp(Engine::PointerEventData& data)
{
    _buttonState = ButtonStateEnum::NotPressed;
    OnFingerUp();
    BasicButtonUIControl::OnPointerUp(data);
}

void PressAndHoldButtonUIControl::OnFingerDown()
{
    Finger(InteractionType::FingerDown, "Element with id {0} is null. Could not invoke finger down action.",
           "OnFingerDown for element with id {0}");
}

void PressAndHoldButtonUIControl::OnFingerUp()
{
    Finger(InteractionType::FingerUp, "Element with id {0} is null. Could not invoke finger up action.",
           "OnFingerUp for element with id {0}");
}

void PressAndHoldButtonUIControl::Finger(InteractionType interactionType, const char* missing, const char* reported)
{
    // Without an element there is nobody to report to, and the override is not run either.
    if (BoundElement() == nullptr)
    {
        Log().Error(missing, Id());
        return;
    }
    if (_overrideAction)
    {
        Log().Trace("Button action override triggered for id {0}", Id());
        // A copy: the action may clean the control up while it runs.
        const auto action = _overrideAction;
        Guarded("Button action override", action);
        return;
    }
    Interact(interactionType);
    Log().Trace(reported, Id());
}

void PressAndHoldButtonUIControl::Update()
{
    BasicButtonUIControl::Update();
    const float frameTime = GetRuntime().DeltaTime();
    if (_buttonState == ButtonStateEnum::Pressed)
    {
        // With 1 second needed and frames of 0.25 seconds, the fill shows 0.25, 0.5 and 0.75, and
        // the fourth frame calls OnHold. A needed time of 0 completes on the first pressed frame.
        _interactionDone += frameTime;
        if (_interactionNeeded <= _interactionDone)
            OnHold();
    }
    else
        _interactionDone = std::max(0.0f, _interactionDone - _holdDecay * frameTime);
    // The second test prevents a division by zero. After OnHold the progress is 0, so this step is
    // skipped and the empty fill set there stays.
    if (_interactionDone > 0.0f && _interactionNeeded > 0.0f)
        ShowProgress(_interactionDone / _interactionNeeded);
}

void PressAndHoldButtonUIControl::OnHold()
{
    _interactionDone = 0.0f;
    ShowProgress(0.0f);
    // Ends the press, so a finger that stays down does not click again until a new pointer down.
    // The state is reset before the click, since its handler may act on this control.
    _buttonState = ButtonStateEnum::NotPressed;
    OnButtonPress();
}

void PressAndHoldButtonUIControl::ShowProgress(float fill) const
{
    if (Engine::Image* image = _holdFillImage.Get())
        image->SetFillAmount(fill);
}

void PressAndHoldButtonUIControl::OverrideButtonDisableWithMessage(const std::string& message)
{
    // The click of a completed hold shows the message too.
    BasicButtonUIControl::OverrideButtonDisableWithMessage(message);
    _origOnFingerDown = _data._actionFingerDown;
    _origOnFingerUp = _data._actionFingerUp;
    _overrideAction = MessagePopupAction(message);
    SetEnabled(true);
}

void PressAndHoldButtonUIControl::ResetButtonAction()
{
    BasicButtonUIControl::ResetButtonAction();
    // Only an override saved the finger actions; without one there is nothing to put back.
    if (_overrideAction)
    {
        _data._actionFingerDown = _origOnFingerDown;
        _data._actionFingerUp = _origOnFingerUp;
    }
    // Cleared after the test above, which reads it as the sign that actions were saved.
    _overrideAction = nullptr;
    _origOnFingerDown = nullptr;
    _origOnFingerUp = nullptr;
}

void PressAndHoldButtonUIControl::OnCleanup()
{
    // The saved actions are dropped, not put back, which also frees whatever they captured.
    BasicButtonUIControl::OnCleanup();
    _overrideAction = nullptr;
    _origOnFingerDown = nullptr;
    _origOnFingerUp = nullptr;
}

std::shared_ptr<Engine::Component> PressAndHoldButtonUIControl::Clone() const
{
    auto copy = NewCopy<PressAndHoldButtonUIControl>();
    if (copy == nullptr)
        return nullptr;
    CopyButtonControlTo(*copy);
    // Still refers to the original's image here; OnCloned swaps it for the copied one. The
    // override and the saved actions are not taken over.
    copy->_holdFillImage = _holdFillImage;
    copy->_holdDecay = _holdDecay;
    return copy;
}

void PressAndHoldButtonUIControl::OnCloned(const Engine::CloneMap& copies)
{
    BasicButtonUIControl::OnCloned(copies);
    _holdFillImage = copies.Remap(_holdFillImage);
}

Engine::Image* PressAndHoldButtonUIControl::HoldFillImage() const
{
    return _holdFillImage.Get();
}

void PressAndHoldButtonUIControl::SetHoldFillImage(Engine::Image* image)
{
    _holdFillImage = Engine::MakeWeakRef(image);
}

} // namespace Ruvadi::UI::Controls
