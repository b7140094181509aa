/*
 * Checks the context a cutscene carries while it plays: whether the player had completed the
 * cinematic before, and which dialogue options were picked. Options are recorded first and then
 * sent together in one request. Whether the request succeeds, fails or is never made, a given
 * callback must run exactly once, since whoever waits for the report would otherwise hang or go on
 * twice. Inventory, dialogue templates and game client are reached through singletons, which the
 * fixture swaps for test doubles. The last test covers the context that carries a heroic choice
 * template.
 */
#include "cinematics/api/CutsceneInstanceContext.h"

#include "cinematics/HeroicChoiceCutsceneContext.h"
#include "cinematics/tests/PlayingTestKit.h"
#include "core/LogGroup.h"
#include "core/tests/LogCapture.h"

#include <gtest/gtest.h>

namespace Ruvadi::Cinematics
{
namespace
{

using Testing::ScriptedCineRpc;

// The doubles are declared before the slots that install them. Members are destroyed in reverse
// order, so the slots are restored while the fixture still holds its doubles.
class CutsceneInstanceContextTest : public testing::Test
{
protected:
    std::shared_ptr<Testing::CompletedCinematics> m_inventory = std::make_shared<Testing::CompletedCinematics>();
    std::shared_ptr<ScriptedCineRpc> m_rpc = std::make_shared<ScriptedCineRpc>();
    Core::Singleton<State::IInventoryManager>::Restore m_inventorySlot =
        Core::Singleton<State::IInventoryManager>::Temp(m_inventory);
    // Just cine_Choice has a branching dialogue here, so a report for another id, such as
    // cine_Other, has nothing to validate and sends no request.
    Core::Singleton<State::IGmtManager>::Restore m_templatesSlot =
        Core::Singleton<State::IGmtManager>::Temp(Testing::BranchingDialogues({"cine_Choice"}));
    Core::Singleton<Platform::Network::IGameRpc>::Restore m_rpcSlot =
        Core::Singleton<Platform::Network::IGameRpc>::Temp(m_rpc);
    Core::Testing::LogCapture m_log;
    int m_callbacks = 0;

    // The returned function captures the fixture, so it must not be called after the test has
    // ended. Tests that loop over cases reset m_callbacks for each case.
    std::function<void()> Count()
    {
        return [this]
        {
            ++m_callbacks;
        };
    }
};

TEST_F(CutsceneInstanceContextTest, KnowsWhetherThePlayerCompletedTheCinematicBefore)
{
    m_inventory->Add("cine_Seen");
    CutsceneInstanceContext context;
    EXPECT_FALSE(context.CinematicComplete);
    EXPECT_FALSE(context.ChoicesWereSelected());
    context.SetCinematicComplete("cine_Seen");
    EXPECT_TRUE(context.CinematicComplete);
    // The flag is worked out anew by each call: it goes from true back to false for a cinematic
    // that is not in the inventory.
    context.SetCinematicComplete("cine_New");
    EXPECT_FALSE(context.CinematicComplete);

    // With no inventory to ask, the answer is "not completed", even for cine_Seen, which
    // m_inventory still lists.
    const auto noInventory = Core::Singleton<State::IInventoryManager>::Temp(nullptr);
    context.SetCinematicComplete("cine_Seen");
    EXPECT_FALSE(context.CinematicComplete);
}

TEST_F(CutsceneInstanceContextTest, TwoOptionsTravelInOneRequestInTheOrderPicked)
{
    CutsceneInstanceContext context;
    // decision_b is recorded before decision_a, so a request sorted by id would fail the checks
    // below.
    context.RecordDialogueOptionReached("decision_b", "option_2");
    context.RecordDialogueOptionReached("decision_a", "option_1");
    ASSERT_TRUE(context.ChoicesWereSelected());
    context.SendDialogueOptionsReached("cine_Choice", Count());

    ASSERT_EQ(m_rpc->Sent.size(), 1u);
    EXPECT_EQ(m_rpc->Sent[0].CineId, "cine_Choice");
    ASSERT_EQ(m_rpc->Sent[0].ChoicesSelected.size(), 2u);
    EXPECT_EQ(m_rpc->Sent[0].ChoicesSelected[0].DecisionId, "decision_b");
    EXPECT_EQ(m_rpc->Sent[0].ChoicesSelected[0].OptionId, "option_2");
    EXPECT_EQ(m_rpc->Sent[0].ChoicesSelected[1].DecisionId, "decision_a");
    EXPECT_EQ(m_callbacks, 1);
    EXPECT_TRUE(m_log.Containing("cutscene.context").empty());
    // The list is kept after the report.
    EXPECT_EQ(context.ChoicesSelected().size(), 2u);
}

TEST_F(CutsceneInstanceContextTest, NothingToReportCallsBackAtOnceAndSendsNothing)
{
    // Three ways to have nothing to send. Record decides whether an option is picked first, so the
    // last two rows show that a picked option alone does not cause a request.
    const struct
    {
        const char* Name;
        bool Record;
        const char* CineId;
    } cases[] = {
        {"no options", false, "cine_Choice"},
        {"empty id", true, ""},
        {"no branching dialogue", true, "cine_Other"},
    };
    for (const auto& c : cases)
    {
        m_callbacks = 0;
        CutsceneInstanceContext context;
        if (c.Record)
            context.RecordDialogueOptionReached("d", "o");
        context.SendDialogueOptionsReached(c.CineId, Count());
        EXPECT_EQ(m_callbacks, 1) << c.Name;
        EXPECT_TRUE(m_rpc->Sent.empty()) << c.Name;
    }
    // Without a callback nothing breaks either.
    CutsceneInstanceContext context;
    // Calling an empty std::function throws std::bad_function_call, so the context has to test the
    // callback before it calls it.
    context.SendDialogueOptionsReached("cine_Choice", {});
}

TEST_F(CutsceneInstanceContextTest, ARefusalAFailureAndAnUnsentRequestAreLoggedAndCallBackOnce)
{
    // Status counts for the "refused" row, where a reply arrives. In the other two no reply comes,
    // so the SUCCESS there must not hide the failure.
    const struct
    {
        const char* Name;
        ScriptedCineRpc::Answer Answer;
        Protos::StatusCode Status;
        const char* Logged;
    } cases[] = {
        {"refused", ScriptedCineRpc::Answer::Reply, Protos::StatusCode::FAILED_NO_ERR,
         "Server could not validate selected options for cinematic: cine_Choice"},
        {"transport failure", ScriptedCineRpc::Answer::Failure, Protos::StatusCode::SUCCESS,
         "CineCompleteRequest failed to return a response. Reason: server down"},
        {"not sent", ScriptedCineRpc::Answer::RefuseToSend, Protos::StatusCode::SUCCESS,
         "CineCompleteRequest failed to return a response. Reason: no row for the request"},
    };
    for (const auto& c : cases)
    {
        m_callbacks = 0;
        // The capture is shared by the rows, and each expects its line exactly once, so lines of
        // the row before have to go.
        m_log.Lines.clear();
        m_rpc->Next = c.Answer;
        m_rpc->ReplyStatus = c.Status;
        CutsceneInstanceContext context;
        context.RecordDialogueOptionReached("d", "o");
        context.SendDialogueOptionsReached("cine_Choice", Count());
        EXPECT_EQ(m_callbacks, 1) << c.Name;
        EXPECT_EQ(m_log.Containing(c.Logged).size(), 1u) << c.Name;
    }
}

TEST_F(CutsceneInstanceContextTest, WithoutAGameClientTheReportFailsAndStillCallsBack)
{
    // A missing client is handled like a failed request: the same message is logged and the
    // callback runs, with no client there to answer.
    const auto noClient = Core::Singleton<Platform::Network::IGameRpc>::Temp(nullptr);
    CutsceneInstanceContext context;
    context.RecordDialogueOptionReached("d", "o");
    context.SendDialogueOptionsReached("cine_Choice", Count());
    EXPECT_EQ(m_callbacks, 1);
    EXPECT_EQ(m_log.Containing("CineCompleteRequest failed").size(), 1u);
}

TEST(HeroicChoiceCutsceneContext, CarriesItsTemplate)
{
    auto proto = std::make_shared<Gmt::HeroicChoiceProto>();
    HeroicChoiceCutsceneContext context(proto);
    // The context hands out the very template it was given, not a copy. A null template is
    // accepted and handed back as null.
    EXPECT_EQ(context.HeroicChoiceProto(), proto.get());
    EXPECT_FALSE(context.CinematicComplete);
    EXPECT_EQ(HeroicChoiceCutsceneContext(nullptr).HeroicChoiceProto(), nullptr);
}

} // namespace
} // namespace Ruvadi::Cinematics
