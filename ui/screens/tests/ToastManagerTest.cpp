// The toast manager over the real inventory and message managers holding the client messages and a clock fixed at
// one second: which toast is due, what its announcement carries, and where a tapped toast leads.

#include "ui/screens/ToastManager.h"

#include "core/StaticCh.h"
#include "protocol/inventory/ClientMessage.msg.h"
#include "state/ClockManager.h"
#include "state/MessageManager.h"
#include "state/api/EvtNavigationRequested.h"
#include "state/tests/ManagerTestKit.h"
#include "ui/screens/api/EvtDisplayToast.h"
#include "ui/screens/api/EvtToastDismissed.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::UI::Screens
{
namespace
{

namespace Inv = Protos::Inventory;
using Parameters = std::map<std::string, std::string>;

// Puts client messages into a real inventory and asks a ToastManager which one is due against a
// fixed clock. The records are wrapped as inventory entries and applied to the stage after the
// message manager has started; CheckForToasts then picks one and sends it as an EvtDisplayToast,
// which the fixture collects in Shown. Its return value says whether a toast was announced. Taps
// and dismissals are checked the same way, through the events they send.
constexpr std::int64_t kNowSeconds = 1'800'000'000;

// The scheduled time is in seconds, and 0 means the toast may show at once. The time stamp belongs
// to the message around the toast and decides its place in the queue, lowest first.
Inv::RuvadiInventoryItemProto Toast(const std::string& id, const std::string& type, std::int64_t scheduled,
                                    std::int64_t timeStamp, std::vector<std::string> context = {})
{
    Inv::RuvadiInventoryItemProto record;
    auto& message = record.MutableClientMessage();
    message.Id = id;
    message.TimeStamp = timeStamp;
    auto& toast = message.MutableSimpleTextToast();
    toast.ToastType = type;
    toast.ScheduledTime = scheduled;
    toast.ContextualData = std::move(context);
    return record;
}

// A client message that is not a toast. Calling MutablePlayerLevelUp is enough to choose the
// payload, so its result is not used.
Inv::RuvadiInventoryItemProto LevelUp(const std::string& id)
{
    Inv::RuvadiInventoryItemProto record;
    record.MutableClientMessage().Id = id;
    record.MutableClientMessage().MutablePlayerLevelUp();
    return record;
}

class ToastManagerTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(Messages.Startup(0), Core::RepeatCall::Done); }
    void TearDown() override { Messages.Dispose(); }
    // Applies all the records in one batch. The assertion returns from this helper only, so the
    // calling test runs on after a failure here.
    void Hold(std::vector<Inv::RuvadiInventoryItemProto> records)
    {
        std::vector<Corvane::Platform::Internal::Protos::InventoryItemProto> entries;
        for (const auto& record : records)
            entries.push_back(State::Testing::Entry(record));
        ASSERT_TRUE(Stage.Apply(std::move(entries)));
    }

    State::Testing::ManagerStage Stage;
    State::MessageManager Messages;
    // The clock's first function answers in milliseconds while toasts are scheduled in seconds,
    // hence the factor of 1000.
    State::ClockManager Clock{[] { return kNowSeconds * 1000; },
                              [](std::int64_t)
                              {
                                  return std::int64_t{0};
                              }};
    // Holds plain pointers to the three members above, so it must stay declared after them:
    // members are destroyed in reverse order, and this one has to go first.
    ToastManager Toasts{&Messages, Stage.Inventory.get(), &Clock};
    std::vector<EvtDisplayToast> Shown;
    // Declared after Shown, which its handler fills, so the subscription ends before the vector is
    // destroyed.
    Core::ChList Listening =
        Core::StaticCh<EvtDisplayToast>::Subscribe([this](const EvtDisplayToast& e) { Shown.push_back(e); });
};

TEST_F(ToastManagerTest, ShowsTheFirstQueuedToastWhoseTimeHasCome)
{
    struct Case
    {
        const char* Name;
        std::vector<Inv::RuvadiInventoryItemProto> Records;
        std::string Expected; // the id announced; empty for none
    };
    // The schedule cases fix the comparison as "scheduled at or before now": kNowSeconds is shown,
    // kNowSeconds + 1 is not. A toast that is too early does not block the queue, so
    // "later_in_queue" is announced past "soon". In the last case the stamps 9 and 3 put "first"
    // ahead, although its record comes second.
    const std::vector<Case> cases = {
        {"nothing waiting", {}, ""},
        {"only a popup message", {LevelUp("level")}, ""},
        {"unscheduled shows at once", {Toast("now", "A", 0, 1)}, "now"},
        {"due exactly now", {Toast("exact", "A", kNowSeconds, 1)}, "exact"},
        {"a second early is skipped for the next",
         {Toast("soon", "A", kNowSeconds + 1, 1), Toast("later_in_queue", "B", 0, 2)},
         "later_in_queue"},
        {"every toast in the future", {Toast("soon", "A", kNowSeconds + 1, 1)}, ""},
        {"queue order, not record order", {Toast("second", "A", 0, 9), Toast("first", "B", 0, 3)}, "first"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // New managers for each case keep the records of one case out of the next. The clock and
        // the listener are still the fixture's, since the channel is shared by every ToastManager.
        State::Testing::ManagerStage stage;
        State::MessageManager messages;
        ASSERT_EQ(messages.Startup(0), Core::RepeatCall::Done);
        std::vector<Corvane::Platform::Internal::Protos::InventoryItemProto> entries;
        for (const auto& record : c.Records)
            entries.push_back(State::Testing::Entry(record));
        ASSERT_TRUE(stage.Apply(std::move(entries)));
        ToastManager toasts(&messages, stage.Inventory.get(), &Clock);
        // Shown collects over the whole test, so it is emptied before each check.
        Shown.clear();
        EXPECT_EQ(toasts.CheckForToasts(), !c.Expected.empty());
        if (c.Expected.empty())
        {
            EXPECT_TRUE(Shown.empty());
        }
        else
        {
            ASSERT_EQ(Shown.size(), 1U);
            EXPECT_EQ(Shown[0].MessageId, c.Expected);
        }
        // TearDown disposes only the fixture's own message manager, so this local one is disposed
        // here.
        messages.Dispose();
    }
}

TEST_F(ToastManagerTest, TheAnnouncementCarriesTheWholeToast)
{
    Hold({Toast("msg_toast_quest", "TOAST_QUEST_COMPLETED", 0, 1, {"T1", "QG_T1"})});
    ASSERT_TRUE(Toasts.CheckForToasts());
    ASSERT_EQ(Shown.size(), 1U);
    EXPECT_EQ(Shown[0].ToastProto.ToastType, "TOAST_QUEST_COMPLETED");
    EXPECT_EQ(Shown[0].ToastProto.ContextualData, (std::vector<std::string>{"T1", "QG_T1"}));
    EXPECT_EQ(Shown[0].ToastProto.ScheduledTime, 0);
}

TEST_F(ToastManagerTest, WithoutItsManagersNoToastIsDue)
{
    // This toast would be due, so the false below comes from the absent message manager and not
    // from an empty queue.
    Hold({Toast("now", "A", 0, 1)});
    ToastManager blind(nullptr, Stage.Inventory.get(), &Clock);
    EXPECT_FALSE(blind.CheckForToasts());
    EXPECT_TRUE(Shown.empty());
}

TEST_F(ToastManagerTest, ATapSendsTheNavigationOfItsLinkOnly)
{
    std::vector<Parameters> sent;
    auto listening = Core::StaticCh<State::EvtNavigationRequested>::Subscribe(
        [&](const State::EvtNavigationRequested& e) { sent.push_back(e.DeepLinkParameters); });
    Inv::Messages::SimpleTextToast quest;
    quest.ToastType = "TOAST_QUEST_COMPLETED";
    quest.ContextualData = {"T1", "QG_T1"};
    // The tap needs only the toast itself; nothing is held or shown here. The link takes its id
    // from the first context value, T1, and leaves QG_T1 out.
    Toasts.ToastClicked(quest);
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0], (Parameters{{"action", "OPEN_MAP"}, {"id", "T1"}}));

    Inv::Messages::SimpleTextToast plain;
    plain.ToastType = "TOAST_CHAPTER_UNLOCK";
    Toasts.ToastClicked(plain);
    EXPECT_EQ(sent.size(), 1U) << "a toast without a link goes nowhere";
}

TEST_F(ToastManagerTest, DismissalIsAnnounced)
{
    int dismissed = 0;
    auto listening = Core::StaticCh<EvtToastDismissed>::Subscribe([&](const EvtToastDismissed&) { ++dismissed; });
    // The event goes out although no toast was shown before.
    Toasts.OnToastDismissed();
    EXPECT_EQ(dismissed, 1);
}

} // namespace
} // namespace Ruvadi::UI::Screens
