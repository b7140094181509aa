// The fake newsfeed: the fixture's posts by channel, the read marks of each account (kept across runs in a file),
// and the scripted authentication failure and post on an unknown channel.

#include "plugin/fakegame/FakeNewsfeedServer.h"

#include "core/tests/LogCapture.h"
#include "engine/FileStore.h"
#include "engine/ManualClock.h"
#include "engine/tests/ScratchFolder.h"
#include "platform/mirrin/AuthEvent.h"
#include "platform/mirrin/RpcStatus.h"
#include "plugin/fakegame/FakeGameServer.h"
#include "plugin/fakegame/FakeLoginServer.h"
#include "protocol/device/NewsfeedService.msg.h"
#include "protocol/platform/GuestLoginClient.msg.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{
using Corvane::Platform::Mirrin::NativeChannelAuthEvent;
using Corvane::Platform::Mirrin::Rpc::RpcStatus;
using Corvane::Platform::Protos::FetchNewsfeedResponse;
using Corvane::Platform::Protos::MarkNewsfeedReadResponse;
using Corvane::Platform::Protos::PlatformFetchNewsfeedRequest;
using Corvane::Platform::Protos::PlatformMarkNewsfeedReadRequest;
using Channel = Corvane::Platform::Protos::NewsfeedPost::Types::NewsfeedChannel;

constexpr const char* kApiKey = "0f1e2d3c-4b5a-4697-8877-665544332211";
constexpr auto kSuccess = static_cast<std::int32_t>(RpcStatus::Success);

std::string GuestCredential(const std::string& secret, const std::string& deviceId)
{
    Corvane::Platform::Internal::Protos::GuestLoginAuthToken token;
    token.Secret = secret;
    token.ApiKey = kApiKey;
    token.DeviceId = deviceId;
    return token.ToByteArray();
}

class FakeNewsfeedTest : public testing::Test
{
protected:
    void SetUp() override
    {
        auto fixture = FakeNewsfeedServer::LoadFixture(FakeGameData::DefaultFolder());
        ASSERT_TRUE(fixture) << fixture.Error().Message;
        Fixture = std::move(*fixture);
    }

    // Signs a new guest in on the device; the session's account is then that guest's.
    void SignIn(const std::string& deviceId)
    {
        ASSERT_EQ(Login
                      .AnswerToken("guest_login_token", GuestCredential(Accounts->IssueGuestSecret(deviceId), deviceId),
                                   false)
                      .front(),
                  static_cast<std::uint32_t>(NativeChannelAuthEvent::GotAuthToken));
    }

    [[nodiscard]] static FetchNewsfeedResponse Fetch(FakeNewsfeedServer& server, std::vector<Channel> channels)
    {
        PlatformFetchNewsfeedRequest request;
        request.NewsfeedChannel = std::move(channels);
        request.LanguageVersion = "en";
        std::string reply;
        EXPECT_EQ(server.Answer(FakeNewsfeedServer::kFetchNewsfeedAction, request.ToByteArray(), reply), kSuccess);
        auto parsed = FetchNewsfeedResponse::ParseFrom(reply);
        EXPECT_TRUE(parsed);
        return parsed ? *parsed : FetchNewsfeedResponse{};
    }

    [[nodiscard]] static MarkNewsfeedReadResponse Mark(FakeNewsfeedServer& server, std::vector<std::string> ids)
    {
        PlatformMarkNewsfeedReadRequest request;
        request.NewsfeedPostId = std::move(ids);
        std::string reply;
        EXPECT_EQ(server.Answer(FakeNewsfeedServer::kMarkNewsfeedReadAction, request.ToByteArray(), reply), kSuccess);
        auto parsed = MarkNewsfeedReadResponse::ParseFrom(reply);
        EXPECT_TRUE(parsed);
        return parsed ? *parsed : MarkNewsfeedReadResponse{};
    }

    [[nodiscard]] static std::vector<std::string> Ids(const FetchNewsfeedResponse& reply, bool readOnly = false)
    {
        std::vector<std::string> ids;
        for (const auto& record : reply.PostRecord)
            if (!readOnly || (record.NewsfeedPost.HasValue() && record.NewsfeedPost->ReadFlag))
                ids.push_back(record.NewsfeedPostId);
        return ids;
    }

    std::string Fixture;
    Engine::ManualClock Clock;
    std::shared_ptr<FakeAccountStore> Accounts = FakeAccountStore::Open({}, Clock, kApiKey, {});
    FakeLoginServer Login{Corvane::Platform::Mirrin::Native::KestroFakeControl{}, Accounts};
};

TEST_F(FakeNewsfeedTest, AFetchOfBothChannelsAnswersTwoNewsArticlesAndOneInAppMessage)
{
    FakeNewsfeedServer server({}, Fixture, nullptr);
    const auto reply = Fetch(server, {Channel::NEWSFEED_MESSAGE_CHANNEL, Channel::IN_APP_MESSAGE_CHANNEL});

    EXPECT_EQ(reply.Result, FetchNewsfeedResponse::Types::Result::SUCCESS);
    ASSERT_EQ(Ids(reply), (std::vector<std::string>{"news-0001-welcome", "news-0002-patch", "inapp-0001-weekend"}));
    int priority = 0;
    int inApp = 0;
    for (const auto& record : reply.PostRecord)
    {
        ASSERT_TRUE(record.NewsfeedPost.HasValue());
        priority += record.NewsfeedPost->PriorityFlag ? 1 : 0;
        inApp += record.NewsfeedPost->NewsfeedChannel == std::vector<Channel>{Channel::IN_APP_MESSAGE_CHANNEL};
        EXPECT_FALSE(record.NewsfeedPost->KeyValuePairs.empty()) << record.NewsfeedPostId;
        EXPECT_TRUE(record.NewsfeedPost->NewsfeedMetadata.HasValue()) << record.NewsfeedPostId;
    }
    EXPECT_EQ(priority, 1);
    EXPECT_EQ(inApp, 1);
    EXPECT_EQ(Ids(reply, true), std::vector<std::string>{});
}

TEST_F(FakeNewsfeedTest, AFetchOfOneChannelAnswersOnlyItsPosts)
{
    FakeNewsfeedServer server({}, Fixture, nullptr);
    EXPECT_EQ(Ids(Fetch(server, {Channel::IN_APP_MESSAGE_CHANNEL})), std::vector<std::string>{"inapp-0001-weekend"});
    EXPECT_EQ(Ids(Fetch(server, {Channel::NEWSFEED_MESSAGE_CHANNEL})),
              (std::vector<std::string>{"news-0001-welcome", "news-0002-patch"}));
    EXPECT_EQ(Ids(Fetch(server, {})), std::vector<std::string>{});
    EXPECT_EQ(server.FetchRequests(), 3);
}

TEST_F(FakeNewsfeedTest, TheNewsThumbnailsNameTheWebSideOnceItIsKnown)
{
    FakeNewsfeedServer server({}, Fixture, nullptr);
    const auto thumbnails = [&]
    {
        std::vector<std::string> found;
        for (const auto& record : Fetch(server, {Channel::NEWSFEED_MESSAGE_CHANNEL}).PostRecord)
            found.push_back(record.NewsfeedPost.HasValue() ? record.NewsfeedPost->ThumbnailImageUrl : "");
        return found;
    };
    EXPECT_EQ(thumbnails(), (std::vector<std::string>{"{web}news/welcome.png", "{web}news/patch-0-12.png"}));
    server.UseWebSide("https://127.0.0.1:4433/");
    EXPECT_EQ(thumbnails(), (std::vector<std::string>{"https://127.0.0.1:4433/news/welcome.png",
                                                      "https://127.0.0.1:4433/news/patch-0-12.png"}));
    EXPECT_EQ(thumbnails(), (std::vector<std::string>{"https://127.0.0.1:4433/news/welcome.png",
                                                      "https://127.0.0.1:4433/news/patch-0-12.png"}))
        << "each fetch starts from the fixture";
}

TEST_F(FakeNewsfeedTest, MarkedPostsComeBackReadForTheirAccountOnly)
{
    FakeNewsfeedServer server({}, Fixture, &Login);
    SignIn("device-1");
    EXPECT_EQ(Mark(server, {"news-0002-patch"}).Result, MarkNewsfeedReadResponse::Types::Result::SUCCESS);
    const auto both = std::vector<Channel>{Channel::NEWSFEED_MESSAGE_CHANNEL, Channel::IN_APP_MESSAGE_CHANNEL};
    EXPECT_EQ(Ids(Fetch(server, both), true), std::vector<std::string>{"news-0002-patch"});

    SignIn("device-2");
    EXPECT_EQ(Ids(Fetch(server, both), true), std::vector<std::string>{});
    EXPECT_EQ(server.MarkRequests(), 1);
}

TEST_F(FakeNewsfeedTest, TheInAppMessageForProviderLoginsSkipsAGuest)
{
    FakeNewsfeedServer server({}, Fixture, &Login);
    SignIn("device-1");
    const auto both = std::vector<Channel>{Channel::NEWSFEED_MESSAGE_CHANNEL, Channel::IN_APP_MESSAGE_CHANNEL};
    EXPECT_EQ(Ids(Fetch(server, both)), (std::vector<std::string>{"news-0001-welcome", "news-0002-patch"}));
    FakeNewsfeedServer withoutAccounts({}, Fixture, nullptr);
    EXPECT_EQ(Ids(Fetch(withoutAccounts, {Channel::IN_APP_MESSAGE_CHANNEL})),
              std::vector<std::string>{"inapp-0001-weekend"});
}

TEST_F(FakeNewsfeedTest, AMarkWithoutIdsAnswersTheEmptyListResult)
{
    FakeNewsfeedServer server({}, Fixture, nullptr);
    EXPECT_EQ(Mark(server, {}).Result, MarkNewsfeedReadResponse::Types::Result::EMPTY_NEWSFEED_LIST);
    EXPECT_TRUE(server.ReadMarks("").empty());
}

TEST_F(FakeNewsfeedTest, ReadMarksKeptInTheFileReachTheNextRun)
{
    Engine::Testing::ScratchFolder scratch("fake-newsfeed-");
    const auto file = scratch.Path() / FakeNewsfeedServer::kReadMarksFileName;
    {
        FakeNewsfeedServer first({}, Fixture, nullptr);
        first.KeepReadMarks(file);
        (void)Mark(first, {"news-0002-patch"});
    }
    FakeNewsfeedServer second({}, Fixture, nullptr);
    second.KeepReadMarks(file);
    EXPECT_EQ(second.ReadMarks(""), std::set<std::string>{"news-0002-patch"});
    EXPECT_EQ(Ids(Fetch(second, {Channel::NEWSFEED_MESSAGE_CHANNEL}), true),
              std::vector<std::string>{"news-0002-patch"});
}

TEST_F(FakeNewsfeedTest, DamagedLinesOfTheKeptFileAreDroppedAndTheRestKept)
{
    Engine::Testing::ScratchFolder scratch("fake-newsfeed-");
    const auto file = scratch.Path() / FakeNewsfeedServer::kReadMarksFileName;
    ASSERT_TRUE(Engine::FileStore::Write(file, "acct-a\tnews-0001-welcome\nno tab here\n\t\nacct-b\tpost two\n").Ok());
    FakeNewsfeedServer server({}, Fixture, nullptr);
    server.KeepReadMarks(file);
    EXPECT_EQ(server.ReadMarks("acct-a"), std::set<std::string>{"news-0001-welcome"});
    EXPECT_TRUE(server.ReadMarks("acct-b").empty());
    EXPECT_TRUE(server.ReadMarks("").empty());
}

TEST_F(FakeNewsfeedTest, ALastLineCutShortIsDroppedAndSaid)
{
    Engine::Testing::ScratchFolder scratch("fake-newsfeed-");
    const auto file = scratch.Path() / FakeNewsfeedServer::kReadMarksFileName;
    Core::Testing::LogCapture log;
    for (const std::string& cut :
         {std::string("acct-a\tnews-0001-welcome\nacct-a\tnews-00"), std::string("acct-a\tne")})
    {
        ASSERT_TRUE(Engine::FileStore::Write(file, cut).Ok());
        FakeNewsfeedServer server({}, Fixture, nullptr);
        server.KeepReadMarks(file);
        EXPECT_FALSE(server.ReadMarks("acct-a").contains("news-00")) << cut;
        EXPECT_FALSE(server.ReadMarks("acct-a").contains("ne")) << cut;
    }
    EXPECT_EQ(log.Containing("1 damaged lines of").size(), 2U);
}

TEST_F(FakeNewsfeedTest, AScriptedAuthenticationErrorFailsOneFetchWithoutReply)
{
    FakeNewsfeedServer server({}, Fixture, nullptr);
    server.ScriptFetch(FakeNewsfeedServer::FetchFault::AuthenticationError);
    PlatformFetchNewsfeedRequest request;
    request.NewsfeedChannel = {Channel::NEWSFEED_MESSAGE_CHANNEL};
    std::string reply;
    EXPECT_EQ(server.Answer(FakeNewsfeedServer::kFetchNewsfeedAction, request.ToByteArray(), reply),
              static_cast<std::int32_t>(RpcStatus::AuthenticationError));
    EXPECT_TRUE(reply.empty());
    EXPECT_EQ(Ids(Fetch(server, {Channel::NEWSFEED_MESSAGE_CHANNEL})).size(), 2U);
}

TEST_F(FakeNewsfeedTest, AScriptedUndefinedChannelAddsOnePostOnChannelThree)
{
    FakeNewsfeedServer server({}, Fixture, nullptr);
    server.ScriptFetch(FakeNewsfeedServer::FetchFault::UndefinedChannel);
    const auto reply = Fetch(server, {Channel::IN_APP_MESSAGE_CHANNEL});
    ASSERT_EQ(Ids(reply),
              (std::vector<std::string>{"inapp-0001-weekend", FakeNewsfeedServer::kUndefinedChannelPostId}));
    EXPECT_EQ(reply.PostRecord.back().NewsfeedPost->NewsfeedChannel, std::vector<Channel>{static_cast<Channel>(3)});
    EXPECT_EQ(Ids(Fetch(server, {Channel::IN_APP_MESSAGE_CHANNEL})).size(), 1U);
}

TEST_F(FakeNewsfeedTest, ABodyThatIsNoRequestIsRefused)
{
    FakeNewsfeedServer server({}, Fixture, nullptr);
    std::string reply;
    EXPECT_EQ(server.Answer(FakeNewsfeedServer::kFetchNewsfeedAction, "\x0a\x05\x01", reply),
              static_cast<std::int32_t>(RpcStatus::ActionError));
    EXPECT_EQ(server.Answer(FakeNewsfeedServer::kMarkNewsfeedReadAction, "\xff", reply),
              static_cast<std::int32_t>(RpcStatus::ActionError));
    EXPECT_EQ(server.RefusedCalls(), 2);
    EXPECT_EQ(server.FetchRequests(), 0);
}

} // namespace
} // namespace Ruvadi::Plugin::FakeGame
