/*
 * Two components that prepare a paused timeline in Setup and let Play start it. The finish
 * callback is a member that the timeline reads when it gets to its last step, which is why Play
 * can supply it after the build. Play without an active timeline only stores the callback and
 * reports nothing. On destruction both drop the callback before they kill the timeline.
 */
#include "ui/controls/tweens/NonMainRewardPosSequence.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/tween/TweenLibrary.h"
#include "engine/tween/TweenShortcuts.h"
#include "ui/controls/tweens/SequenceTweens.h"

namespace Ruvadi::UI::Controls::Tweens
{

SequenceResult NonMainRewardPosSequence::Setup()
{
    auto& library = SequenceTweens(*this);
    KillSequence(_seq);
    _seq = library.CreateSequence().SetHeld();
    const std::pair<Engine::Transform*, Engine::Vector3*> moved[] = {{_scaledResultTextParent, &_resultTextOrigPos},
                                                                     {_rewardList, &_rewardListOrigPos},
                                                                     {_starList, &_starListOrigPos}};
    // Takes the places the three have at this moment as the ones Reset returns to, so Setup
    // belongs before the jumps, while they still stand at home.
    for (const auto& [transform, original] : moved)
        if (transform != nullptr)
            *original = transform->LocalPosition;
    const std::pair<Engine::Transform*, Engine::Transform*> jumps[] = {
        {_scaledResultTextParent, _resultTextSecondaryPos},
        {_rewardList, _rewardListSecondaryPos},
        {_starList, _starListSecondaryPos}};
    // Moves of zero length take no time on the timeline. A pair that lacks its object or its
    // marker is skipped, and the others still jump.
    for (const auto& [transform, marker] : jumps)
        if (transform != nullptr && marker != nullptr)
            _seq.Append(Engine::LocalMove(library, *transform, marker->LocalPosition, 0.0));
    // Appended after the jumps, so the rays and the plate come on when the panel is already
    // rearranged.
    _seq.AppendCallback([this] { SwitchObjects(true); });
    _seq.AppendCallback(
        [this]
        {
            if (_onSequenceFinished)
                _onSequenceFinished();
        });
    _seq.Pause();
    return SequenceResult::Ok();
}

SequenceResult NonMainRewardPosSequence::Play(SequenceFinished onSequenceFinished)
{
    _onSequenceFinished = std::move(onSequenceFinished);
    if (_seq.IsActive())
        _seq.Play();
    return SequenceResult::Ok();
}

SequenceResult NonMainRewardPosSequence::Reset()
{
    if (_seq.IsActive())
        _seq.Rewind();
    // Written after the rewind, so the stored places have the last word. This runs even with no
    // active timeline, so Setup must have stored them first.
    const std::pair<Engine::Transform*, Engine::Vector3> back[] = {{_scaledResultTextParent, _resultTextOrigPos},
                                                                   {_rewardList, _rewardListOrigPos},
                                                                   {_starList, _starListOrigPos}};
    for (const auto& [transform, original] : back)
        if (transform != nullptr)
            transform->LocalPosition = original;
    SwitchObjects(false);
    return SequenceResult::Ok();
}

void NonMainRewardPosSequence::SwitchObjects(bool on)
{
    for (Engine::GameObject* object : {_raysVFXSimple, _raysVFXScaled, _rewardTextPlate})
        if (object != nullptr)
            object->SetActive(on);
}

void NonMainRewardPosSequence::OnDestroy()
{
    _onSequenceFinished = nullptr;
    KillSequence(_seq);
}

SequenceResult RiftRescueShotsPanelSequence::Setup()
{
    auto& library = SequenceTweens(*this);
    KillSequence(_sequence);
    _sequence = library.CreateSequence().SetHeld();
    // If either object is missing, the timeline holds just the finish callback, and Play still
    // reports.
    if (_tweenObj != nullptr && _tweenTarget != nullptr)
        _sequence.Append(Engine::Move(library, _tweenObj->GetTransform(), _tweenTarget->GetTransform().Position(),
                                      Seconds(_duration))
                             .SetEase(_ease));
    _sequence.AppendCallback(
        [this]
        {
            if (_onComplete)
                _onComplete();
        });
    _sequence.Pause();
    return SequenceResult::Ok();
}

SequenceResult RiftRescueShotsPanelSequence::Play(SequenceFinished onSequenceFinished)
{
    _onComplete = std::move(onSequenceFinished);
    if (_sequence.IsActive())
        _sequence.Play();
    return SequenceResult::Ok();
}

SequenceResult RiftRescueShotsPanelSequence::Reset()
{
    if (_sequence.IsActive())
        _sequence.Rewind();
    return SequenceResult::Ok();
}

void RiftRescueShotsPanelSequence::OnDestroy()
{
    _onComplete = nullptr;
    KillSequence(_sequence);
}

} // namespace Ruvadi::UI::Controls::Tweens
