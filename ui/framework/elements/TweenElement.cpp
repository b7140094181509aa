#include "ui/framework/elements/TweenElement.h"

#include "core/Format.h"
#include "core/Guard.h"
#include "core/IUpdateManager.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/UpdateFunc.h"
#include "state/api/IClockManager.h"

namespace Ruvadi::UI::Framework
{

const Core::LogGroup& TweenElement::Log()
{
    // At Warning, not Error: a sequence released by the time-out is reported, since the finish it reports did not
    // happen.
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.tween_element", Core::LogLevel::Warning);
    return s_log;
}

TweenElement::TweenElement(ElementKey key, std::string id, std::string controllerId,
                           std::function<void()> onSequenceFinished,
                           std::shared_ptr<const TweenElementData::ContextualData> contextualData)
    : BaseElement(key, std::move(id), std::move(controllerId)), _onSequenceFinished(std::move(onSequenceFinished))
{
    _data = TweenElementData(Id(), std::move(contextualData));
}

TweenElement::~TweenElement()
{
    // The watch is bound to this object; at the end of a run the locator may already be empty.
    try
    {
        if (auto* updates = Core::Singleton<Core::IUpdateManager>::Get()) // Get: the run's end may empty it first
            updates->Remove(Core::UpdateFunc::Of<&TweenElement::WatchSequence>(*this));
    }
    catch (...)
    {
        Core::LogCaught(Log(), [this] { return Core::Format("removing the sequence watch of {0}", FullId()); });
    }
}

void TweenElement::SetState(TweenElementData::SequenceState state)
{
    _data._sequenceState = state;
    TriggerUpdateImmediate();
}

void TweenElement::Setup()
{
    SetState(TweenElementData::SequenceState::SETUP);
}

void TweenElement::SetContextualData(std::shared_ptr<const TweenElementData::ContextualData> contextualData)
{
    _data._contextualData = std::move(contextualData);
    TriggerUpdateImmediate();
}

void TweenElement::StartSequence(std::function<void()> onSequenceFinished)
{
    _data._sequenceState = TweenElementData::SequenceState::START;
    _onSequenceFinished = std::move(onSequenceFinished);
    // The watch starts before the control hears of the request: a control that finishes the sequence within the
    // notification ends this watch rather than leaving one behind for a sequence already over.
    _sequenceStartTime = Core::Singleton<State::IClockManager>::Require().GetNowUtcInSeconds();
    // Adding a watch already in the frame loop (a restart, or one started from the watch's own callback) keeps
    // the one there.
    Core::Singleton<Core::IUpdateManager>::Require().Add(Core::UpdateFunc::Of<&TweenElement::WatchSequence>(*this));
    TriggerUpdateImmediate();
}

void TweenElement::StopSequence()
{
    StopWatch();
    SetState(TweenElementData::SequenceState::STOP);
}

void TweenElement::ResetSequence()
{
    StopWatch();
    SetState(TweenElementData::SequenceState::RESET);
}

void TweenElement::Dispose()
{
    StopWatch();
    UnregisterElement();
    _onSequenceFinished = nullptr;
}

void TweenElement::StopWatch()
{
    Core::Singleton<Core::IUpdateManager>::Require().Remove(Core::UpdateFunc::Of<&TweenElement::WatchSequence>(*this));
}

void TweenElement::OnInteraction()
{
    _data._sequenceState = TweenElementData::SequenceState::INIT;
    RunInteraction(
        [this]
        {
            // The watch of the finished sequence ends before the callback runs, so that a sequence the callback
            // starts keeps the watch it starts. A copy runs: the callback may replace or clear its own field.
            _sequenceStartTime = 0;
            if (const std::function<void()> finished = _onSequenceFinished)
                finished();
        });
}

Core::RepeatCall TweenElement::WatchSequence(float /*frameTime*/)
{
    if (_sequenceStartTime == 0)
        return Core::RepeatCall::Done;
    const std::uint64_t now = Core::Singleton<State::IClockManager>::Require().GetNowUtcInSeconds();
    if (_sequenceStartTime + _callbackTimeoutS >= now)
        return Core::RepeatCall::Again;
    Log().Warning("Tween sequence of {0} did not report its end within {1} seconds; it is taken as finished", FullId(),
                  _callbackTimeoutS);
    _sequenceStartTime = 0;
    if (const std::function<void()> finished = _onSequenceFinished)
        finished();
    // A sequence started by the callback is watched on by this same step (its start found the step registered).
    return _sequenceStartTime != 0 ? Core::RepeatCall::Again : Core::RepeatCall::Done;
}

} // namespace Ruvadi::UI::Framework
