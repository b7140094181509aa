/*
 * Checks the two mappings behind the friends prompts: an invite result turned into a header and
 * description key, and a pair of full-list flags turned into a prompt type and then into that
 * type's keys. Both tests are table-driven, so a row of a values list becomes one run that calls
 * the mapping and compares whole key strings. The tests share no state, and a row can be added or
 * moved without touching the others.
 */
#include "social/friends/FriendsPromptTexts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace Ruvadi::Social::Friends
{
namespace
{

using Result = Corvane::Platform::Internal::Protos::SendFriendInviteOutProto::Types::Result;

struct InviteCase
{
    Result Outcome;
    // Only the tail of the key; the test puts the common prefix in front, so "failure.inbox_full"
    // is compared as "UI.Prompt.send_friend_invite_description_txt.failure.inbox_full".
    const char* Description;
};

class SendInvitePrompt : public testing::TestWithParam<InviteCase>
{
};

TEST_P(SendInvitePrompt, EachResultHasItsDescriptionAndOnlySuccessItsHeader)
{
    const auto keys = SendFriendRequestPromptKeys(GetParam().Outcome);
    EXPECT_EQ(keys.Description, std::string("UI.Prompt.send_friend_invite_description_txt.") + GetParam().Description);
    // The header has just two values, so each outcome other than SUCCESS, UNSET included, must
    // give the failure title.
    EXPECT_EQ(keys.Header, GetParam().Outcome == Result::SUCCESS ? "UI.Prompt.send_friend_invite_title_txt.success"
                                                                 : "UI.Prompt.send_friend_invite_title_txt.failure");
}

// The last three rows pin the fallback: UNSET, ERROR_UNKNOWN and a raw number cast to the enum all
// end in the same error_unknown key.
INSTANTIATE_TEST_SUITE_P(
    FriendsPromptTexts, SendInvitePrompt,
    testing::Values(InviteCase{Result::SUCCESS, "success"},
                    InviteCase{Result::ERROR_ALREADY_A_FRIEND, "failure.already_friend"},
                    InviteCase{Result::ERROR_PLAYER_DOES_NOT_EXIST_DELETED, "failure.player_deleted"},
                    InviteCase{Result::ERROR_PLAYER_INBOX_FULL, "failure.inbox_full"},
                    InviteCase{Result::ERROR_PLAYER_OUTBOX_FULL, "failure.outbox_full"},
                    InviteCase{Result::ERROR_SENDER_HAS_MAX_FRIENDS, "failure.sender_max_friends"},
                    InviteCase{Result::ERROR_INVITE_ALREADY_SENT, "failure.invite_already_sent"},
                    InviteCase{Result::ERROR_CANNOT_SEND_INVITES_TO_YOURSELF, "failure.sent_yourself"},
                    InviteCase{Result::ERROR_INVITE_ALREADY_RECEIVED, "failure.invite_received"},
                    InviteCase{Result::ERROR_RECEIVER_HAS_MAX_FRIENDS, "failure.receiver_max_friends"},
                    InviteCase{Result::UNSET, "failure.error_unknown"},
                    InviteCase{Result::ERROR_UNKNOWN, "failure.error_unknown"},
                    InviteCase{static_cast<Result>(77), "failure.error_unknown"}));

struct FlagsCase
{
    bool Host;
    bool Sender;
    // Empty when neither list is full, which means there is no prompt to name.
    std::optional<MaxFriendsPromptType> Type;
    const char* Description;
};

class MaxFriendsPrompt : public testing::TestWithParam<FlagsCase>
{
};

TEST_P(MaxFriendsPrompt, TheFullFlagsNameThePromptType)
{
    Protos::Rpc::ValidateAcceptFriendInviteResponseProto check;
    check.HostFriendListFull = GetParam().Host;
    check.SenderFriendListFull = GetParam().Sender;
    const auto type = MaxFriendsPromptTypeOf(check);
    EXPECT_EQ(type, GetParam().Type);
    // Dereferencing an empty optional is undefined, so the row with both flags false ends here and
    // its "" is never compared.
    if (!type)
        return;
    const auto keys = MaxFriendsPromptKeys(*type);
    EXPECT_EQ(keys.Header, "UI.Prompt.max_friends_title");
    EXPECT_EQ(keys.Description, GetParam().Description);
}

INSTANTIATE_TEST_SUITE_P(
    FriendsPromptTexts, MaxFriendsPrompt,
    testing::Values(FlagsCase{false, false, std::nullopt, ""},
                    FlagsCase{true, false, MaxFriendsPromptType::Host, "UI.Prompt.max_friends_description.host"},
                    FlagsCase{false, true, MaxFriendsPromptType::Inviter, "UI.Prompt.max_friends_description.inviter"},
                    FlagsCase{true, true, MaxFriendsPromptType::Both, "UI.Prompt.max_friends_description.both"}));

} // namespace
} // namespace Ruvadi::Social::Friends
