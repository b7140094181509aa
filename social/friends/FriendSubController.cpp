#include "social/friends/FriendSubController.h"

#include "core/StaticCh.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ElementBase.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/screens/Prompts.h"
#include "ui/screens/api/PromptEvents.h"

#include <utility>

namespace Ruvadi::Social::Friends
{
namespace
{

namespace Framework = UI::Framework;
constexpr const char* kControllerId = "Friends_List_Controller";

std::shared_ptr<Framework::TextElement> Text(const std::string& prefix, const char* element)
{
    return Framework::MakeElement<Framework::TextElement>(prefix + "." + element, std::string(kControllerId));
}

std::shared_ptr<Framework::ButtonElement> Button(const std::string& prefix, const char* element,
                                                 std::function<void()> onClick)
{
    return Framework::MakeElement<Framework::ButtonElement>(prefix + "." + element, std::string(kControllerId),
                                                            std::string(), std::string(), std::move(onClick),
                                                            Framework::TextReferenceList());
}

} // namespace

std::string FriendSubController::Prefix(std::size_t n)
{
    return kRowPrefix + std::to_string(n);
}

FriendSubController::FriendSubController(std::string prefix, const FriendRow& row, IFriendsManager& friends)
    : m_invite(row.Kind == FriendRow::RowKind::Invite), _playerAccountCvxId(row.AccountId),
      _playerCodeName(row.CodeName)
{
    _playerNameText = Text(prefix, "player_name_txt");
    _playerPortraitImage = Framework::MakeElement<Framework::ImageElement>(
        prefix + ".portrait_img", std::string(kControllerId), std::string(), 1.0f);
    _removeFriendButton = Button(prefix, "remove_friend_btn", [this] { OpenRemovePrompt(); });
    _friendRequestRect = Framework::MakeElement<Framework::RectElement>(prefix + ".friend_request_rct",
                                                                        std::string(kControllerId), true);
    _nameHeaderText = Text(prefix, "player_name_header_txt");
    // The confirm names this row's account, whatever rows were built after it.
    _removeFriendPrompt = std::make_shared<UI::Screens::RemoveFriendConfirmationPrompt>(
        [&friends, account = _playerAccountCvxId] { friends.RemoveFriend(account); });

    _playerNameText->SetText(_playerCodeName, Framework::TextReferenceList());
    const bool invite = m_invite;
    _friendRequestRect->SetActive(invite, true);
    _nameHeaderText->SetActive(invite);
    _removeFriendButton->SetActive(!invite);
    // The row document holds the request part on every row, so a friend's row has the two buttons too: hidden with
    // that part, and doing nothing.
    std::function<void()> accept;
    std::function<void()> decline;
    if (invite)
    {
        accept = [&friends, account = _playerAccountCvxId]
        {
            friends.AcceptFriendInvite(account);
        };
        decline = [&friends, account = _playerAccountCvxId]
        {
            friends.DeclineFriendInvite(account);
        };
    }
    _acceptFriendBtn = Button(prefix, "accept_friend_btn", std::move(accept));
    _declineFriendBtn = Button(prefix, "decline_friend_btn", std::move(decline));
}

FriendSubController::~FriendSubController() = default;

void FriendSubController::OpenRemovePrompt()
{
    _removeFriendPrompt->HeaderLiteral = _playerCodeName;
    Core::StaticCh<UI::Screens::EvtOpenPrompt>::Send(
        UI::Screens::EvtOpenPrompt{.Data = _removeFriendPrompt, .OnPromptOpened = {}});
}

} // namespace Ruvadi::Social::Friends
