#pragma once
// One step of the looping top-character carousel: the item at SelectedIndex comes to slot 0 and every other item
// moves to its slot in the ring (slot k is the k-th place after the selected one). The item coming from slot 1
// moves straight; an item coming from further away wraps: out to the left gutter, hidden, over to the right one,
// and in. The front item going to the last slot wraps the other way (right gutter, hidden at 0.5 D, left gutter at
// 0.6 D, shown at 0.65 D, into its slot from 0.7 D to D). Every move and scale of an item starts with the step, so
// the step lasts D; 0.25 D later every item gets its final mode (SELECTED or STANDBY) and draw order. Each item
// carries a TopCharacterContainer; items without one are skipped.
//
// Setup builds the step (a free sequence, started on its own at the next update); Play appends the finish and
// plays; Play before any build does nothing. Stop completes; Reset restarts and pauses. An item whose new slot has
// no marker gets no tween and one warning; the finish still comes.

#include "engine/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/SequenceHandle.h"
#include "ui/controls/tweens/IDynamicTweenSequence.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Ruvadi::Engine
{
class GameObject;
class Transform;
} // namespace Ruvadi::Engine

namespace Ruvadi::UI::Controls::Tweens
{

class LoopingTweenSequence final : public Engine::Component, public IDynamicTweenSequence
{
public:
    static constexpr const char* kLogGroup = "ui.tween_sequences";

    SequenceResult Setup() override;
    SequenceResult SetContextualData(const ContextualData& /*contextualData*/) override { return SequenceResult::Ok(); }
    SequenceResult Play(SequenceFinished onSequenceFinished) override;
    SequenceResult Stop() override;
    SequenceResult Reset() override;

    Core::Result<Engine::SequenceHandle> BuildSequence() override;
    [[nodiscard]] const std::vector<Engine::Transform*>& TargetList() const override { return _targetList; }
    void SetTargetList(std::vector<Engine::Transform*> targets) override { _targetList = std::move(targets); }
    [[nodiscard]] std::int32_t SelectedIndex() const override { return _selectedIndex; }
    void SetSelectedIndex(std::int32_t index) override { _selectedIndex = index; }

    float _duration = 0.0f;
    Engine::Ease _selectedElementEase = Engine::Ease::Linear;
    Engine::Ease _otherElementEase = Engine::Ease::Linear;
    std::vector<Engine::GameObject*> _leftSideSlots;
    std::vector<Engine::GameObject*> _rightSideSlots; // not read
    bool _getTargetListFromCollection = false;
    Engine::GameObject* _targetContainer = nullptr;
    Engine::Transform* _leftSideGutter = nullptr;
    Engine::Transform* _rightSideGutter = nullptr;

    [[nodiscard]] const Engine::SequenceHandle& Timeline() const { return _sequence; }

protected:
    void OnDestroy() override;

private:
    void CollectTargets();
    void SetFinalSlotModes();

    Engine::SequenceHandle _sequence;
    std::vector<Engine::Transform*> _targetList;
    std::int32_t _selectedIndex = 0;
    bool m_built = false;
    // The finish callbacks that the step built last runs after the final modes.
    std::shared_ptr<std::vector<SequenceFinished>> m_waiting;
};

} // namespace Ruvadi::UI::Controls::Tweens
