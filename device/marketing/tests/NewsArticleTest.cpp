/*
 * Checks the path of a news post from its wire record to a NewsArticle and back, with the rules
 * that conversion and comparison keep. PostRecord builds wire input and Base builds a finished
 * article; the tests convert one or the other, or change one field and compare. The conversions
 * take the current time as an argument, so a fixed kNow makes the fallback for bad timestamps
 * repeatable. Tests that expect log lines record them through the log fixture.
 */
#include "device/marketing/NewsArticle.h"

#include "device/marketing/ChannelExtension.h"
#include "device/marketing/MetadataExtension.h"
#include "device/marketing/NewsArticleExtension.h"
#include "device/marketing/NewsFeedPostExtension.h"
#include "platform/tests/RecordingStream.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace Plexo::Newsfeed
{
namespace
{

using Corvane::Platform::Debugging::LogLevel;
using Corvane::Platform::Protos::NewsfeedPostRecord;
using WireChannel = ChannelExtension::WireChannel;

// Channels come in as plain numbers so that a test can also build a record with a number that
// names no channel, such as 3. The metadata is left unset, so an article made from this record has
// no times unless the test adds them.
NewsfeedPostRecord PostRecord(std::string id, std::vector<int> channels)
{
    NewsfeedPostRecord record;
    record.NewsfeedPostId = std::move(id);
    auto& post = record.NewsfeedPost.Mutable();
    post.Title = "Title";
    post.PreviewText = "Preview";
    post.ThumbnailImageUrl = "https://example.org/t.png";
    post.PostContent = "Body";
    post.PriorityFlag = true;
    for (const int channel : channels)
        post.NewsfeedChannel.push_back(static_cast<WireChannel>(channel));
    post.KeyValuePairs.Set("url", "https://example.org/n");
    post.KeyValuePairs.Set("tag", "festival");
    return record;
}

// A fixed reading of the clock for the fallback of an unreadable timestamp.
const auto kNow = std::chrono::sys_days{std::chrono::year{2026} / 12 / 4} + std::chrono::hours{15};

// Adds nothing to the log fixture; it gives these tests Record() under a suite name of their own.
class NewsArticleModel : public Corvane::Platform::Debugging::Testing::LogServiceFixture
{
};

// Wire channels 1 and 2 on one record must give one article that answers to both channels, not one
// article per channel.
TEST_F(NewsArticleModel, ARecordOnBothChannelsIsOneArticleInBothLists)
{
    const auto articles = NewsFeedPostExtension::ToNewsArticles(std::vector{PostRecord("p1", {1, 2})}, kNow);
    ASSERT_TRUE(articles);
    ASSERT_EQ(articles->size(), 1u);
    const auto& article = articles->front();
    EXPECT_EQ(article.ID, "p1");
    EXPECT_EQ(article.Title, "Title");
    EXPECT_EQ(article.Content, "Body");
    EXPECT_TRUE(article.IsPriority);
    EXPECT_FALSE(article.IsRead);
    EXPECT_TRUE(article.HasChannel(Channel::NEWSFEED_MESSAGE_CHANNEL));
    EXPECT_TRUE(article.HasChannel(Channel::IN_APP_MESSAGE_CHANNEL));
    ASSERT_TRUE(article.KeyValuePairs);
    EXPECT_EQ(*article.KeyValuePairs->Find("url"), "https://example.org/n");
}

TEST_F(NewsArticleModel, MillisecondsCountFromTheUnixEpochInUtc)
{
    auto record = PostRecord("p1", {1});
    // Zero is a real time here, the epoch itself, and must not be taken for a missing one.
    record.NewsfeedPost.Mutable().NewsfeedMetadata.Mutable().CreatedTimeMs = 0;
    // 24 * 60 * 60 * 1000 = 86,400,000 ms is exactly one day, so the expected value is the epoch
    // plus kTicksPerDay.
    record.NewsfeedPost.Mutable().NewsfeedMetadata.Mutable().ExpiredTimeMs = 86'400'000;
    const auto article = NewsFeedPostExtension::ToNewsArticle(record, kNow);
    ASSERT_TRUE(article);
    ASSERT_TRUE(article->TimeMetadata);
    EXPECT_EQ(article->TimeMetadata->CreatedTime, (DateTime{DateTime::kUnixEpochTicks, DateTimeKind::Utc}));
    EXPECT_EQ(article->TimeMetadata->ExpiredTime,
              (DateTime{DateTime::kUnixEpochTicks + DateTime::kTicksPerDay, DateTimeKind::Utc}));
    // The way back must give the same milliseconds, which ties the two directions to one epoch and
    // one scale.
    EXPECT_EQ(MetadataExtension::ToNewsfeedMetadata(*article->TimeMetadata).ExpiredTimeMs, 86'400'000);
}

TEST_F(NewsArticleModel, ATimestampNoDateCanHoldIsTheStartOfTodayAndNamesThePost)
{
    auto lines = Record();
    // 1e300 ms is far beyond the largest tick count, so the conversion can't succeed and must fall
    // back instead of overflowing.
    const DateTime time = MetadataExtension::UnixTimeStampToDateTime(1e300, "p9", kNow);
    EXPECT_EQ(time.Kind, DateTimeKind::Local);
    EXPECT_EQ(time.Ticks % DateTime::kTicksPerDay, 0);
    // The expected day is computed by the same helper, so the test holds in whatever time zone the
    // machine runs.
    EXPECT_EQ(time, MetadataExtension::StartOfLocalDay(kNow));
    ASSERT_EQ(lines->Lines.size(), 2u);
    EXPECT_EQ(lines->Lines[0].Level, LogLevel::Fatal);
    EXPECT_TRUE(lines->Lines[0].Message.starts_with("An exception occurred converting timestamp: "))
        << lines->Lines[0].Message;
    // The converter is handed the post's id for this line alone; without it the log would not tell
    // which post has the bad time.
    EXPECT_NE(lines->Lines[1].Message.find("p9"), std::string::npos);
}

TEST_F(NewsArticleModel, WithoutMetadataThereIsNoTimeAndSuchArticlesCompareEqual)
{
    const auto a = NewsFeedPostExtension::ToNewsArticle(PostRecord("p1", {1}), kNow);
    const auto b = NewsFeedPostExtension::ToNewsArticle(PostRecord("p1", {1}), kNow);
    // Both must have converted before they are dereferenced below.
    ASSERT_TRUE(a && b);
    EXPECT_FALSE(a->TimeMetadata.has_value());
    EXPECT_EQ(*a, *b);
}

// One unknown channel number discards the whole batch: post "ok" is lost along with "bad",
// although "bad" also carries the valid channel 1. Callers get no list rather than a partial one.
TEST_F(NewsArticleModel, AChannelAboveTwoFailsTheWholeConversionNamingThePost)
{
    auto lines = Record();
    const auto articles =
        NewsFeedPostExtension::ToNewsArticles(std::vector{PostRecord("ok", {1}), PostRecord("bad", {1, 3})}, kNow);
    ASSERT_FALSE(articles);
    ASSERT_EQ(lines->Lines.size(), 1u);
    EXPECT_EQ(lines->Lines[0].Level, LogLevel::Warning);
    EXPECT_NE(lines->Lines[0].Message.find("bad"), std::string::npos);
}

struct EqualityCase
{
    const char* Name;
    // A plain function pointer, so the lambdas in the table can't capture anything.
    void (*Change)(NewsArticle&);
    bool Equal;
};

class ArticleEquality : public testing::TestWithParam<EqualityCase>
{
};

// Builds a fresh article on each call, so a case can change its copy without touching the one it
// is compared with. Other tests rely on these values too, such as the ticks 100 and 200.
NewsArticle Base()
{
    NewsArticle article;
    article.ID = "p1";
    article.Title = "T";
    article.Channels = std::vector{Channel::NEWSFEED_MESSAGE_CHANNEL, Channel::IN_APP_MESSAGE_CHANNEL};
    article.KeyValuePairs = StringDictionary{{"a", "1"}, {"b", "2"}};
    article.TimeMetadata = TimeMetadata{DateTime{100, DateTimeKind::Utc}, DateTime{200, DateTimeKind::Utc}};
    return article;
}

TEST_P(ArticleEquality, ComparesEveryFieldAsTheMergeNeeds)
{
    NewsArticle changed = Base();
    GetParam().Change(changed);
    EXPECT_EQ(changed == Base(), GetParam().Equal);
    // Compared both ways round, since an equality that walks one side's pairs could miss what only
    // the other side has.
    EXPECT_EQ(Base() == changed, GetParam().Equal);
}

// Pairs compare as a set of keys and values, while channels compare as a sequence. The kind of a
// time is ignored but its ticks count, the read flag counts, and text is case-sensitive. A missing
// dictionary or channel list differs from a filled one.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArticleEquality,
    testing::Values(
        EqualityCase{"Same", [](NewsArticle&) {}, true},
        EqualityCase{"OnlyIsRead", [](NewsArticle& a) { a.IsRead = true; }, false},
        EqualityCase{"PairsInAnotherOrder",
                     [](NewsArticle& a) {
                         // The same two pairs added in the opposite order; a comparison by
                         // position would call them different.
                         a.KeyValuePairs = StringDictionary{{"b", "2"}, {"a", "1"}};
                     },
                     true},
        EqualityCase{"OnePairValueDiffers",
                     [](NewsArticle& a) {
                         a.KeyValuePairs = StringDictionary{{"a", "1"}, {"b", "3"}};
                     },
                     false},
        EqualityCase{"NoPairsAgainstSome", [](NewsArticle& a) { a.KeyValuePairs.reset(); }, false},
        EqualityCase{"ChannelsInAnotherOrder",
                     [](NewsArticle& a) {
                         // The same two channels swapped: unlike the pairs, their order is part of
                         // the value.
                         a.Channels = std::vector{Channel::IN_APP_MESSAGE_CHANNEL, Channel::NEWSFEED_MESSAGE_CHANNEL};
                     },
                     false},
        EqualityCase{"NoChannelListAgainstOne", [](NewsArticle& a) { a.Channels.reset(); }, false},
        EqualityCase{"TimeKindOnly", [](NewsArticle& a) { a.TimeMetadata->CreatedTime.Kind = DateTimeKind::Local; },
                     true},
        EqualityCase{"TimeTicks", [](NewsArticle& a) { a.TimeMetadata->ExpiredTime.Ticks = 201; }, false},
        EqualityCase{"TitleCase", [](NewsArticle& a) { a.Title = "t"; }, false}),
    [](const auto& info) { return std::string(info.param.Name); });

// Wire number 0 is known and reads "Not Defined"; 3 and -1 lie outside the range and give an empty
// optional. ToChannelString writes the enumerator names for Channel values but the display names
// for wire values.
TEST(ChannelExtension, NamesChannelsAndRefusesUnknownNumbers)
{
    EXPECT_FALSE(ChannelExtension::ToDisplayChannel(static_cast<WireChannel>(3)).has_value());
    EXPECT_EQ(ChannelExtension::ToDisplayChannel(static_cast<WireChannel>(2)), "In App Messages");
    EXPECT_EQ(ChannelExtension::ToChannelString(std::vector<Channel>{}), "");
    EXPECT_EQ(ChannelExtension::ToChannelString(
                  std::vector{Channel::NEWSFEED_MESSAGE_CHANNEL, Channel::IN_APP_MESSAGE_CHANNEL}),
              "NEWSFEED_MESSAGE_CHANNEL, IN_APP_MESSAGE_CHANNEL");
    EXPECT_EQ(ChannelExtension::ToChannelString(std::vector{static_cast<WireChannel>(1), static_cast<WireChannel>(0)}),
              "Newsfeed, Not Defined");
    EXPECT_FALSE(ChannelExtension::ToChannel(static_cast<WireChannel>(-1)).has_value());
}

TEST(NewsArticleExtension, WritesThePostWithTickStampsAndWithoutTheId)
{
    NewsArticle article = Base();
    article.IsRead = true;
    const auto post = NewsArticleExtension::ToNewsFeedPost(article);
    EXPECT_EQ(post.Title, "T");
    EXPECT_TRUE(post.ReadFlag);
    // The post's own stamps carry the ticks unchanged, 100 and 200, not the milliseconds that its
    // metadata uses.
    EXPECT_EQ(post.CreationTimestamp, 100);
    EXPECT_EQ(post.ExpirationTimestamp, 200);
    EXPECT_EQ(post.NewsfeedChannel.size(), 2u);
    ASSERT_TRUE(post.NewsfeedMetadata.HasValue());
    EXPECT_EQ(post.KeyValuePairs.size(), 2u);
    // The post doesn't hold the id, so the way back has to be given it separately.
    const auto back = NewsFeedPostExtension::ToNewsArticle(post, "p1", kNow);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ID, "p1");
    EXPECT_EQ(back->KeyValuePairs, article.KeyValuePairs);
    // An article without times must leave the metadata unset rather than write zeros, which would
    // read back as the epoch.
    EXPECT_FALSE(NewsArticleExtension::ToNewsFeedPost(NewsArticle{}).NewsfeedMetadata.HasValue());
}

TEST(NewsArticleExtension, ListsIdsAndUnreadArticlesInOrder)
{
    std::vector<NewsArticle> articles(3);
    articles[0].ID = "a";
    articles[1].ID = "b";
    articles[1].IsRead = true;
    articles[2].ID = "c";
    EXPECT_EQ(NewsArticleExtension::ToRepeatedField(articles), (std::vector<std::string>{"a", "b", "c"}));
    const auto unread = NewsArticleExtension::GetAllUnReadArticles(articles);
    ASSERT_EQ(unread.size(), 2u);
    // Compares addresses: the result points into the caller's vector, so it is valid only while
    // that vector lives and isn't reallocated.
    EXPECT_EQ(unread[0], &articles[0]);
    EXPECT_EQ(unread[1], &articles[2]);
}

} // namespace
} // namespace Plexo::Newsfeed
