#pragma once
// Doubles of the plug-in client for tests and benchmarks that use one or two of its managers. `PartialPlugin` serves
// the managers it is handed and throws on any other; `CallbackRpcManager` leaves a double only the request, the send
// and the pending count of the callback form, the one the game's systems use.

#include "platform/mirrin/ActionResponse.h"
#include "platform/mirrin/IMirrinPlugin.h"
#include "platform/mirrin/IRpcManager.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Platform::Mirrin::Testing
{

class PartialPlugin : public IMirrinPlugin
{
public:
    [[noreturn]] static void Unused(std::string_view manager)
    {
        throw std::logic_error(std::string("the plug-in's ").append(manager).append(" is not used here"));
    }

    void Serve(IGameEntityManager& entities) { m_entities = &entities; }
    void Serve(IMapViewManager& views) { m_views = &views; }
    void Serve(Rpc::IRpcManager& rpc) { m_rpc = &rpc; }

    IAuthManager& AuthManager() override { Unused("auth manager"); }
    IDeviceManager& DeviceManager() override { Unused("device manager"); }
    IDebugManager& DebugManager() override { Unused("debug manager"); }
    IGameEntityManager* GameEntityManager() override { return m_entities; }
    IMapViewManager& MapViewManager() override
    {
        if (m_views == nullptr)
            Unused("map view manager");
        return *m_views;
    }
    ISettingsManager& SettingsManager() override { Unused("settings manager"); }
    Rpc::IRpcManager& RpcManager() override
    {
        if (m_rpc == nullptr)
            Unused("RPC manager");
        return *m_rpc;
    }
    Rpc::IActionManager& ActionManager() override { Unused("action manager"); }
    [[nodiscard]] LogLevel GetLogLevel() const override { return {}; }
    void SetLogLevel(LogLevel) override {}
    [[nodiscard]] PluginState GetPluginState() const override { return State; }
    void PlatformSync() override {}
    void ClearCache() override {}
    void SetBackgroundMode(bool) override {}
    void BeginTrace(std::string_view) override {}
    void EndTrace() override {}
    void StartHalvo(std::uint16_t) override {}
    void StopHalvo() override {}
    void AddMarker(std::string_view) override {}

    PluginState State = PluginState::Undefined;

private:
    IGameEntityManager* m_entities = nullptr;
    IMapViewManager* m_views = nullptr;
    Rpc::IRpcManager* m_rpc = nullptr;
};

// The batch send, cancelling, hooks and the task queue's form are not used by the callback form's callers: the batch
// sends nothing, cancelling and the hooks do nothing, the task queue throws.
class CallbackRpcManager : public Rpc::IRpcManager
{
public:
    void SetDebugInfo(const std::string&) override {}
    [[nodiscard]] std::shared_ptr<const Rpc::IActionResponse>
    CreateActionResponse(std::int32_t id, Rpc::RpcStatus status, Rpc::PayloadBytes payload) const override
    {
        return std::make_shared<Rpc::ActionResponse>(id, status, std::move(payload));
    }
    std::int32_t Send(std::vector<Rpc::ActionRequestPtr>, std::int32_t, std::int32_t) override { return 0; }
    void Cancel(std::int32_t) override {}
    Rpc::HookId AddPreAction(Rpc::ActionHook) override { return 0; }
    void RemovePreAction(Rpc::HookId) override {}
    Rpc::HookId AddPostAction(Rpc::ActionHook) override { return 0; }
    void RemovePostAction(Rpc::HookId) override {}
    [[nodiscard]] Tasks::IAsyncTaskQueue& TaskQueue() const override
    {
        throw std::logic_error("only the callback form of the RPC manager is used here");
    }
};

} // namespace Corvane::Platform::Mirrin::Testing
