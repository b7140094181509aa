#pragma once
// A pedestal layout: BuildSequence brings the selected target to selectedObjectSlot (its local position and scale)
// and spreads the others by their distance from it, h = (i - s) / n: to local (maxHorizontalOffset x h,
// maxVerticalOffset x |h|, maxDepthOffset x |h|) with scale 1 + |h| x maxScaleOffset, all over animationDuration.
// Setup builds nothing: an owner calls BuildSequence. The built step is a free sequence that starts on its own; Play
// reports the finish at its end whenever Play comes, and at once when there is none to wait for. Stop completes;
// Reset restarts and pauses.

#include "engine/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/SequenceHandle.h"
#include "ui/controls/tweens/IDynamicTweenSequence.h"
#include "ui/controls/tweens/StepFinish.h"

#include <cstdint>
#include <vector>

namespace Ruvadi::UI::Controls::Tweens
{

class DynamicPedestalSequence final : public Engine::Component, public IDynamicTweenSequence
{
public:
    SequenceResult Setup() override { return SequenceResult::Ok(); }
    SequenceResult SetContextualData(const ContextualData& /*contextualData*/) override { return SequenceResult::Ok(); }
    SequenceResult Play(SequenceFinished onSequenceFinished) override;
    SequenceResult Stop() override
    {
        if (_sequence.IsActive())
            _sequence.Complete();
        return SequenceResult::Ok();
    }
    SequenceResult Reset() override
    {
        if (_sequence.IsActive())
            _sequence.Restart().Pause();
        return SequenceResult::Ok();
    }

    Core::Result<Engine::SequenceHandle> BuildSequence() override;
    [[nodiscard]] const std::vector<Engine::Transform*>& TargetList() const override { return _targetList; }
    void SetTargetList(std::vector<Engine::Transform*> targets) override { _targetList = std::move(targets); }
    [[nodiscard]] std::int32_t SelectedIndex() const override { return _selectedIndex; }
    void SetSelectedIndex(std::int32_t index) override { _selectedIndex = index; }

    float maxVerticalOffset = 0.0f;
    float maxHorizontalOffset = 0.0f;
    float maxDepthOffset = 0.0f;
    bool bringSelectItemToForeground = true;
    float maxScaleOffset = 0.0f;
    float animationDuration = 0.0f;
    Engine::Transform* selectedObjectSlot = nullptr;
    Engine::Ease selectedElementEase = Engine::Ease::Linear;
    Engine::Ease otherElementEase = Engine::Ease::Linear;

protected:
    void OnDestroy() override { KillSequence(); }

private:
    void KillSequence();

    Engine::SequenceHandle _sequence;
    std::vector<Engine::Transform*> _targetList;
    std::int32_t _selectedIndex = 0;
    StepFinish m_finish;
};

} // namespace Ruvadi::UI::Controls::Tweens
