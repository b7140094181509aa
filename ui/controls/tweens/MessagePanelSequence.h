#pragma once
// The panels of a message screen: the character panel and the three panels fly to their markers together, each
// over its own duration; the finish follows the longest (0.5 s with the defaults). Built when the component is
// created; Play plays what was built, so a second play needs Reset (a rewind) or Setup first. Stop completes;
// the end of the component kills the timeline.

#include "engine/tween/SequenceHandle.h"
#include "ui/controls/tweens/AbstractTweenSequence.h"
#include "ui/controls/tweens/SequenceTweens.h"

namespace Ruvadi::Engine
{
class Transform;
}

namespace Ruvadi::UI::Controls::Tweens
{

class MessagePanelSequence final : public AbstractTweenSequence
{
public:
    SequenceResult Setup() override;
    SequenceResult SetContextualData(const ContextualData& /*contextualData*/) override { return SequenceResult::Ok(); }
    SequenceResult Play(SequenceFinished onSequenceFinished) override;
    SequenceResult Stop() override
    {
        if (seq.IsActive())
            seq.Complete();
        return SequenceResult::Ok();
    }
    SequenceResult Reset() override
    {
        if (seq.IsActive())
            seq.Rewind();
        return SequenceResult::Ok();
    }

    Engine::Transform* characterPanel = nullptr;
    Engine::Transform* panel1 = nullptr;
    Engine::Transform* panel2 = nullptr;
    Engine::Transform* panel3 = nullptr;
    Engine::Transform* characterPanelTarget = nullptr;
    Engine::Transform* panel1Target = nullptr;
    Engine::Transform* panel2Target = nullptr;
    Engine::Transform* panel3Target = nullptr;
    float characterPanelDuration = 0.4f;
    float panel1Duration = 0.3f;
    float panel2Duration = 0.4f;
    float panel3Duration = 0.5f;

protected:
    void Start() override
    {
        if (!seq.IsActive())
            (void)Setup();
    }
    void OnDestroy() override { KillSequence(seq); }

private:
    SequenceFinished _onSequenceFinished;
    Engine::SequenceHandle seq;
};

} // namespace Ruvadi::UI::Controls::Tweens
