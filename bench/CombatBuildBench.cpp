// The fight builder's own cost: a fight built from a filled template store, against a deep copy of the record it
// builds (the least any build costs). The store is filled once, outside the timed loop.

#include "combat/core/FightAssembly.h"
#include "combat/core/TemplateFightFixture.h"
#include "protocol/heroes/HeroAttributes.msg.h"
#include "state/rules/GeneralCombatCharacterData.h"
#include "state/rules/GmtStore.h"
#include "state/rules/ValueCurveManager.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{
using namespace Ruvadi::Combat::Core;

// Prepares one fight's inputs before any timing starts, then times either repeated builds or
// repeated copies of one built record. Both benchmarks construct this struct first and check error
// before using request, which stays unfilled when the templates fail to load. The request refers
// into the struct by address, to curves and to the elements of characters, so a Setup must stay
// where it was constructed and outlive the builds made from it.
struct Setup
{
    Ruvadi::State::Rules::GmtStore store;
    Ruvadi::State::Rules::ValueCurveManager curves;
    // The avatar, then the heroes, as TemplateFightFixture builds them (the avatar's gear from "HEROAT_<fight>").
    std::vector<Ruvadi::State::Rules::GeneralCombatCharacterData> characters;
    FightRequest request;
    std::string error;

    Setup(const std::string& templates, const std::string& fight, std::vector<std::string> heroes)
    {
        auto loaded = TemplateFightFixture::LoadTemplates(templates, RUVADI_COMBAT_FIXTURE_DIR);
        if (!loaded)
        {
            error = loaded.Error().Message;
            return;
        }
        store.SetTemplates(std::move(loaded.Value()));
        // The avatar goes in at index 0, so characters.front() below is the avatar. The typical
        // fight ends up with four characters, the fixture fight with the avatar alone.
        heroes.insert(heroes.begin(), "PlayerAvatar");
        for (auto& name : heroes)
            characters.emplace_back(std::move(name), TemplateFightFixture::kLevel, std::nullopt, "", "");
        if (const auto* gear = store.TryGet<Ruvadi::Protos::Gmt::HeroAttributesProto>(fight))
            characters.front().SetPlayerAttributes(*gear);
        request.FightName = fight;
        request.ValueCurves = ValueCurveData{&curves, TemplateFightFixture::kLevel};
        // Pointers are taken only after the last emplace_back: a growing vector relocates its
        // elements and would leave earlier pointers dangling.
        for (const auto& c : characters)
            request.Characters.push_back(&c);
    }
};

const std::vector<std::string> kTypicalHeroes{"Ashe", "Corvin", "Dara"};

void BM_BuildFight(benchmark::State& state, const char* templates, const char* fight,
                   const std::vector<std::string>& heroes)
{
    Setup setup(templates, fight, heroes);
    // A trial build outside the loop turns a fight that cannot be built into a reported error;
    // otherwise the loop would time the failure path.
    if (!setup.error.empty() || !FightAssembly::Build(setup.store, setup.request))
    {
        state.SkipWithError(setup.error.empty() ? "the fight does not build" : setup.error.c_str());
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(FightAssembly::Build(setup.store, setup.request));
    state.SetItemsProcessed(state.iterations());
}

void BM_CopyBuiltRecord(benchmark::State& state, const char* templates, const char* fight,
                        const std::vector<std::string>& heroes)
{
    Setup setup(templates, fight, heroes);
    // A load error is wrapped as a failed Result, so the one check below reports load and build
    // failures alike.
    auto built = setup.error.empty()
                     ? FightAssembly::Build(setup.store, setup.request)
                     : Ruvadi::Core::Result<BuiltFight>::Fail(Ruvadi::Core::ErrorCode::NotFound, setup.error);
    if (!built)
    {
        state.SkipWithError(built.Error().Message.c_str());
        return;
    }
    for (auto _ : state)
    {
        // auto drops the reference, so each pass makes a new record; destroying it at the end of
        // the scope is timed too.
        auto copy = built->Record;
        benchmark::DoNotOptimize(copy);
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK_CAPTURE(BM_BuildFight, fixture, "fixture-templates", "Fixture", {})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CopyBuiltRecord, fixture, "fixture-templates", "Fixture", {})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BuildFight, typical, "typical-fight-templates", "Typical", kTypicalHeroes)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CopyBuiltRecord, typical, "typical-fight-templates", "Typical", kTypicalHeroes)
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
