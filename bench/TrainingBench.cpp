// The training manager's queries as the gear tab makes them: 5,000 tier templates (250 heroes with 20 tiers each, 4
// of their nodes awarding an avatar collectable), and a tab of 40 cards (10 heroes' award nodes listed, each node's
// tier 0 read by the tab, each card made from its tier). The walk of every template per query (WalkEveryQuery)
// against the index per hero, whose rebuild (on EvtGmtReceived) is measured on its own. Both give the same answers
// (TrainingManagerTest). The index is adopted when the walk's tab build exceeds 5 ms and the index is more than 5
// times faster.

#include "bench/HoldingConditions.h"
#include "core/Singleton.h"
#include "core/tests/FakeFrameLoop.h"
#include "core/tests/RecordingSystems.h"
#include "progression/training/AvatarCollectableSubController.h"
#include "progression/training/TrainingManager.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "state/tests/ManagerTestKit.h"
#include "ui/framework/tests/ElementTestKit.h"
#include "ui/framework/tests/RequirementTestKit.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi
{
namespace
{

namespace Gmt = Protos::Gmt;
using Progression::Training::TrainingManager;

constexpr int kHeroes = 250;
constexpr int kTiersPerHero = 20;
constexpr int kAwardNodes = 4;
constexpr int kTabHeroes = 10; // 10 heroes x 4 award nodes = 40 cards
constexpr const char* kController = "RosterGearTab_Controller";

struct TrainingWorld
{
    TrainingWorld()
    {
        registry.RegisterController(kController);
        std::vector<Gmt::RuvadiGMTProto> templates;
        for (int h = 0; h < kHeroes; ++h)
            for (int t = 0; t < kTiersPerHero; ++t)
            {
                const std::string hero = "hero" + std::to_string(h);
                // Nodes of 5 tiers each; the first kAwardNodes nodes award a collectable at tier 0.
                const int node = t / 5;
                const int tierIndex = t % 5;
                templates.push_back(State::Testing::Envelope(
                    "STRT_" + hero + "_" + std::to_string(t),
                    [&](Gmt::RuvadiGMTProto& e)
                    {
                        auto& tier = e.MutableTrainingNodeTier();
                        tier.RefCiCharacterId = hero;
                        tier.NodeId = "node" + std::to_string(node);
                        tier.TierIndex = tierIndex;
                        tier.SortOrder = kTiersPerHero - t;
                        tier.RefCondAvailabilityCond = "open";
                        if (node < kAwardNodes && tierIndex == 0)
                            tier.TierEffect.Mutable().MutableAvatarCollectable().RefAvcoAvatarCollectable =
                                hero + "_gear" + std::to_string(node);
                    }));
                if (t / 5 < kAwardNodes && t % 5 == 0)
                    templates.push_back(State::Testing::Envelope("AVCO_" + hero + "_gear" + std::to_string(t / 5),
                                                                 [](Gmt::RuvadiGMTProto& e)
                                                                 { e.MutableAvatarCollectable(); }));
            }
        templates.push_back(State::Testing::Envelope("COND_open", [](Gmt::RuvadiGMTProto& e)
                                                     { e.MutableConditional().MutableTrueValue(); }));
        stage.SetTemplates(std::move(templates));
    }

    // The tab's build: each hero's award nodes, their tier 0, and a card per node; the cards made.
    std::size_t BuildTab(const Progression::ITrainingManager& training) const
    {
        std::vector<std::shared_ptr<Progression::IAvatarCollectableCard>> cards;
        for (int h = 0; h < kTabHeroes; ++h)
        {
            const std::string hero = "hero" + std::to_string(h * (kHeroes / kTabHeroes));
            for (const auto& node : training.GetAllAvatarItemsNodeIdsForCharacter(hero))
            {
                if (training.GetTrainingNodeTier(hero, node, 0) == nullptr)
                    continue;
                cards.push_back(std::make_shared<Progression::Training::AvatarCollectableSubController>(
                    "list_sub_" + std::to_string(cards.size()), kController,
                    Progression::AvatarCollectableUIData(hero, node, 0, false), nullptr));
            }
        }
        return cards.size();
    }

    Core::Testing::RecordingSystems systems;
    Core::Singleton<Core::ISystemManager>::Restore systemsSwap = Core::Singleton<Core::ISystemManager>::Temp(systems);
    Core::Testing::FakeFrameLoop loop;
    UI::Framework::Testing::ListingRegistry registry;
    Core::Singleton<UI::Framework::IElementRegistry>::Restore registrySwap =
        Core::Singleton<UI::Framework::IElementRegistry>::Temp(registry);
    State::Testing::ManagerStage stage;
    std::shared_ptr<UI::Framework::Testing::GenericRoster> roster =
        std::make_shared<UI::Framework::Testing::GenericRoster>();
    Core::Singleton<State::IRosterManager>::Restore rosterSwap = Core::Singleton<State::IRosterManager>::Temp(roster);
    Core::Singleton<State::IConditionalManager>::Restore conditionsSwap =
        Core::Singleton<State::IConditionalManager>::Temp(std::make_shared<Bench::HoldingConditions>());
};

void BuildGearTab(benchmark::State& state, TrainingManager::TierLookup lookup)
{
    TrainingWorld world;
    auto training = std::make_shared<TrainingManager>(lookup);
    Core::Singleton<Progression::ITrainingManager>::Restore swap =
        Core::Singleton<Progression::ITrainingManager>::Temp(training);
    if (world.BuildTab(*training) != static_cast<std::size_t>(kTabHeroes * kAwardNodes))
    {
        state.SkipWithError("the tab did not get its 40 cards");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(world.BuildTab(*training)); // a card's elements replace the last build's of its id
    state.SetItemsProcessed(state.iterations() * kTabHeroes * kAwardNodes);
}

void GearTabByWalk(benchmark::State& state)
{
    BuildGearTab(state, TrainingManager::TierLookup::WalkEveryQuery);
}
void GearTabByIndex(benchmark::State& state)
{
    BuildGearTab(state, TrainingManager::TierLookup::IndexPerHero);
}

// What the index costs when the template set arrives.
void IndexRebuild(benchmark::State& state)
{
    TrainingWorld world;
    const auto* gmt = Core::Singleton<State::IGmtManager>::Get();
    for (auto _ : state)
    {
        Progression::Training::TrainingTierIndex index;
        index.Rebuild(gmt->GetAll<Gmt::TrainingNodeTierProto>());
        benchmark::DoNotOptimize(index.Of("hero0").size());
    }
    state.SetItemsProcessed(state.iterations() * kHeroes * kTiersPerHero);
}

BENCHMARK(GearTabByWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(GearTabByIndex)->Unit(benchmark::kMillisecond);
BENCHMARK(IndexRebuild)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Ruvadi

BENCHMARK_MAIN();
