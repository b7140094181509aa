/*
 * Answers the platform's two newsfeed calls, fetch and mark as read, from a fixture of posts.
 * Install registers the static Answer with the fake control; it passes to the member Answer, which
 * reads the session's account, takes the lock and goes on to AnswerFetch or AnswerMark. Marks are
 * held per account, set the read flag on later fetches and, once KeepReadMarks has named a file,
 * last from run to run. Scripted faults wait in a queue and are used up one per fetch.
 */
#include "plugin/fakegame/FakeNewsfeedServer.h"

#include "core/LogGroup.h"
#include "engine/FileStore.h"
#include "platform/mirrin/RpcStatus.h"
#include "plugin/fakegame/FakeAccountStore.h"
#include "plugin/fakegame/FakeLoginServer.h"
#include "plugin/fakegame/RpcBoundary.h"

#include <algorithm>
#include <optional>
#include <sstream>
#include <utility>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{
namespace Native = Corvane::Platform::Mirrin::Native;
using Corvane::Platform::Mirrin::Rpc::RpcStatus;
using Corvane::Platform::Protos::FetchNewsfeedResponse;
using Corvane::Platform::Protos::MarkNewsfeedReadResponse;
using Corvane::Platform::Protos::NewsfeedPost;
using Corvane::Platform::Protos::NewsfeedPostRecord;
using Corvane::Platform::Protos::PlatformFetchNewsfeedRequest;
using Corvane::Platform::Protos::PlatformMarkNewsfeedReadRequest;

// The fixture's thumbnails name the fake web side by this prefix.
constexpr std::string_view kWebBase = "{web}";
using Channel = NewsfeedPost::Types::NewsfeedChannel;

// These codes tell how the call itself went. What became of the newsfeed request is in the reply's
// Result, so an empty mark list still returns kRpcSuccess.
constexpr auto kRpcSuccess = static_cast<std::int32_t>(RpcStatus::Success);
constexpr auto kRpcActionError = static_cast<std::int32_t>(RpcStatus::ActionError);
constexpr auto kRpcAuthenticationError = static_cast<std::int32_t>(RpcStatus::AuthenticationError);
constexpr std::size_t kMaxKeptText = 256;

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("fakegame.newsfeed", Core::LogLevel::Warning);
    return s_log;
}

// An account or post id as the kept file holds it: printable, without blanks or tabs, on one line.
bool IsKeptText(std::string_view text)
{
    // The limits keep the tab and the line break, which separate fields and lines in the kept
    // file, out of every id. Bytes above 0x7f fail whether char is signed or not.
    return !text.empty() && text.size() <= kMaxKeptText &&
           std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c < 0x7f; });
}

// One shared channel is enough. A request that names no channels, or a post that has none, matches
// nothing.
bool CarriesAny(const NewsfeedPost& post, const std::vector<Channel>& wanted)
{
    return std::any_of(post.NewsfeedChannel.begin(), post.NewsfeedChannel.end(),
                       [&](Channel channel)
                       { return std::find(wanted.begin(), wanted.end(), channel) != wanted.end(); });
}
} // namespace

// Parses the bytes only to check them and returns them serialized. Every read failure is reported
// as NotFound, with the store's own message.
Core::Result<std::string> FakeNewsfeedServer::LoadFixture(const std::string& folder)
{
    auto read = Engine::FileStore::ReadContent(folder + "/" + kFixtureFileName, Engine::FileStore::kMaxFileBytes);
    if (!read.Result.Ok())
        return Core::Result<std::string>::Fail(Core::ErrorCode::NotFound, read.Result.Message);
    if (!FetchNewsfeedResponse::ParseFrom(read.Bytes))
        return Core::Result<std::string>::Fail(Core::ErrorCode::Corrupt,
                                               "NewsfeedFixture.bin is not a newsfeed fetch reply");
    return std::move(read.Bytes);
}

FakeNewsfeedServer::FakeNewsfeedServer(const Native::KestroFakeControl& control, std::string fixture,
                                       FakeLoginServer* login)
    : m_control(control), m_login(login), m_fixture(std::move(fixture))
{
}

FakeNewsfeedServer::~FakeNewsfeedServer()
{
    // The stand-in must not call into a server that is gone.
    if (m_installed)
    {
        // Cleared only after Install, so a server that was never installed does not remove
        // handlers another one has set.
        m_control.SetRpcHandler(kFetchNewsfeedAction, nullptr, nullptr);
        m_control.SetRpcHandler(kMarkNewsfeedReadAction, nullptr, nullptr);
    }
}

// The control keeps this object's address as user data, so the server must stay in place until its
// destructor clears both handlers.
void FakeNewsfeedServer::Install()
{
    m_control.SetRpcHandler(kFetchNewsfeedAction, &FakeNewsfeedServer::Answer, this);
    m_control.SetRpcHandler(kMarkNewsfeedReadAction, &FakeNewsfeedServer::Answer, this);
    m_installed = true;
}

// Faults are used in the order they were scripted, each by one readable fetch; a request that does
// not parse uses none.
void FakeNewsfeedServer::ScriptFetch(FetchFault fault)
{
    std::lock_guard lock(m_lock);
    m_faults.push_back(fault);
}

// Reads the marks of earlier runs and adds them to those in memory. If the file is missing, the
// path is still kept, and the first new mark creates it.
void FakeNewsfeedServer::KeepReadMarks(std::filesystem::path file)
{
    std::lock_guard lock(m_lock);
    m_readMarksFile = std::move(file);
    auto read = Engine::FileStore::Read(m_readMarksFile);
    if (read.Result.Status == Engine::FileStatus::Missing)
        return;
    if (!read.Result.Ok())
    {
        // Kept as it is: a file that cannot be read is never written over.
        Log().Warning("the read marks of earlier runs cannot be read ({0}); not kept this run", read.Result.Message);
        // An empty path turns SaveReadMarks off, while marks still work in memory for this run.
        m_readMarksFile.clear();
        return;
    }
    // Every line the server writes ends with its line break: a last one without it was cut.
    const bool cut = !read.Bytes.empty() && read.Bytes.back() != '\n';
    // Keeps everything up to the last line break. For "a\tp1\na\tp2" the break is at index 4, so
    // whole is 5: the first line is read and the cut one counts as dropped. Without any break
    // nothing is read.
    const auto lastBreak = read.Bytes.rfind('\n');
    const std::size_t whole = !cut ? read.Bytes.size() : lastBreak == std::string::npos ? 0 : lastBreak + 1;
    std::istringstream lines(read.Bytes.substr(0, whole));
    std::size_t dropped = cut ? 1 : 0;
    for (std::string line; std::getline(lines, line);)
    {
        // A line without a tab leaves both parts empty, which IsKeptText refuses, so it is counted
        // as dropped.
        const auto tab = line.find('\t');
        const std::string_view account =
            tab == std::string::npos ? std::string_view() : std::string_view(line).substr(0, tab);
        const std::string_view post =
            tab == std::string::npos ? std::string_view() : std::string_view(line).substr(tab + 1);
        // The anonymous account is written as "-".
        if (IsKeptText(account) && IsKeptText(post))
            m_readMarks[account == "-" ? std::string() : std::string(account)].insert(std::string(post));
        else
            ++dropped;
    }
    // Dropped lines stay in the file until the next save, which rewrites it from the marks in
    // memory.
    if (dropped > 0)
        Log().Warning("{0} damaged lines of {1} were dropped", dropped, m_readMarksFile.string());
}

// Returns a copy, which later calls do not change. The anonymous account is asked for by the empty
// string.
std::set<std::string> FakeNewsfeedServer::ReadMarks(const std::string& account) const
{
    std::lock_guard lock(m_lock);
    const auto marks = m_readMarks.find(account);
    return marks == m_readMarks.end() ? std::set<std::string>() : marks->second;
}

// Counts each fetch that parsed, also one answered with a scripted fault.
std::int32_t FakeNewsfeedServer::FetchRequests() const
{
    std::lock_guard lock(m_lock);
    return m_fetches;
}

// Counts each mark request that parsed, also one with an empty list.
std::int32_t FakeNewsfeedServer::MarkRequests() const
{
    std::lock_guard lock(m_lock);
    return m_marks;
}

// Counts the requests that did not parse and the calls of a method this server does not answer.
std::int32_t FakeNewsfeedServer::RefusedCalls() const
{
    std::lock_guard lock(m_lock);
    return m_refused;
}

// The control calls this plain function; user is the pointer Install gave it, and through it the
// member Answer is reached.
std::int32_t FakeNewsfeedServer::Answer(void* user, std::int32_t method, const std::uint8_t* body, std::int32_t size,
                                        Native::KestroFakeWriteFn write, void* writeContext)
{
    return AnswerAtBoundary(body, size, write, writeContext,
                            [&](std::string_view request, std::string& reply)
                            { return static_cast<FakeNewsfeedServer*>(user)->Answer(method, request, reply); });
}

std::int32_t FakeNewsfeedServer::Answer(std::int32_t method, std::string_view body, std::string& reply)
{
    // Read before the lock: the login server has a lock of its own.
    const std::string account = Account();
    std::lock_guard lock(m_lock);
    if (method == kFetchNewsfeedAction)
        return AnswerFetch(account, body, reply);
    if (method == kMarkNewsfeedReadAction)
        return AnswerMark(account, body, reply);
    ++m_refused;
    return kRpcActionError;
}

// Empty when there is no login server, which is the key the anonymous marks are held under.
std::string FakeNewsfeedServer::Account() const
{
    return m_login != nullptr ? m_login->SessionAccount() : std::string();
}

// Limits only posts whose audience is kProviderLoginAudience: they need a signed-in account with
// at least one provider login. Any other post reaches everyone, and without a login server all
// posts do.
bool FakeNewsfeedServer::Reaches(const NewsfeedPost& post, const std::string& account) const
{
    const std::string* audience = post.KeyValuePairs.Find(kAudienceKey);
    if (audience == nullptr || *audience != kProviderLoginAudience || m_login == nullptr)
        return true;
    return !account.empty() && !m_login->Accounts().ProviderLogins(account).empty();
}

// While the base is empty, thumbnails go out with the fixture's prefix still in them.
void FakeNewsfeedServer::UseWebSide(std::string baseUrl)
{
    std::lock_guard lock(m_lock);
    m_webBase = std::move(baseUrl);
}

std::int32_t FakeNewsfeedServer::AnswerFetch(const std::string& account, std::string_view body, std::string& reply)
{
    const auto request = PlatformFetchNewsfeedRequest::ParseFrom(body);
    if (!request)
    {
        ++m_refused;
        return kRpcActionError;
    }
    ++m_fetches;
    std::optional<FetchFault> fault;
    if (!m_faults.empty())
    {
        // Taken off the queue before it is acted on, so one fault affects exactly one fetch.
        fault = m_faults.front();
        m_faults.pop_front();
    }
    if (fault == FetchFault::AuthenticationError)
        return kRpcAuthenticationError;

    // Parsed afresh for each fetch, because the loop below edits the records and moves them into
    // the answer.
    auto fixture = FetchNewsfeedResponse::ParseFrom(m_fixture);
    if (!fixture)
        return kRpcActionError; // checked at load; a fixture changed since is the fake's own fault
    FetchNewsfeedResponse answer;
    answer.Result = FetchNewsfeedResponse::Types::Result::SUCCESS;
    // Looked up with find, so a fetch alone adds no empty entry for the account.
    const auto marks = m_readMarks.find(account);
    for (auto& record : fixture->PostRecord)
    {
        // HasValue has to come first, since the other two tests read the post itself.
        if (!record.NewsfeedPost.HasValue() || !CarriesAny(*record.NewsfeedPost, request->NewsfeedChannel) ||
            !Reaches(*record.NewsfeedPost, account))
            continue;
        // Marks only ever set the flag; a post the fixture already holds as read stays read for
        // every account.
        if (marks != m_readMarks.end() && marks->second.contains(record.NewsfeedPostId))
            record.NewsfeedPost.Mutable().ReadFlag = true;
        if (auto& thumbnail = record.NewsfeedPost.Mutable().ThumbnailImageUrl;
            !m_webBase.empty() && thumbnail.starts_with(kWebBase))
            thumbnail.replace(0, kWebBase.size(), m_webBase);
        answer.PostRecord.push_back(std::move(record));
    }
    if (fault == FetchFault::UndefinedChannel)
    {
        // Added after the filter, so it arrives whatever channels were asked for, as the last
        // record.
        NewsfeedPostRecord odd;
        odd.NewsfeedPostId = kUndefinedChannelPostId;
        odd.NewsfeedPost.Mutable().Title = "A post on a channel no client knows";
        odd.NewsfeedPost.Mutable().NewsfeedChannel.push_back(static_cast<Channel>(3));
        answer.PostRecord.push_back(std::move(odd));
    }
    reply = answer.ToByteArray();
    return kRpcSuccess;
}

// Adds the ids to the account's marks. An id the fixture does not hold is accepted too; one that
// IsKeptText refuses is passed over, and the result is still SUCCESS.
std::int32_t FakeNewsfeedServer::AnswerMark(const std::string& account, std::string_view body, std::string& reply)
{
    const auto request = PlatformMarkNewsfeedReadRequest::ParseFrom(body);
    if (!request)
    {
        ++m_refused;
        return kRpcActionError;
    }
    ++m_marks;
    MarkNewsfeedReadResponse answer;
    if (request->NewsfeedPostId.empty())
    {
        answer.Result = MarkNewsfeedReadResponse::Types::Result::EMPTY_NEWSFEED_LIST;
        reply = answer.ToByteArray();
        return kRpcSuccess;
    }
    auto& marks = m_readMarks[account];
    // Ids are only added here, so a changed size means a new mark. Marking the same posts again
    // writes no file.
    const auto before = marks.size();
    for (const auto& id : request->NewsfeedPostId)
        if (IsKeptText(id))
            marks.insert(id);
    if (marks.size() != before)
        SaveReadMarks();
    answer.Result = MarkNewsfeedReadResponse::Types::Result::SUCCESS;
    reply = answer.ToByteArray();
    return kRpcSuccess;
}

// Writes the marks of all accounts anew each time; the caller holds m_lock. The anonymous
// account's post "p1" becomes the line "-", tab, "p1". A failed write is only logged: the marks
// stay in memory and the client's call still succeeds.
void FakeNewsfeedServer::SaveReadMarks() const
{
    if (m_readMarksFile.empty())
        return;
    std::string text;
    for (const auto& [account, posts] : m_readMarks)
        for (const auto& post : posts)
            text += (account.empty() ? std::string("-") : account) + "\t" + post + "\n";
    if (const auto written = Engine::FileStore::Write(m_readMarksFile, text); !written.Ok())
        Log().Warning("the read marks cannot be kept: {0}", written.Message);
}

} // namespace Ruvadi::Plugin::FakeGame
