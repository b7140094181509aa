// The inbox screen against the real template and inventory managers holding the messages a test gives, a message
// manager whose consumes the test answers, a newsfeed of fixed articles, a settable clock and a frame loop the test
// drives.

#include "social/inbox/InboxController.h"

#include "core/LogGroup.h"
#include "core/StaticCh.h"
#include "core/tests/LogCapture.h"
#include "device/api/INewsfeedManager.h"
#include "engine/tween/Animator.h"
#include "protocol/gamerpc/MessageRpc.msg.h"
#include "protocol/inventory/ClientMessage.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"
#include "state/api/EvtInventoryUpdated.h"
#include "state/tests/FakeMessageManager.h"
#include "state/tests/ManagerTestKit.h"
#include "ui/framework/api/EvtScreenOpened.h"
#include "ui/framework/api/EvtVaultExpansionPopup.h"
#include "ui/framework/elements/AnimatorElement.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ListElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/screens/tests/ScreensTestKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Social::Inbox
{
namespace
{

// The screen's warnings are read by the tests: its group is made at Trace before the screen makes it.
const Core::LogGroup& s_inboxLog = Core::LogGroup::Create("ui.inbox_controller", Core::LogLevel::Trace);

using Plexo::Newsfeed::NewsArticle;
using Protos::Inventory::ClientMessageProto;
using Protos::Inventory::RuvadiInventoryItemProto;
using UI::Screens::Testing::Click;
using VaultOverflowKind = Protos::Inventory::Messages::VaultOverflowMessage;

// A newsfeed whose content the test changes between calls. Articles without a value stands for a
// feed that has nothing to give, which is different from an empty list. The registered callbacks
// are kept so that a test can play a finished fetch by calling one.
class FixedNewsfeed final : public Device::INewsfeedManager
{
public:
    std::optional<std::vector<NewsArticle>> Articles;
    std::vector<FetchCallback> Callbacks;
    [[nodiscard]] bool IsPlexoEnabled() const override { return true; }
    void RegisterFetchCallback(FetchCallback callback) override { Callbacks.push_back(std::move(callback)); }
    void UnregisterFetchCallback(const FetchCallback& callback) override { std::erase(Callbacks, callback); }
    std::shared_ptr<const NewsArticle> GetUnreadInAppMessage() override { return nullptr; }
    [[nodiscard]] std::optional<std::vector<NewsArticle>> NewsFeed() const override { return Articles; }
};

// Records the ID of each article whose popup is asked for, in call order, and shows nothing. The
// article is read at once, so it must not be null.
class NewsPopups final : public UI::Framework::Testing::QuietPopupManager
{
public:
    std::vector<std::string> Shown;
    void ShowNewsPopup(std::shared_ptr<const NewsArticle> article, OpenFullArticle, bool) override
    {
        Shown.push_back(article->ID);
    }
};

// Builds an article whose title equals its ID. The ID is copied before the parameter is moved into
// the title; the other way round the ID would be taken from a moved-from string.
NewsArticle Article(std::string id, bool read, bool priority, std::int64_t createdTicks)
{
    NewsArticle article;
    article.ID = id;
    article.Title = std::move(id);
    article.IsRead = read;
    article.IsPriority = priority;
    // The metadata is optional and has to exist before its creation time is written.
    article.TimeMetadata.emplace();
    article.TimeMetadata->CreatedTime.Ticks = createdTicks;
    return article;
}

// Holds the fakes, the singleton swaps that put them in place and the controller under test. A
// test first fills the queue and the newsfeed, then calls Make, so that the controller finds them
// when it is built. Later changes reach the rows through UpdateInfo, a callback, an answer or a
// frame.
class InboxTest : public testing::Test
{
protected:
    // A whole number of seconds, because the clock counts seconds: SetNowMs turns it into
    // 1'700'000'000 without losing anything.
    static constexpr std::int64_t kNowMs = 1'700'000'000'000;

    void SetUp() override
    {
        // Gives the default item "Potion" a template with the vault type "Consumable", which the
        // test of a collect without rewards expects to see in the expansion event.
        Stage.SetTemplates({State::Testing::Envelope("VI_Potion", [](Protos::Gmt::RuvadiGMTProto& e)
                                                     { e.MutableVaultItem().RefVtVaultType = "Consumable"; })});
    }

    // A vault-overflow message queued and held; vault items as (id, quantity).
    void Overflow(const std::string& id, std::int64_t expiryMs, std::int64_t claimExpiryMs, bool consumed = false,
                  std::vector<std::pair<std::string, int>> items = {{"Potion", 3}})
    {
        // The record goes into the inventory first and its ID into the queue second. Tests that
        // want a queued ID without a record call Messages->Add themselves.
        RuvadiInventoryItemProto record;
        auto& message = record.MutableClientMessage();
        message.Id = id;
        message.Expiry = expiryMs;
        message.Consumed = consumed;
        auto& overflow = message.MutableVaultOverflow();
        // The field is unsigned, so a negative claimExpiryMs would wrap to a huge value and read
        // as an open claim. Tests pass times near kNowMs.
        overflow.ClaimExpiry = static_cast<std::uint64_t>(claimExpiryMs);
        for (const auto& [item, quantity] : items)
        {
            Protos::Inventory::Messages::ClientMessageItem entry;
            entry.MutablePlayerVaultItem().RefViId = item;
            entry.MutablePlayerVaultItem().Quantity = quantity;
            overflow.Items.push_back(std::move(entry));
        }
        // A failed ASSERT leaves this helper and not the calling test, which would go on with the
        // message neither queued nor listed.
        ASSERT_TRUE(Stage.Apply({State::Testing::Entry(record)}));
        Messages->Add(VaultOverflowKind::kMessageInfo, id);
    }
    void Make() { Inbox = std::make_unique<InboxController>(); }
    // The message IDs of a tab's rows in the order shown, so that a comparison checks both
    // membership and order.
    std::vector<std::string> Ids(InboxTabs tab) const
    {
        std::vector<std::string> ids;
        for (const auto& row : Inbox->MessageRows(tab))
            ids.push_back(row->MessageId());
        return ids;
    }
    // Integer division drops the part below a second: kNowMs + 999 sets the same clock as kNowMs.
    // A step meant to be seen by the controller has to cross a full second.
    void SetNowMs(std::int64_t ms) { Screens.Clock->Seconds = static_cast<std::uint64_t>(ms / 1000); }

    UI::Screens::Testing::ScreenStage Screens;
    State::Testing::ManagerStage Stage;
    std::shared_ptr<State::Testing::FakeMessageManager> Messages =
        std::make_shared<State::Testing::FakeMessageManager>();
    Core::Singleton<State::IMessageManager>::Restore MessagesSwap =
        Core::Singleton<State::IMessageManager>::Temp(Messages);
    std::shared_ptr<FixedNewsfeed> News = std::make_shared<FixedNewsfeed>();
    Core::Singleton<Device::INewsfeedManager>::Restore NewsSwap = Core::Singleton<Device::INewsfeedManager>::Temp(News);
    std::shared_ptr<NewsPopups> Popups = std::make_shared<NewsPopups>();
    Core::Singleton<UI::Framework::IPopupManager>::Restore PopupsSwap =
        Core::Singleton<UI::Framework::IPopupManager>::Temp(Popups);
    std::unique_ptr<InboxController> Inbox;

    // The controller goes first, while the fake managers it was built against are still swapped
    // in.
    void TearDown() override { Inbox.reset(); }
    // Sets the clock before SetUp and the test body run, so expiry times given relative to kNowMs
    // hold from the start.
    InboxTest() { SetNowMs(kNowMs); }
};

// The sort keys are (read, not priority, negated ticks): "unread-priority-old" gives (false,
// false, -100), "unread-new" (false, true, -900) and "read-old" (true, true, -100). Priority
// therefore beats the much newer article.
TEST_F(InboxTest, NewsAreListedUnreadPriorityThenUnreadNewThenRead)
{
    News->Articles =
        std::vector<NewsArticle>{Article("read-old", true, false, 100), Article("unread-new", false, false, 900),
                                 Article("unread-priority-old", false, true, 100)};
    Make();
    ASSERT_EQ(Inbox->NewsRows().size(), 3U);
    EXPECT_EQ(Inbox->NewsRows()[0]->Article().ID, "unread-priority-old");
    EXPECT_EQ(Inbox->NewsRows()[1]->Article().ID, "unread-new");
    EXPECT_EQ(Inbox->NewsRows()[2]->Article().ID, "read-old");
    EXPECT_EQ(Inbox->NewsRows()[0]->Id(), "inbox_news_list.messages_sub_0");
    EXPECT_TRUE(Inbox->NewsRows()[0]->UnreadBanner().Visible());
    EXPECT_FALSE(Inbox->NewsRows()[2]->UnreadBanner().Visible());
    EXPECT_FALSE(Inbox->NoMessageRect(InboxTabs::NEWS).Visible());

    // Selecting a row asks for the popup of its article and takes the unread mark off that row in
    // place; no UpdateInfo is called in between.
    ASSERT_TRUE(Click(Inbox->NewsRows()[1]->SelectButton()));
    EXPECT_EQ(Popups->Shown, (std::vector<std::string>{"unread-new"}));
    EXPECT_FALSE(Inbox->NewsRows()[1]->UnreadBanner().Visible());
}

// A feed without a value leaves the rows alone, so "a" survives the first UpdateInfo. The fetch
// callback then replaces it with two rows, and "c" with tick 2 comes before "b" with tick 1.
TEST_F(InboxTest, WithoutNewsTheNewsTabKeepsItsRowsAndAFetchRefreshesIt)
{
    News->Articles = std::vector<NewsArticle>{Article("a", false, false, 1)};
    Make();
    News->Articles.reset();
    Inbox->UpdateInfo();
    ASSERT_EQ(Inbox->NewsRows().size(), 1U);
    News->Articles = std::vector<NewsArticle>{Article("b", false, false, 1), Article("c", false, false, 2)};
    // The controller must have registered exactly one callback; the next line plays the fetch by
    // calling it.
    ASSERT_EQ(News->Callbacks.size(), 1U);
    (*News->Callbacks.front())();
    ASSERT_EQ(Inbox->NewsRows().size(), 2U);
    EXPECT_EQ(Inbox->NewsRows()[0]->Article().ID, "c");
}

// One message for each rule. "open" has 30 seconds of claim left; "claim-over" ended a millisecond
// ago and belongs to two tabs; "consumed" is in the read tab though its claim time is not up;
// "expired" is dropped though its claim time is not up.
TEST_F(InboxTest, TheTabsListWhatTheirRulesTake)
{
    Overflow("open", kNowMs + 60'000, kNowMs + 30'000);
    Overflow("claim-over", kNowMs + 60'000, kNowMs - 1);
    Overflow("consumed", kNowMs + 60'000, kNowMs + 30'000, true);
    Overflow("expired", kNowMs - 1, kNowMs + 30'000);
    // Queued without an inventory record, so the ID has nothing to show and must appear in neither
    // list.
    Messages->Add(VaultOverflowKind::kMessageInfo, "no-record");
    Make();
    EXPECT_EQ(Ids(InboxTabs::OVERFLOW), (std::vector<std::string>{"open", "claim-over"}));
    EXPECT_EQ(Ids(InboxTabs::READ), (std::vector<std::string>{"claim-over", "consumed"}));
    EXPECT_TRUE(Inbox->MessageRows(InboxTabs::MESSAGES).empty());
    EXPECT_TRUE(Inbox->NoMessageRect(InboxTabs::MESSAGES).Visible());
    EXPECT_FALSE(Inbox->NoMessageRect(InboxTabs::OVERFLOW).Visible());
    // The number in a row's ID is its place in its own list, here the second row of the overflow
    // list.
    EXPECT_EQ(Inbox->MessageRows(InboxTabs::OVERFLOW)[1]->Id(), "inbox_overflow_list.messages_sub_1");
    // Only the open claim counts down; the read tab's rows carry no unread mark.
    EXPECT_TRUE(Inbox->MessageRows(InboxTabs::OVERFLOW)[0]->CountingDown());
    EXPECT_FALSE(Inbox->MessageRows(InboxTabs::OVERFLOW)[1]->CountingDown());
    EXPECT_FALSE(Inbox->MessageRows(InboxTabs::READ)[0]->UnreadRect().Visible());
    EXPECT_TRUE(Inbox->MessageRows(InboxTabs::OVERFLOW)[0]->UnreadRect().Visible());
    EXPECT_TRUE(Inbox->MessageRows(InboxTabs::OVERFLOW)[0]->RewardRect(0).Visible());
    // The quantity is the 3 of the default item that the Overflow helper puts in.
    EXPECT_EQ(UI::Screens::Testing::Tokens(Inbox->MessageRows(InboxTabs::OVERFLOW)[0]->QuantityText(0)),
              (std::vector<std::string>{"n:3"}));
}

// The claim still has 30 seconds to run, but the message's own expiry is checked first and keeps
// it out of both tabs. With no rows left, both empty notices show.
TEST_F(InboxTest, AnExpiredMessageIsInNoTab)
{
    Overflow("gone", kNowMs - 1000, kNowMs + 30'000);
    Make();
    EXPECT_TRUE(Ids(InboxTabs::OVERFLOW).empty());
    EXPECT_TRUE(Ids(InboxTabs::READ).empty());
    EXPECT_TRUE(Inbox->NoMessageRect(InboxTabs::OVERFLOW).Visible());
    EXPECT_TRUE(Inbox->NoMessageRect(InboxTabs::READ).Visible());
}

// The message outlives its claim by far (600 seconds against 5), so the end of the countdown moves
// it into the read tab and does not drop it as expired.
TEST_F(InboxTest, ACountdownEndingRefreshesOnceAndTheMessageJoinsTheReadTab)
{
    Overflow("m", kNowMs + 600'000, kNowMs + 5'000);
    Make();
    ASSERT_TRUE(Inbox->MessageRows(InboxTabs::OVERFLOW)[0]->CountingDown());
    // A frame with the clock unchanged must not end the countdown.
    Screens.Loop.Frame(0.016f);
    EXPECT_TRUE(Ids(InboxTabs::READ).empty());
    // Exactly the claim's expiry. The claim is open only while the expiry is greater than now, so
    // equality already closes it.
    SetNowMs(kNowMs + 5'000);
    // The row and the update count are taken before the frame that refreshes, so the checks below
    // compare against the state before it and look at the same row object.
    const auto row = Inbox->MessageRows(InboxTabs::OVERFLOW)[0];
    const int readUpdates = Inbox->ListUpdates(InboxTabs::READ);
    Screens.Loop.Frame(0.016f);
    EXPECT_EQ(Inbox->ListUpdates(InboxTabs::READ), readUpdates + 1); // one refresh
    EXPECT_EQ(Ids(InboxTabs::READ), (std::vector<std::string>{"m"}));
    EXPECT_EQ(Ids(InboxTabs::OVERFLOW), (std::vector<std::string>{"m"}));
    // The message stays listed in the overflow tab, but its row no longer shows or runs a timer.
    EXPECT_FALSE(row->TimerText().Data()._isActive);
    EXPECT_FALSE(row->CountingDown());
    // Registered no more: later frames refresh nothing.
    Screens.Loop.Frame(0.016f);
    EXPECT_EQ(Ids(InboxTabs::READ), (std::vector<std::string>{"m"}));
    EXPECT_EQ(Inbox->ListUpdates(InboxTabs::READ), readUpdates + 1);
}

// Opening the panel does not depend on the claim: the text and the reward row are there for "over"
// as well, and the collect button alone is left out.
TEST_F(InboxTest, AClaimOverShowsNoCollectButtonInThePanel)
{
    Overflow("over", kNowMs + 60'000, kNowMs - 1);
    Overflow("open", kNowMs + 60'000, kNowMs + 30'000);
    Make();
    Inbox->OnMessageSelected("over");
    EXPECT_TRUE(Inbox->SelectedMessageRect().Visible());
    EXPECT_FALSE(Inbox->CollectButton().Data()._isActive);
    EXPECT_EQ(Inbox->RewardRowCount(), 1U);
    // "over" was queued first and a message with its claim over stays in the overflow tab, so
    // "open" is the row at index 1. The click also shows that the panel switches messages while it
    // is open.
    ASSERT_TRUE(Click(Inbox->MessageRows(InboxTabs::OVERFLOW)[1]->SelectButton()));
    EXPECT_EQ(Inbox->CurrentMessageId(), "open");
    EXPECT_TRUE(Inbox->CollectButton().Data()._isActive);
}

// Follows a collect from the click to the answer: the button is locked while the consume is
// pending, then unlocked, the panel closes, the row is gone and the observer hears of it once.
TEST_F(InboxTest, CollectWithRewardsRefreshesAndClosesThePanel)
{
    Overflow("m", kNowMs + 60'000, kNowMs + 30'000);
    Make();
    std::vector<InboxController::CollectAnswer> answers;
    Inbox->SetCollectObserver([&](const InboxController::CollectAnswer& answer) { answers.push_back(answer); });
    Inbox->OnMessageSelected("m");
    ASSERT_TRUE(Click(Inbox->CollectButton()));
    // Locked until the answer arrives, so a second click cannot start another consume of the same
    // message.
    EXPECT_FALSE(Inbox->CollectButton().Data()._isInteractable);
    Protos::Rpc::ConsumeMessageResponseProto reply;
    reply.Rewards.emplace_back().Item.Mutable().MutablePlayerVaultItem().RefViId = "Tonic";
    // A reward with no item set. It still has to reach the observer, which is why two rewards are
    // expected below.
    reply.Rewards.emplace_back();
    Messages->AnswerNext(reply); // the message leaves the queue before the answer
    EXPECT_TRUE(Inbox->CollectButton().Data()._isInteractable);
    EXPECT_FALSE(Inbox->SelectedMessageRect().Visible());
    EXPECT_TRUE(Ids(InboxTabs::OVERFLOW).empty());
    ASSERT_EQ(answers.size(), 1U);
    EXPECT_EQ(answers[0].MessageId, "m");
    ASSERT_TRUE(answers[0].Rewards.has_value());
    ASSERT_EQ(answers[0].Rewards->size(), 2U);
    EXPECT_EQ((*answers[0].Rewards)[0].Item.Get().PlayerVaultItem().RefViId, "Tonic");
}

// The road's observer takes itself off as it runs; what it captured stays alive until it returns (a capture larger
// than the function's own buffer lives on the heap, so a destroyed observer shows as a use after free).
TEST_F(InboxTest, AnObserverThatTakesItselfOffWhileItRunsKeepsItsCaptures)
{
    Overflow("m", kNowMs + 60'000, kNowMs + 30'000);
    Make();
    std::vector<std::string> seen;
    // Captured by value, so this copy lives and dies with the observer, while "seen" is a
    // reference to the test's own vector and outlives it.
    const std::string tag(64, 'x');
    Inbox->SetCollectObserver(
        [this, &seen, tag](const InboxController::CollectAnswer& answer)
        {
            Inbox->SetCollectObserver({});
            seen.push_back(tag + answer.MessageId);
        });
    Inbox->OnMessageSelected("m");
    ASSERT_TRUE(Click(Inbox->CollectButton()));
    Protos::Rpc::ConsumeMessageResponseProto reply;
    reply.Rewards.emplace_back();
    Messages->AnswerNext(reply);
    EXPECT_EQ(seen, (std::vector<std::string>{tag + "m"}));
}

// An answer with no rewards means there is something to offer instead: the message's first vault
// item is "Potion", its template names the type "Consumable", and that type is sent in the
// expansion event. The message was not collected, so the panel stays open.
TEST_F(InboxTest, CollectWithoutRewardsOpensTheVaultExpansionOfTheItemsTypeAndKeepsThePanel)
{
    Overflow("m", kNowMs + 60'000, kNowMs + 30'000);
    Make();
    std::vector<std::string> expansions;
    auto sub = Core::StaticCh<UI::Framework::EvtVaultExpansionPopup>::Subscribe(
        [&](const UI::Framework::EvtVaultExpansionPopup& open) { expansions.push_back(open.VaultTypeId); });
    Inbox->OnMessageSelected("m");
    Inbox->OnCollect();
    Messages->AnswerNext({});
    EXPECT_EQ(expansions, (std::vector<std::string>{"Consumable"}));
    EXPECT_TRUE(Inbox->SelectedMessageRect().Visible());
    // Ends the subscription while the vector its handler refers to still exists.
    sub.Dispose();
}

// The overflow message has an empty item list, so FirstVaultItemId returns nothing and there is no
// vault type to send. The screen then logs one warning that names the message.
TEST_F(InboxTest, CollectWithoutRewardsAndNoVaultItemWarnsNamingTheMessageAndOpensNothing)
{
    Overflow("bare", kNowMs + 60'000, kNowMs + 30'000, false, {});
    Make();
    std::vector<std::string> expansions;
    auto sub = Core::StaticCh<UI::Framework::EvtVaultExpansionPopup>::Subscribe(
        [&](const UI::Framework::EvtVaultExpansionPopup& open) { expansions.push_back(open.VaultTypeId); });
    // A precondition of the log check: were the group made at a higher level than Warning, the
    // message would be dropped and the count below would fail for the wrong reason.
    ASSERT_TRUE(s_inboxLog.IsEnabled(Core::LogLevel::Warning));
    // The capture begins after Make, so what the screen logs while it is built does not count.
    Core::Testing::LogCapture log;
    Inbox->OnMessageSelected("bare");
    Inbox->OnCollect();
    Messages->AnswerNext({});
    EXPECT_TRUE(expansions.empty());
    EXPECT_EQ(log.Containing("vault overflow message bare").size(), 1U);
    sub.Dispose();
}

// A failed consume has to leave the user able to try again: the panel stays and the button is
// unlocked. The observer is still told, once, with Rewards holding no value.
TEST_F(InboxTest, AFailedConsumeReenablesTheButtonAndKeepsThePanel)
{
    Overflow("m", kNowMs + 60'000, kNowMs + 30'000);
    Make();
    std::vector<InboxController::CollectAnswer> answers;
    Inbox->SetCollectObserver([&](const InboxController::CollectAnswer& answer) { answers.push_back(answer); });
    Inbox->OnMessageSelected("m");
    Inbox->OnCollect();
    Messages->FailNext("connection lost");
    EXPECT_TRUE(Inbox->CollectButton().Data()._isInteractable);
    EXPECT_TRUE(Inbox->SelectedMessageRect().Visible());
    ASSERT_EQ(answers.size(), 1U);
    EXPECT_FALSE(answers[0].Rewards.has_value());
}

// Rows are reused by position and not by message: row 0 showed "a" and, once "a" and "c" are gone,
// the same row object shows "b". The list element is given its rows again when the set of rows
// changes, and not on a refresh that leaves it as it was.
TEST_F(InboxTest, ThreeRowsBecomingOneKeepRowZeroAndUpdateTheListOnce)
{
    Overflow("a", kNowMs + 60'000, kNowMs + 30'000);
    Overflow("b", kNowMs + 60'000, kNowMs + 30'000);
    Overflow("c", kNowMs + 60'000, kNowMs + 30'000);
    Make();
    ASSERT_EQ(Inbox->MessageRows(InboxTabs::OVERFLOW).size(), 3U);
    const auto first = Inbox->MessageRows(InboxTabs::OVERFLOW)[0];
    // Both removals and the refresh together may add one update to this count; an update per
    // removed row would show as more.
    const int before = Inbox->ListUpdates(InboxTabs::OVERFLOW);
    Messages->Remove("a");
    Messages->Remove("c");
    Inbox->UpdateInfo();
    ASSERT_EQ(Inbox->MessageRows(InboxTabs::OVERFLOW).size(), 1U);
    EXPECT_EQ(Inbox->MessageRows(InboxTabs::OVERFLOW)[0], first);
    EXPECT_EQ(first->MessageId(), "b");
    EXPECT_EQ(Inbox->ListUpdates(InboxTabs::OVERFLOW), before + 1);
    Inbox->UpdateInfo(); // the same rows: the list is not given them again
    EXPECT_EQ(Inbox->ListUpdates(InboxTabs::OVERFLOW), before + 1);
}

// Back closes the open panel at once. The vault button then pushes its screen, and the size of 1
// also shows that back pushed none.
TEST_F(InboxTest, BackHidesThePanelAndTheHideAnimationPopsTheScreen)
{
    Overflow("m", kNowMs + 60'000, kNowMs + 30'000);
    Make();
    Inbox->OnMessageSelected("m");
    ASSERT_TRUE(Click(Inbox->BackButton()));
    EXPECT_FALSE(Inbox->SelectedMessageRect().Visible());
    ASSERT_TRUE(Click(Inbox->VaultButton()));
    ASSERT_EQ(Screens.Ui.Pushed.size(), 1U);
    EXPECT_EQ(Screens.Ui.Pushed[0]->ScreenId(), "vault");
}

// Back sets the visibility parameter to false, and the same controller is used for the next visit,
// so the parameter must go back to true when the inbox is opened again. The event is shared by all
// screens, hence the check that "vault" changes nothing.
TEST_F(InboxTest, TheNextOpeningOfTheInboxShowsItAgainAfterTheBackHidIt)
{
    Make();
    const int visible = Engine::Animator::StringToHash(InboxController::ANIMATOR_VISIBILITY_PARAM);
    // Reads the animator element's current data and gives no value when it concerns another
    // parameter, so a comparison with true or false fails in that case as well.
    const auto visibleValue = [&]() -> std::optional<bool>
    {
        const auto data = Inbox->Animator().GetData();
        return data._animatorParamHash == visible ? data._paramBoolValue : std::nullopt;
    };
    EXPECT_EQ(visibleValue(), std::optional<bool>(true));
    ASSERT_TRUE(Click(Inbox->BackButton()));
    EXPECT_EQ(visibleValue(), std::optional<bool>(false));
    Core::StaticCh<UI::Framework::EvtScreenOpened>::Send(UI::Framework::EvtScreenOpened{.ScreenId = "vault"});
    EXPECT_EQ(visibleValue(), std::optional<bool>(false)) << "another screen leaves the inbox hidden";
    Core::StaticCh<UI::Framework::EvtScreenOpened>::Send(UI::Framework::EvtScreenOpened{.ScreenId = "inbox"});
    EXPECT_EQ(visibleValue(), std::optional<bool>(true));
}

// 1'700'000'000'000 milliseconds after the Unix epoch fall on 14 November 2023 in UTC, written
// month first. Negative ticks are no date and give an empty text.
TEST(InboxNewsDate, FormatsMonthDayYear)
{
    const auto ticks = Plexo::Newsfeed::DateTime::FromUnixMilliseconds(1'700'000'000'000)->Ticks; // 2023-11-14
    EXPECT_EQ(FormatNewsDate(ticks), "11.14.2023");
    EXPECT_EQ(FormatNewsDate(-1), "");
}

} // namespace
} // namespace Ruvadi::Social::Inbox
