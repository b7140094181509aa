#pragma once
// The inbox screen's template: the view controls of "InboxController" on the scene's document
// (ui/scenes/Inbox.layout):
// - the back and vault buttons;
// - the four tab buttons "inbox_tab_N_button", each with an InboxTabButton (its background, its title text and its
//   enabled rect "inbox_tab_N_enabled_rect"): a tab button shows its page "inbox_page_N" and hides the others, and
//   turns every tab to its look; the screen opens on kFirstTab;
// - each page's empty notice "inbox_no_msg_rect_N" and list (the controller's "_listIds"), one row document per row:
//   ui/scenes/InboxNewsRow.layout in the news list, ui/scenes/InboxMessageRow.layout in the others, whose controls
//   take the ids "LIST.messages_sub_N.ELEMENT";
// - the detail panel "inbox_selected_msg_rect": a scrim over the whole screen (the rows behind take no taps) holding
//   "Panel" (title, description, close and collect buttons) with its reward list "inbox_selected_msg_items_list" of
//   ui/scenes/InboxRewardRow.layout rows ("...items_list.item_N.ELEMENT");
// - the animator "inbox_animator": "Visible" false plays the hide for kHideSeconds and raises "inbox-hide" at its
//   end; "Visible" true returns to the shown state.
// A document without a node the view names goes on without that control, with one error naming the node. The
// stand-in scene "Inbox" builds it. Main thread only.

namespace Ruvadi::Engine
{
class GameObject;
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::Social::Inbox
{

class InboxScreenView
{
public:
    static constexpr const char* kDocument = "ui/scenes/Inbox.layout";
    static constexpr const char* kMessageRowDocument = "ui/scenes/InboxMessageRow.layout";
    static constexpr const char* kNewsRowDocument = "ui/scenes/InboxNewsRow.layout";
    static constexpr const char* kRewardRowDocument = "ui/scenes/InboxRewardRow.layout";
    static constexpr float kHideSeconds = 0.25f;
    // The overflow tab: what the inbox is opened for (the map's button and the vault-overflow popup).
    static constexpr int kFirstTab = 2;

    // The stand-in scene's decorating builder: binds the document that the scene has built; returns it.
    static Engine::GameObject* Build(Engine::Runtime& runtime, Engine::GameObject& document);
};

} // namespace Ruvadi::Social::Inbox
