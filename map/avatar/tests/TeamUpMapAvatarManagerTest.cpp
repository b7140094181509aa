/*
 * Runs a TeamUpMapAvatarManager together with an inventory manager inside a test world and checks
 * which team mates get an avatar, when an avatar goes and how it moves. A test writes a team-up
 * record into the inventory, then calls the manager or sends an event on a static channel, and
 * lets the world run so that spawning and loading can finish. The outcome is read from the
 * manager's member table and from the objects under its root, because an entry in the table and an
 * avatar in the scene are separate results. In these records the id "me" stands for the player.
 */
#include "map/avatar/TeamUpMapAvatarManager.h"

#include "combat/presentation/api/EvtEncounterResolved.h"
#include "core/StaticCh.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "map/avatar/AvatarLocomotor.h"
#include "map/avatar/AvatarMapEntity.h"
#include "map/avatar/tests/AvatarTestKit.h"
#include "protocol/inventory/ActiveTeamUp.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"
#include "protocol/platform/Inventory.msg.h"
#include "state/InventoryManager.h"
#include "ui/framework/api/EvtScreenOpened.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Map::Avatar
{
namespace
{

namespace Platform = Corvane::Platform::Internal::Protos;
using Testing::AvatarSystemsWorld;
using Testing::FixAt;

// Member order matters here. The two Restore members are declared after the objects they install,
// so they are destroyed first and the singleton slots no longer point at the inventory or the
// manager when those go. The destructor body runs before any member is destroyed, so Dispose and
// Shutdown still find both slots filled.
class TeamUpMapAvatarManagerTest : public testing::Test
{
protected:
    TeamUpMapAvatarManagerTest()
    {
        // The inventory is started before the manager and, in the destructor, shut down after it,
        // so the manager has a running inventory for its whole life.
        static_cast<void>(m_inventory.Startup(0));
        static_cast<void>(m_manager->Startup(0));
        // Raises the visibility counter to 1, the value from which
        // CounterTogglesTheRootOnlyAcrossZero starts.
        m_manager->SetAvatarsVisible(1);
    }
    ~TeamUpMapAvatarManagerTest() override
    {
        m_manager->Dispose();
        static_cast<void>(m_inventory.Shutdown(0));
    }

    // The inventory's team-up record with these members (each with its own weapon as a mark of its data).
    void TeamUp(const std::vector<std::string>& members)
    {
        // The record goes in the way a server delta would: the item is serialised to bytes,
        // wrapped in an inventory entry and handed to ProcessDelta. It does not call the manager,
        // so a test still has to trigger the update itself.
        Protos::Inventory::RuvadiInventoryItemProto item;
        auto& teamUp = item.MutableActiveTeamUp();
        teamUp.Id = "T1";
        for (const std::string& id : members)
        {
            auto& member = teamUp.Members.emplace_back();
            member.PlayerId = id;
            member.Avatar.Mutable().RefAvMeleeWeapon = "weapon_" + id;
        }
        Platform::InventoryDeltaProto delta;
        // Counts up on every call, so a second record in the same test carries a later timestamp
        // than the first.
        delta.NewTimestamp = ++m_timestamp;
        Platform::InventoryItemProto entry;
        entry.SetItem(item.ToByteArray());
        delta.InventoryItem.push_back(entry);
        // An ASSERT in a helper leaves the helper and not the test, so after a rejected delta the
        // test body still runs on and its own checks fail as well.
        ASSERT_TRUE(m_inventory.ProcessDelta(delta));
    }
    // Spawned, loaded and set up.
    void Settle() { m_world.Run(0.3); }
    [[nodiscard]] int AvatarsUnderRoot() const
    {
        int count = 0;
        // Looks at direct children of the root and counts those with an AvatarMapEntity, so other
        // objects parented there do not change the result.
        for (Engine::Transform* child : m_manager->Root()->GetTransform().Children())
            count += child->Owner().GetComponent<AvatarMapEntity>() != nullptr ? 1 : 0;
        return count;
    }

    AvatarSystemsWorld m_world;
    State::InventoryManager m_inventory;
    Core::Singleton<State::IInventoryManager>::Restore m_inventorySwap =
        Core::Singleton<State::IInventoryManager>::Temp(m_inventory);
    std::shared_ptr<TeamUpMapAvatarManager> m_manager = std::make_shared<TeamUpMapAvatarManager>();
    Core::Singleton<ITeamUpMapAvatarManager>::Restore m_slot =
        Core::Singleton<ITeamUpMapAvatarManager>::Temp(m_manager);
    std::int64_t m_timestamp = 0;
};

TEST_F(TeamUpMapAvatarManagerTest, SpawnsEveryMateButThePlayer)
{
    EXPECT_EQ(m_manager->Root()->Name(), "[TeamUpMapAvatarManager.Root]");
    TeamUp({"me", "ally", "friend"});
    m_manager->UpdateAllTeamUpMembersAvatarData();
    Settle();
    // The vectors are compared element by element, so order counts. Here the order of the record
    // and alphabetical order are the same.
    EXPECT_EQ(m_manager->Members(), (std::vector<std::string>{"ally", "friend"}));
    EXPECT_EQ(AvatarsUnderRoot(), 2);
    ASSERT_NE(m_manager->Find("ally"), nullptr);
    EXPECT_EQ(m_manager->Find("ally")->Data().avatarMesh->PlayerId(), "ally");
    // A mate's locomotor must not publish its position as if it were the player's own.
    EXPECT_FALSE(m_manager->Find("ally")->getLocomotor()->PublishesPosition());
    EXPECT_EQ(m_manager->Find("me"), nullptr);
}

TEST_F(TeamUpMapAvatarManagerTest, ASecondReceiptRefreshesTheMatesWithoutNewAvatars)
{
    TeamUp({"me", "ally"});
    m_manager->UpdateAllTeamUpMembersAvatarData();
    Settle();
    // No Settle follows this call: the refresh has to reach the existing avatar within the call
    // itself.
    m_manager->UpdateAllTeamUpMembersAvatarData();
    EXPECT_EQ(AvatarsUnderRoot(), 1);
    // One entry after two receipts: the first receipt spawned the avatar without recording an
    // update, and the second recorded the refresh.
    ASSERT_EQ(m_world.Avatars->Updates.size(), 1u);
    EXPECT_EQ(m_world.Avatars->Updates[0], (std::pair<std::string, std::string>{"ally", "weapon_ally"}));
}

TEST_F(TeamUpMapAvatarManagerTest, ABroadcastNamingThePlayerSpawnsNothing)
{
    TeamUp({"me", "ally"});
    Settle();
    m_manager->UpdateTeamUpMemberAvatarDataByPlayerId("me");
    Settle();
    EXPECT_TRUE(m_manager->Members().empty());
    m_manager->UpdateTeamUpMemberAvatarDataByPlayerId("ally");
    Settle();
    EXPECT_EQ(m_manager->Members(), (std::vector<std::string>{"ally"}));
}

TEST_F(TeamUpMapAvatarManagerTest, WithoutATeamUpNothingIsSpawned)
{
    m_manager->UpdateAllTeamUpMembersAvatarData();
    // With no record in the inventory, naming a member by id must not create an avatar either.
    m_manager->UpdateTeamUpMemberAvatarDataByPlayerId("ally");
    Settle();
    EXPECT_TRUE(m_manager->Members().empty());
    // A team-up of the player alone leaves the table empty: each opening of the map tries again.
    TeamUp({"me"});
    // The manager is not called directly here. The event for the "map" screen alone has to make it
    // read the record again.
    Core::StaticCh<UI::Framework::EvtScreenOpened>::Send(UI::Framework::EvtScreenOpened{"map"});
    Settle();
    EXPECT_TRUE(m_manager->Members().empty());
    TeamUp({"me", "ally"});
    Core::StaticCh<UI::Framework::EvtScreenOpened>::Send(UI::Framework::EvtScreenOpened{"map"});
    Settle();
    EXPECT_EQ(m_manager->Members(), (std::vector<std::string>{"ally"}));
}

TEST_F(TeamUpMapAvatarManagerTest, LocationBroadcastsMoveTheMateAndOthersAreIgnored)
{
    TeamUp({"me", "ally"});
    m_manager->UpdateAllTeamUpMembersAvatarData();
    Settle();
    AvatarMapEntity* ally = m_manager->Find("ally");
    ASSERT_NE(ally, nullptr);
    // An id without an avatar must be passed over without disturbing the update for "ally" that
    // follows.
    m_manager->UpdateMemberAvatarLocation("stranger", FixAt(30, 0), 90);
    m_manager->UpdateMemberAvatarLocation("ally", FixAt(15, 0), 90);
    m_world.Run(4.0);
    const Engine::Vector3 at = ally->Owner().GetTransform().Position();
    // The bounds are loose on purpose of timing: x above 0.5 proves movement without requiring
    // arrival, while z near 0 proves that the mate kept to the x axis.
    EXPECT_GT(at.x, 0.5f);
    EXPECT_NEAR(at.z, 0.0f, 1e-3f);
    EXPECT_GT(ally->Owner().GetTransform().Rotation().EulerAngles().y, 1.0f);
    const auto& fix = ally->getLocomotor()->Data().avatarLocation;
    EXPECT_EQ(fix.LocationType, Corvane::Platform::Mirrin::LocationType::Computed);
    EXPECT_DOUBLE_EQ(fix.AccuracyM, 0.1);
}

TEST_F(TeamUpMapAvatarManagerTest, ARemovedMateGetsItsAvatarBackAtItsNextUpdate)
{
    TeamUp({"me", "ally"});
    m_manager->UpdateAllTeamUpMembersAvatarData();
    Settle();
    m_manager->RemoveTeamUpMemberAvatar("ally");
    Settle();
    EXPECT_EQ(m_manager->Find("ally"), nullptr);
    EXPECT_EQ(AvatarsUnderRoot(), 0);
    // Moves of a member without an avatar are ignored.
    m_manager->UpdateMemberAvatarLocation("ally", FixAt(15, 0), 0);
    // The data update is what brings the avatar back. The count of 1 below also shows that the
    // ignored move did not leave a second one behind.
    m_manager->UpdateTeamUpMemberAvatarDataByPlayerId("ally");
    Settle();
    ASSERT_NE(m_manager->Find("ally"), nullptr);
    EXPECT_EQ(AvatarsUnderRoot(), 1);
}

TEST_F(TeamUpMapAvatarManagerTest, LeavingTheTeamUpRemovesEveryMateAndClearsTheTable)
{
    TeamUp({"me", "ally", "friend"});
    m_manager->UpdateAllTeamUpMembersAvatarData();
    Settle();
    m_manager->RemoveAllTeamUpMembersAvatars();
    Settle();
    EXPECT_TRUE(m_manager->Members().empty());
    EXPECT_EQ(AvatarsUnderRoot(), 0);
}

TEST_F(TeamUpMapAvatarManagerTest, MapScreenAndEncounterEndsSendMatesBackToFollowing)
{
    TeamUp({"me", "ally"});
    m_manager->UpdateAllTeamUpMembersAvatarData();
    Settle();
    AvatarMapEntity* ally = m_manager->Find("ally");
    ally->DoTransform(Engine::Vector3(0, 0, 40), "nobody", nullptr);
    // Proves that the mate really left GPSUpdate. Without this step the check after the event
    // would pass even if the event did nothing.
    ASSERT_EQ(ally->CurrentState(), AvatarStateId::Transition_Preload);
    Core::StaticCh<Combat::Presentation::EvtEncounterResolved>::Send(Combat::Presentation::EvtEncounterResolved{});
    // Read straight after Send with no world run between, so the handler must change the state
    // synchronously.
    EXPECT_EQ(ally->CurrentState(), AvatarStateId::GPSUpdate);
    ally->DoTransform(Engine::Vector3(0, 0, 40), "nobody", nullptr);
    Core::StaticCh<UI::Framework::EvtScreenOpened>::Send(UI::Framework::EvtScreenOpened{"map"});
    EXPECT_EQ(ally->CurrentState(), AvatarStateId::GPSUpdate);
    // Opening the map while the table already holds the mate must not spawn a second avatar.
    EXPECT_EQ(AvatarsUnderRoot(), 1);
}

TEST_F(TeamUpMapAvatarManagerTest, CounterTogglesTheRootOnlyAcrossZero)
{
    m_manager->SetAvatarsVisible(2);
    EXPECT_TRUE(m_manager->Root()->ActiveSelf());
    m_manager->SetAvatarsVisible(0);
    EXPECT_FALSE(m_manager->Root()->ActiveSelf());
    // The counter goes 1, 2, 0, -1, 0 over this test. The last step reaches zero from below, and a
    // root that was simply flipped on each change to or from zero would wrongly come back on.
    m_manager->SetAvatarsVisible(-1);
    m_manager->SetAvatarsVisible(0);
    EXPECT_FALSE(m_manager->Root()->ActiveSelf());
    EXPECT_EQ(m_manager->AvatarsVisible(), 0);
}

} // namespace
} // namespace Ruvadi::Map::Avatar
