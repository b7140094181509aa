/*
 * Runs the controls sample: a name in the options hands the whole run to one of the sibling
 * samples, and any other value plays the base sample here. The base run brings up the host,
 * registers its listeners, the controller and the scene, pushes the screen and then runs the
 * frames. During those frames SampleSteps acts on fixed frame numbers while an input script, built
 * in or loaded from a file, plays the touches. Controller, trigger and popup reports go through
 * one tell function to the host. The result is 0 when the host finishes well, 1 when it is not
 * ready or does not, and 2 when the input script cannot be loaded.
 */
#include "samples/ControlsSample.h"

#include "app/common/InputScriptFile.h"
#include "core/ChList.h"
#include "core/LogGroup.h"
#include "core/StaticCh.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/tween/AnimationDriver.h"
#include "engine/tween/ParticleSystem.h"
#include "engine/ui/InputState.h"
#include "engine/ui/LayoutPaths.h"
#include "protocol/core/Trigger.msg.h"
#include "samples/CampaignPiecesSample.h"
#include "samples/ControlsGesturesSample.h"
#include "samples/ControlsListsSample.h"
#include "samples/ControlsPagesSample.h"
#include "samples/ControlsPicturesSample.h"
#include "samples/ControlsSampleController.h"
#include "samples/ControlsSampleHost.h"
#include "samples/ControlsSampleScene.h"
#include "samples/ControlsSequencesSample.h"
#include "samples/ControlsStagingsSample.h"
#include "samples/ControlsTweensSample.h"
#include "samples/SampleTouchPoints.h"
#include "state/rules/ITriggerListener.h"
#include "state/rules/TriggerManager.h"
#include "ui/framework/api/EvtShowGenericPlayerMessage.h"
#include "ui/framework/api/IUIControl.h"
#include "ui/framework/manager/UIManager.h"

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
    return ControlsSampleHost::Log();
}

// The sample's texts: the fixture table "UI".
constexpr const char* kTextTable = R"({"ValueTable":[
    {"Key":"Sample.Title","Value":"Controls sample"},
    {"Key":"Sample.Ok","Value":"OK"},
    {"Key":"Sample.Hold","Value":"Hold"},
    {"Key":"Sample.Name","Value":"Your name"}]})";

// The trigger bus's effect triggers, told to the sample's lines.
class EffectTriggers final : public State::Rules::ITriggerListener
{
public:
    explicit EffectTriggers(std::function<void(const std::string&)> tell) : m_tell(std::move(tell)) {}
    // Reads the VFX part without looking at the trigger's case, so this listener may be registered
    // for the VfxTrigger case only, as Run does.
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
    // Update uses both pointers without a null test, so Run sets them right after adding the
    // component, before the first frame runs.
    ControlsSampleController* Controller = nullptr; // borrowed: the UI manager holds it for the run
    Engine::AnimationDriver* Animations = nullptr;  // borrowed: the run's animation step

protected:
    void Update() override
    {
        // Tried again each frame until the particle system is found, because the scene is not
        // there in the first frames.
        if (!m_burstDriven)
            DriveBurst();
        const std::int64_t frame = GetRuntime().FrameCount();
        // Steps match their frame exactly and share one else-if chain, so a frame performs at most
        // one of them. Two constants with the same value would silence the later branch.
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
                        Animations->Add(particles);
                        // Set only once the driver has the system: an early return leaves it false
                        // for another try next frame, and true keeps the system from being added
                        // again every frame.
                        m_burstDriven = true;
                    }
    }
    void OverrideOk(bool shouldOverride, bool enable, bool addGrayscale, const std::string& message)
    {
        // Looked up anew for each override rather than kept, so no pointer to a control outlives
        // its screen.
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
    [[nodiscard]] Framework::IUIControl* FindControl(const std::string& id) const
    {
        Engine::Scene* scene = GetRuntime().GetScene(ControlsSampleScene::kScene);
        if (scene == nullptr)
            return nullptr;
        // Inactive objects are searched too, so a hidden control is still found; the first one
        // with the id wins.
        for (Engine::GameObject* root : GetRuntime().RootObjects(*scene))
            for (auto* control : root->GetComponentsInChildren<Framework::IUIControl>(Engine::IncludeInactive::Yes))
                if (control->Id() == id)
                    return control;
        return nullptr;
    }

    bool m_burstDriven = false;
};

} // namespace

// Gives a whole script or none: if any of the five points cannot be found the result is empty, and
// the points are dereferenced only after that test.
std::optional<Engine::InputScript> ControlsSample::BuiltInScript(const SampleTouchPoints& points)
{
    const auto ok = points.At("OkButton");
    // Two points at the same height, 0.05 either side of the middle (0.45 and 0.55), so both
    // fingers land on the one button without sharing a position.
    const auto okLeft = points.At("OkButton", {0.45f, 0.5f});
    const auto okRight = points.At("OkButton", {0.55f, 0.5f});
    const auto hold = points.At("HoldButton");
    const auto name = points.At("NameBox/NameInput");
    if (!ok || !okLeft || !okRight || !hold || !name)
        return std::nullopt;
    Engine::InputScript script;
    // Two fingers on the button in one frame: one click.
    script.Down(10, 0, *okLeft).Down(10, 1, *okRight).Up(11, 0).Up(11, 1);
    script.Tap(30, *ok); // disabled: the message
    script.Tap(50, *ok); // enabled again: a click
    script.Hold(60, 0, *hold, 50);
    script.Tap(120, *name);
    // One letter a frame spells "Ada" over frames 125 to 127; the tap on the name field at 120 has
    // to come before it, so that the field is there to receive the letters.
    script.Type(125, "A").Type(126, "d").Type(127, "a");
    return script;
}

int ControlsSample::Run(const AppOptions& options, const SampleServers& servers)
{
    // Each branch returns before anything below is set up, since the sibling samples take the
    // options and do their own setup. Only the pictures sample is given the servers.
    if (options.ControlsSample == "pictures")
        return ControlsPicturesSample::Run(options, servers);
    if (options.ControlsSample == "lists")
        return ControlsListsSample::Run(options);
    if (options.ControlsSample == "pages")
        return ControlsPagesSample::Run(options);
    if (options.ControlsSample == "tweens")
        return ControlsTweensSample::Run(options);
    if (options.ControlsSample == "gestures")
        return ControlsGesturesSample::Run(options);
    if (options.ControlsSample == "sequences")
        return ControlsSequencesSample::Run(options);
    if (options.ControlsSample == "stagings")
        return ControlsStagingsSample::Run(options);
    if (options.ControlsSample == "campaign")
        return CampaignPiecesSample::Run(options);
    // Loaded ahead of the host, so an unusable script ends the run with 2 before any screen is
    // brought up.
    auto loaded = LoadInputScriptOrLog(options.InputFile, Engine::InputScript(), Log());
    if (!loaded)
        return 2;
    Engine::InputScript script = std::move(*loaded);
    // The flag decides, not the value, so a frame time given explicitly is used whatever its
    // number.
    const double frameSeconds = options.FrameSecondsGiven ? options.FrameSeconds : kDefaultFrameSeconds;

    // Declared before the objects that refer to it; locals are destroyed in reverse order, so they
    // go first.
    ControlsSampleHost host(options, kTextTable, ControlsSampleScene::kScreenId, ControlsSampleScene::kScene);
    if (!host.Ready())
        return 1;
    Engine::Runtime& runtime = host.Runtime();
    const auto tell = [&host](const std::string& what)
    {
        host.Tell(what);
    };

    // Registered by reference, so it must stay alive until it is unregistered after the frames.
    EffectTriggers effects(tell);
    host.Triggers().RegisterTriggerAction(State::Rules::ITriggerManager::TriggerTypeOneofCase::VfxTrigger, effects);
    const Core::ChList popupLines = Core::StaticCh<Framework::EvtShowGenericPlayerMessage>::Subscribe(
        [&tell](const Framework::EvtShowGenericPlayerMessage& shown) { tell("popup \"" + shown.Message + "\""); });

    auto controller = std::make_shared<ControlsSampleController>(tell);
    host.UI().RegisterController(controller);
    ControlsSampleScene::Register(runtime);
    // Lives in the persistent scene, not the sample's own, so its Update already runs while that
    // scene is still to come.
    auto& steps = runtime.CreateObject("[controls-sample]", &runtime.PersistentScene()).AddComponent<SampleSteps>();
    steps.Controller = controller.get();
    Engine::AnimationDriver animations;
    animations.AttachTo(runtime);
    steps.Animations = &animations;
    host.Push();
    // The built-in script takes its touch points from the built canvas, so it is made in a later
    // frame by the callback; a script from a file needs no canvas and is handed over at once.
    if (options.InputFile.empty())
        PlayBuiltInScriptAt(
            runtime, kBuiltInScriptFrame,
            [&runtime]() -> std::optional<Engine::InputScript>
            {
                const Engine::GameObject* canvas = ControlsSampleScene::FindNode(runtime, ControlsSampleScene::kScene,
                                                                                 ControlsSampleScene::kCanvas, "");
                return canvas != nullptr ? BuiltInScript(SampleTouchPoints(*canvas)) : std::nullopt;
            },
            Log());
    else
        runtime.Extension<Engine::InputState>().Play(std::move(script));

    host.RunFrames(options.Frames.value_or(kDefaultFrames), frameSeconds);
    // Kept rather than returned at once, so the listener is unregistered on failure too.
    const bool finished = host.Finish();
    host.Triggers().UnregisterTriggerAction(effects);
    Log().Info("controls-sample: {0} done", options.ControlsSample);
    return finished ? 0 : 1;
}

} // namespace Ruvadi::App
