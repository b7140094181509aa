/*
 * Runs the gestures screen for a set number of frames, feeds it touches and logs what its controls
 * did with them. Run sets up the host, registers the controller and the scene, adds a GestureSteps
 * component and pushes the screen; the touches then come from the input file or from
 * BuiltInScript. GestureSteps works beside the script: it hooks the pad's events once the pad
 * exists and logs positions in fixed frames. Script and reports share nothing but the timeline, so
 * the report frames in the header and the drags in BuiltInScript have to be kept in step.
 */
#include "samples/ControlsGesturesSample.h"

#include "app/common/InputScriptFile.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/ui/InputState.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "samples/ControlsGesturesController.h"
#include "samples/ControlsGesturesScene.h"
#include "samples/ControlsSampleHost.h"
#include "samples/ControlsSampleScene.h"
#include "samples/ControlsSampleTweens.h"
#include "ui/controls/GestureControlCommandCenter.h"
#include "ui/framework/manager/UIManager.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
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
constexpr const char* kTextTable = R"({"ValueTable":[{"Key":"Sample.Title","Value":"Gestures"}]})";

// The path is relative to the screen's canvas, and an empty path is how Run asks for the canvas
// itself. Callers check for null, because the screen is not there in the first frames.
Engine::GameObject* FindNode(Engine::Runtime& runtime, const char* path)
{
    return ControlsSampleScene::FindNode(runtime, ControlsGesturesScene::kScene, ControlsGesturesScene::kCanvas, path);
}

// 200.0f gives "200.0"; snprintf stops at the buffer's size, so a longer text would be cut rather
// than overrun it.
std::string OneDecimal(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// The sample's own steps, in the frames they are due: the pad's listeners once the screen is there, and the
// reports.
class GestureSteps final : public Engine::Component
{
public:
    // Has to be set before the pad raises its first direction, since calling an empty
    // std::function throws. Run sets it right after adding the component.
    std::function<void(const std::string&)> Tell;

protected:
    void Update() override
    {
        Engine::Runtime& runtime = GetRuntime();
        // Tried again in each frame until the pad and its command center are found, so the
        // component may be created before the screen is pushed.
        if (!m_listening)
            ListenToPad(runtime);
        // The frames are compared for equality, so a report is made in its exact frame or not at
        // all: a run that ends before frame 150 leaves out the last scroll report.
        const std::int64_t frame = runtime.FrameCount();
        if (frame == ControlsGesturesSample::kListsReportFrame)
            ReportLists(runtime);
        else if (frame == ControlsGesturesSample::kTurnReportFrame)
            ReportTurn(runtime);
        else if (frame == ControlsGesturesSample::kHandOverReportFrame ||
                 frame == ControlsGesturesSample::kCardsReportFrame)
            ReportScrolls(runtime);
    }

private:
    void ListenToPad(Engine::Runtime& runtime)
    {
        Engine::GameObject* pad = FindNode(runtime, ControlsGesturesScene::kPad);
        auto* center = pad != nullptr ? pad->GetComponent<UI::Controls::GestureControlCommandCenter>() : nullptr;
        if (center == nullptr)
            return;
        // The listeners capture this component and reach Tell through it, so the component has to
        // outlive the pad's events. The direction is kept as a bare pointer, which works because
        // the callers pass string literals.
        const auto raise = [this](const char* direction)
        {
            return [this, direction]
            {
                Tell(std::string("pad ") + direction);
            };
        };
        center->Up().AddListener(raise("Up"));
        center->Left().AddListener(raise("Left"));
        center->Right().AddListener(raise("Right"));
        center->Down().AddListener(raise("Down"));
        // Set only after all four listeners are added; without it the next frame would add them
        // again and each direction would be told more than once.
        m_listening = true;
    }
    void ReportLists(Engine::Runtime& runtime)
    {
        if (Engine::GameObject* roster = FindNode(runtime, ControlsGesturesScene::kRoster))
        {
            Engine::GameObject* first = FindNode(runtime, "Roster/Viewport/Content");
            // The conditional yields a temporary vector whose life the reference extends to the
            // end of the block. Missing content therefore counts as zero rows, and the height and
            // scale below are logged as 0.
            const auto& rows = first != nullptr ? first->GetTransform().Children() : std::vector<Engine::Transform*>{};
            const auto* rect = rows.empty() ? nullptr : rows.front()->Owner().GetComponent<Engine::RectTransform>();
            const float scale = rows.empty() ? 0.0f : FirstLabelScale(*rows.front());
            Log().Info("controls-sample: {0} rows {1} height {2} scale {3} sides {4}",
                       ControlsGesturesController::FullId(ControlsGesturesController::kRoster), rows.size(),
                       OneDecimal(rect != nullptr ? rect->SizeDelta().y : 0.0f), SampleThreeDecimals(scale),
                       Joined(ControlsGesturesScene::RowSides(*roster)));
        }
        if (Engine::GameObject* functions = FindNode(runtime, ControlsGesturesScene::kFunctions))
        {
            // Here the count is that of the sides, so only children with a sample row component
            // are counted, whereas the roster line above counts all children of the content.
            const auto sides = ControlsGesturesScene::RowSides(*functions);
            Log().Info("controls-sample: {0} rows {1} sides {2}",
                       ControlsGesturesController::FullId(ControlsGesturesController::kFunctions), sides.size(),
                       Joined(sides));
        }
    }
    void ReportTurn(Engine::Runtime& runtime)
    {
        Engine::GameObject* model = FindNode(runtime, ControlsGesturesScene::kModel);
        if (model == nullptr)
            return;
        // Rounded to the nearest degree, because the angle comes back from a quaternion: 149.9 is
        // logged as 150, where a plain cast would give 149.
        const float degrees = model->GetTransform().LocalRotation.EulerAngles().y;
        Log().Info("controls-sample: turntable model at {0} degrees", static_cast<int>(std::lround(degrees)));
    }
    void ReportScrolls(Engine::Runtime& runtime)
    {
        Engine::GameObject* cards = FindNode(runtime, ControlsGesturesScene::kCards);
        Engine::GameObject* outer = FindNode(runtime, ControlsGesturesScene::kOuter);
        const auto* list = cards != nullptr ? cards->GetComponent<Engine::ScrollRect>() : nullptr;
        const auto* view = outer != nullptr ? outer->GetComponent<Engine::ScrollRect>() : nullptr;
        if (list == nullptr || view == nullptr)
            return;
        // The same line is logged after the sideways drag and after the upward one, so comparing
        // the two shows which of the views moved each time.
        Log().Info("controls-sample: {0} at {1}, outer view at {2}",
                   ControlsGesturesController::FullId(ControlsGesturesController::kCards),
                   SampleThreeDecimals(list->HorizontalNormalizedPosition()),
                   SampleThreeDecimals(view->VerticalNormalizedPosition()));
    }
    // Reads the label's scale and not the row's, because SampleRosterRow::Setup scales only the
    // label; x stands for y too, as both get the same factor.
    static float FirstLabelScale(Engine::Transform& row)
    {
        const Engine::Transform* label = row.Find("Label");
        return label != nullptr ? label->LocalScale.x : 0.0f;
    }
    static std::string Joined(const std::vector<std::string>& words)
    {
        std::string joined;
        for (const auto& word : words)
            joined += (joined.empty() ? "" : " ") + word;
        return joined;
    }

    bool m_listening = false;
};

} // namespace

// Each drag starts at a point taken from the laid-out node and moves by a distance in canvas
// units, so the script follows the screen's size. The drags at 60, 90 and 120 come before the
// reports at 85, 115 and 150; when moving one, check the report that follows it.
std::optional<Engine::InputScript> ControlsGesturesSample::BuiltInScript(const SampleTouchPoints& points)
{
    const auto padRight = points.At(ControlsGesturesScene::kPad, {0.3f, 0.5f});
    const auto padUp = points.At(ControlsGesturesScene::kPad, {0.5f, 0.2f});
    const auto turntable = points.At(ControlsGesturesScene::kTurntable, {0.8f, 0.5f});
    const auto cards = points.At(ControlsGesturesScene::kCards, {0.5f, 0.5f});
    // All or nothing: a script without one of its drags would leave the reports describing a
    // gesture that was never made.
    if (!padRight || !padUp || !turntable || !cards)
        return std::nullopt;
    Engine::InputScript script;
    script.Drag(20, 0, *padRight, *padRight + points.Pixels({400.0f, 0.0f}), 8);
    script.Drag(40, 0, *padUp, *padUp + points.Pixels({0.0f, 240.0f}), 8);
    // The model turns by minus the finger's x move times the sensitivity: 300 units to the left.
    script.Drag(60, 0, *turntable, *turntable + points.Pixels({-300.0f, 0.0f}), 10);
    // Mostly to the left: the list scrolls its cards itself.
    script.Drag(90, 0, *cards, *cards + points.Pixels({-400.0f, 20.0f}), 8);
    // Mostly upwards: the horizontal list hands the drag to the outer view, which scrolls down its content.
    script.Drag(120, 0, *cards, *cards + points.Pixels({-30.0f, 220.0f}), 10);
    return script;
}

int ControlsGesturesSample::Run(const AppOptions& options)
{
    // Loaded before the host is built, so an unusable file ends the run with 2 before any screen
    // comes up. Without an input file this result is not played.
    auto loaded = LoadInputScriptOrLog(options.InputFile, Engine::InputScript(), Log());
    if (!loaded)
        return 2;
    const double frameSeconds = options.FrameSecondsGiven ? options.FrameSeconds : kDefaultFrameSeconds;
    ControlsSampleHost host(options, kTextTable, ControlsGesturesScene::kScreenId, ControlsGesturesScene::kScene);
    if (!host.Ready())
        return 1;
    Engine::Runtime& runtime = host.Runtime();

    // The controller and the scene are registered before host.Push(), so the screen finds its data
    // and its builder when it comes up.
    auto controller = std::make_shared<ControlsGesturesController>();
    host.UI().RegisterController(controller);
    ControlsGesturesScene::Register(runtime);
    // Placed in the persistent scene, so the component runs before the screen's scene is loaded
    // and does not go away with it.
    auto& steps = runtime.CreateObject("[controls-sample]", &runtime.PersistentScene()).AddComponent<GestureSteps>();
    steps.Tell = [&host](const std::string& what)
    {
        host.Tell(what);
    };
    host.Push();
    // The built-in script cannot be made here, since its start points need a laid-out canvas. The
    // lambda therefore looks the canvas up later and gives no script when there is none.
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
        runtime.Extension<Engine::InputState>().Play(std::move(*loaded));

    host.RunFrames(options.Frames.value_or(kDefaultFrames), frameSeconds);
    // Only this result decides between exit codes 0 and 1; the "done" line is logged in both
    // cases.
    const bool finished = host.Finish();
    Log().Info("controls-sample: gestures done");
    return finished ? 0 : 1;
}

} // namespace Ruvadi::App
