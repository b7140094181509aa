// The briefcase manager: the affordable count from the templates and the player's holdings, the tier read from the
// id, and the open request through the game RPC client, its reply and a call that fails on the way.

#include "economy/rewards/BriefcaseManager.h"

#include "core/tests/LogCapture.h"
#include "protocol/gamerpc/BriefcaseRpc.msg.h"
#include "state/tests/ManagerTestKit.h"

#include <gmock/gmock.h>

#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Economy::Rewards
{
namespace
{

namespace Gmt = Protos::Gmt;
using Protos::Inventory::RuvadiInventoryItemProto;
using State::Testing::Entry;
using State::Testing::Envelope;
using testing::SizeIs;

// Builds a briefcase template. The envelope id carries the VI_ prefix, while holdings and manager
// calls use the bare id. An empty costBox stands for a briefcase without a cost.
Gmt::RuvadiGMTProto Briefcase(const std::string& id, const std::string& costBox)
{
    return Envelope("VI_" + id,
                    [&](Gmt::RuvadiGMTProto& e)
                    {
                        auto& briefcase = e.MutableVaultItem().MutableBriefcaseData();
                        briefcase.RefCbpCostBox = costBox;
                        briefcase.RewardOption.Mutable().SetRefRbRewardBoxId("Loot");
                    });
}

// Builds a cost box from pairs of item id and count. The prefix is again only on the envelope; a
// briefcase refers to the box by its bare id.
Gmt::RuvadiGMTProto CostBox(const std::string& id, const std::vector<std::pair<std::string, int>>& items)
{
    return Envelope("CBP_" + id,
                    [&](Gmt::RuvadiGMTProto& e)
                    {
                        auto& box = e.MutableCostBox();
                        for (const auto& [item, count] : items)
                        {
                            auto& cost = box.Items.emplace_back();
                            cost.RefViItem = item;
                            cost.Count = count;
                        }
                    });
}

Corvane::Platform::Internal::Protos::InventoryItemProto Held(const std::string& id, int quantity)
{
    RuvadiInventoryItemProto item;
    item.MutablePlayerVaultItem().RefViId = id;
    item.MutablePlayerVaultItem().Quantity = quantity;
    return Entry(item);
}

// Each test starts from the same templates and holdings. The stage answers a request during the
// call itself, so these tests check results straight away without running frames.
class BriefcaseManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Each id stands for one case of the count. No cost box is made for "Gone", and "Plain" is
        // a vault item without briefcase data.
        Stage.SetTemplates({Briefcase("Free", ""), Briefcase("Keyed", "AB"), Briefcase("ZeroCount", "Zero"),
                            Briefcase("NoItems", "Empty"), Briefcase("LostBox", "Gone"), Briefcase("NeedsC", "C"),
                            Envelope("VI_Plain", [](Gmt::RuvadiGMTProto& e) { e.MutableVaultItem(); }),
                            CostBox("AB", {{"A", 2}, {"B", 1}}), CostBox("Zero", {{"A", 0}}), CostBox("Empty", {}),
                            CostBox("C", {{"C", 1}})});
        // LostBox, NeedsC and Plain are held on purpose, so their count of 0 must come from the
        // cost or the template and not from an empty inventory. Item C is left out for NeedsC.
        ASSERT_TRUE(Stage.Apply({Held("Free", 3), Held("Keyed", 5), Held("ZeroCount", 4), Held("NoItems", 6),
                                 Held("LostBox", 2), Held("NeedsC", 2), Held("Plain", 9), Held("A", 7), Held("B", 2)}));
    }

    // Declared before Manager, so it is built first and destroyed last.
    State::Testing::ManagerStage Stage;
    BriefcaseManager Manager;
};

TEST_F(BriefcaseManagerTest, TheAffordableCountIsLimitedByEveryCostItem)
{
    struct Case
    {
        const char* Id;
        int Expected;
    };
    // For Keyed, 7 A at 2 each pay for 3 (the odd one is dropped), 2 B at 1 each pay for 2, and 5
    // briefcases are held, so B sets the limit of 2. The item of count 0 has to be skipped before
    // the division.
    for (const auto& c : {Case{"Free", 3},      // no cost box: the briefcases held
                          Case{"Keyed", 2},     // min(7 / 2, 2 / 1, 5)
                          Case{"ZeroCount", 4}, // a cost item of count 0 is ignored
                          Case{"NoItems", 6},   // a cost box listing nothing
                          Case{"NeedsC", 0},    // a cost item held not at all
                          Case{"LostBox", 0},   // a cost box the templates do not hold
                          Case{"Plain", 0},     // no briefcase data
                          Case{"Unknown", 0}, Case{"", 0}})
        EXPECT_EQ(Manager.GetMaxBriefcaseCountCanAfford(c.Id), c.Expected) << c.Id;
}

TEST_F(BriefcaseManagerTest, TheTierIsTheNumberAfterTierAndASeparator)
{
    struct Case
    {
        const char* Id;
        int Expected;
    };
    // A hyphen is a separator and not a sign, so "Tier-4" gives 4. Everything after the separator
    // must be a number: "2b" gives -1 rather than 2, and so does a number too large for a 32-bit
    // int.
    for (const auto& c :
         {Case{"Briefcase_Tier_3", 3}, Case{"Briefcase_Tier_2", 2}, Case{"Briefcase_Tier-4", 4}, Case{"", -1},
          Case{"Briefcase", -1}, Case{"Briefcase_Tier", -1}, Case{"Briefcase_Tier_", -1}, Case{"Briefcase_Tier_x", -1},
          Case{"Briefcase_Tier_2b", -1}, Case{"Briefcase_Tier_99999999999", -1}})
        EXPECT_EQ(Manager.GetBriefcaseRarityValue(c.Id), c.Expected) << c.Id;
}

TEST_F(BriefcaseManagerTest, OpeningSendsTheRequestAndRunsTheCallbackWhateverTheStatus)
{
    Protos::Rpc::OpenBriefcaseResponseProto refused;
    // An error status is still a reply, so the callback is expected to run; it takes no argument
    // and cannot tell the caller how the opening went.
    refused.Result = Protos::StatusCode::ERR;
    Stage.Rpc.NextReply = refused.ToByteArray();
    int responses = 0;
    Manager.OpenBriefcase("Keyed", 2, [&] { ++responses; });
    EXPECT_EQ(responses, 1);
    // Fatal, because the first request is indexed next.
    ASSERT_THAT(Stage.Rpc.Requests, SizeIs(1));
    const auto sent = Protos::Rpc::OpenBriefcaseRequestProto::ParseFrom(Stage.Rpc.Requests[0].Bytes);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->BriefcaseRef, "Keyed");
    EXPECT_EQ(sent->Quantity, 2);

    Manager.OpenBriefcase("Keyed", 1, {}); // no callback: the reply is dropped
    // The list keeps the earlier request too, so 2 means this call sent exactly one more.
    EXPECT_THAT(Stage.Rpc.Requests, SizeIs(2));
}

TEST_F(BriefcaseManagerTest, AFailedOpeningOnlyLogs)
{
    Stage.Rpc.NextFails = true;
    int responses = 0;
    // Must exist before the call, since the failure is logged while OpenBriefcase runs.
    Core::Testing::LogCapture log;
    Manager.OpenBriefcase("Keyed", 1, [&] { ++responses; });
    // Unlike a refused opening, a failed call never reaches the callback, so a caller cannot count
    // on it to end a wait.
    EXPECT_EQ(responses, 0);
    EXPECT_THAT(log.Containing("OpenBriefcaseRequestProto failed "), SizeIs(1));
}

} // namespace
} // namespace Ruvadi::Economy::Rewards
