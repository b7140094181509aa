/*
 * Tests PelvoService through the proxy envelope that wraps its calls. A call serializes its inner
 * request, puts it with a method number into an envelope and sends that under one shared RPC
 * action; the reply envelope's status then decides between the parsed inner reply and a failure.
 * The fixture scripts the reply envelope, and the tests unwrap what was sent or look at the timing
 * values of the RPC. Bad replies must fail the future at whichever layer they break.
 */
#include "login/services/PelvoService.h"

#include "login/tests/ProxyServiceFixture.h"
#include "platform/mirrin/RpcStatus.h"
#include "protocol/platform/AccountRpcClient.msg.h"
#include "protocol/platform/PelvoClientRpc.msg.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Corvane::Platform::PelvoClientApis
{
namespace
{

namespace Protos = Internal::Protos;
using Envelope = Protos::PelvoProxyResponseProto;
using EnvelopeStatus = Envelope::Types::Status;
using Strings = std::vector<std::string>;

// The calls tested here share this action; what tells them apart is the method number inside the
// envelope.
constexpr std::int32_t kPelvoAction = 600005;

class PelvoServiceTest : public Auth::Testing::ProxyServiceFixture
{
protected:
    void SetUp() override
    {
        ProxyServiceFixture::SetUp();
        StartServer(kPelvoAction);
        m_pelvo = std::make_unique<PelvoService>(*m_rpc);
        // An OK envelope without payload is the starting reply, so tests that only look at what
        // was sent needn't script one.
        Reply(EnvelopeStatus::OK, {});
    }

    void Reply(EnvelopeStatus status, std::string payload, std::string errorMessage = {})
    {
        ReplyEnvelope<Envelope>(status, std::move(payload), std::move(errorMessage));
    }

    // The inner request of the one envelope sent, with the method it was sent under.
    template <typename TRequest> std::optional<TRequest> SentRequest(Protos::PelvoClientActionMethod method)
    {
        const auto envelope = SentEnvelope<Protos::PelvoProxyRequestProto>();
        // Empty if there is no envelope or its payload doesn't parse, so callers assert on the
        // result before reading it. A wrong method number is reported but doesn't stop the
        // parsing.
        if (!envelope)
            return std::nullopt;
        EXPECT_EQ(envelope->Action, static_cast<std::uint32_t>(method));
        auto inner = TRequest::ParseFrom(std::string_view(envelope->Payload));
        if (!inner)
            return std::nullopt;
        return std::move(*inner);
    }

    std::unique_ptr<PelvoService> m_pelvo;
};

TEST_F(PelvoServiceTest, SetAccountContactSettingsWithNeitherValueFailsWithoutSending)
{
    // An empty name counts as not given, just like a missing consent. With nothing to update, the
    // call fails before any RPC goes out.
    const auto outcome = Finish(m_pelvo->SetAccountContactSettings("", std::nullopt));
    ASSERT_TRUE(outcome->Completed);
    EXPECT_FALSE(outcome->Value);
    EXPECT_EQ(outcome->Failure, "Did not pass in settings to update");
    EXPECT_EQ(Fake.SentRpcCount(), 0);
}

// Paths lists the expected field mask, in order. SentConsent is the value found in the request,
// which is UNKNOWN when no consent was given.
struct MaskCase
{
    const char* Name;
    std::string FullName;
    std::optional<ConsentStatus> Consent;
    Strings Paths;
    ConsentStatus SentConsent;
};

class PelvoFieldMasks : public PelvoServiceTest, public testing::WithParamInterface<MaskCase>
{
};

TEST_P(PelvoFieldMasks, ListOnlyTheValuesGiven)
{
    const auto& row = GetParam();
    const auto outcome = Finish(m_pelvo->SetAccountContactSettings(row.FullName, row.Consent));
    ASSERT_TRUE(outcome->Value) << outcome->Failure;
    const auto request = SentRequest<Protos::SetAccountContactSettingsRequest>(
        Protos::PelvoClientActionMethod::SET_ACCOUNT_CONTACT_SETTINGS);
    ASSERT_TRUE(request);
    ASSERT_TRUE(request->UpdateFieldMask.HasValue());
    // The mask is what tells a value that was left out from one that is sent at its default: with
    // only a name given, the consent field still reads UNKNOWN but is not listed.
    EXPECT_EQ(request->UpdateFieldMask->Paths, row.Paths);
    EXPECT_EQ(request->FullName, row.FullName);
    EXPECT_EQ(request->ContactImportDiscoverabilityConsent, row.SentConsent);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PelvoFieldMasks,
    testing::Values(MaskCase{"NameOnly", "Ada", std::nullopt, {"full_name"}, ConsentStatus::UNKNOWN},
                    MaskCase{"ConsentOnly",
                             "",
                             ConsentStatus::OPT_OUT,
                             {"contact_import_discoverability_consent"},
                             ConsentStatus::OPT_OUT},
                    MaskCase{"Both",
                             "Ada",
                             ConsentStatus::OPT_IN,
                             {"full_name", "contact_import_discoverability_consent"},
                             ConsentStatus::OPT_IN}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PelvoServiceTest, UpdatePhoneNumberSendsTheContactIdOnlyWhenOneIsGiven)
{
    for (const std::string contactId : {"", "Contact3"})
    {
        // Cleared in each round so that SentRequest finds the envelope of this round alone.
        m_server.Bodies.clear();
        const auto outcome = Finish(m_pelvo->UpdatePhoneNumber("+15551234", "991", "us", contactId, 30000, 5000));
        ASSERT_TRUE(outcome->Value) << outcome->Failure;
        const auto request =
            SentRequest<Protos::UpdatePhoneNumberRequest>(Protos::PelvoClientActionMethod::UPDATE_PHONE_NUMBER);
        ASSERT_TRUE(request);
        EXPECT_EQ(request->ContactId, contactId);
        EXPECT_EQ(request->PhoneNumber, "+15551234");
        EXPECT_EQ(request->VerificationCode, "991");
        EXPECT_EQ(request->CountryCode, "us");
        // An empty contact id and an absent one read the same in the parsed request, so the log
        // line shows which branch was taken.
        EXPECT_TRUE(ChannelLogged("PelvoClientApiLog",
                                  contactId.empty() ? "Without a contact id supplied" : "With a contact id supplied"));
        // Without this the second round could be satisfied by a line from the first.
        m_log->Lines.clear();
    }
}

TEST_F(PelvoServiceTest, CallsCarryTheirTimeoutAndRetryDelay)
{
    struct Row
    {
        const char* Name;
        // Returns nothing because the calls have different reply types; the row is judged by the
        // RPC it sent.
        std::function<void()> Call;
        std::int32_t TimeoutMs;
        std::int32_t RetryDelayMs;
    };
    // The first three calls take no timing arguments and must use 20000 and 3000. The last two
    // must pass on the caller's numbers, which differ between the rows so that a fixed value would
    // show.
    const std::vector<Row> rows = {
        {"GetMyAccount", [&] { Finish(m_pelvo->GetMyAccount()); }, 20000, 3000},
        {"ClientSettings", [&] { Finish(m_pelvo->GetPelvoClientSettings("us")); }, 20000, 3000},
        {"SharedLoginToken", [&] { Finish(m_pelvo->CreateSharedLoginToken("device-1")); }, 20000, 3000},
        {"Sms", [&] { Finish(m_pelvo->SendSmsVerificationCodeToNumber("+1555", "us", 30000, 5000)); }, 30000, 5000},
        {"UpdatePhone", [&] { Finish(m_pelvo->UpdatePhoneNumber("+1555", "1", "us", "", 31000, 6000)); }, 31000, 6000},
    };
    for (const auto& row : rows)
    {
        row.Call();
        const auto sent = LastSentRpc();
        EXPECT_EQ(sent.timeoutMs, row.TimeoutMs) << row.Name;
        EXPECT_EQ(sent.retryDelayMs, row.RetryDelayMs) << row.Name;
        EXPECT_EQ(sent.methods[0], kPelvoAction) << row.Name;
    }
}

TEST_F(PelvoServiceTest, SendPelvoActionHandsTheRetryDelayAndTheTimeoutToTheirOwnPlaces)
{
    PelvoRpcHandler handler(*m_rpc);
    // The retry delay comes before the timeout here. Two distinct numbers make a swap visible:
    // 5678 must arrive as the timeout and 1234 as the delay.
    const auto outcome = Finish(handler.SendPelvoAction<Protos::GetMyAccountResponse>(
        Protos::PelvoClientActionMethod::GET_MY_ACCOUNT, Protos::GetMyAccountRequest{}, RpcRetryDelayMs{1234},
        RpcTimeoutMs{5678}));
    ASSERT_TRUE(outcome->Value) << outcome->Failure;
    const auto sent = LastSentRpc();
    EXPECT_EQ(sent.timeoutMs, 5678);
    EXPECT_EQ(sent.retryDelayMs, 1234);
    // The two wrapper types don't convert into each other, nor does a plain integer into a
    // timeout, so swapped or bare arguments fail to compile.
    static_assert(!std::is_convertible_v<RpcTimeoutMs, RpcRetryDelayMs>);
    static_assert(!std::is_convertible_v<std::int32_t, RpcTimeoutMs>);
}

TEST_F(PelvoServiceTest, AnOkEnvelopeGivesTheInnerReplyWhateverItsOwnStatus)
{
    Protos::GetMyAccountResponse inner;
    // An error inside the inner reply is left for the caller to interpret; only the envelope's
    // status can fail the call.
    inner.Status = Protos::GetMyAccountResponse::Types::Status::ERROR_NOT_FOUND;
    inner.FullName = "Ada";
    Reply(EnvelopeStatus::OK, inner.ToByteArray());
    const auto outcome = Finish(m_pelvo->GetMyAccount());
    ASSERT_TRUE(outcome->Value) << outcome->Failure;
    EXPECT_EQ(*outcome->Value, inner);
}

TEST_F(PelvoServiceTest, AnOkEnvelopeWithAnEmptyPayloadGivesAReplyAtItsDefaults)
{
    // Zero bytes are a valid serialized message with every field at its default, so this is a
    // success and not a parse error.
    Reply(EnvelopeStatus::OK, "");
    const auto outcome = Finish(m_pelvo->CreateSharedLoginToken("device-1"));
    ASSERT_TRUE(outcome->Value) << outcome->Failure;
    EXPECT_EQ(*outcome->Value, Protos::CreateSharedLoginTokenResponse{});
}

// Status is a plain number so that a row can hold one without a name, such as 99, which then
// appears in the failure as its digits.
struct EnvelopeCase
{
    const char* Name;
    std::int32_t Status;
    const char* Expected;
};

class PelvoEnvelopeStatuses : public PelvoServiceTest, public testing::WithParamInterface<EnvelopeCase>
{
};

TEST_P(PelvoEnvelopeStatuses, FailTheCallWithTheStatusName)
{
    // The payload is valid and an error message is set, yet the failure must consist of the prefix
    // and the status name alone.
    Reply(static_cast<EnvelopeStatus>(GetParam().Status), Protos::GetMyAccountResponse{}.ToByteArray(), "not used");
    const auto outcome = Finish(m_pelvo->GetMyAccount());
    ASSERT_TRUE(outcome->Completed);
    EXPECT_FALSE(outcome->Value);
    EXPECT_EQ(outcome->Failure, std::string("SendPelvoProxyRequest failed: ") + GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Statuses, PelvoEnvelopeStatuses,
                         testing::Values(EnvelopeCase{"Unknown", 2, "ERROR_UNKNOWN"},
                                         EnvelopeCase{"PermissionDenied", 7, "ERROR_PERMISSION_DENIED"},
                                         EnvelopeCase{"Unavailable", 14, "ERROR_UNAVAILABLE"},
                                         EnvelopeCase{"Unauthenticated", 16, "ERROR_UNAUTHENTICATED"},
                                         EnvelopeCase{"Unnamed", 99, "99"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PelvoServiceTest, BadRepliesFailTheCallWithoutACrash)
{
    struct Row
    {
        const char* Name;
        std::function<void()> Script;
        const char* Expected;
    };
    // The rows break one layer each: the envelope, the payload inside a good envelope, and the RPC
    // itself. The first writes the raw reply directly, since the Reply helper would wrap it in a
    // valid envelope.
    const std::vector<Row> rows = {
        // A length-delimited field whose length runs past the end.
        {"EnvelopeDoesNotParse", [&] { m_server.Reply = std::string("\x1a\x7f", 2); }, "Invalid response received"},
        {"PayloadDoesNotParse", [&] { Reply(EnvelopeStatus::OK, std::string("\x12\x09xx", 4)); },
         "Failed to parse the proxy reply payload"},
        {"RpcFails",
         [&] { Fake.SetRpcFault(kPelvoAction, static_cast<std::int32_t>(Mirrin::Rpc::RpcStatus::ServerError), 0, 0); },
         "RPC failed."},
    };
    for (const auto& row : rows)
    {
        row.Script();
        const auto outcome = Finish(m_pelvo->GetMyAccount());
        ASSERT_TRUE(outcome->Completed) << row.Name;
        EXPECT_FALSE(outcome->Value) << row.Name;
        EXPECT_NE(outcome->Failure.find(row.Expected), std::string::npos) << row.Name << ": " << outcome->Failure;
        // Clears the fault and restores the default reply, so that one row's script can't decide
        // the outcome of the next.
        Fake.SetRpcFault(kPelvoAction, 0, 0, 0);
        Reply(EnvelopeStatus::OK, {});
    }
}

} // namespace
} // namespace Corvane::Platform::PelvoClientApis
