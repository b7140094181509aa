// The POI subscription call through the whole client stack down to the fake's answer: the live objects of the map
// world's POIs, the counts, and the three scripted failures.

#include "plugin/fakegame/FakeMapWorld.h"
#include "plugin/fakegame/FakePoiSubscriptionServer.h"
#include "plugin/fakegame/tests/FakeGameFixture.h"
#include "protocol/core/EnemyPoiAttack.msg.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{
using namespace Ruvadi::Protos;
using Websocket::POISubscribeOperation;
using Websocket::PoiSubscribeRequestProto;
using Websocket::PoiSubscribeResponseProto;

class FakePoiSubscriptionTest : public Testing::FakeGameFixture
{
protected:
    void SetUp() override
    {
        FakeGameFixture::SetUp();
        World = std::make_unique<FakeMapWorld>(Fake);
        Server = std::make_unique<FakePoiSubscriptionServer>(Fake, *World);
        Server->Install();
    }
    void TearDown() override
    {
        Server.reset();
        World.reset();
        FakeGameFixture::TearDown();
    }

    // The reply after the next frame, or nothing when the call failed.
    std::optional<PoiSubscribeResponseProto> Call(const std::string& poiId, POISubscribeOperation operation)
    {
        PoiSubscribeRequestProto request;
        request.PoiId = poiId;
        request.Operation = operation;
        std::optional<PoiSubscribeResponseProto> reply;
        const auto id = Client.Send<PoiSubscribeResponseProto>(
            request, [&](const PoiSubscribeResponseProto& response) { reply = response; },
            [this](const Platform::Network::RpcException& error) { Failures.push_back(error.Status); });
        EXPECT_TRUE(id);
        Frame();
        return reply;
    }

    std::unique_ptr<FakeMapWorld> World;
    std::unique_ptr<FakePoiSubscriptionServer> Server;
    std::vector<Corvane::Platform::Mirrin::Rpc::RpcStatus> Failures;
};

TEST_F(FakePoiSubscriptionTest, ASubscriptionIsAnsweredWithThePoisLiveObjectAndCounted)
{
    for (int round = 1; round <= 2; ++round)
    {
        const auto reply = Call("base-50", POISubscribeOperation::POI_SUBSCRIBE);
        ASSERT_TRUE(reply.has_value());
        EXPECT_EQ(reply->StatusCode, StatusCode::SUCCESS);
        ASSERT_TRUE(reply->PoiObject);
        EXPECT_EQ(reply->PoiObject->Id, "base-50");
        const auto* prime = reply->PoiObject->PoiDataPerReality.Find(FakePoiSubscriptionServer::kRealityId);
        ASSERT_NE(prime, nullptr);
        ASSERT_EQ(prime->TypeCase(), PoiObjectProto::Types::PoiData::TypeOneofCase::FactionBase);
        EXPECT_EQ(prime->FactionBase().DefendingFaction, "Wardens") << "the static record's defenders hold it";
        EXPECT_EQ(prime->FactionBase().AttackingFaction, "Umbra");
        EXPECT_GT(prime->FactionBase().Health, 0);
        EXPECT_EQ(Server->Subscriptions("base-50"), round);
    }
    const auto site = Call("site-450", POISubscribeOperation::POI_SUBSCRIBE);
    ASSERT_TRUE(site.has_value() && site->PoiObject);
    const auto* prime = site->PoiObject->PoiDataPerReality.Find(FakePoiSubscriptionServer::kRealityId);
    ASSERT_NE(prime, nullptr);
    EXPECT_EQ(prime->TypeCase(), PoiObjectProto::Types::PoiData::TypeOneofCase::ConstructionSite);
    EXPECT_EQ(Server->Subscriptions(), 3);
    EXPECT_TRUE(Server->IsSubscribed("base-50"));
    EXPECT_TRUE(Failures.empty());
}

TEST_F(FakePoiSubscriptionTest, AKeptChangeOfALiveObjectIsWhatTheNextSubscriptionAnswers)
{
    const auto before = Server->PoiObject("base-50");
    ASSERT_TRUE(before.has_value());
    const auto healthOf = [](const PoiObjectProto& object)
    {
        return object.PoiDataPerReality.Find(FakePoiSubscriptionServer::kRealityId)->FactionBase().Health;
    };

    // A change that is not kept leaves the object as it was, even what the change did to its copy.
    EXPECT_FALSE(Server->UpdatePoiObject(
        "base-50",
        [&](PoiObjectProto& object)
        {
            object.PoiDataPerReality[FakePoiSubscriptionServer::kRealityId].MutableFactionBase().Health = 1;
            return false;
        }));
    EXPECT_EQ(Server->PoiObject("base-50"), before);
    EXPECT_FALSE(Server->UpdatePoiObject("nowhere", [](PoiObjectProto&) { return true; }));

    const auto kept = Server->UpdatePoiObject(
        "base-50",
        [&](PoiObjectProto& object)
        {
            object.PoiDataPerReality[FakePoiSubscriptionServer::kRealityId].MutableFactionBase().Health = 400;
            return true;
        });
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(healthOf(*kept), 400);
    const auto reply = Call("base-50", POISubscribeOperation::POI_SUBSCRIBE);
    ASSERT_TRUE(reply.has_value() && reply->PoiObject);
    EXPECT_EQ(*reply->PoiObject, *kept);
}

TEST_F(FakePoiSubscriptionTest, AnUnsubscriptionIsAnsweredSuccessAndEndsTheSubscription)
{
    ASSERT_TRUE(Call("base-50", POISubscribeOperation::POI_SUBSCRIBE).has_value());
    const auto reply = Call("base-50", POISubscribeOperation::POI_UNSUBSCRIBE);
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->StatusCode, StatusCode::SUCCESS);
    EXPECT_FALSE(reply->PoiObject);
    EXPECT_FALSE(Server->IsSubscribed("base-50"));
    EXPECT_EQ(Server->Unsubscriptions("base-50"), 1);
    EXPECT_EQ(Server->Subscriptions("base-50"), 1) << "the count keeps the subscriptions answered";
}

TEST_F(FakePoiSubscriptionTest, SubscriptionsThatNameNoPoiOrTheRefusedOneAreRefusedAndNotCounted)
{
    Server->RefusePoi("base-50");
    struct Case
    {
        const char* Id;
        StatusCode Status;
    };
    for (const auto& [id, status] :
         {Case{"base-50", StatusCode::ERR}, Case{"spawn-30", StatusCode::ERR_POI_DATA_NOT_FOUND},
          Case{"", StatusCode::ERR_ID_FIELD_EMPTY}})
    {
        SCOPED_TRACE(id);
        const auto reply = Call(id, POISubscribeOperation::POI_SUBSCRIBE);
        ASSERT_TRUE(reply.has_value());
        EXPECT_EQ(reply->StatusCode, status);
        EXPECT_FALSE(reply->PoiObject);
    }
    EXPECT_EQ(Server->Subscriptions(), 0);
    EXPECT_EQ(Server->Refusals(), 2);
    const auto other = Call("site-450", POISubscribeOperation::POI_SUBSCRIBE);
    ASSERT_TRUE(other.has_value());
    EXPECT_EQ(other->StatusCode, StatusCode::SUCCESS) << "the refusal holds for one POI only";
    Server->RefusePoi("");
    const auto again = Call("base-50", POISubscribeOperation::POI_SUBSCRIBE);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->StatusCode, StatusCode::SUCCESS);
}

TEST_F(FakePoiSubscriptionTest, AScriptedTransportFailureEndsTheNextCallOnlyThroughTheErrorHandler)
{
    Server->FailNextCall();
    EXPECT_FALSE(Call("base-50", POISubscribeOperation::POI_SUBSCRIBE).has_value());
    ASSERT_EQ(Failures.size(), 1u);
    EXPECT_EQ(Server->Subscriptions("base-50"), 0);
    EXPECT_TRUE(Call("base-50", POISubscribeOperation::POI_SUBSCRIBE).has_value()) << "one call only";
    EXPECT_EQ(Failures.size(), 1u);
}

TEST_F(FakePoiSubscriptionTest, UnansweredCallsEndWithoutAReplyUntilTheServerAnswersAgain)
{
    Server->SetUnanswered(true);
    EXPECT_FALSE(Call("base-50", POISubscribeOperation::POI_SUBSCRIBE).has_value());
    EXPECT_FALSE(Call("base-50", POISubscribeOperation::POI_UNSUBSCRIBE).has_value());
    EXPECT_EQ(Failures.size(), 2u);
    EXPECT_EQ(Server->Subscriptions("base-50"), 0) << "the server never saw the calls";
    EXPECT_EQ(Server->Unsubscriptions("base-50"), 0);
    Server->SetUnanswered(false);
    EXPECT_TRUE(Call("base-50", POISubscribeOperation::POI_SUBSCRIBE).has_value());
    EXPECT_EQ(Server->Subscriptions("base-50"), 1);
}

TEST_F(FakePoiSubscriptionTest, ARequestOfAnotherShapeIsRefusedWithAnActionError)
{
    // A body whose field 1 is a number, not the POI id's string.
    const std::string wrongShape{'\x08', '\x05'};
    std::optional<std::string> failure;
    const auto id =
        Client.SendRequest(PoiSubscribeRequestProto::kMessageInfo, wrongShape, {},
                           [&](const Platform::Network::RpcException& error) { failure = error.what(); }, {});
    ASSERT_TRUE(id);
    Frame();
    EXPECT_TRUE(failure.has_value());
    EXPECT_EQ(Server->RefusedCalls(), 1);
}

} // namespace
} // namespace Ruvadi::Plugin::FakeGame
