/*
 * Attaches the combat character select's UI controls to the nodes of its document and gives them
 * the ids that the screen's controllers use. Build wraps the document in a PopupDocument and runs
 * the binders for the start-combat part, the fly-in, the loadout overview and the avatar, then
 * fills the placeholders of the extra loadout panels. Nodes are found by slash-separated paths, so
 * these paths and the document's node names must change together. BindLoadoutItem builds one item
 * document inside a slot node and puts the slot's name in front of its element ids.
 */
#include "standin/CombatCharacterSelectView.h"

#include "boot/BuiltInScenes.h"
#include "combat/presentation/ui/OathboundCharacterSelectTween.h"
#include "combat/presentation/ui/StartCombatScreenController.h"
#include "core/LogGroup.h"
#include "economy/store/CostView.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/RectTransform.h"
#include "ui/controls/BasicButtonUIControl.h"
#include "ui/controls/BasicImageUIControl.h"
#include "ui/controls/BasicTextUIControl.h"
#include "ui/controls/ModelStandInUIControl.h"
#include "ui/controls/NonScrollingListUIControl.h"
#include "ui/controls/RectUIControl.h"
#include "ui/controls/tweens/SeriesTweensUIControl.h"
#include "ui/framework/text/TextRider.h"
#include "ui/screens/templates/PopupTemplates.h"

#include <memory>
#include <string>

namespace Ruvadi::App
{
namespace
{

namespace C = UI::Controls;
using UI::Screens::PopupDocument;

// First half of an element's identity: Add, AddButton and ElementId take one of these names along
// with the element's own. Three controllers share the one document, so this name decides whose
// control a node becomes.
constexpr const char* kStartCombat = "Start_Combat_Screen_Controller";
constexpr const char* kViewLoadout = "Combat_View_Loadout_Controller";
constexpr const char* kPlayerAvatar = "Player_Avatar_Screen_Controller";
// The hero cards' fly-in: how far below their place they start (canvas units), the wait before they move and how
// long the outer ones take, in game seconds (the centre one a little less).
constexpr float kFlyInDrop = 40.0f;
constexpr float kFlyInWait = 0.15f;
constexpr float kFlyInSeconds = 0.35f;

// The log group is created on the first call and reused afterwards, so nothing depends on the
// order in which static objects of different source files are initialised.
const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log =
        Core::LogGroup::Create("ui.combat_character_select_view", Core::LogLevel::Error);
    return s_log;
}

// Joins two path parts with one slash and checks neither: "Content" and "Header" give
// "Content/Header", while an empty parent would give a path with a leading slash. The result is a
// string of its own, so it can be kept after the arguments are gone.
std::string Under(std::string_view parent, std::string_view path)
{
    std::string full(parent);
    full += '/';
    full += path;
    return full;
}

// The kit list's row: one button whose element is the row's own "btn_animkit_press".
std::shared_ptr<const Engine::ObjectTemplate> AnimKitRowTemplate(Engine::Runtime& runtime)
{
    std::string error;
    auto made = Engine::LayoutContent::Bound(
        runtime, CombatCharacterSelectView::kAnimKitItemDocument,
        [](Engine::GameObject& row)
        {
            auto& button = row.AddComponent<C::BasicButtonUIControl>();
            button.SetTargetGraphic(row.GetComponent<Engine::Image>());
            // A bare id without a controller name, unlike the ids made through PopupDocument: the
            // row is a template for the kit list, which gets its own "ak_" prefix in
            // BindPlayerAvatar.
            button.SetId("btn_animkit_press");
        },
        &error);
    // A failed template is logged and returned as null; the rest of the screen is still bound.
    if (made == nullptr)
        Log().Error("{0}: the kit list shows no rows", error);
    return made;
}

// Binds the cost line, the start button with its disabled state and the back button to the
// start-combat controller. The path says where a node sits and the last argument which element it
// is; the two often end alike but are separate names.
void BindStartCombat(const PopupDocument& screen)
{
    const std::string panel = "Content/StartCombatPanel";
    const std::string cost = Under(panel, "cost_line");
    // The plates are the template's own pictures: their elements stay unbound, so no empty sprite paints them.
    screen.Add<C::BasicTextUIControl>(Under(cost, "cost_title_text"), kStartCombat, "cost_title_text");
    screen.Add<C::BasicTextUIControl>(Under(cost, "cost_override_text"), kStartCombat, "cost_override_text");
    // The price's items, the store's cost view "combat" (two slots: picture, amount, item and what is owned).
    for (const char* n : {"1", "2"})
    {
        // For n = "1" the slot is
        // "Content/StartCombatPanel/cost_line/cost_items/store_slot_cost_parent_1", and its
        // elements are "combat.store_slot_cost_parent_1", "combat.store_slot_cost_text_1" and so
        // on.
        const std::string slot = Under(Under(cost, "cost_items"), std::string("store_slot_cost_parent_") + n);
        const std::string element = std::string("combat.store_slot_cost_");
        screen.Add<C::RectUIControl>(slot, kStartCombat, element + "parent_" + n);
        screen.Add<C::BasicTextUIControl>(Under(slot, std::string("store_slot_cost_text_") + n), kStartCombat,
                                          element + "text_" + n);
        // The item's name arrives as its name key: a rider shows its text.
        const std::string name = Under(slot, std::string("store_slot_cost_name_text_") + n);
        // The rider is added only if the node exists and has none yet, so a document that already
        // carries one does not get a second.
        if (Engine::GameObject* node = screen.Node(name);
            node != nullptr && node->GetComponent<UI::Framework::Text::TextRider>() == nullptr)
            node->AddComponent<UI::Framework::Text::TextRider>();
        screen.Add<C::BasicTextUIControl>(name, kStartCombat, element + "name_text_" + n);
        // The item's picture and what the player holds of it against the price ("{owned} / {required}").
        screen.Add<C::BasicImageUIControl>(Under(slot, std::string("store_slot_cost_icon_") + n), kStartCombat,
                                           element + "icon_" + n);
        // This id is spelt out because "owned_" stands in the middle of it, where the shared
        // prefix in element cannot produce it.
        screen.Add<C::BasicTextUIControl>(Under(slot, std::string("store_slot_owned_cost_text_") + n), kStartCombat,
                                          std::string("combat.store_slot_owned_cost_text_") + n);
    }
    const std::string go = Under(panel, "start_combat_rect");
    screen.Add<C::RectUIControl>(go, kStartCombat, "start_combat_rect");
    screen.AddButton(Under(go, "start_combat"), kStartCombat, "start_combat");
    screen.Add<C::RectUIControl>(Under(go, "start_combat_disabled_rect"), kStartCombat, "start_combat_disabled_rect");
    screen.AddButton("Content/Header/back_button", kStartCombat, "back_button");
}

// The line-up's fly-in: three hero cards behind the avatar's panel, the centre one the avatar's, each rising into
// place from kFlyInDrop below after a short wait; the start-combat controller hands it the line-up's size.
void BindFlyIn(const PopupDocument& screen)
{
    // Without the line-up's root there is no fly-in, and the other binders still run.
    Engine::GameObject* root = screen.Node("Backdrop/hero_panels");
    if (root == nullptr)
        return;
    auto& flyIn = root->AddComponent<Combat::Presentation::OathboundCharacterSelectTween>();
    // A missing card gives null, so only that card's panel stays unset while the others keep
    // theirs.
    const auto panel = [&screen](const char* name) -> Engine::Transform*
    {
        Engine::GameObject* node = screen.Node(Under("Backdrop/hero_panels", name));
        return node != nullptr ? &node->GetTransform() : nullptr;
    };
    flyIn.panel1 = panel("hero_panel_1");
    flyIn.panel2 = panel("hero_panel_2");
    flyIn.panel3 = panel("hero_panel_3");
    flyIn.panel1Move = flyIn.panel2Move = flyIn.panel3Move = Engine::Vector2{0.0f, kFlyInDrop};
    flyIn.waitBeforeMove = kFlyInWait;
    flyIn.panel1MoveDuration = flyIn.panel3MoveDuration = kFlyInSeconds;
    // The centre card moves for 0.35 * 0.8 = 0.28 s. With the wait of 0.15 s it is in place after
    // 0.43 s, ahead of the outer cards at 0.5 s.
    flyIn.panel2MoveDuration = kFlyInSeconds * 0.8f;
    auto& control = root->AddComponent<C::Tweens::SeriesTweensUIControl>();
    // The control receives the tween's address, not a copy. Both are components of the same root
    // object, so the tween must stay on it for as long as the control may play it.
    control.SetTweenSequences({&flyIn});
    // The control was added directly and not through screen.Add, so its full id is put together
    // here. The element name comes from the controller's own constant, which keeps both sides in
    // step.
    control.SetId(
        PopupDocument::ElementId(kStartCombat, Combat::Presentation::StartCombatScreenController::kFlyInElement));
}

// Fills the six overview slots with item documents and binds the header, the parent rect and the
// back button. Each slot name serves twice, as the node's name under the overview and as the
// prefix of the item's ids, so renaming one changes both.
void BindViewLoadout(Engine::Runtime& runtime, const PopupDocument& screen)
{
    const std::string overview = "Content/LoadoutOverview";
    // A slot missing from the document is skipped. The result is dropped because an item that
    // fails to build leaves the other slots unaffected.
    for (const char* slot : {"ally1", "ally2", "player_ability1", "ally1_ability", "player_ability2", "ally2_ability"})
        if (auto* node = screen.Node(Under(overview, slot)))
            (void)CombatCharacterSelectView::BindLoadoutItem(runtime, *node, kViewLoadout, slot);
    screen.Add<C::BasicTextUIControl>("Content/Header/header_txt", kViewLoadout, "header_txt");
    screen.Add<C::RectUIControl>("Content/rect_parent", kViewLoadout, "rect_parent");
    screen.AddButton("Content/rect_parent/loadout_back", kViewLoadout, "loadout_back");
}

void BindPlayerAvatar(Engine::Runtime& runtime, const PopupDocument& screen)
{
    const std::string avatar = "Content/AvatarPanel";
    screen.Add<C::ModelStandInUIControl>(Under(avatar, "playeravatar_loader"), kPlayerAvatar, "playeravatar_loader");
    screen.Add<C::ModelStandInUIControl>(Under(avatar, "character_loader"), kPlayerAvatar, "character_loader");
    screen.AddButton(Under(avatar, "btn_current_animkit"), kPlayerAvatar, "btn_current_animkit");
    const std::string popup = "Content/rect_parent_popup";
    screen.Add<C::RectUIControl>(popup, kPlayerAvatar, "rect_parent_popup");
    screen.AddButton(Under(popup, "Panel/btn_popup_close"), kPlayerAvatar, "btn_popup_close");
    // The list needs more than an id, so its set-up runs only when Add returns a control.
    if (auto* list = screen.Add<C::NonScrollingListUIControl>(Under(popup, "Panel/animkit_selection"), kPlayerAvatar,
                                                              "animkit_selection"))
    {
        list->SetSubControllerPrefix("ak_");
        // The list's own rect serves as its content, so no separate content node is looked up.
        list->SetContent(list->Owner().GetComponent<Engine::RectTransform>(), nullptr);
        list->SetLayoutItem(AnimKitRowTemplate(runtime));
    }
}

// Builds each listed panel's document inside its placeholder under kContent. A panel without a
// placeholder is passed over, and the loop goes on with the next.
void BuildPanels(Engine::Runtime& runtime, const PopupDocument& screen)
{
    for (const CharacterSelectPanel& panel : CombatLoadoutPanels())
    {
        auto* placeholder = screen.Node(Under(CombatCharacterSelectView::kContent, panel.Placeholder));
        if (placeholder == nullptr)
            continue;
        auto* built = Boot::BuiltInScenes::BuildDocument(runtime, *placeholder, panel.Document);
        // Bind is optional, and it runs only on a document that was really built, so it can take a
        // reference.
        if (built != nullptr && panel.Bind != nullptr)
            panel.Bind(runtime, *built);
    }
}

} // namespace

// Builds the item document inside the given node and binds its elements to the caller's
// controller. Returns the built item, or null if the build fails, in which case nothing is bound.
Engine::GameObject* CombatCharacterSelectView::BindLoadoutItem(Engine::Runtime& runtime, Engine::GameObject& node,
                                                               std::string_view controllerId, std::string_view itemId)
{
    auto* item = Boot::BuiltInScenes::BuildDocument(runtime, node, kItemDocument);
    if (item == nullptr)
        return nullptr;
    // This wrapper starts at the item and not at the screen, so the same short paths under
    // "parent_rect" work for every slot.
    const PopupDocument document(*item, kItemDocument);
    // Puts the item's name before the element's: "ally1" and "txt_unset" give "ally1.txt_unset".
    // This keeps the ids of several items under one controller apart.
    const auto element = [itemId](std::string_view suffix)
    {
        std::string id(itemId);
        id += '.';
        id += suffix;
        return id;
    };
    const std::string parent = "parent_rect";
    document.Add<C::RectUIControl>(parent, controllerId, element("parent_rect"));
    document.AddButton(Under(parent, "btn_loadout_press"), controllerId, element("btn_loadout_press"));
    // The portrait or icon keeps its shape on the item's plate, whatever the item's width.
    if (auto* icon = document.Add<C::BasicImageUIControl>(Under(parent, "img_loadout_icon"), controllerId,
                                                          element("img_loadout_icon")))
        icon->SetPreserveAspect(true);
    for (const char* text : {"txt_loadout_name", "txt_loadout_expanded_name", "txt_loadout_expanded_desc",
                             "txt_loadout_value_type", "txt_loadout_tier"})
        document.Add<C::BasicTextUIControl>(Under(parent, text), controllerId, element(text));
    // An ability's name is a text key of the combat abilities' table: a rider resolves it.
    for (const char* keyed : {"txt_loadout_name", "txt_loadout_expanded_name"})
        if (auto* node = document.Node(Under(parent, keyed)))
            node->AddComponent<UI::Framework::Text::TextRider>();
    document.Add<C::RectUIControl>(Under(parent, "dailylimits_parent"), controllerId, element("dailylimits_parent"));
    // Ids stay flat where paths nest: the parent node appears in the path, but the id is just
    // "ally1.txt_loadout_daily_limit". The same holds for "txt_unset" below.
    document.Add<C::BasicTextUIControl>(Under(parent, "dailylimits_parent/txt_loadout_daily_limit"), controllerId,
                                        element("txt_loadout_daily_limit"));
    document.Add<C::RectUIControl>(Under(parent, "rect_highlight_border"), controllerId,
                                   element("rect_highlight_border"));
    document.Add<C::RectUIControl>(Under(parent, "rect_loadout_badge"), controllerId, element("rect_loadout_badge"));
    document.Add<C::RectUIControl>(Under(parent, "rect_unset"), controllerId, element("rect_unset"));
    document.Add<C::BasicTextUIControl>(Under(parent, "rect_unset/txt_unset"), controllerId, element("txt_unset"));
    return item;
}

// Binds the whole screen and returns the same document it was given. Meant to run once per
// document, since BindFlyIn adds its tween and control without looking for existing ones. The
// PopupDocument is a local helper; the controls themselves stay on the nodes.
Engine::GameObject* CombatCharacterSelectView::Build(Engine::Runtime& runtime, Engine::GameObject& document)
{
    const PopupDocument screen(document, kDocument);
    BindStartCombat(screen);
    BindFlyIn(screen);
    BindViewLoadout(runtime, screen);
    BindPlayerAvatar(runtime, screen);
    BuildPanels(runtime, screen);
    return &document;
}

} // namespace Ruvadi::App
