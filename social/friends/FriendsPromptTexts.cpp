/*
 * Maps invite results and full-list flags to prompt text keys, keeping no state between calls. The
 * invite prompt takes one call, since the result alone picks both header and description. The
 * max-friends prompt takes two steps: MaxFriendsPromptTypeOf turns the check's flags into a type,
 * and only if there is one can MaxFriendsPromptKeys be asked for its keys.
 */
#include "social/friends/FriendsPromptTexts.h"

namespace Ruvadi::Social::Friends
{

PromptKeys
SendFriendRequestPromptKeys(Corvane::Platform::Internal::Protos::SendFriendInviteOutProto::Types::Result result)
{
    using Result = Corvane::Platform::Internal::Protos::SendFriendInviteOutProto::Types::Result;
    // Ends in a dot because the suffix is appended as it stands: ERROR_PLAYER_INBOX_FULL gives
    // "UI.Prompt.send_friend_invite_description_txt.failure.inbox_full".
    const char* const prefix = "UI.Prompt.send_friend_invite_description_txt.";
    std::string description;
    switch (result)
    {
    // Returns here instead of breaking, because the shared return after the switch carries the
    // failure header.
    case Result::SUCCESS:
        return {.Header = "UI.Prompt.send_friend_invite_title_txt.success",
                .Description = "UI.Prompt.send_friend_invite_description_txt.success"};
    case Result::ERROR_ALREADY_A_FRIEND:
        description = "failure.already_friend";
        break;
    case Result::ERROR_PLAYER_DOES_NOT_EXIST_DELETED:
        description = "failure.player_deleted";
        break;
    case Result::ERROR_PLAYER_INBOX_FULL:
        description = "failure.inbox_full";
        break;
    case Result::ERROR_PLAYER_OUTBOX_FULL:
        description = "failure.outbox_full";
        break;
    case Result::ERROR_SENDER_HAS_MAX_FRIENDS:
        description = "failure.sender_max_friends";
        break;
    case Result::ERROR_INVITE_ALREADY_SENT:
        description = "failure.invite_already_sent";
        break;
    case Result::ERROR_CANNOT_SEND_INVITES_TO_YOURSELF:
        description = "failure.sent_yourself";
        break;
    case Result::ERROR_INVITE_ALREADY_RECEIVED:
        description = "failure.invite_received";
        break;
    case Result::ERROR_RECEIVER_HAS_MAX_FRIENDS:
        description = "failure.receiver_max_friends";
        break;
    default:
        description = "failure.error_unknown";
        break;
    }
    return {.Header = "UI.Prompt.send_friend_invite_title_txt.failure",
            .Description = std::string(prefix).append(description)};
}

std::optional<MaxFriendsPromptType>
MaxFriendsPromptTypeOf(const Protos::Rpc::ValidateAcceptFriendInviteResponseProto& check)
{
    // The pair has to be tested first: with both flags set, either single test below would match
    // too and name only one side.
    if (check.HostFriendListFull && check.SenderFriendListFull)
        return MaxFriendsPromptType::Both;
    if (check.HostFriendListFull)
        return MaxFriendsPromptType::Host;
    if (check.SenderFriendListFull)
        return MaxFriendsPromptType::Inviter;
    return std::nullopt;
}

PromptKeys MaxFriendsPromptKeys(MaxFriendsPromptType type)
{
    // Starting from the "both" key means Both, or a value outside the enum, needs no branch of its
    // own.
    const char* description = "UI.Prompt.max_friends_description.both";
    if (type == MaxFriendsPromptType::Host)
        description = "UI.Prompt.max_friends_description.host";
    else if (type == MaxFriendsPromptType::Inviter)
        description = "UI.Prompt.max_friends_description.inviter";
    return {.Header = "UI.Prompt.max_friends_title", .Description = description};
}

} // namespace Ruvadi::Social::Friends
