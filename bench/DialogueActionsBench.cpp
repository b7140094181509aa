// A dialogue line and a choice panel as a cutscene shows them, on the app's own templates (the scene's speech box,
// the flat box, the tap prompt and the choice panel, as the road builds them): the frame of a line already shown
// (the action's step and the engine's frame, no refill), the frame on which the line changes (the boxes filled
// again), the frame of an open panel waiting for a pick and the step that opens it (bound to its choices and
// labelled). The engine frame is counted in, since that is where the shown boxes lay out and draw.

#include "cinematics/BranchingDialogAction.h"
#include "cinematics/ShowDialogBoxAction.h"
#include "cinematics/tests/TestPlaybackContext.h"
#include "cinematics/ui/BranchingChoicesUI.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/render/DefaultFonts.h"
#include "standin/DialogueContent.h"
#include "ui/framework/api/ITextManager.h"
#include "ui/framework/text/TextManager.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace Ruvadi;
using Cinematics::ActionState;
using Cinematics::Testing::PlainActor;
using Cinematics::Testing::PlainActorInstance;
using Cinematics::Testing::TestPlaybackContext;

struct DialogueScene
{
    std::shared_ptr<Engine::ManualClock> Clock = std::make_shared<Engine::ManualClock>();
    std::unique_ptr<Engine::Runtime> Runtime;
    // The lines' keys show as they are: no table holds them.
    Core::Singleton<UI::Framework::ITextManager>::Restore Texts =
        Core::Singleton<UI::Framework::ITextManager>::Temp(std::make_shared<UI::Framework::Text::TextManager>());
    PlainActor* Actor = nullptr;
    Engine::GameObject* Root = nullptr;
    std::unique_ptr<TestPlaybackContext> Context;
    std::unique_ptr<PlainActorInstance> Dest;
    float FrameNumber = 0.0f;

    bool Build(benchmark::State& state)
    {
        Engine::AppInfo app;
        app.ContentPath = RUVADI_APP_CONTENT_DIR;
        app.FirstScene.clear();
        Runtime = std::make_unique<Engine::Runtime>(Clock, app, Engine::DeviceInfo{});
        Engine::ScreenInfo screen;
        screen.Width = 1080;
        screen.Height = 2340;
        if (!Runtime->SetScreen(screen) || Engine::DefaultFonts::Install(*Runtime) == nullptr)
        {
            state.SkipWithError("no screen or fonts");
            return false;
        }
        auto& cutscene = Runtime->CreateObject("cine_Bench");
        auto& actorObject = Runtime->CreateObject("Speaker_A");
        actorObject.GetTransform().SetParent(&cutscene.GetTransform());
        Actor = &actorObject.AddComponent<PlainActor>();
        Root = &Runtime->CreateObject("root");
        Context = std::make_unique<TestPlaybackContext>(false, &Root->GetTransform());
        Dest = std::make_unique<PlainActorInstance>(*Actor);
        if (!Context->AddActorInstance(*Actor, *Dest))
        {
            state.SkipWithError("the actor did not register");
            return false;
        }
        return true;
    }
    template <class Action> Action& Add(const std::string& name)
    {
        auto& object = Runtime->CreateObject(name);
        object.GetTransform().SetParent(&Actor->Owner().GetTransform());
        auto& action = object.AddComponent<Action>();
        Actor->AddAction(action);
        return action;
    }
    [[nodiscard]] std::unique_ptr<Cinematics::AbstractActionInstance> Run(const Cinematics::AbstractAction& action)
    {
        auto made = action.InstantiateAction();
        (void)Context->AddActionInstance(action, *made);
        made->Fixup(*Context);
        return made;
    }
    // One cutscene frame: the action's step, then the engine's frame.
    ActionState Step(Cinematics::AbstractActionInstance& instance)
    {
        instance.Tick(*Dest, FrameNumber);
        FrameNumber += 1.0f;
        Clock->Advance(1.0 / 30);
        Runtime->Tick();
        return instance.State();
    }
    [[nodiscard]] std::shared_ptr<const Engine::ObjectTemplate> Template(std::string_view name) const
    {
        return App::DialogueTemplate(*Runtime, name);
    }
};

// A line of the scene's box, waiting for its tap: every frame after the first fills nothing.
void BM_DialogueBox_LineShown(benchmark::State& state)
{
    DialogueScene scene;
    if (!scene.Build(state))
        return;
    auto& dialog = scene.Add<Cinematics::ShowDialogBoxAction>("Line");
    dialog._dialogueLines = {"cine_Bench.Line1"};
    dialog._dialogPrefab3D = scene.Template(App::kDialogBox3DTemplate);
    dialog._dialogPrefab2D = scene.Template(App::kDialogBox2DTemplate);
    dialog._tapToContinueUIPrefab = scene.Template(App::kTapPromptTemplate);
    dialog._worldSpacePos = Engine::Vector3{0.0f, 0.0f, 4.0f};
    dialog._worldSpaceScale = Engine::Vector3{0.0015f, 0.0015f, 0.0015f};
    if (dialog._dialogPrefab3D == nullptr || dialog._dialogPrefab2D == nullptr ||
        dialog._tapToContinueUIPrefab == nullptr)
    {
        state.SkipWithError("the dialogue templates do not load");
        return;
    }
    const auto instance = scene.Run(dialog);
    for (int i = 0; i < 3; ++i)
        (void)scene.Step(*instance);
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.Step(*instance));
    if (dialog.DialogBox3D() == nullptr)
        state.SkipWithError("the line is not shown");
}
BENCHMARK(BM_DialogueBox_LineShown);

// Lines by duration, one frame each: every frame fills both boxes with the next line.
void BM_DialogueBox_LineChanges(benchmark::State& state)
{
    DialogueScene scene;
    if (!scene.Build(state))
        return;
    auto& dialog = scene.Add<Cinematics::ShowDialogBoxAction>("Lines");
    for (int i = 0; i < 4096; ++i)
        dialog._dialogueLines.push_back("cine_Bench.Line" + std::to_string(i));
    dialog._playType = Cinematics::DialogPlayType::Duration;
    dialog._durationPerLines = 0;
    dialog._dialogPrefab3D = scene.Template(App::kDialogBox3DTemplate);
    dialog._dialogPrefab2D = scene.Template(App::kDialogBox2DTemplate);
    if (dialog._dialogPrefab3D == nullptr || dialog._dialogPrefab2D == nullptr)
    {
        state.SkipWithError("the dialogue templates do not load");
        return;
    }
    auto instance = scene.Run(dialog);
    (void)scene.Step(*instance);
    std::int64_t lines = 0;
    for (auto _ : state)
    {
        if (scene.Step(*instance) == ActionState::Done)
        {
            state.PauseTiming();
            instance->Dispose();
            instance = scene.Run(dialog);
            (void)scene.Step(*instance);
            state.ResumeTiming();
        }
        ++lines;
    }
    state.SetItemsProcessed(lines);
}
BENCHMARK(BM_DialogueBox_LineChanges);

// The choice panel open, waiting for a pick.
void BM_ChoicePanel_Shown(benchmark::State& state)
{
    DialogueScene scene;
    if (!scene.Build(state))
        return;
    auto& decision = scene.Add<Cinematics::BranchingDialogAction>("Decide");
    decision._branchingChoicesUIPrefab = scene.Template(App::kChoicePanelTemplate);
    decision._decisionRefId = "Decide";
    decision._choices = {{"Reward", 2}, {"Crucial", 3}};
    if (decision._branchingChoicesUIPrefab == nullptr)
    {
        state.SkipWithError("the choice panel does not load");
        return;
    }
    const auto instance = scene.Run(decision);
    for (int i = 0; i < 3; ++i)
        (void)scene.Step(*instance);
    if (decision.Panel() == nullptr || !decision.Panel()->IsVisible())
    {
        state.SkipWithError("the panel is not shown");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.Step(*instance));
}
BENCHMARK(BM_ChoicePanel_Shown);

// The step that opens the panel: a new decision of the same authored action binds the panel to its choices and
// labels them (the panel itself is made once per authored action), with its frame.
void BM_ChoicePanel_Opens(benchmark::State& state)
{
    DialogueScene scene;
    if (!scene.Build(state))
        return;
    auto& decision = scene.Add<Cinematics::BranchingDialogAction>("Decide");
    decision._branchingChoicesUIPrefab = scene.Template(App::kChoicePanelTemplate);
    decision._decisionRefId = "Decide";
    decision._choices = {{"Reward", 2}, {"Crucial", 3}, {"Wait", 4}};
    if (decision._branchingChoicesUIPrefab == nullptr)
    {
        state.SkipWithError("the choice panel does not load");
        return;
    }
    for (auto _ : state)
    {
        state.PauseTiming();
        auto instance = scene.Run(decision);
        state.ResumeTiming();
        benchmark::DoNotOptimize(scene.Step(*instance));
        state.PauseTiming();
        instance->Dispose();
        instance.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ChoicePanel_Opens);

} // namespace

BENCHMARK_MAIN();
