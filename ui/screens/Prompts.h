#pragma once
// The ready-made prompts: the location, GPS, speed and health-and-safety warnings, the friend limit and the friend
// invitation's answer, and the remove-friend confirmation. Each is a GenericPromptData filled by its constructor;
// send it with EvtOpenPrompt. Texts are keys of the Errors and UI tables; the warnings carry their error code as a
// number token of their title.

#include "ui/screens/api/GenericPromptData.h"
#include "ui/screens/api/HealthAndSafetyWarningPrompt.h"
#include "ui/screens/api/SpeedWarningPrompt.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Ruvadi::UI::Screens
{

// No button and no cancel button: it goes away only when the error screen closes it.
class NeedLocationServicesPrompt final : public GenericPromptData
{
public:
    static constexpr std::int32_t ERROR_CODE = 2100;
    NeedLocationServicesPrompt();
};

class BadGPSSignalPrompt final : public GenericPromptData
{
public:
    static constexpr std::int32_t ERROR_CODE = 2200;
    BadGPSSignalPrompt();
};

class MaxFriendsPrompt final : public GenericPromptData
{
public:
    enum class PromptTypeMaxFriends : std::int32_t
    {
        Host = 0,
        Inviter = 1,
        Both = 2,
    };
    static constexpr std::string_view HEADER_KEY = "UI.Prompt.max_friends_title";
    static constexpr std::string_view HOST_FULL_DESCRIPTION_KEY = "UI.Prompt.max_friends_description.host";
    static constexpr std::string_view INVITER_FULL_DESCRIPTION_KEY = "UI.Prompt.max_friends_description.inviter";
    static constexpr std::string_view BOTH_FULL_DESCRIPTION_KEY = "UI.Prompt.max_friends_description.both";

    // A type outside the three (a number off the wire) is logged and shown as Both: the prompt is opened from
    // listeners, where a throw would take the channel's other listeners down with it.
    explicit MaxFriendsPrompt(PromptTypeMaxFriends promptType);
};

class RemoveFriendConfirmationPrompt final : public GenericPromptData
{
public:
    static constexpr std::string_view DESCRIPTION_KEY = "UI.Prompt.remove_friend_description_txt";
    static constexpr std::string_view kConfirmKey = "UI.Common.confirm_txt";
    // The caller sets HeaderLiteral (the friend's code name).
    explicit RemoveFriendConfirmationPrompt(std::function<void()> onRemoveFriend);
};

// The friend-invite answer's result, numbered as the social messages number it.
enum class SendFriendInviteResult : std::int32_t
{
    UNSET = 0,
    SUCCESS = 1,
    ERROR_UNKNOWN = 2,
    ERROR_ALREADY_A_FRIEND = 3,
    ERROR_PLAYER_DOES_NOT_EXIST_DELETED = 4,
    ERROR_PLAYER_INBOX_FULL = 5,
    ERROR_PLAYER_OUTBOX_FULL = 6,
    ERROR_SENDER_HAS_MAX_FRIENDS = 7,
    ERROR_INVITE_ALREADY_SENT = 8,
    ERROR_CANNOT_SEND_INVITES_TO_YOURSELF = 9,
    ERROR_INVITE_ALREADY_RECEIVED = 10,
    ERROR_RECEIVER_HAS_MAX_FRIENDS = 11,
};

class SendFriendRequestPrompt final : public GenericPromptData
{
public:
    static constexpr std::string_view HEADER_SUCCESS_KEY = "UI.Prompt.send_friend_invite_title_txt.success";
    static constexpr std::string_view DESCRIPTION_SUCCESS_KEY = "UI.Prompt.send_friend_invite_description_txt.success";
    static constexpr std::string_view HEADER_FAILURE_KEY = "UI.Prompt.send_friend_invite_title_txt.failure";
    static constexpr std::string_view DESCRIPTION_FAILURE_ERROR_UNKNOWN_KEY =
        "UI.Prompt.send_friend_invite_description_txt.failure.error_unknown";
    static constexpr std::string_view DESCRIPTION_FAILURE_ALREADY_FRIEND_KEY =
        "UI.Prompt.send_friend_invite_description_txt.failure.already_friend";
    static constexpr std::string_view DESCRIPTION_FAILURE_PLAYER_DELETED_KEY =
        "UI.Prompt.send_friend_invite_description_txt.failure.player_deleted";
    static constexpr std::string_view DESCRIPTION_FAILURE_INBOX_FULL_KEY =
        "UI.Prompt.send_friend_invite_description_txt.failure.inbox_full";
    static constexpr std::string_view DESCRIPTION_FAILURE_OUTBOX_FULL_KEY =
        "UI.Prompt.send_friend_invite_description_txt.failure.outbox_full";
    static constexpr std::string_view DESCRIPTION_FAILURE_INVITE_ALREADY_SENT_KEY =
        "UI.Prompt.send_friend_invite_description_txt.failure.invite_already_sent";
    static constexpr std::string_view DESCRIPTION_FAILURE_SENT_YOURSELF_KEY =
        "UI.Prompt.send_friend_invite_description_txt.failure.sent_yourself";
    static constexpr std::string_view DESCRIPTION_FAILURE_INVITE_RECEIVED_KEY =
        "UI.Prompt.send_friend_invite_description_txt.failure.invite_received";
    static constexpr std::string_view DESCRIPTION_FAILURE_RECEIVER_MAX_FRIENDS_KEY =
        "UI.Prompt.send_friend_invite_description_txt.failure.receiver_max_friends";
    static constexpr std::string_view DESCRIPTION_FAILURE_SENDER_MAX_FRIENDS_KEY =
        "UI.Prompt.send_friend_invite_description_txt.failure.sender_max_friends";

    // A result this client does not know (a newer server's) reads as the unknown error.
    SendFriendRequestPrompt(const std::string& inviteePlayerCodeName, SendFriendInviteResult res);
};

// The key of a general-table text of the Errors table ("Errors.<key>.<field>").
[[nodiscard]] std::string ErrorsTextKey(std::string_view key, std::string_view field);

} // namespace Ruvadi::UI::Screens
