#include "samples/ControlsListsSample.h"

#include "app/common/InputScriptFile.h"
#include "boot/services/IPoolingManager.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Quaternion.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h" // the gauge's header uses the image whole
#include "engine/ui/InputState.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "samples/ControlsListsController.h"
#include "samples/ControlsListsScene.h"
#include "samples/ControlsSampleHost.h"
#include "samples/ControlsSampleScene.h"
#include "samples/SampleTouchPoints.h"
#include "ui/controls/RiftRescueStabilityUIControl.h"
#include "ui/framework/manager/UIManager.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::App
{
namespace
{

const Core::LogGroup& Log()
{
    return ControlsSampleHost::Log();
}

// The sample's texts: the fixture table "UI" (the requirement rows' keys among them).
constexpr const char* kTextTable = R"({"ValueTable":[
    {"Key":"Sample.Lists","Value":"Lists"},
    {"Key":"SkillListItem.skill_level_text","Value":"Skill level {n1}"},
    {"Key":"TraitListItem.trait_name_text","Value":"Brave"}]})";

// The node at the path inside the sample's canvas, or null before the scene is built.
Engine::GameObject* FindNode(Engine::Runtime& runtime, const char* path)
{
    return ControlsSampleScene::FindNode(runtime, ControlsListsScene::kScene, ControlsListsScene::kCanvas, path);
}

// The row number a row object shows: the number its label ends with ("Row 7"), -1 without one.
int ShownRow(const Engine::Transform& row)
{
    for (const Engine::Transform* child : row.Children())
        if (child->Owner().Name() == ControlsListsController::kRowLabel)
            if (const auto* text = child->Owner().GetComponent<Engine::Text>())
            {
                const std::string& shown = text->GetText();
                const auto space = shown.rfind(' ');
                if (space == std::string::npos || space + 1 == shown.size())
                    return -1;
                int number = 0;
                for (std::size_t i = space + 1; i < shown.size(); ++i)
                {
                    if (shown[i] < '0' || shown[i] > '9')
                        return -1;
                    number = number * 10 + (shown[i] - '0');
                }
                return number;
            }
    return -1;
}

// "children C rows A-B" of the list's content: its children and the rows its first and last child show.
std::string RowsLine(const Engine::GameObject& content)
{
    const auto& children = content.GetTransform().Children();
    std::string line = "children " + std::to_string(children.size());
    if (!children.empty())
        line +=
            " rows " + std::to_string(ShownRow(*children.front())) + "-" + std::to_string(ShownRow(*children.back()));
    return line;
}

std::string OneDecimal(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    return text;
}

// The grid as laid out: its lines are the children's distinct heights, its columns the most children of a line.
std::string GridLine(const Engine::GameObject& grid)
{
    std::map<long, int> lines;
    for (const Engine::Transform* child : grid.GetTransform().Children())
        if (const auto* rect = child->Owner().GetComponent<Engine::RectTransform>())
            ++lines[std::lround(rect->AnchoredPosition().y)];
    int columns = 0;
    for (const auto& [height, cells] : lines)
        columns = std::max(columns, cells);
    const auto* rect = grid.GetComponent<Engine::RectTransform>();
    return "grid columns " + std::to_string(columns) + " rows " + std::to_string(lines.size()) + " height " +
           OneDecimal(rect != nullptr ? rect->GetRect().height : 0.0f);
}

// The requirement rows of the list's content, and how many of them show.
std::string RequirementsLine(const Engine::GameObject& content)
{
    const auto& children = content.GetTransform().Children();
    int shown = 0;
    for (const Engine::Transform* child : children)
        shown += child->Owner().ActiveSelf() ? 1 : 0;
    return ControlsListsController::FullId(ControlsListsController::kRequirements) + " rows " +
           std::to_string(children.size()) + " shown " + std::to_string(shown);
}

// The dividers' turns about z, in whole degrees, in their order.
std::string DividersLine(const Engine::GameObject& dividers)
{
    std::string line = ControlsListsController::FullId(ControlsListsController::kStability) + " dividers";
    for (const Engine::Transform* child : dividers.GetTransform().Children())
        line += " " + std::to_string(std::lround(child->Rotation().EulerAngles().z) % 360);
    return line;
}

// The sample's own steps, in the frames they are due: the rows' window once they are registered and on the frame
// of the report, the gauge's record once its control is bound, and the end of the news' refresh.
class ListSteps final : public Engine::Component
{
public:
    ControlsListsController* Controller = nullptr; // borrowed: the UI manager holds it for the run
    const ControlsSampleHost* Host = nullptr;      // borrowed: the run's host

protected:
    void Update() override
    {
        const std::int64_t frame = GetRuntime().FrameCount();
        Engine::GameObject* content = FindNode(GetRuntime(), ControlsListsScene::kRowsContent);
        if (content != nullptr && !m_registeredReported && !content->GetTransform().Children().empty())
        {
            m_registeredReported = true;
            ReportRows(*content);
        }
        if (!m_stabilityShown)
            if (Engine::GameObject* gauge = FindNode(GetRuntime(), ControlsListsController::kStability))
                if (const auto* control = gauge->GetComponent<UI::Controls::RiftRescueStabilityUIControl>();
                    control != nullptr && control->IsRegistered())
                {
                    m_stabilityShown = true;
                    Controller->ShowStability();
                }
        if (frame == ControlsListsSample::kRowsReportFrame && content != nullptr)
            ReportRows(*content);
        if (frame == ControlsListsSample::kFinishRefreshFrame)
            Controller->FinishRefreshing();
    }

private:
    void ReportRows(const Engine::GameObject& content) const
    {
        Host->Tell(ControlsListsController::FullId(ControlsListsController::kRows) + " " + RowsLine(content));
    }

    bool m_registeredReported = false;
    bool m_stabilityShown = false;
};

// The lines read off the screen once the frames ran.
void ReportScreen(Engine::Runtime& runtime)
{
    if (const Engine::GameObject* grid = FindNode(runtime, ControlsListsScene::kGrid))
        Log().Info("controls-sample: {0}", GridLine(*grid));
    else
        Log().Error("controls-sample: no grid to report");
    if (const Engine::GameObject* content = FindNode(runtime, ControlsListsScene::kRequirementsContent))
        Log().Info("controls-sample: {0}", RequirementsLine(*content));
    else
        Log().Error("controls-sample: no requirements to report");
    if (const Engine::GameObject* dividers = FindNode(runtime, ControlsListsScene::kDividers))
        Log().Info("controls-sample: {0}", DividersLine(*dividers));
    else
        Log().Error("controls-sample: no stability gauge to report");
}

} // namespace

std::optional<Engine::InputScript> ControlsListsSample::BuiltInScript(const SampleTouchPoints& points)
{
    const auto rows = points.At("Rows", {0.89285714f, 0.04f}); // near the right end, just above the bottom
    const auto cards = points.At("Cards", {0.86f, 0.45454545f});
    const auto news = points.At("News", {0.5f, 0.82857143f});
    if (!rows || !cards || !news)
        return std::nullopt;
    Engine::InputScript script;
    // The rows: a finger down at frame 20, pushed up 50 canvas units a frame until frame 40, lifted at 41.
    script.Down(20, 0, *rows);
    for (int k = 1; k <= 20; ++k)
        script.Move(20 + k, 0, *rows + points.Pixels({0.0f, 50.0f * static_cast<float>(k)}));
    script.Up(41, 0);
    // The cards: dragged 400 canvas units to the left over frames 60 to 70.
    script.Drag(60, 0, *cards, *cards + points.Pixels({-400.0f, 0.0f}), 10);
    // The news: pulled down 400 canvas units over frames 100 to 110, released at 111.
    script.Drag(100, 0, *news, *news + points.Pixels({0.0f, -400.0f}), 10);
    return script;
}

int ControlsListsSample::Run(const AppOptions& options)
{
    auto loaded = LoadInputScriptOrLog(options.InputFile, Engine::InputScript(), Log());
    if (!loaded)
        return 2;
    Engine::InputScript script = std::move(*loaded);
    const double frameSeconds = options.FrameSecondsGiven ? options.FrameSeconds : kDefaultFrameSeconds;

    ControlsSampleHost host(options, kTextTable, ControlsListsScene::kScreenId, ControlsListsScene::kScene);
    if (!host.Ready())
        return 1;
    Engine::Runtime& runtime = host.Runtime();
    // The host's pooling manager takes no system start-up: the rows' pools need its pooler now.
    Core::Singleton<Boot::Services::IPoolingManager>::Require().Initialize();

    auto controller = std::make_shared<ControlsListsController>([&host](const std::string& what) { host.Tell(what); });
    host.UI().RegisterController(controller);
    ControlsListsScene::Register(runtime);
    auto& steps = runtime.CreateObject("[controls-sample]", &runtime.PersistentScene()).AddComponent<ListSteps>();
    steps.Controller = controller.get();
    steps.Host = &host;
    host.Push();
    if (options.InputFile.empty())
        PlayBuiltInScriptAt(
            runtime, kBuiltInScriptFrame,
            [&runtime]() -> std::optional<Engine::InputScript>
            {
                const Engine::GameObject* canvas =
                    ControlsSampleScene::FindNode(runtime, ControlsListsScene::kScene, ControlsListsScene::kCanvas, "");
                return canvas != nullptr ? BuiltInScript(SampleTouchPoints(*canvas)) : std::nullopt;
            },
            Log());
    else
        runtime.Extension<Engine::InputState>().Play(std::move(script));

    host.RunFrames(options.Frames.value_or(kDefaultFrames), frameSeconds);
    ReportScreen(runtime);
    // Every copy of the row template the pool made, by its filler or on demand, counted as it wakes.
    const int made = runtime.Extension<ControlsListsScene::RowCopies>().Made;
    if (made > ControlsListsScene::kWindowSize)
        Log().Warning("lists sample: the rows' pool made {0} copies for a window of {1}", made,
                      ControlsListsScene::kWindowSize);
    const bool finished = host.Finish();
    Log().Info("controls-sample: lists done, Rows pooled objects made {0}", made);
    return finished ? 0 : 1;
}

} // namespace Ruvadi::App
