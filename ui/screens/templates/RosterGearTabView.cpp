/*
 * Builds the roster's gear tab from its layout document and attaches the view controls by node
 * path. Build loads the document, instantiates it under the given page and passes the new root to
 * Bind, which registers the controls under the roster gear tab controller's id. Paths follow the
 * nesting of the document, while element ids stay flat or carry a sub-controller prefix, so the
 * two strings of a call often differ. The three lists share one tile template, and the craft popup
 * is built from a document of its own inside the tab.
 */
#include "ui/screens/templates/RosterGearTabView.h"

#include "avatar/ui/AvatarCollectableCardView.h"
#include "avatar/ui/AvatarCollectablePopupView.h"
#include "core/LogGroup.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/RectTransform.h"
#include "ui/controls/BasicButtonUIControl.h"
#include "ui/controls/BasicImageUIControl.h"
#include "ui/controls/BasicTextUIControl.h"
#include "ui/controls/NonScrollingListUIControl.h"
#include "ui/controls/RectUIControl.h"
#include "ui/screens/RosterGearTabController.h"
#include "ui/screens/templates/PopupTemplates.h"

#include <memory>
#include <string>

namespace Ruvadi::UI::Screens
{
namespace
{

constexpr const char* kId = RosterGearTabController::CONTROLLER_ID;
// The sections scroll under the tab buttons.
constexpr const char* kSections = "sections_view/sections/";

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.roster_gear_tab_view", Core::LogLevel::Error);
    return s_log;
}

void AddList(const PopupDocument& tab, const std::string& path, const char* element,
             const std::shared_ptr<const Engine::ObjectTemplate>& entry)
{
    // A null result leaves out this list alone; the binding of the other sections goes on.
    auto* list = tab.Add<Controls::NonScrollingListUIControl>(path, kId, element);
    if (list == nullptr)
        return;
    list->SetSubControllerPrefix("list_sub");
    // The list's own node is the content, so the tiles are made directly under it.
    // ScreenBinder::List passes the node's size fitter as the second argument; here none is given.
    list->SetContent(list->Owner().GetComponent<Engine::RectTransform>(), nullptr);
    list->SetLayoutItem(entry);
}

void AddText(const PopupDocument& tab, const std::string& path, const std::string& element)
{
    tab.Add<Controls::BasicTextUIControl>(path, kId, element);
}

void Bind(const PopupDocument& tab)
{
    for (const char* key : {"craftable", "not_enough_mats", "crafted"})
    {
        // For "craftable" the path is "tabs/gear_tab_craftable_btn" and the element
        // "gear_tab_craftable_btn". The faces are children of that button, which is why their
        // paths start from it: "tabs/gear_tab_craftable_btn/gear_tab_craftable_enabled_rect".
        const std::string button = std::string("tabs/gear_tab_") + key + "_btn";
        tab.AddButton(button, kId, std::string("gear_tab_") + key + "_btn");
        for (const char* face : {"_disabled_rect", "_enabled_rect"})
        {
            const std::string element = std::string("gear_tab_") + key + face;
            tab.Add<Controls::RectUIControl>(button + "/" + element, kId, element);
        }
    }
    const std::shared_ptr<const Engine::ObjectTemplate> entry =
        Avatar::UI::AvatarCollectableCardView::Template(tab.Root().GetRuntime());
    const struct
    {
        const char* Section;
        const char* Header;
        const char* List;
    } sections[] = {
        {"gear_tab_craftable_rect", "craftable_header_rect", RosterGearTabController::CRAFTABLE_LIST_ELEMENT_ID},
        {"gear_tab_not_enough_mats_rect", "not_enough_mats_header_rect",
         RosterGearTabController::NOT_ENOUGH_MATS_ELEMENT_ID},
        {"gear_tab_crafted_rect", "crafted_header_rect", RosterGearTabController::CRAFTED_LIST_ELEMENT_ID},
    };
    for (const auto& section : sections)
    {
        // Each list sits inside its header, not beside it: the first pass binds
        // "sections_view/sections/gear_tab_craftable_rect", then its child
        // "craftable_header_rect", then the list below that. A node moved in the document needs
        // its path changed here, while its id can stay.
        const std::string path = std::string(kSections) + section.Section;
        const std::string header = path + "/" + section.Header;
        tab.Add<Controls::RectUIControl>(path, kId, section.Section);
        tab.Add<Controls::RectUIControl>(header, kId, section.Header);
        AddList(tab, header + "/" + section.List, section.List, entry);
    }
    tab.Add<Controls::RectUIControl>("gear_tab_veil_rect", kId, "gear_tab_veil_rect");

    // The craft popup's own document and view, inside the overlay node over the veil.
    if (Engine::GameObject* overlay = tab.Node("craft_overlay"))
        Avatar::UI::AvatarCollectablePopupView::Build(tab.Root().GetRuntime(), *overlay, kId,
                                                      RosterGearTabController::AVATAR_SUBCONTROLLER_ID);

    // The stats popup's nodes belong to the tab's document, but their ids carry this prefix, so
    // "popup_rect/panel/gear_img" is bound as the prefix plus ".gear_img".
    const std::string stats = RosterGearTabController::GEAR_SUBCONTROLLER_ID;
    tab.Add<Controls::RectUIControl>("popup_rect", kId, stats + ".popup_rect");
    tab.Add<Controls::BasicImageUIControl>("popup_rect/panel/gear_img", kId, stats + ".gear_img");
    tab.AddButton("popup_rect/panel/dismiss_button", kId, stats + ".dismiss_button");
    // The document numbers its stat rows from 1. For n = 2 the row is
    // "popup_rect/panel/stat_2_rect" and its texts are the children "stat_2_name", "stat_2_from"
    // and "stat_2_to".
    for (int n = 1; n <= 3; ++n)
    {
        const std::string row = "stat_" + std::to_string(n);
        const std::string path = "popup_rect/panel/" + row + "_rect";
        tab.Add<Controls::RectUIControl>(path, kId, stats + "." + row + "_rect");
        for (const char* part : {"_name", "_from", "_to"})
            AddText(tab, path + "/" + row + part, stats + "." + row + part);
    }
}

} // namespace

Engine::GameObject* RosterGearTabView::Build(Engine::Runtime& runtime, Engine::GameObject& page)
{
    std::string error;
    // The load comes before anything is made under the page, so a failure has nothing to undo.
    const auto document = Engine::LayoutContent::Load(runtime, kDocument, &error);
    if (document == nullptr)
    {
        Log().Error("{0}: the gear tab stays empty", error);
        return nullptr;
    }
    Engine::GameObject& tab = document->Instantiate(runtime, &page.GetTransform());
    Bind(PopupDocument(tab, kDocument));
    return &tab;
}

} // namespace Ruvadi::UI::Screens
