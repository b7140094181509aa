#pragma once
// The friends screens' templates: the view controls of "Friends_List_Controller" on the scene "FriendsList"
// (ui/scenes/FriendsList.layout: title, friend count, add-friend button and the list of rows, one row document
// ui/scenes/FriendRow.layout per invite or friend, whose controls take the ids
// "friends_list.friend_sub_N.<element>") and of "Add_Friend_Controller" on the scene "AddFriend"
// (ui/scenes/AddFriend.layout: the player's code as a QR image and the camera scanner). A document without a node
// the view names goes on without that control, with one error naming the node. The stand-in scenes build them.
// Main thread only.

#include "engine/Color.h"

namespace Ruvadi::Engine
{
class GameObject;
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::Social::Friends
{

class FriendsScreensView
{
public:
    static constexpr const char* kListScene = "FriendsList";
    static constexpr const char* kListDocument = "ui/scenes/FriendsList.layout";
    static constexpr const char* kRowDocument = "ui/scenes/FriendRow.layout";
    static constexpr const char* kRefreshListPath = "Content/refresh_list";
    static constexpr const char* kRefreshIcon = "RefreshIcon";
    static constexpr float kRefreshIconSide = 96.0f;
    static constexpr Engine::Color kRefreshIconColor{0.259f, 0.522f, 0.957f, 1.0f};
    static constexpr const char* kAddScene = "AddFriend";
    static constexpr const char* kAddDocument = "ui/scenes/AddFriend.layout";
    // The label above an invite row's name, in the UI table.
    static constexpr const char* kRequestHeaderKey = "Friends.friend_request_header_txt";

    // The stand-in scenes' decorating builders: bind the document that the scene has built; return it.
    static Engine::GameObject* BuildFriendsList(Engine::Runtime& runtime, Engine::GameObject& document);
    static Engine::GameObject* BuildAddFriend(Engine::Runtime& runtime, Engine::GameObject& document);
};

} // namespace Ruvadi::Social::Friends
