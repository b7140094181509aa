// The cinematic completion report through the whole client stack down to the fake's answer.

#include "plugin/fakegame/FakeCinematicHandlers.h"
#include "plugin/fakegame/FakeGameServer.h"
#include "plugin/fakegame/tests/FakeGameFixture.h"
#include "protocol/gamerpc/CinematicRpc.msg.h"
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

// Reports finished cinematics from the client to the fake server and checks three outcomes:
// accepted, refused by a status, and left without an answer. Report sends one request and runs one
// frame; the tests then hold the reply against the fake's own record of completed cinematics and,
// for the accepted and refused reports, against the last inventory delta. Failures counts calls
// that ended in the error callback, which tells a failed call apart from one that was refused in a
// reply.
class FakeCinematicTest : public Testing::FakeGameFixture
{
protected:
    void SetUp() override
    {
        // The base set-up runs first, so whatever it does to InventoryTime, the tests start from
        // the value set after it.
        FakeGameFixture::SetUp();
        InventoryTime = 1000;
    }

    std::optional<Rpc::CineCompleteResponseProto> Report(const std::string& id,
                                                         std::vector<std::pair<std::string, std::string>> choices = {})
    {
        Rpc::CineCompleteRequestProto request;
        request.CineId = id;
        for (auto& [decision, option] : choices)
        {
            auto& choice = request.ChoicesSelected.emplace_back();
            choice.DecisionId = decision;
            choice.OptionId = option;
        }
        // The response callback writes to this local by reference, so the answer has to arrive
        // before Report returns. It stays empty when the call fails.
        std::optional<Rpc::CineCompleteResponseProto> reply;
        const auto sent = Client.Send<Rpc::CineCompleteResponseProto>(
            request, [&](const Rpc::CineCompleteResponseProto& response) { reply = response; },
            [this](const Platform::Network::RpcException&) { ++Failures; });
        EXPECT_TRUE(sent);
        Frame();
        return reply;
    }

    // The completed-cinematic ids of the last delta.
    std::vector<std::string> CompletedInLastDelta() const
    {
        std::vector<std::string> ids;
        if (Deltas.empty())
            return ids;
        // Entries that do not parse and records of other types are skipped, so an empty result
        // means no completed cinematic, not an empty delta.
        for (const auto& entry : Deltas.back().InventoryItem)
        {
            auto record = RuvadiInventoryItemProto::ParseFrom(entry.Item());
            if (record && record->TypeCase() == RuvadiInventoryItemProto::TypeOneofCase::CompletedCinematic)
                ids.push_back(record->CompletedCinematic().Id);
        }
        return ids;
    }

    int Failures = 0;
};

TEST_F(FakeCinematicTest, AReportAnswersSuccessWithTheCompletedRecordAndKeepsItsChoices)
{
    // Checked before the report, so that the later true can only come from it.
    EXPECT_FALSE(Game->Cinematics().Completed("cine_Fixture"));
    const auto reply = Report("cine_Fixture", {{"d1", "o2"}, {"d2", "o1"}});
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->Result, StatusCode::SUCCESS);
    EXPECT_EQ(CompletedInLastDelta(), std::vector<std::string>{"cine_Fixture"});
    EXPECT_TRUE(Game->Cinematics().Completed("cine_Fixture"));
    const auto reports = Game->Cinematics().Reports();
    ASSERT_EQ(reports.size(), 1u);
    // Pairs are compared in order: the fake must keep the choices as they were sent.
    EXPECT_EQ(reports[0].Choices, (std::vector<std::pair<std::string, std::string>>{{"d1", "o2"}, {"d2", "o1"}}));
    EXPECT_EQ(Failures, 0);
}

TEST_F(FakeCinematicTest, ARefusalAndAReportWithoutAnIdChangeNothing)
{
    Game->Cinematics().ScriptStatus(StatusCode::ERR_FEATURE_DISABLED);
    const auto refused = Report("cine_Fixture");
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->Result, StatusCode::ERR_FEATURE_DISABLED);
    EXPECT_TRUE(CompletedInLastDelta().empty());
    EXPECT_FALSE(Game->Cinematics().Completed("cine_Fixture"));

    // The scripted status was used up by the refused call, so the empty id is answered with ERR
    // and not with ERR_FEATURE_DISABLED. The empty report list below covers both calls.
    const auto unnamed = Report("");
    ASSERT_TRUE(unnamed.has_value());
    EXPECT_EQ(unnamed->Result, StatusCode::ERR);
    EXPECT_TRUE(Game->Cinematics().Reports().empty());

    const auto next = Report("cine_Fixture");
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(next->Result, StatusCode::SUCCESS) << "the script held for one call";
}

TEST_F(FakeCinematicTest, AnUnansweredReportFailsWithoutAReply)
{
    // This switch is turned off by hand further down, whereas a scripted status ends after one
    // call.
    Game->Cinematics().SetUnanswered(true);
    EXPECT_FALSE(Report("cine_Fixture").has_value());
    EXPECT_EQ(Failures, 1);
    EXPECT_FALSE(Game->Cinematics().Completed("cine_Fixture"));
    Game->Cinematics().SetUnanswered(false);
    ASSERT_TRUE(Report("cine_Fixture").has_value());
    EXPECT_TRUE(Game->Cinematics().Completed("cine_Fixture"));
}

} // namespace
} // namespace Ruvadi::Plugin::FakeGame
