// Hot paths of the combat engine's state layer: the generator's range mapping, cloning a state for the
// prediction, re-simulating the pending results, the derived stats and the event texts of the trace.

#include "combat/core/Actor.h"
#include "combat/core/CombatRNG.h"
#include "combat/core/CoreEvents.h"
#include "combat/core/ProcInstance.h"
#include "combat/core/Result.h"
#include "combat/core/ResultHelper.h"
#include "combat/core/SessionRunner.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{

using namespace Ruvadi::Combat::Core;
using Stat = Gmt::CCOCharacterStats;

// Builds a small fight in memory and times single engine operations on it, one benchmark for each.
// Character supplies the stats; BenchFight turns them into a hero actor of four characters with
// three procs and an enemy of one. Each benchmark that needs a fight constructs its own, so no
// state passes between them, while the two generator benchmarks need only a seeded CombatRNG.
// Setup stays outside the timed loops.
Gmt::CharacterProtoWrapper Character(const std::string& name)
{
    Gmt::CharacterProtoWrapper wrapper;
    Gmt::CharacterProto character;
    character.Name = name;
    // Stats are indexed by enum value without a bounds check, so the 26 slots must cover each stat
    // set below; the others stay 0.
    character.CharacterStat.assign(26, 0);
    character.CharacterStat[static_cast<int>(Stat::CCO_CS_MAX_HP)] = 1000;
    character.CharacterStat[static_cast<int>(Stat::CCO_CS_SHIELD)] = 200;
    character.CharacterStat[static_cast<int>(Stat::CCO_CS_ATTACK_PCT)] = 120;
    character.CharacterStat[static_cast<int>(Stat::CCO_CS_DEFENSE_PCT)] = 80;
    character.CharacterStat[static_cast<int>(Stat::CCO_CS_CA_ENERGY_MAX)] = 100;
    character.UpgradeBoost = {3, 2, 1.1f, 1.05f, 0, 0, 1};
    Gmt::CombatCoreCharacterVersion version;
    version.SetNpc(Gmt::NPCVersion{});
    Gmt::VersioningWrapper versionWrapper;
    versionWrapper.SetCharVersion(version);
    // push_back and the assignment to CharacterGmt both copy, so the version must be complete
    // before the one and the character before the other.
    character.Version.push_back(versionWrapper);
    wrapper.CharacterGmt = character;
    Gmt::CharacterLevelProto level;
    level.SetCharacterLevel(12);
    wrapper.CharacterLevel = level;
    return wrapper;
}

struct BenchFight
{
    BenchFight()
    {
        Gmt::CombatConstantsProto constants;
        constants.AtkDefPerLevel = 10;
        constants.BaseAttkDefExponent = 1.2f;
        constants.BaseStatPctTeamA = 1;
        constants.BaseStatPctTeamB = 1;
        Gmt::CombatCoreDataProto record;
        record.RandomSeed = 25;
        for (const char* name : {"burn", "dodge", "shield"})
        {
            Gmt::ProcProto proc;
            proc.Name = name;
            record.ProcDatabase.push_back(proc);
        }
        runner = std::make_unique<SessionRunner>(constants, record, nullptr);
        hero = &runner->CreateActor(3, {Character("avatar"), Character("h1"), Character("h2"), Character("h3")}, {},
                                    Gmt::CombatTeam::CCO_T_TEAMA, {});
        enemy = &runner->CreateActor(1, {Character("grunt")}, {}, Gmt::CombatTeam::CCO_T_ENEMIES_OR_TEAMB, {});
        // Each ProcInstance is given the address of a proc in the runner's data, hence the loop by
        // reference: a by-value loop variable, or the local record, would be gone while the procs
        // still pointed at it.
        for (const auto& data : runner->CombatData().ProcDatabase)
            (void)hero->AddProc(*hero, std::make_shared<ProcInstance>(&data, 1, 3));
        // Empties the queue of events left by the setup, so that they do not fall into a timed
        // loop.
        while (runner->GetNextEvent())
        {
        }
    }

    std::unique_ptr<SessionRunner> runner;
    Actor* hero = nullptr;
    Actor* enemy = nullptr;
};

void RngGetPercent(benchmark::State& state)
{
    CombatRNG rng(25);
    for (auto _ : state)
        benchmark::DoNotOptimize(rng.Get(0, 100));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(RngGetPercent);

// The same generator steps without the range mapping: the difference is the cost of Get's mapping.
void RngPlainSteps(benchmark::State& state)
{
    CombatRNG rng(25);
    for (auto _ : state)
        benchmark::DoNotOptimize(rng.GetUint());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(RngPlainSteps);

void CloneStateFourCharactersThreeProcs(benchmark::State& state)
{
    BenchFight fight;
    const bool deep = state.range(0) != 0;
    // Argument 0 passes deep as false, 1 as true. The clone is a temporary, so its destruction is
    // timed along with its creation.
    for (auto _ : state)
        benchmark::DoNotOptimize(fight.hero->MainState().Clone(deep));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(CloneStateFourCharactersThreeProcs)->Arg(0)->Arg(1);

void ResimulateThirtyPendingResults(benchmark::State& state)
{
    BenchFight fight;
    // Even i passes the hero first and odd i the enemy, which gives 15 results each way. They are
    // added once, before the loop, so the timed passes add none of their own.
    for (int i = 0; i < 30; ++i)
    {
        auto r = ResultHelper::NewResult(i % 2 == 0 ? static_cast<IActorState&>(*fight.hero) : *fight.enemy,
                                         i % 2 == 0 ? static_cast<IActorState&>(*fight.enemy) : *fight.hero,
                                         Gmt::CCOTaskType::CCO_TASK_ATTACK, 1, 1);
        r->SetDamage(3);
        r->AddCharacterAbilityEnergy(2);
        fight.runner->AddResult(r, false);
    }
    for (auto _ : state)
    {
        fight.runner->ResimulateResults();
        benchmark::DoNotOptimize(fight.enemy->TempState().Health());
    }
    // Counts results, not passes: 10 iterations give 300 items, so the rate is per result.
    state.SetItemsProcessed(state.iterations() * 30);
}
BENCHMARK(ResimulateThirtyPendingResults);

void DerivedAttackAndDefense(benchmark::State& state)
{
    BenchFight fight;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(fight.hero->Attack());
        benchmark::DoNotOptimize(fight.hero->Defense());
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(DerivedAttackAndDefense);

void StatChangeEveryCharacter(benchmark::State& state)
{
    BenchFight fight;
    for (auto _ : state)
    {
        // The +1 and -1 cancel out, so the dodge chance does not drift with the number of
        // iterations.
        fight.hero->MainState().Change(Stat::CCO_CS_DODGE_CHANCE_PCT, 1, false, ACTORSTATEIDX);
        fight.hero->MainState().Change(Stat::CCO_CS_DODGE_CHANCE_PCT, -1, false, ACTORSTATEIDX);
        // Drained on each pass so that events queued by the two changes cannot pile up; the
        // draining is part of the measured time.
        while (fight.runner->GetNextEvent())
        {
        }
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(StatChangeEveryCharacter);

void EventResultText(benchmark::State& state)
{
    BenchFight fight;
    EventResult event(Gmt::CCOTaskType::CCO_TASK_ATTACK);
    for (int i = 0; i < 3; ++i)
    {
        auto r = ResultHelper::NewResult(*fight.hero, *fight.enemy, Gmt::CCOTaskType::CCO_TASK_ATTACK, 1, i);
        r->SetDamage(11);
        r->Outcome = {Gmt::CCOOutcome::CCO_O_HIT};
        event.Result.push_back(r);
    }
    std::size_t bytes = 0;
    for (auto _ : state)
    {
        const std::string text = event.ToString();
        bytes += text.size();
        benchmark::DoNotOptimize(text.data());
    }
    // The summed text length makes the report show bytes of text per second. The string is built
    // and freed anew on each pass.
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(EventResultText);

} // namespace

// Expands to main, so it has to stand outside the unnamed namespace. The BENCHMARK lines register
// through static objects, which are initialised before main runs.
BENCHMARK_MAIN();
