/*
 * Tests the future-based ways of sending RPCs: one call through RpcHelper, a cancellable group of
 * calls, and RpcBuilder, which packs several actions into one RPC. Requests go through the real
 * RPC manager to the fake, whose replies wait until Frame(). That gap lets tests cancel a call or
 * inspect its pending state before an answer exists. One test replaces the manager with a double
 * that cannot send at all.
 */
#include "platform/network/RpcHelper.h"

#include "platform/mirrin/tests/PluginDoubles.h"
#include "platform/mirrin/tests/PluginFixture.h"
#include "platform/mirrin/tests/TestMessages.h"
#include "platform/network/CancellableRpcGroup.h"

namespace Corvane::Platform::Mirrin::Testing
{
namespace
{
using Promises::ExceptionPtr;
using RpcExtensions::CancellableRpcGroup;
using RpcExtensions::RpcHelper;

class RpcHelperTest : public PluginFixture
{
protected:
    // Method 7 answers with the request it was sent, and method 5 with bytes that do not parse as
    // the reply type. The tests pick their outcome by method number.
    void SetUp() override
    {
        PluginFixture::SetUp();
        Rpc = &Start().RpcManager();
        Fake.SetRpcHandler(7, &EchoHandler, nullptr);
        Fake.SetRpcHandler(5, &GarbageHandler, nullptr);
    }
    Rpc::IRpcManager* Rpc = nullptr;
    // Value and Failure start empty and are set only by callbacks, so a test can also prove that a
    // branch did not run.
    std::optional<std::int64_t> Value;
    ExceptionPtr Failure;
};

TEST_F(RpcHelperTest, SucceedsWithTheParsedReply)
{
    RpcHelper helper(*Rpc);
    auto future = helper.SendRpc<MutatingRPCRequest>(7, Message(12));
    // Disposing the future right after attaching the handler does not cancel the call; the reply
    // still reaches the handler during Frame().
    future.OnSucceeded([&](const MutatingRPCRequest& reply) { Value = reply.TimestampMillis; }).Dispose();
    Frame();
    EXPECT_EQ(Value, 12);
}

TEST_F(RpcHelperTest, NonSuccessStatusFailsTheFutureNamingMethodIdAndStatus)
{
    Fake.SetRpcFault(7, static_cast<std::int32_t>(Rpc::RpcStatus::ServerError), 0, 0);
    RpcHelper helper(*Rpc);
    auto future = helper.SendRpc<MutatingRPCRequest>(7, MutatingRPCRequest{});
    future.OnFailed([&](const ExceptionPtr& error) { Failure = error; }).Dispose();
    Frame();
    ASSERT_TRUE(Failure);
    const std::string text = Failure->what();
    // The RPC id in the middle of the message is not fixed by the test, so only the start and the
    // end are compared. rfind with position 0 acts as a starts-with check.
    EXPECT_EQ(text.rfind("RPC failed. Method: 7, Rpc Id: ", 0), 0u) << text;
    EXPECT_TRUE(text.ends_with("Rpc Status: ServerError")) << text;
}

// A manager that could not make an RPC id: Send answers no id and nothing ever calls back.
class IdlessRpcManager final : public CallbackRpcManager
{
public:
    [[nodiscard]] std::int32_t PendingRequestCount() const override { return 0; }
    [[nodiscard]] Rpc::ActionRequestPtr CreateActionRequest(std::int32_t method, std::string payload,
                                                            Rpc::ActionCallback, Tasks::TokenPtr) override
    {
        // The caller's callback and token are dropped in favour of a callback that does nothing.
        // The helper can therefore learn of the failure only from the value Send returns.
        return std::make_shared<Rpc::ActionRequest>(method, std::move(payload),
                                                    [](std::shared_ptr<const Rpc::IActionResponse>) {});
    }
    using CallbackRpcManager::Send;
    // Overriding this overload alone would hide the batch form of Send, which the using
    // declaration keeps visible.
    std::int32_t Send(Rpc::ActionRequestPtr, std::int32_t, std::int32_t) override { return InvalidRpcId(); }
};

// No frame or queue runs in this test, so the failure must already be known when OnFailed is
// attached, and the handler must run during that call. Otherwise a caller would wait forever for a
// reply that cannot come.
TEST(RpcHelperWithoutAnId, ARequestNothingSentFailsAtOnceAsUndispatched)
{
    IdlessRpcManager rpc;
    RpcHelper helper(rpc);
    ExceptionPtr failure;
    auto future = helper.SendRpc<MutatingRPCRequest>(7, MutatingRPCRequest{});
    future.OnFailed([&](const ExceptionPtr& error) { failure = error; });
    ASSERT_TRUE(failure);
    EXPECT_STREQ(failure->what(), "RPC failed. Method: 7, Rpc Id: 0,Rpc Status: DispatchError");
    future.RequestCancel(); // after the failure: nothing more happens
    future.Dispose();
}

// The RPC itself succeeds here; the failure comes from parsing the reply, and it reaches the
// future rather than escaping as an exception.
TEST_F(RpcHelperTest, UnparsableReplyFails)
{
    RpcHelper helper(*Rpc);
    auto future = helper.SendRpc<MutatingRPCRequest>(5, MutatingRPCRequest{});
    future.OnFailed([&](const ExceptionPtr& error) { Failure = error; }).Dispose();
    Frame();
    ASSERT_TRUE(Failure);
    EXPECT_NE(std::string(Failure->what()).find("Unable to parse data to type"), std::string::npos);
}

TEST_F(RpcHelperTest, CancellingBeforeTheReplyCancelsTheRpcAndFailsWithCancellation)
{
    RpcHelper helper(*Rpc);
    auto future = helper.SendRpc<MutatingRPCRequest>(7, MutatingRPCRequest{});
    future.OnSucceeded([&](const MutatingRPCRequest&) { Value = 1; })
        .OnFailed([&](const ExceptionPtr& error) { Failure = error; });
    future.RequestCancel();
    future.Dispose();
    // The request leaves the pending list as soon as it is cancelled, before any frame. The
    // Frame() after it gives a late reply its chance to arrive, and Value must still be empty.
    EXPECT_EQ(Rpc->PendingRequestCount(), 0);
    Frame();
    ASSERT_TRUE(Failure);
    EXPECT_TRUE(Promises::IsCancellation(Failure));
    EXPECT_FALSE(Value);
}

TEST_F(RpcHelperTest, GroupCancelsEveryCallInProgress)
{
    RpcHelper helper(*Rpc);
    CancellableRpcGroup group(helper);
    int cancelled = 0;
    for (int i = 0; i < 3; ++i)
        group.SendRpc<MutatingRPCRequest>(7, MutatingRPCRequest{})
            .OnFailed([&](const ExceptionPtr& error) { cancelled += Promises::IsCancellation(error) ? 1 : 0; })
            .Dispose();
    // The group counts calls until they finish, even though each future was disposed straight
    // away.
    EXPECT_EQ(group.InProgressCount(), 3u);
    group.CancelAllRpcsInProgress();
    // The failure handlers have run by the time CancelAllRpcsInProgress returns. The second check,
    // after Frame(), shows that no call fails twice.
    EXPECT_EQ(cancelled, 3);
    EXPECT_EQ(group.InProgressCount(), 0u);
    Frame();
    EXPECT_EQ(cancelled, 3);
}

} // namespace
} // namespace Corvane::Platform::Mirrin::Testing

#include "platform/network/RpcBuilder.h"

namespace Corvane::Platform::Mirrin::Testing
{
namespace
{
using RpcExtensions::RpcBuilder;

// Two actions travel as a single RPC, so the fake counts one send. Each action has its own future
// with its own reply, and the future from Send() completes once the replies are in.
TEST_F(RpcHelperTest, BuilderSendsOneRpcAndCompletesAfterEveryAction)
{
    RpcBuilder builder(*Rpc);
    std::vector<std::int64_t> stamps;
    for (const std::int64_t stamp : {3, 4})
        builder.AddRpc<MutatingRPCRequest>(7, Message(stamp))
            .OnSucceeded([&](const MutatingRPCRequest& reply) { stamps.push_back(reply.TimestampMillis); })
            .Dispose();
    bool done = false;
    builder.Send().OnSucceeded([&] { done = true; }).Dispose();
    // Sending closes the builder: adding an action or sending again throws, and the sent count
    // stays at 1.
    EXPECT_THROW((void)builder.AddRpc<MutatingRPCRequest>(7, MutatingRPCRequest{}),
                 Promises::InvalidOperationException);
    EXPECT_THROW((void)builder.Send(), Promises::InvalidOperationException);
    EXPECT_EQ(Fake.SentRpcCount(), 1);
    EXPECT_FALSE(done);
    Frame();
    EXPECT_EQ(stamps, (std::vector<std::int64_t>{3, 4}));
    EXPECT_TRUE(done);
}

// Cancelling the batch future also fails the futures of its unanswered actions. Two actions plus
// the batch make three failures, and all three compare equal because they share one exception.
TEST_F(RpcHelperTest, CancellingTheBuilderFailsTheBatchAndOpenActionsWithOneException)
{
    RpcBuilder builder(*Rpc);
    std::vector<ExceptionPtr> failures;
    for (int i = 0; i < 2; ++i)
        builder.AddRpc<MutatingRPCRequest>(7, MutatingRPCRequest{})
            .OnFailed([&](const ExceptionPtr& error) { failures.push_back(error); })
            .Dispose();
    auto batch = builder.Send();
    batch.OnFailed([&](const ExceptionPtr& error) { failures.push_back(error); });
    batch.RequestCancel();
    batch.Dispose();
    Frame();
    ASSERT_EQ(failures.size(), 3u);
    EXPECT_TRUE(Promises::IsCancellation(failures[0]));
    EXPECT_EQ(failures[0], failures[1]);
    EXPECT_EQ(failures[1], failures[2]);
    EXPECT_EQ(Rpc->PendingRequestCount(), 0);
}

// An empty builder throws on Send() instead of sending an RPC without actions.
TEST_F(RpcHelperTest, BuilderWithoutActionsRefusesToSend)
{
    RpcBuilder builder(*Rpc);
    EXPECT_THROW((void)builder.Send(), Promises::InvalidOperationException);
}

} // namespace
} // namespace Corvane::Platform::Mirrin::Testing
