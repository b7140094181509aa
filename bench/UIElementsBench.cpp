// The element classes' setters: 10,000 calls spread over 1,000 elements of five classes in one frame, against the
// same number of plain writes to fields of the same kinds, and the one update pass after them that tells each
// element's control once (1,000 notifications). And a pulse (a list's jump, told during one immediate notification
// and reset) against a plain immediate notification of the same list (its refresh), each with one listener.

#include "bench/AllocationCounter.h"
#include "core/IUpdateManager.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/ListElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/SliderElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/framework/tests/ElementTestKit.h"
#include "ui/framework/tests/ReadableFrameLoop.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace Ruvadi;
namespace Elements = UI::Framework;

// The pass check multiplies this by the number of classes: 5 * 200 gives the 1,000 notifications
// expected of each pass. Setters and the plain writes both loop over it, so changing it scales the
// two sides alike.
constexpr int kPerClass = 200; // five classes: 1,000 elements
// Each value of call addresses one class through call % 5, so 10 lets every class come up twice in
// a round: sliders, for example, at calls 3 and 8. With fewer than 5, some elements would get no
// write and the notification check would fail.
constexpr int kCallsPerElement = 10;
constexpr const char* kController = "Bench_Controller";

// A control stand-in: counts what it is told.
class Told final : public Engine::Component
{
public:
    // Only counts, so that the cost of a pass is the framework's and not the listener's.
    void OnElementUpdated() { ++Count; }
    std::int64_t Count = 0;
};

// The fields the setters write, written plainly.
struct PlainFields
{
    std::string Text;
    float Fill = 0;
    bool Active = false;
    float Value = 0;
    Engine::Vector2 Size;
};

// The engine, the frame loop and a registry that lists the elements under the benchmark's controller.
struct Host
{
    Host() { registry->RegisterController(kController); }
    // This body runs before any member is destroyed, so elements that only the registry still
    // holds are released while the loop and both singletons are in place.
    ~Host() { registry->Clear(); }
    // A copy would share the registry pointer and clear the same registry a second time.
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    std::shared_ptr<Engine::ManualClock> clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime runtime{clock, Engine::AppInfo{}, Engine::DeviceInfo{}};
    std::shared_ptr<Elements::Testing::ReadableFrameLoop> loop =
        std::make_shared<Elements::Testing::ReadableFrameLoop>();
    Core::Singleton<Core::IUpdateManager>::Restore loopSwap = Core::Singleton<Core::IUpdateManager>::Temp(loop);
    std::shared_ptr<Elements::Testing::ListingRegistry> registry =
        std::make_shared<Elements::Testing::ListingRegistry>();
    Core::Singleton<Elements::IElementRegistry>::Restore registrySwap =
        Core::Singleton<Elements::IElementRegistry>::Temp(registry);
};

// Builds 200 elements of each class with one listener each, and keeps them in a vector per class
// so that the setters are called on the concrete types.
struct Screen
{
    Screen()
    {
        for (int i = 0; i < kPerClass; ++i)
        {
            // The number is shared by the five classes and the prefix keeps the ids apart, as in
            // txt_7 and img_7.
            const std::string n = std::to_string(i);
            texts.push_back(Elements::MakeElement<Elements::TextElement>("txt_" + n, std::string(kController)));
            images.push_back(Elements::MakeElement<Elements::ImageElement>("img_" + n, std::string(kController),
                                                                           std::string(), 0.0f));
            buttons.push_back(Elements::MakeElement<Elements::ButtonElement>(
                "btn_" + n, std::string(kController), std::string(), std::string(), std::function<void()>(),
                Elements::TextReferenceList()));
            sliders.push_back(Elements::MakeElement<Elements::SliderElement>("sld_" + n, std::string(kController), 0.0f,
                                                                             1.0f, std::function<void(float)>()));
            rects.push_back(Elements::MakeElement<Elements::RectElement>("rect_" + n, std::string(kController), true));
            Listen(*texts.back());
            Listen(*images.back());
            Listen(*buttons.back());
            Listen(*sliders.back());
            Listen(*rects.back());
        }
        host.loop->Frame(); // the notifications of the construction
    }

    // Gives the element a listener component of its own in the host's runtime. The stored pointer
    // does not own the component, so it must not be used once host is gone.
    template <typename E> void Listen(E& element)
    {
        auto& told = host.runtime.CreateObject("told").AddComponent<Told>();
        element.RegisterCallback(Elements::ElementCallback::Of<&Told::OnElementUpdated>(told));
        listeners.push_back(&told);
    }
    // Sums over all listeners since construction, setup included, so callers compare two readings
    // instead of using one as it stands.
    [[nodiscard]] std::int64_t TotalTold() const
    {
        std::int64_t total = 0;
        for (const auto* told : listeners)
            total += told->Count;
        return total;
    }
    // One round makes ten sweeps of 200 setter calls, each sweep over a single class. The round
    // number feeds the values, so a round never repeats the numbers of the one before it.
    void Setters(int round)
    {
        for (int call = 0; call < kCallsPerElement; ++call)
        {
            // Rises through all rounds: round 3, call 6 gives 36, and the same image got 31 at
            // call 1 of that round.
            const int v = round * kCallsPerElement + call;
            for (int i = 0; i < kPerClass; ++i)
            {
                // Two calls per element per round of the five classes: ten per element in all.
                switch (call % 5)
                {
                case 0:
                    // Calls 0 and 5 give "even" and then "odd", so the text differs from the last
                    // one set, also from one round to the next.
                    texts[i]->SetText(call % 2 == 0 ? "even" : "odd", {});
                    break;
                case 1:
                    images[i]->SetFillAmount(static_cast<float>(v));
                    break;
                case 2:
                    // Calls 2 and 7 of a round have an even and an odd v, so the flag flips at
                    // each call.
                    buttons[i]->SetActive(v % 2 == 0);
                    break;
                case 3:
                    sliders[i]->SetValue(static_cast<float>(v));
                    break;
                default:
                    rects[i]->SetRectTransformSize(Engine::Vector2(static_cast<float>(v), 1.0f));
                    break;
                }
            }
        }
    }

    Host host; // first: the elements go before it
    std::vector<std::shared_ptr<Elements::TextElement>> texts;
    std::vector<std::shared_ptr<Elements::ImageElement>> images;
    std::vector<std::shared_ptr<Elements::ButtonElement>> buttons;
    std::vector<std::shared_ptr<Elements::SliderElement>> sliders;
    std::vector<std::shared_ptr<Elements::RectElement>> rects;
    std::vector<const Told*> listeners;
};

// Uses the steady clock, which never goes back, so no interval added to the sums can be negative.
double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The setters and the plain writes in the same iteration, so that the two figures share the machine's state.
void SettersAndPassPaired(benchmark::State& state)
{
    Screen screen;
    // One record per element, five side by side for each i.
    std::vector<PlainFields> plain(static_cast<std::size_t>(5 * kPerClass));
    double setters = 0;
    double writes = 0;
    double passes = 0;
    // Read after the Screen constructor has run its frame, so the notifications of the setup stay
    // out of the count.
    std::int64_t toldBefore = screen.TotalTold();
    int round = 0;
    for (auto _ : state)
    {
        auto start = std::chrono::steady_clock::now();
        screen.Setters(round);
        setters += Seconds(start);

        start = std::chrono::steady_clock::now();
        // Timed apart from the setters, which leave their notifications for this frame to deliver.
        screen.host.loop->Frame();
        passes += Seconds(start);

        start = std::chrono::steady_clock::now();
        for (int call = 0; call < kCallsPerElement; ++call)
        {
            const int v = round * kCallsPerElement + call;
            for (int i = 0; i < kPerClass; ++i)
            {
                // Picks the record for element i of the class in turn: i = 7 and call = 8 give 7 *
                // 5 + 3 = 38. The switch, the values and the order of the loops match Setters, so
                // the ratio compares like with like.
                PlainFields& fields = plain[static_cast<std::size_t>(i * 5 + call % 5)];
                switch (call % 5)
                {
                case 0:
                    fields.Text = call % 2 == 0 ? "even" : "odd";
                    break;
                case 1:
                    fields.Fill = static_cast<float>(v);
                    break;
                case 2:
                    fields.Active = v % 2 == 0;
                    break;
                case 3:
                    fields.Value = static_cast<float>(v);
                    break;
                default:
                    fields.Size = Engine::Vector2(static_cast<float>(v), 1.0f);
                    break;
                }
            }
        }
        // These two make the compiler treat the stores as seen, so it can't drop them. They stand
        // before the clock is read so that the stores count in the measured time.
        benchmark::DoNotOptimize(plain.data());
        benchmark::ClobberMemory();
        writes += Seconds(start);
        ++round;
    }
    const auto iterations = static_cast<double>(state.iterations());
    // The sums are in seconds over all iterations; dividing and multiplying by 1e6 gives
    // microseconds per iteration.
    state.counters["setters_us"] = setters / iterations * 1e6;
    state.counters["writes_us"] = writes / iterations * 1e6;
    state.counters["pass_us"] = passes / iterations * 1e6;
    state.counters["ratio"] = writes > 0 ? setters / writes : 0;
    // Reported beside the ratio for the reader; nothing here fails a run that exceeds it.
    state.counters["goal_ratio"] = 3;
    state.counters["notifications_per_pass"] = static_cast<double>(screen.TotalTold() - toldBefore) / iterations;
    // Two setter calls on an element must end in one notification, so 100 iterations have to give
    // exactly 100,000.
    if (screen.TotalTold() - toldBefore != static_cast<std::int64_t>(state.iterations()) * 5 * kPerClass)
        state.SkipWithError("each element was not told exactly once per pass");
}
// The library's own time covers setters, pass and plain writes together; the separate figures are
// in the counters.
BENCHMARK(SettersAndPassPaired)->Unit(benchmark::kMicrosecond);

// One list with one listener. No frame is run, so Count holds only what is told immediately and
// can be compared with the iterations without a baseline.
struct OneList
{
    OneList()
    {
        list = Elements::MakeElement<Elements::ListElement>(std::string("list_rows"), std::string(kController));
        auto& told = host.runtime.CreateObject("told").AddComponent<Told>();
        list->RegisterCallback(Elements::ElementCallback::Of<&Told::OnElementUpdated>(told));
        listener = &told;
    }

    // Declared first so that the list is released before the runtime and the singletons it was
    // made under.
    Host host;
    std::shared_ptr<Elements::ListElement> list;
    const Told* listener = nullptr;
};

// The mask keeps the index within 0 to 63, and the 65th jump goes to 0 again, so two jumps in a
// row never ask for the same index. The count must match exactly, which also shows that resetting
// the jump does not tell the listener a second time.
void PulseOfAListJump(benchmark::State& state)
{
    OneList screen;
    int index = 0;
    for (auto _ : state)
        screen.list->JumpToIndex(index++ & 63);
    if (screen.listener->Count != static_cast<std::int64_t>(state.iterations()))
        state.SkipWithError("the listener was not told once per jump");
}
BENCHMARK(PulseOfAListJump);

// The baseline for the jump: the same list and listener, without an index to set and reset.
void ImmediateRefreshOfAList(benchmark::State& state)
{
    OneList screen;
    for (auto _ : state)
        screen.list->RefreshList();
    if (screen.listener->Count != static_cast<std::int64_t>(state.iterations()))
        state.SkipWithError("the listener was not told once per refresh");
}
BENCHMARK(ImmediateRefreshOfAList);

} // namespace

BENCHMARK_MAIN();
