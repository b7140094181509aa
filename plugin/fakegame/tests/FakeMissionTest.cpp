// The daily missions through the whole client stack down to the fake's answers.
#include "plugin/fakegame/FakeGameServer.h"
#include "plugin/fakegame/FakeMissionHandlers.h"
#include "plugin/fakegame/tests/FakeGameFixture.h"
#include "protocol/gamerpc/ConsumableRpc.msg.h"
#include "protocol/gamerpc/DailyMissionsRpc.msg.h"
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

constexpr const char* kAwayId = "DailyMission_DailyAway.Scout";

class FakeMissionTest : public Testing::FakeGameFixture
{
protected:
    void SetUp() override
    {
        FakeGameFixture::SetUp();
        InventoryTime = 1000;
    }
    static Rpc::StartDailyMissionRequestProto Start(const std::vector<std::string>& heroes)
    {
        Rpc::StartDailyMissionRequestProto request;
        request.DailyMissionSlotStatusId = "DailyAway";
        auto& start = request.MutableAwayMission();
        for (std::size_t i = 0; i < heroes.size(); ++i)
        {
            auto& assigned = start.Characters.emplace_back();
            assigned.Slot = static_cast<std::int32_t>(i);
            assigned.RefCiCharacterId = heroes[i];
        }
        return request;
    }
    static Rpc::ResolveDailyMissionRequestProto Resolve(const std::string& slot)
    {
        Rpc::ResolveDailyMissionRequestProto request;
        request.DailyMissionSlotStatusId = slot;
        return request;
    }
    static Rpc::ConsumeItemsRequestProto Consume(const std::string& item, const std::string& awayId)
    {
        Rpc::ConsumeItemsRequestProto request;
        auto& spend = request.Items.emplace_back();
        spend.RefViConsumableId = item;
        spend.Quantity = 1;
        if (!awayId.empty())
        {
            auto& context = spend.Context.emplace_back();
            context.Key = "id";
            context.SetStringValue(awayId);
        }
        return request;
    }
    [[nodiscard]] Inventory::AwayMissionStatusProto Away() const
    {
        const auto record = RuvadiInventoryItemProto::ParseFrom(Game->Missions().AwayRecord(kAwayId));
        return record ? record->AwayMissionStatus() : Inventory::AwayMissionStatusProto();
    }
    [[nodiscard]] Inventory::DailyMissionSlotStatusProto Slot(const std::string& id) const
    {
        const auto record = RuvadiInventoryItemProto::ParseFrom(Game->Missions().SlotRecord(id));
        return record ? record->DailyMissionSlotStatus() : Inventory::DailyMissionSlotStatusProto();
    }
};

TEST_F(FakeMissionTest, TheUpdateResetsTheDueSlotsAndMovesTheirTrackers)
{
    const auto reply = Send<Rpc::UpdateDailyMissionSlotsResponseProto>(Rpc::UpdateDailyMissionSlotsRequestProto{});
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->ErrorStatus, StatusCode::SUCCESS);
    const auto tracker = Slot("DailyAway").IntervalTracker.Get().ResetTime;
    EXPECT_GT(tracker, 0);
    EXPECT_EQ(tracker % FakeMissionHandlers::kDayMs, 0) << "a UTC midnight";
    EXPECT_EQ(Away().PoiImagePath.rfind("https://", 0), 0U) << "a picture on the fake web side";
    EXPECT_EQ(Game->TakeCallLines().back(), "fake game: UPDATE_DAILY_MISSION_SLOTS 4 records -> SUCCESS");

    (void)Send<Rpc::UpdateDailyMissionSlotsResponseProto>(Rpc::UpdateDailyMissionSlotsRequestProto{});
    EXPECT_EQ(Slot("DailyAway").IntervalTracker.Get().ResetTime, tracker) << "not due again";
}

TEST_F(FakeMissionTest, TheAwayMissionStartsBoostsAndResolvesWithItsReward)
{
    const auto twice = Send<Rpc::StartDailyMissionResponseProto>(Start({"Vexa", "Vexa"}));
    ASSERT_TRUE(twice);
    EXPECT_EQ(twice->ErrorStatus, StatusCode::ERR) << "one hero twice";
    const auto one = Send<Rpc::StartDailyMissionResponseProto>(Start({"Vexa"}));
    ASSERT_TRUE(one);
    EXPECT_EQ(one->ErrorStatus, StatusCode::ERR) << "the mission asks for two";
    const auto avatar = Send<Rpc::StartDailyMissionResponseProto>(Start({"Vexa", "PlayerAvatar"}));
    ASSERT_TRUE(avatar);
    EXPECT_EQ(avatar->ErrorStatus, StatusCode::ERR);

    const auto started = Send<Rpc::StartDailyMissionResponseProto>(Start({"Vexa", "Torrin"}));
    ASSERT_TRUE(started);
    EXPECT_EQ(started->ErrorStatus, StatusCode::SUCCESS);
    EXPECT_EQ(LastVaultDelta().at("Charge"), 0) << "two heroes at one charge each";
    EXPECT_NE(Away().ExpireTime, 0U);
    EXPECT_EQ(Away().AssignedCharacters.size(), 2U);
    const auto again = Send<Rpc::StartDailyMissionResponseProto>(Start({"Mirel", "Quill"}));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->ErrorStatus, StatusCode::ERR) << "already under way";

    const auto early = Send<Rpc::ResolveDailyMissionResponseProto>(Resolve("DailyAway"));
    ASSERT_TRUE(early);
    EXPECT_EQ(early->ErrorStatus, StatusCode::ERR) << "600 s to go";
    EXPECT_TRUE(early->Rewards.empty());

    const auto boosted = Send<Rpc::ConsumeItemsResponseProto>(Consume("Hourglass", kAwayId));
    ASSERT_TRUE(boosted);
    EXPECT_EQ(boosted->Status, StatusCode::SUCCESS);
    EXPECT_EQ(LastVaultDelta().at("Hourglass"), 0);

    const auto claimed = Send<Rpc::ResolveDailyMissionResponseProto>(Resolve("DailyAway"));
    ASSERT_TRUE(claimed);
    EXPECT_EQ(claimed->ErrorStatus, StatusCode::SUCCESS);
    ASSERT_EQ(claimed->Rewards.size(), 1U);
    EXPECT_EQ(claimed->Rewards[0].RefRbRewardBox, "DailyMission_Reward");
    EXPECT_TRUE(Slot("DailyAway").WaitingForReset);
    EXPECT_EQ(Slot("DailyAll").AllMissionCompleted().AllMissionCompletedProgress, 1);
    const auto twiceClaimed = Send<Rpc::ResolveDailyMissionResponseProto>(Resolve("DailyAway"));
    ASSERT_TRUE(twiceClaimed);
    EXPECT_EQ(twiceClaimed->ErrorStatus, StatusCode::ERR);
}

TEST_F(FakeMissionTest, OtherConsumptionsGoToTheChoicesHandler)
{
    const auto tonic = Send<Rpc::ConsumeItemsResponseProto>(Consume("Tonic", ""));
    ASSERT_TRUE(tonic);
    EXPECT_EQ(tonic->Status, StatusCode::SUCCESS);
    EXPECT_EQ(LastVaultDelta().at("Tonic"), 1);
    const auto notRunning = Send<Rpc::ConsumeItemsResponseProto>(Consume("Hourglass", kAwayId));
    ASSERT_TRUE(notRunning);
    EXPECT_EQ(notRunning->Status, StatusCode::ERR) << "the mission has not started";
}

TEST_F(FakeMissionTest, TheRefreshKeepsToItsAllowanceAndCost)
{
    const auto refreshed = Send<Rpc::RefreshDailyMissionSlotResponseProto>(
        []
        {
            Rpc::RefreshDailyMissionSlotRequestProto request;
            request.DailyMissionSlotStatusId = "DailyQuest";
            return request;
        }());
    ASSERT_TRUE(refreshed);
    EXPECT_EQ(refreshed->ErrorStatus, StatusCode::SUCCESS);
    EXPECT_EQ(LastVaultDelta().at("Credits"), 110);
    const auto over = Send<Rpc::RefreshDailyMissionSlotResponseProto>(
        []
        {
            Rpc::RefreshDailyMissionSlotRequestProto request;
            request.DailyMissionSlotStatusId = "DailyQuest";
            return request;
        }());
    ASSERT_TRUE(over);
    EXPECT_EQ(over->ErrorStatus, StatusCode::ERR) << "one refresh a day";
}

TEST_F(FakeMissionTest, ScriptsARefusalAndATransportFailureForOneCallEach)
{
    Game->Missions().ScriptStatus(FakeMissionHandlers::kStartSlot, StatusCode::ERR);
    const auto refused = Send<Rpc::StartDailyMissionResponseProto>(Start({"Vexa", "Torrin"}));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->ErrorStatus, StatusCode::ERR);
    EXPECT_EQ(Away().ExpireTime, 0U);
    Game->Missions().ScriptTransportFailure(FakeMissionHandlers::kResolveSlot);
    EXPECT_FALSE(Send<Rpc::ResolveDailyMissionResponseProto>(Resolve("DailyAll")));
    EXPECT_EQ(Failures, 1);
    const auto later = Send<Rpc::StartDailyMissionResponseProto>(Start({"Vexa", "Torrin"}));
    ASSERT_TRUE(later);
    EXPECT_EQ(later->ErrorStatus, StatusCode::SUCCESS);
}

} // namespace
} // namespace Ruvadi::Plugin::FakeGame
