#include "plugin/FakeServer.h"
#include "plugin/FakeServerDetail.h"

#include <algorithm>

// RPCs: ids, the handlers and faults per method, the record of what was sent, and the pushes from the server.

namespace Corvane::Platform::Mirrin::Fake
{
namespace
{
using namespace Native;
using namespace Detail;

constexpr std::int32_t kMaxRetries = 3;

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

    // The handlers of this RPC's actions, looked up once under the lock and called outside it (a handler may call
    // back into the fake, to push or to read what was sent).
    std::vector<Handler> handlers(methodList.size());
    Fault fault;
    {
        std::lock_guard lock(m_mutex);
        for (std::size_t i = 0; i < methodList.size(); ++i)
        {
            if (const auto found = m_handlers.find(methodList[i]); found != m_handlers.end())
                handlers[i] = found->second;
        }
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
            const auto& handler = handlers[static_cast<std::size_t>(i)];
            std::int32_t actionStatus = kRpcActionError;
            if (handler.Fn != nullptr)
            {
                WriteContext context{&payloads[static_cast<std::size_t>(i)]};
                actionStatus = handler.Fn(handler.User, methodList[i], body, sizeList[i], &WritePayload, &context);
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

void FakeServer::RequestSync()
{
    DeliverEvent(Receiver::SyncRequested,
                 [](CallCallbackDelegate call, std::uintptr_t handle)
                 {
                     const std::uint8_t nothing = 0;
                     call(handle, &nothing);
                 });
}

} // namespace Corvane::Platform::Mirrin::Fake
