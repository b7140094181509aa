#pragma once
// The fade of an image's or a canvas group's alpha that Setup builds: the alpha jumps to the start value at once,
// then after waitBeforeFade it fades to the amount over fadeDuration (the library's default ease) and the finish
// callback runs. Play plays what Setup built; Stop does nothing; Reset and destruction kill the timeline, so every
// play needs a Setup. Reads "fade_in", "fade_duration" and "wait_before_fade".

#include "engine/tween/SequenceHandle.h"
#include "engine/tween/TweenHandle.h"
#include "ui/controls/tweens/AbstractTweenSequence.h"

namespace Ruvadi::UI::Controls::Tweens
{

class StartValueFadeTween : public AbstractTweenSequence
{
public:
    SequenceResult Setup() override;
    SequenceResult SetContextualData(const ContextualData& contextualData) override;
    SequenceResult Play(SequenceFinished onSequenceFinished) override;
    SequenceResult Stop() override
    {
        return SequenceResult::Ok();
    }
    SequenceResult Reset() override;

    bool fadeIn = true;
    float waitBeforeFade = 0.0f;
    float fadeDuration = 0.2f;
    float fadeInStartValue = 0.0f;
    float fadeInAmount = 1.0f;
    float fadeOutStartValue = 1.0f;
    float fadeOutAmount = 0.0f;

    [[nodiscard]] const Engine::SequenceHandle& Timeline() const { return _seq; }

protected:
    void OnDestroy() override;
    // False when there is no target to fade.
    virtual bool SetAlpha(float alpha) = 0;
    virtual Engine::TweenHandle MakeFade(float alpha, double duration) = 0;

private:
    Engine::SequenceHandle _seq;
    SequenceFinished _onSequenceFinished;
};

} // namespace Ruvadi::UI::Controls::Tweens
