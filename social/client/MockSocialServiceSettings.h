/*
 * Gathers the knobs a test turns to steer the mock. The defaults describe a server without
 * failures: no delay, no failing calls and SUCCESS for each operation, so a test sets only what it
 * wants to differ. A result code other than success is an answer from the server, while
 * ServerErrors and FailingCalls make the call itself fail.
 */
#pragma once
// How the offline social service answers: the delay in seconds of game time, a switch that fails every call, and
// the result code of each operation. Shared with the mock by reference, so an edit takes effect on the next call.

#include "protocol/social/Social.msg.h"

#include <cstdint>
#include <vector>

namespace Corvane::Platform::SocialClientApis
{

// Works for reply types that nest their result enum as Types::Result; typename is needed because
// that name depends on TReply. Each operation has its own enum, so a code of one cannot be
// assigned to another by mistake.
template <typename TReply> using ResultOf = typename TReply::Types::Result;

struct MockSocialServiceSettings
{
    // In seconds, so 0.5 means half a second; the network services count their delays in
    // milliseconds.
    float ServerResponseSeconds = 0;
    bool ServerErrors = false;
    // The numbers (from 1) of the calls that fail as ServerErrors does, and the count of calls made so far.
    std::vector<std::uint32_t> FailingCalls;
    // Belongs to the settings and not to one service, so services that share this object share the
    // count. With FailingCalls holding 1 and 3, the first and third calls fail and the second is
    // answered. To number from 1 again in a later test, set it back to 0.
    std::uint32_t Calls = 0;
    // Used by CreateInviteCode. This and the codes below go into the reply as they are, and for
    // the operations that change data they also decide whether the change is made.
    ResultOf<Platform::Internal::Protos::GetFriendCodeOutProto> GetFriendCodeResult =
        ResultOf<Platform::Internal::Protos::GetFriendCodeOutProto>::SUCCESS;
    // Has no say when the friend code is unknown: SearchPlayer then answers
    // ERROR_PLAYER_NOT_FOUND.
    ResultOf<Platform::Internal::Protos::SearchPlayerOutProto> SearchPlayerResult =
        ResultOf<Platform::Internal::Protos::SearchPlayerOutProto>::SUCCESS;
    ResultOf<Platform::Internal::Protos::RemoveFriendOutProto> RemoveFriendResult =
        ResultOf<Platform::Internal::Protos::RemoveFriendOutProto>::SUCCESS;
    ResultOf<Platform::Internal::Protos::IsMyFriendOutProto> IsMyFriendResult =
        ResultOf<Platform::Internal::Protos::IsMyFriendOutProto>::SUCCESS;
    ResultOf<Platform::Internal::Protos::SendFriendInviteOutProto> SendFriendInviteResult =
        ResultOf<Platform::Internal::Protos::SendFriendInviteOutProto>::SUCCESS;
    ResultOf<Platform::Internal::Protos::CancelFriendInviteOutProto> CancelFriendInviteResult =
        ResultOf<Platform::Internal::Protos::CancelFriendInviteOutProto>::SUCCESS;
    ResultOf<Platform::Internal::Protos::AcceptFriendInviteOutProto> AcceptFriendInviteResult =
        ResultOf<Platform::Internal::Protos::AcceptFriendInviteOutProto>::SUCCESS;
    ResultOf<Platform::Internal::Protos::DeclineFriendInviteOutProto> DeclineFriendInviteResult =
        ResultOf<Platform::Internal::Protos::DeclineFriendInviteOutProto>::SUCCESS;
    ResultOf<Platform::Internal::Protos::GetOutgoingFriendInvitesOutProto> GetOutgoingFriendInvitesResult =
        ResultOf<Platform::Internal::Protos::GetOutgoingFriendInvitesOutProto>::SUCCESS;
    ResultOf<Platform::Internal::Protos::GetIncomingFriendInvitesOutProto> GetIncomingFriendInvitesResult =
        ResultOf<Platform::Internal::Protos::GetIncomingFriendInvitesOutProto>::SUCCESS;
    ResultOf<Platform::Internal::Protos::GetFriendsListOutProto> GetCurrentGameFriendListResult =
        ResultOf<Platform::Internal::Protos::GetFriendsListOutProto>::SUCCESS;
    ResultOf<Platform::Internal::Protos::GetFriendDetailsOutProto> GetCurrentGameFriendDetailsResult =
        ResultOf<Platform::Internal::Protos::GetFriendDetailsOutProto>::SUCCESS;
    // This code, the two after it and GetPlayerSettingsResult are read when the call is made; the
    // others are read when the reply is built.
    ResultOf<Platform::Internal::Protos::InviteFacebookFriendOutProto> InviteFacebookFriendResult =
        ResultOf<Platform::Internal::Protos::InviteFacebookFriendOutProto>::SUCCESS;
    ResultOf<Platform::Internal::Protos::UpdateFacebookStatusOutProto> UpdateFacebookStatusResult =
        ResultOf<Platform::Internal::Protos::UpdateFacebookStatusOutProto>::SUCCESS;
    ResultOf<Platform::Internal::Protos::GetFacebookFriendListOutProto> GetFacebookFriendListResult =
        ResultOf<Platform::Internal::Protos::GetFacebookFriendListOutProto>::SUCCESS;
    ResultOf<Platform::Internal::Protos::GetAccountSettingsOutProto> GetAccountSettingResult =
        ResultOf<Platform::Internal::Protos::GetAccountSettingsOutProto>::SUCCESS;
    ResultOf<Platform::Internal::Protos::SetAccountSettingsOutProto> SetAccountSettingResult =
        ResultOf<Platform::Internal::Protos::SetAccountSettingsOutProto>::SUCCESS;
    ResultOf<Platform::Internal::Protos::GetPlayerSettingsOutProto> GetPlayerSettingsResult =
        ResultOf<Platform::Internal::Protos::GetPlayerSettingsOutProto>::SUCCESS;
    // Goes with SetPlayerSettings, whose reply type is named SavePlayerSettingsOutProto.
    ResultOf<Platform::Internal::Protos::SavePlayerSettingsOutProto> SetPlayerSettingResult =
        ResultOf<Platform::Internal::Protos::SavePlayerSettingsOutProto>::SUCCESS;
    ResultOf<Platform::Internal::Protos::SubmitImageOutProto> SubmitImageResult =
        ResultOf<Platform::Internal::Protos::SubmitImageOutProto>::SUCCESS;
    ResultOf<Platform::Internal::Protos::GetSignedUrlOutProto> GetSignedUrlResult =
        ResultOf<Platform::Internal::Protos::GetSignedUrlOutProto>::SUCCESS;
    ResultOf<Platform::Internal::Protos::GetPhotosOutProto> GetPhotoResult =
        ResultOf<Platform::Internal::Protos::GetPhotosOutProto>::SUCCESS;
};

} // namespace Corvane::Platform::SocialClientApis
