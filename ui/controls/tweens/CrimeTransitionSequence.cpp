#include "ui/controls/tweens/CrimeTransitionSequence.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/tween/TweenLibrary.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/UiShortcuts.h"
#include "engine/ui/Image.h"
#include "ui/controls/tweens/SequenceTweens.h"

namespace Ruvadi::UI::Controls::Tweens
{

SequenceResult CrimeTransitionSequence::Setup()
{
    Engine::TweenLibrary& tweens = SequenceTweens(*this);
    const double total = Seconds(DURATION);
    _mainSequence = tweens.CreateSequence();
    m_finish.Renew();
    if (_frame != nullptr)
    {
        Engine::Transform& frame = _frame->Owner().GetTransform();
        const bool toTarget = _open && _frameTarget != nullptr;
        (void)Engine::LocalMove(tweens, frame, toTarget ? _frameTarget->LocalPosition : Engine::Vector3{}, total);
        (void)Engine::Scale(tweens, frame, toTarget ? _frameTarget->LocalScale : Engine::Vector3{1.0f, 1.0f, 1.0f},
                            total);
        const double fade = static_cast<double>(_fadeDurationMultiplier) * total;
        _mainSequence.Insert(total - fade, Engine::GraphicFade(tweens, *_frame, _open ? 0.0f : 1.0f, fade));
    }
    if (_crimeTape != nullptr)
    {
        const bool toTarget = _open && _crimeTapeTarget != nullptr;
        (void)Engine::LocalMove(tweens, *_crimeTape, toTarget ? _crimeTapeTarget->LocalPosition : Engine::Vector3{},
                                static_cast<double>(_tapeTravelDurationMultiplier) * total);
    }
    // The step lasts DURATION even without a frame to fade.
    if (_mainSequence.Duration() < total)
        _mainSequence.AppendInterval(total - _mainSequence.Duration());
    _mainSequence.AppendCallback(m_finish.Runner());
    return SequenceResult::Ok();
}

SequenceResult CrimeTransitionSequence::Play(SequenceFinished onSequenceFinished)
{
    if (!_mainSequence.IsActive() || !m_finish.HasStep())
    {
        if (onSequenceFinished)
            onSequenceFinished();
        return SequenceResult::Ok();
    }
    m_finish.Add(std::move(onSequenceFinished));
    _mainSequence.Play();
    return SequenceResult::Ok();
}

} // namespace Ruvadi::UI::Controls::Tweens
