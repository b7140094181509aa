/*
 * Runs breadcrumb sessions in memory and uploads their recorded positions. StartSession and Update
 * change sessions under the lock and collect prepared sends, which Dispatch hands to the RPC
 * helper after the lock is released; the answer comes back through Shared::Complete, which takes
 * the lock again. Records stay in their session's list until a successful periodic send confirms
 * them, so a failed or lost send loses nothing. InitializeBreadcrumbSessionManager has to supply a
 * plug-in before anything can be sent, though sessions record positions without one.
 */
#include "device/stridelink/BreadcrumbSessionManager.h"

#include "device/stridelink/RpcHelper.h"
#include "device/stridelink/SlLog.h"
#include "engine/IClock.h"
#include "platform/mirrin/IMirrinPlugin.h"
#include "platform/mirrin/IRpcManager.h"
#include "protocol/device/GameStrideLinkActions.msg.h"
#include "protocol/platform/DebugInfo.msg.h"

#include <utility>

namespace Corvane::Platform::StrideLink::Services::BreadcrumbService
{
namespace
{
namespace Protos = Internal::Protos;
using Mirrin::Rpc::RpcStatus;

constexpr auto kSuccess = static_cast<std::int32_t>(ApiError::Success);
constexpr auto kInternalError = static_cast<std::int32_t>(ApiError::InternalError);
constexpr const char* kNoPlugin = "Mirrin plugin must not be null.";
} // namespace

BreadcrumbSessionData BreadcrumbSessionData::From(const BreadcrumbSessionInfo& info)
{
    BreadcrumbSessionData data;
    data.sessionState.remainingDurationS = info.durationS;
    data.breadcrumbSessionInfo = info;
    return data;
}

// One send prepared under the lock and handed to the plug-in after it.
struct BreadcrumbSessionManager::Send
{
    std::string Context;
    std::uint64_t SessionId = 0;
    std::uint64_t SendId = 0;
    std::uint64_t LastSequence = 0; // the newest record it carries
    std::size_t RecordCount = 0;
    bool IsInitialUpdate = false;
    // Copied under the lock, so Dispatch can report the position that belongs to this send even if
    // CurrentLocation has moved on.
    Mirrin::Location Position;
    Protos::UpdateBreadcrumbHistoryRequestProto Request;
};

struct BreadcrumbSessionManager::Shared
{
    mutable std::mutex Lock;
    struct Entry
    {
        std::uint64_t Id = 0; // tells a session from one made later under the same context
        BreadcrumbSessionData Data;
    };
    std::map<std::string, Entry> Sessions;
    Mirrin::Location Current;
    Mirrin::IMirrinPlugin* Plugin = nullptr;
    std::unique_ptr<Util::RpcHelper> Rpc;
    std::uint64_t NextSessionId = 1;
    std::uint64_t NextSendId = 1;
    std::int64_t RecordsSent = 0;
    std::int64_t UploadsSent = 0;
    // Keeps the missing plug-in from being logged on every tick;
    // InitializeBreadcrumbSessionManager clears it.
    bool ToldNoPlugin = false;

    // A send's answer, on the main thread.
    void Complete(const Send& send, bool succeeded)
    {
        std::lock_guard lock(Lock);
        const auto found = Sessions.find(send.Context);
        if (found == Sessions.end() || found->second.Id != send.SessionId)
            return; // the session was replaced: what it carried belongs to nobody now
        auto& session = found->second.Data;
        // False for an answer that comes after Update gave the send up. Such an answer must not
        // clear a newer send's in-flight mark or timer, but its success still removes records.
        // Example: send 5 carried records 1 to 6 and was given up, send 9 carries 1 to 12; a late
        // success of 5 removes 1 to 6, and the success of 9 then removes 7 to 12, so RecordsSent
        // grows by 12, not 18.
        const bool current = session.inFlightSend == send.SendId;
        if (current)
        {
            session.inFlightSend = 0;
            session.inFlightTicks = 0;
        }
        if (succeeded)
            ++UploadsSent;
        if (send.IsInitialUpdate)
        {
            // The start position stays pending and goes out again with the session's trail.
            session.initialBreadCrumbRequest = true;
            if (!succeeded)
                SlLog::Error("Failed to start bread crumb session: {0}", send.Context);
            return;
        }
        if (succeeded)
        {
            // Exactly what this send carried; records taken while it was out wait for the next one.
            auto& records = session.breadcrumbRecordProtoList;
            while (!records.empty() && records.front().Sequence <= send.LastSequence)
            {
                records.pop_front();
                ++RecordsSent;
            }
        }
        if (current)
        {
            // The period runs from the answer, not from the sending. A send made on tick 60 and
            // answered after tick 63 is followed by the next one on tick 123.
            session.timerS = 0;
            session.lastSendFailed = !succeeded;
        }
    }
};

BreadcrumbSessionManager::BreadcrumbSessionManager(const Ruvadi::Engine::IClock& clock)
    : m_clock(clock), m_shared(std::make_shared<Shared>())
{
}

BreadcrumbSessionManager::~BreadcrumbSessionManager() = default;

std::int64_t BreadcrumbSessionManager::MillisNow() const
{
    return m_clock.UnixMillis();
}

// Sets the plug-in and puts the position back to the default, so a position set earlier is lost;
// sessions and their pending records are kept. A null plug-in leaves the manager recording without
// sending.
void BreadcrumbSessionManager::InitializeBreadcrumbSessionManager(Mirrin::IMirrinPlugin* plugin)
{
    std::lock_guard lock(m_shared->Lock);
    m_shared->Current.LatitudeDeg = kDefaultLatitudeDeg;
    m_shared->Current.LongitudeDeg = kDefaultLongitudeDeg;
    m_shared->Plugin = plugin;
    m_shared->Rpc = plugin != nullptr ? std::make_unique<Util::RpcHelper>(*plugin) : nullptr;
    m_shared->ToldNoPlugin = false;
}

Mirrin::Location BreadcrumbSessionManager::CurrentLocation() const
{
    std::lock_guard lock(m_shared->Lock);
    return m_shared->Current;
}

// Records nothing itself: the position is sampled when a session starts or when Update finds its
// interval has passed, so positions set in between leave no trace.
void BreadcrumbSessionManager::SetCurrentLocation(const Mirrin::Location& location)
{
    std::lock_guard lock(m_shared->Lock);
    m_shared->Current = location;
}

std::int32_t BreadcrumbSessionManager::CreateSession(const BreadcrumbSessionInfo& sessionInfo)
{
    std::lock_guard lock(m_shared->Lock);
    const auto& context = sessionInfo.context;
    if (const auto found = m_shared->Sessions.find(context); found != m_shared->Sessions.end())
    {
        // Only an active session blocks its context. An inactive one is erased together with its
        // unsent records.
        if (found->second.Data.sessionState.sessionActive)
        {
            SlLog::Info("Breadcrumb session already active {0}", context);
            return kInternalError;
        }
        m_shared->Sessions.erase(found);
    }
    // The fresh Id makes Complete ignore answers to sends of the erased session, whose sequence
    // numbers would otherwise match the new session's, as both start at 1.
    m_shared->Sessions[context] =
        Shared::Entry{.Id = m_shared->NextSessionId++, .Data = BreadcrumbSessionData::From(sessionInfo)};
    SlLog::Info("Created breadcrumb session {0}", context);
    return kSuccess;
}

std::int32_t BreadcrumbSessionManager::StartSession(const std::string& context)
{
    std::vector<Send> sends;
    std::int32_t result = kSuccess;
    {
        std::lock_guard lock(m_shared->Lock);
        SlLog::Info("Enabling session {0}", context);
        const auto found = m_shared->Sessions.find(context);
        // An unknown context counts as success here, while StopSession and QuerySession answer it
        // with kInternalError.
        if (found == m_shared->Sessions.end())
            return kSuccess;
        auto& session = found->second.Data;
        // The countdown is not reset: a session stopped with 40 seconds left goes on from 40, and
        // one that had run out ends again on the next Update.
        session.sessionState.sessionActive = true;
        if (!session.initialBreadCrumbRequest)
        {
            // The record has to come first, because PrepareSend makes no send from an empty list.
            AddBreadcrumbLocation(session);
            // Checked here as well as in PrepareSend so the caller gets an error code. The session
            // is active all the same and keeps its start record.
            if (m_shared->Rpc == nullptr)
            {
                SlLog::Error("{0}", kNoPlugin);
                result = kInternalError;
            }
            else if (auto send = PrepareSend(context, session, true))
                sends.push_back(std::move(*send));
        }
    }
    // Must run after the lock is released: Dispatch locks the same non-recursive mutex, and so
    // does Complete when a send cannot be started.
    Dispatch(std::move(sends));
    return result;
}

std::int32_t BreadcrumbSessionManager::StopSession(const std::string& context)
{
    std::lock_guard lock(m_shared->Lock);
    SlLog::Info("Disabling session {0}", context);
    const auto found = m_shared->Sessions.find(context);
    if (found == m_shared->Sessions.end())
        return kInternalError;
    // Only clears the flag. The records still waiting are sent by a following Update, which treats
    // the session as ended.
    found->second.Data.sessionState.sessionActive = false;
    return kSuccess;
}

std::int32_t BreadcrumbSessionManager::QuerySession(const std::string& context, BreadcrumbSessionState& sessionState)
{
    std::lock_guard lock(m_shared->Lock);
    const auto found = m_shared->Sessions.find(context);
    if (found == m_shared->Sessions.end())
    {
        // Resets the caller's state, so nothing from an earlier query survives a miss.
        sessionState = {};
        SlLog::Info("Query did not find session {0}", context);
        return kInternalError;
    }
    sessionState = found->second.Data.sessionState;
    SlLog::Info("Query found session {0}. Active {1}, Remaining Time {2}", context,
                sessionState.sessionActive ? "True" : "False", sessionState.remainingDurationS);
    return kSuccess;
}

// The caller holds the lock. Each record takes the next sequence number, and dropping the oldest
// leaves the numbering untouched, so a send in flight still removes the right records even if some
// of those it carried were dropped meanwhile.
void BreadcrumbSessionManager::AddBreadcrumbLocation(BreadcrumbSessionData& session)
{
    auto& records = session.breadcrumbRecordProtoList;
    if (records.size() >= kMaxPendingRecords)
    {
        SlLog::Warn("Breadcrumb session {0} keeps at most {1} unsent records; the oldest was dropped",
                    session.breadcrumbSessionInfo.context, kMaxPendingRecords);
        records.pop_front();
    }
    PendingBreadcrumb pending{.Sequence = session.nextSequence++, .Record = {}};
    const std::int64_t nowMs = MillisNow();
    pending.Record.TimestampMs = nowMs;
    pending.Record.LatitudeDeg = m_shared->Current.LatitudeDeg;
    pending.Record.LongitudeDeg = m_shared->Current.LongitudeDeg;
    records.push_back(std::move(pending));
    // Cut to whole seconds in the same way as in UpdateBreadcrumb, so the two can be subtracted:
    // 12999 ms counts as second 12.
    session.lastLocationUpdateS = nowMs / 1000;
}

std::optional<BreadcrumbSessionManager::Send>
BreadcrumbSessionManager::PrepareSend(const std::string& context, BreadcrumbSessionData& session, bool isInitialUpdate)
{
    // A caller whose timer is due may ask on every tick; while a send is out it simply gets none.
    if (session.inFlightSend != 0 || session.breadcrumbRecordProtoList.empty())
        return std::nullopt;
    if (m_shared->Rpc == nullptr)
    {
        if (!m_shared->ToldNoPlugin)
            SlLog::Error("{0}", kNoPlugin);
        m_shared->ToldNoPlugin = true;
        return std::nullopt;
    }
    Send send;
    send.Context = context;
    // The caller holds the lock and took the session from the map, so the lookup finds it.
    send.SessionId = m_shared->Sessions.at(context).Id;
    send.SendId = m_shared->NextSendId++;
    send.LastSequence = session.breadcrumbRecordProtoList.back().Sequence;
    send.RecordCount = session.breadcrumbRecordProtoList.size();
    send.IsInitialUpdate = isInitialUpdate;
    send.Position = m_shared->Current;
    send.Request.SessionContext = context;
    send.Request.InitialUpdate = isInitialUpdate;
    send.Request.BreadcrumbHistory.reserve(session.breadcrumbRecordProtoList.size());
    // Copied, not moved: the list keeps the records until Complete sees a success.
    for (const auto& pending : session.breadcrumbRecordProtoList)
        send.Request.BreadcrumbHistory.push_back(pending.Record);
    // Marked before the lock is released, so an Update on another thread cannot prepare a second
    // send for this session before Dispatch gets to this one.
    session.inFlightSend = send.SendId;
    session.inFlightTicks = 0;
    return send;
}

void BreadcrumbSessionManager::Update()
{
    std::vector<Send> sends;
    {
        std::lock_guard lock(m_shared->Lock);
        for (auto& [context, entry] : m_shared->Sessions)
        {
            auto& session = entry.Data;
            auto& state = session.sessionState;
            if (state.sessionActive)
            {
                // Counted down before UpdateBreadcrumb runs, so a session that reaches 0 is
                // handled as ended within the same tick: it records no further position and its
                // trail can go out at once. With a duration of 120 that is the 120th tick.
                state.remainingDurationS -= 1;
                if (state.remainingDurationS <= 0)
                {
                    state.sessionActive = false;
                    state.remainingDurationS = 0;
                }
            }
            // The tick is counted only while a send is out. Giving up on the 120th tick frees the
            // session for another send and restarts the period, as a failed answer would.
            if (session.inFlightSend != 0 && ++session.inFlightTicks >= kLostSendTicks)
            {
                SlLog::Warn("Breadcrumb update for {0} was never answered; its records wait for the next send",
                            context);
                session.inFlightSend = 0;
                session.inFlightTicks = 0;
                session.timerS = 0;
                session.lastSendFailed = true;
            }
            UpdateBreadcrumb(context, session, sends);
        }
    }
    Dispatch(std::move(sends));
}

void BreadcrumbSessionManager::UpdateBreadcrumb(const std::string& context, BreadcrumbSessionData& session,
                                                std::vector<Send>& sends)
{
    if (!session.sessionState.sessionActive)
    {
        // An ended session's trail goes out at once; after a failed send it waits a period before trying again.
        if (session.breadcrumbRecordProtoList.empty() || session.inFlightSend != 0)
            return;
        // The timer advances here only after a failure, as the first condition short-circuits.
        // Starting from 0, 59 ticks return and the 60th tries again.
        if (session.lastSendFailed && ++session.timerS < rpcTimerS)
            return;
        if (auto send = PrepareSend(context, session, false))
            sends.push_back(std::move(*send));
        return;
    }
    const auto& current = m_shared->Current;
    SlLog::Info("UpdateBreadcrumb Session active - {0}", context);
    SlLog::Info("Current Latitude - {0} , Current Longitude - {1}", current.LatitudeDeg, current.LongitudeDeg);
    const std::int64_t interval = MillisNow() / 1000 - session.lastLocationUpdateS;
    SlLog::Info("UpdateBreadcrumb Time Interval - {0}", interval);
    // With a minimum interval of 10 and the last record in second 100, the next is taken on the
    // first tick at second 110 or later.
    if (interval >= session.breadcrumbSessionInfo.minUpdateIntervalS)
    {
        AddBreadcrumbLocation(session);
        SlLog::Info("Added new location for context - {0}", context);
    }
    session.timerS += 1;
    // The timer is not reset here but when the send is answered or given up. If an earlier send is
    // still out when the period ends, the timer stays at or above 60 and each later tick tries
    // again.
    if (session.timerS >= rpcTimerS)
        if (auto send = PrepareSend(context, session, false))
            sends.push_back(std::move(*send));
}

void BreadcrumbSessionManager::Dispatch(std::vector<Send> sends)
{
    if (sends.empty())
        return;
    Mirrin::IMirrinPlugin* plugin = nullptr;
    Util::RpcHelper* rpc = nullptr;
    {
        // The lock covers only the reading of the pointers; it must be free again before SendRpc
        // and Complete are called below.
        std::lock_guard lock(m_shared->Lock);
        plugin = m_shared->Plugin;
        rpc = m_shared->Rpc.get();
    }
    if (plugin == nullptr || rpc == nullptr)
        return;
    // A weak pointer, so a pending request does not keep the state alive: once the manager is
    // gone, a late answer is logged and nothing more.
    std::weak_ptr<Shared> weak = m_shared;
    for (auto& send : sends)
    {
        Protos::DebugInfoProto debug;
        debug.Latitude = send.Position.LatitudeDeg;
        debug.Longitude = send.Position.LongitudeDeg;
        plugin->RpcManager().SetDebugInfo(debug.ToByteArray());
        // Serialized before the next line moves the send away.
        auto payload = send.Request.ToByteArray();
        // Shared by the callback and the not-started path below, since either may have to pass it
        // to Complete.
        auto carried = std::make_shared<const Send>(std::move(send));
        auto request = rpc->CreateActionRequest<Protos::UpdateBreadcrumbHistoryResponseProto>(
            static_cast<std::int32_t>(Protos::GameStrideLinkAction::UPDATE_BREADCRUMB_HISTORY), std::move(payload),
            [weak, carried](const Protos::UpdateBreadcrumbHistoryResponseProto&, RpcStatus status)
            {
                const bool succeeded = status == RpcStatus::Success;
                if (succeeded)
                    SlLog::Info("Breadcrumb Update Complete");
                else
                    SlLog::Error("RPC failed RpcStatus: {0}", Mirrin::Rpc::ToString(status));
                if (const auto shared = weak.lock())
                    shared->Complete(*carried, succeeded);
            });
        // Not started: no answer will come, so it counts as failed now and the records wait for the next period.
        if (!rpc->SendRpc(request))
            m_shared->Complete(*carried, false);
    }
}

// Returns a copy made under the lock, so the caller can read it freely but does not see later
// changes.
std::optional<BreadcrumbSessionData> BreadcrumbSessionManager::Session(const std::string& context) const
{
    std::lock_guard lock(m_shared->Lock);
    const auto found = m_shared->Sessions.find(context);
    return found != m_shared->Sessions.end() ? std::optional(found->second.Data) : std::nullopt;
}

// Counts records removed by successful periodic sends. An initial update adds nothing here,
// because its record goes out again with the trail.
std::int64_t BreadcrumbSessionManager::RecordsSent() const
{
    std::lock_guard lock(m_shared->Lock);
    return m_shared->RecordsSent;
}

// Initial updates count here: a session whose initial update and first periodic send both succeed
// adds 2.
std::int64_t BreadcrumbSessionManager::UploadsSent() const
{
    std::lock_guard lock(m_shared->Lock);
    return m_shared->UploadsSent;
}

} // namespace Corvane::Platform::StrideLink::Services::BreadcrumbService
