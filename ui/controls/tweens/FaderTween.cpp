#include "ui/controls/tweens/FaderTween.h"

#include "engine/tween/TweenLibrary.h"
#include "engine/tween/UiShortcuts.h"
#include "engine/ui/Image.h"
#include "ui/controls/tweens/SequenceTweens.h"

namespace Ruvadi::UI::Controls::Tweens
{

SequenceResult FaderTween::Setup()
{
    _mainSequence = SequenceTweens(*this).CreateSequence();
    _clearColor = Engine::Color{0.0f, 0.0f, 0.0f, 0.0f};
    _curtainColor = Engine::Color{0.0f, 0.0f, 0.0f, 1.0f};
    if (_faderImage == nullptr)
        return SequenceResult::Ok();
    if (_open)
        Engine::GraphicColor(SequenceTweens(*this), *_faderImage, _clearColor, Seconds(_fadeDuration));
    else
        Engine::GraphicColor(SequenceTweens(*this), *_faderImage, _curtainColor, 0.0);
    return SequenceResult::Ok();
}

SequenceResult FaderTween::SetContextualData(const ContextualData& contextualData)
{
    return ReadContextualValue(contextualData, ContextKeys::OPEN, _open);
    return SequenceResult::Ok();
}

SequenceResult FaderTween::Play(SequenceFinished onSequenceFinished)
{
    if (!_mainSequence.IsActive())
    {
        // The main sequence holds nothing but the finish, so once it has run its course the finish is due now.
        if (onSequenceFinished)
            onSequenceFinished();
        return SequenceResult::Ok();
    }
    if (onSequenceFinished)
        _mainSequence.AppendCallback(std::move(onSequenceFinished));
    _mainSequence.Play();
    return SequenceResult::Ok();
}

SequenceResult FaderTween::Stop()
{
    _mainSequence.Complete(true);
    return SequenceResult::Ok();
}

SequenceResult FaderTween::Reset()
{
    _mainSequence.Rewind();
    _mainSequence.Kill();
    return SequenceResult::Ok();
}

} // namespace Ruvadi::UI::Controls::Tweens
