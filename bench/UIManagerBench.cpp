// A push and a pop of two screens whose scenes are loaded already: "map" below, "store" pushed as a new record and
// popped again, so that each iteration reports "map" closed, "store" opened, "store" closed and "map" opened again,
// each completion step run within its push by the scene manager.

#include "bench/AllocationCounter.h"
#include "boot/ISceneManager.h"
#include "boot/SceneLoadData.h"
#include "core/ChList.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "state/rules/GmtStore.h"
#include "ui/framework/api/EvtScreenOpened.h"
#include "ui/framework/api/UIScreenData.h"
#include "ui/framework/manager/UIManager.h"
#include "ui/framework/tests/UIManagerTestKit.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

namespace
{

using namespace Ruvadi;

// Every scene is loaded already: the completion actions run within the load.
class LoadedScenes final : public Boot::ISceneManager
{
public:
    void Load(Boot::SceneLoadData sceneLoadData) override
    {
        sceneLoadData.OnLoaded.RunAll(UI::Framework::Testing::SceneTestLog(), "a loaded scene");
    }
    [[nodiscard]] bool IsSceneActive(std::string_view) const override { return true; }
    void HideLoadingScreen() override {}
    void ActivateLoadedScene(std::string_view) override {}
    void LoadSceneAdditively(std::string_view) override {}
    void UnloadBootScene() override {}
    [[nodiscard]] bool IsBusy() const override { return false; }
};

void PushAndPopOfTwoLoadedScreens(benchmark::State& state)
{
    auto templates = std::make_shared<State::Rules::GmtStore>();
    templates->SetTemplates({UI::Framework::Testing::ScreenTemplate("map", "Map"),
                             UI::Framework::Testing::ScreenTemplate("store", "Store")});
    auto templatesSwap = Core::Singleton<State::IGmtManager>::Temp(templates);
    auto scenesSwap = Core::Singleton<Boot::ISceneManager>::Temp(std::make_shared<LoadedScenes>());

    UI::Framework::UIManager ui(UI::Framework::UIManager::Options{});
    std::int64_t opened = 0;
    Core::ChList subscription = Core::StaticCh<UI::Framework::EvtScreenOpened>::Subscribe(
        [&opened](const UI::Framework::EvtScreenOpened&) { ++opened; });
    ui.Push(std::make_shared<UI::Framework::UIScreenData>("map", UI::Framework::UIScreenData::ContextMap{}, true,
                                                          std::nullopt, false, ""));
    opened = 0;

    const std::int64_t allocationsBefore = Bench::AllocationCount();
    for (auto _ : state)
    {
        ui.Push(std::make_shared<UI::Framework::UIScreenData>("store", UI::Framework::UIScreenData::ContextMap{}, true,
                                                              std::nullopt, false, ""));
        ui.Pop(false);
    }
    state.counters["allocs_per_push_and_pop"] =
        static_cast<double>(Bench::AllocationCount() - allocationsBefore) / static_cast<double>(state.iterations());
    if (opened != 2 * static_cast<std::int64_t>(state.iterations()) ||
        ui.ScreenIds() != std::vector<std::string>{"map"})
        state.SkipWithError("the screens did not open as pushed and popped");
}
BENCHMARK(PushAndPopOfTwoLoadedScreens)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
