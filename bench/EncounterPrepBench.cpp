// A fight's preparation as the combat visuals manager makes it: the record on a copy of the template and of the
// constants (SetActiveCombatData, no source wrapper), then the player's side from the line-up
// (SetSelectedCharacters), against the fight builder's whole build of the same fight (FightAssembly::Build, which
// also checks the record and reads it back). The template store is filled once, outside the timed loop.

#include "combat/core/FightAssembly.h"
#include "combat/core/TemplateFightFixture.h"
#include "combat/presentation/encounters/CombatVisualsManager.h"
#include "core/Singleton.h"
#include "protocol/heroes/HeroAttributes.msg.h"
#include "state/api/IGmtManager.h"
#include "state/rules/GeneralCombatCharacterData.h"
#include "state/rules/GmtStore.h"
#include "state/rules/IValueCurveManager.h"
#include "state/rules/ValueCurveManager.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace Ruvadi::Combat::Core;
using Ruvadi::Combat::Presentation::CombatVisualsManager;
using Ruvadi::Core::Singleton;
using Character = Ruvadi::State::Rules::GeneralCombatCharacterData;

// Loads one fight's templates and makes the line-up that both benchmarks use, so they prepare the
// same fight. A failed load leaves error set and the line-up and request unfilled. The request
// points into the other members and owns none of them, so the Setup has to outlive each use of it.
struct Setup
{
    std::shared_ptr<Ruvadi::State::Rules::GmtStore> store = std::make_shared<Ruvadi::State::Rules::GmtStore>();
    std::shared_ptr<Ruvadi::State::Rules::ValueCurveManager> curves =
        std::make_shared<Ruvadi::State::Rules::ValueCurveManager>();
    // Members rather than locals of the constructor, so the singletons stay replaced for the whole
    // benchmark. Being declared after store and curves, they are put back before those members let
    // go of their objects.
    Singleton<Ruvadi::State::IGmtManager>::Restore gmtSwap = Singleton<Ruvadi::State::IGmtManager>::Temp(store);
    Singleton<Ruvadi::State::Rules::IValueCurveManager>::Restore curvesSwap =
        Singleton<Ruvadi::State::Rules::IValueCurveManager>::Temp(curves);
    // The avatar, then the heroes (the avatar's gear from "HEROAT_<fight>").
    CombatVisualsManager::CharacterList lineUp;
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
        store->SetTemplates(std::move(loaded.Value()));
        // The avatar has to come first, since the gear step below goes by position. The typical
        // fight thus has four characters, PlayerAvatar, Ashe, Corvin and Dara; an empty hero list
        // leaves the avatar alone.
        heroes.insert(heroes.begin(), "PlayerAvatar");
        for (auto& name : heroes)
        {
            auto character =
                std::make_shared<Character>(std::move(name), TemplateFightFixture::kLevel, std::nullopt, "", "");
            // The line-up is empty only on the first pass, so the gear goes to the avatar and to
            // no hero. A fight without a gear template is not an error: the avatar keeps what it
            // was made with.
            if (lineUp.empty())
                if (const auto* gear = store->TryGet<Ruvadi::Protos::Gmt::HeroAttributesProto>(fight))
                    character->SetPlayerAttributes(*gear);
            lineUp.push_back(std::move(character));
        }
        request.FightName = fight;
        // The same curves object as the singleton's, at the level the characters were made with,
        // so both ways of preparing the fight work from equal inputs.
        request.ValueCurves = ValueCurveData{curves.get(), TemplateFightFixture::kLevel};
        for (const auto& c : lineUp)
            request.Characters.push_back(c.get());
    }
};

const std::vector<std::string> kTypicalHeroes{"Ashe", "Corvin", "Dara"};

void BM_PrepareFight(benchmark::State& state, const char* templates, const char* fight,
                     const std::vector<std::string>& heroes)
{
    Setup setup(templates, fight, heroes);
    CombatVisualsManager visuals;
    // The manager is given the prefixed id, such as CCOD_Fixture, while the builder's request
    // carries the bare name, Fixture.
    const std::string id = std::string("CCOD_") + fight;
    visuals.SetActiveCombatData(id, nullptr, nullptr, nullptr);
    visuals.SetSelectedCharacters(setup.lineUp);
    // The untimed round above is a trial: without an active combat the loop would time calls that
    // prepare nothing. A load error takes precedence in the message, as it is the earlier cause.
    if (!setup.error.empty() || !visuals.HasActiveCombat())
    {
        state.SkipWithError(setup.error.empty() ? "the fight is not prepared" : setup.error.c_str());
        return;
    }
    for (auto _ : state)
    {
        // Each round prepares again on the same manager, so replacing the previous round's fight
        // is part of the time.
        visuals.SetActiveCombatData(id, nullptr, nullptr, nullptr);
        visuals.SetSelectedCharacters(setup.lineUp);
        benchmark::DoNotOptimize(visuals.ActiveCombatData());
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_BuildFight(benchmark::State& state, const char* templates, const char* fight,
                   const std::vector<std::string>& heroes)
{
    Setup setup(templates, fight, heroes);
    // Builds once outside the timing to prove that the fight can be built. The result is only
    // tested, so a failed build is reported by the general text and not by its own error.
    if (!setup.error.empty() || !FightAssembly::Build(*setup.store, setup.request))
    {
        state.SkipWithError(setup.error.empty() ? "the fight does not build" : setup.error.c_str());
        return;
    }
    // The built fight is a temporary, so destroying it is timed along with building it.
    for (auto _ : state)
        benchmark::DoNotOptimize(FightAssembly::Build(*setup.store, setup.request));
    state.SetItemsProcessed(state.iterations());
}

} // namespace

// The empty braces become the hero list, so this fight has the avatar alone. Each prepare and
// build pair must keep the same templates, fight and heroes for its times to be comparable.
BENCHMARK_CAPTURE(BM_PrepareFight, fixture, "fixture-templates", "Fixture", {})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BuildFight, fixture, "fixture-templates", "Fixture", {})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PrepareFight, typical, "typical-fight-templates", "Typical", kTypicalHeroes)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BuildFight, typical, "typical-fight-templates", "Typical", kTypicalHeroes)
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
