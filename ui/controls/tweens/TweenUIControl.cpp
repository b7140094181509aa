/*
 * Drives one sequence from the data of the bound element and tells that element when the play
 * ends. Init settles which sequence is used, and each update then runs contextual values,
 * requested operation and overrides in that order. A natural finish arrives through the relay and
 * a stop calls OnSequenceFinished itself, so both ends take the same path.
 */
#include "ui/controls/tweens/TweenUIControl.h"

#include "ui/framework/api/IUIElementInteractable.h"

namespace Ruvadi::UI::Controls::Tweens
{

void TweenUIControl::Init()
{
    // IsSet stays true for a sequence whose component has since been destroyed, so Init does not
    // replace it with another one.
    if (_tweenSequence.IsSet())
        return;
    for (const auto& component : Owner().Components())
        if (auto* sequence = dynamic_cast<ITweenSequence*>(component.get()))
        {
            _tweenSequence = SequenceRef<ITweenSequence>(sequence);
            return;
        }
}

void TweenUIControl::OnNewElement()
{
    if (Element() != nullptr)
        OnElementData();
}

void TweenUIControl::OnElementData()
{
    if (Element() == nullptr)
        return;
    _data = Element()->GetData();
    ITweenSequence* sequence = _tweenSequence.Get();
    if (sequence == nullptr)
    {
        Log().Error("Tween UI Control exists, but has no type TweenSequence");
        return;
    }
    // Comes before the action so that a SETUP or START in the same update already works with the
    // new values.
    if (_data._contextualData != nullptr)
        m_calls.Run(Log(), Id(), SequenceOperation::SetContextualData,
                    [&] { return sequence->SetContextualData(*_data._contextualData); });
    ActOn(_data._sequenceState);
    ReapplyOverrides();
}

void TweenUIControl::Setup()
{
    if (ITweenSequence* sequence = _tweenSequence.Get())
        m_calls.Run(Log(), Id(), SequenceOperation::Setup, [&] { return sequence->Setup(); });
}

void TweenUIControl::StartSequence()
{
    if (ITweenSequence* sequence = _tweenSequence.Get())
        m_calls.Run(Log(), Id(), SequenceOperation::Play, [&] { return sequence->Play(m_relay.Callback()); });
}

void TweenUIControl::StopSequence()
{
    // The stopped play's finish, now or later, is not a second end.
    m_relay.Invalidate();
    if (ITweenSequence* sequence = _tweenSequence.Get())
        m_calls.Run(Log(), Id(), SequenceOperation::Stop, [&] { return sequence->Stop(); });
    // Runs even when the sequence is gone or its Stop failed, so a direct StopSequence call still
    // reports the end to a bound element.
    OnSequenceFinished();
}

void TweenUIControl::ResetSequence()
{
    // A rewound play's finish is not an end either.
    m_relay.Invalidate();
    if (ITweenSequence* sequence = _tweenSequence.Get())
        m_calls.Run(Log(), Id(), SequenceOperation::Reset, [&] { return sequence->Reset(); });
}

void TweenUIControl::OnSequenceFinished()
{
    ReportCompletion(Log(), Id(), Element() != nullptr, dynamic_cast<Framework::IUIElementInteractable<>*>(Element()));
}

} // namespace Ruvadi::UI::Controls::Tweens
