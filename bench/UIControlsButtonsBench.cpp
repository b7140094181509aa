// A screen of 500 buttons bound to their elements, as the scene root registers them.
//
// ButtonRegistrationPaired registers the screen through the scene root's walk (each button's registration with the
// UI manager and its record's kill switch, the element binding and the first render), in turns with 500 bare
// element lookups by id through the UI manager. register_ms is the whole screen (goal: under 2), lookup_ms the 500
// lookups. Before the timing the screen is registered once: every button must be bound and show its element's
// label, or the benchmark fails. search_ms is the part of the walk that finds the controls in the tree.
//
// ButtonFramePaired times one frame of that screen (the engine's frame and the update pass: the deferred
// notifications and the renders they cause) in which 50 elements changed their label and colour, in turns with a
// frame in which none changed. changed_ms and unchanged_ms are both recorded (goal: changed_ms under 0.5).

#include "bench/AllocationCounter.h"
#include "bench/TakingTurns.h"
#include "bench/UIControlsBenchScreen.h"
#include "core/IUpdateManager.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "state/api/IConditionalManager.h"
#include "state/rules/GmtStore.h"
#include "ui/controls/BasicButtonUIControl.h"
#include "ui/framework/api/IUIControl.h"
#include "ui/framework/api/IUIElement.h"
#include "ui/framework/controllers/BaseController.h"
#include "ui/framework/controllers/UIManagerExtensions.h"
#include "ui/framework/controls/UIElementProtoIndex.h"
#include "ui/framework/controls/UISceneRoot.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/IElementRegistry.h"
#include "ui/framework/manager/UIManager.h"
#include "ui/framework/tests/ReadableFrameLoop.h"
#include "ui/framework/tests/RegistryTestKit.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace Ruvadi;
namespace Framework = UI::Framework;
using Framework::ButtonElementData;

constexpr const char* kController = "Bench_Controller";
constexpr int kButtons = 500;
constexpr int kChanged = 50;

std::string ElementName(int n)
{
    return "btn_" + std::to_string(n);
}

std::string FullId(int n)
{
    return std::string(kController) + "." + ElementName(n);
}

std::string Label(int n, int version)
{
    return "Button " + std::to_string(n) + "/" + std::to_string(version);
}

class BenchController final : public Framework::BaseController
{
public:
    BenchController() : BaseController(kController) {}
};

// The screen: a canvas of 500 buttons (each a picture, the button control and a label below it) under the scene
// root that registers them, an element and a record for each. The controls are made but not registered.
class ButtonScreen : public Bench::UIControlsBenchScreen
{
public:
    ButtonScreen() : UIControlsBenchScreen(std::make_shared<BenchController>(), RecordIds())
    {
        for (int n = 0; n < kButtons; ++n)
        {
            Elements.push_back(Framework::MakeElement<Framework::ButtonElement>(
                ElementName(n), kController, Label(n, 0), std::string(), [] {}, Framework::TextReferenceList{}));
            auto& object = Runtime().CreateObject("button " + ElementName(n));
            object.GetTransform().SetParent(&Canvas->GetTransform());
            object.AddComponent<Engine::RectTransform>();
            auto& image = object.AddComponent<Engine::Image>();
            auto& label = Runtime().CreateObject("label");
            label.GetTransform().SetParent(&object.GetTransform());
            label.AddComponent<Engine::RectTransform>();
            Labels.push_back(&label.AddComponent<Engine::Text>());
            auto& control = object.AddComponent<UI::Controls::BasicButtonUIControl>();
            control.SetTargetGraphic(&image);
            control.SetTargetImages({&image});
            control.SetId(FullId(n));
            Controls.push_back(&control);
        }
        Frame(); // the elements' first notifications, before any control listens
    }

    [[nodiscard]] bool AllBound() const
    {
        for (const auto* control : Controls)
            if (!control->IsRegistered())
                return false;
        return true;
    }
    [[nodiscard]] bool LabelsShow(int version, int upTo) const
    {
        for (int n = 0; n < upTo; ++n)
            if (Labels[static_cast<std::size_t>(n)]->GetText() != Label(n, version))
                return false;
        return true;
    }
    [[nodiscard]] std::size_t KillswitchCount() { return Services().Ui->Registries().KillswitchCount(); }

    std::vector<std::shared_ptr<Framework::ButtonElement>> Elements;
    std::vector<UI::Controls::BasicButtonUIControl*> Controls;
    std::vector<Engine::Text*> Labels;

private:
    static std::vector<std::string> RecordIds()
    {
        std::vector<std::string> ids;
        for (int n = 0; n < kButtons; ++n)
            ids.push_back(FullId(n));
        return ids;
    }
};

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void ButtonRegistrationPaired(benchmark::State& state)
{
    ButtonScreen screen;
    screen.SceneRoot->RegisterUIControls();
    if (!screen.AllBound() || !screen.LabelsShow(0, kButtons) ||
        screen.KillswitchCount() != static_cast<std::size_t>(kButtons))
    {
        state.SkipWithError("the walk did not bind every button with its record and label");
        return;
    }
    screen.SceneRoot->UnregisterUIControls();
    if (screen.KillswitchCount() != 0)
    {
        state.SkipWithError("the unregistration left kill switches behind");
        return;
    }

    std::vector<std::string> ids;
    for (int n = 0; n < kButtons; ++n)
        ids.push_back(FullId(n));
    std::int64_t found = 0;
    const auto lookUp = [&]
    {
        for (const std::string& id : ids)
            found += Framework::UIManagerExtensions::GetElement<Framework::IUIElement<ButtonElementData>>(id) != nullptr
                         ? 1
                         : 0;
        benchmark::DoNotOptimize(found);
    };

    double registerSeconds = 0;
    double lookupSeconds = 0;
    std::int64_t registerAllocations = 0;
    bool registerFirst = true;
    bool allBound = true;
    for (auto _ : state)
    {
        for (int turn = 0; turn < 2; ++turn)
        {
            if (registerFirst == (turn == 0))
            {
                const std::int64_t allocationsBefore = Bench::AllocationCount();
                const auto start = std::chrono::steady_clock::now();
                screen.SceneRoot->RegisterUIControls();
                registerSeconds += Seconds(start);
                registerAllocations += Bench::AllocationCount() - allocationsBefore;
                state.PauseTiming();
                allBound = screen.AllBound() && allBound;
                screen.SceneRoot->UnregisterUIControls();
                state.ResumeTiming();
            }
            else
            {
                const auto start = std::chrono::steady_clock::now();
                lookUp();
                lookupSeconds += Seconds(start);
            }
        }
        registerFirst = !registerFirst;
    }
    // What of the registration is the walk's own search for the controls, over the same tree.
    constexpr int kSearches = 20;
    std::size_t searched = 0;
    const auto searchStart = std::chrono::steady_clock::now();
    for (int i = 0; i < kSearches; ++i)
        searched += screen.Canvas->GetComponentsInChildren<Framework::IUIControl>(Engine::IncludeInactive::Yes).size();
    state.counters["search_ms"] = Seconds(searchStart) / kSearches * 1e3;
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["register_ms"] = registerSeconds / iterations * 1e3;
    state.counters["lookup_ms"] = lookupSeconds / iterations * 1e3;
    state.counters["ratio"] = lookupSeconds > 0 ? registerSeconds / lookupSeconds : 0;
    state.counters["goal_register_ms"] = 2;
    state.counters["allocs/button"] = static_cast<double>(registerAllocations) / iterations / kButtons;
    state.SetItemsProcessed(state.iterations() * 2 * kButtons);
    if (!allBound || found != static_cast<std::int64_t>(state.iterations()) * kButtons ||
        searched != static_cast<std::size_t>(kSearches) * kButtons)
        state.SkipWithError("a registration left a button unbound, or a lookup found no element");
}
BENCHMARK(ButtonRegistrationPaired)->Unit(benchmark::kMillisecond);

void ButtonFramePaired(benchmark::State& state)
{
    ButtonScreen screen;
    screen.SceneRoot->RegisterUIControls();
    if (!screen.AllBound())
    {
        state.SkipWithError("the buttons did not register");
        return;
    }
    screen.Frame();

    // Every changed frame gives the first 50 elements a new label and the other of two colours.
    int version = 0;
    const Engine::Color colours[2] = {Engine::Color(0.2f, 0.4f, 0.8f, 1.0f), Engine::Color(0.8f, 0.4f, 0.2f, 1.0f)};
    const auto changed = [&]
    {
        ++version;
        for (int n = 0; n < kChanged; ++n)
        {
            auto& element = *screen.Elements[static_cast<std::size_t>(n)];
            element.SetText(Label(n, version), {});
            element.SetColor(colours[version % 2]);
        }
        screen.Frame();
    };
    const auto unchanged = [&]
    {
        screen.Frame();
    };

    changed();
    if (!screen.LabelsShow(version, kChanged) || screen.LabelsShow(version, kChanged + 1))
    {
        state.SkipWithError("a changed frame did not show the 50 new labels alone");
        return;
    }
    Bench::TakeTurns(state, "changed_ms", changed, "unchanged_ms", unchanged);
    state.counters["goal_changed_ms"] = 0.5;
    state.SetItemsProcessed(state.iterations() * kChanged);
    if (!screen.LabelsShow(version, kChanged))
        state.SkipWithError("the last changed frame did not show its labels");
}
BENCHMARK(ButtonFramePaired)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
