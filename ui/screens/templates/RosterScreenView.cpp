/*
 * Binds the roster screen's view controls to a document that is already built, and returns that
 * same document. Build adds the header and tab controls, then the allies page with its sort panel
 * and hero grid, and last has RosterGearTabView fill the gear page. The grid makes its rows and
 * cells later from object templates, whose lambdas hold the loaded documents by shared pointer.
 * Tab clicks reach the tab view through a weak reference, and a part whose node or document is
 * absent is skipped while the rest is still bound.
 */
#include "ui/screens/templates/RosterScreenView.h"

#include "core/LogGroup.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/controls/BasicButtonUIControl.h"
#include "ui/controls/BasicTextInputUIControl.h"
#include "ui/controls/BasicTextUIControl.h"
#include "ui/controls/GridListUIControl.h"
#include "ui/controls/RectUIControl.h"
#include "ui/controls/TabView.h"
#include "ui/framework/controls/ButtonInGroup.h"
#include "ui/framework/controls/RosterFilterButtonGroup.h"
#include "ui/screens/RosterScreenController.h"
#include "ui/screens/templates/PopupTemplates.h"
#include "ui/screens/templates/RosterGearTabView.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::UI::Screens
{
namespace
{

constexpr const char* kId = RosterScreenController::CONTROLLER_ID;

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.roster_screen_view", Core::LogLevel::Error);
    return s_log;
}

// Used for both the row and the cell document, hence the one message for either failure; the
// caller gets null and decides what to leave out.
std::shared_ptr<const Engine::ObjectTemplate> LoadDocument(Engine::Runtime& runtime, const char* key)
{
    std::string error;
    std::shared_ptr<const Engine::ObjectTemplate> document = Engine::LayoutContent::Load(runtime, key, &error);
    if (document == nullptr)
        Log().Error("{0}: the hero grid shows no heroes", error);
    return document;
}

// A hero cell: its document with the controls named by element only; the grid gives them the entry's ids.
std::shared_ptr<const Engine::ObjectTemplate> EntryTemplate(Engine::Runtime& runtime)
{
    auto document = LoadDocument(runtime, RosterScreenView::kEntryDocument);
    if (document == nullptr)
        return nullptr;
    // The lambda runs once for each cell made, long after this function has returned, so it holds
    // the document by value.
    return std::make_shared<Engine::ObjectTemplate>(
        "RosterEntry",
        [document](Engine::Runtime& engine) -> Engine::GameObject&
        {
            Engine::GameObject& cell = document->Instantiate(engine);
            const PopupDocument cellDocument(cell, RosterScreenView::kEntryDocument);
            // The empty controller id and element passed to Add below are placeholders: the bare
            // element name is set afterwards through SetId. The null check lets a cell without one
            // of these nodes keep its other controls.
            const auto named = [](auto* control, const char* element)
            {
                if (control != nullptr)
                    control->SetId(element);
            };
            // The cell's root carries two controls, this rect and the button, so they are added to
            // the object directly and not looked up by path.
            named(&cell.AddComponent<Controls::RectUIControl>(), "rect_parent");
            auto& button = cell.AddComponent<Controls::BasicButtonUIControl>();
            // The root's own image is the button's target graphic; the button is added by hand
            // here, so this has to be set by hand too.
            button.SetTargetGraphic(cell.GetComponent<Engine::Image>());
            named(&button, "btn_click_area");
            named(cellDocument.Add<Controls::RectUIControl>("Portrait/rect_locked", "", ""), "rect_locked");
            named(cellDocument.Add<Controls::RectUIControl>("Portrait/rect_slots", "", ""), "rect_slots");
            named(cellDocument.Add<Controls::RectUIControl>("Portrait/rect_badge", "", ""), "rect_badge");
            named(cellDocument.Add<Controls::RectUIControl>("rect_unlocked_info", "", ""), "rect_unlocked_info");
            named(cellDocument.Add<Controls::BasicTextUIControl>("txt_name", "", ""), "txt_name");
            named(cellDocument.Add<Controls::BasicTextUIControl>("rect_unlocked_info/txt_level", "", ""), "txt_level");
            return cell;
        });
}

void BindGrid(const PopupDocument& screen, Engine::Runtime& runtime)
{
    const std::string path = std::string(RosterScreenView::kAlliesPage) + "/roster_rect_list/roster_character_list";
    auto* grid = screen.Add<Controls::GridListUIControl>(path, kId, RosterScreenController::kListId);
    // Without the list node neither the row nor the cell document is loaded.
    if (grid == nullptr)
        return;
    grid->SetHorizontal(false);
    grid->SetVertical(true);
    // Both paths are relative to the list's node, and the content lies inside the viewport.
    grid->SetViewport(Engine::LayoutPaths::Find<Engine::RectTransform>(grid->Owner(), "Viewport"));
    grid->SetContent(Engine::LayoutPaths::Find<Engine::RectTransform>(grid->Owner(), "Viewport/Content"));
    grid->SetSubControllerPrefix("character_subcontroller_");
    // One row object holds every cell: its grid group wraps them three across, and hidden entries close up.
    grid->SetMaxColumns(0);
    grid->SetMaxRows(1);
    // The row prefab is set only when its document loads. The lambda keeps that document alive for
    // rows made after BindGrid has returned.
    if (auto row = LoadDocument(runtime, RosterScreenView::kRowDocument))
        grid->SetRowPrefab(
            std::make_shared<Engine::ObjectTemplate>("RosterGridRow",
                                                     [row](Engine::Runtime& engine) -> Engine::GameObject&
                                                     {
                                                         // A built document's root keeps the pose it is put at; the row
                                                         // spans the grid's width from its top.
                                                         Engine::GameObject& object = row->Instantiate(engine);
                                                         // Both anchors lie on the parent's top edge, from x
                                                         // = 0 to x = 1, so a width delta of 0 gives exactly
                                                         // the parent's width. The height delta is read back
                                                         // from the document: a row authored 240 high stays
                                                         // 240 high. The pivot at y = 1 makes it hang down
                                                         // from that edge.
                                                         if (auto* rect = object.GetComponent<Engine::RectTransform>())
                                                         {
                                                             (void)rect->SetAnchorMin({0.0F, 1.0F});
                                                             (void)rect->SetAnchorMax({1.0F, 1.0F});
                                                             (void)rect->SetPivot({0.5F, 1.0F});
                                                             (void)rect->SetSizeDelta({0.0F, rect->SizeDelta().y});
                                                         }
                                                         return object;
                                                     }));
    grid->SetPrefab(EntryTemplate(runtime));
}

void BindSortPanel(const PopupDocument& screen)
{
    const std::string panel = std::string(RosterScreenView::kAlliesPage) + "/roster_sub_filter";
    const std::string sub = RosterScreenController::kFilterId;
    screen.Add<Controls::RectUIControl>(panel, kId, sub + ".rect_filter");
    // Each sort button: its highlight shows while it is the chosen sort, and its label takes the chosen sort's
    // text material.
    std::vector<std::shared_ptr<Framework::ButtonInGroup>> entries;
    // The group knows a sort by its position in entries, so the order of kSortButtons matters:
    // with all four nodes present, "btn_filter_unlocked" is 0 and "btn_filter_upgrades" is 3.
    // Reordering the array changes which sort an index stands for.
    for (const char* name : RosterScreenView::kSortButtons)
    {
        auto* control = screen.AddButton(panel + "/" + name, kId, sub + "." + name);
        if (control == nullptr)
            continue;
        Framework::ButtonInGroupParts parts;
        // The group gets weak references, so it does not keep the button, highlight or label
        // alive; the document's objects own them.
        parts.Buttons.push_back(Engine::MakeWeakRef(control->Owner().GetComponent<Engine::Button>()));
        parts.Images.push_back(Engine::MakeWeakRef(
            Engine::LayoutPaths::Find<Engine::Image>(control->Owner(), RosterScreenView::kSortHighlight)));
        parts.Texts.push_back(Engine::MakeWeakRef(Engine::LayoutPaths::Find<Engine::Text>(control->Owner(), "Label")));
        entries.push_back(std::make_shared<Framework::ButtonInGroup>(std::move(parts)));
    }
    // The group sits on the panel's node, next to the rect control added above.
    if (Engine::GameObject* node = screen.Node(panel))
    {
        auto& group = node->AddComponent<Framework::RosterFilterButtonGroup>(
            std::make_shared<Engine::Material>(RosterScreenView::kSortTextMaterial),
            std::make_shared<Engine::Material>(RosterScreenView::kChosenSortTextMaterial));
        group.SetInitButtons(std::move(entries));
        // Positions in entries start at 0, so -1 matches none of the buttons: no sort is
        // preselected here.
        group.SetDefaultIndex(-1);
        // The group is added straight to the node and not through the document's Add, so its full
        // id has to be composed here.
        group.SetId(PopupDocument::ElementId(kId, sub + ".btngroup_filter"));
    }
}

void BindTabs(const PopupDocument& screen)
{
    Engine::GameObject* pages = screen.Node(RosterScreenView::kPages);
    // Returning here also leaves the two tab buttons unbound, since they are added further down by
    // turnTo.
    if (pages == nullptr)
        return;
    auto& tabs = pages->AddComponent<Controls::TabView>();
    tabs.SetViewport(Engine::LayoutPaths::Find<Engine::RectTransform>(*pages, "Viewport"));
    tabs.SetContent(Engine::LayoutPaths::Find<Engine::RectTransform>(*pages, "Viewport/Content"));
    // A swipe would turn the page without a click on a tab button, and the lit tab would no longer
    // fit the page.
    tabs.SetSwipingEnabled(false);
    tabs.SetStartTabIndex(0);
    // The outer lambda may capture by reference because it is only called inside this function.
    // The click listener outlives it, so it copies the page number and holds the tab view weakly;
    // a click after the view is gone does nothing.
    const auto turnTo = [&screen, &tabs](const char* button, int page)
    {
        if (auto* control = screen.AddButton(std::string("Content/Tabs/") + button, kId, button))
            if (auto* engineButton = control->Owner().GetComponent<Engine::Button>())
                engineButton->OnClick().AddListener(
                    [view = Engine::MakeWeakRef(&tabs), page]
                    {
                        if (auto* live = view.Get())
                            live->SetSelectedTabIndex(page);
                    });
    };
    // The numbers are page indexes in the tab view: 0 is the allies page, the same as the start
    // index above, and 1 is the gear page.
    turnTo("roster_allies_tab_btn", 0);
    turnTo("roster_gear_tab_btn", 1);
}

} // namespace

Engine::GameObject* RosterScreenView::Build(Engine::Runtime& runtime, Engine::GameObject& document)
{
    const PopupDocument screen(document, kDocument);
    screen.AddButton("back_button", kId, "back_button");
    // The enabled and disabled faces are children of their tab button, so their paths run through
    // it, while their ids are the bare names under kId.
    for (const char* rect : {"roster_tab_allies_enabled_rect", "roster_tab_allies_disabled_rect"})
        screen.Add<Controls::RectUIControl>(std::string("Content/Tabs/roster_allies_tab_btn/") + rect, kId, rect);
    for (const char* rect : {"roster_gear_tab_enabled_rect", "roster_gear_tab_disabled_rect"})
        screen.Add<Controls::RectUIControl>(std::string("Content/Tabs/roster_gear_tab_btn/") + rect, kId, rect);
    BindTabs(screen);

    const std::string allies = kAlliesPage;
    const std::string header = allies + "/roster_allies_rect_header";
    screen.Add<Controls::RectUIControl>(header, kId, "roster_allies_rect_header");
    screen.Add<Controls::BasicTextInputUIControl>(header + "/roster_input_search", kId, "roster_input_search");
    screen.AddButton(header + "/roster_btn_filter", kId, "roster_btn_filter");
    screen.Add<Controls::RectUIControl>(allies + "/roster_rect_list", kId, "roster_rect_list");
    BindSortPanel(screen);
    BindGrid(screen, runtime);
    screen.Add<Controls::RectUIControl>(std::string(kGearPage) + "/roster_gear_rect_header", kId,
                                        "roster_gear_rect_header");
    // The gear tab goes in only when its page exists. The result of its Build is not used: if the
    // tab's document does not load, the roster screen is still returned with its other controls.
    if (Engine::GameObject* page =
            Engine::LayoutPaths::FindObject(document, std::string(kGearPage) + "/" + kGearTabPage))
        RosterGearTabView::Build(runtime, *page);
    return &document;
}

} // namespace Ruvadi::UI::Screens
