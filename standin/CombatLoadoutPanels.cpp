#include "combat/presentation/ui/CombatLoadoutRecommendationsScreenController.h"
#include "core/LogGroup.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/tween/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/RectTransform.h"
#include "standin/ActiveOnEnter.h"
#include "standin/AnimatorsStep.h"
#include "standin/CombatCharacterSelectView.h"
#include "standin/CombatImageTakeOver.h"
#include "ui/controls/AnimatorUIControl.h"
#include "ui/controls/BasicButtonUIControl.h"
#include "ui/controls/BasicImageUIControl.h"
#include "ui/controls/BasicTextInputUIControl.h"
#include "ui/controls/BasicTextUIControl.h"
#include "ui/controls/NonScrollingListUIControl.h"
#include "ui/controls/RectUIControl.h"
#include "ui/screens/templates/PopupTemplates.h"

#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace Ruvadi::App
{
namespace
{

namespace C = UI::Controls;
using UI::Screens::PopupDocument;

constexpr const char* kPicker = "Combat_Loadout_Controller";
constexpr const char* kRecommendations = "Combat_Loadout_Optimization_Controller";
constexpr const char* kEnemyOverview = "Enemy_Overview_Screen_Controller";
constexpr const char* kDifficulty = "Combat_Difficulty_Slider_Controller";
// How long the recommendation switch's mark takes to show or go, in game seconds.
constexpr float kSwitchSeconds = 0.15f;

constexpr const char* kEnemyCardDocument = "ui/map/FactionBaseEnemyRow.layout";
constexpr const char* kWavePageDocument = "ui/combat/EnemyWavePage.layout";
constexpr const char* kWavePipDocument = "ui/combat/WavePip.layout";

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.combat_loadout_panels", Core::LogLevel::Error);
    return s_log;
}

// The row's node of that name at any depth; null without one.
Engine::GameObject* Named(Engine::GameObject& row, std::string_view name)
{
    return Engine::LayoutContent::FindNamed(row, name);
}

// A control on the row's node of that name (the row itself for "."), its id the element's name within the row; the
// list gives it its full id when the row is placed.
template <typename Control> Control* RowControl(Engine::GameObject& row, std::string_view name, std::string_view id)
{
    Engine::GameObject* node = name == "." ? &row : Named(row, name);
    if (node == nullptr)
    {
        Log().Error("{0}: the row has no node {1}", row.Name(), name);
        return nullptr;
    }
    auto& control = node->AddComponent<Control>();
    control.SetId(std::string(id));
    if constexpr (std::is_same_v<Control, C::BasicButtonUIControl>)
        control.SetTargetGraphic(node->GetComponent<Engine::Image>());
    return &control;
}

// A picture control on the row's node that draws as the document authored it (its colour, fill and picture, not a
// plain white image) until its element says otherwise.
void RowImage(Engine::GameObject& row, std::string_view name)
{
    if (auto* image = RowControl<C::BasicImageUIControl>(row, name, name))
        TakeOverCombatImage(*image);
}

// A picture control on the panel's node that draws as the document authored it until its element says otherwise.
void AddImage(const PopupDocument& panel, std::string_view path, std::string_view controllerId,
              std::string_view element)
{
    if (auto* image = panel.Add<C::BasicImageUIControl>(path, controllerId, element))
        TakeOverCombatImage(*image);
}

std::shared_ptr<const Engine::ObjectTemplate> RowTemplate(Engine::Runtime& runtime, std::string_view key,
                                                          std::function<void(Engine::GameObject&)> bind)
{
    std::string error;
    auto row = Engine::LayoutContent::Bound(runtime, key, std::move(bind), &error);
    if (row == nullptr)
        Log().Error("{0}: the list shows no rows", error);
    return row;
}

// A list without scrolling on the node, its rows made from the template and named by the prefix.
void List(const PopupDocument& panel, std::string_view path, std::string_view controllerId, std::string_view element,
          std::string_view prefix, std::shared_ptr<const Engine::ObjectTemplate> row)
{
    if (auto* list = panel.Add<C::NonScrollingListUIControl>(path, controllerId, element))
    {
        list->SetSubControllerPrefix(std::string(prefix));
        list->SetContent(list->Owner().GetComponent<Engine::RectTransform>(), nullptr);
        list->SetLayoutItem(std::move(row));
    }
}

// One enemy card of the overview, the whole card its click area.
std::shared_ptr<const Engine::ObjectTemplate> EnemyCard(Engine::Runtime& runtime)
{
    return RowTemplate(
        runtime, kEnemyCardDocument,
        [](Engine::GameObject& row)
        {
            for (const char* image : {"img_portrait", "img_faction", "img_shield_fill", "img_health_fill", "img_x"})
                RowImage(row, image);
            RowControl<C::BasicTextUIControl>(row, "txt_level", "txt_level");
            RowControl<C::BasicButtonUIControl>(row, ".", "btn_clickarea");
        });
}

// One wave's page: a row of enemy cards. The page's list is the page's own element, named after the controller.
std::shared_ptr<const Engine::ObjectTemplate> WavePage(Engine::Runtime& runtime)
{
    auto card = EnemyCard(runtime);
    return RowTemplate(runtime, kWavePageDocument,
                       [card](Engine::GameObject& row)
                       {
                           auto* list = RowControl<C::NonScrollingListUIControl>(
                               row, "enemy_characters", std::string(kEnemyOverview) + ".enemy_characters");
                           if (list == nullptr)
                               return;
                           list->SetSubControllerPrefix("character_subcontroller_");
                           list->SetContent(list->Owner().GetComponent<Engine::RectTransform>(), nullptr);
                           list->SetLayoutItem(card);
                       });
}

// One wave pip: its square takes the pip's colour (lit: white) round a dim dot that marks every wave.
std::shared_ptr<const Engine::ObjectTemplate> WavePip(Engine::Runtime& runtime)
{
    return RowTemplate(runtime, kWavePipDocument, [](Engine::GameObject& row) { RowImage(row, "pip"); });
}

// One item of the slot picker's list: the loadout item document with its elements named within the row.
std::shared_ptr<const Engine::ObjectTemplate> PickerItem(Engine::Runtime& runtime)
{
    return RowTemplate(
        runtime, CombatCharacterSelectView::kItemDocument,
        [](Engine::GameObject& row)
        {
            RowControl<C::RectUIControl>(row, "parent_rect", "parent_rect");
            RowControl<C::BasicButtonUIControl>(row, "btn_loadout_press", "btn_loadout_press");
            // The portrait keeps its shape on the plate of a narrow item.
            if (auto* icon = RowControl<C::BasicImageUIControl>(row, "img_loadout_icon", "img_loadout_icon"))
                icon->SetPreserveAspect(true);
            for (const char* text :
                 {"txt_loadout_name", "txt_loadout_expanded_name", "txt_loadout_expanded_desc",
                  "txt_loadout_value_type", "txt_loadout_tier", "txt_loadout_daily_limit", "txt_unset"})
                RowControl<C::BasicTextUIControl>(row, text, text);
            for (const char* rect : {"dailylimits_parent", "rect_highlight_border", "rect_loadout_badge", "rect_unset"})
                RowControl<C::RectUIControl>(row, rect, rect);
        });
}

void BindEnemyOverview(Engine::Runtime& runtime, Engine::GameObject& root)
{
    const PopupDocument panel(root, "ui/combat/EnemyOverviewPanel.layout");
    panel.Add<C::RectUIControl>("rect_list", kEnemyOverview, "rect_list");
    panel.Add<C::RectUIControl>("rect_list/single_parent", kEnemyOverview, "single_parent");
    panel.Add<C::RectUIControl>("rect_list/multiple_parent", kEnemyOverview, "multiple_parent");
    List(panel, "rect_list/single_parent/enemy_characters", kEnemyOverview, "onewave.enemy_characters",
         "character_subcontroller_", EnemyCard(runtime));
    List(panel, "rect_list/multiple_parent/enemy_waves", kEnemyOverview, "enemy_waves", "wave_subcontroller_",
         WavePage(runtime));
    AddImage(panel, "background", kEnemyOverview, "background");
    panel.Add<C::RectUIControl>("rect_character_info", kEnemyOverview, "rect_character_info");
    panel.Add<C::RectUIControl>("rect_character_info/rect_faction", kEnemyOverview, "rect_faction");
    AddImage(panel, "rect_character_info/rect_faction/faction_preview/img_faction", kEnemyOverview,
             "faction_preview.img_faction");
    panel.AddButton("rect_character_info/btn_back", kEnemyOverview, "btn_back");
    // The tapped enemy's preview: its card's parts, its name and its two faction bonus badges.
    for (const auto& [path, id] : std::initializer_list<std::pair<const char*, const char*>>{
             {"rect_character_info/preview/Portrait/img_portrait", "preview.img_portrait"},
             {"rect_character_info/preview/Portrait/img_faction", "preview.img_faction"},
             {"rect_character_info/preview/Portrait/img_x", "preview.img_x"},
             {"rect_character_info/preview/ShieldBar/img_shield_fill", "preview.img_shield_fill"},
             {"rect_character_info/preview/HealthBar/img_health_fill", "preview.img_health_fill"}})
        AddImage(panel, path, kEnemyOverview, id);
    panel.Add<C::BasicTextUIControl>("rect_character_info/preview/txt_level", kEnemyOverview, "preview.txt_level");
    panel.Add<C::BasicTextUIControl>("rect_character_info/txt_name", kEnemyOverview, "preview.txt_name");
    for (const std::string badge : {"faction1", "faction2"})
    {
        const std::string node = "rect_character_info/rect_faction/" + badge + "/rect_faction_bonus_parent";
        const std::string id = "preview." + badge + ".";
        panel.Add<C::RectUIControl>(node, kEnemyOverview, id + "rect_faction_bonus_parent");
        AddImage(panel, node + "/img_faction_bonus_portrait", kEnemyOverview, id + "img_faction_bonus_portrait");
        panel.Add<C::BasicTextUIControl>(node + "/txt_faction_bonus_name", kEnemyOverview,
                                         id + "txt_faction_bonus_name");
    }
    // A fight of several waves shows one pip per wave, the current one lit.
    List(panel, "wave_pips_counter", kEnemyOverview, "wave_pips_counter", "pip_", WavePip(runtime));
}

void BindDifficulty(Engine::Runtime&, Engine::GameObject& root)
{
    const PopupDocument panel(root, "ui/combat/DifficultyPanel.layout");
    for (const char* grade : {"difficulty_veryeasy", "difficulty_easy", "difficulty_medium", "difficulty_challenging",
                              "difficulty_extrachallenging"})
        panel.Add<C::RectUIControl>(grade, kDifficulty, grade);
}

void BindRecommendations(Engine::Runtime&, Engine::GameObject& root)
{
    const PopupDocument panel(root, "ui/combat/RecommendationPanel.layout");
    panel.AddButton("recommended_btn", kRecommendations, "recommended_btn");
    // The switch's mark: the animator's bool "On" shows it, its clearing hides it.
    Engine::GameObject* node = panel.Node("recommended_btn/recommended_animator");
    Engine::GameObject* mark = panel.Node("recommended_btn/recommended_animator/on_mark");
    if (node == nullptr || mark == nullptr)
        return;
    auto& animator = node->AddComponent<Engine::Animator>();
    animator.AddParameter(Combat::Presentation::CombatLoadoutRecommendationsScreenController::recommendedOnParam,
                          Engine::AnimatorParameterType::Bool);
    const int on = Engine::Animator::StringToHash(
        Combat::Presentation::CombatLoadoutRecommendationsScreenController::recommendedOnParam);
    // The first state added is the one the animator starts in.
    const int offState = animator.AddState("Off", kSwitchSeconds, false);
    const int onState = animator.AddState("On", kSwitchSeconds, false);
    animator.AddTransition(offState, onState, {{on, Engine::AnimatorConditionMode::If, 0}});
    animator.AddTransition(onState, offState, {{on, Engine::AnimatorConditionMode::IfNot, 0}});
    animator.AddBehaviour(onState, std::make_shared<ActiveOnEnter>(*mark, true));
    animator.AddBehaviour(offState, std::make_shared<ActiveOnEnter>(*mark, false));
    mark->SetActive(false);
    // The screen's scene runs no animation step of its own.
    node->AddComponent<AnimatorsStep>();
    node->AddComponent<C::AnimatorUIControl>().SetId(
        PopupDocument::ElementId(kRecommendations, "recommended_animator"));
}

void BindSlotPicker(Engine::Runtime& runtime, Engine::GameObject& root)
{
    const PopupDocument panel(root, "ui/combat/SlotPickerPanel.layout");
    const std::string parent = "rect_parent";
    const std::string body = parent + "/Panel";
    panel.Add<C::RectUIControl>(parent, kPicker, "rect_parent");
    panel.Add<C::BasicTextUIControl>(body + "/header_txt", kPicker, "header_txt");
    if (auto* slot = panel.Node(body + "/set_slot"))
        (void)CombatCharacterSelectView::BindLoadoutItem(runtime, *slot, kPicker, "set_slot");
    for (const char* faction : {"selected_faction_1", "selected_faction_2"})
    {
        const std::string path = body + "/Factions/" + faction + "/rect_faction_bonus_parent";
        const std::string element = std::string(faction) + ".";
        panel.Add<C::RectUIControl>(path, kPicker, element + "rect_faction_bonus_parent");
        panel.Add<C::BasicImageUIControl>(path + "/img_faction_bonus_portrait", kPicker,
                                          element + "img_faction_bonus_portrait");
        panel.Add<C::BasicTextUIControl>(path + "/txt_faction_bonus_name", kPicker, element + "txt_faction_bonus_name");
    }
    panel.Add<C::BasicTextInputUIControl>(body + "/input_search", kPicker, "input_search");
    List(panel, body + "/loadout_selection", kPicker, "loadout_selection", "selection_", PickerItem(runtime));
    panel.AddButton(body + "/change_loadout_back", kPicker, "change_loadout_back");
    panel.Add<C::RectUIControl>(body + "/confirm_slot_rect", kPicker, "confirm_slot_rect");
    panel.AddButton(body + "/confirm_slot_rect/confirm_slot", kPicker, "confirm_slot");
    panel.Add<C::RectUIControl>(body + "/confirm_slot_rect/confirm_slot_disabled_rect", kPicker,
                                "confirm_slot_disabled_rect");
}

// One row per panel of the loadout controllers, each into its placeholder of the template.
constexpr std::array kPanels{
    CharacterSelectPanel{"EnemyOverviewPanel", "ui/combat/EnemyOverviewPanel.layout", &BindEnemyOverview},
    CharacterSelectPanel{"DifficultyPanel", "ui/combat/DifficultyPanel.layout", &BindDifficulty},
    CharacterSelectPanel{"RecommendationPanel", "ui/combat/RecommendationPanel.layout", &BindRecommendations},
    CharacterSelectPanel{"SlotPickerPanel", "ui/combat/SlotPickerPanel.layout", &BindSlotPicker},
};

} // namespace

std::span<const CharacterSelectPanel> CombatLoadoutPanels()
{
    return kPanels;
}

} // namespace Ruvadi::App
