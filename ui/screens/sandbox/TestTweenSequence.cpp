/*
 * Runs a two-step timeline, a move and then a scale, through one sequence handle that Setup builds
 * and Play, Stop and Reset steer. Setup kills the previous sequence before it builds anew, and
 * m_built tells the other methods whether there is a timeline to work on. Play stores the finish
 * action, and the timeline's last callback looks it up only when it fires.
 */
#include "ui/screens/sandbox/TestTweenSequence.h"

#include "engine/Transform.h"
#include "engine/tween/TweenLibrary.h"
#include "engine/tween/TweenShortcuts.h"
#include "ui/controls/tweens/SequenceTweens.h"

#include <utility>

namespace Ruvadi::UI::Screens::Sandbox
{

using Controls::Tweens::SequenceResult;

void TestTweenSequence::Awake()
{
    Controls::Tweens::SequenceTweens(*this).Init();
    if (objectToTween1 != nullptr)
        _origPosition1 = objectToTween1->LocalPosition;
    // Objects given after creation are set up by the next Setup.
    (void)Setup();
}

SequenceResult TestTweenSequence::Setup()
{
    if (objectToTween1 == nullptr || objectToTween2 == nullptr)
        return SequenceResult::Fail(Core::ErrorCode::InvalidInput,
                                    "TestTweenSequence needs both objects to tween before it is set up");
    auto& tweens = Controls::Tweens::SequenceTweens(*this);
    Controls::Tweens::KillSequence(seq);
    // Only the first position seen is kept, so a repeated Setup does not change where Reset puts
    // the first object.
    if (!_origPosition1)
        _origPosition1 = objectToTween1->LocalPosition;
    m_scaleStart2 = objectToTween2->LocalScale;
    const double duration = Controls::Tweens::Seconds(tweenDuration);
    // The target is absolute and worked out now: a local y of 100 gives -155.
    tween1 = Engine::LocalMoveAxis(tweens, *objectToTween1, Engine::Axis::Y,
                                   objectToTween1->LocalPosition.y - kMoveDown, duration);
    tween2 = Engine::Scale(tweens, *objectToTween2, Engine::Vector3{2.0F, 2.0F, 2.0F}, duration);
    seq = tweens.CreateSequence().SetHeld();
    seq.Append(tween1)
        .AppendInterval(Controls::Tweens::Seconds(timeBetweenTweens))
        .Append(tween2)
        .AppendCallback(
            [this]
            {
                if (_onSequenceFinished)
                    _onSequenceFinished();
            });
    seq.Pause();
    m_built = true;
    return SequenceResult::Ok();
}

SequenceResult TestTweenSequence::SetContextualData(const Controls::Tweens::ContextualData& /*contextualData*/)
{
    return SequenceResult::Ok();
}

SequenceResult TestTweenSequence::Play(Controls::Tweens::SequenceFinished onSequenceFinished)
{
    _onSequenceFinished = std::move(onSequenceFinished);
    if (!m_built)
        return SequenceResult::Fail(Core::ErrorCode::InvalidInput, "TestTweenSequence was played before its setup");
    // A sequence that already ran (or was stopped) plays again from its start.
    if (seq.IsComplete())
        seq.Restart();
    else
        seq.Play();
    return SequenceResult::Ok();
}

SequenceResult TestTweenSequence::Stop()
{
    // Before a successful Setup there is nothing to complete, and Stop still answers Ok.
    if (m_built)
        seq.Complete(true);
    return SequenceResult::Ok();
}

SequenceResult TestTweenSequence::Reset()
{
    if (!m_built)
        return SequenceResult::Ok();
    // m_built implies that _origPosition1 holds a value, since Setup fills it before it sets the
    // flag.
    objectToTween1->LocalPosition = *_origPosition1;
    objectToTween2->LocalScale = m_scaleStart2;
    return SequenceResult::Ok();
}

void TestTweenSequence::OnDestroy()
{
    // The action is dropped before the kill, so the callback would find nothing to call. The kill
    // itself matters because that callback captures this.
    _onSequenceFinished = nullptr;
    Controls::Tweens::KillSequence(seq);
    m_built = false;
}

} // namespace Ruvadi::UI::Screens::Sandbox
