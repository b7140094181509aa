// The briefcase and beacon openings through the whole client stack down to the fake's answers: each checks before
// it changes anything, answers the server's delta from the one shared vault, refuses with its status and no change,
// fails by script, and prints its line.

#include "core/tests/LogCapture.h"
#include "plugin/fakegame/FakeAllowanceHandlers.h"
#include "plugin/fakegame/FakeEconomyHandlers.h"
#include "plugin/fakegame/FakeGameServer.h"
#include "plugin/fakegame/FakeWorld.h"
#include "plugin/fakegame/tests/FakeGameFixture.h"
#include "protocol/gamerpc/BeaconRpc.msg.h"
#include "protocol/gamerpc/BriefcaseRpc.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{

using namespace Ruvadi::Protos;
using Inventory::RuvadiInventoryItemProto;

// Opens briefcases and triggers beacons on the fake server and follows the vault through each
// call. The reply shows the rewards, the last vault delta shows the new totals, and Held reads the
// server's own stock, so a refusal can be checked even where no delta is sent. Several tests also
// make a second call, to see what the first one used up or left alone.
class FakeEconomyTest : public Testing::FakeGameFixture
{
protected:
    void SetUp() override
    {
        FakeGameFixture::SetUp();
        InventoryTime = 1000; // the client holds the inventory: a delta carries only what changed
    }
    static Rpc::OpenBriefcaseRequestProto Open(std::string id, int quantity)
    {
        Rpc::OpenBriefcaseRequestProto request;
        request.BriefcaseRef = std::move(id);
        request.Quantity = quantity;
        return request;
    }
    static Rpc::TriggerBeaconRequestProto Trigger(std::string id)
    {
        Rpc::TriggerBeaconRequestProto request;
        request.BeaconItemId = std::move(id);
        return request;
    }
    // Reads the fake's world directly, so it does not depend on a delta having reached the client.
    [[nodiscard]] int Held(const std::string& id) const { return Game->World()->Held(id); }
};

TEST_F(FakeEconomyTest, OpeningABriefcaseSpendsItAndItsKeysAndGrantsItsBox)
{
    // The new player: 2 briefcases, 3 keys, 120 credits, 2 medkits.
    Core::Testing::LogCapture log;
    const auto reply = Send<Rpc::OpenBriefcaseResponseProto>(Open("Briefcase_Tier_2", 1));
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->Result, StatusCode::SUCCESS);
    ASSERT_TRUE(reply->Rewards);
    EXPECT_EQ(reply->Rewards->RefRbRewardBox, "Briefcase_Tier_2_Rewards");
    EXPECT_EQ(reply->Rewards->Reward.size(), 2u);
    // The delta holds totals, not differences. One opening uses 1 of 2 briefcases and 2 of 3 keys,
    // and the box adds 25 credits to 120 and 1 medkit to 2. A missing entry makes at() throw,
    // which fails the test.
    const auto delta = LastVaultDelta();
    EXPECT_EQ(delta.at("Briefcase_Tier_2"), 1);
    EXPECT_EQ(delta.at("Key_Briefcase_Default"), 1);
    EXPECT_EQ(delta.at("Credits"), 145);
    EXPECT_EQ(delta.at("Medkit"), 3);
    EXPECT_EQ(Game->Allowances().KeysHeld(), 1) << "the allowance handlers see the keys spent";
    EXPECT_EQ(log.Containing("fake game: OPEN_BRIEFCASE Briefcase_Tier_2 x1 -> SUCCESS").size(), 1u);
}

TEST_F(FakeEconomyTest, ABriefcaseOpeningThatCannotBePaidIsRefusedAndChangesNothing)
{
    struct Case
    {
        const char* Name;
        Rpc::OpenBriefcaseRequestProto Request;
    };
    // In order: 3 briefcases asked for with 2 held; 2 briefcases, which need 4 keys with 3 held; a
    // quantity of zero; and an item that is in the vault but cannot be opened.
    for (const auto& c :
         {Case{"more briefcases than held", Open("Briefcase_Tier_2", 3)},
          Case{"more keys than held", Open("Briefcase_Tier_2", 2)}, Case{"no quantity", Open("Briefcase_Tier_2", 0)},
          Case{"not a briefcase", Open("Credits", 1)}})
    {
        // Emptied before each case, so that a delta from an earlier call cannot be taken for this
        // one's.
        Deltas.clear();
        const auto reply = Send<Rpc::OpenBriefcaseResponseProto>(c.Request);
        ASSERT_TRUE(reply.has_value()) << c.Name;
        EXPECT_EQ(reply->Result, StatusCode::ERR) << c.Name;
        EXPECT_TRUE(LastVaultDelta().empty()) << c.Name;
    }
    // Checked once after all four cases, so anything taken by one of them would show here.
    EXPECT_EQ(Held("Briefcase_Tier_2"), 2);
    EXPECT_EQ(Held("Key_Briefcase_Default"), 3);
}

TEST_F(FakeEconomyTest, TriggeringABeaconSpendsItAndGrantsTheShardsAndCredits)
{
    Core::Testing::LogCapture log;
    const auto reply = Send<Rpc::TriggerBeaconResponseProto>(Trigger("Beacon_Heroes"));
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->Result, StatusCode::SUCCESS);
    ASSERT_TRUE(reply->Rewards);
    ASSERT_EQ(reply->Rewards->Reward.size(), 2u);
    EXPECT_EQ(reply->Rewards->Reward[0].Item->PlayerVaultItem().RefViId, "Shard_Mirel");
    const auto delta = LastVaultDelta();
    // A stack that is used up is sent as 0 and not left out, which is how the client learns that
    // it is gone.
    EXPECT_EQ(delta.at("Beacon_Heroes"), 0);
    EXPECT_EQ(delta.at("Shard_Mirel"), 10);
    // The beacon adds 40 credits to the starting 120.
    EXPECT_EQ(delta.at("Credits"), 160);
    EXPECT_EQ(log.Containing("fake game: TRIGGER_BEACON Beacon_Heroes x1 -> SUCCESS").size(), 1u);

    const auto again = Send<Rpc::TriggerBeaconResponseProto>(Trigger("Beacon_Heroes"));
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->Result, StatusCode::ERR) << "the beacon is no longer held";
    EXPECT_EQ(Held("Shard_Mirel"), 10);
}

TEST_F(FakeEconomyTest, AScriptedStatusIsARefusalAndAScriptedFailureNoReply)
{
    Game->Economy().ScriptStatus(FakeEconomyHandlers::kTriggerBeacon, StatusCode::ERR_FEATURE_DISABLED);
    const auto refused = Send<Rpc::TriggerBeaconResponseProto>(Trigger("Beacon_Heroes"));
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->Result, StatusCode::ERR_FEATURE_DISABLED);
    // The scripted refusal did not spend the beacon.
    EXPECT_EQ(Held("Beacon_Heroes"), 1);

    Game->Economy().ScriptTransportFailure(FakeEconomyHandlers::kOpenBriefcase);
    const auto failed = Send<Rpc::OpenBriefcaseResponseProto>(Open("Briefcase_Tier_2", 1));
    // The error callback may need more frames than the one reply attempt, so up to five are run,
    // stopping as soon as the failure is counted.
    for (int i = 0; i < 5 && Failures == 0; ++i)
        Frame();
    EXPECT_FALSE(failed.has_value());
    EXPECT_EQ(Failures, 1);
    EXPECT_EQ(Held("Briefcase_Tier_2"), 2);

    // Repeats the failed opening unchanged. It succeeds because the briefcase and its keys were
    // not spent by the failed call.
    const auto next = Send<Rpc::OpenBriefcaseResponseProto>(Open("Briefcase_Tier_2", 1));
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(next->Result, StatusCode::SUCCESS) << "a script holds for one call";
}

} // namespace
} // namespace Ruvadi::Plugin::FakeGame
