/*
 * Drives ClientConfigManager frame by frame against a scripted service and checks what it
 * publishes, when it asks again, when it stops for good and which host it keeps. Sender() takes
 * the place of the web request: it logs each query with its frame and hands out the next Reply as
 * a ScriptedRequest, which watches the fixture's Frame to know when it has ended. Run() advances
 * Frame and calls Startup(), so timing is counted in frames and nothing waits in real time.
 * Messages come back through the static CCSMessage channel, which outlives a single test. The host
 * and status parsers are checked on their own at the end.
 */
#include "boot/ClientConfigManager.h"

#include "boot/CCSMessage.h"
#include "boot/ClientConfigEndpoint.h"
#include "boot/tests/BootTestServices.h"
#include "core/BuildConstants.h"
#include "core/ChList.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Boot
{
namespace
{

using Result = IClientConfigRequest::Result;
using ServerStatus = IClientConfigService::ServerStatus;

// Every frame passes this much time, as the system manager would (exact in binary, so 120 frames make 60 s).
constexpr float kFrameSeconds = 0.5f;
// Accepted by IsServerHost (see the host table below), so a row that uses it never stops because
// of its host.
constexpr const char* kHost = "127.0.0.1:4443";
// Published when the third failure to connect is counted, not at the first or second: the row with
// two failures and then ACTIVE expects no message.
constexpr const char* kConnectionError = "Server Connection Error. Restart Client.";
// Published when an answer arrived but cannot be used: it could not be processed, is not a JSON
// object of text members, or says ACTIVE without a valid host.
constexpr const char* kUnknownError = "Unknown Server Error. Restart Client.";

// One answer of the scripted service.
struct Reply
{
    // Success says only that a body arrived; the manager may still refuse that body, as it does
    // with HTML.
    Result Ended = Result::Success;
    std::string Body;
};

// Pastes the three texts into the JSON unescaped, so they must hold no quotes, backslashes or
// control characters. The status is written as a JSON string even when it is a number, because a
// bare number makes the manager refuse the whole answer.
Reply Answer(const std::string& status, const std::string& url = kHost, const std::string& message = "")
{
    return Reply{Result::Success,
                 R"({"serverURL":")" + url + R"(","serverStatus":")" + status + R"(","message":")" + message + "\"}"};
}
Reply Failure(Result result)
{
    return Reply{result, {}};
}

// A request that ends one frame after it was sent.
class ScriptedRequest final : public IClientConfigRequest
{
public:
    // Holds a reference to the fixture's frame counter and a copy of its value at sending time, so
    // a request must not outlive the fixture.
    ScriptedRequest(Reply reply, const int& frame) : m_reply(std::move(reply)), m_frame(frame), m_sentFrame(frame) {}
    // The comparison is strict: a request sent in frame 121 is InProgress throughout frame 121 and
    // has ended from frame 122 on. An answer can therefore never be read in the frame that asked
    // for it.
    Result GetResult() const override { return m_frame > m_sentFrame ? m_reply.Ended : Result::InProgress; }
    const std::string& Text() const override { return m_reply.Body; }

private:
    Reply m_reply;
    const int& m_frame;
    int m_sentFrame;
};

// Holds the script, the records of what the manager did, and the substitutes for the services it
// looks up. Each test creates its own manager from Sender(), whose function captures this fixture.
class ClientConfigManagerTest : public testing::Test
{
protected:
    ClientConfigManagerTest()
    {
        // A new subscriber is handed the latest message at once, so one left over from an earlier
        // test would land in Messages and spoil the counts.
        Core::StaticCh<CCSMessage>::Clear();
        m_subscription =
            Core::StaticCh<CCSMessage>::Subscribe([this](const CCSMessage& message) { Messages.push_back(message); });
    }
    // Keeps this test's last message from reaching whoever subscribes next.
    ~ClientConfigManagerTest() override { Core::StaticCh<CCSMessage>::Clear(); }

    // Returns a function that refers to this fixture, so tests can fill or replace Replies after
    // making the manager and still read Queries and SentFrames later.
    ClientConfigSender Sender()
    {
        return [this](const ClientConfigQuery& query) -> std::unique_ptr<IClientConfigRequest>
        {
            // Recorded before the script is checked, so an attempt that yields no request still
            // counts as sent.
            Queries.push_back(query);
            SentFrames.push_back(Frame);
            // An exhausted script means "no request could be made", which the manager treats as a
            // failure to connect.
            if (Replies.empty())
                return nullptr;
            auto request = std::make_unique<ScriptedRequest>(Replies.front(), Frame);
            Replies.pop_front();
            return request;
        };
    }

    // Runs the step the way the system manager does (0 s first, then the frame time) until it is done or the
    // frames run out; the frame it was done in, if it was.
    std::optional<int> Run(ClientConfigManager& manager, int frames)
    {
        // Frame is a member and is not reset here: a later call goes on where the last one
        // stopped. When the step is done the return comes before the increment, so Frame stays at
        // the done frame; when the frames run out, Frame equals the limit.
        for (; Frame < frames; ++Frame)
            if (manager.Startup(Frame == 0 ? 0.0f : kFrameSeconds) == Core::RepeatCall::Done)
                return Frame;
        return std::nullopt;
    }

    // Shared clock of the fixture and its requests; it moves only in Run() or where a test
    // increments it by hand.
    int Frame = 0;
    std::deque<Reply> Replies;
    std::vector<ClientConfigQuery> Queries;
    std::vector<int> SentFrames;
    std::vector<CCSMessage> Messages;
    // Declared after Messages, which its callback fills, so it is destroyed before that vector.
    Core::ChList m_subscription;
    Testing::RecordingSystemManager m_systems;
    // Declared after m_systems so that the previous system manager is back in place before the
    // recording one is destroyed.
    Core::Singleton<Core::ISystemManager>::Restore m_systemsSwap =
        Core::Singleton<Core::ISystemManager>::Temp(m_systems);
    Core::Singleton<IClientConfigEndpoint>::Restore m_endpoint =
        Core::Singleton<IClientConfigEndpoint>::Temp(std::make_shared<ClientConfigEndpoint>("https://ccs.test/ccs"));
};

// One scripted conversation and its full expected outcome. Example, two failures then ACTIVE:
// requests go out in frames 0, 121 and 242, their ends are read in 1, 122 and 243, so DoneFrame is
// 243. Failures are counted across other answers: with failure, OFFLINE, failure, failure the
// count goes 1, 1, 2, 3, and the query stops after the fourth request.
struct QueryCase
{
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* Name;
    // May hold more answers than are used: an ACTIVE after the answer that should stop the query
    // would give a DoneFrame and an extra SentFrames entry if the manager asked once more.
    std::vector<Reply> Replies;
    std::vector<std::pair<std::string, ServerStatus>> Messages; // published, in order
    std::vector<int> SentFrames;                                // the frames the requests went out in
    // Empty when the query never succeeds within the frames the test runs.
    std::optional<int> DoneFrame;
    std::string ServerUrl;      // stored at the end: the last answer's host (a failure to connect keeps it)
    std::string StopCause = {}; // the last message's: why the query stopped for good (none while it goes on)
};

// A request sent in frame f is read in frame f + 1; a retry goes out 120 frames (60 s) after that.
const QueryCase kQueryCases[] = {
    {"ActiveAtOnce", {Answer("ACTIVE")}, {}, {0}, 1, kHost},
    {"StatusNumberOneIsActive", {Answer("1")}, {}, {0}, 1, kHost},
    {"IPv6HostWithPort", {Answer("ACTIVE", "[::1]:8443")}, {}, {0}, 1, "[::1]:8443"},
    {"LowerCaseActiveIsNotSet",
     {Answer("active", kHost, "Try later"), Answer("ACTIVE")},
     {{"Try later", ServerStatus::NOT_SET}},
     {0, 121},
     122,
     kHost},
    {"EmptyStatusIsNotSet", {Answer(""), Answer("ACTIVE")}, {{"", ServerStatus::NOT_SET}}, {0, 121}, 122, kHost},
    {"ThreeConnectionFailuresThenRestart",
     {Failure(Result::ConnectionError), Failure(Result::ConnectionError), Failure(Result::ConnectionError),
      Answer("ACTIVE")},
     {{kConnectionError, ServerStatus::NOT_SET}},
     {0, 121, 242},
     std::nullopt,
     "",
     "it could not be reached in 3 attempts"},
    {"ProtocolErrorsCountAsConnectionErrors",
     {Failure(Result::ProtocolError), Failure(Result::ConnectionError), Failure(Result::ProtocolError)},
     {{kConnectionError, ServerStatus::NOT_SET}},
     {0, 121, 242},
     std::nullopt,
     "",
     "it could not be reached in 3 attempts"},
    {"TwoFailuresThenActive",
     {Failure(Result::ConnectionError), Failure(Result::ProtocolError), Answer("ACTIVE")},
     {},
     {0, 121, 242},
     243,
     kHost},
    {"OfflineRetriedWithoutEndAndNotCounted",
     {Answer("OFFLINE", kHost, "Down"), Answer("OFFLINE", kHost, "Down"), Answer("OFFLINE", kHost, "Down"),
      Answer("OFFLINE", kHost, "Down"), Answer("ACTIVE")},
     {{"Down", ServerStatus::OFFLINE},
      {"Down", ServerStatus::OFFLINE},
      {"Down", ServerStatus::OFFLINE},
      {"Down", ServerStatus::OFFLINE}},
     {0, 121, 242, 363, 484},
     485,
     kHost},
    {"NumberNamingNoStatusIsRetriedNotOpen",
     {Answer("7", kHost, "Huh"), Answer("-1", kHost, "Huh"), Answer("ACTIVE")},
     {{"Huh", ServerStatus::NOT_SET}, {"Huh", ServerStatus::NOT_SET}},
     {0, 121, 242},
     243,
     kHost},
    {"ConnectionFailuresAfterOfflineStillCounted",
     {Answer("OFFLINE", kHost, "Down"), Answer("2", kHost, "Down"), Failure(Result::ConnectionError),
      Failure(Result::ConnectionError), Failure(Result::ConnectionError)},
     {{"Down", ServerStatus::OFFLINE}, {"Down", ServerStatus::OFFLINE}, {kConnectionError, ServerStatus::NOT_SET}},
     {0, 121, 242, 363, 484},
     std::nullopt,
     kHost,
     "it could not be reached in 3 attempts"},
    {"OfflineBetweenFailuresLeavesTheCount",
     {Failure(Result::ConnectionError), Answer("OFFLINE", kHost, "Down"), Failure(Result::ConnectionError),
      Failure(Result::ConnectionError)},
     {{"Down", ServerStatus::OFFLINE}, {kConnectionError, ServerStatus::NOT_SET}},
     {0, 121, 242, 363},
     std::nullopt,
     kHost,
     "it could not be reached in 3 attempts"},
    {"UpgradeClientStopsEverything",
     {Answer("UPGRADE_CLIENT", kHost, "Update"), Answer("ACTIVE")},
     {{"Update", ServerStatus::UPGRADE_CLIENT}},
     {0},
     std::nullopt,
     kHost,
     "it asks for a client upgrade"},
    {"DataProcessingErrorWaitsForRestart",
     {Failure(Result::DataProcessingError), Answer("ACTIVE")},
     {{kUnknownError, ServerStatus::NOT_SET}},
     {0},
     std::nullopt,
     "",
     "its answer could not be read"},
    {"BodyThatIsNotJson",
     {Reply{Result::Success, "<html>Bad gateway</html>"}, Answer("ACTIVE")},
     {{kUnknownError, ServerStatus::NOT_SET}},
     {0},
     std::nullopt,
     "",
     "its answer is not a JSON object of text members (24 bytes)"},
    {"JsonCutShort",
     {Reply{Result::Success, R"({"serverURL": )"}},
     {{kUnknownError, ServerStatus::NOT_SET}},
     {0},
     std::nullopt,
     "",
     "its answer is not a JSON object of text members (14 bytes)"},
    {"JsonThatIsNotAnObject",
     {Reply{Result::Success, R"(["ACTIVE"])"}},
     {{kUnknownError, ServerStatus::NOT_SET}},
     {0},
     std::nullopt,
     "",
     "its answer is not a JSON object of text members (10 bytes)"},
    {"MemberOfAnotherType",
     {Reply{Result::Success, R"({"serverURL":"h","serverStatus":1})"}},
     {{kUnknownError, ServerStatus::NOT_SET}},
     {0},
     std::nullopt,
     "",
     "its answer is not a JSON object of text members (34 bytes)"},
    {"NullMembersReadAsEmpty",
     {Reply{Result::Success, R"({"serverURL":null,"serverStatus":null})"}, Answer("1")},
     {{"", ServerStatus::NOT_SET}},
     {0, 121},
     122,
     kHost},
    {"ActiveWithEmptyServerUrl",
     {Answer("ACTIVE", "")},
     {{kUnknownError, ServerStatus::NOT_SET}},
     {0},
     std::nullopt,
     "",
     "its answer names no server host"},
    {"ActiveWithSchemeAndPath",
     {Answer("ACTIVE", "https://evil.example/x")},
     {{kUnknownError, ServerStatus::NOT_SET}},
     {0},
     std::nullopt,
     "",
     "its answer names no server host"},
    {"ActiveWithMissingServerUrl",
     {Reply{Result::Success, R"({"serverStatus":"ACTIVE"})"}},
     {{kUnknownError, ServerStatus::NOT_SET}},
     {0},
     std::nullopt,
     "",
     "its answer names no server host"},
    {"OfflineWithBadServerUrlKeepsItsRule",
     {Answer("OFFLINE", "not a host", "Down"), Answer("ACTIVE")},
     {{"Down", ServerStatus::OFFLINE}},
     {0, 121},
     122,
     kHost},
};

// The fixture is already a testing::Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class ClientConfigQueryTable : public ClientConfigManagerTest, public testing::WithParamInterface<QueryCase>
{
};

// Plays one row to its end and compares every visible effect: frames, messages in order, the cause
// of stopping, the stored host and the final state.
TEST_P(ClientConfigQueryTable, PublishesRetriesAndStopsAsTheAnswersSay)
{
    const QueryCase& row = GetParam();
    // Copied because the sender pops the replies as it uses them, while the row is shared and
    // const.
    Replies.assign(row.Replies.begin(), row.Replies.end());
    ClientConfigManager manager(Sender());

    // Long enough for three more intervals after the last scripted answer.
    const std::optional<int> done = Run(manager, 1000);

    EXPECT_EQ(done, row.DoneFrame);
    EXPECT_EQ(SentFrames, row.SentFrames);
    std::vector<std::pair<std::string, ServerStatus>> messages;
    for (const auto& message : Messages)
        messages.emplace_back(message.Message, message.ServerStatus);
    EXPECT_EQ(messages, row.Messages);
    // Only the last message is compared; a row whose query goes on or succeeds expects no cause
    // there, even if it published OFFLINE messages.
    EXPECT_EQ(Messages.empty() ? std::string() : Messages.back().StopCause, row.StopCause);
    EXPECT_EQ(manager.GetServerUrl(), row.ServerUrl);
    // The status is ACTIVE exactly when the step finished, so a refused ACTIVE answer (one without
    // a valid host) must not leave ACTIVE behind.
    EXPECT_EQ(manager.GetServerStatus() == ServerStatus::ACTIVE, row.DoneFrame.has_value());
    // A query that is not done is either waiting for its next try or stopped until the client
    // restarts, never both and never neither.
    EXPECT_EQ(manager.IsWaitingForClientRestart(), !row.DoneFrame && !manager.IsWaitingForRetry());
}

INSTANTIATE_TEST_SUITE_P(Answers, ClientConfigQueryTable, testing::ValuesIn(kQueryCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ClientConfigManagerTest, SendsTheQueryToTheEndpointTheAppSet)
{
    Replies = {Answer("ACTIVE")};
    ClientConfigManager manager(Sender());
    // Tests whether the optional holds a frame, not whether the frame number is nonzero.
    ASSERT_TRUE(Run(manager, 5));

    ASSERT_EQ(Queries.size(), 1u);
    EXPECT_EQ(Queries[0].Url, "https://ccs.test/ccs");
    // Compared as exact text, so a change in member order, spacing or client version shows up
    // here.
    EXPECT_EQ(Queries[0].Body, R"({"clientOs":"android","clientVersion":"0.12.0"})");
    EXPECT_EQ(Queries[0].Headers, (std::vector<std::pair<std::string, std::string>>{
                                      {"Content-Type", "application/json"}, {"charset", "utf-8"}}));
    // The HTTPS tests rely on this limit: they move the clock 11 s a frame to get past it.
    EXPECT_EQ(Queries[0].TimeoutSeconds, 10);
}

TEST_F(ClientConfigManagerTest, WithoutAnEndpointAsksTheBuildsAddress)
{
    // Ends the fixture's substitution early, before the manager is made, so the query has to fall
    // back to the build's address.
    m_endpoint.Dispose();
    Replies = {Answer("ACTIVE")};
    ClientConfigManager manager(Sender());
    (void)Run(manager, 5);

    ASSERT_EQ(Queries.size(), 1u);
    EXPECT_EQ(Queries[0].Url, Core::BuildConstants::ServerURL());
}

// A null request is a failure known in the very frame of the attempt, so there is no frame of
// waiting for an answer: attempts are 120 frames apart (0, 120, 240) and not 121. The third one
// stops the query with a single message.
TEST_F(ClientConfigManagerTest, ASenderThatMakesNoRequestCountsAsAConnectionFailure)
{
    ClientConfigManager manager(Sender()); // no replies: the sender makes none
    EXPECT_FALSE(Run(manager, 1000));

    EXPECT_EQ(SentFrames, (std::vector<int>{0, 120, 240}));
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Message, kConnectionError);
}

TEST_F(ClientConfigManagerTest, BeforeShutdownResetsSoTheRestartedSystemAsksAgain)
{
    Replies = {Answer("UPGRADE_CLIENT", kHost, "Update"), Answer("ACTIVE", "10.0.0.7:9000")};
    ClientConfigManager manager(Sender());
    // The answer is read in frame 1; the frames up to 300 show that a stopped query stays stopped,
    // as the query count at the end of the test confirms.
    EXPECT_FALSE(Run(manager, 300));
    ASSERT_TRUE(manager.IsWaitingForClientRestart());

    // Must clear the host, the status and the stop, or the same manager could not ask again when
    // the system is started once more.
    manager.BeforeShutdown();
    EXPECT_EQ(manager.GetServerUrl(), "");
    EXPECT_EQ(manager.GetServerStatus(), ServerStatus::NOT_SET);
    EXPECT_FALSE(manager.IsWaitingForClientRestart());

    // Sends the second query in frame 300, where Run() left the counter.
    EXPECT_EQ(manager.Startup(0.0f), Core::RepeatCall::Again);
    // Without this step the scripted request would still be InProgress at the next call, and
    // Startup would return Again.
    ++Frame;
    EXPECT_EQ(manager.Startup(kFrameSeconds), Core::RepeatCall::Done);
    EXPECT_EQ(manager.GetServerUrl(), "10.0.0.7:9000");
    // One query before the reset and one after it; none in the idle frames between.
    EXPECT_EQ(Queries.size(), 2u);
}

TEST_F(ClientConfigManagerTest, ALateSubscriberGetsTheLatestMessage)
{
    // The answers are read in frames 1 and 122. The next try would go out in frame 242, after the
    // 200 frames of this run, so no connection failure follows.
    Replies = {Answer("OFFLINE", kHost, "first"), Answer("OFFLINE", kHost, "second")};
    ClientConfigManager manager(Sender());
    (void)Run(manager, 200);

    std::vector<std::string> late;
    // The callback runs inside Subscribe itself, so late must exist before this line. It receives
    // the newest message alone, not the history.
    const Core::ChList subscription =
        Core::StaticCh<CCSMessage>::Subscribe([&](const CCSMessage& message) { late.push_back(message.Message); });
    EXPECT_EQ(late, std::vector<std::string>{"second"});
}

struct HostCase
{
    const char* Text;
    bool IsHost;
};

// Needs no fixture, since IsServerHost is a static function of its text.
class ServerHostTable : public testing::TestWithParam<HostCase>
{
};

TEST_P(ServerHostTable, AcceptsOnlyAHostWithAnOptionalPort)
{
    // The text is streamed because the tests are named by index, which alone would not tell which
    // host failed.
    EXPECT_EQ(ClientConfigManager::IsServerHost(GetParam().Text), GetParam().IsHost) << GetParam().Text;
}

// A port must be a decimal number from 1 to 65535: 65535 passes, while 0, 65536, -1 and an empty
// port fail. An IPv6 address must stand in closed brackets, and scheme, path, query, user part,
// blanks and bytes outside ASCII are refused. Indexes serve as names because the texts hold
// characters that a test name may not contain.
INSTANTIATE_TEST_SUITE_P(
    Texts, ServerHostTable,
    testing::Values(HostCase{"game.example.com", true}, HostCase{"127.0.0.1:4443", true},
                    HostCase{"my-server.test:65535", true}, HostCase{"localhost", true}, HostCase{"[::1]", true},
                    HostCase{"[2001:db8::7]:443", true}, HostCase{"[::ffff:10.0.0.1]:80", true}, HostCase{"", false},
                    HostCase{":443", false}, HostCase{"host:", false}, HostCase{"host:0", false},
                    HostCase{"host:65536", false}, HostCase{"host:-1", false}, HostCase{"host:80:81", false},
                    HostCase{"host:8o", false}, HostCase{"https://host", false}, HostCase{"host/plfe", false},
                    HostCase{"host?x=1", false}, HostCase{"user@host", false}, HostCase{"a b", false},
                    HostCase{"h\xc3\xa9te", false}, HostCase{"[::1", false}, HostCase{"[]", false},
                    HostCase{"[::1]x", false}, HostCase{"[::1]:", false}, HostCase{"[g::1]", false},
                    HostCase{"host\n", false}),
    [](const auto& info) { return std::to_string(info.index); });

// Names must match exactly, in case and without blanks. Numbers must be whole and name a known
// status: 1 and 3 do, while 4, 7, -1 and "1.0" give NOT_SET, as does 99999999999, which does not
// fit in 32 bits.
TEST(ClientConfigStatusText, IsANameOrADecimalNumber)
{
    const std::vector<std::pair<std::string, ServerStatus>> cases = {
        {"ACTIVE", ServerStatus::ACTIVE},
        {"OFFLINE", ServerStatus::OFFLINE},
        {"UPGRADE_CLIENT", ServerStatus::UPGRADE_CLIENT},
        {"NOT_SET", ServerStatus::NOT_SET},
        {"1", ServerStatus::ACTIVE},
        {"3", ServerStatus::UPGRADE_CLIENT},
        {"active", ServerStatus::NOT_SET},
        {"Active", ServerStatus::NOT_SET},
        {" ACTIVE", ServerStatus::NOT_SET},
        {"1.0", ServerStatus::NOT_SET},
        {"99999999999", ServerStatus::NOT_SET},
        {"4", ServerStatus::NOT_SET},
        {"7", ServerStatus::NOT_SET},
        {"-1", ServerStatus::NOT_SET},
        {"", ServerStatus::NOT_SET},
    };
    // The quotes make an empty text or a leading blank visible in a failure report.
    for (const auto& [text, status] : cases)
        EXPECT_EQ(ClientConfigManager::ParseServerStatus(text), status) << '"' << text << '"';
}

} // namespace
} // namespace Ruvadi::Boot
