/*
 * Runs a real TeamUpManager among fakes: a recorder of avatar calls, an inventory, a player with a
 * settable id and a scripted RPC. A test sends a message on a static channel or calls the manager,
 * then compares the recorded avatar calls, the requests or the captured log. Expected calls are
 * plain strings in one list, so a comparison checks their order and number as well as their
 * content.
 */
#include "social/teamup/TeamUpManager.h"

#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/tests/LogCapture.h"
#include "map/api/ITeamUpMapAvatarManager.h"
#include "protocol/inventory/RuvadiInventory.msg.h"
#include "social/teamup/tests/TeamUpTestFakes.h"
#include "state/api/EvtInventoryReceived.h"
#include "state/api/IInventoryManager.h"
#include "state/api/IPlayerManager.h"
#include "state/tests/StateTestFakes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Social::TeamUp
{
namespace
{

namespace Rpc = Protos::Rpc;
using Protos::Common::Teamup::TeamUpMemberRole;
using Testing::PlayerWithId;
using Testing::TeamOf;
using Testing::TeamUpInventory;

// Turns each avatar update or removal into a string in Calls. The queries return empty values, as
// no test here depends on them.
class RecordingMates final : public Map::ITeamUpMapAvatarManager
{
public:
    std::vector<std::string> Calls;
    [[nodiscard]] int AvatarsVisible() const override { return 0; }
    void SetAvatarsVisible(int) override {}
    void UpdateAllTeamUpMembersAvatarData() override { Calls.push_back("all"); }
    void UpdateTeamUpMemberAvatarDataByPlayerId(const std::string& id) override { Calls.push_back("update " + id); }
    void RemoveTeamUpMemberAvatar(const std::string& id) override { Calls.push_back("remove " + id); }
    void RemoveAllTeamUpMembersAvatars() override { Calls.push_back("remove all"); }
    void UpdateMemberAvatarLocation(const std::string& id, const Corvane::Platform::Mirrin::Location& location,
                                    double heading) override
    {
        // Latitude and heading are rounded to whole numbers to keep the expected string short: 41
        // and 90 for "mate" give "location mate 41 90". The longitude is not recorded.
        Calls.push_back("location " + id + " " + std::to_string(std::lround(location.LatitudeDeg)) + " " +
                        std::to_string(std::lround(heading)));
    }
    [[nodiscard]] Map::Avatar::AvatarMapEntity* Find(const std::string&) const override { return nullptr; }
    [[nodiscard]] std::vector<std::string> Members() const override { return {}; }
};

// The order of the members matters. Each fake is declared before the swap that installs it, and
// the manager after them all; destruction runs backwards, so the manager goes first and each swap
// ends before its fake does.
class TeamUpManagerTest : public testing::Test
{
protected:
    std::shared_ptr<RecordingMates> m_mates = std::make_shared<RecordingMates>();
    Core::Singleton<Map::ITeamUpMapAvatarManager>::Restore m_matesSwap =
        Core::Singleton<Map::ITeamUpMapAvatarManager>::Temp(m_mates);
    TeamUpInventory m_inventory;
    Core::Singleton<State::IInventoryManager>::Restore m_inventorySwap =
        Core::Singleton<State::IInventoryManager>::Temp(m_inventory);
    PlayerWithId m_player;
    Core::Singleton<State::IPlayerManager>::Restore m_playerSwap =
        Core::Singleton<State::IPlayerManager>::Temp(m_player);
    State::Testing::ScriptedRpc m_rpc;
    Core::Singleton<Platform::Network::IGameRpc>::Restore m_rpcSwap =
        Core::Singleton<Platform::Network::IGameRpc>::Temp(m_rpc);
    // Built once the fakes are installed. The broadcast tests never call Startup, so they also
    // show that the manager listens from its construction on.
    TeamUpManager m_manager;
};

TEST_F(TeamUpManagerTest, TheFirstStartUpStepRejoinsAndIsDone)
{
    // Done on the first call means the step asks for no repeat, and the single request shows that
    // the rejoin is sent once.
    EXPECT_EQ(m_manager.Startup(0.0f), Core::RepeatCall::Done);
    ASSERT_EQ(m_rpc.Requests.size(), 1u);
    EXPECT_EQ(m_rpc.Requests[0].Type, std::string(Rpc::RejoinTeamUpRequestProto::kMessageInfo.FullName));
}

// Names repeat and differ from the alias: only the player id tells the player's own entry.
TEST_F(TeamUpManagerTest, TheOwnMemberIsFoundByPlayerIdNotByName)
{
    m_player.Id = "pl-me";
    m_player.Alias = "Sorrel";
    // The player's alias equals the host's name, and the player's own name appears twice. A search
    // by alias would find "pl-host" and report the host's role; the search by id finds "pl-me", a
    // plain member.
    m_inventory.TeamUp = TeamOf({{"pl-host", "Sorrel"}, {"pl-me", "Ravel"}, {"pl-other", "Ravel"}}, "pl-host");
    const auto* own = TeamUpManager::OwnMember(*m_inventory.TeamUp);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->PlayerId, "pl-me");
    EXPECT_EQ(TeamUpManager::GetPlayerRoleInTeamUp(), TeamUpMemberRole::TUMR_MEMBER);

    // Only the player's id changes while the record stays, so the role has to be worked out anew
    // on each call.
    m_player.Id = "pl-host";
    EXPECT_EQ(TeamUpManager::GetPlayerRoleInTeamUp(), TeamUpMemberRole::TUMR_HOST);
    m_player.Id = "pl-stranger";
    EXPECT_EQ(TeamUpManager::GetPlayerRoleInTeamUp(), TeamUpMemberRole::TUMR_UNSET);
    // No record gives the same answer as a record without the player: TUMR_UNSET.
    m_inventory.TeamUp.reset();
    EXPECT_EQ(TeamUpManager::GetPlayerRoleInTeamUp(), TeamUpMemberRole::TUMR_UNSET);
}

TEST_F(TeamUpManagerTest, AJoinBroadcastRefreshesAllWhenThePlayerIsInTheTeamUpElseOnlyTheJoiner)
{
    m_player.Id = "pl-me";
    m_inventory.TeamUp = TeamOf({{"pl-host", "Host"}, {"pl-me", "Me"}}, "pl-host");
    Rpc::JoinTeamUpBroadcastProto joined;
    joined.PlayerId = "pl-new";
    Core::StaticCh<Rpc::JoinTeamUpBroadcastProto>::Send(joined);
    // The same message again, now with a player the record does not list: the first send gives
    // "all", this one only "update pl-new". The joiner is in the record in neither case.
    m_player.Id = "pl-not-listed";
    Core::StaticCh<Rpc::JoinTeamUpBroadcastProto>::Send(joined);
    EXPECT_EQ(m_mates->Calls, (std::vector<std::string>{"all", "update pl-new"}));
}

TEST_F(TeamUpManagerTest, BroadcastsAndTheFirstInventoryReachTheTeamMatesAvatars)
{
    Rpc::TeamMateLocationBroadcastProto location;
    location.PlayerId = "mate";
    location.PlayerLocation.Mutable().LatDegrees = 41;
    location.Heading = 90;
    Core::StaticCh<Rpc::TeamMateLocationBroadcastProto>::Send(location);
    Core::StaticCh<Rpc::DisbandTeamUpBroadcastProto>::Send(Rpc::DisbandTeamUpBroadcastProto{});
    // No team-up record: nothing to update from.
    Core::StaticCh<State::EvtInventoryReceived>::Send(State::EvtInventoryReceived{});
    // The first inventory event came without a record and left no trace; the second, with one,
    // adds "all".
    m_inventory.TeamUp = TeamOf({{"pl-host", "Host"}}, "pl-host");
    Core::StaticCh<State::EvtInventoryReceived>::Send(State::EvtInventoryReceived{});
    Rpc::TeamMateUpdateBroadcastProto update;
    update.PlayerId = "pl-host";
    Core::StaticCh<Rpc::TeamMateUpdateBroadcastProto>::Send(update);
    // The record still lists the host at this point, yet the avatars are all removed: the
    // broadcast decides, not the inventory.
    Core::StaticCh<Rpc::LeaveTeamUpBroadcastProto>::Send(Rpc::LeaveTeamUpBroadcastProto{});
    // Six sends but five calls, because the inventory event without a record adds none.
    EXPECT_EQ(m_mates->Calls,
              (std::vector<std::string>{"location mate 41 90", "remove all", "all", "update pl-host", "remove all"}));
}

TEST_F(TeamUpManagerTest, EveryCallHandsItsReplyToItsCallerWhateverItsStatus)
{
    Rpc::AsyncTeamUpResponseProto refused;
    refused.ErrorStatus = Protos::StatusCode::ERR;
    // This one scripted reply answers each of the calls below.
    m_rpc.NextReply = refused.ToByteArray();
    std::vector<std::string> heard;
    auto hear = [&](const char* name)
    {
        // The name is captured by value, since the outer closure's parameter is gone when the
        // reply arrives; the list is captured by reference to collect from all three callbacks.
        return [&heard, name](const Rpc::AsyncTeamUpResponseProto& reply)
        {
            heard.push_back(std::string(name) + " " + (reply.ErrorStatus == Protos::StatusCode::ERR ? "ERR" : "?"));
        };
    };
    m_manager.JoinExistingTeamUp("TU-FIXTURE", hear("join"));
    m_manager.LeaveTeamUp(hear("leave"));
    m_manager.DisbandTeamUp(hear("disband"));
    m_manager.LeaveTeamUp({}); // no callback: skipped
    EXPECT_EQ(heard, (std::vector<std::string>{"join ERR", "leave ERR", "disband ERR"}));
    // The leave without a callback is sent like the others, so there are four requests for three
    // heard replies.
    ASSERT_EQ(m_rpc.Requests.size(), 4u);
    // The join was the first call, so its request is at index 0; parsing it back shows that the id
    // arrives unchanged.
    const auto join = Rpc::JoinTeamUpRequestProto::ParseFrom(m_rpc.Requests[0].Bytes);
    ASSERT_TRUE(join);
    EXPECT_EQ(join->TeamUpId, "TU-FIXTURE");
}

TEST_F(TeamUpManagerTest, ACreateRefreshesTheAvatarsBeforeItsCaller)
{
    m_inventory.TeamUp = TeamOf({{"pl-host", "Host"}}, "pl-host");
    Rpc::CreateTeamUpResponseProto created;
    created.ErrorStatus = Protos::StatusCode::SUCCESS;
    created.TeamUpId = "TU-NEW";
    m_rpc.NextReply = created.ToByteArray();
    std::vector<std::string> order;
    m_manager.CreateNewTeamUp(
        [&](const Rpc::CreateTeamUpResponseProto& reply) {
            // Records how many avatar calls had been made when the caller was told. A manager that
            // told the caller first would give "after 0 avatar calls".
            order.push_back("caller " + reply.TeamUpId + " after " + std::to_string(m_mates->Calls.size()) +
                            " avatar calls");
        });
    EXPECT_EQ(m_mates->Calls, (std::vector<std::string>{"all"}));
    EXPECT_EQ(order, (std::vector<std::string>{"caller TU-NEW after 1 avatar calls"}));
}

TEST_F(TeamUpManagerTest, AFailedCallIsLoggedInItsGroupAndCallsNobodyBack)
{
    // Stays in force for both calls below, as the two expected log lines show.
    m_rpc.NextFails = true;
    const Core::Testing::LogCapture log;
    bool called = false;
    m_manager.LeaveTeamUp([&](const Rpc::AsyncTeamUpResponseProto&) { called = true; });
    m_manager.RejoinTeamUp();
    EXPECT_FALSE(called);
    // Each line carries the log group and the name of its own call, and appears exactly once.
    EXPECT_EQ(log.Containing("[manager.team_up_manager] LeaveTeamUp rpc request failed").size(), 1u);
    EXPECT_EQ(log.Containing("[manager.team_up_manager] RejoinTeamUp rpc request failed").size(), 1u);
}

struct IdCase
{
    // Becomes part of the test's name, where googletest allows only letters, digits and
    // underscores and wants each name to be unique.
    const char* Name;
    std::string Id;
    bool Sent;
};

// Built on the fixture, so each case starts with a new manager and an empty request list, and the
// count can be compared with 0 or 1 directly.
class TeamUpIds : public TeamUpManagerTest, public testing::WithParamInterface<IdCase>
{
};

TEST_P(TeamUpIds, OnlyAnIdThatCouldComeFromATeamUpsCodeIsSent)
{
    // The callback is left empty because only the sending matters here.
    m_manager.JoinExistingTeamUp(GetParam().Id, {});
    EXPECT_EQ(m_rpc.Requests.size(), GetParam().Sent ? 1u : 0u);
}

// The limit is 64 bytes inclusive, so 65 is refused. The bytes ff and fe never occur in valid
// UTF-8, while c3 a9 is one valid two-byte character: ids may go beyond ASCII but have to be well
// formed.
INSTANTIATE_TEST_SUITE_P(TeamUpManagerTest, TeamUpIds,
                         testing::Values(IdCase{"Fixture", "TU-FIXTURE", true},
                                         IdCase{"SixtyFourBytes", std::string(64, 'a'), true},
                                         IdCase{"SixtyFiveBytes", std::string(65, 'a'), false},
                                         IdCase{"Empty", "", false}, IdCase{"NotUtf8", "TU-\xff\xfe", false},
                                         IdCase{"Accented", "TU-\xc3\xa9", true}),
                         [](const testing::TestParamInfo<IdCase>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::Social::TeamUp
