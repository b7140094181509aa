/*
 * Flies a model to its slot in the roster, swaps the slot from its locked to its unlocked look and
 * then pulses it. Everything is looked up and built inside Play, so a roster index set beforehand
 * applies to the next play. Two timelines are chained: the last callback of the flight starts the
 * pulse, and the end of the pulse reports the finish. Missing parts are replaced by waits of the
 * same length or skipped, so the chain still reaches its end.
 */
#include "ui/controls/tweens/PopupModelToRosterTween.h"

#include "core/LogGroup.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/tween/ParticleSystem.h"
#include "engine/tween/TweenLibrary.h"
#include "engine/tween/TweenShortcuts.h"
#include "ui/controls/tweens/SequenceTweens.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace Ruvadi::UI::Controls::Tweens
{
namespace
{

// The child reached through the indices in turn; null as soon as one is past its list.
Engine::Transform* ChildAt(Engine::Transform* transform, std::initializer_list<std::size_t> path)
{
    for (const std::size_t index : path)
    {
        if (transform == nullptr || index >= transform->Children().size())
            return nullptr;
        transform = transform->Children()[index];
    }
    return transform;
}

} // namespace

const Core::LogGroup& PopupModelToRosterTween::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create(kLogGroup, Core::LogLevel::Error);
    return s_log;
}

SequenceResult PopupModelToRosterTween::SetContextualData(const ContextualData& contextualData)
{
    return ReadContextualValue(contextualData, RosterIndexKey, _rosterIndex);
}

void PopupModelToRosterTween::FindSlot()
{
    // Cleared first, so that an early return does not leave the slot of an earlier play in these
    // fields.
    _modelTargetPos = Engine::Vector3{};
    _targetRosterTransform = nullptr;
    _targetRosterUnlockedRect = nullptr;
    _targetRosterLockedRect = nullptr;
    // The negative case has to be caught before the cast below, which would turn -1 into a huge
    // index. An index past the last child is refused by ChildAt.
    if (rosterContent == nullptr || _rosterIndex < 0)
    {
        Log().Warning(kNoSlot);
        return;
    }
    _targetRosterTransform = ChildAt(rosterContent, {static_cast<std::size_t>(_rosterIndex)});
    if (_targetRosterTransform == nullptr)
    {
        Log().Warning(kNoSlot);
        return;
    }
    // The paths are child indices: the unlocked look is the second child of the slot's first
    // child, the locked look the second child of that first child's third child. Reordering the
    // slot's children breaks this lookup.
    Engine::Transform* unlocked = ChildAt(_targetRosterTransform, {0, 1});
    Engine::Transform* locked = ChildAt(_targetRosterTransform, {0, 2, 1});
    if (unlocked == nullptr || locked == nullptr)
    {
        Log().Warning(kNoLook);
        return;
    }
    _targetRosterUnlockedRect = &unlocked->Owner();
    _targetRosterLockedRect = &locked->Owner();
    // The slot as the roster camera shows it, at the same screen point and depth in the character camera's world.
    const Engine::Vector3 slot = _targetRosterTransform->Position();
    if (rosterCamera != nullptr && characterCamera != nullptr)
        _modelTargetPos = characterCamera->ScreenToWorldPoint(rosterCamera->WorldToScreenPoint(slot));
    else
        _modelTargetPos = slot;
    _rosterParticle =
        _targetRosterTransform->Owner().GetComponentInChildren<Engine::ParticleSystem>(Engine::IncludeInactive::No);
}

void PopupModelToRosterTween::BuildPulse()
{
    auto& library = SequenceTweens(*this);
    KillSequence(_pulseSeq);
    _pulseSeq = library.CreateSequence().SetHeld();
    // The set duration covers one direction only: 0.2 s means 0.2 s up and 0.2 s down, so three
    // pulses take 1.2 s.
    const double half = Seconds(portraitPulseDuration);
    if (_targetRosterTransform != nullptr)
    {
        const Engine::Vector3 up{portraitMaxScale, portraitMaxScale, portraitMaxScale};
        _pulseSeq.Append(Engine::Scale(library, *_targetRosterTransform, up, half));
        _pulseSeq.Append(Engine::Scale(library, *_targetRosterTransform, Engine::Vector3{1.0f, 1.0f, 1.0f}, half));
    }
    else
    {
        _pulseSeq.AppendInterval(2.0 * half);
    }
    // A count of zero or less is raised to one, so the pulse has an end and the finish can be
    // reported.
    _pulseSeq.SetLoops(numTimesToPulse < 1 ? 1 : numTimesToPulse, Engine::LoopType::Restart);
    _pulseSeq.OnComplete(
        [this]
        {
            if (_onSequenceFinished)
                _onSequenceFinished();
        });
    _pulseSeq.Pause();
}

void PopupModelToRosterTween::PlayParticle()
{
    // The component was found when Play began and may have been destroyed before this callback
    // runs.
    if (_rosterParticle != nullptr && !_rosterParticle->IsDestroyed())
        _rosterParticle->Play();
}

void PopupModelToRosterTween::BuildFlight()
{
    auto& library = SequenceTweens(*this);
    KillSequence(_mainSeq);
    _mainSeq = library.CreateSequence().SetHeld();
    if (modelParent != nullptr)
    {
        const double duration = Seconds(modelToPortraitDuration);
        _mainSeq.Append(Engine::Move(library, *modelParent, _modelTargetPos, duration));
        _mainSeq.Join(Engine::Scale(library, *modelParent, Engine::Vector3{}, duration));
        // The time counts from the start of the flight, so the model can vanish before it arrives.
        _mainSeq.InsertCallback(Seconds(positionToRemoveModelInSeconds),
                                [this]
                                {
                                    if (modelParent != nullptr)
                                        modelParent->Owner().SetActive(false);
                                });
    }
    else
    {
        _mainSeq.AppendInterval(Seconds(modelToPortraitDuration));
    }
    _mainSeq.AppendCallback(
        [this]
        {
            if (_targetRosterLockedRect != nullptr)
                _targetRosterLockedRect->SetActive(false);
            if (_targetRosterUnlockedRect != nullptr)
                _targetRosterUnlockedRect->SetActive(true);
            // Zero plays the particle together with the swap. A positive time, say 0.5, plays it
            // 0.5 s after the swap and holds the pulse back until then; a negative one plays none.
            if (rosterParticleInterruptTime == 0.0f)
                PlayParticle();
        });
    if (rosterParticleInterruptTime > 0.0f && _rosterParticle != nullptr)
    {
        _mainSeq.AppendInterval(Seconds(rosterParticleInterruptTime));
        _mainSeq.AppendCallback([this] { PlayParticle(); });
    }
    _mainSeq.AppendCallback([this] { _pulseSeq.Play(); });
    _mainSeq.Pause();
}

SequenceResult PopupModelToRosterTween::Play(SequenceFinished onSequenceFinished)
{
    _onSequenceFinished = std::move(onSequenceFinished);
    // The slot comes first because both builders read what it finds, and the pulse must exist
    // before the flight's last callback starts it.
    FindSlot();
    BuildPulse();
    BuildFlight();
    _mainSeq.Play();
    return SequenceResult::Ok();
}

SequenceResult PopupModelToRosterTween::Stop()
{
    // Only the flight is completed. Its callbacks run, so the slot is swapped and the pulse
    // starts; the finish is reported when the pulse ends.
    if (_mainSeq.IsActive())
        _mainSeq.Complete(true);
    return SequenceResult::Ok();
}

SequenceResult PopupModelToRosterTween::Reset()
{
    // Undoes the hiding and the shrinking directly, so the model is visible at full scale even
    // with no active flight to rewind.
    if (modelParent != nullptr)
    {
        modelParent->Owner().SetActive(true);
        modelParent->LocalScale = Engine::Vector3{1.0f, 1.0f, 1.0f};
    }
    if (_mainSeq.IsActive())
        _mainSeq.Rewind();
    return SequenceResult::Ok();
}

void PopupModelToRosterTween::OnDestroy()
{
    // Dropped before the timelines are killed, so nothing can be reported from here on.
    _onSequenceFinished = nullptr;
    KillSequence(_mainSeq);
    KillSequence(_pulseSeq);
}

} // namespace Ruvadi::UI::Controls::Tweens
