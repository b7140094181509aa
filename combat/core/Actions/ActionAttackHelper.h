#pragma once
// The damage rules: dodge, block, critical hit, the amount, its split between shield and health, shield pierce and
// piercing, and splash and ricochet to extra targets. One result per hit; nothing is changed on an actor here.
// Stateless apart from the session's ricochet count; main thread only.

#include "combat/core/Actions/ActionContent.h"
#include "combat/core/SmallVector.h"
#include "protocol/combat/CombatcoreConstants.msg.h"

#include <memory>
#include <utility>
#include <vector>

namespace Ruvadi::Combat::Core
{
class Actor;
class CombatRNG;
class EventResult;
class IActorState;
class Result;
} // namespace Ruvadi::Combat::Core

namespace Ruvadi::Combat::Core::Actions
{

struct ActionAttackHelper
{
    enum class CalculationType
    {
        Action = 0,
        Splash = 1,
        Ricochet = 2,
    };
    // The hits of one attack: a few (a split, a splash, a bounce), held inline.
    using Results = SmallVector<std::shared_ptr<Result>, 4>;

    static void DoAction(const Gmt::ActionAttack& attack, const ActionContent& content, int actionIndex,
                         EventResult& eventResult, IActorState& target);
    [[nodiscard]] static Results PerformAttackCalculation(const ActionContent& content, IActorState& target,
                                                          int splitNumber, CombatRNG& rng,
                                                          CalculationType calculationType);
    [[nodiscard]] static float CalculateSplashPercent(const ActionContent& content, const Actor& actionOwner);
    [[nodiscard]] static bool CanSplash(const ActionContent& content);
    [[nodiscard]] static bool CanRicochet(const ActionContent& content);
    // The splash targets of the action into targets (emptied first).
    static void GetSplashTargets(const ActionContent& content, std::vector<Actor*>& targets);
    [[nodiscard]] static float CalculateRicochetPercent(const ActionContent& content, const Actor& actionOwner);
    [[nodiscard]] static std::pair<float, int> GetRicochetDetails(const ActionContent& content);
    [[nodiscard]] static Results SendRicochet(const ActionContent& content, int splitNumber, Actor& target);

    // Base damage of step 6: the level's maximum health times (multiplier x attack + defense) over (multiplier x
    // defense
    // + attack) x rounds x actions per round, rounded half to even; 0 when the quotient is zero or not finite.
    [[nodiscard]] static int BaseDamage(const Gmt::CombatConstantsProto& constants, int level, int attack, int defense);
};

} // namespace Ruvadi::Combat::Core::Actions
