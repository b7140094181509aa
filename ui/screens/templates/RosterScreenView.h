#pragma once
// The roster screen's template: the view controls of "Roster_Controller" and its sort panel and hero entries on the
// scene's document (ui/scenes/Roster.layout): the header with the back button, the allies and gear tab buttons, and
// a tab view of two pages. The allies page holds the search bar, the sort button with its panel (the roster's filter
// button group: the chosen sort's button shows its highlight and its label takes the chosen sort's text material) and
// the hero grid; the gear page holds the gear header and the empty object
// kGearTabPage, into which the gear tab's view (RosterGearTabView) builds its content. The grid builds one row
// (ui/scenes/RosterGridRow.layout, three cells across) holding a cell (ui/scenes/RosterEntry.layout) per hero entry; a
// cell's controls take the ids "roster_character_list.character_subcontroller_N.<element>". The tab buttons also turn
// the tab view to their page; swiping between the pages is off, so that the page always matches the tabs the controller
// shows. A document without a node the view names goes on without that control, with one error naming the node. Main
// thread only.

#include <array>

namespace Ruvadi::Engine
{
class GameObject;
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::UI::Screens
{

class RosterScreenView
{
public:
    static constexpr const char* kDocument = "ui/scenes/Roster.layout";
    static constexpr const char* kRowDocument = "ui/scenes/RosterGridRow.layout";
    static constexpr const char* kEntryDocument = "ui/scenes/RosterEntry.layout";
    static constexpr const char* kPages = "Pages/TabView";
    static constexpr const char* kAlliesPage = "Pages/TabView/Viewport/Content/AlliesPage";
    static constexpr const char* kGearPage = "Pages/TabView/Viewport/Content/GearPage";
    // The empty object of the gear page that the gear tab's content goes into.
    static constexpr const char* kGearTabPage = "roster_gear_tab_page";
    // The sort panel's buttons, in the order of the sorts (the filter group's indexes), and each one's highlight.
    static constexpr std::array<const char*, 4> kSortButtons = {"btn_filter_unlocked", "btn_filter_name_az",
                                                                "btn_filter_new", "btn_filter_upgrades"};
    static constexpr const char* kSortHighlight = "Chosen";
    // The sort labels' text materials: the others' and the chosen sort's.
    static constexpr const char* kSortTextMaterial = "RosterSortText";
    static constexpr const char* kChosenSortTextMaterial = "RosterSortTextChosen";

    // The stand-in scene's decorating builder: binds the document that the scene has built; returns it.
    static Engine::GameObject* Build(Engine::Runtime& runtime, Engine::GameObject& document);
};

} // namespace Ruvadi::UI::Screens
