#include "social/profile/AvatarEditorView.h"

#include "avatar/ui/AvatarModelUIControl.h"
#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/LayerMask.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/FingerSelectable.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "social/profile/PlayerProfileAvatarController.h"
#include "social/profile/PlayerProfileView.h"
#include "social/profile/ProfileRowControls.h"
#include "state/api/FeatureState.h"
#include "ui/controls/AvatarEditorGestures.h"
#include "ui/controls/BasicButtonUIControl.h"
#include "ui/controls/BasicImageUIControl.h"
#include "ui/controls/BasicTextUIControl.h"
#include "ui/controls/CameraUIControl.h"
#include "ui/controls/GameObjectUIControl.h"
#include "ui/controls/NonScrollingListUIControl.h"
#include "ui/controls/RectUIControl.h"
#include "ui/controls/SliderUIControl.h"
#include "ui/framework/controllers/UIManagerExtensions.h"
#include "ui/framework/controls/AvatarEditorTabsButtonGroup.h"
#include "ui/framework/controls/ButtonInGroupMono.h"
#include "ui/framework/elements/CameraElement.h"
#include "ui/framework/text/TextRider.h"
#include "ui/screens/templates/PopupTemplates.h"

#include <memory>
#include <string>
#include <utility>

namespace Ruvadi::Social::Profile
{
namespace
{

using UI::Screens::PopupDocument;
namespace Controls = UI::Controls;

constexpr const char* kEditor = PlayerProfileAvatarController::ControllerId;

std::string Under(const char* path)
{
    std::string full(PlayerProfileView::kEditorDocument);
    full += '/';
    full += path;
    return full;
}

template <typename Control> Control* RowControl(Engine::GameObject& row, const char* name)
{
    return ProfileRowControls::Add<Control>(row, name);
}

void RowButton(Engine::GameObject& row, const char* name)
{
    ProfileRowControls::Button(row, name);
}

void RowKeyText(Engine::GameObject& row, const char* name)
{
    ProfileRowControls::KeyText(row, name);
}

// A category button is an entry of the tab group of its list: its button, icon, label and background.
void AddTabEntry(Engine::GameObject& row)
{
    Engine::GameObject* button = Engine::LayoutContent::FindNamed(row, "button");
    Engine::GameObject* icon = Engine::LayoutContent::FindNamed(row, "icon");
    Engine::GameObject* label = Engine::LayoutContent::FindNamed(row, "label");
    if (button == nullptr || icon == nullptr || label == nullptr)
        return;
    UI::Framework::ButtonInGroupParts parts;
    parts.Buttons.push_back(Engine::MakeWeakRef(button->GetComponent<Engine::Button>()));
    parts.Images.push_back(Engine::MakeWeakRef(icon->GetComponent<Engine::Image>()));
    parts.Texts.push_back(Engine::MakeWeakRef(label->GetComponent<Engine::Text>()));
    parts.ButtonBgImages.push_back(Engine::MakeWeakRef(button->GetComponent<Engine::Image>()));
    row.AddComponent<UI::Framework::ButtonInGroupMono>(std::move(parts));
}

void BindCategoryButton(Engine::GameObject& row)
{
    RowButton(row, "button");
    RowKeyText(row, "label");
    RowControl<Controls::BasicImageUIControl>(row, "icon");
    RowControl<Controls::RectUIControl>(row, "badge");
    AddTabEntry(row);
}

using TabStyle = UI::Framework::AvatarEditorTabsButtonGroup::Style;

// The colour of the graphic of kind G at the path of the editor's document; `fallback` without one.
template <typename G>
Engine::Color DocumentColor(const PopupDocument& document, const char* path, Engine::Color fallback)
{
    Engine::GameObject* node = document.Node(Under(path));
    const G* graphic = node != nullptr ? node->GetComponent<G>() : nullptr;
    return graphic != nullptr ? graphic->Color() : fallback;
}

// The tabs' look, in the document's own colours: the chosen tab at full size on the done button's colour with its
// label, the others a little smaller on a plain button's colour with the panels' muted titles.
TabStyle TabsStyle(const PopupDocument& document)
{
    TabStyle style;
    style.SelectedScaleFactor = 1.0F;
    style.UnselectedScaleFactor = AvatarEditorView::kUnselectedTabScale;
    style.SelectedBgColor =
        DocumentColor<Engine::Image>(document, "canvas/EditorButtons/btn_done", style.SelectedBgColor);
    style.UnselectedBgColor =
        DocumentColor<Engine::Image>(document, "canvas/EditorButtons/btn_random", style.UnselectedBgColor);
    style.SelectedTextColor =
        DocumentColor<Engine::Text>(document, "canvas/EditorButtons/btn_done/Label", style.SelectedTextColor);
    style.UnselectedTextColor =
        DocumentColor<Engine::Text>(document, "canvas/rect_part_editor/Title", style.UnselectedTextColor);
    // The backgrounds carry no shadow; a category's icon keeps its own colours.
    style.SelectedBgShadowColor = style.SelectedBgColor;
    style.UnselectedBgShadowColor = style.UnselectedBgColor;
    return style;
}

// The tab group on a list's node (after the list, so that the list's rows are there when the group collects them).
void AddTabs(Engine::GameObject& list, const TabStyle& style, std::string id)
{
    auto& tabs = list.AddComponent<UI::Framework::AvatarEditorTabsButtonGroup>(style);
    tabs.SetId(std::move(id));
}

void BindItem(Engine::GameObject& row)
{
    RowButton(row, "button");
    for (const char* frame : {"equipped", "locked", "buy", "badge_parent", "color_swatch_rect"})
        RowControl<Controls::RectUIControl>(row, frame);
    RowControl<Controls::BasicImageUIControl>(row, "color_swatch_1");
    RowKeyText(row, "name");
}

// A list over its own node's rect, with rows made from a document.
bool AddList(const PopupDocument& document, const std::string& path, const char* element, const char* rowPrefix,
             std::shared_ptr<const Engine::ObjectTemplate> rows)
{
    auto* list = path.empty() ? nullptr : document.Add<Controls::NonScrollingListUIControl>(path, kEditor, element);
    if (list == nullptr || rows == nullptr)
        return false;
    list->SetSubControllerPrefix(rowPrefix);
    list->SetContent(list->Owner().GetComponent<Engine::RectTransform>(), nullptr);
    list->SetLayoutItem(std::move(rows));
    return true;
}

bool AddSlider(const PopupDocument& document)
{
    Engine::GameObject* node = document.Node(Under("canvas/rect_slider_editor/slider_editor"));
    if (node == nullptr)
        return false;
    auto& slider = node->AddComponent<Engine::Slider>();
    slider.SetFillRect(Engine::LayoutPaths::Find<Engine::RectTransform>(*node, "FillArea/Fill"));
    auto& control = node->AddComponent<Controls::SliderUIControl>();
    control.SetId(PopupDocument::ElementId(kEditor, "slider_editor"));
    return true;
}

// While the avatar's view shows, it is a display of the portrait camera: the camera renders the stage into its live
// texture, which the view's raw image shows. The camera draws only while it has that texture (without one it would
// draw the stage over the whole screen, under the interface), and the raw image only once it shows it (before, it
// would show its plain colour).
class AvatarViewDisplay final : public Engine::Component
{
public:
    void Show(Engine::Camera& camera, Engine::RawImage& view)
    {
        m_camera = Engine::MakeWeakRef(&camera);
        m_view = Engine::MakeWeakRef(&view);
        Follow();
    }

    void OnEnable() override
    {
        // The editor's elements are made at the interface's start, long before its view first shows.
        auto element = UI::Framework::UIManagerExtensions::GetElement<UI::Framework::CameraElement>(
            PopupDocument::ElementId(kEditor, "cam_portrait"));
        if (element == nullptr)
            return;
        element->StartRenderTexture();
        m_element = element;
    }
    void OnDisable() override
    {
        if (const auto element = std::exchange(m_element, {}).lock())
            element->StopRenderTexture();
        if (Engine::Camera* camera = m_camera.Get())
            camera->SetEnabled(false);
    }
    void Update() override { Follow(); }

private:
    void Follow()
    {
        Engine::Camera* camera = m_camera.Get();
        Engine::RawImage* view = m_view.Get();
        if (camera == nullptr || view == nullptr)
            return;
        const bool live =
            camera->TargetTexture() != nullptr && view->GetRenderTexture() == camera->TargetTexture().get();
        camera->SetEnabled(live);
        view->SetEnabled(live);
    }

    std::weak_ptr<UI::Framework::CameraElement> m_element;
    Engine::WeakRef<Engine::Camera> m_camera;
    Engine::WeakRef<Engine::RawImage> m_view;
};

Engine::GameObject& StageObject(Engine::Runtime& runtime, Engine::GameObject& stage, const char* name,
                                Engine::Vector3 position)
{
    auto& object = runtime.CreateObject(name, stage.GetScene());
    object.GetTransform().SetParent(&stage.GetTransform());
    object.GetTransform().LocalPosition = position;
    return object;
}

// The avatar's stage beside the document: the avatar's model, the portrait camera in front of it and the two sets of
// lights. It stands far below the world, where no map camera looks, and the camera sees only the avatar's layer.
bool AddAvatarStage(const PopupDocument& document)
{
    Engine::GameObject* root = document.Node(PlayerProfileView::kEditorDocument);
    Engine::GameObject* frame = document.Node(Under("canvas/AvatarFrame"));
    Engine::GameObject* viewNode = document.Node(Under("canvas/AvatarFrame/AvatarView"));
    auto* view = viewNode != nullptr ? viewNode->GetComponent<Engine::RawImage>() : nullptr;
    if (root == nullptr || frame == nullptr || view == nullptr)
        return false;
    Engine::Runtime& runtime = root->GetRuntime();
    Engine::GameObject& top = document.Root();
    auto& stage = runtime.CreateObject(AvatarEditorView::kStage, top.GetScene());
    stage.GetTransform().SetParent(top.GetTransform().Parent());
    stage.GetTransform().LocalPosition = AvatarEditorView::kStagePosition;

    auto& model = StageObject(runtime, stage, "model_avatar", {});
    auto& avatar = model.AddComponent<Avatar::UI::AvatarModelUIControl>();
    avatar.SetId(PopupDocument::ElementId(kEditor, "model_avatar"));
    avatar._modelParent = &model.GetTransform();
    // The profile's feature: the editor's conflict search reads the parts of this model.
    avatar._feature = State::FeatureState::PlayerProfile;
    avatar._layerOverride = AvatarEditorView::kAvatarLayer;

    auto& cameraObject = StageObject(runtime, stage, "cam_portrait", AvatarEditorView::kCameraPosition);
    auto& camera = cameraObject.AddComponent<Engine::Camera>();
    camera.FieldOfView = AvatarEditorView::kCameraFieldOfView;
    camera.NearClipPlane = 0.1F;
    camera.FarClipPlane = AvatarEditorView::kCameraFarPlane;
    // Every layer but the interface's: the parts an edit adds later keep the layers of their own models.
    camera.CullingMask = ~Engine::LayerMask::GetMask({"UI"});
    // The frame's own colour behind the avatar, so that the square picture sits in the frame without an edge.
    camera.ClearFlags = Engine::CameraClearFlags::SolidColor;
    if (const auto* backdrop = frame->GetComponent<Engine::Image>())
    {
        camera.BackgroundColor = backdrop->Color();
        camera.BackgroundColor.a = 1.0F;
    }
    camera.SetEnabled(false);
    auto& control = cameraObject.AddComponent<Controls::CameraUIControl>();
    control.SetId(PopupDocument::ElementId(kEditor, "cam_portrait"));
    control.SetTextureSize(AvatarEditorView::kPortraitSize, AvatarEditorView::kPortraitSize);
    control.SetRenderTextureTarget(view);
    viewNode->AddComponent<AvatarViewDisplay>().Show(camera, *view);
    // A finger that goes down on the view turns the avatar about its up axis as it moves.
    viewNode->AddComponent<Engine::FingerSelectable>();
    viewNode->AddComponent<Controls::AvatarEditorGestures>().SetAvatarRoot(model.GetTransform());

    for (const char* lights : {"go_cam_lighting", "go_scene_lighting"})
    {
        auto& node = StageObject(runtime, stage, lights, {});
        node.AddComponent<Controls::GameObjectUIControl>().SetId(PopupDocument::ElementId(kEditor, lights));
    }
    return true;
}

} // namespace

bool AvatarEditorView::Bind(const PopupDocument& document)
{
    Engine::GameObject* root = document.Node(PlayerProfileView::kEditorDocument);
    if (root == nullptr)
        return false;
    const Engine::Runtime& runtime = root->GetRuntime();
    bool whole = true;
    for (const char* rect : {"canvas", "canvas/rect_part_editor", "canvas/rect_color_editor",
                             "canvas/rect_slider_editor", "canvas/rect_weaponselector_editor", "rect_part_prompt"})
    {
        const std::string path = Under(rect);
        const std::string name = path.substr(path.rfind('/') + 1);
        whole = document.Add<Controls::RectUIControl>(path, kEditor, name) != nullptr && whole;
    }
    for (const char* button :
         {"canvas/EditorButtons/btn_random", "canvas/EditorButtons/btn_discard", "canvas/EditorButtons/btn_done",
          "canvas/rect_weaponselector_editor/btngroup_weaponselect/btn_weaponselector_none",
          "canvas/rect_weaponselector_editor/btngroup_weaponselect/btn_weaponselector_both",
          "canvas/rect_weaponselector_editor/btngroup_weaponselect/btn_weaponselector_melee",
          "canvas/rect_weaponselector_editor/btngroup_weaponselect/btn_weaponselector_ranged",
          "rect_part_prompt/PromptButtons/btn_cancel_part", "rect_part_prompt/PromptButtons/btn_accept_part"})
    {
        const std::string path = Under(button);
        const std::string name = path.substr(path.rfind('/') + 1);
        whole = document.AddButton(path, kEditor, name) != nullptr && whole;
    }

    std::string error;
    auto categoryButton = Engine::LayoutContent::Bound(runtime, kCategoryButtonDocument, &BindCategoryButton, &error);
    auto item = Engine::LayoutContent::Bound(runtime, kItemDocument, &BindItem, &error);
    auto conflictRow = Engine::LayoutContent::Bound(
        runtime, kConflictRowDocument, [](Engine::GameObject& row) { RowKeyText(row, "text"); }, &error);
    const TabStyle tabs = TabsStyle(document);
    // A group's row: the list of its categories' buttons, which are the tabs of the group's button group.
    auto group = Engine::LayoutContent::Bound(
        runtime, kCategoryGroupDocument,
        [categoryButton, tabs](Engine::GameObject& row)
        {
            if (auto* list = RowControl<Controls::NonScrollingListUIControl>(row, "category_group"))
            {
                list->SetSubControllerPrefix("sub_category_");
                list->SetContent(list->Owner().GetComponent<Engine::RectTransform>(), nullptr);
                list->SetLayoutItem(categoryButton);
                AddTabs(list->Owner(), tabs, "button_group");
            }
        },
        &error);
    whole = AddList(document, Under("canvas/list_category"), "list_category", "category_sub_", categoryButton) && whole;
    // The top-level categories are the editor's tabs.
    if (Engine::GameObject* categories = document.Node(Under("canvas/list_category")))
        AddTabs(*categories, tabs, PopupDocument::ElementId(kEditor, "btngroup_categories"));
    whole = AddList(document, Under("canvas/list_category_group"), "list_category_group", "category_group_", group) &&
            whole;
    whole = AddList(document, Under("canvas/rect_part_editor/list_parts"), "list_parts", "part_sub_", item) && whole;
    whole = AddList(document, Under("canvas/rect_color_editor/list_color"), "list_color", "color_sub_", item) && whole;
    whole = AddList(document, Under("rect_part_prompt/list_part_conflict"), "list_part_conflict", "conflict_sub_",
                    conflictRow) &&
            whole;
    whole = AddSlider(document) && whole;
    whole = AddAvatarStage(document) && whole;
    return whole;
}

} // namespace Ruvadi::Social::Profile
