#include "combat/core/ProcProtoHelper.h"

#include "combat/core/Actor.h"
#include "combat/core/ActorState.h"
#include "combat/core/CoreEvents.h"
#include "combat/core/PassiveHelper.h"
#include "combat/core/ProcInstance.h"
#include "combat/core/Result.h"
#include "combat/core/ResultHelper.h"
#include "combat/core/Session.h"
#include "combat/core/SessionRunner.h"
#include "combat/core/SmallVector.h"
#include "combat/core/StatModifierHelpers.h"
#include "state/rules/CombatMath.h"
#include "state/rules/LevelNumberHelper.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace Ruvadi::Combat::Core
{
namespace
{

using Type = Gmt::CCOProcType;
using Task = Gmt::CCOTaskType;
using Stat = Gmt::CCOCharacterStats;

int Amount(const Protocol::MessageField<Gmt::LevelNumber>& percentage, const ProcInstance& i, IActorState& trgState)
{
    const int pct = State::Rules::LevelNumberHelper::Get(percentage, i.Level(), 0);
    return State::Rules::CombatMath::Div(
        State::Rules::CombatMath::WrapMul(trgState.Get(Stat::CCO_CS_MAX_HP, false, SelectedCharacter), pct), 100);
}

// The bookkeeping result of a tick: the actor to itself, the main state's selected character, every character.
std::shared_ptr<Result> TickResult(Actor& actor)
{
    return actor.Session().Make<Result>(actor.Id(), actor.Id(), Task::CCO_TASK_UNDEFINED, 0, 0,
                                        actor.MainState().GetSelectedCharacter(), actor.GetCharacterIndexes());
}

std::shared_ptr<EventHealthOverTime> HealthOverTime(Actor& actor, int change, int oldHealth)
{
    auto e = actor.Session().Make<EventHealthOverTime>();
    e->Entity = &actor;
    e->Change = change;
    e->OldHealth = oldHealth;
    return e;
}

// Whether the proc does something in the tick loop of OnTrigger at that trigger.
bool Ticks(const ProcInstance& p, Gmt::ProcProto::Types::CCOProcExpiration trigger)
{
    const Gmt::ProcProto* data = p.Data();
    if (data == nullptr || data->Expiration != trigger || p.TempNumTurns <= 0)
        return false;
    switch (data->Type)
    {
    case Type::CCO_PT_HOT:
    case Type::CCO_PT_DOT_BURN:
    case Type::CCO_PT_DOT_POISON:
    case Type::CCO_PT_DISABLE:
    case Type::CCO_PT_SWAP_BLOCK:
        return true;
    default:
        return false;
    }
}

void AddAndShow(SessionRunner& runner, const std::shared_ptr<Result>& r)
{
    runner.AddResult(r, false);
    auto e = runner.Make<EventResult>(Task::CCO_TASK_UNDEFINED);
    e->Result.push_back(r);
    runner.AddEvent(std::move(e));
}

} // namespace

void ProcProtoHelper::OnAdd(const Gmt::ProcProto& data, IActorState& srcState, IActorState& targetState,
                            ProcInstance& i)
{
    GeneralHelper::Apply(&data.Modifier, i.Undo, &srcState.GetActor(), &targetState.GetActor(), targetState, i.Level(),
                         0, ACTORSTATEIDX);
    switch (data.Type)
    {
    case Type::CCO_PT_HOT:
        OnAddHOT(data, i, srcState, targetState);
        break;
    case Type::CCO_PT_DOT_BURN:
    case Type::CCO_PT_DOT_POISON:
        OnAddDOT(data, i, srcState, targetState);
        break;
    default:
        break;
    }
}

void ProcProtoHelper::OnAddDOT(const Gmt::ProcProto& data, ProcInstance& i, IActorState& /*srcState*/,
                               IActorState& trgState)
{
    i.Amount = data.ProcModuleCase() == Gmt::ProcProto::ProcModuleOneofCase::Dot
                   ? Amount(data.Dot().Percentage, i, trgState)
                   : 0;
}

void ProcProtoHelper::OnAddHOT(const Gmt::ProcProto& data, ProcInstance& i, IActorState& /*srcState*/,
                               IActorState& trgState)
{
    i.Amount = data.ProcModuleCase() == Gmt::ProcProto::ProcModuleOneofCase::Hot
                   ? Amount(data.Hot().Percentage, i, trgState)
                   : 0;
}

int ProcProtoHelper::ApplyDOT(const Gmt::ProcProto& /*data*/, ActorState& state, ProcInstance& i, bool bypassShields)
{
    if (state.Health() < 1)
        return 0;
    const int passed = bypassShields ? i.Amount : state.ProcessShield(i.Amount);
    state.SetHealth(State::Rules::CombatMath::WrapSub(state.Health(), passed));
    return State::Rules::CombatMath::WrapNeg(i.Amount);
}

int ProcProtoHelper::ApplyHOT(const Gmt::ProcProto& /*data*/, ActorState& state, ProcInstance& i)
{
    state.SetHealth(State::Rules::CombatMath::WrapAdd(state.Health(), i.Amount));
    return i.Amount;
}

void ProcProtoHelper::UpdatePlayerForProc(Actor& actor, Gmt::CCOProcType procType, bool val)
{
    if (procType == Type::CCO_PT_SWAP_BLOCK)
        actor.IsSwapBlocked = val;
    else if (procType == Type::CCO_PT_DISABLE)
        actor.AreAbilitiesDisabled = val;
    else
        return;
    if (Session* session = actor.Session().Owner())
        actor.Session().AddEvent(session->ConstructUpdateEvent());
}

void ProcProtoHelper::OnRemove(const Gmt::ProcProto& data, IActorState& state, ProcInstance& i)
{
    if (data.Type == Type::CCO_PT_SWAP_BLOCK || data.Type == Type::CCO_PT_DISABLE)
        UpdatePlayerForProc(state.GetActor(), data.Type, false);
    GeneralHelper::Dispose(i.Undo);
}

void ProcProtoHelper::OnRemove(IActorState& state, ProcInstance& i)
{
    if (i.Data() != nullptr)
    {
        OnRemove(*i.Data(), state, i);
        return;
    }
    GeneralHelper::Dispose(i.Undo);
}

void ProcProtoHelper::OnTrigger(Actor& actor, Gmt::ProcProto::Types::CCOProcExpiration trigger, Result* result)
{
    ActorState& temp = actor.TempState();
    const int tempHealth = temp.Health();
    if (tempHealth < 1)
        return;
    // Only a proc of this trigger ticks or counts down, and one without a template is removed at any trigger:
    // without either there is nothing to do (most actors at most triggers).
    if (std::none_of(temp.Procs().begin(), temp.Procs().end(),
                     [trigger](const std::shared_ptr<ProcInstance>& p)
                     { return p->Data() == nullptr || p->Data()->Expiration == trigger; }))
        return;
    SessionRunner& runner = actor.Session();
    std::shared_ptr<Result> pending;
    if (result == nullptr)
    {
        pending = runner.GetLastResultOn(actor.Id());
        result = pending.get();
    }

    // The ticks run on a work copy: only its health difference becomes the result's damage. Without a proc that
    // ticks the copy would stay as it is, so none is made. A tick changes the copy's health and shield and reads
    // its procs' figures only, so the copy holds no procs and the tick walks the temp state's own (listed first:
    // the walk is the list as it was when the tick began).
    int heal = 0;
    int workHealth = tempHealth;
    if (std::any_of(temp.Procs().begin(), temp.Procs().end(),
                    [trigger](const std::shared_ptr<ProcInstance>& p) { return Ticks(*p, trigger); }))
    {
        const SmallVector<std::shared_ptr<ProcInstance>, 4> ticking(temp.Procs());
        std::shared_ptr<ActorState> work = std::move(runner.ProcTickWork);
        ActorState::AssignWithoutProcs(work, temp);
        for (const auto& p : ticking)
        {
            if (!Ticks(*p, trigger))
                continue;
            const Gmt::ProcProto* data = p->Data();
            switch (data->Type)
            {
            case Type::CCO_PT_HOT:
                heal = State::Rules::CombatMath::WrapAdd(heal, ApplyHOT(*data, *work, *p));
                break;
            case Type::CCO_PT_DOT_BURN:
                ApplyDOT(*data, *work, *p, false);
                break;
            case Type::CCO_PT_DOT_POISON:
                ApplyDOT(*data, *work, *p, true);
                break;
            case Type::CCO_PT_DISABLE:
            case Type::CCO_PT_SWAP_BLOCK:
                UpdatePlayerForProc(actor, data->Type, true);
                break;
            default:
                break;
            }
        }
        workHealth = work->Health();
        runner.ProcTickWork = std::move(work);
    }

    if (workHealth != tempHealth)
    {
        if (workHealth <= 0)
            PassiveHelper::RaiseDeath(actor, /*runNow=*/false);
        auto r = TickResult(actor);
        r->Outcome = {workHealth < 1 ? Gmt::CCOOutcome::CCO_O_KILLED : Gmt::CCOOutcome::CCO_O_HIT};
        r->SetDamage(State::Rules::CombatMath::WrapSub(tempHealth, workHealth));
        r->AddResultEvents(HealthOverTime(actor, State::Rules::CombatMath::WrapNeg(r->Damage()), tempHealth));
        ResultHelper::SetOnAddHandler(*r, temp, temp, Task::CCO_TASK_UNDEFINED);
        AddAndShow(runner, r);
        if (workHealth < 1)
            return;
    }

    std::shared_ptr<Result> created;
    auto recordOn = [&]() -> Result&
    {
        if (result == nullptr)
        {
            created = TickResult(actor);
            created->Outcome = {Gmt::CCOOutcome::CCO_O_HIT};
            result = created.get();
        }
        return *result;
    };

    // Expiry visits the procs held when it starts, once each, in list order.
    const SmallVector<std::shared_ptr<ProcInstance>, 4> held(temp.Procs());
    for (const auto& p : held)
    {
        const Gmt::ProcProto* data = p->Data();
        // A proc without a template belongs to no trigger and has no turns to count: whatever its turns left, it
        // is removed at the first trigger (skipping it at fewer than one turn kept it for the rest of the fight).
        if (data == nullptr)
        {
            recordOn().RemoveProc(temp, p, true);
            continue;
        }
        if (data->Expiration != trigger || p->TurnsLeft() < 1)
            continue;
        if (data->OnUse)
        {
            // One use is spent; the removal takes the proc away with its last use.
            recordOn().RemoveProc(temp, p, true);
            continue;
        }
        p->SetTurnsLeft(State::Rules::CombatMath::WrapSub(p->TurnsLeft(), 1));
        temp.ModifyProcDuration(p, -1);
        if (p->TurnsLeft() <= 0)
            recordOn().RemoveProc(temp, p, true);
    }

    if (heal > 0 && workHealth == tempHealth)
        recordOn().AddResultEvents(HealthOverTime(actor, heal, tempHealth));

    if (created)
        AddAndShow(runner, created);
}

} // namespace Ruvadi::Combat::Core
