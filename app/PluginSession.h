#pragma once
// The app's owner of the plug-in client: opens libCorvaneLabsPlugin.so (the one place that does), starts the
// plug-in on the engine runtime with a task queue of its own, installs it in the service locator and clears it
// again, and opens a server session with developer or guest credentials. Main thread.

#include "app/AppOptions.h"
#include "core/Result.h"

#include <memory>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Corvane::Platform::Mirrin
{
class MirrinPluginInitializer;
class IMirrinPlugin;
namespace Tasks
{
class AsyncTaskQueueImpl;
}
} // namespace Corvane::Platform::Mirrin

namespace Ruvadi::App
{

class PluginSession
{
public:
    PluginSession(Engine::Runtime& runtime, const AppOptions& options);
    ~PluginSession();
    PluginSession(const PluginSession&) = delete;
    PluginSession& operator=(const PluginSession&) = delete;

    // Opens the library; the value is its dlopen handle (what stands behind it may need it before the start).
    [[nodiscard]] Core::Result<void*> Load();
    // Starts the plug-in on the loaded library and installs it as Singleton<IMirrinPlugin>.
    [[nodiscard]] Core::Result<void> Start();
    // Opens the server session with the credentials the options name ("developer" or "guest"). The built-in
    // developer token serves only the embedded fake backend: against another server RUVADI_DEV_TOKEN must be set,
    // else the session is refused.
    [[nodiscard]] Core::Result<void> StartSession(bool embeddedBackend);
    void StopSession();
    // Clears the locator's slot and destroys the plug-in (before the queue it delivers through goes).
    void Shutdown();
    [[nodiscard]] Corvane::Platform::Mirrin::IMirrinPlugin* Plugin() const;

private:
    Engine::Runtime& m_runtime;
    AppOptions m_options;
    std::unique_ptr<Corvane::Platform::Mirrin::Tasks::AsyncTaskQueueImpl> m_queue;
    std::unique_ptr<Corvane::Platform::Mirrin::MirrinPluginInitializer> m_initializer;
    bool m_installed = false;
};

} // namespace Ruvadi::App
