/*
 * Setup builds one held timeline, which Play runs forward and Reset runs backwards, so Setup has
 * to come before either.
 */
#include "ui/controls/tweens/AlphaTween.h"

#include "engine/tween/TweenLibrary.h"
#include "engine/tween/UiShortcuts.h"
#include "engine/ui/Image.h"
#include "ui/controls/tweens/SequenceTweens.h"

namespace Ruvadi::UI::Controls::Tweens
{

SequenceResult AlphaTween::Setup()
{
    _sequence = SequenceTweens(*this).CreateSequence().SetHeld();
    // Without an image the timeline stays empty and Setup still succeeds.
    if (_image == nullptr)
        return SequenceResult::Ok();
    _sequence.Append(Engine::GraphicFade(SequenceTweens(*this), *_image, _tweenOn ? 1.0f : 0.0f, Seconds(_duration)));
    // Reads the member when it fires, so the timeline can be built before Play supplies the
    // function.
    _sequence.AppendCallback(
        [this]
        {
            if (_onSequenceFinished)
                _onSequenceFinished();
        });
    // Keeps the fade waiting for Play.
    _sequence.Pause();
    return SequenceResult::Ok();
}

SequenceResult AlphaTween::SetContextualData(const ContextualData& /*contextualData*/)
{
    return NotImplemented("SetContextualData");
}

SequenceResult AlphaTween::Play(SequenceFinished onSequenceFinished)
{
    _onSequenceFinished = std::move(onSequenceFinished);
    _sequence.PlayForward();
    return SequenceResult::Ok();
}

SequenceResult AlphaTween::Stop()
{
    return NotImplemented("Stop");
}

SequenceResult AlphaTween::Reset()
{
    _sequence.PlayBackwards();
    return SequenceResult::Ok();
}

void AlphaTween::OnDestroy()
{
    // The callback holds this, so the timeline must not outlive the component.
    if (_sequence.IsActive())
        _sequence.Kill();
}

} // namespace Ruvadi::UI::Controls::Tweens
