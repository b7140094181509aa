#include "activities/incident/ui/IncidentOverviewView.h"

#include "activities/ActivityDocument.h"
#include "activities/incident/ui/IncidentOverviewController.h"
#include "boot/BuiltInScenes.h"
#include "core/LogGroup.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/RectTransform.h"
#include "ui/controls/BasicButtonUIControl.h"
#include "ui/controls/BasicImageUIControl.h"
#include "ui/controls/BasicTextUIControl.h"
#include "ui/controls/Chain.h"
#include "ui/controls/NonScrollingListUIControl.h"
#include "ui/controls/RectUIControl.h"
#include "ui/controls/TopCharacterListUIControl.h"
#include "ui/framework/text/TextRider.h"
#include "ui/screens/TopCharacterContainerView.h"
#include "ui/screens/TopCharacterManagerView.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Activities::Incident
{
namespace
{

namespace Controls = UI::Controls;

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.incident_overview_view", Core::LogLevel::Warning);
    return s_log;
}

// The control of that type on the row's node of that name, bound to the element of the name.
template <typename Control> Control* RowControl(Engine::GameObject& row, std::string_view name)
{
    Engine::GameObject* node = Engine::LayoutContent::FindNamed(row, name);
    if (node == nullptr)
    {
        Log().Error("{0}: the row has no node {1}", row.Name(), name);
        return nullptr;
    }
    auto& control = node->AddComponent<Control>();
    control.SetId(std::string(name));
    return &control;
}

void RowButton(Engine::GameObject& row, std::string_view name)
{
    if (auto* button = RowControl<Controls::BasicButtonUIControl>(row, name))
        button->SetTargetGraphic(button->Owner().GetComponent<Engine::Image>());
}

struct RowParts
{
    std::initializer_list<std::string_view> Rects;
    std::initializer_list<std::string_view> Images;
    std::initializer_list<std::string_view> Texts;
    std::initializer_list<std::string_view> Buttons;
    // What the row's root takes besides its controls (a carousel card its link and container); may be empty.
    std::function<void(Engine::GameObject&)> Root = {};
    // The texts whose element holds a text key (an item's name), shown through a text rider as the table words it.
    std::initializer_list<std::string_view> KeyTexts = {};
    // Images whose element names no picture, each with the picture the row shows in it: {image, picture}.
    std::initializer_list<std::pair<std::string_view, std::string_view>> Pictures = {};
};

std::shared_ptr<const Engine::ObjectTemplate> Row(const Engine::Runtime& runtime, std::string_view key,
                                                  const RowParts& parts)
{
    // Copied: the template binds each row it makes, after this call.
    const std::vector<std::string_view> rects(parts.Rects), images(parts.Images), texts(parts.Texts),
        buttons(parts.Buttons), keyTexts(parts.KeyTexts);
    const std::vector<std::pair<std::string_view, std::string_view>> pictures(parts.Pictures);
    std::string error;
    auto row = Engine::LayoutContent::Bound(
        runtime, key,
        [rects, images, texts, buttons, keyTexts, pictures, root = parts.Root](Engine::GameObject& made)
        {
            if (root)
                root(made);
            for (const auto name : rects)
                RowControl<Controls::RectUIControl>(made, name);
            for (const auto name : images)
            {
                auto* image = RowControl<Controls::BasicImageUIControl>(made, name);
                if (image == nullptr)
                    continue;
                for (const auto& [pictured, picture] : pictures)
                    if (pictured == name)
                    {
                        image->SetPreserveAspect(true);
                        image->SetImage(std::string(picture));
                    }
            }
            for (const auto name : texts)
                RowControl<Controls::BasicTextUIControl>(made, name);
            for (const auto name : keyTexts)
                if (auto* text = RowControl<Controls::BasicTextUIControl>(made, name))
                    text->Owner().AddComponent<UI::Framework::Text::TextRider>();
            for (const auto name : buttons)
                RowButton(made, name);
        },
        &error);
    if (row == nullptr)
        Log().Error("{0}: the list shows no rows", error);
    return row;
}

void List(const Activities::ActivityDocument& document, std::string_view path, std::string_view prefix,
          std::shared_ptr<const Engine::ObjectTemplate> row)
{
    Engine::GameObject* node = document.Node(path);
    if (node == nullptr)
        return;
    auto& list = node->AddComponent<Controls::NonScrollingListUIControl>();
    list.SetId(document.IdOf(*node));
    list.SetSubControllerPrefix(std::string(prefix));
    list.SetContent(node->GetComponent<Engine::RectTransform>(), nullptr);
    list.SetLayoutItem(std::move(row));
}

// A card of the hero carousel: its chain link (a looping line, so a drag wraps the cards round) and its container,
// which the list registers as it makes the card.
void CarouselCard(Engine::GameObject& card)
{
    card.AddComponent<Controls::Chain>().SetLooping(true);
    card.AddComponent<UI::Screens::TopCharacterContainerView>();
}

// The card row: a carousel list on the node (a scroll view that never scrolls: the carousel moves the cards), whose
// cards go under its "Row", every child of which is a card; "Slot" beside it is where the selected card stands.
void Carousel(const Activities::ActivityDocument& document, std::string_view path, std::string_view prefix,
              std::shared_ptr<const Engine::ObjectTemplate> card)
{
    Engine::GameObject* node = document.Node(path);
    if (node == nullptr)
        return;
    Engine::GameObject* row = document.Node(std::string(path) + "/Row");
    Engine::GameObject* slot = document.Node(std::string(path) + "/Slot");
    if (row == nullptr || slot == nullptr)
        return;
    auto& list = node->AddComponent<Controls::TopCharacterListUIControl>();
    list.SetId(document.IdOf(*node));
    list.SetSubControllerPrefix(std::string(prefix));
    list.SetContent(row->GetComponent<Engine::RectTransform>());
    list.SetHorizontal(false);
    list.SetVertical(false);
    list.SetMovementType(Engine::ScrollRect::MovementType::Unrestricted);
    // Every slot the overview fills gets its card: the leading (strongest) one is the last.
    list.SetMaxItemsInView(IncidentOverviewController::_numOfTopCharacters);
    list.SetPrefab(std::move(card));
    auto& carousel = row->AddComponent<UI::Screens::TopCharacterManagerView>();
    carousel._selectedSlot = &slot->GetTransform();
    // A 20-unit gap between neighbouring cards of 300.
    carousel._scaledLength = 170.0F;
}

} // namespace

Engine::GameObject* IncidentOverviewView::Build(Engine::Runtime& runtime, Engine::GameObject& canvas)
{
    Engine::GameObject* root = Boot::BuiltInScenes::BuildDocument(runtime, canvas, kDocument);
    if (root == nullptr)
        return nullptr;
    const Activities::ActivityDocument overview(*root, kDocument, IncidentOverviewController::kId);
    const std::string parent = "incident_rect_parent";
    const std::string panel = parent + "/Panel";
    const std::string info = panel + "/incident_rect_info";
    const std::string buttons = panel + "/incident_rect_buttons";
    for (const std::string& rect :
         {parent, info, panel + "/incident_rect_buttons", parent + "/incident_rect_characters",
          parent + "/incident_rect_consumables", parent + "/incident_rect_interact"})
        overview.Rect(rect);
    for (const std::string& text :
         {info + "/incident_txt_title", info + "/incident_txt_description", info + "/Skill/incident_txt_skilltype",
          info + "/Skill/incident_txt_skillpower", info + "/Reward/incident_txt_reward_character"})
        overview.KeyText(text);
    for (const std::string& image :
         {info + "/Skill/incident_img_skill_icon", info + "/Reward/incident_reward_character_portrait",
          panel + "/incident_consumable_go"})
        overview.Image(image);
    for (const std::string& button :
         {buttons + "/Options/incident_btn_character", buttons + "/Options/incident_btn_consumables",
          buttons + "/Options/incident_btn_rewards", buttons + "/Main/incident_btn_cancel",
          buttons + "/Main/incident_btn_go", parent + "/incident_rect_characters/incident_btn_characters_exit",
          parent + "/incident_rect_consumables/incident_btn_consumables_exit"})
        overview.Button(button);
    Carousel(overview, panel + "/Cards/top", "sub_",
             Row(runtime, kCardRowDocument,
                 {{"list_rect_parent"},
                  {"list_selected_portrait"},
                  {"list_selected_name_text", "list_selected_skillpower_text"},
                  {"list_selected_btn"},
                  &CarouselCard}));
    List(overview, parent + "/incident_rect_characters/incident_grid_characters", "incident_grid_characters_sub_",
         Row(runtime, kHeroRowDocument,
             {{"control_rect"},
              {"list_img_character", "list_img_skill", "list_img_selected"},
              {"list_txt_name", "list_txt_power"},
              {"list_btn_main"}}));
    List(overview, parent + "/incident_rect_consumables/incident_grid_consumables", "incident_grid_consumables_sub_",
         Row(runtime, kConsumableRowDocument,
             {{},
              {"icon_image"},
              {"quantity_text"},
              {"action_button"},
              {},
              {"name_text"},
              {{"icon_image", IncidentOverviewView::kChargePicture}}}));
    List(overview, panel + "/Rewards/incident_horiz_rewards", "incident_horiz_rewards_sub_",
         Row(runtime, kRewardRowDocument, {{}, {"list_image"}, {"list_text"}, {}}));
    return root;
}

} // namespace Ruvadi::Activities::Incident
