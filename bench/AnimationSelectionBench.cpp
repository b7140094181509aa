// Animation choice over 50 combined entries of equal priority: 10,000 choices in the status form and in the query
// form, on a fresh history and on one that 100,000 earlier choices went through, so that the time per choice can be
// seen not to grow with the history.

#include "animation/api/AbstractAnimationCriteria.h"
#include "animation/api/AnimationPrioritySet.h"
#include "animation/events/AnimationCriteriaStatus.h"
#include "animation/events/AnimationPrioritySetList.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace Ruvadi::Animation;
using namespace Ruvadi::Animation::Events;

constexpr int kEntries = 50;
constexpr int kChoices = 10'000;

// A criterion without states: every model meets it.
class OpenCriteria final : public AbstractAnimationCriteria
{
public:
    using AbstractAnimationCriteria::AbstractAnimationCriteria;
    [[nodiscard]] const std::vector<const AnimationCriteriaState*>& GetAllCriteriaStates() const override
    {
        return m_states;
    }

private:
    std::vector<const AnimationCriteriaState*> m_states;
};

struct Model
{
    std::shared_ptr<Ruvadi::Engine::ManualClock> Clock = std::make_shared<Ruvadi::Engine::ManualClock>();
    Ruvadi::Engine::Runtime Runtime{Clock, Ruvadi::Engine::AppInfo{}, Ruvadi::Engine::DeviceInfo{}};
    std::shared_ptr<OpenCriteria> Criteria = std::make_shared<OpenCriteria>("open");
    AnimationPrioritySetList* List = nullptr;
    AnimationCriteriaStatus* Status = nullptr;

    Model()
    {
        auto set = std::make_shared<AnimationPrioritySet>("prio");
        AnimationCriteriaEntry criteriaEntry{Criteria, {}};
        for (int i = 0; i < kEntries; ++i)
        {
            auto animationSet = std::make_shared<AnimationSet>();
            animationSet->Name = std::string("Set") + std::to_string(i);
            animationSet->Entries.push_back(
                {std::string("clip_") + std::to_string(i), AnimationRigType::Medium, {AnimationRigType::Medium}});
            auto entry = std::make_shared<AnimationPrioritySetEntry>();
            entry->AnimationSet = animationSet;
            entry->Priority = 1.0f;
            criteriaEntry.Entries.push_back(entry);
        }
        set->Entries.push_back(criteriaEntry);
        auto& object = Runtime.CreateObject("Hero");
        List = &object.AddComponent<AnimationPrioritySetList>();
        Status = &object.AddComponent<AnimationCriteriaStatus>();
        List->PrioritySets = {set};
        List->CombineSets(true);
    }

    void Choose(bool query, int count)
    {
        for (int i = 0; i < count; ++i)
        {
            if (query)
                benchmark::DoNotOptimize(
                    List->GetMostRelevantAnimation<OpenCriteria>(*Criteria, AnimationRigType::Medium));
            else
                benchmark::DoNotOptimize(
                    List->GetMostRelevantAnimation<OpenCriteria>(*Status, AnimationRigType::Medium));
        }
    }
};

// range(0): 0 status form, 1 query form; range(1): earlier choices before the measured ones.
void Selection(benchmark::State& state)
{
    const bool query = state.range(0) == 1;
    Model model;
    model.Choose(query, static_cast<int>(state.range(1)));
    for (auto _ : state)
        model.Choose(query, kChoices);
    state.SetItemsProcessed(state.iterations() * kChoices);
    state.counters["history"] = static_cast<double>(model.List->RecentlyPlayedAnimations().size());
}
BENCHMARK(Selection)
    ->ArgNames({"query", "earlier"})
    ->ArgsProduct({{0, 1}, {0, 100'000}})
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
