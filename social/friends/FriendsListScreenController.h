#pragma once
// The screen "friendslist": the incoming friend invites above the current friends (FriendSubController rows of the
// list "friends_list"), the friend count against the cap ("cap_txt", "N/C"), pull to refresh ("refresh_list": the
// incoming invites, then the friends) and the add-friend button ("add_friend_btn", pushes "addfriend"). Opening the
// screen asks for the invites; the rows are rebuilt from the invites and friends after every friends-list reply,
// accept, decline and remove. An accept that either friend cap blocks opens the max-friends prompt. Against a
// developer's local server it is the base controller alone. Made once by the UI framework; log group
// "ui.friends_list_screen_controller". Main thread only.
//
//     auto* list = dynamic_cast<FriendsListScreenController*>(ui.GetController("Friends_List_Controller"));
//     list->SetRebuildObserver([](const std::string& line) { Print(line); });   // friends list: [...] cap "N/C"

#include "core/ChList.h"
#include "social/friends/FriendSubController.h"
#include "social/friends/FriendsListRows.h"
#include "ui/framework/controllers/BaseController.h"
#include "ui/framework/manager/ControllerRegistrar.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::UI::Framework
{
class ButtonElement;
class ListElement;
class TextElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::Social::Friends
{

class IFriendsManager;

class FriendsListScreenController final : public UI::Framework::BaseController
{
public:
    static constexpr const char* _controllerId = "Friends_List_Controller";
    // Each rebuild's line: friends list: [invite:NAME, friend:NAME, ...] cap "N/C".
    using RebuildObserver = std::function<void(const std::string& line)>;

    FriendsListScreenController();
    ~FriendsListScreenController() override;
    FriendsListScreenController(const FriendsListScreenController&) = delete;
    FriendsListScreenController& operator=(const FriendsListScreenController&) = delete;

    void SetRebuildObserver(RebuildObserver observer) { m_rebuildObserver = std::move(observer); }

    // Against a local server the screen has no elements: every accessor below is then empty or null.
    [[nodiscard]] bool HasElements() const { return _friendContainer != nullptr; }
    // The rows of the last rebuild, in list order (invites, then friends).
    [[nodiscard]] const std::vector<std::shared_ptr<FriendSubController>>& Rows() const { return m_rows; }
    // The rows by their keys: invite rows under the inviter's player id, friend rows under the account id.
    [[nodiscard]] const std::map<std::string, std::shared_ptr<FriendSubController>>& SubControllers() const
    {
        return _subControllerMapping;
    }
    [[nodiscard]] UI::Framework::TextElement* CapText() const { return _friendCapacityText.get(); }
    [[nodiscard]] UI::Framework::ButtonElement* AddFriendButton() const { return _addFriendButton.get(); }
    [[nodiscard]] UI::Framework::ListElement* RefreshList() const { return _screenContainer.get(); }
    [[nodiscard]] UI::Framework::ListElement* FriendsList() const { return _friendContainer.get(); }

private:
    void Subscribe();
    void RebuildRows();

    IFriendsManager* m_friends = nullptr; // borrowed: the manager lives for the run
    Core::ChList _chList;
    FriendsListRows m_model; // the two ordered collections: invites and friends
    std::map<std::string, std::shared_ptr<FriendSubController>> _subControllerMapping;
    std::vector<std::shared_ptr<FriendSubController>> m_rows;
    std::shared_ptr<UI::Framework::ListElement> _friendContainer;
    std::shared_ptr<UI::Framework::ListElement> _screenContainer;
    std::shared_ptr<UI::Framework::TextElement> _friendCapacityText;
    std::shared_ptr<UI::Framework::ButtonElement> _addFriendButton;
    std::size_t _globalIndex = 0;
    RebuildObserver m_rebuildObserver;
};

// Whether the server base is a developer's local server (the friends screens are then inert).
[[nodiscard]] bool AgainstLocalServer();

inline constexpr UI::Framework::ControllerRegistrar kFriendsListScreenControllerRow =
    UI::Framework::ControllerRegistrar::Of<FriendsListScreenController>(
        "Ruvadi.UI.Friends.FriendsListScreenController");

} // namespace Ruvadi::Social::Friends
