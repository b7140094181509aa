// The store screen's population: 20 locations of 12 slots each, built once from nothing against the same record
// refreshed in place (every view reused, the purchase counts changed), over the real template, inventory and vault
// managers.

#include "core/StaticCh.h"
#include "economy/store/StoreController.h"
#include "economy/store/tests/StoreTestKit.h"
#include "state/VaultManager.h"
#include "state/api/EvtStoreSlotsUpdated.h"
#include "ui/framework/api/EvtScreenOpened.h"
#include "ui/framework/api/UIScreenData.h"
#include "ui/framework/controls/UIScreenHelper.h"
#include "ui/screens/tests/ScreensTestKit.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace Ruvadi;
using namespace Ruvadi::Economy::Store::Testing;

// With kSlots this gives 240 slots a pass, the item count both benchmarks report; a time per item
// is therefore per slot.
constexpr int kLocations = 20;
constexpr int kSlots = 12;

// Member order matters: Shop and Vault must exist before the two swaps that install them, and
// being declared last, the swaps are destroyed first, while both managers are still alive.
struct StoreStage
{
    UI::Screens::Testing::ScreenStage Screens;
    State::Testing::ManagerStage Stage;
    std::shared_ptr<RecordingShop> Shop = std::make_shared<RecordingShop>();
    std::shared_ptr<State::VaultManager> Vault = std::make_shared<State::VaultManager>();
    Core::Singleton<State::IShopManager>::Restore ShopSwap = Core::Singleton<State::IShopManager>::Temp(Shop);
    Core::Singleton<State::IVaultManager>::Restore VaultSwap = Core::Singleton<State::IVaultManager>::Temp(Vault);

    // All 20 locations share the same 12 slot chains. The ids "L0", "S0" and "I0" made here must
    // match those Hold writes into the record.
    StoreStage()
    {
        std::vector<Protos::Gmt::RuvadiGMTProto> templates;
        for (int l = 0; l < kLocations; ++l)
            templates.push_back(MainLocation("L" + std::to_string(l), false));
        for (int s = 0; s < kSlots; ++s)
            for (auto& entry :
                 SlotChain("S" + std::to_string(s), "I" + std::to_string(s), 5, {{"Credits", 10}}, true, "Tonic"))
                templates.push_back(std::move(entry));
        Stage.SetTemplates(std::move(templates));
        Hold(0);
    }
    // Applies a record in which every slot has the same purchase count. The ids never vary between
    // calls, so a second call with another count differs from the first in that count alone.
    void Hold(std::uint32_t bought)
    {
        std::vector<PlayerSlotLocation> locations;
        for (int l = 0; l < kLocations; ++l)
        {
            std::vector<PlayerStoreSlot> slots;
            for (int s = 0; s < kSlots; ++s)
                slots.push_back(Slot("S" + std::to_string(s), "I" + std::to_string(s), bought));
            locations.push_back(Location("L" + std::to_string(l), std::move(slots)));
        }
        (void)Stage.Apply(
            {State::Testing::Entry(SlotsRecord(std::move(locations))), State::Testing::Entry(Held("Credits", 100))});
    }
    // Sets the current screen first, then opens the store and plays the shop's part by running the
    // last refresh callback it recorded. The opening must have recorded at least one, as back() on
    // an empty container is undefined. Clearing afterwards keeps callbacks from outliving the
    // controller they were made for.
    void Open(Economy::Store::StoreController& store)
    {
        Protos::Gmt::StoreLocationFeatureProto feature;
        feature.SetMainStore(true);
        UI::Framework::UIScreenData::ContextMap data;
        data.emplace("storelocationfeature",
                     UI::Framework::UIScreenHelper::GetStoreLocationScreenUIContextualData(feature));
        Screens.Ui.Current =
            std::make_shared<UI::Framework::UIScreenData>("store", std::move(data), true, std::nullopt, false, "");
        store.OnScreenOpened();
        Shop->Refreshes.back()();
        Shop->Refreshes.clear();
    }
};

// The controller is made inside the loop, so its construction, opening and destruction are all
// timed, while the templates and record are set up once outside.
void StorePopulationFirstBuild(benchmark::State& state)
{
    StoreStage stage;
    for (auto _ : state)
    {
        Economy::Store::StoreController store;
        stage.Open(store);
        benchmark::DoNotOptimize(store.CoreTab().Locations().size());
    }
    state.SetItemsProcessed(state.iterations() * kLocations * kSlots);
}
BENCHMARK(StorePopulationFirstBuild)->Unit(benchmark::kMicrosecond);

// One controller is opened before the loop and kept, so each iteration meets views that already
// exist.
void StorePopulationRefreshedInPlace(benchmark::State& state)
{
    StoreStage stage;
    Economy::Store::StoreController store;
    stage.Open(store);
    std::uint32_t bought = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        // Runs through 1, 2, 3, 4, 0 and round again, so the count always differs from the one
        // before and no refresh finds an unchanged record. Rewriting the record is kept out of the
        // timing.
        stage.Hold(bought = (bought + 1) % 5);
        state.ResumeTiming();
        Core::StaticCh<State::EvtStoreSlotsUpdated>::Send(State::EvtStoreSlotsUpdated{});
        benchmark::DoNotOptimize(store.CoreTab().Locations().size());
    }
    state.SetItemsProcessed(state.iterations() * kLocations * kSlots);
}
BENCHMARK(StorePopulationRefreshedInPlace)->Unit(benchmark::kMicrosecond);

} // namespace
BENCHMARK_MAIN();
