#pragma once
// An animation criterion (authored, shared by every model): the states a model's status must hold for the
// priority entries listed under it to apply. Concrete kinds build their list of states once, in a fixed order.
// Never changed at run time. Main thread only.
//
//     if (criteria.IsCriteriaMet(query))
//         ...

#include "animation/api/AnimationCriteriaState.h"
#include "engine/DataAsset.h"

#include <typeindex>
#include <typeinfo>
#include <vector>

namespace Ruvadi::Animation
{

class AbstractAnimationCriteria : public Engine::DataAsset
{
public:
    using DataAsset::DataAsset;

    // The criterion's states, in the kind's fixed order; non-null.
    [[nodiscard]] virtual const std::vector<const AnimationCriteriaState*>& GetAllCriteriaStates() const = 0;

    // The query form: for each of this criterion's states, the query's state of the same kind; a requirement
    // holds unless both are enabled and this state is not satisfied by the query's. A requirement is thus dropped
    // when either side has it disabled, and when the query has no state of that kind.
    [[nodiscard]] virtual bool IsCriteriaMet(const AbstractAnimationCriteria& animationCriteria) const
    {
        for (const AnimationCriteriaState* state : GetAllCriteriaStates())
        {
            const AnimationCriteriaState* queried = animationCriteria.GetCriteriaState(typeid(*state));
            if (queried == nullptr)
                continue;
            if (state->StateEnabled && queried->StateEnabled && !state->IsStateValid(queried))
                return false;
        }
        return true;
    }

    // The first state whose concrete type is exactly kind, or null.
    [[nodiscard]] virtual const AnimationCriteriaState* GetCriteriaState(std::type_index kind) const
    {
        for (const AnimationCriteriaState* state : GetAllCriteriaStates())
            if (std::type_index(typeid(*state)) == kind)
                return state;
        return nullptr;
    }
    template <typename T> [[nodiscard]] const T* GetCriteriaState() const
    {
        return static_cast<const T*>(GetCriteriaState(typeid(T)));
    }
};

} // namespace Ruvadi::Animation
