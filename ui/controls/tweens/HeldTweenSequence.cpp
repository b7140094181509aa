#include "ui/controls/tweens/HeldTweenSequence.h"

#include "engine/tween/TweenLibrary.h"
#include "ui/controls/tweens/SequenceTweens.h"

namespace Ruvadi::UI::Controls::Tweens
{

void HeldTweenSequence::Build()
{
    _seq = SequenceTweens(*this).CreateSequence().SetHeld();
    if (!AddContent(_seq))
        return;
    _seq.AppendCallback(
        [this]
        {
            if (_onSequenceFinished)
                _onSequenceFinished();
        });
    _seq.Pause();
}

SequenceResult HeldTweenSequence::Play(SequenceFinished onSequenceFinished)
{
    _onSequenceFinished = std::move(onSequenceFinished);
    Build();
    _seq.Play();
    return SequenceResult::Ok();
}

void HeldTweenSequence::OnDestroy()
{
    _onSequenceFinished = nullptr;
    // A reset may have killed it already; a kill through the old handle would only warn.
    KillSequence(_seq);
}

} // namespace Ruvadi::UI::Controls::Tweens
