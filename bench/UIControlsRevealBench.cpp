// The scaled reward reveal, built and played to its end.
//
// ScaledRevealPaired sets up a reveal of 3 stars and 20 sub-rewards (two grids of 10), plays it and runs 1/30 s
// frames until its finish, each item ending its show animation in the frame it becomes visible; in turns with the
// same tweens made straight on the runtime's tween library (the plate's scale and fade, each star's four tweens,
// the result line's scale, the group's lift and one delayed call per item) and run to their end over as many
// frames. reveal_run_ms and library_run_ms are a whole run (set-up included), reveal_frame_ms and library_frame_ms
// one frame of it, frames the frames of a run. Before the timing the reveal must report its finish once, or the
// benchmark fails.

#include "bench/TakingTurns.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/tween/Animator.h"
#include "engine/tween/RuntimeTweens.h"
#include "engine/tween/TweenLibrary.h"
#include "engine/tween/UiShortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/controls/tweens/ContextualData.h"
#include "ui/controls/tweens/RewardItemSequence.h"
#include "ui/controls/tweens/RewardStarSequence.h"
#include "ui/controls/tweens/ScaledRewardSequence.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace Ruvadi;
namespace Tweens = UI::Controls::Tweens;

constexpr int kStars = 3;
constexpr int kGrids = 2;
constexpr int kItemsPerGrid = 10;
constexpr double kFrame = 1.0 / 30;
constexpr int kMostFrames = 600;

class RevealScreen
{
public:
    RevealScreen()
    {
        auto& panel = m_runtime.CreateObject("panel");
        auto& plate = Make("plate", panel);
        Reveal = &panel.AddComponent<Tweens::ScaledRewardSequence>();
        Reveal->_mainRewardPlate = &plate.AddComponent<Engine::Image>();
        Reveal->_mainRewardPlateDuration = 0.3f;
        Reveal->_resultTextParent = &Make("result", panel).GetTransform();
        Reveal->_resultTextDuration = 0.3f;
        Reveal->_moveGroup = &Make("group", panel).GetTransform();
        Reveal->_moveGroupDuration = 0.2f;
        Reveal->_moveGroupYPos = 100.0f;
        Reveal->_starContent = &Make("stars", panel).GetTransform();
        Reveal->_starPrefab =
            std::make_shared<Engine::ObjectTemplate>("star",
                                                     [](Engine::Runtime& runtime) -> Engine::GameObject&
                                                     {
                                                         auto& star = runtime.CreateObject("star");
                                                         auto& sequence =
                                                             star.AddComponent<Tweens::RewardStarSequence>();
                                                         auto& image = runtime.CreateObject("image");
                                                         image.GetTransform().SetParent(&star.GetTransform());
                                                         sequence._starImage = &image.AddComponent<Engine::Image>();
                                                         auto& outline = runtime.CreateObject("outline");
                                                         outline.GetTransform().SetParent(&star.GetTransform());
                                                         sequence._starOutline = &outline.AddComponent<Engine::Image>();
                                                         return star;
                                                     });
        auto& grids = Make("grids", panel);
        Reveal->_rewardGridViewContent = &grids.GetTransform();
        Reveal->_subRewardBaseDuration = 0.1f;
        Reveal->_subRewardDurationOffset = 0.05f;
        for (int g = 0; g < kGrids; ++g)
        {
            auto& grid = Make("grid", grids);
            auto& view = grid.AddComponent<Engine::ScrollRect>();
            auto& content = Make("content", grid);
            view.SetContent(&content.AddComponent<Engine::RectTransform>());
            for (int i = 0; i < kItemsPerGrid; ++i)
            {
                auto& item = Make("item", content);
                auto& animator = item.AddComponent<Engine::Animator>();
                animator.AddParameter("Visibility", Engine::AnimatorParameterType::Bool);
                auto& sequence = item.AddComponent<Tweens::RewardItemSequence>();
                sequence.rewardItemAnimator = &animator;
                Items.push_back(&sequence);
                Targets.push_back(&item.GetTransform());
            }
        }
        (void)Reveal->SetContextualData({{std::string(Tweens::ContextKeys::NUM_STARS_KEY), std::int32_t{kStars}}});
    }

    Engine::GameObject& Make(const std::string& name, Engine::GameObject& parent)
    {
        auto& object = m_runtime.CreateObject(name);
        object.GetTransform().SetParent(&parent.GetTransform());
        return object;
    }
    void Frame()
    {
        m_clock->Advance(kFrame);
        m_runtime.Tick();
    }
    // Each item that has become visible ends its show animation.
    void EndShownItems()
    {
        for (auto* item : Items)
            if (item->rewardItemAnimator->GetBool(item->visibilityHash).value_or(false) && !item->IsWaiting())
                item->OnShowComplete();
    }
    // A whole reveal: set up, played, run to its finish; the frames it took (kMostFrames when it never finished).
    int RunReveal()
    {
        (void)Reveal->Reset();
        (void)Reveal->Setup();
        int finished = 0;
        (void)Reveal->Play([&finished] { ++finished; });
        int frames = 0;
        while (finished == 0 && frames < kMostFrames)
        {
            Frame();
            EndShownItems();
            ++frames;
        }
        LastFinishes = finished;
        return frames;
    }
    // The same tweens made on the library and run over the frames given.
    void RunLibrary(int frames)
    {
        auto& library = m_runtime.Extension<Engine::RuntimeTweens>().Library();
        auto& plate = *Reveal->_mainRewardPlate;
        const Engine::Vector3 one{1.0f, 1.0f, 1.0f};
        auto seq = library.CreateSequence();
        seq.Append(Engine::Scale(library, plate.Owner().GetTransform(), one, 0.3));
        seq.Join(Engine::GraphicFade(library, plate, 1.0f, 0.3));
        for (int s = 0; s < kStars; ++s)
        {
            seq.AppendInterval(0.3);
            seq.Append(Engine::Scale(library, plate.Owner().GetTransform(), one, 0.3));
            seq.Join(Engine::GraphicFade(library, plate, 1.0f, 0.3));
            seq.Append(Engine::Scale(library, plate.Owner().GetTransform(), one, 0.3));
            seq.Join(Engine::GraphicFade(library, plate, 0.0f, 0.3));
        }
        seq.Append(Engine::Scale(library, *Reveal->_resultTextParent, one, 0.3));
        seq.Append(Engine::LocalMoveAxis(library, *Reveal->_moveGroup, Engine::Axis::Y, 100.0f, 0.2));
        seq.AppendCallback(
            [this, &library]
            {
                for (std::size_t i = 0; i < Targets.size(); ++i)
                    library.DelayedCall(0.1 + 0.05 * static_cast<double>(i + 1), [] {});
            });
        for (int f = 0; f < frames; ++f)
            Frame();
    }

    Tweens::ScaledRewardSequence* Reveal = nullptr;
    std::vector<Tweens::RewardItemSequence*> Items;
    std::vector<Engine::Transform*> Targets;
    int LastFinishes = 0;

private:
    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime m_runtime{m_clock, Engine::AppInfo{}, Engine::DeviceInfo{}};
};

void ScaledRevealPaired(benchmark::State& state)
{
    RevealScreen screen;
    const int frames = screen.RunReveal();
    if (screen.LastFinishes != 1 || frames >= kMostFrames)
    {
        state.SkipWithError("the reveal did not report its finish once");
        return;
    }
    Ruvadi::Bench::TakeTurns(
        state, "reveal_run_ms", [&] { benchmark::DoNotOptimize(screen.RunReveal()); }, "library_run_ms",
        [&] { screen.RunLibrary(frames); });
    state.counters["frames"] = frames;
    state.counters["reveal_frame_ms"] = state.counters["reveal_run_ms"] / frames;
    state.counters["library_frame_ms"] = state.counters["library_run_ms"] / frames;
}
BENCHMARK(ScaledRevealPaired)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace
BENCHMARK_MAIN();
