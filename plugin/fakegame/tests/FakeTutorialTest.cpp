// The tutorial completion through the whole client stack down to the fake's answer.

#include "plugin/fakegame/FakeGameServer.h"
#include "plugin/fakegame/FakeTutorialHandlers.h"
#include "plugin/fakegame/tests/FakeGameFixture.h"
#include "protocol/gamerpc/TutorialRpc.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{
using namespace Ruvadi::Protos;
using Inventory::RuvadiInventoryItemProto;

// Sends through the client with its own callbacks, so that a test can tell a refusal, which is a
// reply, from a call that failed and gave none.
class FakeTutorialTest : public Testing::FakeGameFixture
{
protected:
    void SetUp() override
    {
        FakeGameFixture::SetUp();
        InventoryTime = 1000;
    }

    // Returns the reply, or nothing if the call failed, in which case Failures goes up by one. The
    // callbacks write to a local by reference, so the outcome has to be delivered by the time
    // Frame returns.
    std::optional<Rpc::CompleteTutorialResultsProto> Complete(const std::string& name)
    {
        Rpc::CompleteTutorialRequestProto request;
        request.RefTutTutorialDataId = name;
        std::optional<Rpc::CompleteTutorialResultsProto> reply;
        const auto sent = Client.Send<Rpc::CompleteTutorialResultsProto>(
            request, [&](const Rpc::CompleteTutorialResultsProto& response) { reply = response; },
            [this](const Platform::Network::RpcException&) { ++Failures; });
        EXPECT_TRUE(sent);
        Frame();
        return reply;
    }

    // The completed-tutorial records of the last delta, as "NAME@CHECKPOINT".
    std::vector<std::string> CompletedInLastDelta() const
    {
        // Stays empty both when no delta has arrived and when the last one holds no completion.
        // Records of other kinds and entries that do not parse are left out.
        std::vector<std::string> records;
        if (Deltas.empty())
            return records;
        for (const auto& entry : Deltas.back().InventoryItem)
        {
            auto record = RuvadiInventoryItemProto::ParseFrom(entry.Item());
            if (record && record->TypeCase() == RuvadiInventoryItemProto::TypeOneofCase::CompletedTutorial)
                records.push_back(record->CompletedTutorial().Id + "@" +
                                  std::to_string(record->CompletedTutorial().Checkpoint));
        }
        return records;
    }

    // Counted by the failure callback in Complete. It hides the fixture's member of the same name,
    // which the other test classes read.
    int Failures = 0;
};

TEST_F(FakeTutorialTest, ACompletionOfAStepRecordsItWithItsCheckpoint)
{
    EXPECT_FALSE(Game->Tutorials().Completed("Missions"));
    const auto reply = Complete("Missions");
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->Status, StatusCode::SUCCESS);
    // The checkpoint comes from the fake: the request named the step and nothing else, and the
    // record says 2.
    EXPECT_EQ(CompletedInLastDelta(), std::vector<std::string>{"Missions@2"});
    EXPECT_TRUE(Game->Tutorials().Completed("Missions"));
    EXPECT_EQ(Game->Tutorials().Completions(), std::vector<std::string>{"Missions"});
}

TEST_F(FakeTutorialTest, AnUnknownStepAndARefusalChangeNothing)
{
    // Names must match exactly. "TUTO_Welcome" is refused although "Welcome" is accepted further
    // down, and the empty name is refused like an unknown one.
    for (const std::string name : {"", "Unknown", "TUTO_Welcome"})
    {
        SCOPED_TRACE(name);
        const auto refused = Complete(name);
        ASSERT_TRUE(refused.has_value());
        EXPECT_EQ(refused->Status, StatusCode::ERR);
        EXPECT_TRUE(CompletedInLastDelta().empty());
    }
    // The scripted status overrides the answer to a step that would otherwise succeed, and the
    // step is not recorded. It is used up by that call, so the same request goes through next
    // time.
    Game->Tutorials().ScriptStatus(StatusCode::ERR_FEATURE_DISABLED);
    const auto scripted = Complete("Welcome");
    ASSERT_TRUE(scripted.has_value());
    EXPECT_EQ(scripted->Status, StatusCode::ERR_FEATURE_DISABLED);
    EXPECT_FALSE(Game->Tutorials().Completed("Welcome"));

    const auto next = Complete("Welcome");
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(next->Status, StatusCode::SUCCESS) << "the script held for one call";
}

TEST_F(FakeTutorialTest, EachCallLeavesItsLineAndAScriptedTransportFailureChangesNothing)
{
    (void)Game->TakeCallLines();
    // The call lines were emptied just before, so the comparison at the end covers these three
    // calls and nothing from the set-up.
    ASSERT_TRUE(Complete("Welcome").has_value());
    ASSERT_TRUE(Complete("Unknown").has_value());
    // Affects the next call: no reply comes, the failure callback runs once and the step stays
    // open, though its name is a valid one.
    Game->Tutorials().ScriptTransportFailure();
    EXPECT_FALSE(Complete("Missions").has_value());
    EXPECT_EQ(Failures, 1);
    EXPECT_FALSE(Game->Tutorials().Completed("Missions"));

    // Lines come in call order, each with the step's name as it was sent. The outcome is the
    // status name or, where no status was returned, the words "transport failure".
    EXPECT_EQ(Game->TakeCallLines(),
              (std::vector<std::string>{"fake game: COMPLETE_TUTORIAL Welcome -> SUCCESS",
                                        "fake game: COMPLETE_TUTORIAL Unknown -> ERR",
                                        "fake game: COMPLETE_TUTORIAL Missions -> transport failure"}));
}

TEST_F(FakeTutorialTest, AnUnansweredCompletionFailsWithoutAReply)
{
    // Leaving the request unanswered still ends in the failure callback within Complete, so the
    // caller is not left without an outcome.
    Game->Tutorials().SetUnanswered(true);
    EXPECT_FALSE(Complete("Welcome").has_value());
    EXPECT_EQ(Failures, 1);
    EXPECT_FALSE(Game->Tutorials().Completed("Welcome"));
}

} // namespace
} // namespace Ruvadi::Plugin::FakeGame
