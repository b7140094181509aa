// Seeded round trips of every social message (the filler also writes enum numbers that their enums do not name).

#include "protocol/social/ModerationCommon.msg.h"
#include "protocol/social/PlayerReputation.msg.h"
#include "protocol/social/Social.msg.h"
#include "protocol/social/SocialClientFeatures.msg.h"
#include "protocol/social/SocialNotificationClient.msg.h"
#include "protocol/social/SocialV2.msg.h"
#include "protocol/tests/WireTest.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace Corvane::Platform::Internal::Protos
{
namespace
{

using namespace ::Ruvadi::Protocol::Tests;

// Feeds fixed lists of message types to the RoundTripTable suite: RoundTripRows turns a list and a
// seed count into rows, ValuesIn hands them to gtest, and RoundTripRowName names them. The types
// are template arguments, so a message is covered only if it is spelled out in a list; nested
// messages are listed in their own right, next to their parents. The six tables share nothing but
// this count, so changing it changes the amount of work in all of them at once.
constexpr std::uint64_t kRoundTripSeeds = 40;

INSTANTIATE_TEST_SUITE_P(
    Social, RoundTripTable,
    testing::ValuesIn(
        RoundTripRows<
            PlayerSummaryProto, SocialProto, SocialSettings, GetFriendCodeProto, GetFriendCodeOutProto,
            SearchPlayerProto, SearchPlayerOutProto, SendFriendInviteProto, SendFriendInviteOutProto,
            CancelFriendInviteProto, CancelFriendInviteOutProto, AcceptFriendInviteProto, AcceptFriendInviteOutProto,
            DeclineFriendInviteProto, DeclineFriendInviteOutProto, IncomingFriendInviteProto, OutgoingFriendInviteProto,
            IncomingFriendInviteDisplayProto, OutgoingFriendInviteDisplayProto, GetIncomingFriendInvitesProto,
            GetIncomingFriendInvitesOutProto, GetOutgoingFriendInvitesProto, GetOutgoingFriendInvitesOutProto,
            GetFacebookFriendListProto, GetFacebookFriendListOutProto,
            GetFacebookFriendListOutProto::Types::FacebookFriendProto, InviteFacebookFriendProto,
            InviteFacebookFriendOutProto, UpdateFacebookStatusProto, UpdateFacebookStatusOutProto, GetFriendsListProto,
            GetFriendsListOutProto, GetFriendsListOutProto::Types::FriendProto,
            GetFriendsListOutProto::Types::SharedFriendshipProto, GetFriendDetailsProto, GetFriendDetailsOutProto,
            GetFriendDetailsOutProto::Types::DebugProto, GetFriendDetailsOutProto::Types::DebugProto::Types::Callee,
            FriendDetailsProto, IsMyFriendProto, IsMyFriendOutProto, RemoveFriendProto, RemoveFriendOutProto,
            PlayerSettingsProto, GetPlayerSettingsProto, GetPlayerSettingsOutProto, SavePlayerSettingsProto,
            SavePlayerSettingsOutProto, AccountSettingsProto, GetAccountSettingsProto, GetAccountSettingsOutProto,
            SetAccountSettingsProto, SetAccountSettingsOutProto, GetSignedUrlProto, GetSignedUrlOutProto,
            SubmitImageProto, SubmitImageOutProto, GetPhotosProto, GetPhotosProto::Types::PhotoSpec, GetPhotosOutProto,
            DeletePhotoProto, DeletePhotoOutProto, PhotoRecord, FlagPhotoRequest, FlagPhotoResponse>(kRoundTripSeeds)),
    RoundTripRowName);

// Two different types here end in ReferralProto: the top-level one and the one nested in
// ReferContactListFriendRequest. Both need their entry, since they are unrelated C++ types. gtest
// refuses repeated parameter names within one instantiation, so the row names have to tell such
// pairs apart by more than the last part of the type name.
INSTANTIATE_TEST_SUITE_P(
    SocialV2, RoundTripTable,
    testing::ValuesIn(
        RoundTripRows<
            SocialV2Enum, ReferralProto, UpdateProfileRequest, UpdateProfileRequest::Types::ProfileProto,
            UpdateProfileResponse, UpdateFriendshipRequest, UpdateFriendshipRequest::Types::FriendProfileProto,
            UpdateFriendshipResponse, ListFriendsRequest, ListFriendsResponse,
            ListFriendsResponse::Types::FriendSummaryProto, ListFriendsResponse::Types::ProfileSummaryProto,
            ListFriendsResponse::Types::PlayerStatusSummaryProto, ProfileDetailsProto, GetFriendDetailsRequest,
            GetFriendDetailsResponse, GetFriendDetailsResponse::Types::FriendDetailsEntryProto,
            GetFriendDetailsResponse::Types::FriendDetailsEntryProto::Types::OutgoingGameInviteStatus,
            GetFriendDetailsResponse::Types::PlayerStatusDetailsProto, GetProfileRequest, GetProfileResponse,
            GetProfileResponse::Types::PlayerProfileDetailsProto, GetClientFeatureFlagsRequest,
            GetClientFeatureFlagsResponse, InviteGameRequest, InviteGameResponse, GetIncomingGameInvitesRequest,
            GetIncomingGameInvitesResponse, GetIncomingGameInvitesResponse::Types::IncomingGameInvite,
            UpdateIncomingGameInviteRequest, UpdateIncomingGameInviteResponse, DismissOutgoingGameInvitesRequest,
            DismissOutgoingGameInvitesResponse, AddFavoriteFriendRequest, RemoveFavoriteFriendRequest,
            AddFavoriteFriendResponse, RemoveFavoriteFriendResponse, SyncContactListRequest,
            SyncContactListRequest::Types::ContactProto, SyncContactListResponse,
            SyncContactListResponse::Types::ContactPlayerProto,
            SyncContactListResponse::Types::ContactPlayerProto::Types::PlayerProto, SendContactListFriendInviteRequest,
            SendContactListFriendInviteResponse, ReferContactListFriendRequest,
            ReferContactListFriendRequest::Types::ReferralProto, ReferContactListFriendResponse,
            GetContactListInfoRequest, GetContactListInfoResponse, DismissContactListUpdateRequest,
            DismissContactListUpdateResponse, NotifyContactListFriendsRequest, NotifyContactListFriendsResponse>(
            kRoundTripSeeds)),
    RoundTripRowName);

// The two nested names are easy to swap: CrossGameSocialClientSettingsProto belongs to
// SocialClientFeatures, and CrossGameSocialSettingsProto to SocialClientGlobalSettings. Each is
// listed after its own parent.
INSTANTIATE_TEST_SUITE_P(
    SocialClientFeatures, RoundTripTable,
    testing::ValuesIn(
        RoundTripRows<SocialClientFeatures, SocialClientFeatures::Types::CrossGameSocialClientSettingsProto,
                      SocialClientGlobalSettings, SocialClientGlobalSettings::Types::CrossGameSocialSettingsProto>(
            kRoundTripSeeds)),
    RoundTripRowName);

// A short table still gets its own prefix, so that a failing test name leads to the matching
// header, here SocialNotificationClient.msg.h. The same match between prefix and header name holds
// for the other five tables.
INSTANTIATE_TEST_SUITE_P(
    SocialNotificationClient, RoundTripTable,
    testing::ValuesIn(RoundTripRows<GetInboxV2Proto, GetNotificationInboxOutProto>(kRoundTripSeeds)), RoundTripRowName);

// Several of these carry a oneof, among them MessageFlag, ChatMessageContext and
// ProfanityReportData, so a round trip has to bring back which member was set as well as its
// value. ReportAttributeData is the other extreme: it holds enums and keeps no field, so its
// encoding is empty.
INSTANTIATE_TEST_SUITE_P(
    ModerationCommon, RoundTripTable,
    testing::ValuesIn(
        RoundTripRows<FlagCategory, ImageModerationAttributes, ReportAttributeData, ReputationSystemAttributes,
                      PlayerStatus, MessageFlag, MessageFlags, ChatMessageContext, LanguageData, ReportInfoWrapper,
                      ScoreAdjustment, MessageProfanityReportData, ImageProfanityReportData, ProfanityReportData,
                      MessageLogReportData, LogReportData, ManualReportData, Response, LegalHold, ActionExecution,
                      AsynchronousJobData>(kRoundTripSeeds)),
    RoundTripRowName);

// The angle brackets hold a list even for one type, so a further message is added after a comma
// and needs no new instantiation. The message's CheatReputation is a repeated enum in which order,
// repeats and unnamed numbers count.
INSTANTIATE_TEST_SUITE_P(PlayerReputation, RoundTripTable,
                         testing::ValuesIn(RoundTripRows<PlayerReputationProto>(kRoundTripSeeds)), RoundTripRowName);

} // namespace
} // namespace Corvane::Platform::Internal::Protos
