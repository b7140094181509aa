/*
 * Drives the CRM client against a scripted server and checks both layers of its protocol: the
 * outer proxy envelope, which carries an action, a status and a payload, and the inner message
 * inside that payload. A test sets the next reply, starts a call, runs frames through Finish until
 * the future completes, then reads the outcome or the envelope the server received. The reply
 * stays in force until it is replaced.
 */
#include "login/services/QuorrinService.h"

#include "login/tests/ProxyServiceFixture.h"
#include "protocol/platform/CrmClientActions.msg.h"
#include "protocol/platform/CrmRpcClient.msg.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Corvane::Platform::QuorrinClientApis
{
namespace
{

namespace Protos = Internal::Protos;
using Envelope = Protos::CrmProxyResponseProto;
using EnvelopeStatus = Envelope::Types::Status;
using Method = Protos::CrmClientActionMethod;

constexpr std::int32_t kCrmAction = 680000;

class QuorrinServiceTest : public Auth::Testing::ProxyServiceFixture
{
protected:
    void SetUp() override
    {
        // The order matters: the base fixture prepares the plug-in, StartServer starts it and sets
        // m_rpc, and only then can m_rpc be dereferenced for the service. The last step leaves an
        // OK envelope without payload as the default reply, so a test that looks only at the
        // request needs no script.
        ProxyServiceFixture::SetUp();
        StartServer(kCrmAction);
        m_quorrin = std::make_unique<QuorrinService>(*m_rpc);
        Reply(EnvelopeStatus::OK, {});
    }

    void Reply(EnvelopeStatus status, std::string payload, std::string errorMessage = {})
    {
        ReplyEnvelope<Envelope>(status, std::move(payload), std::move(errorMessage));
    }

    std::unique_ptr<QuorrinService> m_quorrin;
};

TEST_F(QuorrinServiceTest, EachOperationSendsItsRequestUnderItsMethodWithTheDefaultTimes)
{
    struct Row
    {
        const char* Name;
        std::function<void()> Call;
        // Compared with the envelope's action, while Inner holds the expected payload bytes.
        Method Expected;
        std::string Inner;
    };
    Protos::DeleteAccountRequest deletion;
    deletion.LanguageShortCode = "th";
    deletion.IsDryRun = true;
    Protos::DeleteAccountEmailOnFileRequest onFile;
    onFile.LanguageShortCode = "en";
    Protos::DataAccessRequest access;
    access.Email = "someone@example.com";
    access.LanguageShortCode = "nl";
    const std::vector<Row> rows = {
        {"DeleteAccount", [&] { Finish(m_quorrin->DeleteAccount("", "th", true)); }, Method::DELETE_ACCOUNT,
         deletion.ToByteArray()},
        {"EmailOnFile", [&] { Finish(m_quorrin->DeleteAccountEmailOnFile("en")); },
         Method::DELETE_ACCOUNT_EMAIL_ON_FILE, onFile.ToByteArray()},
        {"DataAccess", [&] { Finish(m_quorrin->DataAccess("someone@example.com", "nl")); }, Method::DATA_ACCESS,
         access.ToByteArray()},
    };
    for (const auto& row : rows)
    {
        // SentEnvelope expects exactly one recorded body, so the previous row's request has to go
        // first.
        m_server.Bodies.clear();
        row.Call();
        const auto envelope = SentEnvelope<Protos::CrmProxyRequestProto>();
        ASSERT_TRUE(envelope) << row.Name;
        EXPECT_EQ(envelope->Action, static_cast<std::uint32_t>(row.Expected)) << row.Name;
        EXPECT_EQ(envelope->Payload, row.Inner) << row.Name;
        const auto sent = LastSentRpc();
        EXPECT_EQ(sent.timeoutMs, 10000) << row.Name;
        EXPECT_EQ(sent.retryDelayMs, 1000) << row.Name;
    }
}

TEST_F(QuorrinServiceTest, AnOkEnvelopeGivesTheInnerReplyWhateverItsOwnStatus)
{
    Protos::DeleteAccountResponse inner;
    inner.Status = Protos::DeleteAccountResponse::Types::Status::ERROR_INVALID_PLAYER;
    inner.ErrorMessage = "no such player";
    Reply(EnvelopeStatus::OK, inner.ToByteArray());
    // The envelope's status alone decides whether the future succeeds. The inner
    // ERROR_INVALID_PLAYER arrives as a value, so a caller has to look at the inner status itself.
    const auto outcome = Finish(m_quorrin->DeleteAccount("", "en", false));
    ASSERT_TRUE(outcome->Value) << outcome->Failure;
    EXPECT_EQ(*outcome->Value, inner);
}

struct CrmEnvelopeCase
{
    const char* Name;
    // A plain integer rather than the enum, so that a row can hold a number without a name, such
    // as 77.
    std::int32_t Status;
    const char* Expected;
    bool Bans;
};

class CrmEnvelopeStatuses : public QuorrinServiceTest, public testing::WithParamInterface<CrmEnvelopeCase>
{
};

TEST_P(CrmEnvelopeStatuses, FailTheCallWithReasonTextAndName)
{
    Reply(static_cast<EnvelopeStatus>(GetParam().Status), {}, "it broke");
    const auto outcome = Finish(m_quorrin->DeleteAccountEmailOnFile("en"));
    ASSERT_TRUE(outcome->Completed);
    EXPECT_FALSE(outcome->Value);
    // The text is built from the reason, the envelope's error text and the status name. Status 4
    // gives "service unavailable", "it broke" and ERROR_UNAVAILABLE; 77 has no name, so the number
    // itself ends the text.
    EXPECT_EQ(outcome->Failure, GetParam().Expected);

    // Only a permission denied bars the next call, which then sends nothing.
    Reply(EnvelopeStatus::OK, {});
    // Counted after the failed call, so the difference is the second call's alone: 0 after status
    // 3, which fails locally, and 1 after the other statuses.
    const auto sentBefore = Fake.SentRpcCount();
    const auto next = Finish(m_quorrin->DeleteAccount("", "en", false));
    ASSERT_TRUE(next->Completed);
    EXPECT_EQ(next->Failure, GetParam().Bans ? "Player is banned" : "");
    EXPECT_EQ(Fake.SentRpcCount(), sentBefore + (GetParam().Bans ? 0 : 1));
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, CrmEnvelopeStatuses,
    testing::Values(
        CrmEnvelopeCase{"Unset", 0, "SendProxyRequest failed; error unknown it broke UNSET", false},
        CrmEnvelopeCase{"Unknown", 2, "SendProxyRequest failed; error unknown it broke ERROR_UNKNOWN", false},
        CrmEnvelopeCase{"PermissionDenied", 3,
                        "SendProxyRequest failed; permission denied it broke ERROR_PERMISSION_DENIED", true},
        CrmEnvelopeCase{"Unavailable", 4, "SendProxyRequest failed; service unavailable it broke ERROR_UNAVAILABLE",
                        false},
        CrmEnvelopeCase{"Unauthenticated", 5, "SendProxyRequest failed; unauthenticated it broke ERROR_UNAUTHENTICATED",
                        false},
        CrmEnvelopeCase{"Unnamed", 77, "SendProxyRequest failed; error unknown it broke 77", false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(QuorrinServiceTest, BadRepliesFailTheCallWithoutACrash)
{
    struct Row
    {
        const char* Name;
        std::string Reply;
        const char* Expected;
    };
    Envelope badPayload;
    badPayload.Status = EnvelopeStatus::OK;
    // The envelope around these bytes parses and only the payload does not, which separates this
    // row from the one whose envelope is unreadable. The explicit length fixes the number of bytes
    // taken.
    badPayload.Payload = std::string("\x12\x09xx", 4);
    const std::vector<Row> rows = {
        {"EnvelopeDoesNotParse", std::string("\x1a\x7f", 2), "Invalid response received"},
        {"PayloadDoesNotParse", badPayload.ToByteArray(), "Failed to parse the proxy reply payload"},
    };
    for (const auto& row : rows)
    {
        // Sets the raw bytes directly, since ReplyEnvelope can only produce a well-formed
        // envelope. The RPC status stays at success, so the failure comes from parsing.
        m_server.Reply = row.Reply;
        const auto outcome = Finish(m_quorrin->DeleteAccount("", "en", false));
        ASSERT_TRUE(outcome->Completed) << row.Name;
        EXPECT_FALSE(outcome->Value) << row.Name;
        EXPECT_NE(outcome->Failure.find(row.Expected), std::string::npos) << row.Name << ": " << outcome->Failure;
    }
}

} // namespace
} // namespace Corvane::Platform::QuorrinClientApis
