/*
 * Runs the controls sample as a session of its own: Run builds a runtime on a manual clock,
 * installs the services that the UI manager and the controls reach, pushes the sample's screen and
 * ticks up to a set number of frames while an input script plays. SampleSteps adds actions of its
 * own at set frame numbers, so those numbers and the script's have to fit together. The
 * controller, the effect listener and the popup subscription all report through one tell function.
 * The exit code joins two results: the scene has loaded and the screenshot has finished.
 */
#include "app/ControlsSample.h"

#include "app/AppScreenshot.h"
#include "app/ControlsSampleController.h"
#include "app/ControlsSampleScene.h"
#include "app/InputScriptFile.h"
#include "app/PopupStandIn.h"
#include "boot/SceneManager.h"
#include "boot/content/DownloadTracker.h"
#include "boot/services/PoolingManager.h"
#include "core/ChList.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/SystemManager.h"
#include "core/UpdateManager.h"
#include "engine/AppInfo.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/tween/AnimationDriver.h"
#include "engine/tween/ParticleSystem.h"
#include "engine/ui/InputState.h"
#include "engine/ui/LayoutPaths.h"
#include "protocol/core/Trigger.msg.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "state/rules/GmtStore.h"
#include "state/rules/ITriggerListener.h"
#include "state/rules/TriggerManager.h"
#include "ui/framework/api/EvtShowGenericPlayerMessage.h"
#include "ui/framework/api/IUIControl.h"
#include "ui/framework/api/UIScreenData.h"
#include "ui/framework/controls/UIElementProtoIndex.h"
#include "ui/framework/elements/IElementRegistry.h"
#include "ui/framework/manager/UIManager.h"
#include "ui/framework/text/TextManager.h"
#include "ui/screens/api/IPopupManager.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::App
{
namespace
{

namespace Framework = UI::Framework;
using Engine::Vector2;

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("app.controls_sample", Core::LogLevel::Info);
    return s_log;
}

// The sample's texts: the fixture table "UI".
constexpr const char* kTextTable = R"({"ValueTable":[
    {"Key":"Sample.Title","Value":"Controls sample"},
    {"Key":"Sample.Ok","Value":"OK"},
    {"Key":"Sample.Hold","Value":"Hold"},
    {"Key":"Sample.Name","Value":"Your name"}]})";

// The template set: the sample's screen on its scene.
std::vector<Protos::Gmt::RuvadiGMTProto> Templates()
{
    Protos::Gmt::RuvadiGMTProto screen;
    // The same screen id that Run pushes, here behind the prefix "SCI_"; the two have to stay in
    // step.
    screen.TemplateId = "SCI_" + std::string(ControlsSampleScene::kScreenId);
    screen.MutableScreenInfo().SceneAddressableName = std::string(ControlsSampleScene::kScene);
    return {std::move(screen)};
}

// The trigger bus's effect triggers, told to the sample's lines.
class EffectTriggers final : public State::Rules::ITriggerListener
{
public:
    explicit EffectTriggers(std::function<void(const std::string&)> tell) : m_tell(std::move(tell)) {}
    // Reads the VFX part without looking at the trigger's kind, because Run registers this
    // listener for VfxTrigger alone.
    void TriggerAction(const Protos::Common::TriggerProto& trigger) override
    {
        m_tell("trigger VFXTrigger " + trigger.VfxTrigger().ElementId);
    }

private:
    std::function<void(const std::string&)> m_tell;
};

// The sample's own steps, in the frames they are due: the enable overrides of the button (as the UI manager applies
// a condition's), the input's record text, the effect and the snapshot.
class SampleSteps final : public Engine::Component
{
public:
    // Both pointers are used without a null check, so Run sets them before the first tick.
    ControlsSampleController* Controller = nullptr; // borrowed: the UI manager holds it for the run
    Engine::AnimationDriver* Animations = nullptr;  // borrowed: the run's animation step

protected:
    void Update() override
    {
        // Tried again each frame until it succeeds, since the scene and its objects may not exist
        // yet in the first frames.
        if (!m_burstDriven)
            DriveBurst();
        // Each step is matched by equality and so runs in one frame only. The chain takes the
        // first match: if two constants had the same value, the later step would never run.
        const std::int64_t frame = GetRuntime().FrameCount();
        if (frame == ControlsSample::kDisableFrame)
            OverrideOk(true, false, true, ControlsSample::kDisabledMessage);
        else if (frame == ControlsSample::kEnableFrame)
            OverrideOk(false, true, false, "");
        else if (frame == ControlsSample::kFirstRecordTextFrame)
            Controller->SetInputText("Ada");
        else if (frame == ControlsSample::kSecondRecordTextFrame)
            Controller->SetInputText("Bob");
        else if (frame == ControlsSample::kBurstFrame)
            Controller->PlayBurst();
        else if (frame == ControlsSample::kSnapshotFrame)
            Controller->AskSnapshot();
    }

private:
    // The effect's particle system advances in the run's animation step once the screen is built.
    void DriveBurst()
    {
        Engine::Scene* scene = GetRuntime().GetScene(ControlsSampleScene::kScene);
        if (scene == nullptr)
            return;
        for (Engine::GameObject* root : GetRuntime().RootObjects(*scene))
            if (Engine::GameObject* canvas = Engine::LayoutPaths::FindObject(*root, ControlsSampleScene::kCanvas))
                if (Engine::GameObject* burst = Engine::LayoutPaths::FindObject(*canvas, "Burst"))
                    if (auto particles = burst->GetComponentShared<Engine::ParticleSystem>())
                    {
                        // The flag is set only once a particle system has been handed over, so a
                        // half-built screen is looked at again in the next frame and a driven
                        // effect is not added anew every frame.
                        Animations->Add(particles);
                        m_burstDriven = true;
                    }
    }
    // Passes the four values on to the button's control. The disabling step sends shouldOverride
    // true with enable false and a message; the enabling step sends shouldOverride false, which
    // withdraws the override. A missing control is logged and the run goes on.
    void OverrideOk(bool shouldOverride, bool enable, bool addGrayscale, const std::string& message)
    {
        Framework::IUIControl* control =
            FindControl(ControlsSampleController::FullId(ControlsSampleController::kOkButton));
        if (control == nullptr)
        {
            Log().Error("controls-sample: no control {0} to override",
                        ControlsSampleController::FullId(ControlsSampleController::kOkButton));
            return;
        }
        control->OverrideSetEnabled(shouldOverride, enable, addGrayscale, message);
    }
    // Searches the controls under every root of the sample's scene, switched-off ones included,
    // for the full id (controller id, dot, element name). Gives null when the scene is not loaded
    // or no id matches.
    [[nodiscard]] Framework::IUIControl* FindControl(const std::string& id) const
    {
        Engine::Scene* scene = GetRuntime().GetScene(ControlsSampleScene::kScene);
        if (scene == nullptr)
            return nullptr;
        for (Engine::GameObject* root : GetRuntime().RootObjects(*scene))
            for (auto* control : root->GetComponentsInChildren<Framework::IUIControl>(Engine::IncludeInactive::Yes))
                if (control->Id() == id)
                    return control;
        return nullptr;
    }

    bool m_burstDriven = false;
};

} // namespace

// Handed to LoadInputScriptOr as the script to use in place of a file. The taps at frames 30 and
// 50 rely on SampleSteps: the button has to be disabled by the first and enabled again by the
// second, so kDisableFrame and kEnableFrame cannot move freely.
Engine::InputScript ControlsSample::BuiltInScript()
{
    Engine::InputScript script;
    // Two fingers on the button in one frame: one click.
    script.Down(10, 0, {500, 1600}).Down(10, 1, {580, 1600}).Up(11, 0).Up(11, 1);
    script.Tap(30, {540, 1600}); // disabled: the message
    script.Tap(50, {540, 1600}); // enabled again: a click
    script.Hold(60, 0, {540, 1200}, 50);
    script.Tap(120, {540, 800});
    // One letter a frame, in frames 125 to 127, which together spell "Ada".
    script.Type(125, "A").Type(126, "d").Type(127, "a");
    return script;
}

// Returns 2 when the input script cannot be loaded, before anything is built; 1 when the text
// table does not read, the scene did not load or the screenshot did not finish; 0 otherwise.
int ControlsSample::Run(const AppOptions& options)
{
    auto loaded = LoadInputScriptOr(options.InputFile, BuiltInScript());
    if (!loaded)
    {
        Log().Error("{0}", loaded.Error().Message);
        return 2;
    }
    Engine::InputScript script = std::move(*loaded);
    const double frameSeconds = options.FrameSecondsGiven ? options.FrameSeconds : kDefaultFrameSeconds;

    // Time moves only when the loop below advances this clock, so the frame times do not depend on
    // how fast the machine runs.
    auto clock = std::make_shared<Engine::ManualClock>();
    Engine::AppInfo app;
    app.FirstScene.clear(); // the engine alone: no boot scene
    app.ContentPath = Engine::ContentBesideExecutable();
    auto runtime = std::make_shared<Engine::Runtime>(clock, app, Engine::DeviceInfo{});
    // The guards from here on are locals: at any return they go in reverse order, so the runtime,
    // which the later services are built on, is the last to be withdrawn.
    const auto runtimeSwap = Core::Singleton<Engine::Runtime>::Temp(runtime);
    ApplyScreenOption(*runtime, options);
    Engine::Renderer::Attach(*runtime);
    AppScreenshot screenshot(*runtime, options);

    // Puts the current frame count before each line. It refers to the local runtime, so nothing
    // that holds a copy may call it after Run returns.
    const auto tell = [&runtime](const std::string& what)
    {
        Log().Info("controls-sample: frame {0} {1}", runtime->FrameCount(), what);
    };

    // The services the UI manager and the controls reach, each installed for this run only. The system manager
    // only takes the managers' registrations: no system is started here.
    const auto systemsSwap = Core::Singleton<Core::ISystemManager>::Temp(std::make_shared<Core::SystemManager>(clock));
    const auto downloadsSwap =
        Core::Singleton<Boot::Content::IDownloadTracker>::Temp(std::make_shared<Boot::Content::DownloadTracker>());
    // The update loop's object lives in the persistent scene, so unloading the sample's scene at
    // the end does not take it along.
    auto& loop = runtime->CreateObject(Core::UpdateManager::kObjectName, &runtime->PersistentScene())
                     .AddComponent<Core::UpdateManager>();
    const auto loopSwap = Core::Singleton<Core::IUpdateManager>::Temp(loop);
    auto texts = std::make_shared<Framework::Text::TextManager>();
    if (std::string error; !texts->AddTable("UI", kTextTable, error))
    {
        Log().Error("controls-sample: the text table does not read: {0}", error);
        return 1;
    }
    const auto textsSwap = Core::Singleton<Framework::ITextManager>::Temp(texts);
    auto templates = std::make_shared<State::Rules::GmtStore>();
    templates->SetTemplates(Templates());
    const auto templatesSwap = Core::Singleton<State::IGmtManager>::Temp(templates);
    const auto scenesSwap = Core::Singleton<Boot::ISceneManager>::Temp(std::make_shared<Boot::SceneManager>(*runtime));
    auto triggers = std::make_shared<State::Rules::TriggerManager>();
    const auto triggersSwap = Core::Singleton<State::Rules::ITriggerManager>::Temp(triggers);
    const auto poolsSwap = Core::Singleton<Boot::Services::IPoolingManager>::Temp(
        std::make_shared<Boot::Services::PoolingManager>(*runtime));
    const auto popupsSwap = Core::Singleton<UI::Screens::IPopupManager>::Temp(std::make_shared<PopupStandIn>());
    const auto indexSwap =
        Core::Singleton<Framework::UIElementProtoIndex>::Temp(std::make_shared<Framework::UIElementProtoIndex>());
    auto ui = std::make_shared<Framework::UIManager>(Framework::UIManager::Options{});
    // The registry belongs to the UI manager made just above, so the controls and the manager work
    // on the same one.
    const auto registrySwap = Core::Singleton<Framework::IElementRegistry>::Temp(ui->Registries());
    const auto uiSwap = Core::Singleton<Framework::IUIManager>::Temp(ui);

    EffectTriggers effects(tell);
    triggers->RegisterTriggerAction(State::Rules::ITriggerManager::TriggerTypeOneofCase::VfxTrigger, effects);
    const Core::ChList popupLines = Core::StaticCh<Framework::EvtShowGenericPlayerMessage>::Subscribe(
        [&tell](const Framework::EvtShowGenericPlayerMessage& shown) { tell("popup \"" + shown.Message + "\""); });

    // The controller and the scene are registered before Push asks for the screen, since the
    // screen's template leads to that scene by name.
    auto controller = std::make_shared<ControlsSampleController>(tell);
    ui->RegisterController(controller);
    ControlsSampleScene::Register(*runtime);
    auto& steps = runtime->CreateObject("[controls-sample]", &runtime->PersistentScene()).AddComponent<SampleSteps>();
    steps.Controller = controller.get();
    Engine::AnimationDriver animations;
    animations.AttachTo(*runtime);
    steps.Animations = &animations;
    ui->Push(std::make_shared<Framework::UIScreenData>(std::string(ControlsSampleScene::kScreenId),
                                                       Framework::UIScreenData::ContextMap{}, true, std::nullopt, false,
                                                       ""));
    runtime->Extension<Engine::InputState>().Play(std::move(script));

    const std::int64_t frames = options.Frames.value_or(kDefaultFrames);
    // The clock advances before the tick, so the first frame already sees one frame length of
    // time. With fewer frames than the script or SampleSteps need, the later steps simply do not
    // happen.
    for (std::int64_t frame = 0; frame < frames && !runtime->HasQuit(); ++frame)
    {
        clock->Advance(frameSeconds);
        runtime->Tick();
    }
    // Read before the unload below, after which the scene would be missing in a good run too.
    const bool shown = runtime->GetScene(ControlsSampleScene::kScene) != nullptr;
    if (!shown)
        Log().Error("controls-sample: the sample's scene did not load");
    // Finished while the scene is still loaded, and also when it never appeared; the result counts
    // towards the exit code.
    const bool pictured = screenshot.Finish();
    // The controls go while the services they leave are still installed.
    (void)runtime->UnloadScene(ControlsSampleScene::kScene);
    // The bus was given a reference to a local object, so it has to let go of it before Run
    // returns.
    triggers->UnregisterTriggerAction(effects);
    Log().Info("controls-sample: {0} done", options.ControlsSample);
    return shown && pictured ? 0 : 1;
}

} // namespace Ruvadi::App
