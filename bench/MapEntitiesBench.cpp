// The map entities' share of one fix, against the distance arithmetic alone:
// - one fix fanned out to 500 generic entities through their builder: each entity's distance to the player, its
//   interaction settings template looked up, the band rule, and the visibility rendering of its band (the fixes
//   alternate between two spots 100 m apart, so many entities change band, and so colour, on each);
// - 500 plain scene distances between the player and the entities' positions, which is all a fix would cost if
//   nothing but distances were computed.
// Over the real template store, the entity builder and its generic entity template, with every entity's visuals
// loaded before the runs.

#include "map/entities/GenericMapEntity.h"
#include "map/entities/tests/MapEntityQueueTestKit.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Ruvadi::Bench
{
namespace
{

using namespace Map::Entities::Testing;
using Map::Entities::MapEntityBuilder;

constexpr int kEntities = 500;

struct Stage
{
    Stage()
    {
        Map::Entities::Testing::Templates templates;
        templates.AddSpawnSettings("spawn_settings");
        templates.Into(Store);
        Builder = &World.AddBuilder(Map::MapEntityKind::EncounterSpawn,
                                    Map::Entities::MakeGenericEntityTemplate(Map::MapEntityKind::EncounterSpawn));
        MapEntityBuilder::SetRoadObserver(nullptr); // no road: the runs measure the entities alone
        for (int n = 0; n < kEntities; ++n)
        {
            // A spiral out to about 450 m.
            const double metres = 20.0 * std::sqrt(static_cast<double>(n) + 1.0);
            auto spawn = EntityWorld::Spawn("spawn-" + std::to_string(n), metres);
            spawn.RefMeisInteractionSettingsId = "spawn_settings";
            if (Builder->OnEntityVisible(Map::MapEntityRecord::Of(spawn), World.Root->GetTransform()) == nullptr)
                throw std::logic_error("an entity was not made");
        }
        World.Step(kEntities + 1);
        if (!MapEntityBuilder::IsQueueIdle())
            throw std::logic_error("the visuals did not load");
        for (auto* entity : Builder->GetEntities())
            Positions.push_back(entity->Position());
    }

    State::Rules::GmtStore Store;
    Core::Singleton<State::IGmtManager>::Restore m_storeSlot = Core::Singleton<State::IGmtManager>::Temp(Store);
    EntityWorld World;
    MapEntityBuilder* Builder = nullptr;
    std::vector<Engine::Vector3> Positions;
};

void BM_FixFannedOutTo500Entities(benchmark::State& state)
{
    Stage stage;
    bool east = false;
    for (auto _ : state)
    {
        east = !east;
        stage.World.Player = Engine::Vector3{east ? 100.0f : 0.0f, 0.0f, 0.0f};
        stage.Builder->OnPlayerPosChanged();
    }
    state.SetItemsProcessed(state.iterations() * kEntities);
}
BENCHMARK(BM_FixFannedOutTo500Entities)->Unit(benchmark::kMicrosecond);

void BM_500PlainDistances(benchmark::State& state)
{
    Stage stage;
    bool east = false;
    for (auto _ : state)
    {
        east = !east;
        const Engine::Vector3 player{east ? 100.0f : 0.0f, 0.0f, 0.0f};
        float total = 0.0f;
        for (const auto& at : stage.Positions)
        {
            const Engine::Vector3 d = at - player;
            total += std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kEntities);
}
BENCHMARK(BM_500PlainDistances)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Ruvadi::Bench

BENCHMARK_MAIN();
