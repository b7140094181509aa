#include "ui/controls/tweens/ParallelTweensUIControl.h"

#include "engine/EngineLog.h"

#include <string>

namespace Ruvadi::UI::Controls::Tweens
{

void ParallelTweensUIControl::StartSequence()
{
    _numFinished = 0;
    PlayEveryChild();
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
