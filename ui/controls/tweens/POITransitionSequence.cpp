/*
 * Builds one step for the chosen transition and reports its end to whoever called Play.
 * SetContextualData picks the type and flags, Setup turns them into a new step, and Play adds its
 * callback to the list that belongs to that step. The list is shared between the component and the
 * step's completion handler, so each step answers its own callers. The calls therefore go in that
 * order: values first, then Setup, then Play.
 */
#include "ui/controls/tweens/POITransitionSequence.h"

#include "core/Format.h"
#include "core/LogGroup.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/tween/TweenLibrary.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/UiShortcuts.h"
#include "engine/ui/Image.h"
#include "ui/controls/VFXSpawner.h"
#include "ui/controls/tweens/SequenceTweens.h"

#include <utility>

namespace Ruvadi::UI::Controls::Tweens
{
namespace
{
const Core::LogGroup& s_log = Core::LogGroup::Create(POITransitionSequence::kLogGroup, Core::LogLevel::Warning);

// The local scale's y of the transform to end, over duration (Linear unless the caller sets an ease).
Engine::TweenHandle ScaleY(Engine::TweenLibrary& library, Engine::Transform& transform, float end, double duration)
{
    // Getter and setter refer to the transform instead of copying it, so the tween is valid only
    // while the transform exists; the owner's life token is handed over along with the target. The
    // scale's x and z stay as they are.
    return library
        .To<float>([&transform] { return transform.LocalScale.y; },
                   [&transform](float y) { transform.LocalScale.y = y; }, end, duration)
        .SetTarget(&transform, transform.Owner().LifeToken());
}

} // namespace

SequenceResult POITransitionSequence::SetContextualData(const ContextualData& contextualData)
{
    // The values are read into copies and stored only after all three reads succeed, so a failed
    // read leaves type, open and quick as they were.
    bool open = _open;
    bool quick = _quick;
    std::int32_t type = static_cast<std::int32_t>(_type);
    for (auto read : {ReadContextualValue(contextualData, ContextKeys::OPEN, open),
                      ReadContextualValue(contextualData, ContextKeys::QUICK, quick),
                      ReadContextualValue(contextualData, ContextKeys::TYPE, type)})
    {
        if (!read)
            return read;
    }
    _open = open;
    _quick = quick;
    // Kept as given: Setup refuses a value that names no transition.
    _type = static_cast<POISequenceAction>(type);
    return SequenceResult::Ok();
}

void POITransitionSequence::NewStep()
{
    // Each step gets a fresh list, and its completion handler holds the list itself, not the
    // component. A step that is replaced while it still runs thus keeps its own callers, and they
    // are not mixed with those of the new one.
    m_waiting = std::make_shared<std::vector<SequenceFinished>>();
    _mainSequence = SequenceTweens(*this).CreateSequence();
    _mainSequence.OnComplete(
        [waiting = m_waiting]
        {
            // Taken out first: a callback may start the next transition on this component.
            std::vector<SequenceFinished> callbacks = std::move(*waiting);
            waiting->clear();
            for (auto& callback : callbacks)
            {
                if (callback)
                    callback();
            }
        });
}

SequenceResult POITransitionSequence::Setup()
{
    switch (_type)
    {
    case POISequenceAction::None:
        NewStep();
        _mainSequence.AppendInterval(0.0);
        break;
    case POISequenceAction::Open:
        if (!HasDoorParts())
        {
            KillSequence(_mainSequence);
            return Core::Error{Core::ErrorCode::InvalidInput, "the door transition lacks its doors or markers"};
        }
        BuildDoors();
        break;
    case POISequenceAction::Punch:
    {
        // Made before the check for the transform, so that Play has a step to wait for even when
        // there is nothing to shake.
        NewStep();
        if (_shakeTransform == nullptr)
        {
            s_log.Warning("punch transition without a transform to shake; it only waits for its end");
            break;
        }
        Engine::ShakeOptions options;
        options.Strength = {PUNCH_STRENGTH, PUNCH_STRENGTH, PUNCH_STRENGTH};
        options.Vibrato = 10;
        options.Randomness = 90.0f;
        options.Snapping = false;
        options.FadeOut = true;
        _mainSequence.Append(
            Engine::ShakePosition(SequenceTweens(*this), *_shakeTransform, Seconds(UNLOCK_PAUSE_DURATION), options));
        break;
    }
    case POISequenceAction::Cut:
        // The step built before, if any, goes on as it is.
        break;
    case POISequenceAction::Curtain:
        NewStep();
        // Both colours are set again at every curtain build, so values put in these fields
        // beforehand are not used.
        _clearColor = {0.0f, 0.0f, 0.0f, 0.0f};
        _curtainColor = {0.0f, 0.0f, 0.0f, 1.0f};
        if (_curtainImage == nullptr)
        {
            s_log.Warning("curtain transition without a curtain image");
            break;
        }
        // Opening fades to clear over the pause duration (0.25 s by default), while closing goes
        // to black with no duration. The tween is not part of _mainSequence, so the time scale for
        // quick plays does not reach it.
        m_curtainTween =
            Engine::GraphicColor(SequenceTweens(*this), *_curtainImage, _open ? _clearColor : _curtainColor,
                                 _open ? Seconds(UNLOCK_PAUSE_DURATION) : 0.0);
        break;
    // Reached because SetContextualData casts any integer to the type. With the step killed and
    // the list released, a following Play reports its finish at once.
    default:
        KillSequence(_mainSequence);
        m_waiting.reset();
        return Core::Error{Core::ErrorCode::InvalidInput,
                           Core::Format("transition type {0} is out of range (0 to 4); nothing is built",
                                        static_cast<std::int32_t>(_type))};
    }
    return SequenceResult::Ok();
}

bool POITransitionSequence::HasDoorParts() const
{
    // The effect spawner and its effect are not required here; the callback that uses them checks
    // both.
    return _rtDoor != nullptr && _ltDoor != nullptr && _doorContainer != nullptr && _leftOpen != nullptr &&
           _leftClosed != nullptr && _rightOpen != nullptr && _rightClosed != nullptr && _flashImage != nullptr;
}

void POITransitionSequence::BuildDoors()
{
    const bool open = _open;
    NewStep();
    Engine::TweenLibrary& tweens = SequenceTweens(*this);
    Engine::Transform& flash = _flashImage->Owner().GetTransform();
    // Opening first moves each leaf only part of the way: with an open marker at x = 100 and the
    // default 0.37 it goes to 37. Closing uses the full 100, where the leaves already stand, so
    // this phase just passes the time.
    const float unlockFactor = open ? UNLOCK_MOVE_FACTOR : 1.0f;

    const Engine::TweenHandle rightUnlock =
        Engine::LocalMoveAxis(tweens, *_rtDoor, Engine::Axis::X, _rightOpen->LocalPosition.x * unlockFactor,
                              Seconds(UNLOCK_OPEN_DURATION))
            .SetEase(Engine::Ease::Linear);
    const Engine::TweenHandle leftUnlock =
        Engine::LocalMoveAxis(tweens, *_ltDoor, Engine::Axis::X, _leftOpen->LocalPosition.x * unlockFactor,
                              Seconds(UNLOCK_OPEN_DURATION))
            .SetEase(Engine::Ease::Linear);
    const Engine::TweenHandle flashGrow = ScaleY(tweens, flash, FLASH_SCALE, Seconds(UNLOCK_PAUSE_DURATION));
    const Engine::TweenHandle rightSlide =
        Engine::LocalMoveAxis(tweens, *_rtDoor, Engine::Axis::X, (open ? _rightOpen : _rightClosed)->LocalPosition.x,
                              Seconds(SLOW_OPEN_DURATION))
            .SetEase(Engine::Ease::Linear);
    const Engine::TweenHandle leftSlide =
        Engine::LocalMoveAxis(tweens, *_ltDoor, Engine::Axis::X, (open ? _leftOpen : _leftClosed)->LocalPosition.x,
                              Seconds(SLOW_OPEN_DURATION))
            .SetEase(Engine::Ease::Linear);
    // With the defaults the container grows from 1.1 to 2.2 on opening, and shrinks from 2 to 1.1
    // on closing.
    const float walkScale = INITIAL_SCALE * (open ? SCALE_FACTOR : 1.0f);
    const Engine::TweenHandle walkThrough =
        Engine::Scale(tweens, *_doorContainer, {walkScale, walkScale, walkScale}, Seconds(WALK_THROUGH_DURATION));

    // The start pose is written during Setup itself and not by the timeline, so building the step
    // already changes what is on screen.
    if (open)
    {
        _rtDoor->LocalPosition = _rightClosed->LocalPosition;
        _ltDoor->LocalPosition = _leftClosed->LocalPosition;
        _doorContainer->LocalScale = {INITIAL_SCALE, INITIAL_SCALE, INITIAL_SCALE};
        // Nothing precedes this callback, so the effect spawns as the step begins. Spawner and
        // effect are copied at build time; changing the fields later does not alter this step.
        _mainSequence.AppendCallback(
            [spawner = vfxSpawner, effect = _openVFX]
            {
                if (spawner != nullptr && effect != nullptr)
                    spawner->SpawnVFX(effect);
            });
    }
    else
    {
        _doorContainer->LocalScale = {SCALE_FACTOR, SCALE_FACTOR, SCALE_FACTOR};
        _rtDoor->LocalPosition = _rightOpen->LocalPosition;
        _ltDoor->LocalPosition = _leftOpen->LocalPosition;
    }
    // Closing hides the flash, yet its growth tween stays in the step and still counts towards the
    // timing.
    _flashImage->Owner().SetActive(open);
    flash.LocalScale = {1.0f, 1.0f, 1.0f};

    // The three run side by side, so the phase lasts as long as the longest: with the defaults
    // max(0.1, 0.25) = 0.25 s.
    _mainSequence.Append(rightUnlock).Join(leftUnlock).Join(flashGrow);
    _mainSequence.Append(ScaleY(tweens, flash, 0.1f, 0.0));
    _mainSequence.AppendCallback(
        [&flashObject = _flashImage->Owner(), life = _flashImage->Owner().LifeToken()]
        {
            // The step can outlive the image's object, so the reference is used only while the
            // life token is still valid.
            if (!life.expired())
                flashObject.SetActive(false);
        });
    _mainSequence.Append(rightSlide).Join(leftSlide);
    // Placed at a fixed time and not at the end of the step: with the defaults it runs from 0.35
    // to 1.35 s, inside the door slide, which runs from 0.25 to 1.5 s.
    _mainSequence.Insert(Seconds(UNLOCK_OPEN_DURATION) + Seconds(UNLOCK_PAUSE_DURATION), walkThrough);
    _mainSequence.AppendInterval(open ? 0.0 : Seconds(UNLOCK_PAUSE_DURATION));
}

SequenceResult POITransitionSequence::Play(SequenceFinished onSequenceFinished)
{
    if (!_mainSequence.IsActive() || m_waiting == nullptr)
    {
        // Nothing left to wait for: no step was built, or the one built has already run to its end.
        if (onSequenceFinished)
            onSequenceFinished();
        return SequenceResult::Ok();
    }
    // Set at each Play, so a change of _quick after Setup still counts.
    _mainSequence.SetTimeScale(_quick ? static_cast<double>(_fastTimeScale) : 1.0);
    // Several plays of the same step queue up here, and its end calls them in the order they came.
    if (onSequenceFinished)
        m_waiting->push_back(std::move(onSequenceFinished));
    _mainSequence.Play();
    return SequenceResult::Ok();
}

SequenceResult POITransitionSequence::Stop()
{
    if (_mainSequence.IsActive())
        _mainSequence.Complete(true);
    return SequenceResult::Ok();
}

SequenceResult POITransitionSequence::Reset()
{
    if (_mainSequence.IsActive())
        _mainSequence.Rewind();
    // With the step gone, Play reports at once until Setup builds another.
    KillSequence(_mainSequence);
    return SequenceResult::Ok();
}

void POITransitionSequence::OnDestroy()
{
    KillSequence(_mainSequence);
    if (m_curtainTween.IsActive())
        m_curtainTween.Kill();
    m_waiting.reset();
}

} // namespace Ruvadi::UI::Controls::Tweens
