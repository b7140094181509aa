// The fake's team-up calls through the whole client: the fixture's team-up, join of "TU-FIXTURE", leave, disband by
// the host only, create, the rejoin carrying the record, and the pushes that follow a join.

#include "core/ISystemManager.h"
#include "core/StaticCh.h"
#include "core/tests/RecordingSystems.h"
#include "platform/network/SasUpdateListener.h"
#include "plugin/fakegame/FakeGameServer.h"
#include "plugin/fakegame/FakeTeamUpHandlers.h"
#include "plugin/fakegame/tests/FakeGameFixture.h"
#include "protocol/gamerpc/PlayerRpc.msg.h"
#include "protocol/gamerpc/TeamUpServiceRpc.msg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{

namespace Rpc = Protos::Rpc;
using Protos::StatusCode;

// Send hands back an empty result when no reply arrives, which the helpers below turn into a
// status. A refusal by the fake is an ordinary reply with ERR in it, so the tests can provoke
// refusals and still expect Failures to be 0.
class FakeTeamUpTest : public Testing::FakeGameFixture
{
protected:
    void SetUp() override
    {
        // The base set-up runs first, so the inventory time assigned after it is the one that
        // stands when a test body begins.
        FakeGameFixture::SetUp();
        InventoryTime = 1000;
    }

    // Returns the reply's status, or STATUS_CODE_UNSET if no reply came. A lost call therefore
    // cannot be mistaken for an ERR the fake gave on purpose.
    StatusCode Join(const std::string& id)
    {
        Rpc::JoinTeamUpRequestProto request;
        request.TeamUpId = id;
        const auto reply = Send<Rpc::AsyncTeamUpResponseProto>(request);
        return reply ? reply->ErrorStatus : StatusCode::STATUS_CODE_UNSET;
    }
    // Serves the requests that carry no fields here, leave and disband. Both are answered with the
    // same response type as a join, so the request type alone is a template parameter.
    template <class Request> StatusCode Plain(const Request& request)
    {
        const auto reply = Send<Rpc::AsyncTeamUpResponseProto>(request);
        return reply ? reply->ErrorStatus : StatusCode::STATUS_CODE_UNSET;
    }
    // "ID: member (role), ..." of the fake's team-up now, "none" without one.
    [[nodiscard]] std::string Team() const
    {
        const auto current = Game->TeamUp().Current();
        if (!current)
            return "none";
        std::string text = current->Id + ":";
        // Members are listed in the order the team-up holds them, so a comparison with this text
        // pins the order as well as the roles. A role other than host adds nothing after the id.
        for (const auto& member : current->Members)
            text.append(" ")
                .append(member.PlayerId)
                .append(member.AuthRole == Protos::Common::Teamup::TeamUpMemberRole::TUMR_HOST ? " (host)" : "");
        return text;
    }
};

TEST_F(FakeTeamUpTest, JoiningTheFixtureMakesThePlayerAMemberWhoCanLeaveButNotDisband)
{
    EXPECT_EQ(Team(), "TU_fake: fake-player-1 (host) fake-mate-1");
    // An unknown id is refused before anything changes: the player keeps the team-up and the host
    // role held until then.
    EXPECT_EQ(Join("TU-NOBODY"), StatusCode::ERR);
    EXPECT_EQ(Team(), "TU_fake: fake-player-1 (host) fake-mate-1");
    // No leave is needed first. The join takes the player out of TU_fake and puts them after the
    // new team-up's host, as a plain member.
    EXPECT_EQ(Join(FakeTeamUpHandlers::kFixtureTeamUpId), StatusCode::SUCCESS);
    EXPECT_EQ(Team(), "TU-FIXTURE: fixture-host-1 (host) fake-player-1");
    // The player was host a moment ago in TU_fake, but the role that counts is the one in the
    // current team-up, so the disband is refused.
    EXPECT_EQ(Plain(Rpc::DisbandTeamUpRequestProto{}), StatusCode::ERR);
    EXPECT_EQ(Plain(Rpc::LeaveTeamUpRequestProto{}), StatusCode::SUCCESS);
    EXPECT_EQ(Team(), "none");
    // With no team-up left, a second leave is an error rather than a silent success.
    EXPECT_EQ(Plain(Rpc::LeaveTeamUpRequestProto{}), StatusCode::ERR);
    EXPECT_EQ(Failures, 0);
}

TEST_F(FakeTeamUpTest, TheHostDisbandsAndACreateMakesANewTeamUpThatTheRejoinCarries)
{
    // Works here because the starting team-up has the player as its host.
    EXPECT_EQ(Plain(Rpc::DisbandTeamUpRequestProto{}), StatusCode::SUCCESS);
    EXPECT_EQ(Team(), "none");
    // A rejoin with nothing to rejoin still gets a reply; the refusal is in its status.
    const auto rejoinNone = Send<Rpc::RejoinTeamUpResponseProto>(Rpc::RejoinTeamUpRequestProto{});
    ASSERT_TRUE(rejoinNone);
    EXPECT_EQ(rejoinNone->ErrorStatus, StatusCode::ERR);

    const auto created = Send<Rpc::CreateTeamUpResponseProto>(Rpc::CreateTeamUpRequestProto{});
    ASSERT_TRUE(created);
    EXPECT_EQ(created->ErrorStatus, StatusCode::SUCCESS);
    EXPECT_EQ(created->TeamUpId, "TU-NEW-1");
    // The creator is the host and the sole member.
    EXPECT_EQ(Team(), "TU-NEW-1: fake-player-1 (host)");

    const auto rejoin = Send<Rpc::RejoinTeamUpResponseProto>(Rpc::RejoinTeamUpRequestProto{});
    ASSERT_TRUE(rejoin);
    EXPECT_EQ(rejoin->ErrorStatus, StatusCode::SUCCESS);
    EXPECT_EQ(rejoin->TeamUpId, "TU-NEW-1");
    // back() on an empty container is undefined, so the test must stop here if no delta arrived.
    ASSERT_FALSE(Deltas.empty());
    bool carried = false;
    // Looks through the last delta for the active team-up record. Entries that do not parse or are
    // of another kind are skipped, so carried stays false if the record is absent or has another
    // id.
    for (const auto& entry : Deltas.back().InventoryItem)
        if (const auto record = Protos::Inventory::RuvadiInventoryItemProto::ParseFrom(entry.Item());
            record && record->TypeCase() == Protos::Inventory::RuvadiInventoryItemProto::TypeOneofCase::ActiveTeamUp)
            carried = record->ActiveTeamUp().Id == "TU-NEW-1";
    EXPECT_TRUE(carried);
    EXPECT_EQ(Failures, 0);
}

TEST_F(FakeTeamUpTest, AJoinThatDoesNotParseIsAnActionError)
{
    std::string reply;
    // Goes straight to the handler because Send takes a typed message, which leaves no way to pass
    // malformed bytes. The failure comes back as the RPC status, not as a StatusCode inside a
    // reply, and the team-up is untouched.
    EXPECT_EQ(Game->TeamUp().AnswerPlain(static_cast<std::int32_t>(Protos::Method::JOIN_TEAM_UP), "\x0a\x05x", reply),
              static_cast<std::int32_t>(Corvane::Platform::Mirrin::Rpc::RpcStatus::ActionError));
    EXPECT_EQ(Team(), "TU_fake: fake-player-1 (host) fake-mate-1");
}

TEST_F(FakeTeamUpTest, AJoinPushesTheJoinThenTheMembersUpdatesAndTheLocationsFollowTheTeamUp)
{
    // The recording systems are in place before the listener's Startup runs.
    auto systems = Core::Singleton<Core::ISystemManager>::Temp(std::make_shared<Core::Testing::RecordingSystems>());
    Platform::Network::SasUpdateListener listener;
    ASSERT_EQ(listener.Startup(0), Core::RepeatCall::Done);
    // One list takes all three kinds of push, which makes their order relative to each other
    // visible. It is declared before the subscriptions whose callbacks refer to it, so it is
    // destroyed after their handles.
    std::vector<std::string> pushes;
    auto joins = Core::StaticCh<Rpc::JoinTeamUpBroadcastProto>::Subscribe(
        [&](const Rpc::JoinTeamUpBroadcastProto& m) { pushes.push_back(std::string("join ") + m.PlayerId); });
    auto updates = Core::StaticCh<Rpc::TeamMateUpdateBroadcastProto>::Subscribe(
        [&](const Rpc::TeamMateUpdateBroadcastProto& m) { pushes.push_back(std::string("update ") + m.PlayerId); });
    auto locations = Core::StaticCh<Rpc::TeamMateLocationBroadcastProto>::Subscribe(
        [&](const Rpc::TeamMateLocationBroadcastProto& m) { pushes.push_back(std::string("location ") + m.PlayerId); });
    Rpc::UpdatePlayerLocationRequestProto walk;
    walk.LatDegrees = 51.5;
    walk.LngDegrees = -0.12;

    EXPECT_EQ(Game->TeamUp().TeamMateIds(), (std::vector<std::string>{FakeGameServer::kTeamMateId}));
    ASSERT_EQ(Join(FakeTeamUpHandlers::kFixtureTeamUpId), StatusCode::SUCCESS);
    Frame();
    // The join names the player who came in; the update that follows names the other member, the
    // host.
    EXPECT_EQ(pushes, (std::vector<std::string>{"join fake-player-1", "update fixture-host-1"}));
    EXPECT_EQ(Game->TeamUp().TeamMateIds(), (std::vector<std::string>{FakeTeamUpHandlers::kFixtureHostId}));
    ASSERT_TRUE(Send<Rpc::UpdatePlayerLocationResponseProto>(walk));
    Frame();
    // The list still holds the two pushes of the join, so just the last entry is compared. It
    // names the new host, no longer the mate from the starting team-up.
    EXPECT_EQ(pushes.back(), "location fixture-host-1");

    // Out of a team-up, no team-mate walks beside the player; the server's one broadcast naming the player stays.
    ASSERT_EQ(Plain(Rpc::LeaveTeamUpRequestProto{}), StatusCode::SUCCESS);
    EXPECT_TRUE(Game->TeamUp().TeamMateIds().empty());
    // Emptied so that the exact comparison below sees the pushes of the second walk alone.
    pushes.clear();
    ASSERT_TRUE(Send<Rpc::UpdatePlayerLocationResponseProto>(walk));
    Frame();
    EXPECT_EQ(pushes, (std::vector<std::string>{"location fake-player-1"}));
    EXPECT_EQ(Failures, 0);
}

} // namespace
} // namespace Ruvadi::Plugin::FakeGame
