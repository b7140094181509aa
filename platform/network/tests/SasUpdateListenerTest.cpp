/*
 * Drives a started SasUpdateListener with serialized pushes and checks what comes out as one
 * ordered list of strings. Push wraps a message and an optional inventory delta in an envelope,
 * Deliver hands a batch of them to the fake platform and runs a frame, and the subscriptions made
 * in SetUp write to Events. Deltas show up in the same list, so a test can compare the order of a
 * delta and its message. The parameterized suite at the end sends one push of each of nine kinds
 * and counts arrivals on the channel of the matching type.
 */
#include "platform/network/SasUpdateListener.h"

#include "core/ISystemManager.h"
#include "core/StaticCh.h"
#include "core/tests/RecordingSystems.h"
#include "platform/network/tests/GameRpcFixture.h"
#include "protocol/core/EnemyPoiAttack.msg.h"
#include "protocol/gamerpc/PoiSystemRpc.msg.h"
#include "protocol/gamerpc/TeamUpServiceRpc.msg.h"

#include <gtest/gtest.h>

#include <functional>

namespace Ruvadi::Platform::Network::Testing
{
namespace
{
using namespace Ruvadi::Protos;
namespace Platform = Corvane::Platform::Internal::Protos;
namespace Native = Corvane::Platform::Mirrin::Native;

// Only the timestamp is set, and it is what the tests recognize a delta by: Delta(77) is expected
// back as "delta 77".
std::string Delta(std::int64_t newTimestamp)
{
    Platform::InventoryDeltaProto delta;
    delta.NewTimestamp = newTimestamp;
    return delta.ToByteArray();
}

// Leaving out the delta gives an empty InventoryDelta, the case in which the inventory hook must
// stay uncalled.
std::string Push(std::int32_t kind, std::string message, std::string delta = {},
                 StatusCode status = StatusCode::SUCCESS)
{
    MutatingSasUpdate update;
    update.Status = status;
    update.InventoryDelta = std::move(delta);
    // The cast also lets through numbers the listener has no row for, such as the 102 used below.
    update.RpcMethod = static_cast<Method>(kind);
    update.Message = std::move(message);
    return update.ToByteArray();
}

class SasUpdateListenerTest : public GameRpcFixture
{
protected:
    void SetUp() override
    {
        GameRpcFixture::SetUp();
        // The recording manager has to be in place before the listener is made and started, so
        // that the registration lands in Systems, where the first test reads it.
        m_systemsSwap = Core::Singleton<Core::ISystemManager>::Temp(Systems);
        Listener = std::make_unique<SasUpdateListener>();
        ASSERT_EQ(Listener->Startup(0), Core::RepeatCall::Done);
        m_subscriptions = Core::StaticCh<Websocket::POIUpdateMessageProto>::Subscribe(
            [this](const Websocket::POIUpdateMessageProto& message) { Events.push_back("poi " + message.Id); });
        m_subscriptions.Move(Core::StaticCh<Rpc::JoinTeamUpBroadcastProto>::Subscribe(
            [this](const Rpc::JoinTeamUpBroadcastProto&) { Events.push_back("join"); }));
    }

    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the handlers capture this fixture, and the
        // listener goes while the recording manager is still the current one.
        m_subscriptions.Dispose();
        Listener.reset();
        m_systemsSwap.Dispose();
        GameRpcFixture::TearDown();
    }

    // Sends the pushes as a single batch and runs one frame. The actions only point into the
    // strings of pushes, so the frame must run before this method returns and the caller's
    // temporary vector is destroyed.
    void Deliver(const std::vector<std::string>& pushes)
    {
        std::vector<Native::KestroFakeAction> actions;
        // Numbering starts at 1, so the second string of a batch is the one the console calls
        // "push 2".
        for (std::size_t i = 0; i < pushes.size(); ++i)
            actions.push_back({520, i + 1, reinterpret_cast<const std::uint8_t*>(pushes[i].data()),
                               static_cast<std::int32_t>(pushes[i].size())});
        Fake.PushActions(actions.data(), static_cast<std::int32_t>(actions.size()));
        Frame();
    }

    static std::string Poi(const std::string& id)
    {
        Websocket::POIUpdateMessageProto message;
        message.Id = id;
        return message.ToByteArray();
    }

    std::shared_ptr<Core::Testing::RecordingSystems> Systems = std::make_shared<Core::Testing::RecordingSystems>();
    std::unique_ptr<SasUpdateListener> Listener;

private:
    Core::Singleton<Core::ISystemManager>::Restore m_systemsSwap;
    Core::ChList m_subscriptions;
};

TEST_F(SasUpdateListenerTest, RegistersAsASystemThatNeedsTheTemplateManager)
{
    ASSERT_EQ(Systems->Systems.size(), 1u);
    EXPECT_EQ(Systems->Systems.begin()->first, "sas_update_listener");
    EXPECT_EQ(Systems->Dependencies["sas_update_listener"], (std::vector<std::string>{"gmt_manager"}));
    EXPECT_EQ(Listener->PushKindCount(), 9u);
}

TEST_F(SasUpdateListenerTest, AppliesThePushsDeltaBeforeItsMessageReachesTheChannel)
{
    Deliver({Push(43, Poi("poi-1"), Delta(77))});
    EXPECT_EQ(Events, (std::vector<std::string>{"delta 77", "poi poi-1"}));
}

TEST_F(SasUpdateListenerTest, AnEmptyDeltaDoesNotCallTheInventoryHook)
{
    Deliver({Push(43, Poi("poi-2"))});
    EXPECT_TRUE(Deltas.empty());
    EXPECT_EQ(Events, (std::vector<std::string>{"poi poi-2"}));
}

// An ERR envelope loses neither its delta nor its message.
TEST_F(SasUpdateListenerTest, AppliesTheDeltaWhateverTheEnvelopeStatus)
{
    Deliver({Push(43, Poi("poi-3"), Delta(8), StatusCode::ERR)});
    EXPECT_EQ(Events, (std::vector<std::string>{"delta 8", "poi poi-3"}));
}

TEST_F(SasUpdateListenerTest, AKindWithoutARowPublishesNothing)
{
    Deliver({Push(102, Poi("ignored"))});
    EXPECT_TRUE(Events.empty());
}

// The first push goes to a different channel than the other two, so the expected list shows the
// order holds across channels and not just within one.
TEST_F(SasUpdateListenerTest, PushesOfOneBatchReachTheirChannelsInBatchOrder)
{
    Deliver({Push(471, {}), Push(43, Poi("a")), Push(43, Poi("b"))});
    EXPECT_EQ(Events, (std::vector<std::string>{"join", "poi a", "poi b"}));
}

// The second push has an unreadable delta and the third an unreadable message. "poi bad" is
// missing from the result although its message is well formed: a delta that fails takes its
// message with it.
TEST_F(SasUpdateListenerTest, OneFailingPushDoesNotEndItsBatch)
{
    Deliver({Push(43, Poi("before")), Push(43, Poi("bad"), std::string("\x0a\x7f", 2)), Push(471, "\x0a\x7f"),
             Push(43, Poi("after"))});
    EXPECT_EQ(Events, (std::vector<std::string>{"poi before", "poi after"}));
    EXPECT_TRUE(ConsoleHas("push 2 of kind POI_UPDATE_MESSAGE failed"));
    EXPECT_TRUE(ConsoleHas("push 3 of kind TEAM_UP_BROADCAST_JOIN failed"));
}

// The count of nine after the second Startup shows the table is filled afresh rather than added
// to, and the single "poi up" shows the push is not delivered twice.
TEST_F(SasUpdateListenerTest, AfterShutdownPublishesNothingButStillAppliesDeltasAndARestartRefillsTheTable)
{
    ASSERT_EQ(Listener->Shutdown(0), Core::RepeatCall::Done);
    Deliver({Push(471, {}), Push(43, Poi("down"), Delta(4))});
    EXPECT_EQ(Events, (std::vector<std::string>{"delta 4"}));

    ASSERT_EQ(Listener->Startup(0), Core::RepeatCall::Done);
    EXPECT_EQ(Listener->PushKindCount(), 9u);
    Deliver({Push(43, Poi("up"))});
    EXPECT_EQ(Events, (std::vector<std::string>{"delta 4", "poi up"}));
}

// Every kind of the push table reaches the channel of its own message type.
struct KindCase
{
    // Becomes the suffix of the test's name, so it has to be unique and made of letters and
    // digits.
    const char* Name;
    std::int32_t Kind;
    std::function<Core::ChList(int&)> Subscribe;
};

// Hides the message type behind one signature, so cases for different channels fit in one list.
// The count is captured by reference and must outlive the returned subscription.
template <typename T> std::function<Core::ChList(int&)> Counting()
{
    return [](int& count)
    {
        return Core::StaticCh<T>::Subscribe([&count](const T&) { ++count; });
    };
}

class PushKind : public SasUpdateListenerTest, public testing::WithParamInterface<KindCase>
{
};

TEST_P(PushKind, ReachesTheChannelOfItsType)
{
    int count = 0;
    auto subscription = GetParam().Subscribe(count);
    // An empty body parses as a message with default fields, so the same push serves all the
    // types.
    Deliver({Push(GetParam().Kind, {})});
    EXPECT_EQ(count, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PushKind,
    testing::Values(KindCase{"PoiUpdate", 43, Counting<Websocket::POIUpdateMessageProto>()},
                    KindCase{"ConstructionSite", 45, Counting<Websocket::POIConstructionSiteUpdateMessageProto>()},
                    KindCase{"SubscribedPoiObject", 107, Counting<Rpc::SubscribedPoiObjectSASUpdateMessageProto>()},
                    KindCase{"MemberUpdate", 470, Counting<Rpc::TeamMateUpdateBroadcastProto>()},
                    KindCase{"Join", 471, Counting<Rpc::JoinTeamUpBroadcastProto>()},
                    KindCase{"Leave", 472, Counting<Rpc::LeaveTeamUpBroadcastProto>()},
                    KindCase{"Disband", 473, Counting<Rpc::DisbandTeamUpBroadcastProto>()},
                    KindCase{"Location", 474, Counting<Rpc::TeamMateLocationBroadcastProto>()},
                    KindCase{"RoomDefeat", 521, Counting<Websocket::EnemyPOIRoomDefeatUpdateMessage>()}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::Platform::Network::Testing
