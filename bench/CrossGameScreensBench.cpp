// The cross-game screen framework's per-frame cost: one frame with 20 open screens, each playing a fade and a slide,
// under the counted input blocker that their 20 requests hold (the back key is polled and refused), and the same
// frame with every screen raising and lowering its block in it (the blocker object made and destroyed each frame),
// against an empty frame.
#include "contacts/common/ServiceLocator.h"
#include "contacts/crossgame/CrossGameScreenTemplates.h"
#include "contacts/crossgame/CrossGameSocialLog.h"
#include "contacts/crossgame/GuiFramework.h"
#include "engine/AppInfo.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace Ruvadi::Engine;
namespace CrossGame = Corvane::Platform::CrossGameSocial::Internal;

constexpr double kFrame = 1.0 / 60;

class BenchScreen final : public CrossGame::GuiController
{
};

struct World
{
    std::shared_ptr<ManualClock> Clock = std::make_shared<ManualClock>();
    Runtime Engine{Clock, AppInfo{}, DeviceInfo{}};
    CrossGame::ServiceLocator Locator{std::string(CrossGame::kCrossGameSocialLogChannel)};
    GameObject* Root = nullptr;
    CrossGame::EntryScreenParts Parts;
    std::vector<BenchScreen*> Screens;

    World()
    {
        Frame();
        Root = &Engine.CreateObject("CrossGameCanvas");
        Root->AddComponent<RectTransform>();
        Root->AddComponent<Canvas>();
        Parts = CrossGame::EntryScreenParts::AddTo(*Root);
        Parts.Register(Locator);
        Parts.Initialize(Locator, Root->GetTransform());
    }
    void Frame()
    {
        Clock->Advance(kFrame);
        Engine.Tick();
    }
    // Screens under the canvas, each with a fade and a slide in that do not end during the run, opened.
    void OpenScreens(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            GameObject& object = Engine.CreateObject("Screen " + std::to_string(i));
            (void)object.GetTransform().SetParent(&Root->GetTransform());
            auto& rect = object.AddComponent<RectTransform>();
            auto& group = object.AddComponent<CanvasGroup>();
            auto& screen = object.AddComponent<BenchScreen>();
            auto& fade = object.AddComponent<CrossGame::AlphaTransition>();
            fade.SetTargetCanvasGroup(&group);
            fade.SetDuration(1e9f);
            auto& slide = object.AddComponent<CrossGame::SlideTransition>();
            slide.SetTargetTransform(&rect);
            slide.SetDuration(1e9f);
            screen.InitializeFrom(Locator);
            screen.Open();
            Screens.push_back(&screen);
        }
    }
};

void CrossGameFrameWithScreens(benchmark::State& state)
{
    World world;
    world.OpenScreens(static_cast<int>(state.range(0)));
    std::vector<std::shared_ptr<CrossGame::InputBlock>> blocks;
    for (auto* screen : world.Screens)
        blocks.push_back(screen->BlockInput());
    world.Frame();
    for (auto _ : state)
        world.Frame();
    if (world.Parts.BlockerCount() != state.range(0))
        state.SkipWithError("the blocker does not count the screens' blocks");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(CrossGameFrameWithScreens)->ArgName("screens")->Arg(20);

void CrossGameFrameWithScreensRaisingAndLoweringTheBlocker(benchmark::State& state)
{
    World world;
    world.OpenScreens(static_cast<int>(state.range(0)));
    world.Frame();
    std::vector<std::shared_ptr<CrossGame::InputBlock>> blocks;
    blocks.reserve(world.Screens.size());
    for (auto _ : state)
    {
        for (auto* screen : world.Screens)
            blocks.push_back(screen->BlockInput());
        world.Frame();
        for (auto& block : blocks)
            block->Lower();
        blocks.clear();
    }
    if (world.Parts.BlockerCount() != 0)
        state.SkipWithError("a block was left raised");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(CrossGameFrameWithScreensRaisingAndLoweringTheBlocker)->ArgName("screens")->Arg(20);

void CrossGameEmptyFrame(benchmark::State& state)
{
    World world;
    world.Frame();
    for (auto _ : state)
        world.Frame();
}
BENCHMARK(CrossGameEmptyFrame);

} // namespace

BENCHMARK_MAIN();
