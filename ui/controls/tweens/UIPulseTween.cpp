/*
 * Builds an endlessly looping timeline that fades and scales an image, and switches a shine on
 * alongside it. SetupTween creates the timeline that the play, stop and reset calls act on, so it
 * has to run first. Stopping completes the timeline and then goes through ResetTween, which also
 * puts the shine and the scale back.
 */
#include "ui/controls/tweens/UIPulseTween.h"

#include "engine/GameObject.h"
#include "engine/tween/TweenLibrary.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/UiShortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIEffect.h"
#include "engine/ui/UIShine.h"
#include "ui/controls/tweens/SequenceTweens.h"

namespace Ruvadi::UI::Controls::Tweens
{

void UIPulseTween::SetupTween()
{
    Engine::TweenLibrary& tweens = SequenceTweens(*this);
    _seq = tweens.CreateSequence().SetHeld();
    if (_pulseImage == nullptr)
        return;
    SetStartingImage();
    // Runs in every cycle; the _isShineActive test in PlayShine is what keeps the shine from
    // restarting each time.
    _seq.AppendCallback([this] { PlayShine(); });
    _seq.Join(Engine::GraphicFade(tweens, *_pulseImage, _fadeMax, Seconds(_pulseSpeed)));
    _seq.Join(Engine::Scale(tweens, _pulseImage->Owner().GetTransform(), _maxScale, Seconds(_pulseSpeed)));
    _seq.SetEase(_pulseEase);
    // The rest is part of the loop: with _pulseSpeed 0.5 and _pulseRate 1, a cycle lasts 0.5 + 1 =
    // 1.5 seconds.
    _seq.AppendInterval(Seconds(_pulseRate));
    _seq.SetLoops(-1, Engine::LoopType::Restart);
}

void UIPulseTween::PlayTween()
{
    _seq.Play();
}

void UIPulseTween::StopTween()
{
    _seq.Complete();
    ResetTween();
}

void UIPulseTween::ResetTween()
{
    _seq.Rewind();
    if (_uiShine != nullptr)
    {
        if (auto* effect = _uiShine->Owner().GetComponent<Engine::UIEffect>())
            effect->SetEnabled(true);
        _uiShine->Stop(true);
        _isShineActive = false;
        _uiShine->SetEnabled(false);
    }
    // Set after the rewind, which acts on the same scale, so that _originalScale is what remains.
    if (_pulseImage != nullptr)
        _pulseImage->Owner().GetTransform().LocalScale = _originalScale;
}

void UIPulseTween::PlayShine()
{
    if (_uiShine == nullptr || !_doShine || _isShineActive)
        return;
    // The UIEffect on the shine's object is off while the shine is on; ResetTween enables it
    // again.
    if (auto* effect = _uiShine->Owner().GetComponent<Engine::UIEffect>())
        effect->SetEnabled(false);
    _uiShine->SetEnabled(true);
    _uiShine->Play(true);
    _isShineActive = true;
}

// _pulseImage must not be null here; SetupTween returns before this call when it is.
void UIPulseTween::SetStartingImage()
{
    _pulseImage->Owner().SetActive(true);
    _pulseImage->Owner().GetTransform().LocalScale = Engine::Vector3{1.0f, 1.0f, 1.0f};
    Engine::Color color = _pulseImage->Color();
    color.a = _fadeMin;
    _pulseImage->SetColor(color);
}

} // namespace Ruvadi::UI::Controls::Tweens
