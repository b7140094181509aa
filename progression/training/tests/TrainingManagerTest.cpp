// The training manager's node queries over the tier templates, with either way of finding a hero's tiers, and a
// tier's completion through the game server.
#include "progression/training/TrainingManager.h"

#include "core/Singleton.h"
#include "progression/tests/ProgressionTestKit.h"
#include "protocol/gamerpc/TrainingRpc.msg.h"
#include "state/api/tests/NamedConditions.h"
#include "state/tests/ManagerTestKit.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Progression::Training
{
namespace
{

using Protos::Gmt::RuvadiGMTProto;
using Strings = std::vector<std::string>;
using Lookup = TrainingManager::TierLookup;

// Builds one tier template under the id "STRT_" plus the given id. The tests rely on these ids for
// the template order, so a prefix such as "a_" or "1_" fixes where a tier stands in the walk.
RuvadiGMTProto Tier(const std::string& id, std::string hero, std::string node, int index, int sortOrder,
                    std::string collectable = {}, int rankCond = 0, std::string visibility = {})
{
    return State::Testing::Envelope(
        "STRT_" + id,
        [&](RuvadiGMTProto& e)
        {
            auto& tier = e.MutableTrainingNodeTier();
            tier.RefCiCharacterId = hero;
            tier.NodeId = node;
            tier.TierIndex = index;
            tier.SortOrder = sortOrder;
            tier.RankCond = rankCond;
            tier.RefCondVisibilityCond = visibility;
            // The effect is only created when a collectable is named; a tier without one must not
            // look like an avatar tier to the avatar queries.
            if (!collectable.empty())
                tier.TierEffect.Mutable().MutableAvatarCollectable().RefAvcoAvatarCollectable = collectable;
        });
}

// Every query runs with both ways of finding a hero's tiers, which must agree.
class TrainingManagerTest : public testing::TestWithParam<Lookup>
{
protected:
    // Members are built from top to bottom and destroyed in reverse, so the templates and the
    // swapped-in conditions exist before Training and outlive it.
    State::Testing::ManagerStage Stage;
    std::shared_ptr<State::Testing::NamedConditions> Conditions = std::make_shared<State::Testing::NamedConditions>();
    Core::Singleton<State::IConditionalManager>::Restore ConditionsSwap =
        Core::Singleton<State::IConditionalManager>::Temp(Conditions);
    TrainingManager Training{GetParam()};
};

TEST_P(TrainingManagerTest, ListsEachNodeOnceByTheSortOrderOfItsFirstTier)
{
    // Template id order: a_ (sort 5), b_ (sort 1, node "Far" again at sort 9), c_ (sort 5, after a_), d_ and e_
    // (empty node ids), z_ (another hero).
    Stage.SetTemplates({Tier("a_Mid", "Vexa", "Mid", 0, 5), Tier("b_Far0", "Vexa", "Far", 0, 1),
                        Tier("b_Far1", "Vexa", "Far", 1, 9), Tier("c_Tie", "Vexa", "Tie", 0, 5),
                        Tier("d_Blank", "Vexa", "", 0, 7), Tier("e_Blank", "Vexa", "", 0, 6),
                        Tier("z_Other", "Torrin", "Mid", 0, 0)});
    // The first tiers sort as Far 1, Mid 5, Tie 5, e_Blank 6 and d_Blank 7. Far's second tier at 9
    // neither repeats nor moves it, the tie keeps template id order, and the two tiers with an
    // empty node id are not merged into one entry.
    EXPECT_EQ(Training.GetAllNodeIdsForCharacter("Vexa"), (Strings{"Far", "Mid", "Tie", "", ""}));
    EXPECT_EQ(Training.GetAllNodeIdsForCharacter("vexa"), Strings{}); // ordinal comparison
    EXPECT_EQ(Training.GetAllNodeIdsForCharacter("Nobody"), Strings{});
}

TEST_P(TrainingManagerTest, AvatarAndRankListsKeepTheFirstMatchingTierOfANode)
{
    Stage.SetTemplates(
        {Tier("Vexa_Coat_0", "Vexa", "Coat", 0, 1), Tier("Vexa_Coat_1", "Vexa", "Coat", 1, 4, "Jacket"),
         Tier("Vexa_Coat_2", "Vexa", "Coat", 2, 0, "Cloak"), Tier("Vexa_Hat_0", "Vexa", "Hat", 0, 2, "Cap"),
         Tier("Vexa_Rank_0", "Vexa", "Rank", 0, 3, "", 0), Tier("Vexa_Rank_1", "Vexa", "Rank", 1, 3, "", 2)});
    // Coat's first tier with a collectable is tier 1 (Jacket, sort 4), so Hat at sort 2 comes
    // before it. Tier 2 (Cloak, sort 0) is not considered; if it were, Coat would lead the list.
    EXPECT_EQ(Training.GetAllAvatarItemsForCharacter("Vexa"), (Strings{"Cap", "Jacket"}));
    EXPECT_EQ(Training.GetAllAvatarItemsNodeIdsForCharacter("Vexa"), (Strings{"Hat", "Coat"}));
    // One tier with a rank condition above 0 makes a rank node: tier 0 has 0 and does not count,
    // tier 1 has 2.
    EXPECT_EQ(Training.GetAllRankNodeIdsForCharacter("Vexa"), Strings{"Rank"});
    EXPECT_EQ(Training.GetNumTiersForNode("Vexa", "Coat"), 3);
    EXPECT_EQ(Training.GetNumTiersForNode("Vexa", "Boots"), 0);
    ASSERT_NE(Training.GetTrainingNodeTier("Vexa", "Coat", 2), nullptr);
    EXPECT_EQ(Training.GetTrainingNodeTier("Vexa", "Coat", 2)->TierEffect->AvatarCollectable().RefAvcoAvatarCollectable,
              "Cloak");
    // Coat has the tier indexes 0 to 2, so 3 is one past the last and gives null, as does a hero
    // without that node.
    EXPECT_EQ(Training.GetTrainingNodeTier("Vexa", "Coat", 3), nullptr);
    EXPECT_EQ(Training.GetTrainingNodeTier("Torrin", "Coat", 0), nullptr);
}

TEST_P(TrainingManagerTest, HidesOnlyNodesWhoseTierZeroNamesAConditionThatDoesNotHold)
{
    Stage.SetTemplates({Tier("1_Open", "Vexa", "Open", 0, 1, "", 0, ""),
                        Tier("2_Shown", "Vexa", "Shown", 0, 2, "", 0, "Yes"),
                        Tier("3_Shut", "Vexa", "Shut", 0, 3, "", 0, "No"),
                        Tier("4_Missing", "Vexa", "Missing", 0, 4, "", 0, "NoSuchCondition"),
                        Tier("5_Late", "Vexa", "Late", 1, 5, "", 0, "No")});
    // Open names no condition and Late has no tier 0, so the "No" on Late's tier 1 is not asked. A
    // condition id that is not known counts as one that does not hold, which hides Missing just
    // like Shut.
    EXPECT_EQ(Training.GetAllVisibleNodeIdsForCharacter("Vexa"), (Strings{"Open", "Shown", "Late"}));
}

TEST_P(TrainingManagerTest, ReadsANewTemplateSetAtTheNextQuery)
{
    Stage.SetTemplates({Tier("Vexa_A_0", "Vexa", "A", 0, 0, "HatA")});
    // This query comes before the swap on purpose of the check below: whatever the lookup keeps
    // from the first set must not answer once the second set is in place.
    EXPECT_EQ(Training.GetAllAvatarItemsNodeIdsForCharacter("Vexa"), Strings{"A"});
    Stage.SetTemplates({Tier("Vexa_C_0", "Vexa", "C", 0, 0, "HatC")});
    EXPECT_EQ(Training.GetAllAvatarItemsNodeIdsForCharacter("Vexa"), Strings{"C"});
    EXPECT_EQ(Training.GetTrainingNodeTier("Vexa", "A", 0), nullptr);
}

TEST_P(TrainingManagerTest, AnswersNothingWithoutTemplates)
{
    // The stage has been given no templates here, so each query has to end in an empty list, 0 or
    // null.
    EXPECT_EQ(Training.GetAllNodeIdsForCharacter("Vexa"), Strings{});
    EXPECT_EQ(Training.GetAllVisibleNodeIdsForCharacter("Vexa"), Strings{});
    EXPECT_EQ(Training.GetNumTiersForNode("Vexa", "Node1"), 0);
    EXPECT_EQ(Training.GetTrainingNodeTier("Vexa", "Node1", 0), nullptr);
}

// The name generator ends each test's name in "Index" or "Walk", which tells from a failure which
// lookup disagrees.
INSTANTIATE_TEST_SUITE_P(Lookups, TrainingManagerTest, testing::Values(Lookup::IndexPerHero, Lookup::WalkEveryQuery),
                         [](const auto& info)
                         { return std::string(info.param == Lookup::IndexPerHero ? "Index" : "Walk"); });

// The completion's three outcomes; the callbacks that were not given are skipped.
class TrainingCompletionTest : public testing::Test
{
protected:
    // Counts successes and keeps each failure's message, so a callback that runs twice, or both
    // callbacks running for one request, would show.
    struct Outcome
    {
        int Successes = 0;
        std::vector<std::string> Failures;
    };
    void Complete(Outcome& outcome)
    {
        // Both callbacks hold the outcome by reference, and a reply may come after this call
        // returns, so the outcome has to live until the request is answered.
        Training.CompleteTier(
            "Vexa", "Node1", 0, [&outcome] { ++outcome.Successes; },
            [&outcome](const std::string& error) { outcome.Failures.push_back(error); });
    }
    static Protos::Rpc::CompleteTrainingTierResponseProto Reply(Protos::StatusCode status)
    {
        Protos::Rpc::CompleteTrainingTierResponseProto reply;
        reply.Status = status;
        return reply;
    }

    // The recording system manager and the deferred RPC are swapped in before Training is built,
    // because Training registers itself while it is constructed.
    Core::Testing::RecordingSystems Systems;
    Core::Singleton<Core::ISystemManager>::Restore SystemsSwap = Core::Singleton<Core::ISystemManager>::Temp(Systems);
    Testing::DeferredRpc Rpc;
    Core::Singleton<Platform::Network::IGameRpc>::Restore RpcSwap =
        Core::Singleton<Platform::Network::IGameRpc>::Temp(Rpc);
    TrainingManager Training;
};

TEST_F(TrainingCompletionTest, SendsTheTierAndRunsOnSuccessForASuccessReply)
{
    Outcome outcome;
    Complete(outcome);
    const auto request = Rpc.Request<Protos::Rpc::CompleteTrainingTierRequestProto>(0);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->CharacterId, "Vexa");
    EXPECT_EQ(request->NodeId, "Node1");
    EXPECT_EQ(request->TierIndex, 0);
    Rpc.Reply(0, Reply(Protos::StatusCode::SUCCESS));
    EXPECT_EQ(outcome.Successes, 1);
    EXPECT_TRUE(outcome.Failures.empty());
}

TEST_F(TrainingCompletionTest, ARefusedStatusFailsWithoutAnError)
{
    Outcome outcome;
    Complete(outcome);
    Rpc.Reply(0, Reply(Protos::StatusCode::ERR_INSUFFICIENT_ITEMS_FOR_COST_BOX));
    EXPECT_EQ(outcome.Successes, 0);
    // A refusal by status reaches the failure callback with an empty string; only the failures of
    // sending or transport carry a message.
    EXPECT_EQ(outcome.Failures, Strings{""});
}

TEST_F(TrainingCompletionTest, ATransportFailureOrAnUnsentRequestFailsWithItsMessage)
{
    Outcome outcome;
    Complete(outcome);
    Rpc.Fail(0, "link down");
    // The first request has already failed by its index, and the second is never accepted. Nothing
    // answers the second one later, so its failure has to be reported by the time CompleteTier
    // returns.
    Rpc.RefuseToSend = true;
    Complete(outcome);
    EXPECT_EQ(outcome.Successes, 0);
    ASSERT_EQ(outcome.Failures.size(), 2u);
    EXPECT_NE(outcome.Failures[0].find("link down"), std::string::npos);
    EXPECT_FALSE(outcome.Failures[1].empty());
}

TEST_F(TrainingCompletionTest, RunsWithoutCallbacks)
{
    // Calling an empty std::function throws, so each outcome must check its callback first. The
    // refused reply and the transport failure both go through the missing failure callback.
    Training.CompleteTier("Vexa", "Node1", 0, {}, {});
    Rpc.Reply(0, Reply(Protos::StatusCode::ERR));
    Training.CompleteTier("Vexa", "Node1", 0, {}, {});
    Rpc.Fail(1, "down");
    EXPECT_EQ(Rpc.Requests.size(), 2u);
}

TEST_F(TrainingCompletionTest, RegistersTrainingMgrAfterTheTemplateManager)
{
    EXPECT_EQ(Systems.Systems.count("training_mgr"), 1u);
    // The dependency has to name the template manager's system id exactly, as the tier queries
    // read its templates.
    EXPECT_EQ(Systems.Dependencies["training_mgr"], Strings{"gmt_manager"});
    EXPECT_EQ(Training.Startup(0), Core::RepeatCall::Done);
    EXPECT_EQ(Training.Shutdown(0), Core::RepeatCall::Done);
}

} // namespace
} // namespace Ruvadi::Progression::Training
