// The roster's gear refresh over 300 unlocked heroes with 6 gear nodes each and 500 owned collectables (a fifth of
// them blueprints): the steady case, where every entry is re-bound in place, and the first opening, where every
// entry is made. Goal: under 5 ms a refresh.

#include "bench/HoldingConditions.h"
#include "core/Singleton.h"
#include "core/tests/FakeFrameLoop.h"
#include "core/tests/RecordingSystems.h"
#include "progression/training/AvatarCollectableSubController.h"
#include "progression/training/TrainingManager.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"
#include "state/VaultManager.h"
#include "state/tests/ManagerTestKit.h"
#include "ui/framework/tests/ElementTestKit.h"
#include "ui/framework/tests/RequirementTestKit.h"
#include "ui/screens/RosterGearTabController.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi
{
namespace
{

namespace Gmt = Protos::Gmt;
namespace Inv = Protos::Inventory;

// The members' initializers put the managers in place from top to bottom; only then does the
// constructor body fill them with templates, hero records and owned items. A tab must be made
// after this fixture and destroyed before it.
struct GearRoster
{
    static constexpr int kHeroes = 300;
    static constexpr int kNodes = 6;
    static constexpr int kOwned = 500;

    GearRoster()
    {
        registry.RegisterController(UI::Screens::RosterGearTabController::CONTROLLER_ID);
        std::vector<Gmt::RuvadiGMTProto> templates;
        // The two cost boxes split the gear by what can be paid: "cheap" asks for 1 thread, of
        // which the player owns 5, while "dear" asks for 99 silk, of which the player owns none.
        templates.push_back(State::Testing::Envelope("CBP_cheap",
                                                     [](Gmt::RuvadiGMTProto& e)
                                                     {
                                                         auto& item = e.MutableCostBox().Items.emplace_back();
                                                         item.RefViItem = "thread";
                                                         item.Count = 1;
                                                     }));
        templates.push_back(State::Testing::Envelope("CBP_dear",
                                                     [](Gmt::RuvadiGMTProto& e)
                                                     {
                                                         auto& item = e.MutableCostBox().Items.emplace_back();
                                                         item.RefViItem = "silk";
                                                         item.Count = 99;
                                                     }));
        // Both materials get a vault item template, though only thread gets an inventory record
        // further down.
        templates.push_back(
            State::Testing::Envelope("VI_thread", [](Gmt::RuvadiGMTProto& e) { e.MutableVaultItem(); }));
        templates.push_back(State::Testing::Envelope("VI_silk", [](Gmt::RuvadiGMTProto& e) { e.MutableVaultItem(); }));
        for (int h = 0; h < kHeroes; ++h)
        {
            const std::string hero = "hero" + std::to_string(h);
            // The roster is a test double filled by hand: a hero counts as unlocked by being in
            // this list, and its training state sits in Records under the same key.
            roster->Unlocked.push_back(hero);
            auto& record = roster->Records[hero];
            // The subscript alone creates a default status for n0, so each hero's record has a
            // training status with one node in it.
            record.TrainingStatus.Mutable().NodeStatus["n0"];
            for (int n = 0; n < kNodes; ++n)
            {
                const std::string node = "n" + std::to_string(n);
                // The lambda holds hero, node and n by reference, so it can be used only within
                // this pass of the loop.
                templates.push_back(State::Testing::Envelope(
                    "STRT_" + hero + "_" + node,
                    [&](Gmt::RuvadiGMTProto& e)
                    {
                        auto& tier = e.MutableTrainingNodeTier();
                        tier.RefCiCharacterId = hero;
                        tier.NodeId = node;
                        tier.SortOrder = n;
                        // Nodes 0, 2 and 4 are cheap and 1, 3 and 5 are dear, which gives 900
                        // training entries of each price over the 300 heroes.
                        tier.RefCbpCostBox = n % 2 == 0 ? "cheap" : "dear";
                        // The node's reward names its collectable without the "AVCO_" prefix; the
                        // template pushed next carries the same name with it. For hero 3 and node
                        // 2 that is "hero3_gear2" and "AVCO_hero3_gear2".
                        tier.TierEffect.Mutable().MutableAvatarCollectable().RefAvcoAvatarCollectable =
                            hero + "_gear" + std::to_string(n);
                    }));
                // A training card shows a collectable that has its template.
                templates.push_back(State::Testing::Envelope("AVCO_" + hero + "_gear" + std::to_string(n),
                                                             [](Gmt::RuvadiGMTProto& e)
                                                             { e.MutableAvatarCollectable(); }));
            }
        }
        // Collects the owned records apart from the templates, because the two go to the stage by
        // different calls at the end.
        std::vector<Corvane::Platform::Internal::Protos::InventoryItemProto> owned;
        for (int i = 0; i < kOwned; ++i)
        {
            const std::string id = "item" + std::to_string(i);
            // Items 0, 5, 10 and so on are blueprints: 100 of the 500, leaving 400 finished
            // pieces.
            const bool blueprint = i % 5 == 0;
            templates.push_back(State::Testing::Envelope("AVCO_" + id,
                                                         [&](Gmt::RuvadiGMTProto& e)
                                                         {
                                                             auto& gear = e.MutableAvatarCollectable();
                                                             // The price follows odd and even while the blueprint
                                                             // flag follows fives, so the two mix: items 0, 10,
                                                             // 20 are cheap blueprints and 5, 15, 25 are dear
                                                             // ones, 50 of each.
                                                             gear.RefCbpBlueprintCraftingCost =
                                                                 i % 2 == 0 ? "cheap" : "dear";
                                                             auto& attribute = gear.GearAttributes.emplace_back();
                                                             attribute.AttributeType = Gmt::GearAttributeTypes::Might;
                                                             attribute.PointsForAttribute = 3;
                                                         }));
            Inv::RuvadiInventoryItemProto record;
            record.MutablePlayerAvatarCollectable().RefAvcoId = id;
            record.MutablePlayerAvatarCollectable().IsBlueprint = blueprint;
            owned.push_back(State::Testing::Entry(record));
        }
        // Five threads cover any single cheap box. No silk record is added, so a dear box stays
        // out of reach.
        Inv::RuvadiInventoryItemProto thread;
        thread.MutablePlayerVaultItem().RefViId = "thread";
        thread.MutablePlayerVaultItem().Quantity = 5;
        owned.push_back(State::Testing::Entry(thread));
        // The templates go in first, since the records applied next refer to them by id. Both
        // vectors are moved away and must not be used after this.
        stage.SetTemplates(std::move(templates));
        // Keeps whether the stage took the records. Both benchmarks check it before they time
        // anything, so a refused fixture shows as an error and not as a fast run.
        ok = stage.Apply(std::move(owned));
    }

    // Adds up the three lists the tab sorts its entries into. The benchmarks compare only this sum
    // with the expected 2,300, so an entry that moves from one list to another does not fail the
    // check.
    [[nodiscard]] std::size_t Entries(const UI::Screens::RosterGearTabController& tab) const
    {
        return tab.CraftableEntries().size() + tab.NotEnoughMaterialsEntries().size() + tab.CraftedEntries().size();
    }

    // Before the template and inventory managers, which register their systems when made.
    Core::Testing::RecordingSystems systems;
    Core::Singleton<Core::ISystemManager>::Restore systemsSwap = Core::Singleton<Core::ISystemManager>::Temp(systems);
    Core::Testing::FakeFrameLoop loop;
    // Declared before the stage and the managers, and filled in the constructor body with the
    // tab's controller id before a benchmark makes a tab.
    UI::Framework::Testing::ListingRegistry registry;
    Core::Singleton<UI::Framework::IElementRegistry>::Restore registrySwap =
        Core::Singleton<UI::Framework::IElementRegistry>::Temp(registry);
    // Stands below the recording systems because members are initialized in order of declaration;
    // moving it above them would make its managers before their systems have somewhere to
    // register.
    State::Testing::ManagerStage stage;
    // Kept as a member so that the fixture shares ownership for as long as the singleton is
    // swapped.
    std::shared_ptr<State::VaultManager> vault = std::make_shared<State::VaultManager>();
    Core::Singleton<State::IVaultManager>::Restore vaultSwap = Core::Singleton<State::IVaultManager>::Temp(vault);
    // Made after the stage and the vault swap, so both are already in place when the training
    // manager is constructed.
    std::shared_ptr<Progression::Training::TrainingManager> training =
        std::make_shared<Progression::Training::TrainingManager>();
    Core::Singleton<Progression::ITrainingManager>::Restore trainingSwap =
        Core::Singleton<Progression::ITrainingManager>::Temp(training);
    Core::Singleton<Progression::IAvatarCollectableCardFactory>::Restore cardsSwap =
        Core::Singleton<Progression::IAvatarCollectableCardFactory>::Temp(
            std::make_shared<Progression::Training::AvatarCollectableCardFactory>());
    // The fixture keeps its own pointer because the constructor body writes the unlocked list and
    // the hero records through it after the swap below.
    std::shared_ptr<UI::Framework::Testing::GenericRoster> roster =
        std::make_shared<UI::Framework::Testing::GenericRoster>();
    Core::Singleton<State::IRosterManager>::Restore rosterSwap = Core::Singleton<State::IRosterManager>::Temp(roster);
    Core::Singleton<State::IConditionalManager>::Restore conditionsSwap =
        Core::Singleton<State::IConditionalManager>::Temp(std::make_shared<Bench::HoldingConditions>());
    // Stays false until the last statement of the constructor sets it.
    bool ok = false;
};

// Every hero's 6 nodes and the 500 records: 1,800 training entries plus 500 owned minus none skipped.
constexpr std::size_t kExpectedEntries = GearRoster::kHeroes * GearRoster::kNodes + GearRoster::kOwned;

// Times a refresh that finds all its entries already made. Nothing changes between iterations, so
// each one lists the same 2,300 entries.
void GearRefreshRebinding(benchmark::State& state)
{
    GearRoster fixture;
    UI::Screens::RosterGearTabController tab;
    // This untimed refresh makes the entries. Without it the first iteration would pay for
    // creating them, and the count below would find empty lists.
    tab.UpdateAllLists();
    // Tests both that the records were accepted and that all 2,300 entries are listed; a shorter
    // list would give a flattering time.
    if (!fixture.ok || fixture.Entries(tab) != kExpectedEntries)
    {
        state.SkipWithError("the fixture's gear is not listed as set");
        return;
    }
    for (auto _ : state)
    {
        tab.UpdateAllLists();
        benchmark::DoNotOptimize(tab.CraftableEntries().size());
    }
}
BENCHMARK(GearRefreshRebinding)->Unit(benchmark::kMillisecond);

// Every iteration starts with a new tab, so each timed refresh has to make all its entries. The
// fixture is shared by all iterations and stays unchanged.
void GearRefreshFirstOpening(benchmark::State& state)
{
    GearRoster fixture;
    if (!fixture.ok)
    {
        state.SkipWithError("the fixture's records were refused");
        return;
    }
    for (auto _ : state)
    {
        // Making the tab, counting its entries and destroying it all happen while the timer is
        // paused; only UpdateAllLists and the read of one list's size are timed.
        state.PauseTiming();
        auto tab = std::make_unique<UI::Screens::RosterGearTabController>();
        state.ResumeTiming();
        tab->UpdateAllLists();
        benchmark::DoNotOptimize(tab->CraftedEntries().size());
        state.PauseTiming();
        // Checked in each iteration, unlike in GearRefreshRebinding, because each iteration has a
        // tab of its own.
        if (fixture.Entries(*tab) != kExpectedEntries)
            state.SkipWithError("the fixture's gear is not listed as set");
        // Destroys the tab before the timer resumes; left to the end of the scope, freeing 2,300
        // entries would count as refresh time.
        tab.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(GearRefreshFirstOpening)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Ruvadi

BENCHMARK_MAIN();
