#pragma once
// The idle and fidget configuration of a basic animated actor (authored, one per map entity or view): the idle and
// fidget states with their weights, the chance that a fidget follows an idle clip and the fade into a fidget. The
// draws come from the random source handed in (the runtime's shared one). Main thread only.
//
//     BAA_IdleFidgetConfig config("HeroIdleFidget");
//     config._idleWeightings = {{AnimState::Idle1, 1}, {AnimState::Idle2, 1}};
//     auto state = config.SelectIdleEnum(runtime.Extension<Engine::RandomSource>());

#include "animation/api/BAA_AnimCriteriaState.h"
#include "core/LogGroup.h"
#include "engine/DataAsset.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
class RandomSource;
} // namespace Ruvadi::Engine

namespace Ruvadi::Animation::Actor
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
[[nodiscard]] T RandomlySelectEnum(const std::vector<WeightedEnum<T>>& weightings, Engine::RandomSource& random);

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
    // SwitchToFidget when a uniform draw in [0, 1) is at most the chance of a fidget, else SwitchToIdle.
    [[nodiscard]] OnAnimationEndBehavior ChooseAnimEndBehavior(Engine::RandomSource& random) const;
    [[nodiscard]] std::vector<AnimState> GetAllIdleStates() const;
    [[nodiscard]] std::vector<AnimState> GetAllFidgetStates() const;
    [[nodiscard]] std::unique_ptr<BAA_AnimCriteriaState> SelectIdleEnum(Engine::RandomSource& random) const;
    [[nodiscard]] std::unique_ptr<BAA_AnimCriteriaState> SelectFidgetEnum(Engine::RandomSource& random) const;
};

} // namespace Ruvadi::Animation::Actor
