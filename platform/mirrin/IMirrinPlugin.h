/*
 * Holds no state of its own: callers fetch a manager through an accessor and work on it directly,
 * while log level, tracing, background mode and the halvo switches are set here. Accessors return
 * references, except GameEntityManager, whose pointer has to be tested before use.
 */
#pragma once
// The plug-in client as the game holds it: its managers and the plug-in-wide switches. Main thread.

#include "platform/mirrin/PluginStartInfo.h"

#include <cstdint>
#include <string_view>

namespace Corvane::Platform::Mirrin
{

// Forward declarations are enough because the interface only returns references and pointers; code
// that calls into a manager includes that manager's header.
class IAuthManager;
class IDeviceManager;
class IDebugManager;
class IGameEntityManager;
class IMapViewManager;
class ISettingsManager;
namespace Rpc
{
class IRpcManager;
class IActionManager;
} // namespace Rpc

class IMirrinPlugin
{
public:
    virtual ~IMirrinPlugin() = default;
    [[nodiscard]] virtual IAuthManager& AuthManager() = 0;
    [[nodiscard]] virtual IDeviceManager& DeviceManager() = 0;
    [[nodiscard]] virtual IDebugManager& DebugManager() = 0;
    // Null when no entity parser was given.
    [[nodiscard]] virtual IGameEntityManager* GameEntityManager() = 0;
    [[nodiscard]] virtual IMapViewManager& MapViewManager() = 0;
    [[nodiscard]] virtual ISettingsManager& SettingsManager() = 0;
    [[nodiscard]] virtual Rpc::IRpcManager& RpcManager() = 0;
    [[nodiscard]] virtual Rpc::IActionManager& ActionManager() = 0;
    [[nodiscard]] virtual LogLevel GetLogLevel() const = 0;
    virtual void SetLogLevel(LogLevel level) = 0;
    [[nodiscard]] virtual PluginState GetPluginState() const = 0;
    virtual void PlatformSync() = 0;
    virtual void ClearCache() = 0;
    virtual void SetBackgroundMode(bool on) = 0;
    // A string_view need not end in a zero byte, while the native trace slot takes a const char*,
    // so forwarding the label needs a terminated copy.
    virtual void BeginTrace(std::string_view label) = 0;
    virtual void EndTrace() = 0;
    virtual void StartHalvo(std::uint16_t port) = 0;
    virtual void StopHalvo() = 0;
    virtual void AddMarker(std::string_view label) = 0;
};

} // namespace Corvane::Platform::Mirrin
