/*
 * Sends account link actions through PlatformRpcHandler over a faked native plug-in and checks how
 * each ends: as a parsed reply or as a failure with a fixed text. A ScriptedAction registered for
 * an action number stands for the platform, keeping the request bodies and answering with prepared
 * bytes and a status. AddGoogle starts the usual request and returns its future; Finish runs it to
 * its end, while Watch just observes it, for tests that act before the reply comes. Faults and
 * exhausted request ids are set on the fake before the send they are meant for.
 */
#include "contacts/crossgame/RpcHandler.h"

#include "protocol/platform/AccountRpcClient.msg.h"
#include "protocol/wellknown/Empty.msg.h"
#include "social/client/tests/SocialProxyFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Corvane::Platform::CrossGameSocial::Internal
{
namespace
{

namespace Protos = Platform::Internal::Protos;
using SocialClientApis::Testing::Watch;

// The action numbers also appear in the handler's log lines and failure texts, which the tests
// spell out with 5008.
constexpr std::int32_t kAddLogin = 5008;
constexpr std::int32_t kRemoveLogin = 5009;
constexpr std::int32_t kListLogins = 5010;

// The platform side of one action: records each request body and answers with the scripted bytes and status.
struct ScriptedAction
{
    std::int32_t Status = 1; // RpcStatus::Success
    // Raw bytes, not a message, so a test can also answer with something that does not parse.
    std::string Reply;
    std::vector<std::string> Requests;

    // Static, so that it can be handed over as a plain function pointer; the user pointer brings
    // the object back. That object has to outlive the requests answered through it. The reply
    // leaves through the write callback and the status as the return value.
    static std::int32_t Answer(void* user, std::int32_t, const std::uint8_t* body, std::int32_t size,
                               Mirrin::Native::KestroFakeWriteFn write, void* writeContext)
    {
        auto& self = *static_cast<ScriptedAction*>(user);
        self.Requests.emplace_back(reinterpret_cast<const char*>(body), static_cast<std::size_t>(size));
        write(writeContext, reinterpret_cast<const std::uint8_t*>(self.Reply.data()),
              static_cast<std::int32_t>(self.Reply.size()));
        return self.Status;
    }
};

// Serves both as the scripted reply and as the expected result, so a whole-message comparison
// covers the nested login too.
Protos::AddLoginActionOutProto LinkedGoogle()
{
    Protos::AddLoginActionOutProto reply;
    reply.Success = true;
    auto& login = reply.LoginDetail.emplace_back();
    login.AuthProviderId = "google";
    login.Email = "wren@example.com";
    return reply;
}

// The plug-in stand-in as the social client's tests start it, with the add-login action scripted.
class RpcHandlerTest : public SocialClientApis::Testing::SocialProxyFixture
{
protected:
    void SetUp() override
    {
        SocialProxyFixture::SetUp();
        // The fake keeps the address of Add and reads it when a request is answered, so tests can
        // fill in Add.Reply after this registration.
        Fake.SetRpcHandler(kAddLogin, &ScriptedAction::Answer, &Add);
    }

    // The future is returned unfinished, leaving it to the caller to run frames, destroy the
    // handler or inspect it at once.
    Promises::Future<Protos::AddLoginActionOutProto> AddGoogle(PlatformRpcHandler& handler)
    {
        Protos::AddLoginActionProto request;
        request.AuthProviderId = "google";
        request.InnerMessage = "token-bytes";
        return handler.Send<Protos::AddLoginActionOutProto>(kAddLogin, request, kAccountLinkRpcRetryDelayMs,
                                                            kAccountLinkRpcTimeoutMs);
    }

    // Hides the base version of the same name and turns its count for the one channel into a yes
    // or no.
    [[nodiscard]] bool ChannelLogged(std::string_view text) const
    {
        return SocialProxyFixture::ChannelLogged("CrossGameSocial", text) > 0;
    }

    ScriptedAction Add;
};

TEST_F(RpcHandlerTest, ASuccessIsTheParsedReplyOfTheAction)
{
    PlatformRpcHandler handler(m_rpc);
    Add.Reply = LinkedGoogle().ToByteArray();

    const auto outcome = Finish(AddGoogle(handler));

    ASSERT_TRUE(outcome->Value) << outcome->Failure;
    EXPECT_EQ(*outcome->Value, LinkedGoogle());
    ASSERT_EQ(Add.Requests.size(), 1u);
    // Parsing the recorded body shows that the request went out as the serialised message with
    // both fields intact.
    const auto sent = Protos::AddLoginActionProto::ParseFrom(Add.Requests[0]);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->AuthProviderId, "google");
    EXPECT_EQ(sent->InnerMessage, "token-bytes");
    EXPECT_TRUE(ChannelLogged("[CrossGameSocial] RpcManager sending request for action 5008"));
    EXPECT_TRUE(ChannelLogged("[CrossGameSocial] RpcManager received response for action 5008"));
}

TEST_F(RpcHandlerTest, EveryLinkActionTravelsWithTheLinkTimings)
{
    // These two are locals whose addresses the fake holds, which works because each request below
    // is finished before the test returns.
    ScriptedAction remove{.Status = 1, .Reply = Protos::RemoveLoginActionOutProto{}.ToByteArray(), .Requests = {}};
    ScriptedAction list{.Status = 1, .Reply = Protos::ListLoginActionOutProto{}.ToByteArray(), .Requests = {}};
    Fake.SetRpcHandler(kRemoveLogin, &ScriptedAction::Answer, &remove);
    Fake.SetRpcHandler(kListLogins, &ScriptedAction::Answer, &list);
    Add.Reply = LinkedGoogle().ToByteArray();
    PlatformRpcHandler handler(m_rpc);

    ASSERT_TRUE(Finish(AddGoogle(handler))->Value);
    Protos::RemoveLoginActionProto removal;
    removal.AuthProviderId = "facebook";
    ASSERT_TRUE(Finish(handler.Send<Protos::RemoveLoginActionOutProto>(
                           kRemoveLogin, removal, kAccountLinkRpcRetryDelayMs, kAccountLinkRpcTimeoutMs))
                    ->Value);
    ASSERT_TRUE(
        Finish(handler.Send<Protos::ListLoginActionOutProto>(kListLogins, Google::Protobuf::WellKnownTypes::Empty{},
                                                             kAccountLinkRpcRetryDelayMs, kAccountLinkRpcTimeoutMs))
            ->Value);

    // Exactly three sends for three actions, so none of them was repeated.
    ASSERT_EQ(Fake.SentRpcCount(), 3);
    const std::int32_t methods[] = {kAddLogin, kRemoveLogin, kListLogins};
    for (std::int32_t i = 0; i < 3; ++i)
    {
        Mirrin::Native::KestroFakeSentRpc sent{};
        Fake.GetSentRpc(i, &sent);
        EXPECT_EQ(sent.methods[0], methods[i]);
        // The timings are written as numbers and not as the constants passed in, so a change to
        // either constant is noticed here.
        EXPECT_EQ(sent.timeoutMs, 10000) << methods[i];
        EXPECT_EQ(sent.retryDelayMs, 1000) << methods[i];
    }
}

TEST_F(RpcHandlerTest, ACancelledRequestHasItsOwnTextApartFromAFailedOne)
{
    PlatformRpcHandler handler(m_rpc);
    Add.Reply = LinkedGoogle().ToByteArray();

    Fake.SetRpcFault(kAddLogin, 10, 0, 0); // CancelledRequest
    const auto cancelled = Finish(AddGoogle(handler));
    Mirrin::Native::KestroFakeSentRpc sent{};
    // The failure text contains the request id, which is known only after the send, so the
    // expected text is built from the first recorded request.
    Fake.GetSentRpc(0, &sent);
    ASSERT_TRUE(cancelled->Completed);
    EXPECT_FALSE(cancelled->Value);
    EXPECT_EQ(cancelled->Failure, "Request was cancelled: " + std::to_string(sent.rpcId) + ". Action id: 5008");

    // Takes the place of the cancel fault for the same action. The scripted reply is still a valid
    // message, so the failure comes from the status alone.
    Fake.SetRpcFault(kAddLogin, 6, 0, 0); // ServerError
    const auto failed = Finish(AddGoogle(handler));
    ASSERT_TRUE(failed->Completed);
    EXPECT_FALSE(failed->Value);
    EXPECT_EQ(failed->Failure, "Request failed: ServerError. Action id: 5008");
}

TEST_F(RpcHandlerTest, AReplyThatIsNoMessageFailsInsteadOfHandingOnAnEmptyOne)
{
    PlatformRpcHandler handler(m_rpc);
    // 0x12 is 2 * 8 + 2, the tag of field 2 with a length in front of its data; 0x40 is that
    // length, 64; one byte follows. The status stays at success, so the parse is what fails.
    Add.Reply = std::string("\x12\x40\x0a", 3); // a field that claims 64 bytes and holds one

    const auto outcome = Finish(AddGoogle(handler));

    ASSERT_TRUE(outcome->Completed);
    EXPECT_FALSE(outcome->Value);
    EXPECT_EQ(outcome->Failure, "Failed to parse response for action 5008");
}

TEST_F(RpcHandlerTest, WithoutAnRpcManagerTheCallFailsAndNothingIsSent)
{
    PlatformRpcHandler handler(nullptr);
    // Watch and not Finish, because the future must already have failed when Send returns, without
    // a frame.
    const auto outcome = Watch(AddGoogle(handler));
    ASSERT_TRUE(outcome->Completed);
    EXPECT_EQ(outcome->Failure, "RpcManager instance is null!");
    EXPECT_TRUE(ChannelLogged("RpcManager instance cannot be null"));
    Frame();
    EXPECT_EQ(Fake.SentRpcCount(), 0);
}

TEST_F(RpcHandlerTest, ARequestTheManagerCouldNotSendFailsInsteadOfWaitingForGood)
{
    PlatformRpcHandler handler(m_rpc);
    Add.Reply = LinkedGoogle().ToByteArray();
    Fake.SetRpcIdsExhausted(1);

    const auto outcome = Finish(AddGoogle(handler));

    ASSERT_TRUE(outcome->Completed);
    EXPECT_EQ(outcome->Failure, "Request failed: nothing was sent. Action id: 5008");
    // The scripted action was never reached, so the failure cannot come from a reply.
    EXPECT_TRUE(Add.Requests.empty());

    Fake.SetRpcIdsExhausted(0); // the next request goes through as usual
    EXPECT_TRUE(Finish(AddGoogle(handler))->Value);
}

TEST_F(RpcHandlerTest, AReplyAfterTheHandlerHasGoneStillCompletesItsFuture)
{
    Add.Reply = LinkedGoogle().ToByteArray();
    auto handler = std::make_unique<PlatformRpcHandler>(m_rpc);
    const auto outcome = Watch(AddGoogle(*handler));
    // No frame has been run since the send, so the reply is handled with the handler already gone.
    // Completing the future must not touch the handler's members.
    handler.reset();
    FinishOutcome(*outcome);
    ASSERT_TRUE(outcome->Value) << outcome->Failure;
    EXPECT_EQ(outcome->Value->LoginDetail.size(), 1u);
}

// Parse is called on the type itself, so this test needs neither the plug-in nor the fixture.
TEST(RpcHandlerParseTest, ReadsAFreshMessageOrNone)
{
    const std::string bytes = LinkedGoogle().ToByteArray();
    const std::span<const std::uint8_t> view(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    const auto parsed = RpcHandler::Parse<Protos::AddLoginActionOutProto>(view);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, LinkedGoogle());
    // The field claims 64 bytes and none follow, so Parse gives no message instead of a partly
    // filled one.
    const std::uint8_t broken[] = {0x12, 0x40};
    EXPECT_FALSE(RpcHandler::Parse<Protos::AddLoginActionOutProto>(broken));
}

} // namespace
} // namespace Corvane::Platform::CrossGameSocial::Internal
