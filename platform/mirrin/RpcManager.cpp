#include "platform/mirrin/RpcManager.h"

#include "platform/mirrin/RpcBindings.h"
#include "platform/mirrin/UnmanagedStream.h"

#include <algorithm>
#include <cstring>

namespace Corvane::Platform::Mirrin::Rpc
{
namespace
{
std::string Group(std::int32_t rpcId)
{
    return "RPC-" + std::to_string(rpcId);
}

const PayloadBytes& EmptyPayload()
{
    // One shared empty reader; its bytes never change, so every thread may read it.
    static const PayloadBytes empty = std::make_shared<const std::vector<std::uint8_t>>();
    return empty;
}

void DispatchCallbacks(const std::vector<ActionRequestPtr>& requests, std::int32_t rpcId, RpcStatus status,
                       const std::vector<PayloadBytes>& payloads)
{
    const auto actionCount = static_cast<std::int32_t>(payloads.size());
    LogApi::LogTo(Group(rpcId), LogLevelInternal::Info, "Recv : sts = {0} num responses = {1}", ToString(status),
                  actionCount);
    if (actionCount != 0 && static_cast<std::size_t>(actionCount) != requests.size())
        LogApi::LogTo(Group(rpcId), LogLevelInternal::Error, "Unexpected partial responses {0} vs {1}", requests.size(),
                      actionCount);
    for (std::size_t i = 0; i < requests.size(); ++i)
    {
        const auto& payload = i < payloads.size() ? payloads[i] : EmptyPayload();
        requests[i]->OnResponse(std::make_shared<ActionResponse>(rpcId, status, payload));
    }
}
} // namespace

RpcManager::RpcManager(Tasks::IAsyncTaskQueue& queue) : m_queue(queue) {}

std::int32_t RpcManager::PendingRequestCount() const
{
    std::lock_guard lock(m_pending->Lock);
    return static_cast<std::int32_t>(m_pending->Ids.size());
}

void RpcManager::SetDebugInfo(const std::string& serialized)
{
    Tasks::UnmanagedStream block(static_cast<std::int32_t>(serialized.size()));
    block.Write(std::span(reinterpret_cast<const std::uint8_t*>(serialized.data()), serialized.size()), 0,
                static_cast<std::int32_t>(serialized.size()));
    RpcBindings::SetDebugInfo(block.GetBuffer(), static_cast<std::int32_t>(block.Length()));
}

ActionRequestPtr RpcManager::CreateActionRequest(std::int32_t method, std::string payload, ActionCallback outCallback,
                                                 Tasks::TokenPtr cancelToken)
{
    if (!outCallback)
        throw std::invalid_argument("outCallback");
    return std::make_shared<ActionRequest>(
        method, std::move(payload),
        [&queue = m_queue, outCallback = std::move(outCallback),
         cancelToken = std::move(cancelToken)](std::shared_ptr<const IActionResponse> response)
        {
            queue.DispatchOnMain(
                [outCallback, cancelToken, response = std::move(response)]
                {
                    if (cancelToken && cancelToken->IsCancelled())
                        return;
                    outCallback(RpcFuture(response));
                },
                {});
        });
}

std::shared_ptr<const IActionResponse> RpcManager::CreateActionResponse(std::int32_t rpcId, RpcStatus status,
                                                                        PayloadBytes payload) const
{
    return std::make_shared<ActionResponse>(rpcId, status, payload ? std::move(payload) : EmptyPayload());
}

std::int32_t RpcManager::Send(ActionRequestPtr request, std::int32_t timeoutMs, std::int32_t retryDelayMs)
{
    std::vector<ActionHook> pre, post;
    {
        std::lock_guard lock(m_hookLock);
        for (const auto& hook : m_preActionHooks)
            pre.push_back(hook.Make);
        for (const auto& hook : m_postActionHooks)
            post.push_back(hook.Make);
    }
    std::vector<ActionRequestPtr> requests;
    requests.reserve(pre.size() + post.size() + 1);
    for (const auto& make : pre)
        requests.push_back(make());
    requests.push_back(std::move(request));
    for (const auto& make : post)
        requests.push_back(make());
    return Send(std::move(requests), timeoutMs, retryDelayMs);
}

std::int32_t RpcManager::Send(std::vector<ActionRequestPtr> requests, std::int32_t timeoutMs, std::int32_t retryDelayMs)
{
    requests.erase(std::remove(requests.begin(), requests.end(), nullptr), requests.end());
    if (requests.empty())
    {
        LogApi::LogError("RPC : Cannot call Send with no requests!");
        return 0;
    }
    std::vector<std::int32_t> methods(requests.size());
    std::vector<std::int32_t> sizes(requests.size());
    std::int64_t total = 0;
    for (std::size_t i = 0; i < requests.size(); ++i)
    {
        sizes[i] = static_cast<std::int32_t>(requests[i]->Payload().size());
        total += sizes[i];
    }
    Tasks::UnmanagedStream block(static_cast<std::int32_t>(total));
    for (std::size_t i = 0; i < requests.size(); ++i)
    {
        methods[i] = requests[i]->Method();
        const auto& payload = requests[i]->Payload();
        block.Write(std::span(reinterpret_cast<const std::uint8_t*>(payload.data()), payload.size()), 0, sizes[i]);
    }

    const auto rpcId = RpcBindings::GenerateRpcId();
    if (rpcId == 0)
    {
        LogApi::LogError("RPC : Invalid Id. The plugin may be malfunctioning.");
        return 0;
    }

    // The reply receiver of this RPC: it runs on the plug-in's thread and owns copies of everything it hands on.
    auto onReply = [pending = m_pending, requests, rpcId](const std::uint8_t* buffer)
    {
        {
            std::lock_guard lock(pending->Lock);
            if (pending->Ids.erase(rpcId) == 0)
                return; // cancelled: dropped
        }
        try
        {
            Native::MarshallableRpcResponseEventParams reply{};
            std::memcpy(&reply, buffer, sizeof(reply));
            const auto count = std::max(reply.payloadCount, 0);
            std::vector<PayloadBytes> payloads;
            payloads.reserve(static_cast<std::size_t>(count));
            for (std::int32_t i = 0; i < count; ++i)
            {
                Native::MarshallableByteArray record{};
                if (reply.payloads != nullptr)
                    std::memcpy(&record, reply.payloads + i, sizeof(record));
                if (record.size > 0 && record.array != nullptr)
                    payloads.push_back(
                        std::make_shared<const std::vector<std::uint8_t>>(record.array, record.array + record.size));
                else
                    payloads.push_back(std::make_shared<const std::vector<std::uint8_t>>());
            }
            DispatchCallbacks(requests, reply.rpcId, static_cast<RpcStatus>(reply.status), payloads);
        }
        catch (...)
        {
            LogApi::LogError(std::current_exception(), "RPC");
        }
    };

    {
        std::lock_guard lock(m_pending->Lock);
        m_pending->Ids.insert(rpcId);
    }
    KestroEntryPoints::ApiError error{};
    try
    {
        error =
            RpcBindings::Send(rpcId, timeoutMs, retryDelayMs, methods, block.GetBuffer(), sizes, std::move(onReply));
    }
    catch (...)
    {
        std::lock_guard lock(m_pending->Lock);
        m_pending->Ids.erase(rpcId);
        throw;
    }
    if (error != KestroEntryPoints::ApiError::Success)
    {
        // The plug-in refused the RPC and will never answer: take the id back and fail every action now, so no
        // caller waits for ever.
        {
            std::lock_guard lock(m_pending->Lock);
            m_pending->Ids.erase(rpcId);
        }
        LogApi::LogTo(Group(rpcId), LogLevelInternal::Error, "Dispatch failed : num actions = {0}", requests.size());
        for (const auto& request : requests)
            request->OnResponse(std::make_shared<ActionResponse>(rpcId, RpcStatus::DispatchError, EmptyPayload()));
        return 0;
    }
    LogApi::LogTo(Group(rpcId), LogLevelInternal::Info, "Dispatching : num actions = {0}", requests.size());
    return rpcId;
}

void RpcManager::Cancel(std::int32_t rpcId)
{
    LogApi::LogTo(Group(rpcId), LogLevelInternal::Info, "Cancelled");
    std::lock_guard lock(m_pending->Lock);
    m_pending->Ids.erase(rpcId);
}

HookId RpcManager::AddPreAction(ActionHook hook)
{
    std::lock_guard lock(m_hookLock);
    m_preActionHooks.push_back(Hook{m_nextHook, std::move(hook)});
    return m_nextHook++;
}

void RpcManager::RemovePreAction(HookId hook)
{
    std::lock_guard lock(m_hookLock);
    const auto found = std::find_if(m_preActionHooks.begin(), m_preActionHooks.end(),
                                    [hook](const Hook& entry) { return entry.Id == hook; });
    if (found != m_preActionHooks.end())
        m_preActionHooks.erase(found);
}

HookId RpcManager::AddPostAction(ActionHook hook)
{
    std::lock_guard lock(m_hookLock);
    m_postActionHooks.push_back(Hook{m_nextHook, std::move(hook)});
    return m_nextHook++;
}

void RpcManager::RemovePostAction(HookId hook)
{
    std::lock_guard lock(m_hookLock);
    const auto found = std::find_if(m_postActionHooks.begin(), m_postActionHooks.end(),
                                    [hook](const Hook& entry) { return entry.Id == hook; });
    if (found != m_postActionHooks.end())
        m_postActionHooks.erase(found);
}

} // namespace Corvane::Platform::Mirrin::Rpc
