// The vault screen's rebuild on EvtInventoryUpdated: 500 held items over the four pages' vault types, each update
// one delta changing one item's quantity, the screen's four pages rebuilt (and every tile's own quantity refresh)
// against one pass over the records listing the four types. No tile is made when the page's items are unchanged.

#include "core/Singleton.h"
#include "core/tests/FakeFrameLoop.h"
#include "core/tests/RecordingSystems.h"
#include "economy/vault/VaultController.h"
#include "economy/vault/VaultListing.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "state/VaultManager.h"
#include "state/tests/ManagerTestKit.h"
#include "ui/framework/tests/ElementTestKit.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

namespace Vault = Ruvadi::Economy::Vault;
namespace Testing = Ruvadi::State::Testing;
using Ruvadi::Protos::Inventory::RuvadiInventoryItemProto;
using InventoryEntry = Corvane::Platform::Internal::Protos::InventoryItemProto;

constexpr int kItems = 500;

RuvadiInventoryItemProto Held(int i, int quantity)
{
    RuvadiInventoryItemProto item;
    item.MutablePlayerVaultItem().RefViId = "Item" + std::to_string(i);
    item.MutablePlayerVaultItem().Quantity = quantity;
    return item;
}

struct Fixture
{
    Fixture()
    {
        std::vector<Ruvadi::Protos::Gmt::RuvadiGMTProto> templates;
        for (const auto& page : Vault::VaultController::kPages)
            templates.push_back(Testing::Envelope(std::string("VT_") + page.VaultType,
                                                  [](auto& e) { e.MutableVaultType().SoftLimit = 1000; }));
        std::vector<InventoryEntry> held;
        for (int i = 0; i < kItems; ++i)
        {
            const char* type = Vault::VaultController::kPages[static_cast<std::size_t>(i % 4)].VaultType;
            templates.push_back(Testing::Envelope("VI_Item" + std::to_string(i),
                                                  [type](auto& e) { e.MutableVaultItem().RefVtVaultType = type; }));
            held.push_back(Testing::Entry(Held(i, 1)));
        }
        Stage.SetTemplates(std::move(templates));
        (void)Stage.Apply(std::move(held));
    }
    // Before the template and inventory managers, which register their systems when made.
    Ruvadi::Core::Testing::RecordingSystems Systems;
    Ruvadi::Core::Singleton<Ruvadi::Core::ISystemManager>::Restore SystemsSwap =
        Ruvadi::Core::Singleton<Ruvadi::Core::ISystemManager>::Temp(Systems);
    Ruvadi::Core::Testing::FakeFrameLoop Loop;
    Ruvadi::UI::Framework::Testing::ListingRegistry Registry;
    Ruvadi::Core::Singleton<Ruvadi::UI::Framework::IElementRegistry>::Restore RegistrySwap =
        Ruvadi::Core::Singleton<Ruvadi::UI::Framework::IElementRegistry>::Temp(Registry);
    Testing::ManagerStage Stage;
    std::shared_ptr<Ruvadi::State::VaultManager> Queries = std::make_shared<Ruvadi::State::VaultManager>();
    Ruvadi::Core::Singleton<Ruvadi::State::IVaultManager>::Restore QueriesSwap =
        Ruvadi::Core::Singleton<Ruvadi::State::IVaultManager>::Temp(Queries);
};

// One delta changing one item's quantity, then the screen's rebuild of its four pages.
void BM_VaultRebuildOnUpdate(benchmark::State& state)
{
    Fixture fixture;
    Vault::VaultController controller;
    int update = 0;
    for (auto _ : state)
    {
        const int item = update % kItems;
        ++update;
        (void)fixture.Stage.Apply({Testing::Entry(Held(item, 1 + update % 7))});
        benchmark::DoNotOptimize(controller.PageTiles(0).size());
    }
    state.counters["tiles"] = static_cast<double>(controller.PageTiles(0).size() + controller.PageTiles(1).size() +
                                                  controller.PageTiles(2).size() + controller.PageTiles(3).size());
}
BENCHMARK(BM_VaultRebuildOnUpdate)->Iterations(1000)->Unit(benchmark::kMicrosecond);

// The same delta, then one listing pass per page type: what a rebuild cannot do with less.
void BM_ListingPassOnUpdate(benchmark::State& state)
{
    Fixture fixture;
    int update = 0;
    for (auto _ : state)
    {
        const int item = update % kItems;
        ++update;
        (void)fixture.Stage.Apply({Testing::Entry(Held(item, 1 + update % 7))});
        for (const auto& page : Vault::VaultController::kPages)
            benchmark::DoNotOptimize(Vault::ListVaultType(page.VaultType).Quantity);
    }
}
BENCHMARK(BM_ListingPassOnUpdate)->Iterations(1000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
