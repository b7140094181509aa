#include "ui/controls/tweens/DynamicTweenUIControl.h"

#include "ui/framework/api/IUIElementInteractable.h"

namespace Ruvadi::UI::Controls::Tweens
{

const Core::LogGroup& DynamicTweenUIControl::Log() const
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create(kLogGroup, Core::LogLevel::Error);
    return s_log;
}

void DynamicTweenUIControl::Init()
{
    if (_tweenSequence.IsSet())
        return;
    for (const auto& component : Owner().Components())
        if (auto* sequence = dynamic_cast<IDynamicTweenSequence*>(component.get()))
        {
            _tweenSequence = SequenceRef<IDynamicTweenSequence>(sequence);
            return;
        }
}

void DynamicTweenUIControl::OnNewElement()
{
    // A request the control heard before a re-binding is not acted on again.
    if (Element() != nullptr)
        ProcessNewData(false);
}

void DynamicTweenUIControl::OnElementData()
{
    if (Element() == nullptr)
        return;
    _data = Element()->GetData();
    ProcessNewData(true);
}

void DynamicTweenUIControl::ProcessNewData(bool actOnState)
{
    if (_tweenSequence.Get() == nullptr)
    {
        Log().Warning("Tween UI Control exists, but has no type TweenSequence. Id: {0}", Id());
        return;
    }
    if (actOnState)
        ActOn(_data.TweenData._sequenceState);
    ReapplyOverrides();
}

void DynamicTweenUIControl::Setup()
{
    IDynamicTweenSequence* sequence = _tweenSequence.Get();
    if (sequence == nullptr)
        return;
    sequence->SetSelectedIndex(_data.SelectedIndex);
    m_calls.Run(Log(), Id(), SequenceOperation::Setup, [&] { return sequence->Setup(); });
}

void DynamicTweenUIControl::StartSequence()
{
    if (IDynamicTweenSequence* sequence = _tweenSequence.Get())
        m_calls.Run(Log(), Id(), SequenceOperation::Play, [&] { return sequence->Play(m_relay.Callback()); });
}

void DynamicTweenUIControl::StopSequence()
{
    // The stopped play's finish, now or later, is not a second end.
    m_relay.Invalidate();
    if (IDynamicTweenSequence* sequence = _tweenSequence.Get())
        m_calls.Run(Log(), Id(), SequenceOperation::Stop, [&] { return sequence->Stop(); });
    OnSequenceFinished();
}

void DynamicTweenUIControl::ResetSequence()
{
    m_relay.Invalidate();
    if (IDynamicTweenSequence* sequence = _tweenSequence.Get())
        m_calls.Run(Log(), Id(), SequenceOperation::Reset, [&] { return sequence->Reset(); });
}

void DynamicTweenUIControl::OnSequenceFinished()
{
    ReportCompletion(Log(), Id(), Element() != nullptr, dynamic_cast<Framework::IUIElementInteractable<>*>(Element()));
}

} // namespace Ruvadi::UI::Controls::Tweens
