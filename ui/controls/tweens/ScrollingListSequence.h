#pragma once
// Scrolls a list to a row: Play jumps the scroll view to the top and, when "scroll_index" is above
// indexThresholdToScroll, tweens the vertical normalised position to 1 - posOffset - s / n (s the row's sibling
// index, n the content's child count) over scrollDuration, or at once with "force_jump"; after
// waitTimeAfterScroll the finish is reported. An index that names no child of the content scrolls nothing, with a
// warning, and the finish still comes after the wait. Stop completes with callbacks; Reset rewinds.

#include "engine/tween/SequenceHandle.h"
#include "ui/controls/tweens/AbstractTweenSequence.h"

#include <cstdint>

namespace Ruvadi::Engine
{
class ScrollRect;
}

namespace Ruvadi::UI::Controls::Tweens
{

class ScrollingListSequence final : public AbstractTweenSequence
{
public:
    static constexpr const char* kLogGroup = "ui.tween_sequences";

    SequenceResult Setup() override { return SequenceResult::Ok(); }
    SequenceResult SetContextualData(const ContextualData& contextualData) override;
    SequenceResult Play(SequenceFinished onSequenceFinished) override;
    SequenceResult Stop() override
    {
        _seq.Complete(true);
        return SequenceResult::Ok();
    }
    SequenceResult Reset() override
    {
        _seq.Rewind();
        return SequenceResult::Ok();
    }

    Engine::ScrollRect* scrollRect = nullptr;
    float posOffset = 0.0f;
    float scrollDuration = 1.0f;
    float waitTimeAfterScroll = 0.5f;
    int indexThresholdToScroll = 3;

    [[nodiscard]] const Engine::SequenceHandle& Timeline() const { return _seq; }

protected:
    // A scroll that has run its course is gone already: only one still there is killed.
    void OnDestroy() override
    {
        if (_seq.IsActive())
            _seq.Kill();
    }

private:
    std::int32_t _scrollIndex = 0;
    bool _forceJump = false;
    Engine::SequenceHandle _seq;
    SequenceFinished _onSequenceFinished;
};

} // namespace Ruvadi::UI::Controls::Tweens
