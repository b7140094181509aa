/*
 * Plays the turns, moves, counters and pulses of the level-up sequences. Those derived from
 * LevelUpSequenceBase share one timeline handle and one stored callback: NewSequence replaces the
 * timeline, the subclass adds its tweens, and ReportFinish is called from a callback at the end.
 * Some build in Play and others in Setup, which decides whether Setup must come first.
 * PulseTweenSequence has no timeline here and forwards to its pulse tween.
 */
#include "ui/controls/tweens/LevelUpSequences.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/tween/TweenLibrary.h"
#include "engine/tween/TweenShortcuts.h"
#include "ui/controls/tweens/SequenceTweens.h"
#include "ui/controls/tweens/TextIntIncrementTween.h"
#include "ui/controls/tweens/UIPulseTween.h"

namespace Ruvadi::UI::Controls::Tweens
{
namespace
{

constexpr Engine::Vector3 kOne{1.0f, 1.0f, 1.0f};

} // namespace

Engine::TweenHandle RotateBy(Engine::TweenLibrary& library, Engine::Transform& transform, Engine::Vector3 by,
                             double duration)
{
    // The end angle is fixed when the tween is built, from the rotation at that moment: a y of 30
    // turned by 360 aims at 390. FullTurn is passed because such a sum can exceed one turn.
    const Engine::Vector3 from = transform.LocalRotation.EulerAngles();
    return Engine::LocalRotate(library, transform, Engine::Vector3{from.x + by.x, from.y + by.y, from.z + by.z},
                               duration, Engine::RotateMode::FullTurn);
}

SequenceResult LevelUpSequenceBase::Stop()
{
    if (_seq.IsActive())
        _seq.Complete(true);
    return SequenceResult::Ok();
}

SequenceResult LevelUpSequenceBase::Reset()
{
    // The timeline is rewound but not discarded, so it can be played again.
    if (_seq.IsActive())
        _seq.Rewind();
    return SequenceResult::Ok();
}

void LevelUpSequenceBase::OnDestroy()
{
    // Dropped before the kill, so nothing can be reported to the owner during teardown.
    _onSequenceFinished = nullptr;
    KillSequence(_seq);
}

Engine::SequenceHandle& LevelUpSequenceBase::NewSequence()
{
    // Ends the previous timeline first, so that two never drive the same objects. The returned
    // reference is _seq itself: what a caller adds through it and what AppendFinish adds land in
    // the same timeline.
    KillSequence(_seq);
    _seq = SequenceTweens(*this).CreateSequence().SetHeld();
    return _seq;
}

void LevelUpSequenceBase::AppendFinish()
{
    // Call this after the tweens are added, since the callback goes to the present end. It reads
    // the stored callback when it runs, not when it is added.
    _seq.AppendCallback([this] { ReportFinish(); });
}

void LevelUpSequenceBase::ReportFinish()
{
    if (_onSequenceFinished)
        _onSequenceFinished();
}

SequenceResult HeroLevelUpModelTweenSequence::Play(SequenceFinished onSequenceFinished)
{
    _onSequenceFinished = std::move(onSequenceFinished);
    auto& seq = NewSequence();
    if (modelParent != nullptr)
    {
        modelParent->LocalScale = kOne;
        seq.Append(RotateBy(SequenceTweens(*this), *modelParent, rotateBy, Seconds(modelRotateDuration)));
    }
    // Outside the null test, so a missing model still leads to a finish.
    AppendFinish();
    seq.Play();
    return SequenceResult::Ok();
}

SequenceResult HeroLevelUpStatsTweenSequence::Setup()
{
    auto& seq = NewSequence();
    seq.AppendCallback(
        [this]
        {
            // The counters start together and get no callback, so the finish below is reported at
            // once, without waiting for them to count up. They are separate components and may be
            // destroyed before this runs, hence the second test.
            for (TextIntIncrementTween* counter : {shieldText, healthText, attackText, defenseText, levelText})
                if (counter != nullptr && !counter->IsDestroyed())
                    (void)counter->Play(nullptr);
            ReportFinish();
        });
    seq.Pause();
    return SequenceResult::Ok();
}

SequenceResult HeroLevelUpStatsTweenSequence::Play(SequenceFinished onSequenceFinished)
{
    _onSequenceFinished = std::move(onSequenceFinished);
    // Play builds nothing here, so Setup must have made the timeline beforehand.
    if (_seq.IsActive())
        _seq.Play();
    return SequenceResult::Ok();
}

SequenceResult PlayerLevelUpUITweenSequence::Setup()
{
    auto& library = SequenceTweens(*this);
    auto& seq = NewSequence();
    // An empty first step for the joins to align with, so they start together whichever objects
    // are missing. The end is that of the longest: corners of 0.3 s and a text of 0.5 s finish at
    // 0.5 s.
    seq.AppendInterval(0.0);
    if (cornerLeft != nullptr)
        seq.Join(Engine::LocalMove(library, *cornerLeft, cornerLeftPosition, Seconds(cornerDuration)));
    if (cornerRight != nullptr)
        seq.Join(Engine::LocalMove(library, *cornerRight, cornerRightPosition, Seconds(cornerDuration)));
    if (levelText != nullptr)
        seq.Join(Engine::LocalMove(library, *levelText, levelTextPosition, Seconds(levelTextDuration)));
    seq.AppendCallback(
        [this]
        {
            // The button appears once the moves are over; Reset hides it again.
            if (closeButton != nullptr)
                closeButton->SetActive(true);
            ReportFinish();
        });
    seq.Pause();
    return SequenceResult::Ok();
}

SequenceResult PlayerLevelUpUITweenSequence::Play(SequenceFinished onSequenceFinished)
{
    // Rebuilds even if Setup ran before, which replaces that timeline and its tweens.
    _onSequenceFinished = std::move(onSequenceFinished);
    (void)Setup();
    _seq.Play();
    return SequenceResult::Ok();
}

SequenceResult PlayerLevelUpUITweenSequence::Reset()
{
    if (closeButton != nullptr)
        closeButton->SetActive(false);
    return LevelUpSequenceBase::Reset();
}

SequenceResult UnlockModelTweenSequence::Play(SequenceFinished onSequenceFinished)
{
    _onSequenceFinished = std::move(onSequenceFinished);
    auto& seq = NewSequence();
    if (modelParent == nullptr)
    {
        AppendFinish();
        seq.Play();
        return SequenceResult::Ok();
    }
    const auto& holders = modelParent->Children();
    // A model counts as present when the first child of modelParent has a child of its own.
    const bool hasModel = !holders.empty() && !holders.front()->Children().empty();
    if (hasModel && unlockEffect != nullptr)
    {
        // The resting place is saved before the model is lowered, as the tween below returns to
        // it: at y 1 with an offset of 3 it starts at -2 and rises to 1.
        _originalLocalPos = modelParent->LocalPosition;
        modelParent->LocalPosition.y -= modelStartingPosYOffset;
    }
    modelParent->LocalScale = kOne;
    auto& library = SequenceTweens(*this);
    seq.Append(
        Engine::LocalMoveAxis(library, *modelParent, Engine::Axis::Y, _originalLocalPos.y, Seconds(modelMoveDuration)));
    // Joined to the rise, so the finish waits for the longer of the two.
    seq.Join(RotateBy(library, *modelParent, rotateBy, Seconds(modelRotateDuration)));
    AppendFinish();
    seq.Play();
    return SequenceResult::Ok();
}

SequenceResult PulseTweenSequence::Setup()
{
    if (_pulseTween != nullptr)
        _pulseTween->SetupTween();
    return SequenceResult::Ok();
}

// The callback is not kept, so this sequence never reports a finish; a caller must not wait for
// one.
SequenceResult PulseTweenSequence::Play(SequenceFinished /*onSequenceFinished*/)
{
    if (_pulseTween != nullptr)
        _pulseTween->PlayTween();
    return SequenceResult::Ok();
}

SequenceResult PulseTweenSequence::Stop()
{
    if (_pulseTween != nullptr)
        _pulseTween->StopTween();
    return SequenceResult::Ok();
}

SequenceResult PulseTweenSequence::Reset()
{
    if (_pulseTween != nullptr)
        _pulseTween->ResetTween();
    return SequenceResult::Ok();
}

} // namespace Ruvadi::UI::Controls::Tweens
