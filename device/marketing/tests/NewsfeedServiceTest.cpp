// The newsfeed service: fetches and mark-read as actions 5049 and 5050, the merge of each reply into the device's
// list (read flags stay the device's), the saves, the pushed read flags, the reply ladders and the tracking by RPC id.

#include "device/marketing/NewsfeedService.h"

#include "device/marketing/NewsfeedStatusExtension.h"
#include "device/marketing/tests/NewsfeedTestKit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Plexo::Newsfeed
{
namespace
{
using Corvane::Platform::Debugging::LogLevel;
using Plexo::Testing::Rpc::RpcStatus;
using namespace Plexo::Testing;

class NewsfeedServiceTest : public PlexoLogFixture
{
protected:
    void SetUp() override
    {
        PlexoLogFixture::SetUp();
        Service.Initialize(Store, false, [this] { ++NewArticleNotices; });
    }

    // Fetches both channels and answers with the posts.
    void FetchAndReply(const std::vector<Post>& posts)
    {
        Service.FetchAllNews(Rpc, "en", [this] { ++Completions; });
        Rpc.Reply(Rpc.SentActions.size() - 1, RpcStatus::Success, FetchReply(posts));
    }

    RecordingRpcManager Rpc;
    std::shared_ptr<MemoryStore> Store = std::make_shared<MemoryStore>();
    std::vector<std::vector<NewsArticle>> Pushed;
    NewsfeedService Service{[this](std::vector<NewsArticle> read)
                            {
                                Pushed.push_back(std::move(read));
                            }};
    int NewArticleNotices = 0;
    int Completions = 0;
};

TEST_F(NewsfeedServiceTest, FetchesSendTheChannelsAsTheWireExpects)
{
    Service.FetchNewsfeed(Rpc, "en", {});
    Service.FetchInAppMessaging(Rpc, "en", {});
    Service.FetchAllNews(Rpc, "en", {});
    ASSERT_EQ(Rpc.SentActions.size(), 3U);
    const std::vector<std::string> expected{"\x0a\x01\x01\x12\x02"
                                            "en",
                                            "\x0a\x01\x02\x12\x02"
                                            "en",
                                            "\x0a\x02\x01\x02\x12\x02"
                                            "en"};
    for (std::size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(Rpc.SentActions[i].Method, 5049);
        EXPECT_EQ(Rpc.SentActions[i].Payload, expected[i]) << i;
    }
    EXPECT_EQ(Service.FetchRequestTracking().size(), 3U);
}

TEST_F(NewsfeedServiceTest, TheFirstReplyIsTakenSavedAndReportedAsNew)
{
    FetchAndReply({{.Id = "a"}, {.Id = "b", .Channels = {2}}});
    EXPECT_EQ(Ids(Service.NewsArticles()), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Store->Saves, 1);
    EXPECT_EQ(NewArticleNotices, 1);
    EXPECT_EQ(Completions, 1);
    EXPECT_TRUE(Service.FetchRequestTracking().empty());
}

TEST_F(NewsfeedServiceTest, AReplyIdenticalToTheLocalListWritesNothingAndCallsNoCallback)
{
    FetchAndReply({{.Id = "a"}, {.Id = "b"}});
    FetchAndReply({{.Id = "a"}, {.Id = "b"}});
    EXPECT_EQ(Store->Saves, 1);
    EXPECT_EQ(NewArticleNotices, 1);
    EXPECT_EQ(Completions, 1) << "an unchanged list ends the merge before the completion";
    EXPECT_TRUE(Service.FetchRequestTracking().empty());
}

TEST_F(NewsfeedServiceTest, OneNewIdIsMergedSavedAndReportedOnceBeforeTheCompletion)
{
    FetchAndReply({{.Id = "a"}});
    std::vector<std::string> order;
    Service.Initialize(Store, false, [&] { order.push_back("new"); });
    Service.FetchAllNews(Rpc, "en", [&] { order.push_back("done"); });
    Rpc.Reply(1, RpcStatus::Success, FetchReply({{.Id = "a"}, {.Id = "c"}}));
    EXPECT_EQ(Ids(Service.NewsArticles()), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(Store->Saves, 2);
    EXPECT_EQ(order, (std::vector<std::string>{"new", "done"}));
}

TEST_F(NewsfeedServiceTest, IdsMissingFromAReplyLeaveTheListAndTheFile)
{
    FetchAndReply({{.Id = "a"}, {.Id = "b"}, {.Id = "c"}});
    FetchAndReply({{.Id = "c"}, {.Id = "a"}});
    EXPECT_EQ(Ids(Service.NewsArticles()), (std::vector<std::string>{"a", "c"})) << "survivors keep their places";
    ASSERT_TRUE(Store->Stored);
    EXPECT_EQ(Ids(*Store->Stored), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(NewArticleNotices, 1);
}

TEST_F(NewsfeedServiceTest, AnArticleReadLocallyAndUnreadOnTheServerIsPushedBack)
{
    FetchAndReply({{.Id = "a"}, {.Id = "b"}});
    Service.MarkArticleRead(Rpc, Service.NewsArticles()[0]);
    ASSERT_EQ(Rpc.Count(5050), 1U);
    FetchAndReply({{.Id = "a", .Title = "changed"}, {.Id = "b"}});
    ASSERT_EQ(Pushed.size(), 1U);
    EXPECT_EQ(Ids(Pushed[0]), std::vector<std::string>{"a"});
    EXPECT_FALSE(Pushed[0][0].IsRead) << "the server's copy is handed over";
    EXPECT_TRUE(Service.NewsArticles()[0].IsRead);
    EXPECT_EQ(Service.NewsArticles()[0].Title, "changed");
}

TEST_F(NewsfeedServiceTest, AnArticleUnreadLocallyStaysUnreadWhenTheServerSaysReadAndEachFetchRewrites)
{
    FetchAndReply({{.Id = "a"}});
    FetchAndReply({{.Id = "a", .Read = true}});
    EXPECT_FALSE(Service.NewsArticles()[0].IsRead);
    FetchAndReply({{.Id = "a", .Read = true}});
    EXPECT_EQ(Store->Saves, 3) << "the lists differ in the read flag, so every fetch saves";
    EXPECT_TRUE(Pushed.empty());
}

TEST_F(NewsfeedServiceTest, MarkingOnlyReadArticlesSendsNothing)
{
    NewsArticle read;
    read.ID = "r";
    read.IsRead = true;
    Service.MarkArticlesRead(Rpc, std::vector<NewsArticle>{read, read});
    Service.MarkArticlesRead(Rpc, std::vector<NewsArticle>{});
    EXPECT_EQ(Rpc.Count(5050), 0U);
}

TEST_F(NewsfeedServiceTest, MarkingOneUnreadAndTwoReadArticlesSendsAllThreeIdsOnce)
{
    FetchAndReply({{.Id = "u"}, {.Id = "r1", .Read = true}, {.Id = "r2", .Read = true}});
    const auto articles = Service.NewsArticles();
    Service.MarkArticlesRead(Rpc, articles);
    ASSERT_EQ(Rpc.Count(5050), 1U);
    EXPECT_EQ(MarkedIds(Rpc.SentActions.back().Payload), (std::vector<std::string>{"u", "r1", "r2"}));
    EXPECT_TRUE(Service.NewsArticles()[0].IsRead);
    EXPECT_EQ(Count(LogLevel::Info, "Articles have been updated locally."), 1);
    EXPECT_EQ(Service.MarkRequestTracking().size(), 1U);
    ASSERT_TRUE(Store->Stored);
    EXPECT_TRUE((*Store->Stored)[0].IsRead) << "the player's read flag is kept at once";
    EXPECT_EQ(Store->Saves, 2);
    Rpc.Reply(Rpc.SentActions.size() - 1, RpcStatus::Success, MarkReply());
    EXPECT_EQ(Count(LogLevel::Info, "Marking News articles as read was successful"), 1);
    EXPECT_TRUE(Service.MarkRequestTracking().empty());
}

TEST_F(NewsfeedServiceTest, AnAuthenticationErrorNamesTheChannelsAndLeavesTheList)
{
    FetchAndReply({{.Id = "a"}});
    Service.FetchAllNews(Rpc, "en", [this] { ++Completions; });
    Rpc.Reply(1, RpcStatus::AuthenticationError, "");
    EXPECT_EQ(Count(LogLevel::Error, "for channel(s) \n                    Newsfeed, In App Messages \n"), 1);
    EXPECT_EQ(Count(LogLevel::Error, "resulted in RpcStatus: AuthenticationError."), 1);
    EXPECT_EQ(Ids(Service.NewsArticles()), std::vector<std::string>{"a"});
    EXPECT_EQ(Completions, 1);
    EXPECT_TRUE(Service.FetchRequestTracking().empty());
}

TEST_F(NewsfeedServiceTest, APostOnChannelThreeDropsTheWholeReply)
{
    FetchAndReply({{.Id = "a"}});
    FetchAndReply({{.Id = "a"}, {.Id = "odd", .Channels = {3}}});
    EXPECT_EQ(Count(LogLevel::Fatal, "An Exception was thrown converting PostRecord to NewsArticle"), 1);
    EXPECT_EQ(Count(LogLevel::Warning, "The server returned no articles. No data to load."), 1);
    EXPECT_EQ(Ids(Service.NewsArticles()), std::vector<std::string>{"a"});
    EXPECT_EQ(Store->Saves, 1);
    EXPECT_TRUE(Service.FetchRequestTracking().empty());
}

struct ResultCase
{
    const char* Name;
    std::int32_t Result;
    LogLevel Level;
    const char* Text;
};
class FetchResultLadder : public NewsfeedServiceTest, public testing::WithParamInterface<ResultCase>
{
};

TEST_P(FetchResultLadder, AResultOtherThanSuccessIsLoggedAndDropped)
{
    Service.FetchAllNews(Rpc, "en", [this] { ++Completions; });
    Rpc.Reply(0, RpcStatus::Success, FetchReply({{.Id = "a"}}, GetParam().Result));
    EXPECT_EQ(Count(GetParam().Level, GetParam().Text), 1);
    EXPECT_TRUE(Service.NewsArticles().empty());
    EXPECT_EQ(Completions, 0);
    EXPECT_TRUE(Service.FetchRequestTracking().empty());
}
INSTANTIATE_TEST_SUITE_P(Results, FetchResultLadder,
                         testing::Values(ResultCase{"Unset", 0, LogLevel::Error, "resulted in NewsfeedStatus: UNSET."},
                                         ResultCase{"InternalError", 2, LogLevel::Error,
                                                    "resulted in NewsfeedStatus: INTERNAL_ERROR."},
                                         ResultCase{"ChannelNotDefined", 3, LogLevel::Error,
                                                    "resulted in NewsfeedStatus: CHANNEL_NOT_DEFINED."},
                                         ResultCase{"Unknown", 7, LogLevel::Warning, "7 type is undefined."}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(NewsfeedServiceTest, AnRpcStatusTheClientDoesNotKnowIsTwoWarnings)
{
    Service.FetchAllNews(Rpc, "en", {});
    Rpc.Reply(0, static_cast<RpcStatus>(2), FetchReply({}));
    EXPECT_EQ(Count(LogLevel::Warning, "Fetch Newsfeed Resulted in 2 for Request 101."), 1);
    EXPECT_EQ(Count(LogLevel::Warning, "Fetch Newsfeed Messaging Server Result: SUCCESS."), 1);
    EXPECT_TRUE(Service.FetchRequestTracking().empty());
}

TEST_F(NewsfeedServiceTest, AReplyThatDoesNotParseIsFatalAndForgetsItsRequest)
{
    Service.FetchAllNews(Rpc, "en", [this] { ++Completions; });
    Rpc.Reply(0, RpcStatus::Success, "\x12\x05\x0a");
    EXPECT_EQ(Count(LogLevel::Fatal, "Exception Occurred trying to parse CodedInputStream in FetchNewsSuccessHandler"),
              1);
    EXPECT_TRUE(Service.FetchRequestTracking().empty());
    EXPECT_EQ(Completions, 0);
    Service.MarkArticlesRead(Rpc, std::vector<NewsArticle>{NewsArticle{}});
    Rpc.Reply(1, RpcStatus::Success, "\xff");
    EXPECT_EQ(Count(LogLevel::Fatal, "Exception Occurred trying to parse CodedInputStream in MarkNewsSuccessHandler"),
              1);
    EXPECT_TRUE(Service.MarkRequestTracking().empty());
}

TEST_F(NewsfeedServiceTest, RequestsThatGetNoRpcIdAreNotTrackedAndDoNotCollide)
{
    Rpc.ScriptedIds = {0, 0};
    Service.FetchAllNews(Rpc, "en", [this] { ++Completions; });
    Service.FetchNewsfeed(Rpc, "en", [this] { ++Completions; });
    EXPECT_EQ(Rpc.Count(5049), 2U);
    EXPECT_TRUE(Service.FetchRequestTracking().empty());
    EXPECT_EQ(Count(LogLevel::Error, "was not sent: the RPC got no id."), 2);
}

TEST_F(NewsfeedServiceTest, AMarkFailureKeepsTheLocalFlagAndNamesTheIds)
{
    FetchAndReply({{.Id = "a"}});
    Service.MarkArticleRead(Rpc, Service.NewsArticles()[0]);
    Rpc.Reply(1, RpcStatus::ServerError, "");
    EXPECT_EQ(Count(LogLevel::Error, "for article(s)\n                    a \n"), 1);
    EXPECT_TRUE(Service.NewsArticles()[0].IsRead);
    EXPECT_TRUE(Service.MarkRequestTracking().empty());
    Service.MarkArticleRead(Rpc, NewsArticle{});
    Rpc.Reply(2, RpcStatus::Success, MarkReply(4));
    EXPECT_EQ(Count(LogLevel::Error, "Marking News articles resulted in EMPTY_NEWSFEED_LIST"), 1);
}

TEST_F(NewsfeedServiceTest, InitializeTakesTheStoredListAndAFailedLoadLeavesItEmpty)
{
    auto stored = std::make_shared<MemoryStore>();
    NewsArticle kept;
    kept.ID = "kept";
    kept.IsRead = true;
    stored->Stored = std::vector<NewsArticle>{kept};
    NewsfeedService loaded({});
    loaded.Initialize(stored, false, {});
    EXPECT_EQ(Ids(loaded.NewsArticles()), std::vector<std::string>{"kept"});
    EXPECT_TRUE(loaded.NewsArticles()[0].IsRead);

    NewsfeedService empty({});
    empty.Initialize(std::make_shared<MemoryStore>(), false, {});
    EXPECT_TRUE(empty.NewsArticles().empty());
}

TEST_F(NewsfeedServiceTest, AReplyAfterTheServiceIsGoneIsDropped)
{
    auto service = std::make_unique<NewsfeedService>(NewsfeedService::ReadFlagPush{});
    int calls = 0;
    service->Initialize(Store, false, [&] { ++calls; });
    service->FetchAllNews(Rpc, "en", [&] { ++calls; });
    service.reset();
    Rpc.Reply(0, RpcStatus::Success, FetchReply({{.Id = "a"}}));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Store->Saves, 0);
}

TEST(DataReconciler, ListsAreEqualWhateverTheirOrderButNotWhenOneFlagDiffers)
{
    NewsArticle a;
    a.ID = "a";
    NewsArticle b;
    b.ID = "b";
    EXPECT_TRUE(DataReconciler::AreEqual({a, b}, {b, a}));
    EXPECT_FALSE(DataReconciler::AreEqual({a, b}, {a}));
    NewsArticle readB = b;
    readB.IsRead = true;
    EXPECT_TRUE(DataReconciler::AreNotEqual({a, b}, {a, readB}));
    EXPECT_TRUE(DataReconciler::AreEqual({}, {}));
}

TEST(DataReconciler, ReconcileKeepsPlacesAndReadFlagsAppendsNewAndDropsMissing)
{
    NewsArticle a;
    a.ID = "a";
    a.IsRead = true;
    NewsArticle b;
    b.ID = "b";
    std::vector<NewsArticle> existing{a, b};
    NewsArticle freshA;
    freshA.ID = "a";
    freshA.Title = "new title";
    NewsArticle c;
    c.ID = "c";
    c.IsRead = true;
    DataReconciler::ReconcileArticles(existing, {c, freshA});
    EXPECT_EQ(Ids(existing), (std::vector<std::string>{"a", "c"}));
    EXPECT_TRUE(existing[0].IsRead);
    EXPECT_EQ(existing[0].Title, "new title");
    EXPECT_TRUE(existing[1].IsRead) << "a new article takes the server's flag";
}

} // namespace
} // namespace Plexo::Newsfeed

namespace Plexo::Newsfeed
{
namespace
{
// Each reply's result maps to the status of its number; a number the reply's list does not name is refused.
TEST(NewsfeedStatusExtension, AResultMapsToTheStatusOfItsNumberAndAnUnknownOneIsRefused)
{
    using Fetch = Corvane::Platform::Protos::FetchNewsfeedResponse::Types::Result;
    using Mark = Corvane::Platform::Protos::MarkNewsfeedReadResponse::Types::Result;
    struct Case
    {
        bool Fetched; // a fetch reply, else a mark-read reply
        std::int32_t Number;
        std::optional<NewsfeedStatus> Expected; // none: refused
    };
    const std::vector<Case> cases{
        {true, 0, NewsfeedStatus::UNSET},
        {true, 1, NewsfeedStatus::SUCCESS},
        {true, 3, NewsfeedStatus::CHANNEL_NOT_DEFINED},
        {true, 4, std::nullopt},
        {true, -1, std::nullopt},
        {false, 2, NewsfeedStatus::INTERNAL_ERROR},
        {false, 4, NewsfeedStatus::EMPTY_NEWSFEED_LIST},
        {false, 6, NewsfeedStatus::EMPTY_APP_ID},
        {false, 7, std::nullopt},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.Fetched ? "fetch " : "mark ") + std::to_string(c.Number));
        const auto status = c.Fetched ? NewsfeedStatusExtension::ToNewsfeedStatus(static_cast<Fetch>(c.Number))
                                      : NewsfeedStatusExtension::ToNewsfeedStatus(static_cast<Mark>(c.Number));
        ASSERT_EQ(status.HasValue(), c.Expected.has_value());
        if (c.Expected)
            EXPECT_EQ(status.Value(), *c.Expected);
        else
            EXPECT_EQ(status.Error().Code, Ruvadi::Core::ErrorCode::InvalidInput);
    }
}
} // namespace
} // namespace Plexo::Newsfeed
