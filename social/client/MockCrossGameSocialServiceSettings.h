/*
 * Holds plain values with defaults that describe a healthy server: no delay, no failing calls and
 * SUCCESS for each operation. A user of the mock changes just the fields that matter to the case
 * at hand. The call counter is the exception, as it is running state and not a choice, and it
 * lives here beside the list of failing call numbers it is compared with.
 */
#pragma once
// How the offline cross-game social service answers: the delay in seconds of game time, a switch that fails every
// call, the result code of each operation and the canned feature flags, consents and contact findings. Shared with
// the mock by reference, so an edit takes effect on the next call.

#include "protocol/social/Social.msg.h"
#include "protocol/social/SocialV2.msg.h"
#include "social/client/MockSocialServiceSettings.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Corvane::Platform::SocialClientApis
{

// An aggregate, so it can be built with designated initialisers. Those must follow declaration
// order, and moving a field can break such code.
struct MockCrossGameSocialServiceSettings
{
    using FeatureType =
        Platform::Internal::Protos::SocialClientFeatures::Types::CrossGameSocialClientSettingsProto::Types::FeatureType;
    using AppLink =
        Platform::Internal::Protos::SocialClientFeatures::Types::CrossGameSocialClientSettingsProto::Types::AppLinkType;
    using ConsentStatus = Platform::Internal::Protos::SocialSettings::Types::ConsentStatus;
    using ContactStatus =
        Platform::Internal::Protos::SyncContactListResponse::Types::ContactPlayerProto::Types::ContactStatus;

    // Counted in seconds, unlike SyncIntervalMs below, which is in milliseconds.
    float ServerResponseSeconds = 0;
    bool ServerErrors = false;
    // The numbers (from 1) of the calls that fail as ServerErrors does, and the count of calls made so far.
    std::vector<std::uint32_t> FailingCalls;
    // With FailingCalls holding 2 and this at 0, the first call goes through, the second fails and
    // the third goes through again. Mocks that share one settings object share this count, so
    // their calls are numbered together. Set it back to 0 before reusing the object, or the listed
    // numbers may already have passed.
    std::uint32_t Calls = 0;
    ResultOf<Platform::Internal::Protos::GetProfileResponse> GetProfileResult =
        ResultOf<Platform::Internal::Protos::GetProfileResponse>::SUCCESS;
    ResultOf<Platform::Internal::Protos::UpdateProfileResponse> UpdateProfileResult =
        ResultOf<Platform::Internal::Protos::UpdateProfileResponse>::SUCCESS;
    AppLink AppLinkType = AppLink::NO_LINK;
    // Separate from the consents in MockSocialData, which start as OPT_IN; changing one set leaves
    // the other as it was.
    ConsentStatus FriendLastPlayedConsentStatus = ConsentStatus::UNKNOWN;
    ConsentStatus friendCodeNameConsentStatus = ConsentStatus::UNKNOWN;
    ResultOf<Platform::Internal::Protos::UpdateFriendshipResponse> UpdateFriendshipResult =
        ResultOf<Platform::Internal::Protos::UpdateFriendshipResponse>::SUCCESS;
    // Holds just the result code, not a whole response, in spite of its name. The same goes for
    // the other fields here whose names end in Response.
    ResultOf<Platform::Internal::Protos::ListFriendsResponse> GetFriendListResponse =
        ResultOf<Platform::Internal::Protos::ListFriendsResponse>::SUCCESS;
    ResultOf<Platform::Internal::Protos::GetFriendDetailsResponse> GetFriendDetailsResponse =
        ResultOf<Platform::Internal::Protos::GetFriendDetailsResponse>::SUCCESS;
    ResultOf<Platform::Internal::Protos::GetIncomingGameInvitesResponse> IncomingGameInviteResponse =
        ResultOf<Platform::Internal::Protos::GetIncomingGameInvitesResponse>::SUCCESS;
    ResultOf<Platform::Internal::Protos::UpdateIncomingGameInviteResponse> UpdateGameInviteResponse =
        ResultOf<Platform::Internal::Protos::UpdateIncomingGameInviteResponse>::SUCCESS;
    Platform::Internal::Protos::InviteGameResponse::Types::Status SendInviteResponse =
        Platform::Internal::Protos::InviteGameResponse::Types::Status::SUCCESS;
    ResultOf<Platform::Internal::Protos::DismissOutgoingGameInvitesResponse> DismissSendInviteResponse =
        ResultOf<Platform::Internal::Protos::DismissOutgoingGameInvitesResponse>::SUCCESS;
    bool CodeNameSettingEnabled = false;
    std::vector<FeatureType> DisabledFeatures;
    // App keys in the form the canned game invites use, such as "wexo". Both this list and the
    // next start empty, so no app is singled out.
    std::vector<std::string> DisableSendInviteAppKeys;
    std::vector<std::string> UnreleasedAppKeys;
    std::int32_t SyncPageSize = 20;
    // 1728000000 ms is 20 days. The 64-bit type matters for longer intervals: 25 days is
    // 2160000000 ms, which no longer fits in a signed 32-bit integer.
    std::int64_t SyncIntervalMs = 1728000000;
    ResultOf<Platform::Internal::Protos::SyncContactListResponse> SyncContactsResponse =
        ResultOf<Platform::Internal::Protos::SyncContactListResponse>::SUCCESS;
    ContactStatus contactInviteStatus = ContactStatus::UNSET;
    ResultOf<Platform::Internal::Protos::DismissContactListUpdateResponse> DismissContactListUpdateResult =
        ResultOf<Platform::Internal::Protos::DismissContactListUpdateResponse>::SUCCESS;
    ResultOf<Platform::Internal::Protos::ReferContactListFriendResponse> ReferContactResult =
        ResultOf<Platform::Internal::Protos::ReferContactListFriendResponse>::SUCCESS;
    ResultOf<Platform::Internal::Protos::SendContactListFriendInviteResponse> SendContactInviteResult =
        ResultOf<Platform::Internal::Protos::SendContactListFriendInviteResponse>::SUCCESS;
    ResultOf<Platform::Internal::Protos::NotifyContactListFriendsResponse> NotifyContactResult =
        ResultOf<Platform::Internal::Protos::NotifyContactListFriendsResponse>::SUCCESS;
    // Shared by the mocks that use these settings, while the dismissed flag of the notice is kept
    // in each service object.
    bool hasNewContacts = true;
};

} // namespace Corvane::Platform::SocialClientApis
