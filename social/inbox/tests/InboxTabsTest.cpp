// The inbox's tab rules: the news order, the overflow and read tabs' membership table (an expired message in no
// tab), the collect button, and the vault item a collect without rewards points at.

#include "social/inbox/InboxTabs.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace Ruvadi::Social::Inbox
{
namespace
{
using Plexo::Newsfeed::NewsArticle;
namespace Messages = Protos::Inventory::Messages;

// Fixed clock reading given to the calls that compare times, so results do not depend on when the
// tests run.
constexpr std::int64_t kNow = 1'700'000'000'000;

NewsArticle Article(std::string id, bool read, bool priority, std::int64_t createdTicks)
{
    NewsArticle article;
    article.ID = std::move(id);
    article.IsRead = read;
    article.IsPriority = priority;
    Plexo::Newsfeed::TimeMetadata time;
    time.CreatedTime.Ticks = createdTicks;
    article.TimeMetadata = time;
    return article;
}

// A message has two separate limits: expiry is for the message itself, claimExpiry for collecting
// from it. MutableVaultOverflow gives the message its overflow part; Letter makes one without it.
ClientMessageProto Overflow(std::string id, std::int64_t expiry, std::uint64_t claimExpiry, bool consumed)
{
    ClientMessageProto message;
    message.Id = std::move(id);
    message.Expiry = expiry;
    message.Consumed = consumed;
    auto& overflow = message.MutableVaultOverflow();
    overflow.ClaimExpiry = claimExpiry;
    return message;
}

// The read article comes first in the input and must end up last. The priority article, created at
// 10, wins over the unread one created at 30, so priority is compared before time.
TEST(InboxTabs, NewsReadsUnreadPriorityThenUnreadNewThenRead)
{
    std::vector<NewsArticle> news{Article("read-old", true, false, 10), Article("unread-new", false, false, 30),
                                  Article("unread-priority-old", false, true, 10)};
    SortNews(news);
    ASSERT_EQ(news.size(), 3U);
    EXPECT_EQ(news[0].ID, "unread-priority-old");
    EXPECT_EQ(news[1].ID, "unread-new");
    EXPECT_EQ(news[2].ID, "read-old");
}

// One row: a message and the answers expected at kNow. InOverflow and InRead are separate, since a
// message can stand in both tabs.
struct MembershipCase
{
    const char* Name;
    ClientMessageProto Message;
    bool InOverflow;
    bool InRead;
    bool Collectable;
};

class MembershipTable : public testing::TestWithParam<MembershipCase>
{
};

TEST_P(MembershipTable, ListsTheMessageInItsTabs)
{
    const auto& row = GetParam();
    const std::vector<std::string> queue{row.Message.Id};
    const auto tabs = SortIntoTabs(
        queue, [&](const std::string&) { return &row.Message; }, kNow);
    EXPECT_EQ(tabs.Overflow.size(), row.InOverflow ? 1U : 0U);
    EXPECT_EQ(tabs.Read.size(), row.InRead ? 1U : 0U);
    EXPECT_EQ(CanCollect(row.Message, kNow), row.Collectable);
}

// Neither expired nor consumed, so its kind, a toast instead of a vault overflow, is what keeps it
// out of the tabs.
ClientMessageProto Letter()
{
    ClientMessageProto message;
    message.Id = "letter";
    message.Expiry = kNow + 1000;
    message.MutableSimpleTextToast();
    return message;
}

// The two limits differ at equality. ClaimOver has claimExpiry equal to kNow and can no longer be
// collected, though it is listed in both tabs; ExpiresNow has Expiry equal to kNow and is still
// listed and collectable. The names become test-name suffixes, so they must be unique and without
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, MembershipTable,
    testing::Values(MembershipCase{"ClaimOpen", Overflow("open", kNow + 1000, kNow + 500, false), true, false, true},
                    MembershipCase{"ClaimOver", Overflow("over", kNow + 1000, kNow, false), true, true, false},
                    MembershipCase{"Consumed", Overflow("consumed", kNow + 1000, kNow + 500, true), false, true, false},
                    MembershipCase{"Expired", Overflow("expired", kNow - 1, kNow + 500, false), false, false, false},
                    MembershipCase{"ExpiresNow", Overflow("now", kNow, kNow + 500, false), true, false, true},
                    MembershipCase{"NotAVaultOverflow", Letter(), false, false, false}),
    [](const auto& info) { return std::string(info.param.Name); });

// The queue c, b, a differs from the map's key order, so the result c, a follows the queue. The
// claim of c ended at kNow - 5, which puts it in both tabs; a is open until kNow + 5 and is in
// Overflow alone; the null pointer returned for b puts it in Missing.
TEST(InboxTabs, KeepsTheQueueOrderAndNamesTheMissingRecords)
{
    const std::map<std::string, ClientMessageProto> records{{"a", Overflow("a", kNow + 10, kNow + 5, false)},
                                                            {"c", Overflow("c", kNow + 10, kNow - 5, false)}};
    const std::vector<std::string> queue{"c", "b", "a"};
    const auto tabs = SortIntoTabs(
        queue,
        [&](const std::string& id) -> const ClientMessageProto*
        {
            const auto found = records.find(id);
            return found != records.end() ? &found->second : nullptr;
        },
        kNow);
    EXPECT_EQ(tabs.Overflow, (std::vector<std::string>{"c", "a"}));
    EXPECT_EQ(tabs.Read, (std::vector<std::string>{"c"}));
    EXPECT_EQ(tabs.Missing, (std::vector<std::string>{"b"}));
    EXPECT_TRUE(tabs.NoOverflowPart.empty());
}

// The two letters differ in Consumed and id: the unconsumed one is named in NoOverflowPart, the
// consumed one goes to Read although it has no overflow part.
TEST(InboxTabs, NamesTheUnconsumedRecordsOfAnotherKindButNotAConsumedOne)
{
    auto consumed = Letter();
    consumed.Id = "read-letter";
    consumed.Consumed = true;
    const std::map<std::string, ClientMessageProto> records{{"letter", Letter()}, {"read-letter", consumed}};
    const std::vector<std::string> queue{"letter", "read-letter"};
    const auto tabs = SortIntoTabs(
        queue, [&](const std::string& id) { return &records.at(id); }, kNow);
    EXPECT_EQ(tabs.NoOverflowPart, (std::vector<std::string>{"letter"}));
    EXPECT_EQ(tabs.Read, (std::vector<std::string>{"read-letter"}));
    EXPECT_TRUE(tabs.Overflow.empty());
}

TEST(InboxTabs, TheCollectsVaultIsThatOfTheFirstVaultItemOrNone)
{
    auto message = Overflow("m", kNow + 10, kNow + 5, false);
    EXPECT_FALSE(FirstVaultItemId(message)); // no items: no vault to offer
    auto& overflow = message.MutableVaultOverflow();
    overflow.Items.emplace_back().MutablePlayerEntitlement();
    EXPECT_FALSE(FirstVaultItemId(message)); // no item of the vault kind
    // An entitlement stands before this item and VI_Other after it, so the answer VI_Potion shows
    // that other kinds are passed over and the first vault item wins.
    auto& item = overflow.Items.emplace_back().MutablePlayerVaultItem();
    item.RefViId = "VI_Potion";
    overflow.Items.emplace_back().MutablePlayerVaultItem().RefViId = "VI_Other";
    EXPECT_EQ(FirstVaultItemId(message), "VI_Potion");
    EXPECT_FALSE(FirstVaultItemId(Letter()));
}

} // namespace
} // namespace Ruvadi::Social::Inbox
