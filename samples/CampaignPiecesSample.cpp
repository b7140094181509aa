/*
 * Builds one screen whose controls and controller meet only through id strings: the scene side and
 * the controller side compose their ids with the same helpers and constants, so a changed name has
 * to reach both. Run puts the campaign table in place, starts the host, registers the controller
 * and then the scene, and pushes the screen. AddControls dresses the layout document with
 * controls, while the controller holds the elements and sub controllers those ids name. After the
 * frames, LockedLine and RowsLine read the result back from the scene's objects rather than from
 * the controller, so the printed line tells what was really built.
 */
#include "samples/CampaignPiecesSample.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "engine/Camera.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progression/campaign/CampaignChapterListSubController.h"
#include "progression/campaign/CampaignDotListSubController.h"
#include "progression/campaign/MissionTreeUIControl.h"
#include "samples/ControlsSampleHost.h"
#include "samples/ControlsSampleScene.h"
#include "standin/TableCampaignManager.h"
#include "ui/controls/BasicButtonUIControl.h"
#include "ui/controls/BasicImageUIControl.h"
#include "ui/controls/BasicTextUIControl.h"
#include "ui/controls/RectUIControl.h"
#include "ui/framework/controllers/BaseController.h"
#include "ui/framework/controllers/BaseSubController.h"
#include "ui/framework/elements/ListElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/framework/manager/UIManager.h"
#include "ui/framework/text/TextRider.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::App
{
namespace
{

namespace Framework = UI::Framework;
namespace Controls = UI::Controls;
using Engine::Color;

constexpr std::string_view kScreenId = "campaign_pieces";
constexpr const char* kDocument = "ui/scenes/CampaignPieces.layout";
constexpr const char* kRowDocument = "ui/campaign/MissionTreeRow.layout";
constexpr const char* kItemDocument = "ui/campaign/MissionTreeItem.layout";
// First part of the ids on the control side; FullId and the tree's SetId put it before the item's
// own id.
constexpr const char* kController = "Campaign_Controller";
constexpr const char* kMissions = "list_missions";
// Used twice: in the ids of the mission rows and as the tree's sub controller prefix. The two have
// to agree.
constexpr const char* kMissionPrefix = "mission_";
constexpr const char* kMissionName = "txt_mission_name";
// The same name goes to the chapter items and to the table's row in Run.
constexpr const char* kCampaign = "Story";

constexpr Color kUnselected{0.204f, 0.243f, 0.337f, 1.0f}; // (52, 62, 86)
constexpr Color kOutline{0.102f, 0.451f, 0.910f, 1.0f};    // (26, 115, 232)

// The sample's texts: the fixture table "UI".
constexpr const char* kTextTable = R"({"ValueTable":[
    {"Key":"Campaign.txt_chapter_short_label","Value":"Chapter {n1}"}]})";

const Core::LogGroup& Log()
{
    return ControlsSampleHost::Log();
}

// ChapterId(1) gives "chapters.chapter_1". The controller names its sub controller with it and
// AddControls binds the item's controls with it.
std::string ChapterId(int chapter)
{
    return "chapters.chapter_" + std::to_string(chapter);
}

std::string DotId(int dot)
{
    return "dots.dot_" + std::to_string(dot);
}

// One mission of the tree's list: its name.
class MissionRow final : public Framework::BaseSubController
{
public:
    // The base is initialised before m_name, so ElementId can already be called here; id itself
    // has been moved from by then and must not be read.
    MissionRow(std::string id, const std::string& controllerId, const std::string& name)
        : BaseSubController(std::move(id)),
          m_name(Framework::MakeElement<Framework::TextElement>(ElementId(kMissionName), controllerId, name))
    {
    }
    void Dispose() override {}

private:
    std::shared_ptr<Framework::TextElement> m_name;
};

// The screen's controller: the chapter and dot items and the missions' list.
class CampaignPiecesController final : public Framework::BaseController
{
public:
    CampaignPiecesController()
        : BaseController(kController),
          m_missions(Framework::MakeElement<Framework::ListElement>(std::string(kMissions), std::string(kController)))
    {
        // Only chapter 0 gets true for the last flag, the selected one. The callbacks are empty,
        // so choosing a chapter or a dot changes nothing in this sample.
        for (int chapter = 0; chapter < 2; ++chapter)
            m_chapters.push_back(std::make_shared<Progression::Campaign::CampaignChapterListSubController>(
                ChapterId(chapter), kController, kCampaign, chapter, 0, chapter == 0, [](int) {}));
        for (int dot = 0; dot < 2; ++dot)
            m_dots.push_back(std::make_shared<Progression::Campaign::CampaignDotListSubController>(
                DotId(dot), kController, dot, dot == 0, [](int) {}));
        // One vector is shared: the list element receives it as its data and m_rows keeps it, as
        // const, for the destructor. The ids run from "list_missions.mission_0" to
        // "list_missions.mission_3", and the loop's bound has to match the number of names.
        auto rows = std::make_shared<std::vector<std::shared_ptr<Framework::ISubController>>>();
        const char* names[] = {"Intro", "Street fight", "Errand", "Ambush"};
        for (int mission = 0; mission < 4; ++mission)
            rows->push_back(std::make_shared<MissionRow>(
                std::string(kMissions) + "." + kMissionPrefix + std::to_string(mission), kController, names[mission]));
        m_rows = rows;
        m_missions->SetListData(rows);
    }
    // Disposes the sub controllers while the members still hold them; the pointers are released
    // afterwards. m_rows is dereferenced without a check because the constructor always sets it.
    ~CampaignPiecesController() override
    {
        for (const auto& chapter : m_chapters)
            chapter->Dispose();
        for (const auto& dot : m_dots)
            dot->Dispose();
        for (const auto& row : *m_rows)
            row->Dispose();
    }

private:
    std::shared_ptr<Framework::ListElement> m_missions;
    std::vector<std::shared_ptr<Progression::Campaign::CampaignChapterListSubController>> m_chapters;
    std::vector<std::shared_ptr<Progression::Campaign::CampaignDotListSubController>> m_dots;
    std::shared_ptr<const std::vector<std::shared_ptr<Framework::ISubController>>> m_rows;
};

// FullId(DotId(1), "list_btn_main") gives "Campaign_Controller.dots.dot_1.list_btn_main".
std::string FullId(const std::string& item, const char* element)
{
    return std::string(kController) + "." + item + "." + element;
}

// An item's own image and its button over it, bound to the item's elements.
void AddItemControls(Engine::GameObject& document, const char* node, const std::string& item, bool outlined)
{
    // A node missing from the document is passed over without a message, and the item simply gets
    // no controls.
    Engine::GameObject* object = Engine::LayoutPaths::FindObject(document, node);
    if (object == nullptr)
        return;
    auto& image = object->AddComponent<Controls::BasicImageUIControl>();
    // The qualified call runs Graphic's own SetColor and bypasses whatever the control class
    // declares under that name.
    image.Engine::Graphic::SetColor(kUnselected);
    image.SetId(FullId(item, "list_img_bg"));
    auto& button = object->AddComponent<Controls::BasicButtonUIControl>();
    // The button takes the image as its target, so the image has to be added first.
    button.SetTargetImages({&image});
    button.SetId(FullId(item, "list_btn_main"));
    // Dots end here. Chapters go on to their Outline, Label and Locked children, each looked up on
    // its own, so one missing child does not stop the others.
    if (!outlined)
        return;
    if (Engine::GameObject* outline = Engine::LayoutPaths::FindObject(document, std::string(node) + "/Outline"))
    {
        auto& bar = outline->AddComponent<Controls::BasicImageUIControl>();
        bar.Engine::Graphic::SetColor(kOutline);
        bar.SetId(FullId(item, "list_img_outline"));
    }
    if (Engine::GameObject* label = Engine::LayoutPaths::FindObject(document, std::string(node) + "/Label"))
    {
        // The label is a text key with the chapter's number: the rider resolves it.
        auto& rider = label->AddComponent<Framework::Text::TextRider>();
        rider.Text = Engine::MakeWeakRef(label->GetComponent<Engine::Text>());
        label->AddComponent<Controls::BasicTextUIControl>().SetId(FullId(item, "list_txt_chapter"));
    }
    // LockedLine later reads the active flag of this same node.
    if (Engine::GameObject* locked = Engine::LayoutPaths::FindObject(document, std::string(node) + "/Locked"))
        locked->AddComponent<Controls::RectUIControl>().SetId(FullId(item, "list_rect_locked"));
}

// A template made from a layout document, with what the document cannot say added to each copy.
std::shared_ptr<Engine::ObjectTemplate> DocumentTemplate(Engine::Runtime& runtime, const char* key, bool item)
{
    // Returns null after logging when the layout does not load. Otherwise the builder captures the
    // layout by shared pointer, which keeps it loaded for as long as the template can still make
    // copies.
    std::string error;
    auto layout = Engine::LayoutContent::Load(runtime, key, &error);
    if (layout == nullptr)
    {
        Log().Error("campaign sample: {0}", error);
        return nullptr;
    }
    return std::make_shared<Engine::ObjectTemplate>(
        key,
        [layout, item](Engine::Runtime& runtime) -> Engine::GameObject&
        {
            Engine::GameObject& made = layout->Instantiate(runtime, nullptr);
            // The id is the bare element name, unlike the ids from FullId: one template serves the
            // different missions, so the mission's part is not known here.
            if (item)
                if (Engine::GameObject* name = Engine::LayoutPaths::FindObject(made, "Name"))
                    name->AddComponent<Controls::BasicTextUIControl>().SetId(kMissionName);
            return made;
        });
}

// Lays world units over pixels: on a 1280 by 720 screen the camera stands at (640, 360, -10) with
// a half height of 360, so the view runs from (0, 0) to (1280, 720). The size is read once, when
// the scene is built.
void AddCamera(Engine::GameObject& document)
{
    Engine::Runtime& runtime = document.GetRuntime();
    Engine::GameObject& object = runtime.CreateObject(Engine::Camera::kMainCameraName, document.GetScene());
    const auto width = static_cast<float>(runtime.Screen().Width);
    const auto height = static_cast<float>(runtime.Screen().Height);
    object.GetTransform().LocalPosition = {width * 0.5f, height * 0.5f, -10.0f};
    auto& camera = object.AddComponent<Engine::Camera>();
    camera.Orthographic = true;
    camera.OrthographicSize = height * 0.5f;
    camera.Depth = -10;
}

// Runs as the scene's builder, handed over by RegisterScene. If one of the three mission nodes is
// missing the tree is left out, but the camera and the items are already in place.
void AddControls(Engine::GameObject& document)
{
    AddCamera(document);
    AddItemControls(document, "Chapter0", ChapterId(0), true);
    AddItemControls(document, "Chapter1", ChapterId(1), true);
    AddItemControls(document, "Dot0", DotId(0), false);
    AddItemControls(document, "Dot1", DotId(1), false);
    Engine::GameObject* node = Engine::LayoutPaths::FindObject(document, "Missions");
    auto* viewport = Engine::LayoutPaths::Find<Engine::RectTransform>(document, "Missions/Viewport");
    auto* content = Engine::LayoutPaths::Find<Engine::RectTransform>(document, "Missions/Viewport/Content");
    if (node == nullptr || viewport == nullptr || content == nullptr)
        return;
    auto& tree = node->AddComponent<Progression::Campaign::MissionTreeUIControl>();
    tree.SetViewport(viewport);
    tree.SetContent(content);
    tree.SetVertical(true);
    tree.SetHorizontal(false);
    tree.SetRowPrefab(DocumentTemplate(document.GetRuntime(), kRowDocument, false));
    tree.SetPrefab(DocumentTemplate(document.GetRuntime(), kItemDocument, true));
    tree.SetSubControllerPrefix(kMissionPrefix);
    // The id, "Campaign_Controller.list_missions", is set last, when the viewport, the content,
    // both templates and the prefix are already there.
    tree.SetId(std::string(kController) + "." + kMissions);
}

// "[false, true]": whether each chapter's locked cover shows.
std::string LockedLine(Engine::Runtime& runtime)
{
    std::string line;
    for (const char* path : {"Chapter0/Locked", "Chapter1/Locked"})
    {
        // A node that is not found reads as false, the same as a hidden cover. ActiveSelf is the
        // node's own flag and does not reflect its parents.
        const Engine::GameObject* locked =
            ControlsSampleScene::FindNode(runtime, CampaignPiecesSample::kScene, CampaignPiecesSample::kCanvas, path);
        // The separator is made a std::string because two plain literals cannot be added. The
        // first pass appends "false" alone and the second ", true", giving "false, true".
        line += std::string(line.empty() ? "" : ", ") + (locked != nullptr && locked->ActiveSelf() ? "true" : "false");
    }
    return "[" + line + "]";
}

// Counts the children of each row under the tree's content: three rows holding 1, 2 and 1 items
// print "[1, 2, 1]". Both a missing content node and an empty one print "[]".
std::string RowsLine(Engine::Runtime& runtime)
{
    std::string line;
    if (const Engine::GameObject* content = ControlsSampleScene::FindNode(
            runtime, CampaignPiecesSample::kScene, CampaignPiecesSample::kCanvas, "Missions/Viewport/Content"))
        for (const Engine::Transform* row : content->GetTransform().Children())
            line += (line.empty() ? "" : ", ") + std::to_string(row->Children().size());
    return "[" + line + "]";
}

} // namespace

void CampaignPiecesSample::RegisterScene(Engine::Runtime& runtime)
{
    ControlsSampleScene::RegisterDocumentScene(runtime, kScene, kDocument, &AddControls);
}

int CampaignPiecesSample::Run(const AppOptions& options)
{
    // The sample's own step applies only when the option was not given; with the default 30 frames
    // of 0.025 s the run covers 0.75 s.
    const double frameSeconds = options.FrameSecondsGiven ? options.FrameSeconds : kDefaultFrameSeconds;
    // The story's first chapter is open and its second is not; its tree has the rows of the fixture's first chapter.
    auto campaigns = std::make_shared<TableCampaignManager>(
        std::vector<TableCampaignManager::Row>{{kCampaign, "Story_Intro", 0, 0, 0, true, false, false}});
    // The rows add up to 4, the number of missions the controller lists.
    campaigns->SetMissionTreeRows({1, 2, 1});
    // Held in a local declared before the host, so the table is there when the controller is made
    // and is let go only after the host is destroyed.
    const auto campaignsSwap = Core::Singleton<Progression::ICampaignManager>::Temp(campaigns);

    ControlsSampleHost host(options, kTextTable, kScreenId, CampaignPiecesSample::kScene);
    if (!host.Ready())
        return 1;
    Engine::Runtime& runtime = host.Runtime();
    host.UI().RegisterController(std::make_shared<CampaignPiecesController>());
    RegisterScene(runtime);
    host.Push();
    host.RunFrames(options.Frames.value_or(kDefaultFrames), frameSeconds);
    // Read after the frames and before Finish, while the scene's objects are still there to be
    // counted.
    Log().Info("controls-sample: campaign chapters locked {0}, mission rows {1}", LockedLine(runtime),
               RowsLine(runtime));
    return host.Finish() ? 0 : 1;
}

} // namespace Ruvadi::App
