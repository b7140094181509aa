/*
 * Turns a row of buttons by one step and animates them to their new places. Play moves the index
 * first, then reads the buttons anew and builds one timeline in which the moves, turns and
 * scalings run side by side, with the finish callback at its end. The index outlives the timeline
 * and carries the selection from one Play to the next.
 */
#include "ui/controls/tweens/IncidentCharacterScrollSequence.h"

#include "core/LogGroup.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/tween/TweenLibrary.h"
#include "engine/tween/TweenShortcuts.h"
#include "ui/controls/tweens/SequenceTweens.h"

#include <algorithm>

namespace Ruvadi::UI::Controls::Tweens
{
namespace
{
const Core::LogGroup& s_log =
    Core::LogGroup::Create(IncidentCharacterScrollSequence::kLogGroup, Core::LogLevel::Warning);

Engine::Vector3 Times(Engine::Vector3 v, float f)
{
    return {v.x * f, v.y * f, v.z * f};
}

} // namespace

void IncidentCharacterScrollSequence::Awake()
{
    (void)SequenceTweens(*this).Init();
}

void IncidentCharacterScrollSequence::Cycle()
{
    // An index left outside the row (by a back scroll over an empty list) comes back in at the first turn.
    const int count = static_cast<int>(buttons.size());
    // With 4 buttons, a back step takes 2 to 1 and 0 to 3, and a stray 6 to 3; a forward step
    // takes 1 to 2 and 3 to 0, and a stray -1 to 0. With no buttons, back gives -1 and forward
    // gives 0.
    if (m_step < 0)
        _currentIndex = _currentIndex <= 0 || _currentIndex > count ? count - 1 : _currentIndex - 1;
    else
        _currentIndex = _currentIndex < 0 || _currentIndex + 1 >= count ? 0 : _currentIndex + 1;
}

SequenceResult IncidentCharacterScrollSequence::Play(SequenceFinished onSequenceFinished)
{
    // Runs before the list is rebuilt, so it wraps on the count from the previous build;
    // BuildSequence therefore checks the index again against the new count.
    Cycle();
    BuildSequence(std::move(onSequenceFinished));
    _seq.Play();
    return SequenceResult::Ok();
}

void IncidentCharacterScrollSequence::BuildSequence(SequenceFinished onSequenceFinished)
{
    buttons.clear();
    const Engine::Transform* parent = Owner().GetTransform().Parent();
    const Engine::Transform* content = parent != nullptr ? parent->Find("Content") : nullptr;
    if (content != nullptr)
        buttons = content->Children();
    else
        s_log.Warning("hero scroll {0}: no \"Content\" beside it; no button moves", Owner().Name());

    KillSequence(_seq);
    Engine::TweenLibrary& tweens = SequenceTweens(*this);
    _seq = tweens.CreateSequence();
    const double duration = Seconds(animationDuration);
    const int count = static_cast<int>(buttons.size());
    // Guards the indexing below: the children may have become fewer since Cycle chose the index.
    const bool current = _currentIndex >= 0 && _currentIndex < count;
    if (!current && count > 0)
        s_log.Warning("hero scroll {0}: index {1} names none of the {2} buttons; none comes to the front",
                      Owner().Name(), _currentIndex, count);
    if (current && centerLocation != nullptr)
    {
        Engine::Transform& front = *buttons[static_cast<std::size_t>(_currentIndex)];
        _seq.Append(Engine::Move(tweens, front, centerLocation->Position(), duration));
        // Join starts the turn together with the move; a second Append would run it afterwards.
        _seq.Join(Engine::Rotate(tweens, front, centerLocation->Rotation().EulerAngles(), duration));
    }
    if (centerLocation != nullptr && maxPositiveOffset != nullptr)
    {
        const Engine::Vector3 p = maxPositiveOffset->Position();
        const Engine::Vector3 e = maxPositiveOffset->Rotation().EulerAngles();
        const Engine::Vector3 nearScale = centerLocation->LocalScale;
        const Engine::Vector3 farScale = maxPositiveOffset->LocalScale;
        for (int i = 0; i < count; ++i)
        {
            if (i == _currentIndex)
                continue;
            Engine::Transform& button = *buttons[static_cast<std::size_t>(i)];
            // The integer division gives 0 for an index inside the row, so f is then simply i:
            // with index 2 of 4, buttons 0, 1 and 3 get f 0, 1 and 3, and position factors 0, -1
            // and 3. If the row shrank and index 5 meets 4 buttons, 5 / 4 = 1 and button 0 gets f
            // -1.
            const int f = i - (count > 0 ? _currentIndex / count : 0);
            const float side = i < _currentIndex ? -1.0f : 1.0f;
            _seq.Join(Engine::LocalMove(tweens, button, Times(p, side * static_cast<float>(f)), duration));
            _seq.Join(Engine::LocalRotate(tweens, button, Times(e, side * static_cast<float>(f)), duration));
            // As f is a whole number, t is either 0, the centre's scale, or 1, the far scale.
            const float t = f < 0 ? 0.0f : std::min(static_cast<float>(f), 1.0f);
            const Engine::Vector3 scale{nearScale.x + t * (farScale.x - nearScale.x),
                                        nearScale.y + t * (farScale.y - nearScale.y),
                                        nearScale.z + t * (farScale.z - nearScale.z)};
            _seq.Join(Engine::Scale(tweens, button, scale, duration));
        }
    }
    // The callback moves into the timeline itself, so a rebuilt timeline cannot call the one given
    // to an earlier Play.
    _seq.AppendCallback(
        [callback = std::move(onSequenceFinished)]
        {
            if (callback)
                callback();
        });
}

} // namespace Ruvadi::UI::Controls::Tweens
