// The avatar collectable crafts through the whole client stack down to the fake's answers.
#include "plugin/fakegame/FakeCraftHandlers.h"
#include "plugin/fakegame/FakeGameServer.h"
#include "plugin/fakegame/tests/FakeGameFixture.h"
#include "protocol/gamerpc/BlueprintRpc.msg.h"
#include "protocol/gamerpc/TrainingRpc.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{

using namespace Ruvadi::Protos;
using Inventory::RuvadiInventoryItemProto;

// Completes training tiers and crafts blueprints on the fake server, checking what is paid, what
// is granted and which status a refusal gives. Send makes one call and runs a frame, and LastDelta
// turns the delta it caused into short strings, so a test can compare payment, hero progress and
// collectable in one go. Vault totals and ownership are also read from the fake itself, which
// shows that a refused call took nothing. Calls within a test build on one another, because
// credits and finished tiers carry over.
class FakeCraftTest : public Testing::FakeGameFixture
{
protected:
    void SetUp() override
    {
        FakeGameFixture::SetUp();
        InventoryTime = 1000;
    }
    template <class Reply, class Request> std::optional<Reply> Send(const Request& request)
    {
        // Both callbacks refer to state that must outlive them: the reply is a local, so it has to
        // be filled before Send returns. An empty result means no answer came within the frame.
        std::optional<Reply> reply;
        const auto id = Client.Send<Reply>(
            request, [&](const Reply& response) { reply = response; },
            [this](const Platform::Network::RpcException&) { ++Failures; });
        EXPECT_TRUE(id);
        Frame();
        return reply;
    }
    static Rpc::CompleteTrainingTierRequestProto Tier(const std::string& node, int index)
    {
        Rpc::CompleteTrainingTierRequestProto request;
        // Vexa is the default hero; tests for other heroes overwrite CharacterId after building
        // the request.
        request.CharacterId = "Vexa";
        request.NodeId = node;
        request.TierIndex = index;
        return request;
    }
    static Rpc::CraftBlueprintRequestProto Blueprint(const std::string& id)
    {
        Rpc::CraftBlueprintRequestProto request;
        // A blueprint is asked for by the id of the collectable it makes, so the same string turns
        // up again in the delta.
        request.AvcoRef = id;
        return request;
    }
    // The last delta's collectables and vault stacks as "collectable X" and "X=n".
    std::vector<std::string> LastDelta() const
    {
        std::vector<std::string> records;
        if (Deltas.empty())
            return records;
        // Strings follow the order of the records in the delta, so comparing whole lists also
        // fixes that order: vault totals, then the hero, then the collectable. Records of other
        // types are left out and cannot make a comparison fail.
        for (const auto& entry : Deltas.back().InventoryItem)
            if (auto record = RuvadiInventoryItemProto::ParseFrom(entry.Item()))
            {
                if (record->TypeCase() == RuvadiInventoryItemProto::TypeOneofCase::PlayerAvatarCollectable)
                    records.push_back("collectable " + record->PlayerAvatarCollectable().RefAvcoId);
                else if (record->TypeCase() == RuvadiInventoryItemProto::TypeOneofCase::PlayerVaultItem)
                    records.push_back(record->PlayerVaultItem().RefViId + "=" +
                                      std::to_string(record->PlayerVaultItem().Quantity));
                else if (record->TypeCase() == RuvadiInventoryItemProto::TypeOneofCase::PlayerCharacter)
                    records.push_back("hero " + record->PlayerCharacter().RefCiCharacterInfo + " " +
                                      Progress(record->PlayerCharacter()));
            }
        return records;
    }
    // Each node's tier progress as "node[1,0]", in node order.
    static std::string Progress(const Inventory::PlayerCharacter& hero)
    {
        std::string text;
        // A hero without training status gives an empty text, so its delta string ends after the
        // name and a space.
        if (!hero.TrainingStatus)
            return text;
        for (const auto& [node, status] : hero.TrainingStatus->NodeStatus)
        {
            text += node + "[";
            // Commas go only between values, and nodes follow each other without a separator: a
            // rank node with {1} and Node1 with {0,1} give "VexaRank[1]Node1[0,1]".
            for (std::size_t i = 0; i < status.TierProgress.size(); ++i)
                text += (i > 0 ? "," : "") + std::to_string(status.TierProgress[i]);
            text += "]";
        }
        return text;
    }
    // Raised by the error callback in the Send above and not reset between calls, so it is a total
    // for the whole test.
    int Failures = 0;
};

TEST_F(FakeCraftTest, CompletingVexasTierPaysItsCostAndGrantsTheJacketOnce)
{
    // Tier 1 costs 20 credits, taking the player's 120 down to 100. Tiers count from 0, and this
    // one can be completed without the one before it.
    const auto reply = Send<Rpc::CompleteTrainingTierResponseProto>(Tier("Node1", 1));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->Status, StatusCode::SUCCESS);
    // Tier 0 was never reached: it stays locked in the progress; the rank training she has done stays beside it.
    EXPECT_EQ(LastDelta(),
              (std::vector<std::string>{"Credits=100", "hero Vexa VexaRank[1]Node1[0,1]", "collectable VexaJacket"}));
    EXPECT_TRUE(Game->Crafts().Owns("VexaJacket"));

    const auto again = Send<Rpc::CompleteTrainingTierResponseProto>(Tier("Node1", 1));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Status, StatusCode::ERR_TRYING_TO_CRAFT_BLUEPRINT_WHEN_WE_ALREADY_HAVE_ITEM);
    // Still 100: the refused second completion was not charged.
    EXPECT_EQ(Game->Crafts().Held("Credits"), 100);
}

TEST_F(FakeCraftTest, RefusesATierItDoesNotKnowOrTheVaultCannotPay)
{
    // Node1 is used elsewhere with tiers 0 and 1; index 2 lies past them and is answered with the
    // plain ERR, not with a cost status.
    const auto unknown = Send<Rpc::CompleteTrainingTierResponseProto>(Tier("Node1", 2));
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->Status, StatusCode::ERR);
    auto boots = Tier("GearBoots", 0); // 5 medkits, 2 held
    boots.CharacterId = "Mirel";
    const auto dear = Send<Rpc::CompleteTrainingTierResponseProto>(boots);
    ASSERT_TRUE(dear);
    EXPECT_EQ(dear->Status, StatusCode::ERR_INSUFFICIENT_ITEMS_FOR_COST_BOX);
    // Both medkits are still there: a tier that cannot be paid in full takes no part payment.
    EXPECT_EQ(Game->Crafts().Held("Medkit"), 2);
}

TEST_F(FakeCraftTest, CompletesTierZeroOfVexasNode1IntoItsProgressAndPrintsTheCall)
{
    (void)Game->TakeCallLines();
    // Lines printed before this point were taken and dropped just above, so the list checked at
    // the end holds only the calls of this test.
    const auto reply = Send<Rpc::CompleteTrainingTierResponseProto>(Tier("Node1", 0));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->Status, StatusCode::SUCCESS);
    // Tier 0 costs 10 credits: 120 becomes 110.
    EXPECT_EQ(LastDelta(),
              (std::vector<std::string>{"Credits=110", "hero Vexa VexaRank[1]Node1[1]", "collectable VexaWraps"}));
    // The tier is complete now, whatever its collectable: a second completion is refused and pays nothing.
    const auto again = Send<Rpc::CompleteTrainingTierResponseProto>(Tier("Node1", 0));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Status, StatusCode::ERR_TRYING_TO_CRAFT_BLUEPRINT_WHEN_WE_ALREADY_HAVE_ITEM);
    EXPECT_EQ(Game->Crafts().Held("Credits"), 110);
    // The next tier keeps the first in the progress.
    const auto next = Send<Rpc::CompleteTrainingTierResponseProto>(Tier("Node1", 1));
    ASSERT_TRUE(next);
    EXPECT_EQ(next->Status, StatusCode::SUCCESS);
    // The 20 credits of tier 1 come off the 110 that were left, giving 90, and the progress now
    // reads [1,1] where skipping tier 0 gave [0,1].
    EXPECT_EQ(LastDelta(),
              (std::vector<std::string>{"Credits=90", "hero Vexa VexaRank[1]Node1[1,1]", "collectable VexaJacket"}));
    // One line for each of the three calls, in order. The refused one is printed as well, with its
    // status name.
    EXPECT_EQ(Game->TakeCallLines(),
              (std::vector<std::string>{"fake game: COMPLETE_TRAINING_NODE_TIER Vexa/Node1/0 -> SUCCESS",
                                        "fake game: COMPLETE_TRAINING_NODE_TIER Vexa/Node1/0 -> "
                                        "ERR_TRYING_TO_CRAFT_BLUEPRINT_WHEN_WE_ALREADY_HAVE_ITEM",
                                        "fake game: COMPLETE_TRAINING_NODE_TIER Vexa/Node1/1 -> SUCCESS"}));
}

TEST_F(FakeCraftTest, RefusesATierWhoseAvailabilityDoesNotHoldOrWhoseHeroIsNotThePlayers)
{
    struct Case
    {
        const char* Hero;
        const char* Node;
    };
    // Torrin's plate needs Quill unlocked; the hood is Mirel's, so Vexa has no such tier; Quill is not the player's.
    for (const auto& [hero, node] : {Case{"Torrin", "GearPlate"}, Case{"Vexa", "GearHood"}, Case{"Quill", "Node1"}})
    {
        auto request = Tier(node, 0);
        request.CharacterId = hero;
        const auto reply = Send<Rpc::CompleteTrainingTierResponseProto>(request);
        ASSERT_TRUE(reply) << hero;
        EXPECT_EQ(reply->Status, StatusCode::ERR) << hero;
    }
    // None of the three refusals touched the starting 120 credits.
    EXPECT_EQ(Game->Crafts().Held("Credits"), 120);
    // Torrin's gauntlets are open to Torrin alone.
    auto open = Tier("GearGauntlets", 0);
    // The counterpart to the refused plate: same hero, another gear node, and it succeeds. The
    // plate was thus not refused because Torrin cannot train.
    open.CharacterId = "Torrin";
    const auto reply = Send<Rpc::CompleteTrainingTierResponseProto>(open);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->Status, StatusCode::SUCCESS);
}

TEST_F(FakeCraftTest, CraftsAHeldBlueprintIntoTheCollectable)
{
    const auto reply = Send<Rpc::CraftBlueprintResponseProto>(Blueprint("WardenSash"));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->Result, StatusCode::SUCCESS);
    // The sash costs 60 of the 120 credits.
    EXPECT_EQ(LastDelta(), (std::vector<std::string>{"Credits=60", "collectable WardenSash"}));
    const auto again = Send<Rpc::CraftBlueprintResponseProto>(Blueprint("WardenSash"));
    ASSERT_TRUE(again);
    // The 60 credits left would pay for a second sash, so the status reports ownership and not a
    // lack of funds.
    EXPECT_EQ(again->Result, StatusCode::ERR_TRYING_TO_CRAFT_BLUEPRINT_WHEN_WE_ALREADY_HAVE_ITEM);
    // The trailing underscore is needed because short is a C++ keyword. This craft fails on its
    // cost with 60 credits left.
    const auto short_ = Send<Rpc::CraftBlueprintResponseProto>(Blueprint("UmbraMask"));
    ASSERT_TRUE(short_);
    EXPECT_EQ(short_->Result, StatusCode::ERR_INSUFFICIENT_ITEMS_FOR_COST_BOX);
}

TEST_F(FakeCraftTest, ScriptsARefusalAndATransportFailureForOneCallEach)
{
    // A script is tied to one kind of call. This craft could be paid and would otherwise succeed,
    // so the ERR comes from the script.
    Game->Crafts().ScriptStatus(FakeCraftHandlers::kCraftBlueprint, StatusCode::ERR);
    const auto refused = Send<Rpc::CraftBlueprintResponseProto>(Blueprint("WardenSash"));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->Result, StatusCode::ERR);
    Game->Crafts().ScriptTransportFailure(FakeCraftHandlers::kCompleteTier);
    (void)Game->TakeCallLines();
    EXPECT_FALSE(Send<Rpc::CompleteTrainingTierResponseProto>(Tier("Node1", 1)));
    EXPECT_EQ(Failures, 1);
    // A call that fails in transport still prints its line, with the failure in place of a status.
    EXPECT_EQ(Game->TakeCallLines(),
              std::vector<std::string>{"fake game: COMPLETE_TRAINING_NODE_TIER Vexa/Node1/1 -> transport failure"});
    EXPECT_FALSE(Game->Crafts().Owns("VexaJacket"));
    // The same tier now succeeds, so the failed call neither marked it complete nor left the
    // script in force.
    const auto later = Send<Rpc::CompleteTrainingTierResponseProto>(Tier("Node1", 1));
    ASSERT_TRUE(later);
    EXPECT_EQ(later->Status, StatusCode::SUCCESS);
}

} // namespace
} // namespace Ruvadi::Plugin::FakeGame
