// Golden bytes of the social service's messages, one table per message file family: the shared records and action
// codes, friend codes and invites, Facebook friends, the friend list and details, settings, photos, profiles and
// friendships, feature flags and the inbox, game invites, the contact list, moderation and reputation.

#include "protocol/runtime/EnumNames.h"
#include "protocol/social/GameChatActions.msg.h"
#include "protocol/social/GameSocialActions.msg.h"
#include "protocol/social/ModerationCommon.msg.h"
#include "protocol/social/PlayerReputation.msg.h"
#include "protocol/social/Social.msg.h"
#include "protocol/social/SocialActions.msg.h"
#include "protocol/social/SocialClientFeatures.msg.h"
#include "protocol/social/SocialNotificationClient.msg.h"
#include "protocol/social/SocialV2.msg.h"
#include "protocol/tests/WireTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace Corvane::Platform::Internal::Protos
{
namespace
{

using namespace ::Ruvadi::Protocol::Tests;

using Ruvadi::Protocol::EnumName;
using SocialActions::SocialAction;
using AppKey = SocialProto::Types::AppKey;
using Tutorial = SocialSettings::Types::TutorialType;
using Consent = SocialSettings::Types::ConsentStatus;
using FeatureType = SocialClientFeatures::Types::CrossGameSocialClientSettingsProto::Types::FeatureType;
using PlayerProfileDetails = GetProfileResponse::Types::PlayerProfileDetailsProto;

// Pins the encoding of the social messages by running rows through one parameterised test. Each
// table is an array of GoldenRow, built by Writes, Reads or Holds, and the INSTANTIATE line after
// it feeds the array to this fixture. The fixture has no state, and each row makes its own
// messages, so rows do not depend on order. In the hex, a tag is the field number times 8 plus the
// wire type: 42 is 66, which is field 8 with a length-delimited payload.
class SocialWire : public testing::TestWithParam<GoldenRow>
{
};

// The only test body for all twelve tables. A new table needs its own INSTANTIATE line with this
// fixture, or its rows never run.
TEST_P(SocialWire, MatchesGoldenBytes)
{
    ExpectGolden(GetParam());
}

// The action codes and the shared player summary.
const GoldenRow kShared[] = {
    Writes<PlayerSummaryProto>(
        "AccountIdAloneIsOneRecordUnderTag66", [](PlayerSummaryProto& m) { m.CvxAccountId = "abc"; }, "42 03 61 62 63"),
    Reads<PlayerSummaryProto>(
        "EmptyPayloadGivesTheDefaults", "",
        [](const PlayerSummaryProto& m)
        {
            // The five checks split the work: the first four name a field when they fail, while
            // the comparison with a fresh message also covers fields not listed here.
            EXPECT_TRUE(m.PlayerId.empty());
            EXPECT_TRUE(m.PublicData.empty());
            EXPECT_EQ(m.Level, 0);
            EXPECT_EQ(m.Experience, 0);
            EXPECT_TRUE(m == PlayerSummaryProto{});
        },
        ""),
    Reads<IncomingFriendInviteProto>(
        "UnnamedInvitationTypeKeepsItsNumber", "20 09",
        [](const IncomingFriendInviteProto& m)
        {
            // The payload 20 09 is field 4 as a varint with value 9. The enum has no name for 9,
            // so the check goes through the number, and the empty name proves that the value
            // really is outside the named ones. Writing it again must give 9, not the default.
            EXPECT_EQ(static_cast<std::int32_t>(m.InvitationType), 9);
            EXPECT_EQ(EnumName(m.InvitationType), "");
        },
        "20 09"),
    Holds("ActionCodesKeepTheirNumbersAndGaps",
          []
          {
              // These numbers are what goes over the wire, so a rename is harmless to peers but a
              // renumbering is not. The gap matters as well: 10001 has no name between 10000 and
              // 10002, and must not be filled by closing up the list.
              EXPECT_EQ(static_cast<std::int32_t>(SocialAction::SEARCH_PLAYER), 10000);
              EXPECT_EQ(static_cast<std::int32_t>(SocialAction::SEND_FRIEND_INVITE), 10002);
              EXPECT_EQ(EnumName(static_cast<SocialAction>(10001)), "");
              // The reserved names do not follow the order of their numbers: 20005 is
              // RESERVED_ACTION_2 and 20009 is RESERVED_ACTION_1. Sorting them by suffix would
              // swap two codes.
              EXPECT_EQ(EnumName(static_cast<SocialAction>(20005)), "RESERVED_ACTION_2");
              EXPECT_EQ(EnumName(static_cast<SocialAction>(20009)), "RESERVED_ACTION_1");
              EXPECT_EQ(EnumName(static_cast<SocialAction>(10105)), "GET_INBOX");
              EXPECT_EQ(EnumName(static_cast<SocialAction>(20018)), "NOTIFY_CONTACT_LIST_FRIENDS_V2");
              // The count catches an action added or dropped anywhere in the enum, also where no
              // line here names it. It has to change together with the enum.
              EXPECT_EQ(Ruvadi::Protocol::EnumValues<SocialAction>().size(), 58U);
              EXPECT_EQ(static_cast<std::int32_t>(GameSocialAction::PROXY_SOCIAL_SIDE_CHANNEL_ACTION), 630001);
              EXPECT_EQ(static_cast<std::int32_t>(GameChatActions::PROXY_CHAT_ACTION), 660000);
          }),
    Holds("AbsentConsentIsNoChoice",
          []
          {
              // Parsing no bytes leaves the field at its zero value, so a peer that never sent a
              // consent cannot be told from one that sent UNKNOWN. Code that reads the setting
              // must not take UNKNOWN for either an opt-in or an opt-out.
              const auto settings = ParseHex<AccountSettingsProto>("");
              EXPECT_EQ(settings.OnlineStatusConsent, Consent::UNKNOWN);
              EXPECT_EQ(EnumName(Consent::UNKNOWN), "UNKNOWN");
          }),
};
// Rows run under names of the form Shared/SocialWire.MatchesGoldenBytes/ followed by what
// GoldenRowName returns. gtest aborts when a name repeats within one instantiation, but two tables
// may use the same one, as kInvites and kGameInvites do with EmptyAppKeyListWritesNothing.
INSTANTIATE_TEST_SUITE_P(Shared, SocialWire, testing::ValuesIn(kShared), GoldenRowName);

// Friend codes and invites.
const GoldenRow kInvites[] = {
    Writes<GetFriendCodeProto>(
        "NoForceIsZeroBytes", [](GetFriendCodeProto& m) { m.ForceGenerateCode = false; }, ""),
    Writes<GetIncomingFriendInvitesProto>(
        "IncomingListRequestIsZeroBytes", [](GetIncomingFriendInvitesProto&) {}, ""),
    Writes<IncomingFriendInviteProto>(
        "AppKeysArePacked",
        [](IncomingFriendInviteProto& m) {
            // Field 6 holds the list in one length-delimited record: 32 is 6 * 8 + 2, 02 is the
            // payload length, and 01 02 are the two enum numbers.
            m.CorvaneSocialGraphAppKeys = {AppKey::TALVERIN_DELETED, AppKey::MARROWISP_DELETED};
        },
        "32 02 01 02"),
    Reads<OutgoingFriendInviteProto>(
        "AppKeysOnePerTagReadLikePacked", "30 01 30 02",
        [](const OutgoingFriendInviteProto& m) {
            // Tag 30 is also field 6, but as a single varint, so the input carries one element per
            // tag. A reader has to accept both forms and keep the order, while the writer answers
            // with the packed form only: 30 01 30 02 comes back as 32 02 01 02.
            EXPECT_EQ(m.CorvaneSocialGraphAppKeys,
                      (std::vector<AppKey>{AppKey::TALVERIN_DELETED, AppKey::MARROWISP_DELETED}));
        },
        "32 02 01 02"),
    Writes<OutgoingFriendInviteProto>(
        "EmptyAppKeyListWritesNothing", [](OutgoingFriendInviteProto&) {}, ""),
    Holds("StatusTwoIsCancelledOutgoingAndDeclinedIncoming",
          []
          {
              // The same bytes 08 02 mean different things in the two directions, since each
              // message has its own Status enum. A status number must therefore not be carried
              // from one message to the other by a cast.
              EXPECT_EQ(ParseHex<OutgoingFriendInviteProto>("08 02").Status,
                        OutgoingFriendInviteProto::Types::Status::CANCELLED);
              EXPECT_EQ(ParseHex<IncomingFriendInviteProto>("08 02").Status,
                        IncomingFriendInviteProto::Types::Status::DECLINED);
          }),
    Writes<OutgoingFriendInviteProto>(
        "OutgoingAccountIdIsField8", [](OutgoingFriendInviteProto& m) { m.CvxAccountId = "a"; }, "42 01 61"),
    Writes<IncomingFriendInviteProto>(
        "IncomingAccountIdIsField7", [](IncomingFriendInviteProto& m) { m.CvxAccountId = "a"; }, "3a 01 61"),
    Reads<OutgoingFriendInviteProto>(
        "Tag58OfAnOutgoingInviteIsContactInfo", "3a 01 61 3a 01 62",
        [](const OutgoingFriendInviteProto& m)
        {
            // Tag 3a is field 7, which is the account id in an incoming invite but the repeated
            // ContactInfo in an outgoing one, where the account id is field 8. Parsing bytes as
            // the wrong one of the two messages would succeed and put the text in the wrong field,
            // so the empty CvxAccountId is checked as well.
            EXPECT_EQ(m.ContactInfo, (std::vector<std::string>{"a", "b"}));
            EXPECT_TRUE(m.CvxAccountId.empty());
        },
        "3a 01 61 3a 01 62"),
    Reads<SearchPlayerOutProto>(
        "AbsentResultIsUnsetAndNoPlayer", "",
        [](const SearchPlayerOutProto& m)
        {
            // An empty payload parses without error, so success of the parse says nothing about
            // the search. Callers have to look at Result and at HasValue before using Player.
            EXPECT_EQ(m.Result, SearchPlayerOutProto::Types::Result::UNSET);
            EXPECT_FALSE(m.Player.HasValue());
        },
        ""),
    Writes<SendFriendInviteProto>(
        "SecondVersionInviteFillsField4",
        [](SendFriendInviteProto& m)
        {
            // Assigned in the opposite order to the output on purpose of the check: FriendCode is
            // field 2 (12) and CvxAccountId is field 4 (22), and the bytes follow field numbers,
            // not assignments.
            m.CvxAccountId = "a";
            m.FriendCode = "C";
        },
        "12 01 43 22 01 61"),
    Reads<GetIncomingFriendInvitesOutProto>(
        "SuccessWithoutInvitesIsAnEmptyList", "08 01",
        [](const GetIncomingFriendInvitesOutProto& m)
        {
            // Only the result is on the wire. A repeated field has no presence of its own, so an
            // empty list and an absent one are the same value, unlike the submessage fields
            // checked with HasValue.
            EXPECT_EQ(m.Result, GetIncomingFriendInvitesOutProto::Types::Result::SUCCESS);
            EXPECT_TRUE(m.Invites.empty());
        },
        "08 01"),
};
INSTANTIATE_TEST_SUITE_P(Invites, SocialWire, testing::ValuesIn(kInvites), GoldenRowName);

// Facebook friends.
const GoldenRow kFacebook[] = {
    Writes<GetFacebookFriendListOutProto::Types::FacebookFriendProto>(
        "FriendWithoutPlayerWritesOnlyTheName",
        [](GetFacebookFriendListOutProto::Types::FacebookFriendProto& m) { m.FullName = "ab"; }, "12 02 61 62"),
    Writes<GetFacebookFriendListOutProto>(
        "ListWithoutFriendsWritesOnlyItsResult",
        [](GetFacebookFriendListOutProto& m) { m.Result = GetFacebookFriendListOutProto::Types::Result::SUCCESS; },
        "08 01"),
    Writes<GetFacebookFriendListProto>(
        "DefaultsAreLeftOut",
        [](GetFacebookFriendListProto& m)
        {
            // Setting a scalar to zero leaves no trace: the output starts at 1a, field 3, and
            // nothing shows that Limit was assigned. The receiver cannot tell a limit of 0 from no
            // limit given.
            m.Limit = 0;
            m.Cursor = "x";
        },
        "1a 01 78"),
    Holds("AlreadyAFriendDiffersByNumber",
          []
          {
              // The two Result enums share a name but not a number: 8 for a Facebook invite and 3
              // for a friend invite. Code that handles both has to compare names within each enum,
              // not raw numbers.
              EXPECT_EQ(static_cast<int>(InviteFacebookFriendOutProto::Types::Result::ERROR_ALREADY_A_FRIEND), 8);
              EXPECT_EQ(static_cast<int>(SendFriendInviteOutProto::Types::Result::ERROR_ALREADY_A_FRIEND), 3);
          }),
};
INSTANTIATE_TEST_SUITE_P(Facebook, SocialWire, testing::ValuesIn(kFacebook), GoldenRowName);

// The friend list and friend details.
const GoldenRow kFriends[] = {
    Writes<RemoveFriendProto>(
        "SecondVersionRemoveLeavesThePlayerIdOut", [](RemoveFriendProto& m) { m.CvxAccountId = "abc"; },
        "12 03 61 62 63"),
    Writes<GetFriendsListOutProto::Types::FriendProto>(
        "FriendAccountIdIsField12", [](GetFriendsListOutProto::Types::FriendProto& m) { m.CvxAccountId = "abc"; },
        "62 03 61 62 63"),
    Writes<GetFriendDetailsProto>(
        "AccountIdsAreOneTagEach",
        [](GetFriendDetailsProto& m) {
            // Strings cannot be packed, so each one gets its own tag and length: 12 01 61 and then
            // 12 01 62.
            m.CvxAccountId = {"a", "b"};
        },
        "12 01 61 12 01 62"),
    Writes<GetFriendDetailsOutProto::Types::DebugProto::Types::Callee>(
        "CalleeIdsArePacked",
        [](GetFriendDetailsOutProto::Types::DebugProto::Types::Callee& m) {
            m.CalleeId = {1, 2};
        },
        "0A 02 01 02"),
    Reads<GetFriendDetailsOutProto::Types::DebugProto::Types::Callee>(
        "CalleeIdsMixedFormsAppendInOrder", "08 01 0a 02 02 03 08 04",
        [](const GetFriendDetailsOutProto::Types::DebugProto::Types::Callee& m) {
            // The input mixes single elements and a packed run for field 1: 08 01 gives 1, 0a 02
            // 02 03 gives 2 and 3, and 08 04 gives 4. Each piece is added to the end; a reader
            // that replaced the list at a packed record would lose the leading 1.
            EXPECT_EQ(m.CalleeId, (std::vector<std::int32_t>{1, 2, 3, 4}));
        },
        "0a 04 01 02 03 04"),
    Writes<GetFriendsListOutProto::Types::FriendProto>(
        "PresentEmptySharedDataIsWritten",
        [](GetFriendsListOutProto::Types::FriendProto& m) { m.SharedData.Mutable(); }, "52 00"),
    Reads<GetFriendsListOutProto::Types::FriendProto>(
        "SharedDataPresenceSurvives", "52 00",
        [](const GetFriendsListOutProto::Types::FriendProto& m) { EXPECT_TRUE(m.SharedData.HasValue()); }, "52 00"),
    Reads<GetFriendsListOutProto>(
        "ZeroBytesIsUnsetAndNoFriends", "",
        [](const GetFriendsListOutProto& m)
        {
            // UNSET is the zero value, so an empty response is neither a success nor a named
            // error. An empty friend list means there are no friends only when Result says
            // SUCCESS.
            EXPECT_EQ(m.Result, GetFriendsListOutProto::Types::Result::UNSET);
            EXPECT_TRUE(m.Friend.empty());
        },
        ""),
    Reads<GetFriendsListOutProto::Types::FriendProto>(
        "UnnamedOnlineStatusKeepsItsNumber", "58 07",
        [](const GetFriendsListOutProto::Types::FriendProto& m)
        { EXPECT_EQ(static_cast<std::int32_t>(m.OnlineStatus), 7); },
        "58 07"),
    Reads<IsMyFriendOutProto>(
        "UndeclaredFieldsAreDropped", "08 01 10 01 28 05 32 01 78",
        [](const IsMyFriendOutProto& m) { EXPECT_TRUE(m.IsFriend); }, "08 01 10 01"),
};
// Rows with an undeclared field pin that it is lost on rewriting. In 08 01 10 01 28 05 32 01 78,
// fields 5 and 6 are skipped by wire type, one varint and one length-delimited, and only 08 01 10
// 01 is written back.
INSTANTIATE_TEST_SUITE_P(Friends, SocialWire, testing::ValuesIn(kFriends), GoldenRowName);

// Player and account settings.
const GoldenRow kSettings[] = {
    Writes<PlayerSettingsProto>(
        "CompletedTutorialsArePacked",
        [](PlayerSettingsProto& m) {
            // The numbers on the wire are 1 for PROFILE and 5 for ADDRESS_BOOK_IMPORT, so the
            // payload is 01 05 in the order of assignment.
            m.CompletedTutorials = {Tutorial::PROFILE, Tutorial::ADDRESS_BOOK_IMPORT};
        },
        "12 02 01 05"),
    Reads<PlayerSettingsProto>(
        "CompletedTutorialsInBothFormsAppend", "10 01 12 01 05 10 03",
        [](const PlayerSettingsProto& m)
        {
            // Field 2 arrives as a varint, a packed record and a varint again, giving 1, 5 and 3.
            // The result stays in arrival order and is not sorted by number.
            EXPECT_EQ(m.CompletedTutorials, (std::vector<Tutorial>{Tutorial::PROFILE, Tutorial::ADDRESS_BOOK_IMPORT,
                                                                   Tutorial::ONLINE_STATUS_OVERVIEW}));
        },
        "12 03 01 05 03"),
    Writes<AccountSettingsProto>(
        "FullNameHasATwoByteTag", [](AccountSettingsProto& m) { m.FullName = "abc"; }, "A2 06 03 61 62 63"),
    Writes<AccountSettingsProto>(
        "UnchangedSwitchesAreZeroBytes",
        [](AccountSettingsProto& m)
        {
            // Both assignments set the zero value, so nothing is written. A receiver therefore
            // cannot see that a switch was deliberately put back to its default in this record.
            m.OnlineStatusConsent = Consent::UNKNOWN;
            m.OptOutSocialGraphImport = false;
        },
        ""),
    Writes<SetAccountSettingsProto>(
        "PresentEmptyChangeSetIsWritten", [](SetAccountSettingsProto& m) { m.Settings.Mutable(); }, "0A 00"),
    Writes<AccountSettingsProto>(
        "OneSwitchOnIsTwoBytes", [](AccountSettingsProto& m) { m.LastPlayedDateConsent = Consent::OPT_IN; }, "18 01"),
    Writes<GetPlayerSettingsProto>(
        "GetPlayerSettingsIsZeroBytes", [](GetPlayerSettingsProto&) {}, ""),
    Writes<GetAccountSettingsProto>(
        "GetAccountSettingsIsZeroBytes", [](GetAccountSettingsProto&) {}, ""),
    Reads<GetPlayerSettingsOutProto>(
        "SuccessWithoutSettingsIsNotAnEmptyRecord", "08 01",
        [](const GetPlayerSettingsOutProto& m)
        {
            EXPECT_FALSE(m.Settings.HasValue());
            // The message passed in is const, and Mutable creates the submessage when it is
            // absent, so the change is made on a copy.
            GetPlayerSettingsOutProto withEmpty = m;
            withEmpty.Settings.Mutable();
            // An absent Settings and a present but empty one differ on equality even though their
            // fields read the same. The wire form keeps them apart too: a present empty submessage
            // is written as a tag and length 00.
            EXPECT_FALSE(withEmpty == m);
        },
        "08 01"),
    Reads<AccountSettingsProto>(
        "UnnamedConsentKeepsItsNumber", "10 07",
        [](const AccountSettingsProto& m) { EXPECT_EQ(static_cast<std::int32_t>(m.OnlineStatusConsent), 7); }, "10 07"),
};
// The long tag in this table comes from a high field number: A2 06 decodes as 34 + 6 * 128 = 802,
// which is 100 * 8 + 2, so FullName is field 100. Tags fit in one byte only up to field 15.
INSTANTIATE_TEST_SUITE_P(Settings, SocialWire, testing::ValuesIn(kSettings), GoldenRowName);

// Photos.
const GoldenRow kPhotos[] = {
    Reads<GetSignedUrlOutProto>(
        "UndeclaredField3IsDropped", "08 01 12 01 75 1a 01 78 22 01 70",
        [](const GetSignedUrlOutProto& m)
        {
            // Field 3 (1a 01 78) sits between the two fields checked here. Reading PhotoId
            // correctly shows that the skipped field's length was honoured and parsing went on at
            // the right byte.
            EXPECT_EQ(m.SignedUrl, "u");
            EXPECT_EQ(m.PhotoId, "p");
        },
        "08 01 12 01 75 22 01 70"),
    Reads<SubmitImageProto>(
        "UndeclaredField1IsDroppedAndTheLastMapValueWins",
        "0a 01 78 12 01 70 1a 06 0a 01 6b 12 01 61 1a 06 0a 01 6b 12 01 62",
        [](const SubmitImageProto& m)
        {
            // A failed ASSERT returns from this lambda, so the lookup result is not dereferenced
            // when the entry is missing. The size check shows that the two entries with key k
            // became one.
            ASSERT_EQ(m.Metadata.size(), 1U);
            ASSERT_NE(m.Metadata.Find("k"), nullptr);
            // Each map entry is a small message with the key in field 1 and the value in field 2.
            // The entries say k is a and then k is b, and the later one replaces the earlier, also
            // in the rewritten bytes.
            EXPECT_EQ(*m.Metadata.Find("k"), "b");
        },
        "12 01 70 1a 06 0a 01 6b 12 01 62"),
    Writes<SubmitImageProto>(
        "EmptyMetadataWritesNothing", [](SubmitImageProto&) {}, ""),
    Writes<GetSignedUrlProto>(
        "SignedUrlRequestIsZeroBytes", [](GetSignedUrlProto&) {}, ""),
    Writes<GetPhotosProto::Types::PhotoSpec>(
        "OriginalSpecWithoutIdIsZeroBytes",
        [](GetPhotosProto::Types::PhotoSpec& m)
        { m.Mode = GetPhotosProto::Types::PhotoSpec::Types::GetPhotosMode::ORIGINAL; },
        ""),
    Writes<GetPhotosProto::Types::PhotoSpec>(
        "OriginalSpecWithIdCarriesOnlyField1", [](GetPhotosProto::Types::PhotoSpec& m) { m.PhotoId = "p"; },
        "0a 01 70"),
    Reads<GetSignedUrlOutProto>(
        "AbsentResultIsUnset", "12 01 75",
        [](const GetSignedUrlOutProto& m) { EXPECT_EQ(m.Result, GetSignedUrlOutProto::Types::Result::UNSET); },
        "12 01 75"),
};
INSTANTIATE_TEST_SUITE_P(Photos, SocialWire, testing::ValuesIn(kPhotos), GoldenRowName);

// Cross-game profiles and friendships.
const GoldenRow kProfiles[] = {
    Writes<GetProfileRequest>(
        "MyProfileIsZeroBytes", [](GetProfileRequest& m) { m.CvxAccountId = ""; }, ""),
    Writes<ListFriendsRequest>(
        "CrossGameListRequest", [](ListFriendsRequest& m) { m.Feature = FeatureType::CROSS_GAME_FRIEND_LIST; },
        "08 03"),
    Writes<GetFriendDetailsRequest>(
        "DetailsRequestAccountIdsFollowTheFeature",
        [](GetFriendDetailsRequest& m)
        {
            // Feature is field 2 (10 03) and the account ids are field 3 (1a 01 61). In
            // ListFriendsRequest the feature is field 1 (08 03), so the two requests cannot share
            // one encoding.
            m.Feature = FeatureType::CROSS_GAME_FRIEND_LIST;
            m.FriendCvxAccountId = {"a"};
        },
        "10 03 1a 01 61"),
    Writes<UpdateFriendshipRequest>(
        "EmptyNicknameStillCarriesField2",
        [](UpdateFriendshipRequest& m)
        {
            m.FriendCvxAccountId = "a";
            // Mutable alone makes the profile present, which yields 12 00. Without this call field
            // 2 would be missing, and an update with a cleared nickname would look like one that
            // says nothing about the profile.
            m.FriendProfile.Mutable();
        },
        "12 00 1a 01 61"),
    Writes<PlayerProfileDetails>(
        "WalkedDistanceIsEightBytesUnderTag41", [](PlayerProfileDetails& m) { m.PlayerTotalWalkKm = 1.5; },
        "41 00 00 00 00 00 00 f8 3f"),
    Writes<PlayerProfileDetails>(
        "NegativeZeroDistanceIsNotWritten", [](PlayerProfileDetails& m) { m.PlayerTotalWalkKm = -0.0; }, ""),
    Holds("DistanceComparesAsANumber",
          []
          {
              // Messages compare doubles by value and not by bits. A NaN distance makes a message
              // unequal even to itself, so equality cannot be used to detect an unchanged message
              // once a NaN is stored.
              PlayerProfileDetails nan;
              nan.PlayerTotalWalkKm = std::numeric_limits<double>::quiet_NaN();
              EXPECT_FALSE(nan == nan);
              PlayerProfileDetails negativeZero;
              // The sign of a negative zero is lost twice over: it compares equal to the default,
              // and the row above expects it to write no bytes. A distance of 1.5, by contrast,
              // takes tag 41 and eight bytes, lowest byte first.
              negativeZero.PlayerTotalWalkKm = -0.0;
              EXPECT_TRUE(negativeZero == PlayerProfileDetails{});
          }),
    Reads<ListFriendsResponse::Types::PlayerStatusSummaryProto>(
        "UnusedField2IsDropped", "08 01 10 05 18 02",
        [](const ListFriendsResponse::Types::PlayerStatusSummaryProto& m)
        { EXPECT_EQ(m.OnlineStatus, SocialV2Enum::Types::OnlineStatus::STATUS_ONLINE); },
        "08 01 18 02"),
    Reads<GetFriendDetailsResponse::Types::PlayerStatusDetailsProto>(
        "UnusedFields2And3AreDropped", "10 01 18 01 20 03",
        [](const GetFriendDetailsResponse::Types::PlayerStatusDetailsProto& m)
        { EXPECT_EQ(m.OnlineStatus, SocialV2Enum::Types::OnlineStatus::STATUS_OFFLINE); },
        "20 03"),
    Reads<ProfileDetailsProto>(
        "ProfileField3IsDropped", "1a 01 78 22 01 6e",
        [](const ProfileDetailsProto& m) { EXPECT_EQ(m.ProfileName, "n"); }, "22 01 6e"),
    Reads<GetProfileRequest>(
        "ProfileRequestField2IsDropped", "12 01 78",
        [](const GetProfileRequest& m) { EXPECT_TRUE(m == GetProfileRequest{}); }, ""),
    Reads<GetFriendDetailsResponse::Types::FriendDetailsEntryProto>(
        "EntryWithoutProfileReadsDefaults", "3a 01 61",
        [](const GetFriendDetailsResponse::Types::FriendDetailsEntryProto& m)
        {
            // The two ways of looking at an absent submessage differ: HasValue tells that it is
            // missing, while the arrow yields default fields. Reading through the arrow does not
            // make it present, as the rewritten bytes still hold only field 7.
            EXPECT_FALSE(m.Profile.HasValue());
            EXPECT_TRUE(m.Profile->ProfileName.empty());
            EXPECT_EQ(m.PlayerStatus->OnlineStatus, SocialV2Enum::Types::OnlineStatus::STATUS_UNSET);
        },
        "3a 01 61"),
};
INSTANTIATE_TEST_SUITE_P(Profiles, SocialWire, testing::ValuesIn(kProfiles), GoldenRowName);

// Feature flags and the inbox.
const GoldenRow kFeatures[] = {
    Writes<SocialClientFeatures::Types::CrossGameSocialClientSettingsProto>(
        "DisabledFeaturesArePacked",
        [](SocialClientFeatures::Types::CrossGameSocialClientSettingsProto& m) {
            // ONLINE_STATUS is 2 and NICKNAME is 6 on the wire, packed under field 1. The list
            // names what is turned off, so an empty list disables nothing.
            m.DisabledFeatures = {FeatureType::ONLINE_STATUS, FeatureType::NICKNAME};
        },
        "0A 02 02 06"),
    Reads<SocialClientFeatures::Types::CrossGameSocialClientSettingsProto>(
        "DisabledFeaturesOnePerTagReadTheSame", "08 02 08 06",
        [](const SocialClientFeatures::Types::CrossGameSocialClientSettingsProto& m) {
            EXPECT_EQ(m.DisabledFeatures,
                      (std::vector<FeatureType>{FeatureType::ONLINE_STATUS, FeatureType::NICKNAME}));
        },
        "0a 02 02 06"),
    Reads<SocialClientFeatures::Types::CrossGameSocialClientSettingsProto>(
        "UnnamedFeatureKeepsItsNumber", "08 0c",
        [](const SocialClientFeatures::Types::CrossGameSocialClientSettingsProto& m)
        {
            // The size is asserted first because the next line indexes element 0. Value 12 has no
            // name in this enum but stays in the list, so code that walks the features must expect
            // numbers it does not know.
            ASSERT_EQ(m.DisabledFeatures.size(), 1U);
            EXPECT_EQ(static_cast<std::int32_t>(m.DisabledFeatures[0]), 12);
        },
        "0a 01 0c"),
    Writes<GetClientFeatureFlagsRequest>(
        "EmptyCountryCodeIsZeroBytes", [](GetClientFeatureFlagsRequest& m) { m.CountryCode = ""; }, ""),
    Reads<GetNotificationInboxOutProto>(
        "InboxWithoutResultIsUnset", "",
        [](const GetNotificationInboxOutProto& m)
        { EXPECT_EQ(m.Result, GetNotificationInboxOutProto::Types::Result::UNSET); },
        ""),
    Writes<GetInboxV2Proto>(
        "InboxRequestFields",
        [](GetInboxV2Proto& m)
        {
            // 300 needs two varint bytes, low seven bits first: 300 = 2 * 128 + 44, and 44 with
            // the continuation bit is ac, followed by 02. The flag is field 2 and the time field
            // 3.
            m.IsReverse = true;
            m.NotBeforeMs = 300;
        },
        "10 01 18 ac 02"),
};
INSTANTIATE_TEST_SUITE_P(Features, SocialWire, testing::ValuesIn(kFeatures), GoldenRowName);

// Game invites and favourites.
const GoldenRow kGameInvites[] = {
    Writes<GetIncomingGameInvitesRequest>(
        "IncomingGameInvitesRequestIsZeroBytes", [](GetIncomingGameInvitesRequest&) {}, ""),
    Writes<GetIncomingGameInvitesResponse>(
        "SuccessWithoutInvitesIsTwoBytes",
        [](GetIncomingGameInvitesResponse& m) { m.Result = GetIncomingGameInvitesResponse::Types::Result::SUCCESS; },
        "10 01"),
    Reads<UpdateIncomingGameInviteResponse>(
        "ResultInField1IsSkipped", "08 01",
        [](const UpdateIncomingGameInviteResponse& m)
        { EXPECT_EQ(m.Result, UpdateIncomingGameInviteResponse::Types::Result::UNSET); },
        ""),
    Writes<DismissOutgoingGameInvitesResponse>(
        "DismissResultIsField2",
        [](DismissOutgoingGameInvitesResponse& m)
        { m.Result = DismissOutgoingGameInvitesResponse::Types::Result::SUCCESS; },
        "10 01"),
    Writes<InviteGameRequest>(
        "EmptyReferralIsStillWritten", [](InviteGameRequest& m) { m.Referral.Mutable(); }, "22 00"),
    Writes<InviteGameRequest>(
        "ClearedReferralIsAbsent",
        [](InviteGameRequest& m)
        {
            // Mutable makes the referral present and Reset takes the presence away again, leaving
            // no bytes. Clearing its fields one by one would not do that: a present empty referral
            // is written as 22 00.
            m.Referral.Mutable();
            m.Referral.Reset();
        },
        ""),
    Writes<DismissOutgoingGameInvitesRequest>(
        "EmptyAppKeyListWritesNothing", [](DismissOutgoingGameInvitesRequest&) {}, ""),
    Reads<GetIncomingGameInvitesResponse::Types::IncomingGameInvite>(
        "InviteWithoutStatusIsUnset", "0a 01 74",
        [](const GetIncomingGameInvitesResponse::Types::IncomingGameInvite& m)
        { EXPECT_EQ(m.Status, GetIncomingGameInvitesResponse::Types::IncomingGameInvite::Types::Status::UNSET); },
        "0a 01 74"),
    Writes<RemoveFavoriteFriendRequest>(
        "FavouriteRequestsShareTheirFields",
        [](RemoveFavoriteFriendRequest& m)
        {
            // The expected bytes are field 1 for FriendId and field 2 for FriendCvxAccountId.
            m.FriendId = "p";
            m.FriendCvxAccountId = "a";
        },
        "0a 01 70 12 01 61"),
};
INSTANTIATE_TEST_SUITE_P(GameInvites, SocialWire, testing::ValuesIn(kGameInvites), GoldenRowName);

// The contact list.
const GoldenRow kContacts[] = {
    Writes<GetContactListInfoRequest>(
        "InfoRequestIsZeroBytes", [](GetContactListInfoRequest&) {}, ""),
    Writes<DismissContactListUpdateRequest>(
        "DismissRequestIsZeroBytes", [](DismissContactListUpdateRequest&) {}, ""),
    Writes<NotifyContactListFriendsRequest>(
        "NotifyAtZeroIsZeroBytes", [](NotifyContactListFriendsRequest& m) { m.NotifyTimestampMs = 0; }, ""),
    Writes<GetContactListInfoResponse>(
        "NoNewAccountsIsZeroBytes", [](GetContactListInfoResponse& m) { m.HasNewAccountMatching = false; }, ""),
    Writes<SyncContactListResponse::Types::ContactPlayerProto::Types::PlayerProto>(
        "CallingGamePlayerIsTag10",
        [](SyncContactListResponse::Types::ContactPlayerProto::Types::PlayerProto& m) { m.IsCallingGamePlayer = true; },
        "10 01"),
    Writes<SendContactListFriendInviteRequest>(
        "EmailsAreTag12", [](SendContactListFriendInviteRequest& m) { m.Emails = {"e"}; }, "12 01 65"),
    Writes<SyncContactListRequest::Types::ContactProto>(
        "ContactWithoutAddressesWritesOnlyItsId",
        [](SyncContactListRequest::Types::ContactProto& m) { m.ContactId = "c"; }, "0a 01 63"),
    Writes<ReferContactListFriendRequest>(
        "EmptyReferralIsStillWritten", [](ReferContactListFriendRequest& m) { m.Referral.Mutable(); }, "32 00"),
    Holds("NestedReferralIsItsOwnType",
          []
          {
              // Both types encode ReferralCode the same way, so bytes of one can be parsed as the
              // other. They remain separate C++ types with separate full names, and anything keyed
              // by message name must treat them as two messages.
              ReferContactListFriendRequest::Types::ReferralProto nested;
              nested.ReferralCode = "c";
              ReferralProto top;
              top.ReferralCode = "c";
              EXPECT_EQ(Hex(nested.ToByteArray()), Hex(top.ToByteArray()));
              EXPECT_NE(ReferContactListFriendRequest::Types::ReferralProto::kMessageInfo.FullName,
                        ReferralProto::kMessageInfo.FullName);
          }),
};
// The row name EmptyReferralIsStillWritten also occurs in kGameInvites, with another tag: 32 00 is
// field 6 here, and 22 00 is field 4 there.
INSTANTIATE_TEST_SUITE_P(Contacts, SocialWire, testing::ValuesIn(kContacts), GoldenRowName);

// Moderation: the oneofs, their merge and the enum holders.
const GoldenRow kModeration[] = {
    Writes<MessageFlag>(
        "EmptyTextMemberIsWritten", [](MessageFlag& m) { m.SetText(""); }, "1a 00"),
    Reads<MessageFlag>(
        "EmptyTextMemberReadsBackAsTheCase", "1a 00",
        [](const MessageFlag& m) { EXPECT_EQ(m.ContentCase(), MessageFlag::ContentOneofCase::Text); }, "1a 00"),
    Writes<MessageFlag>(
        "NoContentWritesNeither", [](MessageFlag& m) { m.MessageId = 1; }, "10 01"),
    Holds("SettingOneMemberClearsTheOther",
          []
          {
              ChatMessageContext context;
              // Sets the text first so that the image id has something to displace. A oneof holds
              // one member at a time, so the order of the two calls decides which one is left.
              context.SetText("t");
              context.SetImageId("i");
              EXPECT_EQ(context.FlagContentCase(), ChatMessageContext::FlagContentOneofCase::ImageId);
              EXPECT_TRUE(context.Text().empty());
              // Putting the expected text through FromHex and Hex gives both sides the same
              // spelling. Only field 5 is present, so the displaced text is not written. The image
              // id is field 5 in this message but field 6 in MessageFlag.
              EXPECT_EQ(Hex(context.ToByteArray()), Hex(FromHex("2a 01 69")));
              context.ClearFlagContent();
              EXPECT_EQ(context.FlagContentCase(), ChatMessageContext::FlagContentOneofCase::None);
          }),
    Holds("ClearingTheMessageMemberResetsTheCase",
          []
          {
              ProfanityReportData report;
              // Calling the Mutable accessor is enough to select the image member, even if nothing
              // is filled in. Without that step the clear below would start from an empty oneof
              // and prove nothing.
              report.MutableImageContent();
              report.ClearContentType();
              EXPECT_EQ(report.ContentTypeCase(), ProfanityReportData::ContentTypeOneofCase::None);
              EXPECT_EQ(report.ToByteArray(), "");
          }),
    Reads<ProfanityReportData>(
        "MessageMemberTwiceOnTheWireMerges", "0a 03 12 01 61 0a 03 18 c9 01",
        [](const ProfanityReportData& m)
        {
            // Two records for field 1 are merged: the first brings the language code a, the second
            // the category 201, coded as c9 01. The rewritten message holds both in one record of
            // 3 + 4 = 7 bytes, with the category now packed. A string member behaves differently,
            // where the later value replaces the earlier.
            ASSERT_EQ(m.ContentTypeCase(), ProfanityReportData::ContentTypeOneofCase::TextContent);
            EXPECT_EQ(m.TextContent().LanguageCode, "a");
            EXPECT_EQ(m.TextContent().Category,
                      (std::vector<FlagCategory_Category>{FlagCategory_Category::HATE_SPEECH}));
        },
        "0a 07 12 01 61 1a 02 c9 01"),
    Reads<MessageFlag>(
        "StringMemberTwiceOnTheWireKeepsTheLater", "1a 01 61 1a 01 62",
        [](const MessageFlag& m) { EXPECT_EQ(m.Text(), "b"); }, "1a 01 62"),
    Holds("MergeTakesTheOthersMessageMemberWhole",
          []
          {
              ProfanityReportData target;
              target.MutableTextContent().LanguageCode = "en";
              ProfanityReportData source;
              source.MutableTextContent().ReportedMessage = "m";
              // Both sides have the text member selected, each with a different field filled in,
              // so the result shows whether the members are merged or replaced.
              target.MergeFrom(source);
              // The target's language code is gone because MergeFrom takes over the source's
              // member as a whole. This differs from the same member arriving twice on the wire,
              // where the fields are combined, so parsing joined bytes and calling MergeFrom are
              // not interchangeable here.
              EXPECT_TRUE(target.TextContent().LanguageCode.empty());
              EXPECT_EQ(target.TextContent().ReportedMessage, "m");
              // Changing the source after the merge must not reach the target: the member was
              // copied and is not shared between the two messages.
              source.MutableTextContent().ReportedMessage = "changed";
              EXPECT_EQ(target.TextContent().ReportedMessage, "m");
          }),
    Holds("MergeMergesThePlainFlagField",
          []
          {
              MessageFlags target;
              target.Flag.Mutable().ChannelUrl = "c";
              MessageFlags source;
              source.Flag.Mutable().MessageId = 5;
              target.MergeFrom(source);
              // Flag is an ordinary submessage and no oneof member, so MergeFrom goes field by
              // field: the target's ChannelUrl survives and the source's MessageId is added.
              EXPECT_EQ(target.Flag->ChannelUrl, "c");
              EXPECT_EQ(target.Flag->MessageId, 5);
          }),
    Reads<MessageFlag>(
        "UnnamedCategoryKeepsItsNumber", "20 32",
        [](const MessageFlag& m) { EXPECT_EQ(static_cast<std::int32_t>(m.FlagCategory), 50); }, "20 32"),
    Reads<MessageFlag>(
        "UndeclaredField5IsDropped", "2a 01 78 32 01 69", [](const MessageFlag& m) { EXPECT_EQ(m.ImageId(), "i"); },
        "32 01 69"),
    Reads<ImageProfanityReportData>(
        "CategoriesOnePerTagReadLikePacked", "08 64 08 ac 02",
        [](const ImageProfanityReportData& m)
        {
            // Category numbers can need more than one byte: THREAT is 100 (64) and BULLYING is 300
            // (ac 02). The packed length 03 therefore counts bytes, not the two elements.
            EXPECT_EQ(m.FlagCategory, (std::vector<FlagCategory_Category>{FlagCategory_Category::THREAT,
                                                                          FlagCategory_Category::BULLYING}));
        },
        "0a 03 64 ac 02"),
    Reads<ReportAttributeData>(
        "EnumHolderKeepsNothing", "08 01 12 01 61", [](const ReportAttributeData&) {}, ""),
    Writes<AsynchronousJobData>(
        "MapEntryHoldsKeyAndValue", [](AsynchronousJobData& m) { m.Metadata.Set("k", "v"); },
        "1a 06 0a 01 6b 12 01 76"),
    Writes<ScoreAdjustment>(
        "FirstFieldIs3", [](ScoreAdjustment& m) { m.IsResolved = true; }, "18 01"),
};
// The map entry row nests lengths: 1a 06 opens field 3 with six bytes, made of 0a 01 6b for the
// key and 12 01 76 for the value.
INSTANTIATE_TEST_SUITE_P(Moderation, SocialWire, testing::ValuesIn(kModeration), GoldenRowName);

// Player reputation.
const GoldenRow kReputation[] = {
    Writes<PlayerReputationProto>(
        "EmptyIsZeroBytes", [](PlayerReputationProto&) {}, ""),
    Writes<PlayerReputationProto>(
        "RepeatsOrderAndUnsetElementsAreKept",
        [](PlayerReputationProto& m)
        {
            using Mark = PlayerReputationProto::Types::CheatReputation;
            // The zero default is dropped for a single field but not inside a list: UNSET is
            // written as the final 00. Leaving it out would shorten the list, and treating the
            // field as a set would lose the second SPOOFER.
            m.CheatReputation = {Mark::SPOOFER, Mark::BOT, Mark::SPOOFER, Mark::UNSET};
        },
        "1a 04 02 01 02 00"),
    Reads<PlayerReputationProto>(
        "OnePerTagReadsLikePacked", "18 02 18 01 18 09",
        [](const PlayerReputationProto& m)
        {
            // Checked before element 2 is indexed, so a short list ends the row here. The third
            // number, 9, has no name and must keep its place after 2 and 1.
            ASSERT_EQ(m.CheatReputation.size(), 3U);
            EXPECT_EQ(static_cast<std::int32_t>(m.CheatReputation[2]), 9);
        },
        "1a 03 02 01 09"),
};
INSTANTIATE_TEST_SUITE_P(Reputation, SocialWire, testing::ValuesIn(kReputation), GoldenRowName);

} // namespace
} // namespace Corvane::Platform::Internal::Protos
