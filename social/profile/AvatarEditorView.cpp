#include "social/profile/AvatarEditorView.h"

#include "avatar/api/IAvatarInstance.h"
#include "avatar/api/IAvatarManager.h"
#include "core/Singleton.h"
#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "social/profile/PlayerProfileAvatarController.h"
#include "social/profile/PlayerProfileView.h"
#include "state/api/FeatureState.h"
#include "state/api/IPlayerManager.h"
#include "ui/controls/BasicButtonUIControl.h"
#include "ui/controls/BasicImageUIControl.h"
#include "ui/controls/BasicTextUIControl.h"
#include "ui/controls/CameraUIControl.h"
#include "ui/controls/GameObjectUIControl.h"
#include "ui/controls/ModelStandInUIControl.h"
#include "ui/controls/NonScrollingListUIControl.h"
#include "ui/controls/RectUIControl.h"
#include "ui/controls/SliderUIControl.h"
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

// A control on the row's node of that name, with the name as its id (the list gives it the row's id).
template <typename Control> Control* RowControl(Engine::GameObject& row, const char* name)
{
    Engine::GameObject* node = Engine::LayoutContent::FindNamed(row, name);
    if (node == nullptr)
        return nullptr;
    auto& control = node->AddComponent<Control>();
    control.SetId(name);
    return &control;
}

void RowButton(Engine::GameObject& row, const char* name)
{
    if (auto* button = RowControl<Controls::BasicButtonUIControl>(row, name))
        button->SetTargetGraphic(button->Owner().GetComponent<Engine::Image>());
}

// A label that shows a text key reads it through the text tables: its rider comes before its control.
void RowKeyText(Engine::GameObject& row, const char* name)
{
    if (Engine::GameObject* node = Engine::LayoutContent::FindNamed(row, name))
        node->AddComponent<UI::Framework::Text::TextRider>();
    RowControl<Controls::BasicTextUIControl>(row, name);
}

void BindCategoryButton(Engine::GameObject& row)
{
    RowButton(row, "button");
    RowKeyText(row, "label");
    RowControl<Controls::BasicImageUIControl>(row, "icon");
    RowControl<Controls::RectUIControl>(row, "badge");
}

void BindItem(Engine::GameObject& row)
{
    RowButton(row, "button");
    for (const char* frame : {"equipped", "locked", "buy", "badge_parent", "color_swatch_rect"})
        RowControl<Controls::RectUIControl>(row, frame);
    RowControl<Controls::BasicImageUIControl>(row, "color_swatch_1");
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

// The player's avatar as the editor's model: built once the editor shows, for the profile's feature (the editor's
// conflict search reads the parts of that model), and given up with the view.
class EditorAvatarModel final : public Engine::Component
{
public:
    void Update() override
    {
        if (m_instance != nullptr)
            return;
        auto* avatars = Core::Singleton<Avatar::IAvatarManager>::Get(); // none: no model to show
        auto* players = Core::Singleton<State::IPlayerManager>::Get();  // none before login
        const auto look = avatars != nullptr ? avatars->GetPlayerAvatar() : std::nullopt;
        const auto player = players != nullptr ? players->PlayerId() : std::nullopt;
        if (!look || !player)
            return;
        Avatar::AvatarBuildInfo build;
        build.Feature = State::FeatureState::PlayerProfile;
        m_instance = avatars->CreateInstance(&Owner().GetTransform(), *player, std::move(build));
        if (m_instance != nullptr)
            (void)avatars->InitInstanceAsync(m_instance, *look, std::nullopt);
    }
    void OnDestroy() override
    {
        if (m_instance != nullptr)
            std::exchange(m_instance, nullptr)->Dispose();
    }

private:
    std::shared_ptr<Avatar::IAvatarInstance> m_instance;
};

// The avatar's model and the portrait camera that renders it for the save; the view shows the camera's picture.
bool AddAvatarView(const PopupDocument& document)
{
    bool whole = document.Add<Controls::ModelStandInUIControl>(Under("canvas/AvatarView/model_avatar"), kEditor,
                                                               "model_avatar") != nullptr;
    if (Engine::GameObject* model = document.Node(Under("canvas/AvatarView/model_avatar")))
        model->AddComponent<EditorAvatarModel>();
    Engine::GameObject* node = document.Node(Under("canvas/AvatarView/cam_portrait"));
    if (node == nullptr)
        return false;
    auto& camera = node->AddComponent<Engine::Camera>();
    camera.Depth = -10; // below the canvas, which covers the screen
    auto& control = node->AddComponent<Controls::CameraUIControl>();
    control.SetId(PopupDocument::ElementId(kEditor, "cam_portrait"));
    control.SetTextureSize(AvatarEditorView::kPortraitSize, AvatarEditorView::kPortraitSize);
    if (Engine::GameObject* view = document.Node(Under("canvas/AvatarView")))
        control.SetRenderTextureTarget(view->GetComponent<Engine::RawImage>());
    for (const char* lights : {"go_cam_lighting", "go_scene_lighting"})
    {
        const std::string path = std::string("canvas/AvatarView/") + lights;
        whole = document.Add<Controls::GameObjectUIControl>(Under(path.c_str()), kEditor, lights) != nullptr && whole;
    }
    return whole;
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
    // A group's row: the list of its categories' buttons.
    auto group = Engine::LayoutContent::Bound(
        runtime, kCategoryGroupDocument,
        [categoryButton](Engine::GameObject& row)
        {
            if (auto* list = RowControl<Controls::NonScrollingListUIControl>(row, "category_group"))
            {
                list->SetSubControllerPrefix("sub_category_");
                list->SetContent(list->Owner().GetComponent<Engine::RectTransform>(), nullptr);
                list->SetLayoutItem(categoryButton);
            }
        },
        &error);
    whole = AddList(document, Under("canvas/list_category"), "list_category", "category_sub_", categoryButton) && whole;
    whole = AddList(document, Under("canvas/list_category_group"), "list_category_group", "category_group_", group) &&
            whole;
    whole = AddList(document, Under("canvas/rect_part_editor/list_parts"), "list_parts", "part_sub_", item) && whole;
    whole = AddList(document, Under("canvas/rect_color_editor/list_color"), "list_color", "color_sub_", item) && whole;
    whole = AddList(document, Under("rect_part_prompt/list_part_conflict"), "list_part_conflict", "conflict_sub_",
                    conflictRow) &&
            whole;
    whole = AddSlider(document) && whole;
    whole = AddAvatarView(document) && whole;
    return whole;
}

} // namespace Ruvadi::Social::Profile
