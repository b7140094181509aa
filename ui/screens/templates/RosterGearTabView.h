#pragma once
// The roster's gear tab as the roster screen shows it: the tab's document (ui/scenes/RosterGearTab.layout) built
// into the roster's gear page, with the view controls of every element of "RosterGearTab_Controller": the three tab
// buttons with their lit and unlit faces, one section per tab (its header and its list of gear tiles, shown while
// its tab is lit) in a view that scrolls under the buttons, the veil, the craft popup
// ("AvatarCollectablePopup_Controller.*") and the gear stats popup ("GearStatsPopup_Controller.*"). Each list builds
// one tile document (ui/scenes/RosterGearTabEntry.layout) per entry, whose controls take the entries' ids
// ("craftable_list.list_sub0.btn"). A damaged document is logged and leaves the page empty. Main thread only.
//
//     Engine::GameObject* tab = RosterGearTabView::Build(runtime, *page);   // page: "roster_gear_tab_page"

#include "avatar/ui/AvatarCollectableCardView.h"

namespace Ruvadi::Engine
{
class GameObject;
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::UI::Screens
{

class RosterGearTabView
{
public:
    static constexpr const char* kDocument = "ui/scenes/RosterGearTab.layout";
    // The gear tile: the avatar item card's row.
    static constexpr const char* kEntryDocument = Avatar::UI::AvatarCollectableCardView::kDocument;
    // The roster screen's empty page that receives the tab.
    static constexpr const char* kPage = "roster_gear_tab_page";

    // The tab's root under the page, or null (logged) when a document does not load.
    static Engine::GameObject* Build(Engine::Runtime& runtime, Engine::GameObject& page);
};

} // namespace Ruvadi::UI::Screens
