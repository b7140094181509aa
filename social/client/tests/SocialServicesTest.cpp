/*
 * Checks which action code and request bytes the operations of the social, cross-game and
 * notification services send. A table row holds a call made through an interface and the expected
 * bytes; ExpectSent makes the call on a concrete service, steps frames and compares the one
 * recorded envelope. Social and cross-game rows run twice, because the first-version services name
 * a player in one id field and the second-version ones in another. Separate tests after the tables
 * cover replies, early failures and bans.
 */
#include "protocol/wellknown/Empty.msg.h"
#include "social/client/CrossGameSocialService.h"
#include "social/client/NotificationService.h"
#include "social/client/SocialService.h"
#include "social/client/tests/SocialProxyFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace Corvane::Platform::SocialClientApis::Testing
{
namespace
{

namespace Protos = Platform::Internal::Protos;
using Internal::SocialAction;

// Serializes an expected request. M is named by the caller while Fill is deduced, so a lambda
// taking auto& receives the right message type. The service's request is compared as bytes, which
// also catches a field that was set without being expected.
template <typename M, typename Fill> std::string Bytes(Fill fill)
{
    M message;
    fill(message);
    return message.ToByteArray();
}
template <typename M> std::string Empty()
{
    return M{}.ToByteArray();
}

// One operation of a service: what it is called with, the code it sends, and the request bytes of the first- and
// second-version services (the same where they do not differ).
template <typename TService> struct ServiceCall
{
    // Also the gtest name suffix, so it must be unique within its table and hold only letters,
    // digits and underscores.
    const char* Name;
    // Takes the interface, so that one row can drive both versions of a service.
    std::function<void(TService&)> Call;
    SocialAction Action;
    std::string FirstVersion;
    std::string SecondVersion;
};
template <typename TService> void PrintTo(const ServiceCall<TService>& row, std::ostream* out)
{
    *out << row.Name;
}

// Rows look at the request alone, so the result is dropped. Disposing the future does not stop the
// request: ExpectSent still finds its envelope afterwards.
template <typename TResult> void Forget(Promises::Future<TResult> future)
{
    future.Dispose();
}

class SocialServicesTest : public SocialProxyFixture
{
protected:
    // TService is the concrete class and is named by the caller; TInterface is deduced from the
    // row. It can be called several times in one test, as it leaves Proxy.Sent empty once the
    // count has been right.
    template <typename TService, typename TInterface>
    void ExpectSent(const ServiceCall<TInterface>& row, const std::string& expected)
    {
        // A new service for each run, so no host or ban carries over from the version tested
        // before.
        TService service(*m_rpc);
        row.Call(service);
        // Until the reply has come back too: nothing stays in flight past the service.
        for (int frame = 0; frame < 5; ++frame)
            Frame();
        // ASSERT returns from this helper and not from the test. The second version would then
        // still run, with whatever was recorded still in the list, so after a failure here its own
        // count may be off as well.
        ASSERT_EQ(Proxy.Sent.size(), 1u);
        EXPECT_EQ(Proxy.Sent[0].Action, static_cast<std::uint32_t>(row.Action));
        EXPECT_EQ(Proxy.Sent[0].Payload, expected);
        // Both versions share the fixture's proxy, and the next run expects exactly one envelope.
        Proxy.Sent.clear();
    }
};

// ---- ISocialService

using SocialRow = ServiceCall<ISocialService>;
class SocialServiceCalls : public SocialServicesTest, public testing::WithParamInterface<SocialRow>
{
};

TEST_P(SocialServiceCalls, SendTheirCodeAndTheRequestOfTheirVersion)
{
    ExpectSent<SocialService>(GetParam(), GetParam().FirstVersion);
    ExpectSent<SocialServiceV2>(GetParam(), GetParam().SecondVersion);
}

// An operation whose request names a player by one id field only.
template <typename TRequest>
SocialRow ById(const char* name, SocialAction action, std::function<void(ISocialService&, const std::string&)> call)
{
    // call is captured by copy because the row is used after this function has returned. Both
    // versions carry the same "a1", the first in PlayerId and the second in CvxAccountId, so
    // TRequest must have both fields. A service that filled the wrong one would give different
    // bytes.
    return {name, [call](ISocialService& s) { call(s, "a1"); }, action,
            Bytes<TRequest>([](TRequest& r) { r.PlayerId = "a1"; }),
            Bytes<TRequest>([](TRequest& r) { r.CvxAccountId = "a1"; })};
}

// The rows are built when gtest registers the tests and are run later, so the lambdas capture the
// locals they use by copy; a reference to account or ids would dangle by then.
std::vector<SocialRow> SocialRows()
{
    Protos::AccountSettingsProto account;
    account.OnlineStatusConsent = Protos::SocialSettings::Types::ConsentStatus::OPT_OUT;
    account.FullName = "Ada";
    Protos::PlayerSettingsProto player;
    player.CompletedTutorials = {Protos::SocialSettings::Types::TutorialType::PROFILE};
    const std::vector<std::string> ids = {"a1", "a2"};
    // For rows whose bytes do not depend on the version. The helper overwrites SecondVersion, so
    // whatever the row gives as its last value is only a filler.
    const auto same = [](SocialRow row)
    {
        row.SecondVersion = row.FirstVersion;
        return row;
    };
    return {
        same({"CreateInviteCode", [](ISocialService& s) { Forget(s.CreateInviteCode(true)); },
              SocialAction::CREATE_INVITE_CODE,
              Bytes<Protos::GetFriendCodeProto>([](auto& r) { r.ForceGenerateCode = true; }), ""}),
        same({"SearchPlayer", [](ISocialService& s) { Forget(s.SearchPlayer("c1")); }, SocialAction::SEARCH_PLAYER,
              Bytes<Protos::SearchPlayerProto>([](auto& r) { r.FriendCode = "c1"; }), ""}),
        {"SendFriendInvite", [](ISocialService& s) { Forget(s.SendFriendInvite("a1", "c1")); },
         SocialAction::SEND_FRIEND_INVITE,
         Bytes<Protos::SendFriendInviteProto>(
             [](auto& r)
             {
                 r.PlayerId = "a1";
                 r.FriendCode = "c1";
             }),
         Bytes<Protos::SendFriendInviteProto>(
             [](auto& r)
             {
                 // The friend code travels in the same field in both versions; only the id changes
                 // its field.
                 r.CvxAccountId = "a1";
                 r.FriendCode = "c1";
             })},
        same({"SendFacebookFriendInvite", [](ISocialService& s) { Forget(s.SendFacebookFriendInvite("t", "f")); },
              SocialAction::SEND_FACEBOOK_FRIEND_INVITE,
              Bytes<Protos::InviteFacebookFriendProto>(
                  [](auto& r)
                  {
                      r.FbAccessToken = "t";
                      r.FriendFbUserId = "f";
                  }),
              ""}),
        ById<Protos::CancelFriendInviteProto>("CancelFriendInvite", SocialAction::CANCEL_FRIEND_INVITE,
                                              [](ISocialService& s, const std::string& id)
                                              { Forget(s.CancelFriendInvite(id)); }),
        ById<Protos::AcceptFriendInviteProto>("AcceptFriendInvite", SocialAction::ACCEPT_FRIEND_INVITE,
                                              [](ISocialService& s, const std::string& id)
                                              { Forget(s.AcceptFriendInvite(id)); }),
        ById<Protos::DeclineFriendInviteProto>("DeclineFriendInvite", SocialAction::DECLINE_FRIEND_INVITE,
                                               [](ISocialService& s, const std::string& id)
                                               { Forget(s.DeclineFriendInvite(id)); }),
        ById<Protos::IsMyFriendProto>("IsMyFriend", SocialAction::IS_MY_FRIEND,
                                      [](ISocialService& s, const std::string& id) { Forget(s.IsMyFriend(id)); }),
        ById<Protos::RemoveFriendProto>("RemoveFriend", SocialAction::REMOVE_FRIEND,
                                        [](ISocialService& s, const std::string& id) { Forget(s.RemoveFriend(id)); }),
        same({"UpdateFacebookStatus", [](ISocialService& s) { Forget(s.UpdateFacebookStatus("t", true)); },
              SocialAction::UPDATE_FACEBOOK_STATUS,
              Bytes<Protos::UpdateFacebookStatusProto>(
                  [](auto& r)
                  {
                      r.FbAccessToken = "t";
                      // The value is true on purpose: false would give the same bytes as a field
                      // that was never set, and the row could not tell the two apart.
                      r.ForceUpdate = true;
                  }),
              ""}),
        same({"ListOutgoingFriendInvites", [](ISocialService& s) { Forget(s.ListOutgoingFriendInvites()); },
              SocialAction::LIST_OUTGOING_FRIEND_INVITES, "", ""}),
        same({"ListIncomingFriendInvites", [](ISocialService& s) { Forget(s.ListIncomingFriendInvites()); },
              SocialAction::LIST_INCOMING_FRIEND_INVITES, "", ""}),
        same({"GetCurrentGameFriendsList", [](ISocialService& s) { Forget(s.GetCurrentGameFriendsList()); },
              SocialAction::LIST_FRIENDS, "", ""}),
        same({"GetFacebookFriendList", [](ISocialService& s) { Forget(s.GetFacebookFriendList("t", 5, "cur")); },
              SocialAction::GET_FACEBOOK_FRIEND_LIST,
              Bytes<Protos::GetFacebookFriendListProto>(
                  [](auto& r)
                  {
                      r.FbAccessToken = "t";
                      r.Limit = 5;
                      r.Cursor = "cur";
                  }),
              ""}),
        {"GetCurrentGameFriendDetails", [ids](ISocialService& s) { Forget(s.GetCurrentGameFriendDetails(ids, true)); },
         SocialAction::LIST_FRIEND_STATUS,
         Bytes<Protos::GetFriendDetailsProto>(
             [ids](auto& r)
             {
                 // The ids are sent as a list in the caller's order. The row after this one makes
                 // the call with no ids and still expects an envelope, so the service must not cut
                 // an empty list short.
                 r.PlayerId = ids;
                 r.IncludeOnlineStatus = true;
             }),
         Bytes<Protos::GetFriendDetailsProto>(
             [ids](auto& r)
             {
                 r.CvxAccountId = ids;
                 r.IncludeOnlineStatus = true;
             })},
        same({"GetCurrentGameFriendDetailsOfNoOne",
              [](ISocialService& s) { Forget(s.GetCurrentGameFriendDetails({}, false)); },
              SocialAction::LIST_FRIEND_STATUS, "", ""}),
        same({"GetAccountSettings", [](ISocialService& s) { Forget(s.GetAccountSettings()); },
              SocialAction::GET_ACCOUNT_SETTINGS, "", ""}),
        same({"SetAccountSettings", [account](ISocialService& s) { Forget(s.SetAccountSettings(account)); },
              SocialAction::SET_ACCOUNT_SETTINGS,
              Bytes<Protos::SetAccountSettingsProto>([account](auto& r) { r.Settings = account; }), ""}),
        same({"SetAccountSettingsWithoutSettings", [](ISocialService& s) { Forget(s.SetAccountSettings({})); },
              SocialAction::SET_ACCOUNT_SETTINGS, "", ""}),
        same({"GetPlayerSettings", [](ISocialService& s) { Forget(s.GetPlayerSettings()); },
              SocialAction::GET_PLAYER_SETTINGS, "", ""}),
        same({"SetPlayerSettings", [player](ISocialService& s) { Forget(s.SetPlayerSettings(player)); },
              SocialAction::SAVE_PLAYER_SETTINGS,
              Bytes<Protos::SavePlayerSettingsProto>([player](auto& r) { r.Settings = player; }), ""}),
        same({"SubmitImage",
              [](ISocialService& s) {
                  // The outer braces build the metadata and the inner pair is its one entry,
                  // matched by the Set call in the expected request.
                  Forget(s.SubmitImage("p1", {{"k", "v"}}));
              },
              SocialAction::SUBMIT_IMAGE,
              Bytes<Protos::SubmitImageProto>(
                  [](auto& r)
                  {
                      r.PhotoId = "p1";
                      r.Metadata.Set("k", "v");
                  }),
              ""}),
        same({"GetSignedUrl", [](ISocialService& s) { Forget(s.GetSignedUrl()); }, SocialAction::GET_SIGNED_URL, "",
              ""}),
        same({"GetPhotosOfOneSpec",
              [](ISocialService& s)
              {
                  // Only a spec is given and the id list stays empty: one of the two is enough.
                  // The call with neither is covered by a test of its own below.
                  Protos::GetPhotosProto::Types::PhotoSpec photoSpec;
                  photoSpec.PhotoId = "p1";
                  photoSpec.Mode = decltype(photoSpec.Mode)::SIZE_256;
                  Forget(s.GetPhotos({}, std::vector{photoSpec}));
              },
              SocialAction::GET_PHOTOS,
              Bytes<Protos::GetPhotosProto>(
                  [](auto& r)
                  {
                      // emplace_back returns a reference to the element inside the request, so the
                      // two assignments fill the request itself; auto without the & would fill a
                      // copy that is thrown away.
                      auto& photoSpec = r.PhotoSpecs.emplace_back();
                      photoSpec.PhotoId = "p1";
                      photoSpec.Mode = decltype(photoSpec.Mode)::SIZE_256;
                  }),
              ""}),
    };
}

INSTANTIATE_TEST_SUITE_P(Operations, SocialServiceCalls, testing::ValuesIn(SocialRows()),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SocialServicesTest, GetPhotosWithNeitherIdsNorSpecsFailsAtOnceAndSendsNothing)
{
    SocialServiceV2 service(*m_rpc);
    // Watch steps no frame, so the check of the arguments has to fail inside the call.
    const auto outcome = Watch(service.GetPhotos({}, {}));
    EXPECT_TRUE(outcome->Completed);
    EXPECT_EQ(outcome->Failure, "Both photoId list and photoSpec list are empty. At least one needs to be filled.");
    // Gives a request that was queued in spite of the failure the chance to reach the proxy;
    // without it, the empty list would prove little.
    Frame();
    EXPECT_TRUE(Proxy.Sent.empty());
}

TEST_F(SocialServicesTest, AReplyWithAnErrorOrNoResultCompletesSuccessfully)
{
    SocialServiceV2 service(*m_rpc);
    Protos::GetFriendDetailsOutProto tooMany;
    tooMany.Result = static_cast<Protos::GetFriendDetailsOutProto::Types::Result>(3); // too many players asked
    // The envelope is COMPLETED and only the Result inside reports the problem. The service hands
    // such a reply on as a value, so its callers must look at Result themselves, as the
    // account-settings and onboarding services do.
    ReplyTo(SocialAction::LIST_FRIEND_STATUS, tooMany);
    const auto details = Finish(service.GetCurrentGameFriendDetails({}, false));
    ASSERT_TRUE(details->Value);
    EXPECT_EQ(details->Value->Result, tooMany.Result);

    // No reply is scripted for this action, so an empty envelope comes back. It parses to a
    // message at its defaults, with Result at UNSET, and that counts as success.
    const auto unset = Finish(service.RemoveFriend("a1"));
    ASSERT_TRUE(unset->Value);
    EXPECT_EQ(unset->Value->Result, Protos::RemoveFriendOutProto::Types::Result::UNSET);
}

TEST_F(SocialServicesTest, SetAccountSettingsSendsTheSettingsAsTheyWereAtTheCall)
{
    SocialServiceV2 service(*m_rpc);
    Protos::AccountSettingsProto settings;
    settings.FullName = "Ada";
    auto future = service.SetAccountSettings(settings);
    // Changed after the call but before any frame. The request must hold the settings as they were
    // inside the call; one that read this object later would send "Later".
    settings.FullName = "Later";
    ASSERT_TRUE(Finish(std::move(future))->Value);
    const auto sent = LastRequest<Protos::SetAccountSettingsProto>();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->Settings.Get().FullName, "Ada");
}

// ---- ICrossGameSocialService

using CrossGameRow = ServiceCall<ICrossGameSocialService>;
class CrossGameServiceCalls : public SocialServicesTest, public testing::WithParamInterface<CrossGameRow>
{
};

TEST_P(CrossGameServiceCalls, SendTheirCodeAndTheRequestOfTheirVersion)
{
    ExpectSent<CrossGameSocialService>(GetParam(), GetParam().FirstVersion);
    ExpectSent<CrossGameSocialServiceV2>(GetParam(), GetParam().SecondVersion);
}

// The id fields have several names here: FriendId or PlayerId in the first version,
// FriendCvxAccountId or CvxAccountId in the second, depending on the request. GetFriendProfile and
// GetMyProfile send the same action code, so the payload alone tells them apart. The row whose
// name ends in OfZeroSendsNothing still expects one envelope, since ExpectSent requires it of
// every row.
std::vector<CrossGameRow> CrossGameRows()
{
    using Feature = Protos::SocialClientFeatures::Types::CrossGameSocialClientSettingsProto::Types::FeatureType;
    const std::vector<std::string> ids = {"a1", "a2"};
    const auto same = [](CrossGameRow row)
    {
        row.SecondVersion = row.FirstVersion;
        return row;
    };
    // Captured by copy in both the call and the expected request, so the two start from equal
    // contacts and the comparison covers the nested fields too.
    Protos::SyncContactListRequest::Types::ContactProto contact;
    contact.ContactId = "c7";
    contact.Email = {"someone@example.org"};
    return {
        same({"GetCrossGameFriendsList", [](ICrossGameSocialService& s) { Forget(s.GetCrossGameFriendsList()); },
              SocialAction::LIST_FRIENDS_V2,
              Bytes<Protos::ListFriendsRequest>([](auto& r) { r.Feature = Feature::CROSS_GAME_FRIEND_LIST; }), ""}),
        {"GetCrossGameFriendDetails", [ids](ICrossGameSocialService& s) { Forget(s.GetCrossGameFriendDetails(ids)); },
         SocialAction::GET_FRIEND_DETAILS_V2,
         Bytes<Protos::GetFriendDetailsRequest>(
             [ids](auto& r)
             {
                 r.FriendId = ids;
                 // The caller passes ids only. The service itself adds the feature, in both
                 // versions, and the row fails if it is left out.
                 r.Feature = Feature::CROSS_GAME_FRIEND_LIST;
             }),
         Bytes<Protos::GetFriendDetailsRequest>(
             [ids](auto& r)
             {
                 r.FriendCvxAccountId = ids;
                 r.Feature = Feature::CROSS_GAME_FRIEND_LIST;
             })},
        same({"UpdateProfile",
              [](ICrossGameSocialService& s)
              {
                  ICrossGameSocialService::ProfileProto profile;
                  profile.ProfileNameAppKey = "wexo";
                  Forget(s.UpdateProfile(profile));
              },
              SocialAction::UPDATE_PROFILE_V2,
              Bytes<Protos::UpdateProfileRequest>([](auto& r) { r.Profile.Mutable().ProfileNameAppKey = "wexo"; }),
              ""}),
        {"GetFriendProfile", [](ICrossGameSocialService& s) { Forget(s.GetFriendProfile("a1")); },
         SocialAction::GET_PROFILE_V2, Bytes<Protos::GetProfileRequest>([](auto& r) { r.PlayerId = "a1"; }),
         Bytes<Protos::GetProfileRequest>([](auto& r) { r.CvxAccountId = "a1"; })},
        same({"GetMyProfileSendsNoBytes", [](ICrossGameSocialService& s) { Forget(s.GetMyProfile()); },
              SocialAction::GET_PROFILE_V2, "", ""}),
        same({"GetFeatureFlags", [](ICrossGameSocialService& s) { Forget(s.GetFeatureFlags("nz")); },
              SocialAction::GET_CLIENT_FEATURE_FLAGS_V2,
              Bytes<Protos::GetClientFeatureFlagsRequest>([](auto& r) { r.CountryCode = "nz"; }), ""}),
        {"SetFriendNickname", [](ICrossGameSocialService& s) { Forget(s.SetFriendNickname("a1", "Bee")); },
         SocialAction::UPDATE_FRIENDSHIP_V2,
         Bytes<Protos::UpdateFriendshipRequest>(
             [](auto& r)
             {
                 r.FriendId = "a1";
                 // The nickname sits in the nested profile, while the friend's id stays on the
                 // request itself.
                 r.FriendProfile.Mutable().Nickname = "Bee";
             }),
         Bytes<Protos::UpdateFriendshipRequest>(
             [](auto& r)
             {
                 r.FriendCvxAccountId = "a1";
                 r.FriendProfile.Mutable().Nickname = "Bee";
             })},
        same({"GetIncomingGameInvites", [](ICrossGameSocialService& s) { Forget(s.GetIncomingGameInvites()); },
              SocialAction::GET_INCOMING_GAME_INVITES_V2, "", ""}),
        same({"UpdateIncomingGameInvite",
              [](ICrossGameSocialService& s)
              { Forget(s.UpdateIncomingGameInvite("wexo", ICrossGameSocialService::NewStatus::READ)); },
              SocialAction::UPDATE_INCOMING_GAME_INVITE_V2,
              Bytes<Protos::UpdateIncomingGameInviteRequest>(
                  [](auto& r)
                  {
                      // The app key alone names the invite; no player id is sent, which is why
                      // both versions share the bytes.
                      r.AppKey = "wexo";
                      r.NewStatus = ICrossGameSocialService::NewStatus::READ;
                  }),
              ""}),
        {"SendGameInvite", [](ICrossGameSocialService& s) { Forget(s.SendGameInvite("wexo", "a1", "code", "link")); },
         SocialAction::INVITE_GAME_V2,
         Bytes<Protos::InviteGameRequest>(
             [](auto& r)
             {
                 // The call takes the app key before the friend, and the distinct values make a
                 // swap visible. The order in which these lambdas assign the fields has no effect
                 // on the bytes, so the two versions may differ in it.
                 r.FriendId = "a1";
                 r.AppKey = "wexo";
                 r.Referral.Mutable().ReferralCode = "code";
                 r.Referral.Mutable().ReferralLink = "link";
             }),
         Bytes<Protos::InviteGameRequest>(
             [](auto& r)
             {
                 r.AppKey = "wexo";
                 r.FriendCvxAccountId = "a1";
                 r.Referral.Mutable().ReferralCode = "code";
                 r.Referral.Mutable().ReferralLink = "link";
             })},
        {"DismissSendInvites",
         [](ICrossGameSocialService& s) {
             Forget(s.DismissSendInvites(std::vector<std::string>{"wexo", "vurdak"}, "a1"));
         },
         SocialAction::DISMISS_OUTGOING_GAME_INVITES_V2,
         Bytes<Protos::DismissOutgoingGameInvitesRequest>(
             [](auto& r)
             {
                 r.FriendId = "a1";
                 // Both keys go into one request, in the order given, instead of one request for
                 // each key.
                 r.AppKey = {"wexo", "vurdak"};
             }),
         Bytes<Protos::DismissOutgoingGameInvitesRequest>(
             [](auto& r)
             {
                 r.AppKey = {"wexo", "vurdak"};
                 r.FriendCvxAccountId = "a1";
             })},
        same({"SyncContactList",
              [contact](ICrossGameSocialService& s) { Forget(s.SyncContactList(std::vector{contact}, "nz")); },
              SocialAction::SYNC_CONTACT_LIST_V2,
              Bytes<Protos::SyncContactListRequest>(
                  [contact](auto& r)
                  {
                      r.Contact = {contact};
                      r.CountryCode = "nz";
                  }),
              ""}),
        same({"DismissNewPlayerContacts", [](ICrossGameSocialService& s) { Forget(s.DismissNewPlayerContacts()); },
              SocialAction::DISMISS_CONTACT_LIST_UPDATE_V2, "", ""}),
        same({"InviteContactLeavesTheSenderOut",
              [](ICrossGameSocialService& s)
              {
                  // "Sender" is passed but appears nowhere in the expected request, so a service
                  // that started to send it would fail here. The phone number keeps its spaces: it
                  // is forwarded as given, without normalizing.
                  Forget(s.InviteContact(ICrossGameSocialService::ContactMethod::SMS, "c7", "+64 21 000", "Sender",
                                         "Receiver", "store", "nz", "", ""));
              },
              SocialAction::REFER_CONTACT_LIST_FRIEND_V2,
              Bytes<Protos::ReferContactListFriendRequest>(
                  [](auto& r)
                  {
                      r.ContactMethod = ICrossGameSocialService::ContactMethod::SMS;
                      r.ContactInfo = "+64 21 000";
                      r.ContactId = "c7";
                      r.ReceiverName = "Receiver";
                      r.AppStoreLink = "store";
                      // Called for its effect: it makes the Referral message present with nothing
                      // in it. The service is expected to send that empty message, which is not
                      // the same as leaving Referral out.
                      r.Referral.Mutable();
                      r.CountryCode = "nz";
                  }),
              ""}),
        same({"SendContactFriendInvite",
              [](ICrossGameSocialService& s) {
                  // The addresses come first and the phone numbers second. The lists differ in
                  // length and content, so a swap would show.
                  Forget(s.SendContactFriendInvite(std::vector<std::string>{"e@x.org"},
                                                   std::vector<std::string>{"+1", "+2"}, "nz"));
              },
              SocialAction::SEND_CONTACT_LIST_FRIEND_INVITE_V2,
              Bytes<Protos::SendContactListFriendInviteRequest>(
                  [](auto& r)
                  {
                      r.Emails = {"e@x.org"};
                      r.PhoneNumbers = {"+1", "+2"};
                      r.CountryCode = "nz";
                  }),
              ""}),
        same({"NotifyContactListFriendsOfZeroSendsNothing",
              [](ICrossGameSocialService& s) { Forget(s.NotifyContactListFriends(0)); },
              SocialAction::NOTIFY_CONTACT_LIST_FRIENDS_V2, "", ""}),
        same({"HasContactsWithNewAccounts", [](ICrossGameSocialService& s) { Forget(s.HasContactsWithNewAccounts()); },
              SocialAction::GET_CONTACT_LIST_INFO_V2, "", ""}),
    };
}

INSTANTIATE_TEST_SUITE_P(Operations, CrossGameServiceCalls, testing::ValuesIn(CrossGameRows()),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SocialServicesTest, HasContactsWithNewAccountsReadsTheFlagAndFailsWithTheProxy)
{
    CrossGameSocialServiceV2 service(*m_rpc);
    // The unscripted reply is an empty message, and a flag that is absent counts as false, not as
    // a failure.
    const auto absent = Finish(service.HasContactsWithNewAccounts());
    ASSERT_TRUE(absent->Value);
    EXPECT_FALSE(*absent->Value);

    Protos::GetContactListInfoResponse matching;
    matching.HasNewAccountMatching = true;
    ReplyTo(SocialAction::GET_CONTACT_LIST_INFO_V2, matching);
    const auto present = Finish(service.HasContactsWithNewAccounts());
    ASSERT_TRUE(present->Value);
    EXPECT_TRUE(*present->Value);

    // Takes precedence over the matching reply scripted above, for one call. The proxy's refusal
    // reaches the caller as a failure and is not folded into false.
    ReplyNext(EnvelopeStatus::RATE_LIMITED);
    const auto limited = Finish(service.HasContactsWithNewAccounts());
    ASSERT_TRUE(limited->Completed);
    EXPECT_EQ(limited->Failure, "SendProxyRequest failed: RATE_LIMITED");
}

// ---- INotificationService

using NotificationRow = ServiceCall<INotificationService>;
class NotificationServiceCalls : public SocialServicesTest, public testing::WithParamInterface<NotificationRow>
{
};

TEST_P(NotificationServiceCalls, SendTheirCodeAndRequest)
{
    // Only one concrete class is run for these rows, so their SecondVersion is never compared.
    ExpectSent<NotificationService>(GetParam(), GetParam().FirstVersion);
}

std::vector<NotificationRow> NotificationRows()
{
    Protos::GcmToken gcm;
    gcm.RegistrationId = "g1";
    Protos::ApnToken apn;
    apn.RegistrationId = "p1";
    apn.BundleIdentifier = "b";
    // Shared by the register and unregister rows: the body is the same for both, and the action
    // code alone tells the server which is meant. The two kinds of token go into separate fields
    // of the one registry message.
    const auto withGcm = Bytes<Protos::PushNotificationRegistryProto>([gcm](auto& r) { r.GcmToken = gcm; });
    const auto withApn = Bytes<Protos::PushNotificationRegistryProto>([apn](auto& r) { r.ApnToken = apn; });
    return {
        {"RegisterGcm", [gcm](INotificationService& s) { Forget(s.RegisterPushNotificationGcmToken(gcm)); },
         SocialAction::REGISTER_PUSH_NOTIFICATION, withGcm, ""},
        {"RegisterApn", [apn](INotificationService& s) { Forget(s.RegisterPushNotificationApnToken(apn)); },
         SocialAction::REGISTER_PUSH_NOTIFICATION, withApn, ""},
        {"UnregisterGcmSendsTheSameBody",
         [gcm](INotificationService& s) { Forget(s.UnregisterPushNotificationGcmToken(gcm)); },
         SocialAction::UNREGISTER_PUSH_NOTIFICATION, withGcm, ""},
        {"UnregisterApn", [apn](INotificationService& s) { Forget(s.UnregisterPushNotificationApnToken(apn)); },
         SocialAction::UNREGISTER_PUSH_NOTIFICATION, withApn, ""},
        {"RegisterWithoutToken", [](INotificationService& s) { Forget(s.RegisterPushNotificationGcmToken({})); },
         SocialAction::REGISTER_PUSH_NOTIFICATION, "", ""},
        {"UpdateNotification",
         [](INotificationService& s)
         {
             Forget(s.UpdateNotification(std::vector<std::string>{"n1", "n2"}, std::vector<std::int64_t>{5},
                                         Protos::NotificationState::VIEWED));
         },
         SocialAction::UPDATE_NOTIFICATION,
         Bytes<Protos::UpdateNotificationProto>(
             [](auto& r)
             {
                 // Ids and timestamps are two independent lists: two ids with one timestamp are
                 // sent as they stand, with no demand that the counts match.
                 r.NotificationIds = {"n1", "n2"};
                 r.CreateTimestampMs = {5};
                 r.State = Protos::NotificationState::VIEWED;
             }),
         ""},
        {"OptOutOfNoCategoryStillSends",
         [](INotificationService& s) { Forget(s.OptOutPushNotificationCategories({})); },
         SocialAction::OPT_OUT_PUSH_NOTIFICATION_CATEGORY, "", ""},
        {"GetInbox", [](INotificationService& s) { Forget(s.GetInbox(true, false, 77)); }, SocialAction::GET_INBOX,
         Bytes<Protos::GetInboxV2Proto>(
             [](auto& r)
             {
                 // The second argument, false in the call, has no counterpart here; true and 77
                 // show the first and third in their own fields.
                 r.IsHistory = true;
                 r.NotBeforeMs = 77;
             }),
         ""},
    };
}

INSTANTIATE_TEST_SUITE_P(Operations, NotificationServiceCalls, testing::ValuesIn(NotificationRows()),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SocialServicesTest, ARegistrationAnsweredNoChangeSucceeds)
{
    NotificationService service(*m_rpc);
    Protos::PushNotificationRegistryOutProto noChange;
    noChange.Result = Protos::PushNotificationRegistryOutProto::Types::Result::NO_CHANGE;
    ReplyTo(SocialAction::REGISTER_PUSH_NOTIFICATION, noChange);
    // NO_CHANGE is not an error to the service: the future succeeds and passes the result on for
    // the caller to judge.
    const auto outcome = Finish(service.RegisterPushNotificationGcmToken(Protos::GcmToken{}));
    ASSERT_TRUE(outcome->Value);
    EXPECT_EQ(outcome->Value->Result, noChange.Result);
    EXPECT_TRUE(Finish(service.OptOutPushNotificationCategories({}))->Value);
}

TEST_F(SocialServicesTest, AfterAnAccessDeniedTheUnregisterAtLogoutFailsAtOnce)
{
    NotificationService service(*m_rpc);
    ReplyNext(EnvelopeStatus::ACCESS_DENIED);
    EXPECT_FALSE(Finish(service.GetInbox(false, false, 0))->Value);
    // The denial came from an inbox call, yet it stops the unregister too, without an envelope:
    // the count stays at 1. Code that unregisters after a ban has to expect this failure.
    const auto unregister = Watch(service.UnregisterPushNotificationGcmToken(Protos::GcmToken{}));
    EXPECT_EQ(unregister->Failure, "Player is banned from social");
    EXPECT_EQ(Proxy.Sent.size(), 1u);
    EXPECT_TRUE(service.HasReceivedAccessDeniedError());
}

} // namespace
} // namespace Corvane::Platform::SocialClientApis::Testing
