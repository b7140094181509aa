// The phone's notification service stand-in: ids per run, a channel that was never registered refusing the
// notification, cancel one and all, the opening notification the app sets, and a notification delivered from
// another thread reaching its handlers on the main thread.

#include "engine/LocalNotificationService.h"

#include "engine/tests/TestRuntime.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace Ruvadi::Engine
{
namespace
{

class LocalNotificationServiceTest : public TestRuntime
{
protected:
    // Fills in fixed values for everything but the text, which is how the tests tell one
    // notification from another.
    LocalNotification Note(std::string text)
    {
        return LocalNotification{.Title = {},
                                 .Text = std::move(text),
                                 .SmallIcon = {},
                                 .LargeIcon = {},
                                 .FireTimeUtcMs = 1000,
                                 .IntentData = "{}"};
    }
};

TEST_F(LocalNotificationServiceTest, NumbersNotificationsAndRefusesAnUnknownChannel)
{
    auto& service = Runtime->Extension<LocalNotificationService>();
    service.RegisterNotificationChannel({.Id = "general", .Name = "General", .Description = "d"});
    EXPECT_EQ(service.SendNotification(Note("a"), "general"), 1);
    // An unknown channel returns -1 and uses up no id, so the next accepted notification is 2 and
    // not 3.
    EXPECT_EQ(service.SendNotification(Note("b"), "nowhere"), -1);
    EXPECT_EQ(service.SendNotification(Note("c"), "general"), 2);
    EXPECT_EQ(service.Scheduled().size(), 2U);
    service.CancelNotification(1);
    ASSERT_EQ(service.Scheduled().size(), 1U);
    EXPECT_EQ(service.Scheduled()[0].Notification.Text, "c");
    service.CancelAllNotifications();
    EXPECT_TRUE(service.Scheduled().empty());
    // The record keeps calls in order, refused ones included with their -1. The reads of the
    // scheduled list leave no entry.
    EXPECT_EQ(service.Calls(),
              (std::vector<std::string>{"RegisterNotificationChannel(general)", "SendNotification(1, general)",
                                        "SendNotification(-1, nowhere)", "SendNotification(2, general)",
                                        "CancelNotification(1)", "CancelAllNotifications()"}));
}

TEST_F(LocalNotificationServiceTest, GivesTheOpeningNotificationTheAppSet)
{
    auto& service = Runtime->Extension<LocalNotificationService>();
    // Until the app sets one, the result is empty, so callers have to test it before use.
    EXPECT_FALSE(service.GetLastNotificationIntent());
    service.SetLastNotificationIntent(NotificationIntent{.Id = 12, .Notification = Note("tapped"), .ChannelId = "g"});
    const auto intent = service.GetLastNotificationIntent();
    ASSERT_TRUE(intent);
    EXPECT_EQ(intent->Id, 12);
    EXPECT_EQ(intent->Notification.Text, "tapped");
}

TEST_F(LocalNotificationServiceTest, ADeliveryFromAnotherThreadReachesTheHandlersOnTheMainThread)
{
    auto& service = Runtime->Extension<LocalNotificationService>();
    service.RegisterNotificationChannel({.Id = "general", .Name = "General", .Description = "d"});
    const auto id = service.SendNotification(Note("a"), "general");
    std::vector<std::thread::id> heardOn;
    // Records the thread that ran the handler, or an id that stands for no thread when the
    // notification is the wrong one. One comparison below thus covers the thread, the notification
    // and the number of calls.
    const auto handler = service.OnNotificationReceived(
        [&](const NotificationIntent& intent)
        { heardOn.push_back(intent.Id == id ? std::this_thread::get_id() : std::thread::id()); });
    // Joined at once, so both deliveries are over before the list is read. The list being empty
    // then shows that delivering only queues the call and does not run the handler on the calling
    // thread.
    std::thread(
        [&]
        {
            service.Deliver(id);
            // No notification has this id. The single entry after the frame shows that the
            // delivery reached no handler.
            service.Deliver(99);
        })
        .join();
    EXPECT_TRUE(heardOn.empty());
    // The frame runs the queued delivery on the thread that ticks the runtime, which is the test's
    // own.
    Frame();
    EXPECT_EQ(heardOn, (std::vector<std::thread::id>{std::this_thread::get_id()}));

    service.RemoveReceivedHandler(handler);
    // Delivered after the removal, with a frame to let it through, so an unchanged count means
    // that the handler is really gone.
    service.Deliver(id);
    Frame();
    EXPECT_EQ(heardOn.size(), 1U);
}

} // namespace
} // namespace Ruvadi::Engine
