// The fake social service behind action 5012: the envelope's routing host, ban and faults, the answer of each social
// action code from the fixture, and the state that the answers change.

#include "plugin/fakegame/FakeSocialServer.h"

#include "engine/ManualClock.h"
#include "platform/mirrin/AuthEvent.h"
#include "platform/mirrin/tests/PluginFixture.h"
#include "platform/network/RpcHelper.h"
#include "plugin/fakegame/FakeGameServer.h"
#include "plugin/fakegame/FakeLoginServer.h"
#include "plugin/fakegame/FakeWorld.h"
#include "protocol/platform/GuestLoginClient.msg.h"
#include "protocol/platform/NotificationClient.msg.h"
#include "protocol/platform/PlatformGameAction.msg.h"
#include "protocol/runtime/EnumNames.h"
#include "protocol/social/Social.msg.h"
#include "protocol/social/SocialActions.msg.h"
#include "protocol/social/SocialNotificationClient.msg.h"
#include "protocol/social/SocialV2.msg.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{

namespace P = Corvane::Platform::Internal::Protos;
using Action = P::SocialActions::SocialAction;
using Envelope = P::ProxyResponseProto::Types::Status;
using Corvane::Platform::Mirrin::Native::KestroFakeControl;

// The envelope and the server's scripting calls take an action as a plain number; this turns the
// enum into it.
std::uint32_t Code(Action action)
{
    return static_cast<std::uint32_t>(action);
}

// GoogleTest builds a new fixture object for each test, so Server starts from the fixture data
// every time and no change to friends, invites or settings leaks into the next test.
class FakeSocialServerTest : public testing::Test
{
protected:
    // Static because it also feeds the initializers of the server members. It uses EXPECT_TRUE
    // because the ASSERT macros need a function returning void; on a load error the test is marked
    // as failed and an empty string is returned.
    static std::string Fixture()
    {
        auto fixture = FakeSocialServer::LoadFixture(FakeGameData::DefaultFolder());
        EXPECT_TRUE(fixture) << fixture.Error().Message;
        return fixture ? *fixture : std::string();
    }

    // Takes the way of a real call: the action code, host and inner payload are packed into a
    // request envelope, turned into bytes, answered by the proxy server and parsed back. The
    // default host is the assigned one, which gives a plain COMPLETED; pass "" to act as a client
    // that has no host yet.
    [[nodiscard]] P::ProxyResponseProto Send(Action action, const std::string& payload,
                                             const std::string& host = FakeSocialServer::kAssignedHost)
    {
        P::ProxyRequestProto request;
        request.Action = Code(action);
        request.Host = host;
        request.Payload = payload;
        const auto reply = P::ProxyResponseProto::ParseFrom(Server.ProxyServer().AnswerEnvelope(request.ToByteArray()));
        EXPECT_TRUE(reply) << "the reply envelope does not parse";
        // An unparsable reply has already failed the test above; the default message just lets the
        // caller carry on without dereferencing an empty optional.
        return reply ? *reply : P::ProxyResponseProto{};
    }

    // The reply of one call on the assigned host, whose envelope must be COMPLETED.
    template <class TReply, class TRequest> [[nodiscard]] TReply Call(Action action, const TRequest& request)
    {
        // Tests of refusals, bans or a hostless first call use Send instead, because this helper
        // fails the test on any status but COMPLETED, COMPLETED_AND_REASSIGNED included.
        const auto envelope = Send(action, request.ToByteArray());
        EXPECT_EQ(envelope.Status, Envelope::COMPLETED) << Ruvadi::Protocol::EnumName(action);
        const auto reply = TReply::ParseFrom(envelope.Payload);
        EXPECT_TRUE(reply) << "the reply of " << Ruvadi::Protocol::EnumName(action) << " does not parse";
        return reply ? *reply : TReply{};
    }

    // Built without a world or a login server, so the tests on this member work with a single
    // player. The derived session fixture adds a second server that has both.
    FakeSocialServer Server{KestroFakeControl{}, Fixture()};
};

// The server over a login server: each guest that signs in is a session of its own.
class FakeSocialSessions : public FakeSocialServerTest
{
protected:
    // The account store is opened with this key and the guest tokens carry the same one, so the
    // two have to stay equal.
    static constexpr const char* kApiKey = "0f1e2d3c-4b5a-4697-8877-665544332211";

    // Signs the device's guest in (a new one on the device's first sign-in); the login's session account is then
    // that guest's, which it answers.
    std::string SignIn(const std::string& deviceId)
    {
        // The reference creates an empty entry for a device not seen before. A later sign-in of
        // the same device finds its stored token and reuses it, which is what brings back the same
        // account instead of a new guest.
        auto& credential = Credentials[deviceId];
        if (credential.empty())
        {
            Corvane::Platform::Internal::Protos::GuestLoginAuthToken token;
            token.Secret = Accounts->IssueGuestSecret(deviceId);
            token.ApiKey = kApiKey;
            token.DeviceId = deviceId;
            credential = token.ToByteArray();
        }
        // This switches the login server's session to the token's guest. Sessions holds a pointer
        // to that login server, so its answers follow from here on without being told.
        const auto events = Login.AnswerToken("guest_login_token", credential, false);
        EXPECT_EQ(events.front(),
                  static_cast<std::uint32_t>(Corvane::Platform::Mirrin::NativeChannelAuthEvent::GotAuthToken));
        return Login.SessionAccount();
    }

    // The server is a parameter because a test here may ask Sessions or a second server built over
    // the same world. The request goes to AnswerEnvelope as a message, without the byte round trip
    // that Send makes.
    [[nodiscard]] P::RemoveFriendOutProto::Types::Result RemoveFriend(FakeSocialServer& server,
                                                                      const std::string& accountId)
    {
        P::ProxyRequestProto request;
        request.Action = Code(Action::REMOVE_FRIEND);
        request.Host = FakeSocialServer::kAssignedHost;
        P::RemoveFriendProto remove;
        remove.CvxAccountId = accountId;
        request.Payload = remove.ToByteArray();
        const auto reply = P::RemoveFriendOutProto::ParseFrom(server.AnswerEnvelope(request).Payload);
        EXPECT_TRUE(reply);
        // UNSET is what an unparsable reply turns into; none of the tests expects it from this
        // helper, so such a reply cannot pass as an answer.
        return reply ? reply->Result : P::RemoveFriendOutProto::Types::Result::UNSET;
    }

    // The order of these members matters, as C++ initializes them in the order of declaration and
    // destroys them in reverse: the store is opened with Clock, Login is built on the store, and
    // Sessions takes World and the address of Login. Moving Sessions above either would hand it a
    // member not yet constructed.
    Engine::ManualClock Clock;
    std::shared_ptr<FakeAccountStore> Accounts = FakeAccountStore::Open({}, Clock, kApiKey, {});
    FakeLoginServer Login{KestroFakeControl{}, Accounts};
    std::shared_ptr<FakeWorld> World = std::make_shared<FakeWorld>();
    std::map<std::string, std::string> Credentials; // device -> its guest's token
    FakeSocialServer Sessions{KestroFakeControl{}, Fixture(), World, &Login};
};

// Two guests change different friends of the same fixture. The first removes friend 0 and keeps
// friend 1, the second removes friend 1 and keeps friend 0, so a mix-up of the two accounts would
// show in either list.
TEST_F(FakeSocialSessions, EachLoginAccountHasItsOwnPlayerWorldAndTheWorldKeepsEach)
{
    using Result = P::RemoveFriendOutProto::Types::Result;
    const std::string first = SignIn("device-a");
    // Kept as the untouched list to compare with. The size is asserted because indexes 0 and 1 are
    // used below.
    const auto fixtureFriends = Sessions.Friends();
    ASSERT_EQ(fixtureFriends.size(), 2U);
    EXPECT_EQ(RemoveFriend(Sessions, fixtureFriends[0]), Result::SUCCESS);
    EXPECT_EQ(Sessions.Friends(), std::vector<std::string>{fixtureFriends[1]});

    const std::string second = SignIn("device-b");
    // Were both sign-ins one account, the checks below would say nothing about separate players,
    // so the test stops here.
    ASSERT_NE(second, first);
    EXPECT_EQ(Sessions.Friends(), fixtureFriends) << "the second account starts from the fixture";
    EXPECT_EQ(RemoveFriend(Sessions, fixtureFriends[1]), Result::SUCCESS);
    // A repeated removal by the same account is refused, so the first one did change this
    // account's list.
    EXPECT_EQ(RemoveFriend(Sessions, fixtureFriends[1]), Result::ERROR_PLAYER_NOT_A_FRIEND);

    // Each account's relations are its own record of the world; a later server over it finds them again.
    EXPECT_TRUE(World->ServerRecord(FakeSocialServer::RelationsRecord(first)));
    EXPECT_TRUE(World->ServerRecord(FakeSocialServer::RelationsRecord(second)));
    EXPECT_FALSE(World->ServerRecord(FakeSocialServer::RelationsRecord("")));
    // Built while the second guest is signed in, and it gets no account id. It has to find the
    // relations in the shared world and the current account through Login.
    FakeSocialServer later{KestroFakeControl{}, Fixture(), World, &Login};
    // The second account's state: friend 0 is left, because that account removed friend 1.
    EXPECT_EQ(later.Friends(), std::vector<std::string>{fixtureFriends[0]});
    EXPECT_EQ(SignIn("device-a"), first);
    // The same server object answers with the first account's friends after the sign-in, so the
    // account is looked up at the time of the call and not fixed when the server is built.
    EXPECT_EQ(later.Friends(), std::vector<std::string>{fixtureFriends[1]});
}

TEST_F(FakeSocialSessions, ScriptsAndThePhotoSeriesAreTheServersForEverySession)
{
    Sessions.UseWebSide("https://127.0.0.1:4443/", std::make_shared<FakePhotoStore>());
    // Set before any guest has signed in. The script has to reach a session that comes later,
    // which the last check of this test shows.
    Sessions.ScriptResults(Code(Action::REMOVE_FRIEND), {7});
    // Sends no payload, as the request needs no field filled, and returns the photo id that the
    // server hands out.
    const auto signedUrl = [&]
    {
        P::ProxyRequestProto request;
        request.Action = Code(Action::GET_SIGNED_URL);
        request.Host = FakeSocialServer::kAssignedHost;
        const auto reply = P::GetSignedUrlOutProto::ParseFrom(Sessions.AnswerEnvelope(request).Payload);
        return reply ? reply->PhotoId : std::string();
    };
    (void)SignIn("device-a");
    EXPECT_EQ(signedUrl(), "photo-1");
    (void)SignIn("device-b");
    EXPECT_EQ(signedUrl(), "photo-2") << "one storage host, one series of ids";
    // Asks to remove a real friend of the second guest, which would otherwise succeed; the number
    // 7 can therefore only come from the script. It is compared as a number because the script
    // passes it on as it stands.
    EXPECT_EQ(static_cast<int>(RemoveFriend(Sessions, Sessions.Friends()[0])), 7) << "scripted before either came";
}

TEST_F(FakeSocialServerTest, UsesThePlatformActionOfTheSocialProxy)
{
    // The fake keeps the action as a constant of its own, so this check is what ties it to the
    // protocol's enum should either one change.
    EXPECT_EQ(FakeSocialServer::kSocialProxyAction,
              static_cast<std::int32_t>(P::PlatformGameAction::PlatformClientAction::PROXY_SOCIAL_ACTION));
}

TEST_F(FakeSocialServerTest, TheFirstRequestOfAHostlessClientIsReassigned)
{
    // Uses Send and not Call, since the first answer to a client without a host has the status
    // COMPLETED_AND_REASSIGNED. The payload is answered all the same: the client need not repeat
    // the call.
    const auto first = Send(Action::CREATE_INVITE_CODE, "", "");
    EXPECT_EQ(first.Status, Envelope::COMPLETED_AND_REASSIGNED);
    EXPECT_EQ(first.AssignedHost, "social-1");
    const auto code = P::GetFriendCodeOutProto::ParseFrom(first.Payload);
    ASSERT_TRUE(code);
    EXPECT_EQ(code->FriendCode, "RAVEL100");

    // Sent with the host just assigned. The envelope now names no new host, while the inner reply
    // is the same byte for byte, so asking for the code again does not change it.
    const auto later = Send(Action::CREATE_INVITE_CODE, "", "social-1");
    EXPECT_EQ(later.Status, Envelope::COMPLETED);
    EXPECT_TRUE(later.AssignedHost.empty());
    EXPECT_EQ(later.Payload, first.Payload);
}

// One refused envelope: what is sent, and the status that is expected back. The test checks for
// each row that neither a payload nor a host comes with the refusal.
struct EnvelopeRow
{
    const char* Name;
    Action Code;
    std::string Host;
    // Left empty, it stands for a well-formed request to remove the friend "cvx-9101"; a row fills
    // it only when the inner bytes themselves are the subject.
    std::string Payload;
    Envelope Status;
};

class FakeSocialEnvelope : public FakeSocialServerTest, public testing::WithParamInterface<EnvelopeRow>
{
};

TEST_P(FakeSocialEnvelope, RefusesWithoutPayloadOrHost)
{
    const auto& row = GetParam();
    P::RemoveFriendProto remove;
    remove.CvxAccountId = "cvx-9101";
    // The replacement payload names a real friend, so that a server which carried out the action
    // despite the refusal would be caught by the friends list below.
    const auto reply = Send(row.Code, row.Payload.empty() ? remove.ToByteArray() : row.Payload, row.Host);
    EXPECT_EQ(reply.Status, row.Status);
    EXPECT_TRUE(reply.Payload.empty());
    EXPECT_TRUE(reply.AssignedHost.empty());
    // Nothing changed: the friend named by the request is still there.
    EXPECT_EQ(Server.Friends(), (std::vector<std::string>{"cvx-9101", "cvx-9102"}));
}

// Each row breaks one thing. The last two send no host, which would normally get one assigned; the
// test still expects AssignedHost to be empty, so a refused call does not assign a host.
INSTANTIATE_TEST_SUITE_P(
    Refusals, FakeSocialEnvelope,
    testing::Values(EnvelopeRow{"AnotherHost", Action::REMOVE_FRIEND, "social-2", "", Envelope::ASSIGNMENT_ERROR},
                    EnvelopeRow{"ACodeTheClientNeverSends", Action::DELETE_PHOTO, "", "", Envelope::ACTION_NOT_FOUND},
                    EnvelopeRow{"AnInnerRequestThatDoesNotParse", Action::REMOVE_FRIEND, "", "\x12\x09x",
                                Envelope::BAD_REQUEST}),
    [](const testing::TestParamInfo<EnvelopeRow>& info) { return std::string(info.param.Name); });

TEST_F(FakeSocialServerTest, AnEnvelopeThatDoesNotParseIsABadRequest)
{
    // The bytes go straight to the proxy server, because Send can only build envelopes that are
    // well formed.
    const auto reply = P::ProxyResponseProto::ParseFrom(Server.ProxyServer().AnswerEnvelope("\x1a\x05x"));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->Status, Envelope::BAD_REQUEST);
}

TEST_F(FakeSocialServerTest, TheBanCoversTheGivenCallsOnly)
{
    // The arguments are the first refused call, counted from 1, and how many calls are refused.
    // With 3 and 1 the calls 1 and 2 pass, 3 is refused, and 4 and 5 pass again.
    Server.DenyAccessFrom(3, 1);
    std::vector<Envelope> statuses;
    // Only the first call comes without a host, as from a client that has just started, which is
    // why the first status alone is the reassigned one.
    for (int call = 1; call <= 5; ++call)
        statuses.push_back(Send(Action::LIST_FRIENDS, "", call == 1 ? "" : "social-1").Status);
    EXPECT_EQ(statuses, (std::vector<Envelope>{Envelope::COMPLETED_AND_REASSIGNED, Envelope::COMPLETED,
                                               Envelope::ACCESS_DENIED, Envelope::COMPLETED, Envelope::COMPLETED}));
    // Five calls were sent and one was refused: the service counts the banned call too. The ban's
    // own numbering depends on that count.
    EXPECT_EQ(Server.Calls(), 5U);
}

TEST_F(FakeSocialServerTest, AnOpenEndedBanRefusesEveryLaterCallWhateverItsHost)
{
    // Without a second argument the ban has no end: call 1 is answered, and call 2 and those after
    // it are refused.
    Server.DenyAccessFrom(2);
    EXPECT_EQ(Send(Action::LIST_FRIENDS, "", "").Status, Envelope::COMPLETED_AND_REASSIGNED);
    // The ban is checked before the host. An unknown host such as "social-9" would otherwise get
    // ASSIGNMENT_ERROR, and an empty one would be assigned a host.
    for (const std::string host : {"", "social-1", "social-9"})
        EXPECT_EQ(Send(Action::LIST_FRIENDS, "", host).Status, Envelope::ACCESS_DENIED) << host;
    P::AcceptFriendInviteProto accept;
    accept.CvxAccountId = "cvx-9103";
    EXPECT_EQ(Send(Action::ACCEPT_FRIEND_INVITE, accept.ToByteArray()).Status, Envelope::ACCESS_DENIED);
    // The refused accept left "cvx-9103" among the incoming invites, so a banned call does not
    // reach the relations.
    EXPECT_EQ(Server.IncomingInvites(), (std::vector<std::string>{"cvx-9103", "cvx-9105"}));
}

TEST_F(FakeSocialServerTest, ScriptedEnvelopeFaultsComeFirst)
{
    // The faults are used up one for each call in the order given: a bare status number, a named
    // status, a completed envelope without payload, and a completed envelope whose payload does
    // not parse.
    Server.ProxyServer().Script(
        {ProxyFault{ProxyFault::Kind::Status, 11, ""},
         ProxyFault{ProxyFault::Kind::Status, static_cast<std::int32_t>(Envelope::RATE_LIMITED), ""},
         ProxyFault{ProxyFault::Kind::EmptyPayload, 0, ""}, ProxyFault{ProxyFault::Kind::UnparsablePayload, 0, ""}});
    // The number 11 comes back as it was scripted, so a test can send the client a status of its
    // choice.
    const auto bare = Send(Action::LIST_FRIENDS, "", "");
    EXPECT_EQ(static_cast<std::int32_t>(bare.Status), 11);
    EXPECT_EQ(Send(Action::LIST_FRIENDS, "", "").Status, Envelope::RATE_LIMITED);
    const auto empty = Send(Action::LIST_FRIENDS, "", "");
    EXPECT_EQ(empty.Status, Envelope::COMPLETED);
    EXPECT_TRUE(empty.Payload.empty());
    const auto unparsable = Send(Action::LIST_FRIENDS, "", "");
    EXPECT_EQ(unparsable.Status, Envelope::COMPLETED);
    EXPECT_FALSE(P::GetFriendsListOutProto::ParseFrom(unparsable.Payload));
    // The faults are the envelope's: the service saw none of those calls.
    EXPECT_EQ(Server.Calls(), 0U);
    // The script is spent, so this call is answered normally. It is still treated as the first one
    // of a hostless client, since the four faulted calls never reached the service that assigns
    // hosts.
    EXPECT_EQ(Send(Action::LIST_FRIENDS, "", "").Status, Envelope::COMPLETED_AND_REASSIGNED);
}

TEST_F(FakeSocialServerTest, AScriptedResultIsTheWholeReplyAndChangesNothing)
{
    // Each action code has a list of its own results. The two scripts here wait side by side, and
    // each is used by the next call of its own code.
    Server.ScriptResults(Code(Action::ACCEPT_FRIEND_INVITE), {2});
    Server.ScriptResults(Code(Action::INVITE_GAME_V2), {4});
    P::AcceptFriendInviteProto accept;
    accept.CvxAccountId = "cvx-9103";
    const auto refused = Call<P::AcceptFriendInviteOutProto>(Action::ACCEPT_FRIEND_INVITE, accept);
    EXPECT_EQ(static_cast<std::int32_t>(refused.Result), 2);
    // The scripted reply holds the result number alone: a real success would have filled in the
    // new friend.
    EXPECT_FALSE(refused.Friend.HasValue());
    // The invite is still at the front of the list, so the scripted refusal skipped the accept
    // itself and not only its reply.
    EXPECT_EQ(Server.IncomingInvites().front(), "cvx-9103");
    P::InviteGameRequest invite;
    invite.AppKey = "talverin";
    invite.FriendCvxAccountId = "cvx-9102";
    EXPECT_EQ(static_cast<std::int32_t>(Call<P::InviteGameResponse>(Action::INVITE_GAME_V2, invite).Status), 4);
    // Once used, the code answers as usual again.
    EXPECT_EQ(Call<P::AcceptFriendInviteOutProto>(Action::ACCEPT_FRIEND_INVITE, accept).Result,
              P::AcceptFriendInviteOutProto::Types::Result::SUCCESS);
}

TEST_F(FakeSocialServerTest, AnActionWithoutAnAnswerIsNotFoundEvenWithAResultScriptedForIt)
{
    // An action of the list that the fake does not answer, and a number that the list does not name.
    for (const auto action : {Action::DELETE_PHOTO, static_cast<Action>(99999)})
    {
        // A script only replaces the result of an action that the fake can answer; it does not
        // make an unknown one answerable, so the status is ACTION_NOT_FOUND in both cases.
        Server.ScriptResults(Code(action), {2});
        const auto reply = Send(action, "");
        EXPECT_EQ(reply.Status, Envelope::ACTION_NOT_FOUND) << Code(action);
        EXPECT_TRUE(reply.Payload.empty()) << Code(action);
    }
    // Those scripts are their codes' alone: an action the fake answers replies as usual.
    EXPECT_EQ(Call<P::GetFriendsListOutProto>(Action::LIST_FRIENDS, P::GetFriendsListProto{}).Result,
              P::GetFriendsListOutProto::Types::Result::SUCCESS);
}

TEST_F(FakeSocialServerTest, RemembersTheLastRequestOfEachCode)
{
    // The server keeps the inner payload of a call, not the envelope around it, and files it under
    // the action code. A code that was never sent yields an empty optional.
    P::RemoveFriendProto remove;
    remove.CvxAccountId = "cvx-9101";
    (void)Send(Action::REMOVE_FRIEND, remove.ToByteArray());
    EXPECT_FALSE(Server.LastRequest(Code(Action::LIST_FRIENDS)));
    EXPECT_EQ(Server.LastRequest(Code(Action::REMOVE_FRIEND)), remove.ToByteArray());
}

// Which id field a request fills decides whom it names: player ids and account ids never coincide.
TEST_F(FakeSocialServerTest, ARequestNamesAPlayerByTheFieldItFills)
{
    P::IsMyFriendProto byAccount;
    byAccount.CvxAccountId = "cvx-9102";
    EXPECT_TRUE(Call<P::IsMyFriendOutProto>(Action::IS_MY_FRIEND, byAccount).IsFriend);
    P::IsMyFriendProto byPlayer;
    byPlayer.PlayerId = "pl-0102";
    EXPECT_TRUE(Call<P::IsMyFriendOutProto>(Action::IS_MY_FRIEND, byPlayer).IsFriend);
    // An account id in the player id field matches nobody: the field decides which kind of id is
    // looked up, and the server does not try the other kind.
    P::IsMyFriendProto wrongField;
    wrongField.PlayerId = "cvx-9102";
    EXPECT_FALSE(Call<P::IsMyFriendOutProto>(Action::IS_MY_FRIEND, wrongField).IsFriend);

    P::RemoveFriendProto remove;
    remove.PlayerId = "cvx-9101";
    EXPECT_EQ(Call<P::RemoveFriendOutProto>(Action::REMOVE_FRIEND, remove).Result,
              P::RemoveFriendOutProto::Types::Result::ERROR_PLAYER_NOT_A_FRIEND);
    // The same request again with a value of the right kind, "pl-0101". It removes the friend
    // "cvx-9101", as the list at the end shows by keeping only "cvx-9102".
    remove.PlayerId = "pl-0101";
    EXPECT_EQ(Call<P::RemoveFriendOutProto>(Action::REMOVE_FRIEND, remove).Result,
              P::RemoveFriendOutProto::Types::Result::SUCCESS);
    EXPECT_EQ(Server.Friends(), (std::vector<std::string>{"cvx-9102"}));
}

TEST_F(FakeSocialServerTest, InvitesMoveAsOnAServer)
{
    using Sent = P::SendFriendInviteOutProto::Types::Result;
    // The friend code stays "X" throughout, so the differing results below come from the account
    // id alone.
    P::SendFriendInviteProto invite;
    invite.FriendCode = "X";
    const auto send = [&](const char* accountId)
    {
        invite.CvxAccountId = accountId;
        return Call<P::SendFriendInviteOutProto>(Action::SEND_FRIEND_INVITE, invite).Result;
    };
    // The fixture's own account is "cvx-9100". The ids after it are a friend, the sender of an
    // incoming invite, the receiver of an outgoing one, an account nobody has, and at last a
    // player with no relation yet, who can be invited.
    EXPECT_EQ(send("cvx-9100"), Sent::ERROR_CANNOT_SEND_INVITES_TO_YOURSELF);
    EXPECT_EQ(send("cvx-9101"), Sent::ERROR_ALREADY_A_FRIEND);
    EXPECT_EQ(send("cvx-9103"), Sent::ERROR_INVITE_ALREADY_RECEIVED);
    EXPECT_EQ(send("cvx-9106"), Sent::ERROR_INVITE_ALREADY_SENT);
    EXPECT_EQ(send("cvx-0000"), Sent::ERROR_UNKNOWN);
    EXPECT_EQ(send("cvx-9104"), Sent::SUCCESS);
    // The new invite goes to the end, behind "cvx-9106" from the fixture; the refused sends added
    // nothing.
    EXPECT_EQ(Server.OutgoingInvites(), (std::vector<std::string>{"cvx-9106", "cvx-9104"}));

    P::AcceptFriendInviteProto accept;
    accept.CvxAccountId = "cvx-9103";
    // Accepting moves the player out of the incoming invites and into the friends, and the reply
    // describes the new friend. The second accept with the same request therefore finds no invite.
    const auto accepted = Call<P::AcceptFriendInviteOutProto>(Action::ACCEPT_FRIEND_INVITE, accept);
    EXPECT_EQ(accepted.Result, P::AcceptFriendInviteOutProto::Types::Result::SUCCESS);
    EXPECT_EQ(accepted.Friend->PlayerId, "pl-0103");
    EXPECT_EQ(accepted.Friend->Codename, "Sorrel");
    EXPECT_EQ(Call<P::AcceptFriendInviteOutProto>(Action::ACCEPT_FRIEND_INVITE, accept).Result,
              P::AcceptFriendInviteOutProto::Types::Result::ERROR_INVITE_DOES_NOT_EXIST);

    const auto friends = Call<P::GetFriendsListOutProto>(Action::LIST_FRIENDS, P::GetFriendsListProto{});
    // Two friends from the fixture plus the accepted one, appended at index 2. Of the two incoming
    // invites only that of "cvx-9105" is left.
    ASSERT_EQ(friends.Friend.size(), 3U);
    EXPECT_EQ(friends.Friend[2].CvxAccountId, "cvx-9103");
    const auto incoming = Call<P::GetIncomingFriendInvitesOutProto>(Action::LIST_INCOMING_FRIEND_INVITES,
                                                                    P::GetIncomingFriendInvitesProto{});
    ASSERT_EQ(incoming.Invites.size(), 1U);
    EXPECT_EQ(incoming.Invites[0].Player->Codename, "Ulmo");
    EXPECT_EQ(incoming.Invites[0].Invite->CvxAccountId, "cvx-9105");
}

TEST_F(FakeSocialServerTest, SavedSettingsAreReadBack)
{
    P::SavePlayerSettingsProto save;
    save.Settings.Mutable().CompletedTutorials = {P::SocialSettings::Types::TutorialType::CROSS_GAME_FRIEND_LIST,
                                                  P::SocialSettings::Types::TutorialType::PROFILE};
    EXPECT_EQ(Call<P::SavePlayerSettingsOutProto>(Action::SAVE_PLAYER_SETTINGS, save).Result,
              P::SavePlayerSettingsOutProto::Types::Result::SUCCESS);
    const auto player = Call<P::GetPlayerSettingsOutProto>(Action::GET_PLAYER_SETTINGS, P::GetPlayerSettingsProto{});
    // Compares the whole message, so a field the server dropped, added or reordered in the list of
    // tutorials would fail the check as well.
    EXPECT_TRUE(*player.Settings == *save.Settings);

    // An account change set overwrites only what it carries (the fixture's account has no full name yet).
    P::SetAccountSettingsProto named;
    named.Settings.Mutable().FullName = "Ravel Okoro";
    EXPECT_EQ(Call<P::SetAccountSettingsOutProto>(Action::SET_ACCOUNT_SETTINGS, named).Result,
              P::SetAccountSettingsOutProto::Types::Result::SUCCESS);
    P::SetAccountSettingsProto change;
    // Carries the contact list consent and nothing else. The account read afterwards must show
    // this consent, the codename consent still as the fixture has it, and the full name from the
    // save before.
    change.Settings.Mutable().ContactListConsent = P::SocialSettings::Types::ConsentStatus::OPT_IN;
    EXPECT_EQ(Call<P::SetAccountSettingsOutProto>(Action::SET_ACCOUNT_SETTINGS, change).Result,
              P::SetAccountSettingsOutProto::Types::Result::SUCCESS);
    const auto account =
        Call<P::GetAccountSettingsOutProto>(Action::GET_ACCOUNT_SETTINGS, P::GetAccountSettingsProto{});
    EXPECT_EQ(account.Settings->ContactListConsent, P::SocialSettings::Types::ConsentStatus::OPT_IN);
    EXPECT_EQ(account.Settings->CodenameConsent, P::SocialSettings::Types::ConsentStatus::OPT_OUT);
    EXPECT_EQ(account.Settings->FullName, "Ravel Okoro");
}

TEST_F(FakeSocialServerTest, ANicknameIsKeptAndShown)
{
    P::UpdateFriendshipRequest update;
    update.FriendCvxAccountId = "cvx-9102";
    update.FriendProfile.Mutable().Nickname = "Quilly";
    EXPECT_EQ(Call<P::UpdateFriendshipResponse>(Action::UPDATE_FRIENDSHIP_V2, update).Result,
              P::UpdateFriendshipResponse::Types::Result::SUCCESS);
    // One character longer than the limit, the shortest nickname that is too long. The refused
    // update must not touch the stored one, which the list below shows by still holding "Quilly".
    update.FriendProfile.Mutable().Nickname = std::string(FakeSocialServer::kMaxNicknameLength + 1, 'q');
    EXPECT_EQ(Call<P::UpdateFriendshipResponse>(Action::UPDATE_FRIENDSHIP_V2, update).Result,
              P::UpdateFriendshipResponse::Types::Result::ERROR_NICKNAME_WRONG_FORMAT);
    // The nickname is still the overlong one here, and yet the answer is ERROR_NOT_FRIEND: the
    // friendship is checked before the format.
    update.FriendCvxAccountId = "cvx-9104";
    EXPECT_EQ(Call<P::UpdateFriendshipResponse>(Action::UPDATE_FRIENDSHIP_V2, update).Result,
              P::UpdateFriendshipResponse::Types::Result::ERROR_NOT_FRIEND);

    P::ListFriendsRequest list;
    // The nickname is read back twice, from the friends list and from the friend's profile, since
    // the two are separate actions that both have to show it.
    const auto friends = Call<P::ListFriendsResponse>(Action::LIST_FRIENDS_V2, list);
    ASSERT_EQ(friends.FriendSummary.size(), 2U);
    EXPECT_EQ(friends.FriendSummary[1].Profile->Nickname, "Quilly");
    EXPECT_EQ(friends.FriendSummary[1].PlayerStatus->LastPlayedAppKey, "marrowisp");
    P::GetProfileRequest profile;
    profile.CvxAccountId = "cvx-9102";
    const auto details = Call<P::GetProfileResponse>(Action::GET_PROFILE_V2, profile);
    EXPECT_EQ(details.ProfileDetails->Nickname, "Quilly");
    EXPECT_EQ(details.PlayerProfileDetails.size(), 2U);
}

TEST_F(FakeSocialServerTest, MyProfileHasTwoGameRecordsAndTheChosenName)
{
    // A profile request without an id means the caller's own profile; one with an id asks for a
    // friend and is refused for a stranger, as at the end of this test.
    const auto mine = Call<P::GetProfileResponse>(Action::GET_PROFILE_V2, P::GetProfileRequest{});
    EXPECT_EQ(mine.Result, P::GetProfileResponse::Types::Result::SUCCESS);
    EXPECT_EQ(mine.ProfileDetails->ProfileName, "Ravel");
    ASSERT_EQ(mine.PlayerProfileDetails.size(), 2U);
    EXPECT_DOUBLE_EQ(mine.PlayerProfileDetails[0].PlayerTotalWalkKm, 42.5);

    P::UpdateProfileRequest choose;
    // The profile name is not free text. The player picks a game by its app key, and the name used
    // in that game becomes the profile's: "talverin" changes it from "Ravel" to "RavelT".
    choose.Profile.Mutable().ProfileNameAppKey = "talverin";
    EXPECT_EQ(Call<P::UpdateProfileResponse>(Action::UPDATE_PROFILE_V2, choose).Result,
              P::UpdateProfileResponse::Types::Result::SUCCESS);
    EXPECT_EQ(Call<P::GetProfileResponse>(Action::GET_PROFILE_V2, P::GetProfileRequest{}).ProfileDetails->ProfileName,
              "RavelT");
    choose.Profile.Mutable().ProfileNameAppKey = "";
    EXPECT_EQ(Call<P::UpdateProfileResponse>(Action::UPDATE_PROFILE_V2, choose).Result,
              P::UpdateProfileResponse::Types::Result::ERROR_EMPTY_PROFILE_NAME);

    P::GetProfileRequest stranger;
    stranger.CvxAccountId = "cvx-9104";
    EXPECT_EQ(Call<P::GetProfileResponse>(Action::GET_PROFILE_V2, stranger).Result,
              P::GetProfileResponse::Types::Result::ERROR_NOT_FRIEND);
}

TEST_F(FakeSocialServerTest, GameInvitesAreSeenReadSentAndDismissed)
{
    using NewStatus = P::UpdateIncomingGameInviteRequest::Types::NewStatus;
    const auto invites = Call<P::GetIncomingGameInvitesResponse>(Action::GET_INCOMING_GAME_INVITES_V2,
                                                                 P::GetIncomingGameInvitesRequest{});
    ASSERT_EQ(invites.Invites.size(), 3U);
    EXPECT_EQ(invites.Invites[2].AppKey, "brisketh");
    P::UpdateIncomingGameInviteRequest update;
    update.AppKey = "talverin";
    // SEEN keeps the invite in the list with a new status, while READ below takes it out.
    update.NewStatus = NewStatus::SEEN;
    EXPECT_EQ(Call<P::UpdateIncomingGameInviteResponse>(Action::UPDATE_INCOMING_GAME_INVITE_V2, update).Result,
              P::UpdateIncomingGameInviteResponse::Types::Result::SUCCESS);
    update.AppKey = "marrowisp";
    update.NewStatus = NewStatus::READ;
    (void)Call<P::UpdateIncomingGameInviteResponse>(Action::UPDATE_INCOMING_GAME_INVITE_V2, update);
    // An app without an invite leaves the result UNSET and changes nothing.
    update.AppKey = "unknown";
    EXPECT_EQ(Call<P::UpdateIncomingGameInviteResponse>(Action::UPDATE_INCOMING_GAME_INVITE_V2, update).Result,
              P::UpdateIncomingGameInviteResponse::Types::Result::UNSET);
    const auto after = Call<P::GetIncomingGameInvitesResponse>(Action::GET_INCOMING_GAME_INVITES_V2,
                                                               P::GetIncomingGameInvitesRequest{});
    // Three invites less the one that was READ. "brisketh" moves up from index 2 to index 1, and
    // the order of the rest stays.
    ASSERT_EQ(after.Invites.size(), 2U);
    EXPECT_EQ(after.Invites[0].AppKey, "talverin");
    EXPECT_EQ(after.Invites[0].Status,
              P::GetIncomingGameInvitesResponse::Types::IncomingGameInvite::Types::Status::SEEN);
    EXPECT_EQ(after.Invites[1].AppKey, "brisketh");

    using Status = P::InviteGameResponse::Types::Status;
    P::InviteGameRequest invite;
    invite.FriendCvxAccountId = "cvx-9102";
    // The friend plays this game already, so there is nothing to invite to; "talverin" is a game
    // this friend can still be invited to.
    invite.AppKey = "marrowisp";
    EXPECT_EQ(Call<P::InviteGameResponse>(Action::INVITE_GAME_V2, invite).Status, Status::ERROR_ALREADY_SIGNED_UP);
    invite.AppKey = "talverin";
    EXPECT_EQ(Call<P::InviteGameResponse>(Action::INVITE_GAME_V2, invite).Status, Status::SUCCESS);
    invite.FriendCvxAccountId = "cvx-9104";
    EXPECT_EQ(Call<P::InviteGameResponse>(Action::INVITE_GAME_V2, invite).Status, Status::ERROR_NOT_FRIEND);

    // Dismissing needs the invite sent just above. It adds the app key to the dismissed ones and
    // does not delete the invite, so the friend's details list "talverin" in both places.
    P::DismissOutgoingGameInvitesRequest dismiss;
    dismiss.FriendCvxAccountId = "cvx-9102";
    dismiss.AppKey = {"talverin"};
    EXPECT_EQ(Call<P::DismissOutgoingGameInvitesResponse>(Action::DISMISS_OUTGOING_GAME_INVITES_V2, dismiss).Result,
              P::DismissOutgoingGameInvitesResponse::Types::Result::SUCCESS);
    P::GetFriendDetailsRequest details;
    // One friend and one stranger are asked for. The stranger is left out without an error, hence
    // a single entry.
    details.FriendCvxAccountId = {"cvx-9102", "cvx-9104"};
    const auto entries = Call<P::GetFriendDetailsResponse>(Action::GET_FRIEND_DETAILS_V2, details);
    ASSERT_EQ(entries.FriendDetails.size(), 1U);
    ASSERT_EQ(entries.FriendDetails[0].OutgoingGameInviteStatus.size(), 1U);
    EXPECT_EQ(entries.FriendDetails[0].OutgoingGameInviteStatus[0].AppKey, "talverin");
    EXPECT_EQ(entries.FriendDetails[0].DismissedOutgoingGameInviteAppKeys, (std::vector<std::string>{"talverin"}));
    EXPECT_EQ(entries.FriendDetails[0].Profile->ProfileName, "Quill");
}

// Contact import
TEST_F(FakeSocialServerTest, ThePhonesContactsArePlayersOfThisGameOfAnotherGameOrNoneAndEveryPageIsRecorded)
{
    P::SyncContactListRequest sync;
    // The flag tells an e-mail address from a phone number. In order, the four contacts are a
    // player of the calling game, a player of another game found by number, another such player
    // found by e-mail, and nobody.
    const std::vector<std::pair<std::string, bool>> addresses = {{"riley.stone@example.com", true},
                                                                 {"+15550100012", false},
                                                                 {"hana.sato@example.com", true},
                                                                 {"stranger@example.com", true}};
    for (const auto& [address, isEmail] : addresses)
    {
        // The contact's own address serves as its id. The conditional below picks the list to
        // append to, so each contact has either an e-mail or a number and not both.
        auto& contact = sync.Contact.emplace_back();
        contact.ContactId = address;
        (isEmail ? contact.Email : contact.PhoneNumber).push_back(address);
    }
    const auto found = Call<P::SyncContactListResponse>(Action::SYNC_CONTACT_LIST_V2, sync);
    // A contact without a player still gets its entry, with an empty player list, so the reply
    // lines up with the request by index.
    ASSERT_EQ(found.ContactPlayer.size(), 4U);
    ASSERT_EQ(found.ContactPlayer[0].Player.size(), 1U);
    EXPECT_TRUE(found.ContactPlayer[0].Player[0].IsCallingGamePlayer);
    ASSERT_EQ(found.ContactPlayer[1].Player.size(), 1U);
    EXPECT_FALSE(found.ContactPlayer[1].Player[0].IsCallingGamePlayer);
    ASSERT_EQ(found.ContactPlayer[2].Player.size(), 1U);
    EXPECT_FALSE(found.ContactPlayer[2].Player[0].IsCallingGamePlayer);
    EXPECT_TRUE(found.ContactPlayer[3].Player.empty());

    // A second page with only the first contact. The server notes the size of each page as it
    // comes, 4 and then 1, and does not add them up.
    sync.Contact.resize(1);
    (void)Call<P::SyncContactListResponse>(Action::SYNC_CONTACT_LIST_V2, sync);
    EXPECT_EQ(Server.ContactPagesReceived(), (std::vector<std::size_t>{4, 1}));
}

TEST_F(FakeSocialServerTest, ContactsAreFoundByAddressAndNumber)
{
    P::SyncContactListRequest sync;
    // Each of these references is filled in before the next emplace_back, which may move the
    // vector's storage and leave earlier references dangling. Keep that order when adding
    // contacts.
    auto& byEmail = sync.Contact.emplace_back();
    byEmail.ContactId = "contact-1";
    byEmail.Email = {"tamsin@example.com"};
    auto& byNumber = sync.Contact.emplace_back();
    byNumber.ContactId = "contact-2";
    byNumber.PhoneNumber = {"+15550105"};
    auto& nobody = sync.Contact.emplace_back();
    nobody.ContactId = "contact-3";
    nobody.Email = {"nobody@example.com"};
    const auto found = Call<P::SyncContactListResponse>(Action::SYNC_CONTACT_LIST_V2, sync);
    EXPECT_EQ(found.Result, P::SyncContactListResponse::Types::Result::SUCCESS);
    ASSERT_EQ(found.ContactPlayer.size(), 3U);
    ASSERT_EQ(found.ContactPlayer[0].Player.size(), 1U);
    EXPECT_TRUE(found.ContactPlayer[0].Player[0].IsCallingGamePlayer);
    // The first contact counts as newly signed up and the second does not. The info call below
    // reports a new match until the update is dismissed.
    EXPECT_TRUE(found.ContactPlayer[0].Player[0].IsNewlySignedUpPlayer);
    ASSERT_EQ(found.ContactPlayer[1].Player.size(), 1U);
    EXPECT_FALSE(found.ContactPlayer[1].Player[0].IsNewlySignedUpPlayer);
    EXPECT_TRUE(found.ContactPlayer[2].Player.empty());

    EXPECT_TRUE(Call<P::GetContactListInfoResponse>(Action::GET_CONTACT_LIST_INFO_V2, P::GetContactListInfoRequest{})
                    .HasNewAccountMatching);
    (void)Call<P::DismissContactListUpdateResponse>(Action::DISMISS_CONTACT_LIST_UPDATE_V2,
                                                    P::DismissContactListUpdateRequest{});
    // The same question as before the dismissal: the flag has to be cleared on the server, not
    // only for one reply.
    EXPECT_FALSE(Call<P::GetContactListInfoResponse>(Action::GET_CONTACT_LIST_INFO_V2, P::GetContactListInfoRequest{})
                     .HasNewAccountMatching);

    using Invite = P::SendContactListFriendInviteResponse::Types::Result;
    P::SendContactListFriendInviteRequest invite;
    invite.Emails = {"tamsin@example.com"};
    // The fixture's account has no full name: invitations wait for one.
    EXPECT_EQ(Call<P::SendContactListFriendInviteResponse>(Action::SEND_CONTACT_LIST_FRIEND_INVITE_V2, invite).Result,
              Invite::ERROR_NO_SENDER_NAME);
    // The account's name is the only thing that changes between the refused invitation and the
    // next one, so the same request now succeeds; a third try is refused as already sent.
    P::SetAccountSettingsProto named;
    named.Settings.Mutable().FullName = "Ravel Okoro";
    (void)Call<P::SetAccountSettingsOutProto>(Action::SET_ACCOUNT_SETTINGS, named);
    EXPECT_EQ(Call<P::SendContactListFriendInviteResponse>(Action::SEND_CONTACT_LIST_FRIEND_INVITE_V2, invite).Result,
              Invite::SUCCESS);
    EXPECT_EQ(Call<P::SendContactListFriendInviteResponse>(Action::SEND_CONTACT_LIST_FRIEND_INVITE_V2, invite).Result,
              Invite::ERROR_INVITE_ALREADY_SENT);
    invite.Emails = {"nobody@example.com"};
    EXPECT_EQ(Call<P::SendContactListFriendInviteResponse>(Action::SEND_CONTACT_LIST_FRIEND_INVITE_V2, invite).Result,
              Invite::ERROR_CONTACT_NOT_FOUND);

    using Refer = P::ReferContactListFriendResponse::Types::Result;
    // A referral is for people without an account: a new address succeeds, while one that belongs
    // to a player is refused as already signed up.
    P::ReferContactListFriendRequest refer;
    refer.ContactMethod = P::SocialV2Enum::Types::ContactMethod::EMAIL;
    refer.ContactInfo = "new.friend@example.com";
    EXPECT_EQ(Call<P::ReferContactListFriendResponse>(Action::REFER_CONTACT_LIST_FRIEND_V2, refer).Result,
              Refer::SUCCESS);
    refer.ContactInfo = "brindle@example.com";
    EXPECT_EQ(Call<P::ReferContactListFriendResponse>(Action::REFER_CONTACT_LIST_FRIEND_V2, refer).Result,
              Refer::ERROR_ALREADY_SIGNED_UP);

    P::NotifyContactListFriendsRequest notify;
    // The same timestamp is sent twice. The first notification is accepted and the second is
    // refused as already sent.
    notify.NotifyTimestampMs = 1767200000000;
    EXPECT_EQ(Call<P::NotifyContactListFriendsResponse>(Action::NOTIFY_CONTACT_LIST_FRIENDS_V2, notify).Result,
              P::NotifyContactListFriendsResponse::Types::Result::SUCCESS);
    EXPECT_EQ(Call<P::NotifyContactListFriendsResponse>(Action::NOTIFY_CONTACT_LIST_FRIENDS_V2, notify).Result,
              P::NotifyContactListFriendsResponse::Types::Result::ERROR_ALREADY_SENT);
}

// The contact invitations' scripted refusals and rate limits, per contact.
class FakeContactInvites : public FakeSocialServerTest
{
protected:
    // Goes through the server as a client would. Without the full name a friend request is
    // answered with ERROR_NO_SENDER_NAME, and the tests below would not get the results they look
    // for.
    void SetUp() override
    {
        P::SetAccountSettingsProto named; // invitations need the sender's name
        named.Settings.Mutable().FullName = "Ravel Okoro";
        (void)Call<P::SetAccountSettingsOutProto>(Action::SET_ACCOUNT_SETTINGS, named);
    }
    using Invite = P::SendContactListFriendInviteResponse::Types::Result;
    using Refer = P::ReferContactListFriendResponse::Types::Result;

    Invite FriendRequest(const std::string& email)
    {
        P::SendContactListFriendInviteRequest invite;
        invite.Emails = {email};
        return Call<P::SendContactListFriendInviteResponse>(Action::SEND_CONTACT_LIST_FRIEND_INVITE_V2, invite).Result;
    }
    // Refers a contact by text message. The tests use several numbers, so that they can tell a
    // script or count for one contact from that for another.
    Refer Referral(const std::string& number)
    {
        P::ReferContactListFriendRequest refer;
        refer.ContactMethod = P::SocialV2Enum::Types::ContactMethod::SMS;
        refer.ContactInfo = number;
        return Call<P::ReferContactListFriendResponse>(Action::REFER_CONTACT_LIST_FRIEND_V2, refer).Result;
    }
};

TEST_F(FakeContactInvites, AScriptedContactIsRefusedInTurnWhileOthersGoThroughAndNothingChanges)
{
    // A script is filed under the action code and the contact together, and its results are used
    // up in order, one for each matching call.
    Server.ScriptContactResults(Code(Action::SEND_CONTACT_LIST_FRIEND_INVITE_V2), "tamsin@example.com",
                                {static_cast<std::int32_t>(Invite::ERROR_PLAYER_INBOX_FULL)});
    const auto before = Server.OutgoingInvites().size();
    EXPECT_EQ(FriendRequest("tamsin@example.com"), Invite::ERROR_PLAYER_INBOX_FULL);
    // The outbox has not grown, so the scripted refusal is given without sending the invite; the
    // next, unscripted call adds exactly one.
    EXPECT_EQ(Server.OutgoingInvites().size(), before);
    EXPECT_EQ(FriendRequest("tamsin@example.com"), Invite::SUCCESS); // the script is used up
    EXPECT_EQ(Server.OutgoingInvites().size(), before + 1);

    Server.ScriptContactResults(Code(Action::REFER_CONTACT_LIST_FRIEND_V2), "+15550199",
                                {static_cast<std::int32_t>(Refer::ERROR_INAPPROPRIATE_RECEIVER_NAME),
                                 static_cast<std::int32_t>(Refer::ERROR_EXCEED_LIMIT)});
    // Another number goes through while the script for "+15550199" is still waiting, and it does
    // not use up any of the two results. These then come in their order before the third referral
    // succeeds.
    EXPECT_EQ(Referral("+15550188"), Refer::SUCCESS);
    EXPECT_EQ(Referral("+15550199"), Refer::ERROR_INAPPROPRIATE_RECEIVER_NAME);
    EXPECT_EQ(Referral("+15550199"), Refer::ERROR_EXCEED_LIMIT);
    EXPECT_EQ(Referral("+15550199"), Refer::SUCCESS);
    // A script of one code leaves the other code's answers alone.
    EXPECT_EQ(FriendRequest("+15550199"), Invite::ERROR_CONTACT_NOT_FOUND);
}

TEST_F(FakeContactInvites, TheRateLimitCountsEachContactsSuccessesAndCanBeLifted)
{
    // At most 2 successful referrals for each contact, and after that the given result. The first
    // number succeeds twice and is refused the third time, while the second number starts at zero.
    Server.LimitContactInvites(Code(Action::REFER_CONTACT_LIST_FRIEND_V2), 2,
                               static_cast<std::int32_t>(Refer::ERROR_EXCEED_LIMIT));
    EXPECT_EQ(Referral("+15550101"), Refer::SUCCESS);
    EXPECT_EQ(Referral("+15550101"), Refer::SUCCESS);
    EXPECT_EQ(Referral("+15550101"), Refer::ERROR_EXCEED_LIMIT);
    EXPECT_EQ(Referral("+15550102"), Refer::SUCCESS); // another contact has its own count
    // A limit of 0 means no limit and not "refuse everything": the number that was just refused
    // goes through again.
    Server.LimitContactInvites(Code(Action::REFER_CONTACT_LIST_FRIEND_V2), 0, 0);
    EXPECT_EQ(Referral("+15550101"), Refer::SUCCESS);

    // A refused invitation is not counted; the limit answers before the server's own refusals.
    Server.LimitContactInvites(Code(Action::SEND_CONTACT_LIST_FRIEND_INVITE_V2), 1,
                               static_cast<std::int32_t>(Invite::ERROR_PLAYER_OUTBOX_FULL));
    const auto before = Server.OutgoingInvites().size();
    // With a limit of 1, two refusals in a row give the same CONTACT_NOT_FOUND. Had the first been
    // counted, the second would have been the limit's answer.
    EXPECT_EQ(FriendRequest("nobody@example.com"), Invite::ERROR_CONTACT_NOT_FOUND);
    EXPECT_EQ(FriendRequest("nobody@example.com"), Invite::ERROR_CONTACT_NOT_FOUND);
    EXPECT_EQ(FriendRequest("tamsin@example.com"), Invite::SUCCESS);
    // The invite was sent already, which alone would give ERROR_INVITE_ALREADY_SENT. The limit's
    // result comes instead because the limit is checked first.
    EXPECT_EQ(FriendRequest("tamsin@example.com"), Invite::ERROR_PLAYER_OUTBOX_FULL);
    EXPECT_EQ(Server.OutgoingInvites().size(), before + 1);
}

TEST_F(FakeSocialServerTest, PushTokensRegisterOnce)
{
    using Result = P::PushNotificationRegistryOutProto::Types::Result;
    P::PushNotificationRegistryProto gcm;
    gcm.GcmToken.Mutable().RegistrationId = "gcm-token-1";
    // Both actions take the same message and token, so only the action differs between the calls:
    // a repeat of either one finds nothing to do and answers NO_CHANGE.
    const auto call = [&](Action action)
    {
        return Call<P::PushNotificationRegistryOutProto>(action, gcm).Result;
    };
    EXPECT_EQ(call(Action::REGISTER_PUSH_NOTIFICATION), Result::SUCCESS);
    EXPECT_EQ(call(Action::REGISTER_PUSH_NOTIFICATION), Result::NO_CHANGE);
    EXPECT_EQ(call(Action::UNREGISTER_PUSH_NOTIFICATION), Result::SUCCESS);
    EXPECT_EQ(call(Action::UNREGISTER_PUSH_NOTIFICATION), Result::NO_CHANGE);
}

TEST_F(FakeSocialServerTest, FacebookFriendsComePageByPage)
{
    P::GetFacebookFriendListProto list;
    list.FbAccessToken = "fb-token";
    // Three friends in pages of two: the first reply holds 2 and a cursor, the second holds the
    // remaining 1 and an empty cursor, which marks the end.
    list.Limit = 2;
    const auto first = Call<P::GetFacebookFriendListOutProto>(Action::GET_FACEBOOK_FRIEND_LIST, list);
    EXPECT_EQ(first.Result, P::GetFacebookFriendListOutProto::Types::Result::SUCCESS);
    ASSERT_EQ(first.Friend.size(), 2U);
    EXPECT_EQ(first.Friend[0].Player->FbUserId, "fb-101");
    EXPECT_EQ(first.Friend[0].FullName, "Bree Brindle");
    ASSERT_FALSE(first.NextCursor.empty());
    // The cursor is handed back as it was received; the test checks only whether it is empty, so
    // its form is the server's own matter.
    list.Cursor = first.NextCursor;
    const auto second = Call<P::GetFacebookFriendListOutProto>(Action::GET_FACEBOOK_FRIEND_LIST, list);
    ASSERT_EQ(second.Friend.size(), 1U);
    EXPECT_EQ(second.Friend[0].Player->FbUserId, "fb-104");
    EXPECT_TRUE(second.NextCursor.empty());
    // Without an access token the list is refused, whatever cursor is still set from the page
    // before.
    list.FbAccessToken.clear();
    EXPECT_EQ(Call<P::GetFacebookFriendListOutProto>(Action::GET_FACEBOOK_FRIEND_LIST, list).Result,
              P::GetFacebookFriendListOutProto::Types::Result::ERROR_FACEBOOK_PERMISSIONS);

    P::InviteFacebookFriendProto invite;
    invite.FbAccessToken = "fb-token";
    invite.FriendFbUserId = "fb-101";
    EXPECT_EQ(Call<P::InviteFacebookFriendOutProto>(Action::SEND_FACEBOOK_FRIEND_INVITE, invite).Result,
              P::InviteFacebookFriendOutProto::Types::Result::ERROR_ALREADY_A_FRIEND);
    invite.FriendFbUserId = "fb-999";
    EXPECT_EQ(Call<P::InviteFacebookFriendOutProto>(Action::SEND_FACEBOOK_FRIEND_INVITE, invite).Result,
              P::InviteFacebookFriendOutProto::Types::Result::ERROR_PLAYER_NOT_FOUND);
}

TEST_F(FakeSocialServerTest, NotificationUpdatesEchoAndTheOptOutAnswersEmpty)
{
    P::UpdateNotificationProto update;
    update.NotificationIds = {"inbox-1", "inbox-2"};
    update.CreateTimestampMs = {1, 2};
    update.State = P::NotificationState::VIEWED;
    const auto echoed = Call<P::UpdateNotificationOutProto>(Action::UPDATE_NOTIFICATION, update);
    // The reply repeats the ids, timestamps and state of the request. The two lists belong
    // together by index and are compared whole.
    EXPECT_EQ(echoed.NotificationIds, update.NotificationIds);
    EXPECT_EQ(echoed.CreateTimestampMs, update.CreateTimestampMs);
    EXPECT_EQ(echoed.State, P::NotificationState::VIEWED);

    P::OptOutProto optOut;
    optOut.Categories = {"social"};
    // Sent with Send to look at the raw payload. Call would parse empty bytes into a default
    // message, and the test could not tell that nothing was sent.
    const auto reply = Send(Action::OPT_OUT_PUSH_NOTIFICATION_CATEGORY, optOut.ToByteArray());
    EXPECT_EQ(reply.Status, Envelope::COMPLETED);
    EXPECT_TRUE(reply.Payload.empty());
}

TEST_F(FakeSocialServerTest, FriendDetailsOfTheFirstVersionCarryTheStatusOnlyWhenAsked)
{
    P::GetFriendDetailsProto details;
    details.CvxAccountId = {"cvx-9102", "cvx-9104"};
    const auto without = Call<P::GetFriendDetailsOutProto>(Action::LIST_FRIEND_STATUS, details);
    ASSERT_EQ(without.Friend.size(), 1U) << "only friends are detailed";
    EXPECT_EQ(without.Friend[0].Player->Codename, "Quill");
    // The status stays UNSET unless the request asks for it, although the friend is online, as the
    // second call with the flag shows.
    EXPECT_EQ(without.Friend[0].OnlineStatus, P::FriendDetailsProto::Types::OnlineStatus::UNSET);
    details.IncludeOnlineStatus = true;
    EXPECT_EQ(Call<P::GetFriendDetailsOutProto>(Action::LIST_FRIEND_STATUS, details).Friend[0].OnlineStatus,
              P::FriendDetailsProto::Types::OnlineStatus::STATUS_ONLINE);

    P::GetFriendDetailsRequest tooMany;
    // One id more than allowed, and the same id each time: the limit counts the entries of the
    // request, not the different friends among them.
    tooMany.FriendCvxAccountId.assign(FakeSocialServer::kMaxFriendsPerQuery + 1, "cvx-9102");
    EXPECT_EQ(Call<P::GetFriendDetailsResponse>(Action::GET_FRIEND_DETAILS_V2, tooMany).Result,
              P::GetFriendDetailsResponse::Types::Result::ERROR_EXCEEDS_MAX_FRIENDS_PER_QUERY);
}

TEST_F(FakeSocialServerTest, TheInboxAndTheFeatureFlagsComeFromTheFixture)
{
    const auto inbox = Call<P::GetNotificationInboxOutProto>(Action::GET_INBOX, P::GetInboxV2Proto{});
    EXPECT_EQ(inbox.Result, P::GetNotificationInboxOutProto::Types::Result::SUCCESS);
    ASSERT_EQ(inbox.Inbox->Notifications.size(), 2U);
    P::GetInboxV2Proto reversed;
    // With two notifications, the reversed inbox starts with "inbox-2".
    reversed.IsReverse = true;
    EXPECT_EQ(Call<P::GetNotificationInboxOutProto>(Action::GET_INBOX, reversed).Inbox->Notifications[0].NotificationId,
              "inbox-2");

    const auto flags =
        Call<P::GetClientFeatureFlagsResponse>(Action::GET_CLIENT_FEATURE_FLAGS_V2, P::GetClientFeatureFlagsRequest{});
    EXPECT_EQ(flags.GlobalSettings->CrossGameSocialSettings->ContactListSyncPageSize, 20);
    EXPECT_TRUE(flags.FeatureFlags->CrossGameSocialSettings->DisabledFeatures.empty());
    EXPECT_EQ(flags.FeatureFlags->CrossGameSocialSettings->AppLink,
              P::SocialClientFeatures::Types::CrossGameSocialClientSettingsProto::Types::AppLinkType::WEB_LINK);
}

TEST_F(FakeSocialServerTest, ScriptedFeaturesAreSwitchedOffUntilTheListIsEmptiedAgain)
{
    using Feature = FakeSocialServer::FeatureType;
    // Taken before any script is set; the lambda below compares each later reply with it.
    const auto fixture =
        Call<P::GetClientFeatureFlagsResponse>(Action::GET_CLIENT_FEATURE_FLAGS_V2, P::GetClientFeatureFlagsRequest{});
    // Returns the switched-off features and on the way checks that the global settings and the
    // link type still equal the fixture's, so each use of it guards the rest of the flags as well.
    const auto disabled = [&]
    {
        const auto flags = Call<P::GetClientFeatureFlagsResponse>(Action::GET_CLIENT_FEATURE_FLAGS_V2,
                                                                  P::GetClientFeatureFlagsRequest{});
        EXPECT_EQ(*flags.GlobalSettings, *fixture.GlobalSettings)
            << "the script changes only the switched-off features";
        EXPECT_EQ(flags.FeatureFlags->CrossGameSocialSettings->AppLink,
                  fixture.FeatureFlags->CrossGameSocialSettings->AppLink);
        return flags.FeatureFlags->CrossGameSocialSettings->DisabledFeatures;
    };
    for (const Feature feature : {Feature::NICKNAME, Feature::GAME_INVITE_SENDER, Feature::GAME_INVITE_RECEIVER,
                                  Feature::ONLINE_STATUS, Feature::SHARED_FRIEND_GRAPH})
    {
        // Each script replaces the list before it. If the features piled up, the second round
        // would already return two of them.
        Server.ScriptDisabledFeatures({feature});
        EXPECT_EQ(disabled(), std::vector<Feature>{feature}) << Ruvadi::Protocol::EnumName(feature);
    }
    Server.ScriptDisabledFeatures({Feature::NICKNAME, Feature::SHARED_FRIEND_GRAPH});
    EXPECT_EQ(disabled(), (std::vector<Feature>{Feature::NICKNAME, Feature::SHARED_FRIEND_GRAPH}));
    // An empty list brings back the fixture's state, in which no feature is switched off.
    Server.ScriptDisabledFeatures({});
    EXPECT_TRUE(disabled().empty());
}

TEST_F(FakeSocialServerTest, ScriptedCompletedTutorialsReplaceTheFixturesUntilTheNextSave)
{
    using Tutorial = FakeSocialServer::TutorialType;
    // Asks the server anew on each use, so the checks follow what a client would read after every
    // script or save.
    const auto completed = [&]
    {
        const auto settings =
            Call<P::GetPlayerSettingsOutProto>(Action::GET_PLAYER_SETTINGS, P::GetPlayerSettingsProto{});
        EXPECT_EQ(settings.Result, P::GetPlayerSettingsOutProto::Types::Result::SUCCESS);
        return settings.Settings->CompletedTutorials;
    };
    EXPECT_EQ(completed(), std::vector<Tutorial>{Tutorial::CROSS_GAME_FRIEND_LIST}) << "the fixture's";

    // The player's session already exists by now, as the call above read its settings, so the
    // script has to reach existing sessions too. An empty list is a real value here and means that
    // no tutorial is completed.
    Server.ScriptCompletedTutorials({});
    EXPECT_TRUE(completed().empty()) << "a session grown before the script follows it too";
    Server.ScriptCompletedTutorials({Tutorial::PROFILE, Tutorial::ONLINE_STATUS_TOGGLE});
    EXPECT_EQ(completed(), (std::vector<Tutorial>{Tutorial::PROFILE, Tutorial::ONLINE_STATUS_TOGGLE}));

    P::SavePlayerSettingsProto save;
    save.Settings.Mutable().CompletedTutorials = {Tutorial::ADDRESS_BOOK_IMPORT};
    EXPECT_EQ(Call<P::SavePlayerSettingsOutProto>(Action::SAVE_PLAYER_SETTINGS, save).Result,
              P::SavePlayerSettingsOutProto::Types::Result::SUCCESS);
    EXPECT_EQ(completed(), std::vector<Tutorial>{Tutorial::ADDRESS_BOOK_IMPORT}) << "a save replaces the script's";
}

TEST_F(FakeSocialServerTest, WithoutTheWebSideThereIsNoUploadAddress)
{
    // The envelope is COMPLETED, which Call checks, and the refusal is in the inner result:
    // without UseWebSide there is no address to build a link on.
    EXPECT_EQ(Call<P::GetSignedUrlOutProto>(Action::GET_SIGNED_URL, P::GetSignedUrlProto{}).Result,
              P::GetSignedUrlOutProto::Types::Result::ERROR_UNKNOWN);
}

TEST_F(FakeSocialServerTest, APhotoIsSubmittedOnlyOnceItArrived)
{
    auto photos = std::make_shared<FakePhotoStore>();
    // Handing over the store also puts the fixture's photo into it, which the check below relies
    // on. The test keeps the shared pointer so that it can add the upload itself.
    Server.UseWebSide("https://127.0.0.1:4443", photos);
    // A fixed time, so that the photo's creation time further down can be compared exactly.
    Server.SetClock([] { return std::int64_t{1767000000000}; });
    EXPECT_TRUE(photos->Has("photo-fixture-01"));

    const auto url = Call<P::GetSignedUrlOutProto>(Action::GET_SIGNED_URL, P::GetSignedUrlProto{});
    ASSERT_EQ(url.Result, P::GetSignedUrlOutProto::Types::Result::SUCCESS);
    EXPECT_EQ(url.PhotoId, "photo-1");
    // Only the parts a client depends on are checked: the address, the photo id, and that an
    // expiry and a signature are there. Their values are left open.
    EXPECT_TRUE(url.SignedUrl.starts_with("https://127.0.0.1:4443/photos/upload/photo-1?expires=")) << url.SignedUrl;
    EXPECT_NE(url.SignedUrl.find("&signature="), std::string::npos);

    using Submit = P::SubmitImageOutProto::Types::Result;
    P::SubmitImageProto submit;
    submit.PhotoId = url.PhotoId;
    // The id has been handed out, but no bytes have arrived under it, so the submission is
    // refused. The refusal does not use up the id: the same request succeeds after the upload.
    EXPECT_EQ(Call<P::SubmitImageOutProto>(Action::SUBMIT_IMAGE, submit).Result, Submit::IMAGE_DOES_NOT_EXIST);
    // Stands in for the upload: the bytes go into the store directly, without a request to the
    // signed address.
    photos->Put(url.PhotoId, "png bytes");
    const auto submitted = Call<P::SubmitImageOutProto>(Action::SUBMIT_IMAGE, submit);
    EXPECT_EQ(submitted.Result, Submit::SUCCESS);
    EXPECT_TRUE(submitted.TransientPhotoUrl.starts_with("https://127.0.0.1:4443/photos/photo-1?"));
    EXPECT_EQ(Call<P::SubmitImageOutProto>(Action::SUBMIT_IMAGE, submit).Result, Submit::PHOTO_ID_ALREADY_SUBMITTED);

    P::GetPhotosProto get;
    // Both photos are in the store, but only "photo-1" was submitted. The listing goes by
    // submission and leaves the other out without an error.
    get.PhotoIds = {"photo-1", "photo-fixture-01"};
    const auto listed = Call<P::GetPhotosOutProto>(Action::GET_PHOTOS, get);
    ASSERT_EQ(listed.Photos.size(), 1U) << "the fixture photo is not submitted yet";
    EXPECT_EQ(listed.Photos[0].PhotoId, "photo-1");
    EXPECT_EQ(listed.Photos[0].CreationTimeMs, 1767000000000);
}

// The calls of the app's social road in slot order, with the fixture's ids: every one answers SUCCESS although
// each changes what the next ones find.
TEST_F(FakeSocialServerTest, TheSlotOrderRunOfTheHandOverNoteSucceedsThroughout)
{
    // Needed for the photo calls further down: without it GET_SIGNED_URL has no address to give,
    // and the store would not hold the fixture's photo for SUBMIT_IMAGE.
    Server.UseWebSide("https://127.0.0.1:4443/", std::make_shared<FakePhotoStore>());
    // Failures are collected and reported together at the end, so one run names each action that
    // went wrong and not just the first.
    std::vector<std::string> failures;
    const auto expectSuccess = [&](const char* name, std::int32_t result)
    {
        // SUCCESS has the number 1 in the result enums used here, so one check serves the many
        // reply types. UNSET and the refusals have other numbers and land in the list.
        if (result != 1)
            failures.push_back(std::string(name) + " -> " + std::to_string(result));
    };
// A macro because it needs the action both as an enum value and, through "#", as text for the
// report, and because the name of the result field is an argument: it is Result for most replies
// and Status for INVITE_GAME_V2. It is undefined again after its last use.
#define RUVADI_EXPECT_SUCCESS(Reply, ActionName, request, field)                                                       \
    {                                                                                                                  \
        expectSuccess(#ActionName, static_cast<std::int32_t>(Call<P::Reply>(Action::ActionName, request).field));      \
    }
    P::GetFriendCodeProto code;
    RUVADI_EXPECT_SUCCESS(GetFriendCodeOutProto, CREATE_INVITE_CODE, code, Result);
    P::SearchPlayerProto search;
    search.FriendCode = "TAMSIN104";
    RUVADI_EXPECT_SUCCESS(SearchPlayerOutProto, SEARCH_PLAYER, search, Result);
    // Has to come before the cancel below, which needs an outgoing invite to "cvx-9104" to take
    // back.
    P::SendFriendInviteProto invite;
    invite.CvxAccountId = "cvx-9104";
    invite.FriendCode = "TAMSIN104";
    RUVADI_EXPECT_SUCCESS(SendFriendInviteOutProto, SEND_FRIEND_INVITE, invite, Result);
    P::InviteFacebookFriendProto facebook;
    facebook.FbAccessToken = "fb-token";
    facebook.FriendFbUserId = "fb-104";
    RUVADI_EXPECT_SUCCESS(InviteFacebookFriendOutProto, SEND_FACEBOOK_FRIEND_INVITE, facebook, Result);
    P::CancelFriendInviteProto cancel;
    cancel.CvxAccountId = "cvx-9104";
    RUVADI_EXPECT_SUCCESS(CancelFriendInviteOutProto, CANCEL_FRIEND_INVITE, cancel, Result);
    // Accepting "cvx-9103" makes a friend who is asked for in the details further down. The
    // decline that follows uses the other incoming invite, since this one is gone.
    P::AcceptFriendInviteProto accept;
    accept.CvxAccountId = "cvx-9103";
    RUVADI_EXPECT_SUCCESS(AcceptFriendInviteOutProto, ACCEPT_FRIEND_INVITE, accept, Result);
    P::DeclineFriendInviteProto decline;
    decline.CvxAccountId = "cvx-9105";
    RUVADI_EXPECT_SUCCESS(DeclineFriendInviteOutProto, DECLINE_FRIEND_INVITE, decline, Result);
    P::IsMyFriendProto isFriend;
    isFriend.CvxAccountId = "cvx-9102";
    RUVADI_EXPECT_SUCCESS(IsMyFriendOutProto, IS_MY_FRIEND, isFriend, Result);
    // Removes "cvx-9101". The later calls about a friend use "cvx-9102", who stays one for the
    // whole run.
    P::RemoveFriendProto remove;
    remove.CvxAccountId = "cvx-9101";
    RUVADI_EXPECT_SUCCESS(RemoveFriendOutProto, REMOVE_FRIEND, remove, Result);
    P::UpdateFacebookStatusProto status;
    status.FbAccessToken = "fb-token";
    RUVADI_EXPECT_SUCCESS(UpdateFacebookStatusOutProto, UPDATE_FACEBOOK_STATUS, status, Result);
    RUVADI_EXPECT_SUCCESS(GetOutgoingFriendInvitesOutProto, LIST_OUTGOING_FRIEND_INVITES,
                          P::GetOutgoingFriendInvitesProto{}, Result);
    RUVADI_EXPECT_SUCCESS(GetIncomingFriendInvitesOutProto, LIST_INCOMING_FRIEND_INVITES,
                          P::GetIncomingFriendInvitesProto{}, Result);
    RUVADI_EXPECT_SUCCESS(GetFriendsListOutProto, LIST_FRIENDS, P::GetFriendsListProto{}, Result);
    P::GetFacebookFriendListProto facebookList;
    facebookList.FbAccessToken = "fb-token";
    facebookList.Limit = 20;
    RUVADI_EXPECT_SUCCESS(GetFacebookFriendListOutProto, GET_FACEBOOK_FRIEND_LIST, facebookList, Result);
    P::GetFriendDetailsProto details;
    details.CvxAccountId = {"cvx-9102", "cvx-9103"};
    details.IncludeOnlineStatus = true;
    RUVADI_EXPECT_SUCCESS(GetFriendDetailsOutProto, LIST_FRIEND_STATUS, details, Result);
    RUVADI_EXPECT_SUCCESS(GetAccountSettingsOutProto, GET_ACCOUNT_SETTINGS, P::GetAccountSettingsProto{}, Result);
    // An empty change set carries nothing and so overwrites nothing, yet it is answered with
    // SUCCESS.
    RUVADI_EXPECT_SUCCESS(SetAccountSettingsOutProto, SET_ACCOUNT_SETTINGS, P::SetAccountSettingsProto{}, Result);
    RUVADI_EXPECT_SUCCESS(GetPlayerSettingsOutProto, GET_PLAYER_SETTINGS, P::GetPlayerSettingsProto{}, Result);
    RUVADI_EXPECT_SUCCESS(SavePlayerSettingsOutProto, SAVE_PLAYER_SETTINGS, P::SavePlayerSettingsProto{}, Result);
    // Submitting comes before the listing, since only submitted photos are listed. No upload is
    // needed, as the fixture's photo is in the store from the start.
    P::SubmitImageProto submit;
    submit.PhotoId = "photo-fixture-01";
    RUVADI_EXPECT_SUCCESS(SubmitImageOutProto, SUBMIT_IMAGE, submit, Result);
    RUVADI_EXPECT_SUCCESS(GetSignedUrlOutProto, GET_SIGNED_URL, P::GetSignedUrlProto{}, Result);
    P::GetPhotosProto photos;
    photos.PhotoIds = {"photo-fixture-01"};
    RUVADI_EXPECT_SUCCESS(GetPhotosOutProto, GET_PHOTOS, photos, Result);

    RUVADI_EXPECT_SUCCESS(ListFriendsResponse, LIST_FRIENDS_V2, P::ListFriendsRequest{}, Result);
    P::GetFriendDetailsRequest crossDetails;
    crossDetails.FriendCvxAccountId = {"cvx-9102"};
    RUVADI_EXPECT_SUCCESS(GetFriendDetailsResponse, GET_FRIEND_DETAILS_V2, crossDetails, Result);
    P::UpdateProfileRequest profile;
    profile.Profile.Mutable().ProfileNameAppKey = "talverin";
    RUVADI_EXPECT_SUCCESS(UpdateProfileResponse, UPDATE_PROFILE_V2, profile, Result);
    P::GetProfileRequest friendProfile;
    friendProfile.CvxAccountId = "cvx-9102";
    RUVADI_EXPECT_SUCCESS(GetProfileResponse, GET_PROFILE_V2, friendProfile, Result);
    RUVADI_EXPECT_SUCCESS(GetProfileResponse, GET_PROFILE_V2, P::GetProfileRequest{}, Result);
    P::UpdateFriendshipRequest nickname;
    nickname.FriendCvxAccountId = "cvx-9102";
    nickname.FriendProfile.Mutable().Nickname = "Quilly";
    RUVADI_EXPECT_SUCCESS(UpdateFriendshipResponse, UPDATE_FRIENDSHIP_V2, nickname, Result);
    RUVADI_EXPECT_SUCCESS(GetIncomingGameInvitesResponse, GET_INCOMING_GAME_INVITES_V2,
                          P::GetIncomingGameInvitesRequest{}, Result);
    P::UpdateIncomingGameInviteRequest seen;
    seen.AppKey = "talverin";
    seen.NewStatus = P::UpdateIncomingGameInviteRequest::Types::NewStatus::SEEN;
    RUVADI_EXPECT_SUCCESS(UpdateIncomingGameInviteResponse, UPDATE_INCOMING_GAME_INVITE_V2, seen, Result);
    P::InviteGameRequest game;
    game.AppKey = "talverin";
    game.FriendCvxAccountId = "cvx-9102";
    // Called only for its effect: it makes the referral present in the request without filling in
    // any field.
    game.Referral.Mutable();
    RUVADI_EXPECT_SUCCESS(InviteGameResponse, INVITE_GAME_V2, game, Status);
    // Follows the invite of the same game to the same friend, so there is an outgoing invite to
    // dismiss.
    P::DismissOutgoingGameInvitesRequest dismiss;
    dismiss.FriendCvxAccountId = "cvx-9102";
    dismiss.AppKey = {"talverin"};
    RUVADI_EXPECT_SUCCESS(DismissOutgoingGameInvitesResponse, DISMISS_OUTGOING_GAME_INVITES_V2, dismiss, Result);
    P::SyncContactListRequest sync;
    sync.Contact.emplace_back().Email = {"tamsin@example.com"};
    sync.Contact.emplace_back().PhoneNumber = {"+15550105"};
    RUVADI_EXPECT_SUCCESS(SyncContactListResponse, SYNC_CONTACT_LIST_V2, sync, Result);
    RUVADI_EXPECT_SUCCESS(DismissContactListUpdateResponse, DISMISS_CONTACT_LIST_UPDATE_V2,
                          P::DismissContactListUpdateRequest{}, Result);
    // The name has to be set before the contact invitation below, which is refused without one.
    // The empty change set sent earlier did not provide it.
    P::SetAccountSettingsProto named; // invitations carry the sender's name
    named.Settings.Mutable().FullName = "Ravel Okoro";
    RUVADI_EXPECT_SUCCESS(SetAccountSettingsOutProto, SET_ACCOUNT_SETTINGS, named, Result);
    P::ReferContactListFriendRequest refer;
    refer.ContactMethod = P::SocialV2Enum::Types::ContactMethod::EMAIL;
    refer.ContactId = "contact-7";
    refer.ContactInfo = "new.friend@example.com";
    RUVADI_EXPECT_SUCCESS(ReferContactListFriendResponse, REFER_CONTACT_LIST_FRIEND_V2, refer, Result);
    P::SendContactListFriendInviteRequest contactInvite;
    contactInvite.Emails = {"tamsin@example.com"};
    contactInvite.CountryCode = "US";
    RUVADI_EXPECT_SUCCESS(SendContactListFriendInviteResponse, SEND_CONTACT_LIST_FRIEND_INVITE_V2, contactInvite,
                          Result);
    P::NotifyContactListFriendsRequest notify;
    notify.NotifyTimestampMs = 1767200000000;
    RUVADI_EXPECT_SUCCESS(NotifyContactListFriendsResponse, NOTIFY_CONTACT_LIST_FRIENDS_V2, notify, Result);

    // Two kinds of token are registered one after the other and then removed in the same order.
    // Each of the four calls must report a change, so the server has to keep the two apart: a
    // NO_CHANGE would count as a failure.
    P::PushNotificationRegistryProto gcm;
    gcm.GcmToken.Mutable().RegistrationId = "gcm-token-1";
    P::PushNotificationRegistryProto apn;
    apn.ApnToken.Mutable().RegistrationId = "apn-token-1";
    RUVADI_EXPECT_SUCCESS(PushNotificationRegistryOutProto, REGISTER_PUSH_NOTIFICATION, gcm, Result);
    RUVADI_EXPECT_SUCCESS(PushNotificationRegistryOutProto, REGISTER_PUSH_NOTIFICATION, apn, Result);
    RUVADI_EXPECT_SUCCESS(PushNotificationRegistryOutProto, UNREGISTER_PUSH_NOTIFICATION, gcm, Result);
    RUVADI_EXPECT_SUCCESS(PushNotificationRegistryOutProto, UNREGISTER_PUSH_NOTIFICATION, apn, Result);
    RUVADI_EXPECT_SUCCESS(GetNotificationInboxOutProto, GET_INBOX, P::GetInboxV2Proto{}, Result);
#undef RUVADI_EXPECT_SUCCESS
    // Prints the whole list, each entry as an action name with the number it answered.
    EXPECT_TRUE(failures.empty()) << ::testing::PrintToString(failures);
}

// Installed on the plug-in stand-in, the fake answers the envelope that the platform client sends as action 5012.
class FakeSocialOverThePlugIn : public Corvane::Platform::Mirrin::Testing::PluginFixture
{
};

// The one test here that goes through the client's own RPC path instead of calling the server
// object, so it covers the installation and the action number as well as the answer.
TEST_F(FakeSocialOverThePlugIn, AnswersTheProxyActionSentThroughTheRpcManager)
{
    auto& plugin = Start();
    auto fixture = FakeSocialServer::LoadFixture(FakeGameData::DefaultFolder());
    ASSERT_TRUE(fixture) << fixture.Error().Message;
    FakeSocialServer social(Fake, *fixture);
    social.Install();

    Corvane::Platform::RpcExtensions::RpcHelper helper(plugin.RpcManager());
    // Leaves the host empty, as a client does on its first call, so the expected status is the
    // reassigned one together with the host to use from then on.
    P::ProxyRequestProto request;
    request.Action = Code(Action::LIST_FRIENDS);
    // Filled by the success callback, which captures it by reference; it stays empty if the call
    // fails, and the assertion after the frame then stops the test.
    std::optional<P::ProxyResponseProto> reply;
    helper.SendRpc<P::ProxyResponseProto>(FakeSocialServer::kSocialProxyAction, request, 20000, 3000)
        .OnSucceeded([&](const P::ProxyResponseProto& response) { reply = response; })
        .Dispose();
    // Runs a frame before the reply is looked at, so that the client has the chance to deliver it
    // to the callback.
    Frame();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->Status, Envelope::COMPLETED_AND_REASSIGNED);
    EXPECT_EQ(reply->AssignedHost, FakeSocialServer::kAssignedHost);
    const auto friends = P::GetFriendsListOutProto::ParseFrom(reply->Payload);
    ASSERT_TRUE(friends);
    EXPECT_EQ(friends->Friend.size(), 2U);
    // Exactly one call reached the service, so the client path sent the request once and did not
    // repeat it after the reassignment.
    EXPECT_EQ(social.Calls(), 1U);
}

} // namespace
} // namespace Ruvadi::Plugin::FakeGame
