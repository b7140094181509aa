// One frame of 200 animation game events across 30 models: queued by each model's handler and dispatched after
// the graphs, through dispatchers of three entries with character, fixed and no conditions in both handling modes,
// against a plain loop that calls the same actions directly. And 1,000 label lookups for events of one clip through
// the per-clip label cache against parsing the clip's label text for every lookup. Allocations per frame reported.

#include "animation/events/AnimEventDispatcherPrefab.h"
#include "animation/events/AnimEventEntry.h"
#include "animation/events/AnimEventHandler.h"
#include "animation/events/AnimEventQueue.h"
#include "animation/events/CharacterAnimEventCondition.h"
#include "animation/events/CharacterAnimEventContext.h"
#include "animation/events/ComponentReferenceAnimEventAction.h"
#include "animation/events/IAnimEventAction.h"
#include "animation/events/IAnimEventCondition.h"
#include "animation/events/IAnimEventLoader.h"
#include "animation/playback/AnimEventLabelCache.h"
#include "bench/AllocationCounter.h"
#include "engine/AnimationClip.h"
#include "engine/AnimationEvent.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/tween/Animator.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{

using namespace Ruvadi::Animation::Events;
using Ruvadi::Engine::AnimationEvent;
using Ruvadi::Engine::GameObject;

// Two costs of animation events are timed separately: delivering them to their actions, and
// finding the labels that belong to them. For delivery, Frame builds dispatchers, action templates
// and models in one runtime; RunFrame hands events to the models' handlers and then runs the
// queue, while the baseline calls one stored action per event. For labels, LabelledClip holds one
// clip and its events, looked up through GetRelevantLabels or by parsing the text again. Each
// fixture is built outside the timed loop and reused by the iterations.
constexpr int kModels = 30;
constexpr int kEventsPerFrame = 200;
constexpr int kDispatchers = 8;
constexpr int kLabelLookups = 1000;

// The work of an action: a sum of what it was given, so nothing is optimised away.
class CountingAction final : public IAnimEventAction
{
public:
    explicit CountingAction(double& sum) : m_sum(sum) {}
    void OnEvent(Ruvadi::Engine::Transform* src, IAnimEventContextList*, const Ruvadi::Engine::FiredAnimationEvent* e,
                 Ruvadi::Avatar::Mesh::AttachPoint) const override
    {
        // With a transform and an event at 0.3 s this adds 1.3; a null argument adds 0 instead of
        // being read.
        m_sum += (src != nullptr ? 1.0 : 0.0) + (e != nullptr ? e->Event.Time : 0.0);
    }

private:
    double& m_sum;
};

class Fixed final : public IAnimEventCondition
{
public:
    explicit Fixed(bool value) : m_value(value) {}
    [[nodiscard]] bool IsTrue(Ruvadi::Engine::Transform*, const IAnimEventContextList*) const override
    {
        return m_value;
    }
    [[nodiscard]] const std::string& Name() const override { return m_name; }

private:
    bool m_value;
    // Held as a member because Name returns a reference, which must outlive the call.
    std::string m_name = "fixed";
};

// Every template preloaded, as after a model's loading.
class Loaded final : public IAnimEventLoader
{
public:
    void AddAnimations(const std::vector<const Ruvadi::Engine::AnimationClip*>&) override {}
    void RemoveAnimations(const std::vector<const Ruvadi::Engine::AnimationClip*>&) override {}
    void LoadAnimEventsForAnimation(const Ruvadi::Engine::AnimationClip*) override {}
    void LoadAnimEventForComponent(const ComponentReferenceAnimEventAction&) override {}
    // The callback is dropped without being called; readiness shows only through
    // HasFinishedLoading.
    void LoadAnimEvents(ReadyCallback) override {}
    [[nodiscard]] bool HasFinishedLoading() override { return true; }
    [[nodiscard]] IAnimEventAction*
    GetAnimEventAction(const ComponentReferenceAnimEventAction& reference) const override
    {
        const auto found = Actions.find(reference.AssetGUID());
        return found != Actions.end() ? found->second : nullptr;
    }
    [[nodiscard]] bool ContainsAnimEventKey(const ComponentReferenceAnimEventAction& reference) const override
    {
        return Actions.contains(reference.AssetGUID());
    }
    std::unordered_map<std::string, IAnimEventAction*> Actions; // as the loader's map, by a hash of the GUID
};

struct Frame
{
    // Must precede Runtime, whose initialiser reads it.
    std::shared_ptr<Ruvadi::Engine::ManualClock> Clock = std::make_shared<Ruvadi::Engine::ManualClock>();
    Ruvadi::Engine::Runtime Runtime{Clock, Ruvadi::Engine::AppInfo{}, Ruvadi::Engine::DeviceInfo{}};
    // The actions keep references to this member, so a Frame must stay where it was built.
    double Sum = 0;
    std::vector<AnimEventHandler*> Handlers;
    std::vector<GameObject*> Dispatchers;
    std::vector<IAnimEventAction*> Actions; // per dispatcher: the action its willing entry runs
    std::vector<AnimationEvent> Events;     // per dispatcher

    Frame()
    {
        Runtime.Tick();
        std::unordered_map<std::string, IAnimEventAction*> templates;
        // One template per entry: 8 dispatchers of three give guid0 to guid23. They come first
        // because the models copy the finished map below.
        for (int i = 0; i < kDispatchers * 3; ++i)
        {
            auto& object = Runtime.CreateObject("actions" + std::to_string(i));
            templates["guid" + std::to_string(i)] = &object.AddComponent<CountingAction>(Sum);
        }
        const auto melee = std::make_shared<CharacterAnimEventCondition>(
            "melee", std::vector<Ruvadi::Core::TagCat>{{"Melee", "Style"}});
        for (int d = 0; d < kDispatchers; ++d)
        {
            // Sound dispatchers would be filtered: these are effect dispatchers, all dispatched.
            auto& dispatcher = Runtime.CreateObject("Dispatcher_C_VFX_" + std::to_string(d));
            // Even dispatchers get the first-entry mode and odd ones the all-entries mode, four of
            // each.
            dispatcher.AddComponent<AnimEventDispatcherPrefab>(d % 2 == 0 ? EntryHandlingModes::HandleFirstValidEntry
                                                                          : EntryHandlingModes::HandleAllValidEntries);
            // By entry: one that always refuses, one asking for the tags the models' contexts
            // carry, and one without conditions. The refusing entry is created first, so a valid
            // one is not found at once.
            const AnimEventEntry::Conditions conditions[] = {{std::make_shared<Fixed>(false)}, {melee}, {}};
            for (int e = 0; e < 3; ++e)
            {
                auto& entry = Runtime.CreateObject("entry");
                entry.GetTransform().SetParent(&dispatcher.GetTransform());
                entry.AddComponent<AnimEventEntry>(
                    conditions[e], ComponentReferenceAnimEventAction("guid" + std::to_string(d * 3 + e)));
            }
            Dispatchers.push_back(&dispatcher);
            // Keeps the middle entry's action: dispatcher 2 uses guid6 to guid8, and guid7 is
            // stored. Actions and Events must be filled together, as both are read with the same
            // index.
            Actions.push_back(templates["guid" + std::to_string(d * 3 + 1)]);
            // The aliasing constructor with an empty owner gives a pointer without ownership: it
            // neither deletes the dispatcher nor keeps it alive, so these events must not be used
            // after Runtime is gone. The times lie 0.1 s apart and end up in the sum.
            Events.push_back(AnimationEvent{
                "OnAnimationEvent", 0.1f * static_cast<float>(d), "", 0, 0,
                std::shared_ptr<const Ruvadi::Engine::Object>(std::shared_ptr<const void>(), &dispatcher)});
        }
        for (int m = 0; m < kModels; ++m)
        {
            auto& model = Runtime.CreateObject("Model" + std::to_string(m));
            model.AddComponent<Ruvadi::Engine::Animator>();
            model.AddComponent<CharacterAnimEventContext>("Hero",
                                                          std::vector<Ruvadi::Core::TagCat>{{"Melee", "Style"}});
            // Each loader has its own copy of the map, but the pointers lead to the same 24
            // actions.
            model.AddComponent<Loaded>().Actions = templates;
            Handlers.push_back(&model.AddComponent<AnimEventHandler>());
        }
        // Warm: the dispatchers gather their entries, the handlers build their context lists and queues' room.
        RunFrame();
    }

    void RunFrame()
    {
        // The two moduli spread the load: each dispatcher gets 25 events, models 0 to 19 get 7 and
        // the other ten get 6.
        for (int i = 0; i < kEventsPerFrame; ++i)
            Handlers[i % kModels]->OnAnimationEvent(Events[i % kDispatchers]);
        Runtime.Extension<AnimEventQueue>().Run();
    }
};

void DispatchFrame(benchmark::State& state)
{
    Frame frame;
    // Read after the constructor's warm-up frame, so setup allocations stay out of the count.
    const auto before = Ruvadi::Bench::AllocationCount();
    for (auto _ : state)
    {
        frame.RunFrame();
        benchmark::DoNotOptimize(frame.Sum);
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(Ruvadi::Bench::AllocationCount() - before) / static_cast<double>(state.iterations()));
    state.SetItemsProcessed(state.iterations() * kEventsPerFrame);
}
BENCHMARK(DispatchFrame)->Unit(benchmark::kMicrosecond);

// The same actions called straight: what dispatch adds is the difference.
void PlainLoopFrame(benchmark::State& state)
{
    Frame frame;
    for (auto _ : state)
    {
        for (int i = 0; i < kEventsPerFrame; ++i)
        {
            // Built anew per call, so the copy of the event is part of the baseline's time.
            const Ruvadi::Engine::FiredAnimationEvent fired{frame.Events[i % kDispatchers], nullptr};
            frame.Actions[i % kDispatchers]->OnEvent(&frame.Handlers[i % kModels]->Owner().GetTransform(), nullptr,
                                                     &fired, Ruvadi::Avatar::Mesh::AttachPoint::None);
        }
        benchmark::DoNotOptimize(frame.Sum);
    }
    state.SetItemsProcessed(state.iterations() * kEventsPerFrame);
}
BENCHMARK(PlainLoopFrame)->Unit(benchmark::kMicrosecond);

struct LabelledClip
{
    std::shared_ptr<Ruvadi::Engine::ManualClock> Clock = std::make_shared<Ruvadi::Engine::ManualClock>();
    Ruvadi::Engine::Runtime Runtime{Clock, Ruvadi::Engine::AppInfo{}, Ruvadi::Engine::DeviceInfo{}};
    std::shared_ptr<Ruvadi::Engine::AnimationClip> Clip =
        std::make_shared<Ruvadi::Engine::AnimationClip>("Attack", 2.0f);
    std::vector<Ruvadi::Engine::FiredAnimationEvent> Events;

    LabelledClip()
    {
        std::string labels = "[";
        // Writes records for frames 0, 2 and so on to 58, 30 in all, each with two labels. The
        // comma goes before every record but the first, which keeps the array valid JSON.
        for (int frame = 0; frame < 60; frame += 2)
            labels += (frame > 0 ? "," : "") + std::string("{\"frame\":") + std::to_string(frame) +
                      ",\"labelStrings\":[\"hit\",\"spark\"]}";
        labels += "]";
        // LabelLookupsUncached reads the text back from the clip's event 0, so this must stay the
        // first event.
        Clip->AddEvent(AnimationEvent{"AnimEventLabels", 0.0f, labels, 0, 0, nullptr});
        // Times step through 60 frames at 30 per second, then repeat: lookup 64 is at frame 4,
        // about 0.133 s. Half of the lookups fall on odd frames, which have no record.
        for (int i = 0; i < kLabelLookups; ++i)
            Events.push_back(
                {AnimationEvent{"OnAnimationEvent", static_cast<float>(i % 60) / 30.0f, "", 0, 0, nullptr}, Clip});
    }
};

// Nothing is looked up before the loop, so the first lookup for the clip is timed with the rest.
void LabelLookupsCached(benchmark::State& state)
{
    LabelledClip clip;
    for (auto _ : state)
    {
        std::size_t found = 0;
        for (const auto& event : clip.Events)
            found += IAnimEventAction::GetRelevantLabels(clip.Runtime, &event).size();
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * kLabelLookups);
}
BENCHMARK(LabelLookupsCached)->Unit(benchmark::kMicrosecond);

// Parsing the clip's label text for every event, as reading it from the clip each time would.
void LabelLookupsUncached(benchmark::State& state)
{
    LabelledClip clip;
    for (auto _ : state)
    {
        std::size_t found = 0;
        for (const auto& event : clip.Events)
        {
            const auto parsed =
                Ruvadi::Animation::Playback::AnimEventLabelCache::Parse(clip.Clip->Events()[0].StringParameter);
            // Text that fails to parse counts as no records. value_or returns a copy, which the
            // range-for keeps alive for the whole loop.
            for (const auto& record : parsed.value_or(Ruvadi::Animation::Playback::AnimEventLabelCache::Labels{}))
                if (std::abs(static_cast<float>(record.frame) / clip.Clip->FrameRate - event.Event.Time) <= 0.01f)
                {
                    // Reached when record and event lie within 0.01 s. With a FrameRate of 30, an
                    // event at frame 4 matches record 4, while one at frame 5 is 0.033 s from both
                    // neighbours and finds nothing.
                    found += record.labelStrings.size();
                    // The first match ends the search, so events at early frames scan fewer
                    // records than late ones.
                    break;
                }
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * kLabelLookups);
}
BENCHMARK(LabelLookupsUncached)->Unit(benchmark::kMicrosecond);

} // namespace

// Supplies main, so this file must be linked into a program of its own.
BENCHMARK_MAIN();
