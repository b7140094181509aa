// The services against the fake social service of the fake backend, as the road will meet them: the real social
// services, the plug-in stand-in and the fixture's player, friends and invites.

#include "contacts/crossgame/CorvaneFriendService.h"
#include "contacts/crossgame/CrossGameServiceRegistry.h"
#include "contacts/crossgame/GameInviteService.h"
#include "contacts/crossgame/ProfileServices.h"
#include "plugin/fakegame/FakeGameServer.h"
#include "plugin/fakegame/FakeSocialServer.h"
#include "social/client/tests/SocialProxyFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Corvane::Platform::CrossGameSocial
{
namespace
{

// The three services share one registry and so one fake server: a change made through one call is
// seen by the next. The fixture data is loaded anew for each test, so changes do not carry over.
class ServicesOverFakeBackendTest : public SocialClientApis::Testing::SocialProxyFixture
{
protected:
    void SetUp() override
    {
        SocialProxyFixture::SetUp();
        auto fixture = Ruvadi::Plugin::FakeGame::FakeSocialServer::LoadFixture(
            Ruvadi::Plugin::FakeGame::FakeGameData::DefaultFolder());
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on
        // services that were never initialized. TearDown still runs, and resetting the empty
        // pointers there does nothing.
        ASSERT_TRUE(fixture) << fixture.Error().Message;
        m_server = std::make_unique<Ruvadi::Plugin::FakeGame::FakeSocialServer>(Fake, *fixture);
        m_server->Install(); // answers the proxy action in place of the scripted one
        m_registry = std::make_unique<CrossGameServiceRegistry>(CrossGameHostServices{
            .RpcManager = m_rpc, .DeviceManager = nullptr, .AuthService = nullptr, .TokenProviderService = nullptr});
        // Each service gets the same locator and has to be initialized before its first call.
        m_friends.Initialize(m_registry->Locator());
        m_invites.Initialize(m_registry->Locator());
        m_player.Initialize(m_registry->Locator());
    }
    void TearDown() override
    {
        m_registry.reset();
        SocialProxyFixture::TearDown();
        m_server.reset();
    }

    std::unique_ptr<Ruvadi::Plugin::FakeGame::FakeSocialServer> m_server;
    std::unique_ptr<CrossGameServiceRegistry> m_registry;
    CorvaneFriendService m_friends;
    GameInviteService m_invites;
    PlayerProfileService m_player;
};

TEST_F(ServicesOverFakeBackendTest, TheOwnProfileAndItsInvites)
{
    // Finish gives back an outcome with either a Value or a Failure text, so the assertions print
    // the Failure when the Value is missing.
    const auto profile = Finish(m_player.GetPlayerProfile());
    ASSERT_TRUE(profile->Value) << profile->Failure;
    EXPECT_EQ(profile->Value->Name(), "Ravel");
    // The shown name belongs to one of the player's apps; a later test switches it to another one.
    EXPECT_EQ(profile->Value->AppOfName(), "ruvadi");
    EXPECT_EQ(profile->Value->AppPlayerDetailsList().size(), 2u);
    EXPECT_EQ(profile->Value->YearJoinedMs(), 1700000000000);
    EXPECT_DOUBLE_EQ(profile->Value->DistanceWalked(), 42.5);

    const auto invites = Finish(m_invites.GetGameInvites());
    ASSERT_TRUE(invites->Value) << invites->Failure;
    // Guards the index below. An entry stands for one app and gathers the friends who invited the
    // player to it, so two friends share entry 1.
    ASSERT_EQ(invites->Value->size(), 3u);
    EXPECT_EQ((*invites->Value)[1].AppKey, "marrowisp");
    EXPECT_EQ((*invites->Value)[1].FriendUsernames, (std::vector<std::string>{"Quill", "Brindle"}));
    EXPECT_EQ((*invites->Value)[1].Status, InviteStatus::NEW);

    // READ takes the invite off the list; SEEN keeps it.
    ASSERT_TRUE(Finish(m_invites.UpdateGameInvite("talverin", InviteStatus::READ))->Value);
    ASSERT_TRUE(Finish(m_invites.UpdateGameInvite("marrowisp", InviteStatus::SEEN))->Value);
    const auto after = Finish(m_invites.GetGameInvites());
    ASSERT_TRUE(after->Value) << after->Failure;
    // Three invites less the one marked READ leave two, and marrowisp moves from index 1 to the
    // front with its new status.
    ASSERT_EQ(after->Value->size(), 2u);
    EXPECT_EQ(after->Value->front().AppKey, "marrowisp");
    EXPECT_EQ(after->Value->front().Status, InviteStatus::SEEN);
    EXPECT_EQ(after->Value->back().AppKey, "brisketh");
    // talverin has left the list, so a further update finds no invite to change and fails.
    EXPECT_EQ(Finish(m_invites.UpdateGameInvite("talverin", InviteStatus::SEEN))->Failure,
              "Failed to update game invite.");
}

TEST_F(ServicesOverFakeBackendTest, AFriendsStatusNicknameAndGameInvite)
{
    const auto status = Finish(m_friends.GetFriendStatus("cvx-9102"));
    ASSERT_TRUE(status->Value) << status->Failure;
    EXPECT_TRUE(status->Value->IsOnline);
    EXPECT_EQ(status->Value->LastAppPlayed, "marrowisp");
    EXPECT_TRUE(status->Value->SentInvites.empty());

    ASSERT_TRUE(Finish(m_friends.SetFriendNickname("cvx-9101", "Bree"))->Value);
    // Made after the nickname was set, so the profile it fetches already carries it. Unlike
    // m_friends, which takes an account id with each call, this service is tied to one account by
    // Initialize.
    FriendProfileService brindle;
    brindle.Initialize(m_registry->Locator(), "cvx-9101");
    const auto profile = Finish(brindle.GetFriendProfile());
    ASSERT_TRUE(profile->Value) << profile->Failure;
    EXPECT_EQ(profile->Value->Nickname(), "Bree");
    // The nickname stands beside the friend's own name and does not replace it.
    EXPECT_EQ(profile->Value->Name(), "Brindle");

    ASSERT_TRUE(Finish(m_friends.SendGameInvite("talverin", "cvx-9101"))->Value);
    // The same call succeeded just above. The server remembers the open invite and refuses a
    // second one for this app and friend.
    EXPECT_EQ(Finish(m_friends.SendGameInvite("talverin", "cvx-9101"))->Failure,
              "The caller cannot send multiple invitations at a time");
    EXPECT_EQ(Finish(m_friends.SendGameInvite("ruvadi", "cvx-9101"))->Failure,
              "The friend already plays the calling game");
    const std::vector<std::string> dismissed = {"talverin"};
    ASSERT_TRUE(Finish(m_friends.DismissSendInvites(dismissed, "cvx-9101"))->Value);
    const auto invited = Finish(m_friends.GetFriendStatus("cvx-9101"));
    ASSERT_TRUE(invited->Value) << invited->Failure;
    EXPECT_FALSE(invited->Value->IsOnline);
    // Dismissing does not withdraw an invite: talverin is listed both as sent and as dismissed.
    EXPECT_EQ(invited->Value->SentInvites, std::vector<std::string>{"talverin"});
    EXPECT_EQ(invited->Value->DismissedSendInvites, std::vector<std::string>{"talverin"});
}

TEST_F(ServicesOverFakeBackendTest, SomeoneWhoIsNoFriend)
{
    // The service answers no entry for an account that is no friend.
    EXPECT_EQ(Finish(m_friends.GetFriendStatus("cvx-9106"))->Failure, "Mismatched number of details returned.");
    FriendProfileService stranger;
    stranger.Initialize(m_registry->Locator(), "cvx-9106");
    EXPECT_EQ(Finish(stranger.GetFriendProfile())->Failure, "Failed to get profile with result: ERROR_NOT_FRIEND");
    // A failed fetch leaves nothing in the cache.
    EXPECT_FALSE(stranger.CachedPlayerProfile());
    EXPECT_EQ(Finish(m_friends.SetFriendNickname("cvx-9106", "Vee"))->Failure,
              "Failed to set ID with result: ERROR_NOT_FRIEND");
}

TEST_F(ServicesOverFakeBackendTest, RemovingAFriendAndChangingTheShownName)
{
    ASSERT_TRUE(Finish(m_friends.RemoveFriend("cvx-9101"))->Value);
    // A removed friend is answered just like an account that never was one.
    EXPECT_EQ(Finish(m_friends.GetFriendStatus("cvx-9101"))->Failure, "Mismatched number of details returned.");

    ASSERT_TRUE(Finish(m_player.UpdateAppKeyOfName("talverin"))->Value);
    const auto profile = Finish(m_player.GetPlayerProfile());
    ASSERT_TRUE(profile->Value) << profile->Failure;
    // The name now comes from the player's talverin entry, where it was "Ravel" under ruvadi.
    EXPECT_EQ(profile->Value->Name(), "RavelT");
    EXPECT_EQ(Finish(m_player.UpdateAppKeyOfName("marrowisp"))->Failure,
              "Failed to update profile with result: ERROR_UNKNOWN"); // a game the player does not play
}

} // namespace
} // namespace Corvane::Platform::CrossGameSocial
