// The resolve of a player experience queue through the whole client stack down to the fake's answer, and the record
// the next login receives.

#include "plugin/fakegame/FakeExperienceQueueHandlers.h"
#include "plugin/fakegame/FakeGameServer.h"
#include "plugin/fakegame/FakeWorld.h"
#include "plugin/fakegame/tests/FakeGameFixture.h"
#include "protocol/gamerpc/PlayerExperienceQueueRpc.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{
using namespace Ruvadi::Protos;
using Inventory::RuvadiInventoryItemProto;

// Sends resolve requests for named experience queues through the client to the fake game server
// and checks the reply, the changed records and the fake's call log. Resolve plays one request and
// one frame and yields the reply, or nothing when the transport fails. Entitlements boils record
// bytes down to the "Onboarding" entitlement, so one comparison serves both the last delta and the
// world's own records. Finished queues and scripted outcomes are kept by the server, so the order
// of calls within a test matters.
class FakeExperienceQueueTest : public Testing::FakeGameFixture
{
protected:
    void SetUp() override
    {
        FakeGameFixture::SetUp();
        // A non-zero client stamp asks for the changes alone; at 0 a changing call is answered
        // with the whole inventory.
        InventoryTime = 1000;
    }

    std::optional<Rpc::ResolvePlayerExperienceQueueResponseProto> Resolve(const std::string& name)
    {
        Rpc::ResolvePlayerExperienceQueueRequestProto request;
        request.RefPeqPlayerExperienceQueue = name;
        std::optional<Rpc::ResolvePlayerExperienceQueueResponseProto> reply;
        const auto sent = Client.Send<Rpc::ResolvePlayerExperienceQueueResponseProto>(
            request, [&](const Rpc::ResolvePlayerExperienceQueueResponseProto& response) { reply = response; },
            [this](const Platform::Network::RpcException&) { ++Failures; });
        EXPECT_TRUE(sent);
        // The callbacks write to the local reply by reference, so this frame has to deliver the
        // answer before the function returns.
        Frame();
        return reply;
    }

    // The entitlements among records, as "ID=VALUE".
    static std::vector<std::string> Entitlements(const std::vector<std::string>& records)
    {
        std::vector<std::string> found;
        for (const auto& bytes : records)
        {
            const auto record = RuvadiInventoryItemProto::ParseFrom(bytes);
            if (record && record->TypeCase() == RuvadiInventoryItemProto::TypeOneofCase::PlayerEntitlement &&
                record->PlayerEntitlement().Id == "Onboarding")
                found.push_back(record->PlayerEntitlement().Id + "=" +
                                std::to_string(record->PlayerEntitlement().Value));
        }
        return found;
    }
    std::vector<std::string> LastDeltaRecords() const
    {
        std::vector<std::string> records;
        if (!Deltas.empty())
            for (const auto& entry : Deltas.back().InventoryItem)
                records.push_back(entry.Item());
        return records;
    }

    int Failures = 0;
};

TEST_F(FakeExperienceQueueTest, AResolveRecordsTheQueuesEntitlementForThisLoginAndTheNext)
{
    EXPECT_TRUE(Entitlements(Game->World()->Records()).empty());
    const auto reply = Resolve("Onboarding");
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->ErrorStatus, StatusCode::SUCCESS);
    EXPECT_EQ(Entitlements(LastDeltaRecords()), std::vector<std::string>{"Onboarding=1"});
    EXPECT_EQ(Entitlements(Game->World()->Records()), std::vector<std::string>{"Onboarding=1"});
    EXPECT_TRUE(Game->ExperienceQueues().Finished("Onboarding"));
    EXPECT_EQ(Game->TakeCallLines(),
              std::vector<std::string>{"fake game: RESOLVE_PLAYER_EXPERIENCE_QUEUE Onboarding -> SUCCESS"});
}

TEST_F(FakeExperienceQueueTest, AnUnknownOrFinishedQueueAndARefusalChangeNothing)
{
    // This success makes the last name in the list below the finished case. The other three are
    // unknown names; "PEQ_Onboarding" shows that a queue is not found under a prefixed name.
    ASSERT_EQ(Resolve("Onboarding")->ErrorStatus, StatusCode::SUCCESS);
    for (const std::string name : {"", "Unknown", "PEQ_Onboarding", "Onboarding"})
    {
        SCOPED_TRACE(name);
        const auto refused = Resolve(name);
        // A refusal is an answered call with status ERR, unlike a transport failure, which leaves
        // the reply empty.
        ASSERT_TRUE(refused.has_value());
        EXPECT_EQ(refused->ErrorStatus, StatusCode::ERR);
    }
    EXPECT_EQ(Game->ExperienceQueues().Resolved(), std::vector<std::string>{"Onboarding"});
}

TEST_F(FakeExperienceQueueTest, AScriptedRefusalOrTransportFailureHoldsForOneCall)
{
    // The refusal is used up by the next call and leaves the queue unfinished, which is what lets
    // the last resolve below succeed.
    Game->ExperienceQueues().ScriptStatus(StatusCode::ERR_FEATURE_DISABLED);
    EXPECT_EQ(Resolve("Onboarding")->ErrorStatus, StatusCode::ERR_FEATURE_DISABLED);
    EXPECT_FALSE(Game->ExperienceQueues().Finished("Onboarding"));
    Game->ExperienceQueues().ScriptTransportFailure();
    EXPECT_FALSE(Resolve("Onboarding").has_value());
    EXPECT_EQ(Failures, 1);
    EXPECT_FALSE(Game->ExperienceQueues().Finished("Onboarding"));
    EXPECT_EQ(Resolve("Onboarding")->ErrorStatus, StatusCode::SUCCESS);
    // The extra parentheses keep the commas of the braced list from splitting the macro's
    // arguments; the one-element lists above need none.
    EXPECT_EQ(Game->TakeCallLines(),
              (std::vector<std::string>{"fake game: RESOLVE_PLAYER_EXPERIENCE_QUEUE Onboarding -> ERR_FEATURE_DISABLED",
                                        "fake game: RESOLVE_PLAYER_EXPERIENCE_QUEUE Onboarding -> transport failure",
                                        "fake game: RESOLVE_PLAYER_EXPERIENCE_QUEUE Onboarding -> SUCCESS"}));
}

} // namespace
} // namespace Ruvadi::Plugin::FakeGame
