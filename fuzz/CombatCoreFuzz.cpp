// Fight records from arbitrary bytes: every actor entry of every wave is built into an actor, its stats, derived
// values and energies are read and changed, and results between the actors are predicted and applied. Bad template
// data (missing versions, short or long stat lists, NaN or huge boosts, extreme stat values) must never crash or
// reach undefined behaviour.
//
// Edges (scripts/fuzz-coverage --functions, 60 s corpus): Actor::Build 47/116 and Character::ReadTemplate 27/130
// read the record, ApplyTo 35/133 applies results; the rest of the files is targeting (FillTargetData, TargetWalks),
// Reuse, procs and Result::ToString, which only a running fight reaches (288/1729 in all). A function whose every
// line runs shows well under all its edges: UBSan's checks each add a branch to a handler.

#include "combat/core/Actor.h"
#include "combat/core/CoreEvents.h"
#include "combat/core/Result.h"
#include "combat/core/ResultHelper.h"
#include "combat/core/SessionRunner.h"
#include "combat/core/TraceRecorder.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace
{

using namespace Ruvadi::Combat::Core;
using Stat = Gmt::CCOCharacterStats;

constexpr std::size_t kMaxActors = 32;

void Exercise(SessionRunner& runner, Actor& actor, Actor& other, std::uint32_t salt)
{
    (void)actor.Attack();
    (void)actor.RangedAttack();
    (void)actor.Defense();
    for (int s = 0; s < 26; ++s)
    {
        const auto stat = static_cast<Stat>(s);
        (void)actor.GetEffective(stat, false, -1);
        actor.Change(stat, static_cast<int>(salt * 2654435761u), (salt & 1) != 0, (s % 3 == 0) ? ACTORSTATEIDX : -1);
    }
    actor.SetCharAbilityEnergy(static_cast<int>(salt), -1);
    actor.SetOBEnergy(-static_cast<int>(salt), -1);
    auto r = ResultHelper::NewResult(actor, other, Gmt::CCOTaskType::CCO_TASK_ATTACK, static_cast<int>(salt % 7), 1);
    r->SetDamage(static_cast<int>(salt));
    r->SetShieldDamage(static_cast<int>(salt >> 3));
    r->AddCharacterAbilityEnergy(static_cast<int>(salt >> 5));
    ResultHelper::SetOnAddHandler(*r, actor, other, Gmt::CCOTaskType::CCO_TASK_ATTACK);
    runner.AddResult(r, (salt & 2) != 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto record = Gmt::CombatCoreDataProto::ParseFrom(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!record)
        return 0;
    TraceRecorder trace;
    SessionRunner runner(Gmt::CombatConstantsProto{}, *record, trace.Callback());
    std::vector<Actor*> actors;
    for (const auto* side : {&record->TeamA, &record->TeamB})
        for (const auto& wave : *side)
            for (const auto& row : wave.Rows)
                for (const auto& entry : row.Actor)
                    if (actors.size() < kMaxActors)
                        actors.push_back(&runner.CreateActor(entry.ActionPoints, entry.CharacterData, {},
                                                             side == &record->TeamA
                                                                 ? Gmt::CombatTeam::CCO_T_TEAMA
                                                                 : Gmt::CombatTeam::CCO_T_ENEMIES_OR_TEAMB,
                                                             entry.ActorStatModApplied));
    for (std::size_t i = 0; i < actors.size(); ++i)
        Exercise(runner, *actors[i], *actors[(i + 1) % actors.size()],
                 record->RandomSeed + static_cast<std::uint32_t>(i));
    runner.ResimulateResults();
    while (auto r = runner.TakeOldestResult())
    {
        if (Actor* target = runner.GetActor(r->TargetID()))
            target->ClearTempState();
        r->Apply(runner, ResultStates::Main);
        r->ExecResultEvents(runner);
        runner.ResimulateResults();
    }
    // The entity table against a plain model of its slot order: removals free slots, new actors take the most
    // recently freed one, else a new slot at the end.
    std::vector<int> model;
    std::vector<std::size_t> freed;
    runner.Entities().ForEach([&](Actor& a) { model.push_back(a.Id()); });
    std::uint32_t bits = record->RandomSeed;
    for (std::size_t step = 0; step < 16 && !actors.empty(); ++step, bits = bits * 1103515245u + 12345u)
    {
        if ((bits >> 16) % 3 != 0)
        {
            const std::size_t slot = (bits >> 8) % model.size();
            if (model[slot] >= 0 && runner.RemoveEntity(model[slot]))
            {
                model[slot] = -1;
                freed.push_back(slot);
            }
            continue;
        }
        const Actor& added = runner.CreateActor(1, {}, {}, Gmt::CombatTeam::CCO_T_TEAMA, {});
        if (!freed.empty())
        {
            model[freed.back()] = added.Id();
            freed.pop_back();
        }
        else
        {
            model.push_back(added.Id());
        }
    }
    std::vector<int> expected;
    for (const int id : model)
        if (id >= 0)
            expected.push_back(id);
    std::vector<int> actual;
    runner.Entities().ForEach([&](Actor& a) { actual.push_back(a.Id()); });
    if (actual != expected)
        __builtin_trap();
    runner.ClearTempStates();
    runner.Entities().ForEach(
        [](Actor& a)
        {
            if (a.HasTempState() ||
                (a.GetNumberOfCharacters() > 0 && a.Health() > a.Get(Stat::CCO_CS_MAX_HP, false, -1)))
                __builtin_trap();
        });
    while (runner.GetNextEvent())
    {
    }
    return 0;
}
