// The road's observer hears how the report of the options reached went: the server's status, a failed call, a
// request that could not go out.

#include "cinematics/CutscenePlayer.h"
#include "cinematics/api/CutsceneInstanceContext.h"
#include "cinematics/tests/PlayingTestKit.h"
#include "core/Singleton.h"
#include "core/tests/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Cinematics
{
namespace
{

using Testing::ScriptedCineRpc;

// Flattens each completed report into one line, so a test can compare whole reports as strings.
// The segment and action callbacks play no part here and stay empty.
class ReportRecorder final : public ICutscenePlayerObserver
{
public:
    void OnSegmentStart(const CutscenePlayer&, int, float) override {}
    void OnActionState(const CutscenePlayer&, const AbstractActorInstance&, const AbstractActionInstance&, ActionState,
                       float) override
    {
    }
    void OnCineComplete(std::string_view cineId, const std::vector<ChoiceSelected>& choices,
                        std::string_view status) override
    {
        // Copies the views into an owned string, since the line is read after the callback has
        // returned. One choice gives "cine_Choice Decide.Crucial -> SUCCESS"; no choices would
        // leave just the id and the status.
        std::string line(cineId);
        for (const auto& choice : choices)
        {
            line += ' ';
            line += choice.DecisionId;
            line += '.';
            line += choice.OptionId;
        }
        line += " -> ";
        line += status;
        Reports.push_back(line);
    }
    std::vector<std::string> Reports;
};

// One outcome of sending: how the scripted call behaves, the status a reply carries, and the line
// the observer should hear. Name becomes the test's suffix.
struct ReportCase
{
    const char* Name;
    ScriptedCineRpc::Answer Answer;
    Protos::StatusCode Status;
    const char* Heard;
};

class CineReportObserver : public testing::TestWithParam<ReportCase>
{
protected:
    void SetUp() override { CutscenePlayer::SetObserver(&m_recorder); }
    // The observer is a plain pointer shared by all players, so it is cleared before m_recorder is
    // destroyed with the fixture.
    void TearDown() override { CutscenePlayer::SetObserver(nullptr); }

    Core::Testing::LogCapture m_log;
    std::shared_ptr<ScriptedCineRpc> m_rpc = std::make_shared<ScriptedCineRpc>();
    // Both slots are held as members, so the temporary services last for the whole test.
    Core::Singleton<State::IGmtManager>::Restore m_templatesSlot =
        Core::Singleton<State::IGmtManager>::Temp(Testing::BranchingDialogues({"cine_Choice"}));
    Core::Singleton<Platform::Network::IGameRpc>::Restore m_rpcSlot =
        Core::Singleton<Platform::Network::IGameRpc>::Temp(m_rpc);
    ReportRecorder m_recorder;
};

TEST_P(CineReportObserver, HearsHowTheReportWent)
{
    // The script must be set before the send below, which uses it.
    m_rpc->Next = GetParam().Answer;
    m_rpc->ReplyStatus = GetParam().Status;
    CutsceneInstanceContext context;
    // Without a recorded option there would be nothing to report, as the last test shows.
    context.RecordDialogueOptionReached("Decide", "Crucial");
    int finished = 0;
    context.SendDialogueOptionsReached("cine_Choice", [&finished] { ++finished; });
    // The completion callback must run exactly once for every outcome, also when the call fails or
    // never goes out. It is checked straight after the send, so the scripted answer has to arrive
    // within it.
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(m_recorder.Reports, std::vector<std::string>{GetParam().Heard});
}

// CallFailed and NotSent also carry SUCCESS, which proves that the observer hears the transport's
// outcome there and not the scripted status.
INSTANTIATE_TEST_SUITE_P(
    Cases, CineReportObserver,
    testing::Values(ReportCase{"Success", ScriptedCineRpc::Answer::Reply, Protos::StatusCode::SUCCESS,
                               "cine_Choice Decide.Crucial -> SUCCESS"},
                    ReportCase{"Refused", ScriptedCineRpc::Answer::Reply, Protos::StatusCode::ERR,
                               "cine_Choice Decide.Crucial -> ERR"},
                    ReportCase{"CallFailed", ScriptedCineRpc::Answer::Failure, Protos::StatusCode::SUCCESS,
                               "cine_Choice Decide.Crucial -> FAILED"},
                    ReportCase{"NotSent", ScriptedCineRpc::Answer::RefuseToSend, Protos::StatusCode::SUCCESS,
                               "cine_Choice Decide.Crucial -> NOT_SENT"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(CineReportObserverQuiet, NothingToReportIsNotHeard)
{
    ReportRecorder recorder;
    CutscenePlayer::SetObserver(&recorder);
    CutsceneInstanceContext context;
    // No option was recorded, so the observer must stay silent; no completion callback is given
    // either.
    context.SendDialogueOptionsReached("cine_Choice", {});
    // Cleared before the local recorder goes out of scope, or the shared pointer to it would
    // dangle into later tests.
    CutscenePlayer::SetObserver(nullptr);
    EXPECT_TRUE(recorder.Reports.empty());
}

} // namespace
} // namespace Ruvadi::Cinematics
