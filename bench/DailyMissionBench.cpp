// The daily missions list's sort of 12 slots: the keys worked out once per slot (each availability condition
// evaluated once) and a stable sort on them, against a comparison that evaluates both slots' conditions inside the
// sort, as a comparison written straight from the keys' description would. The conditions are small trees through
// the real condition manager.

#include "core/Singleton.h"
#include "core/tests/RecordingSystems.h"
#include "progression/missions/DailyMissionSort.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "state/rules/ConditionalManager.h"
#include "state/tests/ManagerTestKit.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace Ruvadi;
using Progression::Missions::DailySlotSortKey;

constexpr int kSlots = 12;

struct Slot
{
    std::string Condition;
    bool CompleteAll = false;
    std::int64_t ResetTime = 0;
    int DisplayOrder = 0;
};

class World
{
public:
    World()
    {
        // The template manager registers itself with a system manager when it is made.
        m_systemsSwap = Core::Singleton<Core::ISystemManager>::Temp(m_systems);
        m_stage = std::make_unique<State::Testing::ManagerStage>();
        m_conditionsSwap = Core::Singleton<State::IConditionalManager>::Temp(m_conditions);
        std::vector<Protos::Gmt::RuvadiGMTProto> templates;
        for (int i = 0; i < kSlots; ++i)
        {
            Protos::Gmt::RuvadiGMTProto condition;
            condition.TemplateId = "COND_Slot" + std::to_string(i);
            // An "and" of three leaves, one of them false for every third slot.
            auto& all = condition.MutableConditional().MutableAnd();
            for (int leaf = 0; leaf < 3; ++leaf)
            {
                auto& child = all.Conditional.emplace_back();
                if (leaf == 2 && i % 3 == 0)
                    child.MutableFalseValue();
                else
                    child.MutableTrueValue();
            }
            templates.push_back(condition);
            Slots.push_back({"Slot" + std::to_string(i), i == kSlots - 1, 1'000'000 + (i % 4) * 60'000, kSlots - i});
        }
        m_stage->SetTemplates(std::move(templates));
    }

    [[nodiscard]] bool Available(const Slot& slot) const { return m_conditions.Holds(slot.Condition, nullptr); }

    std::vector<Slot> Slots;

private:
    Core::Testing::RecordingSystems m_systems;
    Core::Singleton<Core::ISystemManager>::Restore m_systemsSwap;
    std::unique_ptr<State::Testing::ManagerStage> m_stage;
    State::Rules::ConditionalManager m_conditions;
    Core::Singleton<State::IConditionalManager>::Restore m_conditionsSwap;
};

void DailySortKeysOnce(benchmark::State& state)
{
    World world;
    for (auto _ : state)
    {
        std::vector<DailySlotSortKey> keys;
        keys.reserve(world.Slots.size());
        for (const auto& slot : world.Slots)
            keys.push_back(DailySlotSortKey{.Available = world.Available(slot),
                                            .CompleteAll = slot.CompleteAll,
                                            .HasTracker = true,
                                            .ResetTime = slot.ResetTime,
                                            .DisplayOrder = slot.DisplayOrder});
        auto order = Progression::Missions::SortedDailySlotOrder(keys);
        benchmark::DoNotOptimize(order.data());
    }
}
BENCHMARK(DailySortKeysOnce)->Unit(benchmark::kMicrosecond);

void DailySortConditionsInComparison(benchmark::State& state)
{
    World world;
    for (auto _ : state)
    {
        auto slots = world.Slots;
        std::stable_sort(slots.begin(), slots.end(),
                         [&world](const Slot& a, const Slot& b)
                         {
                             const bool availableA = world.Available(a);
                             const bool availableB = world.Available(b);
                             if (availableA != availableB)
                                 return availableA;
                             if (a.CompleteAll != b.CompleteAll)
                                 return !a.CompleteAll;
                             if (a.ResetTime != b.ResetTime)
                                 return a.ResetTime < b.ResetTime;
                             return a.DisplayOrder < b.DisplayOrder;
                         });
        benchmark::DoNotOptimize(slots.data());
    }
}
BENCHMARK(DailySortConditionsInComparison)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
