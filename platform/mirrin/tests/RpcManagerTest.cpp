#include "platform/mirrin/RpcManager.h"

#include "platform/mirrin/tests/PluginFixture.h"
#include "platform/mirrin/tests/TestMessages.h"

#include <gmock/gmock.h>

namespace Corvane::Platform::Mirrin::Testing
{
namespace
{
using Rpc::ActionRequestPtr;
using Rpc::IActionResponse;
using Rpc::RpcStatus;

struct Received
{
    std::int32_t RpcId = 0;
    RpcStatus Status = RpcStatus::Undefined;
    std::string Payload;
};

class RpcManagerTest : public PluginFixture
{
protected:
    void SetUp() override
    {
        PluginFixture::SetUp();
        Rpc = &Start().RpcManager();
        Fake.SetRpcHandler(7, &EchoHandler, nullptr);
        Fake.SetRpcHandler(8, &EchoHandler, nullptr);
        Fake.SetRpcHandler(9, &EchoHandler, nullptr);
    }

    ActionRequestPtr Recording(std::int32_t method, std::string payload, Tasks::TokenPtr token = {})
    {
        return Rpc->CreateActionRequest(
            method, std::move(payload),
            [this](const Tasks::IFuture<IActionResponse>& response)
            {
                const auto bytes = response.Value().CodedInputStream();
                Replies.push_back(
                    {response.Value().RpcId(), response.Value().RpcStatus(), std::string(bytes.begin(), bytes.end())});
            },
            std::move(token));
    }

    std::int32_t Send(std::vector<ActionRequestPtr> requests)
    {
        return Rpc->Send(std::move(requests), Rpc->DefaultTimeoutMs(), Rpc->DefaultRetryDelayMs());
    }

    Rpc::IRpcManager* Rpc = nullptr;
    std::vector<Received> Replies;
};

TEST_F(RpcManagerTest, DeliversEachActionsPayloadOnTheMainThreadAndReleasesTheHandle)
{
    const auto handlesBefore = KestroEntryPoints::LiveHandleCount();
    const auto id = Send({Recording(7, Request(1)), Recording(8, Request(22, "abc"))});
    ASSERT_NE(id, 0);
    EXPECT_EQ(Rpc->PendingRequestCount(), 1);
    EXPECT_TRUE(Replies.empty()); // nothing before the plug-in answers and a frame runs
    Frame();
    ASSERT_EQ(Replies.size(), 2u);
    EXPECT_EQ(Replies[0].RpcId, id);
    EXPECT_EQ(Replies[0].Status, RpcStatus::Success);
    EXPECT_EQ(Replies[0].Payload, Request(1));
    EXPECT_EQ(Replies[1].Payload, Request(22, "abc"));
    EXPECT_EQ(Rpc->PendingRequestCount(), 0);
    EXPECT_EQ(KestroEntryPoints::LiveHandleCount(), handlesBefore);
    EXPECT_TRUE(Logged("Dispatching : num actions = 2"));
    EXPECT_TRUE(Logged("Recv : sts = Success num responses = 2"));
}

// The plug-in stops with an RPC in flight (the stand-in holds its reply): the stop releases the reply handle and
// the pending actions, no callback runs, and the reply the stand-in still delivers after the stop finds nothing.
TEST_F(RpcManagerTest, StoppingThePluginReleasesAnRpcInFlightAndRunsNoCallback)
{
    const auto handlesBefore = KestroEntryPoints::LiveHandleCount();
    ASSERT_NE(Send({Recording(7, Request(1)), Recording(8, Request(2))}), 0);
    ASSERT_EQ(Fake.PendingCount(), 1);
    EXPECT_EQ(KestroEntryPoints::LiveHandleCount(), handlesBefore + 1);
    m_runtime->Quit();
    Rpc = nullptr; // gone with the plug-in object
    EXPECT_EQ(KestroEntryPoints::LiveHandleCount(), handlesBefore);
    EXPECT_TRUE(Logged("Stopping with 1 RPCs in flight"));
    EXPECT_EQ(Fake.DeliverPending(), 1); // the reply loses the race with the stop
    Queue.ProcessOnMain(10);
    EXPECT_TRUE(Replies.empty());
    EXPECT_EQ(KestroEntryPoints::LiveHandleCount(), handlesBefore);
}

// After the stop, a send reaches no plug-in: each action fails once with DispatchError.
TEST_F(RpcManagerTest, ASendAfterShutdownIsRefusedAndFailsEachActionOnce)
{
    auto& manager = static_cast<Rpc::RpcManager&>(*Rpc);
    const auto handlesBefore = KestroEntryPoints::LiveHandleCount();
    manager.Shutdown();
    EXPECT_EQ(Send({Recording(7, Request(1))}), 0);
    Frame();
    ASSERT_EQ(Replies.size(), 1u);
    EXPECT_EQ(Replies[0].Status, RpcStatus::DispatchError);
    EXPECT_EQ(Fake.SentRpcCount(), 0);
    EXPECT_EQ(Rpc->PendingRequestCount(), 0);
    EXPECT_EQ(KestroEntryPoints::LiveHandleCount(), handlesBefore);
}

TEST_F(RpcManagerTest, PacksPayloadsBackToBackWithParallelMethodsAndSizes)
{
    const auto first = Request(1, "xy");
    const auto second = Request(300);
    Send({Recording(7, first), Recording(9, second)});
    Native::KestroFakeSentRpc sent{};
    ASSERT_EQ(Fake.GetSentRpc(0, &sent), 1);
    EXPECT_EQ(sent.count, 2);
    EXPECT_EQ(sent.methods[0], 7);
    EXPECT_EQ(sent.methods[1], 9);
    EXPECT_EQ(sent.sizes[0], static_cast<std::int32_t>(first.size()));
    EXPECT_EQ(sent.sizes[1], static_cast<std::int32_t>(second.size()));
    EXPECT_EQ(sent.timeoutMs, 10000);
    EXPECT_EQ(sent.retryDelayMs, 1000);
    std::string body(first.size() + second.size(), '\0');
    ASSERT_EQ(
        Fake.GetSentRpcBody(0, reinterpret_cast<std::uint8_t*>(body.data()), static_cast<std::int32_t>(body.size())),
        static_cast<std::int32_t>(body.size()));
    EXPECT_EQ(body, first + second);
}

TEST_F(RpcManagerTest, FailedRpcWithoutPayloadsGivesEveryActionTheStatusAndAnEmptyReader)
{
    Fake.SetRpcFault(7, static_cast<std::int32_t>(RpcStatus::ServerError), 0, 0);
    Send({Recording(7, Request(1)), Recording(8, Request(2)), Recording(9, Request(3))});
    Frame();
    ASSERT_EQ(Replies.size(), 3u);
    for (const auto& reply : Replies)
    {
        EXPECT_EQ(reply.Status, RpcStatus::ServerError);
        EXPECT_TRUE(reply.Payload.empty());
    }
    EXPECT_FALSE(Logged("Unexpected partial responses"));
}

struct PartialCase
{
    const char* Name;
    std::int32_t Delta;
    const char* Line;
};
class RpcPartialReplies : public RpcManagerTest, public testing::WithParamInterface<PartialCase>
{
};

TEST_P(RpcPartialReplies, LogsTheMismatchAndGivesMissingActionsTheEmptyReader)
{
    Fake.SetRpcFault(7, 0, 0, GetParam().Delta);
    Send({Recording(7, Request(1)), Recording(8, Request(2)), Recording(9, Request(3))});
    Frame();
    ASSERT_EQ(Replies.size(), 3u);
    EXPECT_TRUE(Logged(GetParam().Line));
    EXPECT_EQ(Replies[0].Payload, Request(1));
    EXPECT_EQ(Replies[1].Payload, Request(2));
    EXPECT_EQ(Replies[2].Payload, GetParam().Delta < 0 ? std::string() : Request(3));
}
INSTANTIATE_TEST_SUITE_P(Cases, RpcPartialReplies,
                         testing::Values(PartialCase{"Fewer", -1, "Unexpected partial responses 3 vs 2"},
                                         PartialCase{"More", 1, "Unexpected partial responses 3 vs 4"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(RpcManagerTest, CancelBeforeTheReplyDropsItAndEveryCallback)
{
    const auto id = Send({Recording(7, Request(1)), Recording(8, Request(2))});
    Rpc->Cancel(id);
    EXPECT_EQ(Rpc->PendingRequestCount(), 0);
    Frame();
    EXPECT_TRUE(Replies.empty());
    ClearLines();
    Rpc->Cancel(id);
    EXPECT_TRUE(Logged("Cancelled"));
}

TEST_F(RpcManagerTest, CancelledTokenSkipsTheCallbackAfterTheReplyArrives)
{
    auto token = std::make_shared<Tasks::CancellationToken>(Queue);
    Send({Recording(7, Request(1), token)});
    token->SetCancelled(true);
    Frame();
    EXPECT_TRUE(Replies.empty());
    EXPECT_TRUE(Logged("Recv : sts = Success"));
}

TEST_F(RpcManagerTest, NoIdFromThePluginSendsNothing)
{
    Fake.SetRpcIdsExhausted(1);
    EXPECT_EQ(Send({Recording(7, Request(1))}), 0);
    EXPECT_TRUE(Logged("RPC : Invalid Id. The plugin may be malfunctioning."));
    EXPECT_EQ(Rpc->PendingRequestCount(), 0);
    EXPECT_EQ(Fake.SentRpcCount(), 0);
}

TEST_F(RpcManagerTest, EmptyBatchIsRefused)
{
    EXPECT_EQ(Send({}), 0);
    EXPECT_TRUE(Logged("RPC : Cannot call Send with no requests!"));
}

TEST_F(RpcManagerTest, RefusedSendFailsEveryActionInsteadOfWaitingForEver)
{
    const auto handlesBefore = KestroEntryPoints::LiveHandleCount();
    Fake.ForceError(34, Native::kApiInternalError);
    EXPECT_EQ(Send({Recording(7, Request(1)), Recording(8, Request(2))}), 0);
    EXPECT_EQ(Rpc->PendingRequestCount(), 0);
    EXPECT_EQ(KestroEntryPoints::LiveHandleCount(), handlesBefore);
    EXPECT_TRUE(Logged("Plugin API RpcBindings.Send failed with InternalError"));
    Frame();
    ASSERT_EQ(Replies.size(), 2u);
    EXPECT_EQ(Replies[0].Status, RpcStatus::DispatchError);
    EXPECT_EQ(Replies[1].Status, RpcStatus::DispatchError);
}

TEST_F(RpcManagerTest, SingleSendCarriesTheHooksAroundTheRequestAndBatchesDoNot)
{
    const auto pre = Rpc->AddPreAction([this] { return Recording(9, Request(9)); });
    Rpc->AddPostAction([this] { return Recording(8, Request(8)); });
    Rpc->Send(Recording(7, Request(7)), 5000, Rpc->NoRetry());
    Send({Recording(7, Request(7))});
    Rpc->RemovePreAction(pre);
    Rpc->Send(Recording(7, Request(7)), 5000, 0);
    Native::KestroFakeSentRpc single{}, batch{}, afterRemove{};
    ASSERT_EQ(Fake.GetSentRpc(0, &single), 1);
    ASSERT_EQ(Fake.GetSentRpc(1, &batch), 1);
    ASSERT_EQ(Fake.GetSentRpc(2, &afterRemove), 1);
    EXPECT_EQ(single.count, 3);
    EXPECT_THAT(std::vector<int>(single.methods, single.methods + 3), testing::ElementsAre(9, 7, 8));
    EXPECT_EQ(single.retryDelayMs, -1);
    EXPECT_EQ(batch.count, 1);
    EXPECT_THAT(std::vector<int>(afterRemove.methods, afterRemove.methods + 2), testing::ElementsAre(7, 8));
}

TEST_F(RpcManagerTest, TypedFormParsesOrReportsParsingError)
{
    Fake.SetRpcHandler(5, &GarbageHandler, nullptr);
    std::vector<std::pair<RpcStatus, std::optional<MutatingRPCRequest>>> typed;
    auto record = [&](std::int32_t, RpcStatus status, std::optional<MutatingRPCRequest> message)
    {
        typed.emplace_back(status, std::move(message));
    };
    Send({Rpc->CreateActionRequest<MutatingRPCRequest>(7, Request(41, "z"), record, {})});
    Send({Rpc->CreateActionRequest<MutatingRPCRequest>(5, Request(1), record, {})});
    Frame();
    ASSERT_EQ(typed.size(), 2u);
    EXPECT_EQ(typed[0].first, RpcStatus::Success);
    ASSERT_TRUE(typed[0].second);
    EXPECT_EQ(typed[0].second->TimestampMillis, 41);
    EXPECT_EQ(typed[1].first, RpcStatus::ParsingError);
    EXPECT_FALSE(typed[1].second);
    EXPECT_TRUE(Logged("threw an exception while parsing"));
}

TEST_F(RpcManagerTest, DebugInfoReachesThePluginWithItsExactSize)
{
    Rpc->SetDebugInfo(Request(5, "debug"));
    Rpc->SetDebugInfo({});
    const auto log = CallLog();
    EXPECT_NE(log.find("KestroServerSetDebugInfo " + std::to_string(Request(5, "debug").size())), std::string::npos);
    EXPECT_NE(log.find("KestroServerSetDebugInfo 0"), std::string::npos);
}

TEST_F(RpcManagerTest, MissingCallbackIsAnArgumentError)
{
    EXPECT_THROW((void)Rpc->CreateActionRequest(7, Request(1), Rpc::ActionCallback{}, {}), std::invalid_argument);
}

struct RetryCase
{
    const char* Name;
    std::int32_t Timeouts;
    std::int32_t RetryDelayMs;
    RpcStatus Expected;
    std::int32_t Attempts;
};
class RpcRetries : public RpcManagerTest, public testing::WithParamInterface<RetryCase>
{
};

TEST_P(RpcRetries, ThePluginRetriesTimeOutsOnTheWireAndReportsTheOutcome)
{
    Fake.SetRpcFault(7, 0, GetParam().Timeouts, 0);
    Rpc->Send(std::vector<ActionRequestPtr>{Recording(7, Request(1))}, 100, GetParam().RetryDelayMs);
    Frame();
    ASSERT_EQ(Replies.size(), 1u);
    EXPECT_EQ(Replies[0].Status, GetParam().Expected);
    Native::KestroFakeSentRpc sent{};
    ASSERT_EQ(Fake.GetSentRpc(0, &sent), 1);
    EXPECT_EQ(sent.attempts, GetParam().Attempts);
}
INSTANTIATE_TEST_SUITE_P(Cases, RpcRetries,
                         testing::Values(RetryCase{"RecoversAfterTwo", 2, 1000, RpcStatus::Success, 3},
                                         RetryCase{"NoRetryGivesUp", 1, -1, RpcStatus::NoRetriesError, 1},
                                         RetryCase{"TooManyTimeOuts", 5, 10, RpcStatus::NoRetriesError, 4}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Corvane::Platform::Mirrin::Testing
