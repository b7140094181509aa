#pragma once
// The fake marketing newsfeed behind our plug-in stand-in: the fetch (platform action 5049) answers the fixture's
// posts ("NewsfeedFixture.bin": two news articles, one of them priority, and one in-app message) on the requested
// channels, with the read flags of the session's account (a post whose "audience" pair is "provider-login" only to an
// account with a provider login, when the fake knows the accounts); mark read (5050) remembers, per account, the post
// ids it is given, optionally in a file of the data folder so that later runs see them. The next fetches can be
// scripted to fail with an RPC status (AuthenticationError, 9) or to carry one more post on channel 3, which no client
// knows. The stand-in calls it on the thread that sends the RPC; state is locked.
//
//     FakeNewsfeedServer news(control, FakeNewsfeedServer::LoadFixture(folder).Value(), login);
//     news.KeepReadMarks(dataFolder / FakeNewsfeedServer::kReadMarksFileName);
//     news.Install();                                      // uninstalled when the object goes
//     news.ScriptFetch(FakeNewsfeedServer::FetchFault::UndefinedChannel);

#include "core/Result.h"
#include "platform/mirrin/tests/KestroFakeControl.h"
#include "protocol/device/NewsfeedService.msg.h"

#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

namespace Ruvadi::Plugin::FakeGame
{

class FakeLoginServer;

class FakeNewsfeedServer
{
public:
    static constexpr std::int32_t kFetchNewsfeedAction = 5049;
    static constexpr std::int32_t kMarkNewsfeedReadAction = 5050;
    static constexpr const char* kFixtureFileName = "NewsfeedFixture.bin";
    // The file in a data folder that keeps the read marks of the runs on that folder.
    static constexpr const char* kReadMarksFileName = "fake-newsfeed.reads";
    // The id of the post that FetchFault::UndefinedChannel adds.
    static constexpr const char* kUndefinedChannelPostId = "fake-post-channel-3";
    static constexpr const char* kAudienceKey = "audience";
    static constexpr const char* kProviderLoginAudience = "provider-login";

    // What the next fetches do instead of answering normally, one fault per fetch.
    enum class FetchFault
    {
        AuthenticationError, // the RPC fails with status 9 and no reply
        UndefinedChannel,    // the posts as usual, and one more whose channel is 3
    };

    // The fixture reply (an encoded FetchNewsfeedResponse) from the folder.
    [[nodiscard]] static Core::Result<std::string> LoadFixture(const std::string& folder);

    // login: whose session account the read marks belong to; null: one anonymous account.
    FakeNewsfeedServer(const Corvane::Platform::Mirrin::Native::KestroFakeControl& control, std::string fixture,
                       FakeLoginServer* login);
    ~FakeNewsfeedServer();
    FakeNewsfeedServer(const FakeNewsfeedServer&) = delete;
    FakeNewsfeedServer& operator=(const FakeNewsfeedServer&) = delete;

    void Install();
    void ScriptFetch(FetchFault fault);

    // Reads the marks earlier runs left in the file and writes every later mark there. Lines that are not an
    // account and a post id are dropped with a warning; a file that cannot be read is left alone and not written.
    void KeepReadMarks(std::filesystem::path file);
    // The fake web side's address that replaces "{web}" in the posts' thumbnail addresses
    // ("https://127.0.0.1:{port}/"); until set, "{web}" stays as it is. Any thread.
    void UseWebSide(std::string baseUrl);
    // The post ids marked read for an account ("" for the anonymous one).
    [[nodiscard]] std::set<std::string> ReadMarks(const std::string& account) const;
    [[nodiscard]] std::int32_t FetchRequests() const;
    [[nodiscard]] std::int32_t MarkRequests() const;
    // Calls refused because their body did not parse as the action's request.
    [[nodiscard]] std::int32_t RefusedCalls() const;

    // The answer of one call of either action: the RPC status, the reply in reply.
    [[nodiscard]] std::int32_t Answer(std::int32_t method, std::string_view body, std::string& reply);

private:
    static std::int32_t Answer(void* user, std::int32_t method, const std::uint8_t* body, std::int32_t size,
                               Corvane::Platform::Mirrin::Native::KestroFakeWriteFn write, void* writeContext);
    [[nodiscard]] std::string Account() const;
    // Whether the post goes to the account: its "audience" pair, if any, against the account's logins.
    [[nodiscard]] bool Reaches(const Corvane::Platform::Protos::NewsfeedPost& post, const std::string& account) const;
    // Under m_lock.
    [[nodiscard]] std::int32_t AnswerFetch(const std::string& account, std::string_view body, std::string& reply);
    [[nodiscard]] std::int32_t AnswerMark(const std::string& account, std::string_view body, std::string& reply);
    void SaveReadMarks() const; // under m_lock

    Corvane::Platform::Mirrin::Native::KestroFakeControl m_control;
    FakeLoginServer* m_login;
    std::string m_fixture; // the encoded fixture reply, parsed again for each fetch
    bool m_installed = false;
    mutable std::mutex m_lock;
    std::deque<FetchFault> m_faults;
    std::map<std::string, std::set<std::string>> m_readMarks; // by account
    std::filesystem::path m_readMarksFile;                    // empty: none kept
    std::string m_webBase;                                    // empty: "{web}" kept
    std::int32_t m_fetches = 0;
    std::int32_t m_marks = 0;
    std::int32_t m_refused = 0;
};

} // namespace Ruvadi::Plugin::FakeGame
