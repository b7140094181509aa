#pragma once
// The tween sequence kind of the combat interface's centred texts: it keeps a fade-out and a fade-in timeline,
// both empty, paused and kept when they complete. Play starts nothing and never reports a finish; taking per-play
// values, stopping and rewinding are not supported (each fails as not implemented and changes nothing). A
// component of the combat screen's template; main thread only.

#include "engine/tween/SequenceHandle.h"
#include "ui/controls/tweens/AbstractTweenSequence.h"

namespace Ruvadi::Combat::Presentation
{

class CombatCenterTextTweenSequence final : public UI::Controls::Tweens::AbstractTweenSequence
{
public:
    using SequenceResult = UI::Controls::Tweens::SequenceResult;

    SequenceResult Setup() override;
    SequenceResult SetContextualData(const UI::Controls::Tweens::ContextualData& contextualData) override;
    SequenceResult Play(UI::Controls::Tweens::SequenceFinished onSequenceFinished) override;
    SequenceResult Stop() override;
    SequenceResult Reset() override;

    [[nodiscard]] const Engine::SequenceHandle& FadeOutSequence() const { return _fadeOutSequence; }
    [[nodiscard]] const Engine::SequenceHandle& FadeInSequence() const { return _fadeInSequence; }

protected:
    void OnDestroy() override;
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;

private:
    Engine::SequenceHandle _fadeOutSequence;
    Engine::SequenceHandle _fadeInSequence;
};

} // namespace Ruvadi::Combat::Presentation
