// The view controls on the control base, registered with the UI manager as a scene's start does it.
//
// ControlRegistrationPaired registers the 500 controls of a scene whose template set holds 2,000 UI element
// templates, each through Register (the channel subscriptions, the template lookup, the UI manager's kill switch, the
// element binding), in turns: once with each template found by walking the template manager's list in its order,
// once with it found in the UI element index. walk_ms and index_ms are per scene (goal: index_ms under 2). Before
// the timing both ways register the scene once; every control must reach the UI manager with the same template
// both ways, or the benchmark fails.
//
// PositionRequestPaired sends one position request to 1,000 registered controls, of which the one with the asked
// id answers with its position, in turns with a loop that compares the asked id with the same 1,000 ids.

#include "bench/AllocationCounter.h"
#include "bench/TakingTurns.h"
#include "bench/UIBenchServices.h"
#include "core/ChList.h"
#include "core/IUpdateManager.h"
#include "core/LogGroup.h"
#include "core/Result.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "state/api/IConditionalManager.h"
#include "state/rules/GmtStore.h"
#include "ui/framework/api/EvtOnRequestElementPos.h"
#include "ui/framework/api/EvtRequestElementPos.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/api/UIScreenData.h"
#include "ui/framework/controllers/BaseController.h"
#include "ui/framework/controls/AbstractUIControl.h"
#include "ui/framework/controls/UIElementProtoIndex.h"
#include "ui/framework/elements/BaseElement.h"
#include "ui/framework/elements/IElementRegistry.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/framework/manager/UIManager.h"
#include "ui/framework/tests/ReadableFrameLoop.h"
#include "ui/framework/tests/RegistryTestKit.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace
{

using namespace Ruvadi;
namespace Framework = UI::Framework;
using Protos::Gmt::UIElementProto;

constexpr const char* kController = "Bench_Controller";
constexpr int kTemplates = 2000;
// The last templates of the set repeat the ids of earlier ones, under template ids that sort just before those of
// the records they repeat: the first in the template manager's order is the repeat.
constexpr int kRepeats = 20;
constexpr int kDistinct = kTemplates - kRepeats;
constexpr int kSceneControls = 500;
constexpr int kRequestControls = 1000;

std::string ElementName(int n)
{
    return "ctl_" + std::to_string(n);
}

std::string FullId(const std::string& elementName)
{
    return std::string(kController) + "." + elementName;
}

// "UIE_0042": four digits, so that the template ids sort as the numbers do.
std::string TemplateId(int n)
{
    std::string digits = std::to_string(n);
    return "UIE_" + std::string(4 - digits.size(), '0') + digits;
}

// The template a scene control names: spread over the distinct ids; every tenth control names none.
std::string SceneElementName(int control)
{
    if (control % 10 == 9)
        return "ctl_missing_" + std::to_string(control);
    return ElementName(control * (kDistinct - 1) / (kSceneControls - 1));
}

// kDistinct records ctl_0 .. ctl_1979, then the repeats of the ids that the scene controls 3, 28, 53, ... name.
std::vector<Protos::Gmt::RuvadiGMTProto> SceneTemplates()
{
    std::vector<Protos::Gmt::RuvadiGMTProto> envelopes;
    envelopes.reserve(kTemplates);
    const auto add = [&envelopes](std::string templateId, std::string id)
    {
        Protos::Gmt::RuvadiGMTProto envelope;
        envelope.TemplateId = std::move(templateId);
        envelope.MutableUiElement().Id = std::move(id);
        envelopes.push_back(std::move(envelope));
    };
    for (int n = 0; n < kDistinct; ++n)
        add(TemplateId(n), FullId(ElementName(n)));
    for (int r = 0; r < kRepeats; ++r)
    {
        const int target = (25 * r + 3) * (kDistinct - 1) / (kSceneControls - 1);
        add(TemplateId(target - 1) + "_again", FullId(ElementName(target)));
    }
    return envelopes;
}

// A text control that draws nothing: the control base's work alone.
class BenchControl final : public Framework::AbstractUIControl<Framework::TextElementData>
{
protected:
    [[nodiscard]] const Core::LogGroup& Log() const override
    {
        static const Core::LogGroup& s_log = Core::LogGroup::Create("bench.ui_controls", Core::LogLevel::Warning);
        return s_log;
    }
    void Init() override {}
    void OnNewElement() override {}
    void OnElementData() override {}
    void OnCleanup() override {}
};

class BenchController final : public Framework::BaseController
{
public:
    BenchController() : BaseController(kController) {}
};

// The UI manager as the controls reach it, noting the template each registration brings with it.
class NotingUIManager final : public Framework::IUIManager
{
public:
    explicit NotingUIManager(Framework::UIManager& ui) : m_ui(ui) {}

    void Pop(bool isPlayerExperienceQueue) override { m_ui.Pop(isPlayerExperienceQueue); }
    void Push(std::shared_ptr<Framework::UIScreenData> screenData) override { m_ui.Push(std::move(screenData)); }
    [[nodiscard]] std::shared_ptr<Framework::UIScreenData> CurrScreen() const override { return m_ui.CurrScreen(); }
    Core::Result<void> RegisterUIControl(Framework::IUIControl& uiControl,
                                         const UIElementProto* uiElementProto) override
    {
        Noted.push_back(uiElementProto);
        return m_ui.RegisterUIControl(uiControl, uiElementProto);
    }
    void UnregisterUIControl(Framework::IUIControl& uiControl) override { m_ui.UnregisterUIControl(uiControl); }
    [[nodiscard]] const Framework::ColorConfig* ColorConfig() const override { return m_ui.ColorConfig(); }
    [[nodiscard]] Framework::IController* GetController(std::string_view id) const override
    {
        return m_ui.GetController(id);
    }
    void SetCurrentFeature(State::FeatureState currentFeature) override { m_ui.SetCurrentFeature(currentFeature); }
    [[nodiscard]] State::FeatureState GetCurrentFeature() const override { return m_ui.GetCurrentFeature(); }
    void RegisterController(std::shared_ptr<Framework::IController> ctrl) override
    {
        m_ui.RegisterController(std::move(ctrl));
    }
    void RegisterFloatingElement(std::shared_ptr<Framework::IElementId> element) override
    {
        m_ui.RegisterFloatingElement(std::move(element));
    }
    void RemoveFloatingElement(const Framework::IElementId& element) override { m_ui.RemoveFloatingElement(element); }
    void InvokeActionOnUIControlOnDelay(int frameDelay, std::function<void()> callback) override
    {
        m_ui.InvokeActionOnUIControlOnDelay(frameDelay, std::move(callback));
    }
    [[nodiscard]] std::vector<std::string> ScreenIds() const override { return m_ui.ScreenIds(); }
    [[nodiscard]] std::size_t ControllerCount() const override { return m_ui.ControllerCount(); }

    // The template of each registration since the last clear, in call order.
    std::vector<const UIElementProto*> Noted;

private:
    Framework::UIManager& m_ui;
};

// A scene under one canvas: the controls with the given element names of the benchmark's controller, an element
// for each, the UI manager with its registries, the template set and the UI element index built over it. The
// controls are made but not registered.
class ControlScene
{
public:
    ControlScene(const std::vector<std::string>& elementNames, std::vector<Protos::Gmt::RuvadiGMTProto> templates)
    {
        m_services.Templates->SetTemplates(std::move(templates));
        Index = std::make_shared<Framework::UIElementProtoIndex>();
        m_services.Ui->RegisterController(std::make_shared<BenchController>());
        auto& canvas = m_runtime.CreateObject("canvas");
        canvas.AddComponent<Engine::Canvas>();
        for (std::size_t i = 0; i < elementNames.size(); ++i)
        {
            m_elements.push_back(Framework::MakeElement<Framework::TextElement>(elementNames[i], kController));
            auto& object = m_runtime.CreateObject("control " + elementNames[i]);
            object.GetTransform().SetParent(&canvas.GetTransform());
            object.GetTransform().LocalPosition = Engine::Vector3(static_cast<float>(i), 2.0f, 0.0f);
            auto& control = object.AddComponent<BenchControl>();
            control.SetId(FullId(elementNames[i]));
            Controls.push_back(&control);
        }
        m_services.Loop->Frame(); // the elements' first notifications
    }
    ~ControlScene() { UnregisterAll(); }
    ControlScene(const ControlScene&) = delete;
    ControlScene& operator=(const ControlScene&) = delete;

    // Registers every control, in scene order; false when the UI manager refused one.
    bool RegisterAll()
    {
        m_manager->Noted.clear();
        bool allRegistered = true;
        for (auto* control : Controls)
            allRegistered = static_cast<bool>(control->Register(false)) && allRegistered;
        return allRegistered;
    }
    void UnregisterAll()
    {
        for (auto* control : Controls)
            control->Unregister();
    }
    [[nodiscard]] bool AllBound() const
    {
        for (const auto* control : Controls)
            if (!control->IsRegistered())
                return false;
        return true;
    }
    [[nodiscard]] std::size_t KillswitchCount() const { return m_services.Ui->Registries().KillswitchCount(); }
    // The templates of the registrations since the last RegisterAll began.
    [[nodiscard]] const std::vector<const UIElementProto*>& Noted() const { return m_manager->Noted; }

    std::shared_ptr<Framework::UIElementProtoIndex> Index;
    std::vector<BenchControl*> Controls;

private:
    Bench::UIBenchServices m_services;
    std::shared_ptr<NotingUIManager> m_manager = std::make_shared<NotingUIManager>(*m_services.Ui);
    Core::Singleton<Framework::IUIManager>::Restore m_managerSwap =
        Core::Singleton<Framework::IUIManager>::Temp(m_manager);
    std::vector<std::shared_ptr<Framework::TextElement>> m_elements;
    // Last, so that the controls go while the services they leave are still installed.
    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime m_runtime{m_clock, Engine::AppInfo{}, Engine::DeviceInfo{}};
};

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The index in the locator, or an empty slot: the template lookup then walks.
Core::Singleton<Framework::IUIElementProtoIndex>::Restore UseIndex(const ControlScene& scene, bool withIndex)
{
    return Core::Singleton<Framework::IUIElementProtoIndex>::Temp(
        withIndex ? scene.Index : std::shared_ptr<Framework::IUIElementProtoIndex>());
}

// The scene's registration one way, untimed, for the checks.
bool RegisterScene(ControlScene& scene, bool withIndex)
{
    const auto indexSwap = UseIndex(scene, withIndex);
    return scene.RegisterAll();
}

void ControlRegistrationPaired(benchmark::State& state)
{
    std::vector<std::string> names;
    for (int i = 0; i < kSceneControls; ++i)
        names.push_back(SceneElementName(i));
    ControlScene scene(names, SceneTemplates());

    // Once each way, untimed: the same template for every control, and every control bound to its element.
    std::size_t expectedSwitches = 0;
    if (!RegisterScene(scene, false) || !scene.AllBound())
    {
        state.SkipWithError("the walk's registration did not complete");
        return;
    }
    const std::vector<const UIElementProto*> walked = scene.Noted();
    for (const auto* proto : walked)
        expectedSwitches += proto != nullptr ? 1 : 0;
    const bool walkSwitches = scene.KillswitchCount() == expectedSwitches;
    scene.UnregisterAll();
    if (!RegisterScene(scene, true) || !scene.AllBound())
    {
        state.SkipWithError("the index's registration did not complete");
        return;
    }
    const bool indexSwitches = scene.KillswitchCount() == expectedSwitches;
    scene.UnregisterAll();
    if (walked.size() != static_cast<std::size_t>(kSceneControls) || scene.Noted() != walked)
    {
        state.SkipWithError("the walk and the index gave the controls different templates");
        return;
    }
    if (!walkSwitches || !indexSwitches || expectedSwitches == 0 ||
        expectedSwitches == static_cast<std::size_t>(kSceneControls))
    {
        state.SkipWithError("the kill switches do not match the templates found");
        return;
    }

    double walkSeconds = 0;
    double indexSeconds = 0;
    std::int64_t walkAllocations = 0;
    std::int64_t indexAllocations = 0;
    bool registered = true;
    bool walkFirst = true;
    for (auto _ : state)
    {
        for (int turn = 0; turn < 2; ++turn)
        {
            const bool withIndex = walkFirst == (turn == 1);
            {
                const auto indexSwap = UseIndex(scene, withIndex);
                const std::int64_t allocationsBefore = Bench::AllocationCount();
                const auto start = std::chrono::steady_clock::now();
                registered = scene.RegisterAll() && registered;
                const double seconds = Seconds(start);
                const std::int64_t allocations = Bench::AllocationCount() - allocationsBefore;
                (withIndex ? indexSeconds : walkSeconds) += seconds;
                (withIndex ? indexAllocations : walkAllocations) += allocations;
            }
            scene.UnregisterAll();
        }
        walkFirst = !walkFirst;
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["walk_ms"] = walkSeconds / iterations * 1e3;
    state.counters["index_ms"] = indexSeconds / iterations * 1e3;
    state.counters["speedup"] = indexSeconds > 0 ? walkSeconds / indexSeconds : 0;
    state.counters["goal_index_ms"] = 2;
    state.counters["walk_allocs/control"] = static_cast<double>(walkAllocations) / iterations / kSceneControls;
    state.counters["index_allocs/control"] = static_cast<double>(indexAllocations) / iterations / kSceneControls;
    state.counters["switches"] = static_cast<double>(expectedSwitches);
    state.SetItemsProcessed(state.iterations() * 2 * kSceneControls);
    if (!registered)
        state.SkipWithError("the UI manager refused a registration");
}
BENCHMARK(ControlRegistrationPaired)->Unit(benchmark::kMillisecond);

void PositionRequestPaired(benchmark::State& state)
{
    std::vector<std::string> names;
    std::vector<std::string> ids;
    for (int i = 0; i < kRequestControls; ++i)
    {
        names.push_back(ElementName(i));
        ids.push_back(FullId(names.back()));
    }
    std::vector<Protos::Gmt::RuvadiGMTProto> templates = SceneTemplates();
    ControlScene scene(names, std::move(templates));
    const auto indexSwap = Core::Singleton<Framework::IUIElementProtoIndex>::Temp(scene.Index);
    if (!scene.RegisterAll() || !scene.AllBound())
    {
        state.SkipWithError("the controls did not register");
        return;
    }

    constexpr int kAsked = kRequestControls * 2 / 3;
    const Framework::EvtRequestElementPos request(ids[kAsked]);
    const Engine::Vector3 expected = scene.Controls[kAsked]->Owner().GetTransform().Position();
    std::int64_t answers = 0;
    std::int64_t wrongAnswers = 0;
    const Core::ChList answerSubscription = Core::StaticCh<Framework::EvtOnRequestElementPos>::Subscribe(
        [&](const Framework::EvtOnRequestElementPos& answer)
        {
            ++answers;
            if (answer.ElementId != request.ElementId || !(answer.Position == expected))
                ++wrongAnswers;
        });
    const auto send = [&request]
    {
        Core::StaticCh<Framework::EvtRequestElementPos>::Send(request);
    };
    std::int64_t matches = 0;
    const auto compare = [&]
    {
        for (const std::string& id : ids)
            matches += id == request.ElementId ? 1 : 0;
        benchmark::DoNotOptimize(matches);
    };

    constexpr int kCounted = 64;
    const std::int64_t allocationsBefore = Bench::AllocationCount();
    for (int i = 0; i < kCounted; ++i)
        send();
    const std::int64_t allocations = Bench::AllocationCount() - allocationsBefore;
    if (answers != kCounted || wrongAnswers != 0)
    {
        state.SkipWithError("the asked control did not answer once with its position");
        return;
    }

    constexpr std::int64_t kChunk = 16;
    Bench::TakeTurns(state, "send_ns", send, "compare_ns", compare, {.Chunk = kChunk, .UnitsPerSecond = 1e9});
    state.counters["allocs/send"] = static_cast<double>(allocations) / kCounted;
    state.SetItemsProcessed(state.iterations() * kChunk * 2 * kRequestControls);
    const std::int64_t runs = static_cast<std::int64_t>(state.iterations()) * kChunk;
    if (answers != kCounted + runs || wrongAnswers != 0 || matches != runs)
        state.SkipWithError("a request was not answered once, or the comparisons did not find the id once");
}
BENCHMARK(PositionRequestPaired)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
