// The device side of the reminders over the engine's notification service: the channel and the clearing at
// construction, the scheduled notification and its record, cancelling by a decimal id, the notification that opened
// the app (with malformed data) and a notification delivered while the app runs.

#include "social/notifications/AndroidNotificationManager.h"

#include "core/LogGroup.h"
#include "engine/LocalNotificationService.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "protocol/core/LocalNotificationDataJson.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Social::Notifications
{
namespace
{
using Protos::Common::LocalNotificationDataProto;

// The tests drive the manager against the engine's own notification service, taken from a Runtime
// on a manual clock, and read the effects back through Service. There is no shared manager:
// construction itself registers a channel and clears the schedule, so each test builds its own at
// the moment that work should happen.
class AndroidNotificationManagerTest : public testing::Test
{
protected:
    // OsType, OsId and Header are left unset, so a test that finds OsType or OsId filled in the
    // returned record knows the manager put it there.
    LocalNotificationDataProto Record(std::string gmtId, std::uint64_t fireTime)
    {
        LocalNotificationDataProto record;
        record.GmtId = std::move(gmtId);
        record.Body = "Come back!";
        record.Icon = "icon_hero";
        record.FireTime = fireTime;
        record.CopyId = 1;
        return record;
    }

    // Declaration order matters from here on: Runtime is built from Clock, and Service is a
    // reference obtained from Runtime, so neither may move above what it uses.
    std::shared_ptr<Engine::ManualClock> Clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime Runtime{Clock, Engine::AppInfo{}, Engine::DeviceInfo{}};
    Engine::LocalNotificationService& Service = Runtime.Extension<Engine::LocalNotificationService>();
    const Core::LogGroup& Log = Core::LogGroup::Create("test.android_notifications", Core::LogLevel::Error);
};

TEST_F(AndroidNotificationManagerTest, RegistersTheChannelThenCancelsEveryNotification)
{
    // The old channel and the stale notification go in before the manager exists. Without them the
    // empty schedule checked at the end would hold for an untouched service too.
    Service.RegisterNotificationChannel({.Id = "old", .Name = "Old", .Description = "old"});
    Engine::LocalNotification stale{
        .Title = {}, .Text = "stale", .SmallIcon = {}, .LargeIcon = {}, .FireTimeUtcMs = 1, .IntentData = {}};
    (void)Service.SendNotification(stale, "old");
    // The second argument ends up as the channel's description and the third as its name, as the
    // expectations show. Both are plain strings, so swapping them would still compile.
    AndroidNotificationManager manager("RuvadiNotificationChannel", "General", "Ruvadi", Log, Service);

    const auto channel = Service.Channel("RuvadiNotificationChannel");
    ASSERT_TRUE(channel);
    EXPECT_EQ(channel->Name, "Ruvadi");
    EXPECT_EQ(channel->Description, "General");
    EXPECT_EQ(channel->Importance, 3);
    EXPECT_TRUE(channel->CanShowBadge);
    EXPECT_FALSE(channel->EnableLights);
    EXPECT_TRUE(channel->EnableVibration);
    EXPECT_EQ(channel->LockScreenVisibility, 1);
    EXPECT_TRUE(Service.Scheduled().empty());
    // With the cancel as the last recorded call, the channel must have been registered before it.
    EXPECT_EQ(Service.Calls().back(), "CancelAllNotifications()");
}

TEST_F(AndroidNotificationManagerTest, SchedulesTheRecordAndStoresTheDeviceId)
{
    AndroidNotificationManager manager("RuvadiNotificationChannel", "General", "Ruvadi", Log, Service);
    const auto first = manager.SetNotification(Record("reminder_1h", 3'600'000));
    const auto second = manager.SetNotification(Record("reminder_24h", 86'400'000));

    // Record() left this empty; the manager fills it in the record it returns.
    EXPECT_EQ(first.OsType, "Android");
    // Cancelling works by this id, so two reminders sharing one could not be cancelled separately.
    EXPECT_NE(first.OsId, second.OsId);
    const auto scheduled = Service.Scheduled();
    ASSERT_EQ(scheduled.size(), 2U);
    // OsId is the service's integer id written in decimal, which is why the delivery test below
    // can turn it back with std::stoi.
    EXPECT_EQ(std::to_string(scheduled[0].Id), first.OsId);
    EXPECT_EQ(scheduled[0].ChannelId, "RuvadiNotificationChannel");
    EXPECT_EQ(scheduled[0].Notification.Title, "");
    EXPECT_EQ(scheduled[0].Notification.Text, "Come back!");
    EXPECT_EQ(scheduled[0].Notification.LargeIcon, "icon_hero");
    EXPECT_EQ(scheduled[0].Notification.FireTimeUtcMs, 3'600'000);
    // The data is the record as it was sent: OsType set, OsId not yet known.
    const auto data = Protos::Common::LocalNotificationDataFromJson(scheduled[0].Notification.IntentData);
    // An assertion rather than an expectation, because the lines after it dereference the
    // optional.
    ASSERT_TRUE(data);
    EXPECT_EQ(data->GmtId, "reminder_1h");
    EXPECT_EQ(data->OsType, "Android");
    EXPECT_EQ(data->CopyId, 1U);
}

TEST_F(AndroidNotificationManagerTest, CancelsOnlyADecimalThirtyTwoBitId)
{
    AndroidNotificationManager manager("RuvadiNotificationChannel", "General", "Ruvadi", Log, Service);
    const auto record = manager.SetNotification(Record("reminder_1h", 1));
    // The bad ids are an empty text, one with no digits, one with digits followed by a letter, and
    // a number beyond 32 bits (the signed maximum is 2147483647). The loop also shows that a bad
    // id is ignored without an exception reaching the caller.
    for (const char* bad : {"", "abc", "12x", "99999999999"})
        manager.CancelNotification(bad);
    EXPECT_EQ(Service.Scheduled().size(), 1U);
    // The id goes back exactly as SetNotification returned it, so the two methods must agree on
    // its format.
    manager.CancelNotification(record.OsId);
    EXPECT_TRUE(Service.Scheduled().empty());
}

TEST_F(AndroidNotificationManagerTest, ReadsTheNotificationThatOpenedTheApp)
{
    AndroidNotificationManager manager("RuvadiNotificationChannel", "General", "Ruvadi", Log, Service);
    // With no opening intent set the result is an empty optional, not a record with blank fields.
    EXPECT_FALSE(manager.getAppOpenNotificationData());

    auto record = Record("reminder_24h", 7);
    record.OsType = "Android";
    // The JSON is made from a record without an OsId, like the data of a notification that was
    // really sent. The id exists only in the intent.
    Service.SetLastNotificationIntent(
        Engine::NotificationIntent{.Id = 41,
                                   .Notification = {.Title = {},
                                                    .Text = "x",
                                                    .SmallIcon = {},
                                                    .LargeIcon = {},
                                                    .FireTimeUtcMs = 7,
                                                    .IntentData = Protos::Common::ToJson(record)},
                                   .ChannelId = "RuvadiNotificationChannel"});
    const auto opened = manager.getAppOpenNotificationData();
    ASSERT_TRUE(opened);
    // 41 comes from the intent's Id, while GmtId comes from the parsed data: the result joins the
    // two sources.
    EXPECT_EQ(opened->OsId, "41");
    EXPECT_EQ(opened->GmtId, "reminder_24h");
}

TEST_F(AndroidNotificationManagerTest, DataThatIsNotARecordOpensNothing)
{
    AndroidNotificationManager manager("RuvadiNotificationChannel", "General", "Ruvadi", Log, Service);
    // In order: no data, broken JSON, valid JSON that is not an object, a number where a text
    // belongs, and a text where a number belongs. The last two parse as JSON and fail only on the
    // field's type.
    for (const char* data : {"", "{not json", "[1,2]", R"({"gmtId": 5})", R"({"copyId": "x"})"})
    {
        Service.SetLastNotificationIntent(Engine::NotificationIntent{
            .Id = 3,
            .Notification =
                {.Title = {}, .Text = {}, .SmallIcon = {}, .LargeIcon = {}, .FireTimeUtcMs = 0, .IntentData = data},
            .ChannelId = "RuvadiNotificationChannel"});
        EXPECT_FALSE(manager.getAppOpenNotificationData()) << data;
    }
}

TEST_F(AndroidNotificationManagerTest, ANotificationDeliveredWhileRunningIsCancelledAndReachesEveryCallbackInOrder)
{
    AndroidNotificationManager manager("RuvadiNotificationChannel", "General", "Ruvadi", Log, Service);
    const auto record = manager.SetNotification(Record("reminder_1h", 1));
    std::vector<std::string> heard;
    // This callback leaves the data out and the next one marks whether it arrived, so the expected
    // list checks both the order and the payload.
    manager.RegisterCallback([&](const std::string& id, const std::string&) { heard.push_back("a " + id); });
    manager.RegisterCallback([&](const std::string& id, const std::string& data)
                             { heard.push_back("b " + id + (data.empty() ? "" : " data")); });

    Service.Deliver(std::stoi(record.OsId));
    EXPECT_TRUE(heard.empty()); // on the main thread's next task
    // Delivery is handed over to a main-thread task, so the callbacks run during this tick and not
    // inside Deliver.
    Runtime.Tick();
    EXPECT_EQ(heard, (std::vector<std::string>{"a " + record.OsId, "b " + record.OsId + " data"}));
    EXPECT_TRUE(Service.Scheduled().empty());

    // Clearing the list after Dispose makes the final check speak for the second delivery alone.
    manager.Dispose();
    heard.clear();
    // Sent straight through the service, since the manager has been disposed. The tick below is
    // still needed: without it the list would be empty even if a callback were pending.
    const auto again = Service.SendNotification({}, "RuvadiNotificationChannel");
    Service.Deliver(again);
    Runtime.Tick();
    EXPECT_TRUE(heard.empty());
}

} // namespace
} // namespace Ruvadi::Social::Notifications
