// The carousel step, built.
//
// CarouselStep builds one step of a looping carousel of 50 items in 50 slots (the tweens of one Setup: a move, a
// rotation and a scale an item, the wrap of the old front item through the gutters, the draw-order and mode
// callbacks) and discards it; in turns with as many plain moves, rotations and scales made straight on the tween
// library and put in one sequence. step_us and plain_us are one build each; ratio is the first over the second.
// The goal is a step built in under 1 ms. Before the timing the step is played to its end once and must bring the
// selected item to slot 0, or the benchmark fails.

#include "bench/TakingTurns.h"
#include "engine/AppInfo.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/tween/RuntimeTweens.h"
#include "engine/tween/TweenLibrary.h"
#include "engine/tween/TweenShortcuts.h"
#include "ui/controls/TopCharacterContainer.h"
#include "ui/controls/tweens/LoopingTweenSequence.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace Ruvadi;
namespace Tweens = UI::Controls::Tweens;

constexpr int kItems = 50;
constexpr float kStepSeconds = 0.5f;

class BenchContainer final : public UI::Controls::TopCharacterContainer
{
public:
    void SetMode(ModeEnum mode) override { Mode = mode; }
    void Register(int /*index*/, bool /*selected*/) override {}
    [[nodiscard]] Engine::Vector3 StartingLocation() const override { return Owner().GetTransform().Position(); }
    ModeEnum Mode = ModeEnum::STANDBY;
};

class CarouselScene
{
public:
    CarouselScene()
    {
        m_runtime.Tick();
        auto& root = m_runtime.CreateObject("carousel_root");
        m_carousel = &Make("carousel", root).AddComponent<Tweens::LoopingTweenSequence>();
        auto& content = Make("content", root);
        for (int k = 0; k < kItems; ++k)
        {
            auto& slot = Make("slot" + std::to_string(k), root);
            slot.GetTransform().LocalPosition = {100.0f * static_cast<float>(k), 0.0f, 0.0f};
            m_carousel->_leftSideSlots.push_back(&slot);
        }
        for (int b = 0; b < kItems; ++b)
        {
            const int slot = (kItems - b) % kItems;
            auto& item = Make("item" + std::to_string(b), content);
            auto& container = item.AddComponent<BenchContainer>();
            container.SetStartingIndex(b);
            container.SetCurrentSlotIndex(slot);
            item.GetTransform().LocalPosition = {100.0f * static_cast<float>(slot), 0.0f, 0.0f};
            m_items.push_back(&item.GetTransform());
            m_containers.push_back(&container);
        }
        m_carousel->_leftSideGutter = &Make("left", root).GetTransform();
        m_carousel->_rightSideGutter = &Make("right", root).GetTransform();
        m_carousel->_duration = kStepSeconds;
        m_carousel->SetTargetList(m_items);
        m_carousel->SetSelectedIndex(kItems - 1); // the item in slot 1
    }

    // The step's build, as Setup makes it, then discarded with the slots it assigned put back.
    void BuildStep()
    {
        benchmark::DoNotOptimize(m_carousel->Setup());
        Engine::SequenceHandle step = m_carousel->Timeline();
        step.Kill();
        RestoreSlots();
    }
    // As many tweens made on the library alone, in one sequence, then discarded.
    void BuildPlain()
    {
        Engine::TweenLibrary& tweens = Tweens();
        Engine::SequenceHandle sequence = tweens.CreateSequence();
        for (Engine::Transform* item : m_items)
        {
            sequence.Insert(0.0, Engine::Move(tweens, *item, {0.0f, 0.0f, 0.0f}, kStepSeconds));
            sequence.Insert(0.0, Engine::Rotate(tweens, *item, {0.0f, 0.0f, 0.0f}, kStepSeconds));
            sequence.Insert(0.0, Engine::Scale(tweens, *item, {1.0f, 1.0f, 1.0f}, kStepSeconds));
        }
        sequence.Kill();
    }
    // One step played to its end: the selected item must stand in slot 0.
    [[nodiscard]] bool PlaysThrough()
    {
        bool finished = false;
        if (!m_carousel->Setup() || !m_carousel->Play([&finished] { finished = true; }))
            return false;
        for (int frame = 0; frame < 60 && !finished; ++frame)
        {
            m_clock->Advance(1.0 / 60.0);
            m_runtime.Tick();
        }
        const bool inPlace = finished && m_items.back()->Position().x < 1e-3f &&
                             m_containers.back()->Mode == UI::Controls::TopCharacterContainer::ModeEnum::SELECTED;
        RestoreSlots();
        return inPlace;
    }

private:
    Engine::GameObject& Make(std::string name, Engine::GameObject& parent)
    {
        auto& object = m_runtime.CreateObject(std::move(name));
        (void)object.GetTransform().SetParent(&parent.GetTransform());
        return object;
    }
    Engine::TweenLibrary& Tweens() { return m_runtime.Extension<Engine::RuntimeTweens>().Library(); }
    void RestoreSlots()
    {
        for (int b = 0; b < kItems; ++b)
            m_containers[static_cast<std::size_t>(b)]->SetCurrentSlotIndex((kItems - b) % kItems);
    }

    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime m_runtime{m_clock, Engine::AppInfo{}, Engine::DeviceInfo{}};
    Tweens::LoopingTweenSequence* m_carousel = nullptr;
    std::vector<Engine::Transform*> m_items;
    std::vector<BenchContainer*> m_containers;
};

void CarouselStep(benchmark::State& state)
{
    CarouselScene scene;
    if (!scene.PlaysThrough())
    {
        state.SkipWithError("the carousel step did not bring the selected item to the front");
        return;
    }
    Bench::TakeTurns(
        state, "step_us", [&scene] { scene.BuildStep(); }, "plain_us", [&scene] { scene.BuildPlain(); },
        {.Chunk = 4, .UnitsPerSecond = 1e6});
}
BENCHMARK(CarouselStep)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
