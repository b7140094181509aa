#pragma once
// The eight status effects an action puts on an actor (stunned, bound, weakened, enhanced, megaboosted, protected,
// dodging, blocking) share one shape: triggered on a target after the action's kind, stored as a copy in the
// actor's one status slot, counted down at turn ends or action points and removed when the count runs out. The
// shape lives once in StatusEffectFamily<Effect>; the kinds differ only by the table in StatusEffectFamily.cpp
// (outcome, conditions, stun chance, who attaches, where the update and removal events go, the stored fraction).
// The named helpers below give each kind the operations its callers use. Stateless; main thread only.
//
//     StunStatusEffectHelper::TriggerStatusEffect(stun, content, actionIndex, eventResult, target.TempState());
//     StunStatusEffectHelper::IsStatusEffectActive(actor.StatusEffects.EffectStun(), actor);

#include "combat/core/Actions/ActionContent.h"
#include "protocol/combat/CombatcoreStatusEffects.msg.h"

namespace Ruvadi::Combat::Core
{

class Actor;
class EventResult;
class IActorState;
class Result;
class SessionRunner;

} // namespace Ruvadi::Combat::Core

namespace Ruvadi::Combat::Core::StatusEffects
{

template <typename Effect> class StatusEffectFamily
{
public:
    // The template lands on t's actor unless a condition of the action fails (protected ignores them) or, for a
    // stun, the chance draw misses; then nothing happens at all.
    static void TriggerStatusEffect(const Effect& data, const Actions::ActionContent& content, int actionIndex,
                                    EventResult& eventResult, IActorState& t);
    // One count of the actor's stored effect: false, and nothing else, when it has no count left. The update
    // event goes to a result of the actor's own (stunned, bound) or to result; the last count removes it.
    static bool Update(Effect& effect, Actor& targetActor, Result* result);
    // The removal event of the actor's stored effect of this kind, then the slot is emptied. Nothing when the
    // actor holds no effect of this kind.
    static void Remove(Actor& targetActor, Result* result);
    // The actor holds an effect of this kind equal to effect, and effect still counts.
    [[nodiscard]] static bool IsStatusEffectActive(const Effect& effect, const Actor& targetActor);
    // The actor's stored effect of this kind, or none.
    [[nodiscard]] static Effect* Stored(Actor& actor);
    [[nodiscard]] static const Effect* Stored(const Actor& actor);
    // The fraction stored on the actor when the kind triggers: the template's level table read at the action's
    // ability level, else the fight's constant of the kind. 0 for the kinds without one.
    [[nodiscard]] static float Percentage(const Effect& data, const Actions::ActionContent& content);
};

extern template class StatusEffectFamily<Gmt::CombatCoreStatusEffectStunned>;
extern template class StatusEffectFamily<Gmt::CombatCoreStatusEffectBound>;
extern template class StatusEffectFamily<Gmt::CombatCoreStatusEffectWeakened>;
extern template class StatusEffectFamily<Gmt::CombatCoreStatusEffectEnhanced>;
extern template class StatusEffectFamily<Gmt::CombatCoreStatusEffectMegaBoosted>;
extern template class StatusEffectFamily<Gmt::CombatCoreStatusEffectProtected>;
extern template class StatusEffectFamily<Gmt::CombatCoreStatusEffectDodging>;
extern template class StatusEffectFamily<Gmt::CombatCoreStatusEffectBlocking>;

// Stunned and bound count on results of their own and take the actor's new action points while active.
struct StunStatusEffectHelper : StatusEffectFamily<Gmt::CombatCoreStatusEffectStunned>
{
    static bool UpdateStatusEffect(Gmt::CombatCoreStatusEffectStunned& effect, Actor& targetActor)
    {
        return Update(effect, targetActor, nullptr);
    }
    static void RemoveStatusEffect(const Gmt::CombatCoreStatusEffectStunned& /*effect*/, Actor& targetActor)
    {
        Remove(targetActor, nullptr);
    }
};
using StunnedStatusEffectHelper = StunStatusEffectHelper;

struct BoundStatusEffectHelper : StatusEffectFamily<Gmt::CombatCoreStatusEffectBound>
{
    static bool UpdateStatusEffect(Gmt::CombatCoreStatusEffectBound& effect, Actor& targetActor)
    {
        return Update(effect, targetActor, nullptr);
    }
    static void RemoveStatusEffect(const Gmt::CombatCoreStatusEffectBound& /*effect*/, Actor& targetActor)
    {
        Remove(targetActor, nullptr);
    }
};

// The six others put their update and removal events on the result of the moment.
struct WeakenedStatusEffectHelper : StatusEffectFamily<Gmt::CombatCoreStatusEffectWeakened>
{
    static void UpdateStatusEffect(Gmt::CombatCoreStatusEffectWeakened& effect, Actor& targetActor,
                                   SessionRunner& /*session*/, Result* result)
    {
        Update(effect, targetActor, result);
    }
    static void UnWeakenActor(const Gmt::CombatCoreStatusEffectWeakened& /*effect*/, Actor& targetActor,
                              SessionRunner& /*session*/, Result* result)
    {
        Remove(targetActor, result);
    }
    [[nodiscard]] static float GetWeakenPercentage(const Gmt::CombatCoreStatusEffectWeakened& data,
                                                   const Actor& /*affectedActor*/,
                                                   const Actions::ActionContent& content)
    {
        return Percentage(data, content);
    }
};

struct EnhancedStatusEffectHelper : StatusEffectFamily<Gmt::CombatCoreStatusEffectEnhanced>
{
    static void UpdateStatusEffect(Gmt::CombatCoreStatusEffectEnhanced& effect, Actor& targetActor,
                                   SessionRunner& /*session*/, Result* result)
    {
        Update(effect, targetActor, result);
    }
    static void RemoveStatusEffect(const Gmt::CombatCoreStatusEffectEnhanced& /*effect*/, Actor& targetActor,
                                   SessionRunner& /*session*/, Result* result)
    {
        Remove(targetActor, result);
    }
    [[nodiscard]] static float GetEnhancePercentage(const Gmt::CombatCoreStatusEffectEnhanced& data,
                                                    const Actor& /*affectedActor*/,
                                                    const Actions::ActionContent& content)
    {
        return Percentage(data, content);
    }
};

struct MegaBoostedStatusEffectHelper : StatusEffectFamily<Gmt::CombatCoreStatusEffectMegaBoosted>
{
    static void UpdateStatusEffect(Gmt::CombatCoreStatusEffectMegaBoosted& effect, Actor& targetActor,
                                   SessionRunner& /*session*/, Result* result)
    {
        Update(effect, targetActor, result);
    }
    static void RemoveStatusEffect(Actor& targetActor, SessionRunner& /*session*/, Result* result)
    {
        Remove(targetActor, result);
    }
    [[nodiscard]] static float GetMegaBoostPercentage(const Gmt::CombatCoreStatusEffectMegaBoosted& data,
                                                      const Actor& /*affectedActor*/,
                                                      const Actions::ActionContent& content)
    {
        return Percentage(data, content);
    }
};

struct ProtectedStatusEffectHelper : StatusEffectFamily<Gmt::CombatCoreStatusEffectProtected>
{
    static void UpdateStatusEffect(Gmt::CombatCoreStatusEffectProtected& effect, Actor& targetActor,
                                   SessionRunner& /*session*/, Result* result)
    {
        Update(effect, targetActor, result);
    }
    static void RemoveStatusEffect(Actor& targetActor, SessionRunner& /*session*/, Result* result)
    {
        Remove(targetActor, result);
    }
};

struct DodgingStatusEffectHelper : StatusEffectFamily<Gmt::CombatCoreStatusEffectDodging>
{
    static bool UpdateStatusEffect(Gmt::CombatCoreStatusEffectDodging& effect, Actor& targetActor, Result* result)
    {
        return Update(effect, targetActor, result);
    }
    static void RemoveStatusEffect(const Gmt::CombatCoreStatusEffectDodging& /*effect*/, Actor& targetActor,
                                   Result* result)
    {
        Remove(targetActor, result);
    }
};

struct BlockingStatusEffectHelper : StatusEffectFamily<Gmt::CombatCoreStatusEffectBlocking>
{
    static bool UpdateStatusEffect(Gmt::CombatCoreStatusEffectBlocking& effect, Actor& targetActor, Result* result)
    {
        return Update(effect, targetActor, result);
    }
    static void RemoveStatusEffect(const Gmt::CombatCoreStatusEffectBlocking& /*effect*/, Actor& targetActor,
                                   Result* result)
    {
        Remove(targetActor, result);
    }
};

} // namespace Ruvadi::Combat::Core::StatusEffects
