#pragma once
// What the newsfeed tests stand on: an RPC manager that records each action and answers only when told, a store in
// memory that counts its saves, wire replies built from a few fields, and the "Plexo" channel's lines. Test-only.

#include "device/marketing/DataHandler.h"
#include "device/marketing/NewsArticle.h"
#include "platform/mirrin/ActionResponse.h"
#include "platform/mirrin/IRpcManager.h"
#include "platform/mirrin/RpcFuture.h"
#include "platform/tests/RecordingStream.h"
#include "protocol/device/NewsfeedService.msg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Plexo::Testing
{

namespace Rpc = Corvane::Platform::Mirrin::Rpc;
namespace Protos = Corvane::Platform::Protos;

// Each Send records the action and hands out the next id (or the scripted ids first, 0 included); Reply runs the
// action's completion as the plug-in client would on the main thread.
class RecordingRpcManager final : public Rpc::IRpcManager
{
public:
    struct Sent
    {
        std::int32_t Method = 0;
        std::string Payload;
        Rpc::ActionCallback Callback;
    };

    [[nodiscard]] std::int32_t PendingRequestCount() const override { return 0; }
    void SetDebugInfo(const std::string&) override {}
    [[nodiscard]] Rpc::ActionRequestPtr CreateActionRequest(std::int32_t method, std::string payload,
                                                            Rpc::ActionCallback outCallback,
                                                            Corvane::Platform::Mirrin::Tasks::TokenPtr) override
    {
        auto request = std::make_shared<Rpc::ActionRequest>(method, std::move(payload), nullptr);
        m_callbacks[request.get()] = std::move(outCallback);
        return request;
    }
    [[nodiscard]] std::shared_ptr<const Rpc::IActionResponse>
    CreateActionResponse(std::int32_t rpcId, Rpc::RpcStatus status, Rpc::PayloadBytes payload) const override
    {
        return std::make_shared<Rpc::ActionResponse>(rpcId, status, std::move(payload));
    }
    std::int32_t Send(Rpc::ActionRequestPtr request, std::int32_t, std::int32_t) override
    {
        std::int32_t id = ++m_nextId;
        if (!ScriptedIds.empty())
        {
            id = ScriptedIds.front();
            ScriptedIds.erase(ScriptedIds.begin());
        }
        SentActions.push_back({request->Method(), request->Payload(), m_callbacks[request.get()]});
        SentIds.push_back(id);
        return id;
    }
    std::int32_t Send(std::vector<Rpc::ActionRequestPtr>, std::int32_t, std::int32_t) override { return 0; }
    void Cancel(std::int32_t) override {}
    Rpc::HookId AddPreAction(Rpc::ActionHook) override { return 0; }
    void RemovePreAction(Rpc::HookId) override {}
    Rpc::HookId AddPostAction(Rpc::ActionHook) override { return 0; }
    void RemovePostAction(Rpc::HookId) override {}
    [[nodiscard]] Corvane::Platform::Mirrin::Tasks::IAsyncTaskQueue& TaskQueue() const override
    {
        throw std::logic_error("the newsfeed needs no task queue");
    }

    // Runs the completion of the index-th action sent with this reply.
    void Reply(std::size_t index, Rpc::RpcStatus status, std::string bytes)
    {
        ASSERT_LT(index, SentActions.size());
        const auto response = std::make_shared<Rpc::ActionResponse>(
            SentIds[index], status, std::make_shared<const std::vector<std::uint8_t>>(bytes.begin(), bytes.end()));
        SentActions[index].Callback(Rpc::RpcFuture(response));
    }
    [[nodiscard]] std::size_t Count(std::int32_t method) const
    {
        return static_cast<std::size_t>(std::count_if(SentActions.begin(), SentActions.end(),
                                                      [method](const Sent& sent) { return sent.Method == method; }));
    }

    std::vector<std::int32_t> ScriptedIds;
    std::vector<Sent> SentActions;
    std::vector<std::int32_t> SentIds;

private:
    std::map<const void*, Rpc::ActionCallback> m_callbacks;
    std::int32_t m_nextId = 100;
};

// The local store in memory: Load gives the stored list or fails as a missing file does.
class MemoryStore final : public IO::DataHandler<std::vector<Newsfeed::NewsArticle>>
{
public:
    [[nodiscard]] std::filesystem::path FullPath() const override { return "memory/Articles.dat"; }
    [[nodiscard]] Ruvadi::Core::Result<void> Save(const std::vector<Newsfeed::NewsArticle>& data) override
    {
        ++Saves;
        Stored = data;
        return Ruvadi::Core::Result<void>::Ok();
    }
    [[nodiscard]] Ruvadi::Core::Result<std::vector<Newsfeed::NewsArticle>> Load() override
    {
        if (!Stored)
            return Ruvadi::Core::Result<std::vector<Newsfeed::NewsArticle>>::Fail(Ruvadi::Core::ErrorCode::NotFound,
                                                                                  "Missing NewsFeed save file.");
        return *Stored;
    }
    std::optional<std::vector<Newsfeed::NewsArticle>> Stored;
    int Saves = 0;
};

// One post of a fetch reply.
struct Post
{
    std::string Id;
    std::vector<std::int32_t> Channels{1};
    bool Read = false;
    std::string Title = "title";
};

[[nodiscard]] inline Protos::NewsfeedPostRecord Record(const Post& post)
{
    Protos::NewsfeedPostRecord record;
    record.NewsfeedPostId = post.Id;
    auto& wire = record.NewsfeedPost.Mutable();
    wire.Title = post.Title;
    for (const auto channel : post.Channels)
        wire.NewsfeedChannel.push_back(static_cast<Protos::NewsfeedPost::Types::NewsfeedChannel>(channel));
    wire.ReadFlag = post.Read;
    wire.KeyValuePairs.Set("url", "https://example.org/" + post.Id);
    auto& times = wire.NewsfeedMetadata.Mutable();
    times.CreatedTimeMs = 1'700'000'000'000;
    times.ExpiredTimeMs = 1'800'000'000'000;
    return record;
}

[[nodiscard]] inline std::string FetchReply(const std::vector<Post>& posts, std::int32_t result = 1)
{
    Protos::FetchNewsfeedResponse reply;
    reply.Result = static_cast<Protos::FetchNewsfeedResponse::Types::Result>(result);
    for (const auto& post : posts)
        reply.PostRecord.push_back(Record(post));
    return reply.ToByteArray();
}

[[nodiscard]] inline std::string MarkReply(std::int32_t result = 1)
{
    Protos::MarkNewsfeedReadResponse reply;
    reply.Result = static_cast<Protos::MarkNewsfeedReadResponse::Types::Result>(result);
    return reply.ToByteArray();
}

[[nodiscard]] inline std::vector<std::string> Ids(const std::vector<Newsfeed::NewsArticle>& articles)
{
    std::vector<std::string> ids;
    for (const auto& article : articles)
        ids.push_back(article.ID);
    return ids;
}

// The ids a mark-read action carried.
[[nodiscard]] inline std::vector<std::string> MarkedIds(const std::string& payload)
{
    const auto request = Protos::PlatformMarkNewsfeedReadRequest::ParseFrom(payload);
    return request ? request->NewsfeedPostId : std::vector<std::string>{};
}

// Keeps the lines of the "Plexo" channel.
class PlexoLogFixture : public Corvane::Platform::Debugging::Testing::LogServiceFixture
{
protected:
    void SetUp() override
    {
        LogServiceFixture::SetUp();
        Lines = Record();
    }
    [[nodiscard]] int Count(Corvane::Platform::Debugging::LogLevel level, std::string_view text) const
    {
        return static_cast<int>(std::count_if(Lines->Lines.begin(), Lines->Lines.end(),
                                              [&](const auto& line) {
                                                  return line.Channel == "Plexo" && line.Level == level &&
                                                         line.Message.find(text) != std::string::npos;
                                              }));
    }
    std::shared_ptr<Corvane::Platform::Debugging::Testing::RecordingStream> Lines;
};

} // namespace Plexo::Testing
