// The map helper's record lookup against a plain hash table:
// - 1,000 ids looked up through MapHelper: half are live records, found in the plug-in's entity stream, half are
//   device-side records, which the helper looks for in the stream first and finds among the device-side entities;
// - the same 1,000 ids looked up in an std::unordered_map of the same records, each found record copied out as the
//   helper copies it.
// Over the helpers' test kit: the stream and the device-side entities are in-memory tables.

#include "map/entities/MapHelper.h"
#include "map/entities/tests/MapEntitiesTestKit.h"

#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Ruvadi::Bench
{
namespace
{

using namespace Map::Entities::Testing;
using Map::Entities::MapHelper;

constexpr int kIds = 1000;

Protos::EncounterSpawnProto SpawnOf(const std::string& id, int n)
{
    Protos::EncounterSpawnProto spawn;
    spawn.Id = id;
    Protos::Point point;
    point.LatDegrees = 51.5 + n * 1e-5;
    point.LonDegrees = -0.12 + n * 1e-5;
    spawn.Location = point;
    spawn.RefEncEncounterId = "Encounter_" + std::to_string(n % 7);
    return spawn;
}

// Even ids live in the stream, odd ones on the device.
std::vector<std::string> Ids()
{
    std::vector<std::string> ids;
    ids.reserve(kIds);
    for (int n = 0; n < kIds; ++n)
        ids.push_back((n % 2 == 0 ? "spawn-" : "local-") + std::to_string(n));
    return ids;
}

void BM_MapHelperLookupStreamThenLocal(benchmark::State& state)
{
    Sources sources;
    const auto ids = Ids();
    for (int n = 0; n < kIds; ++n)
    {
        if (n % 2 == 0)
            sources.Plugin.Stream.Put(ids[n], SpawnOf(ids[n], n));
        else
            sources.Local.Entries[ids[n]].Encounter = SpawnOf(ids[n], n);
    }
    for (auto _ : state)
    {
        int found = 0;
        for (const auto& id : ids)
        {
            auto spawn = MapHelper::GetEncounterSpawnEntity(id);
            found += spawn.has_value() ? 1 : 0;
            benchmark::DoNotOptimize(spawn);
        }
        if (found != kIds)
            state.SkipWithError("a record was not found");
    }
    state.SetItemsProcessed(state.iterations() * kIds);
}
BENCHMARK(BM_MapHelperLookupStreamThenLocal);

void BM_UnorderedMapLookup(benchmark::State& state)
{
    const auto ids = Ids();
    std::unordered_map<std::string, Protos::EncounterSpawnProto> table;
    for (int n = 0; n < kIds; ++n)
        table.emplace(ids[n], SpawnOf(ids[n], n));
    for (auto _ : state)
    {
        int found = 0;
        for (const auto& id : ids)
        {
            const auto at = table.find(id);
            std::optional<Protos::EncounterSpawnProto> spawn;
            if (at != table.end())
                spawn = at->second;
            found += spawn.has_value() ? 1 : 0;
            benchmark::DoNotOptimize(spawn);
        }
        if (found != kIds)
            state.SkipWithError("a record was not found");
    }
    state.SetItemsProcessed(state.iterations() * kIds);
}
BENCHMARK(BM_UnorderedMapLookup);

} // namespace
} // namespace Ruvadi::Bench

BENCHMARK_MAIN();
