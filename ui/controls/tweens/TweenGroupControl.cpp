/*
 * Applies each data update of the bound element to a list of child sequences and reports one end
 * for the whole group on a stop. An update copies the element's data, passes the contextual values
 * on, then lets ActOn pick the operation. The children share one relay, so moving its generation
 * on cuts off all their callbacks at once.
 */
#include "ui/controls/tweens/TweenGroupControl.h"

#include "ui/framework/api/IUIElementInteractable.h"

namespace Ruvadi::UI::Controls::Tweens
{

void TweenGroupControl::OnNewElement()
{
    if (Element() != nullptr)
        OnElementData();
}

void TweenGroupControl::OnElementData()
{
    if (Element() == nullptr)
        return;
    _data = Element()->GetData();
    // Empty counts entries, not live children: a group whose children were all destroyed still
    // goes on to act on the state.
    if (_tweenSequences.Empty())
    {
        Log().Error("Tween UI Control exists, but has no TweenSequences");
        return;
    }
    if (_data._contextualData != nullptr)
        _tweenSequences.ForEach(m_calls, Log(), Id(), SequenceOperation::SetContextualData,
                                [&](AbstractTweenSequence& child)
                                { return child.SetContextualData(*_data._contextualData); });
    ActOn(_data._sequenceState);
}

void TweenGroupControl::Setup()
{
    _tweenSequences.ForEach(m_calls, Log(), Id(), SequenceOperation::Setup,
                            [](AbstractTweenSequence& child) { return child.Setup(); });
}

void TweenGroupControl::StopSequence()
{
    // Has to come before the stops, since a child may call its finish from inside Stop and that
    // call must already reach nothing.
    m_relay.Invalidate();
    _tweenSequences.ForEach(m_calls, Log(), Id(), SequenceOperation::Stop,
                            [](AbstractTweenSequence& child) { return child.Stop(); });
    ReportEnd();
}

void TweenGroupControl::ResetSequence()
{
    m_relay.Invalidate();
    _tweenSequences.ForEach(m_calls, Log(), Id(), SequenceOperation::Reset,
                            [](AbstractTweenSequence& child) { return child.Reset(); });
}

void TweenGroupControl::PlayChild(AbstractTweenSequence& child)
{
    m_calls.Run(Log(), Id(), SequenceOperation::Play, [&] { return child.Play(m_relay.Callback()); });
}

std::size_t TweenGroupControl::PlayEveryChild()
{
    std::size_t gone = 0;
    for (std::size_t index = 0; index < _tweenSequences.Size(); ++index)
    {
        // Each child is looked up at its own turn, so one destroyed during an earlier child's play
        // counts as gone. With three children and the second destroyed, the first and third play
        // and the result is 1.
        if (AbstractTweenSequence* child = _tweenSequences.At(index))
        {
            PlayChild(*child);
            continue;
        }
        NoteGoneChild(index);
        ++gone;
    }
    return gone;
}

void TweenGroupControl::NoteGoneChild(std::size_t index) const
{
    Log().Warning("Tween child {0} of {1} was destroyed; it has nothing to play and counts as finished", index, Id());
}

void TweenGroupControl::ReportEnd()
{
    ReportCompletion(Log(), Id(), Element() != nullptr, dynamic_cast<Framework::IUIElementInteractable<>*>(Element()));
}

} // namespace Ruvadi::UI::Controls::Tweens
