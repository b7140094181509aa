/*
 * Keeps two timeline handles as its only state: Setup builds both timelines, and OnDestroy kills
 * them. Play reports success without touching either one, and the operations that are not
 * supported answer through NotImplemented.
 */
#include "combat/presentation/ui/CombatCenterTextTweenSequence.h"

#include "engine/tween/TweenLibrary.h"
#include "ui/controls/tweens/SequenceTweens.h"

#include <memory>

namespace Ruvadi::Combat::Presentation
{

using UI::Controls::Tweens::ContextualData;
using UI::Controls::Tweens::KillSequence;
using UI::Controls::Tweens::SequenceFinished;
using UI::Controls::Tweens::SequenceResult;
using UI::Controls::Tweens::SequenceTweens;

SequenceResult CombatCenterTextTweenSequence::Setup()
{
    // Killing first lets Setup run again without leaving the earlier pair behind, as the handles
    // are overwritten below.
    KillSequence(_fadeOutSequence);
    KillSequence(_fadeInSequence);
    _fadeOutSequence = SequenceTweens(*this).CreateSequence().SetHeld();
    _fadeOutSequence.Pause();
    _fadeInSequence = SequenceTweens(*this).CreateSequence().SetHeld();
    _fadeInSequence.Pause();
    return SequenceResult::Ok();
}

SequenceResult CombatCenterTextTweenSequence::SetContextualData(const ContextualData& /*contextualData*/)
{
    return NotImplemented("SetContextualData");
}

SequenceResult CombatCenterTextTweenSequence::Play(SequenceFinished /*onSequenceFinished*/)
{
    return SequenceResult::Ok();
}

SequenceResult CombatCenterTextTweenSequence::Stop()
{
    return NotImplemented("Stop");
}

SequenceResult CombatCenterTextTweenSequence::Reset()
{
    return NotImplemented("Reset");
}

void CombatCenterTextTweenSequence::OnDestroy()
{
    KillSequence(_fadeOutSequence);
    KillSequence(_fadeInSequence);
}

std::shared_ptr<Engine::Component> CombatCenterTextTweenSequence::Clone() const
{
    // The copy is built fresh and shares no timeline with this one, so it needs its own Setup
    // before its handles refer to anything.
    return std::make_shared<CombatCenterTextTweenSequence>();
}

} // namespace Ruvadi::Combat::Presentation
