// Flattening a reward box tree of depth 5 whose boxes hold 1,000 entries in all (items and nested boxes), with the
// visited path and the depth limit that stop a box that contains itself.

#include "core/Singleton.h"
#include "economy/rewards/RewardHelper.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "state/rules/GmtStore.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{

namespace Gmt = Ruvadi::Protos::Gmt;

// Level d (0 to 4) has 4^d boxes; each box holds 2 items and, above the last level, 4 nested boxes: 341 boxes,
// 682 items and 340 nested entries, 1,022 in all.
std::vector<Gmt::RuvadiGMTProto> Tree(int& entries)
{
    std::vector<Gmt::RuvadiGMTProto> templates;
    entries = 0;
    int next = 1;
    std::vector<int> level{0};
    for (int depth = 0; depth < 5; ++depth)
    {
        std::vector<int> below;
        for (const int box : level)
        {
            auto& envelope = templates.emplace_back();
            envelope.TemplateId = "RB_Box" + std::to_string(box);
            auto& items = envelope.MutableRewardBox().Items;
            for (int i = 0; i < 2; ++i)
                items.emplace_back().MutableItem().MutablePlayerVaultItem().RefViId = "Item" + std::to_string(i);
            entries += 2;
            if (depth == 4)
                continue;
            for (int n = 0; n < 4; ++n)
            {
                items.emplace_back().MutableNestedBox().RefRbBoxId = "Box" + std::to_string(next);
                below.push_back(next++);
                ++entries;
            }
        }
        level = std::move(below);
    }
    return templates;
}

void FlattenTree(benchmark::State& state)
{
    Ruvadi::State::Rules::GmtStore store;
    int entries = 0;
    store.SetTemplates(Tree(entries));
    const auto swap = Ruvadi::Core::Singleton<Ruvadi::State::IGmtManager>::Temp(store);
    for (auto _ : state)
        benchmark::DoNotOptimize(Ruvadi::Economy::Rewards::RewardHelper::GetRewardBoxItemListFromRewardBoxId("Box0"));
    state.SetItemsProcessed(state.iterations() * entries);
    state.counters["entries"] = entries;
}
BENCHMARK(FlattenTree);

} // namespace

BENCHMARK_MAIN();
