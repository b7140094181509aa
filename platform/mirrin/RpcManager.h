#pragma once
// The one RPC manager of a run, made by the plug-in object. The pending-id sets and the hook lists are locked: the
// sets are touched by the plug-in's reply thread, the hooks by whichever thread sends.

#include "platform/mirrin/IRpcManager.h"

#include <mutex>
#include <unordered_map>

namespace Corvane::Platform::Mirrin::Rpc
{

class RpcManager final : public IRpcManager
{
public:
    explicit RpcManager(Tasks::IAsyncTaskQueue& queue);
    RpcManager(const RpcManager&) = delete;
    RpcManager& operator=(const RpcManager&) = delete;

    [[nodiscard]] std::int32_t PendingRequestCount() const override;
    void SetDebugInfo(const std::string& serialized) override;
    using IRpcManager::CreateActionRequest;
    [[nodiscard]] ActionRequestPtr CreateActionRequest(std::int32_t method, std::string payload,
                                                       ActionCallback outCallback,
                                                       Tasks::TokenPtr cancelToken) override;
    [[nodiscard]] std::shared_ptr<const IActionResponse> CreateActionResponse(std::int32_t rpcId, RpcStatus status,
                                                                              PayloadBytes payload) const override;
    std::int32_t Send(ActionRequestPtr request, std::int32_t timeoutMs, std::int32_t retryDelayMs) override;
    std::int32_t Send(std::vector<ActionRequestPtr> requests, std::int32_t timeoutMs,
                      std::int32_t retryDelayMs) override;
    void Cancel(std::int32_t rpcId) override;
    HookId AddPreAction(ActionHook hook) override;
    void RemovePreAction(HookId hook) override;
    HookId AddPostAction(ActionHook hook) override;
    void RemovePostAction(HookId hook) override;
    [[nodiscard]] Tasks::IAsyncTaskQueue& TaskQueue() const override { return m_queue; }

    // The plug-in is stopping: every RPC still in flight is dropped as if cancelled (no callback runs, a reply that
    // still comes finds nothing) and its reply handle is released here, as the plug-in will not deliver it. Later
    // sends are refused with DispatchError. Idempotent.
    void Shutdown();

    // Shared with the reply receivers, which may outlive a manager in tests. Each id maps to its reply handle.
    struct Pending
    {
        mutable std::mutex Lock;
        std::unordered_map<std::int32_t, std::uintptr_t> Ids;       // replies still wanted
        std::unordered_map<std::int32_t, std::uintptr_t> Cancelled; // cancelled by id, reply not yet in
        bool Stopped = false;
    };

private:
    struct Hook
    {
        HookId Id;
        ActionHook Make;
    };

    Tasks::IAsyncTaskQueue& m_queue;
    std::shared_ptr<Pending> m_pending = std::make_shared<Pending>();
    mutable std::mutex m_hookLock;
    std::vector<Hook> m_preActionHooks;
    std::vector<Hook> m_postActionHooks;
    HookId m_nextHook = 1;
};

} // namespace Corvane::Platform::Mirrin::Rpc
