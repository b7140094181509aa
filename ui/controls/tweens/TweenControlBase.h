#pragma once
// The base of the four tween controls: a control that sits on a plain scene object (no canvas camera is looked for)
// and turns each requested state of its element into one of its four operations. Main thread only.

#include "engine/GameObject.h"
#include "ui/controls/WorldUIControl.h"
#include "ui/framework/elements/TweenElement.h"

namespace Ruvadi::UI::Controls::Tweens
{

template <Framework::ElementData T> class TweenControlBase : public WorldUIControl<T>
{
public:
    virtual void Setup() = 0;
    virtual void StartSequence() = 0;
    virtual void StopSequence() = 0;
    virtual void ResetSequence() = 0;

protected:
    TweenControlBase() = default;

    // SETUP, START, STOP and RESET run their operation; INIT runs none.
    void ActOn(Framework::TweenElementData::SequenceState state)
    {
        using SequenceState = Framework::TweenElementData::SequenceState;
        switch (state)
        {
        case SequenceState::SETUP:
            Setup();
            break;
        case SequenceState::START:
            StartSequence();
            break;
        case SequenceState::STOP:
            StopSequence();
            break;
        case SequenceState::RESET:
            ResetSequence();
            break;
        case SequenceState::INIT:
            break;
        }
    }

    // The component is enabled and the object active unless an override says false.
    void ReapplyOverrides()
    {
        this->SetEnabled(!this->_shouldOverrideEnabled || this->_overrideEnableValue);
        this->Owner().SetActive(!this->_shouldOverrideSetActive || this->_overrideActiveValue);
    }
    // Stores the pair and applies it at once (the kill switch's own form keeps the state when not overriding).
    void StoreAndApplyEnabled(bool shouldOverride, bool enable)
    {
        this->_shouldOverrideEnabled = shouldOverride;
        this->_overrideEnableValue = enable;
        this->SetEnabled(!shouldOverride || enable);
    }
    void StoreAndApplyActive(bool shouldOverride, bool active)
    {
        this->_shouldOverrideSetActive = shouldOverride;
        this->_overrideActiveValue = active;
        this->Owner().SetActive(!shouldOverride || active);
    }
};

} // namespace Ruvadi::UI::Controls::Tweens
