// The tutorial manager's hot paths: a trigger on the bus with 300 indexed steps (while a step runs, its early exit;
// with no step, the walk with conditions) against the bus with no listener; the gate without a match, which every
// tap passes; and the highlight control's tracking of 5 lifted targets over still frames.

#include "AllocationCounter.h"
#include "core/Singleton.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "platform/network/IGameRpc.h"
#include "progression/tutorial/TutorialArrowFloatTween.h"
#include "progression/tutorial/TutorialElement.h"
#include "progression/tutorial/TutorialManager.h"
#include "progression/tutorial/TutorialUIControl.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "state/api/IConditionalManager.h"
#include "state/rules/GmtStore.h"
#include "state/rules/InterruptManager.h"
#include "state/rules/TriggerManager.h"
#include "ui/framework/tests/ControlTestKit.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace Ruvadi;
using Protos::Gmt::Tutorial2Proto;

Protos::Common::TriggerProto UiTrigger(std::string elementId)
{
    Protos::Common::TriggerProto trigger;
    trigger.MutableUiInteractionTrigger().ElementId = std::move(elementId);
    return trigger;
}

// Every condition holds.
class Holding final : public State::IConditionalManager
{
public:
    [[nodiscard]] Core::Result<bool> Evaluate(std::string_view,
                                              const State::IExpressionVariableProvider*) const override
    {
        return true;
    }
    [[nodiscard]] Core::Result<bool> Evaluate(const Protos::Gmt::ConditionalProto&,
                                              const State::IExpressionVariableProvider*) const override
    {
        return true;
    }
    [[nodiscard]] std::vector<std::string>
    FilterCharacterSetByCondition(const std::vector<std::string>& set,
                                  const Protos::Gmt::ConditionalProto&) const override
    {
        return set;
    }
};

// The bus, the queue, 300 steps of one trigger kind (each with a condition, none matching the benchmark's trigger
// but the last), and a manager registered on the bus.
struct TriggerWorld
{
    explicit TriggerWorld(bool withManager)
    {
        std::vector<Protos::Gmt::RuvadiGMTProto> envelopes;
        for (int i = 0; i < 300; ++i)
        {
            Tutorial2Proto step;
            step.Trigger = UiTrigger("Screen.btn_" + std::to_string(i));
            step.RefCondConditional = "Holds";
            step.SetAnyUiInteraction(true);
            Protos::Gmt::RuvadiGMTProto envelope;
            envelope.TemplateId = "TUTO_Step" + std::to_string(1000 + i);
            envelope.SetTutorial2Proto(std::move(step));
            envelopes.push_back(std::move(envelope));
        }
        Store->SetTemplates(std::move(envelopes));
        if (withManager)
            (void)Manager->Startup(0.0F);
    }
    std::shared_ptr<State::Rules::GmtStore> Store = std::make_shared<State::Rules::GmtStore>();
    Core::Singleton<State::IGmtManager>::Restore GmtSwap = Core::Singleton<State::IGmtManager>::Temp(Store);
    std::shared_ptr<Holding> Conditions = std::make_shared<Holding>();
    Core::Singleton<State::IConditionalManager>::Restore ConditionsSwap =
        Core::Singleton<State::IConditionalManager>::Temp(Conditions);
    std::shared_ptr<State::Rules::InterruptManager> Interruptions = std::make_shared<State::Rules::InterruptManager>();
    Core::Singleton<State::Rules::IInterruptManager>::Restore InterruptSwap =
        Core::Singleton<State::Rules::IInterruptManager>::Temp(Interruptions);
    std::shared_ptr<State::Rules::TriggerManager> Triggers = std::make_shared<State::Rules::TriggerManager>();
    Core::Singleton<State::Rules::ITriggerManager>::Restore TriggerSwap =
        Core::Singleton<State::Rules::ITriggerManager>::Temp(Triggers);
    std::shared_ptr<Progression::Tutorial::TutorialManager> Manager =
        std::make_shared<Progression::Tutorial::TutorialManager>(Progression::Tutorial::TutorialManager::Options{
            .FindScreen = [] { return static_cast<Progression::Tutorial::ITutorialScreen*>(nullptr); },
            .InstantiateScreen =
                []
            {
                return true;
            }});
};

// 1,000 triggers a run: with no listener, with the manager while a step runs (the early exit), and with the manager
// walking its index (no step; the trigger matches no step, so every step's trigger is compared).
void TriggersOnTheBus(benchmark::State& state, int mode)
{
    TriggerWorld world(mode != 0);
    if (mode == 1)
        world.Manager->StartTutorial("Step1000", nullptr);
    const auto trigger = UiTrigger("Screen.btn_none");
    for (auto _ : state)
        for (int i = 0; i < 1000; ++i)
            world.Triggers->ActivateTrigger(trigger);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK_CAPTURE(TriggersOnTheBus, NoListener, 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(TriggersOnTheBus, StepRunning, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(TriggersOnTheBus, Walking300, 2)->Unit(benchmark::kMicrosecond);

// The gate for a tap that does not finish the running step: 10^6 taps a run, with the allocations a tap costs.
void GateWithoutMatch(benchmark::State& state)
{
    TriggerWorld world(true);
    world.Manager->StartTutorial("Step1000", nullptr);
    const auto before = Bench::AllocationCount();
    std::int64_t taps = 0;
    for (auto _ : state)
        for (int i = 0; i < 1'000'000; ++i)
        {
            world.Manager->TryTutorialComplete("Tutorial_Controller.tut_btn_dialogue_next", nullptr,
                                               Progression::ITutorialManager::InteractionType::DEFAULT_INTERACTION, -1,
                                               false);
            ++taps;
        }
    state.SetItemsProcessed(taps);
    state.counters["allocs/tap"] =
        static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(taps > 0 ? taps : 1);
}
BENCHMARK(GateWithoutMatch)->Unit(benchmark::kMillisecond);

// The tracking step with 5 lifted targets of a camera canvas whose places do not move, 1,000 frames a run.
void TrackingStillTargets(benchmark::State& state)
{
    namespace Kit = UI::Framework::Testing;
    Kit::ControlScene scene;
    auto& canvas = scene.Object("Canvas");
    canvas.AddComponent<Engine::RectTransform>().SetSizeDelta({1080, 2340});
    auto& screen = canvas.AddComponent<Engine::Canvas>();
    // A canvas drawn by a camera: its lifted targets are the tracked ones.
    auto& eye = scene.Object("Eye");
    auto& camera = eye.AddComponent<Engine::Camera>();
    camera.Orthographic = true;
    camera.OrthographicSize = 1170.0F;
    eye.GetTransform().LocalPosition = Engine::Vector3{540.0F, 1170.0F, -100.0F};
    screen.SetRenderMode(Engine::RenderMode::ScreenSpaceCamera);
    screen.SetWorldCamera(eye.GetComponentShared<Engine::Camera>());
    auto& row = scene.Object("row", &canvas);
    row.AddComponent<Engine::RectTransform>().SetSizeDelta({1000, 200});
    std::vector<std::shared_ptr<Kit::WrittenText>> texts;
    Progression::Tutorial::TargetList targets;
    for (int i = 0; i < 5; ++i)
    {
        auto& button = scene.Object("btn_" + std::to_string(i), &row);
        auto& rect = button.AddComponent<Engine::RectTransform>();
        (void)rect.SetSizeDelta({150, 120});
        (void)rect.SetAnchoredPosition({-400.0F + 200.0F * static_cast<float>(i), 0});
        auto& probe = button.AddComponent<Kit::ProbeControl>();
        probe.SetId("Row_Controller.btn_" + std::to_string(i));
        texts.push_back(scene.Make<Kit::WrittenText>("Row_Controller", "btn_" + std::to_string(i)));
        (void)probe.Register(false);
        Protos::Gmt::UIElementData target;
        target.Id = "Row_Controller.btn_" + std::to_string(i);
        target.ShouldBeHighlighted = true;
        targets.push_back(target);
    }
    auto& layer = scene.Object("tut_highlight", &canvas);
    auto& layerRect = layer.AddComponent<Engine::RectTransform>();
    (void)layerRect.SetAnchors({0, 0}, {1, 1});
    auto& host = scene.Object("tut_element", &canvas);
    host.AddComponent<Engine::RectTransform>();
    auto element = scene.Make<Progression::Tutorial::TutorialElement>("Tutorial_Controller", "tut_element");
    auto& control = host.AddComponent<Progression::Tutorial::TutorialUIControl>();
    control.SetId("Tutorial_Controller.tut_element");
    control.SetHighlightParent(&layer);
    (void)control.Register(false);
    element->SetUIInteractionElement(targets);
    scene.Pass();
    scene.Manager().RunQueued();

    const auto before = Bench::AllocationCount();
    std::int64_t frames = 0;
    for (auto _ : state)
        for (int i = 0; i < 1000; ++i)
        {
            benchmark::DoNotOptimize(control.PositionObjectUpdate(1.0F / 30));
            ++frames;
        }
    state.SetItemsProcessed(frames);
    state.counters["allocs/frame"] =
        static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(frames > 0 ? frames : 1);
}
BENCHMARK(TrackingStillTargets)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
