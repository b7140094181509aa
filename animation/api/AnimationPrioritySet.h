#pragma once
// An authored priority set (content, shared by every model): for each animation criterion, the animation sets that
// apply and with which priority, and the features in which its clips are preloaded. A model combines the sets of
// its priority-set list and picks its most relevant animation from the combination; the single-set pick below
// serves callers without a list. Never changed at run time. Main thread only.
//
//     const auto entry = set.GetMostRelevantAnimation<BAA_AnimCriteria>(status, rigType, random);

#include "animation/api/AbstractAnimationCriteria.h"
#include "animation/api/AnimationRigType.h"
#include "animation/api/AnimationSet.h"
#include "core/LogGroup.h"
#include "engine/DataAsset.h"
#include "engine/RandomSource.h"
#include "state/api/FeatureState.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

namespace Ruvadi::Animation
{

// What combining does with a priority entry: only Add and Remove act; Union and Intersection change nothing.
enum class AnimationSetOperation : std::int32_t
{
    Add = 0,
    Remove = 1,
    Union = 2,
    Intersection = 3,
};

struct AnimationPrioritySetEntry
{
    AnimationSetOperation Operation = AnimationSetOperation::Add;
    std::shared_ptr<const ::Ruvadi::Animation::AnimationSet> AnimationSet;
    float Priority = 0.0f; // higher wins
    // In combined entries: the features whose preloading takes this entry (the priority set's flags).
    State::FeatureState AnimFeatureSetFlags = State::FeatureState::None;
};

// Entries are shared so that a selection history can hold them by identity across a fresh combination.
struct AnimationCriteriaEntry
{
    std::shared_ptr<const AbstractAnimationCriteria> AnimationCriteria;
    std::vector<std::shared_ptr<const AnimationPrioritySetEntry>> Entries;
};

class AnimationPrioritySet final : public Engine::DataAsset
{
public:
    using DataAsset::DataAsset;

    State::FeatureState AnimFeatureSetFlags = State::FeatureState::None;
    std::vector<AnimationCriteriaEntry> Entries;

    static inline Core::LogGroup& Log = Core::LogGroup::Create("character.priority_set", Core::LogLevel::Error);

    // The status form over this set's own entries, without history: a uniformly random entry among the
    // highest-priority entries whose criterion (exactly of kind T) the status meets and whose set has a clip for
    // the rig; null without one. Status is anything with IsCriteriaMet(required states).
    template <typename T, typename Status>
    [[nodiscard]] std::shared_ptr<const AnimationPrioritySetEntry>
    GetMostRelevantAnimation(const Status& currentStatus, AnimationRigType rigType, Engine::RandomSource& random) const
    {
        const auto candidates = Candidates(
            Entries, typeid(T),
            [&currentStatus](const AbstractAnimationCriteria& criteria)
            { return currentStatus.IsCriteriaMet(criteria.GetAllCriteriaStates()); },
            rigType);
        if (candidates.empty())
            return nullptr;
        return candidates[static_cast<std::size_t>(random.Range(0, static_cast<std::int32_t>(candidates.size())))];
    }

    // The candidates of a selection over entries: the entries of the highest priority (the best carries over from
    // one criteria entry to the next; below -1 never) among those whose criterion is exactly of kind and meets the
    // test, and whose set has a clip for the rig, in entry order.
    [[nodiscard]] static std::vector<std::shared_ptr<const AnimationPrioritySetEntry>>
    Candidates(const std::vector<AnimationCriteriaEntry>& entries, std::type_index kind,
               const std::function<bool(const AbstractAnimationCriteria&)>& criteriaHolds, AnimationRigType rigType)
    {
        std::vector<std::shared_ptr<const AnimationPrioritySetEntry>> candidates;
        float best = -1.0f;
        for (const AnimationCriteriaEntry& criteriaEntry : entries)
        {
            const AbstractAnimationCriteria* criteria = criteriaEntry.AnimationCriteria.get();
            if (criteria == nullptr || std::type_index(typeid(*criteria)) != kind || !criteriaHolds(*criteria))
                continue;
            for (const auto& entry : criteriaEntry.Entries)
            {
                if (entry == nullptr || entry->Priority < best || entry->AnimationSet == nullptr ||
                    !entry->AnimationSet->HasMatchingAnimation(rigType))
                    continue;
                if (entry->Priority > best)
                {
                    candidates.clear();
                    best = entry->Priority;
                }
                candidates.push_back(entry);
            }
        }
        return candidates;
    }
};

} // namespace Ruvadi::Animation
