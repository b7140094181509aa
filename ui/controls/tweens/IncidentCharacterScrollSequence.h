#pragma once
// The two scrolls of the incident hero selection: each Play turns the row of hero buttons one step (back or
// forward, cycling over the button count), rebuilds the button list from the children of the object named
// "Content" under the sequence's parent, brings the current button to centerLocation (position, rotation) and
// spreads the others by their index f: those before the current one to local -(P x f) and -(E x f), the others to
// P x f and E x f (P and E maxPositiveOffset's world position and Euler angles), scaled from centerLocation's local
// scale toward maxPositiveOffset's by the smaller of f and 1 (0 for a negative f); then the finish. A current index
// that names no button (a back scroll over an empty list gives -1) moves no button to the front, with one
// warning; the others still move and the finish still comes. Stop completes with the finish; Reset is not
// supported; the end of the component kills the timeline.

#include "engine/tween/SequenceHandle.h"
#include "ui/controls/tweens/AbstractTweenSequence.h"
#include "ui/controls/tweens/SequenceTweens.h"

#include <vector>

namespace Ruvadi::Engine
{
class Transform;
}

namespace Ruvadi::UI::Controls::Tweens
{

class IncidentCharacterScrollSequence : public AbstractTweenSequence
{
public:
    static constexpr const char* kLogGroup = "ui.tween_sequences";

    SequenceResult Setup() override { return SequenceResult::Ok(); }
    SequenceResult SetContextualData(const ContextualData& /*contextualData*/) override { return SequenceResult::Ok(); }
    SequenceResult Play(SequenceFinished onSequenceFinished) override;
    SequenceResult Stop() override
    {
        if (_seq.IsActive())
            _seq.Complete(true);
        return SequenceResult::Ok();
    }
    SequenceResult Reset() override { return NotImplemented("Reset"); }

    float animationDuration = 0.0f;
    Engine::Transform* centerLocation = nullptr;
    Engine::Transform* maxPositiveOffset = nullptr;
    std::vector<Engine::Transform*> buttons;
    int _currentIndex = 0;

    [[nodiscard]] const Engine::SequenceHandle& Timeline() const { return _seq; }

protected:
    explicit IncidentCharacterScrollSequence(int step) : m_step(step) {}
    void Awake() override;
    void OnDestroy() override { KillSequence(_seq); }

private:
    void Cycle();
    void BuildSequence(SequenceFinished onSequenceFinished);

    int m_step;
    Engine::SequenceHandle _seq;
};

class IncidentCharacterScrollBackSequence final : public IncidentCharacterScrollSequence
{
public:
    IncidentCharacterScrollBackSequence() : IncidentCharacterScrollSequence(-1) {}
};

class IncidentCharacterScrollForwardSequence final : public IncidentCharacterScrollSequence
{
public:
    IncidentCharacterScrollForwardSequence() : IncidentCharacterScrollSequence(1) {}
};

} // namespace Ruvadi::UI::Controls::Tweens
