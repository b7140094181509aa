/*
 * Plays a toast as four slides inside one master timeline: content in, buttons in, content out,
 * buttons out. Play stores the callback and calls Setup, which kills the earlier timeline, checks
 * the config, builds the slides and inserts them at times worked out from the config. The finish
 * hangs on the last slide, so a killed timeline does not report it. A build that cannot be
 * completed ends in Refuse, which logs the reason and returns it as a failure.
 */
#include "ui/controls/tweens/ToastTweener.h"

#include "core/ErrorCode.h"
#include "core/LogGroup.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/tween/TweenLibrary.h"
#include "engine/tween/TweenShortcuts.h"
#include "ui/controls/tweens/SequenceTweens.h"

#include <utility>

namespace Ruvadi::UI::Controls::Tweens
{
const Core::LogGroup& ToastTweener::Log()
{
    // The group is created on the first call and shared by all tweeners after that.
    static const Core::LogGroup& s_log = Core::LogGroup::Create(kLogGroup, Core::LogLevel::Error);
    return s_log;
}

SequenceResult ToastTweener::Refuse(const std::string& why) const
{
    // The same text goes to the log and into the result, so it is logged before it is moved away.
    std::string message = "Toast tweener on " + Owner().Name() + " " + why + "; nothing to play";
    Log().Error("{0}", message);
    return SequenceResult::Fail(Core::ErrorCode::NotFound, std::move(message));
}

Engine::TweenLibrary& ToastTweener::Tweens() const
{
    return SequenceTweens(*this);
}

void ToastTweener::Awake()
{
    Tweens().Init();
}

void ToastTweener::SetContentGroup(Engine::GameObject* group, Engine::GameObject* sourcePosition,
                                   Engine::GameObject* targetPosition)
{
    _contentGroup = group;
    _contentGroupSourcePosition = sourcePosition;
    _contentGroupTargetPosition = targetPosition;
}

void ToastTweener::SetButtonGroup(Engine::GameObject* group, Engine::GameObject* sourcePosition,
                                  Engine::GameObject* targetPosition)
{
    _buttonGroup = group;
    _buttonGroupSourcePosition = sourcePosition;
    _buttonGroupTargetPosition = targetPosition;
}

// The config is dereferenced without a check here, so a caller must have made sure that it is set,
// as Setup does. The marker's local position is read when the slide is built, so panel and marker
// positions should be given relative to matching parents.
std::optional<Engine::SequenceHandle> ToastTweener::Slide(const Engine::ObjectRef& panel,
                                                          const Engine::ObjectRef& marker, Engine::Ease ease)
{
    Engine::GameObject* panelObject = panel.Get();
    Engine::GameObject* markerObject = marker.Get();
    if (panelObject == nullptr || markerObject == nullptr)
        return std::nullopt;
    Engine::TweenLibrary& tweens = Tweens();
    auto slide = Engine::LocalMove(tweens, panelObject->GetTransform(), markerObject->GetTransform().LocalPosition,
                                   Seconds(_config->ToastSlideTimeS));
    slide.SetEase(ease);
    auto sequence = tweens.CreateSequence().SetHeld();
    sequence.Append(slide);
    return sequence;
}

SequenceResult ToastTweener::Setup()
{
    // One timeline at a time on the panels: whatever an earlier play left running goes, without its finish.
    Kill();
    if (!_config)
        return Refuse("has no toasts config");
    const Controls::Tweens::ToastsConfig& config = *_config;
    auto contentEntrance = Slide(_contentGroup, _contentGroupTargetPosition, config.ToastAnimationEntranceEase);
    auto buttonEntrance = Slide(_buttonGroup, _buttonGroupTargetPosition, config.ToastAnimationEntranceEase);
    auto contentExit = Slide(_contentGroup, _contentGroupSourcePosition, config.ToastAnimationExitEase);
    auto buttonExit = Slide(_buttonGroup, _buttonGroupSourcePosition, config.ToastAnimationExitEase);
    // All four slides are attempted before this check, so some may exist when another is missing.
    // If only the buttons' source marker is gone, the other three were built and are killed here,
    // as no member holds them yet.
    if (!contentEntrance || !buttonEntrance || !contentExit || !buttonExit)
    {
        for (auto* sequence : {&contentEntrance, &buttonEntrance, &contentExit, &buttonExit})
        {
            if (*sequence)
                (*sequence)->Kill();
        }
        return Refuse("is missing a panel or a marker");
    }
    // The button exit starts last and all slides have the same length, so its end is the end of
    // the whole toast.
    buttonExit->AppendCallback([this] { Finish(); });

    const double delay = Seconds(config.ToastElementDelayTimeS);
    const double length = Seconds(config.ToastDisplayLengthS);
    _contentEntrance = *contentEntrance;
    _buttonEntrance = *buttonEntrance;
    _contentExit = *contentExit;
    _buttonExit = *buttonExit;
    _masterSequence = Tweens().CreateSequence().SetHeld();
    // With a delay of 0.25 s, a display length of 3 s and a slide time of 0.5 s, the slides start
    // at 0, 0.25, 3.25 and 3.5 s, and the finish comes at 4 s. The display length is counted from
    // the start of the button entrance, not from its end.
    _masterSequence.Insert(0.0, _contentEntrance)
        .Insert(delay, _buttonEntrance)
        .Insert(delay + length, _contentExit)
        .Insert(delay + length + delay, _buttonExit);
    return SequenceResult::Ok();
}

SequenceResult ToastTweener::Play(SequenceFinished onSequenceFinished)
{
    // The new callback replaces the old one before Setup kills the earlier timeline, so the
    // replaced callback is not run. If the build fails, the new one is kept but no timeline is
    // there to call it.
    _onSequenceFinished = std::move(onSequenceFinished);
    SequenceResult built = Setup();
    if (!built)
        return built;
    _masterSequence.Play();
    return SequenceResult::Ok();
}

SequenceResult ToastTweener::Stop()
{
    Kill();
    return SequenceResult::Ok();
}

SequenceResult ToastTweener::Reset()
{
    Kill();
    return SequenceResult::Ok();
}

void ToastTweener::Kill()
{
    // The master first: its children go with it, and the handles left over are cleared without a call.
    KillSequence(_masterSequence);
    KillSequence(_contentEntrance);
    KillSequence(_contentExit);
    KillSequence(_buttonEntrance);
    KillSequence(_buttonExit);
}

bool ToastTweener::IsPlaying() const
{
    return _masterSequence.IsPlaying();
}

void ToastTweener::Finish() const
{
    if (_onSequenceFinished)
        _onSequenceFinished();
}

} // namespace Ruvadi::UI::Controls::Tweens
