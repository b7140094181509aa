#pragma once
// One criterion of a model's animation criteria status: the status keeps one state per kind, and a graph's
// condition asks whether the current state of its kind matches its own. Main thread only.
//
//     if (condition.IsStateValid(status.Current(kind)))
//         ...

namespace Ruvadi::Animation
{

class AnimationCriteriaState
{
public:
    virtual ~AnimationCriteriaState() = default;

    bool StateEnabled = true;

    // Whether the model's current state (null: none of this kind) satisfies this one.
    [[nodiscard]] virtual bool IsStateValid(const AnimationCriteriaState* currentState) const = 0;
    // Takes the values of a new state of the same kind; another kind or null leaves it.
    virtual void SetState(const AnimationCriteriaState* newState) = 0;
};

} // namespace Ruvadi::Animation
