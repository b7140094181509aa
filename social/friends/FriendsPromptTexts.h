#pragma once
// The text keys of the friends screens' prompts: the send-invite prompt's header and description by the invite's
// result (any value without a key of its own, an unknown number included, reads as the unknown error), and the
// max-friends prompt's type and description by the two full flags of an accept's check.

#include "protocol/gamerpc/FriendsRpc.msg.h"
#include "protocol/social/Social.msg.h"

#include <optional>
#include <string>

namespace Ruvadi::Social::Friends
{

struct PromptKeys
{
    std::string Header;
    std::string Description;
};

// The send-invite prompt of one invite result.
[[nodiscard]] PromptKeys
SendFriendRequestPromptKeys(Corvane::Platform::Internal::Protos::SendFriendInviteOutProto::Types::Result result);

enum class MaxFriendsPromptType
{
    Host,
    Inviter,
    Both,
};

// The max-friends prompt an accept's check asks for: none when both lists have room.
[[nodiscard]] std::optional<MaxFriendsPromptType>
MaxFriendsPromptTypeOf(const Protos::Rpc::ValidateAcceptFriendInviteResponseProto& check);
[[nodiscard]] PromptKeys MaxFriendsPromptKeys(MaxFriendsPromptType type);

} // namespace Ruvadi::Social::Friends
