#pragma once
// A model's current animation status: at most one criteria state per kind, which the priority-set list matches
// criteria against. The status owns its states; a state taken from a criterion is copied, since the criterion's
// own states are shared by every model. Component on the model's root object; main thread only.
//
//     auto& status = model.AddComponent<AnimationCriteriaStatus>();
//     status.SetState(std::make_unique<BAA_AnimCriteriaState>(BAA_AnimCriteriaState::AnimState::Idle1));
//     const auto entry = list.GetMostRelevantAnimation<BAA_AnimCriteria>(status, rigType);

#include "animation/api/AbstractAnimationCriteria.h"
#include "animation/api/AnimationCriteriaState.h"
#include "core/LogGroup.h"
#include "engine/Component.h"

#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Ruvadi::Animation::Events
{

class AnimationCriteriaStatus final : public Engine::Component
{
public:
    static inline Core::LogGroup& Log = Core::LogGroup::Create("character.criteria_status", Core::LogLevel::Error);

    // The kind is the state's concrete type. A stored state of that kind takes the new state's value (and the
    // given object goes); otherwise the given object itself is stored. Null does nothing.
    void SetState(std::unique_ptr<AnimationCriteriaState> newState);
    // The same for a state the status must not keep: a stored state takes its value, otherwise a copy is stored.
    void SetState(const AnimationCriteriaState& newState);

    [[nodiscard]] const AnimationCriteriaState* GetCriteriaState(std::type_index kind) const;
    template <typename T> [[nodiscard]] T* GetCriteriaState() const
    {
        return static_cast<T*>(const_cast<AnimationCriteriaState*>(GetCriteriaState(typeid(T))));
    }

    void ClearState(std::type_index kind);
    template <typename T> void ClearState() { ClearState(typeid(T)); }
    void ClearAllStates();

    // SetState for every state of the criterion, in its order (each copied or copied into).
    void StateChange(const AbstractAnimationCriteria& criteria);

    // The status form of matching: every enabled required state needs a stored state of its kind that satisfies
    // it; the stored state's own StateEnabled is not consulted.
    [[nodiscard]] bool IsCriteriaMet(const std::vector<const AnimationCriteriaState*>& criteriaStates) const;

    // "Animation State : " and, for every stored state, its text form and " ,\n" (in the order stored).
    [[nodiscard]] std::string ToString() const;

private:
    std::unordered_map<std::type_index, std::unique_ptr<AnimationCriteriaState>> _currentState;
    std::vector<std::type_index> m_order; // kinds in the order first stored, for a stable text form
};

} // namespace Ruvadi::Animation::Events
