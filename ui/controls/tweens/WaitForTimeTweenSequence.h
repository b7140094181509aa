#pragma once
// Waits _time seconds, then reports the finish. Stop kills the wait with completion (the finish is reported).

#include "ui/controls/tweens/HeldTweenSequence.h"
#include "ui/controls/tweens/SequenceTweens.h"

namespace Ruvadi::UI::Controls::Tweens
{

class WaitForTimeTweenSequence final : public HeldTweenSequence
{
public:
    SequenceResult Stop() override
    {
        Sequence().Kill(true);
        return SequenceResult::Ok();
    }

    float _time = 0.0f;

protected:
    bool AddContent(Engine::SequenceHandle& sequence) override
    {
        sequence.AppendInterval(Seconds(_time));
        return true;
    }
};

} // namespace Ruvadi::UI::Controls::Tweens
