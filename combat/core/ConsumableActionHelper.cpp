/*
 * Turns a consumable into combat results of the actor on itself. The cost is filed first, then the
 * item's effects run in list order, and they take three routes. Heal, shield, energy and action
 * point effects build a result and pass it through one local function that files and announces it.
 * The attack bonus changes the actor directly. Buffs and cleanses go to the proc helpers with a
 * hand-made action content. One shared event result collects the filed results throughout.
 */
#include "combat/core/ConsumableActionHelper.h"

#include "combat/core/Actions/ActionAbilityEnergyHelper.h"
#include "combat/core/Actions/ActionContent.h"
#include "combat/core/Actions/ActionProcAddHelper.h"
#include "combat/core/Actions/ActionProcRemoveHelper.h"
#include "combat/core/Actor.h"
#include "combat/core/CoreEvents.h"
#include "combat/core/Result.h"
#include "combat/core/SessionRunner.h"
#include "core/LogGroup.h"
#include "protocol/core/EffectData.msg.h"
#include "protocol/heroes/VaultItem.msg.h"
#include "state/rules/CombatMath.h"

#include <cstdint>
#include <utility>

namespace Ruvadi::Combat::Core
{

namespace
{

Ruvadi::Core::LogGroup& s_log = Ruvadi::Core::LogGroup::Create("combat.consumable", Ruvadi::Core::LogLevel::Warning);

using Task = Gmt::CCOTaskType;
using Outcome = Gmt::CCOOutcome;
using Stat = Gmt::CCOCharacterStats;

// percent of value, in single precision, truncated toward zero.
int PercentOf(float percent, int value)
{
    // 15 percent of 250 is 37.5 and gives 37.
    return State::Rules::CombatMath::TruncToInt(percent * static_cast<float>(value) / 100.0f);
}

// amount, cut to what is missing up to max; a value already above max (raised by a maximum modifier) gains nothing
// rather than losing the excess. The sum is compared in 64 bits: a saturated amount wrapped in 32 would pass the
// test and take the value round past its negative end.
int CutToMax(int amount, int current, int max)
{
    // With a maximum of 100, an amount of 30 at 90 is cut to 10, and at 110 it becomes 0. A
    // negative amount that brings the sum to the maximum or below passes unchanged.
    if (static_cast<std::int64_t>(current) + amount <= max)
        return amount;
    return current >= max ? 0 : State::Rules::CombatMath::WrapSub(max, current);
}

} // namespace

std::shared_ptr<Result> ConsumableActionHelper::CreateNewResult(const Actor& currentActor, int charIndex,
                                                                std::vector<int> charsAffected)
{
    // The actor's id goes in twice, as source and as target.
    return std::make_shared<Result>(currentActor.Id(), currentActor.Id(), Task::CCO_TASK_CONSUMABLE, 1, 1, charIndex,
                                    std::move(charsAffected));
}

void ConsumableActionHelper::DoAction(const Protos::Gmt::VaultItemProto& consumableData, int charIndex,
                                      Actor& currentActor, SessionRunner& sessionRunner)
{
    using Effect = Protos::Common::EffectDataProto::EffectOneofCase;
    Actor& actor = currentActor;
    // Tested before the cost is filed, so a wrong item takes no action point, and before
    // ConsumeEffects() is read.
    if (consumableData.TypeCase() != Protos::Gmt::VaultItemProto::TypeOneofCase::ConsumeEffects)
    {
        s_log.Warning("item {0} used by actor {1} is not a consumable: ignored", consumableData.ItemName, actor.Id());
        return;
    }
    // Shared, because the runner is handed this same object after each recorded effect; results
    // pushed later also show in the object already handed over.
    auto eventResult = std::make_shared<EventResult>(Task::CCO_TASK_CONSUMABLE);
    const std::vector<int> all = actor.GetCharacterIndexes().ToVector();

    auto cost = CreateNewResult(actor, charIndex, all);
    cost->ActionPoints = -1;
    cost->Outcome = {Outcome::CCO_O_AP_LOST};
    sessionRunner.AddResult(cost, false);
    // No event is sent for the cost alone: it travels with the first effect that is recorded.
    eventResult->Result.push_back(cost);

    const auto record = [&](const std::shared_ptr<Result>& r)
    {
        // The runner takes the result before the event goes out, so the prediction is already made
        // when the event is announced.
        sessionRunner.AddResult(r, false);
        eventResult->Result.push_back(r);
        sessionRunner.AddEvent(eventResult);
    };
    // The buffs and cleanses act on the actor's working state, like an action of a task without a template.
    UndoList undo = std::vector<StatUndo>{};
    const auto content = [&]
    {
        Actions::ActionContent c;
        // Owner and primary are the same state, since the user of the item is also its target.
        c.owner = &actor.TempState();
        c.primary = c.owner;
        c.session = &sessionRunner;
        c.char_level = 1;
        c.combo = 1;
        c.ability_level = 1;
        // Points at the local undo list, which the buffs and cleanses of this item share; the
        // content must therefore not outlive this call.
        c.didMod = &undo;
        c.taskType = Task::CCO_TASK_CONSUMABLE;
        return c;
    };

    for (const auto& effect : consumableData.ConsumeEffects().Effects)
    {
        switch (effect.EffectCase())
        {
        case Effect::CharacterHealthIncrease:
        {
            // The percentage is of current health, not of the maximum: 20 percent at 400 of 1000
            // heals 80, while at 950 the 190 is cut to 50.
            const int heal = CutToMax(PercentOf(effect.CharacterHealthIncrease().IncreasePercent, actor.Health()),
                                      actor.Health(), actor.MaxHealth());
            auto r = CreateNewResult(actor, charIndex, all);
            // Healing is filed as negative damage, so a heal of 50 is stored as -50.
            r->SetDamage(State::Rules::CombatMath::WrapNeg(heal));
            r->Outcome = {Outcome::CCO_O_HEAL};
            record(r);
            break;
        }
        case Effect::CharacterShieldIncrease:
        {
            // Of the current health, not of the shield.
            const int amount = CutToMax(PercentOf(effect.CharacterShieldIncrease().IncreasePercent, actor.Health()),
                                        actor.Shield(), actor.MaxShield());
            // For example, 25 percent at 400 health is 100; with a shield of 30 out of 50 it is
            // cut to 20 and filed as -20.
            auto r = CreateNewResult(actor, charIndex, all);
            r->SetShieldDamage(State::Rules::CombatMath::WrapNeg(amount));
            r->Outcome = {Outcome::CCO_O_SHIELD_HEAL};
            record(r);
            break;
        }
        case Effect::CharacterDamagePctIncrease:
            // No result is recorded here, so this effect sends no event. The fraction is dropped:
            // 12.9 adds 12.
            actor.Change(Stat::CCO_CS_ATTACK_PCT,
                         State::Rules::CombatMath::TruncToInt(effect.CharacterDamagePctIncrease().IncreasePercent),
                         false, charIndex);
            break;
        case Effect::CharacterEnergyIncrease:
        {
            const auto& e = effect.CharacterEnergyIncrease();
            auto r = CreateNewResult(actor, charIndex, e.DoAllCharacters ? all : std::vector<int>{charIndex});
            // The base is the selected character's maximum, whichever characters the result
            // covers, so one amount serves the whole result. Neither energy is cut to what is
            // missing here, unlike health and shield.
            const int dCA = PercentOf(e.IncreasePercentCharAbility,
                                      actor.Get(Stat::CCO_CS_CA_ENERGY_MAX, false, actor.GetSelectedCharacter()));
            const int dOB = PercentOf(e.IncreasePercentObAbility, actor.GetMaxOBEnergy(-1));
            r->AddCharacterAbilityEnergy(dCA);
            r->AddOBAbilityEnergy(dOB);
            Actions::ActionAbilityEnergyHelper::AddEnergyOutcome(*r, dCA);
            Actions::ActionAbilityEnergyHelper::AddEnergyOutcome(*r, dOB);
            record(r);
            break;
        }
        case Effect::CharacterActionPointsRestore:
        {
            auto r = CreateNewResult(actor, charIndex, all);
            // The gain must be worked out before SetActionPoints below; afterwards the difference
            // would be 0. The added 1 equals the point filed as cost: with a maximum of 3 and 1
            // left, the result carries 3 - 1 + 1 = 3.
            r->ActionPoints = State::Rules::CombatMath::WrapAdd(
                State::Rules::CombatMath::WrapSub(actor.GetMaxActionPoints(), actor.ActionPoints()), 1);
            actor.SetActionPoints(actor.GetMaxActionPoints());
            // The outcomes name no gain of action points.
            r->Outcome = {Outcome::CCO_O_AP_LOST};
            record(r);
            break;
        }
        case Effect::CharacterApplyBuffs:
        {
            const auto& buffs = effect.CharacterApplyBuffs().BuffsAdd;
            if (!buffs.HasValue())
            {
                s_log.Warning("buff effect of item {0} has no proc action: ignored", consumableData.ItemName);
                break;
            }
            const Actions::ActionContent c = content();
            // The helper receives the event result itself and works on the temp state, so this
            // branch does not go through record; the cleanse below does the same.
            Actions::ActionProcAddHelper::DoAction(buffs.Get(), c, 0, *eventResult, actor.TempState());
            break;
        }
        case Effect::CharacterRemoveNerfs:
        {
            const auto& nerfs = effect.CharacterRemoveNerfs().NerfsRemoved;
            if (!nerfs.HasValue())
            {
                s_log.Warning("cleanse effect of item {0} has no proc action: ignored", consumableData.ItemName);
                break;
            }
            const Actions::ActionContent c = content();
            Actions::ActionProcRemoveHelper::DoAction(nerfs.Get(), c, 0, *eventResult, actor.TempState());
            break;
        }
        // An effect of another kind, or with none set, is passed over and the next one still runs.
        default:
            break;
        }
    }
}

} // namespace Ruvadi::Combat::Core
