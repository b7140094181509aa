#pragma once
// The start of the one plug-in client of the process, on the native library that the platform has loaded: the
// plug-in start ("mirrin_manager") asks it once the location prompt is settled. Installed by the app before the
// systems start (it owns the library and the task queue the plug-in delivers through); main thread.

#include "core/Result.h"
#include "platform/mirrin/PluginStartInfo.h"

namespace Corvane::Platform::Mirrin
{
class IMirrinPlugin;
}

namespace Ruvadi::Boot
{

class IMirrinPluginInitializer
{
public:
    virtual ~IMirrinPluginInitializer() = default;
    // The started plug-in, borrowed for the rest of the run; a second call gives the one that exists. Fails when the
    // plug-in cannot start. The initializer owns the plug-in: it installs it and its device manager in the locator
    // (IMirrinPlugin, IDeviceManager) once started, and empties both slots before it destroys them.
    [[nodiscard]] virtual Core::Result<Corvane::Platform::Mirrin::IMirrinPlugin*>
    Initialize(Corvane::Platform::Mirrin::PluginStartInfo startInfo) = 0;
};

} // namespace Ruvadi::Boot
