// The incident overview's population with 300 unlocked heroes of the incident's skill (goal: under 5 ms): ordering
// them by power, the grid's 300 cards and the card row's 30 slots, against sorting the same powers once. Over the
// roster test kit (header-only) and a template store holding the incident.

#include "activities/events/IncidentEvents.h"
#include "activities/incident/ui/IncidentOverviewController.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/tests/FakeFrameLoop.h"
#include "core/tests/RecordingSystems.h"
#include "state/rules/GmtStore.h"
#include "ui/framework/tests/ElementTestKit.h"
#include "ui/framework/tests/RequirementTestKit.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Bench
{
namespace
{

using Protos::Common::CharacterSkillType;
using Protos::Common::SkillSetType;

// Sets the roster size, the card count checked after the run and the items per iteration, so the
// three stay equal when it changes.
constexpr int kHeroes = 300;

// 300 heroes of might with powers in a spread of 50 values (many equal), and the incident of might.
struct OverviewFixture
{
    // The body runs after every member below it is built, so the roster and store are already in
    // their singleton slots while it fills them.
    OverviewFixture()
    {
        for (int i = 0; i < kHeroes; ++i)
        {
            const std::string id = "Hero" + std::to_string(i);
            roster->WithSkill.push_back(id);
            roster->Records[id].RefCiCharacterInfo = id;
            // 37 and 50 share no factor, so each run of 50 heroes gets every power from 1 to 50
            // once: Hero0 has 1, Hero1 has 38, Hero2 has 25. Over 300 heroes each power comes up
            // six times, which gives the ordering ties to deal with.
            roster->SkillPowers[{id, SkillSetType::INCIDENT, CharacterSkillType::CST_MIGHT}] = (i * 37) % 50 + 1;
        }
        std::vector<Protos::Gmt::RuvadiGMTProto> templates;
        auto& envelope = templates.emplace_back();
        // Template ids carry a prefix (INC_, RT_) while the references to them hold the bare
        // "Street"; rename both sides together.
        envelope.TemplateId = "INC_Street";
        envelope.MutableIncident().SkillType = CharacterSkillType::CST_MIGHT;
        envelope.MutableIncident().RefRtRewardTable = "Street";
        auto& table = templates.emplace_back();
        table.TemplateId = "RT_Street";
        table.MutableRewardTable();
        store.SetTemplates(std::move(templates));
        spawn.Id = "inc-40";
        spawn.RefIncIncidentDataProto = "Street";
    }

    // Members are destroyed in reverse order, so each Restore goes before the object its slot was
    // given. Keep every swap below its object.
    Core::Testing::RecordingSystems systems;
    Core::Singleton<Core::ISystemManager>::Restore systemsSwap = Core::Singleton<Core::ISystemManager>::Temp(systems);
    Core::Testing::FakeFrameLoop loop;
    UI::Framework::Testing::ListingRegistry registry;
    Core::Singleton<UI::Framework::IElementRegistry>::Restore registrySwap =
        Core::Singleton<UI::Framework::IElementRegistry>::Temp(registry);
    std::shared_ptr<UI::Framework::Testing::GenericRoster> roster =
        std::make_shared<UI::Framework::Testing::GenericRoster>();
    Core::Singleton<State::IRosterManager>::Restore rosterSwap = Core::Singleton<State::IRosterManager>::Temp(roster);
    State::Rules::GmtStore store;
    Core::Singleton<State::IGmtManager>::Restore storeSwap = Core::Singleton<State::IGmtManager>::Temp(store);
    Protos::IncidentSpawnProto spawn;
};

void OverviewPopulation(benchmark::State& state)
{
    OverviewFixture fixture;
    // Declared after the fixture, so it is built once the slots are filled and destroyed before
    // they are restored.
    Activities::Incident::IncidentOverviewController overview;
    for (auto _ : state)
    {
        // The controller gets the incident through the static channel alone; nothing here calls it
        // to populate.
        Core::StaticCh<Activities::Events::EvtIncidentSelected>::Send({fixture.spawn, false});
        benchmark::DoNotOptimize(overview.CharacterCardCount());
    }
    // Checked outside the timed loop: an overview that listed too few heroes would otherwise pass
    // for a fast one.
    if (overview.CharacterCardCount() != kHeroes || overview.CardHeroes().size() != 30)
        state.SkipWithError("the overview did not list every hero");
    state.SetItemsProcessed(state.iterations() * kHeroes);
}
// In this unit the 5 ms goal reads as 5,000.
BENCHMARK(OverviewPopulation)->Unit(benchmark::kMicrosecond);

void SortPowersOnce(benchmark::State& state)
{
    OverviewFixture fixture;
    for (auto _ : state)
    {
        // Built anew each iteration, so the power lookups, the id copies and the vector's growth
        // are timed along with the sort.
        std::vector<std::pair<int, std::string>> powers;
        for (const auto& id : fixture.roster->WithSkill)
            powers.emplace_back(
                fixture.roster->GetSkillPowerForCharacter(id, SkillSetType::INCIDENT, CharacterSkillType::CST_MIGHT),
                id);
        // Highest power first, equal powers in roster order: Hero27 leads with 50, then Hero77,
        // Hero127 and on to Hero277.
        std::stable_sort(powers.begin(), powers.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        benchmark::DoNotOptimize(powers.data());
    }
    state.SetItemsProcessed(state.iterations() * kHeroes);
}
BENCHMARK(SortPowersOnce)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Ruvadi::Bench

BENCHMARK_MAIN();
