/*
 * Puts a status effect into an actor's single slot, counts it down and removes it, with one body
 * of code shared by the kinds. TriggerStatusEffect checks the conditions and the chance draw where
 * the kind has them, stores the effect and publishes a result; Update then lowers the stored count
 * and calls Remove on the last one. The Kind table supplies what differs, as compile-time
 * constants that select branches and member pointers. Update and Remove report through the actor's
 * own result or the caller's, depending on the kind.
 */
#include "combat/core/StatusEffects/StatusEffectFamily.h"

#include "combat/core/Actions/FilterHelper.h"
#include "combat/core/Actor.h"
#include "combat/core/CoreEvents.h"
#include "combat/core/IActorState.h"
#include "combat/core/Result.h"
#include "combat/core/ResultHelper.h"
#include "combat/core/SessionRunner.h"
#include "protocol/combat/CombatcoreConstants.msg.h"
#include "state/rules/CombatMath.h"
#include "state/rules/CombatStatCalculator.h"

#include <cstddef>
#include <memory>
#include <type_traits>

namespace Ruvadi::Combat::Core::StatusEffects
{

namespace
{

using Slot = Gmt::CombatCoreStatusEffect;
using Case = Slot::StatusEffectTypeOneofCase;
using Outcome = Gmt::CCOOutcome;
using Constants = Gmt::CombatConstantsProto;

// Where a kind's update and removal events go: a result of the actor's own, or the result of the moment.
enum class Route
{
    OwnResult,
    // Events go on the result passed in; with a null result the count and the slot still change,
    // but no event is recorded.
    CallerResult,
};

// What the stun's and the bind's own result does first when the effect is removed.
enum class RemovalOrder
{
    EmitThenAdd,
    AddThenEmit,
};

// The differences between the kinds; a kind states only where it departs from Usual. A kind with a fraction names
// its level table, the fight's constant and the actor's field.
struct Usual
{
    // A kind overrides a default by declaring a member of the same name, which hides this one;
    // there is no virtual dispatch.
    static constexpr bool kConditions = true;
    static constexpr bool kChance = false;
    static constexpr Route kRoute = Route::CallerResult;
    // The null pointer type means that the kind has no fraction. A kind that names a table must
    // also give kConstant and kStoredPercent, which are read only in that case.
    static constexpr std::nullptr_t kOverride = nullptr;
};

// Has no general definition, so using the family with an effect that lacks a specialization fails
// to compile.
template <typename Effect> struct Kind;

template <> struct Kind<Gmt::CombatCoreStatusEffectStunned> : Usual
{
    static constexpr Case kCase = Case::EffectStun;
    static constexpr auto kGet = &Slot::EffectStun;
    static constexpr auto kMutable = &Slot::MutableEffectStun;
    static constexpr auto kSet = &Slot::SetEffectStun;
    static constexpr auto kAttach = &Actor::StunActor;
    static constexpr Outcome kOutcome = Outcome::CCO_O_STUN;
    static constexpr bool kChance = true;
    static constexpr Route kRoute = Route::OwnResult;
    // Required by kinds routed to their own result, since Remove reads it only for them; Usual has
    // no default.
    static constexpr RemovalOrder kRemoval = RemovalOrder::EmitThenAdd;
};

template <> struct Kind<Gmt::CombatCoreStatusEffectBound> : Usual
{
    static constexpr Case kCase = Case::EffectBound;
    static constexpr auto kGet = &Slot::EffectBound;
    static constexpr auto kMutable = &Slot::MutableEffectBound;
    static constexpr auto kSet = &Slot::SetEffectBound;
    static constexpr auto kAttach = &Actor::BindActor;
    static constexpr Outcome kOutcome = Outcome::CCO_O_BOUND;
    static constexpr Route kRoute = Route::OwnResult;
    static constexpr RemovalOrder kRemoval = RemovalOrder::AddThenEmit;
};

template <> struct Kind<Gmt::CombatCoreStatusEffectWeakened> : Usual
{
    static constexpr Case kCase = Case::EffectWeakened;
    static constexpr auto kGet = &Slot::EffectWeakened;
    static constexpr auto kMutable = &Slot::MutableEffectWeakened;
    static constexpr auto kSet = &Slot::SetEffectWeakened;
    static constexpr auto kAttach = &Actor::WeakenActor;
    static constexpr Outcome kOutcome = Outcome::CCO_O_WEAKENED;
    static constexpr auto kOverride = &Gmt::CombatCoreStatusEffectWeakened::OverrideWeakenPercent;
    static constexpr auto kConstant = &Constants::WeakenPercentage;
    static constexpr auto kStoredPercent = &Actor::WeakenPercent;
};

template <> struct Kind<Gmt::CombatCoreStatusEffectEnhanced> : Usual
{
    static constexpr Case kCase = Case::EffectEnhanced;
    static constexpr auto kGet = &Slot::EffectEnhanced;
    static constexpr auto kMutable = &Slot::MutableEffectEnhanced;
    static constexpr auto kSet = &Slot::SetEffectEnhanced;
    static constexpr auto kAttach = &Actor::EnhanceActor;
    static constexpr Outcome kOutcome = Outcome::CCO_O_ENHANCED;
    static constexpr auto kOverride = &Gmt::CombatCoreStatusEffectEnhanced::OverrideEnhancedPercent;
    static constexpr auto kConstant = &Constants::EnhancePercentage;
    static constexpr auto kStoredPercent = &Actor::EnhancePercent;
};

template <> struct Kind<Gmt::CombatCoreStatusEffectMegaBoosted> : Usual
{
    static constexpr Case kCase = Case::EffectMegaboosted;
    static constexpr auto kGet = &Slot::EffectMegaboosted;
    static constexpr auto kMutable = &Slot::MutableEffectMegaboosted;
    static constexpr auto kSet = &Slot::SetEffectMegaboosted;
    static constexpr auto kAttach = &Actor::MegaBoost;
    static constexpr Outcome kOutcome = Outcome::CCO_O_MEGABOOSTED;
    static constexpr auto kOverride = &Gmt::CombatCoreStatusEffectMegaBoosted::OverrideMegaboostedPercent;
    static constexpr auto kConstant = &Constants::MegaboostedPercentage;
    static constexpr auto kStoredPercent = &Actor::MegaBoostedPercent;
};

template <> struct Kind<Gmt::CombatCoreStatusEffectProtected> : Usual
{
    static constexpr Case kCase = Case::EffectProtected;
    static constexpr auto kGet = &Slot::EffectProtected;
    static constexpr auto kMutable = &Slot::MutableEffectProtected;
    static constexpr auto kSet = &Slot::SetEffectProtected;
    static constexpr auto kAttach = &Actor::Protect;
    static constexpr Outcome kOutcome = Outcome::CCO_O_PROTECTED;
    // A protection lands whatever the action's conditions say.
    static constexpr bool kConditions = false;
};

// Dodging and blocking have no attach operation on the actor: the family stores them itself and the result gets
// the generic added-effect outcome.
template <> struct Kind<Gmt::CombatCoreStatusEffectDodging> : Usual
{
    static constexpr Case kCase = Case::EffectDodging;
    static constexpr auto kGet = &Slot::EffectDodging;
    static constexpr auto kMutable = &Slot::MutableEffectDodging;
    static constexpr auto kSet = &Slot::SetEffectDodging;
    static constexpr std::nullptr_t kAttach = nullptr;
};

template <> struct Kind<Gmt::CombatCoreStatusEffectBlocking> : Usual
{
    static constexpr Case kCase = Case::EffectBlocking;
    static constexpr auto kGet = &Slot::EffectBlocking;
    static constexpr auto kMutable = &Slot::MutableEffectBlocking;
    static constexpr auto kSet = &Slot::SetEffectBlocking;
    static constexpr std::nullptr_t kAttach = nullptr;
};

// Tells a real member pointer from the nullptr placeholder by its type, so that if constexpr can
// drop code that would not compile for kinds without the member.
template <auto Member> constexpr bool kHas = !std::is_null_pointer_v<decltype(Member)>;

// A slot holding only this effect, as the events carry it.
template <typename Effect> Slot Holding(const Effect& effect)
{
    // The parentheses in the next statement are needed: a call binds tighter than .*, here and at
    // the other calls through member pointers.
    Slot slot;
    (slot.*Kind<Effect>::kSet)(effect);
    return slot;
}

// The actor's own result for the stun's and the bind's count-down: from the actor to itself, outside any task.
std::shared_ptr<Result> OwnResult(Actor& actor)
{
    return actor.Session().Make<Result>(actor.Id(), actor.Id(), Gmt::CCOTaskType::CCO_TASK_UNDEFINED, 0, 0,
                                        actor.MainState().GetSelectedCharacter(), actor.GetCharacterIndexes());
}

bool ConditionsHold(const Actions::ActionContent& content, const Actor& acting, const Actor& target)
{
    // Without action data there is nothing to check, and an empty condition list also passes;
    // otherwise the first failing entry decides.
    if (content.data == nullptr)
        return true;
    for (const auto& entry : content.data->StatusEffectConditional)
        if (!Actions::FilterHelper::IsValid(entry, acting, target, nullptr))
            return false;
    return true;
}

} // namespace

template <typename Effect> Effect* StatusEffectFamily<Effect>::Stored(Actor& actor)
{
    // The kind is checked before the accessor is called, so a slot with another kind gives null
    // and isn't read as this one.
    if (actor.StatusEffects.StatusEffectTypeCase() != Kind<Effect>::kCase)
        return nullptr;
    return &(actor.StatusEffects.*Kind<Effect>::kMutable)();
}

template <typename Effect> const Effect* StatusEffectFamily<Effect>::Stored(const Actor& actor)
{
    if (actor.StatusEffects.StatusEffectTypeCase() != Kind<Effect>::kCase)
        return nullptr;
    return &(actor.StatusEffects.*Kind<Effect>::kGet)();
}

template <typename Effect>
float StatusEffectFamily<Effect>::Percentage(const Effect& data, const Actions::ActionContent& content)
{
    using K = Kind<Effect>;
    if constexpr (kHas<K::kOverride>)
    {
        // An absent table is passed on as null, together with the fight's constant as fallback;
        // without a session the fallback is 0.
        const auto& table = data.*K::kOverride;
        const float fallback =
            content.session != nullptr ? content.session->CombatConstantsProto().*K::kConstant : 0.0f;
        return State::Rules::CombatStatCalculator::GetPercentValueForLevel(table.HasValue() ? &table.Get() : nullptr,
                                                                           content.ability_level, fallback);
    }
    else
    {
        (void)data;
        (void)content;
        return 0.0f;
    }
}

template <typename Effect>
void StatusEffectFamily<Effect>::TriggerStatusEffect(const Effect& data, const Actions::ActionContent& content,
                                                     int actionIndex, EventResult& eventResult, IActorState& t)
{
    using K = Kind<Effect>;
    // Both are dereferenced below, so a content without owner or session ends here with no effect
    // and no result.
    if (content.owner == nullptr || content.session == nullptr)
        return;
    SessionRunner& session = *content.session;
    Actor& target = t.GetActor();
    // Conditions come before the chance draw, so a stun they reject uses up no random number.
    if constexpr (K::kConditions)
        if (!ConditionsHold(content, content.owner->GetActor(), target))
            return;
    if constexpr (K::kChance)
    {
        // Compared as floats: 30 lands on the draws 0 to 29, 0 never lands and 100 always does.
        const int roll = session.Rng().Get(0, 100);
        if (!(static_cast<float>(roll) < data.StunPercent))
            return;
    }

    auto result = ResultHelper::NewResult(*content.owner, t, content.taskType, content.char_level, content.combo);
    // Tags are matched to actions by index, and an index outside the list leaves the result
    // untagged. With two tags, actions 0 and 1 get one and action 2 doesn't.
    if (content.resultsTags != nullptr && actionIndex >= 0 &&
        actionIndex < static_cast<int>(content.resultsTags->size()))
        result->SetTag((*content.resultsTags)[static_cast<std::size_t>(actionIndex)]);
    if constexpr (kHas<K::kAttach>)
    {
        result->Outcome.push_back(K::kOutcome);
        (target.*K::kAttach)(data, result.get());
    }
    else
    {
        (target.StatusEffects.*K::kSet)(data);
        auto added = session.Make<EventAddStatusEffect>();
        added->Entity = &target;
        // The slot was filled just above, so Stored can't be null here. The event carries a slot
        // built from the actor's stored effect.
        added->StatusEffectToAdd = Holding(*Stored(target));
        // The result takes the event first, because the move into the session leaves this pointer
        // empty.
        result->AddStatusEffect(added);
        session.AddEvent(std::move(added));
        result->AddStatusEffectOutcome();
    }
    // Written after the attach operation, so this fraction is the one that remains on the actor.
    if constexpr (kHas<K::kOverride>)
        target.*K::kStoredPercent = Percentage(data, content);

    // The session, eventResult and the list built for the cutscene data are all given this same
    // result object, not copies of it.
    session.AddResult(result, false);
    eventResult.Result.push_back(result);
    static const std::vector<std::string> noCutscenes;
    ResultHelper::UpdateEventResultCutsceneData(eventResult, content.taskType, content.cutsceneType,
                                                content.cutsceneData != nullptr ? *content.cutsceneData : noCutscenes,
                                                actionIndex, session.Make<ResultList>(ResultList{result}));
}

template <typename Effect> bool StatusEffectFamily<Effect>::Update(Effect& effect, Actor& targetActor, Result* result)
{
    using K = Kind<Effect>;
    // An effect stored without a count is inert: never counted down, never removed, until another replaces it.
    if (effect.TurnCount < 1)
        return false;
    // Decided from the old count, before the decrement: 2 becomes 1 and sends an update, 1 becomes
    // 0 and removes the effect.
    const bool last = effect.TurnCount == 1;
    effect.TurnCount = State::Rules::CombatMath::WrapSub(effect.TurnCount, 1);
    if (last)
    {
        // Remove empties the actor's slot, where effect normally lives, so effect must not be read
        // after this call. When it is the stored one, the removal event shows a count of 0.
        Remove(targetActor, result);
        return true;
    }
    auto updated = targetActor.Session().Make<EventUpdateStatusEffect>();
    updated->Entity = &targetActor;
    updated->StatusEffectToUpdate = Holding(effect);
    if constexpr (K::kRoute == Route::OwnResult)
    {
        (void)result;
        auto own = OwnResult(targetActor);
        own->UpdateStatusEffects(updated);
        targetActor.Session().AddResult(own, false);
        targetActor.Session().AddEvent(std::move(updated));
    }
    else if (result != nullptr)
    {
        result->UpdateStatusEffects(std::move(updated));
    }
    return true;
}

template <typename Effect> void StatusEffectFamily<Effect>::Remove(Actor& targetActor, Result* result)
{
    using K = Kind<Effect>;
    // Looked up from the actor, since the slot may be empty or hold another kind; then no event is
    // sent and the slot is left as it is.
    const Effect* stored = Stored(static_cast<const Actor&>(targetActor));
    if (stored == nullptr)
        return;
    auto removed = targetActor.Session().Make<EventRemoveStatusEffect>();
    removed->Entity = &targetActor;
    // Built while the slot is still filled: stored points into the slot and must not be used once
    // it is cleared at the end.
    removed->StatusEffectToRemove = Holding(*stored);
    if constexpr (K::kRoute == Route::OwnResult)
    {
        (void)result;
        SessionRunner& session = targetActor.Session();
        auto own = OwnResult(targetActor);
        own->RemoveStatusEffect(removed);
        // The stun hands the event to the session before the result that carries it, the bind
        // after it. Merging the branches would change the sequence the session receives for one of
        // them.
        if constexpr (K::kRemoval == RemovalOrder::EmitThenAdd)
        {
            session.AddEvent(removed);
            session.AddResult(own, false);
        }
        else
        {
            session.AddResult(own, false);
            session.AddEvent(removed);
        }
    }
    else if (result != nullptr)
    {
        result->RemoveStatusEffect(removed);
    }
    // Cleared last, so the actor still holds the effect while the event and the result are handed
    // over.
    targetActor.StatusEffects.ClearStatusEffectType();
}

template <typename Effect>
bool StatusEffectFamily<Effect>::IsStatusEffectActive(const Effect& effect, const Actor& targetActor)
{
    const Effect* stored = Stored(targetActor);
    // The equality test rejects an effect that has since been replaced by a different one of the
    // same kind. The stored effect itself, passed back in, is active with a count of 2 and
    // inactive with a count of 0.
    return stored != nullptr && *stored == effect && effect.TurnCount > 0;
}

// The member definitions live in this source file and the header declares these instantiations
// extern. A new kind therefore needs its Kind entry, a line here and a matching line in the
// header; without the line here, linking its callers fails.
template class StatusEffectFamily<Gmt::CombatCoreStatusEffectStunned>;
template class StatusEffectFamily<Gmt::CombatCoreStatusEffectBound>;
template class StatusEffectFamily<Gmt::CombatCoreStatusEffectWeakened>;
template class StatusEffectFamily<Gmt::CombatCoreStatusEffectEnhanced>;
template class StatusEffectFamily<Gmt::CombatCoreStatusEffectMegaBoosted>;
template class StatusEffectFamily<Gmt::CombatCoreStatusEffectProtected>;
template class StatusEffectFamily<Gmt::CombatCoreStatusEffectDodging>;
template class StatusEffectFamily<Gmt::CombatCoreStatusEffectBlocking>;

} // namespace Ruvadi::Combat::Core::StatusEffects
