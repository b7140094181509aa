// The awarded-item order on 200 vault items of 20 classes: the reward lookup's sort, which reads each item's key
// once before sorting, against a comparison that fetches both items' templates and classes on every compare.

#include "core/Singleton.h"
#include "economy/rewards/RewardHelper.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "state/rules/GmtStore.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

namespace Gmt = Ruvadi::Protos::Gmt;
using Ruvadi::Protos::Rpc::AwardedItemProto;

// Fills a store with the class and item templates, and a list of awards that name those items.
// Templates are stored under prefixed ids but referred to by the bare name, so both spellings have
// to change together.
struct Fixture
{
    Fixture()
    {
        std::vector<Gmt::RuvadiGMTProto> templates;
        for (int c = 0; c < 20; ++c)
        {
            auto& itemClass = templates.emplace_back();
            itemClass.TemplateId = "VIC_Class" + std::to_string(c);
            // 7 and 20 share no factor, so the classes get the priorities 0 to 19 once each, out
            // of class order: class 1 gets 7, class 3 gets 1.
            itemClass.MutableVaultItemClass().Priority = (c * 7) % 20;
        }
        for (int i = 0; i < 200; ++i)
        {
            auto& item = templates.emplace_back();
            item.TemplateId = "VI_Item" + std::to_string(i);
            // Spreads ten items over each class with neighbours apart: item 1 is in class 13
            // (priority 11), item 2 in class 6 (priority 2). Ten awards therefore tie at each
            // priority.
            item.MutableVaultItem().RefVicClass = "Class" + std::to_string((i * 13) % 20);
            auto& award = Awards.emplace_back();
            award.Item.Mutable().MutablePlayerVaultItem().RefViId = "Item" + std::to_string(i);
        }
        Store.SetTemplates(std::move(templates));
    }
    Ruvadi::State::Rules::GmtStore Store;
    std::vector<AwardedItemProto> Awards;
};

// The comparison as first written: both templates, then both classes, fetched for every pair compared.
bool FetchingCompare(const Ruvadi::State::IGmtManager& templates, const AwardedItemProto& a, const AwardedItemProto& b)
{
    const auto& itemA = templates.Get<Gmt::VaultItemProto>(a.Item->PlayerVaultItem().RefViId);
    const auto& itemB = templates.Get<Gmt::VaultItemProto>(b.Item->PlayerVaultItem().RefViId);
    const auto* classA = templates.TryGet<Gmt::VaultItemClassProto>(itemA.RefVicClass);
    const auto* classB = templates.TryGet<Gmt::VaultItemClassProto>(itemB.RefVicClass);
    // The lower priority sorts first. Each class the fixture refers to exists, so the null checks
    // do not decide the order here.
    return classA != nullptr && classB != nullptr && classA->Priority < classB->Priority;
}

void KeysReadOnce(benchmark::State& state)
{
    Fixture fixture;
    // The helper is given no store and finds it through the singleton. Declared after the fixture,
    // the swap is undone before the store is destroyed.
    const auto swap = Ruvadi::Core::Singleton<Ruvadi::State::IGmtManager>::Temp(fixture.Store);
    for (auto _ : state)
    {
        // A fresh copy keeps a round from starting on sorted input; both benchmarks pay for it
        // inside the timing.
        auto awards = fixture.Awards;
        benchmark::DoNotOptimize(Ruvadi::Economy::Rewards::RewardHelper::GetSortedAwardedItemProtosByPriority(awards));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(fixture.Awards.size()));
}
BENCHMARK(KeysReadOnce);

void TemplatesFetchedInsideTheSort(benchmark::State& state)
{
    Fixture fixture;
    for (auto _ : state)
    {
        auto awards = fixture.Awards;
        // A stable sort leaves tied awards in their incoming order. Four lookups a comparison, at
        // something like 1,600 comparisons for 200 awards, come to about 6,400.
        std::stable_sort(awards.begin(), awards.end(),
                         [&](const auto& a, const auto& b) { return FetchingCompare(fixture.Store, a, b); });
        benchmark::DoNotOptimize(awards.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(fixture.Awards.size()));
}
BENCHMARK(TemplatesFetchedInsideTheSort);

} // namespace

BENCHMARK_MAIN();
