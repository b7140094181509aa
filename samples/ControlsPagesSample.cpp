/*
 * Runs the pages screen for a number of frames and logs what its controller is told. Run sets up
 * the host, the clock, the panels, the controller, the scene and the step component, and pushes
 * the screen after all of them. During the frames an input script supplies the touches while
 * PageSteps calls the controller at fixed frame numbers; the controller's callbacks come back
 * through `tell`, and TimerLines reads the long count-down's text off the screen. FindNode gives
 * null until the screen is built, so each of its users checks for that.
 */
#include "samples/ControlsPagesSample.h"

#include "app/common/InputScriptFile.h"
#include "core/ChList.h"
#include "core/LogGroup.h"
#include "core/StaticCh.h"
#include "engine/AssetTable.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/tween/AnimationDriver.h"
#include "engine/tween/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputState.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "samples/ControlsPagesController.h"
#include "samples/ControlsPagesScene.h"
#include "samples/ControlsSampleHost.h"
#include "samples/ControlsSampleScene.h"
#include "samples/SampleTouchPoints.h"
#include "ui/controls/EvtOnDragAnywhere.h"
#include "ui/framework/manager/UIManager.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace Ruvadi::App
{
namespace
{

const Core::LogGroup& Log()
{
    return ControlsSampleHost::Log();
}

// The sample's texts: the fixture table "UI".
constexpr const char* kTextTable = R"({"ValueTable":[{"Key":"Sample.Title","Value":"Pages"}]})";

// The node at the path inside the sample's canvas, or null before the scene is built.
Engine::GameObject* FindNode(Engine::Runtime& runtime, const char* path)
{
    return ControlsSampleScene::FindNode(runtime, ControlsPagesScene::kScene, ControlsPagesScene::kCanvas, path);
}

// A panel the loader shows: one object named as its prefab, filling the loader's rect, in a colour, its title on it.
std::shared_ptr<Engine::ObjectTemplate> PanelTemplate(const std::string& name, const std::string& title,
                                                      Engine::Color color)
{
    // The builder runs later than this function, once for each object made from the template, so
    // it captures the name, title and colour by value.
    return std::make_shared<Engine::ObjectTemplate>(
        name,
        [name, title, color](Engine::Runtime& runtime) -> Engine::GameObject&
        {
            auto& panel = runtime.CreateObject(name);
            auto& rect = panel.AddComponent<Engine::RectTransform>();
            (void)rect.SetAnchorMin({0, 0});
            (void)rect.SetAnchorMax({1, 1});
            (void)rect.SetSizeDelta({-16, -16});
            auto& image = panel.AddComponent<Engine::Image>();
            (void)image.SetColor(color);
            // Neither the image nor the label is a raycast target, so the panel is there to be
            // seen and takes no touches from the controls around it.
            image.SetRaycastTarget(false);
            auto& label = runtime.CreateObject("Label");
            label.GetTransform().SetParent(&panel.GetTransform());
            auto& labelRect = label.AddComponent<Engine::RectTransform>();
            (void)labelRect.SetAnchorMin({0, 0});
            (void)labelRect.SetAnchorMax({1, 1});
            (void)labelRect.SetSizeDelta({0, 0});
            auto& text = label.AddComponent<Engine::Text>();
            text.SetText(title);
            (void)text.SetFontSize(32);
            (void)text.SetColor({1, 1, 1, 1});
            text.SetAlignment(Engine::TextAnchor::MiddleCenter);
            text.SetRaycastTarget(false);
            return panel;
        });
}

// The content stand-in: the two panels, whose loads complete some frames after they are asked for.
void RegisterPanels(Engine::AssetTable& content)
{
    content.Register(ControlsPagesSample::kFirstPanel,
                     PanelTemplate(ControlsPagesSample::kFirstPanel, "First page", {0.082f, 0.396f, 0.753f, 1.0f}));
    content.Register(ControlsPagesSample::kSecondPanel,
                     PanelTemplate(ControlsPagesSample::kSecondPanel, "Second page", {0.0f, 0.537f, 0.482f, 1.0f}));
    // The delays make the two loads overlap: the first panel is asked for on frame 100 and takes 5
    // frames, the second on frame 101 and takes 2. The second is therefore due around frame 103,
    // before the first at around 105, and the loader has to deal with a newer request while an
    // older one is pending. Changing a delay or a step's frame can remove that overlap.
    content.SetLoadBehaviour(ControlsPagesSample::kFirstPanel,
                             Engine::LoadBehaviour::AfterFrames(ControlsPagesSample::kFirstPanelLoadFrames));
    content.SetLoadBehaviour(ControlsPagesSample::kSecondPanel,
                             Engine::LoadBehaviour::AfterFrames(ControlsPagesSample::kSecondPanelLoadFrames));
}

// The sample's own steps, in the frames they are due; the animator steps in the run's animation slot once the
// screen is built.
class PageSteps final : public Engine::Component
{
public:
    ControlsPagesController* Controller = nullptr; // borrowed: the UI manager holds it for the run
    Engine::AnimationDriver* Animations = nullptr; // borrowed: the run's animation step

protected:
    void Update() override
    {
        // The screen is built some time after this component starts to update, so the search is
        // repeated each frame until the animator is found and stops after that.
        if (!m_animatorDriven)
            DriveAnimator();
        // Each step is tied to one exact frame number and so runs at most once. A run that ends
        // before a step's frame leaves the step out: with 50 frames the animator is shown, but the
        // volume is not set and no panel is loaded.
        const std::int64_t frame = GetRuntime().FrameCount();
        if (frame == ControlsPagesSample::kVisibilityFrame)
            Controller->ShowVisibility();
        else if (frame == ControlsPagesSample::kSilentVolumeFrame)
            Controller->SetVolumeSilently(ControlsPagesSample::kSilentVolume);
        else if (frame == ControlsPagesSample::kFirstPanelFrame)
            Controller->LoadPanel(ControlsPagesSample::kFirstPanel);
        else if (frame == ControlsPagesSample::kSecondPanelFrame)
            Controller->LoadPanel(ControlsPagesSample::kSecondPanel);
    }

private:
    void DriveAnimator()
    {
        if (Engine::GameObject* node = FindNode(GetRuntime(), ControlsPagesController::kAnimator))
            if (auto animator = node->GetComponentShared<Engine::Animator>())
            {
                // The flag is set only together with the Add, so the animator is handed over
                // exactly once; a second Add would register the same animator again.
                Animations->Add(animator);
                m_animatorDriven = true;
            }
    }

    bool m_animatorDriven = false;
};

// Prints the long count-down's text each time it changes (read between frames).
class TimerLines
{
public:
    explicit TimerLines(Engine::Runtime& runtime) : m_runtime(runtime) {}

    void Read()
    {
        Engine::GameObject* node = FindNode(m_runtime, ControlsPagesController::kTimer);
        const auto* text = node != nullptr ? node->GetComponent<Engine::Text>() : nullptr;
        // An empty text is skipped without touching m_last, so a text that vanishes and comes back
        // unchanged is not printed twice.
        if (text == nullptr || text->GetText().empty() || text->GetText() == m_last)
            return;
        m_last = text->GetText();
        Log().Info("controls-sample: {0} {1}", ControlsPagesController::FullId(ControlsPagesController::kTimer),
                   m_last);
    }

private:
    Engine::Runtime& m_runtime;
    std::string m_last;
};

} // namespace

std::optional<Engine::InputScript> ControlsPagesSample::BuiltInScript(const SampleTouchPoints& points)
{
    // The positions are looked up on the live screen instead of being written down as pixels, so
    // the script follows the layout. The pair of numbers picks a spot within the node; for the
    // tabs it lies towards the right, which leaves room for the swipe to the left.
    const auto tabs = points.At("Tabs", {0.825f, 0.45454545f});
    const auto plus = points.At("Plus");
    const auto below = points.At("Background", {0.27777778f, 0.06837607f}); // below the controls
    if (!tabs || !plus || !below)
        return std::nullopt;
    Engine::InputScript script;
    // A swipe of 250 canvas units to the left across the tab view: down on frame 20, moved until 25, up on 26.
    script.Drag(20, 0, *tabs, *tabs + points.Pixels({-250.0f, 0.0f}), 5);
    // Two taps on the slider's plus button.
    script.Tap(40, *plus).Tap(45, *plus);
    // A touch below the controls that moves from frame 151 to 160.
    script.Drag(150, 0, *below, *below + points.Pixels({250.0f, 0.0f}), 10);
    return script;
}

int ControlsPagesSample::Run(const AppOptions& options)
{
    // The input file is read before the host is made, so an unusable file ends the run with code 2
    // before any screen is set up.
    auto loaded = LoadInputScriptOrLog(options.InputFile, Engine::InputScript(), Log());
    if (!loaded)
        return 2;
    Engine::InputScript script = std::move(*loaded);
    const double frameSeconds = options.FrameSecondsGiven ? options.FrameSeconds : kDefaultFrameSeconds;

    ControlsSampleHost host(options, kTextTable, ControlsPagesScene::kScreenId, ControlsPagesScene::kScene);
    if (!host.Ready())
        return 1;
    Engine::Runtime& runtime = host.Runtime();
    const auto tell = [&host](const std::string& what)
    {
        host.Tell(what);
    };

    // The clock and the controller get the same start time, so the count-downs begin with their
    // full spans. At the default 0.025 seconds a frame, the short one's 2,500 ms last about 100
    // frames, well inside the default 240.
    const auto clockSwap = host.UseSampleClock(kClockStartMs);
    RegisterPanels(runtime.Content());

    // The subscription is kept in a local for the whole run. Its callback refers to `tell`, which
    // is declared earlier and therefore destroyed later.
    const Core::ChList dragLines = Core::StaticCh<UI::Controls::EvtOnDragAnywhere>::Subscribe(
        [&tell](const UI::Controls::EvtOnDragAnywhere&) { tell("drag anywhere"); });

    auto controller = std::make_shared<ControlsPagesController>(
        tell,
        [&runtime]
        {
            Engine::GameObject* panel = FindNode(runtime, ControlsPagesController::kPanel);
            // Counts direct children only, so the label inside a panel does not add to the number.
            return panel != nullptr ? static_cast<int>(panel->GetTransform().Children().size()) : 0;
        },
        kClockStartMs);
    host.UI().RegisterController(controller);
    ControlsPagesScene::Register(runtime);
    // The component lives in the persistent scene, apart from the screen's own scene. Its Update
    // uses both borrowed pointers without a check, so they must be set before the first frame
    // runs.
    auto& steps = runtime.CreateObject("[controls-sample]", &runtime.PersistentScene()).AddComponent<PageSteps>();
    steps.Controller = controller.get();
    Engine::AnimationDriver animations;
    animations.AttachTo(runtime);
    steps.Animations = &animations;
    host.Push();
    // The built-in script needs the positions of controls that do not exist yet, so it is made by
    // a callback at a later frame. A script from a file carries its own positions and is played at
    // once.
    if (options.InputFile.empty())
        PlayBuiltInScriptAt(
            runtime, kBuiltInScriptFrame,
            [&runtime]() -> std::optional<Engine::InputScript>
            {
                const Engine::GameObject* canvas = FindNode(runtime, "");
                return canvas != nullptr ? BuiltInScript(SampleTouchPoints(*canvas)) : std::nullopt;
            },
            Log());
    else
        runtime.Extension<Engine::InputState>().Play(std::move(script));

    TimerLines timer(runtime);
    host.RunFrames(options.Frames.value_or(kDefaultFrames), frameSeconds, [&timer] { timer.Read(); });
    // Picks up a text that changed in the last frame; if nothing changed, Read prints nothing.
    timer.Read();
    const bool finished = host.Finish();
    Log().Info("controls-sample: pages done");
    return finished ? 0 : 1;
}

} // namespace Ruvadi::App
