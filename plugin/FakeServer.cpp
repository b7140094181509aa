#include "plugin/FakeServer.h"

#include <algorithm>
#include <cstring>

namespace Corvane::Platform::Mirrin::Fake
{
namespace
{
using namespace Native;

constexpr std::int32_t kRpcSuccess = 1;
constexpr std::int32_t kRpcActionError = 4;
constexpr std::int32_t kRpcNoRetriesError = 12;
constexpr std::int32_t kMaxRetries = 3;
constexpr std::uint32_t kAuthTokenRequestFailed = 1;
constexpr std::uint32_t kGotAuthToken = 3;

std::int32_t CopyOut(const std::string& text, char* out, std::int32_t capacity)
{
    if (out != nullptr && capacity > 0)
    {
        const auto n = std::min<std::size_t>(text.size(), static_cast<std::size_t>(capacity - 1));
        std::memcpy(out, text.data(), n);
        out[n] = '\0';
    }
    return static_cast<std::int32_t>(text.size());
}

// FNV-1a: lets a test check which credential arrived without the fake keeping the credential.
std::uint64_t Digest(const std::uint8_t* bytes, std::int32_t size)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (std::int32_t i = 0; i < size; ++i)
        hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}

struct WriteContext
{
    std::string* Out;
};

void WritePayload(void* context, const std::uint8_t* bytes, std::int32_t size)
{
    if (context == nullptr || bytes == nullptr || size <= 0)
        return;
    static_cast<WriteContext*>(context)->Out->append(reinterpret_cast<const char*>(bytes),
                                                     static_cast<std::size_t>(size));
}
} // namespace

FakeServer& Server()
{
    // The library's own process-wide state: the real plug-in keeps one session per process as well.
    static FakeServer server;
    return server;
}

FakeServer::FakeServer()
{
    m_thread = std::thread([this] { RunThread(); });
}

FakeServer::~FakeServer()
{
    StopThread();
}

void FakeServer::StopThread()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void FakeServer::RunThread()
{
    std::unique_lock lock(m_mutex);
    while (true)
    {
        m_wake.wait(lock, [this] { return m_stop || (m_mode == kFakeDeliveryThread && !m_deliveries.empty()); });
        if (m_stop)
            return;
        auto delivery = std::move(m_deliveries.front());
        m_deliveries.pop_front();
        lock.unlock();
        {
            std::lock_guard order(m_deliverMutex);
            delivery.Run();
        }
        lock.lock();
    }
}

void FakeServer::Deliver(std::function<void()> run, std::function<void()> drop)
{
    {
        std::lock_guard lock(m_mutex);
        m_deliveries.push_back(Delivery{std::move(run), std::move(drop)});
    }
    m_wake.notify_all();
}

std::int32_t FakeServer::DeliverPending()
{
    std::int32_t ran = 0;
    while (true)
    {
        Delivery delivery;
        {
            std::lock_guard lock(m_mutex);
            if (m_deliveries.empty())
                return ran;
            delivery = std::move(m_deliveries.front());
            m_deliveries.pop_front();
        }
        std::lock_guard order(m_deliverMutex);
        delivery.Run();
        ++ran;
    }
}

std::int32_t FakeServer::PendingCount()
{
    std::lock_guard lock(m_mutex);
    return static_cast<std::int32_t>(m_deliveries.size());
}

void FakeServer::DeliverEvent(Receiver receiver, std::function<void(Native::CallCallbackDelegate, std::uintptr_t)> call)
{
    CallCallbackDelegate callback = nullptr;
    std::uintptr_t handle = 0;
    {
        std::lock_guard lock(m_mutex);
        callback = m_call;
        handle = m_handles[static_cast<int>(receiver)];
    }
    if (callback == nullptr)
        return; // no receivers registered yet: the event has nowhere to go
    Deliver([callback, handle, call = std::move(call)] { call(callback, handle); });
}

void FakeServer::Log(const std::string& line)
{
    // A capture for tests and short runs: bounded, so a long run cannot grow it without end.
    constexpr std::size_t kMaxCallLog = 4 * 1024 * 1024;
    if (m_callLog.size() + line.size() + 1 > kMaxCallLog)
        return;
    m_callLog += line;
    m_callLog += '\n';
}

std::int32_t FakeServer::Enter(int slot, const std::string& logLine)
{
    std::lock_guard lock(m_mutex);
    Log(logLine);
    return (slot >= 1 && slot <= kSlotCount) ? m_forced[slot] : kApiInvalidParameters;
}

std::int32_t FakeServer::Forced(int slot)
{
    std::lock_guard lock(m_mutex);
    return (slot >= 1 && slot <= kSlotCount) ? m_forced[slot] : kApiInvalidParameters;
}

void FakeServer::Reset(std::int32_t mode)
{
    std::lock_guard order(m_deliverMutex); // no delivery runs while the fake is emptied
    std::deque<Delivery> dropped;
    {
        std::lock_guard lock(m_mutex);
        dropped.swap(m_deliveries);
    }
    for (auto& delivery : dropped)
        if (delivery.Drop)
            delivery.Drop();
    std::lock_guard lock(m_mutex);
    m_mode = mode == kFakeDeliveryManual ? kFakeDeliveryManual : kFakeDeliveryThread;
    std::fill(std::begin(m_forced), std::end(m_forced), 0);
    m_idsExhausted = false;
    m_handlers.clear();
    m_faults.clear();
    m_sent.clear();
    m_server.clear();
    m_loginScript.clear();
    m_credentialDigest = 0;
    m_events.clear();
    m_inView.clear();
    m_views.clear();
    m_nextViewId = 1;
    m_location = {};
    m_heading = {};
    for (int i = 0; i < 3; ++i)
    {
        m_texts[i].clear();
        m_textSet[i] = false;
    }
    m_state = 6;
    m_callLog.clear();
    m_wake.notify_all();
}

void FakeServer::ForceError(std::int32_t slot, std::int32_t error)
{
    std::lock_guard lock(m_mutex);
    if (slot >= 1 && slot <= kSlotCount)
        m_forced[slot] = error;
}

std::int32_t FakeServer::SetCallbacks(CallCallbackDelegate call, FreeHandleDelegate release,
                                      const std::uintptr_t (&handles)[5])
{
    std::lock_guard lock(m_mutex);
    m_call = call;
    m_release = release;
    std::copy(std::begin(handles), std::end(handles), std::begin(m_handles));
    return kApiSuccess;
}

void FakeServer::SetRpcIdsExhausted(bool exhausted)
{
    std::lock_guard lock(m_mutex);
    m_idsExhausted = exhausted;
}

std::int32_t FakeServer::GenerateRpcId(std::int32_t* rpcId)
{
    std::lock_guard lock(m_mutex);
    if (rpcId == nullptr)
        return kApiInvalidParameters;
    if (m_idsExhausted)
    {
        *rpcId = 0;
        return kApiSuccess;
    }
    *rpcId = m_nextRpcId++;
    if (m_nextRpcId <= 0)
        m_nextRpcId = 1;
    return kApiSuccess;
}

void FakeServer::SetRpcHandler(std::int32_t method, KestroFakeRpcHandler handler, void* user)
{
    std::lock_guard lock(m_mutex);
    if (handler == nullptr)
        m_handlers.erase(method);
    else
        m_handlers[method] = Handler{handler, user};
}

void FakeServer::SetRpcFault(std::int32_t method, std::int32_t status, std::int32_t timeouts, std::int32_t countDelta)
{
    std::lock_guard lock(m_mutex);
    m_faults[method] = Fault{status, timeouts, countDelta};
}

std::int32_t FakeServer::Send(std::int32_t timeoutMs, std::int32_t retryDelayMs, std::int32_t count,
                              const std::int32_t* methods, const std::uint8_t* bodies, const std::int32_t* sizes,
                              std::int32_t rpcId, std::uintptr_t handle, CallCallbackDelegate call,
                              FreeHandleDelegate release)
{
    if (count <= 0 || methods == nullptr || sizes == nullptr || call == nullptr)
        return kApiInvalidParameters;
    std::int64_t total = 0;
    for (std::int32_t i = 0; i < count; ++i)
    {
        if (sizes[i] < 0)
            return kApiInvalidParameters;
        total += sizes[i];
    }
    if (total > 0 && bodies == nullptr)
        return kApiInvalidParameters;

    // Copy everything before returning: the caller frees its buffers right after the call.
    SentRpc sent;
    sent.Info.rpcId = rpcId;
    sent.Info.timeoutMs = timeoutMs;
    sent.Info.retryDelayMs = retryDelayMs;
    sent.Info.count = count;
    sent.Body.assign(reinterpret_cast<const char*>(bodies), static_cast<std::size_t>(total));
    std::vector<std::int32_t> methodList(methods, methods + count);
    std::vector<std::int32_t> sizeList(sizes, sizes + count);
    for (std::int32_t i = 0; i < count && i < 16; ++i)
    {
        sent.Info.methods[i] = methods[i];
        sent.Info.sizes[i] = sizes[i];
    }

    std::map<std::int32_t, Handler> handlers;
    Fault fault;
    {
        std::lock_guard lock(m_mutex);
        handlers = m_handlers;
        for (const auto method : methodList)
        {
            const auto found = m_faults.find(method);
            if (found == m_faults.end())
                continue;
            if (fault.Status == 0)
                fault.Status = found->second.Status;
            fault.Timeouts = std::max(fault.Timeouts, found->second.Timeouts);
            fault.CountDelta = fault.CountDelta != 0 ? fault.CountDelta : found->second.CountDelta;
        }
    }

    // Time-outs and retries as the plug-in makes them on the wire; the client only sees the outcome.
    std::int32_t status = kRpcSuccess;
    std::int32_t attempts = 1;
    if (fault.Timeouts > 0)
    {
        if (retryDelayMs < 0 || fault.Timeouts > kMaxRetries)
        {
            attempts = retryDelayMs < 0 ? 1 : kMaxRetries + 1;
            status = kRpcNoRetriesError;
        }
        else
            attempts = fault.Timeouts + 1;
    }
    sent.Info.attempts = attempts;

    std::vector<std::string> payloads(static_cast<std::size_t>(count));
    if (status == kRpcSuccess)
    {
        std::size_t offset = 0;
        for (std::int32_t i = 0; i < count; ++i)
        {
            const auto* body = reinterpret_cast<const std::uint8_t*>(sent.Body.data()) + offset;
            offset += static_cast<std::size_t>(sizeList[i]);
            const auto handler = handlers.find(methodList[i]);
            std::int32_t actionStatus = kRpcActionError;
            if (handler != handlers.end())
            {
                WriteContext context{&payloads[static_cast<std::size_t>(i)]};
                actionStatus =
                    handler->second.Fn(handler->second.User, methodList[i], body, sizeList[i], &WritePayload, &context);
            }
            if (actionStatus != kRpcSuccess && status == kRpcSuccess)
                status = actionStatus;
        }
        if (fault.Status != 0)
            status = fault.Status;
    }
    if (status != kRpcSuccess && fault.CountDelta == 0)
        payloads.clear(); // a failed RPC carries no payloads
    const auto reported = std::max<std::int32_t>(0, static_cast<std::int32_t>(payloads.size()) + fault.CountDelta);
    payloads.resize(static_cast<std::size_t>(reported));

    {
        std::lock_guard lock(m_mutex);
        Log("KestroServerSend rpc=" + std::to_string(rpcId) + " count=" + std::to_string(count));
        constexpr std::size_t kMaxSent = 100000;
        if (m_sent.size() < kMaxSent)
            m_sent.push_back(std::move(sent));
    }
    Deliver(
        [rpcId, status, handle, call, release, payloads = std::move(payloads)]
        {
            std::vector<MarshallableByteArray> records(payloads.size());
            for (std::size_t i = 0; i < payloads.size(); ++i)
                records[i] = MarshallableByteArray{reinterpret_cast<const std::uint8_t*>(payloads[i].data()),
                                                   static_cast<std::int32_t>(payloads[i].size()), 0};
            const MarshallableRpcResponseEventParams reply{rpcId, status, records.empty() ? nullptr : records.data(),
                                                           static_cast<std::int32_t>(records.size())};
            call(handle, reinterpret_cast<const std::uint8_t*>(&reply));
            if (release != nullptr)
                release(handle);
        },
        [handle, release]
        {
            if (release != nullptr)
                release(handle);
        });
    return kApiSuccess;
}

std::int32_t FakeServer::SentRpcCount()
{
    std::lock_guard lock(m_mutex);
    return static_cast<std::int32_t>(m_sent.size());
}

std::int32_t FakeServer::GetSentRpc(std::int32_t index, KestroFakeSentRpc* out)
{
    std::lock_guard lock(m_mutex);
    if (index < 0 || static_cast<std::size_t>(index) >= m_sent.size() || out == nullptr)
        return 0;
    *out = m_sent[static_cast<std::size_t>(index)].Info;
    return 1;
}

std::int32_t FakeServer::GetSentRpcBody(std::int32_t index, std::uint8_t* out, std::int32_t capacity)
{
    std::lock_guard lock(m_mutex);
    if (index < 0 || static_cast<std::size_t>(index) >= m_sent.size())
        return 0;
    const auto& body = m_sent[static_cast<std::size_t>(index)].Body;
    if (out != nullptr && capacity > 0)
        std::memcpy(out, body.data(), std::min<std::size_t>(body.size(), static_cast<std::size_t>(capacity)));
    return static_cast<std::int32_t>(body.size());
}

void FakeServer::PushActions(const KestroFakeAction* actions, std::int32_t count)
{
    std::vector<std::pair<KestroFakeAction, std::string>> copies;
    for (std::int32_t i = 0; actions != nullptr && i < count; ++i)
        copies.emplace_back(actions[i], std::string(reinterpret_cast<const char*>(actions[i].payload),
                                                    actions[i].payload ? std::max(0, actions[i].payloadSize) : 0));
    DeliverEvent(Receiver::DownstreamAction,
                 [copies = std::move(copies)](CallCallbackDelegate call, std::uintptr_t handle)
                 {
                     std::vector<MarshallableDownstreamAction> records;
                     for (const auto& [action, bytes] : copies)
                         records.push_back(MarshallableDownstreamAction{
                             action.method, 0, action.id, reinterpret_cast<const std::uint8_t*>(bytes.data()),
                             static_cast<std::int32_t>(bytes.size()), 0});
                     const MarshallableDownstreamActionEventParams batch{records.empty() ? nullptr : records.data(),
                                                                         static_cast<std::int32_t>(records.size())};
                     call(handle, reinterpret_cast<const std::uint8_t*>(&batch));
                 });
}

void FakeServer::PushClientSettings(const std::uint8_t* payload, std::int32_t size)
{
    std::string bytes(reinterpret_cast<const char*>(payload), payload ? std::max(0, size) : 0);
    DeliverEvent(Receiver::ClientSettings,
                 [bytes = std::move(bytes)](CallCallbackDelegate call, std::uintptr_t handle)
                 {
                     const MarshallableClientSettingsUpdatedEventParams update{
                         reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<std::int32_t>(bytes.size())};
                     call(handle, reinterpret_cast<const std::uint8_t*>(&update));
                 });
}

void FakeServer::PushLocation(const LocationData& location)
{
    {
        std::lock_guard lock(m_mutex);
        m_location = location;
    }
    DeliverEvent(Receiver::Location, [location](CallCallbackDelegate call, std::uintptr_t handle)
                 { call(handle, reinterpret_cast<const std::uint8_t*>(&location)); });
}

void FakeServer::RequestSync()
{
    DeliverEvent(Receiver::SyncRequested,
                 [](CallCallbackDelegate call, std::uintptr_t handle)
                 {
                     const std::uint8_t nothing = 0;
                     call(handle, &nothing);
                 });
}

void FakeServer::EmitAuthEvent(std::uint32_t status)
{
    DeliverEvent(Receiver::ChannelAuth,
                 [status](CallCallbackDelegate call, std::uintptr_t handle)
                 {
                     const MarshallableChannelAuthEventParams event{status};
                     call(handle, reinterpret_cast<const std::uint8_t*>(&event));
                 });
}

void FakeServer::ScriptLogin(const std::uint32_t* events, std::int32_t count)
{
    std::lock_guard lock(m_mutex);
    std::vector<std::uint32_t> answer;
    for (std::int32_t i = 0; events != nullptr && i < count; ++i)
    {
        if (events[i] == 0)
        {
            m_loginScript.push_back(std::move(answer));
            answer.clear();
        }
        else
            answer.push_back(events[i]);
    }
    if (!answer.empty())
        m_loginScript.push_back(std::move(answer));
}

std::int32_t FakeServer::SetServer(const char* hostPort)
{
    std::lock_guard lock(m_mutex);
    m_server = hostPort != nullptr ? hostPort : "";
    Log("KestroServerSetServer " + m_server);
    return m_forced[36];
}

std::int32_t FakeServer::RequestAuthToken(const char* authId, const std::uint8_t* token, std::int32_t size)
{
    std::int32_t forced = 0;
    {
        std::lock_guard lock(m_mutex);
        // Never the credential itself: the provider id and the byte count are enough to follow a login.
        Log("KestroServerRequestAuthToken " + std::string(authId != nullptr ? authId : "") +
            " bytes=" + std::to_string(std::max(0, size)));
        m_credentialDigest = token != nullptr && size > 0 ? Digest(token, size) : 0;
        forced = m_forced[32];
    }
    if (forced != 0)
        return forced;
    AnswerTokenRequest(token != nullptr && size > 0);
    return kApiSuccess;
}

void FakeServer::AnswerTokenRequest(bool hasCredential)
{
    std::vector<std::uint32_t> answer;
    {
        std::lock_guard lock(m_mutex);
        if (!m_loginScript.empty())
        {
            answer = std::move(m_loginScript.front());
            m_loginScript.pop_front();
        }
        else
            answer.push_back(hasCredential ? kGotAuthToken : kAuthTokenRequestFailed);
    }
    for (const auto event : answer)
        EmitAuthEvent(event);
}

void FakeServer::QueueGameEvent(std::int32_t event, const char* guid, std::uint64_t timestamp,
                                const std::uint8_t* payload, std::int32_t size)
{
    std::lock_guard lock(m_mutex);
    QueuedEvent queued;
    queued.Event = event;
    queued.HasGuid = guid != nullptr;
    queued.Guid = guid != nullptr ? guid : "";
    queued.Timestamp = timestamp;
    if (payload != nullptr && size > 0)
        queued.Payload.assign(reinterpret_cast<const char*>(payload), static_cast<std::size_t>(size));
    m_events.push_back(std::move(queued));
}

void FakeServer::PlaceEntityInView(std::int32_t viewId, const char* guid)
{
    std::lock_guard lock(m_mutex);
    m_inView.emplace(viewId, guid != nullptr ? guid : "");
}

std::int32_t FakeServer::FindEntitiesInView(std::int32_t viewId)
{
    std::lock_guard lock(m_mutex);
    Log("KestroGameFindEntitiesInView " + std::to_string(viewId));
    if (m_forced[38] != 0)
        return m_forced[38];
    const auto [first, last] = m_inView.equal_range(viewId);
    for (auto it = first; it != last; ++it)
    {
        QueuedEvent queued;
        queued.Event = static_cast<std::int32_t>(GameEvent::GAME_ENTITY_IN_VIEW);
        queued.Guid = it->second;
        queued.HasGuid = true;
        m_events.push_back(std::move(queued));
    }
    return kApiSuccess;
}

std::int32_t FakeServer::ProcessEvents(GameEventDelegateType onEvent, ByteAllocatorDelegateType allocate,
                                       DeallocatorDelegateType deallocate, std::int32_t* updatesLeft)
{
    std::deque<QueuedEvent> events;
    {
        std::lock_guard lock(m_mutex);
        if (m_forced[31] != 0)
            return m_forced[31];
        events.swap(m_events);
    }
    if (onEvent == nullptr)
        return kApiInvalidParameters;
    for (const auto& event : events)
    {
        if (event.Event == static_cast<std::int32_t>(GameEvent::GAME_ENTITY_TRANSLATE))
        {
            GameEntityTranslateParams params{event.HasGuid ? event.Guid.c_str() : nullptr, event.Timestamp, 0};
            std::uint8_t* raw = nullptr;
            std::uintptr_t handle = 0;
            if (!event.Payload.empty() && allocate != nullptr)
            {
                allocate(static_cast<std::int32_t>(event.Payload.size()), &raw, &handle);
                if (raw != nullptr)
                    std::memcpy(raw, event.Payload.data(), event.Payload.size());
            }
            if (!event.HasGuid)
            {
                // An entity without an id cannot be reported: the array goes back unused.
                if (handle != 0 && deallocate != nullptr)
                    deallocate(handle);
                continue;
            }
            params.entityData = raw != nullptr ? handle : 0;
            onEvent(event.Event, &params);
        }
        else if (event.Event >= 9 && event.Event <= 14)
        {
            const GameEntityGuidParams params{event.HasGuid ? event.Guid.c_str() : nullptr};
            onEvent(event.Event, &params);
        }
        else if (event.Event == static_cast<std::int32_t>(GameEvent::CELL_CREATE))
        {
            const CellCreateParams params{1, 0, 0, 0};
            onEvent(event.Event, &params);
        }
        else
        {
            const CellContextParams params{0, nullptr}; // large enough for every remaining record
            onEvent(event.Event, &params);
        }
    }
    if (updatesLeft != nullptr)
        *updatesLeft = 0;
    return kApiSuccess;
}

std::int32_t FakeServer::AddView(std::int32_t* id, const ViewPointData* view)
{
    std::lock_guard lock(m_mutex);
    Log("KestroMapAddView");
    if (m_forced[22] != 0)
        return m_forced[22];
    if (id == nullptr || view == nullptr)
        return kApiInvalidParameters;
    *id = m_nextViewId++;
    m_views[*id] = *view;
    return kApiSuccess;
}

std::int32_t FakeServer::GetView(std::int32_t id, ViewPointData* view)
{
    std::lock_guard lock(m_mutex);
    if (m_forced[27] != 0)
        return m_forced[27];
    const auto found = m_views.find(id);
    if (found == m_views.end() || view == nullptr)
        return kApiInvalidParameters;
    *view = found->second;
    return kApiSuccess;
}

std::int32_t FakeServer::SetView(std::int32_t id, const ViewPointData* view)
{
    std::lock_guard lock(m_mutex);
    Log("KestroMapSetView " + std::to_string(id));
    if (m_forced[30] != 0)
        return m_forced[30];
    if (view == nullptr || id < 0)
        return kApiInvalidParameters;
    m_views[id] = *view; // the main view 0 exists once it is first set
    return kApiSuccess;
}

std::int32_t FakeServer::RemoveView(std::int32_t id)
{
    std::lock_guard lock(m_mutex);
    if (m_forced[29] != 0)
        return m_forced[29];
    return m_views.erase(id) != 0 ? kApiSuccess : kApiInvalidParameters;
}

std::int32_t FakeServer::ViewCount(std::int32_t* count)
{
    std::lock_guard lock(m_mutex);
    if (m_forced[28] != 0)
        return m_forced[28];
    *count = static_cast<std::int32_t>(m_views.size());
    return kApiSuccess;
}

std::int32_t FakeServer::GetLocation(LocationData* location)
{
    std::lock_guard lock(m_mutex);
    if (m_forced[25] != 0)
        return m_forced[25];
    *location = m_location;
    return kApiSuccess;
}

std::int32_t FakeServer::GetHeading(CompassHeadingData* heading)
{
    std::lock_guard lock(m_mutex);
    if (m_forced[24] != 0)
        return m_forced[24];
    *heading = m_heading;
    return kApiSuccess;
}

std::int32_t FakeServer::SetDebugLocation(const LocationData& location)
{
    {
        std::lock_guard lock(m_mutex);
        Log("KestroDebugSetDeviceLocation");
        if (m_forced[40] != 0)
            return m_forced[40];
    }
    PushLocation(location);
    return kApiSuccess;
}

std::int32_t FakeServer::SetDebugHeading(double headingDeg)
{
    std::lock_guard lock(m_mutex);
    if (m_forced[39] != 0)
        return m_forced[39];
    m_heading.HeadingDeg = headingDeg;
    return kApiSuccess;
}

std::int32_t FakeServer::DeviceText(int which, const char** text)
{
    std::lock_guard lock(m_mutex);
    const int slot = 6 + which;
    Log("KestroPluginGetDevice" + std::to_string(which));
    if (m_forced[slot] != 0)
        return m_forced[slot];
    *text = m_textSet[which] ? m_texts[which].c_str() : nullptr;
    return kApiSuccess;
}

std::int32_t FakeServer::GetState(std::int32_t* state)
{
    std::lock_guard lock(m_mutex);
    Log("KestroPluginGetState");
    if (m_forced[9] != 0)
        return m_forced[9];
    *state = m_state;
    return kApiSuccess;
}

std::int32_t FakeServer::ClearCache()
{
    std::lock_guard lock(m_mutex);
    Log("KestroMapClearCache");
    if (m_forced[23] != 0)
        return m_forced[23];
    m_events.clear();
    return kApiSuccess;
}

void FakeServer::SetCurrentLocation(const LocationData& location)
{
    std::lock_guard lock(m_mutex);
    m_location = location;
}

void FakeServer::SetCurrentHeading(const CompassHeadingData& heading)
{
    std::lock_guard lock(m_mutex);
    m_heading = heading;
}

void FakeServer::SetDeviceText(std::int32_t which, const char* text)
{
    std::lock_guard lock(m_mutex);
    if (which < 0 || which > 2)
        return;
    m_textSet[which] = text != nullptr;
    m_texts[which] = text != nullptr ? text : "";
}

void FakeServer::SetPluginState(std::int32_t state)
{
    std::lock_guard lock(m_mutex);
    m_state = state;
}

std::int32_t FakeServer::GetCallLog(char* out, std::int32_t capacity)
{
    std::lock_guard lock(m_mutex);
    return CopyOut(m_callLog, out, capacity);
}

std::int32_t FakeServer::GetServer(char* out, std::int32_t capacity)
{
    std::lock_guard lock(m_mutex);
    return CopyOut(m_server, out, capacity);
}

std::uint64_t FakeServer::LastCredentialDigest()
{
    std::lock_guard lock(m_mutex);
    return m_credentialDigest;
}

} // namespace Corvane::Platform::Mirrin::Fake
