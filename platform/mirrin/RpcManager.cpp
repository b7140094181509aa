/*
 * Sends batches of actions to the plug-in as single RPCs and hands each action its share of the
 * reply. Send joins the payloads into one block, records the RPC id with its reply handle, then
 * calls the plug-in; the reply comes later on the plug-in's thread and is matched to the requests
 * by index. The shared pending state decides which side settles an RPC: whoever erases the id
 * under the lock. Cancel moves an id aside, while Shutdown clears both sets and refuses later
 * sends. Ids must be recorded before the native call, since a reply may overtake its return.
 */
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

// Gives each request the payload at its own index, under the one status of the RPC. With 3
// requests and 1 payload, request 0 gets the payload, requests 1 and 2 get the empty one, and the
// mismatch is logged. No payloads at all is not logged as a mismatch, as a failed RPC may carry
// none.
void DispatchCallbacks(const std::vector<ActionRequestPtr>& requests, std::int32_t rpcId, RpcStatus status,
                       const std::vector<PayloadBytes>& payloads, bool cancelled)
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
        auto response = std::make_shared<ActionResponse>(rpcId, status, payload);
        if (cancelled)
            requests[i]->OnCancelledResponse(std::move(response));
        else
            requests[i]->OnResponse(std::move(response));
    }
}

// Settles actions that will get no reply from the plug-in. An rpcId of 0 means the failure came
// before the RPC had an id of its own to report.
void FailAll(const std::vector<ActionRequestPtr>& requests, std::int32_t rpcId)
{
    for (const auto& request : requests)
        request->OnResponse(std::make_shared<ActionResponse>(rpcId, RpcStatus::DispatchError, EmptyPayload()));
}
} // namespace

RpcManager::RpcManager(Tasks::IAsyncTaskQueue& queue) : m_queue(queue) {}

// Counts RPCs, not actions: a batch of 3 actions adds 1. An RPC cancelled by id no longer counts,
// even while its reply is outstanding.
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

// Wraps the callback so that it runs through the task queue on the main thread, whichever thread
// delivers the response. The queue is captured by reference and so must outlive the request.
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
                    // The token is read when the queued task runs, not when the reply arrives, so
                    // a cancel made between the two still keeps the callback from running.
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

// Surrounds the request with fresh actions from the hooks, then sends the whole as one batch. With
// 2 pre hooks and 1 post hook, the request is at index 2 of 4. The batch overload below adds no
// hooks.
std::int32_t RpcManager::Send(ActionRequestPtr request, std::int32_t timeoutMs, std::int32_t retryDelayMs)
{
    std::vector<ActionHook> pre, post;
    {
        // The factories are copied under the lock and called after it is released, so a hook may
        // itself add or remove hooks without deadlocking. A hook removed after this copy still
        // takes part in this send.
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

// Returns the RPC id, or 0 when nothing was sent. The order of the requests must stay fixed from
// here on, because the reply names no action and is matched by index alone.
std::int32_t RpcManager::Send(std::vector<ActionRequestPtr> requests, std::int32_t timeoutMs, std::int32_t retryDelayMs)
{
    // Nulls go before anything is measured, so the methods, sizes, payloads and captured requests
    // all share the same indexes.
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
        // The 0 is the offset in the source; the stream moves its own position forward. Payloads
        // of 5, 0 and 3 bytes start at 0, 5 and 5 in a block of 8, and the plug-in needs the sizes
        // to split them again.
        block.Write(std::span(reinterpret_cast<const std::uint8_t*>(payload.data()), payload.size()), 0, sizes[i]);
    }

    {
        // Checked early so that a stopped manager asks the plug-in for no id. The second check, at
        // registration, covers a stop that happens in between.
        std::lock_guard lock(m_pending->Lock);
        if (m_pending->Stopped)
        {
            LogApi::LogError("RPC : The plugin has stopped; nothing was sent.");
            FailAll(requests, 0);
            return 0;
        }
    }

    const auto rpcId = RpcBindings::GenerateRpcId();
    if (rpcId == 0)
    {
        LogApi::LogError("RPC : Invalid Id. The plugin may be malfunctioning.");
        return 0;
    }

    // The reply receiver of this RPC: it runs on the plug-in's thread and owns copies of everything it hands on.
    // A reply to an RPC cancelled by id goes to each action's OnCancelledResponse (dropped unless the action keeps
    // what the server already did); one that finds the id in neither set (stopped, or answered) is dropped.
    auto onReply = [pending = m_pending, requests, rpcId](const std::uint8_t* buffer)
    {
        bool cancelled = false;
        {
            std::lock_guard lock(pending->Lock);
            // Erasing is the claim on the reply: only one caller can remove the id, so a repeated
            // reply finds nothing and is dropped.
            if (pending->Ids.erase(rpcId) == 0)
            {
                if (pending->Cancelled.erase(rpcId) == 0)
                    return;
                cancelled = true;
            }
        }
        try
        {
            // The record and the payload bytes are copied out of the plug-in's memory, because the
            // callbacks may use them after this receiver has returned.
            Native::MarshallableRpcResponseEventParams reply{};
            std::memcpy(&reply, buffer, sizeof(reply));
            const auto count = std::max(reply.payloadCount, 0);
            std::vector<PayloadBytes> payloads;
            payloads.reserve(static_cast<std::size_t>(count));
            for (std::int32_t i = 0; i < count; ++i)
            {
                // The record stays zeroed when there is no payload array, so it falls through to
                // an empty payload. An entry is added for every index, even an empty one, to keep
                // later payloads aligned with their requests.
                Native::MarshallableByteArray record{};
                if (reply.payloads != nullptr)
                    std::memcpy(&record, reply.payloads + i, sizeof(record));
                if (record.size > 0 && record.array != nullptr)
                    payloads.push_back(
                        std::make_shared<const std::vector<std::uint8_t>>(record.array, record.array + record.size));
                else
                    payloads.push_back(std::make_shared<const std::vector<std::uint8_t>>());
            }
            DispatchCallbacks(requests, reply.rpcId, static_cast<RpcStatus>(reply.status), payloads, cancelled);
        }
        catch (...)
        {
            LogApi::LogError(std::current_exception(), "RPC");
        }
    };

    const auto handle = KestroEntryPoints::MakeHandle(std::move(onReply));
    bool stopped = false;
    {
        // Testing Stopped and adding the id under one lock leaves Shutdown no gap: either it finds
        // this handle in the map, or this send sees the stop.
        std::lock_guard lock(m_pending->Lock);
        stopped = m_pending->Stopped;
        if (!stopped)
            m_pending->Ids.emplace(rpcId, handle);
    }
    if (stopped) // stopped while this send was being prepared
    {
        // The plug-in was never given this handle, so it has to be released here.
        KestroEntryPoints::DeleteCallbackImpl(handle);
        LogApi::LogError("RPC : The plugin has stopped; nothing was sent.");
        FailAll(requests, 0);
        return 0;
    }
    KestroEntryPoints::ApiError error{};
    try
    {
        error = RpcBindings::Send(rpcId, timeoutMs, retryDelayMs, methods, block.GetBuffer(), sizes, handle);
    }
    catch (...)
    {
        {
            std::lock_guard lock(m_pending->Lock);
            m_pending->Ids.erase(rpcId);
        }
        // When the native call throws, RpcBindings::Send does not reach its own release of the
        // handle, so it is done here.
        KestroEntryPoints::DeleteCallbackImpl(handle);
        throw;
    }
    // The handle is not released on this path: RpcBindings::Send has already done so for a refused
    // call.
    if (error != KestroEntryPoints::ApiError::Success)
    {
        // The plug-in refused the RPC and will never answer: take the id back and fail every action now, so no
        // caller waits for ever.
        {
            std::lock_guard lock(m_pending->Lock);
            m_pending->Ids.erase(rpcId);
        }
        LogApi::LogTo(Group(rpcId), LogLevelInternal::Error, "Dispatch failed : num actions = {0}", requests.size());
        FailAll(requests, rpcId);
        return 0;
    }
    LogApi::LogTo(Group(rpcId), LogLevelInternal::Info, "Dispatching : num actions = {0}", requests.size());
    return rpcId;
}

// Affects only how the reply is treated; the plug-in is not told. The PendingRequestCount drops at
// once.
void RpcManager::Cancel(std::int32_t rpcId)
{
    LogApi::LogTo(Group(rpcId), LogLevelInternal::Info, "Cancelled");
    std::lock_guard lock(m_pending->Lock);
    const auto found = m_pending->Ids.find(rpcId);
    if (found == m_pending->Ids.end())
        return; // unknown, answered or cancelled already
    // The handle moves along with the id, so that the late reply can be recognised and Shutdown
    // can still release it.
    m_pending->Cancelled.emplace(found->first, found->second);
    m_pending->Ids.erase(found);
}

void RpcManager::Shutdown()
{
    std::vector<std::uintptr_t> handles;
    {
        std::lock_guard lock(m_pending->Lock);
        // Set in the same locked step that empties the maps, so no send can add an id afterwards.
        // A second call finds both maps empty and releases nothing twice.
        m_pending->Stopped = true;
        for (const auto& [id, handle] : m_pending->Ids)
            handles.push_back(handle);
        for (const auto& [id, handle] : m_pending->Cancelled)
            handles.push_back(handle);
        m_pending->Ids.clear();
        m_pending->Cancelled.clear();
    }
    if (!handles.empty())
        LogApi::LogInfo("RPC : Stopping with {0} RPCs in flight; their replies are dropped.", handles.size());
    // Outside the lock: a release destroys the receiver and the requests it holds. A reply running right now keeps
    // its receiver alive until it returns and finds its id gone.
    for (const auto handle : handles)
        KestroEntryPoints::DeleteCallbackImpl(handle);
}

// Pre and post hooks draw ids from one counter, so an id is unique across both lists: a pre hook
// given 1 may be followed by a post hook given 2.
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

// Looks only in the post list; an unknown id, or that of a pre hook, changes nothing.
void RpcManager::RemovePostAction(HookId hook)
{
    std::lock_guard lock(m_hookLock);
    const auto found = std::find_if(m_postActionHooks.begin(), m_postActionHooks.end(),
                                    [hook](const Hook& entry) { return entry.Id == hook; });
    if (found != m_postActionHooks.end())
        m_postActionHooks.erase(found);
}

} // namespace Corvane::Platform::Mirrin::Rpc
