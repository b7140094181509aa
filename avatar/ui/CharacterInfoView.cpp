#include "avatar/ui/CharacterInfoView.h"

#include "animation/api/AnimationRigType.h"
#include "animation/api/BAA_IdleFidgetConfig.h"
#include "avatar/ui/AvatarCollectableCardView.h"
#include "avatar/ui/AvatarCollectableCraftController.h"
#include "avatar/ui/AvatarCollectablePopupView.h"
#include "avatar/ui/CharacterInfoModelManager.h"
#include "avatar/ui/CharacterInfoScreenController.h"
#include "boot/services/RuntimeTagHelper.h"
#include "core/LogGroup.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/RectTransform.h"
#include "ui/controls/BasicButtonUIControl.h"
#include "ui/controls/BasicImageUIControl.h"
#include "ui/controls/BasicTextUIControl.h"
#include "ui/controls/NonScrollingListUIControl.h"
#include "ui/controls/RectUIControl.h"
#include "ui/framework/api/UIControlType.h"
#include "ui/framework/text/TextRider.h"

#include <memory>
#include <string>
#include <string_view>

namespace Ruvadi::Avatar::UI
{
namespace
{

constexpr const char* kId = CharacterInfoScreenController::CONTROLLER_ID;
constexpr const char* kContent = "Content";

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.character_info_view", Core::LogLevel::Error);
    return s_log;
}

class Document
{
public:
    explicit Document(Engine::GameObject& root) : m_root(root) {}

    Engine::GameObject* Node(std::string_view path) const
    {
        std::string error;
        auto* node = Engine::LayoutPaths::FindObject(m_root, std::string(kContent) + "/" + std::string(path), &error);
        if (node == nullptr)
            Log().Error("screen {0}: {1}", CharacterInfoView::kDocument, error);
        return node;
    }
    // A control of the screen's controller, named by its element.
    template <typename Control> Control* Add(std::string_view path, std::string_view element) const
    {
        auto* node = Node(path);
        if (node == nullptr)
            return nullptr;
        auto& control = node->AddComponent<Control>();
        control.SetId(std::string(kId) + "." + std::string(element));
        return &control;
    }
    // A text node whose element gives a text key: a rider resolves the key with the element's values.
    void AddRider(std::string_view path) const
    {
        if (auto* node = Node(path))
            node->AddComponent<Ruvadi::UI::Framework::Text::TextRider>();
    }
    // A control of the shown hero's entry: its id is the element's suffix, scoped to the current character.
    template <typename Control> Control* AddCharacter(std::string_view path, std::string_view suffix) const
    {
        auto* node = Node(path);
        if (node == nullptr)
            return nullptr;
        auto& control = node->AddComponent<Control>();
        control.SetId(std::string(suffix));
        control.SetUIType(Ruvadi::UI::Framework::UIControlType::Character);
        return &control;
    }
    void AddButton(std::string_view path, std::string_view element) const
    {
        if (auto* button = Add<Ruvadi::UI::Controls::BasicButtonUIControl>(path, element))
            button->SetTargetGraphic(button->Owner().GetComponent<Engine::Image>());
    }

private:
    Engine::GameObject& m_root;
};

// Three slots side by side in front of the screen camera, the models idling in the roster idle.
void AddModelStage(Engine::Runtime& runtime, Engine::GameObject& document)
{
    auto& stage = runtime.CreateObject(CharacterInfoView::kModelStage, document.GetScene());
    auto idles = std::make_shared<Animation::BAA_IdleFidgetConfig>("CharacterInfoIdleFidgetConfig");
    idles->_idleWeightings = {{Animation::BAA_IdleFidgetConfig::AnimState::Roster_Idle, 1}};
    idles->_chanceOfFidgetAfterIdle = 0.0F;
    auto& manager = stage.AddComponent<CharacterInfoModelManager>();
    manager._idleFidgetConfig = std::move(idles);
    for (int i = 0; i < CharacterInfoModelManager::NUM_CHARS_LOADED; ++i)
    {
        auto& slot = runtime.CreateObject("slot_" + std::to_string(i), document.GetScene());
        slot.GetTransform().SetParent(&stage.GetTransform());
        slot.GetTransform().LocalPosition = Engine::Vector3{(static_cast<float>(i) - 1.0F) * 2.5F, 0.0F, 0.0F};
        manager.CharacterPositions.push_back(&slot.GetTransform());
    }
    // Where the screen camera stands once the centre model is in: seven units in front of the centre slot at its
    // feet, so that the model stands in the screen's window above the arrows, whatever the model's rig (the camera
    // follows the anchor tagged with the rig's name).
    auto& anchor = runtime.CreateObject("CameraAnchor", document.GetScene());
    anchor.GetTransform().SetParent(&stage.GetTransform());
    anchor.GetTransform().LocalPosition = Engine::Vector3{0.0F, 0.0F, -7.0F};
    auto& tags = anchor.AddComponent<Boot::Services::RuntimeTagHelper>();
    for (int rig = 0; rig <= static_cast<int>(Animation::AnimationRigType::Tiny); ++rig)
        tags.AddUniqueTag(CharacterInfoScreenController::AnimationRigTypeToTag(rig));
}

} // namespace

Engine::GameObject* CharacterInfoView::Build(Engine::Runtime& runtime, Engine::GameObject& document)
{
    namespace C = Ruvadi::UI::Controls;
    const Document screen(document);
    screen.AddButton("Header/chinfo_btn_back", "chinfo_btn_back");
    screen.AddButton("Arrows/chinfo_btn_left", "chinfo_btn_left");
    screen.AddButton("Arrows/chinfo_btn_right", "chinfo_btn_right");
    // The details scroll below the arrows: level and rank, shards and their bar, the busy period, the stats, the
    // abilities, the biography and the avatar items of the hero's training.
    const std::string rows = "Details/Rows/";
    const auto at = [&rows](std::string_view path)
    {
        return rows + std::string(path);
    };
    screen.Add<C::RectUIControl>(at("chinfo_rect_level_bg"), "chinfo_rect_level_bg");
    screen.Add<C::BasicTextUIControl>(at("chinfo_rect_level_bg/LevelRow/chinfo_txt_level"), "chinfo_txt_level");
    screen.Add<C::RectUIControl>(at("chinfo_rect_shards_bg"), "chinfo_rect_shards_bg");
    screen.Add<C::BasicTextUIControl>(at("chinfo_rect_shards_bg/Counts/chinfo_text_xp"), "chinfo_text_xp");
    if (auto* bar = screen.Add<C::BasicImageUIControl>(at("chinfo_rect_shards_bg/ShardBar/chinfo_xp_bar_fill"),
                                                       "chinfo_xp_bar_fill"))
        bar->TakeOverAuthoredImage(); // the document's filled bar, cut by the shards owned

    screen.AddRider(at("chinfo_rect_level_bg/rect_complete/chinfo_txt_availability_complete"));
    screen.Add<C::BasicTextUIControl>(at("chinfo_rect_level_bg/rect_complete/chinfo_txt_availability_complete"),
                                      "chinfo_txt_availability_complete");
    if (auto* list =
            screen.Add<C::NonScrollingListUIControl>(at("Training/chinfo_training_list"), "chinfo_training_list"))
    {
        // The rows' ids are the screen's cards': "chinfo_training_list.list_sub_" and the row number.
        list->SetSubControllerPrefix("list_sub_");
        list->SetContent(list->Owner().GetComponent<Engine::RectTransform>(), nullptr);
        list->SetLayoutItem(AvatarCollectableCardView::Template(runtime));
    }
    screen.Add<C::RectUIControl>("chinfo_rect_locked", "chinfo_rect_locked");
    screen.AddRider("chinfo_rect_locked/chinfo_txt_locked");
    screen.Add<C::BasicTextUIControl>("chinfo_rect_locked/chinfo_txt_locked", "chinfo_txt_locked");
    screen.AddButton("chinfo_rect_locked/chinfo_btn_locked_cta", "chinfo_btn_locked_cta");

    // The shown hero's entry (the character list's): texts whose elements give text keys get a rider.
    for (const std::string& keyed :
         {std::string("Header/txt_name"), std::string("txt_name_secondary"),
          at("chinfo_rect_level_bg/LevelRow/txt_rank"), at("Stats/txt_health"), at("Stats/txt_attack"),
          at("Stats/txt_defense"), at("rect_ability1/txt_ability1_label"), at("rect_ability1/txt_ability2_label"),
          at("Bio/txt_bio")})
        screen.AddRider(keyed);
    const struct
    {
        std::string Path;
        const char* Suffix;
    } texts[] = {
        {"Header/txt_name", "txt_name"},
        {"txt_name_secondary", "txt_name_secondary"},
        {at("chinfo_rect_level_bg/LevelRow/txt_rank"), "txt_rank"},
        {at("rect_busy/BusyRow/txt_busy_reason"), "txt_busy_reason"},
        {at("rect_busy/BusyRow/txt_busy_time"), "txt_busy_time"},
        {at("Stats/txt_health"), "txt_health"},
        {at("Stats/txt_attack"), "txt_attack"},
        {at("Stats/txt_defense"), "txt_defense"},
        {at("rect_ability1/txt_ability1_label"), "txt_ability1_label"},
        {at("rect_ability1/txt_ability1_desc"), "txt_ability1_desc"},
        {at("rect_ability1/txt_ability2_label"), "txt_ability2_label"},
        {at("rect_ability1/txt_ability2_desc"), "txt_ability2_desc"},
        {at("Bio/txt_bio"), "txt_bio"},
    };
    for (const auto& text : texts)
        screen.AddCharacter<C::BasicTextUIControl>(text.Path, text.Suffix);
    screen.AddCharacter<C::RectUIControl>(at("rect_busy"), "rect_busy");
    screen.AddCharacter<C::RectUIControl>(at("chinfo_rect_level_bg/rect_complete"), "rect_complete");
    screen.AddCharacter<C::RectUIControl>(at("rect_ability1"), "rect_ability1");
    AddModelStage(runtime, document);
    // The veil between the screen and its popups, shown while one is open; it is the canvas's, beside the content.
    if (auto* veil = Engine::LayoutPaths::FindObject(document, "chinfo_rect_popup"))
        veil->AddComponent<C::RectUIControl>().SetId(std::string(kId) + ".chinfo_rect_popup");
    else
        Log().Error("screen {0}: no chinfo_rect_popup: its popups show without a veil", CharacterInfoView::kDocument);
    // The craft popup over the screen, its pages hidden until the screen opens it.
    AvatarCollectablePopupView::Build(runtime, document, CharacterInfoScreenController::CONTROLLER_ID,
                                      AvatarCollectableCraftController::kControllerId);
    return &document;
}

} // namespace Ruvadi::Avatar::UI
