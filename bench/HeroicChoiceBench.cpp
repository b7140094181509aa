// The heroic choice overview's set-up (four options of four cost items each: the texts, the cost boxes and their
// affordability, the reward preview of every option) against the affordability checks alone (the sixteen CanAfford
// calls the set-up makes).

#include "activities/api/EncounterActivityEvents.h"
#include "activities/heroicchoice/HeroicChoiceController.h"
#include "activities/tests/ActivitiesTestKit.h"
#include "core/StaticCh.h"
#include "map/entities/tests/MapEntitiesTestKit.h"
#include "map/screens/tests/EntityScreenTestKit.h"
#include "protocol/gmt/CostBoxGmt.msg.h"
#include "protocol/gmt/RewardBox.msg.h"
#include "protocol/heroes/HeroicChoice.msg.h"
#include "protocol/heroes/HeroicChoiceOption.msg.h"
#include "protocol/world/Encounter.msg.h"
#include "state/rules/GmtStore.h"
#include "ui/framework/text/TextManager.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace Ruvadi;

// Four options of four costs make the sixteen checks that both benchmarks share; the templates,
// the Costs list and the counter all follow these two constants.
constexpr int kOptions = 4;
constexpr int kCostItems = 4;

struct World
{
    Map::Screens::Testing::ElementStage Stage;
    Map::Entities::Testing::Sources Sources;
    UI::Framework::Text::TextManager Texts;
    // The Restore follows the service it registers, here and in the pairs below, so reverse
    // destruction ends the registration while the service still exists.
    Core::Singleton<UI::Framework::ITextManager>::Restore TextsSwap =
        Core::Singleton<UI::Framework::ITextManager>::Temp(Texts);
    State::Rules::GmtStore Store;
    Core::Singleton<State::IGmtManager>::Restore StoreSwap = Core::Singleton<State::IGmtManager>::Temp(Store);
    Activities::Testing::ChoiceEncounters Encounters;
    Core::Singleton<Combat::Presentation::IEncounterHelper>::Restore EncountersSwap =
        Core::Singleton<Combat::Presentation::IEncounterHelper>::Temp(Encounters);
    Map::Screens::Testing::AffordingVault Vault;
    Core::Singleton<State::IVaultManager>::Restore VaultSwap = Core::Singleton<State::IVaultManager>::Temp(Vault);
    Map::Screens::Testing::RecordingParts Parts;
    Core::Singleton<UI::Screens::ISharedScreenParts>::Restore PartsSwap =
        Core::Singleton<UI::Screens::ISharedScreenParts>::Temp(Parts);
    // Copies of all the cost items in option order, so the bare loop can check the same items
    // without looking up templates.
    std::vector<Protos::Gmt::CostItem> Costs;

    World()
    {
        // Item3 is the fourth cost of every option, so each option has one cost listed as
        // unaffordable beside three that are not.
        Vault.Unaffordable = {"Item3"};
        // Ties the encounter id to the choice template. The id must match the one in the
        // benchmark's trigger, and the value the template name added below.
        Encounters.Choices["ENC_bench"] = "Bench";
        Map::Entities::Testing::Templates templates;
        // This reference is used again in the loop after further templates have been added, so it
        // relies on Add leaving earlier templates where they are.
        auto& choice = templates.Add<Gmt::HeroicChoiceProto>("Bench").MutableHeroicChoice();
        choice.LikesCountMin = 10;
        choice.LikesCountMax = 90;
        choice.U3DRefCinematic = "cine_Bench";
        for (int o = 0; o < kOptions; ++o)
        {
            // One name serves the option, its cost box and its reward box; the three templates are
            // told apart by their type.
            const std::string name = "Option" + std::to_string(o);
            choice.RefHcoChoices.push_back(name);
            auto& option = templates.Add<Gmt::HeroicChoiceOptionProto>(name).MutableHeroicChoiceOption();
            option.RefCbpCostBox = name;
            option.RefRbRewardBox = name;
            auto& box = templates.Add<Protos::Gmt::CostBoxProto>(name).MutableCostBox();
            for (int i = 0; i < kCostItems; ++i)
            {
                auto& cost = box.Items.emplace_back();
                cost.RefViItem = "Item" + std::to_string(i);
                cost.Count = 5 + i;
                // Copied only once the item and its count are filled in; the counts run from 5 to
                // 8 within each option.
                Costs.push_back(cost);
            }
            auto& reward = templates.Add<Protos::Gmt::RewardBoxProto>(name).MutableRewardBox();
            reward.Items.emplace_back().MutableItem().MutablePlayerVaultItem().RefViId = "Medal";
        }
        // Handed to the store last, when every template is complete.
        templates.Into(Store);
    }
};

void BM_HeroicChoiceOverview(benchmark::State& state)
{
    World world;
    // The cinematic callback does nothing, so playing the film is not part of the measured set-up.
    Activities::HeroicChoice::HeroicChoiceController controller([](Cinematics::PlayCinematicArgs) {});
    Protos::Common::EncounterSource source;
    source.MutableSpawn().SpawnId = "choice-bench";
    const Activities::EvtTriggerHeroicChoice trigger{"ENC_bench", source};
    for (auto _ : state)
    {
        // The same controller takes the same trigger each time, so an iteration measures setting
        // the overview up again, not building the controller.
        controller.OnHeroicChoiceTrigger(trigger);
        benchmark::DoNotOptimize(controller.LikesShown());
        // Cleared in every iteration, as the record would otherwise keep growing for as long as
        // the benchmark runs.
        world.Parts.Made.clear(); // the rows the shared parts record, not the screen's
    }
    // Computed from the constants, 4 * 4 = 16, and not counted during the run; it is the number to
    // use when comparing with the checks alone.
    state.counters["checks"] = static_cast<double>(kOptions * kCostItems);
}
BENCHMARK(BM_HeroicChoiceOverview);

void BM_AffordabilityChecksAlone(benchmark::State& state)
{
    World world;
    // The checks go through the service interface rather than the test vault's own type, the way
    // code that gets the vault from the singleton calls it.
    const State::IVaultManager& vault = world.Vault;
    for (auto _ : state)
    {
        // Adding up the answers and keeping the sum stops the compiler from dropping the calls as
        // unused.
        int affordable = 0;
        for (const auto& cost : world.Costs)
            affordable += vault.CanAfford(&cost) ? 1 : 0;
        benchmark::DoNotOptimize(affordable);
    }
}
BENCHMARK(BM_AffordabilityChecksAlone);

} // namespace

BENCHMARK_MAIN();
