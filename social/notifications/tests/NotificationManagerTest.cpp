// The reminders system's start: one reminder per template at now + its delay with the device's id, each reported to
// the game server, then the report of the notification that opened the app; the history's exclusion; the templates
// that give nothing; and the malformed opening notification.

#include "social/notifications/NotificationManager.h"

#include "core/Singleton.h"
#include "core/tests/RecordingSystems.h"
#include "engine/LocalNotificationService.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "protocol/core/LocalNotificationDataJson.h"
#include "protocol/gamerpc/LocalNotificationRpc.msg.h"
#include "social/notifications/tests/NotificationsTestKit.h"
#include "state/rules/GmtStore.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Social::Notifications
{
namespace
{
using Protos::Common::LocalNotificationDataProto;
using Protos::Rpc::LocalNotificationAppOpenedRequestProto;
using Protos::Rpc::UpdateLocalNotificationRequestProto;

// Set on the manual clock, so fire times are exact: the one-hour reminder falls at 1700003600000
// and the one-day reminder at 1700086400000.
constexpr std::int64_t kStartMs = 1'700'000'000'000;

// Wraps one reminder in the template envelope the store takes. The delay is in seconds, while the
// clock and the fire times are in milliseconds.
Protos::Gmt::RuvadiGMTProto Reminder(std::string id, std::uint64_t seconds, std::vector<std::string> texts,
                                     std::vector<std::string> icons)
{
    Protos::Gmt::RuvadiGMTProto envelope;
    envelope.TemplateId = std::move(id);
    Protos::Gmt::LocalNotificationProto tmpl;
    tmpl.SecondAfterStart = seconds;
    tmpl.CopyMessages = std::move(texts);
    tmpl.IconsForCopyMessages = std::move(icons);
    envelope.SetLocalNotification(std::move(tmpl));
    return envelope;
}

// The manager finds its clock, templates, history and RPC through singletons, replaced here for
// the fixture's lifetime. Each test prepares that state first and then calls Start, which does the
// scheduling and reporting in one pass.
class NotificationManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Clock->SetUnixMillis(kStartMs);
        Gmt->SetTemplates({Reminder("reminder_1h", 3600, {"a", "b", "c"}, {"i0", "i1", "i2"}),
                           Reminder("reminder_24h", 86400, {"d", "e", "f"}, {"j0", "j1", "j2"})});
    }
    // Kept apart from SetUp so that tests can change templates, history or the opening intent
    // beforehand. It may be called repeatedly, as the history test does.
    void Start() { ASSERT_EQ(Manager.Startup(0.0f), Core::RepeatCall::Done); }

    std::shared_ptr<Engine::ManualClock> Clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime Runtime{Clock, Engine::AppInfo{}, Engine::DeviceInfo{}};
    Engine::LocalNotificationService& Service = Runtime.Extension<Engine::LocalNotificationService>();
    std::shared_ptr<State::Rules::GmtStore> Gmt = std::make_shared<State::Rules::GmtStore>();
    Testing::HistoryInventory Inventory;
    Testing::KeptRpc Rpc;
    Core::Testing::RecordingSystems Systems;
    Core::Singleton<Core::ISystemManager>::Restore SystemsSwap = Core::Singleton<Core::ISystemManager>::Temp(Systems);
    Core::Singleton<Engine::Runtime>::Restore RuntimeSwap = Core::Singleton<Engine::Runtime>::Temp(Runtime);
    Core::Singleton<State::IGmtManager>::Restore GmtSwap = Core::Singleton<State::IGmtManager>::Temp(Gmt);
    Core::Singleton<State::IInventoryManager>::Restore InventorySwap =
        Core::Singleton<State::IInventoryManager>::Temp(Inventory);
    Core::Singleton<Platform::Network::IGameRpc>::Restore RpcSwap =
        Core::Singleton<Platform::Network::IGameRpc>::Temp(Rpc);
    // Declared last, after the replacements it depends on. The fixed seed makes the random draws
    // the same on each run.
    NotificationManager Manager{1234};
};

TEST_F(NotificationManagerTest, RegistersAfterTheInventory)
{
    ASSERT_EQ(Systems.Systems.count("notifications_manager"), 1U);
    EXPECT_EQ(Systems.Dependencies["notifications_manager"], (std::vector<std::string>{"inventory_manager"}));
}

TEST_F(NotificationManagerTest, SchedulesEachTemplateAtItsDelayAndReportsItWithTheDeviceId)
{
    Start();
    const auto scheduled = Service.Scheduled();
    ASSERT_EQ(scheduled.size(), 2U);
    // 3600 seconds × 1000 = 3600000 ms after the start time. The schedule follows the order of the
    // templates, which the indices here rely on.
    EXPECT_EQ(scheduled[0].Notification.FireTimeUtcMs, kStartMs + 3'600'000);
    EXPECT_EQ(scheduled[1].Notification.FireTimeUtcMs, kStartMs + 86'400'000);

    const auto reports = Rpc.All<UpdateLocalNotificationRequestProto>();
    ASSERT_EQ(reports.size(), 2U);
    // The device id is known only once the notification has been scheduled, so the report has to
    // follow it. The same id appears both in the request and inside the record.
    EXPECT_EQ(reports[0].NotificationId, std::to_string(scheduled[0].Id));
    EXPECT_EQ(reports[0].NotificationData->OsId, std::to_string(scheduled[0].Id));
    EXPECT_EQ(reports[0].NotificationData->GmtId, "reminder_1h");
    EXPECT_EQ(reports[0].NotificationData->OsType, "Android");
    EXPECT_EQ(reports[0].NotificationData->Header, "");
    EXPECT_EQ(reports[1].NotificationId, std::to_string(scheduled[1].Id));
    // The record holds the time unsigned while the device's notification holds it signed, hence
    // the cast.
    EXPECT_EQ(reports[1].NotificationData->FireTime, static_cast<std::uint64_t>(kStartMs) + 86'400'000U);
    EXPECT_EQ(Manager.LastStart().Reported, 2U);
    // No opening intent was set, so nothing is reported as opened.
    EXPECT_TRUE(Rpc.All<LocalNotificationAppOpenedRequestProto>().empty());
}

TEST_F(NotificationManagerTest, AvoidsTheTextAndIconOfTheHistoryByFullListIndex)
{
    Protos::Inventory::PlayerLocalNotificationHistoryProto history;
    LocalNotificationDataProto last;
    last.GmtId = "reminder_1h";
    // Index 0 is a real entry here and must be excluded like any other. That leaves texts 1 and 2
    // ("b", "c") and icons 0 and 1.
    last.CopyId = 0;
    last.IconId = 2;
    history.NotificationData.push_back(last);
    Inventory.History = history;
    // One start could avoid the used entries by luck. If nothing were excluded, a uniform draw
    // would miss both with probability 4/9 per start, which over twenty starts is below one in ten
    // million.
    for (int start = 0; start < 20; ++start)
    {
        // Requests pile up across starts, so they are cleared to keep reports[0] the one-hour
        // reminder of this start.
        Rpc.Requests.clear();
        Start();
        const auto reports = Rpc.All<UpdateLocalNotificationRequestProto>();
        ASSERT_EQ(reports.size(), 2U);
        const auto& record = *reports[0].NotificationData;
        EXPECT_NE(record.CopyId, 0U);
        EXPECT_NE(record.IconId, 2U);
        // Ties the index to the full list. Of the candidates {1, 2}, the second gives CopyId 2 and
        // text "c"; storing its position in the shortened list, 1, would point to "b".
        EXPECT_EQ(record.Body, std::string(1, static_cast<char>('a' + record.CopyId)));
    }
}

TEST_F(NotificationManagerTest, SkipsATemplateWithNoTextsOrIcons)
{
    // The two unusable templates come first, so the test also shows that skipping one does not end
    // the pass. The last has a single text and icon, which is enough.
    Gmt->SetTemplates({Reminder("empty_texts", 60, {}, {"i"}), Reminder("empty_icons", 60, {"t"}, {}),
                       Reminder("fine", 60, {"t"}, {"i"})});
    Start();
    const auto reports = Rpc.All<UpdateLocalNotificationRequestProto>();
    ASSERT_EQ(reports.size(), 1U);
    EXPECT_EQ(reports[0].NotificationData->GmtId, "fine");
    EXPECT_EQ(Service.Scheduled().size(), 1U);
}

TEST_F(NotificationManagerTest, ReportsTheOpeningNotificationAfterScheduling)
{
    LocalNotificationDataProto tapped;
    tapped.GmtId = "reminder_24h";
    tapped.OsType = "Android";
    tapped.Body = "e";
    // Must be set before Start, which reads the opening notification during its run.
    Service.SetLastNotificationIntent(
        Engine::NotificationIntent{.Id = 77,
                                   .Notification = {.Title = {},
                                                    .Text = "e",
                                                    .SmallIcon = {},
                                                    .LargeIcon = {},
                                                    .FireTimeUtcMs = 0,
                                                    .IntentData = Protos::Common::ToJson(tapped)},
                                   .ChannelId = NotificationManager::RuvadiChannelId});
    Start();
    // Two schedule reports and one for the opening, which comes last at index 2.
    ASSERT_EQ(Rpc.Requests.size(), 3U);
    EXPECT_EQ(Rpc.Requests[2].Type, LocalNotificationAppOpenedRequestProto::kMessageInfo.FullName);
    const auto opened = Rpc.All<LocalNotificationAppOpenedRequestProto>();
    ASSERT_EQ(opened.size(), 1U);
    EXPECT_EQ(opened[0].NotificationId, "77");
    // Taken from the intent's Id, as the record in the data was written without one.
    EXPECT_EQ(opened[0].NotificationData->OsId, "77");
    EXPECT_EQ(opened[0].NotificationData->GmtId, "reminder_24h");
    ASSERT_TRUE(Manager.LastStart().Opened);
}

TEST_F(NotificationManagerTest, AMalformedOpeningNotificationIsNotReported)
{
    // The data is valid JSON, but its fire time is a boolean where a number belongs, so it does
    // not parse as a record.
    Service.SetLastNotificationIntent(
        Engine::NotificationIntent{.Id = 5,
                                   .Notification = {.Title = {},
                                                    .Text = {},
                                                    .SmallIcon = {},
                                                    .LargeIcon = {},
                                                    .FireTimeUtcMs = 0,
                                                    .IntentData = R"({"fireTime": true})"},
                                   .ChannelId = NotificationManager::RuvadiChannelId});
    Start();
    EXPECT_TRUE(Rpc.All<LocalNotificationAppOpenedRequestProto>().empty());
    EXPECT_FALSE(Manager.LastStart().Opened);
    // Both reminders are still scheduled and reported; bad opening data costs only its own report.
    EXPECT_EQ(Rpc.All<UpdateLocalNotificationRequestProto>().size(), 2U);
}

TEST_F(NotificationManagerTest, AReportThePlugInRefusesIsNotCounted)
{
    // Each send is refused, yet both reminders remain on the device: scheduling does not depend on
    // the server hearing about it. Reported counts the sends that were accepted.
    Rpc.RefuseToSend = true;
    Start();
    EXPECT_EQ(Manager.LastStart().Scheduled.size(), 2U);
    EXPECT_EQ(Manager.LastStart().Reported, 0U);
}

} // namespace
} // namespace Ruvadi::Social::Notifications
