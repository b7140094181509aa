#pragma once
// A looping pulse of an image: each cycle fades its alpha to _fadeMax and scales it to _maxScale over _pulseSpeed
// (the whole cycle shaped by _pulseEase), then rests _pulseRate; every cycle restarts from the start values. An
// optional shine plays once, on the first cycle after SetupTween or ResetTween. Not a sequence: the pulse
// sequence and the tutorial highlight drive it.
//
//     pulse.SetupTween();
//     pulse.PlayTween();

#include "engine/Component.h"
#include "engine/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/SequenceHandle.h"

namespace Ruvadi::Engine
{
class Image;
class UIShine;
} // namespace Ruvadi::Engine

namespace Ruvadi::UI::Controls::Tweens
{

class UIPulseTween final : public Engine::Component
{
public:
    void SetupTween();
    void PlayTween();
    void StopTween();
    void ResetTween();
    void PlayShine();

    Engine::Image* _pulseImage = nullptr;
    Engine::UIShine* _uiShine = nullptr;
    bool _doShine = true;
    Engine::Vector3 _originalScale{1.0f, 1.0f, 1.0f};
    Engine::Vector3 _maxScale{1.0f, 1.0f, 1.0f};
    float _fadeMin = 0.0f;
    float _fadeMax = 0.0f;
    Engine::Ease _pulseEase = Engine::Ease::Linear;
    float _pulseRate = 0.0f;
    float _pulseSpeed = 0.0f;

    [[nodiscard]] bool IsShineActive() const { return _isShineActive; }
    [[nodiscard]] const Engine::SequenceHandle& Timeline() const { return _seq; }

protected:
    void OnDestroy() override
    {
        if (_seq.IsActive())
            _seq.Kill();
    }

private:
    void SetStartingImage();

    bool _isShineActive = false;
    Engine::SequenceHandle _seq;
};

} // namespace Ruvadi::UI::Controls::Tweens
