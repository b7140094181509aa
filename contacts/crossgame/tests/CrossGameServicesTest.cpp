/*
 * Drives the friend, game invite and profile services from the call down to the RPC and back, and
 * checks both the outcome and the request that went out. A test usually queues the reply's bytes,
 * makes the call, lets frames run until the future ends, then reads the outcome and what the proxy
 * recorded. The services find their social services through a registry's locator in Initialize, so
 * that call comes before any other use. Later tests take parts of this away: the reply, the
 * service itself, the RPC manager, or the Initialize call.
 */
#include "contacts/crossgame/CorvaneFriendService.h"
#include "contacts/crossgame/CrossGameServiceRegistry.h"
#include "contacts/crossgame/GameInviteService.h"
#include "contacts/crossgame/ProfileServices.h"
#include "contacts/crossgame/SocialException.h"
#include "login/api/IAuthService.h"
#include "login/auth/ITokenProviderService.h"
#include "platform/mirrin/IDeviceManager.h"
#include "protocol/social/Social.msg.h"
#include "protocol/social/SocialV2.msg.h"
#include "social/api/ICrossGameSocialService.h"
#include "social/api/ISocialService.h"
#include "social/client/tests/SocialProxyFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace Corvane::Platform::CrossGameSocial
{
namespace
{

namespace Protos = Platform::Internal::Protos;
using SocialClientApis::Internal::SocialAction;
using SocialClientApis::Testing::EnvelopeStatus;
using SocialClientApis::Testing::Watch;

// One row of a reply table. Reply is a function, so the message is built when the row's test runs
// and not when the suite is registered. Failure has to be empty where Succeeds is true, as the
// test compares it in both cases.
struct FailureCase
{
    const char* Name;
    std::function<void(std::string&)> Reply; // the reply's bytes
    bool Succeeds;
    std::string Failure;
};
// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// FailureCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const FailureCase& row, std::ostream* out)
{
    *out << row.Name;
}

// Serializes an M that fill has set up. M cannot be deduced, so the caller names it and may pass a
// generic lambda. A fill that does nothing gives the default message, which is how the replies
// with an UNSET result are made.
template <typename M, typename Fill> std::string Bytes(Fill fill)
{
    M message;
    fill(message);
    return message.ToByteArray();
}

// Makes a friend with two sent invites, of which "lanternway" is also dismissed, so that a mix-up
// of the two lists would show. Only the online status varies between callers.
Protos::GetFriendDetailsResponse::Types::FriendDetailsEntryProto
FriendEntry(Protos::SocialV2Enum::Types::OnlineStatus status)
{
    Protos::GetFriendDetailsResponse::Types::FriendDetailsEntryProto entry;
    entry.CvxAccountId = "friend-1";
    entry.OutgoingGameInviteStatus.emplace_back().AppKey = "tidewalk";
    entry.OutgoingGameInviteStatus.emplace_back().AppKey = "lanternway";
    entry.DismissedOutgoingGameInviteAppKeys = {"lanternway"};
    entry.PlayerStatus.Mutable().OnlineStatus = status;
    entry.PlayerStatus.Mutable().LastPlayedAppKey = "ruvadi";
    return entry;
}

// The services over the real social services, through the plug-in stand-in and a scripted social proxy.
class CrossGameServicesTest : public SocialClientApis::Testing::SocialProxyFixture
{
protected:
    void SetUp() override
    {
        // The registry is given m_rpc, which belongs to the base fixture, so the base has to be
        // set up first. The null services are left out of the locator, as
        // TheRegistryHoldsWhatTheHostGave checks.
        SocialProxyFixture::SetUp();
        m_registry = std::make_unique<CrossGameServiceRegistry>(CrossGameHostServices{
            .RpcManager = m_rpc, .DeviceManager = nullptr, .AuthService = nullptr, .TokenProviderService = nullptr});
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the registry goes while the RPC manager it was given is still
        // there.
        m_registry.reset();
        SocialProxyFixture::TearDown();
    }

    // The envelope is always COMPLETED here, so a failure in a test that uses this comes from the
    // message's own result and not from the transport. Several replies may be queued ahead and are
    // taken in order.
    void ReplyBytes(std::string bytes) { ReplyNext(EnvelopeStatus::COMPLETED, std::move(bytes)); }

    // Every RPC sent so far carried the social library's time-out and retry delay on the proxy action.
    void ExpectEverySentRpcUsesTheSocialTimings()
    {
        // Without this check the loop would pass when nothing had been sent at all.
        ASSERT_GT(Fake.SentRpcCount(), 0);
        for (std::int32_t i = 0; i < Fake.SentRpcCount(); ++i)
        {
            Mirrin::Native::KestroFakeSentRpc sent{};
            Fake.GetSentRpc(i, &sent);
            // The outer method is the same for every social call; which call it was can be told
            // from the action in Proxy.Sent.
            EXPECT_EQ(sent.methods[0], 5012) << i;
            EXPECT_EQ(sent.timeoutMs, 20000) << i;
            EXPECT_EQ(sent.retryDelayMs, 3000) << i;
        }
    }

    std::unique_ptr<CrossGameServiceRegistry> m_registry;
};

TEST_F(CrossGameServicesTest, FriendStatusReadsTheOneEntry)
{
    CorvaneFriendService friends;
    friends.Initialize(m_registry->Locator());
    // The reply is queued before the call is made, so it is ready when the request reaches the
    // proxy.
    ReplyBytes(Bytes<Protos::GetFriendDetailsResponse>(
        [](auto& reply)
        {
            reply.Result = Protos::GetFriendDetailsResponse::Types::Result::SUCCESS;
            reply.FriendDetails.push_back(FriendEntry(Protos::SocialV2Enum::Types::OnlineStatus::STATUS_ONLINE));
        }));

    const auto outcome = Finish(friends.GetFriendStatus("friend-1"));

    ASSERT_TRUE(outcome->Value) << outcome->Failure;
    EXPECT_TRUE(outcome->Value->IsOnline);
    EXPECT_EQ(outcome->Value->LastAppPlayed, "ruvadi");
    // A dismissed invite still counts as sent: "lanternway" is in both lists, "tidewalk" only in
    // this one.
    EXPECT_EQ(outcome->Value->SentInvites, (std::vector<std::string>{"tidewalk", "lanternway"}));
    EXPECT_EQ(outcome->Value->DismissedSendInvites, std::vector<std::string>{"lanternway"});
    // One status call costs one request, so nothing is fetched beside it.
    ASSERT_EQ(Proxy.Sent.size(), 1u);
    EXPECT_EQ(Proxy.Sent[0].Action, static_cast<std::uint32_t>(SocialAction::GET_FRIEND_DETAILS_V2));
    const auto request = LastRequest<Protos::GetFriendDetailsRequest>();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->FriendCvxAccountId, std::vector<std::string>{"friend-1"});
}

// Joins the fixture with the table, so each row runs as a test of its own with a new registry and
// proxy.
class FriendStatusReplies : public CrossGameServicesTest, public testing::WithParamInterface<FailureCase>
{
};

TEST_P(FriendStatusReplies, EndAsTheTableSays)
{
    const FailureCase& row = GetParam();
    CorvaneFriendService friends;
    friends.Initialize(m_registry->Locator());
    std::string bytes;
    row.Reply(bytes);
    ReplyBytes(bytes);

    const auto outcome = Finish(friends.GetFriendStatus("friend-1"));

    // Asserted first, because a future that never ended has no value either and could be taken for
    // a failure.
    ASSERT_TRUE(outcome->Completed);
    EXPECT_EQ(outcome->Value.has_value(), row.Succeeds);
    EXPECT_EQ(outcome->Failure, row.Failure);
    // The row that succeeds is the disabled feature. Its reply does hold an online friend, yet the
    // outcome has to equal a default record, so the entry must be ignored.
    if (row.Succeeds)
        EXPECT_EQ(*outcome->Value, FriendStatusDetails{});
}

using DetailsResult = Protos::GetFriendDetailsResponse::Types::Result;
// Makes a Reply function for a result and a number of equal entries. The outer lambda copies both
// arguments, as it runs long after this function has returned; the inner one may take references
// because it is called at once.
std::function<void(std::string&)> Details(DetailsResult result, int entries)
{
    return [=](std::string& bytes)
    {
        bytes = Bytes<Protos::GetFriendDetailsResponse>(
            [&](auto& reply)
            {
                reply.Result = result;
                for (int i = 0; i < entries; ++i)
                    reply.FriendDetails.push_back(
                        FriendEntry(Protos::SocialV2Enum::Types::OnlineStatus::STATUS_ONLINE));
            });
    };
}

// One id is asked for, so SUCCESS with 0 or 2 entries is a mismatch. Any other result is judged
// before the count: the "TooMany" row has no entries and still reports its result. A result
// without a name is given as its number, here 42. Name also becomes the end of the test's name, so
// it has to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, FriendStatusReplies,
    testing::Values(
        FailureCase{"NoEntries", Details(DetailsResult::SUCCESS, 0), false, "Mismatched number of details returned."},
        FailureCase{"TwoEntries", Details(DetailsResult::SUCCESS, 2), false, "Mismatched number of details returned."},
        FailureCase{"FeatureDisabledIsAnOfflineRecord", Details(DetailsResult::ERROR_FEATURE_DISABLED, 1), true, ""},
        FailureCase{"Unknown", Details(DetailsResult::ERROR_UNKNOWN, 1), false,
                    "Failed to get friend details with result: ERROR_UNKNOWN"},
        FailureCase{"TooMany", Details(DetailsResult::ERROR_EXCEEDS_MAX_FRIENDS_PER_QUERY, 0), false,
                    "Failed to get friend details with result: ERROR_EXCEEDS_MAX_FRIENDS_PER_QUERY"},
        FailureCase{"AResultFromANewerServer", Details(static_cast<DetailsResult>(42), 1), false,
                    "Failed to get friend details with result: 42"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(CrossGameServicesTest, AnOfflineFriendIsNotOnline)
{
    // UNKNOWN and UNSET count as offline too: only a clear STATUS_ONLINE may show a friend as
    // online. The call itself still succeeds for all three.
    for (const auto status : {Protos::SocialV2Enum::Types::OnlineStatus::STATUS_OFFLINE,
                              Protos::SocialV2Enum::Types::OnlineStatus::STATUS_UNKNOWN,
                              Protos::SocialV2Enum::Types::OnlineStatus::STATUS_UNSET})
    {
        CorvaneFriendService friends;
        friends.Initialize(m_registry->Locator());
        ReplyBytes(Bytes<Protos::GetFriendDetailsResponse>(
            [&](auto& reply)
            {
                reply.Result = DetailsResult::SUCCESS;
                reply.FriendDetails.push_back(FriendEntry(status));
            }));
        const auto outcome = Finish(friends.GetFriendStatus("friend-1"));
        ASSERT_TRUE(outcome->Value) << outcome->Failure;
        EXPECT_FALSE(outcome->Value->IsOnline) << static_cast<int>(status);
    }
}

// Has no flag for success, unlike FailureCase: the text alone decides, so a row cannot contradict
// itself.
struct InviteCase
{
    Protos::InviteGameResponse::Types::Status Status;
    std::string Failure; // empty: success
};

TEST_F(CrossGameServicesTest, GameInviteStatusesEachHaveTheirText)
{
    using Status = Protos::InviteGameResponse::Types::Status;
    // UNSET and the unlisted 17 share one text, so a status the client does not know is a failure
    // and never passes as a sent invite.
    const InviteCase cases[] = {
        {Status::SUCCESS, ""},
        {Status::ERROR_UNKNOWN, "The invite failed to send with an unknown error"},
        {Status::ERROR_NOT_FRIEND, "The caller does not have access to the user with the friend id"},
        {Status::ERROR_EXCEED_LIMIT, "The caller cannot send multiple invitations at a time"},
        {Status::ERROR_ALREADY_SIGNED_UP, "The friend already plays the calling game"},
        {Status::ERROR_EMAIL_FAILED, "We could not send a push, so we attempted an email and failed"},
        {Status::UNSET, "Send invite response not recognized"},
        {static_cast<Status>(17), "Send invite response not recognized"},
    };
    // One service instance serves all the rows, so a failed invite must not spoil the next one.
    CorvaneFriendService friends;
    friends.Initialize(m_registry->Locator());
    for (const InviteCase& c : cases)
    {
        ReplyBytes(Bytes<Protos::InviteGameResponse>([&](auto& reply) { reply.Status = c.Status; }));
        const auto outcome = Finish(friends.SendGameInvite("tidewalk", "friend-1"));
        ASSERT_TRUE(outcome->Completed);
        EXPECT_EQ(outcome->Value.has_value(), c.Failure.empty()) << static_cast<int>(c.Status);
        EXPECT_EQ(outcome->Failure, c.Failure);
    }
    // Looks at the last request only, which is enough because every row sends the same arguments.
    // The referral's two texts read back empty.
    const auto request = LastRequest<Protos::InviteGameRequest>();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->AppKey, "tidewalk");
    EXPECT_EQ(request->FriendCvxAccountId, "friend-1");
    EXPECT_EQ(request->Referral->ReferralCode, "");
    EXPECT_EQ(request->Referral->ReferralLink, "");
    EXPECT_EQ(Proxy.Sent.back().Action, static_cast<std::uint32_t>(SocialAction::INVITE_GAME_V2));
}

TEST_F(CrossGameServicesTest, NicknameRemovalAndDismissalFailWithTheirResultsName)
{
    CorvaneFriendService friends;
    friends.Initialize(m_registry->Locator());
    using Friendship = Protos::UpdateFriendshipResponse::Types::Result;
    using Removal = Protos::RemoveFriendOutProto::Types::Result;
    using Dismissal = Protos::DismissOutgoingGameInvitesResponse::Types::Result;
    // Call is a function so that building the table sends nothing; the request starts inside the
    // loop, once the row's reply is queued.
    struct Case
    {
        const char* Name;
        std::string Reply;
        std::function<Promises::Future<>()> Call;
        SocialAction Action;
        std::string Failure;
    };
    // The calls in the table capture this list by reference, so it has to be declared before them
    // and outlive the loop.
    const std::vector<std::string> dismissed = {"tidewalk"};
    // Each call has a row that succeeds and one that fails, and each puts its own wording before
    // the result's name. The last row's reply is a default message: its result is UNSET, which has
    // to count as a failure although the transport succeeded.
    const Case cases[] = {
        {"nickname", Bytes<Protos::UpdateFriendshipResponse>([](auto& r) { r.Result = Friendship::SUCCESS; }),
         [&] { return friends.SetFriendNickname("friend-1", "Birdie"); }, SocialAction::UPDATE_FRIENDSHIP_V2, ""},
        {"bad nickname",
         Bytes<Protos::UpdateFriendshipResponse>([](auto& r) { r.Result = Friendship::ERROR_FILTERED_NICKNAME; }),
         [&] { return friends.SetFriendNickname("friend-1", "Birdie"); }, SocialAction::UPDATE_FRIENDSHIP_V2,
         "Failed to set ID with result: ERROR_FILTERED_NICKNAME"},
        {"removal", Bytes<Protos::RemoveFriendOutProto>([](auto& r) { r.Result = Removal::SUCCESS; }),
         [&] { return friends.RemoveFriend("friend-1"); }, SocialAction::REMOVE_FRIEND, ""},
        {"removal of no friend",
         Bytes<Protos::RemoveFriendOutProto>([](auto& r) { r.Result = Removal::ERROR_PLAYER_NOT_A_FRIEND; }),
         [&] { return friends.RemoveFriend("friend-1"); }, SocialAction::REMOVE_FRIEND,
         "Failed remove friend with result: ERROR_PLAYER_NOT_A_FRIEND"},
        {"dismissal", Bytes<Protos::DismissOutgoingGameInvitesResponse>([](auto& r) { r.Result = Dismissal::SUCCESS; }),
         [&] { return friends.DismissSendInvites(dismissed, "friend-1"); },
         SocialAction::DISMISS_OUTGOING_GAME_INVITES_V2, ""},
        {"unset dismissal", Bytes<Protos::DismissOutgoingGameInvitesResponse>([](auto&) {}),
         [&] { return friends.DismissSendInvites(dismissed, "friend-1"); },
         SocialAction::DISMISS_OUTGOING_GAME_INVITES_V2, "Failed to dismiss outgoing invites with: UNSET"},
    };
    for (const Case& c : cases)
    {
        ReplyBytes(c.Reply);
        const auto outcome = Finish(c.Call());
        ASSERT_TRUE(outcome->Completed) << c.Name;
        EXPECT_EQ(outcome->Value.has_value(), c.Failure.empty()) << c.Name;
        EXPECT_EQ(outcome->Failure, c.Failure) << c.Name;
        // The action is checked for each row because the calls go to different ones, and a wrong
        // action would still be answered with the queued bytes.
        EXPECT_EQ(Proxy.Sent.back().Action, static_cast<std::uint32_t>(c.Action)) << c.Name;
    }
}

TEST_F(CrossGameServicesTest, ATransportFailurePassesThroughUnchanged)
{
    CorvaneFriendService friends;
    friends.Initialize(m_registry->Locator());
    Proxy.RpcStatus = 3; // the plug-in reports a bad response
    const auto outcome = Finish(friends.RemoveFriend("friend-1"));
    ASSERT_TRUE(outcome->Completed);
    EXPECT_FALSE(outcome->Value);
    // Looks for the transport's own wording, not for the "Failed remove friend" text that a reply
    // with a bad result gives. Only a part is compared, as the rest of the message does not matter
    // here.
    EXPECT_NE(outcome->Failure.find("RPC failed. Method: 5012"), std::string::npos) << outcome->Failure;
}

// Makes one invite as the server sends it. The status is passed as the enum, so a caller can cast
// in a number that has no name.
Protos::GetIncomingGameInvitesResponse::Types::IncomingGameInvite
Incoming(std::string appKey, std::vector<std::string> friends,
         Protos::GetIncomingGameInvitesResponse::Types::IncomingGameInvite::Types::Status status)
{
    Protos::GetIncomingGameInvitesResponse::Types::IncomingGameInvite invite;
    invite.AppKey = std::move(appKey);
    invite.FriendProfileNames = std::move(friends);
    invite.Status = status;
    return invite;
}

TEST_F(CrossGameServicesTest, IncomingInvitesBecomeTheCachedList)
{
    using Reply = Protos::GetIncomingGameInvitesResponse;
    using Status = Reply::Types::IncomingGameInvite::Types::Status;
    GameInviteService invites;
    invites.Initialize(m_registry->Locator());
    // No value means that nothing has been fetched yet. This differs from a cached empty list,
    // which is a real answer and is checked further down.
    EXPECT_FALSE(invites.CachedGameInvites());

    ReplyBytes(Bytes<Reply>(
        [](auto& reply)
        {
            reply.Result = Reply::Types::Result::SUCCESS;
            reply.Invites.push_back(Incoming("tidewalk", {"Kai", "Mina"}, Status::NEW));
            reply.Invites.push_back(Incoming("lanternway", {"Kai"}, Status::SEEN));
            // Status 5 has no enumerator here. The invite has to stay in the list with UNSET; it
            // must not be dropped or fail the whole reply.
            reply.Invites.push_back(Incoming("harborlight", {}, static_cast<Status>(5)));
        }));
    const auto outcome = Finish(invites.GetGameInvites());

    const std::vector<GameInvite> expected = {
        {.AppKey = "tidewalk", .FriendUsernames = {"Kai", "Mina"}, .Status = InviteStatus::NEW},
        {.AppKey = "lanternway", .FriendUsernames = {"Kai"}, .Status = InviteStatus::SEEN},
        {.AppKey = "harborlight", .FriendUsernames = {}, .Status = InviteStatus::UNSET},
    };
    ASSERT_TRUE(outcome->Value) << outcome->Failure;
    EXPECT_EQ(*outcome->Value, expected);
    ASSERT_TRUE(invites.CachedGameInvites());
    EXPECT_EQ(*invites.CachedGameInvites(), expected);
    EXPECT_EQ(Proxy.Sent.back().Action, static_cast<std::uint32_t>(SocialAction::GET_INCOMING_GAME_INVITES_V2));

    // A disabled feature is an empty list, cached; a failure leaves the cache as it was.
    ReplyBytes(Bytes<Reply>([](auto& reply) { reply.Result = Reply::Types::Result::ERROR_FEATURE_DISABLED; }));
    // This answer replaces the three cached invites, so the cache has to hold an empty list
    // afterwards and not the earlier one.
    const auto disabled = Finish(invites.GetGameInvites());
    ASSERT_TRUE(disabled->Value) << disabled->Failure;
    EXPECT_TRUE(disabled->Value->empty());
    ASSERT_TRUE(invites.CachedGameInvites());
    EXPECT_TRUE(invites.CachedGameInvites()->empty());

    ReplyBytes(Bytes<Reply>(
        [](auto& reply)
        {
            reply.Result = Reply::Types::Result::ERROR_UNKNOWN;
            // The failed reply carries an invite as bait: if the service stored the list before it
            // judged the result, the cache would hold one entry at the end instead of none.
            reply.Invites.push_back(Incoming("tidewalk", {"Kai"}, Status::NEW));
        }));
    const auto failed = Finish(invites.GetGameInvites());
    EXPECT_FALSE(failed->Value);
    EXPECT_EQ(failed->Failure, "Get Incoming Invites failed with result ERROR_UNKNOWN.");
    ASSERT_TRUE(invites.CachedGameInvites());
    EXPECT_TRUE(invites.CachedGameInvites()->empty());
}

TEST_F(CrossGameServicesTest, UpdatingAnInviteToNewOrUnsetFailsAtOnceAndSendsNothing)
{
    GameInviteService invites;
    invites.Initialize(m_registry->Locator());
    // 12 stands for any number outside the enum, which is refused in the same way as NEW and
    // UNSET.
    for (const auto status : {InviteStatus::NEW, InviteStatus::UNSET, static_cast<InviteStatus>(12)})
    {
        const auto outcome = Watch(invites.UpdateGameInvite("tidewalk", status));
        ASSERT_TRUE(outcome->Completed); // at once, before any frame
        EXPECT_EQ(outcome->Failure, "Update game invite has invalid status.");
    }
    // A request might be queued and leave only on a later frame, so a few frames run before the
    // check that nothing was sent.
    for (int frame = 0; frame < 3; ++frame)
        Frame();
    EXPECT_TRUE(Proxy.Sent.empty());
    EXPECT_EQ(Fake.SentRpcCount(), 0);
}

TEST_F(CrossGameServicesTest, UpdatingAnInviteSendsTheRequestsOwnStatusNumbers)
{
    using Reply = Protos::UpdateIncomingGameInviteResponse;
    using Request = Protos::UpdateIncomingGameInviteRequest;
    GameInviteService invites;
    invites.Initialize(m_registry->Locator());

    ReplyBytes(Bytes<Reply>([](auto& reply) { reply.Result = Reply::Types::Result::SUCCESS; }));
    const auto read = Finish(invites.UpdateGameInvite("tidewalk", InviteStatus::READ));
    ASSERT_TRUE(read->Value) << read->Failure;
    auto request = LastRequest<Request>();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->AppKey, "tidewalk");
    // The comparison is with the request's own enum, where READ is 2. A plain cast of the
    // library's READ would put 3 on the wire.
    EXPECT_EQ(request->NewStatus, Request::Types::NewStatus::READ);

    // A default reply has the result UNSET and fails the call. The request has gone out by then,
    // so its status can still be checked below.
    ReplyBytes(Bytes<Reply>([](auto&) {}));
    const auto seen = Finish(invites.UpdateGameInvite("lanternway", InviteStatus::SEEN));
    EXPECT_EQ(seen->Failure, "Failed to update game invite.");
    request = LastRequest<Request>();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->NewStatus, Request::Types::NewStatus::SEEN);
    EXPECT_FALSE(invites.CachedGameInvites()); // an update never writes the cache
}

// Makes a successful profile reply with one game entry. ProfileName and Codename are given
// different texts, and the tests expect Name() to be the codename: for ("me", "Wren") it is
// "Wren".
Protos::GetProfileResponse Profile(std::string name, std::string codename)
{
    Protos::GetProfileResponse reply;
    reply.Result = Protos::GetProfileResponse::Types::Result::SUCCESS;
    reply.ProfileDetails.Mutable().ProfileName = std::move(name);
    reply.ProfileDetails.Mutable().ProfileNameAppKey = "ruvadi";
    auto& entry = reply.PlayerProfileDetails.emplace_back();
    entry.AppKey = "ruvadi";
    entry.Codename = std::move(codename);
    entry.SignedUpTimestampMs = 1500000000000;
    entry.PlayerTotalWalkKm = 1234.9;
    return reply;
}

TEST_F(CrossGameServicesTest, ThePlayersAndTheFriendsProfilesAreCachedApart)
{
    PlayerProfileService player;
    player.Initialize(m_registry->Locator());
    FriendProfileService friendProfile;
    // The friend's id is fixed here, so GetFriendProfile takes no argument and one instance stands
    // for one friend.
    friendProfile.Initialize(m_registry->Locator(), "friend-1");

    ReplyBytes(Profile("me", "Wren").ToByteArray());
    const auto own = Finish(player.GetPlayerProfile());
    ASSERT_TRUE(own->Value) << own->Failure;
    EXPECT_EQ(own->Value->Name(), "Wren");
    // An empty id asks for the caller's own profile; the friend's request below carries the id.
    // That field is what tells the two requests apart.
    EXPECT_EQ(LastRequest<Protos::GetProfileRequest>()->CvxAccountId, "");

    ReplyBytes(Profile("them", "Kai").ToByteArray());
    const auto theirs = Finish(friendProfile.GetFriendProfile());
    ASSERT_TRUE(theirs->Value) << theirs->Failure;
    EXPECT_EQ(theirs->Value->Name(), "Kai");
    EXPECT_EQ(LastRequest<Protos::GetProfileRequest>()->CvxAccountId, "friend-1");
    EXPECT_EQ(Proxy.Sent.back().Action, static_cast<std::uint32_t>(SocialAction::GET_PROFILE_V2));

    // Read only after both calls have ended. If the two services shared a cache, the later answer
    // would have replaced the first and both would say "Kai".
    ASSERT_TRUE(player.CachedPlayerProfile());
    ASSERT_TRUE(friendProfile.CachedPlayerProfile());
    EXPECT_EQ(player.CachedPlayerProfile()->Name(), "Wren");
    EXPECT_EQ(friendProfile.CachedPlayerProfile()->Name(), "Kai");
    // The distance arrives as a double and is kept unrounded.
    EXPECT_DOUBLE_EQ(player.CachedPlayerProfile()->DistanceWalked(), 1234.9);
}

TEST_F(CrossGameServicesTest, AFailedProfileKeepsTheEarlierCache)
{
    PlayerProfileService player;
    player.Initialize(m_registry->Locator());
    ReplyBytes(Profile("me", "Wren").ToByteArray());
    // Fills the cache; without a first success there would be nothing for the failure to leave
    // alone.
    ASSERT_TRUE(Finish(player.GetPlayerProfile())->Value);

    ReplyBytes(Bytes<Protos::GetProfileResponse>(
        [](auto& reply) { reply.Result = Protos::GetProfileResponse::Types::Result::ERROR_NOT_FRIEND; }));
    const auto failed = Finish(player.GetPlayerProfile());
    EXPECT_EQ(failed->Failure, "Failed to get profile with result: ERROR_NOT_FRIEND");
    // The failure goes to the caller through the outcome, while the cache still has the last good
    // profile.
    ASSERT_TRUE(player.CachedPlayerProfile());
    EXPECT_EQ(player.CachedPlayerProfile()->Name(), "Wren");
}

TEST_F(CrossGameServicesTest, ChangingTheShownNameSendsOnlyItsAppKey)
{
    using Reply = Protos::UpdateProfileResponse;
    FriendProfileService friendProfile;
    friendProfile.Initialize(m_registry->Locator(), "friend-1");

    ReplyBytes(Bytes<Reply>([](auto& reply) { reply.Result = Reply::Types::Result::SUCCESS; }));
    const auto changed = Finish(friendProfile.UpdateAppKeyOfName("tidewalk"));
    ASSERT_TRUE(changed->Value) << changed->Failure;
    const auto request = LastRequest<Protos::UpdateProfileRequest>();
    ASSERT_TRUE(request);
    ASSERT_TRUE(request->Profile.HasValue());
    EXPECT_EQ(request->Profile->ProfileNameAppKey, "tidewalk");
    // Compares the whole request byte for byte, since any further field that was set would add
    // bytes. Checking the one field alone would not notice a name or an id sent along with it.
    EXPECT_EQ(request->ToByteArray(),
              Bytes<Protos::UpdateProfileRequest>([](auto& r) { r.Profile.Mutable().ProfileNameAppKey = "tidewalk"; }));
    EXPECT_EQ(Proxy.Sent.back().Action, static_cast<std::uint32_t>(SocialAction::UPDATE_PROFILE_V2));
    // Changing the name's source does not fetch the profile, so a service that has never fetched
    // one still has no cache after a successful update.
    EXPECT_FALSE(friendProfile.CachedPlayerProfile());

    ReplyBytes(Bytes<Reply>([](auto& reply) { reply.Result = Reply::Types::Result::ERROR_EMPTY_PROFILE_NAME; }));
    // The empty key is not refused on the client: the request goes out, and the text is built from
    // the result in the reply.
    EXPECT_EQ(Finish(friendProfile.UpdateAppKeyOfName(""))->Failure,
              "Failed to update profile with result: ERROR_EMPTY_PROFILE_NAME");
}

TEST_F(CrossGameServicesTest, EverySocialCallFamilyTravelsWithTheSocialTimings)
{
    CorvaneFriendService friends;
    friends.Initialize(m_registry->Locator());
    GameInviteService invites;
    invites.Initialize(m_registry->Locator());
    PlayerProfileService player;
    player.Initialize(m_registry->Locator());
    const std::vector<std::string> keys = {"tidewalk"};

    // No replies are queued, and the outcomes are not looked at: this test is about how the
    // requests travel. Finish still waits for each call, so they go out one after another.
    Finish(friends.GetFriendStatus("friend-1"));
    Finish(friends.SetFriendNickname("friend-1", "Birdie"));
    Finish(friends.RemoveFriend("friend-1"));
    Finish(friends.SendGameInvite("tidewalk", "friend-1"));
    Finish(friends.DismissSendInvites(keys, "friend-1"));
    Finish(invites.GetGameInvites());
    Finish(invites.UpdateGameInvite("tidewalk", InviteStatus::SEEN));
    Finish(player.GetPlayerProfile());
    Finish(player.UpdateAppKeyOfName("tidewalk"));

    // Five friend calls, two invite calls and two profile calls make 9. The RPC count below is 9
    // as well, so each request travelled in an RPC of its own and none was sent twice.
    EXPECT_EQ(Proxy.Sent.size(), 9u);
    EXPECT_EQ(Fake.SentRpcCount(), 9);
    ExpectEverySentRpcUsesTheSocialTimings();
}

TEST_F(CrossGameServicesTest, AReplyAfterTheServiceHasGoneCompletesItsFutureAndWritesNothing)
{
    using Reply = Protos::GetIncomingGameInvitesResponse;
    ReplyBytes(Bytes<Reply>(
        [](auto& reply)
        {
            reply.Result = Reply::Types::Result::SUCCESS;
            reply.Invites.push_back(
                Incoming("tidewalk", {"Kai"}, Reply::Types::IncomingGameInvite::Types::Status::NEW));
        }));
    ReplyBytes(Profile("me", "Wren").ToByteArray());

    // Held by pointers so that the test can destroy the services while their calls are still open.
    auto invites = std::make_unique<GameInviteService>();
    invites->Initialize(m_registry->Locator());
    auto player = std::make_unique<PlayerProfileService>();
    player->Initialize(m_registry->Locator());
    // Watch only observes the future and runs no frames, so both calls are still pending when the
    // services go.
    const auto inviteOutcome = Watch(invites->GetGameInvites());
    const auto profileOutcome = Watch(player->GetPlayerProfile());
    invites.reset(); // the screen closed while both calls were pending
    player.reset();

    // Runs the frames in which the replies arrive. What handles them must not reach for the cache
    // of a service that is gone, but still has to convert the reply and complete the future with
    // it.
    FinishOutcome(*inviteOutcome);
    FinishOutcome(*profileOutcome);
    ASSERT_TRUE(inviteOutcome->Value) << inviteOutcome->Failure;
    EXPECT_EQ(inviteOutcome->Value->size(), 1u);
    ASSERT_TRUE(profileOutcome->Value) << profileOutcome->Failure;
    EXPECT_EQ(profileOutcome->Value->Name(), "Wren");
}

TEST_F(CrossGameServicesTest, WithoutAnRpcManagerEveryServiceAnswersAFailedFutureAndSendsNothing)
{
    // Drops what the fixture's setup logged, so that the exact count below covers the registry
    // made here and nothing else.
    m_log->Lines.clear();
    CrossGameServiceRegistry registry(CrossGameHostServices{});
    EXPECT_EQ(
        ChannelLogged("CrossGameSocial", "Missing RPC manager. Pplease initialize this manager with the RPC Manager."),
        2);

    // These services are initialised from the local empty registry and not from m_registry, whose
    // locator does have the social services.
    CorvaneFriendService friends;
    friends.Initialize(registry.Locator());
    GameInviteService invites;
    invites.Initialize(registry.Locator());
    PlayerProfileService player;
    player.Initialize(registry.Locator());
    FriendProfileService friendProfile;
    friendProfile.Initialize(registry.Locator(), "friend-1");
    // Initialize only logs what it cannot find and does not fail. The friend service misses two
    // types and the other three miss one each, which makes 5; more lookups may be logged, so this
    // is a lower bound.
    EXPECT_GE(ChannelLogged("CrossGameSocial", "Have not registered type"), 5);

    const std::vector<std::string> keys = {"tidewalk"};
    // Each failure is read straight from Watch with no frame in between, so the futures have to be
    // failed already when they are returned. The checks below go by position: 0 is the status
    // call, 2 the removal, 5 the invites and 9 the friend's profile.
    const std::vector<std::string> failures = {
        Watch(friends.GetFriendStatus("friend-1"))->Failure,
        Watch(friends.SetFriendNickname("friend-1", "Birdie"))->Failure,
        Watch(friends.RemoveFriend("friend-1"))->Failure,
        Watch(friends.SendGameInvite("tidewalk", "friend-1"))->Failure,
        Watch(friends.DismissSendInvites(keys, "friend-1"))->Failure,
        Watch(invites.GetGameInvites())->Failure,
        Watch(invites.UpdateGameInvite("tidewalk", InviteStatus::READ))->Failure,
        Watch(player.GetPlayerProfile())->Failure,
        Watch(player.UpdateAppKeyOfName("tidewalk"))->Failure,
        Watch(friendProfile.GetFriendProfile())->Failure,
    };
    EXPECT_EQ(failures[0],
              "CorvaneFriendService has no ICrossGameSocialService: it was not registered when the service was "
              "initialised.");
    // Removing a friend goes through ISocialService, while the status call goes through
    // ICrossGameSocialService. The text names the missing interface, so it tells which of the two
    // was not registered.
    EXPECT_EQ(failures[2],
              "CorvaneFriendService has no ISocialService: it was not registered when the service was initialised.");
    EXPECT_EQ(failures[5],
              "GameInviteService has no ICrossGameSocialService: it was not registered when the service was "
              "initialised.");
    EXPECT_EQ(failures[9],
              "FriendProfileService has no ICrossGameSocialService: it was not registered when the service was "
              "initialised.");
    // "has no I" is common to the texts for both interfaces, so this covers the calls whose full
    // text is not compared above.
    for (const std::string& failure : failures)
        EXPECT_NE(failure.find("has no I"), std::string::npos) << failure;
    // Gives a request that was queued in spite of the failure a frame in which to leave before the
    // count is taken.
    Frame();
    EXPECT_EQ(Fake.SentRpcCount(), 0);
}

TEST_F(CrossGameServicesTest, AServiceUsedBeforeInitializeFailsTheSameWay)
{
    CorvaneFriendService friends;
    GameInviteService invites;
    // The missing service is noticed at the call and not only in Initialize, so forgetting
    // Initialize gives a failed future with the same text instead of a crash.
    EXPECT_NE(Watch(friends.RemoveFriend("friend-1"))->Failure.find("has no ISocialService"), std::string::npos);
    EXPECT_NE(Watch(invites.GetGameInvites())->Failure.find("has no ICrossGameSocialService"), std::string::npos);
}

TEST_F(CrossGameServicesTest, TheRegistryHoldsWhatTheHostGave)
{
    const auto& locator = m_registry->Locator();
    EXPECT_NE(locator.TryGet<SocialClientApis::ICrossGameSocialService>(), nullptr);
    EXPECT_NE(locator.TryGet<SocialClientApis::ISocialService>(), nullptr);
    // The host's manager is handed on as the same object, not wrapped or copied.
    EXPECT_EQ(locator.TryGet<Mirrin::Rpc::IRpcManager>(), m_rpc);
    // The fixture passed null for these three. A null service is not registered at all, so Has
    // tells the truth and nobody is handed a null entry.
    EXPECT_FALSE(locator.Has<Mirrin::IDeviceManager>());
    EXPECT_FALSE(locator.Has<Auth::IAuthService>());
    EXPECT_FALSE(locator.Has<Auth::ITokenProviderService>());

    // Two screens never share a service.
    CrossGameServiceRegistry other(CrossGameHostServices{
        .RpcManager = m_rpc, .DeviceManager = nullptr, .AuthService = nullptr, .TokenProviderService = nullptr});
    // Both registries were given the same RPC manager, yet each makes its own social service on
    // top of it, so closing one screen does not take the service from another.
    EXPECT_NE(other.Locator().TryGet<SocialClientApis::ICrossGameSocialService>(),
              locator.TryGet<SocialClientApis::ICrossGameSocialService>());
}

} // namespace
} // namespace Corvane::Platform::CrossGameSocial
