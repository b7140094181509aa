// The subscription cycle against a game RPC client that holds every call until the test answers it: the order and
// pace of the sends, the unsubscription queue, the immediate form's outcomes and the input it refuses.

#include "map/entities/PoiSubscriptionManager.h"

#include "core/Singleton.h"
#include "core/tests/FakeFrameLoop.h"
#include "platform/network/IGameRpc.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Ruvadi::Map::Entities
{
namespace
{

using Corvane::Platform::Mirrin::Rpc::RpcStatus;
using Protos::PoiObjectProto;
using Protos::StatusCode;
using Protos::Websocket::POISubscribeOperation;
using Protos::Websocket::PoiSubscribeRequestProto;
using Protos::Websocket::PoiSubscribeResponseProto;

constexpr auto kSubscribe = POISubscribeOperation::POI_SUBSCRIBE;

// Keeps every call, unanswered, until the test replies to it or fails it.
class HeldRpc final : public Platform::Network::IGameRpc
{
public:
    // One send as the client received it. Both callbacks are kept here, apart from the manager, so
    // a test can still answer a call after the manager has been destroyed.
    struct Call
    {
        std::string Type;
        PoiSubscribeRequestProto Request;
        Platform::Network::ReplyReader Reader;
        Platform::Network::ErrorCallback OnError;
    };
    std::vector<Call> Calls;
    // While set, a send returns a failed result, leaves no entry in Calls and runs neither
    // callback, so the caller learns of the refusal from the result alone.
    bool RefuseToSend = false;

    void SetInventoryUpdate(InventoryUpdateFn) override {}
    void SetInventoryUpdateTime(InventoryUpdateTimeFn) override {}
    [[nodiscard]] bool HasInventoryUpdate() const override { return true; }
    [[nodiscard]] bool HasInventoryUpdateTime() const override { return true; }
    [[nodiscard]] Core::Result<void> ApplyInventoryDelta(const Platform::Network::InventoryDeltaProto&) override
    {
        return Core::Result<void>::Fail(Core::ErrorCode::Internal, "no inventory here");
    }
    // The bytes are parsed back into a request, so the tests compare what was serialised. The
    // cancel token is ignored: a held call stays in the list even if it is cancelled.
    [[nodiscard]] Core::Result<std::int32_t> SendRequest(const Protocol::MessageInfo& type, std::string bytes,
                                                         Platform::Network::ReplyReader reader,
                                                         Platform::Network::ErrorCallback onError,
                                                         Platform::Network::CancelTokenPtr) override
    {
        if (RefuseToSend)
            return Core::Result<std::int32_t>::Fail(Core::ErrorCode::InvalidInput, "refused");
        auto request = PoiSubscribeRequestProto::ParseFrom(bytes);
        EXPECT_TRUE(request);
        // A request that does not parse fails the test but is still recorded, as an empty one, so
        // the indexes used by Reply, Fail and Sent keep matching the sends.
        Calls.push_back({std::string(type.FullName), request ? *request : PoiSubscribeRequestProto{}, std::move(reader),
                         std::move(onError)});
        // The id is the size after the push, so the call at index 0 has id 1. Fail uses index + 1
        // to name the same call.
        return static_cast<std::int32_t>(Calls.size());
    }
    [[nodiscard]] Corvane::Platform::Mirrin::Rpc::ActionRequestPtr
    BuildActionRequest(std::string, std::int32_t, bool, std::string_view, Platform::Network::ReplyReader,
                       Platform::Network::ErrorCallback, Platform::Network::CancelTokenPtr) override
    {
        return nullptr;
    }

    // A refusal by the server travels this way too, as a status inside a serialised response;
    // OnError is left for transport failures. The reader is expected to return no value whatever
    // the status. The call stays in the list, so later indexes do not shift.
    void Reply(std::size_t index, StatusCode status, std::optional<PoiObjectProto> poi = std::nullopt)
    {
        PoiSubscribeResponseProto reply;
        reply.StatusCode = status;
        if (poi)
            reply.PoiObject = *poi;
        ASSERT_LT(index, Calls.size());
        ASSERT_TRUE(Calls[index].Reader);
        EXPECT_EQ(Calls[index].Reader(reply.ToByteArray()), std::nullopt);
    }
    void Fail(std::size_t index, RpcStatus status)
    {
        ASSERT_LT(index, Calls.size());
        ASSERT_TRUE(Calls[index].OnError) << "every call of the manager has an error handler";
        Calls[index].OnError(Platform::Network::RpcException(static_cast<std::int32_t>(index + 1), status));
    }
    // "op id" for each call from index on, in the order sent.
    [[nodiscard]] std::vector<std::string> Sent(std::size_t from = 0) const
    {
        // Everything from the start index to the end is returned, so comparing with an exact list
        // also shows that no further call was made.
        std::vector<std::string> sent;
        for (std::size_t i = from; i < Calls.size(); ++i)
            sent.push_back((Calls[i].Request.Operation == kSubscribe ? "sub " : "unsub ") + Calls[i].Request.PoiId);
        return sent;
    }
};

class RecordingObserver final : public IPoiSubscriptionRoadObserver
{
public:
    std::vector<std::string> Lines;
    void OnPoiSubscriptionAnswered(std::string_view poiId, POISubscribeOperation operation,
                                   std::string_view status) override
    {
        // The status arrives as text, so a server status such as "ERR" and a transport status such
        // as "ServerError" give the same kind of line.
        Lines.push_back(std::string(operation == kSubscribe ? "sub " : "unsub ") + std::string(poiId) + " -> " +
                        std::string(status));
    }
};

PoiObjectProto PoiObject(const std::string& id, std::int32_t level)
{
    PoiObjectProto poi;
    poi.Id = id;
    poi.PoiDataPerReality["Prime"].Level = level;
    return poi;
}

// The member order matters: the manager is declared after the loop, the client and the swap, so it
// is built with the held client already installed and destroyed before they go.
class PoiSubscriptionManagerTest : public ::testing::Test
{
protected:
    // Frames of a sixteenth of a second (the frame loop gives at most 0.1 s): a slot every 32nd frame, with no
    // rounding in the sums.
    void Seconds(float seconds)
    {
        // Seconds(2.0f) runs 32 frames, the last with run at 1.9375. A length that is no multiple
        // of the frame rounds up: 0.1 would run two frames.
        for (float run = 0.0f; run < seconds; run += kFrame)
            Loop.Frame(kFrame);
    }
    static constexpr float kFrame = 0.0625f;

    Core::Testing::FakeFrameLoop Loop;
    HeldRpc Rpc;
    Core::Singleton<Platform::Network::IGameRpc>::Restore RpcSwap =
        Core::Singleton<Platform::Network::IGameRpc>::Temp(Rpc);
    std::unique_ptr<PoiSubscriptionManager> Manager = std::make_unique<PoiSubscriptionManager>();
    RecordingObserver Observer;
};

TEST_F(PoiSubscriptionManagerTest, DeferredPoisAreSentInTheOrderAskedTwoSecondsApartThenRoundAgain)
{
    for (const char* id : {"a", "b", "c"})
        Manager->SubscribeToPoiDeferred(id);
    Seconds(2.0f - kFrame);
    EXPECT_TRUE(Rpc.Calls.empty()) << "nothing before the first slot";
    // The fourth entry shows the wrap from c back to a. None of the calls is answered here, so the
    // cycle must not wait for replies.
    const std::vector<std::string> expected{"sub a", "sub b", "sub c", "sub a"};
    for (std::size_t slot = 0; slot < expected.size(); ++slot)
    {
        // After the wait above, the first slot lacks a single frame, while the later ones need
        // their full two seconds.
        Seconds(slot == 0 ? kFrame : 2.0f);
        ASSERT_EQ(Rpc.Calls.size(), slot + 1) << "one send in slot " << slot;
        EXPECT_EQ(Rpc.Sent(slot), std::vector<std::string>{expected[slot]});
    }
    for (const auto& call : Rpc.Calls)
        EXPECT_EQ(call.Type, "ruvadi.protos.websocket.PoiSubscribeRequestProto");
}

TEST_F(PoiSubscriptionManagerTest, APoiAskedForTwiceLeavesWithOneUnsubscriptionSentAfterTheSlotsSubscription)
{
    for (const char* id : {"a", "b", "a"})
        Manager->SubscribeToPoiDeferred(id);
    Manager->UnsubscribeFromPoi("a");
    // One call removes "a" although it was asked for twice. A second entry left behind would show
    // up here and be sent in later slots.
    EXPECT_EQ(Manager->SubQueue(), std::vector<std::string>{"b"});
    Seconds(2.0f);
    // Both leave within the same two seconds, the subscription first, so an unsubscription does
    // not use up the slot's subscription.
    EXPECT_EQ(Rpc.Sent(), (std::vector<std::string>{"sub b", "unsub a"}));
    Seconds(4.0f);
    EXPECT_EQ(Rpc.Sent(2), (std::vector<std::string>{"sub b", "sub b"})) << "a is gone from the cycle";
}

TEST_F(PoiSubscriptionManagerTest, UnsubscribingTheEntryThePointerIsOnMakesTheNextSlotStartAtTheFirst)
{
    for (const char* id : {"a", "b", "c"})
        Manager->SubscribeToPoiDeferred(id);
    Seconds(4.0f);
    ASSERT_EQ(Rpc.Sent(), (std::vector<std::string>{"sub a", "sub b"}));
    // After two sends the pointer is 2, on "c". Removing "c" leaves two entries, for which 2 is
    // past the end, so the next slot has to go back to index 0.
    ASSERT_EQ(Manager->CurrSubPtr(), 2u);
    Manager->UnsubscribeFromPoi("c");
    Seconds(2.0f);
    EXPECT_EQ(Rpc.Sent(2), (std::vector<std::string>{"sub a", "unsub c"}));
    Seconds(2.0f);
    EXPECT_EQ(Rpc.Sent(4), std::vector<std::string>{"sub b"});
}

TEST_F(PoiSubscriptionManagerTest, ARefusedSubscriptionIsLoggedAndRetriedOnItsNextTurn)
{
    Manager->SetRoadObserver(&Observer);
    Manager->SubscribeToPoiDeferred("a");
    Seconds(2.0f);
    ASSERT_EQ(Rpc.Calls.size(), 1u);
    Rpc.Reply(0, StatusCode::ERR);
    EXPECT_EQ(Manager->SubQueue(), std::vector<std::string>{"a"}) << "a refusal keeps the POI in the cycle";
    // "a" is alone in the cycle, so its next turn is the very next slot.
    Seconds(2.0f);
    ASSERT_EQ(Rpc.Sent(1), std::vector<std::string>{"sub a"});
    Rpc.Reply(1, StatusCode::SUCCESS, PoiObject("a", 3));
    EXPECT_EQ(Observer.Lines, (std::vector<std::string>{"sub a -> ERR", "sub a -> SUCCESS"}));
}

TEST_F(PoiSubscriptionManagerTest, WithOnlyUnsubscriptionsWaitingOneLeavesEveryTwoSecondsAndEachAnswerIsReported)
{
    Manager->SetRoadObserver(&Observer);
    for (const char* id : {"a", "b", "c"})
        Manager->UnsubscribeFromPoi(id);
    Seconds(2.0f);
    EXPECT_EQ(Rpc.Sent(), std::vector<std::string>{"unsub a"});
    Seconds(2.0f);
    EXPECT_EQ(Rpc.Sent(1), std::vector<std::string>{"unsub b"});
    Seconds(2.0f);
    EXPECT_EQ(Rpc.Sent(2), std::vector<std::string>{"unsub c"});
    Seconds(2.0f);
    EXPECT_EQ(Rpc.Calls.size(), 3u) << "a failed unsubscription is not retried";
    // The answers come after all three have left, so the two-second pace cannot depend on them.
    Rpc.Reply(0, StatusCode::SUCCESS);
    Rpc.Reply(1, StatusCode::ERR_POI_DATA_NOT_FOUND);
    Rpc.Fail(2, RpcStatus::ServerError);
    EXPECT_EQ(Observer.Lines, (std::vector<std::string>{"unsub a -> SUCCESS", "unsub b -> ERR_POI_DATA_NOT_FOUND",
                                                        "unsub c -> ServerError"}));
}

TEST_F(PoiSubscriptionManagerTest, AnUnsubscriptionAskedForAgainWhileItWaitsIsSentOnce)
{
    Manager->SubscribeToPoiDeferred("a");
    Manager->UnsubscribeFromPoi("a");
    Manager->UnsubscribeFromPoi("a");
    EXPECT_EQ(Manager->UnsubQueue().size(), 1u);
    // "a" leaves the cycle before its first turn, so no subscription is sent, yet the
    // unsubscription still goes out. Six seconds hold three slots, in which a second copy would
    // show.
    Seconds(6.0f);
    EXPECT_EQ(Rpc.Sent(), std::vector<std::string>{"unsub a"});
}

TEST_F(PoiSubscriptionManagerTest, EmptyPoiIdsAreSkippedAndNeverSent)
{
    Manager->SubscribeToPoiDeferred("");
    Manager->UnsubscribeFromPoi("");
    int failures = 0;
    Manager->SubscribeToPoiImmediate(
        "", [](const PoiObjectProto&) { ADD_FAILURE() << "no success without a POI"; }, [&] { ++failures; });
    // No frame has run, so the failure action must have been called before SubscribeToPoiImmediate
    // returned.
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(Manager->SubQueue().empty());
    EXPECT_TRUE(Manager->UnsubQueue().empty());
    Seconds(4.0f);
    EXPECT_TRUE(Rpc.Calls.empty());
}

// How the server or the transport answers an immediate subscription of POI "base", and what the caller hears.
struct ImmediateCase
{
    const char* Name;
    std::optional<StatusCode> Status;     // a reply with this status, or none: the call fails
    std::optional<PoiObjectProto> Object; // the reply's object
    bool Succeeds;
    // What the observer hears. It follows the answer's own status, so it can be "SUCCESS" in a
    // case where the caller hears a failure.
    const char* RoadStatus;
};

class PoiSubscriptionImmediateTest : public PoiSubscriptionManagerTest,
                                     public ::testing::WithParamInterface<ImmediateCase>
{
};

TEST_P(PoiSubscriptionImmediateTest, TheCallerHearsExactlyOneOutcome)
{
    const auto& param = GetParam();
    Manager->SetRoadObserver(&Observer);
    std::vector<PoiObjectProto> successes;
    int failures = 0;
    Manager->SubscribeToPoiImmediate(
        "base", [&](const PoiObjectProto& poi) { successes.push_back(poi); }, [&] { ++failures; });
    ASSERT_EQ(Rpc.Sent(), std::vector<std::string>{"sub base"}) << "sent at once, outside the cycle";
    if (param.Status)
        Rpc.Reply(0, *param.Status, param.Object);
    else
        Rpc.Fail(0, RpcStatus::NoRetriesError);
    if (param.Succeeds)
    {
        ASSERT_EQ(successes.size(), 1u);
        EXPECT_EQ(successes[0], *param.Object);
        EXPECT_EQ(failures, 0);
    }
    else
    {
        EXPECT_TRUE(successes.empty());
        EXPECT_EQ(failures, 1);
    }
    EXPECT_EQ(Observer.Lines, std::vector<std::string>{std::string("sub base -> ") + param.RoadStatus});
    Seconds(4.0f);
    EXPECT_EQ(Rpc.Calls.size(), 1u) << "the immediate form joins no cycle";
}

// The last two cases succeed by status but fail for the caller: one reply has no object, the other
// carries the object of "other" when "base" was asked for.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, PoiSubscriptionImmediateTest,
    ::testing::Values(ImmediateCase{"Success", StatusCode::SUCCESS, PoiObject("base", 4), true, "SUCCESS"},
                      ImmediateCase{"Refusal", StatusCode::ERR, std::nullopt, false, "ERR"},
                      ImmediateCase{"TransportFailure", std::nullopt, std::nullopt, false, "NoRetriesError"},
                      ImmediateCase{"SuccessWithoutObject", StatusCode::SUCCESS, std::nullopt, false, "SUCCESS"},
                      ImmediateCase{"AnotherPoisObject", StatusCode::SUCCESS, PoiObject("other", 4), false, "SUCCESS"}),
    [](const ::testing::TestParamInfo<ImmediateCase>& info) { return std::string(info.param.Name); });

TEST_F(PoiSubscriptionManagerTest, AnImmediateSubscriptionThatCannotBeSentFailsAtOnce)
{
    Rpc.RefuseToSend = true;
    int failures = 0;
    // An empty success action is accepted. The failure action runs before the call returns.
    Manager->SubscribeToPoiImmediate("base", {}, [&] { ++failures; });
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(Manager->Counts().sent, 0);
}

TEST_F(PoiSubscriptionManagerTest, AFailureActionThatThrowsStaysInsideTheManager)
{
    Manager->SubscribeToPoiImmediate("base", {}, [] { throw std::runtime_error("screen gone"); });
    // Fail calls the handler directly, so an exception let out by the manager would surface here,
    // where the transport would stand.
    EXPECT_NO_THROW(Rpc.Fail(0, RpcStatus::ServerError));
}

TEST_F(PoiSubscriptionManagerTest, CountsSubscriptionsPoisAndGameSeconds)
{
    Manager->SubscribeToPoiDeferred("a");
    Manager->SubscribeToPoiDeferred("b");
    Manager->SubscribeToPoiImmediate("a", {}, {});
    Manager->UnsubscribeFromPoi("b");
    Seconds(5.0f);
    const auto counts = Manager->Counts();
    // Five seconds hold slots at 2 s and 4 s, both for a because b left the queue before the
    // first. With the immediate one that makes 3; the unsubscription of b is not included.
    EXPECT_EQ(counts.sent, 3) << "the immediate one and two slots of a";
    EXPECT_EQ(counts.pois, 1u);
    // The unsubscription of b went out with the first slot, so this counts unsubscriptions sent
    // and not ones still waiting.
    EXPECT_EQ(counts.unsent, 1);
    EXPECT_DOUBLE_EQ(counts.gameSeconds, 5.0);
}

TEST_F(PoiSubscriptionManagerTest, TheStepLeavesTheFrameLoopWithTheManagerAndLateRepliesFindNothing)
{
    // Taken while the manager is registered, so the count must fall by one, whatever else the loop
    // holds.
    const std::size_t withManager = Loop.Count();
    Manager->SetRoadObserver(&Observer);
    Manager->SubscribeToPoiDeferred("a");
    Seconds(2.0f);
    ASSERT_EQ(Rpc.Calls.size(), 1u);
    Manager.reset();
    Loop.Frame(kFrame); // the pass drops the emptied slot
    EXPECT_EQ(Loop.Count(), withManager - 1);
    // The client still holds the reader after the manager's end. Running it must neither touch the
    // destroyed manager nor reach the observer, which is still alive to record a line.
    Rpc.Reply(0, StatusCode::SUCCESS, PoiObject("a", 1));
    EXPECT_TRUE(Observer.Lines.empty());
}

} // namespace
} // namespace Ruvadi::Map::Entities
