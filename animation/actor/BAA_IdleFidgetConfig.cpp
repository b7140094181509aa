/*
 * Draws idle and fidget states by weight and decides whether a fidget follows an idle clip. The
 * select methods wrap a drawn state in a new criteria object the caller owns; the listing methods
 * return copies of the states without weights.
 */
#include "animation/actor/BAA_IdleFidgetConfig.h"

#include "engine/RandomSource.h"

#include <algorithm>
#include <limits>

namespace Ruvadi::Animation::Actor
{

template <typename T> T RandomlySelectEnum(const std::vector<WeightedEnum<T>>& weightings, Engine::RandomSource& random)
{
    // Summed in 64 bits so that large weights cannot overflow; a negative weight counts as 0 here
    // and in the loop below.
    std::int64_t total = 0;
    for (const WeightedEnum<T>& weighting : weightings)
        total += std::max<std::int32_t>(weighting.weight, 0);
    if (total <= 0)
        return T{};
    // Keeps total + 1, the exclusive upper bound of the draw, within 32 bits.
    total = std::min<std::int64_t>(total, std::numeric_limits<std::int32_t>::max() - 1);
    // Weights 2, 0 and 3 give a draw from 1 to 5: 1 and 2 pick the first entry, 3 to 5 the third.
    const std::int64_t draw = random.Range(1, static_cast<std::int32_t>(total) + 1);
    std::int64_t running = 0;
    for (const WeightedEnum<T>& weighting : weightings)
    {
        running += std::max<std::int32_t>(weighting.weight, 0);
        if (running >= draw)
            return weighting.enumValue;
    }
    return T{};
}

// The template's body lives in this file, so another enum type needs its own instantiation here.
template BAA_AnimCriteriaState::AnimState
RandomlySelectEnum(const std::vector<WeightedEnum<BAA_AnimCriteriaState::AnimState>>&, Engine::RandomSource&);

namespace
{
std::vector<BAA_IdleFidgetConfig::AnimState>
StatesOf(const std::vector<WeightedEnum<BAA_IdleFidgetConfig::AnimState>>& weightings)
{
    std::vector<BAA_IdleFidgetConfig::AnimState> states;
    states.reserve(weightings.size());
    for (const auto& weighting : weightings)
        states.push_back(weighting.enumValue);
    return states;
}
} // namespace

OnAnimationEndBehavior BAA_IdleFidgetConfig::ChooseAnimEndBehavior(Engine::RandomSource& random) const
{
    return random.Value() <= static_cast<double>(_chanceOfFidgetAfterIdle) ? OnAnimationEndBehavior::SwitchToFidget
                                                                           : OnAnimationEndBehavior::SwitchToIdle;
}

std::vector<BAA_IdleFidgetConfig::AnimState> BAA_IdleFidgetConfig::GetAllIdleStates() const
{
    return StatesOf(_idleWeightings);
}

std::vector<BAA_IdleFidgetConfig::AnimState> BAA_IdleFidgetConfig::GetAllFidgetStates() const
{
    return StatesOf(_fidgetWeightings);
}

std::unique_ptr<BAA_AnimCriteriaState> BAA_IdleFidgetConfig::SelectIdleEnum(Engine::RandomSource& random) const
{
    return std::make_unique<BAA_AnimCriteriaState>(RandomlySelectEnum(_idleWeightings, random));
}

std::unique_ptr<BAA_AnimCriteriaState> BAA_IdleFidgetConfig::SelectFidgetEnum(Engine::RandomSource& random) const
{
    return std::make_unique<BAA_AnimCriteriaState>(RandomlySelectEnum(_fidgetWeightings, random));
}

} // namespace Ruvadi::Animation::Actor
