#pragma once
// One row of the friends list: an incoming invite (its request part with accept and decline, the header shown, the
// remove button hidden) or a friend (the request part and header hidden, the remove button shown). Row n's elements
// are "friends_list.friend_sub_N.<element>" of the controller "Friends_List_Controller", so the list control binds
// them by prefix. The remove button opens the row's own confirmation prompt headed by the row's code name, whose
// confirm removes exactly this row's account. Main thread only.
//
//     auto row = std::make_shared<FriendSubController>(FriendSubController::Prefix(0), invite, friends);
//     rows.push_back(row);   // then the list gets the rows

#include "social/friends/FriendsListRows.h"
#include "social/friends/IFriendsManager.h"
#include "ui/framework/api/ISubController.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace Ruvadi::UI::Framework
{
class ButtonElement;
class ImageElement;
class RectElement;
class TextElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::UI::Screens
{
class RemoveFriendConfirmationPrompt;
}

namespace Ruvadi::Social::Friends
{

class FriendSubController final : public UI::Framework::ISubController
{
public:
    static constexpr const char* kRowPrefix = "friends_list.friend_sub_";

    // The prefix of row n, counting from 0: "friends_list.friend_sub_N".
    [[nodiscard]] static std::string Prefix(std::size_t n);

    // The manager is borrowed: it outlives the screens (both live for the run).
    FriendSubController(std::string prefix, const FriendRow& row, IFriendsManager& friends);
    ~FriendSubController() override;
    FriendSubController(const FriendSubController&) = delete;
    FriendSubController& operator=(const FriendSubController&) = delete;

    // Rows hold nothing to release.
    void Dispose() override {}
    // Rows are addressed by their elements' ids: the id stays empty.
    [[nodiscard]] const std::string& Id() const override { return m_id; }

    [[nodiscard]] bool IsInvite() const { return m_invite; }
    [[nodiscard]] const std::string& AccountId() const { return _playerAccountCvxId; }
    [[nodiscard]] const std::string& CodeName() const { return _playerCodeName; }
    [[nodiscard]] UI::Framework::TextElement& NameText() const { return *_playerNameText; }
    [[nodiscard]] UI::Framework::TextElement& HeaderText() const { return *_nameHeaderText; }
    [[nodiscard]] UI::Framework::RectElement& RequestRect() const { return *_friendRequestRect; }
    [[nodiscard]] UI::Framework::ButtonElement& RemoveButton() const { return *_removeFriendButton; }
    // On every row (the document's request part holds them); on a friend's row they do nothing.
    [[nodiscard]] UI::Framework::ButtonElement& AcceptButton() const { return *_acceptFriendBtn; }
    [[nodiscard]] UI::Framework::ButtonElement& DeclineButton() const { return *_declineFriendBtn; }
    [[nodiscard]] const std::shared_ptr<UI::Screens::RemoveFriendConfirmationPrompt>& RemovePrompt() const
    {
        return _removeFriendPrompt;
    }

private:
    void OpenRemovePrompt();

    std::string m_id;
    bool m_invite = false;
    std::shared_ptr<UI::Framework::TextElement> _playerNameText;
    std::shared_ptr<UI::Framework::ImageElement> _playerPortraitImage;
    std::shared_ptr<UI::Framework::ButtonElement> _removeFriendButton;
    std::shared_ptr<UI::Framework::RectElement> _friendRequestRect;
    std::shared_ptr<UI::Framework::TextElement> _nameHeaderText;
    std::shared_ptr<UI::Framework::ButtonElement> _acceptFriendBtn;
    std::shared_ptr<UI::Framework::ButtonElement> _declineFriendBtn;
    std::string _playerAccountCvxId;
    std::string _playerCodeName;
    std::shared_ptr<UI::Screens::RemoveFriendConfirmationPrompt> _removeFriendPrompt;
};

} // namespace Ruvadi::Social::Friends
