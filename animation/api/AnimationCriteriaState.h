#pragma once
// One state of one animation criterion kind (a combat move, an actor's idle or fidget, a map hero's id). A model's
// criteria status keeps one state per kind; a criterion lists the states it requires. Main thread only.
//
//     if (required.StateEnabled && !required.IsStateValid(status.GetCriteriaState(typeid(required))))
//         ...

#include <memory>
#include <string>

namespace Ruvadi::Animation
{

class AnimationCriteriaState
{
public:
    virtual ~AnimationCriteriaState() = default;

    // Authored; a state built in code (what callers store in a status) is not enabled. A state that is not enabled
    // places no requirement.
    bool StateEnabled = false;

    // Whether this state, taken as a requirement, is satisfied by currentState (null: none of this kind: false).
    [[nodiscard]] virtual bool IsStateValid(const AnimationCriteriaState* currentState) const = 0;
    // Takes the value of a new state of the same kind; another kind or null leaves it.
    virtual void SetState(const AnimationCriteriaState* newState) = 0;
    // A new state of the same kind with the same value: what a status stores when it is given a state it must not
    // keep (a criterion's authored state, shared by every model).
    [[nodiscard]] virtual std::unique_ptr<AnimationCriteriaState> Clone() const = 0;
    // The text form in error messages; kinds give their value.
    [[nodiscard]] virtual std::string ToString() const { return "AnimationCriteriaState"; }
};

} // namespace Ruvadi::Animation
