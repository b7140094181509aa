// The device-side entities' share of one fix, against the distance arithmetic alone:
// - one fix fanned out to 200 device-side records (100 static POIs, 100 following spawns): the templates looked up,
//   each record's place checked against the player, and the map updates sent (the fixes alternate between two
//   spots 150 m apart, so half the POIs turn visible or hidden on each);
// - the same number of MapHelper distance calls (the great circle) between a player and a record's place, which is
//   all a fix would cost if nothing but distances were computed.
// Over the real template and inventory managers and the entities' flat test map.

#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/tests/RecordingSystems.h"
#include "engine/RandomSource.h"
#include "map/entities/LocalMapEntityManager.h"
#include "map/entities/MapHelper.h"
#include "map/entities/tests/LocalEntitiesTestKit.h"
#include "state/tests/ManagerTestKit.h"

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
using Map::Entities::LocalMapEntityManager;
namespace Mirrin = Corvane::Platform::Mirrin;

constexpr int kRecords = 200;

// Record n of kRecords: even ones static POIs on a spiral out to about 280 m, odd ones following spawns.
Protos::Inventory::LocalMapEntity RecordOf(int n)
{
    if (n % 2 == 1)
        return Record("spawn-" + std::to_string(n), "Spawn");
    const double angle = n * 2.399963; // the golden angle, in radians
    const double radius = 20.0 * std::sqrt(static_cast<double>(n) + 1.0);
    return StaticRecord("poi-" + std::to_string(n), "Poi", radius * std::cos(angle), radius * std::sin(angle));
}

struct Stage
{
    Stage()
    {
        Core::StaticCh<Mirrin::Location>::Clear();
        Manager = std::make_unique<LocalMapEntityManager>(LocalMapEntityManager::Services{
            .Map = &Map,
            .Inventory = States.Inventory.get(),
            .Gmt = States.Gmt.get(),
            .Conditions = &Conditions,
            .Clock = &Clock,
            .Rpc = &States.Rpc,
            .Updates = nullptr,
            .Random = &Random,
        });
        (void)Manager->Startup(0);
        States.SetTemplates({StaticPoiTemplate("Poi"), FollowSpawnTemplate("Spawn", 400, 30, 60)});
        std::vector<Corvane::Platform::Internal::Protos::InventoryItemProto> entries;
        for (int n = 0; n < kRecords; ++n)
            entries.push_back(State::Testing::Entry(Item(RecordOf(n))));
        if (!States.Apply(std::move(entries)))
            throw std::runtime_error("the inventory refused the records");
        Core::StaticCh<Mirrin::Location>::Set(FixAt(0, 0)); // every entity placed
        if (Manager->CreatedEntities().size() != kRecords)
            throw std::runtime_error("not every record was placed");
    }
    ~Stage()
    {
        Manager->Dispose();
        Core::StaticCh<Mirrin::Location>::Clear();
    }

    // First: the managers below register their systems as they are made.
    Core::Testing::RecordingSystems Systems;
    Core::Singleton<Core::ISystemManager>::Restore SystemsSlot = Core::Singleton<Core::ISystemManager>::Temp(Systems);
    State::Testing::ManagerStage States;
    FlatMap Map;
    TestClock Clock;
    SwitchConditions Conditions;
    Engine::RandomSource Random{42};
    std::unique_ptr<LocalMapEntityManager> Manager;
};

void FixFannedOutToDeviceSideRecords(benchmark::State& state)
{
    Stage stage;
    const Mirrin::Location fixes[2] = {FixAt(0, 150), FixAt(0, 0)};
    int next = 0;
    std::size_t updates = 0;
    for (auto _ : state)
    {
        Core::StaticCh<Mirrin::Location>::Set(fixes[next]);
        next = 1 - next;
        updates += stage.Map.Updates.size();
        stage.Map.Updates.clear();
        benchmark::DoNotOptimize(stage.Manager->CreatedEntities().size());
    }
    state.counters["records"] = kRecords;
    state.counters["map_updates_per_fix"] =
        benchmark::Counter(static_cast<double>(updates), benchmark::Counter::kAvgIterations);
}
BENCHMARK(FixFannedOutToDeviceSideRecords)->Unit(benchmark::kMicrosecond);

void MapHelperDistanceCalls(benchmark::State& state)
{
    Stage stage;
    std::vector<Protos::Point> places;
    for (const auto& [id, point] : stage.Manager->CreatedEntities())
        places.push_back(point);
    const auto player = PointAt(0, 150);
    for (auto _ : state)
    {
        double sum = 0;
        for (const auto& place : places)
            sum += Map::Entities::MapHelper::GetDistanceBetweenLatLng(player.LatDegrees, player.LonDegrees,
                                                                      place.LatDegrees, place.LonDegrees);
        benchmark::DoNotOptimize(sum);
    }
    state.counters["calls"] = static_cast<double>(places.size());
}
BENCHMARK(MapHelperDistanceCalls)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Ruvadi::Bench

BENCHMARK_MAIN();
