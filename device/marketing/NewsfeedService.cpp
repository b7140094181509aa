/*
 * Keeps the device's news list in step with the server and the local store. Initialize loads the
 * stored list; the fetch methods share Fetch, whose reply runs through OnFetchReply, the
 * conversion and ManageArticleData, which merges, saves and then runs the callbacks.
 * MarkArticlesRead goes the other way: it changes and saves the list first and tells the server
 * afterwards. Requests are tracked by RPC id until their reply arrives, and replies reach the
 * service through a weak pointer to m_life, so they are dropped once the service is gone.
 */
#include "device/marketing/NewsfeedService.h"

#include "device/marketing/NewsFeedPostExtension.h"
#include "device/marketing/NewsfeedConstants.h"
#include "device/marketing/PlexoLog.h"
#include "platform/mirrin/ActionResponse.h"
#include "platform/mirrin/IRpcManager.h"
#include "platform/mirrin/RpcFuture.h"
#include "protocol/device/NewsfeedService.msg.h"
#include "protocol/runtime/EnumNames.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace Plexo::Newsfeed
{
namespace
{
namespace Rpc = Corvane::Platform::Mirrin::Rpc;
namespace Protos = Corvane::Platform::Protos;
using Rpc::RpcStatus;

// Falls back to the number when a status has no name, so the log line still tells which one
// arrived.
std::string StatusName(RpcStatus status)
{
    const char* name = Rpc::ToStringOrNull(status);
    return name != nullptr ? std::string(name) : std::to_string(static_cast<std::int32_t>(status));
}

// Undefined and every named failure are errors of the RPC; any other number is a status this client does not know.
bool IsKnownFailure(RpcStatus status)
{
    const auto number = static_cast<std::int32_t>(status);
    // Each number from BadResponse to AccessSuspended counts as known. A failure numbered after
    // AccessSuspended needs this bound moved, or its replies are logged as an unknown status. Both
    // callers have ruled out Success before asking.
    return number == 0 || (number >= static_cast<std::int32_t>(RpcStatus::BadResponse) &&
                           number <= static_cast<std::int32_t>(RpcStatus::AccessSuspended));
}

// Parts "a" and "b" give "a, b", and an empty list gives empty text. The separator depends on the
// text so far, so a leading empty part leaves no comma: "" and "b" give "b".
std::string Join(const std::vector<std::string>& parts)
{
    std::string joined;
    for (const auto& part : parts)
    {
        if (!joined.empty())
            joined += ", ";
        joined += part;
    }
    return joined;
}

std::string DisplayNames(const std::vector<Channel>& channels)
{
    std::vector<std::string> names;
    for (const auto channel : channels)
        names.emplace_back(ChannelDisplayName(channel));
    return Join(names);
}

std::string ChannelNames(const std::vector<Channel>& channels)
{
    std::vector<std::string> names;
    for (const auto channel : channels)
        names.emplace_back(ChannelName(channel));
    return Join(names);
}

// Channels and KeyValuePairs may be absent from an article, so each is tested before use; an
// absent one prints as empty text, the same as one without entries.
std::string DescribeArticle(const NewsArticle& article)
{
    std::string pairs;
    if (article.KeyValuePairs)
        for (const auto& [key, value] : *article.KeyValuePairs)
            pairs += "[" + key + ", " + value + "]";
    return "ID: " + article.ID + ", Title: " + article.Title +
           ", Channels: " + (article.Channels ? ChannelNames(*article.Channels) : std::string()) +
           ", Content: " + article.Content + ", IsPriority: " + (article.IsPriority ? "True" : "False") +
           ", IsRead: " + (article.IsRead ? "True" : "False") + ", Thumbnail: " + article.ThumbnailImageUrl +
           ", KeyValuePairs: " + pairs;
}

std::string DescribeRecord(const Protos::NewsfeedPostRecord& record)
{
    // A record may come without its post; the dereference below relies on this return.
    if (!record.NewsfeedPost.HasValue())
        return "ID: " + record.NewsfeedPostId + ", no post";
    const auto& post = *record.NewsfeedPost;
    std::string channels;
    for (const auto channel : post.NewsfeedChannel)
        channels += (channels.empty() ? "" : ", ") + Ruvadi::Protocol::EnumNameOrNumber(channel);
    std::string pairs;
    for (const auto& [key, value] : post.KeyValuePairs)
        pairs += "[" + key + ", " + value + "]";
    // A 0 in the log can mean absent metadata as well as a stamp that is 0.
    const auto created = post.NewsfeedMetadata.HasValue() ? post.NewsfeedMetadata->CreatedTimeMs : 0;
    const auto expired = post.NewsfeedMetadata.HasValue() ? post.NewsfeedMetadata->ExpiredTimeMs : 0;
    return "ID: " + record.NewsfeedPostId + ", Title: " + post.Title + ", Channels: " + channels +
           ", Content: " + post.PostContent + ", PriorityFlag: " + (post.PriorityFlag ? "True" : "False") +
           ", ReadFlag: " + (post.ReadFlag ? "True" : "False") + ", Thumbnail: " + post.ThumbnailImageUrl +
           ", CreatedTimeMs: " + std::to_string(created) + ", ExpiredTimeMs: " + std::to_string(expired) +
           ", KeyValuePairs: " + pairs;
}
} // namespace

// Compares by ID order, not by position, so [b, a] equals [a, b]. Only pointers are sorted, which
// leaves both lists untouched and copies no article. The sort is stable: articles sharing an ID
// are compared in the order their lists hold them.
bool DataReconciler::AreEqual(const std::vector<NewsArticle>& existing, const std::vector<NewsArticle>& fresh)
{
    // Equal sizes also keep b[i] in range in the loop below, which counts up to a.size().
    if (existing.size() != fresh.size())
        return false;
    const auto sortedById = [](const std::vector<NewsArticle>& articles)
    {
        std::vector<const NewsArticle*> sorted;
        sorted.reserve(articles.size());
        for (const auto& article : articles)
            sorted.push_back(&article);
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const NewsArticle* a, const NewsArticle* b) { return a->ID < b->ID; });
        return sorted;
    };
    const auto a = sortedById(existing);
    const auto b = sortedById(fresh);
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!(*a[i] == *b[i]))
            return false;
    return true;
}

// Brings existing to the articles of fresh: known ids are updated in place, new ones appended, ids
// absent from fresh removed. With existing {1 read, 2 read} and fresh {2 unread, 3 unread} the
// result is {2 read, 3 unread}. Updated articles keep their relative order, so the outcome can be
// ordered differently from fresh.
void DataReconciler::ReconcileArticles(std::vector<NewsArticle>& existing, const std::vector<NewsArticle>& fresh)
{
    // With nothing held there is no device read flag to protect, so fresh is taken as it comes,
    // with its IsRead values and any repeated ids.
    if (existing.empty())
    {
        existing = fresh;
        return;
    }
    // Indexed by id, so a merge of thousands of articles stays linear; the index follows appended articles, so a
    // repeated id in one reply updates the article its first occurrence added.
    // The views into existing's ids stay valid: this reserve keeps the storage in place for every append below.
    existing.reserve(existing.size() + fresh.size());
    std::unordered_map<std::string_view, std::size_t> index;
    index.reserve(existing.size() + fresh.size());
    // emplace keeps the first entry for an id, so if existing repeats one, its first copy is the
    // one updated.
    for (std::size_t i = 0; i < existing.size(); ++i)
        index.emplace(existing[i].ID, i);
    std::vector<std::size_t> appended;
    for (const auto& article : fresh)
    {
        if (const auto found = index.find(article.ID); found != index.end())
        {
            // Every field but ID (the index's key) and IsRead (the device's).
            NewsArticle& kept = existing[found->second];
            kept.Title = article.Title;
            kept.PreviewText = article.PreviewText;
            kept.ThumbnailImageUrl = article.ThumbnailImageUrl;
            kept.Channels = article.Channels;
            kept.Content = article.Content;
            kept.IsPriority = article.IsPriority;
            kept.KeyValuePairs = article.KeyValuePairs;
            kept.TimeMetadata = article.TimeMetadata;
            continue;
        }
        existing.push_back(article);
        index.emplace(existing.back().ID, existing.size() - 1);
    }
    std::unordered_set<std::string_view> freshIds;
    freshIds.reserve(fresh.size());
    for (const auto& article : fresh)
        freshIds.insert(article.ID);
    // Has to come after the merge loop: erasing moves elements, which makes the positions and
    // views in index stale. An empty fresh removes every article here.
    std::erase_if(existing, [&](const NewsArticle& article) { return !freshIds.contains(article.ID); });
}

// m_life holds a pointer to this service, and the reply callbacks keep weak pointers to it. Once
// the service is destroyed, lock() gives null and the reply is dropped. Locking keeps just that
// pointer alive, not the service, so a reply must not run while another thread destroys the
// service.
NewsfeedService::NewsfeedService(ReadFlagPush pushReadFlags)
    : m_pushReadFlags(std::move(pushReadFlags)), m_life(std::make_shared<NewsfeedService*>(this))
{
}

NewsfeedService::~NewsfeedService() = default;

// The callback, store and logging flag are kept even when nothing is loaded. Loading does not call
// the new-articles callback, so a caller that wants the stored articles reads the list afterwards.
// Without a dataHandler the list lives in memory only.
void NewsfeedService::Initialize(std::shared_ptr<IO::DataHandler<Articles>> dataHandler, bool useVerboseLogging,
                                 Callback newArticlesAvailableCallback)
{
    m_newNewsAvailableCallback = std::move(newArticlesAvailableCallback);
    m_newsFileHandler = std::move(dataHandler);
    m_useVerboseLogging = useVerboseLogging;
    if (m_newsFileHandler == nullptr)
        return;
    // The store has logged why it has nothing; the list then stays as it is.
    auto stored = m_newsFileHandler->Load();
    if (!stored)
        return;
    if (DataReconciler::AreNotEqual(m_newsArticles, *stored))
        DataReconciler::ReconcileArticles(m_newsArticles, *stored);
}

void NewsfeedService::FetchNewsfeed(Rpc::IRpcManager& rpcManager, std::string_view language, Callback clientCallback)
{
    Fetch(rpcManager, language, {Channel::NEWSFEED_MESSAGE_CHANNEL}, std::move(clientCallback));
}

void NewsfeedService::FetchInAppMessaging(Rpc::IRpcManager& rpcManager, std::string_view language,
                                          Callback clientCallback)
{
    Fetch(rpcManager, language, {Channel::IN_APP_MESSAGE_CHANNEL}, std::move(clientCallback));
}

void NewsfeedService::FetchAllNews(Rpc::IRpcManager& rpcManager, std::string_view language, Callback clientCallback)
{
    Fetch(rpcManager, language, {Channel::NEWSFEED_MESSAGE_CHANNEL, Channel::IN_APP_MESSAGE_CHANNEL},
          std::move(clientCallback));
}

// Builds, sends and tracks one request. clientCallback is run by ManageArticleData, so it follows
// a successful reply that changes the list; a failed send, a failed reply or an unchanged list
// ends without it.
void NewsfeedService::Fetch(Rpc::IRpcManager& rpcManager, std::string_view language, std::vector<Channel> channels,
                            Callback clientCallback)
{
    Protos::PlatformFetchNewsfeedRequest payload;
    // The cast carries the number over unchanged, so Channel and the wire's enum must keep the
    // same numbering.
    for (const auto channel : channels)
        payload.NewsfeedChannel.push_back(static_cast<Protos::NewsfeedPost::Types::NewsfeedChannel>(channel));
    payload.LanguageVersion = std::string(language);
    auto request = rpcManager.CreateActionRequest(
        NewsfeedConstants::FETCH_NEWSFEED_ACTION, payload.ToByteArray(),
        [life = std::weak_ptr<NewsfeedService*>(m_life)](
            const Corvane::Platform::Mirrin::Tasks::IFuture<Rpc::IActionResponse>& response)
        {
            if (const auto self = life.lock())
                (*self)->OnFetchReply(response.Value());
        },
        // Nothing cancels a news request: its reply, late or not, is handled or dropped by the liveness view.
        nullptr);
    const auto rpcId = rpcManager.Send(request, rpcManager.DefaultTimeoutMs(), rpcManager.DefaultRetryDelayMs());
    if (rpcId == rpcManager.InvalidRpcId())
    {
        // No reply will come, and a second such request would take the same key.
        PlexoLog::Error("Fetching Newsfeed for channel(s) {0} was not sent: the RPC got no id.",
                        DisplayNames(channels));
        return;
    }
    if (m_useVerboseLogging)
        PlexoLog::Info(std::string("Fetching Newsfeed. RequestId: {0}\n") + "Request Info:\n" + "Action: {1}, \n" +
                           "Payload: Language - {2}, " + "Channels - {3}",
                       rpcId, NewsfeedConstants::FETCH_NEWSFEED_ACTION, language, ChannelNames(channels));
    // The id is known only after Send, so the entry is added last. This relies on replies coming
    // on a later frame: one handled inside Send would find no entry, and its client callback would
    // not run. The moves also have to follow the log line above, which still reads channels.
    m_fetchRequestTracking[rpcId] = Requests::FetchNewsRequest{
        .Channels = std::move(channels), .Language = std::string(language), .Callback = std::move(clientCallback)};
}

void NewsfeedService::OnFetchReply(const Rpc::IActionResponse& response)
{
    const auto rpcId = response.RpcId();
    // Whatever happens below, this request has had its reply.
    auto trackedNode = m_fetchRequestTracking.extract(rpcId);
    // Points into the extracted node, which lives until this method returns, so it stays valid
    // even if a callback starts another fetch and changes the map. For an untracked id it is null:
    // the articles are still merged, but there is no client callback to run.
    Requests::FetchNewsRequest* tracked = trackedNode.empty() ? nullptr : &trackedNode.mapped();

    // Parsed before the status is checked because the unknown-status branch below logs the reply's
    // Result. A body that does not parse therefore ends here, whatever the status was.
    const auto reply = Protos::FetchNewsfeedResponse::ParseFrom(response.CodedInputStream());
    if (!reply)
    {
        PlexoLog::Fatal("Exception Occurred trying to parse CodedInputStream in FetchNewsSuccessHandler. Message: {0}",
                        Ruvadi::Protocol::DescribeParseError(reply.Error()));
        return;
    }
    const auto status = response.RpcStatus();
    if (status != RpcStatus::Success)
    {
        if (IsKnownFailure(status))
            PlexoLog::Error("Fetching News Request ID: {0} for channel(s) \n                    {1} \n                "
                            "    resulted in RpcStatus: {2}.",
                            rpcId, tracked != nullptr ? DisplayNames(tracked->Channels) : std::string(),
                            StatusName(status));
        else
        {
            PlexoLog::Warn("Fetch Newsfeed Resulted in {0} for Request {1}.", StatusName(status), rpcId);
            PlexoLog::Warn("Fetch Newsfeed Messaging Server Result: {0}.",
                           Ruvadi::Protocol::EnumNameOrNumber(reply->Result));
        }
        return;
    }
    using Result = Protos::FetchNewsfeedResponse::Types::Result;
    switch (reply->Result)
    {
    case Result::SUCCESS:
        break;
    case Result::UNSET:
    case Result::INTERNAL_ERROR:
    case Result::CHANNEL_NOT_DEFINED:
        PlexoLog::Error("Fetching News Request ID: {0} resulted in NewsfeedStatus: {1}.", rpcId,
                        Ruvadi::Protocol::EnumNameOrNumber(reply->Result));
        return;
    // The wire can carry a number that has no enumerator, so the number itself is logged.
    default:
        PlexoLog::Warn("{0} type is undefined.", static_cast<std::int32_t>(reply->Result));
        return;
    }
    PlexoLog::Info("Successfully Fetched NewsfeedPostRecord. Converting PostRecord to News Articles.");
    // All or nothing: one record with an undefined channel fails the conversion, and the list and
    // the saved file stay as they were.
    auto articles = NewsFeedPostExtension::ToNewsArticles(reply->PostRecord);
    if (!articles)
    {
        PlexoLog::Fatal("An Exception was thrown converting PostRecord to NewsArticle");
        PlexoLog::Warn("The server returned no articles. No data to load.");
        return;
    }
    // Record i and article i belong together because the conversion keeps the order and leaves no
    // record out.
    if (m_useVerboseLogging)
        for (std::size_t i = 0; i < reply->PostRecord.size() && i < articles->size(); ++i)
        {
            PlexoLog::Info("Post record: {0}", DescribeRecord(reply->PostRecord[i]));
            PlexoLog::Info("News article: {0}", DescribeArticle((*articles)[i]));
        }
    ManageArticleData(std::move(*articles), tracked);
}

// Merges a converted reply into the list, saves it, then notifies. The new ids and the read flags
// to push are worked out first, since the merge changes the list they are compared with. A reply
// equal to the list returns at once, without a save or any callback.
void NewsfeedService::ManageArticleData(std::vector<NewsArticle> serverData, Requests::FetchNewsRequest* request)
{
    if (DataReconciler::AreEqual(m_newsArticles, serverData))
        return;
    bool hasNewArticles = false;
    {
        // Must be filled before the merge, which adds the new ids to the list. Its views borrow
        // from m_newsArticles, so the set is confined to a block that closes before the list
        // changes.
        std::unordered_set<std::string_view> localIds;
        localIds.reserve(m_newsArticles.size());
        for (const auto& article : m_newsArticles)
            localIds.insert(article.ID);
        hasNewArticles = std::any_of(serverData.begin(), serverData.end(),
                                     [&](const NewsArticle& article) { return !localIds.contains(article.ID); });
    }
    // The device's read flags before the merge keeps them: what the server still reports unread is pushed back.
    std::unordered_map<std::string_view, bool> readLocally;
    for (const auto& article : m_newsArticles)
        readLocally.emplace(article.ID, article.IsRead);
    // Articles read on the device that the server reports unread. With 1 read and 2 unread here,
    // and both unread on the server, only 1 is collected. The server's copy is taken, with IsRead
    // false; MarkArticlesRead returns early when given nothing but read articles.
    std::vector<NewsArticle> readHereOnly;
    {
        std::unordered_map<std::string_view, const NewsArticle*> serverById;
        for (const auto& article : serverData)
            serverById.emplace(article.ID, &article);
        for (const auto& article : m_newsArticles)
            if (article.IsRead)
                if (const auto server = serverById.find(article.ID);
                    server != serverById.end() && !server->second->IsRead)
                    readHereOnly.push_back(*server->second);
    }
    DataReconciler::ReconcileArticles(m_newsArticles, serverData);
    // Saving comes before the callbacks, and a failed save is logged without stopping them: they
    // work from the list in memory.
    if (m_newsFileHandler != nullptr)
        if (auto saved = m_newsFileHandler->Save(m_newsArticles); !saved)
            // The list in memory is the merged one; the file keeps the last list that was saved whole.
            PlexoLog::Error("Could not save articles to local storage. Error: {0}", saved.Error().Message);
    if (!readHereOnly.empty() && m_pushReadFlags)
        m_pushReadFlags(std::move(readHereOnly));
    // Needs an id the device did not hold. Going from {1, 2} to {2, 3} gives the notice; going to
    // {2}, or a changed title, does not, though the request's own callback below still runs.
    if (hasNewArticles && m_newNewsAvailableCallback)
        m_newNewsAvailableCallback();
    if (request != nullptr && request->Callback)
        request->Callback();
}

// Sets the flags in the list, saves them, then sends the ids. A request that fails leaves the
// local flags set; a later fetch that changes the list and still reports such an article unread
// hands it to m_pushReadFlags.
void NewsfeedService::MarkArticlesRead(Rpc::IRpcManager& rpcManager, std::span<const NewsArticle> articles)
{
    const bool anyUnread =
        std::any_of(articles.begin(), articles.end(), [](const NewsArticle& article) { return !article.IsRead; });
    if (!anyUnread)
        return;
    // Tracks changes in the list, not in the argument. An article passed as unread that the list
    // already holds as read causes no save, but its id is still sent, as when a server copy is
    // pushed back.
    bool changedLocally = false;
    for (const auto& article : articles)
    {
        if (article.IsRead)
            continue;
        // Stops at the first article with the id. An id the list does not hold changes nothing
        // here but still goes into the request.
        for (auto& local : m_newsArticles)
            if (local.ID == article.ID)
            {
                changedLocally = changedLocally || !local.IsRead;
                local.IsRead = true;
                break;
            }
    }
    PlexoLog::Info("Articles have been updated locally.");
    // The player's read flag is the device's own data: kept at once, not only with the next fetch that changes the
    // list, so an exit before that fetch does not lose it.
    if (changedLocally && m_newsFileHandler != nullptr)
        if (auto saved = m_newsFileHandler->Save(m_newsArticles); !saved)
            PlexoLog::Error("Could not save articles to local storage. Error: {0}", saved.Error().Message);

    // Takes every id passed in, also those already read: given 1 read and 2 unread, both are sent.
    Protos::PlatformMarkNewsfeedReadRequest payload;
    for (const auto& article : articles)
        payload.NewsfeedPostId.push_back(article.ID);
    auto request = rpcManager.CreateActionRequest(
        NewsfeedConstants::MARK_NEWSFEED_READ_ACTION, payload.ToByteArray(),
        [life = std::weak_ptr<NewsfeedService*>(m_life)](
            const Corvane::Platform::Mirrin::Tasks::IFuture<Rpc::IActionResponse>& response)
        {
            if (const auto self = life.lock())
                (*self)->OnMarkReply(response.Value());
        },
        // Nothing cancels a news request: its reply, late or not, is handled or dropped by the liveness view.
        nullptr);
    const auto rpcId = rpcManager.Send(request, rpcManager.DefaultTimeoutMs(), rpcManager.DefaultRetryDelayMs());
    if (rpcId == rpcManager.InvalidRpcId())
    {
        PlexoLog::Error("Marking Newsfeed Read for {0} article(s) was not sent: the RPC got no id.",
                        payload.NewsfeedPostId.size());
        return;
    }
    if (m_useVerboseLogging)
        PlexoLog::Info(std::string("Marking Newsfeed Read. RequestId: {0}\n") + "Request Info:\n" + "Action: {1}, \n" +
                           "Payload: Post Id(s) - {2}",
                       rpcId, NewsfeedConstants::MARK_NEWSFEED_READ_ACTION, Join(payload.NewsfeedPostId));
    // The ids are moved out last, since the messages above still read them from payload. As in
    // Fetch, the entry exists only once Send has returned.
    m_markRequestTracking[rpcId] = Requests::MarkNewsRequest{.PostIds = std::move(payload.NewsfeedPostId),
                                                             .UseVerboseLogging = m_useVerboseLogging};
}

// Wraps the article in a span of one without copying it, so passing an element of the list itself
// has its own flag changed.
void NewsfeedService::MarkArticleRead(Rpc::IRpcManager& rpcManager, const NewsArticle& article)
{
    MarkArticlesRead(rpcManager, std::span<const NewsArticle>(&article, 1));
}

// Ends the tracking and reports the outcome. The list is not touched on any path, so a refused
// request does not turn articles unread again.
void NewsfeedService::OnMarkReply(const Rpc::IActionResponse& response)
{
    const auto rpcId = response.RpcId();
    auto trackedNode = m_markRequestTracking.extract(rpcId);
    const auto reply = Protos::MarkNewsfeedReadResponse::ParseFrom(response.CodedInputStream());
    if (!reply)
    {
        PlexoLog::Fatal("Exception Occurred trying to parse CodedInputStream in MarkNewsSuccessHandler. Message: {0}",
                        Ruvadi::Protocol::DescribeParseError(reply.Error()));
        return;
    }
    const auto status = response.RpcStatus();
    // The observer gets the status name when the RPC failed and the result name otherwise, with an
    // empty id list for an untracked request. It is not called when the body did not parse. The
    // conditional expression yields a copy of PostIds, so the ids are still there for the error
    // line below.
    if (m_markReplyObserver)
        m_markReplyObserver(trackedNode.empty() ? std::vector<std::string>() : trackedNode.mapped().PostIds,
                            status != RpcStatus::Success ? StatusName(status)
                                                         : Ruvadi::Protocol::EnumNameOrNumber(reply->Result));
    if (status != RpcStatus::Success)
    {
        if (IsKnownFailure(status))
            PlexoLog::Error("Marking News Request ID: {0} for article(s)\n                    {1} \n                "
                            "    resulted in RpcStatus: {2}.",
                            rpcId, trackedNode.empty() ? std::string() : Join(trackedNode.mapped().PostIds),
                            StatusName(status));
        else
        {
            PlexoLog::Warn("Mark Newsfeed Read Resulted in {0} for Request {1}", StatusName(status), rpcId);
            PlexoLog::Warn("Mark Newsfeed Messaging Server Result: {0}",
                           Ruvadi::Protocol::EnumNameOrNumber(reply->Result));
        }
        return;
    }
    // Reached only when the RPC itself succeeded; the server can still refuse the marking through
    // Result, and every value but SUCCESS is logged as an error.
    if (reply->Result == Protos::MarkNewsfeedReadResponse::Types::Result::SUCCESS)
        PlexoLog::Info("Marking News articles as read was successful");
    else
        PlexoLog::Error("Marking News articles resulted in {0}", Ruvadi::Protocol::EnumNameOrNumber(reply->Result));
}

} // namespace Plexo::Newsfeed
