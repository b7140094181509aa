#pragma once
// A sequence rebuilt for every play: Setup builds, Play stores the callback, builds again and plays (so it starts
// from the scene as it is then). A build is a kept, paused sequence of what the derived class adds, then a
// callback that calls the finish callback. Reset rewinds; destruction drops the callback and kills the timeline.

#include "engine/tween/SequenceHandle.h"
#include "ui/controls/tweens/AbstractTweenSequence.h"

namespace Ruvadi::UI::Controls::Tweens
{

class HeldTweenSequence : public AbstractTweenSequence
{
public:
    SequenceResult Setup() override
    {
        Build();
        return SequenceResult::Ok();
    }
    SequenceResult SetContextualData(const ContextualData& /*contextualData*/) override
    {
        return SequenceResult::Ok();
    }
    SequenceResult Play(SequenceFinished onSequenceFinished) override;
    SequenceResult Reset() override
    {
        _seq.Rewind();
        return SequenceResult::Ok();
    }

    [[nodiscard]] const Engine::SequenceHandle& Timeline() const { return _seq; }

protected:
    void OnDestroy() override;
    // Adds the timeline's content; false leaves the build empty (nothing to play, no finish).
    virtual bool AddContent(Engine::SequenceHandle& sequence) = 0;
    void Build();
    Engine::SequenceHandle& Sequence() { return _seq; }

private:
    Engine::SequenceHandle _seq;
    SequenceFinished _onSequenceFinished;
};

} // namespace Ruvadi::UI::Controls::Tweens
