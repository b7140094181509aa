#include "ui/controls/tweens/ParallelTweensUIControl.h"

#include "engine/EngineLog.h"

#include <string>

namespace Ruvadi::UI::Controls::Tweens
{

void ParallelTweensUIControl::StartSequence()
{
    // The count starts again: a finish of an earlier play would count towards this one.
    ForgetEarlierPlays();
    _numFinished = 0;
    // A child destroyed before the play never calls back: it counts as finished, so the group still ends.
    const std::size_t gone = PlayEveryChild();
    for (std::size_t index = 0; index < gone; ++index)
        OnSequenceFinished();
}

void ParallelTweensUIControl::OnSequenceFinished()
{
    ++_numFinished;
    Engine::EngineLog::Write(Engine::LogType::Log, std::to_string(_numFinished));
    // A count past the number of children reports nothing.
    if (_numFinished != static_cast<std::int32_t>(_tweenSequences.Size()))
        return;
    Engine::EngineLog::Write(Engine::LogType::Log, std::string("all finished ") + Owner().Name());
    OnAllSequencesFinished();
}

} // namespace Ruvadi::UI::Controls::Tweens
