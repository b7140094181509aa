// The reminders' reports and the social status through the whole client stack down to the fake's answers: the
// history kept per template and returned in the delta, the app-open report and the status update remembered, and a
// scripted failure changing nothing.

#include "plugin/fakegame/FakeNotificationServer.h"
#include "plugin/fakegame/tests/FakeGameFixture.h"
#include "protocol/gamerpc/LocalNotificationRpc.msg.h"
#include "protocol/gamerpc/PlayerSocialRpc.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{
using namespace Ruvadi::Protos;
using Inventory::RuvadiInventoryItemProto;

class FakeNotificationTest : public Testing::FakeGameFixture
{
protected:
    void SetUp() override
    {
        FakeGameFixture::SetUp();
        InventoryTime = 1000;
        Notifications = std::make_unique<FakeNotificationServer>(Fake, *Game);
        Notifications->Install();
    }
    void TearDown() override
    {
        Notifications.reset();
        FakeGameFixture::TearDown();
    }

    std::optional<Rpc::LocalNotificationResponseProto> Update(std::string gmtId, std::string osId, std::uint32_t copy)
    {
        Rpc::UpdateLocalNotificationRequestProto request;
        request.NotificationId = osId;
        Common::LocalNotificationDataProto data;
        data.GmtId = std::move(gmtId);
        data.OsId = std::move(osId);
        data.CopyId = copy;
        request.NotificationData = data;
        return Send<Rpc::LocalNotificationResponseProto>(request);
    }
    // The history record of the last delta, if it carried one.
    std::optional<Inventory::PlayerLocalNotificationHistoryProto> HistoryInLastDelta() const
    {
        if (Deltas.empty())
            return std::nullopt;
        for (const auto& entry : Deltas.back().InventoryItem)
            if (auto record = RuvadiInventoryItemProto::ParseFrom(entry.Item());
                record && record->TypeCase() == RuvadiInventoryItemProto::TypeOneofCase::LocalNotificationHistory)
                return record->LocalNotificationHistory();
        return std::nullopt;
    }

    std::unique_ptr<FakeNotificationServer> Notifications;
};

TEST_F(FakeNotificationTest, KeepsOneHistoryEntryPerTemplateAndReturnsTheRecord)
{
    ASSERT_TRUE(Update("LN_Reminder_1h", "1", 2));
    ASSERT_TRUE(Update("LN_Reminder_24h", "2", 0));
    const auto reply = Update("LN_Reminder_1h", "3", 1);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->Status, StatusCode::SUCCESS);
    const auto history = HistoryInLastDelta();
    ASSERT_TRUE(history);
    ASSERT_EQ(history->NotificationData.size(), 2U);
    EXPECT_EQ(history->NotificationData[0].GmtId, "LN_Reminder_1h");
    EXPECT_EQ(history->NotificationData[0].CopyId, 1U);
    EXPECT_EQ(history->NotificationData[0].OsId, "3");
    EXPECT_EQ(Notifications->History().size(), 2U);
}

TEST_F(FakeNotificationTest, AReportWithoutTemplateOrAScriptedFailureChangesNothing)
{
    const auto unnamed = Update("", "1", 0);
    ASSERT_TRUE(unnamed);
    EXPECT_EQ(unnamed->Status, StatusCode::ERR);
    Notifications->ScriptStatus(FakeNotificationServer::kUpdateLocalNotification, StatusCode::ERR);
    const auto scripted = Update("LN_Reminder_1h", "1", 0);
    ASSERT_TRUE(scripted);
    EXPECT_EQ(scripted->Status, StatusCode::ERR);
    EXPECT_TRUE(Notifications->History().empty());
}

TEST_F(FakeNotificationTest, RemembersTheAppOpenReportAndTheSocialStatus)
{
    Rpc::LocalNotificationAppOpenedRequestProto opened;
    opened.NotificationId = "9100";
    Common::LocalNotificationDataProto data;
    data.GmtId = "LN_Reminder_24h";
    opened.NotificationData = data;
    const auto openReply = Send<Rpc::LocalNotificationResponseProto>(opened);
    ASSERT_TRUE(openReply);
    EXPECT_EQ(openReply->Status, StatusCode::SUCCESS);
    ASSERT_EQ(Notifications->Opened().size(), 1U);
    EXPECT_EQ(Notifications->Opened()[0].GmtId, "LN_Reminder_24h");

    const auto status = Send<Rpc::UpdatePlayerSocialStatusResponseProto>(Rpc::UpdatePlayerSocialStatusRequestProto{});
    ASSERT_TRUE(status);
    EXPECT_EQ(status->Status, StatusCode::SUCCESS);
    Notifications->ScriptStatus(FakeNotificationServer::kUpdatePlayerSocialStatus, StatusCode::ERR);
    const auto refused = Send<Rpc::UpdatePlayerSocialStatusResponseProto>(Rpc::UpdatePlayerSocialStatusRequestProto{});
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->Status, StatusCode::ERR);
    EXPECT_EQ(Notifications->SocialStatusUpdates(), 1);
    EXPECT_EQ(Failures, 0);
}

} // namespace
} // namespace Ruvadi::Plugin::FakeGame
