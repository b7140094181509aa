// The fight builder's own cost: a fight built from a filled template store, against a deep copy of the record it
// builds (the least any build costs). The store is filled once, outside the timed loop.

#include "combat/core/FightAssembly.h"
#include "combat/core/TemplateFightFixture.h"
#include "state/rules/GeneralCombatCharacterData.h"
#include "state/rules/GmtStore.h"
#include "state/rules/ValueCurveManager.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
using namespace Ruvadi::Combat::Core;

struct Setup
{
    Ruvadi::State::Rules::GmtStore store;
    Ruvadi::State::Rules::ValueCurveManager curves;
    Ruvadi::State::Rules::GeneralCombatCharacterData avatar{"PlayerAvatar", 1, std::nullopt, "", ""};
    FightRequest request;
    std::string error;

    Setup(const std::string& templates, const std::string& fight)
    {
        auto loaded = TemplateFightFixture::LoadTemplates(templates, RUVADI_COMBAT_FIXTURE_DIR);
        if (!loaded)
        {
            error = loaded.Error().Message;
            return;
        }
        store.SetTemplates(std::move(loaded.Value()));
        request.FightName = fight;
        request.ValueCurves = ValueCurveData{&curves, TemplateFightFixture::kLevel};
        request.Characters = {&avatar};
    }
};

void BM_BuildFight(benchmark::State& state, const char* templates, const char* fight)
{
    Setup setup(templates, fight);
    if (!setup.error.empty() || !FightAssembly::Build(setup.store, setup.request))
    {
        state.SkipWithError(setup.error.empty() ? "the fight does not build" : setup.error.c_str());
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(FightAssembly::Build(setup.store, setup.request));
    state.SetItemsProcessed(state.iterations());
}

void BM_CopyBuiltRecord(benchmark::State& state, const char* templates, const char* fight)
{
    Setup setup(templates, fight);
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
        auto copy = built->Record;
        benchmark::DoNotOptimize(copy);
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK_CAPTURE(BM_BuildFight, fixture, "fixture-templates", "Fixture")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CopyBuiltRecord, fixture, "fixture-templates", "Fixture")->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
