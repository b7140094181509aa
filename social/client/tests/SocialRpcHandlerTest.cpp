/*
 * Checks how SocialRpcHandler turns a proxy envelope into the end of a call, and what it remembers
 * between calls: the assigned host and the ban. A table pairs envelopes with the expected outcome
 * and state. Further tests cover the order of events, separate handlers side by side, a failed
 * platform call and the retry and time-out settings. The tests search for a player through one
 * helper, apart from the ban test, which goes through the services.
 */
#include "social/client/SocialRpcHandler.h"

#include "protocol/social/Social.msg.h"
#include "social/client/SocialService.h"
#include "social/client/tests/SocialProxyFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace Corvane::Platform::SocialClientApis::Testing
{
namespace
{

namespace Protos = Platform::Internal::Protos;
using Internal::SocialAction;
using Internal::SocialRpcHandler;

Protos::SearchPlayerOutProto FoundPlayer()
{
    Protos::SearchPlayerOutProto reply;
    reply.Result = Protos::SearchPlayerOutProto::Types::Result::SUCCESS;
    reply.Player.Mutable().Codename = "Wren";
    return reply;
}

class SocialRpcHandlerTest : public SocialProxyFixture
{
protected:
    // The handler is a parameter and not a member, so a test can run several, each with its own
    // host and ban.
    Promises::Future<Protos::SearchPlayerOutProto> Search(SocialRpcHandler& handler)
    {
        Protos::SearchPlayerProto request;
        request.FriendCode = "1234";
        return handler.SendSocialAction<Protos::SearchPlayerOutProto>(
            SocialAction::SEARCH_PLAYER, request, Internal::kSocialRpcRetryDelay, Internal::kSocialRpcTimeout);
    }
};

struct ReplyCase
{
    const char* Name;
    EnvelopeStatus Status;
    std::string Payload;
    std::string AssignedHost;
    bool Succeeds;
    std::string Failure; // the failure's text, or its start for a parse error
    std::string HostAfter;
    bool BannedAfter;
};

void PrintTo(const ReplyCase& row, std::ostream* out)
{
    *out << row.Name;
}

class SocialRpcHandlerReplies : public SocialRpcHandlerTest, public testing::WithParamInterface<ReplyCase>
{
};

TEST_P(SocialRpcHandlerReplies, EndTheCallAndKeepTheHostAndBanAsTheTableSays)
{
    const auto& row = GetParam();
    SocialRpcHandler handler(*m_rpc);
    ReplyNext(row.Status, row.Payload, row.AssignedHost);

    const auto outcome = Finish(Search(handler));

    ASSERT_TRUE(outcome->Completed);
    ASSERT_EQ(Proxy.Sent.size(), 1u);
    EXPECT_EQ(Proxy.Sent[0].Action, static_cast<std::uint32_t>(SocialAction::SEARCH_PLAYER));
    EXPECT_EQ(Proxy.Sent[0].Host, "");
    EXPECT_EQ(outcome->Value.has_value(), row.Succeeds);
    // The payload is parsed afresh for the expected value, so the row with an empty payload
    // expects a default message. Failures are compared only over the length of the row's text,
    // because parse errors go on with details.
    if (row.Succeeds)
        EXPECT_EQ(*outcome->Value, Protos::SearchPlayerOutProto::ParseFrom(row.Payload).Value());
    else
        EXPECT_EQ(outcome->Failure.substr(0, row.Failure.size()), row.Failure);
    EXPECT_EQ(handler.CurrentHost(), row.HostAfter);
    EXPECT_EQ(handler.ReceivedAccessDeniedError(), row.BannedAfter);
}

const std::string kFound = FoundPlayer().ToByteArray();
const std::string kDamaged = "\x12\x05\x0a"; // a sub-message that claims more bytes than follow

// A host counts only with the reassigning status: COMPLETED with "ignored" and RATE_LIMITED with
// "social-2" leave none behind. The last row shows the order inside the handler: the payload is
// parsed before "social-9" would be stored, so a damaged reply changes nothing. A payload that
// comes with a refusing status, as with ACCESS_DENIED, is not handed out, and a status without a
// name, 11, is printed as its number.
INSTANTIATE_TEST_SUITE_P(
    Cases, SocialRpcHandlerReplies,
    testing::Values(
        ReplyCase{"Completed", EnvelopeStatus::COMPLETED, kFound, "ignored", true, "", "", false},
        ReplyCase{"CompletedEmptyPayloadIsAReplyAtItsDefaults", EnvelopeStatus::COMPLETED, "", "", true, "", "", false},
        ReplyCase{"Reassigned", EnvelopeStatus::COMPLETED_AND_REASSIGNED, kFound, "social-7", true, "", "social-7",
                  false},
        ReplyCase{"ReassignedToTheEmptyHost", EnvelopeStatus::COMPLETED_AND_REASSIGNED, kFound, "", true, "", "",
                  false},
        ReplyCase{"AccessDenied", EnvelopeStatus::ACCESS_DENIED, kFound, "", false,
                  "SendProxyRequest failed; player is banned from social: ACCESS_DENIED", "", true},
        ReplyCase{"Unset", EnvelopeStatus::UNSET, "", "", false, "SendProxyRequest failed: UNSET", "", false},
        ReplyCase{"RateLimited", EnvelopeStatus::RATE_LIMITED, kFound, "social-2", false,
                  "SendProxyRequest failed: RATE_LIMITED", "", false},
        ReplyCase{"OutsideTheEnumeration", static_cast<EnvelopeStatus>(11), "", "", false,
                  "SendProxyRequest failed: 11", "", false},
        ReplyCase{"CompletedDamagedPayload", EnvelopeStatus::COMPLETED, kDamaged, "", false,
                  "Failed to parse the proxy reply payload", "", false},
        ReplyCase{"ReassignedDamagedPayloadStoresNoHost", EnvelopeStatus::COMPLETED_AND_REASSIGNED, kDamaged,
                  "social-9", false, "Failed to parse the proxy reply payload", "", false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SocialRpcHandlerTest, LaterRequestsOfTheObjectCarryItsHostWhileAnotherObjectKeepsItsOwn)
{
    SocialRpcHandler first(*m_rpc);
    SocialRpcHandler second(*m_rpc);
    // Covers the first search only; the two after it get the empty COMPLETED reply. The first
    // request left before the reassignment was known, so "A" appears in the first handler's second
    // request and not in the other handler's.
    ReplyNext(EnvelopeStatus::COMPLETED_AND_REASSIGNED, kFound, "A");
    ASSERT_TRUE(Finish(Search(first))->Value);
    ASSERT_TRUE(Finish(Search(first))->Value);
    ASSERT_TRUE(Finish(Search(second))->Value);

    ASSERT_EQ(Proxy.Sent.size(), 3u);
    EXPECT_EQ(Proxy.Sent[0].Host, "");
    EXPECT_EQ(Proxy.Sent[1].Host, "A");
    EXPECT_EQ(Proxy.Sent[2].Host, "");
}

TEST_F(SocialRpcHandlerTest, ABannedObjectFailsAtOnceAndSendsNothingWhileAnotherGoesOn)
{
    SocialServiceV2 banned(*m_rpc);
    SocialServiceV2 other(*m_rpc);
    ReplyNext(EnvelopeStatus::ACCESS_DENIED);
    EXPECT_FALSE(Finish(banned.CreateInviteCode(false))->Value);
    ASSERT_EQ(Proxy.Sent.size(), 1u);

    // No frame passes between the call and the check, so the failure must come from the remembered
    // ban. The final count of 2 is the denied call plus the other service's call.
    const auto next = Watch(banned.RemoveFriend("a1"));
    EXPECT_TRUE(next->Completed); // inside the call
    EXPECT_EQ(next->Failure, "Player is banned from social");
    EXPECT_TRUE(banned.HasReceivedAccessDeniedError());
    EXPECT_FALSE(other.HasReceivedAccessDeniedError());
    EXPECT_TRUE(Finish(other.RemoveFriend("a1"))->Value);
    EXPECT_EQ(Proxy.Sent.size(), 2u);
}

TEST_F(SocialRpcHandlerTest, ASuccessHandlerThatSendsAgainStillCarriesTheOldHost)
{
    SocialRpcHandler handler(*m_rpc);
    ReplyNext(EnvelopeStatus::COMPLETED_AND_REASSIGNED, kFound, "B");
    std::shared_ptr<Outcome<Protos::SearchPlayerOutProto>> inner;
    // Success callbacks run before the new host is stored, so a search sent from inside one leaves
    // with the old host. Its plain COMPLETED reply then leaves "B" in place.
    Search(handler).OnSucceeded([&](const Protos::SearchPlayerOutProto&) { inner = Watch(Search(handler)); }).Dispose();
    // inner is null until the outer search succeeds, hence the double test.
    for (int frame = 0; frame < 20 && !(inner && inner->Completed); ++frame)
        Frame();

    ASSERT_TRUE(inner && inner->Value);
    ASSERT_EQ(Proxy.Sent.size(), 2u);
    EXPECT_EQ(Proxy.Sent[1].Host, "");
    EXPECT_EQ(handler.CurrentHost(), "B");
}

TEST_F(SocialRpcHandlerTest, AFailedPlatformCallPassesThroughAndChangesNothing)
{
    SocialRpcHandler handler(*m_rpc);
    // The proxy still writes its COMPLETED envelope, so only this status can make the call fail.
    Proxy.RpcStatus = 3; // a plug-in status other than success
    const auto outcome = Finish(Search(handler));
    ASSERT_TRUE(outcome->Completed);
    EXPECT_FALSE(outcome->Value);
    EXPECT_NE(outcome->Failure.find("RPC failed. Method: 5012"), std::string::npos) << outcome->Failure;
    EXPECT_FALSE(handler.ReceivedAccessDeniedError());
}

TEST_F(SocialRpcHandlerTest, EveryCallTravelsWithTheLibrarysRetryDelayAndTimeOut)
{
    SocialRpcHandler handler(*m_rpc);
    ASSERT_TRUE(Finish(Search(handler))->Value);
    Mirrin::Native::KestroFakeSentRpc sent{};
    // Guards the index below, which would be -1 with nothing sent.
    ASSERT_GT(Fake.SentRpcCount(), 0);
    Fake.GetSentRpc(Fake.SentRpcCount() - 1, &sent);
    EXPECT_EQ(sent.timeoutMs, 20000);
    EXPECT_EQ(sent.retryDelayMs, 3000);
    EXPECT_EQ(sent.methods[0], 5012);
}

} // namespace
} // namespace Corvane::Platform::SocialClientApis::Testing
