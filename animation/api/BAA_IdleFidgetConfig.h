#pragma once
// The idle and fidget configuration of a basic animated actor (authored, one per map entity or view, and content at
// an address such as "Crime" + crime type + "IdleFidgetConfig"): the idle and fidget states with their weights, the
// chance that a fidget follows an idle clip and the fade into a fidget. The draws come from the random source handed
// in (the runtime's shared one). Main thread only.
//
//     BAA_IdleFidgetConfig config("HeroIdleFidget");
//     config._idleWeightings = {{AnimState::Idle1, 1}, {AnimState::Idle2, 1}};
//     auto state = config.SelectIdleEnum(runtime.Extension<Engine::RandomSource>());

#include "animation/api/BAA_AnimCriteriaState.h"
#include "core/LogGroup.h"
#include "engine/DataAsset.h"
#include "engine/RandomSource.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace Ruvadi::Animation
{

// What a basic animated actor does when its clip ends (values are data).
enum class OnAnimationEndBehavior : std::int32_t
{
    None = 0,
    Loop = 1,
    SwitchToFidget = 2,
    SwitchToIdle = 3,
};

// One state and its weight in a weighted draw.
template <typename T> struct WeightedEnum
{
    T enumValue{};
    std::int32_t weight = 1;
};

// A weighted draw over the list: an integer from 1 to the total weight, and the first entry whose running total
// reaches it. Each entry wins as many outcomes as its weight, so an entry of weight 0 (or below) never wins; an
// empty list, or one whose weights total 0, gives the value 0.
template <typename T>
[[nodiscard]] T RandomlySelectEnum(const std::vector<WeightedEnum<T>>& weightings, Engine::RandomSource& random)
{
    std::int64_t total = 0;
    for (const WeightedEnum<T>& weighting : weightings)
        total += std::max<std::int32_t>(weighting.weight, 0);
    if (total <= 0)
        return T{};
    total = std::min<std::int64_t>(total, std::numeric_limits<std::int32_t>::max() - 1);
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

class BAA_IdleFidgetConfig final : public Engine::DataAsset
{
public:
    using AnimState = BAA_AnimCriteriaState::AnimState;
    using IdleWeighting = WeightedEnum<AnimState>;
    using FidgetWeighting = WeightedEnum<AnimState>;

    static inline Core::LogGroup& Log = Core::LogGroup::Create("Map.BAA_IdleFidgetConfig", Core::LogLevel::Trace);

    using DataAsset::DataAsset;

    float _transitionSecsBetweenAnims = 0.5f;
    float _chanceOfFidgetAfterIdle = 0.1f;
    std::vector<IdleWeighting> _idleWeightings;
    std::vector<FidgetWeighting> _fidgetWeightings;

    [[nodiscard]] float TransitionSecsBetweenAnims() const { return _transitionSecsBetweenAnims; }
    // SwitchToFidget when a uniform draw in [0, 1) is at most the chance of a fidget, else SwitchToIdle. A config
    // without fidgets always returns to idle: a fidget state would have nothing to play and no clip end to leave by.
    [[nodiscard]] OnAnimationEndBehavior ChooseAnimEndBehavior(Engine::RandomSource& random) const
    {
        if (_fidgetWeightings.empty())
            return OnAnimationEndBehavior::SwitchToIdle;
        return random.Value() <= static_cast<double>(_chanceOfFidgetAfterIdle) ? OnAnimationEndBehavior::SwitchToFidget
                                                                               : OnAnimationEndBehavior::SwitchToIdle;
    }
    [[nodiscard]] std::vector<AnimState> GetAllIdleStates() const { return StatesOf(_idleWeightings); }
    [[nodiscard]] std::vector<AnimState> GetAllFidgetStates() const { return StatesOf(_fidgetWeightings); }
    [[nodiscard]] std::unique_ptr<BAA_AnimCriteriaState> SelectIdleEnum(Engine::RandomSource& random) const
    {
        return std::make_unique<BAA_AnimCriteriaState>(RandomlySelectEnum(_idleWeightings, random));
    }
    [[nodiscard]] std::unique_ptr<BAA_AnimCriteriaState> SelectFidgetEnum(Engine::RandomSource& random) const
    {
        return std::make_unique<BAA_AnimCriteriaState>(RandomlySelectEnum(_fidgetWeightings, random));
    }

private:
    [[nodiscard]] static std::vector<AnimState> StatesOf(const std::vector<WeightedEnum<AnimState>>& weightings)
    {
        std::vector<AnimState> states;
        states.reserve(weightings.size());
        for (const auto& weighting : weightings)
            states.push_back(weighting.enumValue);
        return states;
    }
};

} // namespace Ruvadi::Animation
