// Data element notifications: 10,000 deferred requests spread over 1,000 elements and the one update pass that
// announces them (exactly 1,000 notifications), against calling the 1,000 listeners directly.

#include "bench/AllocationCounter.h"
#include "core/IUpdateManager.h"
#include "core/Singleton.h"
#include "core/UpdateManager.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "ui/framework/elements/BaseElement.h"
#include "ui/framework/elements/IElementRegistry.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace Ruvadi;
using UI::Framework::ElementKey;

// The requests go round the elements in turn, so 10,000 over 1,000 is ten each. kRequests must not
// fall below kElements, or some elements would have nothing to announce and the check would fail.
constexpr int kElements = 1000;
constexpr int kRequests = 10000;

// Forwards to the real update manager but runs a pass only when the benchmark asks for one, so
// requests pile up until then.
class Loop final : public Core::IUpdateManager
{
public:
    void Add(Core::UpdateFunc f) override { m_impl.Add(f); }
    void Remove(Core::UpdateFunc f) override { m_impl.Remove(f); }
    Engine::Component& GetMonoBehavior() override { return m_host; }
    // Passes a fixed frame time of a thirtieth of a second, so no real time enters the run.
    void Pass() { m_impl.Pass(1.0f / 30); }

private:
    Core::UpdateManager::Impl m_impl;
    Engine::Component m_host;
};

// One controller that lists every element.
class Registry final : public UI::Framework::IElementRegistry
{
public:
    bool AddToController(std::string_view, std::shared_ptr<UI::Framework::IElementId> element) override
    {
        m_listed.push_back(std::move(element));
        return true;
    }
    bool RemoveFromController(std::string_view, const UI::Framework::IElementId&) override { return true; }
    void RegisterFloatingElement(std::shared_ptr<UI::Framework::IElementId>) override {}
    void RemoveFloatingElement(const UI::Framework::IElementId&) override {}
    // The swap leaves m_listed empty before the old contents are destroyed, so a call into the
    // registry from an element's destructor doesn't meet a half-cleared list. It also gives back
    // the capacity, which clear() need not do.
    void Clear() { std::vector<std::shared_ptr<UI::Framework::IElementId>>().swap(m_listed); }

private:
    std::vector<std::shared_ptr<UI::Framework::IElementId>> m_listed;
};

struct Count : UI::Framework::IElementData
{
    int Value = 0;
};

class CountElement final : public UI::Framework::BaseElement<Count>
{
public:
    CountElement(ElementKey key, std::string id) : BaseElement(key, std::move(id), "Bench_Controller") {}
    // Stores the value at once and leaves the telling to the next pass. Listeners read the record
    // then, so they see only the last value: element 7 is set to 7, 1007 and so on up to 9007, and
    // its reader adds 9007.
    void Set(int value)
    {
        _data.Value = value;
        TriggerUpdateDeferred();
    }
};

// A view control stand-in that reads the record it is told about.
class Reader final : public Engine::Component
{
public:
    // Reads the value as a real control would, so the cost of a notification includes access to
    // the data. Without a Source it still counts.
    void OnElementUpdated()
    {
        ++Notified;
        if (Source != nullptr)
            Sum += Source->GetData().Value;
    }
    // Not owned; the element must be alive whenever the reader is told.
    const CountElement* Source = nullptr;
    std::int64_t Notified = 0;
    std::int64_t Sum = 0;
};

// Pairs each element with a reader in the runtime. Both measurements build it, so they call the
// same readers over the same records.
struct Screen
{
    Screen()
    {
        for (int i = 0; i < kElements; ++i)
        {
            auto element = UI::Framework::MakeElement<CountElement>("txt_" + std::to_string(i));
            auto& reader = runtime.CreateObject("reader").AddComponent<Reader>();
            // Set before the callback is registered, so no notification can find it null.
            reader.Source = element.get();
            element->RegisterCallback(UI::Framework::ElementCallback::Of<&Reader::OnElementUpdated>(reader));
            // The move comes last because it empties the local pointer that the lines above use.
            elements.push_back(std::move(element));
            readers.push_back(&reader);
        }
    }
    // Both hold references, so both must let go for the elements to be destroyed here, while the
    // runtime and the swapped singletons still exist. Left to the members' own destruction, the
    // registry would keep its elements until after the swaps had ended.
    ~Screen()
    {
        elements.clear();
        registry->Clear();
    }
    [[nodiscard]] std::int64_t Notified() const
    {
        std::int64_t total = 0;
        for (const Reader* reader : readers)
            total += reader->Notified;
        return total;
    }

    std::shared_ptr<Engine::ManualClock> clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime runtime{clock, Engine::AppInfo{}, Engine::DeviceInfo{}};
    std::shared_ptr<Loop> loop = std::make_shared<Loop>();
    Core::Singleton<Core::IUpdateManager>::Restore loopSwap = Core::Singleton<Core::IUpdateManager>::Temp(loop);
    std::shared_ptr<Registry> registry = std::make_shared<Registry>();
    Core::Singleton<UI::Framework::IElementRegistry>::Restore registrySwap =
        Core::Singleton<UI::Framework::IElementRegistry>::Temp(registry);
    std::vector<std::shared_ptr<CountElement>> elements;
    std::vector<Reader*> readers;
};

void DeferredRequestsAndOnePass(benchmark::State& state)
{
    Screen screen;
    std::int64_t allocations = 0;
    for (auto _ : state)
    {
        // Taken within the iteration, so allocations of the setup are left out and those of the
        // requests and the pass are counted together.
        const std::int64_t before = Bench::AllocationCount();
        // Two requests for the same element are 1,000 apart, so merging them takes a mark per
        // element, not just a look at the last request.
        for (int i = 0; i < kRequests; ++i)
            screen.elements[static_cast<std::size_t>(i % kElements)]->Set(i);
        screen.loop->Pass();
        allocations += Bench::AllocationCount() - before;
    }
    // Counted from construction with no baseline, so the check also requires that the setup told
    // no reader.
    const std::int64_t notified = screen.Notified();
    if (notified != static_cast<std::int64_t>(state.iterations()) * kElements)
        state.SkipWithError("not exactly one notification per element and pass");
    benchmark::DoNotOptimize(screen.readers.front()->Sum);
    state.counters["notifications/pass"] = static_cast<double>(notified) / static_cast<double>(state.iterations());
    state.counters["allocs/pass"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    // Items are requests here and listener calls in the direct run, so the two rates per second
    // don't count the same thing.
    state.SetItemsProcessed(state.iterations() * kRequests);
}
BENCHMARK(DeferredRequestsAndOnePass)->Unit(benchmark::kMicrosecond);

// The lower bound for a pass: the same 1,000 reader calls through std::function, with no requests,
// merging or lookup.
void ListenersCalledDirectly(benchmark::State& state)
{
    Screen screen;
    std::vector<std::function<void()>> listeners;
    for (Reader* reader : screen.readers)
        listeners.emplace_back([reader] { reader->OnElementUpdated(); });
    for (auto _ : state)
    {
        for (const auto& listener : listeners)
            listener();
        // Keeps the compiler from folding the readers' counters across iterations.
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(screen.readers.front()->Sum);
    state.counters["notifications/pass"] =
        static_cast<double>(screen.Notified()) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * kElements);
}
BENCHMARK(ListenersCalledDirectly)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
