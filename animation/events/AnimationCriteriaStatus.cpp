/*
 * Keeps at most one state per concrete type and tests lists of required states against them. A new
 * state of a held type is passed to the held object's SetState instead of replacing it. The map
 * owns the states and m_order records their first arrival, so both must change together.
 */
#include "animation/events/AnimationCriteriaStatus.h"

#include <algorithm>
#include <typeinfo>
#include <utility>

namespace Ruvadi::Animation::Events
{

void AnimationCriteriaStatus::SetState(std::unique_ptr<AnimationCriteriaState> newState)
{
    if (newState == nullptr)
        return;
    const AnimationCriteriaState& state = *newState;
    const std::type_index kind(typeid(state));
    auto found = _currentState.find(kind);
    if (found != _currentState.end())
    {
        // The held object stays in place, so pointers from GetCriteriaState remain usable;
        // newState is destroyed on return.
        found->second->SetState(newState.get());
        return;
    }
    _currentState.emplace(kind, std::move(newState));
    m_order.push_back(kind);
}

void AnimationCriteriaStatus::SetState(const AnimationCriteriaState& newState)
{
    const std::type_index kind(typeid(newState));
    auto found = _currentState.find(kind);
    if (found != _currentState.end())
    {
        found->second->SetState(&newState);
        return;
    }
    // Cloned only for the first state of its type; the caller keeps its own object.
    SetState(newState.Clone());
}

const AnimationCriteriaState* AnimationCriteriaStatus::GetCriteriaState(std::type_index kind) const
{
    const auto found = _currentState.find(kind);
    return found != _currentState.end() ? found->second.get() : nullptr;
}

void AnimationCriteriaStatus::ClearState(std::type_index kind)
{
    // The order is touched only when the map really held the type.
    if (_currentState.erase(kind) > 0)
        m_order.erase(std::remove(m_order.begin(), m_order.end(), kind), m_order.end());
}

void AnimationCriteriaStatus::ClearAllStates()
{
    _currentState.clear();
    m_order.clear();
}

void AnimationCriteriaStatus::StateChange(const AbstractAnimationCriteria& criteria)
{
    for (const AnimationCriteriaState* state : criteria.GetAllCriteriaStates())
        if (state != nullptr)
            SetState(*state);
}

bool AnimationCriteriaStatus::IsCriteriaMet(const std::vector<const AnimationCriteriaState*>& criteriaStates) const
{
    for (const AnimationCriteriaState* required : criteriaStates)
    {
        // Null and disabled requirements are skipped, so an empty list is met.
        if (required == nullptr || !required->StateEnabled)
            continue;
        const AnimationCriteriaState* current = GetCriteriaState(typeid(*required));
        // The required state judges the current one; an enabled requirement whose type is not held
        // fails the whole list.
        if (current == nullptr || !required->IsStateValid(current))
            return false;
    }
    return true;
}

std::string AnimationCriteriaStatus::ToString() const
{
    std::string text = "Animation State : ";
    for (const std::type_index& kind : m_order)
    {
        // at() would throw for a type listed in m_order but absent from the map.
        text += _currentState.at(kind)->ToString();
        text += " ,\n";
    }
    return text;
}

} // namespace Ruvadi::Animation::Events
